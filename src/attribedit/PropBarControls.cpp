// The property bar's notifying controls over Qt.
#include "attribedit/PropBarControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "attribedit/PropBarMessages.h"
#include "fw/ui/WindowMessages.h"

namespace {

// Packs the control id and the notification code into the message's first parameter. A null target
// drops the command, so a control without a parent stays silent.
void SendCommand(fw::ui::Window* target, unsigned id, unsigned code) {
  if (target != nullptr)
    target->SendMessage(fw::ui::msg::kCommand, fw::ui::msg::MakeWParam(id, code), 0);
}

// Turns edges into the position and size Qt expects: left 10, top 5, right 110, bottom 25 become
// 100 by 20 at (10, 5).
void Place(QWidget* widget, const fw::Rect& rect) {
  widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

class CheckWindow final : public kBarCheckBox {
 public:
  using kBarCheckBox::kBarCheckBox;
};

class ComboWindow final : public fw::ui::Window {
 public:
  ComboWindow(fw::ui::Window* parent, std::unique_ptr<QWidget> widget)
      : fw::ui::Window(std::move(widget), parent) {}
};

// Builds the widget ahead of the window, because the base class of kBarCheckBox takes it in the
// initialiser list, before the constructor body runs.
std::unique_ptr<QWidget> MakeCheckWidget(fw::ui::Window* parent, const std::wstring& caption) {
  auto box = std::make_unique<QCheckBox>(parent != nullptr ? parent->Widget() : nullptr);
  box->setText(QString::fromStdWString(caption));
  return box;
}

}  // namespace

kBarButton::kBarButton(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId,
                       int buttonType, const std::wstring& caption)
    : CXPStyleButtonST(parent, rect, controlId, buttonType, caption), controlId_(controlId) {}

void kBarButton::OnClicked() {
  // The base class handles the click first; the parent hears of it afterwards.
  CXPStyleButtonST::OnClicked();
  SendCommand(Parent(), controlId_, propbar_msg::kBnClicked);
}

kBarCheckBox::kBarCheckBox(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId,
                           const std::wstring& caption, bool automatic)
    : fw::ui::Window(MakeCheckWidget(parent, caption), parent) {
  auto* box = static_cast<QCheckBox*>(Widget());
  Place(box, rect);
  QObject::connect(box, &QCheckBox::clicked, box, [this, box, controlId, automatic](bool) {
    // A box the program checks keeps its state until told.
    if (!automatic) {
      // Qt has already flipped the box when clicked arrives, so flipping it again restores the old
      // state: an unchecked box is still unchecked when the parent gets the command and decides
      // whether to call SetChecked. The blocker keeps this second flip from raising signals.
      const QSignalBlocker blocker(box);
      box->setChecked(!box->isChecked());
    }
    SendCommand(Parent(), controlId, propbar_msg::kBnClicked);
  });
}

bool kBarCheckBox::Checked() const { return static_cast<const QCheckBox*>(Widget())->isChecked(); }

void kBarCheckBox::SetChecked(bool checked) {
  auto* box = static_cast<QCheckBox*>(Widget());
  // Signals are held back so that a state set by the program is not announced like a change by the
  // user.
  const QSignalBlocker blocker(box);
  box->setChecked(checked);
}

std::unique_ptr<fw::ui::Window> MakeCheckBox(fw::ui::Window* parent, const fw::Rect& rect,
                                             unsigned controlId, const std::wstring& caption,
                                             bool automatic) {
  return std::make_unique<CheckWindow>(parent, rect, controlId, caption, automatic);
}

std::unique_ptr<fw::ui::Window> MakeTextCombo(fw::ui::Window* parent, const fw::Rect& rect,
                                              unsigned controlId,
                                              const std::vector<std::wstring>& texts) {
  auto combo = std::make_unique<QComboBox>(parent != nullptr ? parent->Widget() : nullptr);
  // Must come before the connection to lineEdit() below, which is null while a combo box is not
  // editable.
  combo->setEditable(true);
  for (const std::wstring& text : texts) combo->addItem(QString::fromStdWString(text));
  // Adding items selects the first one; -1 undoes that, so the field starts empty.
  combo->setCurrentIndex(-1);
  combo->setMaxVisibleItems(static_cast<int>(texts.size()) + 2);
  Place(combo.get(), rect);
  // Taken before the move, which leaves combo null; the window owns the widget from then on.
  QComboBox* raw = combo.get();
  auto window = std::make_unique<ComboWindow>(parent, std::move(combo));
  QObject::connect(raw, &QComboBox::activated, raw, [parent, controlId](int) {
    SendCommand(parent, controlId, propbar_msg::kCbnSelChange);
  });
  // textEdited follows typing only, not text set by code. Both handlers keep the bare parent
  // pointer, so the parent must live as long as the combo box.
  QObject::connect(raw->lineEdit(), &QLineEdit::textEdited, raw, [parent, controlId] {
    SendCommand(parent, controlId, propbar_msg::kCbnEditChange);
  });
  return window;
}

std::wstring ComboText(const fw::ui::Window& combo) {
  const auto* box = qobject_cast<const QComboBox*>(combo.Widget());
  return box != nullptr ? box->currentText().toStdWString() : std::wstring();
}

// Only the target's address is kept, so it must outlive the list. Each call adds a connection:
// calling twice for one list sends every choice twice.
void NotifySelectionChange(fw::ui::Window& list, fw::ui::Window& target, unsigned controlId) {
  auto* box = qobject_cast<QComboBox*>(list.Widget());
  if (box == nullptr) return;
  fw::ui::Window* to = &target;
  QObject::connect(box, &QComboBox::activated, box, [to, controlId](int) {
    SendCommand(to, controlId, propbar_msg::kCbnSelChange);
  });
}

// Covers both kinds of checkable control, styled button and check box; any other window counts as
// unchecked, and SetBarChecked leaves it alone.
bool IsBarChecked(const fw::ui::Window& window) {
  if (const auto* button = dynamic_cast<const CButtonST*>(&window)) return button->GetCheck();
  if (const auto* box = dynamic_cast<const kBarCheckBox*>(&window)) return box->Checked();
  return false;
}

void SetBarChecked(fw::ui::Window& window, bool checked) {
  if (auto* button = dynamic_cast<CButtonST*>(&window)) {
    button->SetCheck(checked);
  } else if (auto* box = dynamic_cast<kBarCheckBox*>(&window)) {
    box->SetChecked(checked);
  }
}
