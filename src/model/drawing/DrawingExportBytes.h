// The drawing's picture as the bytes of an image file, for the file export, the picture letters
// and the icon.
#pragma once

#include <cstdint>
#include <string>

#include "model/geom/LRect.h"

class kDrawing;

namespace drawing_export {

struct ExportRequest {
  // Shown in the message; the extension picks the format.
  std::wstring path;
  std::wstring extension;
  int bitsPerPixel = 24;
  int pixelsPerInch = 96;
  std::wstring options;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t margin = 0;
};

// 1 with the file's bytes, else 0 with the error text (kDrawing::ExportToFile's).
int ExportToBytes(kDrawing& drawing, const ExportRequest& request, std::string& bytes,
                  std::wstring& message, LRect* area);

}  // namespace drawing_export
