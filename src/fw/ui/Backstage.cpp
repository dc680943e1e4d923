// The backstage window: entry column, pages, tracking and the hook on the owner's messages.
#include "fw/ui/Backstage.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cwchar>
#include <deque>
#include <map>

#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/ui/Dialog.h"
#include "fw/ui/MnemonicText.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

constexpr ColorRef kColumnBack = MakeColor(240, 240, 240);
constexpr ColorRef kPageBack = MakeColor(255, 255, 255);
constexpr ColorRef kActiveBack = MakeColor(194, 213, 242);
constexpr ColorRef kHighlightBack = MakeColor(213, 225, 242);
constexpr ColorRef kText = MakeColor(0, 0, 0);
constexpr ColorRef kDisabledText = MakeColor(160, 160, 160);
constexpr ColorRef kSeparatorLine = MakeColor(200, 200, 200);
constexpr int kTextIndent = 16;

// Whether keyboard tracking may put its first highlight here: disabled entries and separators are
// passed over.
bool Selectable(const BackstageEntry& entry) {
  return entry.kind != BackstageEntry::Kind::kSeparator && entry.enabled;
}

}  // namespace

// Hands the owner's messages to the backstage's hook while it is open.
class BackstageHook final : public QObject {
 public:
  explicit BackstageHook(Backstage& backstage) : backstage_(backstage) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Hook(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Only kHookConsumed stops the event in Qt; kHookGoOn and kHookToWindow both let it travel on
    // to its receiver.
    return backstage_.OnHookMessage(message, wParam, lParam) == Backstage::kHookConsumed;
  }
  Backstage& backstage_;
};

struct Backstage::Impl {
  explicit Impl(Window& owner) : owner(owner) {}
  Window& owner;
  std::deque<BackstageEntry> entries;  // stable addresses
  BackstageEntry* highlighted = nullptr;
  BackstageEntry* activeTab = nullptr;
  // Set only through SetDefaultItem, which admits nothing but tabs; Open prefers it to activeTab
  // while it is enabled.
  BackstageEntry* defaultItem = nullptr;
  // The tabs' page windows while they live: a page may go before the backstage.
  std::map<const BackstageEntry*, QPointer<QWidget>> pageWidgets;

  // Gives the entry's page only while its widget exists. The raw page pointer cannot tell that the
  // page was destroyed, but the QPointer turns null by itself, so code that touches a page after
  // AddTab must come through here.
  Window* LivePage(const BackstageEntry* entry) const {
    if (entry == nullptr || entry->page == nullptr) return nullptr;
    const auto it = pageWidgets.find(entry);
    return it != pageWidgets.end() && !it->second.isNull() ? entry->page : nullptr;
  }
  bool open = false;
  bool keyboard = false;
  int keyTipState = kNoKeyTips;
  std::shared_ptr<const Font> font;
  std::unique_ptr<BackstageHook> hook;
};

// Installed on the application object, this filter sees the events of every widget, so each case
// first checks that the event concerns the owner's top-level window. Answering true ends the
// event's delivery.
bool BackstageHook::eventFilter(QObject* watched, QEvent* event) {
  QWidget* owner = backstage_.Owner().Widget();
  if (owner == nullptr) return false;
  QWidget* top = owner->window();
  switch (event->type()) {
    case QEvent::ApplicationStateChange:
      if (watched != qApp) return false;
      return Hook(msg::kActivateApp,
                  QGuiApplication::applicationState() == Qt::ApplicationActive ? 1 : 0, 0);
    case QEvent::Close:
      return watched == top && Hook(msg::kClose, 0, 0);
    case QEvent::Move:
    case QEvent::Resize:
      return watched == top && Hook(msg::kWindowPosChanged, 0, 0);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel: {
      const auto* widget = qobject_cast<const QWidget*>(watched);
      // Qt first sends a key or wheel event to the native window object, which is no QWidget and
      // fails the cast; only the delivery to a widget is hooked. Widgets in other top-level
      // windows, such as a dialog, are left alone.
      if (widget == nullptr || widget->window() != top) return false;
      if (event->type() == QEvent::Wheel) {
        const auto& wheel = static_cast<const QWheelEvent&>(*event);
        // Keeps the turn within a signed 16-bit word before it is packed into wParam; a delta of
        // 40000 becomes 32767 instead of wrapping to a negative turn.
        const int delta = std::clamp(wheel.angleDelta().y(), -32768, 32767);
        return Hook(msg::kMouseWheel, msg::MakeWParam(0, static_cast<unsigned>(delta)), 0);
      }
      const auto& key = static_cast<const QKeyEvent&>(*event);
      const unsigned code = VirtualKeys::FromQtKey(key.key());
      // Keys without a virtual key code skip the hook and go on as usual.
      if (code == 0) return false;
      return Hook(event->type() == QEvent::KeyPress ? msg::kKeyDown : msg::kKeyUp, code, 1);
    }
    default:
      return false;
  }
}

Backstage::Backstage(Window& owner) : Window(&owner), impl_(std::make_unique<Impl>(owner)) {
  QWidget* widget = Widget();
  // Without this, mouse events the backstage leaves unhandled would pass to the parent widget, and
  // the owner would react to clicks on the surface covering it.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->hide();
  impl_->hook = std::make_unique<BackstageHook>(*this);
  // Takes over the stock font's description and changes just face and height. If there is no stock
  // font, the font stays null and painting keeps the one already selected in the context.
  if (const auto system = Font::StockSystem()) {
    LogFont description = system->Description();
    std::wcsncpy(description.faceName, L"Segoe UI", LogFont::kFaceNameSize - 1);
    description.height = 15;
    impl_->font = Font::Create(description);
  }
  SetPaintHandler([this](DeviceContext& dc, const PaintBuffer& buffer) {
    const int width = buffer.width;
    const int height = buffer.height;
    dc.FillSolidRect({0, 0, width, height}, kPageBack);
    // Painted over the page background; the minimum keeps the column inside a window narrower than
    // kColumnWidth.
    dc.FillSolidRect({0, 0, std::min(kColumnWidth, width), height}, kColumnBack);
    if (impl_->font) dc.SelectFont(impl_->font);
    dc.SetBkMode(kTransparent);
    for (int i = 0; i < GetCount(); ++i) {
      const BackstageEntry& entry = impl_->entries[static_cast<std::size_t>(i)];
      const Rect rect = EntryRect(i);
      if (entry.kind == BackstageEntry::Kind::kSeparator) {
        // A one-pixel line through the middle of the row, inset by 8 on both sides: a separator at
        // the top of the column spans 8 to 21, so y is 29 / 2 = 14 and the line runs from x 8 to
        // 142.
        const int y = (rect.top + rect.bottom) / 2;
        dc.FillSolidRect({rect.left + 8, y, rect.right - 8, y + 1}, kSeparatorLine);
        continue;
      }
      // The active tab keeps its own colour even while it is highlighted.
      if (&entry == impl_->activeTab)
        dc.FillSolidRect(rect, kActiveBack);
      else if (&entry == impl_->highlighted)
        dc.FillSolidRect(rect, kHighlightBack);
      dc.SetTextColor(entry.enabled ? kText : kDisabledText);
      const MnemonicText caption(entry.caption);
      Size size;
      // A caption that cannot be measured counts as height 0 and starts at the row's middle. A
      // measured height of 16 in a 36-pixel row gives an offset of 10.
      if (!dc.GetTextExtent(caption.Shown(), size)) size = {0, 0};
      caption.Draw(dc, rect.left + kTextIndent, rect.top + (rect.Height() - size.cy) / 2);
    }
  });
}

Backstage::~Backstage() {
  // The application would otherwise keep sending events to a hook whose backstage is being
  // destroyed. qApp is null when the Qt application has already gone.
  if (impl_->open && qApp) qApp->removeEventFilter(impl_->hook.get());
  // The pages belong to their owners: their windows leave with them, not with the backstage.
  for (BackstageEntry& entry : impl_->entries) {
    Window* live = impl_->LivePage(&entry);
    QWidget* page = live != nullptr ? live->Widget() : nullptr;
    // A Qt parent deletes its children, so a page still parented here must be detached before the
    // backstage's widget goes. It is hidden first, and a page that has meanwhile moved to another
    // parent is left as it is.
    if (page != nullptr && page->parentWidget() == Widget()) {
      page->hide();
      page->setParent(nullptr);
    }
  }
}

Window& Backstage::Owner() const { return impl_->owner; }

// ---- Entries ----

BackstageEntry& Backstage::Add(BackstageEntry entry) {
  // Separators carry no string id, so there is no text to load for them.
  if (entry.kind != BackstageEntry::Kind::kSeparator)
    StringTable::SplitCommandText(StringTable::Load(entry.id), entry.caption, entry.tooltip);
  impl_->entries.push_back(std::move(entry));
  Invalidate();
  return impl_->entries.back();
}

BackstageEntry& Backstage::AddCommand(unsigned id, unsigned flags) {
  BackstageEntry entry;
  entry.id = id;
  entry.flags = flags;
  return Add(std::move(entry));
}

BackstageEntry& Backstage::AddTab(unsigned id, Window* page, unsigned flags) {
  if (page != nullptr && page->Widget() != nullptr) {
    QWidget* widget = page->Widget();
    widget->setParent(Widget(), Qt::Widget);
    // Lifts the size limits the page brought along; a fixed-size page could not otherwise be
    // fitted by RecalcLayout into the space beside the column.
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->hide();
  }
  BackstageEntry entry;
  entry.kind = BackstageEntry::Kind::kTab;
  entry.id = id;
  entry.flags = flags;
  entry.page = page;
  BackstageEntry& added = Add(std::move(entry));
  // Keyed by the address of the stored entry, so it has to follow Add: the local entry has been
  // moved from and is about to go. A page without a widget at this moment counts as no page from
  // then on.
  if (page != nullptr) impl_->pageWidgets[&added] = page->Widget();
  return added;
}

BackstageEntry& Backstage::AddSeparator() {
  BackstageEntry entry;
  entry.kind = BackstageEntry::Kind::kSeparator;
  return Add(std::move(entry));
}

int Backstage::GetCount() const { return static_cast<int>(impl_->entries.size()); }

BackstageEntry* Backstage::GetEntry(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &impl_->entries[static_cast<std::size_t>(index)];
}

BackstageEntry* Backstage::FindEntry(unsigned id) const {
  for (BackstageEntry& entry : impl_->entries)
    if (entry.kind != BackstageEntry::Kind::kSeparator && entry.id == id) return &entry;
  return nullptr;
}

int Backstage::IndexOf(const BackstageEntry* entry) const {
  for (int i = 0; i < GetCount(); ++i)
    if (&impl_->entries[static_cast<std::size_t>(i)] == entry) return i;
  return -1;
}

// Adds up the heights of the rows above. For a command, a separator and a tab, index 2 starts at 8
// + 36 + 13 = 57 and ends at 93. An index out of range gives the empty rectangle.
Rect Backstage::EntryRect(int index) const {
  int top = kColumnTop;
  for (int i = 0; i < GetCount(); ++i) {
    const bool separator =
        impl_->entries[static_cast<std::size_t>(i)].kind == BackstageEntry::Kind::kSeparator;
    const int height = separator ? kSeparatorHeight : kEntryHeight;
    if (i == index) return {0, top, kColumnWidth, top + height};
    top += height;
  }
  return {};
}

BackstageEntry* Backstage::HitTest(int x, int y) const {
  for (int i = 0; i < GetCount(); ++i) {
    const Rect rect = EntryRect(i);
    // Right and bottom edges are exclusive, so adjoining rows never both match: with a first row
    // from 8 to 44, y 43 hits it and y 44 hits the next.
    if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) {
      BackstageEntry* entry = GetEntry(i);
      // Disabled entries are returned too; callers that act on the hit check enabled themselves.
      return entry->kind == BackstageEntry::Kind::kSeparator ? nullptr : entry;
    }
  }
  return nullptr;
}

void Backstage::UpdateEntries() {
  for (BackstageEntry& entry : impl_->entries) {
    if (entry.kind == BackstageEntry::Kind::kSeparator ||
        (entry.flags & BackstageEntry::kFlagManualUpdate) != 0)
      continue;
    // Asks the owner afresh and overwrites enabled, so a value set by hand lasts only on entries
    // flagged kFlagManualUpdate.
    entry.enabled = impl_->owner.QueryCommandState(entry.id).enabled;
  }
  Invalidate();
}

// ---- Highlight and active tab ----

BackstageEntry* Backstage::GetHighlighted() const { return impl_->highlighted; }

void Backstage::SetHighlighted(BackstageEntry* entry) {
  // Mouse moves call this continually; leaving early avoids a repaint for each move within the
  // same row.
  if (entry == impl_->highlighted) return;
  impl_->highlighted = entry;
  if (QWidget* widget = Widget())
    widget->setToolTip(entry != nullptr ? QString::fromStdWString(entry->tooltip) : QString());
  Invalidate();
}

BackstageEntry* Backstage::GetActiveTab() const { return impl_->activeTab; }

// Runs the new tab's handlers before it touches the old one, so a refusal by onSetActive leaves
// the old page showing and its onKillActive uncalled. Activating the tab that is already active
// runs its activation handlers again but neither kills nor hides it.
void Backstage::SetActiveTab(BackstageEntry* tab) {
  if (tab == nullptr || tab->kind != BackstageEntry::Kind::kTab) return;
  BackstageEntry* previous = impl_->activeTab;
  if (tab->onActivate) tab->onActivate();
  if (tab->onSetActive && !tab->onSetActive()) return;
  if (previous != nullptr && previous != tab) {
    if (previous->onKillActive) previous->onKillActive();
    if (Window* page = impl_->LivePage(previous)) page->Hide();
  }
  impl_->activeTab = tab;
  // Needs activeTab to be set already, and comes before Show so that the page appears at its final
  // size.
  RecalcLayout();
  // While the backstage is closed the tab is only remembered; Open activates it again and shows
  // the page then.
  if (Window* page = impl_->LivePage(tab); impl_->open && page != nullptr) page->Show();
  Invalidate();
}

void Backstage::ExecuteEntry(BackstageEntry& entry) {
  if (entry.kind != BackstageEntry::Kind::kCommand || !entry.enabled) return;
  const unsigned id = entry.id;
  // Closes first, so that the command runs with the backstage hidden and its event filter removed,
  // and anything the command opens is not covered or hooked.
  Close();
  impl_->owner.SendMessage(msg::kCommand, msg::MakeWParam(id, 0), 0);
}

// ---- Opening, tracking, closing ----

void Backstage::Open(bool keyboard) {
  if (impl_->open) return;
  // Must be set before SetActiveTab, which shows a page only while open, and before
  // SetTrackingMode, which refuses when closed.
  impl_->open = true;
  impl_->keyTipState = kNoKeyTips;
  if (qApp) qApp->installEventFilter(impl_->hook.get());
  // Comes before the choice of tab, which depends on the enabled states refreshed here.
  UpdateEntries();
  BackstageEntry* tab = impl_->activeTab;
  // The choice goes from the enabled default tab to the enabled tab shown last, then to the first
  // enabled tab in the column. If no tab is enabled, the backstage opens without activating one.
  if (impl_->defaultItem != nullptr && impl_->defaultItem->enabled) tab = impl_->defaultItem;
  if (tab == nullptr || !tab->enabled) {
    tab = nullptr;
    for (BackstageEntry& entry : impl_->entries)
      if (entry.kind == BackstageEntry::Kind::kTab && entry.enabled) {
        tab = &entry;
        break;
      }
  }
  RecalcLayout();
  if (QWidget* widget = Widget()) {
    widget->raise();
    widget->show();
  }
  if (tab != nullptr) SetActiveTab(tab);
  SetFocus();
  // Keyboard is passed twice on purpose: opening by keyboard also highlights the first entry,
  // while opening by mouse leaves the highlight to hovering.
  SetTrackingMode(true, keyboard, keyboard);
}

bool Backstage::IsOpen() const { return impl_->open; }

void Backstage::SetDefaultItem(BackstageEntry* tab) {
  // Passing a command or separator clears the default just as null does.
  impl_->defaultItem = tab != nullptr && tab->kind == BackstageEntry::Kind::kTab ? tab : nullptr;
}

BackstageEntry* Backstage::GetDefaultItem() const { return impl_->defaultItem; }

bool Backstage::SetTrackingMode(bool mode, bool selectFirst, bool keyboard) {
  if (!mode) {
    Close();
    return true;
  }
  if (!impl_->open) return false;
  impl_->keyboard = keyboard;
  UpdateEntries();
  if (selectFirst) {
    BackstageEntry* first = nullptr;
    for (BackstageEntry& entry : impl_->entries)
      if (Selectable(entry)) {
        first = &entry;
        break;
      }
    // With nothing selectable, first is null and the highlight is cleared.
    SetHighlighted(first);
  }
  return true;
}

bool Backstage::IsKeyboardMode() const { return impl_->keyboard; }

void Backstage::Close() {
  if (!impl_->open) return;
  // Cleared before any handler runs, so a Close called from onKillActive or from the destroy
  // message returns at once instead of running the handlers twice.
  impl_->open = false;
  if (qApp) qApp->removeEventFilter(impl_->hook.get());
  if (BackstageEntry* tab = impl_->activeTab; tab != nullptr && tab->onKillActive)
    tab->onKillActive();
  // Goes through every tab, not just the active one, so that no page stays visible. activeTab
  // itself is kept, and the next Open can return to it.
  for (BackstageEntry& entry : impl_->entries)
    if (Window* page = impl_->LivePage(&entry)) page->Hide();
  SetHighlighted(nullptr);
  impl_->keyboard = false;
  Hide();
  // Calls the handler directly as the last step. The widget is merely hidden, not destroyed, so
  // the backstage can be opened again with the same entries.
  OnMessage(msg::kDestroy, 0, 0);
}

void Backstage::RecalcLayout() {
  QWidget* widget = Widget();
  QWidget* owner = impl_->owner.Widget();
  if (widget == nullptr || owner == nullptr) return;
  // The owner's rectangle in its own coordinates starts at 0, 0, which is the position wanted for
  // a child covering it.
  widget->setGeometry(owner->rect());
  const BackstageEntry* tab = impl_->activeTab;
  if (Window* page = impl_->LivePage(tab))
    page->Move(kColumnWidth, 0, std::max(0, widget->width() - kColumnWidth), widget->height());
}

// ---- Key tips ----

int Backstage::KeyTipState() const { return impl_->keyTipState; }

void Backstage::SetKeyTipState(int state) { impl_->keyTipState = state; }

void Backstage::HidePageKeyTips() {
  const BackstageEntry* tab = impl_->activeTab;
  if (tab != nullptr && tab->hideKeyTips) tab->hideKeyTips();
}

// ---- Messages ----

int Backstage::OnHookMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  switch (message) {
    case msg::kClose:
      Close();
      // Letting the message go on means that the owner still closes; the backstage merely gets out
      // of the way first.
      return kHookGoOn;
    case msg::kWindowPosChanged:
      RecalcLayout();
      return kHookGoOn;
    case msg::kKeyDown:
      // Other keys stay unconsumed and reach the focused widget, so typing in a page keeps
      // working. Escape is consumed, so it closes the backstage without also acting on what has
      // the focus.
      if (wParam != vk::kEscape) return kHookToWindow;
      Close();
      return kHookConsumed;
    default:
      return kHookGoOn;
  }
}

std::intptr_t Backstage::WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case msg::kMouseMove: {
      BackstageEntry* entry = HitTest(msg::XOf(lParam), msg::YOf(lParam));
      // Moving over a separator, a disabled entry or the area outside the column clears the
      // highlight.
      SetHighlighted(entry != nullptr && entry->enabled ? entry : nullptr);
      return 0;
    }
    case msg::kLButtonDown: {
      BackstageEntry* entry = HitTest(msg::XOf(lParam), msg::YOf(lParam));
      // Tabs respond to the press; a press on a command does nothing, since commands wait for the
      // release.
      if (entry != nullptr && entry->enabled && entry->kind == BackstageEntry::Kind::kTab)
        SetActiveTab(entry);
      return 0;
    }
    case msg::kLButtonUp: {
      BackstageEntry* entry = HitTest(msg::XOf(lParam), msg::YOf(lParam));
      // Releasing away from the highlighted entry does nothing, so the user can still drag off a
      // command to call it off. A tab that passes this test is ignored by ExecuteEntry.
      if (entry != nullptr && entry == impl_->highlighted) ExecuteEntry(*entry);
      return 0;
    }
    case msg::kCommand:
      // Cancel is answered here with 1 as handled; every other command falls through to the base
      // window.
      if (msg::LowWord(wParam) == static_cast<unsigned>(Dialog::kIdCancel)) {
        Close();
        return 1;
      }
      break;
    default:
      break;
  }
  return Window::WindowProc(message, wParam, lParam);
}

}  // namespace fw::ui
