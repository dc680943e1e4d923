// The logging step of start-up: the per-run file under the per-user data folder.
#include "app/AppCommon.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>
#include <filesystem>
#include <regex>

#include "foundation/Log.h"
#include "fw/core/AppInfo.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace app_app_common_test {
namespace {

// Runs the logging and globals steps of start-up with the per-user data folder pointed into a
// temporary tree, then reads the log files left on disk. The first test stays in this process and
// finds its file through the logger. The second lets InitGlobals end a child process, whose logger
// cannot be asked afterwards, so it searches the log folder instead.
TEST(AppCommonInitLogging, WritesTheRunLogUnderTheDataFolder) {
  test::TempTree tree;
  setenv("XDG_CONFIG_HOME", fw::WideToUtf8(tree.Path("data")).c_str(), 1);
  fw::AppInfo::SetName(L"embrix");
  ASSERT_TRUE(CAppCommon::InitLogging());

  const std::filesystem::path file = fw::ToPosixPath(Log::GetLogger().Folder());
  EXPECT_EQ(file.parent_path(), tree.Root() / "data" / "Pyrelta 8.0" / "logs");
  // The time is matched by its form only, but the process id must be the exact number; it keeps
  // runs that start in the same second apart.
  const std::regex name("tmp-embrix \\d{4}-\\d{2}-\\d{2} \\d{2}\\.\\d{2}\\.\\d{2} " +
                        std::to_string(getpid()) + "\\.log");
  EXPECT_TRUE(std::regex_match(file.filename().string(), name)) << file;

  const auto lines = test::ReadLogLines();
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[1], std::string(79, '-'));
  EXPECT_EQ(lines[3], "Application          : embrix");
  const auto done = test::LogLinesContaining("Log initialization complete");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(std::regex_match(done[0], std::regex("\\[INF \\] \\[[0-9:.]{15}\\] \\[[0-9:]{8}\\] "
                                                   "CAppCommon::InitLogging \\(AppCommon:\\d+\\) "
                                                   "Log initialization complete")))
      << done[0];
  EXPECT_EQ(test::LogLinesContaining("Memory Report: Application Startup").size(), 1u);
  // Detail records of unlisted files stay out; severities 6 to 14 are on.
  EXPECT_FALSE(Log::GetLogger().IsEnabled(5, __FILE__));
  EXPECT_TRUE(Log::GetLogger().IsEnabled(14, __FILE__));
}

TEST(AppCommonInitGlobals, EndsWithCodeOneWithoutAnyProfile) {
  test::TempTree tree;
  setenv("XDG_CONFIG_HOME", fw::WideToUtf8(tree.Path("data")).c_str(), 1);
  // The program folder is new and empty, so it offers no profile. Both variables are set before
  // EXPECT_EXIT so that its child process sees them.
  setenv("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree.MakeDir("program")).c_str(), 1);
  // InitGlobals is expected to end the process itself. If it returned, exit(0) would give the
  // wrong code and the test would fail.
  EXPECT_EXIT(
      {
        CAppCommon app;
        CAppCommon::InitLogging();
        app.InitGlobals();
        std::exit(0);
      },
      testing::ExitedWithCode(1), "");
  // The file name holds the child's process id, which is not known here, so each file in the
  // folder is read.
  const auto logs =
      std::filesystem::directory_iterator(tree.Root() / "data" / "Pyrelta 8.0" / "logs");
  std::vector<std::string> fatal;
  for (const auto& entry : logs) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.find("Unable to initialize global variables - Exiting...") != std::string::npos) {
        fatal.push_back(line);
      }
    }
  }
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_EQ(fatal[0].rfind("[FTL ] ", 0), 0u);
  EXPECT_NE(fatal[0].find("] CAppCommon::InitGlobals (AppCommon:"), std::string::npos);
}

}  // namespace
}  // namespace app_app_common_test
