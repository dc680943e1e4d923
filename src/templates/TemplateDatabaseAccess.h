// The layer between the template manager and the catalogue's storage: template files to rows,
// the upkeep of rows whose files are gone, and the JSON listings of the editor page.
//
// Contract: nothing throws. Operations that can fail take a narrow error text last and write the
// failure's own text there; codes are TemplateResult values. Texts are UTF-8, paths in the stored
// form. Every operation holds one mutex, so the user-interface thread, the page's template routes
// and a background folder run (which calls once per file) never use the connection at once. The
// storage object exists from OpenDatabase to CloseDatabase or DeleteDatabase; without it every
// other operation reports "Template database is closed.".
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "templates/TemplateFileMetadata.h"
#include "templates/TemplateRecord.h"

namespace fw {
class XmlDocument;
}
namespace tdb {
class CTemplateDatabaseSqlite;
}

class CTemplateDatabaseAccess {
 public:
  CTemplateDatabaseAccess();
  ~CTemplateDatabaseAccess();
  CTemplateDatabaseAccess(const CTemplateDatabaseAccess&) = delete;
  CTemplateDatabaseAccess& operator=(const CTemplateDatabaseAccess&) = delete;

  // Opens or creates the database in the folder (made when missing) under the system's locale;
  // nothing when open. The storage object stays even when the folder cannot be made.
  void OpenDatabase(const std::string& folder, std::string& error);
  // Nothing when closed.
  void CloseDatabase();
  // Closes, then removes the folder with everything in it unless error already holds a text.
  void DeleteDatabase(const std::string& folder, std::string& error);

  // The writes between them in one transaction (a folder run's batch of files); nothing
  // happens to a row's own all-or-nothing write.
  void BeginBatch(std::string& error);
  void CommitBatch(std::string& error);

  // Adds (source, group) of every row of the locale to orphans, then takes out every ".svg" file
  // (any letter case) in the folders (the keys) and their sub-folders. 0, or 1 with (6, text) in
  // errors.
  int FindOrphanTemplates(const std::map<std::string, std::string>& folders,
                          std::map<std::string, std::string>& orphans,
                          std::map<int, std::string>& errors);
  // Deletes the rows whose file lies directly in one of the folders (ASCII letters compared in
  // any case). A failed row leaves its text in error and the others go on.
  void DeleteRowsInFolders(const std::set<std::string>& folders, std::string& error);

  // Makes the SVG file a template if needed, then updates the row of its path or inserts one.
  [[nodiscard]] int PutTemplateFile(const std::string& path, const std::string& group,
                                    std::string& error);
  // As PutTemplateFile with the metadata and SVG of the converted file (the source itself when
  // converted is empty); the row carries the source path and its times.
  [[nodiscard]] int PutConvertedTemplate(const std::string& source, const std::string& converted,
                                         std::string& error);
  // The row of the id takes the document's metadata and text; true also when the document has no
  // template element (nothing is written then).
  [[nodiscard]] bool UpdateTemplateFromMarkup(const std::string& templateId,
                                              const fw::XmlDocument& document);

  // The id of the locale's row with the source; empty when there is none.
  [[nodiscard]] std::string FindTemplateId(const std::string& source, std::string& error);
  // 0 or 6; inserting nothing is an error.
  [[nodiscard]] int InsertTemplateRow(const TemplateFileMetadata& metadata, std::string& error);
  [[nodiscard]] int UpdateTemplateRow(const TemplateFileMetadata& metadata, std::string& error);
  [[nodiscard]] int DeleteTemplateRow(const std::string& templateId, std::string& error);
  // An empty record (empty source) on error or without the row.
  [[nodiscard]] tdb::TemplateRecord GetTemplateRecord(const std::string& templateId,
                                                      std::string& error);
  [[nodiscard]] std::wstring GetTemplateSource(const std::string& templateId, std::string& error);
  [[nodiscard]] std::wstring ReadTemplateSvg(const std::string& templateId, std::string& error);

  // Adds the locale's group names to the set.
  void CollectTemplateGroups(std::set<std::string>& groups, std::string& error);
  // The group names in byte order as a JSON array; "[]" with the error text on failure.
  [[nodiscard]] std::string TemplateGroupsJson(std::string& error);
  // The listings: a JSON array of {"templateId", "name", "description", "keywords"}, the id a
  // string, in the storage's order; empty text on failure.
  [[nodiscard]] std::string TemplatesByLocationJson(double latitude, double longitude,
                                                    std::string& error);
  // An empty group lists every template; at most 10000.
  [[nodiscard]] std::string TemplatesInGroupJson(const std::string& group, std::string& error);
  [[nodiscard]] std::string SearchTemplatesJson(const std::string& text, const std::string& group,
                                                int rowLimit, std::string& error);

 private:
  // The storage object; throws "Template database is closed." without one.
  tdb::CTemplateDatabaseSqlite& Storage() const;
  // Update or insert by the record's source path.
  int PutMetadata(TemplateFileMetadata& metadata, std::string& error);

  mutable std::recursive_mutex m_mutex;
  std::unique_ptr<tdb::CTemplateDatabaseSqlite> m_storage;
};
