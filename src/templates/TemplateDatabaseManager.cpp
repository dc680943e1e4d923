// The template database manager: opening, re-creating and closing the database, the template
// folders of a folder run, and the queries.
#include "templates/TemplateDatabaseManager.h"

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SystemRoutines.h"
#include "templates/TemplateManagerLog.h"

namespace {

using FolderLock = std::lock_guard<std::mutex>;

// Used to probe for the file before opening; the access layer is given the folder alone.
constexpr const char* kDatabaseFileName = "svgTemplates.db";

// An error text of the access layer, logged under the operation's scope.
void LogError(const char* operation, int line, const std::string& error) {
  // Callers pass their error text without testing it, because LogManagerText drops an empty one. A
  // successful operation therefore logs nothing.
  templates::LogManagerText(Log::kErr, operation, line, error);
}

}  // namespace

void templates::LogManagerText(int severity, const char* operation, int line,
                               const std::string& text) {
  if (text.empty()) return;
  const std::string scope = std::string("CTemplateDatabaseManager::") + operation;
  kResult result(0, __FILE__, scope.c_str(), line);
  // The result is built with code 0, so the message reaches the log as argument 1 and not through
  // an error code.
  result.ReplaceArg(fw::Utf8ToWide(text), 1);
  result.Log(severity);
}

// Only keeps the three folders; nothing is opened or scanned until CreateTemplateDatabase and
// ProcessTemplateFolders are called.
CTemplateDatabaseManager::CTemplateDatabaseManager(std::wstring databaseFolder,
                                                   std::wstring previousTemplateFolder,
                                                   std::wstring examplesTemplateFolder)
    : m_databaseFolder(std::move(databaseFolder)),
      m_previousTemplateFolder(std::move(previousTemplateFolder)),
      m_examplesTemplateFolder(std::move(examplesTemplateFolder)) {}

CTemplateDatabaseManager::~CTemplateDatabaseManager() = default;

std::string CTemplateDatabaseManager::DatabaseFolder() const {
  return fw::WideToFileName(m_databaseFolder);
}

bool CTemplateDatabaseManager::CreateTemplateDatabase() {
  const std::wstring file = m_databaseFolder + L"\\" + fw::Utf8ToWide(kDatabaseFileName);
  // The probe has to precede OpenDatabase, which creates a missing database and would hide that it
  // is new. The setting makes the next ProcessTemplateFolders fill the empty database with a full
  // load.
  if (!FileUtil::FileExists(file)) (void)setting::kLoadTemplates.Set(1);
  std::string error;
  m_access.OpenDatabase(DatabaseFolder(), error);
  LogError("CreateTemplateDatabase", __LINE__, error);
  return error.empty();
}

void CTemplateDatabaseManager::CloseTemplateDatabase() { m_access.CloseDatabase(); }

// Leaves an empty database behind and only requests the refill: the setting chosen by update
// decides which branch the next ProcessTemplateFolders takes. A failed removal is logged, and the
// open is still attempted.
void CTemplateDatabaseManager::RefreshTemplateDatabase(bool update) {
  std::string error;
  if (FileUtil::IsDir(m_databaseFolder)) {
    m_access.DeleteDatabase(DatabaseFolder(), error);
    LogError("RefreshTemplateDatabase", __LINE__, error);
    // OpenDatabase does not clear the text on success, so a failed removal would otherwise be
    // logged a second time below.
    error.clear();
  }
  m_access.OpenDatabase(DatabaseFolder(), error);
  LogError("RefreshTemplateDatabase", __LINE__, error);
  (void)(update ? setting::kUpdateTemplates : setting::kLoadTemplates).Set(1);
}

void CTemplateDatabaseManager::ProcessTemplateFolders() {
  {
    // The block ends the lock before the folders are collected: m_foldersMutex is not recursive,
    // and RegisterFolder takes it again. m_removedFolders is not cleared here, so folders marked
    // by MarkFolderForRemoval before the run are kept.
    const FolderLock lock(m_foldersMutex);
    m_templateFolders.clear();
    m_problemPaths.clear();
  }
  CollectTemplateFoldersAndGroupNames();
  // One branch is taken per run, and a full load goes before an update. Each setting is reset
  // after its work, so a run that ends early through an exception or an exit is repeated next
  // time.
  if (setting::kLoadTemplates.Get() != 0) {
    // Legacy files stay; their converted files go. "UpdateTemplates" waits for the next run.
    LoadTemplatesInDB(true, false);
    (void)setting::kLoadTemplates.Set(0);
  } else if (setting::kUpdateTemplates.Get() != 0) {
    LoadTemplatesInDB(false, true);
    (void)setting::kUpdateTemplates.Set(0);
    // The paths include those RegisterFolder noted earlier in this run, so a single folder without
    // write permission is enough for the error message even when its files could be read.
    if (GetProblemPaths().empty()) {
      ShowMessage(ids::strings::kAllTemplatesProcessed, fw::kMbIconInformation);
    } else {
      ShowMessage(ids::strings::kTemplateFilesUnreadable, fw::kMbIconError);
    }
  } else {
    // The ordinary run, with neither setting on; no closing message is shown from here.
    UpdateTemplateDB();
  }
}

void CTemplateDatabaseManager::ShowMessage(unsigned stringId, unsigned flags) {
  const std::wstring text = fw::StringTable::Load(stringId);
  // With a sink installed the text goes there and is not logged as well. Without one the icon flag
  // picks the severity: error for kMbIconError, information otherwise.
  if (m_messageSink) {
    m_messageSink(text, flags);
    return;
  }
  KLOG((flags & fw::kMbIconError) != 0 ? Log::kErr : Log::kInf,
       "CTemplateDatabaseManager::ProcessTemplateFolders", text);
}

// The order matters, because the first registration of a folder fixes its group. If the examples
// folder is also listed as a named template folder, it keeps the empty group given here.
void CTemplateDatabaseManager::CollectTemplateFoldersAndGroupNames() {
  RegisterFolder(m_previousTemplateFolder, {});
  RegisterFolder(m_examplesTemplateFolder, {});
  RegisterSection(setting::kBaseDrawingFolder, 1);
  // Numbers 1 to 3 are read one by one, so a gap among them is skipped: with 1 and 3 set and 2
  // empty, both are registered. From 4 on, RegisterSection stops at the first gap.
  for (const wchar_t* number : {L"1", L"2", L"3"}) {
    const std::wstring folder = setting::kTemplateFolder.Get(number);
    if (folder.empty()) continue;
    RegisterFolder(folder, setting::kTemplateFolder.Get(std::wstring(number) + L"Name"));
  }
  RegisterSection(setting::kTemplateFolder, 3);
}

// Reads number 1 first, then start + 1 and upwards until a text is empty. With start 1 that is 1,
// 2, 3 and so on; with start 3 it is 1, 4, 5. If 1, 4, 5 and 7 are set, the empty 6 ends the loop
// and 7 is not reached.
void CTemplateDatabaseManager::RegisterSection(const setting::TextSettingFamily& folders,
                                               int start) {
  std::wstring number = L"1";
  std::wstring folder = folders.Get(number);
  for (int next = start + 1; !folder.empty(); ++next) {
    RegisterFolder(folder, folders.Get(number + L"Name"));
    number = std::to_wstring(next);
    folder = folders.Get(number);
  }
}

// A folder ends up in m_removedFolders or in m_templateFolders, and an unwritable one in
// m_problemPaths as well. The lock is taken in short pieces so that it is not held during the disk
// checks or the logging, which may be slow.
void CTemplateDatabaseManager::RegisterFolder(const std::wstring& folderText,
                                              const std::wstring& group) {
  const std::wstring folder = ExpandFolderAliases(folderText);
  // An empty text (no earlier installation) names no folder: nothing to scan, nothing failed.
  if (folder.empty()) return;
  // The key is the expanded path, compared exactly: two spellings that differ in letter case are
  // two folders here.
  const std::string narrow = fw::WideToFileName(folder);
  {
    // "PrivTemplates" "Folder1" comes twice: its first registration stands, probed once.
    const FolderLock lock(m_foldersMutex);
    if (m_templateFolders.count(narrow) != 0) return;
  }
  // Only a missing folder on a local drive counts as removed. A network folder that cannot be
  // reached goes on to the write check and stays registered, since it may just be disconnected.
  if (FileUtil::IsLocalDrive(folder) && !FileUtil::IsDir(folder)) {
    const FolderLock lock(m_foldersMutex);
    m_removedFolders.insert(narrow);
    return;
  }
  // There is no return in this branch: the folder is reported as a problem but still registered
  // below.
  if (!FileUtil::EnsureWritable(folder)) {
    {
      const FolderLock lock(m_foldersMutex);
      m_problemPaths.insert(folder);
    }
    LogError("CollectTemplateFoldersAndGroupNames", __LINE__,
             "You do NOT have permission to write to this folder: " + fw::WideToUtf8(folder));
  }
  const FolderLock lock(m_foldersMutex);
  // emplace keeps an existing entry, so the first registration also stands if another thread added
  // the folder after the test above.
  m_templateFolders.emplace(narrow, fw::WideToUtf8(group));
}

// The text is stored as given, without the alias expansion of RegisterFolder, so
// UnmarkFolderForRemoval needs the same spelling to take it out again.
void CTemplateDatabaseManager::MarkFolderForRemoval(const std::wstring& folder) {
  const FolderLock lock(m_foldersMutex);
  m_removedFolders.insert(fw::WideToFileName(folder));
}

void CTemplateDatabaseManager::UnmarkFolderForRemoval(const std::wstring& folder) {
  const FolderLock lock(m_foldersMutex);
  // Erasing a folder that was not marked does nothing.
  m_removedFolders.erase(fw::WideToFileName(folder));
}

// Returns a copy, as the two getters below do, so that a caller can walk through it without the
// lock while other threads change the original.
std::map<std::string, std::string> CTemplateDatabaseManager::GetTemplateFolders() const {
  const FolderLock lock(m_foldersMutex);
  return m_templateFolders;
}

std::set<std::string> CTemplateDatabaseManager::GetRemovedFolders() const {
  const FolderLock lock(m_foldersMutex);
  return m_removedFolders;
}

std::set<std::wstring> CTemplateDatabaseManager::GetProblemPaths() const {
  const FolderLock lock(m_foldersMutex);
  return m_problemPaths;
}

// Like the other queries, it logs a failure and hands on what the access layer returned; the
// caller sees an empty text in place of a JSON array.
std::string CTemplateDatabaseManager::GetTemplatesByLocation(double latitude, double longitude) {
  std::string error;
  std::string json = m_access.TemplatesByLocationJson(latitude, longitude, error);
  LogError("GetTemplatesByLocation", __LINE__, error);
  return json;
}

// Names are added to what the set already holds. This overload reports a failure through its
// result, while the JSON one below returns "[]", which looks the same as a database without
// groups.
bool CTemplateDatabaseManager::GetTemplateGroups(std::set<std::string>& groups) {
  std::string error;
  m_access.CollectTemplateGroups(groups, error);
  LogError("GetTemplateGroups", __LINE__, error);
  return error.empty();
}

std::string CTemplateDatabaseManager::GetTemplateGroups() {
  std::string error;
  std::string json = m_access.TemplateGroupsJson(error);
  LogError("GetTemplateGroups", __LINE__, error);
  return json;
}

std::string CTemplateDatabaseManager::GetTemplatesInGroup(const std::string& group) {
  std::string error;
  std::string json = m_access.TemplatesInGroupJson(group, error);
  LogError("GetTemplatesInGroup", __LINE__, error);
  return json;
}

std::string CTemplateDatabaseManager::GetSearchTemplates(const std::string& text,
                                                         const std::string& group, int rowLimit) {
  std::string error;
  std::string json = m_access.SearchTemplatesJson(text, group, rowLimit, error);
  LogError("GetSearchTemplates", __LINE__, error);
  return json;
}

// The caller gets no error text: a failed read gives an empty string, and the reason is found in
// the log alone.
std::wstring CTemplateDatabaseManager::GetTemplateSvg(const std::string& templateId) {
  std::string error;
  std::wstring svg = m_access.ReadTemplateSvg(templateId, error);
  LogError("GetTemplateSvg", __LINE__, error);
  return svg;
}
