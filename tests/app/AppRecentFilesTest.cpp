// The application's recent-file list: order, doubles (letter case counts), the ten-entry limit,
// the key file kept between runs, the document host's additions and the recent-file commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "app/AppDocumentHost.h"
#include "app/RecentFileList.h"
#include "fw/core/Profile.h"
#include "fw/ui/WindowMessages.h"
#include "resources/CommandIds.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace app_app_recent_files_test {
namespace {

namespace msg = fw::ui::msg;

std::vector<std::wstring> EntriesOf(const app::RecentFileList& list) {
  std::vector<std::wstring> entries;
  for (int position = 0; position < list.Size(); ++position) entries.push_back(list.At(position));
  return entries;
}

class AppRecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::Profile::SetPath(tree_.WriteFile("app.ini", "")); }
  void TearDown() override { fw::Profile::SetPath(L""); }

  std::wstring KeyPath() const { return (tree_.Root() / "keys" / "RecentFiles.ini").wstring(); }

  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar platform_{"QT_QPA_PLATFORM", nullptr};
};

TEST_F(AppRecentFilesTest, AddKeepsNewestFirstWithoutDoubles) {
  struct Case {
    const char* name;
    std::vector<std::wstring> added;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      {"newest first", {L"C:\\a.tvd", L"C:\\b.tvd"}, {L"C:\\b.tvd", L"C:\\a.tvd"}},
      {"an equal path moves to the front",
       {L"C:\\a.tvd", L"C:\\b.tvd", L"C:\\a.tvd"},
       {L"C:\\a.tvd", L"C:\\b.tvd"}},
      {"paths differing in letter case are two files",
       {L"/cases/A.tvd", L"/cases/b.tvd", L"/cases/a.tvd"},
       {L"/cases/a.tvd", L"/cases/b.tvd", L"/cases/A.tvd"}},
      {"empty paths are not kept", {L"C:\\a.tvd", L""}, {L"C:\\a.tvd"}},
  };
  for (const Case& c : cases) {
    app::RecentFileList list;
    for (const auto& path : c.added) list.Add(path);
    EXPECT_EQ(EntriesOf(list), c.expected) << c.name;
  }
}

TEST_F(AppRecentFilesTest, KeepsTenEntriesAndTheirOrderBetweenRuns) {
  std::vector<std::wstring> expected;
  {
    app::RecentFileList list;
    ASSERT_TRUE(list.Load(KeyPath()));
    for (int i = 0; i < 12; ++i) list.Add(L"/cases/case" + std::to_wstring(i) + L".tvd");
    for (int i = 11; i >= 2; --i) expected.push_back(L"/cases/case" + std::to_wstring(i) + L".tvd");
    EXPECT_EQ(EntriesOf(list), expected);
    list.Remove(3);
    list.Remove(-1);
    list.Remove(9);
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(EntriesOf(list), expected);
  }
  app::RecentFileList reloaded;
  ASSERT_TRUE(reloaded.Load(KeyPath()));
  EXPECT_EQ(EntriesOf(reloaded), expected);
  EXPECT_EQ(reloaded.At(9), L"");
  EXPECT_EQ(reloaded.At(-1), L"");
}

TEST_F(AppRecentFilesTest, LongPathsAreKeptWhole) {
  const std::wstring path = L"/cases/" + std::wstring(400, L'x') + L".tvd";
  {
    app::RecentFileList list;
    ASSERT_TRUE(list.Load(KeyPath()));
    list.Add(path);
  }
  app::RecentFileList reloaded;
  ASSERT_TRUE(reloaded.Load(KeyPath()));
  EXPECT_EQ(EntriesOf(reloaded), std::vector<std::wstring>{path});
}

// An application whose opens are recorded; paths in failing open nothing.
class OpeningApp : public CAppCommon {
 public:
  bool OpenDocumentFile(const std::wstring& path, bool addToRecentFiles) override {
    opened.push_back({path, addToRecentFiles});
    if (failing == path) return false;
    if (addToRecentFiles) AddToRecentFileList(path);
    return true;
  }
  struct Open {
    std::wstring path;
    bool addToRecentFiles;
    bool operator==(const Open&) const = default;
  };
  std::vector<Open> opened;
  std::wstring failing;
};

TEST_F(AppRecentFilesTest, TheApplicationKeepsItsListInTheUsersKeyFile) {
  {
    CAppCommon app;
    app.LoadRecentFileList();
    app::AppDocumentHost host;
    host.AddToRecentFiles(L"/cases/one.tvd");
    host.AddToRecentFiles(L"/cases/two.tvd");
    EXPECT_EQ(EntriesOf(app.RecentFiles()),
              (std::vector<std::wstring>{L"/cases/two.tvd", L"/cases/one.tvd"}));
  }
  CAppCommon next;
  next.LoadRecentFileList();
  EXPECT_EQ(EntriesOf(next.RecentFiles()),
            (std::vector<std::wstring>{L"/cases/two.tvd", L"/cases/one.tvd"}));
}

TEST_F(AppRecentFilesTest, RecentFileCommandsOpenTheirEntry) {
  char name[] = "embrix";
  char* argv[] = {name, nullptr};
  int argc = 1;
  OpeningApp app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc, argv, false));
  app.LoadRecentFileList();
  for (const wchar_t* path : {L"/c/a.tvd", L"/c/b.tvd", L"/c/c.tvd"}) app.AddToRecentFileList(path);
  // c, b, a
  const auto send = [&app](unsigned id) {
    return app.Framework()->SendMessage(&app, msg::kCommand, msg::MakeWParam(id, 0));
  };

  EXPECT_NE(send(ids::commands::kRecentFileFirst + 2), 0);
  EXPECT_EQ(app.opened, (std::vector<OpeningApp::Open>{{L"/c/a.tvd", true}}));
  EXPECT_EQ(EntriesOf(app.RecentFiles()),
            (std::vector<std::wstring>{L"/c/a.tvd", L"/c/c.tvd", L"/c/b.tvd"}));

  // Past the list's end: handled, nothing opened.
  app.opened.clear();
  EXPECT_NE(send(ids::commands::kRecentFileLast), 0);
  EXPECT_TRUE(app.opened.empty());

  // An entry that no longer opens leaves the list.
  app.failing = L"/c/c.tvd";
  EXPECT_NE(send(ids::commands::kRecentFileFirst + 1), 0);
  EXPECT_EQ(app.opened, (std::vector<OpeningApp::Open>{{L"/c/c.tvd", true}}));
  EXPECT_EQ(EntriesOf(app.RecentFiles()), (std::vector<std::wstring>{L"/c/a.tvd", L"/c/b.tvd"}));
}

}  // namespace
}  // namespace app_app_recent_files_test
