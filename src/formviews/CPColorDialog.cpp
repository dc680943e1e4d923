// The colour dialog over QColorDialog, with the transparent button and its label placed from the
// dialog's client size.
#include "formviews/CPColorDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QtWidgets/qdrawutil.h>

#include "formviews/CPCustomColors.h"
#include "fw/core/StringTable.h"
#include "fw/ui/QtColour.h"
#include "fw/ui/Window.h"
#include "resources/StringIds.h"

namespace {

using fw::ui::FromColourRef;
using fw::ui::ToColourRef;

// Puts a transparent choice into a Qt colour dialog. The choice lives in one field of Impl that
// the button reads when it paints: a click sets it through OnTransparent, and a press on a colour
// area, caught by the event filter, takes it back. The first show event places the button and
// label and extends the filter to the dialog's children. DoModal then runs the dialog, copies the
// custom colours back to the shared set and fixes the value that ChosenColor returns.
const QColor kTransparentFace(230, 225, 220);

// The owner-drawn transparent button: a crossed swatch, framed black while transparent is the
// choice, sunken otherwise. It takes the focus at its next paint when asked to.
class TransparentButton : public QAbstractButton {
 public:
  // Both references are to fields of Impl, so the button sees their changes at its next paint, but
  // someone has to call update() for that paint to come.
  TransparentButton(QWidget* parent, const bool& selected, bool& focusRequest)
      : QAbstractButton(parent), selected_(selected), focusRequest_(focusRequest) {
    setObjectName("transparentButton");
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), kTransparentFace);
    painter.setPen(QPen(QColor(255, 0, 0), 3));
    // The red stroke runs from the lower left to the upper right, 4 pixels in from the edges.
    painter.drawLine(4, h - 4, w - 4, 4);
    painter.setPen(Qt::NoPen);
    if (selected_) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = rect();
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
      qDrawPlainRect(&painter, rect().adjusted(2, 2, -2, -2), Qt::black, 1);
      // The request is used up by one paint; otherwise every repaint would pull the focus back
      // here.
      if (focusRequest_) {
        focusRequest_ = false;
        setFocus(Qt::OtherFocusReason);
      }
    } else {
      qDrawShadePanel(&painter, rect(), palette(), true, 2);
    }
  }

 private:
  const bool& selected_;
  bool& focusRequest_;
};

}  // namespace

// A QObject, so that it can serve as event filter. The button and label are children of the
// dialog, which deletes them; the pointers here don't own them.
struct KCPColorDialog::Impl : public QObject {
  std::unique_ptr<QColorDialog> dialog;
  TransparentButton* button = nullptr;
  QLabel* label = nullptr;
  KCPColorDialog* owner = nullptr;
  bool transparent = false;
  bool focusRequest = false;
  bool started = false;
  // Stays 0 until DoModal has run.
  std::uint32_t chosen = 0;

  // The dialog's start: the button and label placed, the initial transparent choice shown.
  void Start() {
    // Set at once, so that later show events don't place the controls again.
    started = true;
    // The layout depends on the dialog's size, which is why it waits for the show event.
    const QRect client = dialog->rect();
    const Placement at = Place(fw::Rect{0, 0, client.width(), client.height()});
    button->setGeometry(at.button.left, at.button.top, at.button.Width(), at.button.Height());
    label->setGeometry(at.label.left, at.label.top, at.label.Width(), at.label.Height());
    QFont font(QStringLiteral("Arial"));
    // QFont takes no pixel size below 1, which a very small dialog would otherwise produce.
    font.setPixelSize(std::max(1, at.fontHeight));
    label->setFont(font);
    button->show();
    label->show();
    button->raise();
    label->raise();
    // Qt sends a mouse press to the child under the pointer first, so a filter on the dialog alone
    // would miss it. The new button and label are included, but IsColourArea rules them out.
    for (QWidget* child : dialog->findChildren<QWidget*>()) child->installEventFilter(this);
    if (transparent) {
      // OnTransparent moves the focus off the button; the request lets the button take it back at
      // its next paint.
      owner->OnTransparent();
      focusRequest = true;
      button->update();
    } else {
      focusRequest = false;
    }
  }

  // The focus goes to the dialog's OK button, off the transparent button.
  void MoveFocusAway() const {
    for (QPushButton* push : dialog->findChildren<QPushButton*>()) {
      // The first match in child order is taken; if there is none, the dialog itself gets the
      // focus.
      if (push->isDefault() || push->autoDefault()) {
        push->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
    dialog->setFocus(Qt::OtherFocusReason);
  }

  // A press on the dialog's colour areas (not on its buttons, edits or labels) takes the
  // transparent choice back; the area then picks its colour as usual.
  static bool IsColourArea(const QObject* target) {
    // Climbs through the parents until one decides, so a part inside a spin box is ruled out by
    // the spin box before the dialog is reached.
    for (const QObject* at = target; at != nullptr; at = at->parent()) {
      if (qobject_cast<const QAbstractButton*>(at) != nullptr ||
          qobject_cast<const QLineEdit*>(at) != nullptr ||
          qobject_cast<const QAbstractSpinBox*>(at) != nullptr ||
          qobject_cast<const QLabel*>(at) != nullptr)
        return false;
      if (qobject_cast<const QColorDialog*>(at) != nullptr) return true;
    }
    return false;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == dialog.get() && !started) Start();
    if (event->type() == QEvent::MouseButtonPress && IsColourArea(watched)) {
      button->setDown(false);
      transparent = false;
      button->update();
      MoveFocusAway();
    }
    // Returning false lets the event go on, so the pressed area still picks its colour.
    return false;
  }
};

KCPColorDialog::KCPColorDialog(std::uint32_t initial, fw::ui::Window* parent)
    : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  CPCustomColors& colors = CPCustomColors::Shared();
  if (colors.needsLoading) colors.Load();
  QWidget* owner = fw::ui::Window::SafeOwner(parent != nullptr ? parent->Widget() : nullptr);
  impl_->dialog = std::make_unique<QColorDialog>(owner);
  QColorDialog& dialog = *impl_->dialog;
  // A native dialog would have no Qt children to filter and no place for the added button.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // Qt keeps the custom colours once for all its colour dialogs, so they are set from the shared
  // set each time.
  for (int i = 0; i < CPCustomColors::kCount; ++i)
    QColorDialog::setCustomColor(i, FromColourRef(colors.current[static_cast<std::size_t>(i)]));
  impl_->transparent = initial == kTransparent;
  // The mask keeps the 24 colour bits. With a transparent start the dialog keeps its own default
  // colour.
  if (!impl_->transparent) dialog.setCurrentColor(FromColourRef(initial & 0xFFFFFF));
  impl_->button = new TransparentButton(&dialog, impl_->transparent, impl_->focusRequest);
  impl_->button->setToolTip(
      QString::fromStdWString(fw::StringTable::Load(ids::strings::kColorPickerTransparentTip)));
  impl_->label = new QLabel(
      QString::fromStdWString(fw::StringTable::Load(ids::strings::kColorPickerTransparent)),
      &dialog);
  impl_->label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QObject::connect(impl_->button, &QAbstractButton::clicked, impl_.get(),
                   [this] { OnTransparent(); });
  // The dialog's first show event reaches Start through this filter.
  dialog.installEventFilter(impl_.get());
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
KCPColorDialog::~KCPColorDialog() = default;

KCPColorDialog::Placement KCPColorDialog::Place(const fw::Rect& client) {
  // All measures come from half the height and a fifteenth of that. A client of 600 by 450 gives a
  // = 225 and b = 15: the button spans 555 to 585 across and 240 to 270 down, and the label 405 to
  // 547 across and 243 to 265 down.
  const double a = client.Height() * 0.5;
  const double b = a / 15;
  Placement at;
  at.button.left = client.right - static_cast<int>(b * 3);
  at.button.top = static_cast<int>(static_cast<int>(b) + a);
  at.button.right = client.right - static_cast<int>(b);
  at.button.bottom = static_cast<int>(static_cast<int>(b * 3) + a);
  at.label.left = static_cast<int>(at.button.left - b * 10);
  at.label.top = at.button.top + 3;
  at.label.right = static_cast<int>(at.button.left - b * 0.5);
  at.label.bottom = at.button.bottom - 5;
  at.fontHeight = static_cast<int>(b * 1.4);
  return at;
}

int KCPColorDialog::DoModal() {
  const int result = impl_->dialog->exec() == QDialog::Accepted ? kIdOk : kIdCancel;
  // The dialog edits the shared colours in place; a cancelling picker reads them back.
  CPCustomColors& colors = CPCustomColors::Shared();
  for (int i = 0; i < CPCustomColors::kCount; ++i)
    colors.current[static_cast<std::size_t>(i)] = ToColourRef(QColorDialog::customColor(i));
  // Set after a cancel as well, when Qt has no selected colour to give, so ChosenColor is
  // meaningful only if the result was kIdOk.
  impl_->chosen = impl_->transparent ? kTransparent : ToColourRef(impl_->dialog->selectedColor());
  return result;
}

std::uint32_t KCPColorDialog::ChosenColor() const { return impl_->chosen; }

bool KCPColorDialog::Transparent() const { return impl_->transparent; }

// Shared by the button's click and by Start. The field is set before the update because the button
// paints from it.
void KCPColorDialog::OnTransparent() {
  impl_->transparent = true;
  impl_->button->setDown(true);
  impl_->button->update();
  impl_->MoveFocusAway();
}
