// Number texts of the SVG and the small routines the writers and batch tools share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/SPoint.h"

class ContentFile;

namespace plotvane {

// n = 0: rounded (halves toward zero) as "%d". n > 0: "%0.<n>f" with trailing zeros and then
// a trailing point removed; "0" when nothing is left. Always the C locale.
[[nodiscard]] std::wstring FormatNumber(double value, unsigned decimals);
// The decimal text of a whole number, as std::to_wstring writes it.
[[nodiscard]] std::wstring IntegerText(long long value);

// Crossing points of two circles; 0, 1 (both points equal) or 2. Tangent circles do not cross.
int IntersectCircles(SPoint centreA, double radiusA, SPoint centreB, double radiusB, SPoint& first,
                     SPoint& second);

// A size fitted into a box keeping its proportions.
struct FittedSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};
// (a, h * a / w) when b / h > a / w, else (w * b / h, b), rounded (halves toward zero); the box
// (a, b) itself when w or h, or a side of the result, is not positive.
[[nodiscard]] FittedSize FitSizeInBox(std::int32_t w, std::int32_t h, std::int32_t a,
                                      std::int32_t b);

// Copies the whole source into the target (appending); both are at their start afterwards.
bool CopyFileContents(ContentFile& source, ContentFile& target);
// Whether something exists at the path (also when it cannot be opened for this user).
[[nodiscard]] bool FileExists(const std::wstring& path);
// The extension of the path's last component, without leading dots.
[[nodiscard]] std::wstring PathExtension(const std::wstring& path);
// The text before its last "." and the new ending (which carries its own dot); unchanged
// without a ".".
[[nodiscard]] std::wstring ReplaceExtension(const std::wstring& text, std::wstring_view ending);

}  // namespace plotvane
