// The colour picker: its swatch, its colour query and the colour dialog it runs.
#include "formviews/ColorPicker.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "formviews/CPColorDialog.h"
#include "formviews/CPCustomColors.h"
#include "formviews/ColorPickerHost.h"
#include "fw/ui/QtColour.h"
#include "fw/ui/WindowMessages.h"
#include "resources/IconIds.h"

namespace {

// Lays a colour swatch over the right end of a push button and runs the colour dialog on a click.
// Each paint of the swatch asks the picker for its colour, which comes from the parent when that
// is a kColorPickerHost and from the stored value otherwise. The answer is stored as well, so the
// dialog opens with the colour last queried or set. An event filter on the button keeps the swatch
// in place as the button changes size.
constexpr int kIconSize = 16;

// The swatch over the button's face; the button's clicks pass through it.
class SwatchWidget : public QWidget {
 public:
  SwatchWidget(QWidget* button, kColorPicker& picker) : QWidget(button), picker_(picker) {
    setObjectName("colorSwatch");
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const std::uint32_t colour = picker_.QueryColor();
    if (colour == kColorPicker::kTransparent) {
      painter.fillRect(rect(), QColor(230, 225, 220));
      painter.setPen(QPen(QColor(255, 0, 0), 2));
      painter.drawLine(2, h - 2, w - 2, 2);
    } else {
      painter.fillRect(rect(), fw::ui::FromColourRef(colour));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the size
    // less one keeps them inside the widget.
    painter.drawRect(0, 0, w - 1, h - 1);
  }

 private:
  kColorPicker& picker_;
};

// Keeps the swatch on its rectangle as the button changes size.
class SwatchPlacer : public QObject {
 public:
  explicit SwatchPlacer(QWidget* swatch) : swatch_(swatch) {}
  void Place(const QWidget* button) const {
    const fw::Rect at = kColorPicker::SwatchRect(fw::Rect{0, 0, button->width(), button->height()});
    // A button less than 8 pixels high gives a negative height: at 6 the swatch would run from 4
    // to 2, so it is held at 0.
    swatch_->setGeometry(at.left, at.top, std::max(0, at.Width()), std::max(0, at.Height()));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) Place(static_cast<QWidget*>(watched));
    // False passes the event on, so the button still handles its own resize.
    return false;
  }

 private:
  QWidget* swatch_;
};

const CThemeHelperST& ThemeHelper() {
  static const CThemeHelperST helper;
  return helper;
}

}  // namespace

struct kColorPicker::Swatch {
  SwatchWidget* widget = nullptr;
  std::unique_ptr<SwatchPlacer> placer;
};

kColorPicker::kColorPicker(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId,
                           int role, const std::wstring& caption)
    : CXPStyleButtonST(parent, rect, controlId, kPushButton, caption),
      role_(role),
      swatch_(std::make_unique<Swatch>()) {
  SetThemeHelper(&ThemeHelper());
  if (parent != nullptr && parent->Widget() != nullptr) Widget()->setFont(parent->Widget()->font());
  SetIcon(ids::icons::kColorPicker, ids::icons::kColorPicker, kIconSize, kIconSize);
  SetAlign(kAlignHorizRight);
  OffsetColor();
  // The button owns the swatch as its Qt parent, which is why Swatch holds a plain pointer to it
  // but owns the placer.
  swatch_->widget = new SwatchWidget(Widget(), *this);
  swatch_->placer = std::make_unique<SwatchPlacer>(swatch_->widget);
  swatch_->placer->Place(Widget());
  Widget()->installEventFilter(swatch_->placer.get());
}

kColorPicker::~kColorPicker() {
  if (Widget() != nullptr) Widget()->removeEventFilter(swatch_->placer.get());
}

fw::Rect kColorPicker::SwatchRect(const fw::Rect& item) {
  // A button of 100 by 24 gives left 100 - 12 - 8 = 80, top 4, right 96 and bottom 20, a swatch of
  // 16 by 16.
  return fw::Rect{item.right - item.Height() / 2 - 8, item.top + 4, item.right - 4,
                  item.bottom - 4};
}

std::uint32_t kColorPicker::QueryColor() {
  const auto* host = dynamic_cast<const kColorPickerHost*>(Parent());
  if (host == nullptr) return current_;
  const std::uint32_t colour = host->Qry_PickerColor(role_);
  current_ = colour == kColorPickerHost::kNoColor ? kWhite : colour;
  return current_;
}

void kColorPicker::SetCurrentColor(std::uint32_t colour) {
  current_ = colour;
  Invalidate();
  swatch_->widget->update();
}

void kColorPicker::LoadCustomColors() { CPCustomColors::Shared().Load(); }

void kColorPicker::OnClicked() {
  CXPStyleButtonST::OnClicked();
  KCPColorDialog dialog(current_, this);
  CPCustomColors& colors = CPCustomColors::Shared();
  if (dialog.DoModal() != KCPColorDialog::kIdOk) {
    LoadCustomColors();
    return;
  }
  colors.SaveChanged();
  // Stored before the parent is told, because the parent reads it from CurrentColor. With a host
  // as parent, the repaint afterwards queries the host again, and its answer replaces this value.
  current_ = dialog.Transparent() ? kTransparent : dialog.ChosenColor();
  if (fw::ui::Window* parent = Parent()) {
    parent->SendMessage(fw::ui::msg::kColorPicked, static_cast<std::uintptr_t>(role_), 0);
    Invalidate();
    swatch_->widget->update();
  }
}
