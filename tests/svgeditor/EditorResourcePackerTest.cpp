// Tests of the resource database's packer: which files of a web folder are packed under which
// key and MIME type, the names it refuses (names that differ only in case among them), and the
// database file it writes.
#include "svgeditor/EditorResourcePacker.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TestTreePaths.h"
#include "fw/core/PosixPath.h"
#include "support/TempTree.h"
#include "svgeditor/LocalSchemeServer.h"

namespace svgeditor_editor_resource_packer_test {
namespace {

namespace fs = std::filesystem;
using svg::WebResource;

const fs::path kFixture = fs::path(PYR_SOURCE_TREE) / "tests/svgeditor/web-fixture";

// Keeps the order of the list, so comparing the result with an expected vector checks the packer's
// ordering as well as its content.
std::vector<std::pair<std::string, std::string>> KeysAndTypes(
    const std::vector<WebResource>& resources) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const WebResource& resource : resources) out.emplace_back(resource.key, resource.mimeType);
  return out;
}

TEST(EditorResourcePackerTest, PacksTheFixtureLessItsTestsAndReadmeUnderLowerCaseKeys) {
  const std::vector<WebResource> resources = svg::ListWebResources(kFixture);
  // The entries stand in key order. The blank in "docs/read me.txt" is kept in the key, while the
  // capitals of editor/Toolbar.JS are folded.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"cef_editor.html", "text/html"},       {"docs/read me.txt", "text/plain"},
      {"editor/main.mjs", "text/javascript"}, {"editor/strings.json", "application/json"},
      {"editor/style.css", "text/css"},       {"editor/toolbar.js", "text/javascript"},
      {"img/arrow.svg", "image/svg+xml"},     {"img/dot.png", "image/png"},
      {"rasterizer.html", "text/html"},
  };
  EXPECT_EQ(KeysAndTypes(resources), expected);
  // The key is folded but the file path must keep the spelling on disk, or the file could not be
  // opened where names are case-sensitive.
  for (const WebResource& resource : resources) {
    EXPECT_TRUE(fs::is_regular_file(resource.file)) << resource.file;
    EXPECT_TRUE(resource.file.native().starts_with(kFixture.native())) << resource.file;
  }
}

TEST(EditorResourcePackerTest, OnlyTheTopLevelTestsFolderAndReadmeAreLeftOut) {
  const test::TempTree tree;
  // The two top-level files are left out although their case or extension differs from "tests" and
  // "README.md". The same names one folder down are ordinary files.
  tree.WriteFile("web/Tests/a.js", "1");
  tree.WriteFile("web/readme.txt", "1");
  tree.WriteFile("web/editor/tests/b.js", "1");
  tree.WriteFile("web/editor/README.md.txt", "1");
  const std::vector<WebResource> resources =
      svg::ListWebResources(fw::ToPosixPath(tree.Path("web")));
  const std::vector<std::pair<std::string, std::string>> expected{
      {"editor/readme.md.txt", "text/plain"}, {"editor/tests/b.js", "text/javascript"}};
  EXPECT_EQ(KeysAndTypes(resources), expected);
}

TEST(EditorResourcePackerTest, AMissingFolderPacksNothing) {
  // The tree gets no web folder, and the result is an empty list and not an exception.
  const test::TempTree tree;
  EXPECT_TRUE(svg::ListWebResources(fw::ToPosixPath(tree.Path("web"))).empty());
}

struct RefusedCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // below web/, with their content
  // Compared as a substring, because the real message names files by a path that includes the
  // temporary folder.
  std::string message;                                     // a part of the refusal
};

class RefusedNamesTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNamesTest, ListingFailsNamingTheFile) {
  const test::TempTree tree;
  for (const auto& [name, content] : GetParam().files) tree.WriteFile("web/" + name, content);
  // A plain try block is used where EXPECT_THROW would do for the type alone, since the message
  // text has to be read too.
  try {
    (void)svg::ListWebResources(fw::ToPosixPath(tree.Path("web")));
    FAIL() << "packed";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// FolderCase shows that two folders differing in case are not the clash: editor/y.js is unique,
// but Editor/x.js and editor/x.js both fold to "editor/x.js". "?" and "#" end the path in an
// address and "%" starts an escape, so such names cannot be asked for as they stand. Addresses
// under no-server/templates/ go to the template route and not to the database, whatever their
// case.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNamesTest,
    testing::Values(
        RefusedCase{"FileCase",
                    {{"A.js", "1"}, {"a.js", "2"}},
                    "web/A.js and web/a.js differ only in case: both would be served as \"a.js\""},
        RefusedCase{"FolderCase",
                    {{"Editor/x.js", "1"}, {"editor/y.js", "2"}, {"editor/x.js", "3"}},
                    "web/Editor/x.js and web/editor/x.js differ only in case"},
        RefusedCase{"UnknownExtension", {{"notes.md", "1"}}, "web/notes.md: no MIME type"},
        RefusedCase{"NoExtension", {{"LICENSE", "1"}}, "web/LICENSE: no MIME type"},
        RefusedCase{"EmptyFile", {{"empty.css", ""}}, "web/empty.css: an empty file"},
        RefusedCase{"Percent", {{"100%.png", "1"}}, "web/100%.png: no request can reach"},
        RefusedCase{"Question", {{"what?.js", "1"}}, "web/what?.js: no request can reach"},
        RefusedCase{"Hash", {{"a#b.js", "1"}}, "web/a#b.js: no request can reach"},
        RefusedCase{"Backslash", {{"a\\b.js", "1"}}, "no request can reach"},
        RefusedCase{"Control", {{"a\tb.js", "1"}}, "no request can reach"},
        RefusedCase{"NotUtf8", {{"caf\xe9.js", "1"}}, "no request can reach"},
        RefusedCase{"TemplateRoutes",
                    {{"No-Server/Templates/x.html", "1"}},
                    "web/No-Server/Templates/x.html: no request can reach"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(EditorResourcePackerTest, ADanglingLinkOrALinkToAFolderIsRefused) {
  // One link points at nothing, the other at a folder. Each round has a new tree, so the name
  // "link" is free again.
  for (const char* target : {"missing.js", "editor"}) {
    const test::TempTree tree;
    tree.WriteFile("web/editor/a.js", "1");
    const fs::path web = fw::ToPosixPath(tree.Path("web"));
    fs::create_symlink(web / target, web / "link");
    EXPECT_THROW((void)svg::ListWebResources(web), std::runtime_error) << target;
  }
}

// The rows of a database file, as a second connection reads them.
std::vector<std::pair<std::string, std::string>> Rows(const fs::path& file) {
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  // Opened read-only, so a missing file is reported here and not created empty by the check
  // itself.
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  EXPECT_EQ(
      sqlite3_prepare_v2(db, "SELECT path, content FROM items ORDER BY path", -1, &select, nullptr),
      SQLITE_OK);
  // select stays null when the prepare failed, for example for want of an items table; the loop is
  // then skipped and the failure is already recorded.
  while (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
    // SQLite's column pointers last only until the next step, so both are copied. The blob is
    // copied with its length, which keeps null bytes.
    rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                      std::string(static_cast<const char*>(sqlite3_column_blob(select, 1)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
  }
  // The statement goes first: sqlite3_close refuses a connection that still has unfinalized
  // statements.
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

TEST(EditorResourcePackerTest, WritingReplacesTheWholeFileAndLeavesNoTemporary) {
  const test::TempTree tree;
  tree.WriteFile("one/a.js", "first");
  tree.WriteFile("one/b.css", "body{}");
  // The size is given because the content starts with a null byte; without it the string would be
  // empty.
  tree.WriteFile("two/c.js", std::string("\0\1two", 5));
  const fs::path target = fw::ToPosixPath(tree.Path("System/editor_resource_prod.db"));

  svg::WriteResourceDatabase(svg::ListWebResources(fw::ToPosixPath(tree.Path("one"))), target);
  const std::vector<std::pair<std::string, std::string>> first{{"a.js", "first"},
                                                               {"b.css", "body{}"}};
  EXPECT_EQ(Rows(target), first);

  // The second list shares no key with the first, so a leftover a.js or b.css would show that rows
  // were added to the old file and not replaced.
  svg::WriteResourceDatabase(svg::ListWebResources(fw::ToPosixPath(tree.Path("two"))), target);
  const std::vector<std::pair<std::string, std::string>> second{
      {"c.js", std::string("\0\1two", 5)}};
  EXPECT_EQ(Rows(target), second);

  // An empty list still produces a database with an items table, since Rows would otherwise fail
  // to prepare its query.
  svg::WriteResourceDatabase({}, target);
  EXPECT_TRUE(Rows(target).empty());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  // The target being alone in its folder shows that three writes left no journal or temporary file
  // beside it.
  EXPECT_EQ(names, std::vector<std::string>{"editor_resource_prod.db"});
}

TEST(EditorResourcePackerTest, AFailedWriteLeavesTheTargetAsItWas) {
  const test::TempTree tree;
  tree.WriteFile("web/a.js", "kept");
  const fs::path target = fw::ToPosixPath(tree.Path("editor_resource_prod.db"));
  std::vector<WebResource> resources = svg::ListWebResources(fw::ToPosixPath(tree.Path("web")));
  svg::WriteResourceDatabase(resources, target);
  // gone.js is never written, so its content cannot be read. It follows a valid entry, which means
  // the list fails on its second item and not at the start.
  resources.push_back(WebResource{"gone.js", "text/javascript", target.parent_path() / "gone.js"});
  EXPECT_THROW(svg::WriteResourceDatabase(resources, target), std::runtime_error);
  const std::vector<std::pair<std::string, std::string>> kept{{"a.js", "kept"}};
  EXPECT_EQ(Rows(target), kept);
  // Counting the entries catches a half-written temporary file that the failed call might leave.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
            2);  // web/ and the database
}

// The program folder's database, packed from web/ by the build, opens and serves every row it
// holds (none while there is no web folder).
TEST(EditorResourcePackerTest, TheBuildsDatabaseServesEveryRow) {
  const fs::path shipped = fs::path(PYR_BUILD_TREE) / "System/editor_resource_prod.db";
  // Fatal, because opening a missing database throws and would hide the plain reason.
  ASSERT_TRUE(fs::is_regular_file(shipped));
  svg::LocalSchemeServer server;
  server.database().open(shipped.string());
  // Rows reads over its own connection, so the server's answers are compared with what the file
  // really holds. With no rows the loop does nothing, but the open above must still have
  // succeeded.
  for (const auto& [key, content] : Rows(shipped)) {
    const svg::LocalResponse response =
        server.ServeLocalRequest(std::string(svg::kLocalOrigin) + key);
    EXPECT_TRUE(response.found()) << key;
    EXPECT_EQ(response.body, content) << key;
  }
}

}  // namespace
}  // namespace svgeditor_editor_resource_packer_test
