// The ribbon bar: the top row (system button, quick access toolbar), the tab row and the shown
// tab's groups, laid out by hand; collapsed groups and the minimised bar show their groups as
// popups. One event filter over the bar's widgets feeds PreTranslateMessage, hover tooltips and
// the context menu; one over the application watches Alt and the key tips' keys.
#include "fw/ui/Ribbon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cwctype>
#include <functional>
#include <set>
#include <unordered_map>

#include "fw/core/StringTable.h"
#include "fw/ui/Backstage.h"
#include "fw/ui/EventMessages.h"
#include "fw/ui/ScreenInfo.h"
#include "fw/ui/MnemonicText.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

// Layout measures in pixels, used as they stand. Only the icon widths go through ScaledWidth, and
// rows grow with them and with the font, so these margins stay the same at any resolution.
constexpr int kPad = 4;
constexpr int kGroupGap = 2;
constexpr int kColumnGap = 2;
constexpr int kSeparatorWidth = 7;
constexpr int kTabRowHeight = 24;
constexpr int kCaptionHeight = 18;
// Small controls stacked in one column. ContentHeight multiplies the row height by it, so a large
// button beside the stack is exactly as tall as three rows.
constexpr int kSmallRows = 3;
// Dynamic property that marks a group's widget. The event filter knows by it that a control inside
// a group was shown, hidden or resized, and that the groups need a new layout.
constexpr char kGroupProperty[] = "fwRibbonGroup";

// The context menu's default items (separators as 0).
struct DefaultMenuItem {
  std::uint32_t id;
  const wchar_t* text;
};
// The order here is the order on screen. CreateContextMenu leaves entries out, and ShowContextMenu
// drops separators that then have nothing above or below them.
constexpr DefaultMenuItem kDefaultMenu[] = {
    {RibbonBar::kMenuAddToQuickAccess, L"Add to Quick Access Toolbar"},
    {RibbonBar::kMenuRemoveFromQuickAccess, L"Remove from Quick Access Toolbar"},
    {0, L""},
    {RibbonBar::kMenuCustomizeQuickAccess, L"Customize Quick Access Toolbar..."},
    {RibbonBar::kMenuQuickAccessBelow, L"Show Quick Access Toolbar Below the Ribbon"},
    {0, L""},
    {RibbonBar::kMenuCustomizeRibbon, L"Customize the Ribbon..."},
    {RibbonBar::kMenuMinimize, L"Minimize the Ribbon"},
};
// Takes the place of the "Below" text while the toolbar already stands below the groups; the item
// id stays the same because the command is a toggle.
constexpr wchar_t kQuickAccessAboveText[] = L"Show Quick Access Toolbar Above the Ribbon";

QString ToQString(const std::wstring& text) { return QString::fromStdWString(text); }

// The caption as shown.
std::wstring StripAccessMarks(const std::wstring& caption) { return MnemonicText(caption).Shown(); }

// The mnemonic, upper case; 0 without one.
wchar_t AccessLetter(const std::wstring& caption) { return MnemonicText(caption).Key(); }

// The caption part of a "description\ncaption" string; the whole text without a line break.
std::wstring CaptionOfString(std::uint32_t id) {
  // Works as a pair with DescriptionOfString: "Opens a file\nOpen" gives the caption "Open" and
  // the description "Opens a file". Without a line break the whole text is the caption and the
  // description is empty.
  const std::wstring text = StringTable::Load(id);
  const std::size_t brk = text.find(L'\n');
  return brk == std::wstring::npos ? text : text.substr(brk + 1);
}

// The description part; empty without a line break.
std::wstring DescriptionOfString(std::uint32_t id) {
  const std::wstring text = StringTable::Load(id);
  const std::size_t brk = text.find(L'\n');
  return brk == std::wstring::npos ? std::wstring() : text.substr(0, brk);
}

// A key tip for the caption not yet in use: its access letter, its first letter, another of
// its letters, a digit, any letter; two characters when all are taken.
std::wstring MakeKeyTip(const std::wstring& caption, std::set<std::wstring>& used) {
  // Candidates are tried in order of preference, and the winner is entered in the caller's set, so
  // one set must serve all tips shown together. With "&Save" twice, the first gets S; for the
  // second S is taken and the next letter of the caption gives A.
  std::vector<wchar_t> candidates;
  if (const wchar_t access = AccessLetter(caption)) candidates.push_back(access);
  const std::wstring shown = StripAccessMarks(caption);
  for (const wchar_t c : shown)
    if (std::iswalnum(c)) candidates.push_back(static_cast<wchar_t>(std::towupper(c)));
  for (wchar_t c = L'1'; c <= L'9'; ++c) candidates.push_back(c);
  for (wchar_t c = L'A'; c <= L'Z'; ++c) candidates.push_back(c);
  for (const wchar_t c : candidates) {
    const std::wstring tip(1, c);
    // The insert tests and reserves in one step: second is true only if the tip was not in the set
    // yet.
    if (used.insert(tip).second) return tip;
  }
  // The digits and A to Z were appended above, so the list is not empty even for a caption without
  // letters and front() is valid.
  const wchar_t first = candidates.front();
  // Ends because the set is finite: with S as first candidate it tries S1, S2 and so on until one
  // is new.
  for (int n = 1;; ++n) {
    std::wstring tip = first + std::to_wstring(n);
    if (used.insert(tip).second) return tip;
  }
}

// Tips are held in upper case, since PressKeyTip turns each typed key into upper case before it
// compares.
std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

int ScaledWidth(int unscaled) {
  return ScreenInfo::ScaleToDpi(unscaled, ScreenInfo::VerticalDpi());
}

// A popup window that tells when it hides.
class PopupFrame final : public QFrame {
 public:
  // As a Qt::Popup window the frame is also closed by Qt itself, for example on a click outside
  // it, so its users cannot rely on their own close calls to learn that it went away.
  explicit PopupFrame(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
  }
  // Called on each hide, whoever caused it. The frame only borrows its content, and the callback
  // puts the borrowed widget back where it came from. An owner that goes away must set it to null
  // first, because the callback captures the owner.
  std::function<void()> onHide;

 protected:
  void hideEvent(QHideEvent* event) override {
    QFrame::hideEvent(event);
    if (onHide) onHide();
  }
};

// The system button: opens the bar's backstage when it has one, else sends its command.
class SystemMenuButton final : public RibbonControl {
 public:
  explicit SystemMenuButton(std::uint32_t id) : RibbonControl(RibbonControlType::kButton, id) {}
  void Execute() override {
    RibbonBar* bar = Bar();
    if (bar != nullptr && bar->SystemPopup() != nullptr) {
      // Open popups hold borrowed pages and groups; closing them first returns those to the bar
      // before the backstage comes up.
      bar->CloseAllPopups();
      bar->SystemPopup()->Open();
      return;
    }
    RibbonControl::Execute();
  }
};

// A button of the quick access toolbar: the small icon only.
class QuickAccessButton final : public RibbonControl {
 public:
  explicit QuickAccessButton(std::uint32_t id) : RibbonControl(RibbonControlType::kButton, id) {}

 protected:
  void UpdateWidget() override {
    // The base sets the button style from the control's state, so the icon-only style has to be
    // applied after it on each update. The cast gives null for a missing widget or another kind of
    // widget, and then nothing is set.
    RibbonControl::UpdateWidget();
    if (auto* button = qobject_cast<QToolButton*>(Widget()))
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
};

// The controls of a popup bar and their popup bars, depth first.
void ForEachInPopupBar(const RibbonPopupBar& bar, const std::function<void(RibbonControl&)>& fn,
                       int depth);

// Visits the control before the controls of its popup bar. Callers that keep the first match
// therefore prefer an outer control to a nested one with the same id.
void ForEachWithPopups(RibbonControl& control, const std::function<void(RibbonControl&)>& fn,
                       int depth) {
  fn(control);
  const auto* popup = dynamic_cast<const RibbonPopupButton*>(&control);
  // The depth limit bounds the recursion through popup bars inside popup bars: a control at depth
  // 7 is still opened up, one at depth 8 is visited but not entered.
  if (popup != nullptr && popup->PopupBar() != nullptr && depth < 8)
    ForEachInPopupBar(*popup->PopupBar(), fn, depth + 1);
}

void ForEachInPopupBar(const RibbonPopupBar& bar, const std::function<void(RibbonControl&)>& fn,
                       int depth) {
  // Depth is passed on unchanged here; it grows only when ForEachWithPopups enters a popup bar.
  for (int i = 0; i < bar.Count(); ++i)
    if (RibbonControl* control = bar.Control(i)) ForEachWithPopups(*control, fn, depth);
}

}  // namespace

// ---- The bar's state ----

struct RibbonBar::Impl {
  class Events;
  class AppKeys;

  struct KeyTipLabel {
    std::wstring text;
    RibbonItem* item = nullptr;
    // The label is a child of the target's window and can be deleted with it, hence the guarded
    // pointer. It stays null for a target that is not visible, and the tip still answers to its
    // keys.
    QPointer<QLabel> label;
  };

  Impl(RibbonBar& bar, Window& owner) : bar(bar), owner(owner) {}

  RibbonBar& bar;
  Window& owner;
  RibbonImageManager images;
  std::vector<std::unique_ptr<RibbonTab>> tabs;
  // The buttons belong to the tab row's widget. The map only finds them by tab and notices through
  // the guarded pointer when Qt has deleted one.
  std::unordered_map<const RibbonTab*, QPointer<QToolButton>> tabButtons;
  // Either null or a visible tab out of tabs. AddTab, SelectTab and RibbonTab::SetVisible keep it
  // so; it is null only while no tab is visible.
  RibbonTab* selected = nullptr;
  std::unique_ptr<RibbonControl> systemButton;
  std::unique_ptr<Backstage> systemPopup;
  std::vector<std::unique_ptr<RibbonControl>> quickAccess;
  bool quickAccessShown = true;
  bool quickAccessBelow = false;
  bool touch = false;
  bool minimized = false;
  int fontHeight = 0;
  int maxTabs = -1;
  TooltipOptions tooltip;
  // The control's widget and not the control, because a control can be removed while the hover
  // timer runs. The timer looks the control up again from the widget.
  QPointer<QWidget> hovered;
  // Only says that the bar showed a tooltip. Qt can hide it on its own, so IsTooltipShown also
  // asks QToolTip.
  bool tooltipShown = false;
  int keyTipLevel = kKeyTipsNone;
  // The collapsed group whose open popup carries the key tips now; null when the tips are those of
  // the whole tab or of the tab row.
  RibbonGroup* keyTipGroup = nullptr;
  // Keys pressed since the current tips appeared, in upper case, for tips longer than one letter.
  std::wstring typed;
  std::vector<KeyTipLabel> keyTips;
  // Alt went down and no other key press followed. Only then does its release show key tips.
  bool altDown = false;
  QPointer<QMenu> contextMenu;
  // A layout is queued on the event loop. It merges a burst of changes, such as filling a tab with
  // groups, into one layout; RecalcLayout clears it.
  bool layoutPending = false;
  // Set while this code itself shows, hides or moves widgets between parents. The event filter
  // then ignores the resulting events, which would otherwise queue one layout after another.
  bool inLayout = false;
  // Set by the destructor after the popups are closed. From then on filters, hide callbacks and
  // layouts do nothing, because tabs and controls are going away.
  bool dying = false;

  // Widgets, all under the bar's widget.
  QPointer<QWidget> tabRow;
  QPointer<QWidget> quickAccessRow;
  QPointer<PopupFrame> minimizedPopup;
  QPointer<QTimer> tooltipTimer;
  // Not a Qt child of anything: the bar owns both filters and destroys them before the tabs and
  // controls, and Qt drops a destroyed filter from the objects it watched.
  std::unique_ptr<Events> events;
  std::unique_ptr<AppKeys> appKeys;

  [[nodiscard]] int SmallWidth() const { return ScaledWidth(touch ? 24 : 16); }
  [[nodiscard]] int LargeWidth() const { return ScaledWidth(touch ? 48 : 32); }
  // The taller of icon and text plus 6 pixels. Without a widget there is no font to measure and 16
  // stands in for the text height.
  [[nodiscard]] int RowHeight() const {
    const QWidget* widget = bar.Widget();
    const int text = widget != nullptr ? QFontMetrics(widget->font()).height() : 16;
    return std::max(SmallWidth(), text) + 6;
  }
  [[nodiscard]] int ContentHeight() const { return kSmallRows * RowHeight(); }
  // With 16 pixel icons and text no taller, a row is 16 + 6 = 22, the content 3 * 22 = 66 and the
  // group 4 + 66 + 18 + 4 = 92 pixels. With 24 pixel icons these become 30, 90 and 116.
  [[nodiscard]] int GroupHeight() const { return kPad + ContentHeight() + kCaptionHeight + kPad; }
  [[nodiscard]] int TopRowHeight() const { return std::max(24, SmallWidth() + 8); }

  void ScheduleLayout() {
    // Does nothing when a layout is already queued, during destruction, or when there is no
    // application whose event loop could run the timer.
    if (layoutPending || dying || qApp == nullptr || bar.Widget() == nullptr) return;
    layoutPending = true;
    // The bar's widget is the timer's context, so the call is dropped if the widget dies first.
    QTimer::singleShot(0, bar.Widget(), [this] {
      // The flag is tested again because a direct RecalcLayout in the meantime has done the work
      // and cleared it.
      if (layoutPending && !dying) bar.RecalcLayout();
    });
  }

  void InstallFilter(QObject* object);
  void ForEachControl(const std::function<void(RibbonControl&)>& fn) const;
  [[nodiscard]] RibbonControl* ControlOfWidget(const QWidget* widget) const;
  [[nodiscard]] bool OnQuickAccess(std::uint32_t id) const;
  void SelectFirstVisible();
  void OpenMinimizedPopup();
  void CloseMinimizedPopup();
  void LayoutQuickAccess();
  void StartHover(QWidget* widget);
  void EndHover();
  void ShowTabTips();
  void ShowControlTips();
  void ClearTipLabels();
  void AddTipLabel(const std::wstring& text, RibbonItem* item, QWidget* target, bool below);
  void ContextCommand(std::uint32_t item, std::uint32_t controlId);
};

// Turns the events of the bar's widgets into messages for PreTranslateMessage, starts hover
// tooltips, opens the context menu and follows the owner's size.
class RibbonBar::Impl::Events final : public QObject {
 public:
  explicit Events(Impl& impl) : impl_(impl) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Translate(QWidget& widget, QEvent& event);
  Impl& impl_;
};

// Alt pressed and released over the owner shows key tips; keys go to the key tips while shown.
class RibbonBar::Impl::AppKeys final : public QObject {
 public:
  explicit AppKeys(Impl& impl) : impl_(impl) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Impl& impl_;
};

// Covers the widget and all widgets below it; timers and other plain objects are left out. Calling
// it again for a widget already covered is harmless, since Qt keeps a filter only once per object.
// The events object must exist before the first call.
void RibbonBar::Impl::InstallFilter(QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return;
  object->installEventFilter(events.get());
  for (QObject* child : object->children()) InstallFilter(child);
}

// Returns true, which ends the event, in two cases only: PreTranslateMessage swallowed the
// message, or a right click opened the context menu.
bool RibbonBar::Impl::Events::eventFilter(QObject* watched, QEvent* event) {
  if (impl_.dying || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  QWidget* own = impl_.bar.Widget();
  // The owner's widget carries this filter too, but only its resizing matters: the bar takes its
  // width from it. All other events of the owner pass untouched.
  if (own != nullptr && widget == own->parentWidget()) {
    if (event->type() == QEvent::Resize) impl_.bar.RecalcLayout();
    return false;
  }
  switch (event->type()) {
    case QEvent::ChildAdded:
      // Widgets made later, such as the inner widgets of a control or a popup frame, get the
      // filter as they are added. Without this, their events would bypass PreTranslateMessage and
      // the tooltips.
      impl_.InstallFilter(static_cast<QChildEvent*>(event)->child());
      return false;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      // These two events come for an explicit show or hide of the widget itself, not when an
      // ancestor changes. A control that appears or disappears inside a group changes the group's
      // columns and width.
      if (!impl_.inLayout && widget->parentWidget() != nullptr &&
          widget->parentWidget()->property(kGroupProperty).isValid())
        impl_.ScheduleLayout();
      return false;
    case QEvent::LayoutRequest:
      // A control of the group changed its size (caption, style).
      if (!impl_.inLayout && widget->property(kGroupProperty).isValid()) impl_.ScheduleLayout();
      return false;
    case QEvent::Enter:
      // Leaves the switch with break, not return, as hovering does not consume the event.
      impl_.StartHover(widget);
      break;
    case QEvent::Leave:
      impl_.EndHover();
      break;
    default:
      break;
  }
  // Runs before the right-click handling, so an override of PreTranslateMessage can also keep the
  // context menu from opening.
  if (Translate(*widget, *event)) return true;
  // The menu is a child of the bar's widget and so has this filter as well; without the last test
  // a right click inside it would open a second menu.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && own != nullptr &&
      widget != impl_.contextMenu) {
    // Gives the click in bar coordinates, as ShowContextMenu expects: the point within the window
    // less the bar's origin within the window. A click at (120, 60) with the bar at (0, 20)
    // becomes (120, 40).
    const QPoint at =
        widget->mapTo(own->window(), static_cast<QMouseEvent*>(event)->position().toPoint()) -
        own->mapTo(own->window(), QPoint(0, 0));
    impl_.bar.ShowContextMenu(impl_.ControlOfWidget(widget), at.x(), at.y());
    return true;
  }
  return false;
}

// Answers whether PreTranslateMessage swallowed the event. Events that have no message, including
// keys without a virtual key code, answer false and go their normal way.
bool RibbonBar::Impl::Events::Translate(QWidget& widget, QEvent& event) {
  RibbonBar& bar = impl_.bar;
  QWidget* own = bar.Widget();
  switch (event.type()) {
    case QEvent::Paint:
      return bar.PreTranslateMessage(msg::kPaint, 0, 0);
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      const unsigned message = MouseMessage(mouse);
      if (message == 0) return false;
      QPoint at = mouse.position().toPoint();
      // Widgets inside the bar report in bar coordinates, whichever child was hit. isAncestorOf is
      // false across windows, so a widget in a popup window keeps its own coordinates.
      if (own != nullptr && (own == &widget || own->isAncestorOf(&widget)))
        at = widget.mapTo(own, at);
      return bar.PreTranslateMessage(message, MouseKeyState(mouse.buttons(), mouse.modifiers()),
                                     msg::MakeLParam(at.x(), at.y()));
    }
    case QEvent::Wheel: {
      const auto& wheel = static_cast<const QWheelEvent&>(event);
      // Wheel messages carry the global position, unlike the mouse messages above, which carry a
      // position relative to a widget.
      const QPoint global = wheel.globalPosition().toPoint();
      // Keeps the turn within a signed 16-bit value before it is packed. A turn of -120 becomes
      // 0xFFFFFF88 in the cast below, whose low 16 bits, 0xFF88, still read as -120.
      const int delta = std::clamp(wheel.angleDelta().y(), -32768, 32767);
      return bar.PreTranslateMessage(
          msg::kMouseWheel,
          msg::MakeWParam(MouseKeyState(wheel.buttons(), wheel.modifiers()),
                          static_cast<unsigned>(delta)),
          msg::MakeLParam(global.x(), global.y()));
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto& key = static_cast<const QKeyEvent&>(event);
      const unsigned code = VirtualKeys::FromQtKey(key.key());
      if (code == 0) return false;
      const bool alt = key.modifiers().testFlag(Qt::AltModifier);
      const bool press = event.type() == QEvent::KeyPress;
      // Follows the Windows layout for key messages: repeat count 1 in the low bits, bit 30 for a
      // key that was already down, bit 31 for a release. A first press gives 1, an automatic
      // repeat 0x40000001 and a release 0xC0000001.
      std::intptr_t lParam = 1;
      if (key.isAutoRepeat() || !press) lParam |= 1 << 30;
      if (!press) lParam |= static_cast<std::intptr_t>(1u << 31);
      // With Alt held the key goes out as a system key message, as Windows does it.
      const unsigned message =
          press ? (alt ? msg::kSysKeyDown : msg::kKeyDown) : (alt ? msg::kSysKeyUp : msg::kKeyUp);
      return bar.PreTranslateMessage(message, code, lParam);
    }
    default:
      return false;
  }
}

// Sits on the application and so sees the events of all its objects; the cheap tests come first.
// With tips shown it eats keys so that they do not reach the focused widget; without them it only
// watches for Alt and lets everything pass.
bool RibbonBar::Impl::AppKeys::eventFilter(QObject* watched, QEvent* event) {
  if (impl_.dying) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  QWidget* owner = impl_.owner.Widget();
  QWidget* own = impl_.bar.Widget();
  if (widget == nullptr || owner == nullptr || own == nullptr) return false;
  // Keys for widgets outside the owner's window, for example in another main window, are none of
  // this bar's business.
  const bool ours = widget->window() == owner->window() || own->isAncestorOf(widget);
  if (!ours) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (impl_.keyTipLevel != kKeyTipsNone) {
    // Releases are swallowed as well, so that the focused widget does not see a release without
    // its press. Alt's own release passes.
    if (type != QEvent::KeyPress) return key.key() != Qt::Key_Alt;
    if (key.key() == Qt::Key_Alt) {
      impl_.bar.HideKeyTips();
      return true;
    }
    // Escape is sent as its virtual key code and not by the event's text, since PressKeyTip
    // compares with that code.
    if (key.key() == Qt::Key_Escape)
      return impl_.bar.PressKeyTip(static_cast<wchar_t>(vk::kEscape));
    const QString text = key.text();
    // Keys without text, such as Shift or the arrows, have no effect here but are still swallowed
    // below.
    if (!text.isEmpty()) impl_.bar.PressKeyTip(static_cast<wchar_t>(text.at(0).unicode()));
    return true;
  }
  if (type == QEvent::KeyPress) {
    // Any other key press clears the flag, so Alt+F4 does not end in key tips. An automatic repeat
    // of Alt clears it too, so where Alt repeats, holding it down long does not show them.
    impl_.altDown = key.key() == Qt::Key_Alt && !key.isAutoRepeat();
    return false;
  }
  if (key.key() == Qt::Key_Alt && impl_.altDown) {
    impl_.altDown = false;
    // An override of PreviewAccel can forbid the tips by answering 0.
    if (impl_.bar.PreviewAccel(vk::kMenu) != 0) impl_.bar.ShowKeyTips();
  }
  return false;
}

// The order counts: tabs with their groups first, then the quick access toolbar, the system button
// last. FindControl keeps the first match, so for an id that is on a tab and on the toolbar it
// finds the tab's control. Hidden tabs, groups and controls are visited too.
void RibbonBar::Impl::ForEachControl(const std::function<void(RibbonControl&)>& fn) const {
  for (const auto& tab : tabs)
    for (int g = 0; g < tab->Count(); ++g) {
      const RibbonGroup* group = tab->Group(g);
      for (int c = 0; c < group->Count(); ++c)
        if (RibbonControl* control = group->Control(c)) ForEachWithPopups(*control, fn, 0);
    }
  for (const auto& control : quickAccess) ForEachWithPopups(*control, fn, 0);
  if (systemButton) fn(*systemButton);
}

// Climbs from the widget to the bar, because the mouse is often over an inner widget of a control,
// such as the box beside a caption. Null means that the point belongs to no control, for instance
// the bar's background.
RibbonControl* RibbonBar::Impl::ControlOfWidget(const QWidget* widget) const {
  QWidget* own = bar.Widget();
  for (; widget != nullptr && widget != own; widget = widget->parentWidget()) {
    RibbonControl* found = nullptr;
    ForEachControl([&](RibbonControl& control) {
      // The walk over the controls cannot be stopped early, so later matches are ignored by hand.
      if (found == nullptr && control.Widget() == widget) found = &control;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

bool RibbonBar::Impl::OnQuickAccess(std::uint32_t id) const {
  return std::any_of(quickAccess.begin(), quickAccess.end(),
                     [id](const auto& control) { return control->Id() == id; });
}

void RibbonBar::Impl::SelectFirstVisible() {
  // Stays null when no tab is visible; the bar then shows no groups until a tab is made visible or
  // added.
  selected = nullptr;
  for (const auto& tab : tabs)
    if (tab->IsVisible()) {
      selected = tab.get();
      break;
    }
}

// The popup has no groups of its own: it borrows the selected tab's page and hands it back when it
// hides. Called when a tab is clicked or picked by key tip while the bar is minimised.
void RibbonBar::Impl::OpenMinimizedPopup() {
  QWidget* own = bar.Widget();
  if (selected == nullptr || own == nullptr) return;
  // Must come before the callback is replaced below, because the old callback knows which page to
  // give back.
  CloseMinimizedPopup();
  if (!minimizedPopup) minimizedPopup = new PopupFrame(own);
  QWidget* page = selected->Widget();
  // The page is held by a guarded pointer in case it is deleted while the popup is open. Hidden
  // and under the bar again, it is an ordinary page for the next layout.
  minimizedPopup->onHide = [this, page = QPointer<QWidget>(page)] {
    if (!page || dying) return;
    page->hide();
    page->setParent(bar.Widget());
    ScheduleLayout();
  };
  // setParent hides the page, so it has to be shown again; the flag keeps these changes from
  // queuing a layout.
  inLayout = true;
  page->setParent(minimizedPopup);
  page->move(0, 0);
  page->show();
  inLayout = false;
  // Runs after the page has moved into the popup: RecalcLayout leaves the visibility of such a
  // page alone and only sizes it, whereas a page still under the bar would be hidden as the bar is
  // minimised. The popup then takes the page's final size.
  bar.RecalcLayout();
  minimizedPopup->resize(page->size());
  // Directly below the tab row, where the groups would stand if the bar were not minimised.
  minimizedPopup->move(own->mapToGlobal(QPoint(0, TopRowHeight() + kTabRowHeight)));
  minimizedPopup->show();
}

void RibbonBar::Impl::CloseMinimizedPopup() {
  // Hiding is all it takes: the frame's onHide returns the page and queues the layout.
  if (minimizedPopup && minimizedPopup->isVisible()) minimizedPopup->hide();
}

void RibbonBar::Impl::LayoutQuickAccess() {
  if (!quickAccessRow) return;
  int x = 0;
  const int height = TopRowHeight();
  for (const auto& control : quickAccess) {
    QWidget* widget = control->Widget();
    if (widget == nullptr) continue;
    // Square cells of the icon plus 6 pixels, at least 22. A 16 pixel icon gives 22 and a 24 pixel
    // icon 30; the next button starts one pixel further.
    const int size = std::max(SmallWidth() + 6, 22);
    widget->setGeometry(x, (height - size) / 2, size, size);
    widget->setVisible(control->IsVisible());
    // Hidden buttons take no room, so the others close up.
    if (control->IsVisible()) x += size + 1;
  }
  // Keeps the row at least one pixel wide when it is empty.
  quickAccessRow->resize(std::max(x, 1), height);
}

// Each entry into a control's widget restarts the delay. Entering something that belongs to no
// control starts nothing.
void RibbonBar::Impl::StartHover(QWidget* widget) {
  RibbonControl* control = ControlOfWidget(widget);
  if (control == nullptr || control->Widget() == nullptr || !tooltipTimer) return;
  hovered = control->Widget();
  tooltipTimer->start(std::max(0, tooltip.delayMs));
}

// Also called before toolbar buttons are destroyed and before the context menu opens, so that no
// timer fires and no tooltip stays for something gone or covered.
void RibbonBar::Impl::EndHover() {
  if (tooltipTimer) tooltipTimer->stop();
  hovered = nullptr;
  if (tooltipShown) {
    QToolTip::hideText();
    tooltipShown = false;
  }
}

void RibbonBar::Impl::ClearTipLabels() {
  // The pointer is null if the window took the label with it, and deleting null does nothing.
  for (KeyTipLabel& tip : keyTips) delete tip.label.data();
  keyTips.clear();
  // A half-typed tip means nothing for the next set of tips.
  typed.clear();
}

// Registers the tip for PressKeyTip and puts up a label if the target can be seen. The label is a
// child of the target's own window, so the tips of controls in a popup appear in the popup.
void RibbonBar::Impl::AddTipLabel(const std::wstring& text, RibbonItem* item, QWidget* target,
                                  bool below) {
  KeyTipLabel tip;
  tip.text = text;
  tip.item = item;
  if (target != nullptr && target->isVisible()) {
    QWidget* top = target->window();
    auto* label = new QLabel(ToQString(text), top);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFFE1; color: black; border: 1px solid #767676; "
                       "padding: 0 2px; }"));
    label->adjustSize();
    // The label is centred on this point. For a target of 40 by 60 at (100, 10) with below set the
    // point is (120, 70), and a label of 14 by 16 goes to (113, 62).
    const QPoint anchor = target->mapTo(
        top, QPoint(target->width() / 2, below ? target->height() : target->height() - 4));
    label->move(anchor.x() - label->width() / 2, anchor.y() - label->height() / 2);
    label->show();
    label->raise();
    tip.label = label;
  }
  keyTips.push_back(std::move(tip));
}

void RibbonBar::Impl::ShowTabTips() {
  ClearTipLabels();
  keyTipLevel = kKeyTipsTabs;
  keyTipGroup = nullptr;
  // A fresh set for each level: tips need to differ only from those shown with them.
  std::set<std::wstring> used;
  for (const auto& tab : tabs) {
    if (!tab->IsVisible()) continue;
    // Uses find and not operator[], so that looking does not add an entry.
    const auto it = tabButtons.find(tab.get());
    AddTipLabel(MakeKeyTip(tab->Caption(), used), tab.get(),
                it != tabButtons.end() ? it->second.data() : nullptr, true);
  }
}

// Needs its targets on screen to place labels. PressKeyTip therefore opens the minimised bar's
// popup or the collapsed group's popup before it calls this.
void RibbonBar::Impl::ShowControlTips() {
  ClearTipLabels();
  keyTipLevel = kKeyTipsControls;
  if (selected == nullptr) return;
  // The controls of the group asked for, or the groups of the shown tab.
  std::vector<RibbonControl*> controls;
  std::vector<RibbonGroup*> collapsed;
  auto addGroup = [&controls](const RibbonGroup& group) {
    for (int c = 0; c < group.Count(); ++c) {
      RibbonControl* control = group.Control(c);
      if (control != nullptr && control->IsVisible()) controls.push_back(control);
    }
  };
  if (keyTipGroup != nullptr) {
    addGroup(*keyTipGroup);
  } else {
    for (int g = 0; g < selected->Count(); ++g) {
      RibbonGroup* group = selected->Group(g);
      if (!group->IsVisible()) continue;
      // The controls of a collapsed group cannot be seen, so the group gets one tip for its
      // button. Pressing it opens the popup and shows the controls' own tips.
      if (group->IsCollapsed())
        collapsed.push_back(group);
      else
        addGroup(*group);
    }
  }
  std::set<std::wstring> used;
  // Tips set by hand are reserved first. Otherwise a control earlier in the row could be given a
  // letter that a later control was promised.
  for (const RibbonControl* control : controls)
    if (!control->KeyTip().empty()) used.insert(Upper(control->KeyTip()));
  for (RibbonControl* control : controls) {
    std::wstring text = Upper(control->KeyTip());
    if (text.empty()) {
      std::wstring caption = control->Caption();
      if (caption.empty()) caption = CaptionOfString(control->Id());
      text = MakeKeyTip(caption, used);
    }
    AddTipLabel(text, control, control->Widget(), true);
  }
  // Groups come last and choose among the letters the controls have left.
  for (RibbonGroup* group : collapsed)
    AddTipLabel(MakeKeyTip(group->Caption(), used), group, group->CollapsedButton(), true);
}

// Works with the id and not with a pointer to the control, because the control may be gone by the
// time an item is picked.
void RibbonBar::Impl::ContextCommand(std::uint32_t item, std::uint32_t controlId) {
  switch (item) {
    case kMenuAddToQuickAccess:
      // Id 0 stands for a click on the bar itself or a control without id; there is nothing to
      // add.
      if (controlId != 0) bar.AddQuickAccess(controlId);
      break;
    case kMenuRemoveFromQuickAccess:
      bar.RemoveQuickAccess(controlId);
      break;
    case kMenuMinimize:
      bar.SetMinimized(!minimized);
      break;
    case kMenuQuickAccessBelow:
      quickAccessBelow = !quickAccessBelow;
      bar.RecalcLayout();
      break;
    default:
      // The customize items, and items an override of CreateContextMenu has added, go to the owner
      // as ordinary commands.
      bar.SendCommand(item);
      break;
  }
}

// ---- Groups ----

struct RibbonGroup::Impl {
  Impl(RibbonBar& bar, std::uint32_t id) : bar(bar), id(id) {}
  RibbonBar& bar;
  std::uint32_t id;
  std::wstring caption;
  bool visible = true;
  std::uint32_t iconId = 0;
  bool centering = false;
  bool collapsed = false;
  std::vector<std::unique_ptr<RibbonControl>> controls;
  // Lies under the tab's page, or under the popup frame while the collapsed group is open. Code
  // that sets its position must check the parent first.
  QPointer<QWidget> widget;
  QPointer<QLabel> captionLabel;
  // Kept from one layout to the next and reused in order; Arrange hides those it does not need.
  std::vector<QPointer<QFrame>> separators;
  QPointer<QToolButton> button;
  QPointer<PopupFrame> popup;

  struct Column {
    std::vector<RibbonControl*> controls;
    bool large = false;
    bool separatorBefore = false;
    int width = 0;
  };

  [[nodiscard]] static bool IsLarge(const RibbonControl& control) {
    return control.ButtonStyle() == RibbonItem::kStyleIconAndCaptionBelow;
  }
  // Finds a usable width in steps: the control's own hint, its widget's hint, else two row
  // heights. A width set on the control replaces that, but a large control does not go below its
  // icon plus 8 pixels: with 32 pixel icons a set width of 30 becomes 40.
  [[nodiscard]] QSize HintOf(const RibbonControl& control) const {
    QSize hint = control.SizeHint();
    if ((!hint.isValid() || hint.isEmpty()) && control.Widget() != nullptr)
      hint = control.Widget()->sizeHint();
    if (!hint.isValid() || hint.isEmpty()) hint = QSize(bar.impl_->RowHeight() * 2, 0);
    if (control.Width() > 0) hint.setWidth(control.Width());
    if (IsLarge(control)) hint.setWidth(std::max(hint.width(), bar.impl_->LargeWidth() + 8));
    return hint;
  }
  // Small controls fill a column of three from top to bottom. A large control stands alone, and a
  // control that begins a group starts a new column with a separator. Three small controls, a
  // large one and a small one give columns of 3, 1 and 1. Hidden controls are skipped.
  [[nodiscard]] std::vector<Column> Columns() const {
    std::vector<Column> columns;
    for (const auto& control : controls) {
      if (!control->IsVisible()) continue;
      const bool large = IsLarge(*control);
      // The first visible control gets no separator even if it begins a group, since nothing
      // stands to its left.
      const bool separator = control->BeginsGroup() && !columns.empty();
      if (columns.empty() || large || separator || columns.back().large ||
          static_cast<int>(columns.back().controls.size()) >= kSmallRows) {
        columns.push_back({});
        columns.back().large = large;
        columns.back().separatorBefore = separator;
      }
      columns.back().controls.push_back(control.get());
      columns.back().width = std::max(columns.back().width, HintOf(*control).width());
    }
    return columns;
  }
  // Measured without the access marks, which are not shown as characters.
  [[nodiscard]] int CaptionWidth() const {
    const QWidget* w = widget;
    const QFontMetrics metrics = w != nullptr ? QFontMetrics(w->font()) : QFontMetrics(QFont());
    return metrics.horizontalAdvance(ToQString(StripAccessMarks(caption)));
  }
  // Must add up the same steps Arrange takes. Two columns of 40 and 60 pixels with a separator
  // between them give 4 + 40 + 2 + 7 + 60 + 4 = 117. A long caption can make the group wider than
  // its columns.
  [[nodiscard]] int Measure(const std::vector<Column>& columns) const {
    int width = kPad;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) width += kColumnGap;
      if (columns[i].separatorBefore) width += kSeparatorWidth;
      width += columns[i].width;
    }
    width += kPad;
    return std::max(width, CaptionWidth() + 2 * kPad);
  }
  void Arrange();
  void UpdateButton();
};

// Places the controls inside the group's widget and sizes the widget; where the widget itself goes
// is up to RecalcLayout or the popup.
void RibbonGroup::Impl::Arrange() {
  if (!widget) return;
  RibbonBar::Impl& b = *bar.impl_;
  const std::vector<Column> columns = Columns();
  const int row = b.RowHeight();
  const int content = b.ContentHeight();
  const int full = Measure(columns);
  for (const auto& control : controls)
    if (QWidget* w = control->Widget()) w->setVisible(control->IsVisible());
  std::size_t separatorCount = 0;
  int x = kPad;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& column = columns[i];
    if (i > 0) x += kColumnGap;
    if (column.separatorBefore) {
      // Makes a line when the list is used up, or when Qt has deleted the one in this place.
      if (separatorCount == separators.size() || !separators[separatorCount]) {
        auto* line = new QFrame(widget);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        if (separatorCount == separators.size())
          separators.emplace_back(line);
        else
          separators[separatorCount] = line;
      }
      QFrame* line = separators[separatorCount++];
      line->setGeometry(x, kPad, kSeparatorWidth, content);
      line->show();
      x += kSeparatorWidth;
    }
    const int count = static_cast<int>(column.controls.size());
    int y = kPad;
    // Centres the used rows: two rows of 22 in a content of 66 start (66 - 44) / 2 = 11 pixels
    // lower. A full column does not move.
    if (!column.large && centering) y += (content - count * row) / 2;
    for (RibbonControl* control : column.controls) {
      QWidget* w = control->Widget();
      if (w == nullptr) continue;
      const QSize hint = HintOf(*control);
      if (column.large) {
        const RibbonControlType type = control->Type();
        // Large buttons fill the whole content height, so that all of it can be clicked. Other
        // large controls keep their own height and are centred.
        if (type == RibbonControlType::kButton || type == RibbonControlType::kPopup) {
          w->setGeometry(x, kPad, column.width, content);
        } else {
          // A hint can have height 0, as HintOf's fallback does; the control then still gets one
          // pixel, and none grows beyond the content.
          const int height = std::clamp(hint.height(), 1, content);
          w->setGeometry(x, kPad + (content - height) / 2, hint.width(), height);
        }
      } else {
        w->setGeometry(x, y, hint.width(), row);
        y += row;
      }
    }
    x += column.width;
  }
  // Lines left over from an earlier layout with more separators.
  for (std::size_t i = separatorCount; i < separators.size(); ++i)
    if (separators[i]) separators[i]->hide();
  if (captionLabel) {
    captionLabel->setText(ToQString(StripAccessMarks(caption)));
    captionLabel->setGeometry(0, kPad + content, full, kCaptionHeight);
  }
  widget->resize(full, b.GroupHeight());
}

void RibbonGroup::Impl::UpdateButton() {
  if (!button) return;
  RibbonBar::Impl& b = *bar.impl_;
  MnemonicText::SetButtonText(*button, caption);
  // The image under the button's id, else the one registered under the group's id.
  QImage image;
  // With icon id 0 both lookups are skipped and the button shows its caption alone.
  if (iconId != 0)
    image = b.images.GetImage(iconId, b.SmallWidth(), RibbonImageManager::kStateNormal);
  if (image.isNull() && iconId != 0)
    image = b.images.GetImage(id, b.SmallWidth(), RibbonImageManager::kStateNormal);
  button->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
  button->setIconSize(QSize(b.SmallWidth(), b.SmallWidth()));
}

RibbonGroup::RibbonGroup(RibbonBar& bar, std::uint32_t id)
    : impl_(std::make_unique<Impl>(bar, id)) {
  impl_->caption = CaptionOfString(id);
  QWidget* parent = bar.Widget();
  impl_->widget = new QWidget(parent);
  // Must be set before controls are added, or the event filter would not take their changes for
  // changes of a group.
  impl_->widget->setProperty(kGroupProperty, true);
  impl_->widget->hide();
  impl_->captionLabel = new QLabel(impl_->widget);
  impl_->captionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  impl_->button = new QToolButton(parent);
  impl_->button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  impl_->button->hide();
  // The button is the connection's context, so the link ends with the button.
  QObject::connect(impl_->button, &QToolButton::clicked, impl_->button,
                   [this] { OpenCollapsedPopup(); });
}

RibbonGroup::~RibbonGroup() {
  // Deleting a visible frame hides it, and the callback would then run on a group half destroyed.
  if (impl_->popup) impl_->popup->onHide = nullptr;
  // The controls go first, while the widgets around theirs still exist. If the group's widget is
  // in the popup, deleting the popup deletes it too; the guarded pointer is then null and the next
  // delete does nothing.
  impl_->controls.clear();
  delete impl_->popup.data();
  delete impl_->widget.data();
  delete impl_->button.data();
}

void RibbonGroup::SetVisible(bool visible) {
  if (impl_->visible == visible) return;
  impl_->visible = visible;
  impl_->bar.impl_->ScheduleLayout();
}

bool RibbonGroup::IsVisible() const { return impl_->visible; }
std::uint32_t RibbonGroup::Id() const { return impl_->id; }
const std::wstring& RibbonGroup::Caption() const { return impl_->caption; }

void RibbonGroup::SetCaption(const std::wstring& caption) {
  impl_->caption = caption;
  // The collapsed button is brought up to date at once, the caption label with the next Arrange.
  // The layout is needed because the caption's width counts in both widths of the group.
  impl_->UpdateButton();
  impl_->bar.impl_->ScheduleLayout();
}

RibbonControl* RibbonGroup::AddControl(RibbonControlType type, std::uint32_t id) {
  switch (type) {
    case RibbonControlType::kButton:
    case RibbonControlType::kLabel:
      return Add(std::make_unique<RibbonControl>(type, id));
    case RibbonControlType::kPopup:
      return Add(std::make_unique<RibbonPopupButton>(id));
    case RibbonControlType::kCheckBox:
      return Add(std::make_unique<RibbonCheckBox>(id));
    default:
      return nullptr;
  }
}

// Takes ownership, then has the control make its widget under the group's widget. The raw pointer
// is taken before the move and stays valid as long as the group. Null in gives null out.
RibbonControl* RibbonGroup::Add(std::unique_ptr<RibbonControl> control) {
  if (!control) return nullptr;
  RibbonControl* added = control.get();
  impl_->controls.push_back(std::move(control));
  added->Attach(&impl_->bar, impl_->widget);
  impl_->bar.impl_->ScheduleLayout();
  return added;
}

int RibbonGroup::Count() const { return static_cast<int>(impl_->controls.size()); }

RibbonControl* RibbonGroup::Control(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return impl_->controls[static_cast<std::size_t>(index)].get();
}

RibbonControl* RibbonGroup::Find(std::uint32_t id) const {
  for (const auto& control : impl_->controls)
    if (control->Id() == id) return control.get();
  return nullptr;
}

void RibbonGroup::SetIconId(std::uint32_t id) {
  impl_->iconId = id;
  impl_->UpdateButton();
}

std::uint32_t RibbonGroup::IconId() const { return impl_->iconId; }

void RibbonGroup::SetControlsCentering(bool centre) {
  impl_->centering = centre;
  impl_->bar.impl_->ScheduleLayout();
}

bool RibbonGroup::ControlsCentering() const { return impl_->centering; }
bool RibbonGroup::IsCollapsed() const { return impl_->collapsed; }

// Moves the group's real widget into the popup, so the controls shown there are the same objects
// with the same state. Does nothing unless the group is collapsed.
void RibbonGroup::OpenCollapsedPopup() {
  if (!impl_->collapsed || !impl_->widget || !impl_->button) return;
  QWidget* own = impl_->bar.Widget();
  // The frame is made on first use and then reused; its callback captures this group, and for that
  // reason the destructor clears it.
  if (!impl_->popup) {
    impl_->popup = new PopupFrame(own);
    impl_->popup->onHide = [this] {
      RibbonBar::Impl& b = *impl_->bar.impl_;
      if (b.dying || !impl_->widget || !impl_->button) return;
      b.inLayout = true;
      impl_->widget->hide();
      // Back under the tab's page, where the button lives, and hidden, since the group is still
      // collapsed.
      impl_->widget->setParent(impl_->button->parentWidget());
      b.inLayout = false;
      b.ScheduleLayout();
    };
  }
  RibbonBar::Impl& b = *impl_->bar.impl_;
  b.inLayout = true;
  // RecalcLayout arranges only groups shown whole, so a collapsed one has to be arranged before
  // its size is used for the popup.
  impl_->Arrange();
  impl_->widget->setParent(impl_->popup);
  impl_->widget->move(0, 0);
  impl_->widget->show();
  b.inLayout = false;
  impl_->popup->resize(impl_->widget->size());
  // Below the button, moved left as far as needed to stay on the button's screen.
  QPoint at = impl_->button->mapToGlobal(QPoint(0, impl_->button->height()));
  if (const QScreen* screen = impl_->button->screen()) {
    const QRect area = screen->availableGeometry();
    // On a screen from 0 to 1919 a popup 300 wide under a button at 1800 moves to 1919 + 1 - 300 =
    // 1620. One wider than the screen starts at the left edge.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - impl_->popup->width())));
  }
  impl_->popup->move(at);
  impl_->popup->show();
}

bool RibbonGroup::IsCollapsedPopupOpen() const { return impl_->popup && impl_->popup->isVisible(); }

void RibbonGroup::CloseCollapsedPopup() {
  if (IsCollapsedPopupOpen()) impl_->popup->hide();
}

RibbonBar& RibbonGroup::Bar() const { return impl_->bar; }
QWidget* RibbonGroup::Widget() const { return impl_->widget; }
QWidget* RibbonGroup::CollapsedButton() const { return impl_->button; }

void RibbonGroup::SetCollapsed(bool collapsed) {
  // Has to come first: closing the popup gives the widget back to the page, and only then can it
  // be arranged and shown there.
  if (!collapsed) CloseCollapsedPopup();
  impl_->collapsed = collapsed;
  if (!collapsed) impl_->Arrange();
  if (collapsed) impl_->UpdateButton();
  // With the popup open, the widget is on show inside it and must not be hidden by a layout that
  // keeps the group collapsed.
  if (!IsCollapsedPopupOpen() && impl_->widget) impl_->widget->setVisible(!collapsed);
  if (impl_->button) impl_->button->setVisible(collapsed);
}

int RibbonGroup::FullWidth() const { return impl_->Measure(impl_->Columns()); }

int RibbonGroup::CollapsedWidth() const {
  const RibbonBar::Impl& b = *impl_->bar.impl_;
  // Room for a large icon or for the caption, whichever is wider: a caption of 50 pixels gives
  // max(32 + 8, 50 + 12) = 62.
  return std::max(b.LargeWidth() + 2 * kPad, impl_->CaptionWidth() + 3 * kPad);
}

// ---- Tabs ----

struct RibbonTab::Impl {
  Impl(RibbonBar& bar, const std::wstring& caption) : bar(bar), caption(caption) {}
  RibbonBar& bar;
  std::wstring caption;
  std::uint32_t id = 0;
  bool visible = true;
  std::vector<std::unique_ptr<RibbonGroup>> groups;
  QPointer<QWidget> page;
};

RibbonTab::RibbonTab(RibbonBar& bar, const std::wstring& caption)
    : impl_(std::make_unique<Impl>(bar, caption)) {
  impl_->page = new QWidget(bar.Widget());
  impl_->page->hide();
}

RibbonTab::~RibbonTab() {
  // The groups delete their own widgets, which lie in the page, so they go before it.
  impl_->groups.clear();
  delete impl_->page.data();
}

void RibbonTab::SetVisible(bool visible) {
  if (impl_->visible == visible) return;
  impl_->visible = visible;
  RibbonBar::Impl& b = *impl_->bar.impl_;
  // Keeps the selection on a visible tab: hiding the selected one moves it to the first visible
  // tab, and showing a tab while none was selected selects that tab.
  if (!visible && b.selected == this) b.SelectFirstVisible();
  if (visible && b.selected == nullptr) b.selected = this;
  b.ScheduleLayout();
}

bool RibbonTab::IsVisible() const { return impl_->visible; }
std::uint32_t RibbonTab::Id() const { return impl_->id; }
void RibbonTab::SetId(std::uint32_t id) { impl_->id = id; }
const std::wstring& RibbonTab::Caption() const { return impl_->caption; }

RibbonGroup* RibbonTab::AddGroup(std::uint32_t id) {
  auto group = std::make_unique<RibbonGroup>(impl_->bar, id);
  // The group makes its widgets under the bar; here they move into the tab's page, so that they
  // show and hide with it.
  group->Widget()->setParent(impl_->page);
  group->CollapsedButton()->setParent(impl_->page);
  // Explicitly hidden, they do not appear with the page before RecalcLayout has chosen between the
  // whole group and its button.
  group->Widget()->hide();
  group->CollapsedButton()->hide();
  impl_->groups.push_back(std::move(group));
  impl_->bar.impl_->ScheduleLayout();
  return impl_->groups.back().get();
}

int RibbonTab::Count() const { return static_cast<int>(impl_->groups.size()); }

RibbonGroup* RibbonTab::Group(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return impl_->groups[static_cast<std::size_t>(index)].get();
}

RibbonGroup* RibbonTab::Find(std::uint32_t id) const {
  for (const auto& group : impl_->groups)
    if (group->Id() == id) return group.get();
  return nullptr;
}

QWidget* RibbonTab::Widget() const { return impl_->page; }
RibbonBar& RibbonTab::Bar() const { return impl_->bar; }

// ---- Context menu ----

RibbonContextMenu::Item* RibbonContextMenu::Find(std::uint32_t id) {
  // Separators all have id 0, so none of them can be picked out by id.
  if (id == 0) return nullptr;
  for (Item& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

void RibbonContextMenu::Hide(std::uint32_t id) {
  // An id that is not in the menu is ignored, so a caller need not know which items were left out.
  if (Item* item = Find(id)) item->visible = false;
}

// ---- The bar ----

RibbonBar::RibbonBar(Window& owner)
    : Window(std::make_unique<QWidget>(owner.Widget()), &owner),
      impl_(std::make_unique<Impl>(*this, owner)) {
  QWidget* widget = Widget();
  widget->setAutoFillBackground(true);
  // Without tracking Qt reports moves only while a button is held, and PreTranslateMessage would
  // miss the rest.
  widget->setMouseTracking(true);
  impl_->tabRow = new QWidget(widget);
  impl_->quickAccessRow = new QWidget(widget);
  impl_->tooltipTimer = new QTimer(widget);
  impl_->tooltipTimer->setSingleShot(true);
  // Looks the control up afresh when the delay is over; if its widget has gone meanwhile, hovered
  // is null and nothing shows.
  QObject::connect(impl_->tooltipTimer, &QTimer::timeout, widget, [this] {
    if (RibbonControl* control = impl_->ControlOfWidget(impl_->hovered)) ShowTooltip(*control);
  });
  // Has to be made before InstallFilter uses it. The rows made above are covered by its recursion,
  // later children through ChildAdded.
  impl_->events = std::make_unique<Impl::Events>(*impl_);
  impl_->InstallFilter(widget);
  // Lets the bar follow the width of the owner's window.
  if (QWidget* parent = owner.Widget()) parent->installEventFilter(impl_->events.get());
  if (qApp != nullptr) {
    impl_->appKeys = std::make_unique<Impl::AppKeys>(*impl_);
    qApp->installEventFilter(impl_->appKeys.get());
  }
  widget->show();
  RecalcLayout();
}

RibbonBar::~RibbonBar() {
  // Done before dying is set, because the hide callbacks that return borrowed pages and groups do
  // nothing afterwards.
  CloseAllPopups();
  HideKeyTips();
  if (impl_->minimizedPopup) impl_->minimizedPopup->onHide = nullptr;
  if (impl_->tooltipTimer) impl_->tooltipTimer->stop();
  impl_->dying = true;
  // The filters go before the widgets, so that events sent during the teardown do not reach code
  // that walks the tabs and controls.
  if (impl_->appKeys && qApp != nullptr) qApp->removeEventFilter(impl_->appKeys.get());
  impl_->appKeys.reset();
  impl_->events.reset();
  delete impl_->contextMenu.data();
  impl_->systemPopup.reset();
  // The bar's own widget belongs to the base class and outlives this body, so tabs and controls
  // can still delete their widgets in order.
  impl_->tabs.clear();
  impl_->quickAccess.clear();
  impl_->systemButton.reset();
}

Window& RibbonBar::Owner() const { return impl_->owner; }
RibbonImageManager& RibbonBar::ImageManager() const { return impl_->images; }

// ---- Tabs ----

RibbonTab* RibbonBar::AddTab(const std::wstring& caption) {
  // A limit of 0 refuses each tab; a negative one is no limit.
  if (impl_->maxTabs >= 0 && TabCount() >= impl_->maxTabs) return nullptr;
  impl_->tabs.push_back(std::make_unique<RibbonTab>(*this, caption));
  RibbonTab* tab = impl_->tabs.back().get();
  auto* button = new QToolButton(impl_->tabRow);
  button->setCheckable(true);
  button->setAutoRaise(true);
  MnemonicText::SetButtonText(*button, caption);
  // A click toggles a checkable button, so clicking the selected tab would uncheck it. SelectTab
  // lays out again even for the same tab, and the layout sets the check mark right.
  QObject::connect(button, &QToolButton::clicked, button, [this, tab] {
    SelectTab(tab);
    if (impl_->minimized) impl_->OpenMinimizedPopup();
  });
  impl_->tabButtons[tab] = button;
  // The first tab becomes the selected one; tabs start out visible.
  if (impl_->selected == nullptr) impl_->selected = tab;
  impl_->ScheduleLayout();
  return tab;
}

int RibbonBar::TabCount() const { return static_cast<int>(impl_->tabs.size()); }

RibbonTab* RibbonBar::Tab(int index) const {
  if (index < 0 || index >= TabCount()) return nullptr;
  return impl_->tabs[static_cast<std::size_t>(index)].get();
}

RibbonTab* RibbonBar::FindTab(std::uint32_t id) const {
  for (const auto& tab : impl_->tabs)
    if (tab->Id() == id) return tab.get();
  return nullptr;
}

RibbonTab* RibbonBar::SelectedTab() const { return impl_->selected; }

void RibbonBar::SelectTab(RibbonTab* tab) {
  // A null tab, a hidden one or one of another bar is ignored, which keeps selected valid.
  if (tab == nullptr || !tab->IsVisible() || &tab->Bar() != this) return;
  // The popup must return the old tab's page before another tab is laid out. Selecting the same
  // tab again leaves it open.
  if (tab != impl_->selected) impl_->CloseMinimizedPopup();
  impl_->selected = tab;
  RecalcLayout();
}

RibbonControl* RibbonBar::FindControl(std::uint32_t id) const {
  RibbonControl* found = nullptr;
  impl_->ForEachControl([&](RibbonControl& control) {
    if (found == nullptr && control.Id() == id) found = &control;
  });
  return found;
}

// ---- System button, quick access toolbar ----

RibbonControl* RibbonBar::AddSystemButton(std::uint32_t id) {
  // A second call replaces the earlier button and destroys it, so a pointer from the first call is
  // then no longer valid.
  impl_->systemButton = std::make_unique<SystemMenuButton>(id);
  impl_->systemButton->SetCaption(CaptionOfString(id));
  impl_->systemButton->SetDescription(DescriptionOfString(id));
  impl_->systemButton->SetButtonStyle(RibbonControl::kStyleCaption);
  impl_->systemButton->Attach(this, Widget());
  impl_->InstallFilter(impl_->systemButton->Widget());
  RecalcLayout();
  return impl_->systemButton.get();
}

RibbonControl* RibbonBar::SystemButton() const { return impl_->systemButton.get(); }

void RibbonBar::SetSystemPopup(std::unique_ptr<Backstage> backstage) {
  // Destroys the backstage set before. With null the system button sends its command instead.
  impl_->systemPopup = std::move(backstage);
}

Backstage* RibbonBar::SystemPopup() const { return impl_->systemPopup.get(); }

RibbonControl* RibbonBar::AddQuickAccess(std::uint32_t id) {
  // One button per id: a repeated call answers the existing one and changes nothing.
  for (const auto& control : impl_->quickAccess)
    if (control->Id() == id) return control.get();
  // Copies the texts and the icon of the control already in the bar, so that the button looks the
  // same. For an id that is not in the bar only the id is set.
  const RibbonControl* source = FindControl(id);
  auto control = std::make_unique<QuickAccessButton>(id);
  if (source != nullptr) {
    control->SetCaption(source->Caption());
    control->SetDescription(source->Description());
    control->SetIconId(source->IconId());
  }
  RibbonControl* added = control.get();
  impl_->quickAccess.push_back(std::move(control));
  added->Attach(this, impl_->quickAccessRow);
  impl_->InstallFilter(added->Widget());
  RecalcLayout();
  return added;
}

void RibbonBar::RemoveQuickAccess(std::uint32_t id) {
  auto& controls = impl_->quickAccess;
  const auto it = std::find_if(controls.begin(), controls.end(),
                               [id](const auto& control) { return control->Id() == id; });
  if (it == controls.end()) return;
  // The timer or a visible tooltip may belong to the button about to be destroyed.
  impl_->EndHover();
  controls.erase(it);
  RecalcLayout();
}

void RibbonBar::ClearQuickAccess() {
  impl_->EndHover();
  impl_->quickAccess.clear();
  RecalcLayout();
}

std::vector<RibbonControl*> RibbonBar::QuickAccessControls() const {
  std::vector<RibbonControl*> controls;
  // A snapshot of pointers; they stay valid only until the button is removed or the toolbar is
  // cleared.
  for (const auto& control : impl_->quickAccess) controls.push_back(control.get());
  return controls;
}

void RibbonBar::ShowQuickAccess(bool show) {
  impl_->quickAccessShown = show;
  RecalcLayout();
}

bool RibbonBar::IsQuickAccessVisible() const { return impl_->quickAccessShown; }

// ---- Look ----

void RibbonBar::SetTouchMode(bool touch) {
  // Must be set before the refresh, since the icon widths are computed from it on each call. The
  // layout afterwards is needed because row and group heights follow the icons.
  impl_->touch = touch;
  // Icons of the new size.
  impl_->ForEachControl([](RibbonControl& control) { control.Refresh(); });
  if (impl_->systemButton) impl_->systemButton->Refresh();
  RecalcLayout();
}

bool RibbonBar::IsTouchMode() const { return impl_->touch; }
int RibbonBar::SmallIconWidth() const { return impl_->SmallWidth(); }
int RibbonBar::LargeIconWidth() const { return impl_->LargeWidth(); }

void RibbonBar::SetFontHeight(int pixels) {
  impl_->fontHeight = pixels;
  // Without a height the bar takes its parent's font again.
  QFont font = Widget()->font();
  if (pixels > 0) font.setPixelSize(pixels);
  Widget()->setFont(pixels > 0 ? font : QFont());
  // Row height, captions and tab buttons are all measured with the bar's font.
  RecalcLayout();
}

int RibbonBar::FontHeight() const { return impl_->fontHeight; }

void RibbonBar::SetTooltipOptions(const TooltipOptions& options) { impl_->tooltip = options; }
const RibbonBar::TooltipOptions& RibbonBar::GetTooltipOptions() const { return impl_->tooltip; }

// Builds the text anew on each call, so it follows the current options, texts and icon size.
// Caption and description are escaped; characters such as < in them show as written.
QString RibbonBar::TooltipHtml(const RibbonControl& control) const {
  const TooltipOptions& options = impl_->tooltip;
  std::wstring caption = control.Caption();
  if (caption.empty()) caption = CaptionOfString(control.Id());
  std::wstring description = control.Description();
  if (description.empty()) description = DescriptionOfString(control.Id());
  const QString title = ToQString(StripAccessMarks(caption)).toHtmlEscaped();
  const QString text = ToQString(description).toHtmlEscaped();

  QString image;
  int imageWidth = 0;
  if (options.showImage) {
    // The large icon is used even for controls that show a small one.
    const QImage icon = impl_->images.GetImage(control.IconId(), LargeIconWidth(),
                                               RibbonImageManager::kStateNormal);
    if (!icon.isNull()) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      icon.save(&buffer, "PNG");
      imageWidth = icon.width();
      // The picture is embedded as data, so Qt needs no file or resource to show it.
      image = QStringLiteral(
                  "<td valign='top'><img src='data:image/png;base64,%1' width='%2' "
                  "height='%3'></td>")
                  .arg(QString::fromLatin1(png.toBase64()))
                  .arg(icon.width())
                  .arg(icon.height());
    }
  }
  QString body;
  // The option hides the title only if there is a description; otherwise the tooltip would have no
  // text.
  if (options.showTitleAndDescription || text.isEmpty())
    body = QStringLiteral("<b>%1</b>").arg(title);
  if (!text.isEmpty()) {
    if (!body.isEmpty()) body += QStringLiteral("<br>");
    body += text;
  }
  QFont font = QToolTip::font();
  if (options.fontHeight > 0) font.setPixelSize(options.fontHeight);
  // Estimated width on a single line. A description of 600 pixels with a 32 pixel image and margin
  // 2 gives 600 + 32 + 8 = 640, more than the default 500, so the table gets a fixed width and
  // wraps. Shorter texts keep their natural width.
  const int natural = QFontMetrics(font).horizontalAdvance(ToQString(description)) + imageWidth +
                      4 * options.margin;
  QString table = QStringLiteral("<table cellspacing='0' cellpadding='%1'").arg(options.margin);
  if (options.maxWidth > 0 && natural > options.maxWidth)
    table += QStringLiteral(" width='%1'").arg(options.maxWidth);
  if (options.fontHeight > 0)
    table += QStringLiteral(" style='font-size:%1px'").arg(options.fontHeight);
  // Closes the table tag, which was left open above for the optional attributes.
  return table + QStringLiteral("><tr>") + image + QStringLiteral("<td>") + body +
         QStringLiteral("</td></tr></table>");
}

void RibbonBar::ShowTooltip(RibbonControl& control) {
  QWidget* widget = control.Widget();
  // A control that is not placed yet shows its tooltip under the bar itself.
  QWidget* anchor = widget != nullptr ? widget : Widget();
  QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height() + 2)), TooltipHtml(control),
                     anchor);
  impl_->tooltipShown = true;
}

bool RibbonBar::IsTooltipShown() const { return impl_->tooltipShown && QToolTip::isVisible(); }

void RibbonBar::SetMinimized(bool minimized) {
  if (impl_->minimized == minimized) return;
  // Closed while the old state still holds, so that the page is back under the bar before the
  // layout shows or hides it.
  impl_->CloseMinimizedPopup();
  impl_->minimized = minimized;
  RecalcLayout();
}

bool RibbonBar::IsMinimized() const { return impl_->minimized; }
void RibbonBar::SetMaxTabs(int count) { impl_->maxTabs = count; }

// The one place that positions the bar's parts; it can be called at any time and starts from
// scratch. Direct calls work at once, while ScheduleLayout waits for the event loop. Only the
// selected tab's groups are arranged, the others when their tab is selected.
void RibbonBar::RecalcLayout() {
  QWidget* widget = Widget();
  if (widget == nullptr || impl_->dying) return;
  Impl& b = *impl_;
  // Makes a queued layout do nothing when its timer fires.
  b.layoutPending = false;
  b.inLayout = true;
  const QWidget* parent = widget->parentWidget();
  // The bar spans its parent; its own width would be the one from the layout before.
  const int width = parent != nullptr ? parent->width() : widget->width();
  const int top = b.TopRowHeight();

  // Top row: system button, then the quick access toolbar (or below the groups).
  int x = kPad;
  if (b.systemButton && b.systemButton->Widget() != nullptr) {
    QWidget* button = b.systemButton->Widget();
    QSize hint = button->sizeHint();
    hint.setHeight(top - 2);
    // At least 40 pixels wide, with one pixel free above and below.
    button->setGeometry(x, 1, std::max(hint.width(), 40), hint.height());
    button->setVisible(b.systemButton->IsVisible());
    x += button->width() + kPad;
  }
  b.LayoutQuickAccess();

  // Tab row.
  b.tabRow->setGeometry(0, top, width, kTabRowHeight);
  int tabX = kPad;
  for (const auto& tab : b.tabs) {
    QToolButton* button = b.tabButtons[tab.get()];
    if (button == nullptr) continue;
    button->setVisible(tab->IsVisible());
    button->setChecked(tab.get() == b.selected);
    if (!tab->IsVisible()) continue;
    const int w = button->sizeHint().width() + 2 * kPad;
    button->setGeometry(tabX, 0, w, kTabRowHeight);
    tabX += w;
  }

  // The shown tab's groups, collapsed from the right while they do not fit.
  const int pageTop = top + kTabRowHeight;
  const int groupHeight = b.GroupHeight();
  const bool inPopup = b.minimizedPopup && b.minimizedPopup->isVisible();
  for (const auto& tab : b.tabs) {
    QWidget* page = tab->Widget();
    if (page == nullptr) continue;
    const bool shown = tab.get() == b.selected && (!b.minimized || inPopup);
    // A page under another parent is in the minimised bar's popup: position and visibility belong
    // to the popup, so only the size is set.
    if (page->parentWidget() == widget) {
      page->setGeometry(0, pageTop, width, groupHeight);
      page->setVisible(shown && !b.minimized);
    } else {
      page->resize(width, groupHeight);
    }
    if (tab.get() != b.selected) continue;
    std::vector<RibbonGroup*> groups;
    for (int g = 0; g < tab->Count(); ++g) {
      RibbonGroup* group = tab->Group(g);
      if (group->IsVisible()) {
        groups.push_back(group);
        continue;
      }
      // A hidden group shows neither of its two forms, and an open popup would keep it on screen.
      group->CloseCollapsedPopup();
      if (group->Widget() != nullptr) group->Widget()->hide();
      if (group->CollapsedButton() != nullptr) group->CollapsedButton()->hide();
    }
    const int available = width - 2 * kPad;
    std::vector<int> full;
    int total = 0;
    for (RibbonGroup* group : groups) {
      full.push_back(group->FullWidth());
      // Each group counts with the gap that follows it.
      total += full.back() + kGroupGap;
    }
    std::vector<bool> collapse(groups.size(), false);
    // Collapses from the right and stops as soon as the rest fits. For a width of 500, 492 is
    // available; three groups of 200 need 3 * 202 = 606. With the last one collapsed to 60 the
    // total is 606 - 140 = 466, and the other two stay whole. If everything is collapsed and still
    // too wide, the groups run past the edge.
    for (std::size_t i = groups.size(); i-- > 0 && total > available;) {
      collapse[i] = true;
      total -= full[i] - groups[i]->CollapsedWidth();
    }
    int gx = kPad;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      RibbonGroup* group = groups[i];
      group->SetCollapsed(collapse[i]);
      const int w = collapse[i] ? group->CollapsedWidth() : full[i];
      if (collapse[i]) {
        group->CollapsedButton()->setGeometry(gx, kPad, w, groupHeight - 2 * kPad);
      } else if (group->Widget()->parentWidget() == page) {
        group->Widget()->setGeometry(gx, 0, w, groupHeight);
      }
      gx += w + kGroupGap;
    }
  }

  // With a top row of 24 and groups of 92 the bar is 24 + 24 + 92 = 140 pixels high, minimised 48.
  // The toolbar below the groups adds another 24.
  int height = pageTop + (b.minimized ? 0 : groupHeight);
  if (b.quickAccessRow) {
    b.quickAccessRow->setVisible(b.quickAccessShown);
    if (b.quickAccessBelow) {
      b.quickAccessRow->move(kPad, height);
      if (b.quickAccessShown) height += top;
    } else {
      // Right behind the system button; x is where the top row has got to.
      b.quickAccessRow->move(x, 0);
    }
  }
  widget->setGeometry(0, 0, width, height);
  b.inLayout = false;
}

void RibbonBar::UpdateControls() {
  impl_->ForEachControl([this](RibbonControl& control) {
    // The system button opens the backstage; it is no command.
    if (control.Id() == 0 || &control == impl_->systemButton.get()) return;
    // Tells the owner's handlers which kind of element asks; combo boxes, sliders and labels ask
    // as other elements.
    const bool button = control.Type() == RibbonControlType::kButton ||
                        control.Type() == RibbonControlType::kPopup ||
                        control.Type() == RibbonControlType::kCheckBox;
    const CommandState state = Owner().QueryCommandState(
        control.Id(), button ? CommandState::Element::kButton : CommandState::Element::kOther);
    control.SetEnabled(state.enabled);
    if (auto* check = dynamic_cast<RibbonCheckBox*>(&control)) check->SetChecked(state.checked);
    // Only buttons, popup buttons and check boxes take a text from the handler, and only one that
    // is given and differs, so an unchanged caption causes no needless update.
    if (button && !state.text.empty() && state.text != control.Caption())
      control.SetCaption(state.text);
  });
}

// ---- Popups, key tips, context menu ----

void RibbonBar::CloseAllPopups() {
  impl_->ForEachControl([](RibbonControl& control) {
    if (auto* popup = dynamic_cast<RibbonPopupButton*>(&control)) {
      if (popup->IsPopupOpen()) popup->ClosePopup();
    }
    if (QWidget* widget = control.Widget()) {
      // findChildren does not return the widget itself, so a control that is a bare combo box is
      // added by hand.
      auto combos = widget->findChildren<QComboBox*>();
      if (auto* combo = qobject_cast<QComboBox*>(widget)) combos.push_back(combo);
      for (QComboBox* combo : combos) combo->hidePopup();
    }
  });
  for (const auto& tab : impl_->tabs)
    for (int g = 0; g < tab->Count(); ++g) tab->Group(g)->CloseCollapsedPopup();
  // Hiding the frames runs their callbacks, which return the borrowed widgets and queue a layout.
  impl_->CloseMinimizedPopup();
  if (impl_->contextMenu) impl_->contextMenu->close();
}

bool RibbonBar::HasOpenPopup() const {
  bool open = false;
  // Covers the same kinds of popup as CloseAllPopups; a new kind has to be added to both.
  impl_->ForEachControl([&open](RibbonControl& control) {
    if (auto* popup = dynamic_cast<RibbonPopupButton*>(&control))
      open = open || popup->IsPopupOpen();
    if (QWidget* widget = control.Widget()) {
      auto combos = widget->findChildren<QComboBox*>();
      if (auto* combo = qobject_cast<QComboBox*>(widget)) combos.push_back(combo);
      for (QComboBox* combo : combos)
        open = open || (combo->view() && combo->view()->window()->isVisible());
    }
  });
  for (const auto& tab : impl_->tabs)
    for (int g = 0; g < tab->Count(); ++g) open = open || tab->Group(g)->IsCollapsedPopupOpen();
  open = open || (impl_->minimizedPopup && impl_->minimizedPopup->isVisible());
  return open || IsContextMenuShown();
}

int RibbonBar::KeyTipLevel() const { return impl_->keyTipLevel; }

void RibbonBar::ShowKeyTips() {
  // A tip gets a label only over a visible target and is placed once, so the buttons must be in
  // their final places first.
  if (impl_->layoutPending) RecalcLayout();
  impl_->ShowTabTips();
}

void RibbonBar::HideKeyTips() {
  impl_->ClearTipLabels();
  impl_->keyTipLevel = kKeyTipsNone;
  impl_->keyTipGroup = nullptr;
}

// Answers whether the key was used. Keys collect in typed: with the tips FA and FB, "f" matches
// only as a beginning and waits, and "b" then picks FB.
bool RibbonBar::PressKeyTip(wchar_t key) {
  Impl& b = *impl_;
  if (b.keyTipLevel == kKeyTipsNone) return false;
  if (key == static_cast<wchar_t>(vk::kEscape)) {
    // Escape goes back one level at a time: from a group's popup to the tab's controls, from there
    // to the tabs, from there to no tips.
    if (b.keyTipGroup != nullptr) {
      b.keyTipGroup->CloseCollapsedPopup();
      b.keyTipGroup = nullptr;
      b.ShowControlTips();
    } else if (b.keyTipLevel == kKeyTipsControls) {
      b.CloseMinimizedPopup();
      b.ShowTabTips();
    } else {
      HideKeyTips();
    }
    return true;
  }
  b.typed += static_cast<wchar_t>(std::towupper(key));
  RibbonItem* chosen = nullptr;
  bool prefix = false;
  for (const auto& tip : b.keyTips) {
    if (tip.text == b.typed) chosen = tip.item;
    if (tip.text.size() > b.typed.size() && tip.text.compare(0, b.typed.size(), b.typed) == 0)
      prefix = true;
  }
  if (chosen == nullptr) {
    // A key that leads nowhere drops what was typed but leaves the tips up for another try.
    if (!prefix) b.typed.clear();
    return prefix;
  }
  b.typed.clear();
  if (auto* tab = dynamic_cast<RibbonTab*>(chosen)) {
    SelectTab(tab);
    // The popup opens before the tips are made, because labels are only put over visible controls.
    // The same order holds for a collapsed group below.
    if (b.minimized) b.OpenMinimizedPopup();
    b.keyTipGroup = nullptr;
    b.ShowControlTips();
  } else if (auto* group = dynamic_cast<RibbonGroup*>(chosen)) {
    group->OpenCollapsedPopup();
    b.keyTipGroup = group;
    b.ShowControlTips();
  } else if (auto* control = dynamic_cast<RibbonControl*>(chosen)) {
    // The tips go before the command runs, as it may open a window or change the controls; chosen
    // is a copied pointer and survives the clearing.
    HideKeyTips();
    control->Execute();
  }
  return true;
}

std::vector<std::pair<std::wstring, RibbonItem*>> RibbonBar::ShownKeyTips() const {
  std::vector<std::pair<std::wstring, RibbonItem*>> tips;
  for (const auto& tip : impl_->keyTips) tips.emplace_back(tip.text, tip.item);
  return tips;
}

RibbonContextMenu RibbonBar::ShowContextMenu(RibbonControl* control, int x, int y) {
  RibbonContextMenu menu;
  menu.control = control;
  // Virtual: an override can add items or hide them before the menu is built.
  CreateContextMenu(menu);
  impl_->EndHover();
  // One menu at a time; an earlier one, even if still open, is destroyed.
  delete impl_->contextMenu.data();
  auto* qmenu = new QMenu(Widget());
  bool separatorDue = false;
  for (const RibbonContextMenu::Item& item : menu.items) {
    if (!item.visible) continue;
    if (item.id == 0) {
      // A separator is only noted here and added once a visible item follows, so none stands at
      // the top, at the end or next to another. On the bar itself both quick access items at the
      // top are left out, and with them the first separator.
      separatorDue = !qmenu->actions().isEmpty();
      continue;
    }
    if (separatorDue) qmenu->addSeparator();
    separatorDue = false;
    QAction* action = qmenu->addAction(ToQString(item.text));
    action->setData(static_cast<unsigned>(item.id));
    if (item.id == kMenuMinimize) {
      action->setCheckable(true);
      action->setChecked(impl_->minimized);
    }
  }
  // The id is kept for the handler instead of the control, which may be gone when an item is
  // chosen.
  const std::uint32_t controlId = control != nullptr ? control->Id() : 0;
  QObject::connect(qmenu, &QMenu::triggered, qmenu, [this, controlId](QAction* action) {
    impl_->ContextCommand(action->data().toUInt(), controlId);
  });
  impl_->contextMenu = qmenu;
  // popup() returns at once, so the answer describes the menu as it opens, not what the user
  // picks. Without items nothing opens.
  if (!qmenu->actions().isEmpty()) qmenu->popup(Widget()->mapToGlobal(QPoint(x, y)));
  return menu;
}

bool RibbonBar::IsContextMenuShown() const {
  return impl_->contextMenu && impl_->contextMenu->isVisible();
}

// Swallows nothing; the parameters are for overrides that want to see the input first.
bool RibbonBar::PreTranslateMessage(unsigned, std::uintptr_t, std::intptr_t) { return false; }

// Key tips make no sense on a disabled bar or without a visible tab to put them on.
int RibbonBar::PreviewAccel(unsigned) {
  if (!Widget()->isEnabled()) return 0;
  const bool anyTab = std::any_of(impl_->tabs.begin(), impl_->tabs.end(),
                                  [](const auto& tab) { return tab->IsVisible(); });
  return anyTab ? 1 : 0;
}

void RibbonBar::CreateContextMenu(RibbonContextMenu& menu) {
  const std::uint32_t id = menu.control != nullptr ? menu.control->Id() : 0;
  const bool onQuickAccess = id != 0 && impl_->OnQuickAccess(id);
  for (const DefaultMenuItem& item : kDefaultMenu) {
    // At most one of the two quick access items is offered: adding for a control with an id that
    // is not on the toolbar yet, removing for one whose id is there. The bar itself gets neither.
    if (item.id == kMenuAddToQuickAccess && (id == 0 || onQuickAccess)) continue;
    if (item.id == kMenuRemoveFromQuickAccess && !onQuickAccess) continue;
    std::wstring text = item.text;
    if (item.id == kMenuQuickAccessBelow && impl_->quickAccessBelow) text = kQuickAccessAboveText;
    menu.items.push_back({item.id, std::move(text), true});
  }
}

void RibbonBar::SendCommand(std::uint32_t id) {
  // Popups close before the owner gets the command, so the borrowed groups and page are back in
  // place whatever the handler does with the bar.
  for (const auto& tab : impl_->tabs)
    for (int g = 0; g < tab->Count(); ++g) tab->Group(g)->CloseCollapsedPopup();
  impl_->CloseMinimizedPopup();
  Owner().SendMessage(msg::kCommand, msg::MakeWParam(id, 0), 0);
}

}  // namespace fw::ui
