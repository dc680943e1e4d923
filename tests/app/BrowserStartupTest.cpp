// The embedded browser's start-up and shut-down over recording browser services: the order of the
// calls, the runtime's settings from the globals, the log and the profile, the developer-only
// debugging port, a resource database or runtime that fails, the document state and the
// shut-down after everything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "app/BrowserServices.h"
#include "app/support/RecordingBrowser.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_browser_startup_test {
namespace {

// Runs the application's browser start-up and exit against services that only record what they are
// told, then checks the record, the log and the message boxes. The fixture installs a factory
// whose products all write into one shared record, so a test can still read it after the
// application object has gone. Start has to run before InitCef, because it puts the profile and
// the globals in place that the start-up turns into settings. The failure tests plant an error in
// the record first and look at where the sequence stops. The last test stops after Start, since
// the choice of framework is already made by then.
constexpr const char* kScope = "CAppCommon::InitCef";

// The message box handler, the services factory and the profile path are process-wide, so the
// fixture sets them for one test and clears them again in TearDown.
class BrowserStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers OK at once, so a box never waits for a user, and keeps text and flags at the same
    // index in two lists.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      shown.push_back(text);
      shownFlags.push_back(flags);
      return fw::kIdOk;
    });
    // Counts how often services are asked for; each product gets the same record, which therefore
    // outlives any of them.
    app::SetBrowserServicesFactory([this]() -> std::unique_ptr<app::BrowserServices> {
      ++made;
      return std::make_unique<test::RecordingBrowser>(record);
    });
  }
  // Both callbacks hold a pointer to this fixture and would dangle if they stayed installed. An
  // application local to the test body is destroyed before this runs, so its own shut-down still
  // finds them.
  void TearDown() override {
    app::SetBrowserServicesFactory({});
    fw::MessageBox::SetHandler({});
    fw::Profile::SetPath(L"");
  }

  // An application with the given profile, the batch event loop and message boxes shown
  // through the handler.
  void Start(CAppCommon& app, const std::string& profile = "") {
    // The profile is written and selected before InitInstance, so the whole run reads the test's
    // values and not those of an earlier test.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", profile));
    // The qualified name calls this class's own InitInstance without virtual dispatch. ASSERT_TRUE
    // needs a function that returns void, so Start can't hand back a result.
    ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
    app.guiEnabled = true;
    kGlobals& globals = app.GetGlobals().Globals();
    globals.messageDisplay = 1;
    // Name and version come back joined in the document title: "Pyrelta", "8" and "0" give
    // "Pyrelta 8.0".
    globals.productName = L"Pyrelta";
    globals.majorVersion = L"8";
    globals.minorVersion = L"0";
    // The user folder is expected again as the browser's cache path, the system folder as the
    // place of the resource database.
    globals.userDataFolder = tree_.MakeDir("user/Pyrelta 8.0");
    globals.systemFolder = tree_.MakeDir("program/System");
  }

  // Has to stay ahead of config_, whose initialiser asks it for the root folder; members are
  // initialised in the order they are declared.
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  // Null stands for an unset variable, so a platform set in the surrounding environment does not
  // influence the tests.
  test::EnvVar platform_{"QT_QPA_PLATFORM", nullptr};
  // Six letters and the terminating zero. It is a writable array because argv holds pointers to
  // non-const char, and argv ends with a null entry as it does in main.
  char name_[7] = "embrix";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::shared_ptr<test::BrowserRecord> record = std::make_shared<test::BrowserRecord>();
  int made = 0;
  std::vector<std::wstring> shown;
  std::vector<unsigned> shownFlags;
};

TEST_F(BrowserStartupTest, StartUpCallsTheServicesInOrderAndTheExitShutsThemDownLast) {
  // Declared outside the inner scope, so the capture also covers what is logged while the
  // application is destroyed.
  test::LogCapture log;
  {
    CAppCommon app;
    Start(app, "[User]\nLocale=de-DE\n");
    // Before the start-up there is no browser to tell.
    app.SendDocumentState();
    ASSERT_TRUE(app.InitCef());
    // The whole list is compared, so an extra call or a changed order fails as well: the runtime
    // needs its process handler first, and the database comes last.
    EXPECT_EQ(record->calls,
              (std::vector<std::string>{"CreateProcessHandler", "StartRuntime",
                                        "CreateBrowserHandler", "OpenResourceDatabase"}));
    const kGlobals& globals = app.GetGlobals().Globals();
    EXPECT_EQ(record->proxy, L"System");
    EXPECT_EQ(record->settings.cachePath, fw::ToPosixPath(globals.userDataFolder));
    EXPECT_EQ(record->settings.locale, L"de-DE");
    // Beside the program's own log, named after it.
    const std::filesystem::path programLog = fw::ToPosixPath(Log::GetLogger().Folder());
    EXPECT_EQ(record->settings.logFile.parent_path(), programLog.parent_path());
    EXPECT_EQ(record->settings.logFile.filename().string(),
              programLog.stem().string() + "_cef.log");
    // The profile sets only the locale, so severity 2 and port 0 are the defaults.
    EXPECT_EQ(record->settings.logSeverity, 2);
    EXPECT_EQ(record->settings.debugPort, 0);
    EXPECT_EQ(record->database, tree_.Root() / "program/System/editor_resource_prod.db");
    EXPECT_FALSE(record->nonDefault);
    EXPECT_EQ(log.Count(Log::kInf, kScope,
                        "Opening resource database:" +
                            (tree_.Root() / "program/System/editor_resource_prod.db").string()),
              1);
    // These services make no rasterizer client: the pool's step says so and start-up goes on.
    EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed to create the rasterizer pool"), 1);
    // Together with the count above, this proves that the pool's message is the only error of the
    // start-up.
    EXPECT_EQ(log.CountSeverity(Log::kErr), 1);
    EXPECT_TRUE(shown.empty());

    // The same call that had no effect before InitCef now delivers exactly one state.
    app.SendDocumentState();
    ASSERT_EQ(record->states.size(), 1u);
    EXPECT_FALSE(record->states[0].modified);
    EXPECT_EQ(record->states[0].title, L"Pyrelta 8.0");
    EXPECT_EQ(record->states[0].prompt, L"Document has unsaved changes");

    EXPECT_EQ(app.ExitInstance(), 0);
    // Besides being the last call recorded, the shut-down has to fall between two points of the
    // exit sequence, which the two flags mark.
    EXPECT_EQ(record->calls.back(), "Shutdown");
    EXPECT_TRUE(record->shutdownAfterInitiating);
    EXPECT_TRUE(record->shutdownBeforeCompleted);
    // Nothing reaches the services once they are shut down.
    app.SendDocumentState();
    EXPECT_EQ(record->states.size(), 1u);
  }
  // Counted after the destructor has run: ExitInstance already shut the services down, and the
  // destructor must not do it a second time.
  EXPECT_EQ(std::count(record->calls.begin(), record->calls.end(), "Shutdown"), 1);
  EXPECT_EQ(made, 1);
  // The searched text is the common beginning of the "not installed" and "not available" messages,
  // so one search rules out both.
  EXPECT_TRUE(test::LogLinesContaining("Browser runtime: not").empty());
}

// Each case is a complete run, from a fresh application with its own profile to the exit. The
// settings that a profile leaves out must come back as the defaults of the first case.
TEST_F(BrowserStartupTest, ProfileValuesReachTheSettingsAndTheDatabaseName) {
  struct Case {
    const char* name;
    std::string profile;
    std::wstring proxy;
    int logSeverity;
    // The port the profile asks for, and the warning that refuses it; empty when none.
    int debugPort;
    std::string refused;
    std::string database;
    bool nonDefault;
  };
  const std::string developerOnly = "refused: remote debugging is for developer builds only";
  const std::string notAPort = "refused: not a port number";
  // The shipped database name is recognised whatever its letter case, yet the path keeps the
  // letters of the profile. Port 70000 lies above 65535, the highest TCP port; a developer build
  // refuses it for that reason, while other builds refuse it like any port, with the
  // developer-only text.
  const std::vector<Case> cases = {
      {"defaults", "", L"System", 2, 0, "", "editor_resource_prod.db", false},
      {"the shipped name in other letter case",
       "[CEFSettings]\nLogSeverity=4\nEditorResourceDB=EDITOR_Resource_Prod.DB\n"
       "[MapSettings]\nProxyServer=Disabled\n",
       L"Disabled", 4, 0, "", "EDITOR_Resource_Prod.DB", false},
      {"another database and a proxy address",
       "[CEFSettings]\nEditorResourceDB=editor_resource_test.db\n"
       "[MapSettings]\nProxyServer=user:pw@proxy.example:3128\n",
       L"user:pw@proxy.example:3128", 2, 0, "", "editor_resource_test.db", true},
      {"a debugging port", "[CEFSettings]\nDebugPort=9222\n", L"System", 2, 9222,
       app::IsDeveloperBuild() ? "" : "DebugPort 9222 " + developerOnly, "editor_resource_prod.db",
       false},
      {"no port number", "[CEFSettings]\nDebugPort=70000\n", L"System", 2, 0,
       "DebugPort 70000 " + (app::IsDeveloperBuild() ? notAPort : developerOnly),
       "editor_resource_prod.db", false},
  };
  // All cases share one record, so it is emptied first; otherwise calls and settings of the
  // previous case would still be in it.
  for (const Case& c : cases) {
    *record = test::BrowserRecord{};
    test::LogCapture log;
    CAppCommon app;
    Start(app, c.profile);
    ASSERT_TRUE(app.InitCef()) << c.name;
    EXPECT_EQ(record->proxy, c.proxy) << c.name;
    EXPECT_EQ(record->settings.logSeverity, c.logSeverity) << c.name;
    // A refused port leaves the setting at 0. For 9222 that means 9222 in a developer build and 0
    // elsewhere; for 70000 it is 0 in both.
    EXPECT_EQ(record->settings.debugPort, c.refused.empty() ? c.debugPort : 0) << c.name;
    // The count on the bare word shows that there is one warning at most, and the next check that
    // it has the right text.
    EXPECT_EQ(log.Count(Log::kWrn, kScope, "DebugPort"), c.refused.empty() ? 0 : 1) << c.name;
    if (!c.refused.empty()) {
      EXPECT_EQ(log.Count(Log::kWrn, kScope, c.refused), 1) << c.name;
    }
    EXPECT_EQ(record->database, tree_.Root() / "program/System" / c.database) << c.name;
    EXPECT_EQ(record->nonDefault, c.nonDefault) << c.name;
    EXPECT_EQ(app.ExitInstance(), 0) << c.name;
  }
  // Whatever the profile says, the port is only ever served on the loopback address.
  EXPECT_EQ(app::BrowserSettings::kDebugHost, "127.0.0.1");
}

TEST_F(BrowserStartupTest, ResourceDatabaseThatDoesNotOpenIsShownAndLoggedAndStopsTheStartUp) {
  // Has to be set before InitCef, since the services report the error from the record when the
  // database is opened.
  record->databaseError = "file is not a database";
  test::LogCapture log;
  CAppCommon app;
  Start(app);
  EXPECT_FALSE(app.InitCef());
  // No Shutdown yet: a failed start-up leaves that to the exit, as the end of this test shows.
  EXPECT_EQ(record->calls.back(), "OpenResourceDatabase");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], L"file is not a database");
  // The mask keeps only the icon bits of the flags, so the choice of buttons does not matter here.
  EXPECT_EQ(shownFlags[0] & 0xF0u, static_cast<unsigned>(fw::kMbIconError));
  EXPECT_EQ(
      log.Count(Log::kErr, kScope, "Failed to open the resource database:file is not a database"),
      1);
  // Nothing of the rasterizer is attempted.
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed to create the rasterizer pool"), 0);
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(record->calls.back(), "Shutdown");
}

TEST_F(BrowserStartupTest, RuntimeThatDoesNotStartStopsTheStartUpAndStillShutsDown) {
  record->runtimeStarts = false;
  test::LogCapture log;
  {
    CAppCommon app;
    Start(app);
    EXPECT_FALSE(app.InitCef());
    // The browser handler and the database are never reached. Unlike a database error, this
    // failure is only logged and shows no box.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"CreateProcessHandler", "StartRuntime"}));
    EXPECT_EQ(log.Count(Log::kErr, kScope, "The browser runtime did not start"), 1);
    EXPECT_TRUE(shown.empty());
    // The application object goes without its exit sequence: the services still shut down.
  }
  EXPECT_EQ(record->calls.back(), "Shutdown");
  EXPECT_EQ(std::count(record->calls.begin(), record->calls.end(), "Shutdown"), 1);
}

TEST_F(BrowserStartupTest, WithoutServicesTheStartUpSaysSoOnceAndTheRunGoesOn) {
  // Replaces the factory of SetUp with an empty one, which is how a process without browser
  // services looks to the application.
  app::SetBrowserServicesFactory({});
  test::LogCapture log;
  CAppCommon app;
  Start(app);
  EXPECT_FALSE(app.InitCef());
  EXPECT_EQ(log.Count(Log::kInf, kScope, "Browser runtime: not installed in this process"), 1);
  app.SendDocumentState();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(test::LogLinesContaining("Browser runtime: not available").empty());
  EXPECT_TRUE(test::LogLinesContaining("Opening resource database").empty());
}

TEST_F(BrowserStartupTest, RunWithoutAUserInterfaceMakesItsQtApplicationOffscreenForTheBrowser) {
  struct Case {
    const char* name;
    bool services;
    const char* platform;
    // Whether the framework is a Qt application, and the platform it was made on.
    bool qt;
    const char* platformAfter;
  };
  const std::vector<Case> cases = {
      {"browser, no platform set", true, nullptr, true, "offscreen"},
      {"browser, a display's platform set", true, "xcb", true, "offscreen"},
      {"no browser", false, nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    // Overrides the fixture's setting for one case. It is declared before the application and so
    // is restored only after that has gone.
    test::EnvVar platform{"QT_QPA_PLATFORM", c.platform};
    // Nothing in the loop puts the factory back, so cases without services have to stay at the end
    // of the table.
    if (!c.services) app::SetBrowserServicesFactory({});
    CAppCommon app;
    Start(app);
    ASSERT_NE(app.Framework(), nullptr) << c.name;
    EXPECT_EQ(app.Framework()->HasUi(), c.qt) << c.name;
    const char* now = std::getenv("QT_QPA_PLATFORM");
    // A string can't be built from a null pointer, so an unset variable gets a text of its own,
    // which also tells it apart from an empty one.
    EXPECT_EQ(now == nullptr ? std::string("(unset)") : std::string(now),
              c.platformAfter == nullptr ? std::string("(unset)") : std::string(c.platformAfter))
        << c.name;
    EXPECT_EQ(app.ExitInstance(), 0) << c.name;
  }
}

}  // namespace
}  // namespace app_browser_startup_test
