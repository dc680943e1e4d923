// The generator of the named resource ids headers: names from the string sources and the id
// table, one header and namespace per kind, and a refusal of a name or an id given twice within a
// kind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Folders.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"

namespace settings_resource_ids_gen_test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Every header the generator writes, one per kind.
const char* const kHeaders[] = {"StringIds.h", "CommandIds.h", "ControlIds.h",
                                "DialogIds.h", "MenuIds.h",    "AcceleratorIds.h",
                                "BitmapIds.h", "IconIds.h",    "CursorIds.h"};

// Runs resource_ids_gen on <root>/ids.txt and <root>/en-US into the output folder; its exit code
// and standard error.
std::pair<int, std::string> RunGenerator(const test::TempTree& tree, const fs::path& output) {
  const std::string program = (fw::Folders::ExecutableFolder() / "resource_ids_gen").string();
  const std::string errors = (tree.Root() / "errors.txt").string();
  fs::create_directories(output);
  std::vector<std::string> args = {program, "--output-dir", output.string(),
                                   (tree.Root() / "ids.txt").string(),
                                   (tree.Root() / "en-US").string()};
  const int code = test::RunProgram(args, errors, 2);
  if (!fs::exists(errors)) return {-1, "cannot start " + program};
  return {code, ReadFile(errors)};
}

// A clean string source and id table: the files every case starts from.
const std::map<std::string, std::string> kCleanSources = {
    {"en-US/strings.txt", "# comment\n\n7\tkSeven\tSeven \\\"7\\\"\r\n2\tkTwo\tTwo\n"},
    {"en-US/strings-area.txt", "40\tkForty\tForty\n"},
    {"ids.txt",
     "# comment\ncommands\t40\tkForty\ndialogs\t40\tkForty\ncommands\t3\tkThree\n"
     "controls\t40\tkForty\n"},
};

TEST(ResourceIdsGeneratorTest, WritesNamedIdsOrRefusesFaultySources) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> changes;  // files replacing or adding to the clean ones
    const char* error;                           // null: the run succeeds
  };
  const Case cases[] = {
      {"clean", {}, nullptr},
      {"duplicate string name across files",
       {{"en-US/strings-area.txt", "40\tkSeven\tForty\n"}},
       "duplicate strings name kSeven"},
      {"duplicate string id across files",
       {{"en-US/strings-area.txt", "7\tkForty\tForty\n"}},
       "duplicate string id 7"},
      {"duplicate command id",
       {{"ids.txt", "commands\t3\tkA\ncommands\t3\tkB\n"}},
       "duplicate commands id 3"},
      {"duplicate dialog name",
       {{"ids.txt", "dialogs\t3\tkA\ndialogs\t4\tkA\n"}},
       "duplicate dialogs name kA"},
      {"string without a name",
       {{"en-US/strings.txt", "7\tSeven\n"}},
       "expected a decimal id, a tab, the name"},
      {"name not in the program's form",
       {{"en-US/strings.txt", "7\tseven\tSeven\n"}},
       "is not a name"},
      {"unknown kind", {{"ids.txt", "strings\t7\tkSeven\n"}}, "unknown kind \"strings\""},
      {"id not decimal", {{"ids.txt", "commands\t0x3\tkThree\n"}}, "is not a decimal id"},
      {"table line without a name", {{"ids.txt", "commands\t3\n"}}, "expected the kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempTree tree;
    std::map<std::string, std::string> files = kCleanSources;
    for (const auto& [path, content] : c.changes) files[path] = content;
    for (const auto& [path, content] : files) tree.WriteFile(path, content);
    const fs::path output = tree.Root() / "resources";

    const auto [code, errors] = RunGenerator(tree, output);

    if (c.error) {
      EXPECT_EQ(code, 1);
      EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
      for (const char* header : kHeaders) EXPECT_FALSE(fs::exists(output / header)) << header;
      continue;
    }
    EXPECT_EQ(code, 0) << errors;
    // Strings by id over all files; each kind of the table in its own header. A kind without
    // ids has a header without a namespace.
    const std::map<std::string, std::string> expected = {
        {"StringIds.h",
         "#pragma once\n"
         "\n"
         "namespace ids::strings {\n"
         "inline constexpr unsigned kTwo = 2;\n"
         "inline constexpr unsigned kSeven = 7;\n"
         "inline constexpr unsigned kForty = 40;\n"
         "}  // namespace ids::strings\n"},
        {"CommandIds.h",
         "#pragma once\n"
         "\n"
         "namespace ids::commands {\n"
         "inline constexpr unsigned kThree = 3;\n"
         "inline constexpr unsigned kForty = 40;\n"
         "}  // namespace ids::commands\n"},
        {"ControlIds.h",
         "#pragma once\n"
         "\n"
         "namespace ids::controls {\n"
         "inline constexpr unsigned kForty = 40;\n"
         "}  // namespace ids::controls\n"},
        {"DialogIds.h",
         "#pragma once\n"
         "\n"
         "namespace ids::dialogs {\n"
         "inline constexpr unsigned kForty = 40;\n"
         "}  // namespace ids::dialogs\n"},
    };
    for (const char* name : kHeaders) {
      SCOPED_TRACE(name);
      const std::string header = ReadFile(output / name);
      ASSERT_NE(header.find("#pragma once"), std::string::npos) << header;
      const auto found = expected.find(name);
      EXPECT_EQ(header.substr(header.find("#pragma once")),
                found != expected.end() ? found->second : "#pragma once\n");
    }
  }
}

// An unchanged header keeps its time, so editing a text does not rebuild every user of the ids,
// and a new string leaves the other kinds' headers alone.
TEST(ResourceIdsGeneratorTest, LeavesUnchangedHeadersAlone) {
  test::TempTree tree;
  for (const auto& [path, content] : kCleanSources) tree.WriteFile(path, content);
  const fs::path output = tree.Root() / "resources";
  ASSERT_EQ(RunGenerator(tree, output).first, 0);
  const auto old = fs::last_write_time(output / "StringIds.h") - std::chrono::hours(24);
  for (const char* header : kHeaders) fs::last_write_time(output / header, old);
  auto changed = [&] {
    std::vector<std::string> names;
    for (const char* header : kHeaders) {
      if (fs::last_write_time(output / header) != old) names.emplace_back(header);
    }
    return names;
  };

  tree.WriteFile("en-US/strings.txt", "7\tkSeven\tAnother text\n2\tkTwo\tTwo\n");
  ASSERT_EQ(RunGenerator(tree, output).first, 0);
  EXPECT_EQ(changed(), std::vector<std::string>());

  tree.WriteFile("en-US/strings.txt", "7\tkSeventh\tSeven\n2\tkTwo\tTwo\n3\tkThree\tThree\n");
  ASSERT_EQ(RunGenerator(tree, output).first, 0);
  EXPECT_EQ(changed(), std::vector<std::string>{"StringIds.h"});
  const std::string strings = ReadFile(output / "StringIds.h");
  EXPECT_NE(strings.find("inline constexpr unsigned kSeventh = 7;\n"), std::string::npos);
  EXPECT_NE(strings.find("inline constexpr unsigned kThree = 3;\n"), std::string::npos);
}

}  // namespace
}  // namespace settings_resource_ids_gen_test
