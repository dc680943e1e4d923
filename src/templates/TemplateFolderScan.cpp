// The folder scans of the template manager: the full load and the migration, the incremental
// update, the conversion of one legacy template, and the legacy files beside a template.
#include <sys/file.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "document/DocLoaders.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/XmlUtil.h"
#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateManagerLog.h"

namespace {

namespace fs = std::filesystem;
using templates::LogManagerText;

constexpr const wchar_t* kSvgExtension = L".svg";

// ".dvdt", then the family's extensions: the order in which legacy files are deleted.
const std::vector<std::wstring>& LegacyTemplateExtensions() {
  static const std::vector<std::wstring> list = [] {
    std::vector<std::wstring> all{kLegacyTemplateExtension};
    const std::vector<std::wstring>& family = LegacyDocumentExtensions();
    all.insert(all.end(), family.begin(), family.end());
    return all;
  }();
  return list;
}

std::size_t ExtensionRank(const std::wstring& path) {
  const std::wstring extension = fw::ToLower(FileUtil::GetExtension(path));
  const std::vector<std::wstring>& list = LegacyTemplateExtensions();
  return static_cast<std::size_t>(std::find(list.begin(), list.end(), extension) - list.begin());
}

bool IsLegacyExtension(const std::wstring& extension) {
  return !extension.empty() && FileUtil::IsExtensionInList(extension, LegacyTemplateExtensions());
}

bool IsTemplateExtension(const std::wstring& path) {
  return fw::EqualsNoCase(FileUtil::GetExtension(path), kLegacyTemplateExtension);
}

// A file's folder and stem: the files of one key are each other's counterparts.
std::wstring StemKey(const std::wstring& path) {
  return FileUtil::GetParentPath(path) + L'\\' + FileUtil::GetStem(path);
}

// The last component of a folder path, trailing separators ignored.
std::wstring FolderName(const std::wstring& folder) {
  std::size_t end = folder.find_last_not_of(L"\\/");
  if (end == std::wstring::npos) return {};
  const std::size_t slash = folder.find_last_of(L"\\/", end);
  const std::size_t start = slash == std::wstring::npos ? 0 : slash + 1;
  return folder.substr(start, end + 1 - start);
}

std::vector<std::wstring> FilesWith(const std::wstring& folder,
                                    const std::vector<std::wstring>& extensions) {
  std::vector<std::wstring> files;
  FileUtil::GetFilesInFolder(folder, extensions, files);
  return files;
}

// The legacy files of a folder tree, listed once for a run, by folder and stem.
class LegacyFileIndex {
 public:
  explicit LegacyFileIndex(const std::vector<std::wstring>& legacyFiles) {
    for (const std::wstring& file : legacyFiles) byStem_[StemKey(file)].push_back(file);
  }
  [[nodiscard]] const std::vector<std::wstring>& CounterpartsOf(const std::wstring& path) const {
    static const std::vector<std::wstring> none;
    const auto found = byStem_.find(StemKey(path));
    return found == byStem_.end() ? none : found->second;
  }

 private:
  std::unordered_map<std::wstring, std::vector<std::wstring>> byStem_;
};

// The rows of a run in batches of files, one transaction each: a commit, and the checkpoint it
// may bring, per batch instead of per file. A failed batch loses no file: a file whose row is
// missing is stored again by the next incremental update.
class RunBatch {
 public:
  static constexpr int kFilesPerBatch = 100;

  RunBatch(CTemplateDatabaseAccess& access, const char* operation)
      : access_(access), operation_(operation) {
    Begin();
  }
  ~RunBatch() { Commit(); }
  RunBatch(const RunBatch&) = delete;
  RunBatch& operator=(const RunBatch&) = delete;

  void FileDone() {
    if (++files_ % kFilesPerBatch != 0) return;
    Commit();
    Begin();
  }

 private:
  void Begin() {
    std::string error;
    access_.BeginBatch(error);
    open_ = error.empty();
    LogManagerText(Log::kErr, operation_, __LINE__, error);
  }
  void Commit() {
    if (!open_) return;
    std::string error;
    access_.CommitBatch(error);
    open_ = false;
    LogManagerText(Log::kErr, operation_, __LINE__, error);
  }

  CTemplateDatabaseAccess& access_;
  const char* operation_;
  int files_ = 0;
  bool open_ = false;
};

// Only a legacy template or a scene workbook may go with its template; a case or formset that
// shares the name never does.
bool IsDeletableLegacyTemplate(const std::wstring& path) {
  const std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(path, false);
  if (!doc) return false;
  const int type = doc->Qry_DocType(path);
  return type == CDravelinDoc::kTypeDiagramTemplate || type == CDravelinDoc::kTypeSceneWorkbook;
}

}  // namespace

const std::vector<std::wstring>& LegacyDocumentExtensions() {
  static const std::vector<std::wstring> list{L".kol", L".dvr", L".dvx", L".gth", L".kvd",
                                              L".qtv", L".vqe", L".vqp", L".tvp"};
  return list;
}

void CollectLegacyCounterparts(const std::wstring& path, std::set<std::wstring>& counterparts) {
  const std::wstring folder = FileUtil::GetParentPath(path);
  if (folder.empty()) return;
  const std::wstring stem = FileUtil::GetStem(path);
  // The file system tells letter cases apart: "plan.KVD" is found by listing the folder.
  std::error_code ec;
  for (fs::directory_iterator it(fw::ToPosixPath(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::wstring name = fw::FileNameToWide(it->path().filename().native());
    const std::wstring extension = FileUtil::GetExtension(name);
    if (FileUtil::GetStem(name) != stem || !IsLegacyExtension(extension)) continue;
    const std::wstring candidate = FileUtil::ReplaceExtension(path, extension);
    if (FileUtil::FileExists(candidate)) counterparts.insert(candidate);
  }
}

bool HasLegacyCounterpart(const std::wstring& path) {
  std::set<std::wstring> counterparts;
  CollectLegacyCounterparts(path, counterparts);
  return !counterparts.empty();
}

bool CTemplateDatabaseManager::IsReadableTemplate(const std::wstring& path) {
  fw::File file;
  bool readable = file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite);
  // A writer's exclusive lock of the whole file is a lock for writing as well.
  if (readable && ::flock(file.Descriptor(), LOCK_SH | LOCK_NB) != 0) readable = false;
  file.Close();
  if (readable) return true;
  {
    const std::lock_guard<std::mutex> lock(m_foldersMutex);
    m_problemPaths.insert(path);
  }
  LogManagerText(Log::kErr, "LoadTemplatesInDB", __LINE__,
                 "Unable to read template: " + fw::WideToUtf8(path));
  return false;
}

void CTemplateDatabaseManager::LoadTemplatesInDB(bool keepLegacyFiles, bool keepConvertedFiles) {
  // Legacy file to the file because of which it is not converted in this run.
  std::map<std::wstring, std::wstring> handled;
  RunBatch batch(m_access, "LoadTemplatesInDB");
  for (const auto& [folderText, groupText] : GetTemplateFolders()) {
    const std::wstring folder = fw::FileNameToWide(folderText);
    const std::wstring group = fw::Utf8ToWide(groupText);
    const std::wstring folderName = FolderName(folder);
    const std::vector<std::wstring> legacyFiles = FilesWith(folder, LegacyTemplateExtensions());
    const LegacyFileIndex index(legacyFiles);
    const auto markHandled = [&](const std::wstring& file) {
      for (const std::wstring& counterpart : index.CounterpartsOf(file)) {
        handled.emplace(counterpart, file);
      }
    };

    for (const std::wstring& svg : FilesWith(folder, {kSvgExtension})) {
      if (!IsReadableTemplate(svg)) continue;
      (void)StoreTemplateFile(svg, keepLegacyFiles);
      markHandled(svg);
      batch.FileDone();
    }
    // The ".dvdt" files first: a legacy drawing of the same stem goes with its template.
    for (const bool templatePass : {true, false}) {
      for (const std::wstring& file : legacyFiles) {
        if (IsTemplateExtension(file) != templatePass) continue;
        const bool isHandled = handled.count(file) != 0;
        if (!templatePass && isHandled) continue;
        // Gone since the listing: deleted with a counterpart converted before it.
        if (!FileUtil::FileExists(file)) continue;
        if (!IsReadableTemplate(file)) continue;
        if (!isHandled) {
          std::wstring fileGroup = group;
          ProcessLegacyTemplate(file, folderName, fileGroup, keepLegacyFiles, keepConvertedFiles);
          batch.FileDone();
        }
        if (templatePass) markHandled(file);
      }
    }
  }
}

void CTemplateDatabaseManager::UpdateTemplateDB() {
  DeleteTemplatesInFolders(GetRemovedFolders());
  const std::map<std::string, std::string> folders = GetTemplateFolders();
  std::map<std::string, std::string> orphans;
  std::map<int, std::string> errors;
  if (m_access.FindOrphanTemplates(folders, orphans, errors) == kTemplateScanFailed) {
    for (const auto& [code, text] : errors) {
      LogManagerText(Log::kErr, "UpdateTemplateDB", __LINE__, std::to_string(code) + " " + text);
    }
  }
  for (const auto& entry : orphans) {
    const std::wstring source = fw::FileNameToWide(entry.first);
    kResourcePath parts;
    if (!parts.SetPath(source)) continue;
    // Rows of unreachable drives, and of converted legacy files still there, stay.
    const bool reachable = FileUtil::IsLocalDrive(parts.folder) ||
                           (!parts.folder.empty() && FileUtil::IsDir(parts.folder));
    if (reachable && !HasLegacyCounterpart(source)) (void)DeleteTemplateFromDB(source);
  }
  RunBatch batch(m_access, "UpdateTemplateDB");
  for (const auto& [folderText, groupText] : folders) {
    const std::wstring folder = fw::FileNameToWide(folderText);
    for (const std::wstring& svg : FilesWith(folder, {kSvgExtension})) {
      (void)StoreTemplateFile(svg, true);
      batch.FileDone();
    }
    const std::wstring folderName = FolderName(folder);
    for (const std::wstring& file : FilesWith(folder, LegacyTemplateExtensions())) {
      if (IsTemplateInDB(FileUtil::ReplaceExtension(file, kSvgExtension))) continue;
      std::wstring group = fw::Utf8ToWide(groupText);
      ProcessLegacyTemplate(file, folderName, group, true, false);
      batch.FileDone();
    }
  }
}

void CTemplateDatabaseManager::DeleteTemplatesInFolders(const std::set<std::string>& folders) {
  std::string error;
  m_access.DeleteRowsInFolders(folders, error);
  LogManagerText(Log::kErr, "DeleteTemplatesInFolders", __LINE__, error);
}

void CTemplateDatabaseManager::ProcessLegacyTemplate(const std::wstring& legacyPath,
                                                     const std::wstring& folderName,
                                                     std::wstring& group, bool keepLegacyFiles,
                                                     bool keepConvertedFile) {
  constexpr const char* kOperation = "ProcessLegacyTemplate";
  kResourcePath parts;
  if (!parts.SetPath(legacyPath)) return;
  if (!m_legacyConverter) {
    // WAITS(plotvane tools): the rendering library's SvgUtil::ConverLegacyTemplateToSvgTemplate,
    // installed by the application; until then every legacy file stays as it is, unconverted.
    KLOG(Log::kWrn, "CTemplateDatabaseManager::ProcessLegacyTemplate",
         "SvgUtil::ConverLegacyTemplateToSvgTemplate: not available");
    return;
  }
  const std::wstring twin = FileUtil::ReplaceExtension(legacyPath, kSvgExtension);
  std::wstring target = twin;
  // A folder that cannot be written takes no twin; nor is a file already at the twin's path
  // (one that gave no row) written over.
  const bool temporary = !FileUtil::EnsureWritable(parts.folder) || FileUtil::FileExists(twin);
  if (temporary) {
    kGlobals* globals = kGlobals::Current();
    std::wstring error = L"no application globals";
    if (globals == nullptr ||
        !globals->MakeTempFilePath(target, L"svg", globals->tempLifetimeLong, error)) {
      LogManagerText(Log::kErr, kOperation, __LINE__,
                     "No temporary file for template: " + fw::WideToUtf8(legacyPath) + ", " +
                         fw::WideToUtf8(error));
      return;
    }
  }

  const std::wstring& ownFolder = parts.parentFolderName;
  if (group.empty()) {
    group = ownFolder;
  } else if (!IsTemplateExtension(legacyPath) && folderName != ownFolder) {
    group = ownFolder;
  }

  std::wstring error;
  if (m_legacyConverter(legacyPath, target, group, error) != 0) {
    LogManagerText(Log::kErr, kOperation, __LINE__,
                   "SvgUtil::ConverLegacyTemplateToSvgTemplate failed while processing "
                   "template: " +
                       fw::WideToUtf8(legacyPath));
    return;
  }
  const bool stored = PutLegacyTemplate(fw::WideToFileName(twin),
                                        temporary ? fw::WideToFileName(target) : std::string());
  // Converted into a temporary file, the template has no file in its folder but the legacy one.
  if (stored && !keepLegacyFiles && !temporary) DeleteLegacyTemplates(legacyPath, false);
  if (!keepConvertedFile) {
    std::error_code ec;
    if (!fs::remove(fw::ToPosixPath(target), ec) || ec) {
      LogManagerText(Log::kErr, kOperation, __LINE__,
                     "Could not delete template file: " + fw::WideToUtf8(target));
    }
  }
}

bool CTemplateDatabaseManager::PutTemplate(const std::string& path, const std::string& group) {
  std::wstring message;
  if (!XmlUtil::IsXmlSVGDiagram(fw::FileNameToWide(path), message)) {
    LogManagerText(
        Log::kErr, "PutTemplate", __LINE__,
        message.empty() ? "Not an SVG diagram of the editor: " + path : fw::WideToUtf8(message));
    return false;
  }
  std::string error;
  const int code = m_access.PutTemplateFile(path, group, error);
  if (error.empty() && code == kTemplateOk) return true;
  LogManagerText(
      Log::kErr, "PutTemplate", __LINE__,
      error.empty() ? "Template not stored (" + std::to_string(code) + "): " + path : error);
  return false;
}

bool CTemplateDatabaseManager::StoreTemplateFile(const std::wstring& path, bool keepLegacyFiles) {
  const bool stored = PutTemplate(fw::WideToFileName(path), {});
  if (stored && !keepLegacyFiles) DeleteLegacyTemplates(path, false);
  return stored;
}

bool CTemplateDatabaseManager::PutLegacyTemplate(const std::string& source,
                                                 const std::string& converted) {
  std::string error;
  const int code = m_access.PutConvertedTemplate(source, converted, error);
  if (error.empty() && code == kTemplateOk) return true;
  // Any failure code counts, also one without a text (a converted file that does not load):
  // the legacy file must not go for a row that was never written.
  LogManagerText(
      Log::kErr, "PutLegacyTemplate", __LINE__,
      error.empty() ? "Template not stored (" + std::to_string(code) + "): " + source : error);
  return code == kTemplateOk;
}

bool CTemplateDatabaseManager::IsTemplateInDB(const std::wstring& path) {
  std::string error;
  const std::string id = m_access.FindTemplateId(fw::WideToFileName(path), error);
  if (!error.empty()) {
    LogManagerText(Log::kErr, "IsTemplateInDB", __LINE__, error);
    return false;
  }
  return !id.empty();
}

bool CTemplateDatabaseManager::DeleteTemplateFromDB(const std::wstring& path) {
  std::string error;
  const std::string id = m_access.FindTemplateId(fw::WideToFileName(path), error);
  LogManagerText(Log::kErr, "DeleteTemplateFromDB", __LINE__, error);
  if (error.empty() && !id.empty()) {
    (void)m_access.DeleteTemplateRow(id, error);
    LogManagerText(Log::kErr, "DeleteTemplateFromDB", __LINE__, error);
  }
  return error.empty();
}

void CTemplateDatabaseManager::DeleteLegacyTemplates(const std::wstring& path, bool force) {
  if (!force && !FileUtil::FileExists(path)) return;
  std::set<std::wstring> found;
  CollectLegacyCounterparts(path, found);
  std::vector<std::wstring> candidates(found.begin(), found.end());
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const std::wstring& a, const std::wstring& b) {
                     return ExtensionRank(a) < ExtensionRank(b);
                   });
  for (const std::wstring& candidate : candidates) {
    if (!IsDeletableLegacyTemplate(candidate)) continue;
    std::error_code ec;
    fs::remove(fw::ToPosixPath(candidate), ec);
    if (ec) {
      LogManagerText(Log::kErr, "DeleteLegacyTemplates", __LINE__,
                     "Could not detelete legacy template: " + fw::WideToUtf8(candidate));
    } else {
      LogManagerText(Log::kInf, "DeleteLegacyTemplates", __LINE__,
                     "Deteleted legacy template: " + fw::WideToUtf8(candidate));
    }
  }
}
