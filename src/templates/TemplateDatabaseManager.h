// The application's one service over the diagram template catalogue: the database file
// "svgTemplates.db" in its folder, the template folders with their group names (two fixed folders
// of the installation, then the "BaseDrawings" and "PrivTemplates" folders of the profile), the
// profile's requests to the next folder run, and the queries of the editor page and the dialogs.
//
// Contract: nothing throws; failures of the access layer are logged at error severity under the
// operation's scope and the operation answers what the access layer gave (an empty text when it
// failed). The folder members are guarded by a lock of their own, so the folder lists may be read
// on any thread while a folder run goes on; the database calls are kept apart by the access layer.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "templates/TemplateDatabaseAccess.h"
#include "templates/TemplateEditUi.h"

namespace setting {
struct TextSettingFamily;
}

// The product family's document extensions, in their fixed order; with ".dvdt" they name the
// legacy templates.
const std::vector<std::wstring>& LegacyDocumentExtensions();
inline constexpr const wchar_t* kLegacyTemplateExtension = L".dvdt";

// The legacy counterparts of the path: the existing files of its folder with its stem and ".dvdt"
// or one of the family's extensions, in any letter case. Added to the set.
void CollectLegacyCounterparts(const std::wstring& path, std::set<std::wstring>& counterparts);
[[nodiscard]] bool HasLegacyCounterpart(const std::wstring& path);

// Whether the template file at the path may be changed: when the file, a legacy counterpart or
// its local (not network) file system is there, true when its folder takes a write probe, else
// false with reason 41015; otherwise false with reason 40972. A path that does not split into
// folder and name gives false with the reason left as it was.
[[nodiscard]] bool CanEditTemplateFile(const std::wstring& path, std::wstring& reason);

class CTemplateDatabaseManager {
 public:
  // The folder of the database file, the earlier installation's template folder (empty when
  // there is none) and the examples shipped with the program, in the stored form.
  CTemplateDatabaseManager(std::wstring databaseFolder, std::wstring previousTemplateFolder,
                           std::wstring examplesTemplateFolder);
  ~CTemplateDatabaseManager();
  CTemplateDatabaseManager(const CTemplateDatabaseManager&) = delete;
  CTemplateDatabaseManager& operator=(const CTemplateDatabaseManager&) = delete;

  // Shows a message to the user (text, fw::kMb* flags). A folder run may run on a pool thread:
  // the application's sink takes the message to the user-interface thread. Without a sink the
  // message is only logged. Set before the first folder run.
  using MessageSink = std::function<void(const std::wstring& text, unsigned flags)>;
  void SetMessageSink(MessageSink sink) { m_messageSink = std::move(sink); }

  // Converts a legacy template (source) into an SVG template file (target) with the group;
  // 0 on success, else a failure code with its text in error. The rendering library's
  // conversion, installed by the application; without one no legacy file is converted.
  using LegacyConverter = std::function<int(const std::wstring& source, const std::wstring& target,
                                            const std::wstring& group, std::wstring& error)>;
  void SetLegacyConverter(LegacyConverter converter) { m_legacyConverter = std::move(converter); }

  // The dialog and message boxes of the template editing; without them the messages are only
  // shown through fw::MessageBox and no properties dialog opens.
  void SetEditUi(TemplateEditUi ui) { m_editUi = std::move(ui); }

  // Opens (creating when missing) the database; a missing file asks the next folder run for a
  // full load. True when the database is open.
  bool CreateTemplateDatabase();
  void CloseTemplateDatabase();
  // Removes the database folder, opens a new empty database and asks the next folder run for a
  // migration of legacy templates (update) or a full load.
  void RefreshTemplateDatabase(bool update);
  // The folder run: registers the template folders anew, then runs the requested scan.
  void ProcessTemplateFolders();
  // The folder's rows go at the next incremental update (or no longer do).
  void MarkFolderForRemoval(const std::wstring& folder);
  void UnmarkFolderForRemoval(const std::wstring& folder);

  // Folder (UTF-8) to group name of the latest folder run.
  [[nodiscard]] std::map<std::string, std::string> GetTemplateFolders() const;
  [[nodiscard]] std::set<std::string> GetRemovedFolders() const;
  // Template files that could not be read and folders that cannot be written, of the latest run.
  [[nodiscard]] std::set<std::wstring> GetProblemPaths() const;

  // The folder scans. The full load (keep legacy files, delete converted files) and the
  // migration (delete legacy files, keep converted files) over every registered folder.
  void LoadTemplatesInDB(bool keepLegacyFiles, bool keepConvertedFiles);
  // Rows of removed folders and of deleted files go, every SVG file is put again and legacy
  // files without a row of their twin are converted.
  void UpdateTemplateDB();
  // The rows of files directly inside the folders (UTF-8).
  void DeleteTemplatesInFolders(const std::set<std::string>& folders);
  // Converts the legacy file and stores it under the path of its SVG twin. The folder name is
  // that of the scanned folder; the group may change to the name of the file's own folder.
  void ProcessLegacyTemplate(const std::wstring& legacyPath, const std::wstring& folderName,
                             std::wstring& group, bool keepLegacyFiles, bool keepConvertedFile);
  // An SVG diagram (UTF-8 path) into its row; false after a logged failure.
  bool PutTemplate(const std::string& path, const std::string& group);
  // PutTemplate with an empty group; then, unless legacy files are kept, its legacy
  // counterparts go.
  bool StoreTemplateFile(const std::wstring& path, bool keepLegacyFiles);
  // The row of the twin (source) from the converted file (empty: the twin itself).
  bool PutLegacyTemplate(const std::string& source, const std::string& converted);
  [[nodiscard]] bool IsTemplateInDB(const std::wstring& path);
  // The row of the source path goes; true when no error was reported (also without a row).
  bool DeleteTemplateFromDB(const std::wstring& path);
  // Deletes the legacy counterparts of the path that are templates or scene workbooks, when the
  // path exists or force is set. A case or formset of the same name is never deleted.
  static void DeleteLegacyTemplates(const std::wstring& path, bool force);

  // Deletes the template's file (and its legacy counterparts that are templates or scene
  // workbooks) and then its row; asks nothing. A file that may not be changed is refused, every
  // other failure reported with the path. True when the row went.
  bool DeleteTemplate(const std::string& templateId);
  // The properties dialog over the template (its file when the file exists, else the stored
  // text); OK writes the file, then the row, and the legacy files of the path go. True when
  // file and row took the edit.
  bool ShowEditTemplateProperties(const std::string& templateId);

  // The JSON listings of the access layer; empty text after a logged error.
  [[nodiscard]] std::string GetTemplatesByLocation(double latitude, double longitude);
  // Adds the group names to the set; false after a logged error.
  bool GetTemplateGroups(std::set<std::string>& groups);
  [[nodiscard]] std::string GetTemplateGroups();
  // An empty group lists every template.
  [[nodiscard]] std::string GetTemplatesInGroup(const std::string& group);
  [[nodiscard]] std::string GetSearchTemplates(const std::string& text, const std::string& group,
                                               int rowLimit);
  // The stored SVG text; empty for an id without a row.
  [[nodiscard]] std::wstring GetTemplateSvg(const std::string& templateId);

  // The access layer, for the callers that read one template's row themselves.
  CTemplateDatabaseAccess& Access() { return m_access; }

 private:
  void CollectTemplateFoldersAndGroupNames();
  // The keys "Folder1", then "Folder<start + 1>" upwards, to the first empty one.
  void RegisterSection(const setting::TextSettingFamily& folders, int start);
  void RegisterFolder(const std::wstring& folderText, const std::wstring& group);
  [[nodiscard]] std::string DatabaseFolder() const;
  // Opens for reading while denying others write; else a problem path, logged.
  bool IsReadableTemplate(const std::wstring& path);
  void ShowMessage(unsigned stringId, unsigned flags);
  // The message of the id with a "Filename: %1" line for the path, logged and shown.
  void ReportWithPath(const char* operation, int line, unsigned stringId, const std::wstring& path);
  // The reason, "Unable to edit template." and the path in the enhanced message box.
  void RefuseEdit(const std::wstring& reason, const std::wstring& path);
  int ShowText(const std::wstring& text, unsigned flags);

  CTemplateDatabaseAccess m_access;
  const std::wstring m_databaseFolder;
  const std::wstring m_previousTemplateFolder;
  const std::wstring m_examplesTemplateFolder;
  mutable std::mutex m_foldersMutex;
  std::map<std::string, std::string> m_templateFolders;
  std::set<std::string> m_removedFolders;
  std::set<std::wstring> m_problemPaths;
  MessageSink m_messageSink;
  LegacyConverter m_legacyConverter;
  TemplateEditUi m_editUi;
};
