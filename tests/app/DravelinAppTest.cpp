// The application object in one process: the GUI start under Qt's offscreen platform (splash,
// main window, exit sequence), the splash rule, a missing case file, the rasterizer at exit and
// its status callback, the placeholder file, the command exception log and the recent folders.
#include "app/DravelinApp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/CmdExceptionCodes.h"
#include "app/RasterizerClient.h"
#include "app/StartupWorker.h"
#include "cloud/CloudUi.h"
#include "cloud/DravelinCloud.h"
#include "cloud/GpsReader.h"
#include "cloud/WPDMgr.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/SplashWindow.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/HeadlessEditorServices.h"
#include "model/SymbolHooks.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "settings/DiagramFolders.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "spelling/ui/SpellUi.h"
#include "symbols/SymbolMgr.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_dravelin_app_test {
namespace {

using Clock = std::chrono::steady_clock;

// A fresh per-user folder and the shipped defaults; a GUI under the offscreen platform.
class AppFixture : public ::testing::Test {
 protected:
  // Declared first because config_ takes its value from tree_.Root(): members are built in
  // declaration order and destroyed in reverse, so the folder outlives the variable that names it.
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
  test::EnvVar platform_{"QT_QPA_PLATFORM", "offscreen"};
  test::EnvVar hook_{"PYRELTA_EXIT_WHEN_SHOWN", nullptr};
  // A writable array rather than a literal, since argv holds plain char pointers. Seven places are
  // six letters plus the terminator.
  char name_[7] = "embrix";
};

// Index of the first log line holding the text, after position `from`; -1 when none.
long FindRecord(const std::vector<std::string>& lines, const std::string& text, long from = -1) {
  for (long i = from + 1; i < static_cast<long>(lines.size()); ++i) {
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  }
  return -1;
}

void ExpectInOrder(const std::vector<std::string>& texts) {
  const auto lines = test::ReadLogLines();
  long at = -1;
  for (const auto& text : texts) {
    const long next = FindRecord(lines, text, at);
    ASSERT_GE(next, 0) << "missing or out of order: " << text;
    at = next;
  }
}

// The start leaves the splash up and the main window hidden. The swap between them happens only
// inside Run, so a timer has to observe it from the loop.
TEST_F(AppFixture, PlainStartShowsSplashThenMainWindowAndClosingRunsTheExit) {
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  const auto shown = Clock::now();
  EXPECT_NE(app.TemplateDbMgr(), nullptr);
  // The spell-checking windows ask the application's manager from the start on.
  EXPECT_EQ(spellui::Manager(), &app.SpellMgr());
  ASSERT_NE(app.Splash(), nullptr);
  EXPECT_TRUE(app.Splash()->IsVisible());
  ASSERT_NE(app.MainWindow(), nullptr);
  EXPECT_FALSE(app.MainWindow()->IsVisible());

  // Poll from a timer: close the main window once it is shown, noting when that was.
  Clock::time_point mainShown{};
  bool splashGoneFirst = false;
  // The callback holds references to locals of this test, so they must live until Run has
  // returned. A default time point means "not seen yet", which makes the close happen once even
  // though the timer keeps firing.
  app.Framework()->SetTimer(10, [&] {
    if (mainShown == Clock::time_point{} && app.MainWindow() && app.MainWindow()->IsVisible()) {
      mainShown = Clock::now();
      // Sampled on the first tick that sees the main window visible. A splash still present at
      // that moment would mean both windows overlapped.
      splashGoneFirst = app.Splash() == nullptr;
      app.MainWindow()->Close();
    }
  });
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);

  // Must hold before the subtraction below means anything: if Run ended without the window ever
  // being seen, mainShown would still be the clock's epoch.
  ASSERT_NE(mainShown, Clock::time_point{});
  EXPECT_TRUE(splashGoneFirst);
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(mainShown - shown);
  // The splash stays its whole lifetime; when it may close is the SplashMayClose table's case,
  // so no upper bound on a loaded machine's clock.
  EXPECT_GE(waited.count(), 1500);
  ExpectInOrder({"Log initialization complete", "InitInstance complete",
                 "Sys Locale: ", "Enable Symbol Edit Mode: 0", "Device notifications started",
                 "Telemetry (startup): not available", "Template database opened in ",
                 "Browser runtime: not installed in this process", "Splash screen shown",
                 "Splash screen closed", "Main window shown", "Plotvane: not available",
                 "Device notifications stopped", "OLE: not available", "Initiating CEF Shutdown",
                 "Completed CEF Shutdown"});
  // The ordered check tolerates extra lines, so the absence of the two failure records has to be
  // tested separately.
  EXPECT_TRUE(test::LogLinesContaining("Browser runtime: not available").empty());
  EXPECT_TRUE(test::LogLinesContaining("Template database: not available").empty());
  // The database file of the data folder, closed at exit (SQLite drops the write-ahead log).
  const auto database = tree_.Root() / "Pyrelta 8.0/System/Templates/DB/svgTemplates.db";
  EXPECT_TRUE(std::filesystem::is_regular_file(database));
  // The suffix is added to the string, not with the path operator, because the log file sits
  // beside the database with a longer name, not below it.
  EXPECT_FALSE(std::filesystem::exists(database.string() + "-wal"));
  // The two start-up workers ran and were joined before the template database.
  ExpectInOrder({"SymbolMgr Initialization Complete - Result: ", "CAppCommon::InitTemplateDbMgr"});
  // Kept apart from the symbol check above: the two workers run independently, so neither order
  // between them is required, only that each record precedes the template database step.
  ExpectInOrder({"SpellCheck enabled for language: en_US", "CAppCommon::InitTemplateDbMgr"});
  // The opened database is refreshed in the background; the exit waits for that run.
  ExpectInOrder(
      {"Template database opened in ", "TemplateWorkCallback ", "Initiating CEF Shutdown"});
  // Matched without the callback's name, so a second finished run of any kind would raise the
  // count above one.
  const auto finished = test::LogLinesContaining(" is finished.");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_NE(finished[0].find("TemplateWorkCallback "), std::string::npos);
  ExpectInOrder({"Template database opened in ", " is finished.", "Initiating CEF Shutdown"});
}

// The template manager's messages, kept on the thread of a folder run, are shown by the
// user-interface thread's loop with their flags.
TEST_F(AppFixture, TemplateMessagesAreShownFromTheLoop) {
  // The using-declaration gives the member public access in this local type, so the test can post
  // a message just as the template manager's side would.
  struct TemplateMessageApp : CDravelinApp {
    using CAppCommon::PostTemplateMessage;
  };
  const std::thread::id loopThread = std::this_thread::get_id();
  struct Shown {
    std::wstring text;
    unsigned flags;
    bool onLoop;
  };
  // Needs no lock: the posting thread is joined before the loop thread looks at the list, and the
  // messages are expected to be appended by the loop thread itself.
  std::vector<Shown> shown;
  // The handler takes the place of a real box and answers OK at once, so nothing waits for a user.
  // It also notes whether it was called on the thread that runs the loop.
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned flags) {
    shown.push_back({text, flags, std::this_thread::get_id() == loopThread});
    return fw::kIdOk;
  });
  TemplateMessageApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  bool posted = false;
  // Starts as true so the later EXPECT_FALSE also fails when the timer never got as far as
  // posting.
  bool shownAtReturn = true;
  Clock::time_point started{};
  // The first tick posts; later ticks wait for both messages and a visible main window, then close
  // it. The 20 second limit ends the loop when a message never comes, so the test fails on the
  // count and doesn't hang.
  app.Framework()->SetTimer(10, [&] {
    if (!posted) {
      posted = true;
      started = Clock::now();
      // The worker is joined inside the timer callback, which keeps the loop busy meanwhile. The
      // list must therefore still be empty afterwards; an entry would mean the box was shown
      // directly on the posting thread.
      std::thread([&] {
        app.PostTemplateMessage(L"Legacy templates migrated", fw::kMbOk | fw::kMbIconInformation);
        app.PostTemplateMessage(L"Unable to read 1 template", fw::kMbOk | fw::kMbIconWarning);
      }).join();
      shownAtReturn = !shown.empty();
    } else if ((shown.size() == 2 || Clock::now() - started > std::chrono::seconds(20)) &&
               app.MainWindow() && app.MainWindow()->IsVisible()) {
      app.MainWindow()->Close();
    }
  });
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  // Taken out before the test returns, because the handler refers to this function's locals and is
  // set for the whole process.
  fw::MessageBox::SetHandler({});

  EXPECT_FALSE(shownAtReturn);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, L"Legacy templates migrated");
  // The mask keeps bits 4 to 7, so the comparison sees the icon value alone, whatever other flags
  // lie outside them.
  EXPECT_EQ(shown[0].flags & 0xF0u, fw::kMbIconInformation);
  EXPECT_EQ(shown[1].text, L"Unable to read 1 template");
  EXPECT_EQ(shown[1].flags & 0xF0u, fw::kMbIconWarning);
  EXPECT_TRUE(shown[0].onLoop && shown[1].onLoop);
}

// A GPS start that cannot make its reader thread, called on a worker: the caller has its code at
// once, and the notice is shown afterwards by the user-interface thread's loop.
TEST_F(AppFixture, GpsStartFailureIsShownFromTheLoop) {
  // A pseudo-terminal plays the serial device. O_NOCTTY keeps it from becoming the process's
  // controlling terminal, and grantpt and unlockpt must both succeed before the other end can be
  // opened.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  tree_.MakeDir("dev");
  // ptsname may return a static buffer that a later call overwrites, so its result is turned into
  // the link target straight away.
  std::filesystem::create_symlink(ptsname(master), tree_.Root() / "dev" / "ttyACM0");
  test::EnvVar devices("PYRELTA_DEVICE_DIR", (tree_.Root() / "dev").string());
  const std::thread::id loopThread = std::this_thread::get_id();
  std::vector<std::pair<std::wstring, bool>> shown;
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned) {
    shown.emplace_back(text, std::this_thread::get_id() == loopThread);
    return fw::kIdOk;
  });
  // Throws the error std::thread itself raises when the system refuses another thread, so the
  // failure path runs without exhausting real resources.
  cloud::GpsReceiver::SetThreadStarterForTest([](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });

  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  int result = 0;
  bool shownAtReturn = true;
  Clock::time_point started{};
  app.Framework()->SetTimer(10, [&] {
    // Zero means the start has not been tried. The expected failure code is not zero, so the next
    // tick goes to the other branch and the receiver is started only once.
    if (result == 0) {
      // The receiver is a temporary that is gone when the worker's statement ends. The notice
      // shown later by the loop therefore can't depend on the object that caused it. The join also
      // makes reading `result` here free of a race.
      std::thread([&] { result = cloud::GpsReceiver().Start(0); }).join();
      shownAtReturn = !shown.empty();
      started = Clock::now();
    } else if ((!shown.empty() || Clock::now() - started > std::chrono::seconds(20)) &&
               app.MainWindow() && app.MainWindow()->IsVisible()) {
      app.MainWindow()->Close();
    }
  });
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
  // The starter is static and would otherwise keep failing for every later test in the process
  // that starts a receiver.
  cloud::GpsReceiver::SetThreadStarterForTest({});
  fw::MessageBox::SetHandler({});
  // Kept open across the whole run, because closing the master end hangs up the terminal behind
  // the link.
  close(master);

  EXPECT_EQ(result, cloud::kGpsThreadFailed);
  EXPECT_FALSE(shownAtReturn);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].first.find(L"Cannot start thread"), std::wstring::npos);
  EXPECT_TRUE(shown[0].second);
}

// Start-up hands the device manager the product's data folder: a picture copied from a device
// (a folder read through libgphoto2's directory driver) lands there.
TEST_F(AppFixture, DevicePicturesLandInTheProductDataFolder) {
  const std::string picture = "picture bytes";
  tree_.MakeDir("card");
  // The temporary stream is flushed and closed at the end of this statement, so the picture is
  // complete on disk before the program starts.
  std::ofstream(tree_.Root() / "card" / "shot.jpg", std::ios::binary) << picture;
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  // The "disk:" prefix selects libgphoto2's directory access for the path after it. The same
  // string is both the port added to the manager and the id used to look the device up.
  const std::wstring card = L"disk:" + (tree_.Root() / "card").wstring();
  app.WPDMgr().AddPortForTests(card, L"Directory Browse");
  // 1 stands for "not tried yet", -1 for "device not found", and the final check wants 0, so a
  // loop that ended early and a failed lookup both show up as failures.
  WPDResult result = 1;
  app.Framework()->SetTimer(10, [&] {
    // Lets the transfer run once, and only when the main window is up, so the start-up has
    // finished its visible part before the device is touched.
    if (result != 1 || !app.MainWindow() || !app.MainWindow()->IsVisible()) return;
    const WPDDevicePtr device = app.WPDMgr().GetDeviceForIdAndSet(card);
    result = device ? app.WPDMgr().TransferContentFromDevice(*device, L"/shot.jpg") : -1;
    app.WPDMgr().SetCurrentDevice(nullptr);
    app.MainWindow()->Close();
  });
  app.Run();
  // Both paths are asked for while the application is still running. The file itself is read after
  // the exit, which shows that shutting down does not remove the copied picture.
  const std::wstring folder = DiagramUtil::GetProductAppDataFolder(app.GetGlobals().Globals());
  const std::wstring copied = app.WPDMgr().TransferredFile();
  EXPECT_EQ(app.ExitInstance(), 0);

  EXPECT_EQ(result, 0);
  EXPECT_EQ(copied, folder + L"/shot.jpg");
  std::ifstream in(fw::ToPosixPath(copied), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture);
}

// The started program's case-server client read the profile's "Explorer" section, and a run
// with a user interface has the client's window half installed until exit.
TEST_F(AppFixture, CaseServerClientReadsItsSettingsAndHasItsWindowHalfInAUiRun) {
  const struct {
    const char* name;
    const char* profile;  // null: no app.ini before the start
    bool useSsl;
  } cases[] = {{"no profile", nullptr, true},
               {"ExplorerNoSsl=1", "[Explorer]\nExplorerNoSsl=1\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, with the variable set again in the inner scope over the
    // fixture's own value, so the profile of one case cannot reach the next.
    test::TempTree home;
    test::EnvVar config{"XDG_CONFIG_HOME", home.Root().string()};
    // Has to be written before InitInstance, as the settings are read during the start.
    if (c.profile != nullptr) (void)home.WriteFile("Pyrelta 8.0/app.ini", c.profile);
    CDravelinApp app;
    char* argv[] = {name_, nullptr};
    int argc = 1;
    ASSERT_TRUE(app.InitInstance(argc, argv));
    // The profile key is a negative: without it the connection uses SSL, and the value 1 turns
    // that off.
    EXPECT_EQ(app.Cloud().UseSsl(), c.useSsl);
    EXPECT_EQ(app.Cloud().CmdLineOperation(), CDravelinCloud::kNoOperation);
    EXPECT_NE(cloud::Ui(), nullptr);
    // The exit is called without Run, so the window half must be removed by ExitInstance itself
    // and not by the loop ending.
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(cloud::Ui(), nullptr);
  }
}

TEST_F(AppFixture, MissingCaseFileShowsTheMessageInAGuiRun) {
  std::vector<std::wstring> shown;
  // Installed before InitInstance because the message appears during the start, when no loop is
  // running yet.
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned) {
    shown.push_back(text);
    return fw::kIdOk;
  });
  const std::string missing = (tree_.Root() / "gone.qtv").string();
  CDravelinApp app;
  char* argv[] = {name_, const_cast<char*>(missing.c_str()), nullptr};
  int argc = 2;
  // A failed start still has to be followed by ExitInstance, which returns 0 here: the user has
  // already seen the message, so it doesn't become an exit code.
  EXPECT_FALSE(app.InitInstance(argc, argv));
  EXPECT_EQ(app.ExitInstance(), 0);
  fw::MessageBox::SetHandler({});

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(L"Cannot open file: " + fw::Utf8ToWide(missing)), std::wstring::npos);
  // At least one record is asked for, not exactly one, so the message may be logged from more than
  // one place.
  EXPECT_EQ(test::LogLinesContaining("Cannot open file: " + missing).size() >= 1, true);
  // A user-interface run keeps code 0, so no exception log file is written.
  EXPECT_TRUE(app.CmdExceptionLogPath().empty());
}

TEST(DravelinAppSplash, ClosesAfterItsLifetimeEvenAcrossTheTickWrap) {
  struct Case {
    bool startHidden;
    // The command matters only for a hidden start: after 1500 ticks a hidden kFileDde start must
    // still wait, while the same command without hiding may close. Command 5 with hiding is held
    // to 15000.
    int shellCommand;
    // Unsigned 32-bit ticks, so the elapsed time is right across the wrap: 0x00000600 - 0xFFFFFF00
    // gives 0x700, which is 1792 and past 1500, while 0x00000100 - 0xFFFFFF00 gives 0x200, which
    // is 512 and too early.
    std::uint32_t start;
    std::uint32_t now;
    bool mayClose;
  };
  // Pairs of rows sit on each side of a limit, which is inclusive: 2499 - 1000 = 1499 keeps the
  // splash and 2500 - 1000 = 1500 releases it. Likewise 15999 gives 14999 and 16000 gives 15000.
  const Case cases[] = {
      {false, CDravelinApp::kFileNew, 1000, 2499, false},
      {false, CDravelinApp::kFileNew, 1000, 2500, true},
      {true, CDravelinApp::kFileNew, 1000, 2500, true},
      {true, CDravelinApp::kFileDde, 1000, 2500, false},
      {true, 5, 1000, 15999, false},
      {true, 5, 1000, 16000, true},
      {false, CDravelinApp::kFileDde, 1000, 2500, true},
      {false, CDravelinApp::kFileNew, 0xFFFFFF00u, 0x00000600u, true},
      {false, CDravelinApp::kFileNew, 0xFFFFFF00u, 0x00000100u, false},
  };
  for (const auto& c : cases) {
    const auto lifetime = CDravelinApp::SplashLifetime(c.startHidden, c.shellCommand);
    EXPECT_EQ(CDravelinApp::SplashMayClose(c.start, c.now, lifetime), c.mayClose)
        << c.startHidden << " " << c.shellCommand << " " << c.start << " " << c.now;
  }
}

// Counts the calls the exit makes. Readiness is fixed at construction and never changes, not even
// by waiting, so each test run has one clear case.
class FakeRasterizer : public app::RasterizerClient {
 public:
  explicit FakeRasterizer(bool ready) : ready_(ready) {}
  bool IsReady() const override { return ready_; }
  int WaitForReady() override {
    ++waits;
    return 0;
  }
  void SetSettings(const std::wstring& json) override { settings = json; }
  void Shutdown() override { ++shutdowns; }
  std::wstring settings;
  int waits = 0;
  int shutdowns = 0;

 private:
  bool ready_;
};

TEST_F(AppFixture, ExitWaitsOnlyForARasterizerThatBecameReady) {
  // Takes the place of the fixture's offscreen setting for this test; the earlier value comes back
  // when this object goes out of scope.
  test::EnvVar batch{"QT_QPA_PLATFORM", nullptr};
  for (const bool ready : {false, true}) {
    CAppCommon app;
    app.guiEnabled = false;
    // The test keeps its own shared reference, so the counters can still be read after the
    // application has let go of the client.
    auto rasterizer = std::make_shared<FakeRasterizer>(ready);
    app.SetRasterizerClient(rasterizer);
    EXPECT_EQ(app.ExitInstance(), 0);
    // A rasterizer that never came up is not waited for, as the exit could hang on it, but it is
    // told to shut down once in either case.
    EXPECT_EQ(rasterizer->waits, ready ? 1 : 0) << ready;
    EXPECT_EQ(rasterizer->shutdowns, 1) << ready;
  }
}

// Records the thread on which the document state is sent.
class StateRecordingApp : public CAppCommon {
 public:
  // The list's size gives the number of sends and its entries the threads. It has no lock, so it
  // is read only after the worker has been joined.
  void SendDocumentState() override { threads.push_back(std::this_thread::get_id()); }
  std::vector<std::thread::id> threads;
};

TEST_F(AppFixture, RasterizerOnlineStatusReachesTheAppOnTheMainThreadOnly) {
  StateRecordingApp app;
  int argc = 1;
  char* argv[] = {name_, nullptr};
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc, argv, false));
  // Three calls with different outcomes: only the exact online text leads to a send, a longer text
  // beginning the same way does not, and the exception is logged only.
  std::thread worker([] {
    app::OnRasterizerStatus(L"Rasterizer instance is online");
    app::OnRasterizerStatus(L"Rasterizer instance is online and more");
    app::OnRasterizerException(L"pool failed");
  });
  worker.join();
  // Checked after the join and before any pumping: an entry here would mean the state was sent
  // directly on the worker.
  EXPECT_TRUE(app.threads.empty());
  // Delivers the queued status on the calling thread, which is why the recorded id is compared
  // with this thread's.
  app.Framework()->PumpMessages();
  ASSERT_EQ(app.threads.size(), 1u);
  EXPECT_EQ(app.threads[0], std::this_thread::get_id());
  // Both status texts are logged, including the one that is not acted on.
  EXPECT_EQ(test::LogLinesContaining("OnRasterizerStatus").size(), 2u);
  EXPECT_EQ(test::LogLinesContaining("OnRasterizerException").size(), 1u);
}

TEST_F(AppFixture, ExitDeletesOnlyTheEmptyPlaceholderThisRunCreated) {
  test::EnvVar batch{"QT_QPA_PLATFORM", nullptr};
  struct Case {
    const char* name;
    std::string content;
    // Removal needs both conditions. The second row is empty but was there before, and the third
    // was created by the run but has content; each stays.
    bool createdByRun;
    bool remains;
  };
  const Case cases[] = {
      {"created-empty.qtv", "", true, false},
      {"existing-empty.qtv", "", false, true},
      {"created-saved.qtv", "saved", true, true},
  };
  for (const auto& c : cases) {
    const std::wstring path = tree_.WriteFile(c.name, c.content);
    CDravelinApp app;
    app.guiEnabled = false;
    // Set in all the cases, so the path alone must not be enough to delete a file; only
    // NoteCreatedPlaceholder marks it as made by this run.
    app.filepathInCreate = path;
    if (c.createdByRun) app.NoteCreatedPlaceholder(path);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(std::filesystem::exists(fw::ToPosixPath(path)), c.remains) << c.name;
  }
}

// createdravelin opens the case to create, making it as an empty file when missing; exit removes
// only that placeholder, and only while it is still empty.
TEST_F(AppFixture, CreateDravelinOpensThePlaceholderItMadeAndExitRemovesIt) {
  // With the Qt platform and both display variables cleared, the program finds nothing to show
  // windows on, although the fixture asked for the offscreen platform.
  test::EnvVar batch{"QT_QPA_PLATFORM", nullptr};
  test::EnvVar display{"DISPLAY", nullptr};
  test::EnvVar wayland{"WAYLAND_DISPLAY", nullptr};
  struct Case {
    const char* name;
    const char* content;  // null: no file before the run
    bool remains;
  };
  const Case cases[] = {
      {"new.qtv", nullptr, false}, {"kept.qtv", "", true}, {"full.qtv", "x", true}};
  for (const auto& c : cases) {
    // Null and empty differ: null only forms the path and leaves the file missing, while an empty
    // string writes a zero-length file that exists before the run.
    const std::wstring path = c.content ? tree_.WriteFile(c.name, c.content) : tree_.Path(c.name);
    // The strings own writable, terminated buffers for argv and must stay unchanged while the
    // pointers to them are in use.
    std::string arg0 = "embrix", word = "createdravelin", file = fw::WideToUtf8(path);
    char* argv[] = {arg0.data(), word.data(), file.data(), nullptr};
    int argc = 3;
    CDravelinApp app;
    EXPECT_FALSE(app.InitInstance(argc, argv)) << c.name;  // nothing to show without a display
    EXPECT_EQ(app.actionCode, 4096u) << c.name;
    // Looked at between start and exit, so it proves the placeholder was made while opening. The
    // check after the exit then shows the removal.
    EXPECT_TRUE(std::filesystem::exists(fw::ToPosixPath(path))) << c.name;
    // The path is part of the text, so records of the other cases are not counted.
    EXPECT_EQ(test::LogLinesContaining("Dravelin: " + file + " opened created").size(), 1u)
        << c.name;
    EXPECT_EQ(app.ExitInstance(), 0) << c.name;
    EXPECT_EQ(std::filesystem::exists(fw::ToPosixPath(path)), c.remains) << c.name;
  }
}

TEST_F(AppFixture, ACaseFileOnTheCommandLineOpensThroughTheTemplateWithoutADisplay) {
  test::EnvVar batch{"QT_QPA_PLATFORM", nullptr};
  test::EnvVar display{"DISPLAY", nullptr};
  test::EnvVar wayland{"WAYLAND_DISPLAY", nullptr};
  struct Case {
    const char* name;
    const char* content;
    int open;  // documents open after the start
  };
  // A zero-length file opens as a new case; words are no case file and open nothing.
  const Case cases[] = {{"empty.qtv", "", 1}, {"words.qtv", "plain words", 0}};
  for (const auto& c : cases) {
    const std::wstring path = tree_.WriteFile(c.name, c.content);
    std::string arg0 = "embrix", file = fw::WideToUtf8(path);
    char* argv[] = {arg0.data(), file.data(), nullptr};
    int argc = 2;
    CDravelinApp app;
    // False even when the document opened: the result tells whether there is a user interface to
    // run, so success is judged by the open documents instead.
    EXPECT_FALSE(app.InitInstance(argc, argv)) << c.name;
    EXPECT_EQ(test::LogLinesContaining("Opening document: " + file).size(), 1u) << c.name;
    // The failure record has to be present exactly when nothing opened. Its text names no file, so
    // the case that opens comes first and can't match a record left by the failing one.
    EXPECT_EQ(test::LogLinesContaining("Failure during ProcessShellCommand").size() > 0,
              c.open == 0)
        << c.name;
    // An ASSERT because front() on an empty document list would be undefined.
    ASSERT_EQ(app.OpenDocumentCount(), c.open) << c.name;
    if (c.open > 0) {
      EXPECT_EQ(app.DocTemplate()->Documents().front()->GetPathName(), path);
    }
    EXPECT_EQ(app.ExitInstance(), 0) << c.name;
    EXPECT_EQ(app.OpenDocumentCount(), 0) << c.name;
  }
}

TEST_F(AppFixture, ExitReturnsTheCommandExceptionCode) {
  test::EnvVar batch{"QT_QPA_PLATFORM", nullptr};
  // Called by hand since this test skips InitInstance, and the record checked at the end needs a
  // log to go to.
  CAppCommon::InitLogging();
  CDravelinApp app;
  app.guiEnabled = false;
  app.cmdExceptionCode = app::cmdcode::kActionFailed;
  // Compared with the number itself, so a changed value of the constant is noticed as well.
  EXPECT_EQ(app.ExitInstance(), 1702);
  EXPECT_EQ(test::LogLinesContaining("Exiting with our internal exception code: 1702").size(), 1u);
}

// A file that can't be opened gives an empty string, so the searches in the caller fail and print
// what was read.
std::string ReadAll(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(AppFixture, CommandExceptionLogCarriesTheRunsCodeBesideTheRunLog) {
  CAppCommon::InitLogging();
  CAppCommon app;
  app.cmdExceptionCode = 1701;
  ::testing::internal::CaptureStdout();
  // The second argument asks for the messages on standard output too. There they appear as given,
  // after a blank line, while the file holds them escaped.
  EXPECT_TRUE(app.WriteCmdExceptionLog({L"first <one>", L"second"}, true));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nfirst <one>\nsecond\n");
  const std::wstring path = app.CmdExceptionLogPath();
  const std::filesystem::path file = fw::ToPosixPath(path);
  // The file goes into the parent of the log folder, not into the folder itself.
  EXPECT_EQ(file, fw::ToPosixPath(Log::GetLogger().Folder()).parent_path() / "CmdException.xml");
  const std::string xml = ReadAll(path);
  EXPECT_NE(xml.find("<Code>1701</Code>"), std::string::npos) << xml;
  // The LogFile element holds the path of this very file.
  EXPECT_NE(xml.find("<LogFile>" + file.string() + "</LogFile>"), std::string::npos) << xml;
  // The "<" in the first message must be stored as an entity, or the document would no longer
  // parse. The position check keeps the messages in the order they were passed.
  EXPECT_LT(xml.find("<Message>first &lt;one"), xml.find("<Message>second</Message>")) << xml;

  // Without a code nothing is written and no path is kept.
  std::filesystem::remove(file);
  app.cmdExceptionCode = 0;
  EXPECT_FALSE(app.WriteCmdExceptionLog({L"third"}, false));
  // The path kept from the first write must be cleared as well, or a later reader would be sent to
  // a file that is gone.
  EXPECT_TRUE(app.CmdExceptionLogPath().empty());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AppFixture, RecentFoldersKeepThreeDistinctFoldersNewestFirst) {
  CAppCommon app;
  const std::wstring a = tree_.MakeDir("a"), b = tree_.MakeDir("b"), c = tree_.MakeDir("c"),
                     d = tree_.MakeDir("d");
  EXPECT_TRUE(app.AddRecentFolder(a));
  // False means the list was left alone. A trailing separator and a detour through another folder
  // are both reduced to the folder already stored, and an empty path, a missing folder and a plain
  // file are refused.
  EXPECT_FALSE(app.AddRecentFolder(a + L"\\"));
  EXPECT_FALSE(app.AddRecentFolder(tree_.Path("b/../a")));
  EXPECT_FALSE(app.AddRecentFolder(L""));
  EXPECT_FALSE(app.AddRecentFolder(tree_.Path("missing")));
  EXPECT_FALSE(app.AddRecentFolder(tree_.WriteFile("file.txt", "x")));
  EXPECT_TRUE(app.AddRecentFolder(b));
  EXPECT_TRUE(app.AddRecentFolder(c));
  // The fourth distinct folder pushes out the oldest: a, then b a, then c b a, then d c b.
  EXPECT_TRUE(app.AddRecentFolder(d));
  const auto list = app.GetRecentFolders();
  // Entries are stored with a trailing backslash even though the paths were passed in without one.
  const std::vector<std::wstring> expected{d + L"\\", c + L"\\", b + L"\\"};
  EXPECT_EQ(std::vector<std::wstring>(list.begin(), list.end()), expected);
}

TEST_F(AppFixture, RecentFoldersAreSavedAtExitAndLoadedAtStart) {
  test::EnvVar batch{"QT_QPA_PLATFORM", nullptr};
  const std::wstring a = tree_.MakeDir("a");
  {
    CAppCommon app;
    app.guiEnabled = false;
    // The first object also loads before it adds, so the exit writes a list that began from the
    // stored state.
    app.InitRegistry();
    ASSERT_TRUE(app.AddRecentFolder(a));
    EXPECT_EQ(app.ExitInstance(), 0);
  }
  // A second object, made after the first one's scope has ended, can know the folder only from
  // what was saved on disk.
  CAppCommon app;
  app.InitRegistry();
  const auto list = app.GetRecentFolders();
  EXPECT_EQ(std::vector<std::wstring>(list.begin(), list.end()),
            std::vector<std::wstring>{a + L"\\"});
  EXPECT_TRUE(std::filesystem::exists(tree_.Root() / "Pyrelta 8.0" / "RecentFolders.ini"));
}

TEST(StartupWorker, RunsItsWorkOnlyAfterResume) {
  // Atomic because the worker thread writes it while this thread may be reading it.
  std::atomic<bool> ran{false};
  app::StartupWorker worker([&] { ran = true; });
  // Gives a worker that wrongly starts by itself time to be noticed. A slow machine can hide such
  // a start but cannot make a correct worker fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(ran);
  // Must come before Join, as the work does not begin until then.
  worker.Resume();
  worker.Join();
  EXPECT_TRUE(ran);
}

// A shape that only has a bounding rect.
class BoxShape : public kShape {
 public:
  explicit BoxShape(const LRect& rect) : rect_(rect) {}
  [[nodiscard]] LRect Qry_BoundRect() const override { return rect_; }

 private:
  LRect rect_;
};

// The started program has the editor core's services: shapes copied from a layer reach its
// clipboard under the private shapes format and as a picture.
TEST_F(AppFixture, CopiedShapesReachTheStartedProgramsClipboard) {
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  // The pointer form of the cast gives null when other services are installed, which the next
  // check reports; the reference form would throw.
  auto* services = dynamic_cast<HeadlessEditorServices*>(&EditorServices::Get());
  ASSERT_NE(services, nullptr);

  kDrawing drawing(L"Diagram 1", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  kLayer* layer = drawing.AddLayer(std::make_unique<kLayer>(L"Symbols"));
  // The returned id selects what is copied below. The second shape gets no such use, so the
  // selection is a real part of the layer and not all of it.
  const std::int32_t a = layer->AddShape(std::make_unique<BoxShape>(LRect{0, 100, 100, 0}), 1);
  layer->AddShape(std::make_unique<BoxShape>(LRect{200, 100, 300, 0}), 1);
  SDC dc;
  // The device context has to carry the drawing's scale before the copy, since the picture is made
  // through it.
  dc.scale = drawing.Qry_Scale();
  layer->Manager().CopyShapesBitmap(dc, drawing, L"Symbols", {a});
  const auto items = services->Qry_Clipboard();
  const kGlobals* globals = kGlobalOptions::Current();
  ASSERT_NE(globals, nullptr);
  bool data = false;
  bool picture = false;
  for (const ClipboardItem& item : items) {
    // The results are gathered with |= so that one matching item is enough and later items do not
    // undo it. The size limits are strict, so an item that is empty or exactly at the limit does
    // not count.
    data |= item.format == globals->clipboardFormats[1] && item.data.size() > 24;
    picture |= item.format == EditorServices::kDibFormat && item.data.size() > 40;
  }
  EXPECT_EQ(globals->clipboardFormats[1], L"QTV163_Shape");
  EXPECT_TRUE(data);
  EXPECT_TRUE(picture);

  // Closing before Run lets the loop end by itself without a timer, and the exit still follows the
  // usual order of close, run, exit.
  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
}

// The started program reads figure, drawing and workbook records: start-up makes their classes
// known to archives.
TEST_F(AppFixture, StartedProgramReadsFigureRecords) {
  CDravelinApp app;
  char* argv[] = {name_, nullptr};
  int argc = 1;
  ASSERT_TRUE(app.InitInstance(argc, argv));
  for (const char* name : {"kFigure",
                           "outlineFigure",
                           "olLn",
                           "olArc",
                           "olPolyArc",
                           "kIntersectColl",
                           "kSingleIntersectColl",
                           "closedFigure",
                           "cfWrap",
                           "cfRect",
                           "cfSq",
                           "cfPolyg",
                           "cfCirc",
                           "cfEllip",
                           "cfRndRect",
                           "cfCrossWalk",
                           "kCfWrap",
                           "kDrawing",
                           "kLayer",
                           "kWrkBk",
                           "kRSymb",
                           "kIcon",
                           "kNavItem",
                           "kLinkSymb",
                           "kCustomListMarker",
                           "flLine",
                           "flElement",
                           "flInline",
                           "kFormLayout"}) {
    // Looked up by name because a stored record identifies its class that way. A class that was
    // not made known at start-up could not be found when a file is read.
    const fw::RuntimeClass* cls = fw::FindRuntimeClass(name);
    ASSERT_NE(cls, nullptr) << name;
    // A registered class without a create function could be found but no object could be made from
    // it.
    EXPECT_NE(cls->create, nullptr) << name;
  }
  app.MainWindow()->Close();
  app.Run();
  EXPECT_EQ(app.ExitInstance(), 0);
}

// Once the start-up has joined the symbol library's worker, the model asks the application's
// manager: a symbol built from its drawing takes the shipped entry's text. The answers go with the
// application object.
TEST_F(AppFixture, StartedProgramGivesTheModelTheLibrarysSymbolTexts) {
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  // Built before the application and kept after it, so the same drawing can be asked while the
  // library is there and again when it is gone.
  kDrawing drawing(L"north-arrow", scale);
  kLayer* layer = drawing.AddLayer(std::wstring(L"Symbol"));
  // The placed symbol takes the layer's path and its label from the layer's symbol text.
  layer->SetProperty(kDrawing::kPropSymbolPath,
                     L"QTV\\Incident\\Symbols\\Arrows\\North Arrow\\north-arrow.qtv");
  layer->SetProperty(kShape::kPropSymbolText, L"Arrow");
  layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 100), 0);
  // Makes a new symbol on each call, so the text is looked up afresh every time. It is returned as
  // a copy because the symbol dies here, and "(none)" keeps a missing symbol or text apart from an
  // empty one.
  const auto placedText = [&] {
    const std::unique_ptr<kShape> symbol = drawing.AddSymbol(scale);
    const ksText* text = symbol ? symbol->GetStyle().Qry_Text() : nullptr;
    return text ? text->TheText : std::wstring(L"(none)");
  };
  {
    CDravelinApp app;
    char* argv[] = {name_, nullptr};
    int argc = 1;
    ASSERT_TRUE(app.InitInstance(argc, argv));
    // A library that did not load would make the next check fail for a less obvious reason, so the
    // test stops here.
    ASSERT_TRUE(app.SymbolMgr().IsLoaded());
    // The shipped entry for the layer's path wins over the layer's own "Arrow".
    EXPECT_EQ(placedText(), L"N");
    // The placed symbol the layer makes is stored and read back as one.
    const std::unique_ptr<kShape> symbol = drawing.AddSymbol(scale);
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->IsKindOf("kRSymb"));
    fw::MemoryArchiveStream stored;
    {
      // The archive is closed and its scope ended before the data is taken, so nothing is left
      // unwritten in it.
      fw::Archive archive(stored, fw::Archive::Mode::kStore);
      archive.WriteObject(symbol.get());
      archive.Close();
    }
    // The reading stream only views these bytes, so they must stay alive until the object has been
    // read.
    const std::vector<std::uint8_t> bytes = stored.TakeData();
    fw::SpanArchiveStream read{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(read, fw::Archive::Mode::kLoad);
    const std::unique_ptr<kShape> again = archive.ReadObjectAs<kShape>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsKindOf("kRSymb"));
    EXPECT_EQ(again->Qry_BoundRect(), symbol->Qry_BoundRect());
    app.MainWindow()->Close();
    app.Run();
    EXPECT_EQ(app.ExitInstance(), 0);
  }
  // An answer left behind would refer to the manager of a destroyed application.
  EXPECT_FALSE(SymbolHooks::Get().displayText);
  // The same drawing now gives the layer's own text, which shows that "N" came from the library on
  // request and was never written into the drawing.
  EXPECT_EQ(placedText(), L"Arrow");
}

}  // namespace
}  // namespace app_dravelin_app_test
