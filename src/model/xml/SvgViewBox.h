// The view box of an SVG text: min-x, min-y, width and height.
#pragma once

#include <array>
#include <string_view>

// The four numbers of the first viewBox="..." the text holds, else of the viewBox attribute of
// its root "svg" element read as XML; false and zeros when there is none. Numbers are in the C
// locale, separated by blanks or commas; missing ones read 0.
bool GetSvgViewBox(std::wstring_view svg, std::array<double, 4>& box);
