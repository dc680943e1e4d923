// Deleting a template and editing its metadata: the edit check shared with the editor host and
// the case document, the deletion of a template's files and row, and the properties dialog's
// round from the file to the file and the row.
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "resources/StringIds.h"
#include "settings/ResourcePath.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateManagerLog.h"

namespace {

namespace fs = std::filesystem;
namespace str = ids::strings;

constexpr std::size_t kNameLimit = 50;

// Works on errno values, also those taken from a std::error_code: on POSIX, removing a file gives
// EACCES for a folder without write permission and EPERM for a sticky folder's foreign file, so
// both count as a permission problem.
bool AccessDenied(int error) { return error == EACCES || error == EPERM; }

std::string Scope(const char* operation) {
  return std::string("CTemplateDatabaseManager::") + operation;
}

// The dialog's start values: the template element's attributes when the document has one (a
// file changed since the last scan), else the row's.
TemplatePropertiesFields FieldsOf(const fw::XmlDocument& document,
                                  const tdb::TemplateRecord& record) {
  TemplatePropertiesFields fields;
  TemplateFileMetadata metadata;
  // Reads through a copy, so the document's position stays where it was. Once a template element
  // is found the row is out of play: an attribute it lacks gives an empty field, not the row's
  // value.
  if (ReadTemplateMetadata(document, metadata)) {
    const auto value = [&metadata](const char* name) {
      const auto found = metadata.templateAttributes.find(name);
      return found == metadata.templateAttributes.end() ? std::wstring()
                                                        : fw::Utf8ToWide(found->second);
    };
    fields.name = value("sname");
    fields.description = value("sdescription");
    fields.keywords = value("skeywords");
    fields.group = value("sgroup");
  } else {
    fields.name = fw::Utf8ToWide(record.name);
    fields.description = fw::Utf8ToWide(record.description);
    fields.keywords = fw::Utf8ToWide(record.keywords);
    fields.group = fw::Utf8ToWide(record.groupName);
  }
  // Holds the limit TemplatePropertiesFields states for the name: a 60-character name from a file
  // reaches the dialog as its first 50.
  if (fields.name.size() > kNameLimit) fields.name.resize(kNameLimit);
  return fields;
}

// Writes what Save would, answering 0 or the failed call's error number.
int SaveDocument(const fw::XmlDocument& document, const std::wstring& path) {
  fw::ReplacingFile file;
  // Each step runs only while error is 0, so the first failure's number is returned and nothing is
  // committed after a failed write. If Open answers EACCES, Write and Commit are skipped and the
  // caller can name the missing permission.
  int error = file.Open(fw::ToPosixPath(path));
  if (error == 0) error = file.Write(document.GetDocBytes());
  if (error == 0) error = file.Commit();
  return error;
}

}  // namespace

// One existing file, SVG or legacy, or a local drive is enough to go on to the folder check. The
// reason is set for a folder that cannot be written and for an unavailable drive; a path that
// SetPath refuses leaves it as passed in.
bool CanEditTemplateFile(const std::wstring& path, std::wstring& reason) {
  if (FileUtil::FileExists(path) || HasLegacyCounterpart(path) || FileUtil::IsLocalDrive(path)) {
    kResourcePath parts;
    if (!parts.SetPath(path)) return false;
    // The folder decides, not the file: removing a file or putting a new one in its place needs
    // write permission on the folder.
    if (FileUtil::EnsureWritable(parts.folder)) return true;
    reason = fw::StringTable::Load(str::kNoPermissionToEditTemplate);
    return false;
  }
  reason = fw::StringTable::Load(str::kTemplateOnUnavailableDrive);
  return false;
}

int CTemplateDatabaseManager::ShowText(const std::wstring& text, unsigned flags) {
  // The test is needed because calling an empty std::function throws; without an installed box the
  // framework's own is used.
  if (m_editUi.showMessage) return m_editUi.showMessage(text, flags);
  return fw::MessageBox::Show(text, flags);
}

// The line comes from the caller's __LINE__, so that the log entry points at the failed step and
// not at this helper.
void CTemplateDatabaseManager::ReportWithPath(const char* operation, int line, unsigned stringId,
                                              const std::wstring& path) {
  kResult result(0, __FILE__, Scope(operation).c_str(), line);
  result.AddMessage(stringId, true);
  result.AppendToLastMessage(L"\n" +
                             fw::StringTable::LoadFormat(str::kTemplateFileNameLine, {path}));
  result.Log(Log::kErr);
  (void)ShowText(result.GetMessageText(), fw::kMbIconError);
}

void CTemplateDatabaseManager::RefuseEdit(const std::wstring& reason, const std::wstring& path) {
  const std::vector<std::wstring> further = {fw::StringTable::Load(str::kUnableToEditTemplate),
                                             path};
  if (m_editUi.showEnhanced) {
    m_editUi.showEnhanced(reason, further, fw::kMbIconError);
    return;
  }
  std::wstring text = reason;
  for (const std::wstring& line : further) {
    // Empty parts are skipped and the break is added only after existing text, so an empty reason
    // with an empty path shows the middle text alone, without blank lines.
    if (line.empty()) continue;
    if (!text.empty()) text += L"\n";
    text += line;
  }
  (void)fw::MessageBox::Show(text, fw::kMbIconError);
}

bool CTemplateDatabaseManager::DeleteTemplate(const std::string& templateId) {
  std::string error;
  const tdb::TemplateRecord record = m_access.GetTemplateRecord(templateId, error);
  const std::wstring path = fw::FileNameToWide(record.source);
  std::wstring reason;
  if (!CanEditTemplateFile(path, reason)) {
    RefuseEdit(reason, path);
    return false;
  }
  if (!error.empty()) {
    kResult result(0, __FILE__, Scope("DeleteTemplate").c_str(), __LINE__);
    result.AddMessage(str::kUnableToDeleteTemplateFile, true);
    result.ReplaceArg(fw::Utf8ToWide(error), 1);
    result.Log(Log::kErr);
    (void)ShowText(result.GetMessageText(), fw::kMbIconError);
    return false;
  }
  if (path.empty()) return false;

  // Stays 0 when no removal was tried or none failed; the message is then chosen by the drive
  // alone.
  int failure = 0;
  bool filesGone = false;
  const fs::path file = fw::ToPosixPath(path);
  std::error_code ec;
  if (HasLegacyCounterpart(path)) {
    // Forced, because a converted template may have no SVG file, and without force the call
    // returns at once when the path does not exist.
    DeleteLegacyTemplates(path, true);
    // The SVG file goes too: left alone, the next update would bring the template back.
    if (FileUtil::FileExists(path) && !fs::remove(file, ec)) {
      failure = ec.value();
    } else {
      filesGone = true;
    }
  } else if (FileUtil::FileExists(path)) {
    if (fs::remove(file, ec)) {
      filesGone = true;
    } else {
      // fs::remove answers false with a clear error code when the file vanished after the check
      // above; ENOENT records that case.
      failure = ec ? ec.value() : ENOENT;
    }
  }
  // The row goes last: with a file still in place, the next update would store it again. A path
  // without a row counts as deleted too.
  if (filesGone && DeleteTemplateFromDB(path)) return true;

  unsigned message = str::kTemplateOnUnavailableDrive;
  // EACCES gives the permission text; ENOENT, or 0 after a failed row deletion, gives the deletion
  // text on a local drive and the drive text elsewhere.
  if (AccessDenied(failure)) {
    message = str::kNoPermissionToEditTemplate;
  } else if (FileUtil::IsLocalDrive(path)) {
    message = str::kUnableToDeleteTemplateFile;
  }
  ReportWithPath("DeleteTemplate", __LINE__, message, path);
  return false;
}

// Nothing is written until the dialog ends with OK. Then the file, the row and the legacy files
// follow in that order, each only after the step before it succeeded.
bool CTemplateDatabaseManager::ShowEditTemplateProperties(const std::string& templateId) {
  constexpr const char* kOperation = "ShowEditTemplateProperties";
  std::string error;
  const std::wstring svg = m_access.ReadTemplateSvg(templateId, error);
  templates::LogManagerText(Log::kErr, kOperation, __LINE__, error);
  const tdb::TemplateRecord record = m_access.GetTemplateRecord(templateId, error);
  const std::wstring path = fw::FileNameToWide(record.source);
  std::wstring reason;
  // An empty path is refused before the check runs, so the reason is still empty then.
  if (path.empty() || !CanEditTemplateFile(path, reason)) {
    RefuseEdit(reason, path);
    return false;
  }
  if (!error.empty()) {
    kResult result(0, __FILE__, Scope(kOperation).c_str(), __LINE__);
    result.AddMessage(str::kTemplateNotInDatabase, true);
    result.AppendToLastMessage(L"\n" + fw::Utf8ToWide(error));
    result.Log(Log::kErr);
    (void)ShowText(result.GetMessageText(), fw::kMbIconError);
    return false;
  }
  // The file as it is now, so that changes made to it since the last scan stay; the stored
  // text only for a converted legacy template without its file.
  fw::XmlDocument document;
  const bool loaded =
      FileUtil::FileExists(path) ? document.Load(path) : document.SetDoc(svg) && !svg.empty();
  // A file can load and still have no root element, which leaves nothing to hold the metadata.
  if (!loaded || !document.HasRoot()) {
    ReportWithPath(kOperation, __LINE__, str::kUnableToEditTemplate, path);
    return false;
  }
  std::set<std::string> groups;
  (void)GetTemplateGroups(groups);
  const TemplatePropertiesFields fields = FieldsOf(document, record);
  if (!m_editUi.editProperties) {
    KLOG(Log::kErr, Scope(kOperation), "No template properties dialog is installed");
    return false;
  }
  // On cancel the changes vanish with the local document; file and row stay untouched.
  if (!m_editUi.editProperties(document, fields, groups)) return false;

  const int saveError = SaveDocument(document, path);
  if (saveError != 0) {
    ReportWithPath(
        kOperation, __LINE__,
        AccessDenied(saveError) ? str::kNoPermissionToEditTemplate : str::kUnableToEditTemplate,
        path);
    return false;
  }
  // Runs after the save, so the row never takes an edit the file refused. If this fails, the file
  // already holds the edit.
  if (!m_access.UpdateTemplateFromMarkup(templateId, document)) {
    KLOG(Log::kErr, Scope(kOperation),
         L"The template's row did not take the edit: " << fw::ShownPath(path));
    return false;
  }
  // No force needed: the save has just put an SVG file at this path, also for a template that had
  // only its legacy file.
  DeleteLegacyTemplates(path, false);
  return true;
}
