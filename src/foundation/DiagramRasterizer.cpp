// The installed diagram rasterizer.
#include "foundation/DiagramRasterizer.h"

#include "foundation/TextRoutines.h"

namespace {

// Forwards the diagram requests of form items to the one rasterizer installed for the whole
// process. Each function reads this pointer anew on every call, so an image is looked up in
// whichever rasterizer is installed when it is asked for, not in the one that took the request.
kDiagramRasterizer* installed = nullptr;

}  // namespace

kDiagramRasterizer* kDiagramRasterizer::Get() { return installed; }

void kDiagramRasterizer::Install(kDiagramRasterizer* rasterizer) { installed = rasterizer; }

RasterizerResult RasterizeDiagramImage(const std::wstring& svg, std::vector<std::uint8_t>& bytes,
                                       const std::wstring& options, std::wstring& extra,
                                       std::wstring& error,
                                       const kDiagramRasterizer::Progress& progress,
                                       int timeoutMs) {
  // Callers may pass buffers used before; emptying them ahead of the check keeps old bytes from
  // standing beside a new error.
  bytes.clear();
  extra.clear();
  error.clear();
  if (installed == nullptr) {
    error = kDiagramRasterizer::kNoRasterizerText;
    return kRasterizerError;
  }
  return installed->RasterizeImage(svg, bytes, options, extra, error, progress, timeoutMs);
}

std::wstring NewDiagramRequestId() {
  return installed != nullptr ? installed->NewRequestId() : CreateGuidString();
}

RasterizerResult StartDiagramRasterize(const std::wstring& id, const std::wstring& svg,
                                       const std::wstring& options) {
  // Nothing is kept for the id here; the caller learns of the failure from GetDiagramImage.
  if (installed == nullptr) return kRasterizerOk;
  return installed->StartRasterize(id, svg, options);
}

RasterizerResult GetDiagramImage(const std::wstring& id, std::vector<std::uint8_t>& bytes,
                                 std::wstring& extra, std::wstring& error) {
  bytes.clear();
  extra.clear();
  error.clear();
  if (installed == nullptr) {
    error = kDiagramRasterizer::kNoRasterizerText;
    return kRasterizerError;
  }
  return installed->GetImage(id, bytes, extra, error);
}
