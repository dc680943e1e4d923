// Tests of the backstage window: captions from the string table, entry state from the owner's
// update handlers, opening on the first tab, hover, tabs and commands under the mouse, closing,
// and the hook on the owner's Qt events; windows on Qt's offscreen platform.
#include "fw/ui/Backstage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/WindowMessages.h"

namespace fw_ui_backstage_test {
namespace {

namespace msg = fw::ui::msg;
using Entry = fw::ui::BackstageEntry;
using Kind = Entry::Kind;

// Drives a backstage through its public calls, through synthetic mouse messages and through real
// Qt events sent to its owner window. Entries draw their captions from a string provider and their
// enabled state from the owner's command handlers; tabs also carry a page window and activation
// callbacks. The fixture collects executed command ids in commands and callback names in events,
// and tests clear events after opening to look at one step alone. The four ids are consecutive, so
// one range handler from kNew to kExit covers them.
constexpr unsigned kNew = 100;
constexpr unsigned kFirstTab = 101;
constexpr unsigned kSecondTab = 102;
constexpr unsigned kExit = 103;

// Member order matters: the application exists before any window, and the backstage is destroyed
// before the pages and the owner it refers to.
class BackstageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // kExit has no text here, so its entry shows what happens when the provider answers nullopt.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      static const std::map<unsigned, std::wstring> texts = {
          {kNew, L"Make a new one\nNew"},
          {kFirstTab, L"First page\nFirst"},
          {kSecondTab, L"No line break"},
      };
      const auto it = texts.find(id);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
    // Besides recording ids, this handler is what makes the entries enabled: a command without any
    // handler would be disabled.
    main.Commands().OnRange(kNew, kExit, [this](unsigned id) { commands.push_back(id); });
    main.Widget()->show();
  }
  // The provider is static and outlives the fixture, so it is taken out again after each test.
  void TearDown() override { fw::StringTable::SetProvider({}); }

  // New, a separator, two tabs with pages, Exit by hand.
  void AddEntries() {
    // The order fixes the indices used throughout: 0 New, 1 separator, 2 first tab, 3 second tab,
    // 4 Exit.
    backstage.AddCommand(kNew);
    backstage.AddSeparator();
    Entry& first = backstage.AddTab(kFirstTab, &firstPage);
    first.onActivate = [this] { events.push_back("activate first"); };
    Entry& second = backstage.AddTab(kSecondTab, &secondPage);
    second.onActivate = [this] { events.push_back("activate second"); };
    backstage.AddCommand(kExit, Entry::kFlagManualUpdate);
  }
  // A message with the middle of the entry's row as its point.
  std::intptr_t Mouse(unsigned message, int index) {
    // The row is looked up on each call, so the point follows the layout instead of fixed
    // coordinates.
    const fw::Rect rect = backstage.EntryRect(index);
    return backstage.SendMessage(message, 0,
                                 msg::MakeLParam(rect.left + 5, (rect.top + rect.bottom) / 2));
  }

  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow main{L"Owner"};
  fw::ui::Window firstPage;
  fw::ui::Window secondPage;
  fw::ui::Backstage backstage{main};
  std::vector<unsigned> commands;
  std::vector<std::string> events;
};

TEST_F(BackstageTest, EntriesTakeCaptionAndTooltipFromTheStringAndLieInAColumn) {
  AddEntries();
  struct Expected {
    Kind kind;
    std::wstring caption;
    std::wstring tooltip;
    int height;
  };
  // The part before the line break becomes the tooltip and the part after it the caption. Text
  // without a break serves as both, and a missing string leaves both empty.
  const Expected expected[] = {
      {Kind::kCommand, L"New", L"Make a new one", fw::ui::Backstage::kEntryHeight},
      {Kind::kSeparator, L"", L"", fw::ui::Backstage::kSeparatorHeight},
      {Kind::kTab, L"First", L"First page", fw::ui::Backstage::kEntryHeight},
      {Kind::kTab, L"No line break", L"No line break", fw::ui::Backstage::kEntryHeight},
      {Kind::kCommand, L"", L"", fw::ui::Backstage::kEntryHeight},
  };
  ASSERT_EQ(backstage.GetCount(), 5);
  // Carries the expected top edge from row to row: each entry must begin exactly where the one
  // before ends, separators included.
  int top = fw::ui::Backstage::kColumnTop;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Entry& entry = *backstage.GetEntry(i);
    EXPECT_EQ(entry.kind, expected[i].kind);
    EXPECT_EQ(entry.caption, expected[i].caption);
    EXPECT_EQ(entry.tooltip, expected[i].tooltip);
    const fw::Rect rect = backstage.EntryRect(i);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.Height(), expected[i].height);
    top = rect.bottom;
    // A separator is no entry under the mouse.
    const Entry* hit = backstage.HitTest(10, (rect.top + rect.bottom) / 2);
    EXPECT_EQ(hit, expected[i].kind == Kind::kSeparator ? nullptr : &entry);
  }
  EXPECT_EQ(backstage.HitTest(10, top + 1), nullptr);
  EXPECT_EQ(backstage.HitTest(fw::ui::Backstage::kColumnWidth + 1, 20), nullptr);
  EXPECT_EQ(backstage.FindEntry(kSecondTab), backstage.GetEntry(3));
  // Pages wait hidden inside the backstage.
  EXPECT_EQ(firstPage.Widget()->parentWidget(), backstage.Widget());
  EXPECT_TRUE(firstPage.Widget()->isHidden());
}

TEST_F(BackstageTest, EntriesFollowTheOwnersUpdateHandlersUnlessUpdatedByHand) {
  AddEntries();
  // Without handler: disabled; an update handler decides; Exit keeps what it was given.
  main.Commands().OnUpdate(kFirstTab, [](unsigned, fw::ui::CommandState& s) { s.enabled = false; });
  // The entry's own state and the handler added next disagree on purpose: if UpdateEntries touched
  // a manually updated entry, Exit would come out enabled.
  backstage.GetEntry(4)->enabled = false;
  main.Commands().OnUpdate(kExit, [](unsigned, fw::ui::CommandState& s) { s.enabled = true; });
  backstage.UpdateEntries();
  EXPECT_TRUE(backstage.GetEntry(0)->enabled);
  EXPECT_FALSE(backstage.GetEntry(2)->enabled);
  EXPECT_TRUE(backstage.GetEntry(3)->enabled);  // the range handler takes it
  EXPECT_FALSE(backstage.GetEntry(4)->enabled);
}

TEST_F(BackstageTest, OpeningCoversTheOwnerAndShowsTheFirstEnabledTab) {
  struct Case {
    const char* name;
    bool firstEnabled;
    std::vector<std::string> events;
    int activeIndex;
  };
  const Case cases[] = {
      {"first tab", true, {"activate first"}, 2},
      {"first tab disabled", false, {"activate second"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own owner, so the update handler that disables the first tab doesn't carry
    // over to another case.
    fw::ui::MainWindow owner(L"Owner");
    owner.Commands().OnRange(kNew, kExit, [](unsigned) {});
    if (!c.firstEnabled)
      owner.Commands().OnUpdate(kFirstTab,
                                [](unsigned, fw::ui::CommandState& s) { s.enabled = false; });
    owner.Widget()->show();
    fw::ui::Window one;
    fw::ui::Window two;
    fw::ui::Backstage view(owner);
    view.AddCommand(kNew);
    view.AddSeparator();
    view.AddTab(kFirstTab, &one).onActivate = [this] { events.push_back("activate first"); };
    view.AddTab(kSecondTab, &two).onActivate = [this] { events.push_back("activate second"); };
    // Drops what the previous case recorded, as events belongs to the fixture and not to the case.
    events.clear();

    view.Open();
    EXPECT_TRUE(view.IsOpen());
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(view.GetActiveTab(), view.GetEntry(c.activeIndex));
    EXPECT_EQ(view.Widget()->geometry(), owner.Widget()->rect());
    EXPECT_TRUE(view.Widget()->isVisible());
    fw::ui::Window& shown = c.activeIndex == 2 ? one : two;
    fw::ui::Window& other = c.activeIndex == 2 ? two : one;
    EXPECT_TRUE(shown.Widget()->isVisible());
    EXPECT_FALSE(other.Widget()->isVisible());
    EXPECT_EQ(shown.Widget()->geometry().left(), fw::ui::Backstage::kColumnWidth);
    // QRect::right() is left + width - 1, so a page that reaches the owner's right edge ends at
    // width - 1.
    EXPECT_EQ(shown.Widget()->geometry().right(), owner.Widget()->width() - 1);
    EXPECT_FALSE(view.IsKeyboardMode());
    EXPECT_EQ(view.KeyTipState(), fw::ui::Backstage::kNoKeyTips);
  }
}

TEST_F(BackstageTest, TrackingHighlightsTheFirstEnabledEntryOnlyWhenAsked) {
  AddEntries();
  backstage.Open();
  // Opening alone sets no highlight, although it does activate a tab.
  EXPECT_EQ(backstage.GetHighlighted(), nullptr);
  EXPECT_TRUE(backstage.SetTrackingMode(true, true, true));
  EXPECT_EQ(backstage.GetHighlighted(), backstage.GetEntry(0));
  EXPECT_TRUE(backstage.IsKeyboardMode());

  // No UpdateEntries call follows: the next SetTrackingMode has to pick up the new state by
  // itself.
  main.Commands().OnUpdate(kNew, [](unsigned, fw::ui::CommandState& s) { s.enabled = false; });
  backstage.SetTrackingMode(true, true, false);
  // Entry 0 is now disabled and entry 1 is the separator, which leaves the first tab at index 2.
  EXPECT_EQ(backstage.GetHighlighted(), backstage.GetEntry(2));  // past the separator

  // Leaving tracking mode closes the backstage as well.
  EXPECT_TRUE(backstage.SetTrackingMode(false, false, false));
  EXPECT_FALSE(backstage.IsOpen());
}

TEST_F(BackstageTest, TheMouseHighlightsActivatesTabsAndExecutesTheHighlightedCommand) {
  AddEntries();
  backstage.Open();
  // Opening has already recorded "activate first"; clearing it leaves only what the mouse causes.
  events.clear();

  Mouse(msg::kMouseMove, 3);
  EXPECT_EQ(backstage.GetHighlighted(), backstage.GetEntry(3));
  // A tab switches on the press, whereas a command waits for the release and must be highlighted
  // by then.
  Mouse(msg::kLButtonDown, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"activate second"}));
  EXPECT_EQ(backstage.GetActiveTab(), backstage.GetEntry(3));
  EXPECT_TRUE(secondPage.Widget()->isVisible());
  EXPECT_FALSE(firstPage.Widget()->isVisible());

  // A release over a command that is not highlighted does nothing.
  Mouse(msg::kLButtonUp, 0);
  // The highlight is still on entry 3, so the release over New finds a different entry.
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(backstage.IsOpen());

  // A disabled entry takes no highlight.
  backstage.GetEntry(4)->enabled = false;
  Mouse(msg::kMouseMove, 4);
  // Moving onto a disabled entry also removes the highlight from the entry before it, here entry
  // 3.
  EXPECT_EQ(backstage.GetHighlighted(), nullptr);
  Mouse(msg::kLButtonUp, 4);
  // The owner's range handler would have recorded kExit, so an empty list shows that nothing was
  // sent.
  EXPECT_TRUE(commands.empty());

  Mouse(msg::kMouseMove, 0);
  EXPECT_EQ(backstage.Widget()->toolTip(), QString("Make a new one"));
  Mouse(msg::kLButtonUp, 0);
  EXPECT_EQ(commands, (std::vector<unsigned>{kNew}));
  // Executing a command closes the backstage; activating a tab above left it open.
  EXPECT_FALSE(backstage.IsOpen());
}

TEST_F(BackstageTest, TheColumnShowsTheActiveTabAndTheHighlightedEntry) {
  AddEntries();
  backstage.Open();
  Mouse(msg::kMouseMove, 0);
  const QImage shot = backstage.Widget()->grab().toImage();
  const auto at = [&](int index) {
    const fw::Rect rect = backstage.EntryRect(index);
    // Samples near the column's left edge at half the row's height, where the row's fill colour is
    // expected rather than its caption.
    return shot.pixelColor(2, (rect.top + rect.bottom) / 2);
  };
  EXPECT_EQ(at(0), QColor(213, 225, 242));  // highlighted
  EXPECT_EQ(at(2), QColor(194, 213, 242));  // active tab
  EXPECT_EQ(at(3), QColor(240, 240, 240));
  EXPECT_EQ(shot.pixelColor(2, shot.height() - 2), QColor(240, 240, 240));
}

TEST_F(BackstageTest, CaptionsShowTheirMnemonicUnderlinedNotTheAmpersand) {
  AddEntries();
  // The Exit entry and New, side by side with the same letters.
  backstage.GetEntry(0)->caption = L"Exit";
  // The ampersand marks the x. If it were drawn, the letters after it would shift and many pixel
  // rows would differ.
  backstage.GetEntry(4)->caption = L"E&xit";
  backstage.Open();
  const QImage shot = backstage.Widget()->grab().toImage();
  const fw::Rect plain = backstage.EntryRect(0);
  const fw::Rect marked = backstage.EntryRect(4);
  // Neither is lit: their rows differ in the underline only.
  std::set<int> rows;
  // Compares the two entries at equal offsets from their own tops and collects each y at which at
  // least one pixel differs.
  for (int y = 0; y < plain.Height(); ++y)
    for (int x = plain.left; x < plain.right; ++x)
      if (shot.pixelColor(x, plain.top + y) != shot.pixelColor(x, marked.top + y)) rows.insert(y);
  // One differing row is the underline itself; zero would mean that no underline was drawn.
  EXPECT_EQ(rows.size(), 1u);
}

TEST_F(BackstageTest, ClosingHidesEverythingAndSendsTheDestroyMessageOnce) {
  AddEntries();
  int destroyed = 0;
  backstage.SetMessageHandler(msg::kDestroy, [&](std::uintptr_t, std::intptr_t) {
    ++destroyed;
    return 0;
  });
  // Both ways of closing must have the same effects: the direct call, and command 2 sent as a
  // message with notification code 0.
  const struct {
    const char* name;
    std::function<void()> close;
  } roads[] = {
      {"close", [this] { backstage.Close(); }},
      {"IDCANCEL", [this] { backstage.SendMessage(msg::kCommand, msg::MakeWParam(2, 0), 0); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    destroyed = 0;
    backstage.Open();
    ASSERT_TRUE(firstPage.Widget()->isVisible());
    road.close();
    EXPECT_FALSE(backstage.IsOpen());
    EXPECT_FALSE(backstage.Widget()->isVisible());
    EXPECT_FALSE(firstPage.Widget()->isVisible());
    EXPECT_EQ(destroyed, 1);
    backstage.Close();
    // Closing an already closed backstage sends no second destroy message.
    EXPECT_EQ(destroyed, 1);
    // The entries and the active tab stay for the next opening.
    EXPECT_EQ(backstage.GetCount(), 5);
    EXPECT_EQ(backstage.GetActiveTab(), backstage.GetEntry(2));
  }
}

// Records the hook's messages and answers what the test sets.
class RecordingBackstage : public fw::ui::Backstage {
 public:
  using Backstage::Backstage;
  // Replaces the default hook without calling it, so neither Escape nor the owner's close shuts
  // this view.
  int OnHookMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    seen.push_back({message, wParam});
    return answer;
  }
  std::vector<std::pair<unsigned, std::uintptr_t>> seen;
  int answer = kHookGoOn;
};

TEST_F(BackstageTest, TheHookSeesTheOwnersEventsOnlyWhileOpen) {
  RecordingBackstage view(main);
  fw::ui::Window inside(&main);
  QWidget* owner = main.Widget();
  // sendEvent delivers before it returns, so the recorded messages can be checked straight after
  // the call without running the loop.
  const auto key = [&](QWidget* target, QEvent::Type type, int qtKey) {
    QKeyEvent event(type, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
  };

  key(inside.Widget(), QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(view.seen.empty());

  view.Open();
  // Removes whatever opening itself may have recorded, so the list holds only the results of the
  // next three actions.
  view.seen.clear();
  key(inside.Widget(), QEvent::KeyPress, Qt::Key_Escape);
  key(view.Widget(), QEvent::KeyRelease, Qt::Key_F5);
  owner->resize(owner->width() + 10, owner->height());
  // Qt keys reach the hook as Windows virtual-key codes: Escape as 0x1B and F5 as 0x74.
  const std::vector<std::pair<unsigned, std::uintptr_t>> expected = {
      {msg::kKeyDown, 0x1B}, {msg::kKeyUp, 0x74}, {msg::kWindowPosChanged, 0}};
  ASSERT_GE(view.seen.size(), expected.size());
  // A key ignored by its widget goes on to the parents and may be seen again.
  std::vector<std::pair<unsigned, std::uintptr_t>> distinct;
  // Collapses neighbouring repeats only: Escape, Escape, F5 becomes Escape, F5, so the order of
  // different messages is still tested.
  for (const auto& m : view.seen)
    if (distinct.empty() || distinct.back() != m) distinct.push_back(m);
  EXPECT_EQ(distinct, expected);

  // A consumed message stops there.
  view.seen.clear();
  view.answer = fw::ui::Backstage::kHookConsumed;
  fw::ui::Window keys(&main);
  int delivered = 0;
  keys.SetMessageHandler(msg::kKeyDown, [&](std::uintptr_t, std::intptr_t) {
    ++delivered;
    return 0;
  });
  key(keys.Widget(), QEvent::KeyPress, Qt::Key_A);
  // Exactly one sighting: a consumed key neither reaches the window's handler nor travels on to
  // the parents.
  EXPECT_EQ(view.seen.size(), 1u);
  EXPECT_EQ(delivered, 0);

  // Closing the owner reaches the hook.
  view.answer = fw::ui::Backstage::kHookGoOn;
  view.seen.clear();
  main.Close();
  ASSERT_FALSE(view.seen.empty());
  // Only the first message is compared, so others that follow from the closing don't matter.
  EXPECT_EQ(view.seen.front().first, msg::kClose);

  view.Close();
  view.seen.clear();
  key(keys.Widget(), QEvent::KeyPress, Qt::Key_A);
  EXPECT_TRUE(view.seen.empty());
  // The same key that was consumed before now arrives at the window, as the closed view no longer
  // filters the owner's events.
  EXPECT_EQ(delivered, 1);
}

TEST_F(BackstageTest, TheDefaultHookClosesOnEscapeAndOnTheOwnersClose) {
  struct Case {
    const char* name;
    unsigned message;
    std::uintptr_t wParam;
    int result;
    bool open;
  };
  // The hook is called directly, so each row checks both its answer and whether the backstage is
  // still open. Escape is consumed, while the owner's close shuts the backstage but lets the
  // message go on.
  const Case cases[] = {
      {"escape", msg::kKeyDown, 0x1B, fw::ui::Backstage::kHookConsumed, false},
      {"other key", msg::kKeyDown, 0x41, fw::ui::Backstage::kHookToWindow, true},
      {"close", msg::kClose, 0, fw::ui::Backstage::kHookGoOn, false},
      {"moved", msg::kWindowPosChanged, 0, fw::ui::Backstage::kHookGoOn, true},
  };
  AddEntries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backstage.Open();
    EXPECT_EQ(backstage.OnHookMessage(c.message, c.wParam, 0), c.result);
    EXPECT_EQ(backstage.IsOpen(), c.open);
    // Brings each case back to the closed state; where the hook has already closed it, this call
    // changes nothing.
    backstage.Close();
  }
}

TEST_F(BackstageTest, APageDestroyedFirstLeavesItsTabWithoutAPage) {
  auto page = std::make_unique<fw::ui::Window>();
  // The reference is used after another AddTab, so entries must keep their address while the list
  // grows.
  Entry& tab = backstage.AddTab(kFirstTab, page.get());
  Entry& other = backstage.AddTab(kSecondTab, &secondPage);
  backstage.SetDefaultItem(&tab);
  backstage.Open();
  EXPECT_EQ(backstage.GetActiveTab(), &tab);
  // The page goes while its tab is active and the backstage open, when it is most in use.
  page.reset();
  // Switching, laying out, closing and destroying touch the page no more.
  backstage.SetActiveTab(&other);
  backstage.SetActiveTab(&tab);
  backstage.RecalcLayout();
  backstage.Close();
  backstage.Open();
  EXPECT_EQ(backstage.GetActiveTab(), &tab);
  // The active tab has no page left, and the other tab's page must not appear in its place.
  EXPECT_TRUE(secondPage.Widget()->isHidden());
  backstage.Close();
}

TEST_F(BackstageTest, ARefusedActivationKeepsTheTabBeforeAndLeavingATabEndsIt) {
  AddEntries();
  Entry& first = *backstage.FindEntry(kFirstTab);
  Entry& second = *backstage.FindEntry(kSecondTab);
  // Captured by reference, so the same callback refuses the first attempt and accepts the second.
  bool accept = false;
  second.onSetActive = [&] {
    events.push_back("set second");
    return accept;
  };
  first.onKillActive = [this] { events.push_back("kill first"); };
  second.onKillActive = [this] { events.push_back("kill second"); };
  backstage.Open();
  ASSERT_EQ(backstage.GetActiveTab(), &first);
  events.clear();

  backstage.SetActiveTab(&second);
  // onActivate runs first, then onSetActive decides. After a refusal "kill first" is missing,
  // because the old tab is told only once the new one has accepted.
  EXPECT_EQ(events, (std::vector<std::string>{"activate second", "set second"}));
  EXPECT_EQ(backstage.GetActiveTab(), &first);
  EXPECT_TRUE(firstPage.Widget()->isVisible());
  EXPECT_FALSE(secondPage.Widget()->isVisible());

  accept = true;
  events.clear();
  backstage.SetActiveTab(&second);
  EXPECT_EQ(events, (std::vector<std::string>{"activate second", "set second", "kill first"}));
  EXPECT_EQ(backstage.GetActiveTab(), &second);
  EXPECT_TRUE(secondPage.Widget()->isVisible());
  EXPECT_FALSE(firstPage.Widget()->isVisible());

  events.clear();
  backstage.Close();
  // Closing ends the active tab too, although no other tab takes over.
  EXPECT_EQ(events, (std::vector<std::string>{"kill second"}));
}

}  // namespace
}  // namespace fw_ui_backstage_test
