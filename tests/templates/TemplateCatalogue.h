// Small catalogues for the template database tests: a database in a temporary folder, records
// made from a name and a source, and the sqlite3 shell over the database file.
#pragma once

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateRecord.h"

namespace templates_test {

inline tdb::TemplateRecord Record(const std::string& name, const std::string& source,
                                  const std::string& group = "Streets") {
  tdb::TemplateRecord record;
  record.groupName = group;
  record.name = name;
  record.source = source;
  record.templateSvg = "<svg diagramVersion=\"1\"/>";
  record.timeCreated = 1700000000;
  record.timeModified = 1700000100;
  return record;
}

// A record of which only the id is set, as the reads by id take it.
inline tdb::TemplateRecord Id(std::int64_t id) {
  tdb::TemplateRecord record;
  record.id = id;
  return record;
}

inline tdb::TemplateRecord Located(const std::string& name, double latitude, double longitude) {
  tdb::TemplateRecord record = Record(name, "C:\\Templates\\" + name + ".svg");
  record.hasLocation = true;
  record.location_latitude = latitude;
  record.location_longitude = longitude;
  record.location_description = "near " + name;
  return record;
}

inline std::vector<std::string> Names(const std::vector<tdb::TemplateRecord>& records) {
  std::vector<std::string> names;
  for (const auto& record : records) names.push_back(record.name);
  return names;
}

// A database folder in a temporary tree, given to open in the stored form (backslashes).
class Catalogue {
 public:
  Catalogue() = default;

  [[nodiscard]] std::filesystem::path Folder() const { return tree_.Root() / "System" / "DB"; }
  [[nodiscard]] std::string StoredFolder() const {
    return fw::WideToUtf8(tree_.Path()) + "\\System\\DB";
  }
  [[nodiscard]] std::filesystem::path File() const { return Folder() / "svgTemplates.db"; }

  tdb::CTemplateDatabaseSqlite& Open(const std::string& locale = "en-US") {
    db_.open(StoredFolder(), locale);
    return db_;
  }
  tdb::CTemplateDatabaseSqlite& Db() { return db_; }

  // Inserts the records and answers their ids.
  std::vector<std::int64_t> Insert(std::vector<tdb::TemplateRecord> records) {
    std::vector<std::int64_t> ids;
    for (auto& record : records) ids.push_back(std::stoll(db_.insertTemplate(record)));
    return ids;
  }

 private:
  test::TempTree tree_;
  tdb::CTemplateDatabaseSqlite db_;
};

// The sqlite3 shell's answer to one SQL text on the file (rows on lines, columns by "|").
inline test::ToolResult Shell(const std::filesystem::path& file, const std::string& sql) {
  return test::RunTool({"sqlite3", "-batch", "-noheader", file.string(), sql});
}

// The message of the std::runtime_error the call throws; empty when it throws nothing.
template <typename Call>
std::string Thrown(Call&& call) {
  try {
    call();
  } catch (const SQLite::Exception& e) {
    return std::string("a SQLite exception left the class: ") + e.what();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

}  // namespace templates_test
