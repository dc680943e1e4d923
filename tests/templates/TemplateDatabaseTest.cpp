// The template database file: creation and schema as the sqlite3 shell sees them, the
// connection settings, re-creation on another schema version, failed opens, inserts, updates and
// deletes with their index upkeep, and the closed object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/OutsideTool.h"
#include "templates/TemplateCatalogue.h"
#include "templates/TemplateDatabaseSqlite.h"

namespace templates_template_database_test {
namespace {

using templates_test::Catalogue;
using templates_test::Id;
using templates_test::Names;
using templates_test::Record;
using templates_test::Shell;
using templates_test::Thrown;

// Runs one SQL text through the sqlite3 shell, a second connection, so it sees only what the class
// has committed. The status check is an EXPECT because a gtest ASSERT cannot be used in a function
// that returns a value; on failure the caller still compares whatever was printed. The shell ends
// each row with a newline, which is why the expected texts end in one.
std::string Answer(const std::filesystem::path& file, const std::string& sql) {
  const test::ToolResult result = Shell(file, sql);
  EXPECT_EQ(result.status, 0) << sql;
  return result.out;
}

// ---- The file and its schema ----

TEST(TemplateDatabaseFile, OpenCreatesFolderFileAndSchema) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  // Without this check a folder left by the fixture would let the test pass even if open created
  // nothing.
  ASSERT_FALSE(std::filesystem::exists(catalogue.Folder()));
  catalogue.Open();
  // Stops the test here, because the shell creates a missing database file by itself and the
  // queries below would then answer from an empty one.
  ASSERT_TRUE(std::filesystem::is_regular_file(catalogue.File()));
  const auto file = catalogue.File();

  // FTS5 adds its own shadow tables to sqlite_master, so the names are listed explicitly. Ordering
  // by rowid shows the entries in the order the schema script made them.
  EXPECT_EQ(Answer(file,
                   "SELECT type, name, tbl_name FROM sqlite_master WHERE name IN ("
                   "'template', 'groupNameIndex', 'sourceIndex', 'locationIndex', "
                   "'templateDiagram', 'templateFTS_en', 'templateFTS', "
                   "'templateInsertTrigger', 'templateDeleteTrigger', "
                   "'templateUpdateTrigger', 'info') ORDER BY rowid"),
            "table|template|template\n"
            "index|groupNameIndex|template\n"
            "index|sourceIndex|template\n"
            "index|locationIndex|template\n"
            "table|templateDiagram|templateDiagram\n"
            "table|templateFTS_en|templateFTS_en\n"
            "table|templateFTS|templateFTS\n"
            "trigger|templateInsertTrigger|template\n"
            "trigger|templateDeleteTrigger|template\n"
            "trigger|templateUpdateTrigger|template\n"
            "table|info|info\n");
  // The rowid column is declared, with type INTEGER and pk 1, which makes it SQLite's own row
  // number under a visible name. The full-text tables refer to it through content_rowid.
  EXPECT_EQ(Answer(file, "SELECT cid, name, type, pk FROM pragma_table_info('template')"),
            "0|rowid|INTEGER|1\n1|locale|TEXT|0\n2|groupName|TEXT|0\n3|name|TEXT|0\n"
            "4|description|TEXT|0\n5|keywords|TEXT|0\n6|source|TEXT|0\n"
            "7|location_description|TEXT|0\n8|location_latitude|REAL|0\n"
            "9|location_longitude|REAL|0\n10|timeCreated|INTEGER|0\n11|timeModified|INTEGER|0\n");
  EXPECT_EQ(Answer(file, "SELECT name, type FROM pragma_table_info('templateDiagram')"),
            "rowid|INTEGER\ntemplateSvg|TEXT\n");
  EXPECT_EQ(Answer(file, "SELECT group_concat(name) FROM pragma_index_info('groupNameIndex')"),
            "locale,groupName\n");
  // Column "unique" needs quotes because the word is an SQL keyword. Only sourceIndex answers 1,
  // so many templates may share a group or a latitude but no two may share a source.
  EXPECT_EQ(
      Answer(file, "SELECT name, \"unique\" FROM pragma_index_list('template') ORDER BY name"),
      "groupNameIndex|0\nlocationIndex|0\nsourceIndex|1\n");
  EXPECT_EQ(Answer(file, "SELECT group_concat(name) FROM pragma_index_info('locationIndex')"),
            "location_latitude\n");
  // The collations of locale, groupName and source.
  const std::string table = Answer(file, "SELECT sql FROM sqlite_master WHERE name = 'template'");
  for (const char* column : {"locale TEXT COLLATE NOCASE", "groupName TEXT COLLATE NOCASE",
                             "source TEXT COLLATE NOCASE"}) {
    EXPECT_NE(table.find(column), std::string::npos) << column;
  }
  const std::string fts = Answer(file, "SELECT sql FROM sqlite_master WHERE name = 'templateFTS'");
  const std::string ftsEn =
      Answer(file, "SELECT sql FROM sqlite_master WHERE name = 'templateFTS_en'");
  // With content='template' the full-text tables keep only the index and read the texts from the
  // template table. Nothing updates such an index automatically, which is the work of the three
  // triggers.
  for (const std::string& sql : {fts, ftsEn}) {
    EXPECT_NE(sql.find("name, description, keywords"), std::string::npos) << sql;
    EXPECT_NE(sql.find("content='template'"), std::string::npos) << sql;
    EXPECT_NE(sql.find("content_rowid='rowid'"), std::string::npos) << sql;
  }
  // The two indexes differ only in the tokenizer. Porter stemming in the _en table reduces English
  // words to a stem, so "signs" and "sign" meet there, while the plain table compares whole words.
  EXPECT_NE(fts.find("tokenize='unicode61'"), std::string::npos) << fts;
  EXPECT_NE(ftsEn.find("tokenize='porter unicode61'"), std::string::npos) << ftsEn;
  EXPECT_EQ(Answer(file, "SELECT schemaVersion FROM info"), "1\n");
  // WAL mode is recorded in the database file, so the shell's own connection reports it as well.
  // Most other settings of a connection could not be checked this way.
  EXPECT_EQ(Answer(file, "PRAGMA journal_mode"), "wal\n");
}

// A table of inserts, updates and deletes leaves the file sound and both full-text indexes in
// step with the table: one indexed document per row, the new texts found, the old ones not.
TEST(TemplateDatabaseFile, StaysSoundThroughInsertsUpdatesAndDeletes) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  auto& db = catalogue.Open();
  std::vector<std::int64_t> ids;
  // The remainders mix filled and empty texts: record 1 has both a description and keywords,
  // record 6 has neither. Empty texts are stored as NULL, so the triggers are exercised with NULL
  // columns too.
  for (int i = 0; i < 40; ++i) {
    auto record = Record("hydrant " + std::to_string(i), "C:\\T\\h" + std::to_string(i) + ".svg");
    record.description = i % 2 ? "yellow post" : "";
    record.keywords = i % 3 ? "water" : "";
    ids.push_back(std::stoll(db.insertTemplate(record)));
  }
  // Ten rows, 0, 4, ..., 36, are read back, changed and written. The record from getTemplate
  // carries no SVG, so templateSvg is filled in before updateTemplate, which writes the drawing as
  // well.
  for (int i = 0; i < 40; i += 4) {
    auto record = db.getTemplate(Id(ids[i]));
    record.name = "ladder " + std::to_string(i);
    record.keywords = "aerial";
    record.templateSvg = "<svg id=\"" + std::to_string(i) + "\"/>";
    db.updateTemplate(record);
  }
  // Eight rows, 1, 6, ..., 36, are deleted, which leaves the 32 that the counts below expect.
  for (int i = 1; i < 40; i += 5) EXPECT_TRUE(db.deleteTemplate(Id(ids[i])));

  const auto file = catalogue.File();
  EXPECT_EQ(Answer(file, "PRAGMA integrity_check"), "ok\n");
  for (const char* fts : {"templateFTS", "templateFTS_en"}) {
    // FTS5 takes commands as inserts into a column named like the table itself. 'integrity-check'
    // makes the statement fail when the index is inconsistent, so the shell's exit status is the
    // result. It writes no document.
    const std::string check =
        "INSERT INTO " + std::string(fts) + " (" + fts + ") VALUES ('integrity-check')";
    EXPECT_EQ(Shell(file, check).status, 0) << fts;
    // The _docsize shadow table has one row for each indexed document. Counting the full-text
    // table itself would read the rows of template instead and hide an entry that a delete left
    // behind.
    EXPECT_EQ(Answer(file, "SELECT count(*) FROM " + std::string(fts) + "_docsize"), "32\n");
    // Ten rows were renamed and two of them deleted, hence 8. For "hydrant", 30 rows kept the name
    // and six of those were deleted, hence 24. A trigger that failed to remove the old words would
    // raise these counts.
    EXPECT_EQ(Answer(file, "SELECT count(*) FROM " + std::string(fts) + " WHERE " + fts +
                               " MATCH 'ladder'"),
              "8\n");
    EXPECT_EQ(Answer(file, "SELECT count(*) FROM " + std::string(fts) + " WHERE " + fts +
                               " MATCH 'aerial'"),
              "8\n");
    // Of hydrant 0, 4, ..., 36 renamed, 16 and 36 are among 1, 6, ..., 36 deleted.
    EXPECT_EQ(Answer(file, "SELECT count(*) FROM " + std::string(fts) + " WHERE " + fts +
                               " MATCH 'hydrant'"),
              "24\n");
  }
  EXPECT_EQ(Answer(file, "SELECT count(*) FROM template"), "32\n");
  EXPECT_EQ(Answer(file, "SELECT count(*) FROM templateDiagram"), "32\n");
  // Record 8 was among the updated rows and not among the deleted ones, so its drawing must be the
  // one written by the update.
  EXPECT_EQ(db.getTemplateSvg(Id(ids[8])), "<svg id=\"8\"/>");
}

// ---- Opening ----

TEST(TemplateDatabaseOpen, SecondOpenFailsAndKeepsTheFirst) {
  Catalogue catalogue;
  auto& db = catalogue.Open();
  catalogue.Insert({Record("stop sign", "C:\\T\\stop.svg")});
  // The refused call asks for another locale on purpose, so that the checks below can tell whether
  // it changed anything before it threw.
  EXPECT_EQ(Thrown([&] { db.open(catalogue.StoredFolder(), "de-DE"); }),
            "Template database is open.");
  EXPECT_TRUE(db.isOpen());
  // Lookups see only rows of the open locale. The row was stored under en-US, so it would not be
  // found if the failed open had switched the object to de-DE.
  EXPECT_EQ(db.getTemplateBySource("C:\\T\\stop.svg").name, "stop sign");
}

// A file with a different schema version is not migrated: the whole database folder is deleted and
// made anew, and the templates in it are lost.
TEST(TemplateDatabaseOpen, AnotherSchemaVersionIsRecreatedEmpty) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  catalogue.Open();
  catalogue.Insert({Record("stop sign", "C:\\T\\stop.svg")});
  // Closed first for two reasons: the shell edits the file with no other connection on it, and a
  // later Open on an object that is still open would throw.
  catalogue.Db().close();
  ASSERT_EQ(Shell(catalogue.File(), "UPDATE info SET schemaVersion = 2").status, 0);
  // A file unrelated to the database shows how far the re-creation reaches: it disappears with the
  // folder, not just svgTemplates.db.
  std::ofstream(catalogue.Folder() / "stale.txt") << "x";

  auto& db = catalogue.Open();
  EXPECT_TRUE(db.findAllTemplates("", -1).empty());
  EXPECT_FALSE(std::filesystem::exists(catalogue.Folder() / "stale.txt"));
  EXPECT_EQ(Answer(catalogue.File(), "SELECT schemaVersion FROM info"), "1\n");
}

// An info table without a row is treated as an error, not as another version, so the file is kept
// and not re-created.
TEST(TemplateDatabaseOpen, EmptyInfoTableFailsWithTheWrappersText) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  catalogue.Open();
  catalogue.Db().close();
  ASSERT_EQ(Shell(catalogue.File(), "DELETE FROM info").status, 0);

  const std::string message = Thrown([&] { catalogue.Open(); });
  // The code -1 and the text come from SQLiteCpp, which throws when a column is read without a
  // row; SQLite itself reported no error. The class adds the name of the method that failed.
  EXPECT_EQ(message,
            "SQLite Database Error -1: unknown error, No row to get a column from. executeStep() "
            "was not called, or returned false. in [tdb::CTemplateDatabaseSqlite::_checkSchema]");
  // A failed open must leave the object closed, or the next open would be refused as already open.
  EXPECT_FALSE(catalogue.Db().isOpen());
  EXPECT_TRUE(std::filesystem::exists(catalogue.File()));
}

// Without an info table the schema script is run, and it stops at the existing template table. A
// foreign or damaged database therefore produces an error and keeps its contents.
TEST(TemplateDatabaseOpen, TemplateTableWithoutInfoFailsAndDeletesNothing) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  // The shell creates a database file but not the folders above it.
  std::filesystem::create_directories(catalogue.Folder());
  ASSERT_EQ(Shell(catalogue.File(),
                  "CREATE TABLE template (name TEXT); "
                  "INSERT INTO template VALUES ('kept')")
                .status,
            0);

  const std::string message = Thrown([&] { catalogue.Open(); });
  EXPECT_NE(message.find("SQLite Database Error 1: SQL logic error, table template already exists"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("[tdb::CTemplateDatabaseSqlite::_checkSchema]"), std::string::npos);
  EXPECT_FALSE(catalogue.Db().isOpen());
  EXPECT_EQ(Answer(catalogue.File(), "SELECT name FROM template"), "kept\n");
  // The schema script ran in the rolled-back transaction: none of it stayed.
  EXPECT_EQ(Answer(catalogue.File(), "SELECT count(*) FROM sqlite_master"), "1\n");
}

// Puts a plain file named DB where the folder should go, so creating the directory must fail.
TEST(TemplateDatabaseOpen, FolderThatCannotBeMadeFailsClosed) {
  Catalogue catalogue;
  std::filesystem::create_directories(catalogue.Folder().parent_path());
  std::ofstream(catalogue.Folder()) << "a file in the way";
  const std::string message = Thrown([&] { catalogue.Open(); });
  // Only the word "create" is required; the rest of the message is left open.
  EXPECT_NE(message.find("create"), std::string::npos) << message;
  EXPECT_FALSE(catalogue.Db().isOpen());
}

TEST(TemplateDatabaseOpen, CloseAndOpenAgainKeepsTheCatalogue) {
  Catalogue catalogue;
  catalogue.Open();
  catalogue.Insert({Record("stop sign", "C:\\T\\stop.svg")});
  catalogue.Db().close();
  // The second close is deliberate: closing a closed object must do nothing and must not throw.
  catalogue.Db().close();
  // An empty search text with limit -1 lists the rows without searching or cutting them off, so
  // this shows the whole catalogue of the locale.
  EXPECT_EQ(Names(catalogue.Open().findAllTemplates("", -1)),
            std::vector<std::string>{"stop sign"});
}

// The object here was never opened, as opposed to opened and closed. Each call in the table must
// fail with the same message before it reaches a database.
TEST(TemplateDatabaseOpen, ClosedObjectRefusesEveryOperation) {
  tdb::CTemplateDatabaseSqlite db;
  tdb::TemplateRecord record = Record("a", "b");
  // An id other than 0 is needed because updateTemplate has a separate message for id 0, which
  // could otherwise appear instead of the closed one.
  record.id = 1;
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"getTemplate", [&] { (void)db.getTemplate(record); }},
      {"getTemplateBySource", [&] { (void)db.getTemplateBySource("b"); }},
      {"getTemplateSvg", [&] { (void)db.getTemplateSvg(record); }},
      {"getTemplateGroups", [&] { (void)db.getTemplateGroups(); }},
      {"getTemplateSourcePaths", [&] { (void)db.getTemplateSourcePaths(); }},
      {"doesGroupExist", [&] { (void)db.doesGroupExist("Streets"); }},
      {"insertTemplate", [&] { (void)db.insertTemplate(record); }},
      {"updateTemplate", [&] { db.updateTemplate(record); }},
      {"deleteTemplate", [&] { (void)db.deleteTemplate(record); }},
      {"findAllTemplates", [&] { (void)db.findAllTemplates("car", 10); }},
      {"findTemplates", [&] { (void)db.findTemplates("Streets", "car", 10); }},
      {"findTemplatesByLocation", [&] { (void)db.findTemplatesByLocation(1, 2); }},
  };
  for (const auto& [name, call] : calls) {
    EXPECT_EQ(Thrown(call), "Template database is closed.") << name;
  }
  db.close();
  EXPECT_FALSE(db.isOpen());
}

// ---- Writes and reads ----

TEST(TemplateDatabaseWrite, InsertIgnoresTheRecordsIdAndReadsBack) {
  Catalogue catalogue;
  auto& db = catalogue.Open();
  auto record = Record("fire truck", "C:\\T\\truck.svg", "Vehicles");
  // The id is set to show that it is ignored: the row gets number 1, not 42.
  record.id = 42;
  record.description = "red";
  record.keywords = "engine pump";
  EXPECT_EQ(db.insertTemplate(record), "1");
  // insertTemplate changes the record it is given, setting its id to 0. A caller that wants to use
  // the record afterwards has to take the id from the returned text.
  EXPECT_EQ(record.id, 0);

  const auto stored = db.getTemplate(Id(1));
  EXPECT_EQ(stored.id, 1);
  EXPECT_EQ(stored.groupName, "Vehicles");
  EXPECT_EQ(stored.name, "fire truck");
  EXPECT_EQ(stored.description, "red");
  EXPECT_EQ(stored.keywords, "engine pump");
  EXPECT_EQ(stored.source, "C:\\T\\truck.svg");
  EXPECT_EQ(stored.timeCreated, 1700000000);
  EXPECT_EQ(stored.timeModified, 1700000100);
  EXPECT_FALSE(stored.hasLocation);
  // getTemplate leaves the drawing and the locale empty. The SVG is fetched separately with
  // getTemplateSvg, so a record read this way must not be taken as complete.
  EXPECT_TRUE(stored.templateSvg.empty());
  EXPECT_TRUE(stored.locale.empty());
  EXPECT_EQ(db.getTemplateSvg(stored), record.templateSvg);
  // The lookup ignores case because the source column is declared COLLATE NOCASE, which folds
  // ASCII letters only.
  EXPECT_EQ(db.getTemplateBySource("c:\\t\\TRUCK.svg").id, 1);
}

// The unique index covers the source alone, without the locale. A template stored under de-DE
// therefore blocks the same source under en-US, although getTemplateBySource would not show it
// there.
TEST(TemplateDatabaseWrite, SameSourceInAnyCaseOrLocaleIsRefused) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  catalogue.Open("de-DE");
  catalogue.Insert({Record("Stoppschild", "C:\\T\\stop.svg")});
  catalogue.Db().close();
  auto& db = catalogue.Open("en-US");
  for (const char* source : {"C:\\T\\stop.svg", "c:\\t\\STOP.SVG"}) {
    auto record = Record("stop sign", source);
    const std::string message = Thrown([&] { (void)db.insertTemplate(record); });
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". Code 19 is SQLite's constraint error.
    EXPECT_EQ(message.rfind("SQLite Database Error 19: constraint failed, ", 0), 0) << message;
    EXPECT_NE(message.find(" in [tdb::CTemplateDatabaseSqlite::insertTemplate]"), std::string::npos)
        << message;
  }
  // The insert touches the template table, the drawing table and, through a trigger, the indexes.
  // One row in each shows that the refused inserts left nothing in any of them.
  EXPECT_EQ(Answer(catalogue.File(), "SELECT count(*) FROM template"), "1\n");
  EXPECT_EQ(Answer(catalogue.File(), "SELECT count(*) FROM templateDiagram"), "1\n");
  EXPECT_EQ(Answer(catalogue.File(), "SELECT count(*) FROM templateFTS_docsize"), "1\n");
  // The object stays usable.
  auto other = Record("yield sign", "C:\\T\\yield.svg");
  // The id is 2, so the two refused inserts used up no number.
  EXPECT_EQ(db.insertTemplate(other), "2");
}

TEST(TemplateDatabaseWrite, ARefusedRowInsideABatchTakesOnlyItselfBack) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  auto& db = catalogue.Open("en-US");
  // From here until commitBatch the inserts share one transaction, yet a failing insert must undo
  // only its own work and not the stop sign before it.
  db.beginBatch();
  auto stop = Record("stop sign", "C:\\T\\stop.svg");
  EXPECT_EQ(db.insertTemplate(stop), "1");
  auto again = Record("stop again", "c:\\t\\STOP.SVG");
  EXPECT_EQ(Thrown([&] { (void)db.insertTemplate(again); }).rfind("SQLite Database Error 19", 0),
            0u);
  auto yield = Record("yield sign", "C:\\T\\yield.svg");
  EXPECT_EQ(db.insertTemplate(yield), "2");
  // Nothing is in the file before the batch's commit.
  EXPECT_EQ(Answer(catalogue.File(), "SELECT count(*) FROM template"), "0\n");
  db.commitBatch();
  EXPECT_EQ(Answer(catalogue.File(), "SELECT count(*) FROM template"), "2\n");
  EXPECT_EQ(Answer(catalogue.File(), "SELECT count(*) FROM templateDiagram"), "2\n");
}

TEST(TemplateDatabaseWrite, EmptyTextsAndNoLocationAreStoredAsNull) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  auto& db = catalogue.Open();
  auto plain = Record("cone", "C:\\T\\cone.svg");
  auto located = templates_test::Located("barrier", 48.5, 9.25);
  // An empty location text is the special case: with a location it is stored as an empty string,
  // while empty descriptions and keywords become NULL. Hence the 0 in the fourth column of row 2
  // and the 1 in that of row 1.
  located.location_description = "";
  const auto ids = catalogue.Insert({plain, located});
  EXPECT_EQ(Answer(catalogue.File(),
                   "SELECT rowid, description IS NULL, keywords IS NULL, location_description "
                   "IS NULL, location_latitude IS NULL, location_longitude IS NULL FROM template "
                   "ORDER BY rowid"),
            "1|1|1|1|1|1\n2|1|1|0|0|0\n");
  const auto readPlain = db.getTemplate(Id(ids[0]));
  EXPECT_TRUE(readPlain.description.empty());
  EXPECT_TRUE(readPlain.keywords.empty());
  EXPECT_FALSE(readPlain.hasLocation);
  const auto readLocated = db.getTemplate(Id(ids[1]));
  EXPECT_TRUE(readLocated.hasLocation);
  // Exact comparison is sound because 48.5 and 9.25 have exact binary forms.
  EXPECT_EQ(readLocated.location_latitude, 48.5);
  EXPECT_EQ(readLocated.location_longitude, 9.25);
  EXPECT_EQ(readLocated.location_description, "");
}

TEST(TemplateDatabaseWrite, UpdateWritesEveryColumnAndTheSvg) {
  Catalogue catalogue;
  auto& db = catalogue.Open();
  const auto ids = catalogue.Insert({Record("stop sign", "C:\\T\\stop.svg")});
  // The record is built anew and shares only the id with the stored row, so a column that the
  // update skipped would still show its old value.
  auto record = templates_test::Located("give way", 51.0, -0.5);
  record.id = ids[0];
  record.groupName = "Signs";
  record.timeCreated = 5;
  record.timeModified = 6;
  record.templateSvg = "<svg diagramVersion=\"2\"/>";
  db.updateTemplate(record);

  const auto stored = db.getTemplate(record);
  EXPECT_EQ(stored.name, "give way");
  EXPECT_EQ(stored.groupName, "Signs");
  EXPECT_EQ(stored.source, record.source);
  EXPECT_TRUE(stored.hasLocation);
  EXPECT_EQ(stored.location_description, "near give way");
  EXPECT_EQ(stored.timeCreated, 5);
  EXPECT_EQ(stored.timeModified, 6);
  EXPECT_EQ(db.getTemplateSvg(record), "<svg diagramVersion=\"2\"/>");
  // The name is also in the full-text index, so the new word must be found and the old one must be
  // gone; this shows that the update trigger ran.
  EXPECT_EQ(Names(db.findAllTemplates("way", 10)), std::vector<std::string>{"give way"});
  EXPECT_TRUE(db.findAllTemplates("stop", 10).empty());
}

TEST(TemplateDatabaseWrite, UpdateOfMissingRowsFails) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  auto& db = catalogue.Open();
  const auto ids = catalogue.Insert({Record("stop sign", "C:\\T\\stop.svg")});
  auto record = Record("renamed", "C:\\T\\stop.svg");

  // Id 0 means a record that was never stored and has its own message. An id that is set but
  // matches no row gives the second message.
  record.id = 0;
  EXPECT_EQ(Thrown([&] { db.updateTemplate(record); }), "Template with Id property not found.");
  record.id = ids[0] + 1;
  EXPECT_EQ(Thrown([&] { db.updateTemplate(record); }),
            "Error updating invalid template document.");

  // Without its drawing the row is left as it was, and the caller learns of it.
  ASSERT_EQ(Shell(catalogue.File(), "DELETE FROM templateDiagram").status, 0);
  record.id = ids[0];
  EXPECT_EQ(Thrown([&] { db.updateTemplate(record); }),
            "Error updating invalid template document.");
  // The row exists, so its update could succeed before the missing drawing is noticed. The old
  // name, and the search for it below, show that the change was taken back in the table and in the
  // index.
  EXPECT_EQ(db.getTemplate(record).name, "stop sign");
  EXPECT_EQ(Names(db.findAllTemplates("stop", 10)), std::vector<std::string>{"stop sign"});
}

TEST(TemplateDatabaseWrite, DeleteRemovesTheRowItsDrawingAndItsIndexEntries) {
  PYR_REQUIRE_TOOL(sqlite3, "sqlite3");
  Catalogue catalogue;
  auto& db = catalogue.Open();
  const auto ids = catalogue.Insert(
      {Record("stop sign", "C:\\T\\stop.svg"), Record("yield sign", "C:\\T\\yield.svg")});
  // An unknown id is no error for a delete: it answers false, as does deleting the same row twice.
  EXPECT_FALSE(db.deleteTemplate(Id(ids[1] + 1)));
  EXPECT_TRUE(db.deleteTemplate(Id(ids[0])));
  EXPECT_FALSE(db.deleteTemplate(Id(ids[0])));

  // Reading a missing row does not throw either. It gives a record with empty fields, so callers
  // tell by the empty source that nothing was found.
  EXPECT_TRUE(db.getTemplate(Id(ids[0])).source.empty());
  EXPECT_TRUE(db.getTemplateSvg(Id(ids[0])).empty());
  EXPECT_EQ(Names(db.findAllTemplates("sign", 10)), std::vector<std::string>{"yield sign"});
  // A search through the class could hide a stale index entry, so both indexes are asked directly
  // for matching row numbers. Only the id of the yield sign may come back.
  for (const char* fts : {"templateFTS", "templateFTS_en"}) {
    EXPECT_EQ(Answer(catalogue.File(), "SELECT group_concat(rowid) FROM " + std::string(fts) +
                                           " WHERE " + fts + " MATCH 'sign'"),
              std::to_string(ids[1]) + "\n");
  }
  EXPECT_EQ(Answer(catalogue.File(), "SELECT group_concat(rowid) FROM templateDiagram"),
            std::to_string(ids[1]) + "\n");
}

TEST(TemplateDatabaseRead, OtherLocalesAreInvisibleToListsAndLookups) {
  Catalogue catalogue;
  catalogue.Open("de-DE");
  catalogue.Insert({Record("Stoppschild", "C:\\T\\stop.svg", "Schilder")});
  catalogue.Db().close();
  auto& db = catalogue.Open("en-US");
  // Inserted with yield before cone, so the lists below, which have cone first, show that paths
  // and names come back sorted and not in insertion order.
  catalogue.Insert({Record("yield sign", "C:\\T\\yield.svg", "Signs"),
                    Record("cone", "C:\\T\\cone.svg", "Works")});

  EXPECT_EQ(db.getTemplateGroups(), (std::vector<std::string>{"Signs", "Works"}));
  EXPECT_EQ(db.getTemplateSourcePaths(),
            (std::vector<std::string>{"C:\\T\\cone.svg", "C:\\T\\yield.svg"}));
  EXPECT_TRUE(db.getTemplateBySource("C:\\T\\stop.svg").source.empty());
  EXPECT_FALSE(db.doesGroupExist("Schilder"));
  // Group names are compared without regard to case, following the column's NOCASE collation, but
  // only within the open locale, as the line above shows.
  EXPECT_TRUE(db.doesGroupExist("sIGNS"));
  EXPECT_EQ(Names(db.findAllTemplates("", -1)), (std::vector<std::string>{"cone", "yield sign"}));
  EXPECT_TRUE(db.findAllTemplates("Stoppschild", 10).empty());
  EXPECT_TRUE(db.findTemplates("Schilder", "", 10).empty());
}

}  // namespace
}  // namespace templates_template_database_test
