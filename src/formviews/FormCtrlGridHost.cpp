// The combo's pop-up: a frameless tool window that shows without taking the focus, the list and
// the link put in place of the template's controls.
#include "formviews/FormCtrlGridHost.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "fw/ui/WindowMessages.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace msg = fw::ui::msg;

// Works in a fixed order: widen and shift, move down, limit the height, then fit the width. Each
// step uses the edges the earlier ones left, so reordering them changes the result.
fw::Rect PlaceGridList(const GridPlacement& p) {
  const int halfBar = p.scrollBarWidth / 2;
  fw::Rect r = p.box;
  // Without a button the box is neither widened nor shifted. With a box from 100 to 200, a button
  // from 200 to 216 and a 16 pixel scroll bar, left to right, the list runs from 92 to 208.
  if (p.button) {
    r.left = std::min(r.left, p.button->left);
    r.right = std::max(r.right, p.button->right);
    const int shift = p.rightToLeft ? halfBar : -halfBar;
    r.left += shift;
    r.right += shift;
  }
  // One pixel less than the height makes the list overlap the box's last line: a box from 50 to 70
  // puts the list's top at 69.
  const int down = p.box.Height() - 1;
  r.top += down;
  r.bottom += down;
  // A box at the frame's very bottom gives an empty list, not one upside down.
  if (p.listHeight > 0)
    r.bottom = std::max(r.top, std::min(r.top + p.listHeight, p.frame.bottom - halfBar));
  if (!p.rightToLeft) {
    // The near edge is fixed first because the asked width is measured from it. The frame's limit
    // is applied last and wins: left 92, width 200 and a frame ending at 250 give a right edge of
    // 250, not 292.
    r.left = std::max(r.left, p.frame.left);
    if (p.listWidth > 0) r.right = std::min(std::max(r.right, r.left + p.listWidth), p.frame.right);
  } else {
    r.right = std::min(r.right, p.frame.right);
    if (p.listWidth > 0) r.left = std::max(std::min(r.left, r.right - p.listWidth), p.frame.left);
  }
  return r;
}

kFormCtrlGridHost::kFormCtrlGridHost(fw::ui::Window* combo)
    : fw::ui::Dialog(kTemplateId, nullptr), combo_(combo) {
  QWidget* widget = Widget();
  // Not a managed window: a window manager that does not read the frameless hint would give it
  // a title bar and push the list below it.
  widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::BypassWindowManagerHint);
  // Keeps the keyboard focus where it was when the pop-up appears, so typing in the combo is not
  // interrupted.
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Qt::white);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);

  // The list and link have no automatic layout, so a size message places them again.
  SetMessageHandler(msg::kSize, [this](std::uintptr_t, std::intptr_t) -> std::intptr_t {
    Layout();
    return 0;
  });
  SetMessageHandler(msg::kLinkClicked,
                    [this](std::uintptr_t wParam, std::intptr_t) -> std::intptr_t {
                      if (wParam == kLinkId && combo_ != nullptr)
                        combo_->PostMessage(msg::kComboFullList, 0, 0);
                      return 0;
                    });
}

kFormCtrlGridHost::~kFormCtrlGridHost() {
  grid_.reset();
  link_.reset();
}

bool kFormCtrlGridHost::CreateHost(int displayMode, bool notify, int currentRow, int suggestedRow,
                                   bool seeMore) {
  // OnInitDialog builds the list and link from these members, so they must be set before Create is
  // called.
  displayMode_ = displayMode;
  notify_ = notify;
  currentRow_ = currentRow;
  suggestedRow_ = suggestedRow;
  seeMore_ = seeMore;
  // Without current settings the pop-up is laid out left to right.
  const kGlobals* globals = kGlobalOptions::Current();
  Widget()->setLayoutDirection(globals != nullptr && globals->layoutRTL != 0 ? Qt::RightToLeft
                                                                             : Qt::LeftToRight);
  if (!Create(nullptr)) return false;
  // OnInitDialog answers false on success as well, so its result cannot show a failure. A missing
  // list does: the template had no list control, and the window is taken down again.
  if (grid_ == nullptr) {
    DestroyWindow();
    return false;
  }
  return true;
}

bool kFormCtrlGridHost::OnInitDialog() {
  grid_.reset();
  link_.reset();
  if (Item(kListId) == nullptr) return false;
  const Rect listPlace = ItemRect(kListId);
  // The template's control only supplies the place. It is hidden, and the list made here takes
  // over its rectangle and id.
  ShowItem(kListId, false);
  grid_ = std::make_unique<kFormCtrlGrid>(this, kListId);
  grid_->Move(listPlace.x, listPlace.y, listPlace.width, listPlace.height);
  grid_->SetCombo(combo_);
  grid_->SetDisplayMode(displayMode_);
  grid_->SetNotify(notify_);
  // Setting the current row posts nothing to the combo, even with notifications on; only a
  // selection in the list does that.
  grid_->SetCurrentRow(currentRow_);
  grid_->SetSuggestedRow(suggestedRow_);
  grid_->SetOneClickActivate(true);
  grid_->SetHotUnderline(true);
  grid_->Show();

  if (Item(kLinkId) != nullptr) {
    const Rect linkPlace = ItemRect(kLinkId);
    const std::wstring text = GetItemText(kLinkId);
    ShowItem(kLinkId, false);
    // ItemRect answers a position and a size, while fw::Rect takes four edges, hence the sums.
    link_ =
        std::make_unique<CLinkBtn>(this, kLinkId,
                                   fw::Rect{linkPlace.x, linkPlace.y, linkPlace.x + linkPlace.width,
                                            linkPlace.y + linkPlace.height},
                                   text);
    // The link is made even when it is not wanted and then stays hidden; Layout leaves room for it
    // by the same flag.
    if (seeMore_)
      link_->Show();
    else
      link_->Hide();
  }
  Layout();
  return false;
}

// The window is checked as well as the pointer, so callers get null once the window is gone.
// Callers should ask again rather than keep the pointer.
kFormCtrlGrid* kFormCtrlGridHost::Grid() const { return HasWindow() ? grid_.get() : nullptr; }

CLinkBtn* kFormCtrlGridHost::Link() const { return HasWindow() ? link_.get() : nullptr; }

int kFormCtrlGridHost::LinkHeight() const {
  return link_ != nullptr ? link_->Widget()->height() : 0;
}

// With a client height of 300 and a link 20 high, the link sits at 280 and the list is 280 high;
// with the link hidden the list gets all 300. Size messages that come before the list exists are
// ignored.
void kFormCtrlGridHost::Layout() {
  if (grid_ == nullptr) return;
  const fw::Rect client = ClientRect();
  int listBottom = client.bottom;
  if (link_ != nullptr) {
    const int height = LinkHeight();
    link_->Move(client.left, client.bottom - height, client.Width(), height);
    if (seeMore_) listBottom -= height;
  }
  grid_->Move(client.left, client.top, client.Width(), std::max(0, listBottom - client.top));
}

void kFormCtrlGridHost::MoveTo(const fw::Rect& screen) {
  QWidget* widget = Widget();
  // A rectangle with crossed edges becomes an empty window, since a widget cannot have a negative
  // size.
  const int width = std::max(0, screen.Width());
  const int height = std::max(0, screen.Height());
  // A fixed size makes the window exactly as large as asked, whatever its contents would prefer.
  widget->setFixedSize(width, height);
  widget->move(screen.left, screen.top);
  Layout();
}

fw::Rect kFormCtrlGridHost::Place(const GridPlacement& placement) {
  const fw::Rect r = PlaceGridList(placement);
  MoveTo(r);
  return r;
}

fw::Rect kFormCtrlGridHost::PlacementFrame() {
  if (const QWidget* main = fw::ui::Window::MainWidget(); main != nullptr && main->isVisible()) {
    // The edges are built from left plus width because QRect::right() is one pixel short of the
    // exclusive edge used here.
    const QRect g = main->frameGeometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen at all the frame is an empty rectangle.
  if (screen == nullptr) return {};
  const QRect g = screen->availableGeometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void kFormCtrlGridHost::Open() {
  if (!HasWindow()) return;
  Widget()->show();
  Widget()->raise();
}

void kFormCtrlGridHost::Close() {
  if (HasWindow()) Widget()->hide();
}

bool kFormCtrlGridHost::IsOpen() const { return HasWindow() && Widget()->isVisible(); }

// The list and link are built on this dialog, so they are released before its window goes. Grid()
// and Link() then answer null until CreateHost succeeds again.
void kFormCtrlGridHost::DestroyWindow() {
  grid_.reset();
  link_.reset();
  fw::ui::Dialog::DestroyWindow();
}
