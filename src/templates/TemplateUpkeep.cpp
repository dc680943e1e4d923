// Keeping rows and files in step: rows whose files are gone, rows of removed folders.
#include <unordered_map>
#include <vector>

#include "foundation/FileUtil.h"
#include "fw/core/Text.h"
#include "templates/TemplateDatabaseAccess.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateFile.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr std::int32_t kOrphanRowLimit = 10000;
constexpr std::string_view kSeparators = "\\/";

// Changes ASCII letters only: the bytes of other UTF-8 characters stay as they are, and so does
// the length.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Gives one spelling for both separators: "c:\t\a.svg" and "c:/t/a.svg" both become "c:/t/a.svg".
// Letter case is kept.
std::string FileSystemForm(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

// The folder the path's file lies in: trailing separators removed, a root ("/", "c:\") kept.
std::string ParentFolder(const std::string& path) {
  // Worked cases: "/a/b//c.svg" gives "/a/b", "/c.svg" gives "/", "c:\c.svg" gives "c:\", and a
  // bare "c.svg" gives an empty string.
  const std::size_t slash = path.find_last_of(kSeparators);
  if (slash == std::string::npos) return {};
  std::size_t end = slash;
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  // For "c:\c.svg" the separator is at 2, so end is 2 and the character before it is the colon.
  // The separator is then kept, since "c:" alone does not name the root.
  const bool driveRoot = end == 2 && path[1] == ':';
  if (end == 0 || driveRoot) return path.substr(0, end + 1);
  return path.substr(0, end);
}

}  // namespace

// Starts with every row read as an orphan and strikes out those whose file turns up in one of the
// folders. What is left in the map is the result. Only the keys of the folder map are used.
int CTemplateDatabaseAccess::FindOrphanTemplates(const std::map<std::string, std::string>& folders,
                                                 std::map<std::string, std::string>& orphans,
                                                 std::map<int, std::string>& errors) {
  const Lock lock(m_mutex);
  try {
    for (const tdb::TemplateRecord& row : Storage().findAllTemplates({}, kOrphanRowLimit)) {
      // An entry the caller already put in the map keeps its group name, and it is checked against
      // the folders like the others.
      orphans.emplace(row.source, row.groupName);
    }
    // Paths compare as the file system reads them: either separator names the same file.
    std::unordered_map<std::string, std::string> keys;
    // Maps the comparison form back to the path as stored, because the erase below needs the exact
    // key of the orphan map.
    for (const auto& entry : orphans) keys.emplace(FileSystemForm(entry.first), entry.first);
    // The store pass takes ".svg" in any letter case: so does this list.
    const std::vector<std::wstring> extensions{L".svg"};
    for (const auto& entry : folders) {
      const std::wstring folder = fw::FileNameToWide(entry.first);
      // The rows of a folder that is not there stay orphans, unless another folder yields their
      // file.
      if (!FileUtil::IsDir(folder)) continue;
      std::vector<std::wstring> files;
      FileUtil::GetFilesInFolder(folder, extensions, files);
      for (const std::wstring& file : files) {
        const auto found = keys.find(FileSystemForm(fw::WideToFileName(file)));
        if (found != keys.end()) orphans.erase(found->second);
      }
    }
    return kTemplateOk;
  } catch (const std::exception& e) {
    // The map may be half worked through by now and still name rows whose files exist, so it
    // counts as a list of orphans only with kTemplateOk.
    errors.insert_or_assign(kTemplateStorageError, e.what());
    return kTemplateScanFailed;
  }
}

void CTemplateDatabaseAccess::DeleteRowsInFolders(const std::set<std::string>& folders,
                                                  std::string& error) {
  const Lock lock(m_mutex);
  std::vector<std::string> sources;
  try {
    // The paths are read once, before the first deletion, so the loops below do not depend on a
    // table that changes under them.
    sources = Storage().getTemplateSourcePaths();
  } catch (const std::exception& e) {
    error = e.what();
    return;
  }
  for (const std::string& folder : folders) {
    // A source without a separator has an empty parent folder, so an empty name would match all
    // such rows.
    if (folder.empty()) continue;
    const std::string lowered = AsciiLower(folder);
    for (const std::string& source : sources) {
      // Only files lying directly in the folder match: "c:\t" takes "C:\T\a.svg" but not
      // "c:\t\sub\a.svg". The folder has to come without a trailing separator unless it is a root.
      if (ParentFolder(AsciiLower(source)) != lowered) continue;
      std::string rowError;
      const std::string id = FindTemplateId(source, rowError);
      if (!id.empty()) (void)DeleteTemplateRow(id, rowError);
      // A failed row does not stop the others; the error that remains is that of the last failure.
      if (!rowError.empty()) error = rowError;
    }
  }
}

// The lock covers this call alone and is not held until CommitBatch. The error text is written
// only on failure, so the caller clears it beforehand.
void CTemplateDatabaseAccess::BeginBatch(std::string& error) {
  const Lock lock(m_mutex);
  try {
    Storage().beginBatch();
  } catch (const std::exception& e) {
    error = e.what();
  }
}

void CTemplateDatabaseAccess::CommitBatch(std::string& error) {
  const Lock lock(m_mutex);
  try {
    Storage().commitBatch();
  } catch (const std::exception& e) {
    error = e.what();
  }
}
