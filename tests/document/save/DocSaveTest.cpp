// The save concern's file tests, called on the concern itself: when two paths name one file (the
// check that decides between a save in place and a save under a new name), and when a file may
// not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/save/DocSave.h"
#include "fw/core/PosixPath.h"
#include "support/TempTree.h"

namespace document_save_doc_save_test {
namespace {

namespace fs = std::filesystem;

TEST(DocSaveFiles, TwoPathsNameOneFileByPathOrByInode) {
  test::TempTree tree;
  const std::wstring file = tree.WriteFile("cases/a.qtv", "case");
  static_cast<void>(tree.WriteFile("cases/A.qtv", "other case"));
  static_cast<void>(tree.WriteFile("cases/b.qtv", "case"));
  std::error_code ec;
  fs::create_hard_link(fw::ToPosixPath(file), fw::ToPosixPath(tree.Path("cases/hard.qtv")), ec);
  ASSERT_FALSE(ec) << ec.message();
  fs::create_symlink(fw::ToPosixPath(file), fw::ToPosixPath(tree.Path("cases/soft.qtv")), ec);
  ASSERT_FALSE(ec) << ec.message();

  struct Case {
    const char* what;
    std::wstring second;
    bool same;
  };
  const std::vector<Case> cases = {
      {"the same path", file, true},
      {"a path through . and ..", tree.Path("cases/./x/../a.qtv"), true},
      {"a hard link", tree.Path("cases/hard.qtv"), true},
      {"a symbolic link", tree.Path("cases/soft.qtv"), true},
      {"another file with the same bytes", tree.Path("cases/b.qtv"), false},
      {"the name in other letter case", tree.Path("cases/A.qtv"), false},
      {"a file that does not exist", tree.Path("cases/missing.qtv"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document::DocSave::IsSameFile(file, c.second), c.same) << c.what;
    EXPECT_EQ(document::DocSave::IsSameFile(c.second, file), c.same) << c.what << " (swapped)";
  }
  // Two names of one missing file are one file by their path alone.
  EXPECT_TRUE(document::DocSave::IsSameFile(tree.Path("new/c.qtv"), tree.Path("new//c.qtv")));
  EXPECT_FALSE(document::DocSave::IsSameFile(tree.Path("new/c.qtv"), tree.Path("new/d.qtv")));
}

TEST(DocSaveFiles, AFileWithoutWritePermissionIsReadOnlyEvenForRoot) {
  test::TempTree tree;
  struct Case {
    const char* what;
    fs::perms perms;
    bool readOnly;
  };
  const std::vector<Case> cases = {
      {"owner may write", fs::perms::owner_read | fs::perms::owner_write, false},
      {"nobody may write", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::wstring path = tree.WriteFile("f" + std::to_string(n++) + ".qtv", "case");
    fs::permissions(fw::ToPosixPath(path), c.perms);
    // Root may write any file, but a file nobody may write is still a read-only case.
    EXPECT_EQ(document::DocSave::IsReadOnlyFile(path), c.readOnly) << c.what;
  }
  EXPECT_FALSE(document::DocSave::IsReadOnlyFile(tree.Path("missing.qtv")))
      << "a missing file is no read-only file";
}

}  // namespace
}  // namespace document_save_doc_save_test
