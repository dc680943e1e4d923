// The layer's file inserts: a DXF drawing or a picture as one undoable addition.
#include "model/drawing/LayerInsertFile.h"

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <filesystem>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/shape/PictureHooks.h"
#include "model/shape/Shape.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"

namespace {

constexpr const char* kScope = "kLayer::Ntfy_event";

std::wstring LowerExtension(const std::wstring& path) {
  std::wstring extension = std::filesystem::path(path).extension().wstring();
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension;
}

// The shape goes in as a new member of the layer, selected, under the label.
void QueueAdd(kCmdMachine& machine, kDrawing* drawing, std::unique_ptr<kShape> shape,
              unsigned labelId) {
  machine.PushPath(0);
  machine.AddCmd(std::make_unique<kCmdAddShape>(drawing, machine.Qry_Path(), std::move(shape), 1, 1,
                                                std::wstring_view{}, labelId));
  machine.PopPath();
}

int InsertDxf(const std::wstring& path, kCmdMachine& machine, kDrawing* drawing,
              kEventContext& context) {
  const auto& importDxf = LayerFileImports::Get().importDxf;
  if (!importDxf || drawing == nullptr) {
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, kScope, "the DXF importer");
    return 0;
  }
  std::wstring error;
  std::unique_ptr<kShape> shape;
  {
    const WaitCursorScope wait;
    shape = importDxf(path, drawing->Qry_Scale(), error);
  }
  if (!shape) {
    fw::MessageBox::Show(error, fw::kMbIconError);
    return 1;
  }
  QueueAdd(machine, drawing, std::move(shape), ids::strings::kDxfImportLabel);
  if (context.window != nullptr) context.window->PostCommand(ids::commands::kZoomToFit);
  return 1;
}

// The picture in the middle of the window, no larger than half the drawing on either axis.
int InsertPicture(const std::wstring& path, kCmdMachine& machine, kDrawing* drawing,
                  kEventContext& context) {
  const auto fromFile = PictureHooks::Get().fromFile;
  if (fromFile == nullptr || context.dc == nullptr || drawing == nullptr) {
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, kScope, "pictures from files");
    return 0;
  }
  const WaitCursorScope wait;
  std::wstring error;
  std::unique_ptr<kShape> picture = fromFile(path, *context.dc, error);
  if (!picture || !error.empty()) {
    fw::MessageBox::Show(error, fw::kMbIconError);
    return 1;
  }
  SPoint centre(0, 0);
  if (context.window != nullptr) {
    const fw::Rect client = context.window->Qry_ClientRect();
    centre = SPoint(client.left + (client.right - client.left) / 2,
                    client.top + (client.bottom - client.top) / 2);
    context.dc->DPtoLPPoint(centre);
  }
  picture->MoveCenterTo(centre);
  const LRect d = drawing->Qry_BoundRect();
  const LRect i = picture->Qry_BoundRect();
  const auto factor = [](double drawn, double image) {
    if (drawn < 1 || image <= 0) return 1.0;
    return 0.5 * drawn / image;
  };
  const double fit = std::max(
      factor(static_cast<double>(d.right) - d.left, static_cast<double>(i.right) - i.left),
      factor(static_cast<double>(d.top) - d.bottom, static_cast<double>(i.top) - i.bottom));
  if (fit < 1) {
    picture->Scale(fit);
    picture->MoveCenterTo(centre);
  }
  QueueAdd(machine, drawing, std::move(picture), ids::strings::kImportImageTitle);
  return 1;
}

}  // namespace

LayerFileImports& LayerFileImports::Get() {
  static LayerFileImports imports;
  return imports;
}

int InsertFileCommand(kLayer& /*layer*/, const event_cmd& command, kCmdMachine& machine,
                      kDrawing* drawing, kEventContext& context) {
  std::wstring path = command.texts[0];
  const bool named = !path.empty();
  if (!named) {
    const auto& prompt = LayerFileImports::Get().promptOpen;
    OpenFileRequest request;
    request.title = fw::StringTable::Load(ids::strings::kImportImageOrDxfTitle);
    request.filter = fw::StringTable::Load(command.commandId == layer_cmd::kInsertImage
                                               ? ids::strings::kImportImageFilter
                                               : ids::strings::kDxfFilter);
    request.defaultExtension = fw::StringTable::Load(ids::strings::kFormImageDefaultExt);
    if (!prompt || !prompt(request, path) || path.empty()) return 0;
  }
  if (LowerExtension(path) == L"dxf") return InsertDxf(path, machine, drawing, context);
  fw::Point cursor;
  if (named && context.window != nullptr && context.window->Qry_CursorClientPos(cursor)) {
    static std::atomic<bool> logged{false};
    // WAITS(attachment icons): the file taken in as an attachment (message 1775 to the main
    // frame) and its icon (kLayer::MakeLinkSymbol, "CAMERA" or "ARROW") centred on the cursor.
    Log::NotAvailableOnce(logged, kScope, "files sent to a point of the drawing");
    return 0;
  }
  return InsertPicture(path, machine, drawing, context);
}
