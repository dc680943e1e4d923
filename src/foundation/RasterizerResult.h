// Result codes of the rasterizer and of the editor bridge's page calls, their texts, and the
// time-out of a call that carries a diagram.
#pragma once

#include <cstddef>
#include <string>

// 0 success, 1 to 20 failures with fixed texts; 21 marks an answer still pending.
using RasterizerResult = int;

inline constexpr RasterizerResult kRasterizerOk = 0;
inline constexpr RasterizerResult kRasterizerError = 10;
inline constexpr RasterizerResult kRasterizerTimeout = 18;
inline constexpr RasterizerResult kRasterizerPending = 21;

// The text of a rasterizer code: empty for 0 and 7, "Rasterizer error" for unknown codes.
[[nodiscard]] std::wstring RasterizerResultText(RasterizerResult code);
// The text of a page call's code: empty for 0 and 21, "Timeout occurred" for 18, otherwise
// "Diagram editor error".
[[nodiscard]] std::wstring EditorResultText(RasterizerResult code);

// base + 3 ms per 1000 characters (the integer part).
[[nodiscard]] int ScaledTimeoutMs(std::size_t length, int base);
