// The application's commands and window services: the command table reached through command
// messages, the open-document limit of New, the active frame, the window placement kept in the
// settings store, and presses that shorten the splash screen.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "app/AppDocument.h"
#include "app/CaseFrames.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "fw/core/RuntimeClass.h"
#include "model/drawing/FormItemServices.h"
#include "document/DravelinDocTemplate.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/WindowMessages.h"
#include "resources/CommandIds.h"
#include "settings/KVSettings.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_app_commands_test {
namespace {

namespace msg = fw::ui::msg;

// Drives the application object from outside and judges it by what it leaves behind: message boxes
// caught by a handler, records in the log, and calls noted by recording frames. CommandFixture
// starts an application through CAppCommon::InitInstance, and its tests then send command messages
// or call the handlers directly. SplashFixture takes CDravelinApp through its whole start and runs
// the event loop until a timer closes the main window. Log records pile up within a test, so some
// tests count them before and after a step and compare.
class CommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    // The handler is set through a static call and keeps a pointer to this fixture, so TearDown
    // has to clear it; a later box would otherwise write into a destroyed object. Each box is
    // answered with OK.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      shown.push_back(text);
      shownFlags.push_back(flags);
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::Profile::SetPath(L"");
  }

  // An application with the batch event loop and message boxes shown through the handler.
  template <typename App>
  void Start(App& app) {
    // The qualified call runs CAppCommon's own InitInstance even if App overrides it. A failing
    // ASSERT leaves only Start, not the test that called it.
    ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
    app.guiEnabled = true;
    app.GetGlobals().Globals().messageDisplay = 1;
    // The product name opens the box texts that the About and document limit tests compare, such
    // as "Pyrelta 8.0".
    app.GetGlobals().Globals().productName = L"Pyrelta";
  }

  test::TempTree tree_;
  // Members are initialised in the order of their declaration, so tree_ has to stand above this
  // line: its root is read here.
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar platform_{"QT_QPA_PLATFORM", nullptr};
  // Seven characters hold the six letters and the closing null. The array is writable because
  // argv_ takes char*, not const char*.
  char name_[7] = "embrix";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::vector<std::wstring> shown;
  std::vector<unsigned> shownFlags;
};

// A document manager with a given number of open documents.
class CountingApp : public CAppCommon {
 public:
  // Lets a test set the count that the document limit and the window placement depend on, without
  // opening documents.
  int OpenDocumentCount() const override { return openDocuments; }
  int openDocuments = 0;
};

TEST_F(CommandFixture, CommandMessagesReachTheirHandlers) {
  struct Case {
    unsigned id;
    bool handled;
    const char* record;  // a record the handler writes; empty for none
  };
  // The last two rows step one id outside the recent-file range, one at each end, so both borders
  // of the range are tested. An id without a handler must give 0 and write no record.
  const Case cases[] = {
      {ids::commands::kMaintenanceConsole, true, "Maintenance console: not available"},
      {ids::commands::kFileNew, true, "CAppCommon::NewDocument"},
      {ids::commands::kFileNew2, true, "CAppCommon::NewDocument"},
      {ids::commands::kFileOpen, true, "CAppCommon::OnFileOpen"},
      {ids::commands::kFileOpen2, true, "CAppCommon::OnFileOpen"},
      // An empty recent-file list opens nothing and says nothing.
      {ids::commands::kRecentFileFirst, true, ""},
      {ids::commands::kRecentFileLast, true, ""},
      {ids::commands::kNoAction, true, ""},
      {ids::commands::kRecentFileLast + 1, false, ""},
      {ids::commands::kRecentFileFirst - 1, false, ""},
  };
  CAppCommon app;
  Start(app);
  for (const auto& c : cases) {
    // Records of earlier rows stay in the log, so only the lines past this count belong to the
    // current command.
    const std::size_t before = test::ReadLogLines().size();
    // The high word of wParam (the notification code) does not matter.
    const auto result = app.Framework()->SendMessage(&app, msg::kCommand, msg::MakeWParam(c.id, 1));
    EXPECT_EQ(result != 0, c.handled) << c.id;
    const auto lines = test::ReadLogLines();
    const std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
    if (*c.record == '\0') {
      EXPECT_TRUE(added.empty()) << c.id << ": " << (added.empty() ? "" : added[0]);
    } else {
      ASSERT_EQ(added.size(), 1u) << c.id;
      EXPECT_NE(added[0].find(c.record), std::string::npos) << c.id << ": " << added[0];
      // With position 0, rfind can match only at the start of the line, so this tests the warning
      // tag as a prefix.
      EXPECT_EQ(added[0].rfind("[WRN ]", 0), 0u) << added[0];
    }
  }
  // One check after the loop is enough: shown is not cleared between the rows, so a box from any
  // of them would still be in it.
  EXPECT_TRUE(shown.empty());
}

TEST_F(CommandFixture, AboutShowsTheProductAndVersion) {
  CAppCommon app;
  Start(app);
  app.GetGlobals().Globals().majorVersion = L"8";
  app.GetGlobals().Globals().minorVersion = L"0";
  EXPECT_NE(app.Framework()->SendMessage(&app, msg::kCommand, ids::commands::kAbout), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind(L"Pyrelta 8.0", 0), 0u);
  // The mask keeps only the icon bits of the box style, so the buttons and other flags do not
  // affect the comparison.
  EXPECT_EQ(shownFlags[0] & 0xF0u, static_cast<unsigned>(fw::kMbIconInformation));
}

TEST_F(CommandFixture, NewStopsAtTheOpenDocumentLimit) {
  struct Case {
    const wchar_t* openMax;  // null: the default of 4
    int open;
    bool refused;
  };
  // New is refused once the open count reaches the limit. With the default of 4, 3 open documents
  // pass and 4 do not; a stored 2 passes at 1 and refuses at 2; a stored 0 refuses even the first
  // document.
  const Case cases[] = {
      {nullptr, 3, false}, {nullptr, 4, true}, {L"2", 1, false}, {L"2", 2, true}, {L"0", 0, true}};
  for (const auto& c : cases) {
    shown.clear();
    CountingApp app;
    Start(app);
    if (c.openMax != nullptr) {
      // The profile is set once for the whole test, so a written OpenMax can outlast its row. The
      // rows that need the default therefore come first.
      ASSERT_TRUE(SettingsWriteString(L"Document", L"OpenMax", c.openMax));
    }
    app.openDocuments = c.open;
    // InitDocTemplate is not called here, so a New that passes the limit check ends at the absent
    // template and writes exactly one such record. A refused New stops earlier and leaves the
    // count as it was.
    const std::size_t before = test::LogLinesContaining("Document template: not available").size();
    app.OnFileNew();
    const std::size_t after = test::LogLinesContaining("Document template: not available").size();
    if (c.refused) {
      ASSERT_EQ(shown.size(), 1u) << c.open;
      EXPECT_EQ(shown[0].rfind(L"Pyrelta is unable to open additional documents", 0), 0u);
      EXPECT_EQ(shownFlags[0] & 0xF0u, static_cast<unsigned>(fw::kMbIconError));
      EXPECT_EQ(after, before);
    } else {
      EXPECT_TRUE(shown.empty()) << c.open;
      EXPECT_EQ(after, before + 1);
    }
  }
}

// Records the messages a frame gets.
class FrameRecorder : public fw::ui::MessageTarget {
 public:
  std::intptr_t OnMessage(unsigned message, std::uintptr_t, std::intptr_t) override {
    messages.push_back(message);
    return 0;
  }
  std::vector<unsigned> messages;
};

TEST_F(CommandFixture, ActiveFrameIsTheMainWindowOrNullWithARecord) {
  CAppCommon app;
  Start(app);
  EXPECT_EQ(app.GetActiveFrame(), nullptr);
  const auto lines = test::LogLinesContaining("GetMainWnd returned a nullptr");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[ERR ]", 0), 0u);
  EXPECT_NE(lines[0].find("CAppCommon::GetActiveFrame"), std::string::npos);

  FrameRecorder frame;
  app.SetMainWindow(&frame);
  EXPECT_EQ(app.GetActiveFrame(), &frame);
  // The count is still 1: the successful call adds no record to the one from the failed call.
  EXPECT_EQ(test::LogLinesContaining("GetMainWnd returned a nullptr").size(), 1u);
  // No case is open, so no frame hears a broadcast.
  app.BroadcastToDocumentFrames(1884);
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_FALSE(app.AnyDocumentModified());
}

// Case frames that keep what the application asked of them, in order.
class RecordingCaseFrames : public app::CaseFrames {
 public:
  void CreateFrame(CDravelinDoc& doc, bool) override { calls.push_back(Call("create", doc)); }
  fw::ui::MainWindow* MainFrame() override { return nullptr; }
  void ShowFrames() override {}
  // A document shows a view only if the test has put it into visible; by default none does.
  bool HasVisibleView(CDravelinDoc& doc) override { return visible.count(&doc) != 0; }
  void SendToFrameDescendants(CDravelinDoc& doc, unsigned message) override {
    calls.push_back(Call("views " + std::to_string(message), doc));
  }
  void MakeMainFrame(CDravelinDoc& doc) override { calls.push_back(Call("main", doc)); }
  void CancelModalDialogs() override {}
  bool ImportCustomListXml(const std::wstring&) override { return false; }
  void ActivateFrame(CDravelinDoc& doc, bool) override { calls.push_back(Call("activate", doc)); }
  bool HasFirstViewFrame(CDravelinDoc&) override { return true; }
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t,
                                     std::intptr_t lParam) override {
    calls.push_back(Call("frame " + std::to_string(message), doc));
    if (message == 1837) {
      // lParam lends the sender's map only while the message is being sent, so its content is
      // copied for the later comparison. If no map comes out of it, a "none" entry is kept
      // instead, which makes the comparison fail without a null pointer being read.
      const auto* map = fw::ui::Borrowed<const CDravelinDoc::GuidMap>(lParam);
      lentGuids.push_back(map != nullptr ? *map : CDravelinDoc::GuidMap{{L"none", L""}});
    }
    return 0;
  }
  // The methods with an empty body leave no trace in calls, so the lists the tests compare say
  // nothing about posts, closes or view updates.
  void PostToFirstViewFrame(CDravelinDoc&, unsigned, std::uintptr_t, std::intptr_t) override {}
  void PostCloseFirstViewFrame(CDravelinDoc&) override {}
  void CloseFrames(CDravelinDoc&) override {}
  void BroadcastToDocumentFrames(unsigned) override {}
  void SendToViews(CDravelinDoc&, unsigned) override {}
  void UpdateAllViews(CDravelinDoc&, int) override {}
  bool StoreAllDiagrams(CDravelinDoc&, std::wstring&) override { return true; }

  // Makes one entry, such as "frame 1837 Case1". The title is part of it so that a test also sees
  // which document was meant.
  static std::string Call(const std::string& what, const CDravelinDoc& doc) {
    return what + " " + fw::WideToUtf8(doc.GetTitle());
  }
  std::vector<std::string> calls;
  std::set<const CDravelinDoc*> visible;
  std::vector<CDravelinDoc::GuidMap> lentGuids;  // the maps 1837 lent, read while it was sent
};

// The case's replaced GUIDs reach its frame as the map lent in 1837.
TEST_F(CommandFixture, ReplacedGuidsAreLentToTheFirstViewFrame) {
  RecordingCaseFrames* frames = nullptr;
  // The returned unique_ptr hands over ownership, and frames only borrows the object. The lambda
  // holds a reference to that local pointer, so the factory must not stay set after the test ends.
  app::SetCaseFramesFactory([&frames](CAppCommon&) {
    auto made = std::make_unique<RecordingCaseFrames>();
    frames = made.get();
    return made;
  });
  CAppCommon app;
  Start(app);
  app.InitGlobals();
  app.InitDocTemplate();
  // The frames are made during the set-up calls above, so the factory can go now; the next check
  // fails if it was not used.
  app::SetCaseFramesFactory(nullptr);
  ASSERT_NE(frames, nullptr);
  CDravelinDoc doc;
  doc.SetTitle(L"Case1");
  const CDravelinDoc::GuidMap map{{L"OLD-1", L"NEW-1"}, {L"OLD-2", L"NEW-2"}};
  ASSERT_NE(CDravelinDocHost::Get(), nullptr);
  // The host is called directly, so nothing is replaced in doc itself; what is tested is the way
  // from the host to the frame.
  CDravelinDocHost::Get()->GuidsReplaced(doc, map);
  EXPECT_EQ(frames->calls, std::vector<std::string>{"frame 1837 Case1"});
  EXPECT_EQ(frames->lentGuids, std::vector<CDravelinDoc::GuidMap>{map});
}

// New makes an unchanged case without a file that shows nothing new again in its own frame.
TEST_F(CommandFixture, NewReusesABlankCaseInItsFrame) {
  // Each row after the first changes just one flag of the blank case, so a failing row points at
  // the one condition that was not respected.
  const struct {
    const char* what;
    bool modified;
    bool withPath;
    bool visibleView;
    bool reused;
  } kCases[] = {
      {"a blank case", false, false, false, true},
      {"a changed case", true, false, false, false},
      {"a case with a file", false, true, false, false},
      {"a case that shows a view", false, false, true, false},
  };
  for (const auto& c : kCases) {
    RecordingCaseFrames* frames = nullptr;
    app::SetCaseFramesFactory([&frames](CAppCommon&) {
      auto made = std::make_unique<RecordingCaseFrames>();
      frames = made.get();
      return made;
    });
    CAppCommon app;
    Start(app);
    // New cases are made in the per-user folders of the globals.
    app.InitGlobals();
    app.InitDocTemplate();
    app::SetCaseFramesFactory(nullptr);
    ASSERT_NE(frames, nullptr) << c.what;
    // The template takes ownership and blank only borrows. The pointer is still used after
    // OnFileNew, because New either takes this document again or adds a second one beside it.
    CDravelinDoc* blank = app.DocTemplate()->Adopt(std::make_unique<CDravelinDoc>());
    blank->SetTitle(L"Case1");
    blank->SetModifiedFlag(c.modified);
    if (c.withPath) blank->SetPathName(tree_.Path() + L"/case.qtv", false);
    if (c.visibleView) frames->visible.insert(blank);
    app.OnFileNew();
    if (c.reused) {
      // The list is compared as a whole, so an extra, absent or swapped call fails. It has no
      // "create" entry, which shows that the case kept its frame.
      EXPECT_EQ(frames->calls,
                (std::vector<std::string>{"views 1747 Case1", "frame 1884 Case1",
                                          "views 1746 Case1", "main Case1", "frame 1874 Case1",
                                          "activate Case1", "frame 1725 Case1"}))
          << c.what;
      EXPECT_EQ(app.DocTemplate()->GetDocumentCount(), 1) << c.what;
    } else {
      // Only the first call is fixed here: a new frame is created before anything else is asked of
      // the frames, and the document count goes from 1 to 2.
      ASSERT_FALSE(frames->calls.empty()) << c.what;
      EXPECT_EQ(frames->calls[0].rfind("create ", 0), 0u) << c.what;
      EXPECT_EQ(app.DocTemplate()->GetDocumentCount(), 2) << c.what;
    }
    // Takes back the mark set for the changed case, so no modified document is left when app is
    // destroyed at the end of this pass.
    blank->SetModifiedFlag(false);
  }
}

TEST_F(CommandFixture, TheStartedProgramKnowsTheFormItems) {
  CAppCommon app;
  Start(app);
  app.InitGlobals();
  EXPECT_NE(kFormItemServices::Get(), nullptr);
  // Finding the class by its name is not enough: create must be set too, or no object could be
  // made from that name.
  const fw::RuntimeClass* text = fw::FindRuntimeClass("fiText");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->create, nullptr);
}

TEST_F(CommandFixture, WindowPlacementIsRestoredOnlyWithExactlyOneDocument) {
  CountingApp app;
  Start(app);
  // The negative first value also tests that a sign survives being stored and read back.
  const CAppCommon::WindowPlacement stored{-8, 20, 1208, 900, 2, 3};
  app.StoreWindowPlacement(stored);
  for (const int open : {0, 1, 2}) {
    app.openDocuments = open;
    // Made anew in each pass, so with 0 or 2 open documents it still holds the defaults and must
    // differ from stored.
    CAppCommon::WindowPlacement read;
    EXPECT_EQ(app.LoadWindowPlacement(read), open == 1) << open;
    EXPECT_EQ(read == stored, open == 1) << open;
  }
  // A damaged or empty stored placement leaves the default placement.
  app.openDocuments = 1;
  // The texts are, in order, empty, one number short of six, spoiled by a letter at the end, and
  // well formed but with 100 as both third and fifth number. The last one shows that the values
  // are checked and not only the form.
  for (const wchar_t* text : {L"", L"2,3,0,0,100", L"2,3,0,0,100,200x", L"2,3,100,0,100,200"}) {
    ASSERT_TRUE(SettingsWriteString(L"Settings", L"WindowPlacement", text));
    CAppCommon::WindowPlacement read;
    EXPECT_FALSE(app.LoadWindowPlacement(read)) << fw::WideToUtf8(text);
  }
}

// A GUI start under the offscreen platform.
class SplashFixture : public ::testing::Test {
 protected:
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
  test::EnvVar platform_{"QT_QPA_PLATFORM", "offscreen"};
  test::EnvVar hook_{"PYRELTA_EXIT_WHEN_SHOWN", nullptr};
  char name_[7] = "embrix";
};

// Milliseconds from the end of the start-up to the main window, with `presses` of the message
// made as the loop starts.
long MainWindowAfter(unsigned message, int presses) {
  CDravelinApp app;
  char name[] = "embrix";
  char* argv[] = {name, nullptr};
  int argc = 1;
  EXPECT_TRUE(app.InitInstance(argc, argv));
  const auto started = std::chrono::steady_clock::now();
  // False means the message is not used up: a press can shorten the splash and still go on to its
  // window.
  for (int i = 0; i < presses; ++i) EXPECT_FALSE(app.PreTranslateMessage(message, 0));
  // Stays at -1 if the main window is never seen visible, which the caller checks before it looks
  // at the time.
  long waited = -1;
  // The timer keeps looking while Run is going. The first sighting fixes waited, and later ticks
  // leave it alone; closing the window then lets Run return.
  app.Framework()->SetTimer(10, [&] {
    if (waited < 0 && app.MainWindow() && app.MainWindow()->IsVisible()) {
      waited = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - started)
                                     .count());
      app.MainWindow()->Close();
    }
  });
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  return waited;
}

TEST_F(SplashFixture, PressesBringTheSplashClosingNearer) {
  struct Case {
    unsigned message;
    bool shortens;
  };
  // Only pressing counts, for keys and for mouse buttons inside or outside the client area. Moving
  // the mouse or releasing a key must leave the splash its time.
  const Case cases[] = {
      {msg::kLButtonDown, true}, {msg::kRButtonDown, true},   {msg::kKeyDown, true},
      {msg::kSysKeyDown, true},  {msg::kNcLButtonDown, true}, {msg::kNcRButtonDown, true},
      {msg::kMouseMove, false},  {msg::kKeyUp, false},
  };
  for (const auto& c : cases) {
    const long waited = MainWindowAfter(c.message, 1);
    ASSERT_GE(waited, 0) << c.message;
    if (c.shortens) {
      // The two bounds lie 500 ms apart, so a wait of 1200 ms, for example, fails whichever kind
      // of message was sent.
      EXPECT_LT(waited, 1000) << c.message;
    } else {
      EXPECT_GE(waited, 1500) << c.message;
    }
  }
}

TEST_F(SplashFixture, ThePromptMessageGoesToTheActiveFrameOnceACaseIsActive) {
  struct Doc : app::AppDocument {
    std::wstring GetProperty(int) const override { return {}; }
    void SetProperty(int, const std::wstring&) override {}
    bool IsModified() const override { return false; }
    void SetModified() override {}
  } doc;
  FrameRecorder frame;
  struct View : app::AppView {
    fw::ui::MessageTarget* target = nullptr;
    // The recorder is reachable only through this method, so a message in frame shows that the
    // application asked the active view for its frame.
    fw::ui::MessageTarget* ParentFrame() const override { return target; }
  } view;
  view.target = &frame;

  // Declared after doc, frame and view, so it is destroyed before them and the pointers given to
  // SetActiveDocView stay valid for its whole life.
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  int ticks = 0;
  app.Framework()->SetTimer(10, [&] {
    if (!app.MainWindow()->IsVisible()) return;
    // Ticks count only while the main window is visible. Tick 1 makes the case active, tick 2 does
    // nothing and so gives the prompt time to arrive, and tick 3 closes the window.
    if (++ticks == 1) {
      // Nothing is sent before a case is active.
      EXPECT_TRUE(frame.messages.empty());
      app.SetActiveDocView(true, &view, &doc);
    } else if (ticks == 3) {
      app.MainWindow()->Close();
    }
  });
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  // This check has to come first, because the loop below would pass on an empty list. How many
  // prompts arrive is left open; only their kind is fixed.
  ASSERT_FALSE(frame.messages.empty());
  for (const unsigned message : frame.messages) EXPECT_EQ(message, msg::kStartupPrompt);
}

}  // namespace
}  // namespace app_app_commands_test
