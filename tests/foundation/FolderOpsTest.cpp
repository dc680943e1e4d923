// Folder creation, listings and searches, folder identity, copying, removal and the integrity
// label answers, on a real temporary tree with links, loops, unreadable folders and non-Latin
// names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace foundation_folder_ops_test {
namespace {

// Reads the bytes unchanged. A file that cannot be opened gives empty text and no exception, so a
// comparison with the expected content fails with a readable message.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the path by value and returns the copy in backslash form. Tests pass it in place of the
// slash form to check that both name the same entry.
std::wstring Stored(std::wstring path) {
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

// A tree with files of mixed letter case, sub-folders, non-Latin names and links of every kind.
class FolderOps : public ::testing::Test {
 protected:
  // "outside" lies beside "root" and is reached from it only through linkToDir, so finding o.svg
  // in a result proves that a folder link was followed. "sub/up" points back to root, which would
  // send a walk that follows folder links round in circles.
  void SetUp() override {
    tree_.WriteFile("root/a.SVG");
    tree_.WriteFile("root/b.svg");
    tree_.WriteFile("root/c.txt");
    tree_.WriteFile("root/sub/d.svg");
    tree_.WriteFile("root/sub/deep/e.svg");
    tree_.WriteFile("root/Ünïcødé/ж.svg");
    tree_.WriteFile("root/Ünïcødé/日本.svg");
    tree_.WriteFile("outside/o.svg");
    tree_.MakeDir("outside/inner");
    const fs::path root = tree_.Root() / "root";
    fs::create_directory_symlink(tree_.Root() / "outside", root / "linkToDir");
    fs::create_symlink(root / "b.svg", root / "linkToFile.svg");
    fs::create_symlink(root / "nowhere.svg", root / "dangling.svg");
    fs::create_directory_symlink(root, root / "sub/up");
  }
  std::wstring P(std::string_view relative) const { return tree_.Path(relative); }
  // Listing results relative to the tree root, in POSIX form.
  std::vector<std::string> Relative(const std::vector<std::wstring>& paths) const {
    std::vector<std::string> out;
    for (const auto& p : paths) {
      // The conversion is purely lexical and resolves no links, so a result found as
      // linkToFile.svg keeps that name instead of turning into b.svg.
      out.push_back(fw::ToPosixPath(p).lexically_relative(tree_.Root()).generic_string());
    }
    return out;
  }
  // Directory order is unspecified, so listings are sorted before comparing. Sorting is by bytes:
  // expected lists put "sub/d.svg" before "sub/deep/e.svg", and names starting with a non-ASCII
  // letter after the ASCII ones.
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  test::TempTree tree_;
};

// ---- EnsureDir ----

TEST_F(FolderOps, EnsureDirCreatesMissingLevels) {
  test::LogCapture log;
  EXPECT_TRUE(FileUtil::EnsureDir(P("root")));
  EXPECT_TRUE(FileUtil::EnsureDir(P("root/sub/up")));
  // Checked before anything is created: an existing folder, or a link to one, is success without a
  // message.
  EXPECT_TRUE(log.Empty());
  EXPECT_TRUE(FileUtil::EnsureDir(P("new/Новая папка/层")));
  EXPECT_TRUE(fs::is_directory(tree_.Root() / "new/Новая папка/层"));
  EXPECT_TRUE(FileUtil::EnsureDir(Stored(P("stored/form")) + L"\\"));
  EXPECT_TRUE(fs::is_directory(tree_.Root() / "stored/form"));
}

TEST_F(FolderOps, EnsureDirFailuresAreWarnings) {
  // A file where the folder should be, a file as the parent, a name taken by a dangling link, and
  // an empty path. None of them can become a folder, and each must end in a false result, not in
  // an exception.
  const std::vector<std::wstring> cases = {P("root/c.txt"), P("root/c.txt/below"),
                                           P("root/dangling.svg"), L""};
  for (const auto& path : cases) {
    SCOPED_TRACE(fw::WideToUtf8(path));
    // A new capture for each path, so that the count of one belongs to this path alone.
    test::LogCapture log;
    EXPECT_FALSE(FileUtil::EnsureDir(path));
    EXPECT_EQ(
        log.Count(Log::kWrn, "FileUtil::EnsureDir", "Exception filesystem::filesystem_error: "), 1);
  }
}

TEST_F(FolderOps, EnsureDirBelowAnUnwritableFolder) {
  fs::permissions(tree_.Root() / "root/sub", fs::perms::owner_read | fs::perms::owner_exec);
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  test::LogCapture log;
  EXPECT_FALSE(FileUtil::EnsureDir(P("root/sub/x/y")));
  // Two levels are missing, but the failure at the first one ends the attempt with a single
  // warning.
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::EnsureDir", "Permission denied"), 1);
}

// ---- GetFilesInFolder and GetFilesInFolderWithExtension ----

TEST_F(FolderOps, GetFilesInFolderIgnoresCaseAndListsEachFileOnce) {
  std::vector<std::wstring> out;
  // With letter case ignored, each svg file matches both entries of the list and must still appear
  // once. The link to a file is listed under its own name; the dangling link and the contents of
  // the linked folder are not.
  FileUtil::GetFilesInFolder(P("root"), {L".svg", L".SVG"}, out);
  EXPECT_EQ(Sorted(Relative(out)),
            (std::vector<std::string>{"root/a.SVG", "root/b.svg", "root/linkToFile.svg",
                                      "root/sub/d.svg", "root/sub/deep/e.svg", "root/Ünïcødé/ж.svg",
                                      "root/Ünïcødé/日本.svg"}));
  // Paths are the folder, a backslash and the name.
  EXPECT_NE(std::find(out.begin(), out.end(), P("root") + L"\\b.svg"), out.end());
}

TEST_F(FolderOps, GetFilesInFolderListsSubFolderFilesRightAfterTheSubFolder) {
  // Results are appended to the vector, so an entry from before must survive at the front. Callers
  // who want only new results have to clear it themselves.
  std::vector<std::wstring> out = {L"kept"};
  // An empty extension selects every file, which is why c.txt is expected as well.
  FileUtil::GetFilesInFolderWithExtension(Stored(P("root")) + L"\\", L"", out);
  ASSERT_EQ(out.front(), L"kept");
  // The first element is not a path below the tree and is left out of the comparison.
  const auto rel = Relative({out.begin() + 1, out.end()});
  EXPECT_EQ(Sorted(rel),
            (std::vector<std::string>{
                "root/a.SVG", "root/b.svg", "root/c.txt", "root/linkToFile.svg", "root/sub/d.svg",
                "root/sub/deep/e.svg", "root/Ünïcødé/ж.svg", "root/Ünïcødé/日本.svg"}));
  // The files of sub (with its own sub-folder) form one block.
  const auto first =
      std::find_if(rel.begin(), rel.end(), [](auto& p) { return p.starts_with("root/sub/"); });
  ASSERT_NE(first, rel.end());
  // sub holds exactly two files, d.svg and deep/e.svg, so two neighbours starting at the first hit
  // make up its whole block.
  EXPECT_TRUE(std::all_of(first, first + 2, [](auto& p) { return p.starts_with("root/sub/"); }));
}

TEST_F(FolderOps, GetFilesInFolderWithOneExtension) {
  std::vector<std::wstring> out;
  // The variant with one extension ignores letter case too: ".TXT" finds c.txt.
  FileUtil::GetFilesInFolderWithExtension(P("root"), L".TXT", out);
  EXPECT_EQ(Relative(out), std::vector<std::string>{"root/c.txt"});
}

TEST_F(FolderOps, GetFilesInFolderOfANonFolder) {
  // The empty path is spelled as a std::wstring because all elements of the braced list must have
  // the same type.
  for (const auto& path : {P("root/c.txt"), P("missing"), std::wstring()}) {
    test::LogCapture log;
    std::vector<std::wstring> out;
    FileUtil::GetFilesInFolder(path, {}, out);
    EXPECT_TRUE(out.empty());
    // Being given something other than a folder is logged as an error here, while the searches
    // further down stay quiet in the same situation.
    EXPECT_EQ(log.Count(Log::kErr, "FileUtil::GetFilesInFolder", "Specifier was not a folder"), 1);
  }
}

TEST_F(FolderOps, GetFilesInFolderGoesOnPastAnUnreadableFolder) {
  fs::permissions(tree_.Root() / "root/sub", fs::perms::none);
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  test::LogCapture log;
  std::vector<std::wstring> out;
  FileUtil::GetFilesInFolder(P("root"), {L".svg"}, out);
  EXPECT_EQ(Sorted(Relative(out)),
            (std::vector<std::string>{"root/a.SVG", "root/b.svg", "root/linkToFile.svg",
                                      "root/Ünïcødé/ж.svg", "root/Ünïcødé/日本.svg"}));
  // The locked folder costs one warning and its own files; the remaining folders are still listed.
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::GetFilesInFolder",
                      "Exception filesystem::basic_filesystem_error: "),
            1);
}

// ---- GetFilesWithExtension and FindFilesInFolder ----

TEST_F(FolderOps, SearchesMatchTheExtensionExactly) {
  // Unlike the listings above, the searches compare letter case: a.SVG is absent for ".svg" and is
  // the only hit for ".SVG".
  const std::vector<std::string> expected = {"root/b.svg",         "root/linkToFile.svg",
                                             "root/sub/d.svg",     "root/sub/deep/e.svg",
                                             "root/Ünïcødé/ж.svg", "root/Ünïcødé/日本.svg"};
  test::LogCapture log;
  EXPECT_EQ(Sorted(Relative(FileUtil::GetFilesWithExtension(P("root"), L".svg"))), expected);
  std::vector<std::wstring> out;
  FileUtil::FindFilesInFolder(Stored(P("root")), L".svg", out);
  EXPECT_EQ(Sorted(Relative(out)), expected);
  EXPECT_TRUE(log.Empty());

  // Emptied so that the next comparison sees the hits of the second search alone.
  out.clear();
  FileUtil::FindFilesInFolder(P("root"), L".SVG", out);
  EXPECT_EQ(Relative(out), std::vector<std::string>{"root/a.SVG"});
}

TEST_F(FolderOps, SearchesOfAMissingFolderGiveNothingQuietly) {
  test::LogCapture log;
  EXPECT_TRUE(FileUtil::GetFilesWithExtension(P("missing"), L".svg").empty());
  EXPECT_TRUE(FileUtil::GetFilesWithExtension(P("root/c.txt"), L".txt").empty());
  std::vector<std::wstring> out;
  FileUtil::FindFilesInFolder(P("missing"), L".svg", out);
  FileUtil::FindFilesInFolder(P("root/c.txt"), L".txt", out);
  EXPECT_TRUE(out.empty());
  // A missing folder and a file in place of a folder both look like a folder without hits. A
  // caller that needs the difference has to test the path first.
  EXPECT_TRUE(log.Empty());
}

TEST_F(FolderOps, SearchFailuresAreLoggedAndKeepWhatWasFound) {
  // A link to itself cannot be resolved: a failure, not a missing entry.
  tree_.WriteFile("loop/x.svg");
  // The link carries the wanted extension, so the search has to find out what it is, and that
  // look-up fails.
  fs::create_symlink(tree_.Root() / "loop/self.svg", tree_.Root() / "loop/self.svg");
  test::LogCapture log;
  EXPECT_NO_THROW(FileUtil::GetFilesWithExtension(P("loop"), L".svg"));
  std::vector<std::wstring> out;
  FileUtil::FindFilesInFolder(P("loop"), L".svg", out);
  // Whether x.svg is met before the broken link depends on directory order, so both no hit and one
  // hit are right.
  EXPECT_LE(out.size(), 1u);
  const std::string text = "Exception filesystem::basic_filesystem_error: ";
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::GetFilesWithExtension", text), 1);
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::FindFilesInFolder", text), 1);
}

TEST_F(FolderOps, SearchesOverAnUnreadableFolder) {
  fs::permissions(tree_.Root() / "root/sub", fs::perms::none);
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  test::LogCapture log;
  // The listing passes over it; the search ends there.
  EXPECT_EQ(Sorted(Relative(FileUtil::GetFilesWithExtension(P("root"), L".svg"))),
            (std::vector<std::string>{"root/b.svg", "root/linkToFile.svg", "root/Ünïcødé/ж.svg",
                                      "root/Ünïcødé/日本.svg"}));
  // The hits are not compared, because how many files are found before the search ends depends on
  // directory order. Only the warning is certain.
  std::vector<std::wstring> out;
  FileUtil::FindFilesInFolder(P("root"), L".svg", out);
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::FindFilesInFolder",
                      "Exception filesystem::basic_filesystem_error: "),
            1);
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::GetFilesWithExtension", ""), 0);
}

// ---- IsFolderInFolders ----

TEST_F(FolderOps, IsFolderInFoldersByIdentity) {
  const std::wstring root = P("root");
  struct Case {
    std::wstring folder;
    std::vector<std::wstring> keys;
    bool expected;
  };
  // Folders are compared by identity and not by text, so trailing separators, backslashes and ".."
  // make no difference. A folder counts as inside itself, but a parent is not inside its child.
  // One matching key is enough, wherever it stands in the list, and with no keys the answer is no.
  const std::vector<Case> cases = {
      {root, {root}, true},
      {root + L"/", {root}, true},
      {Stored(root) + L"\\", {root}, true},
      {P("root/sub/../sub/deep"), {root}, true},
      {P("root/sub/deep"), {P("outside"), Stored(root)}, true},
      {P("root/Ünïcødé"), {root + L"\\"}, true},
      {P("root/sub"), {P("root/sub/deep")}, false},
      {P("outside/inner"), {root}, false},  // only through a link
      {root, {}, false},
  };
  test::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.folder));
    EXPECT_EQ(FileUtil::IsFolderInFolders(c.folder, c.keys), c.expected);
  }
  EXPECT_TRUE(log.Empty());
}

TEST_F(FolderOps, IsFolderInFolderMapFailsOnAMissingKeyMetFirst) {
  // The map is walked in key order. "a-missing" sorts before "root", so its failure ends the
  // search with false before the matching key is reached. In the second map "outside" sorts before
  // "zz-missing", so the match is returned first and the bad key is never touched.
  const std::map<std::wstring, int> missingFirst = {{P("a-missing"), 1}, {P("root"), 2}};
  const std::map<std::wstring, int> matchFirst = {{P("outside"), 1}, {P("zz-missing"), 2}};
  test::LogCapture log;
  EXPECT_FALSE(FileUtil::IsFolderInFolderMap(P("root/sub"), missingFirst));
  EXPECT_EQ(log.Count(Log::kErr, "FileUtil::IsFolderInFolderMap",
                      "Exception boost::filesystem::filesystem_error: "),
            1);
  EXPECT_TRUE(FileUtil::IsFolderInFolderMap(P("outside/inner"), matchFirst));
  EXPECT_FALSE(FileUtil::IsFolderInFolderMap(P("missing"), matchFirst));
  // The total for the whole test: one error from the missing key and one from the missing folder
  // in the last call. The successful call between them adds none.
  EXPECT_EQ(log.Count(Log::kErr, "FileUtil::IsFolderInFolderMap", ""), 2);
}

TEST_F(FolderOps, IsFolderInFoldersPassesOverAnUnreadableFolder) {
  tree_.MakeDir("root/zlocked/hidden");
  fs::permissions(tree_.Root() / "root/zlocked", fs::perms::none);
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  EXPECT_TRUE(FileUtil::IsFolderInFolders(P("root/sub/deep"), {P("root")}));
  // A negative answer needs the whole tree searched, so this call has to get past the locked
  // folder without failing.
  EXPECT_FALSE(FileUtil::IsFolderInFolders(P("outside/inner"), {P("root")}));
}

// ---- CopyFolderTree ----

TEST_F(FolderOps, CopyFolderTreeCopiesEverythingAndLinksToFoldersAsLinks) {
  // The dots in the folder name check that it is copied as a folder and not mistaken for a file
  // with an extension.
  tree_.WriteFile("root/v1.2.data/f.txt", "dotted");
  test::LogCapture log;
  // Both levels of the destination are missing and must be created by the copy.
  FileUtil::CopyFolderTree(P("root"), Stored(P("copy/deeper")));
  const fs::path copy = tree_.Root() / "copy/deeper";
  EXPECT_TRUE(fs::is_regular_file(copy / "a.SVG"));
  EXPECT_EQ(ReadAll(copy / "v1.2.data/f.txt"), "dotted");
  EXPECT_TRUE(fs::is_regular_file(copy / "Ünïcødé/日本.svg"));
  EXPECT_TRUE(fs::is_regular_file(copy / "sub/deep/e.svg"));
  // read_symlink throws when its argument is not a link, so the test stops here if the copy turned
  // out to be a folder.
  ASSERT_TRUE(fs::is_symlink(copy / "linkToDir"));
  EXPECT_EQ(fs::read_symlink(copy / "linkToDir"), tree_.Root() / "outside");
  ASSERT_TRUE(fs::is_symlink(copy / "sub/up"));
  // Link targets are taken over unchanged: the copied link still leads to the source tree and not
  // to the matching place in the copy.
  EXPECT_EQ(fs::read_symlink(copy / "sub/up"), tree_.Root() / "root");
  // A link to a file is copied as the file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy / "linkToFile.svg")));
  // The dangling link cannot be copied and is reported.
  EXPECT_EQ(log.Count(Log::kInf, "FileUtil::CopyFolderTree", "Could not copy file: "), 1);
  // Matches the same report by the end of the path, which ties the one failure to the dangling
  // link.
  EXPECT_EQ(log.Count(Log::kInf, "FileUtil::CopyFolderTree", "dangling.svg Error: "), 1);
}

TEST_F(FolderOps, CopyFolderTreeIntoAnExistingCopyReplacesFiles) {
  tree_.WriteFile("src/one.txt", "old");
  tree_.WriteFile("src/s1/two.txt", "old");
  tree_.WriteFile("src/s1/s2.x/three.txt", "old");
  FileUtil::CopyFolderTree(P("src"), P("dst"));
  tree_.WriteFile("src/one.txt", "new");
  tree_.WriteFile("src/s1/s2.x/three.txt", "new");
  // Starts after the first copy, so only the messages of the second one are counted.
  test::LogCapture log;
  FileUtil::CopyFolderTree(P("src"), P("dst"));
  EXPECT_EQ(ReadAll(tree_.Root() / "dst/one.txt"), "new");
  EXPECT_EQ(ReadAll(tree_.Root() / "dst/s1/two.txt"), "old");
  EXPECT_EQ(ReadAll(tree_.Root() / "dst/s1/s2.x/three.txt"), "new");
  // The folders s1 and s1/s2.x are already there and each is reported, but only at info level.
  // Copying goes on inside them, as the new text in three.txt shows. Files are replaced one by one
  // and nothing in the destination is deleted beforehand.
  EXPECT_EQ(log.Count(Log::kInf, "FileUtil::CopyFolderTree", "Could not create directory: "), 2);
  EXPECT_EQ(log.Count(Log::kInf, "FileUtil::CopyFolderTree",
                      fw::WideToUtf8(P("dst/s1/s2.x") + L" Error: ")),
            1);
}

TEST_F(FolderOps, CopyFolderTreeIntoAFileCopiesNothing) {
  FileUtil::CopyFolderTree(P("root"), P("root/c.txt/inside"));
  // A file cannot have entries, so exists answers false for a path below it and does not throw.
  EXPECT_FALSE(fs::exists(tree_.Root() / "root/c.txt/inside"));
}

// ---- CopyFileW ----

TEST_F(FolderOps, CopyFileWCreatesTheFolderAndReplaces) {
  tree_.WriteFile("in/Отчёт.txt", "first");
  // A marker text that shows whether the function wrote to the argument; success must leave it
  // alone.
  std::wstring error = L"untouched";
  EXPECT_TRUE(FileUtil::CopyFileW(P("in/Отчёт.txt"), Stored(P("out/a/b/c.txt")), error));
  EXPECT_EQ(ReadAll(tree_.Root() / "out/a/b/c.txt"), "first");
  tree_.WriteFile("in/Отчёт.txt", "second");
  // An existing target is overwritten without asking, and the folders made by the first call are
  // no obstacle.
  EXPECT_TRUE(FileUtil::CopyFileW(P("in/Отчёт.txt"), P("out/a/b/c.txt"), error));
  EXPECT_EQ(ReadAll(tree_.Root() / "out/a/b/c.txt"), "second");
  EXPECT_EQ(error, L"untouched");
}

TEST_F(FolderOps, CopyFileWFailures) {
  test::LogCapture log;
  std::wstring error = L"untouched";
  EXPECT_FALSE(FileUtil::CopyFileW(P("missing.txt"), P("out/x.txt"), error));
  // A missing source and a destination folder that cannot be created are only logged. The error
  // text is filled when the copy itself fails, so callers must go by the return value and not by
  // whether the text is empty.
  EXPECT_EQ(error, L"untouched");
  EXPECT_EQ(log.Count(Log::kErr, "FileUtil::CopyFileW",
                      "Error: The specified source file does not exist: " +
                          fw::WideToUtf8(P("missing.txt"))),
            1);

  EXPECT_FALSE(FileUtil::CopyFileW(P("root/b.svg"), P("root/c.txt/x/y.svg"), error));
  EXPECT_EQ(error, L"untouched");
  EXPECT_EQ(log.Count(Log::kErr, "FileUtil::CopyFileW",
                      "Error: The specified destination folder cannot be created: " +
                          fw::WideToUtf8(P("root/c.txt/x"))),
            1);

  // The source exists, so the first check passes, but it is a folder and cannot be copied as a
  // file. This reaches the third kind of failure.
  EXPECT_FALSE(FileUtil::CopyFileW(P("root/sub"), P("out/sub.txt"), error));
  const std::wstring head =
      L"Could not copy file: " + P("root/sub") + L" To: " + P("out/sub.txt") + L" Error Message: ";
  EXPECT_TRUE(error.starts_with(head)) << fw::WideToUtf8(error);
  // Something must follow the fixed part, namely the system's reason. The log then carries the
  // same text as the argument.
  EXPECT_GT(error.size(), head.size());
  EXPECT_EQ(log.Count(Log::kErr, "FileUtil::CopyFileW", fw::WideToUtf8(error)), 1);
}

TEST_F(FolderOps, CopyFileWReportsAFailingSourceTestInsteadOfThrowing) {
  // Testing whether this source exists raises an error instead of answering no. It is reported
  // like a failed copy, with the error text filled, and not like a missing source.
  fs::create_symlink(tree_.Root() / "self", tree_.Root() / "self");
  test::LogCapture log;
  std::wstring error;
  EXPECT_FALSE(FileUtil::CopyFileW(P("self"), P("out/x"), error));
  EXPECT_TRUE(error.starts_with(L"Could not copy file: ")) << fw::WideToUtf8(error);
  EXPECT_EQ(log.Count(Log::kErr, "FileUtil::CopyFileW", "Could not copy file: "), 1);
}

// ---- Remove and RemoveAll ----

TEST_F(FolderOps, Remove) {
  test::LogCapture log;
  // The goal is that the path is gone, so a path that was never there counts as success.
  EXPECT_TRUE(FileUtil::Remove(P("missing"), false));
  EXPECT_TRUE(FileUtil::Remove(Stored(P("root/c.txt")), false));
  EXPECT_FALSE(fs::exists(tree_.Root() / "root/c.txt"));
  EXPECT_TRUE(FileUtil::Remove(P("root/linkToDir"), false));
  // Only the link was deleted; the folder it led to keeps its files.
  EXPECT_TRUE(fs::exists(tree_.Root() / "outside/o.svg"));
  EXPECT_TRUE(FileUtil::Remove(P("outside/inner"), false));
  EXPECT_TRUE(log.Empty());

  // sub is not empty and cannot be removed either way. The flag changes only the answer and the
  // log: with true the call reports success and stays quiet, although the folder is still there,
  // so that result is no proof of deletion.
  EXPECT_TRUE(FileUtil::Remove(P("root/sub"), true));
  EXPECT_TRUE(log.Empty());
  EXPECT_FALSE(FileUtil::Remove(P("root/sub"), false));
  EXPECT_TRUE(fs::exists(tree_.Root() / "root/sub/d.svg"));
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::Remove", "Exception: Boost Filesystem: "), 1);
}

TEST_F(FolderOps, RemoveAllDeletesTheTreeButNotWhatLinksPointTo) {
  EXPECT_TRUE(FileUtil::RemoveAll(P("missing")));
  // The tree contains a link back to its own top and one to a folder outside. Both must be deleted
  // as links, since following the second would empty "outside".
  EXPECT_TRUE(FileUtil::RemoveAll(Stored(P("root"))));
  EXPECT_FALSE(fs::exists(tree_.Root() / "root"));
  EXPECT_TRUE(fs::exists(tree_.Root() / "outside/o.svg"));
  // A single file is accepted too, not only a folder.
  EXPECT_TRUE(FileUtil::RemoveAll(P("outside/o.svg")));
  EXPECT_FALSE(fs::exists(tree_.Root() / "outside/o.svg"));
}

TEST_F(FolderOps, RemoveAllFailureIsLogged) {
  // Deleting a file needs write permission on its folder, so d.svg cannot go and neither can the
  // folders above it.
  fs::permissions(tree_.Root() / "root/sub", fs::perms::owner_read | fs::perms::owner_exec);
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  test::LogCapture log;
  EXPECT_FALSE(FileUtil::RemoveAll(P("root")));
  EXPECT_TRUE(fs::exists(tree_.Root() / "root/sub/d.svg"));
  // The message names the path handed in, here root, even though the obstacle lies deeper in the
  // tree.
  EXPECT_EQ(log.Count(Log::kWrn, "FileUtil::RemoveAll",
                      "Exception filesystem::filesystem_error while attempting to remove: " +
                          fw::WideToUtf8(P("root")) + " - message: "),
            1);
}

// ---- Integrity labels ----

TEST_F(FolderOps, IntegrityLabelsHaveNothingToDo) {
  test::LogCapture log;
  // The answer only says whether the path exists. A missing or empty path gives false without a
  // log entry.
  EXPECT_TRUE(FileUtil::EnsureResourceIntegrityLow(P("root/b.svg")));
  EXPECT_TRUE(FileUtil::EnsureResourceIntegrityLow(Stored(P("root/sub"))));
  EXPECT_FALSE(FileUtil::EnsureResourceIntegrityLow(P("missing")));
  EXPECT_FALSE(FileUtil::EnsureResourceIntegrityLow(L""));
  EXPECT_TRUE(log.Empty());

  EXPECT_TRUE(FileUtil::EnsureFolderTreeLowIntegrity(P("root")));
  EXPECT_EQ(log.Count(Log::kInf, "FileUtil::EnsureFolderTreeLowIntegrity",
                      "BEGIN - Folder: " + fw::WideToUtf8(P("root"))),
            1);
  // The opening line is logged before the path is checked, so a file in place of a folder leaves
  // both that line and an error.
  EXPECT_FALSE(FileUtil::EnsureFolderTreeLowIntegrity(P("root/b.svg")));
  EXPECT_EQ(log.Count(Log::kInf, "FileUtil::EnsureFolderTreeLowIntegrity",
                      "BEGIN - Folder: " + fw::WideToUtf8(P("root/b.svg"))),
            1);
  EXPECT_EQ(
      log.Count(Log::kErr, "FileUtil::EnsureFolderTreeLowIntegrity", "Specifier was not a folder"),
      1);
}

}  // namespace
}  // namespace foundation_folder_ops_test
