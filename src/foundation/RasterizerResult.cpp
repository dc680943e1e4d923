// Texts of the rasterizer's and the editor bridge's result codes.
#include "foundation/RasterizerResult.h"

#include <array>

std::wstring RasterizerResultText(RasterizerResult code) {
  // The position in the table is the code, so the order must follow the enum's values. The size
  // must match the texts too: a missing one would leave a null pointer, which cannot become a
  // wstring.
  static constexpr std::array<const wchar_t*, 21> kTexts = {
      L"",
      L"Command option error",
      L"Control data is incomplete",
      L"Control file open error",
      L"Control file write error",
      L"CreateProcess failed",
      L"CEF/dependency error",
      L"",
      L"Rasterizer execution failed",
      L"JSON parse error",
      L"Rasterizer error",
      L"Image path must be specified",
      L"Output file open error",
      L"Output format unrecognized",
      L"Output file write error",
      L"SVG load error",
      L"SVG file open error",
      L"SVG parse error",
      L"Timeout occurred",
      L"Socket init error",
      L"Rasterizer browser init error",
  };
  // Codes outside the table, such as -1 or 21, get the same general text as code 10.
  if (code < 0 || code >= static_cast<int>(kTexts.size())) return L"Rasterizer error";
  return kTexts[static_cast<std::size_t>(code)];
}

std::wstring EditorResultText(RasterizerResult code) {
  if (code == kRasterizerOk || code == kRasterizerPending) return {};
  if (code == kRasterizerTimeout) return L"Timeout occurred";
  return L"Diagram editor error";
}

int ScaledTimeoutMs(std::size_t length, int base) {
  // Adds 3 ms per 1000 of length, rounded down: 500000 adds 1500. Multiplying first lets short
  // lengths count, so 400 adds 1.
  return base + static_cast<int>(length * 3 / 1000);
}
