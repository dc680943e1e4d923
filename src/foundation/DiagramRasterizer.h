// Where form items get their diagrams drawn as images: the rasterizer client of the program,
// which the browser's start-up installs once it has made it and takes away before it goes.
// Without one (batch runs without a browser, tests of the model) every request fails with
// kRasterizerError and the text kNoRasterizerText: a waiting call at once, an asynchronous one
// when its image is asked for (so a screen that waits for it shows the failure).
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

  // ---- Asynchronous requests: send, then ask for the image until it is there ----

  // A new request id (a GUID text); empty when none could be made.
  [[nodiscard]] virtual std::wstring NewRequestId() = 0;
  // Queues the request and returns at once: 0 when queued, 9 when the options are not a JSON
  // object, 10 for an empty id (or when there is no pool to send to).
  [[nodiscard]] virtual RasterizerResult StartRasterize(const std::wstring& id,
                                                        const std::wstring& svg,
                                                        const std::wstring& options) = 0;
  // 21 while no answer has come (nothing changes); 0 with the image's bytes and the answer's
  // result JSON text; 10 for an unknown id; an error answer gives its code and text. Any answer
  // but 21 forgets the request. A failure always comes with a text.
  [[nodiscard]] virtual RasterizerResult GetImage(const std::wstring& id,
                                                  std::vector<std::uint8_t>& bytes,
                                                  std::wstring& extra, std::wstring& error) = 0;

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

// NewRequestId of the installed rasterizer; without one a GUID text of its own.
[[nodiscard]] std::wstring NewDiagramRequestId();
// StartRasterize of the installed rasterizer; without one 0: the request is taken, and asking
// for its image fails.
[[nodiscard]] RasterizerResult StartDiagramRasterize(const std::wstring& id,
                                                     const std::wstring& svg,
                                                     const std::wstring& options);
// GetImage of the installed rasterizer (outputs emptied first); without one kRasterizerError
// with kNoRasterizerText.
[[nodiscard]] RasterizerResult GetDiagramImage(const std::wstring& id,
                                               std::vector<std::uint8_t>& bytes,
                                               std::wstring& extra, std::wstring& error);
