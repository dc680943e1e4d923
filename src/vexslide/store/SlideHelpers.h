// The slide helpers the builder and the report writer share: tag lookup by prefix and
// qualifier, box fitting, colour texts and the logo placement. The record finders are members
// of the store (FormItemInfoCls.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace vex {

class FormItemInfoCls;
class RunLog;
class Shape;
class Slide;

using TagPair = std::pair<std::wstring, std::wstring>;

// The value of the first pair, in order, whose name is prefix followed by a leading part of
// qualifier, both compared without regard to case; empty when none matches. Works on any list
// of name/value pairs.
[[nodiscard]] std::wstring MatchTag(std::span<const TagPair> pairs, std::wstring_view prefix,
                                    std::wstring_view qualifier);
[[nodiscard]] std::wstring GetShapeTag(Shape& shape, std::wstring_view prefix,
                                       std::wstring_view qualifier);
[[nodiscard]] std::wstring GetSlideTag(Slide& slide, std::wstring_view prefix,
                                       std::wstring_view qualifier);

// Narrows or shortens the box to ratio (width / height), centred in it; a box without width or
// height stays. Halves round to even.
void FitToAspect(std::int32_t& left, std::int32_t& top, std::int32_t& width, std::int32_t& height,
                 double ratio);
// "#RRGGBB" (the hash sign optional) to the decimal text of R + 256 G + 65536 B; a missing or
// unreadable pair counts as 0.
[[nodiscard]] std::wstring HEXCOL2RGB(std::wstring_view hexColor);
// "r,g,b" (blanks around the numbers allowed) to r + 256 g + 65536 b, a part above 255 counting
// as 255; kErrBadArgument for fewer than three parts, kErrNotNumeric for a part that is no
// number.
[[nodiscard]] std::int32_t ColorFromComponents(std::wstring_view text);

// Replaces the placeholder by the store's logo fitted into its box and sent to the back; shape
// then designates the picture, or is null when no logo was placed.
void PlaceLogo(const FormItemInfoCls& store, RunLog& log, Slide& slide, Shape*& shape);

}  // namespace vex
