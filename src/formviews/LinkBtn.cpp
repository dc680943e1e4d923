// The link label over a QLabel: its font is the label's own, underlined while hovered or marked.
#include "formviews/LinkBtn.h"

#include <QLabel>

#include "fw/ui/Cursor.h"
#include "fw/ui/QtColour.h"
#include "fw/ui/WindowMessages.h"

namespace msg = fw::ui::msg;

namespace {

// Turns a QLabel into a clickable link by handling three window messages. Mouse move and mouse
// leave keep the hover flag, the owner sets the mark flag, and the font is underlined while either
// one is set. A button release is passed to the parent with the control id, so the parent decides
// what the link does.
std::unique_ptr<QWidget> MakeLabel(fw::ui::Window* parent) {
  return std::make_unique<QLabel>(parent ? parent->Widget() : nullptr);
}

using fw::ui::FromColourRef;

}  // namespace

CLinkBtn::CLinkBtn(fw::ui::Window* parent, unsigned controlId, const fw::Rect& rect,
                   const std::wstring& text)
    : fw::ui::Window(MakeLabel(parent), parent), controlId_(controlId) {
  auto* label = static_cast<QLabel*>(Widget());
  label->setText(QString::fromStdWString(text));
  // Without this QLabel guesses the format, and a text that looks like markup would be shown as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  // Without tracking, Qt reports moves only while a button is held, and hovering would go
  // unnoticed.
  label->setMouseTracking(true);
  label->setCursor(fw::ui::Cursor::Load(fw::ui::Cursor::kHand));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, FromColourRef(kLinkColour));
  label->setPalette(palette);
  Move(rect.left, rect.top, rect.Width(), rect.Height());

  SetMessageHandler(msg::kMouseMove, [this](std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (!hovered_) {
      hovered_ = true;
      Invalidate();
      static_cast<QLabel*>(Widget())->setFont(UnderlinedFont(true));
    }
    return 0;
  });
  SetMessageHandler(msg::kMouseLeave, [this](std::uintptr_t, std::intptr_t) -> std::intptr_t {
    hovered_ = false;
    // The hover flag is already cleared here, so IsUnderlined comes down to the mark, and a marked
    // link keeps its line.
    static_cast<QLabel*>(Widget())->setFont(UnderlinedFont(IsUnderlined()));
    if (fw::ui::Window* owner = Parent()) {
      const QRect place = Widget()->geometry();
      // QRect's right() is the last pixel inside, hence the 1: a label at left 10 and 50 wide has
      // right() 59 and passes 60.
      owner->InvalidateRect({place.left(), place.top(), place.right() + 1, place.bottom() + 1});
    }
    return 0;
  });
  SetMessageHandler(msg::kLButtonUp, [this](std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (fw::ui::Window* owner = Parent()) owner->PostMessage(msg::kLinkClicked, controlId_, 0);
    return 0;
  });
}

CLinkBtn::~CLinkBtn() = default;

QFont CLinkBtn::UnderlinedFont(bool underlined) const {
  QFont font = Widget()->font();
  font.setUnderline(underlined);
  return font;
}

void CLinkBtn::SetMarked(bool marked) {
  marked_ = marked;
  static_cast<QLabel*>(Widget())->setFont(UnderlinedFont(IsUnderlined()));
}

void CLinkBtn::SetBackground(std::optional<std::uint32_t> colour) {
  background_ = colour;
  auto* label = static_cast<QLabel*>(Widget());
  label->setAutoFillBackground(colour.has_value());
  if (colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, FromColourRef(*colour));
    label->setPalette(palette);
  }
}
