// The SVG template save prompt over the file dialog wrapper.
#include "fw/ui/SvgTemplateSavePrompt.h"

#include "fw/core/StringTable.h"
#include "fw/ui/FileCommonDlg.h"
#include "resources/StringIds.h"

namespace fw::ui {
namespace {

constexpr wchar_t kSvgExtension[] = L".svg";

// The last element of a path in either form.
std::wstring FileNamePart(const std::wstring& path) {
  const std::size_t cut = path.find_last_of(L"/\\");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

}  // namespace

bool PromptSvgTemplateSavePath(std::wstring& path) {
  IFileCommonDlg::FileDialog dialog(IFileCommonDlg::FileDialog::Kind::kSave);
  if (!dialog.CreateDialogObject()) return false;
  dialog.SetFileTypes(
      {{fw::StringTable::Load(ids::strings::kTemplateFilter), std::wstring(L"*") + kSvgExtension}});
  dialog.SetFileName(FileNamePart(path));
  dialog.SetDefaultExtension(kSvgExtension);
  dialog.SetStrictFileTypes(true);
  if (!dialog.Show()) return false;
  path = dialog.Result();
  return true;
}

}  // namespace fw::ui
