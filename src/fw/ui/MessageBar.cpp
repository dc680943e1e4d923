// The message bar: layout, painting and clicks of its buttons.
#include "fw/ui/MessageBar.h"

#include <QString>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

// Draws a strip with a message and a row of buttons at its right end, and turns clicks on them
// into kCommand messages for the owner. ButtonRect computes the layout for both the paint handler
// and HitTest, so a button reacts exactly where it is drawn. WindowProc keeps the hot and pressed
// buttons as indices into the button list, which is why every change of that list resets them to
// -1. The bar starts hidden, and clicking its close button hides it again.
constexpr ColorRef kBarBack = MakeColor(255, 242, 204);
constexpr ColorRef kBarLine = MakeColor(214, 200, 160);
constexpr ColorRef kText = MakeColor(0, 0, 0);
constexpr ColorRef kButtonBack = MakeColor(253, 253, 253);
constexpr ColorRef kButtonHot = MakeColor(229, 241, 251);
constexpr ColorRef kButtonLine = MakeColor(173, 173, 173);
constexpr ColorRef kCloseMark = MakeColor(96, 96, 96);

constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kButtonPadding = 12;
constexpr int kButtonMinWidth = 64;
constexpr int kButtonHeight = 22;
constexpr int kCloseSize = 16;

bool IsClose(const MessageBar::Button& button) { return button.id == MessageBar::kCloseId; }

// Draws the frame as four strips, 1 pixel thick, inside the rectangle; right and bottom are
// exclusive, hence the - 1.
void FrameRect(DeviceContext& dc, const Rect& rect, ColorRef color) {
  dc.FillSolidRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
  dc.FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  dc.FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  dc.FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

}  // namespace

struct MessageBar::Impl {
  explicit Impl(Window& owner) : owner(owner) {}
  // Kept by reference, so the owner must live as long as the bar can be clicked.
  Window& owner;
  std::wstring text;
  std::vector<Button> buttons;  // the close button, when present, is the last
  // Index of the button the mouse went down on, -1 for none; the click happens on release.
  int pressed = -1;
  int hot = -1;
  // Used for measuring as well as painting, so captions fit the widths computed for them.
  std::shared_ptr<const Font> font;

  // The caption's width on one line in the bar's font.
  int TextWidth(const std::wstring& caption) const {
    if (!font) return 0;
    // Measuring needs a device context but draws nothing, so one pixel is enough. A failure gives
    // 0, and the button falls back to its minimum width.
    ImageBuffer pixel(1, 1);
    const auto dc = DeviceContext::ForImage(pixel);
    if (!dc) return 0;
    dc->SelectFont(font);
    Size size;
    return dc->GetTextExtent(caption, size) ? size.cx : 0;
  }
};

MessageBar::MessageBar(Window& parent, Window& owner)
    : Window(&parent), impl_(std::make_unique<Impl>(owner)) {
  impl_->font = Font::StockSystem();
  if (QWidget* widget = Widget()) {
    // Keeps mouse events on the bar from passing on to the parent widget.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->resize(widget->width(), kHeight);
    widget->hide();
  }
  SetPaintHandler([this](DeviceContext& dc, const PaintBuffer& buffer) {
    const int width = buffer.width;
    const int height = buffer.height;
    dc.FillSolidRect({0, 0, width, height}, kBarBack);
    dc.FillSolidRect({0, height - 1, width, height}, kBarLine);
    if (impl_->font) dc.SelectFont(impl_->font);
    dc.SetBkMode(kTransparent);
    dc.SetTextColor(kText);
    const unsigned oldAlign = dc.SetTextAlign(kTaLeft | kTaTop);
    // The text ends a gap before the leftmost button. In a bar 400 wide with only the close
    // button, that button starts at 376 and the text ends at 370.
    int textRight = width - kMargin;
    for (int i = 0; i < static_cast<int>(impl_->buttons.size()); ++i)
      textRight = std::min(textRight, ButtonRect(i).left - kGap);
    Size extent;
    // No text is drawn when the buttons leave no room to the right of the margin.
    if (!impl_->text.empty() && dc.GetTextExtent(impl_->text, extent) && textRight > kMargin) {
      const Rect clip{kMargin, 0, textRight, height};
      dc.ExtTextOut(kMargin, (height - extent.cy) / 2, kEtoClipped, &clip, impl_->text);
    }
    for (int i = 0; i < static_cast<int>(impl_->buttons.size()); ++i) {
      const Button& button = impl_->buttons[static_cast<std::size_t>(i)];
      const Rect rect = ButtonRect(i);
      if (IsClose(button)) {
        if (i == impl_->hot) dc.FillSolidRect(rect, kButtonHot);
        // A cross of two diagonals, 2 pixels thick.
        for (int d = 3; d < kCloseSize - 3; ++d) {
          // With a size of 16, d runs from 3 to 12: this square steps from the upper left to the
          // lower right, and the next one mirrors it from the right edge.
          dc.FillSolidRect({rect.left + d, rect.top + d, rect.left + d + 2, rect.top + d + 2},
                           kCloseMark);
          dc.FillSolidRect({rect.right - d - 2, rect.top + d, rect.right - d, rect.top + d + 2},
                           kCloseMark);
        }
        continue;
      }
      dc.FillSolidRect(rect, i == impl_->hot ? kButtonHot : kButtonBack);
      FrameRect(dc, rect, kButtonLine);
      if (dc.GetTextExtent(button.caption, extent))
        dc.TextOut(rect.left + (rect.Width() - extent.cx) / 2,
                   rect.top + (rect.Height() - extent.cy) / 2, button.caption);
    }
    // Puts back the alignment that the context had before this handler.
    dc.SetTextAlign(oldAlign);
  });
}

MessageBar::~MessageBar() = default;

void MessageBar::SetMessage(const std::wstring& text) {
  impl_->text = text;
  Invalidate();
}

const std::wstring& MessageBar::GetMessage() const { return impl_->text; }

void MessageBar::AddButton(unsigned id, const std::wstring& caption, const std::wstring& tooltip) {
  Button button{id, caption, tooltip};
  auto& buttons = impl_->buttons;
  // Keeps the close button last, where HasCloseButton looks for it: adding C to A, B, close gives
  // A, B, C, close.
  if (!buttons.empty() && IsClose(buttons.back()) && id != kCloseId)
    buttons.insert(buttons.end() - 1, std::move(button));
  else
    buttons.push_back(std::move(button));
  // The indices may have moved: a press held over the change clicks nothing.
  impl_->pressed = -1;
  // The next mouse move over a button makes it hot again and sets its tooltip.
  impl_->hot = -1;
  Invalidate();
}

void MessageBar::AddCloseButton() {
  if (!HasCloseButton()) AddButton(kCloseId, std::wstring(), std::wstring());
}

void MessageBar::RemoveButtons() {
  impl_->buttons.clear();
  impl_->pressed = -1;
  impl_->hot = -1;
  // The tooltip belonged to a button that is now gone.
  if (QWidget* widget = Widget()) widget->setToolTip(QString());
  Invalidate();
}

const std::vector<MessageBar::Button>& MessageBar::GetButtons() const { return impl_->buttons; }

bool MessageBar::HasCloseButton() const {
  return !impl_->buttons.empty() && IsClose(impl_->buttons.back());
}

Rect MessageBar::ButtonRect(int index) const {
  const auto& buttons = impl_->buttons;
  if (index < 0 || index >= static_cast<int>(buttons.size())) return {};
  const QWidget* widget = Widget();
  const int width = widget != nullptr ? widget->width() : 0;
  // Falls back to the standard height while the widget has none.
  const int height = widget != nullptr && widget->height() > 0 ? widget->height() : kHeight;
  const int middle = height / 2;
  int right = width - kMargin;
  // Places the buttons from the right edge until the wanted one is reached, as each position
  // depends on those to its right. At width 400 the close button takes 376 to 392, and a button of
  // minimum width before it 306 to 370.
  for (int i = static_cast<int>(buttons.size()) - 1; i >= 0; --i) {
    const Button& button = buttons[static_cast<std::size_t>(i)];
    Rect rect;
    if (IsClose(button)) {
      rect = {right - kCloseSize, middle - kCloseSize / 2, right, middle + kCloseSize / 2};
    } else {
      // A caption 30 wide needs 54 with its padding and gets the minimum of 64; one 60 wide gets
      // 84.
      const int buttonWidth =
          std::max(kButtonMinWidth, impl_->TextWidth(button.caption) + 2 * kButtonPadding);
      rect = {right - buttonWidth, middle - kButtonHeight / 2, right, middle + kButtonHeight / 2};
    }
    if (i == index) return rect;
    right = rect.left - kGap;
  }
  return {};
}

int MessageBar::HitTest(int x, int y) const {
  for (int i = 0; i < static_cast<int>(impl_->buttons.size()); ++i) {
    const Rect rect = ButtonRect(i);
    // Right and bottom edges are exclusive; a point in the gap between two buttons hits none.
    if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) return i;
  }
  return -1;
}

void MessageBar::ClickButton(int index) {
  if (index < 0 || index >= static_cast<int>(impl_->buttons.size())) return;
  const unsigned id = impl_->buttons[static_cast<std::size_t>(index)].id;
  // Hidden before the owner is told, so an owner that shows the bar again in its handler is not
  // undone.
  if (id == kCloseId) Hide();
  impl_->owner.SendMessage(msg::kCommand, msg::MakeWParam(id, msg::kButtonClicked), 0);
}

std::intptr_t MessageBar::WindowProc(unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
  switch (message) {
    case msg::kMouseMove: {
      const int hot = HitTest(msg::XOf(lParam), msg::YOf(lParam));
      // Repaints and changes the tooltip only when the hot button changes, not on each move.
      if (hot != impl_->hot) {
        impl_->hot = hot;
        if (QWidget* widget = Widget())
          widget->setToolTip(hot < 0 ? QString()
                                     : QString::fromStdWString(
                                           impl_->buttons[static_cast<std::size_t>(hot)].tooltip));
        Invalidate();
      }
      return 0;
    }
    case msg::kLButtonDown:
      impl_->pressed = HitTest(msg::XOf(lParam), msg::YOf(lParam));
      // Captures the mouse so that the release is seen here even when it happens outside the bar.
      if (impl_->pressed >= 0) SetCapture();
      return 0;
    case msg::kLButtonUp: {
      // Cleared before anything else runs, so the press is used up whatever the owner's handler
      // does.
      const int pressed = std::exchange(impl_->pressed, -1);
      if (HasCapture()) ReleaseCapture();
      // Counts as a click only when the release is on the button that was pressed; sliding off it
      // first cancels.
      if (pressed >= 0 && pressed == HitTest(msg::XOf(lParam), msg::YOf(lParam)))
        ClickButton(pressed);
      return 0;
    }
    default:
      break;
  }
  return Window::WindowProc(message, wParam, lParam);
}

}  // namespace fw::ui
