// Folder and file tests on a real temporary tree (links, loops, unreadable folders, non-Latin
// names), readability under sharing, writability, sizes, local drives, well-known folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/AppInfo.h"
#include "fw/core/File.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace foundation_file_tests_test {
namespace {

// Gives each test its own tree, since the test framework builds a new fixture object per test. A
// test may therefore change permission bits or hold files open without disturbing the next one.
class FileTests : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.MakeDir("dir/sub");
    tree_.WriteFile("dir/file.txt", "hello");
    tree_.WriteFile("Ünïcødé/файл 文件.txt", "x");
    tree_.WriteFile("empty.bin");
    fs::create_directory_symlink(tree_.Root() / "dir", tree_.Root() / "linkToDir");
    fs::create_symlink(tree_.Root() / "dir/file.txt", tree_.Root() / "linkToFile");
    // The target is never created, so the link itself exists while anything that follows it finds
    // nothing.
    fs::create_symlink(tree_.Root() / "nowhere", tree_.Root() / "dangling");
    // Leads back to the tree root, so "dir/up/dir" is "dir" again and paths of any depth can be
    // formed through it.
    fs::create_directory_symlink(tree_.Root(), tree_.Root() / "dir/up");
    // A link to itself can never be resolved. The system reports an error for it instead of a
    // missing entry, which is how the tests provoke a failing existence check.
    fs::create_symlink(tree_.Root() / "self", tree_.Root() / "self");
  }
  std::wstring P(std::string_view relative) const { return tree_.Path(relative); }
  // The same path in stored form, with backslashes.
  std::wstring Stored(std::string_view relative) const {
    std::wstring p = P(relative);
    for (auto& c : p) {
      if (c == L'/') c = L'\\';
    }
    return p;
  }

  test::TempTree tree_;
};

// One path and the answers of four functions. isDir and isFile follow links, while dirAttribute
// looks at the last element itself and is false for a link to a folder. fileExists equals isFile
// in these rows; the two part ways when access is refused.
struct KindCase {
  std::wstring path;
  bool isDir;
  bool isFile;
  bool dirAttribute;
  bool fileExists;
};

TEST_F(FileTests, KindsOfPaths) {
  // A trailing separator is fine after a folder but makes a file path name nothing. Links in the
  // middle of a path are followed for all four answers, so "dir/up/dir/up/dir/sub" ends at a real
  // folder and has the attribute.
  const std::vector<KindCase> cases = {
      {P("dir"), true, false, true, false},
      {P("dir") + L"\\", true, false, true, false},
      {Stored("dir"), true, false, true, false},
      {P("dir/file.txt"), false, true, false, true},
      {Stored("dir/file.txt"), false, true, false, true},
      {P("dir/file.txt") + L"\\", false, false, false, false},
      {P("Ünïcødé/файл 文件.txt"), false, true, false, true},
      {P("Ünïcødé"), true, false, true, false},
      {P("missing"), false, false, false, false},
      {P("missing/deeper/x.txt"), false, false, false, false},
      {P("dir/file.txt/x"), false, false, false, false},
      {L"", false, false, false, false},
      {P("linkToDir"), true, false, false, false},
      {P("linkToFile"), false, true, false, true},
      {P("dangling"), false, false, false, false},
      {P("dir/up"), true, false, false, false},
      {P("dir/up/dir/up/dir/sub"), true, false, true, false},
  };
  test::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.path));
    EXPECT_EQ(FileUtil::IsDir(c.path), c.isDir);
    EXPECT_EQ(FileUtil::IsFile(c.path), c.isFile);
    EXPECT_EQ(FileUtil::HasDirectoryAttribute(c.path), c.dirAttribute);
    EXPECT_EQ(FileUtil::FileExists(c.path), c.fileExists);
  }
  // Missing entries, a file used as a folder and the empty path are ordinary negative answers, so
  // nothing may be logged for them.
  EXPECT_TRUE(log.Empty());
}

TEST_F(FileTests, FailuresOfTheExistenceTestAreLoggedWarnings) {
  test::LogCapture log;
  EXPECT_FALSE(FileUtil::IsDir(P("self")));
  EXPECT_FALSE(FileUtil::IsFile(P("self")));
  EXPECT_FALSE(FileUtil::EnsureWritable(P("self")));
  // The three functions catch the exception, return false and log one warning under their own
  // name. After this prefix comes the system's own message, which the last check looks for.
  const std::string text = "Exception filesystem::filesystem_error: ";
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::IsDir", text), 1);
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::IsFile", text), 1);
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::EnsureWritable", text), 1);
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::IsDir", "Too many levels of symbolic links"), 1);
}

TEST_F(FileTests, UnreadableParentIsAFailureNotAMissingPath) {
  // Without search permission on the folder, entries below it cannot even be looked up. That is a
  // refusal, not proof of absence, so IsFile and IsDir warn as well as returning false.
  fs::permissions(tree_.Root() / "dir", fs::perms::none);
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  test::LogCapture log;
  EXPECT_FALSE(FileUtil::IsFile(P("dir/file.txt")));
  EXPECT_FALSE(FileUtil::IsDir(P("dir/sub")));
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::IsFile", "Permission denied"), 1);
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::IsDir", "Permission denied"), 1);
  // The open is refused for lack of access: the file counts as there.
  EXPECT_TRUE(FileUtil::FileExists(P("dir/file.txt")));
}

TEST_F(FileTests, FileExistsForFilesOthersHoldOrTheUserMayNotRead) {
  fw::File holder;
  // The holder shares nothing, so a second open is refused. FileExists takes that refusal as a
  // sign that the file is there, while CanOpenForRead reports it as a no.
  ASSERT_TRUE(
      holder.Open(P("dir/file.txt"), fw::File::Access::ReadWrite, fw::File::Share::DenyAll));
  EXPECT_TRUE(FileUtil::FileExists(P("dir/file.txt")));
  EXPECT_FALSE(FileUtil::CanOpenForRead(P("dir/file.txt")));
  holder.Close();

  fs::permissions(tree_.Root() / "empty.bin", fs::perms::none);
  // Needs no skip for root: root can open the file, and for other users the refused open still
  // counts as existing, so the answer is true both ways.
  EXPECT_TRUE(FileUtil::FileExists(P("empty.bin")));
}

TEST_F(FileTests, FileExistsIsFalseForSpecialFilesWithoutBlocking) {
  const fs::path fifo = tree_.Root() / "pipe.txt";
  // Opening a pipe for reading normally waits until a writer appears, and none ever does here. A
  // function that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(FileUtil::FileExists(fw::FromPosixPath(fifo)));
  EXPECT_FALSE(FileUtil::CanOpenForRead(fw::FromPosixPath(fifo)));
  EXPECT_EQ(FileUtil::GetFileSize(fw::FromPosixPath(fifo)), -1);
}

TEST_F(FileTests, CanOpenForReadRespectsWritersOnly) {
  EXPECT_TRUE(FileUtil::CanOpenForRead(P("dir/file.txt")));
  EXPECT_TRUE(FileUtil::CanOpenForRead(Stored("Ünïcødé/файл 文件.txt")));
  EXPECT_TRUE(FileUtil::CanOpenForRead(P("linkToFile")));
  EXPECT_FALSE(FileUtil::CanOpenForRead(P("missing")));
  EXPECT_FALSE(FileUtil::CanOpenForRead(P("dir")));
  EXPECT_FALSE(FileUtil::CanOpenForRead(L""));

  fw::File reader;
  // The reader stays open to the end of the test, which shows that other readers never stand in
  // the way.
  ASSERT_TRUE(reader.Open(P("dir/file.txt"), fw::File::Access::Read, fw::File::Share::DenyNone));
  EXPECT_TRUE(FileUtil::CanOpenForRead(P("dir/file.txt")));

  fw::File writer;
  ASSERT_TRUE(writer.Open(P("dir/file.txt"), fw::File::Access::Write, fw::File::Share::DenyNone));
  // The writer itself denies nothing, so the refusal comes from the check, which does not accept a
  // file that someone has open for writing. It succeeds again as soon as the writer closes.
  EXPECT_FALSE(FileUtil::CanOpenForRead(P("dir/file.txt")));
  writer.Close();
  EXPECT_TRUE(FileUtil::CanOpenForRead(P("dir/file.txt")));
}

// Takes a snapshot of one folder level; the default-constructed iterator is the end. The order of
// entries is unspecified, so callers should compare sizes or sort first.
std::vector<fs::path> Entries(const fs::path& folder) {
  return {fs::directory_iterator(folder), fs::directory_iterator()};
}

TEST_F(FileTests, EnsureWritable) {
  const auto before = Entries(tree_.Root() / "dir");
  EXPECT_TRUE(FileUtil::EnsureWritable(P("dir")));
  EXPECT_TRUE(FileUtil::EnsureWritable(Stored("Ünïcødé") + L"\\"));
  // Testing for write access must leave nothing behind, so the entry count has to be the same as
  // before.
  EXPECT_EQ(Entries(tree_.Root() / "dir").size(), before.size());
  EXPECT_FALSE(FileUtil::EnsureWritable(P("dir/file.txt")));
  // Despite its name the function creates nothing: a missing folder is simply not writable, and
  // neither is a path that names a file.
  EXPECT_FALSE(FileUtil::EnsureWritable(P("missing")));
  EXPECT_FALSE(FileUtil::EnsureWritable(L""));
}

TEST_F(FileTests, EnsureWritableOfAFolderWithoutWriteRight) {
  // The folder can still be listed and entered, only creating entries in it is refused, so the
  // answer has to depend on the write permission.
  fs::permissions(tree_.Root() / "dir/sub", fs::perms::owner_read | fs::perms::owner_exec);
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  EXPECT_FALSE(FileUtil::EnsureWritable(P("dir/sub")));
}

TEST_F(FileTests, GetFileSize) {
  // Zero is a valid size and -1 means there is no regular file to measure, so callers must test
  // for a negative value and not for zero. A link gives the size of its target, here the 5 bytes
  // of "hello".
  EXPECT_EQ(FileUtil::GetFileSize(P("empty.bin")), 0);
  EXPECT_EQ(FileUtil::GetFileSize(Stored("dir/file.txt")), 5);
  EXPECT_EQ(FileUtil::GetFileSize(P("linkToFile")), 5);
  EXPECT_EQ(FileUtil::GetFileSize(P("missing")), -1);
  EXPECT_EQ(FileUtil::GetFileSize(P("dir")), -1);
  EXPECT_EQ(FileUtil::GetFileSize(P("dangling")), -1);
  EXPECT_EQ(FileUtil::GetFileSize(L""), -1);
}

TEST_F(FileTests, IsLocalDrive) {
  // The temporary tree lies on a local file system.
  EXPECT_TRUE(FileUtil::IsLocalDrive(P("dir/file.txt")));
  EXPECT_TRUE(FileUtil::IsLocalDrive(Stored("dir")));
  // Neither the file nor its parent folders exist, yet the path still gets an answer, so callers
  // can ask before creating anything. Relative paths, shares in either notation and drive letters
  // are not local here.
  EXPECT_TRUE(FileUtil::IsLocalDrive(P("missing/deeper/x.txt")));
  EXPECT_TRUE(FileUtil::IsLocalDrive(L"/"));
  EXPECT_FALSE(FileUtil::IsLocalDrive(L"relative\\x.txt"));
  EXPECT_FALSE(FileUtil::IsLocalDrive(L"\\\\server\\share\\x"));
  EXPECT_FALSE(FileUtil::IsLocalDrive(L"//server/share/x"));
  EXPECT_FALSE(FileUtil::IsLocalDrive(L"C:\\x"));
  EXPECT_FALSE(FileUtil::IsLocalDrive(L""));
}

TEST_F(FileTests, WellKnownFolders) {
  // The environment decides the folders: the common, user and roaming ones all come from
  // XDG_CONFIG_HOME, and only the local one from XDG_DATA_HOME. With true, the common folder gets
  // the application name appended.
  test::EnvVar config("XDG_CONFIG_HOME", tree_.Root() / "config");
  test::EnvVar data("XDG_DATA_HOME", tree_.Root() / "data");
  test::EnvVar temp("TMPDIR", tree_.Root() / "tmp");
  // The slash at the end must not yield an empty display name; the last real element is the name.
  test::EnvVar desktop("XDG_DESKTOP_DIR", tree_.Root() / "Рабочий стол/");
  fw::AppInfo::SetName(L"Pyrelta Test");

  EXPECT_EQ(FileUtil::GetCommonAppDataFolder(false), P("config"));
  EXPECT_EQ(FileUtil::GetCommonAppDataFolder(true), P("config") + L"/Pyrelta Test");
  EXPECT_EQ(FileUtil::GetUserAppDataFolder(), P("config"));
  EXPECT_EQ(FileUtil::GetRoamingAppDataFolder(), P("config"));
  EXPECT_EQ(FileUtil::GetLocalAppDataFolder(), P("data"));
  EXPECT_EQ(FileUtil::GetSystemDriveTempFolder(), P("tmp"));
  EXPECT_EQ(FileUtil::GetDisplayNameOfSpecialFolder(), L"Рабочий стол");
}

TEST_F(FileTests, ExecutableFolderEndsWithASeparator) {
  const std::wstring folder = FileUtil::GetExecutableFolder();
  // back() on an empty string is undefined, so the test has to stop here if there is no folder.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), L'/');
  // The folder and the bare file name join without a separator in between, which is what callers
  // may rely on.
  EXPECT_EQ(folder + FileUtil::GetFileName(fw::FromPosixPath(fw::Folders::ExecutablePath())),
            fw::FromPosixPath(fw::Folders::ExecutablePath()));
}

TEST(LoadResString, AsksTheStringTable) {
  // The provider is asked by number and returns no value for a text it lacks. The exception text
  // then still comes from elsewhere in the table, while an unknown number gives empty text and no
  // failure.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 4242) return L"Fallstudie";
    return std::nullopt;
  });
  EXPECT_EQ(LoadResString(4242), L"Fallstudie");
  EXPECT_EQ(LoadResString(ids::strings::kException), L"Exception");
  EXPECT_EQ(LoadResString(4243), L"");
  // The provider is set through a static call and would outlive this test, so it is cleared for
  // those that follow.
  fw::StringTable::SetProvider({});
}

}  // namespace
}  // namespace foundation_file_tests_test
