// Docking panes: pane windows with caption and buttons, the auto-hide tab strips, the layout
// beside the client area and the sliding of auto-hidden panes.
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/DockingPanes.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

// Keeps a state and a slid-out flag for each pane and turns them into window geometry in one
// place, RecalcLayout. Caption buttons, tab clicks and the watcher's leave and focus events end in
// manager calls that change the state and then call Relayout, which repeats the layout in the last
// area and runs the layout handler. Install must come before CreatePane, and nothing appears until
// RecalcLayout has been given an area once. The manager owns the panes and strips, while a pane
// only borrows the widget of the window it hosts.
constexpr ColorRef kCaptionBack = MakeColor(225, 230, 238);
constexpr ColorRef kPaneBack = MakeColor(255, 255, 255);
constexpr ColorRef kBorder = MakeColor(190, 198, 210);
constexpr ColorRef kStripBack = MakeColor(240, 240, 240);
constexpr ColorRef kTabBack = MakeColor(250, 250, 250);
constexpr ColorRef kGlyph = MakeColor(70, 70, 70);
constexpr ColorRef kText = MakeColor(0, 0, 0);
constexpr int kButtonGap = 3;
constexpr int kTextIndent = 6;
constexpr int kTabGap = 4;
constexpr int kTabPadding = 10;
constexpr int kMinTabLength = 40;

// The angle is in tenths of a degree: 0 for pane captions, 2700 for the turned text of the tab
// strips. The result may be null, so users test it before selecting it.
std::shared_ptr<const Font> CaptionFont(int escapement) {
  const auto system = Font::StockSystem();
  if (!system) return nullptr;
  LogFont description = system->Description();
  description.escapement = escapement;
  description.orientation = escapement;
  return Font::Create(description);
}

// The width of a line of text in the font, measured on a one-pixel image.
int TextWidth(const std::shared_ptr<const Font>& font, const std::wstring& text) {
  ImageBuffer pixel(1, 1);
  const auto dc = DeviceContext::ForImage(pixel);
  // Without a font the width counts as 0, and the tab falls back to its minimum length.
  if (!dc || !font) return 0;
  dc->SelectFont(font);
  Size size;
  return dc->GetTextExtent(text, size) ? size.cx : 0;
}

// Converts edges to position and size, so {10, 0, 50, 20} becomes 40 wide and 20 high. Crossed
// edges give size 0 instead of a negative one.
QRect ToQRect(const fw::Rect& rect) {
  return {rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height())};
}

// The right and bottom edges are outside, so two touching rectangles never both claim a point, and
// an empty one claims none.
bool Contains(const fw::Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The container itself counts as inside, which isAncestorOf alone would not say. A null widget, as
// when nothing has the focus, is outside.
bool IsInside(const QWidget* widget, const QWidget* container) {
  return widget != nullptr && container != nullptr &&
         (widget == container || container->isAncestorOf(widget));
}

}  // namespace

// ---- Pane ----

struct DockingPane::Impl {
  Impl(DockingPaneManager& manager, unsigned id, DockSide side, int width)
      : manager(manager), id(id), side(side), width(width) {}
  // A plain reference: the manager owns the pane and has to outlive it.
  DockingPaneManager& manager;
  unsigned id;
  DockSide side;
  int width;
  std::wstring title;
  unsigned options = 0;
  PaneState state = PaneState::kClosed;
  // Has meaning only while the state is kAutoHidden. Closing, hiding, pinning and unpinning clear
  // it, so a pane that is collapsed later starts as a mere tab.
  bool slidOut = false;
  // Becomes null by itself when the hosted widget is destroyed elsewhere, and the same holds for
  // the former parent below.
  QPointer<QWidget> content;
  QPointer<QWidget> contentParent;
  Button pressed = Button::kNone;
  // Both rectangles are in the coordinates of the layout area and are rewritten by each
  // RecalcLayout.
  fw::Rect paneRect;
  fw::Rect tabRect;
  std::shared_ptr<const Font> font = CaptionFont(0);
};

DockingPane::DockingPane(DockingPaneManager& manager, Window& frame, unsigned id, DockSide side,
                         int width)
    : Window(&frame), impl_(std::make_unique<Impl>(manager, id, side, width)) {
  QWidget* widget = Widget();
  // Mouse events the pane does not handle stop here instead of travelling on to the frame.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->setFocusPolicy(Qt::ClickFocus);
  widget->hide();
  SetPaintHandler([this](DeviceContext& dc, const PaintBuffer& buffer) {
    const int width = buffer.width;
    const int height = buffer.height;
    dc.FillSolidRect({0, 0, width, height}, kPaneBack);
    dc.FillSolidRect({0, 0, width, kCaptionHeight}, kCaptionBack);
    // Border on the side that faces the client area.
    const int edge = impl_->side == DockSide::kLeft ? width - 1 : 0;
    dc.FillSolidRect({edge, 0, edge + 1, height}, kBorder);
    if (impl_->font) dc.SelectFont(impl_->font);
    dc.SetBkMode(kTransparent);
    dc.SetTextColor(kText);
    const fw::Rect pin = ButtonRect(Button::kPin);
    // The title ends short of the pin. In a pane 200 wide with a close button the pin spans 162 to
    // 178, so the text is cut at 159.
    const fw::Rect clip{0, 0, std::max(kTextIndent, pin.left - kButtonGap), kCaptionHeight};
    Size size;
    if (!dc.GetTextExtent(impl_->title, size)) size = {0, 0};
    dc.ExtTextOut(kTextIndent, (kCaptionHeight - size.cy) / 2, kEtoClipped, &clip, impl_->title);
    // Pin: a head and a needle, upright when docked, lying when the pane is auto-hidden.
    const int cx = (pin.left + pin.right) / 2;
    const int cy = (pin.top + pin.bottom) / 2;
    if (impl_->state == PaneState::kAutoHidden) {
      dc.FillSolidRect({cx - 5, cy - 3, cx + 1, cy + 3}, kGlyph);
      dc.FillSolidRect({cx + 1, cy, cx + 6, cy + 1}, kGlyph);
      dc.FillSolidRect({cx - 6, cy - 4, cx - 5, cy + 4}, kGlyph);
    } else {
      dc.FillSolidRect({cx - 3, cy - 5, cx + 3, cy + 1}, kGlyph);
      dc.FillSolidRect({cx, cy + 1, cx + 1, cy + 6}, kGlyph);
      dc.FillSolidRect({cx - 4, cy + 1, cx + 4, cy + 2}, kGlyph);
    }
    const fw::Rect close = ButtonRect(Button::kClose);
    // The rectangle is empty when kNoClose is set, and then no cross is drawn.
    if (!close.IsEmpty()) {
      const int x0 = (close.left + close.right) / 2 - 4;
      const int y0 = (close.top + close.bottom) / 2 - 4;
      // Nine rows with a two-pixel run for each diagonal; the runs start 8 apart in the first row
      // and coincide in the fifth, where i is 4.
      for (int i = 0; i < 9; ++i) {
        dc.FillSolidRect({x0 + i, y0 + i, x0 + i + 2, y0 + i + 1}, kGlyph);
        dc.FillSolidRect({x0 + 8 - i, y0 + i, x0 + 10 - i, y0 + i + 1}, kGlyph);
      }
    }
  });
}

// Hands the hosted widget back first, since a Qt parent deletes its children and would take the
// borrowed widget with it.
DockingPane::~DockingPane() { Attach(nullptr); }

unsigned DockingPane::Id() const { return impl_->id; }
DockSide DockingPane::Side() const { return impl_->side; }
int DockingPane::PaneWidth() const { return impl_->width; }
const std::wstring& DockingPane::Title() const { return impl_->title; }

void DockingPane::SetTitle(const std::wstring& title) {
  impl_->title = title;
  SetText(title);
  impl_->manager.Relayout();  // the tab's length follows the title
  Invalidate();
}

unsigned DockingPane::Options() const { return impl_->options; }

// The options only rearrange the caption, so a repaint is enough and no layout is run.
void DockingPane::SetOptions(unsigned options) {
  impl_->options = options;
  Invalidate();
}

void DockingPane::Attach(Window* content) {
  QWidget* widget = content != nullptr ? content->Widget() : nullptr;
  // Attaching the same window again would hide it, move it out and back and show it for nothing.
  if (widget != nullptr && widget == Hosted()) return;
  if (QWidget* old = Hosted()) {
    old->hide();
    // If the former parent has been destroyed meanwhile this passes null, and the widget is left
    // hidden without a parent.
    old->setParent(impl_->contentParent);
  }
  impl_->content = widget;
  // Must be read before setParent below, or the pane would record itself as the former parent.
  impl_->contentParent = widget != nullptr ? widget->parentWidget() : nullptr;
  if (widget == nullptr) return;
  widget->setParent(Widget());
  PlaceContent();
  // Qt hides a widget when its parent changes, so it has to be shown again.
  widget->show();
}

Window* DockingPane::Content() const { return Window::FromWidget(Hosted()); }

// The parent is compared because other code may have moved the widget elsewhere since Attach. Such
// a widget counts as detached, and the pane no longer hides, sizes or returns it.
QWidget* DockingPane::Hosted() const {
  QWidget* content = impl_->content;
  return content != nullptr && content->parentWidget() == Widget() ? content : nullptr;
}

void DockingPane::PlaceContent() {
  if (QWidget* content = Hosted()) {
    const QWidget* widget = Widget();
    // Leaves one pixel free on the left and right, so the border column stays visible: a pane of
    // 200 by 300 gives its content 198 by 278 at (1, 22).
    content->setGeometry(1, kCaptionHeight, std::max(0, widget->width() - 2),
                         std::max(0, widget->height() - kCaptionHeight));
  }
}

// Works from the right edge inwards. At width 200 the close button spans 181 to 197 and the pin
// 162 to 178; with kNoClose the pin moves into the place at 181. Painting and hit testing both use
// this result, so they cannot disagree.
fw::Rect DockingPane::ButtonRect(Button button) const {
  const int width = Widget() != nullptr ? Widget()->width() : 0;
  const int top = (kCaptionHeight - kButtonSize) / 2;
  int right = width - kButtonGap;
  const bool closable = (impl_->options & kNoClose) == 0;
  if (closable) {
    if (button == Button::kClose) return {right - kButtonSize, top, right, top + kButtonSize};
    right -= kButtonSize + kButtonGap;
  }
  if (button == Button::kPin) return {right - kButtonSize, top, right, top + kButtonSize};
  return {};
}

DockingPane::Button DockingPane::HitTestButton(int x, int y) const {
  for (const Button button : {Button::kPin, Button::kClose})
    if (Contains(ButtonRect(button), x, y)) return button;
  return Button::kNone;
}

std::intptr_t DockingPane::WindowProc(unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  switch (message) {
    case msg::kLButtonDown:
      impl_->pressed = HitTestButton(msg::XOf(lParam), msg::YOf(lParam));
      return 0;
    case msg::kLButtonUp: {
      const Button pressed = impl_->pressed;
      // Cleared before the button runs, so each press counts once, wherever it is released.
      impl_->pressed = Button::kNone;
      // Pressing one button and releasing on the other, or beside both, does nothing.
      if (pressed != Button::kNone && HitTestButton(msg::XOf(lParam), msg::YOf(lParam)) == pressed)
        impl_->manager.OnButton(*this, pressed);
      return 0;
    }
    case msg::kSize:
      PlaceContent();
      return 0;
    default:
      return Window::WindowProc(message, wParam, lParam);
  }
}

// ---- Auto-hide tab strip ----

// The tabs of the auto-hidden panes of one side; a click on a tab slides its pane out or back.
class AutoHideStrip final : public Window {
 public:
  AutoHideStrip(DockingPaneManager& manager, Window& frame, DockSide side)
      : Window(&frame), manager_(manager), side_(side), font_(CaptionFont(2700)) {
    Widget()->setAttribute(Qt::WA_NoMousePropagation);
    // Clicking a tab does not give the strip itself the focus.
    Widget()->setFocusPolicy(Qt::NoFocus);
    Widget()->hide();
    SetPaintHandler([this](DeviceContext& dc, const PaintBuffer& buffer) { Paint(dc, buffer); });
  }

  // Tabs in strip coordinates, top down, with their panes.
  struct Tab {
    // Borrowed from the manager's pane list; RecalcLayout rebuilds the tabs from that list each
    // time.
    DockingPane* pane;
    fw::Rect rect;
  };
  std::vector<Tab> tabs;

 protected:
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    if (message == msg::kLButtonDown) {
      for (const Tab& tab : tabs) {
        if (!Contains(tab.rect, msg::XOf(lParam), msg::YOf(lParam))) continue;
        // The id is copied because sliding runs a layout that clears and refills the very list
        // this loop walks; the tab reference is not valid after that.
        const unsigned id = tab.pane->Id();
        if (manager_.IsSlidOut(id))
          manager_.SlideIn(id);
        else
          manager_.SlideOut(id);
        // Leaving the loop at once is required, as its iterators no longer hold after the layout.
        break;
      }
      return 0;
    }
    return Window::WindowProc(message, wParam, lParam);
  }

 private:
  void Paint(DeviceContext& dc, const PaintBuffer& buffer) {
    dc.FillSolidRect({0, 0, buffer.width, buffer.height}, kStripBack);
    if (font_) dc.SelectFont(font_);
    dc.SetBkMode(kTransparent);
    dc.SetTextColor(kText);
    for (const Tab& tab : tabs) {
      const fw::Rect& r = tab.rect;
      // The full rectangle is filled in the border colour and then covered up to one pixel from
      // each edge, which leaves a frame.
      dc.FillSolidRect(r, kBorder);
      dc.FillSolidRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kTabBack);
      // Turned text reads downward; its top faces the right edge.
      dc.ExtTextOut(r.right - 4, r.top + kTabPadding, kEtoClipped, &r, tab.pane->Title());
    }
  }

  DockingPaneManager& manager_;
  DockSide side_;
  std::shared_ptr<const Font> font_;
};

// ---- Manager ----

// Slides a slid-out pane back when the mouse leaves it while the focus is elsewhere, or when
// the focus moves out of it.
class SlideWatcher final : public QObject {
 public:
  explicit SlideWatcher(DockingPaneManager& manager) : manager_(manager) {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OnFocusChanged(QWidget* now);

 private:
  DockingPaneManager& manager_;
};

struct DockingPaneManager::Impl {
  Window* frame = nullptr;
  std::vector<std::unique_ptr<DockingPane>> panes;
  // Index 0 is the left strip and 1 the right; both are null until Install.
  std::array<std::unique_ptr<AutoHideStrip>, 2> strips;
  fw::Rect area;
  fw::Rect client;
  // False until the first RecalcLayout. Before that there is no area to repeat, so Relayout skips
  // the layout and state changes are only recorded.
  bool laidOut = false;
  std::function<void()> layoutHandler;
  std::unique_ptr<SlideWatcher> watcher;
  QMetaObject::Connection focusConnection;

  DockingPane* Find(unsigned id) const {
    for (const auto& pane : panes)
      if (pane->Id() == id) return pane.get();
    return nullptr;
  }
  AutoHideStrip& Strip(DockSide side) const { return *strips[side == DockSide::kLeft ? 0 : 1]; }
};

bool SlideWatcher::eventFilter(QObject* watched, QEvent* event) {
  // The filter returns false on all paths, so it only observes and the pane still gets its events.
  if (event->type() != QEvent::Leave) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  const Window* window = Window::FromWidget(widget);
  const auto* pane = dynamic_cast<const DockingPane*>(window);
  if (pane == nullptr || !manager_.IsSlidOut(pane->Id())) return false;
  // A pane whose caption or content has the focus stays out when the mouse leaves; OnFocusChanged
  // slides it back later.
  if (!IsInside(QApplication::focusWidget(), widget)) manager_.SlideIn(pane->Id());
  return false;
}

void SlideWatcher::OnFocusChanged(QWidget* now) {
  std::vector<unsigned> back;
  // The focus may also rest in the pane's own strip without sliding it back. A null widget is
  // inside neither, so losing the focus altogether slides the pane back.
  for (const auto& pane : manager_.impl_->panes)
    if (manager_.IsSlidOut(pane->Id()) && !IsInside(now, pane->Widget()) &&
        !IsInside(now, manager_.impl_->Strip(pane->Side()).Widget()))
      back.push_back(pane->Id());
  // Sliding waits until the walk is over, because each SlideIn runs a layout and the layout
  // handler, which may change the pane list or the focus. Ids stay usable then, and SlideIn just
  // answers false for a pane that is gone or already back.
  for (const unsigned id : back) manager_.SlideIn(id);
}

DockingPaneManager::DockingPaneManager() : impl_(std::make_unique<Impl>()) {
  impl_->watcher = std::make_unique<SlideWatcher>(*this);
}

DockingPaneManager::~DockingPaneManager() {
  // Comes first because destroying a focused pane moves the focus, and the handler would then walk
  // the pane list while it is being emptied.
  QObject::disconnect(impl_->focusConnection);
  impl_->panes.clear();
}

bool DockingPaneManager::Install(Window& frame) {
  if (impl_->frame != nullptr || frame.Widget() == nullptr) return false;
  impl_->frame = &frame;
  impl_->strips[0] = std::make_unique<AutoHideStrip>(*this, frame, DockSide::kLeft);
  impl_->strips[1] = std::make_unique<AutoHideStrip>(*this, frame, DockSide::kRight);
  // Without an application object there is no focus signal, and only the mouse leaving a pane
  // slides it back.
  if (qApp != nullptr)
    impl_->focusConnection = QObject::connect(
        qApp, &QApplication::focusChanged, impl_->watcher.get(),
        [watcher = impl_->watcher.get()](QWidget*, QWidget* now) { watcher->OnFocusChanged(now); });
  return true;
}

Window* DockingPaneManager::Frame() const { return impl_->frame; }

DockingPane* DockingPaneManager::CreatePane(unsigned id, DockSide side, int width) {
  if (impl_->frame == nullptr || id == 0 || width < 1 || impl_->Find(id) != nullptr) return nullptr;
  // The constructor is private and open to this class as a friend; std::make_unique could not call
  // it.
  auto pane = std::unique_ptr<DockingPane>(new DockingPane(*this, *impl_->frame, id, side, width));
  pane->Widget()->installEventFilter(impl_->watcher.get());
  impl_->panes.push_back(std::move(pane));
  // The pointer stays valid as more panes are added, because the vector moves the owners and not
  // the panes.
  return impl_->panes.back().get();
}

DockingPane* DockingPaneManager::FindPane(unsigned id) const { return impl_->Find(id); }

// ---- States ----

bool DockingPaneManager::ShowPane(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr) return false;
  if (pane->impl_->state == PaneState::kClosed) pane->impl_->state = PaneState::kDocked;
  // SlideOut runs its own layout, and none if the pane is already out.
  if (pane->impl_->state == PaneState::kAutoHidden)
    SlideOut(id);
  else
    Relayout();
  // The focus follows the layout, when the pane has been shown. For a slid-out pane it also keeps
  // the watcher from sliding it back as soon as the mouse leaves.
  if (Window* content = pane->Content())
    content->SetFocus();
  else
    pane->SetFocus();
  return true;
}

bool DockingPaneManager::ClosePane(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr) return false;
  pane->impl_->state = PaneState::kClosed;
  pane->impl_->slidOut = false;
  Relayout();
  return true;
}

bool DockingPaneManager::EnsureVisible(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr) return false;
  // An auto-hidden pane counts as open even if only its tab shows; it is neither slid out nor
  // focused.
  if (pane->impl_->state == PaneState::kClosed) {
    pane->impl_->state = PaneState::kDocked;
    Relayout();
  }
  return true;
}

bool DockingPaneManager::HidePane(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr) return false;
  // A closed pane stays closed, yet the call still answers true and lays out again.
  if (pane->impl_->state == PaneState::kDocked) pane->impl_->state = PaneState::kAutoHidden;
  pane->impl_->slidOut = false;
  Relayout();
  return true;
}

bool DockingPaneManager::PinPane(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr || pane->impl_->state != PaneState::kAutoHidden) return false;
  pane->impl_->state = PaneState::kDocked;
  pane->impl_->slidOut = false;
  Relayout();
  // Sent after the layout, so a handler in the frame that asks for states or rectangles already
  // gets the new ones.
  Notify(*pane, DockingPaneAction::kPinned);
  return true;
}

bool DockingPaneManager::UnpinPane(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr || pane->impl_->state != PaneState::kDocked) return false;
  pane->impl_->state = PaneState::kAutoHidden;
  pane->impl_->slidOut = false;
  Relayout();
  Notify(*pane, DockingPaneAction::kUnpinned);
  return true;
}

bool DockingPaneManager::SlideOut(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr || pane->impl_->state != PaneState::kAutoHidden) return false;
  // A pane that is already out gives true without another layout.
  if (!pane->impl_->slidOut) {
    // One slid-out pane at a time.
    for (const auto& other : impl_->panes) other->impl_->slidOut = false;
    pane->impl_->slidOut = true;
    Relayout();
  }
  return true;
}

bool DockingPaneManager::SlideIn(unsigned id) {
  DockingPane* pane = impl_->Find(id);
  if (pane == nullptr || !pane->impl_->slidOut) return false;
  pane->impl_->slidOut = false;
  Relayout();
  return true;
}

void DockingPaneManager::OnButton(DockingPane& pane, DockingPane::Button button) {
  const unsigned id = pane.Id();
  if (button == DockingPane::Button::kClose) {
    if ((pane.Options() & DockingPane::kNoClose) == 0) ClosePane(id);
  } else if (button == DockingPane::Button::kPin) {
    // Only the pin button leads to a notification; ClosePane sends none.
    if (pane.impl_->state == PaneState::kDocked)
      UnpinPane(id);
    else
      PinPane(id);
  }
}

void DockingPaneManager::Notify(DockingPane& pane, int action) {
  if (impl_->frame == nullptr) return;
  // The record lives on this stack frame, so a receiver must copy what it wants to keep beyond the
  // message.
  DockingPaneAction record;
  record.action = action;
  record.paneId = pane.Id();
  record.pane = &pane;
  impl_->frame->SendMessage(msg::kDockingPaneNotify, msg::kPaneAction, PassBorrowed(&record));
}

// ---- Queries ----

PaneState DockingPaneManager::State(unsigned id) const {
  const DockingPane* pane = impl_->Find(id);
  // An unknown id gives the same answer as a closed pane; FindPane tells them apart.
  return pane != nullptr ? pane->impl_->state : PaneState::kClosed;
}

bool DockingPaneManager::IsPaneVisible(unsigned id) const {
  const DockingPane* pane = impl_->Find(id);
  // Asks for the pane's own hidden flag, so the answer does not depend on whether the frame is on
  // screen.
  return pane != nullptr && !pane->Widget()->isHidden();
}

bool DockingPaneManager::IsSlidOut(unsigned id) const {
  const DockingPane* pane = impl_->Find(id);
  return pane != nullptr && pane->impl_->slidOut;
}

fw::Rect DockingPaneManager::PaneRect(unsigned id) const {
  const DockingPane* pane = impl_->Find(id);
  return pane != nullptr ? pane->impl_->paneRect : fw::Rect{};
}

fw::Rect DockingPaneManager::TabRect(unsigned id) const {
  const DockingPane* pane = impl_->Find(id);
  return pane != nullptr ? pane->impl_->tabRect : fw::Rect{};
}

// ---- Layout ----

fw::Rect DockingPaneManager::RecalcLayout(const fw::Rect& area) {
  // Remembered so that Relayout can repeat the layout after a state change without asking the
  // frame.
  impl_->area = area;
  impl_->laidOut = true;
  fw::Rect rest = area;

  // Tab strips at the frame's edges.
  for (const DockSide side : {DockSide::kLeft, DockSide::kRight}) {
    if (impl_->frame == nullptr) break;
    AutoHideStrip& strip = impl_->Strip(side);
    strip.tabs.clear();
    int top = kTabGap;
    for (const auto& pane : impl_->panes) {
      if (pane->Side() != side) continue;
      // Reset before the state test, so a pane that is no longer auto-hidden reports no tab.
      pane->impl_->tabRect = {};
      if (pane->impl_->state != PaneState::kAutoHidden) continue;
      // A title 60 pixels wide gives a tab of 80; one of 12 would give 32 and is raised to 40.
      const int length =
          std::max(kMinTabLength, TextWidth(pane->impl_->font, pane->Title()) + 2 * kTabPadding);
      strip.tabs.push_back({pane.get(), {2, top, kTabStripWidth - 2, top + length}});
      // With tabs of 80 the first runs from 4 to 84 and the next starts at 88.
      top += length + kTabGap;
    }
    if (strip.tabs.empty()) {
      strip.Widget()->hide();
      continue;
    }
    const int width = std::min(kTabStripWidth, std::max(0, rest.Width()));
    const fw::Rect rect = side == DockSide::kLeft
                              ? fw::Rect{rest.left, rest.top, rest.left + width, rest.bottom}
                              : fw::Rect{rest.right - width, rest.top, rest.right, rest.bottom};
    if (side == DockSide::kLeft)
      rest.left += width;
    else
      rest.right -= width;
    // Moves the tabs from strip to frame coordinates. In an area from 0 to 800 the right strip
    // starts at 776, so its tabs span 778 to 798.
    for (const auto& tab : strip.tabs)
      tab.pane->impl_->tabRect = {rect.left + tab.rect.left, rect.top + tab.rect.top,
                                  rect.left + tab.rect.right, rect.top + tab.rect.bottom};
    strip.Widget()->setGeometry(ToQRect(rect));
    strip.Widget()->show();
    strip.Widget()->raise();
    strip.Invalidate();
  }
  // Taken after the strips but before the docked panes, so a slid-out pane sits right beside its
  // strip and covers docked panes too.
  const fw::Rect inside = rest;

  // Docked panes from the edges inwards, in the order of creation; slid-out panes over the
  // client area beside their strip.
  std::vector<DockingPane*> slid;
  for (const auto& owned : impl_->panes) {
    DockingPane& pane = *owned;
    fw::Rect rect;
    if (pane.impl_->state == PaneState::kDocked) {
      // Earlier panes take their width first: with 300 left, two panes of 200 get 200 and 100, and
      // the client area is left with no width.
      const int width = std::min(pane.PaneWidth(), std::max(0, rest.Width()));
      if (pane.Side() == DockSide::kLeft) {
        rect = {rest.left, rest.top, rest.left + width, rest.bottom};
        rest.left += width;
      } else {
        rect = {rest.right - width, rest.top, rest.right, rest.bottom};
        rest.right -= width;
      }
    } else if (pane.impl_->state == PaneState::kAutoHidden && pane.impl_->slidOut) {
      const int width = std::min(pane.PaneWidth(), std::max(0, inside.Width()));
      rect = pane.Side() == DockSide::kLeft
                 ? fw::Rect{inside.left, inside.top, inside.left + width, inside.bottom}
                 : fw::Rect{inside.right - width, inside.top, inside.right, inside.bottom};
      slid.push_back(&pane);
    }
    pane.impl_->paneRect = rect;
    // A docked pane squeezed to nothing is not hidden, so IsPaneVisible goes on answering true for
    // it.
    if (rect.IsEmpty() && pane.impl_->state != PaneState::kDocked) {
      pane.Widget()->hide();
      continue;
    }
    pane.Widget()->setGeometry(ToQRect(rect));
    // Called directly because setGeometry brings no resize event when the size is unchanged.
    pane.PlaceContent();
    pane.Widget()->show();
    pane.Invalidate();
  }
  // Raised only after the loop, so that no pane placed later ends up above a slid-out one.
  for (DockingPane* pane : slid) pane->Widget()->raise();
  impl_->client = rest;
  return rest;
}

fw::Rect DockingPaneManager::ClientRect() const { return impl_->client; }

void DockingPaneManager::SetLayoutHandler(std::function<void()> handler) {
  impl_->layoutHandler = std::move(handler);
}

void DockingPaneManager::Relayout() {
  if (impl_->laidOut) RecalcLayout(impl_->area);
  // Runs last, when ClientRect already holds the new rectangle. RecalcLayout itself does not call
  // the handler, so the handler may call it without recursion.
  if (impl_->layoutHandler) impl_->layoutHandler();
}

}  // namespace fw::ui
