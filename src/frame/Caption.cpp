// The caption bar paints itself through QPainter on a widget of its own.
#include "frame/Caption.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "fw/core/Text.h"
#include "fw/ui/QtColour.h"
#include "fw/ui/WindowMessages.h"

// The widget holds no state of its own beyond the owner pointer and forwards each paint to the
// owner's OnPaint, which therefore works with the current text and font.
class CCaption::Surface final : public QWidget {
 public:
  explicit Surface(CCaption* owner) : owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    owner_->OnPaint(painter);
  }

 private:
  CCaption* owner_;
};

// The surface is created before the base class is constructed, so its constructor may only store
// the pointer and must not call into the caption.
CCaption::CCaption(fw::ui::Window* parent, unsigned controlId)
    : fw::ui::Window(std::make_unique<Surface>(this), parent), controlId_(controlId) {
  if (parent != nullptr) Widget()->setParent(parent->Widget());
  // A right-button release asks for the bar's context menu.
  SetMessageHandler(fw::ui::msg::kRButtonUp, [this](std::uintptr_t, std::intptr_t lParam) {
    // The handler is looked up at each release, so it can be set or replaced after construction.
    // The message carries client coordinates, which are converted to the screen point the handler
    // expects.
    if (contextMenu_) {
      contextMenu_(ClientToScreen(fw::Point{fw::ui::msg::XOf(lParam), fw::ui::msg::YOf(lParam)}));
    }
    return std::intptr_t{0};
  });
}

CCaption::~CCaption() = default;

void CCaption::SetCaptionText(const std::wstring& text) {
  text_ = text;
  Invalidate();
}

void CCaption::SetCaptionFont(const fw::LogFont& font) {
  font_ = font;
  Invalidate();
}

void CCaption::OnPaint(QPainter& painter) {
  const QRect area = painter.window();
  painter.fillRect(area, fw::ui::FromColourRef(kFill));
  if (!font_) return;
  text_ = fw::ToUpper(text_);
  QFont font(QString::fromWCharArray(font_->faceName));
  // The height may be negative, so its size alone counts: -16 gives 16 pixels. A height of 0
  // becomes 1, because Qt accepts only positive pixel sizes.
  font.setPixelSize(std::max(1, std::abs(font_->height)));
  font.setWeight(font_->weight >= 700 ? QFont::Bold : QFont::Normal);
  painter.setFont(font);
  painter.setPen(fw::ui::FromColourRef(kTextColour));
  // The text is measured with the same font the painter uses; with another one the ellipsis would
  // be placed for the wrong width.
  const QString shown =
      QFontMetrics(font).elidedText(QString::fromStdWString(text_), Qt::ElideRight, area.width());
  painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
