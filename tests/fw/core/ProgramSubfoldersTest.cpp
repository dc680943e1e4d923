// The program folder's sub-folders: every one the table names exists, spelled exactly so, in the
// build tree (or the tree named by $PYRELTA_LAYOUT_ROOT, such as an install tree), and no source
// file spells a sub-folder name of its own.
#include "fw/core/ProgramSubfolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "TestTreePaths.h"

namespace fw_core_program_subfolders_test {
namespace {

namespace fs = std::filesystem;
using Sub = fw::ProgramSubfolders;

fs::path LayoutRoot() {
  if (const char* root = std::getenv("PYRELTA_LAYOUT_ROOT"); root != nullptr && *root != '\0')
    return root;
  return PYR_BUILD_TREE;
}

// The real names in a folder (letter case as stored).
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

TEST(ProgramLayout, EverySubfolderExistsAsSpelled) {
  const fs::path root = LayoutRoot();
  ASSERT_TRUE(fs::is_directory(root)) << root;
  for (const std::wstring_view sub : Sub::kAll) {
    const std::string relative = fw::WideToUtf8(sub);
    SCOPED_TRACE(relative);
    fs::path path = root;
    for (const fs::path& part : fw::ToPosixPath(std::wstring(sub))) {
      // Each element must be listed by its own name, not found through another letter case.
      EXPECT_EQ(Names(path).count(part.string()), 1u) << part << " in " << path;
      path /= part;
    }
    EXPECT_TRUE(fs::is_directory(path)) << path;
  }
}

TEST(ProgramSubfolders, NestedEntriesHaveTheirParentInTheTable) {
  const std::set<std::wstring_view> all(std::begin(Sub::kAll), std::end(Sub::kAll));
  EXPECT_EQ(all.size(), std::size(Sub::kAll)) << "an entry is listed twice";
  for (const std::wstring_view sub : Sub::kAll) {
    const std::size_t cut = sub.rfind(L'\\');
    if (cut == std::wstring_view::npos) continue;
    EXPECT_EQ(all.count(sub.substr(0, cut)), 1u) << fw::WideToUtf8(sub);
  }
  EXPECT_EQ(Sub::Join(L"C:\\Pgm", Sub::kFormTools), L"C:\\Pgm\\System\\FormTools");
}

// A wide literal that starts with a separator and a top-level sub-folder name in any letter case,
// e.g. L"\\system\\x": such paths must be made with ProgramSubfolders::Join.
TEST(ProgramSubfolders, SourcesSpellNoSubfolderOfTheirOwn) {
  std::string names;
  for (const std::wstring_view sub : Sub::kAll) {
    if (sub.find(L'\\') != std::wstring_view::npos) continue;
    names += (names.empty() ? "" : "|") + fw::WideToUtf8(sub);
  }
  const std::regex literal("L\"(\\\\\\\\)(" + names + ")(\\\\\\\\|\")", std::regex::icase);
  const fs::path table = fs::path(PYR_SOURCE_TREE) / "src/fw/core/ProgramSubfolders.h";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(PYR_SOURCE_TREE) / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || entry.path() == table)
      continue;
    ++files;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      EXPECT_FALSE(std::regex_search(line, literal))
          << entry.path() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace fw_core_program_subfolders_test
