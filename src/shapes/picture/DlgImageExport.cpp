// The save prompt of an annotated picture and the writing of the image on confirm.
#include "shapes/picture/DlgImageExport.h"

#include <utility>

#include "foundation/FileContent.h"
#include "fw/core/File.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/EditorServices.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "shapes/picture/ImageSavePrompt.h"

namespace {

// The extension of the path's last element, without its dot; empty when it has none.
std::wstring PathExtension(const std::wstring& path) {
  const std::size_t nameStart = path.find_last_of(L"/\\");
  const std::size_t dot = path.rfind(L'.');
  // A dot before the last separator belongs to a folder name: "a.b/photo" has no extension.
  if (dot == std::wstring::npos || (nameStart != std::wstring::npos && dot < nameStart)) return {};
  return path.substr(dot + 1);
}

// Why the image could not be written: the target's own refusal when opening it for writing
// fails for a reason of its own, else the imaging kit's text.
std::wstring WriteFailureText(const std::wstring& path, unsigned code) {
  // Opening the target again for writing is only a way to learn the cause; nothing is written
  // through this handle.
  fw::File probe;
  fw::File::Cause cause = fw::File::kNone;
  if (!probe.Open(path, fw::File::Access::Write, fw::File::Share::DenyAll))
    cause = probe.LastCause();
  probe.Close();
  std::wstring text;
  // A file that is merely missing does not explain the failure, so that cause falls through to the
  // kit's text, as does a cause without a text of its own.
  if (cause != fw::File::kNone && cause != fw::File::kFileNotFound &&
      FileContent::GetFileWriteErrorTextOfCause(path, cause, text)) {
    return text;
  }
  return CISImageEx::GetErrorText(code);
}

int ErrorBox(const std::wstring& text) {
  (void)fw::MessageBox::Show(text, fw::kMbIconError);
  // The non-zero result lets OnFileNameOK return the box directly as its refusal.
  return 1;
}

}  // namespace

// Both the image and the format rows are borrowed, so they must outlive the dialog. A null image
// is accepted here and ends as a bad parameter error on saving.
CDlgImageExport::CDlgImageExport(const CISImageEx* image,
                                 std::vector<const kImageExportFilter*> formats)
    : image_(image), formats_(std::move(formats)) {}

std::vector<const kImageExportFilter*> CDlgImageExport::ExportFormats() {
  std::vector<const kImageExportFilter*> rows;
  if (const kGlobals* globals = kGlobalOptions::Current(); globals != nullptr) {
    for (const kImageExportFilter* row : globals->imageFileTypes) rows.push_back(row);
  }
  if (rows.empty()) {
    for (const kImageExportFilter& row : ImageExportFilterTable()) rows.push_back(&row);
  }
  // Null rows go as well, since the other methods dereference each row untested.
  std::erase_if(rows, [](const kImageExportFilter* row) {
    // The metafile records: never offered for a raster image.
    return row == nullptr || row->stringId == ids::strings::kWindowsMetafileFormat ||
           row->stringId == ids::strings::kEnhancedMetafileFormat;
  });
  return rows;
}

std::wstring CDlgImageExport::ExtensionOf(const kImageExportFilter& format) {
  // Skips the leading "*." of the pattern: "*.png" gives "png", and a pattern of two characters or
  // fewer gives an empty text.
  return format.pattern.size() > 2 ? format.pattern.substr(2) : std::wstring();
}

unsigned CDlgImageExport::FilterIndexOf(const std::vector<const kImageExportFilter*>& formats,
                                        std::wstring_view extension) {
  // Filter indexes count from 1, and the first filter is the answer when nothing matches. The loop
  // does not stop at a match, so the last of several equal extensions wins.
  unsigned index = 1;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (fw::EqualsNoCase(ExtensionOf(*formats[i]), extension)) index = static_cast<unsigned>(i + 1);
  }
  return index;
}

bool CDlgImageExport::DoModal(const std::wstring& fileName, unsigned filterIndex,
                              const std::wstring& initialFolder) {
  // Clears the path of an earlier run, which would otherwise make a later failure look like a
  // success.
  pathName_.clear();
  ImageSaveRequest request;
  for (const kImageExportFilter* format : formats_)
    request.filters.push_back({format->name, format->pattern});
  request.filterIndex = filterIndex;
  request.initialFolder = initialFolder;
  request.fileName = fileName;
  // No default extension: the confirm step gives the name the chosen format's own.
  request.confirm = [this](const std::wstring& path, unsigned index) {
    std::wstring chosen = path;
    // Confirming does the saving itself; true is returned only once the file has been written.
    return OnFileNameOK(chosen, index) == 0;
  };
  if (!ImageSavePrompt::Show(request)) return false;
  return !pathName_.empty();
}

int CDlgImageExport::OnFileNameOK(std::wstring& path, unsigned filterIndex) {
  std::wstring extension;
  // An index outside the list leaves the extension empty, and the name then stays as typed.
  if (filterIndex >= 1 && filterIndex <= formats_.size())
    extension = ExtensionOf(*formats_[filterIndex - 1]);
  if (!extension.empty() && !fw::EqualsNoCase(PathExtension(path), extension)) {
    // Trailing spaces and dots go first, so "photo. " becomes "photo.png". A different extension
    // is kept and added to: "photo.jpg" becomes "photo.jpg.png".
    const std::size_t keep = path.find_last_not_of(L" .");
    path.erase(keep == std::wstring::npos ? 0 : keep + 1);
    path += L"." + extension;
  }
  // The type comes from the finished name, so this must follow the extension step.
  const unsigned type = CISImageEx::GetFileTypeFromExtension(path);
  if (type == CISImageEx::kKindNone)
    return ErrorBox(fw::StringTable::Load(ids::strings::kSupportedImageFormats));

  unsigned code = CISImageEx::kBadParam;
  {
    // The inner block ends the wait cursor's scope before an error box can open.
    const WaitCursorScope wait;
    if (image_ != nullptr) code = image_->SaveToFile(path, type);
  }
  if (code != CISImageEx::kOk) return ErrorBox(WriteFailureText(path, code));
  // Set only after a successful save, because DoModal takes a non-empty path as success.
  pathName_ = path;
  return 0;
}
