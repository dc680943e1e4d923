// The status bar: pane texts, indicator panes sized by their strings, the lock keys' state
// from the X server's keyboard lights, and placement at the bottom of the frame.
#include "fw/ui/StatusBar.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"

namespace fw::ui {
namespace {

constexpr ColorRef kBarBack = MakeColor(240, 240, 240);
constexpr ColorRef kTopBorder = MakeColor(200, 200, 200);
constexpr ColorRef kPaneEdge = MakeColor(210, 210, 210);
constexpr ColorRef kText = MakeColor(0, 0, 0);

// One reader shared by all status bars, built on first use and so independent of the order in
// which static objects are initialised.
StatusBar::LockKeyReader& Reader() {
  static StatusBar::LockKeyReader reader;
  return reader;
}

// The keyboard lights of the X server: 1 Caps Lock, 2 Num Lock, 3 Scroll Lock. Off without
// an X connection.
bool KeyboardLockOn(unsigned indicator) {
  unsigned bit = 0;
  switch (indicator) {
    case StatusBar::kIndicatorCaps:
      bit = 0x1;
      break;
    case StatusBar::kIndicatorNum:
      bit = 0x2;
      break;
    case StatusBar::kIndicatorScroll:
      bit = 0x4;
      break;
    // Other ids are answered before the X server is asked.
    default:
      return false;
  }
  // Null when there is no application or Qt runs on a platform other than X11; the lock then
  // counts as off.
  auto* x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  // Waits for the server's answer, so each call costs a round trip. The reply is allocated by xcb
  // and must be released with free.
  xcb_get_keyboard_control_reply_t* reply =
      xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
  if (reply == nullptr) return false;
  // A mask of 0x3 means Caps Lock and Num Lock are on and Scroll Lock is off.
  const bool on = (reply->led_mask & bit) != 0;
  free(reply);
  return on;
}

bool IsIndicator(unsigned id) {
  return id == StatusBar::kIndicatorCaps || id == StatusBar::kIndicatorNum ||
         id == StatusBar::kIndicatorScroll;
}

bool IsLockKey(int key) {
  return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

// The width is settled in Create; rect is in the bar's own coordinates and is renewed by
// LayoutPanes.
struct Pane {
  unsigned id = 0;
  std::wstring text;
  int width = 0;  // 0: stretches
  fw::Rect rect;
};

}  // namespace

// Refreshes the indicators after a lock key and when the program becomes active again.
class LockKeyWatcher final : public QObject {
 public:
  explicit LockKeyWatcher(StatusBar& bar) : bar_(bar) {}
  // Installed on the application object, so it sees the events of all its objects. One key release
  // may pass several times, which is harmless because SetPaneText ignores an unchanged text.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease &&
        IsLockKey(static_cast<const QKeyEvent*>(event)->key()))
      bar_.UpdateIndicators();
    else if (event->type() == QEvent::ApplicationStateChange && watched == qApp)
      bar_.UpdateIndicators();
    // True would swallow the event for the whole program.
    return false;
  }

 private:
  StatusBar& bar_;
};

struct StatusBar::Impl {
  unsigned id = 0;
  bool created = false;
  std::vector<Pane> panes;
  // Used both for measuring in Create and for painting, so the pane widths fit the drawn strings.
  std::shared_ptr<const Font> font = Font::StockSystem();
  std::unique_ptr<LockKeyWatcher> watcher;

  // The one range check behind the index-taking methods; null makes each return its own failure
  // value.
  Pane* At(int index) {
    return index >= 0 && index < static_cast<int>(panes.size())
               ? &panes[static_cast<std::size_t>(index)]
               : nullptr;
  }
};

StatusBar::StatusBar(Window& parent) : Window(&parent), impl_(std::make_unique<Impl>()) {
  QWidget* widget = Widget();
  // A click on the bar must not take the keyboard focus from the window being worked in.
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->hide();
  // Draws from the stored panes alone: texts come from SetPaneText and places from LayoutPanes,
  // and both invalidate the bar after a change.
  SetPaintHandler([this](DeviceContext& dc, const PaintBuffer& buffer) {
    dc.FillSolidRect({0, 0, buffer.width, buffer.height}, kBarBack);
    dc.FillSolidRect({0, 0, buffer.width, 1}, kTopBorder);
    if (impl_->font) dc.SelectFont(impl_->font);
    dc.SetBkMode(kTransparent);
    dc.SetTextColor(kText);
    for (const Pane& pane : impl_->panes) {
      const fw::Rect& r = pane.rect;
      if (pane.width != 0) {
        dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, kPaneEdge);
      }
      Size size;
      if (!dc.GetTextExtent(pane.text, size)) size = {0, 0};
      // Fixed panes centre their text, stretching ones start it after the padding. A 30 pixel
      // string in its 46 pixel pane starts (46 - 30) / 2 = 8 from the edge, which is the padding
      // again.
      const int x = pane.width != 0 ? r.left + (r.Width() - size.cx) / 2 : r.left + kPanePadding;
      // Clipped to the pane, so a long message does not run into its neighbour.
      dc.ExtTextOut(x, r.top + (r.Height() - size.cy) / 2, kEtoClipped, &r, pane.text);
    }
  });
}

StatusBar::~StatusBar() {
  // qApp is null once the application object is gone, and there is then no filter to remove.
  if (impl_->watcher && qApp != nullptr) qApp->removeEventFilter(impl_->watcher.get());
}

bool StatusBar::Create(const std::vector<unsigned>& indicators, unsigned id) {
  // Works once per bar; an empty list fails before anything is changed, so a later call can still
  // succeed.
  if (impl_->created || indicators.empty()) return false;
  impl_->created = true;
  impl_->id = id;
  // Indicator panes are as wide as their string, whether it shows or not.
  ImageBuffer pixel(1, 1);
  // A one-pixel image is enough to measure text before the bar has ever been painted.
  const auto dc = DeviceContext::ForImage(pixel);
  if (dc && impl_->font) dc->SelectFont(impl_->font);
  for (const unsigned indicator : indicators) {
    Pane pane;
    pane.id = indicator;
    if (indicator != kMessagePane) {
      Size size{0, 0};
      if (!dc || !dc->GetTextExtent(StringTable::Load(indicator), size)) size = {0, 0};
      // A 30 pixel string gives 30 + 2 * 8 = 46. A failed measurement still gives 16, never the 0
      // that would mark the pane as stretching.
      pane.width = size.cx + 2 * kPanePadding;
    }
    impl_->panes.push_back(std::move(pane));
  }
  if (qApp != nullptr) {
    impl_->watcher = std::make_unique<LockKeyWatcher>(*this);
    qApp->installEventFilter(impl_->watcher.get());
  }
  // Texts and places are settled before the bar is shown.
  UpdateIndicators();
  LayoutPanes();
  Show();
  return true;
}

unsigned StatusBar::GetDlgCtrlId() const { return impl_->id; }

int StatusBar::GetPaneCount() const { return static_cast<int>(impl_->panes.size()); }

unsigned StatusBar::GetItemId(int index) const {
  const Pane* pane = impl_->At(index);
  return pane != nullptr ? pane->id : 0;
}

int StatusBar::CommandToIndex(unsigned id) const {
  // With repeated ids, such as several panes of id 0, the first one is found.
  for (int i = 0; i < GetPaneCount(); ++i)
    if (impl_->panes[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

bool StatusBar::SetPaneText(int index, const std::wstring& text) {
  Pane* pane = impl_->At(index);
  if (pane == nullptr) return false;
  // Repaints only on a real change, which keeps the frequent indicator updates cheap.
  if (pane->text != text) {
    pane->text = text;
    Invalidate();
  }
  return true;
}

std::wstring StatusBar::GetPaneText(int index) const {
  const Pane* pane = impl_->At(index);
  return pane != nullptr ? pane->text : std::wstring();
}

fw::Rect StatusBar::GetItemRect(int index) const {
  const Pane* pane = impl_->At(index);
  return pane != nullptr ? pane->rect : fw::Rect{};
}

void StatusBar::UpdateIndicators() {
  for (int i = 0; i < GetPaneCount(); ++i) {
    const unsigned id = impl_->panes[static_cast<std::size_t>(i)].id;
    if (!IsIndicator(id)) continue;
    // A reader that was set replaces the query to the X server entirely.
    const bool on = Reader() ? Reader()(id) : KeyboardLockOn(id);
    SetPaneText(i, on ? StringTable::Load(id) : std::wstring());
  }
}

// Bars on display keep their texts until the next UpdateIndicators.
void StatusBar::SetLockKeyReader(LockKeyReader reader) { Reader() = std::move(reader); }

void StatusBar::LayoutPanes() {
  const QWidget* widget = Widget();
  const int width = widget->width();
  const int bottom = widget->height() - 1;
  const int top = 3;
  // Fixed panes from the right edge; the stretching ones share what is left, left to right.
  int right = width - kPaneGap;
  int stretching = 0;
  // From right to left, so the last pane sits at the right edge. In a bar 400 wide, three panes of
  // 46 take 352 to 398, 304 to 350 and 256 to 302, leaving 0 to 254 for the stretching pane.
  for (auto it = impl_->panes.rbegin(); it != impl_->panes.rend(); ++it) {
    if (it->width == 0) {
      ++stretching;
      continue;
    }
    const int left = std::max(0, right - it->width);
    it->rect = {left, top, right, bottom};
    right = left - kPaneGap;
  }
  const int free = std::max(0, right);
  int left = 0;
  int index = 0;
  for (Pane& pane : impl_->panes) {
    if (pane.width != 0) continue;
    ++index;
    // The last stretching pane ends exactly at the free width and so absorbs the rounding: 254
    // shared by three gives 84, 84 and 86.
    const int end = index == stretching ? free : left + free / std::max(1, stretching);
    pane.rect = {left, top, end, bottom};
    left = end;
  }
  Invalidate();
}

fw::Rect StatusBar::RecalcLayout(const fw::Rect& area) {
  // isHidden asks about the bar itself; isVisible would also be false while the frame is not shown
  // yet, and no room would be kept.
  if (Widget()->isHidden()) return area;
  // An area 600 high puts the bar at 578 and answers a bottom of 578; one only 10 high gives all
  // 10 to the bar.
  const int height = std::min(kHeight, std::max(0, area.Height()));
  Move(area.left, area.bottom - height, std::max(0, area.Width()), height);
  // Must follow Move, as the panes are laid out from the widget's current size.
  LayoutPanes();
  return {area.left, area.top, area.right, area.bottom - height};
}

void StatusBar::BringToTop() { Widget()->raise(); }

}  // namespace fw::ui
