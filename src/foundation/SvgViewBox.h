// The viewBox of an SVG text as a diagram rectangle.
#pragma once

#include <string_view>

#include "foundation/DiagramRect.h"

// The first double-quoted viewBox attribute of the text, else the "viewBox" of its top-level
// "svg" element; true when one was found and gives a rectangle with a width and a height.
[[nodiscard]] bool GetSvgViewBox(DiagramRect& rect, std::wstring_view svg);
