// The installed diagram rasterizer.
#include "foundation/DiagramRasterizer.h"

namespace {

kDiagramRasterizer* installed = nullptr;

}  // namespace

kDiagramRasterizer* kDiagramRasterizer::Get() { return installed; }

void kDiagramRasterizer::Install(kDiagramRasterizer* rasterizer) { installed = rasterizer; }

RasterizerResult RasterizeDiagramImage(const std::wstring& svg, std::vector<std::uint8_t>& bytes,
                                       const std::wstring& options, std::wstring& extra,
                                       std::wstring& error,
                                       const kDiagramRasterizer::Progress& progress,
                                       int timeoutMs) {
  bytes.clear();
  extra.clear();
  error.clear();
  if (installed == nullptr) {
    error = kDiagramRasterizer::kNoRasterizerText;
    return kRasterizerError;
  }
  return installed->RasterizeImage(svg, bytes, options, extra, error, progress, timeoutMs);
}
