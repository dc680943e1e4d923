// The form entry window's focus and input: mouse clicks, Tab and arrow keys, the focus messages
// of the editors and their controls, the focus frame, editor commands and the test-data fill.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "model/cmd/ParentResources.h"
#include "formviews/WndFormEntry.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Pen.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/style/StyleText.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

namespace msg = fw::ui::msg;

namespace vk = fw::ui::vk;
// Editor event kinds of the form entry window's mouse input.
constexpr int kKindFormLeftDown = 17;
// The kinds reach the drawing through MouseEvent. They are separate numbers from the window
// messages that OnMouse translates into them.
constexpr int kKindFormLeftUp = 18;
constexpr int kKindFormDoubleClick = 19;
constexpr int kKindFormRightUp = 21;
constexpr unsigned kFocusFrameColour = 0xFF0000;
// Device pixels added on each side when the frame is erased. The frame can follow the text's box
// instead of the editor's rectangle, so repainting the bare rectangle could leave parts of the
// lines behind.
constexpr int kFocusFrameMargin = 10;

bool Hit(const LRect& r, const SPoint& p) {
  // Logical y grows upwards, so top is the larger value. Points on the border count as inside on
  // all four sides.
  return r.left <= p.x && p.x <= r.right && r.bottom <= p.y && p.y <= r.top;
}

}  // namespace

// ---- Finding editors ----

int kWndFormEntry::FindFocusableEditor(int start, bool forward) const {
  // Returns the start editor if it is editable, else the next editable one in the given direction,
  // going once round the list; -1 if there is none. A start outside the list wraps: with 5
  // editors, 5 becomes 0 and -1 becomes 4. Callers detect the wrap by comparing the result with
  // the focused index.
  const int n = static_cast<int>(editors_.size());
  int r = start;
  if (start < 0)
    r = n - 1;
  else if (start >= n)
    r = 0;
  // This catches the empty list, where a start below zero gives -1 and a start of 0 gives 0 with
  // no editor to look at.
  if (r < 0 || r >= n) return -1;
  if (editors_[r]->IsEditable()) return r;
  if (forward) {
    for (int i = r + 1; i < n; ++i)
      if (editors_[i]->IsEditable()) return i;
    for (int i = 0; i < r; ++i)
      if (editors_[i]->IsEditable()) return i;
  } else {
    for (int i = r - 1; i >= 0; --i)
      if (editors_[i]->IsEditable()) return i;
    for (int i = n - 1; i > r; --i)
      if (editors_[i]->IsEditable()) return i;
  }
  return -1;
}

int kWndFormEntry::HitEditor(const SPoint& at) const {
  // Where editors overlap, the first in list order wins, whether or not it can be edited; OnMouse
  // checks that itself.
  for (std::size_t i = 0; i < editors_.size(); ++i)
    if (Hit(editors_[i]->Rect(), at)) return static_cast<int>(i);
  return -1;
}

// ---- Focus frame ----

void kWndFormEntry::RiraFocusFrame(fw::DeviceContext& dc) {
  // Draws a dotted rectangle round the focused editor. It follows the corners of the item's
  // laid-out text when a layout is cached, and the editor's rectangle otherwise.
  const feItem* editor = EditorAt(focused_);
  if (editor == nullptr || !editor->HasFocusFrame()) return;
  LRect frame = editor->Rect();
  const formItem* item = editor->GetFormItem();
  if (item != nullptr) {
    const ksText* text = item->GetStyle().Qry_Text();
    if (text != nullptr && text->LayoutCache) {
      const auto& corners = text->LayoutCache->corners;
      // The box starts as the first corner and grows to take in the others, so rotated text gets
      // an upright box round all its corners. As y points upwards, top takes the maximum and
      // bottom the minimum.
      LRect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
      for (const SPoint& p : corners) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::max(box.top, p.y);
        box.bottom = std::min(box.bottom, p.y);
      }
      // The width of one device pixel in logical units, rounded up so that it doesn't become zero
      // when zoomed in: 0.3 gives 1.
      const auto widen = static_cast<std::int32_t>(std::ceil(Dc().luPerPixel));
      frame = LRect{box.left - widen, box.top, box.right + widen, box.bottom};
    }
  }
  const fw::Rect d = ToDeviceRect(frame);
  fw::LogPen description;
  description.style = fw::kPsDot;
  description.width = fw::Point{0, 0};
  description.color = kFocusFrameColour;
  const auto previous = dc.SelectPen(fw::Pen::Create(description));
  dc.MoveTo(fw::Point{d.left, d.top});
  dc.LineTo(fw::Point{d.right, d.top});
  dc.LineTo(fw::Point{d.right, d.bottom});
  dc.LineTo(fw::Point{d.left, d.bottom});
  dc.LineTo(fw::Point{d.left, d.top});
  // The previous pen goes back into the device context, which belongs to the caller and is drawn
  // with again.
  dc.SelectPen(previous);
}

void kWndFormEntry::InvalidateFocusFrame() {
  const feItem* editor = EditorAt(focused_);
  if (editor == nullptr) return;
  // Normalizing puts left before right and top before bottom, so that adding the margin below
  // widens the rectangle on every side.
  const fw::Rect d = ToDeviceRect(editor->Rect()).Normalized();
  InvalidateRect(fw::Rect{d.left - kFocusFrameMargin, d.top - kFocusFrameMargin,
                          d.right + kFocusFrameMargin, d.bottom + kFocusFrameMargin},
                 true);
}

std::intptr_t kWndFormEntry::OnRedrawFocusFrame() {
  FlushActivation();
  const feItem* editor = EditorAt(focused_);
  if (editor == nullptr || !editor->HasFocusFrame()) return 0;
  DrawOnImage([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer&) { RiraFocusFrame(dc); },
              ClientRect());
  return 0;
}

// ---- Messages ----

void kWndFormEntry::InstallFocusHandlers() {
  for (const unsigned message : {msg::kLButtonDown, msg::kLButtonUp, msg::kLButtonDblClk,
                                 msg::kRButtonUp, msg::kMouseMove}) {
    // The message number is copied into the lambda, because all five mouse messages share one
    // handler that tells them apart by it.
    SetMessageHandler(message, [this, message](std::uintptr_t wParam, std::intptr_t lParam) {
      return OnMouse(message, wParam, lParam);
    });
  }
  SetMessageHandler(msg::kKeyDown,
                    [this](std::uintptr_t wParam, std::intptr_t) { return OnKeyDown(wParam); });
  SetMessageHandler(msg::kFormActivateEditor,
                    [this](std::uintptr_t w, std::intptr_t l) { return QueueActivation(w, l); });
  SetMessageHandler(msg::kFormActivateNewest, [this](std::uintptr_t, std::intptr_t) {
    // The flag is cleared before the activation runs, so that a request arriving meanwhile posts a
    // new message instead of waiting for one that has already been handled.
    activationQueued_ = false;
    FlushActivation();
    return 0;
  });
  SetMessageHandler(msg::kFormDeactivateEditor,
                    [this](std::uintptr_t w, std::intptr_t) { return OnDeactivateEditor(w); });
  SetMessageHandler(msg::kFormNextEditor,
                    [this](std::uintptr_t w, std::intptr_t) { return OnNextEditor(w); });
  SetMessageHandler(msg::kFormPrevEditor,
                    [this](std::uintptr_t w, std::intptr_t) { return OnPrevEditor(w); });
  SetMessageHandler(msg::kFormNextRowItem,
                    [this](std::uintptr_t w, std::intptr_t) { return OnNextRowItem(w); });
  SetMessageHandler(msg::kFormPrevRowItem,
                    [this](std::uintptr_t w, std::intptr_t) { return OnPrevRowItem(w); });
  SetMessageHandler(msg::kFormRedrawFocusFrame,
                    [this](std::uintptr_t, std::intptr_t) { return OnRedrawFocusFrame(); });
  SetMessageHandler(msg::kFormTestData,
                    [this](std::uintptr_t, std::intptr_t l) { return OnTestData(l); });
}

// Activation is requested by message, so the caller's own work ends before the next editor opens.
// A null click means that the request came from the keyboard or from code, not from the mouse.
void kWndFormEntry::PostActivate(int index, std::unique_ptr<fw::Point> click) {
  // The message owns the click block; a post that fails gives it back.
  const std::intptr_t payload = fw::ui::PassOwned(std::move(click));
  if (!PostMessage(msg::kFormActivateEditor, static_cast<std::uintptr_t>(index), payload))
    static_cast<void>(fw::ui::TakeOwned<fw::Point>(payload));
}

std::intptr_t kWndFormEntry::QueueActivation(std::uintptr_t index, std::intptr_t clickParam) {
  // A burst of requests opens only the newest: each one replaces the request held, and one
  // message queued behind them opens what is held once they are all in. Whatever needs the
  // focus before that (keys, the other focus messages) carries the held request out first.
  pendingIndex_ = index;
  // Taking the block over frees the one held from a replaced request. If three clicks arrive in a
  // row, two blocks are released here and the third is used.
  pendingClick_ = fw::ui::TakeOwned<fw::Point>(clickParam);
  pendingActivation_ = true;
  if (!activationQueued_) activationQueued_ = PostMessage(msg::kFormActivateNewest, 0, 0);
  // If no message could be posted, nothing would ever open the held editor, so it is opened at
  // once.
  if (!activationQueued_) FlushActivation();
  return 0;
}

void kWndFormEntry::FlushActivation() {
  if (!pendingActivation_) return;
  // Cleared before the call, because Activate opens an editor and may lead back here. With the
  // flag still set, the same request would run again.
  pendingActivation_ = false;
  Activate(pendingIndex_, std::move(pendingClick_));
}

std::intptr_t kWndFormEntry::OnActivateEditor(std::uintptr_t index, std::intptr_t clickParam) {
  return Activate(index, fw::ui::TakeOwned<fw::Point>(clickParam));
}

std::intptr_t kWndFormEntry::Activate(std::uintptr_t index, std::unique_ptr<fw::Point> click) {
  // The old frame's place is marked for repainting while focused_ still names the old editor;
  // afterwards its rectangle would no longer be known.
  InvalidateFocusFrame();
  const std::size_t n = editors_.size();
  // A request can be older than the current list. An index past the end is dropped, and focused_
  // keeps its value.
  if (index >= n) return 0;
  focused_ = static_cast<int>(index);
  if (!editors_[index]->IsEditable()) {
    // The search may wrap, so a request for a locked last field can open an editor near the start.
    // If nothing is editable, the form is left without a focused editor.
    const int found = FindFocusableEditor(focused_, true);
    if (found == -1) {
      focused_ = -1;
      return 0;
    }
    focused_ = found;
  }
  feItem& editor = *editors_[focused_];

  const fw::Rect client = ClientRect();
  const fw::Rect c{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
  const fw::Rect page = PageDeviceRect();
  fw::Rect r = ToDeviceRect(editor.Rect());
  fw::Rect prepared = r;
  int extra = 0;
  // The editor may change its rectangle and ask for extra height below it. The rectangle is then
  // cut at the page's right edge, and the extra height counts for at most a third of the client
  // area's height.
  editor.PrepareEdit(prepared, extra);
  prepared.right = std::min(prepared.right, page.right);
  if (!(prepared == r)) r = prepared;
  const int hScrollHeight = fw::ui::ScrollBar::SystemScrollBarHeight();
  const int vScrollWidth = fw::ui::ScrollBar::SystemScrollBarWidth();
  // v is the area that should be visible, r the place where the editor opens. Just v gets the
  // extra height and half a scroll bar's height above and below.
  fw::Rect v = r;
  if (extra != 0) v.bottom += std::min(extra, c.Height() / 3);
  v.top -= hScrollHeight / 2;
  v.bottom += hScrollHeight / 2;

  int dx = 0;
  int dy = 0;
  const auto inside = [&c](int x, int y) {
    return c.left <= x && x < c.right && c.top <= y && y < c.bottom;
  };
  // Right and bottom edges are exclusive, so the last pixel inside is tested. If all four corners
  // are visible nothing scrolls, which keeps the page still while the user moves between visible
  // fields.
  const bool cornerOutside = !inside(v.left, v.top) || !inside(v.right - 1, v.top) ||
                             !inside(v.left, v.bottom - 1) || !inside(v.right - 1, v.bottom - 1);
  if (cornerOutside) {
    const int height = c.Height();
    if (focused_ == 0) {
      // The first editor brings the top of the page into view. If that would put the editor into
      // the lower half of the window, its top is placed at the middle instead.
      dy = c.top - page.top;
      if (v.top + dy >= c.bottom / 2) dy = c.bottom / 2 - v.top;
    } else if (v.bottom > c.bottom) {
      const int t = std::min(height / 3, page.bottom - c.bottom);
      // Scrolls at least a third of the window when the page has that much left, so that Tab
      // doesn't creep line by line. With a height of 600, an editor 47 pixels too low and plenty
      // of page below, t is 200 and the page moves by 200, not 47.
      int s = std::max(v.bottom - c.bottom, t);
      // If that step would push the editor's top out of view, its top is aligned with the window's
      // top instead. An editor taller than the window is shortened so that its lower edge stays
      // reachable.
      if (v.top - s < c.top) {
        s = v.top - c.top;
        if (r.Height() >= height - vScrollWidth) r.bottom = r.top + height - vScrollWidth;
      }
      dy = -s;
    } else if (v.top < c.top) {
      const int o = c.top - page.top;
      const int t = std::min(height / 3, o);
      dy = std::max(c.top - v.top, t);
      // If the whole area still fits after going back to the top of the page, that is done, so the
      // form's heading shows again.
      if (v.top + o >= c.top && v.bottom + o <= c.bottom) dy = o;
    }
    if (v.left < c.left) {
      dx = c.left - v.left;
    } else if (v.right > c.right) {
      dx = v.Width() <= c.Width() ? (c.right - vScrollWidth / 2) - v.right : -v.left;
    }
    // When everything from the page's left edge to the editor's right edge fits into the window,
    // the page goes back to its left edge. This overrides the horizontal step worked out above.
    if (v.right - page.left < c.Width()) dx = 3 - page.left;
  }
  if (autoScroll_ != 0 && (dx != 0 || dy != 0)) {
    ScrollBy(dx, dy);
    UpdateScrollBars();
    // The page has moved under the editor, so its rectangle moves by the same amount; otherwise
    // the control would open at the old place.
    r = fw::Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    // After scrolling, the clicked point no longer lies over the same spot of the text, so it is
    // dropped. Viewport editors still receive it.
    if (dynamic_cast<feViewport*>(&editor) == nullptr) click.reset();
  }
  if (m_pDrawing != nullptr) m_pDrawing->DeselectAllLayers(Context());
  // The click is lent for this call and freed when the method returns, so BeginEdit must not keep
  // the pointer.
  editor.BeginEdit(r, click.get());
  return 0;
}

std::intptr_t kWndFormEntry::OnDeactivateEditor(std::uintptr_t index) {
  FlushActivation();
  if (feItem* editor = EditorAt(static_cast<int>(index))) editor->EndEdit();
  return 0;
}

void kWndFormEntry::LeaveForm(bool forward, std::intptr_t lParam) {
  if (fw::ui::Window* frame = ParentFrame())
    frame->PostMessage(msg::kFrameLeaveForm, forward ? 1 : 0, lParam);
}

std::intptr_t kWndFormEntry::OnNextEditor(std::uintptr_t index) {
  FlushActivation();
  feItem* editor = EditorAt(static_cast<int>(index));
  if (editor == nullptr) return 0;
  editor->EndEdit();
  // Rows a recalculation asked for (1794, 1795) come first; a new row that took the focus
  // ends the move here.
  std::uintptr_t rowKind = 0;
  // Ending the edit can trigger a recalculation that adds or removes rows. From here on the editor
  // pointer is not used again, just the index.
  if (RunQueuedRowMessages(rowKind)) {
    if (rowKind == 10) return 0;
    DropQueuedActivations();
  }
  const int j = FindFocusableEditor(static_cast<int>(index) + 1, true);
  // A result at or before the focus means that the search wrapped. With 5 editors and the focus on
  // 4, the search starts at 5, becomes 0 and finds 0 at the earliest; 4 >= 0, so the form is left
  // instead of starting over.
  if (j == -1 || focused_ >= j)
    LeaveForm(true);
  else
    PostActivate(j, nullptr);
  return 0;
}

std::intptr_t kWndFormEntry::OnPrevEditor(std::uintptr_t index) {
  FlushActivation();
  feItem* editor = EditorAt(static_cast<int>(index));
  if (editor == nullptr) return 0;
  editor->EndEdit();
  const int j = FindFocusableEditor(static_cast<int>(index) - 1, false);
  // Going back, a result at or after the focus means that the search wrapped past the first
  // editor, and the form is left backwards. From editor 0 the start is -1, which becomes the last
  // editor, so this is the case there too.
  if (focused_ == -1 || (j < focused_ && focused_ != 0)) {
    if (j != -1) PostActivate(j, nullptr);
  } else {
    LeaveForm(false);
  }
  return 0;
}

namespace {

// The name of the same item one row on: "Weight[3]" with +1 is "Weight[4]"; empty without a
// bracketed number.
std::wstring NeighbourRowName(const std::wstring& name, int step) {
  // The last bracket counts, so in Table[2].Weight[3] the 3 changes and the 2 stays. Text after
  // the closing bracket is kept.
  const std::size_t open = name.rfind(L'[');
  if (open == std::wstring::npos) return {};
  const std::size_t close = name.find(L']', open);
  if (close == std::wstring::npos) return {};
  const std::wstring digits = name.substr(open + 1, close - open - 1);
  long long n = 0;
  try {
    std::size_t used = 0;
    // stoll throws when there are no digits or the number is too large. Both give an empty name,
    // and the callers then leave the focus where it is.
    n = std::stoll(digits, &used);
  } catch (const std::exception&) {
    return {};
  }
  return name.substr(0, open + 1) + std::to_wstring(n + step) + name.substr(close);
}

}  // namespace

std::intptr_t kWndFormEntry::OnNextRowItem(std::uintptr_t index) {
  FlushActivation();
  feItem* editor = EditorAt(static_cast<int>(index));
  if (editor == nullptr) return 0;
  const std::wstring wanted = NeighbourRowName(editor->Name(), 1);
  if (wanted.empty()) return 0;
  // Searches after the current editor only, and compares names exactly. If no such row follows,
  // the current editor stays open, because EndEdit is called only once a target is found.
  for (std::size_t i = index + 1; i < editors_.size(); ++i) {
    if (editors_[i]->Name() == wanted) {
      editor->EndEdit();
      PostActivate(static_cast<int>(i), nullptr);
      break;
    }
  }
  return 0;
}

std::intptr_t kWndFormEntry::OnPrevRowItem(std::uintptr_t index) {
  FlushActivation();
  feItem* editor = EditorAt(static_cast<int>(index));
  if (editor == nullptr) return 0;
  const std::wstring wanted = NeighbourRowName(editor->Name(), -1);
  if (wanted.empty()) return 0;
  // The test comes before the decrement, so i runs from index - 1 down to 0 and the unsigned
  // counter is not used after it wraps. From index 0 the body doesn't run at all.
  for (std::size_t i = index; i-- > 0;) {
    if (editors_[i]->Name() == wanted) {
      editor->EndEdit();
      PostActivate(static_cast<int>(i), nullptr);
      break;
    }
  }
  return 0;
}

std::intptr_t kWndFormEntry::OnKeyDown(std::uintptr_t key) {
  // The held activation comes first, as the keys below act on focused_. Quick Tab presses then
  // move on from the newest editor and not from the one before it. The method returns 1 for a key
  // it has used and 0 otherwise.
  FlushActivation();
  if (!HasFocus()) return 0;
  if (key == vk::kTab) {
    const bool shift = fw::ui::Window::IsKeyDown(vk::kShift);
    if (focused_ == -1) {
      if (!editors_.empty())
        PostActivate(0, nullptr);
      else
        LeaveForm(!shift);
    } else if (shift) {
      OnPrevEditor(static_cast<std::uintptr_t>(focused_));
    } else {
      OnNextEditor(static_cast<std::uintptr_t>(focused_));
    }
    return 1;
  }
  if (key == vk::kUp || key == vk::kDown) {
    feItem* editor = EditorAt(focused_);
    if (editor == nullptr || !editor->HasFocusFrame()) return 0;
    // The key is noted on the editor before the same editor is activated again, because the
    // activation message itself has no room for it.
    editor->lastNavKey = static_cast<std::int32_t>(key);
    PostActivate(focused_, nullptr);
    return 1;
  }
  return 0;
}

// ---- Mouse ----

void kWndFormEntry::MouseEvent(int kind, std::uintptr_t keyState, const SPoint& at) {
  // Besides the current point the event carries lastPoint_, which is set when the left button goes
  // down. During a release it therefore tells where the press began.
  event_mouse event(&Context(), kind, static_cast<int>(keyState), at, lastPoint_);
  DeliverMouse(event);
}

std::intptr_t kWndFormEntry::OnMouse(unsigned message, std::uintptr_t keyState,
                                     std::intptr_t point) {
  if (m_pDrawing == nullptr) return 0;
  const fw::Point device{msg::XOf(point), msg::YOf(point)};
  const SPoint at = ToLogical(device);
  switch (message) {
    case msg::kLButtonDown: {
      released_ = 0;
      lastPoint_ = at;
      const int hit = HitEditor(at);
      // An editable field takes the click itself: the window gets the focus and the activation is
      // posted with the point in device coordinates. Every other spot, including a locked field,
      // is passed on as a mouse event.
      if (hit != -1 && editors_[hit]->IsEditable()) {
        fw::ui::Window::SetFocus();
        PostActivate(hit, std::make_unique<fw::Point>(device));
        return 0;
      }
      MouseEvent(kKindFormLeftDown, keyState, at);
      break;
    }
    case msg::kLButtonUp:
      // One release is delivered per press. Further ones are ignored until the next press sets the
      // flag back to 0.
      if (released_ != 0) break;
      MouseEvent(kKindFormLeftUp, keyState, at);
      released_ = 1;
      break;
    case msg::kLButtonDblClk:
      MouseEvent(kKindFormDoubleClick, keyState, at);
      break;
    case msg::kRButtonUp:
      // The menu of an earlier click is cleared first. Handlers of the event may then fill in a
      // new one, which ShowContextMenu tracks afterwards; without the reset an old menu could
      // appear at a spot that offers none.
      Context().popupMenu = 0;
      Context().popupItems.clear();
      MouseEvent(kKindFormRightUp, keyState, at);
      ShowContextMenu();
      break;
    case msg::kMouseMove: {
      std::uint64_t cursor = kEventContext::kArrowCursor;
      const int hit = HitEditor(at);
      if (hit != -1) {
        const feItem& editor = *editors_[hit];
        // The editor's own cursor shows just where the field can be worked with. Read-only fields,
        // linked fields and editors without a cursor of their own keep the arrow.
        if (!editor.TestItemFlag(formItem::kReadOnly) &&
            editor.GetItemProperty(formItem::kPropLinkItem).empty() &&
            editor.Qry_Cursor() != feItem::kNoCursor)
          cursor = editor.Qry_Cursor();
      }
      SetCursor(static_cast<unsigned>(cursor));
      break;
    }
    default:
      break;
  }
  return 0;
}

void kWndFormEntry::ShowContextMenu() { TrackContextMenu(MainFrame()); }

// ---- Editor commands and test data ----

void kWndFormEntry::OnEditorCommand(unsigned commandId) {
  if (m_pDrawing == nullptr) return;
  event_cmd event(&Context(), static_cast<int>(commandId));
  // The event lives on this stack frame and is captured by reference, so the lambda has to run
  // before this method returns.
  DispatchOnImage([this, &event] { m_pDrawing->Exec_EditorCommand(event); });
}

std::intptr_t kWndFormEntry::OnTestData(std::intptr_t number) {
  FlushActivation();
  // The fill needs the event context's parent resources (a document, workbook and drawing).
  const std::unique_ptr<kParentResources> resources = Context().MakeParentResources();
  // Test data is filled in annotation mode and in case documents only, so the message does nothing
  // in any other document.
  if (resources == nullptr || document_ == nullptr || !kGlobalOptions::AnnotationMode() ||
      document_->GetDocType() != CDravelinDoc::kTypeCase)
    return 0;
  // The number given with the message becomes the sample text: 7 gives T7. It is passed on
  // unchanged, so every field of one run gets the same text.
  const std::wstring text = L"T" + std::to_wstring(static_cast<int>(number));
  int j = -1;
  feItem* editor = EditorAt(focused_);
  if (editor != nullptr) {
    if (formItem* item = editor->GetFormItem()) {
      // The edit is closed before the item's value is set from outside, so the open control and
      // the new value don't compete.
      editor->EndEdit();
      item->MakeSampleValue(text, resources.get());
      j = FindFocusableEditor(focused_ + 1, true);
    }
  }
  if (j > focused_) {
    // One message fills one field. The next editor is activated and the same message posted again,
    // until the search wraps or finds nothing, which makes j no larger than focused_.
    PostActivate(j, nullptr);
    PostMessage(msg::kFormTestData, 0, number);
  } else if (fw::ui::Window* frame = ParentFrame()) {
    // At the end of the form the frame is asked to go forward. The lParam packs the number's low
    // 16 bits into the upper half and adds the message id, so 7 contributes 458752.
    frame->PostMessage(msg::kFrameLeaveForm, 1,
                       static_cast<std::intptr_t>(((number & 0xFFFF) << 16) + msg::kFormTestData));
  }
  return 0;
}
