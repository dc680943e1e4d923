// The SVG editor host view's ways out to a picture: the diagram or a view exported to an image
// file of the user's choice, and the page's picture copied to the clipboard.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppCommon.h"
#include "foundation/FileUtil.h"
#include "foundation/ISImageEx.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/RasterizerOptions.h"
#include "frame/FileDlgExportDgm.h"
#include "fw/core/MessageBox.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/EditorServices.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysExport.h"
#include "svgeditor/ProgressWhenNeeded.h"
#include "svgeditor/SvgEditorHostView.h"

namespace svg {

namespace {

constexpr const char* kScope = "CSvgEditorHostView";

// One runner serves all host views. As a function-local static it is constructed on first use, so
// it can be set or tested at any point of start-up. While it is empty, doFileExport shows the real
// dialog.
CSvgEditorHostView::ExportDialogRunner& Runner() {
  static CSvgEditorHostView::ExportDialogRunner runner;
  return runner;
}

// Goes through the application object when there is one and falls back to a plain message box, so
// a failure is reported in both cases.
int ShowMessage(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  return fw::MessageBox::Show(text, flags);
}

// Removes leading and trailing dots but keeps inner ones: ".png" gives "png", "tar.gz" stays as it
// is, and a text of dots alone gives an empty one.
std::wstring StripDots(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L'.');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L'.') - first + 1);
}

// The pattern's extension: "*.png" gives "png".
std::wstring PatternExtension(const std::wstring& pattern) {
  std::wstring out;
  for (const wchar_t c : pattern)
    if (c != L'*' && c != L'.') out.push_back(c);
  return out;
}

// Writes the bytes beside the target and renames them over it; the error text of a failure.
std::wstring WriteImageFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  // A step runs only if the one before it returned 0. Commit is what puts the new bytes in the
  // target's place, so after a failed open or write it is not reached and an existing file keeps
  // its content.
  fw::ReplacingFile file;
  int error = file.Open(std::filesystem::path(path));
  if (error == 0)
    error = file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (error == 0) error = file.Commit();
  if (error == 0) return {};
  return fw::Utf8ToWide(std::error_code(error, std::generic_category()).message()) + L": " + path;
}

}  // namespace

void CSvgEditorHostView::SetExportDialogRunner(ExportDialogRunner runner) {
  Runner() = std::move(runner);
}

// Exports the whole diagram for a viewKey of -1 and the view with that key otherwise. The stages
// are the dialog, storing pending edits, rasterizing and writing; a failure in one keeps the later
// ones from running.
void CSvgEditorHostView::doFileExport(int viewKey) {
  FileDlgExportDgm dialog(setting::kExportDefaultFolder.Get(), true);
  const std::vector<fw::ui::IFileCommonDlg::FileDialog::FileType> types{
      {fw::StringTable::Load(ids::strings::kPngImageFilter), L"*.png"},
      {fw::StringTable::Load(ids::strings::kJpegImageFilter), L"*.jpg"}};
  // The dots are stripped because the setting may hold ".png" or "png", while PatternExtension
  // yields "png". The comparison below is case-sensitive, so "PNG" matches no type and falls back
  // to PNG through typeIndex 0.
  std::wstring extension = StripDots(setting::kExportFormatExtension.Get());
  std::wstring mimeType;
  unsigned typeIndex = 0;
  for (unsigned i = 0; i < types.size(); ++i) {
    if (extension == PatternExtension(types[i].pattern)) {
      // The dialog's type index counts from 1, which leaves 0 free to mean "no match" below. A
      // stored "jpg" is found at i = 1 and gives index 2.
      typeIndex = i + 1;
      break;
    }
  }
  if (typeIndex == 0) {
    extension = L".png";
    mimeType = L"image/png";
    typeIndex = 1;
  } else {
    mimeType = setting::kExportFormatImageType.Get();
    if (mimeType.empty()) mimeType = L"image/png";
  }
  if (!dialog.HasDialogObject()) {
    KLOG(Log::kErr, kScope, "Unable to SetOptions for FileDlgExportDgm");
    return;
  }
  dialog.SetTitle(fw::StringTable::Load(ids::strings::kImageExportTitle));
  dialog.SetFileTypes(types);
  dialog.SetFileTypeIndex(typeIndex);
  dialog.SetDefaultExtension(extension);
  dialog.SetStrictFileTypes(true);
  std::wstring path;
  // A runner fills in the path itself, so the dialog is asked for its result only when it was
  // really shown.
  const bool chosen = Runner() ? Runner()(dialog, path) : dialog.Show(nullptr);
  if (!chosen) return;
  if (!Runner()) path = dialog.GetResultPath();

  IdleCallback tick;
  ProgressWhenNeeded progress(this, tick);
  const std::wstring chosenExtension = FileUtil::GetExtension(path, true);
  // The extension of the chosen file overrides the type from the settings, as the user may have
  // switched types in the dialog. The first filter whose name contains it decides; if none does,
  // the earlier mimeType stands.
  for (const kImageExportFilter& filter : ImageExportFilterTable()) {
    if (chosenExtension.empty() || filter.name.find(chosenExtension) != std::wstring::npos) {
      mimeType = filter.mimeType;
      break;
    }
  }
  if (proxy_.modified()) {
    IdleCallback storeTick = tick;
    std::wstring error;
    if (!StoreDiagram(L"doFileExport", storeTick, error)) {
      // The older stored diagram is not what the user sees: nothing is written.
      progress.Close();
      ShowMessage(error.empty() ? fw::StringTable::Load(ids::strings::kDiagramEditorError) : error,
                  fw::kMbOk);
      return;
    }
  }
  // Fetched after the store above, so that the picture includes edits that were still pending in
  // the page.
  const std::wstring& svg = getDiagramText();
  CKVSettings* settings = CKVSettings::Instance();
  JsonDocument request;
  makeImageRequestOptionsPixels(request, viewKey == -1 ? L"export" : L"view export", true,
                                dialog.includeMarkers, dialog.width, dialog.height, dialog.margin,
                                settings != nullptr ? settings->GetLinearUnitName() : L"",
                                dialog.resolution, mimeType, viewKey);
  std::vector<std::uint8_t> bytes;
  std::wstring extra;
  std::wstring error;
  const RasterizerResult result = RasterizeDiagramImage(svg, bytes, JsonUtil::ToString(request),
                                                        extra, error, tick, kExportTimeoutMs);
  // One error text serves both stages: the rasterizer fills it when its result is not 0, otherwise
  // it becomes the outcome of the write. An empty text after a result of 0 means the file is in
  // place.
  if (result == 0) error = WriteImageFile(path, bytes);
  if (result != 0 || !error.empty()) {
    // The progress display is closed before the message box opens, so that it does not stay up
    // while the box waits for an answer.
    progress.Close();
    ShowMessage(error, fw::kMbOk);
  }
}

void CSvgEditorHostView::onCopyDrawing(const std::wstring& argument) {
  IdleCallback tick;
  ProgressWhenNeeded progress(this, tick);
  std::vector<std::uint8_t> bytes;
  std::wstring text;
  try {
    // A failed export arrives as an exception, which is logged and shown. The handler takes
    // std::runtime_error and its subclasses; other exception types pass through to the caller.
    proxy_.exportImageOrThrow(bytes, argument, text, tick, kCopyTimeoutMs);
  } catch (const std::runtime_error& failure) {
    progress.Close();
    KLOG(Log::kErr, kScope, "Exception caught: " << failure.what());
    ShowMessage(fw::Utf8ToWide(failure.what()), fw::kMbOk);
    return;
  }
  if (bytes.empty()) return;
  // Only a picture that decodes goes to the clipboard, as its only data.
  CISImageEx image;
  image.m_strFileName = L"memory";
  if (image.LoadFromBytes(bytes, CISImageEx::kKindPng) != CISImageEx::kOk) {
    KLOG(Log::kWrn, kScope, "The page's picture is no PNG; nothing is copied");
    return;
  }
  std::vector<ClipboardItem> items;
  // The clipboard gets the page's own bytes. The decoded image above served as a check and is not
  // encoded again.
  items.push_back(ClipboardItem{L"image/png", GlobalBlock(bytes.begin(), bytes.end())});
  if (!EditorServices::Get().SetClipboard(std::move(items)))
    KLOG(Log::kWrn, kScope, "The clipboard did not take the picture");
}

}  // namespace svg
