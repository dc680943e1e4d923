// The save dialog of a diagram's image export: the file dialog with the initial folder as a
// place at the top and, with options, an "Options >>" button that opens the image export
// options dialog. The options hold the settings' values from construction and what the options
// dialog confirmed afterwards; nothing is written back to the settings.
#pragma once

#include <functional>
#include <string>

#include "fw/ui/FileCommonDlg.h"

class CImageExportDlg;

class FileDlgExportDgm : public fw::ui::IFileCommonDlg::FileDialog {
 public:
  static constexpr unsigned kOptionsButton = 40910;
  // Runs the options dialog modally and answers its result; tests put their own.
  using OptionsRunner = std::function<int(CImageExportDlg& dialog)>;

  FileDlgExportDgm(const std::wstring& initialFolder, bool withOptions);

  // The confirmed file's path; empty without a result.
  [[nodiscard]] std::wstring GetResultPath() const { return Result(); }
  [[nodiscard]] bool WithOptions() const { return withOptions_; }
  [[nodiscard]] const std::wstring& InitialFolder() const { return initialFolder_; }

  // The options dialog over the current values; the values change only when it ends with OK.
  void RunOptions();
  static void SetOptionsRunner(OptionsRunner runner);

  int width = 0;
  int height = 0;
  int margin = 0;
  int resolution = 0;
  double jpegQuality = 0;
  bool includeMarkers = true;

 protected:
  void OnButtonClicked(unsigned control) override;

 private:
  std::wstring initialFolder_;
  bool withOptions_;
};

// The image export options dialog's resolution choice of a PPI setting: 300 High (0), 150
// Medium (1), 75 and 100 Low (2), any other High.
[[nodiscard]] int ExportResolutionChoice(int ppi);
// A JPEG quality text as a number; a text that is no number gives 0.
[[nodiscard]] double ExportQualityNumber(const std::wstring& text);
