// The MIME types under which drags between the program's windows travel, named after the
// application's registered clipboard formats ("<prefix>_Cmd"; "Pyrelta" without globals).
#pragma once

#include <string>

namespace drag_formats {
// "application/x-<registered name ending in _Cmd>".
[[nodiscard]] std::wstring Command();
// "application/x-<product prefix>_SymbolDrag".
[[nodiscard]] std::wstring SymbolDrag();
}  // namespace drag_formats
