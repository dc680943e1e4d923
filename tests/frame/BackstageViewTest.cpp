// Tests of the File backstage view: its entries as the frame adds them, the Save entry's road
// to the Save As page, clicks on other entries, tracking, the quick access toolbar around focus
// and closing, and the hook on the main window's messages; windows on Qt's offscreen platform.
#include "frame/backstage/BackstageView.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "support/TempTree.h"

namespace frame_backstage_view_test {
namespace {

namespace msg = fw::ui::msg;
using Entry = fw::ui::BackstageEntry;
using Kind = Entry::Kind;
using View = CBackstageView;

std::optional<fw::ui::DialogTemplate> PageTemplate() {
  const std::string xml = R"(<dialog id="900" width="200" height="100" caption="Page">
  <control class="static" id="10" x="0" y="0" width="100" height="10" text="Page"/>
</dialog>)";
  return fw::ui::DialogTemplate::FromXml({xml.begin(), xml.end()});
}

// A page of the page framework that counts its activations.
class TestPage : public CBackstagePageBase {
 public:
  TestPage() : CBackstagePageBase(PageTemplate()) {}
  // Counts first and then lets the base class do the real activation, so the page behaves like an
  // ordinary one.
  bool OnSetActive() override {
    ++activations;
    return CBackstagePageBase::OnSetActive();
  }
  int activations = 0;
};

// One object plays both roles, the view's frame and the pages' frame, around the same main window.
// The window is held by reference and doc is a borrowed pointer, so both must outlive their use.
class Frame : public BackstageViewFrame, public BackstageFrame {
 public:
  explicit Frame(fw::ui::Window& window) : window_(window) {}
  CDravelinDoc* ActiveCaseDocument() override { return doc; }
  // The answer is set by the test and does not depend on the document. The counter shows whether
  // the Save entry got as far as asking.
  bool CheckEssentialValues(CDravelinDoc&) override {
    ++checks;
    return essentialValuesPresent;
  }
  void ShowQuickAccessToolbar(bool show) override { toolbar.push_back(show ? "show" : "hide"); }
  fw::ui::Window& FrameWindow() override { return window_; }

  CDravelinDoc* doc = nullptr;
  bool essentialValuesPresent = true;
  int checks = 0;
  std::vector<std::string> toolbar;

 private:
  fw::ui::Window& window_;
};

// Reads the file byte for byte. A file that cannot be opened gives an empty string, which matches
// neither "saved" nor "before".
std::string ReadFile(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class BackstageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every entry enabled; a command writes its id, Save writes the document's file.
    main.Commands().OnUpdateRange(1, 0xFFFF,
                                  [](unsigned, fw::ui::CommandState& s) { s.enabled = true; });
    // The range starts at 3, so ids 1 and 2 are enabled above but are not recorded as commands.
    main.Commands().OnRange(3, 0xFFFF, [this](unsigned id) {
      commands.push_back(id);
      // Writing the file lets a test tell from its content whether the Save command really ran.
      // The null check is needed because doc is null unless a test sets it.
      if (id == View::kCmdSave && frame.doc != nullptr) {
        std::ofstream out(fw::ToPosixPath(frame.doc->GetPathName()), std::ios::binary);
        out << "saved";
      }
    });
    main.Widget()->show();
    AddBackstageEntries(view, &frame, AllPages());
  }

  // The order of the pointers decides which page goes behind which tab; a null in a place leaves
  // that tab out.
  BackstagePages AllPages() {
    return {&open, &saveAs, &share, &import, &exportPage, &print, &help};
  }
  // A message with the middle of the entry's row as its point.
  void Mouse(unsigned message, const Entry* entry) {
    const fw::Rect rect = view.EntryRect(view.IndexOf(entry));
    // The point is 5 pixels from the row's left edge and halfway down: a row from 40 to 70 gives y
    // = 55.
    view.SendMessage(message, 0, msg::MakeLParam(rect.left + 5, (rect.top + rect.bottom) / 2));
  }
  // The move has to come first because it highlights the entry, and a release executes a command
  // only on the highlighted one.
  void Click(const Entry* entry) {
    Mouse(msg::kMouseMove, entry);
    Mouse(msg::kLButtonUp, entry);
  }

  // The order of the members matters. The application comes before all windows, and the view comes
  // after the main window, the frame and the pages it refers to, so that it is destroyed before
  // them.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow main{L"Main"};
  Frame frame{main};
  TestPage open, saveAs, share, import, exportPage, print, help;
  View view{main, &frame};
  std::vector<unsigned> commands;
};

TEST_F(BackstageViewTest, EntriesComeInOrderWithExitLast) {
  struct Expected {
    Kind kind;
    unsigned id;
    const CBackstagePageBase* page;
    unsigned flags;
    bool enabled;
  };
  // Save, Save As, Print and Options wait for the frame's update handlers; Import, Export and
  // Exit keep the state set by hand.
  const Expected expected[] = {
      {Kind::kCommand, 40418, nullptr, 0, true},  {Kind::kTab, 40419, &open, 0, true},
      {Kind::kCommand, 40512, nullptr, 0, false}, {Kind::kTab, 40420, &saveAs, 0, false},
      {Kind::kSeparator, 0, nullptr, 0, true},    {Kind::kTab, 8913, &share, 0, true},
      {Kind::kTab, 8912, &import, 8, true},       {Kind::kTab, 8068, &exportPage, 8, true},
      {Kind::kSeparator, 0, nullptr, 0, true},    {Kind::kTab, 821, &print, 0, false},
      {Kind::kTab, 8914, &help, 0, true},         {Kind::kCommand, 33400, nullptr, 0, false},
      {Kind::kCommand, 57665, nullptr, 8, true},
  };
  // Stops the test on a wrong count, since the loop would otherwise read past the table. The
  // fixture's handler enables every id, yet Save As and the others marked false are still off, as
  // this test has not opened the view. The rows with flag 8 are the three that keep their state.
  ASSERT_EQ(view.GetCount(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < view.GetCount(); ++i) {
    SCOPED_TRACE(i);
    const Entry& entry = *view.GetEntry(i);
    EXPECT_EQ(entry.kind, expected[i].kind);
    EXPECT_EQ(entry.id, expected[i].id);
    EXPECT_EQ(entry.page, expected[i].page);
    EXPECT_EQ(entry.flags, expected[i].flags);
    EXPECT_EQ(entry.enabled, expected[i].enabled);
  }
  // In the normal mode the default is the Open tab, 40419, although the Save command stands before
  // it.
  EXPECT_EQ(view.GetDefaultItem(), view.FindEntry(40419));
  // Each page knows the frame and the view and has its window inside the view.
  for (const TestPage* page : {&open, &saveAs, &share, &import, &exportPage, &print, &help}) {
    EXPECT_EQ(page->Frame(), &frame);
    EXPECT_EQ(page->BackstageView(), &view);
    ASSERT_TRUE(page->HasWindow());
    EXPECT_EQ(page->Widget()->parentWidget(), view.Widget());
  }
}

TEST_F(BackstageViewTest, ReaderModeAndShellPreviewChangeTheEntries) {
  // Reader mode drops 40418, 40512, 40420 and 8912, so 9 of the 13 entries remain, and the default
  // stays 40419. Shell preview keeps all 13 and moves the default to 8913.
  const struct {
    bool reader;
    bool preview;
    std::vector<unsigned> ids;
    unsigned defaultItem;
  } kCases[] = {
      {true, false, {40419, 0, 8913, 8068, 0, 821, 8914, 33400, 57665}, 40419},
      {false,
       true,
       {40418, 40419, 40512, 40420, 0, 8913, 8912, 8068, 0, 821, 8914, 33400, 57665},
       8913},
  };
  for (const auto& c : kCases) {
    // The fixture's pages already have their windows inside its view, so each case brings seven of
    // its own. They are declared before the view and so outlive it.
    TestPage o, sa, sh, im, ex, pr, he;
    View other(main, &frame);
    AddBackstageEntries(other, &frame, {&o, &sa, &sh, &im, &ex, &pr, &he},
                        {.readerMode = c.reader, .shellPreview = c.preview});
    std::vector<unsigned> ids;
    // Separators have the id 0, so the list of ids also shows where the groups are divided.
    for (int i = 0; i < other.GetCount(); ++i) ids.push_back(other.GetEntry(i)->id);
    EXPECT_EQ(ids, c.ids) << c.reader;
    ASSERT_NE(other.GetDefaultItem(), nullptr);
    EXPECT_EQ(other.GetDefaultItem()->id, c.defaultItem);
    // The default item shows when the backstage opens.
    other.Open();
    // Opening must activate the default entry by itself; the test does not select a tab.
    EXPECT_EQ(other.GetActiveTab(), other.GetDefaultItem());
    other.Close();
  }
}

TEST_F(BackstageViewTest, AddingAgainGivesNoPageASecondTab) {
  AddBackstageEntries(view, &frame, AllPages());
  int tabs = 0;
  int commands = 0;
  for (int i = 0; i < view.GetCount(); ++i) {
    tabs += view.GetEntry(i)->kind == Kind::kTab ? 1 : 0;
    commands += view.GetEntry(i)->kind == Kind::kCommand ? 1 : 0;
  }
  // The first call gave 7 tabs and 4 commands. The second finds that each page has its tab already
  // and adds none, while the commands come again: 4 + 4 = 8.
  EXPECT_EQ(tabs, 7);
  EXPECT_EQ(commands, 8);
}

TEST_F(BackstageViewTest, PagesLeftOutKeepTheOrderOfTheRest) {
  TestPage o, sh, ex, pr, he;
  View reader(main, &frame);
  // The nulls stand in the places of Save As and Import, so 40420 and 8912 are missing and 11
  // entries remain. Unlike reader mode, this leaves the commands 40418 and 40512 in.
  AddBackstageEntries(reader, &frame, {&o, nullptr, &sh, nullptr, &ex, &pr, &he});
  std::vector<unsigned> ids;
  for (int i = 0; i < reader.GetCount(); ++i) ids.push_back(reader.GetEntry(i)->id);
  EXPECT_EQ(
      ids, (std::vector<unsigned>{40418, 40419, 40512, 0, 8913, 8068, 0, 821, 8914, 33400, 57665}));
}

TEST_F(BackstageViewTest, SaveOpensTheSaveAsPageWhenTheDocumentCannotBeWritten) {
  enum class Doc { kNone, kWritable, kReadOnlyDocument, kReadOnlyFile, kMissingFile, kNoPath };
  struct Case {
    const char* name;
    Doc doc;
    bool essentialValuesPresent;
    int checks;
    bool saveAsShown;
    bool saved;
  };
  // The checks come in a fixed order. Without a document nothing is asked, hence 0 checks. Missing
  // essential values end the matter after one check, with no page switch and no save. After that,
  // a document that cannot be written leads to the Save As page, and one that can is saved.
  const Case cases[] = {
      {"no document", Doc::kNone, true, 0, false, false},
      {"essential values missing", Doc::kWritable, false, 1, false, false},
      {"read-only document", Doc::kReadOnlyDocument, true, 1, true, false},
      {"read-only file", Doc::kReadOnlyFile, true, 1, true, false},
      {"file not there yet", Doc::kMissingFile, true, 1, true, false},
      {"never saved", Doc::kNoPath, true, 1, true, false},
      {"writable", Doc::kWritable, true, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempTree tree;
    CDravelinDoc doc;
    // The file is written in each case, also where the document points elsewhere or has no path.
    // Its content at the end then shows whether anything was saved over it.
    const std::wstring path = tree.WriteFile("case.qtv", "before");
    if (c.doc == Doc::kMissingFile)
      doc.SetPathName(tree.Path("missing.qtv"), false);
    else if (c.doc != Doc::kNoPath)
      doc.SetPathName(path, false);
    if (c.doc == Doc::kReadOnlyDocument) doc.SetReadOnly(true);
    // Here the document itself is not marked read-only; just the file's permissions are, so the
    // view has to look at the file as well.
    if (c.doc == Doc::kReadOnlyFile) {
      ASSERT_EQ(::chmod(fw::ToPosixPath(path).c_str(), S_IRUSR | S_IRGRP | S_IROTH), 0);
    }
    frame.doc = c.doc == Doc::kNone ? nullptr : &doc;
    frame.essentialValuesPresent = c.essentialValuesPresent;
    // Frame and pages belong to the fixture and live through all cases, so their counters start
    // again from zero each time.
    frame.checks = 0;
    commands.clear();
    saveAs.activations = 0;

    view.Open();
    // Confirms the starting point: if the Save As page were already active, the check after the
    // click would prove nothing.
    ASSERT_EQ(view.GetActiveTab()->id, View::kPageOpen);
    Click(view.FindEntry(View::kCmdSave));

    EXPECT_EQ(frame.checks, c.checks);
    EXPECT_EQ(view.GetActiveTab()->id, c.saveAsShown ? View::kPageSaveAs : View::kPageOpen);
    EXPECT_EQ(saveAs.activations, c.saveAsShown ? 1 : 0);
    EXPECT_EQ(saveAs.Widget()->isVisible(), c.saveAsShown);
    EXPECT_EQ(commands, c.saved ? std::vector<unsigned>{View::kCmdSave} : std::vector<unsigned>{});
    // A completed save closes the backstage; in the other cases it stays open, on the Save As page
    // or where it was.
    EXPECT_EQ(view.IsOpen(), !c.saved);
    EXPECT_EQ(ReadFile(path), c.saved ? "saved" : "before");
    // The document is a local of this pass, so the frame must let go of it before the pass ends.
    frame.doc = nullptr;
    view.Close();
    // Puts the Open tab back for the next case, which asserts that it starts there.
    view.SetActiveTab(view.FindEntry(View::kPageOpen));
  }
}

TEST_F(BackstageViewTest, AClickExecutesOnlyTheHighlightedEnabledCommand) {
  // The entry under the mouse and the entry of the release are given separately, so that one case
  // can let go of the button over an entry that was not highlighted.
  struct Case {
    const char* name;
    unsigned hovered;
    unsigned released;
    bool disabled;
    std::vector<unsigned> commands;
  };
  const Case cases[] = {
      {"highlighted command", View::kCmdOptions, View::kCmdOptions, false, {View::kCmdOptions}},
      {"exit", View::kCmdExit, View::kCmdExit, false, {View::kCmdExit}},
      {"not the highlighted one", View::kCmdNew, View::kCmdOptions, false, {}},
      {"disabled", View::kCmdNew, View::kCmdNew, true, {}},
      {"a tab", View::kPageHelp, View::kPageHelp, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    commands.clear();
    view.Open();
    Mouse(msg::kMouseMove, view.FindEntry(c.hovered));
    // Set after Open, because the fixture's update handler enables every command, and after the
    // move, so that the entry is already highlighted and its disabled state alone decides the
    // release.
    view.FindEntry(c.released)->enabled = !c.disabled;
    Mouse(msg::kLButtonUp, view.FindEntry(c.released));
    EXPECT_EQ(commands, c.commands);
    // The backstage closes exactly when a command was executed; a refused click and a click on a
    // tab leave it open.
    EXPECT_EQ(view.IsOpen(), c.commands.empty());
    view.Close();
  }
}

TEST_F(BackstageViewTest, TrackingAlwaysSelectsTheFirstEntryWithoutKeyboardMode) {
  const struct {
    bool selectFirst;
    bool keyboard;
  } asks[] = {{false, false}, {false, true}, {true, true}};
  // All three combinations must end the same way: the first entry is highlighted and keyboard mode
  // is off, whatever the arguments ask for.
  for (const auto& ask : asks) {
    SCOPED_TRACE(ask.keyboard);
    view.Open(ask.keyboard);
    // Moves the highlight away from the first entry, so that finding it there afterwards is the
    // work of SetTrackingMode.
    Mouse(msg::kMouseMove, view.FindEntry(View::kCmdOptions));
    EXPECT_TRUE(view.SetTrackingMode(true, ask.selectFirst, ask.keyboard));
    EXPECT_EQ(view.GetHighlighted(), view.GetEntry(0));
    EXPECT_FALSE(view.IsKeyboardMode());
    view.Close();
  }
}

TEST_F(BackstageViewTest, TheQuickAccessToolbarHidesWithTheFocusAndReturnsOnClose) {
  view.Open();
  // Lets pending focus events arrive before the toolbar's record is read.
  QApplication::processEvents();
  // Every focus hides it again; nothing shows it while open.
  ASSERT_FALSE(frame.toolbar.empty());
  // The number of focus changes is left open, so the record is compared with a list of the same
  // length that holds nothing but "hide". The check before it rules out an empty record, which
  // would pass as well.
  EXPECT_EQ(frame.toolbar, std::vector<std::string>(frame.toolbar.size(), "hide"));
  view.SendMessage(msg::kKillFocus, 0, 0);
  EXPECT_EQ(frame.toolbar.back(), "hide");
  // Escape pressed on the page closes the backstage in one press.
  const std::size_t hides = frame.toolbar.size();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes to the page's widget and not to the view, so this covers the way from a page to
  // the view that closes.
  QApplication::sendEvent(open.Widget(), &escape);
  EXPECT_FALSE(view.IsOpen());
  // Exactly one entry more: closing shows the toolbar once and does not hide it again on the way.
  EXPECT_EQ(frame.toolbar.size(), hides + 1);
  EXPECT_EQ(frame.toolbar.back(), "show");
}

TEST_F(BackstageViewTest, EscapeClosesInOnePressAndClearsTheKeyTips) {
  struct Case {
    const char* name;
    int keyTipState;
    bool mainEnabled;
    int result;
    bool open;
    int stateAfter;
    int pageKeyTipsHidden;
  };
  // State 3 is the case in which the active page's own key tips are taken down through
  // hideKeyTips; for -1 and 1 the callback is not called. In each of these cases a single Escape
  // closes and leaves -1. With the main window disabled the key is passed on, and both the
  // backstage and the state stay as they were.
  const Case cases[] = {
      {"no key tips", -1, true, View::kHookConsumed, false, -1, 0},
      {"key tips 1", 1, true, View::kHookConsumed, false, -1, 0},
      {"page key tips", 3, true, View::kHookConsumed, false, -1, 1},
      {"modal dialog up", 3, false, View::kHookToWindow, true, 3, 0},
  };
  int hidden = 0;
  view.FindEntry(View::kPageOpen)->hideKeyTips = [&] { ++hidden; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hidden = 0;
    view.Open();
    // Set after Open, so that the state is the one in force when the key arrives.
    view.SetKeyTipState(c.keyTipState);
    main.Enable(c.mainEnabled);
    EXPECT_EQ(view.OnHookMessage(msg::kKeyDown, fw::ui::vk::kEscape, 0), c.result);
    EXPECT_EQ(view.IsOpen(), c.open);
    EXPECT_EQ(view.KeyTipState(), c.stateAfter);
    EXPECT_EQ(hidden, c.pageKeyTipsHidden);
    // The main window is enabled again for the next case; the last one leaves it disabled and the
    // backstage open.
    main.Enable(true);
    view.Close();
  }
}

TEST_F(BackstageViewTest, TheHookAnswersTheMainWindowsMessages) {
  struct Case {
    const char* name;
    unsigned message;
    std::uintptr_t wParam;
    int result;
    bool open;
  };
  // Keys and the wheel are kept for the backstage's window, while the other messages go on to the
  // main window. Closing is the one message here that also closes the backstage. Escape is listed
  // as a key up, which does not close it.
  const Case cases[] = {
      {"close", msg::kClose, 0, View::kHookGoOn, false},
      {"activation", msg::kActivateApp, 1, View::kHookGoOn, true},
      {"moved", msg::kWindowPosChanged, 0, View::kHookGoOn, true},
      {"other key down", msg::kKeyDown, 'A', View::kHookToWindow, true},
      {"key up", msg::kKeyUp, fw::ui::vk::kEscape, View::kHookToWindow, true},
      {"wheel", msg::kMouseWheel, msg::MakeWParam(0, 120), View::kHookToWindow, true},
      {"anything else", msg::kChar, 'a', View::kHookGoOn, true},
  };
  // A second child of the main window that can hold the focus, so that the view gaining it can be
  // noticed.
  fw::ui::Window focusElsewhere(&main);
  focusElsewhere.Show();
  // The application's activation (itself a message to the hook) is over before the table.
  view.Open();
  QApplication::processEvents();
  view.Close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.Open();
    // Changes the size while the backstage is open. The geometry check below then shows that the
    // view still covers the main window's whole area.
    main.Widget()->resize(900, 700);
    focusElsewhere.SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(focusElsewhere.HasFocus());
    EXPECT_EQ(view.OnHookMessage(c.message, c.wParam, 0), c.result);
    QApplication::processEvents();
    EXPECT_EQ(view.IsOpen(), c.open);
    if (c.open) {
      EXPECT_EQ(view.Widget()->geometry(), main.Widget()->rect());
    }
    // Activation alone gives the focus back to the view; for the other messages it stays with the
    // other window.
    EXPECT_EQ(view.HasFocus(), c.message == msg::kActivateApp);
    view.Close();
    // Back to another size, so that the resize to 900 by 700 is a real change in the next case
    // too.
    main.Widget()->resize(1024, 768);
  }
}

TEST_F(BackstageViewTest, ClosingTheMainWindowClosesTheBackstageFirst) {
  // Starts as true, so the test also fails if the close handler is never called.
  bool openWhenAsked = true;
  // The handler notes the view's state at the moment the main window asks whether it may close.
  // True lets the closing go on.
  main.SetCloseHandler([&] {
    openWhenAsked = view.IsOpen();
    return true;
  });
  view.Open();
  main.Close();
  EXPECT_FALSE(openWhenAsked);
  EXPECT_FALSE(view.IsOpen());
  EXPECT_EQ(frame.toolbar.back(), "show");
}

TEST_F(BackstageViewTest, APageClosesTheBackstageThroughItsHost) {
  view.Open();
  // The page reaches the view through the pointer it got when the entries were added, so the test
  // does not set one itself.
  open.CloseBackstage();
  EXPECT_FALSE(view.IsOpen());
}

}  // namespace
}  // namespace frame_backstage_view_test
