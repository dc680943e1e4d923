// Where form items get their diagrams drawn as images: the rasterizer client of the program,
// which the browser's start-up installs once it has made it and takes away before it goes.
// Without one (batch runs without a browser, tests of the model) every request fails with
// kRasterizerError and the text kNoRasterizerText.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/RasterizerResult.h"

class kDiagramRasterizer {
 public:
  using Progress = std::function<void()>;

  static constexpr const wchar_t* kNoRasterizerText = L"No rasterizer is running";

  virtual ~kDiagramRasterizer() = default;
  // Draws the SVG text as the request options (a JSON object's text) ask and waits for the
  // image at most timeoutMs, calling progress (when set) while it waits: 0 with the image's
  // bytes and the answer's result JSON text (extra), else the failing code with its text
  // (18 when the time ran out).
  [[nodiscard]] virtual RasterizerResult RasterizeImage(
      const std::wstring& svg, std::vector<std::uint8_t>& bytes, const std::wstring& options,
      std::wstring& extra, std::wstring& error, const Progress& progress, int timeoutMs) = 0;

  // Null until installed.
  static kDiagramRasterizer* Get();
  // Not owned; null uninstalls.
  static void Install(kDiagramRasterizer* rasterizer);
};

// RasterizeImage of the installed rasterizer; without one kRasterizerError with
// kNoRasterizerText and nothing else.
[[nodiscard]] RasterizerResult RasterizeDiagramImage(const std::wstring& svg,
                                                     std::vector<std::uint8_t>& bytes,
                                                     const std::wstring& options,
                                                     std::wstring& extra, std::wstring& error,
                                                     const kDiagramRasterizer::Progress& progress,
                                                     int timeoutMs);
