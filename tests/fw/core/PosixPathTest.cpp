// Tests of the path conversion: separators, and names that are not UTF-8 reaching the same file.
#include "fw/core/PosixPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fw/core/Text.h"
#include "support/TempTree.h"

namespace fw_core_posix_path_test {
namespace {

TEST(PosixPath, BackslashesBecomeSlashes) {
  EXPECT_EQ(fw::ToPosixPath(L"C:\\cases\\a b.qtv").native(), "C:/cases/a b.qtv");
  EXPECT_EQ(fw::ToPosixPath(L"/tmp/\u00E9").native(), "/tmp/\xC3\xA9");
  EXPECT_EQ(fw::FromPosixPath("/tmp/\xC3\xA9"), L"/tmp/\u00E9");
}

TEST(PosixPath, ShownPathHasSlashesOnly) {
  const struct {
    const wchar_t* stored;
    const wchar_t* shown;
  } cases[] = {
      {L"/home/u\\Pyrelta 8.0\\app.ini", L"/home/u/Pyrelta 8.0/app.ini"},
      {L"\\\\server\\x", L"//server/x"},
      {L"", L""},
      {L"/tmp/x/out.pdf", L"/tmp/x/out.pdf"},
      {L"case.qtv", L"case.qtv"},
      {L"C:\\a\\\u00E9\\", L"C:/a/\u00E9/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.stored));
    EXPECT_EQ(fw::ShownPath(c.stored), c.shown);
    // The shown form names the same file the file system is given.
    EXPECT_EQ(fw::ToPosixPath(fw::ShownPath(c.stored)), fw::ToPosixPath(c.stored));
  }
}

TEST(PosixPath, NamesThatAreNotUtf8FindTheirFile) {
  const test::TempTree tree;
  const std::string names[] = {"caf\xE9.qtv", "\xFF\xFE", "a\xE2\x82",
                               "\xC0\xAF"
                               "b",
                               "\xED\xA0\x80"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::filesystem::path native = tree.Root() / name;
    std::ofstream(native) << "x";
    ASSERT_TRUE(std::filesystem::exists(native));
    // Listed by the folder, converted to text and back: the same bytes, the same file.
    const std::wstring text = fw::FromPosixPath(native);
    EXPECT_EQ(fw::ToPosixPath(text), native);
    EXPECT_TRUE(std::filesystem::is_regular_file(fw::ToPosixPath(text)));
  }
  std::size_t found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tree.Root())) {
    EXPECT_TRUE(std::filesystem::exists(fw::ToPosixPath(fw::FromPosixPath(entry.path()))));
    ++found;
  }
  EXPECT_EQ(found, std::size(names));
}

}  // namespace
}  // namespace fw_core_posix_path_test
