// The template catalogue's storage: the SQLite database "svgTemplates.db" in a folder of its own,
// with the schema, the named statements prepared once per opening, and the reads, writes and
// searches of template records.
//
// Contract: every failure is a std::runtime_error with a message; no SQLite or wrapper exception
// leaves the class. Every operation but open and close throws "Template database is closed."
// while the object is closed. Failed writes leave the database as it was and the object open.
// Statements bind every value they get: no text given to the class becomes SQL. The class takes
// no lock; calls on one object must not overlap.
#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "templates/TemplateRecord.h"

namespace tdb {

class CTemplateDatabaseSqlite {
 public:
  CTemplateDatabaseSqlite();
  virtual ~CTemplateDatabaseSqlite();
  CTemplateDatabaseSqlite(const CTemplateDatabaseSqlite&) = delete;
  CTemplateDatabaseSqlite& operator=(const CTemplateDatabaseSqlite&) = delete;

  // Opens (creating when missing) the database in the folder, given in the stored form
  // (backslashes allowed, UTF-8). A database of another schema version is removed with its
  // folder and created anew. Every statement's $locale gets the locale.
  void open(const std::string& directory, const std::string& locale);
  // Releases the statements and the connection; nothing when closed.
  void close();
  [[nodiscard]] bool isOpen() const { return m_db != nullptr; }

  // Only the record's id is read; a record with an empty source when there is no such row.
  [[nodiscard]] TemplateRecord getTemplate(const TemplateRecord& record);
  [[nodiscard]] virtual TemplateRecord getTemplateBySource(const std::string& source);
  // The SVG text of the record's id, or an empty text.
  [[nodiscard]] std::string getTemplateSvg(const TemplateRecord& record);
  [[nodiscard]] std::vector<std::string> getTemplateGroups();
  [[nodiscard]] std::vector<std::string> getTemplateSourcePaths();
  // Group names compare in any letter case.
  [[nodiscard]] bool doesGroupExist(const std::string& groupName);

  // Sets the record's id to 0; answers the new row id as decimal text, or an empty text when
  // nothing was inserted.
  std::string insertTemplate(TemplateRecord& record);
  // Writes all columns and the SVG of the record's id; "Error updating invalid template
  // document." when the id has no row or no SVG row.
  void updateTemplate(const TemplateRecord& record);
  // True when a row of the record's id was deleted.
  bool deleteTemplate(const TemplateRecord& record);
  // One transaction around the writes up to commitBatch, for a folder run: its commit, and the
  // checkpoint that may follow, is paid once for many rows. A row's insert or update stays all
  // or nothing inside it (a savepoint of its own).
  void beginBatch();
  void commitBatch();

  // The templates of the locale that match the text, best first: full-text hits by rank, then
  // names that begin with the text, then names that contain it, names ascending within a rank.
  // An empty text lists all by name, then group. A negative limit means no limit. A text the
  // full-text index cannot parse finds nothing.
  [[nodiscard]] std::vector<TemplateRecord> findAllTemplates(const std::string& text,
                                                             std::int32_t rowLimit);
  // The same within one group; empty without running a search when the group has no template.
  [[nodiscard]] std::vector<TemplateRecord> findTemplates(const std::string& groupName,
                                                          const std::string& text,
                                                          std::int32_t rowLimit);
  // The templates of the locale within about 2 km of the point (a square box of 1414 m half
  // side), nearest first. A box across the 180th meridian is searched on both sides of it; one
  // that reaches a pole is cut there. A point outside the coordinate ranges throws.
  [[nodiscard]] std::vector<TemplateRecord> findTemplatesByLocation(double latitude,
                                                                    double longitude);

  // Removes the folder with everything in it (also used to delete a closed database).
  static void removeDatabaseDirectory(const std::string& directory);

 private:
  using StatementPtr = std::shared_ptr<SQLite::Statement>;

  [[nodiscard]] std::unique_ptr<SQLite::Database> _openDB(const std::string& directory) const;
  [[nodiscard]] static bool _checkSchema(SQLite::Database& db);
  void checkOpen() const;
  [[nodiscard]] SQLite::Statement& statement(const std::string& name) const;
  [[nodiscard]] SQLite::Statement& searchStatement(const std::string& name) const;

  void bindTemplateRow(const TemplateRecord& record, SQLite::Statement& statement) const;
  [[nodiscard]] static TemplateRecord createTemplate(SQLite::Statement& statement);
  [[nodiscard]] static std::vector<TemplateRecord> readTemplateRows(SQLite::Statement& statement);
  static void validateTemplate(const TemplateRecord& record, bool isInsert);

  std::string m_locale;
  std::unique_ptr<SQLite::Database> m_db;
  std::map<std::string, StatementPtr> m_statements;
};

}  // namespace tdb
