/*
 * Runs a save dialog for exporting a diagram, with an optional button that opens the image export
 * options. The constructor fills the export fields from the stored settings. The options dialog
 * starts from those fields and settings, and its values come back into the fields only when it
 * ends with OK.
 */
#include "frame/FileDlgExportDgm.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "frame/ImageExportDlg.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysExport.h"

namespace {

// One runner for the whole program, made on first use; while it is empty, RunOptions shows the
// real dialog.
FileDlgExportDgm::OptionsRunner& Runner() {
  static FileDlgExportDgm::OptionsRunner runner;
  return runner;
}

}  // namespace

// Values outside the list count as high, so 200 gives the same choice as 300.
int ExportResolutionChoice(int ppi) {
  switch (ppi) {
    case 300:
      return CImageExportDlg::kHigh;
    case 150:
      return CImageExportDlg::kMedium;
    case 75:
    case 100:
      return CImageExportDlg::kLow;
    default:
      return CImageExportDlg::kHigh;
  }
}

double ExportQualityNumber(const std::wstring& text) {
  const std::string utf8 = fw::WideToUtf8(fw::Trim(text));
  double value = 0;
  // Reads the leading number and ignores what follows: "85%" gives 85, while "abc" or an empty
  // text gives 0.
  if (std::from_chars(utf8.data(), utf8.data() + utf8.size(), value).ec != std::errc()) return 0;
  return value;
}

FileDlgExportDgm::FileDlgExportDgm(const std::wstring& initialFolder, bool withOptions)
    : FileDialog(Kind::kSave), initialFolder_(initialFolder), withOptions_(withOptions) {
  static_cast<void>(CreateDialogObject());
  if (CKVSettings* settings = CKVSettings::Instance())
    settings->GetExportPageSize(width, height, margin, resolution);
  jpegQuality = ExportQualityNumber(setting::kExportJpegQuality.Get());
  includeMarkers = setting::kExportIncludeFieldMeasurements.Get() != 0;
  std::error_code error;
  // The error_code overload reports a failed check as false instead of throwing, so a bad folder
  // is just skipped.
  if (!initialFolder.empty() && std::filesystem::is_directory(initialFolder, error)) {
    if (AddPlaceAtTop(initialFolder)) SetFolder(initialFolder);
  }
  if (withOptions)
    AddPushButton(kOptionsButton, fw::StringTable::Load(ids::strings::kExportOptionsButton));
}

void FileDlgExportDgm::SetOptionsRunner(OptionsRunner runner) { Runner() = std::move(runner); }

void FileDlgExportDgm::OnButtonClicked(unsigned control) {
  if (control == kOptionsButton) RunOptions();
}

void FileDlgExportDgm::RunOptions() {
  CImageExportDlg dialog;
  const unsigned typeIndex = GetFileTypeIndex();
  // Turns the one-based type index into a zero-based one, with 0 counting as the first type: 0 and
  // 1 give 0, 3 gives 2.
  dialog.fileTypeIndex = static_cast<int>(typeIndex == 0 ? 1 : typeIndex) - 1;
  dialog.height = height;
  dialog.width = width;
  dialog.margin = margin;
  dialog.resolutionChoice = ExportResolutionChoice(setting::kExportResolution.Get());
  dialog.qualityText = setting::kExportJpegQuality.Get();
  dialog.includeMarkers = includeMarkers ? 1 : 0;
  const int result = Runner() ? Runner()(dialog) : dialog.DoModal();
  if (result != CImageExportDlg::kIdOk) return;
  resolution = dialog.resolution;
  width = dialog.width;
  height = dialog.height;
  margin = dialog.margin;
  jpegQuality = ExportQualityNumber(dialog.qualityText);
  includeMarkers = dialog.includeMarkers != 0;
}
