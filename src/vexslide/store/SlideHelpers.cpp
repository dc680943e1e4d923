// Tag lookup, box fitting, colour texts and the logo placement.
#include "vexslide/store/SlideHelpers.h"

#include <algorithm>
#include <array>
#include <limits>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Tags.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/store/FailureText.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/RunLog.h"

namespace vex {

namespace {

// Matches tags by name, converts colour texts to numbers, and swaps a logo placeholder for a
// picture fitted into its box. A tag name must start with the prefix, and what follows must begin
// the qualifier: with "Color" and "Red", the names "Color", "ColorR" and "ColorRed" match,
// "ColorRedX" does not. The shape and slide lookups pass their own pairs to the same matcher.
// Placing the logo relies on the box fitting, which changes its arguments in place.
bool TagMatches(std::wstring_view name, std::wstring_view prefix, std::wstring_view qualifier) {
  if (name.size() < prefix.size()) return false;
  if (!fw::EqualsNoCase(name.substr(0, prefix.size()), prefix)) return false;
  const std::wstring_view rest = name.substr(prefix.size());
  // The rest of the name must be a leading part of the qualifier.
  if (rest.size() > qualifier.size()) return false;
  return fw::EqualsNoCase(rest, qualifier.substr(0, rest.size()));
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The pair's hexadecimal value up to its first non-digit; 0 when there is none.
int HexPair(std::wstring_view text, std::size_t at) {
  int value = 0;
  for (std::size_t i = at; i < at + 2 && i < text.size(); ++i) {
    const int digit = HexDigit(text[i]);
    // Digits read so far still count: "7G" gives 7, not 0 and not 112.
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

std::wstring MatchTag(std::span<const TagPair> pairs, std::wstring_view prefix,
                      std::wstring_view qualifier) {
  for (const TagPair& pair : pairs) {
    if (TagMatches(pair.first, prefix, qualifier)) return pair.second;
  }
  return {};
}

std::wstring GetShapeTag(Shape& shape, std::wstring_view prefix, std::wstring_view qualifier) {
  return MatchTag(shape.Tags().Pairs(), prefix, qualifier);
}

std::wstring GetSlideTag(Slide& slide, std::wstring_view prefix, std::wstring_view qualifier) {
  return MatchTag(slide.Tags().Pairs(), prefix, qualifier);
}

void FitToAspect(std::int32_t& left, std::int32_t& top, std::int32_t& width, std::int32_t& height,
                 double ratio) {
  if (width <= 0 || height <= 0) return;
  const double current = static_cast<double>(width) / height;
  // A 400 x 200 box at left 0 with ratio 1.5 is too wide (2.0): it becomes 300 wide and moves to
  // left 50. The position is worked out first because it needs the old width.
  if (current > ratio) {
    const std::int32_t narrowed = ::RoundHalfToEven(height * ratio);
    left = ::RoundHalfToEven(left + (width - narrowed) / 2.0);
    width = narrowed;
  } else if (current < ratio) {
    // The ratio is above a positive number here, so the division cannot be by zero.
    const std::int32_t shortened = ::RoundHalfToEven(width / ratio);
    top = ::RoundHalfToEven(top + (height - shortened) / 2.0);
    height = shortened;
  }
}

std::wstring HEXCOL2RGB(std::wstring_view hexColor) {
  std::wstring digits;
  for (const wchar_t c : hexColor) {
    if (c != L'#') digits += c;
  }
  // The first pair is the lowest byte: "#FF8000" gives 255 + 256 * 128 + 0 = 33023.
  const long long value =
      HexPair(digits, 0) + 256LL * HexPair(digits, 2) + 65536LL * HexPair(digits, 4);
  return std::to_wstring(value);
}

std::int32_t ColorFromComponents(std::wstring_view text) {
  std::array<std::int32_t, 3> parts{};
  std::size_t begin = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A part that ran to the end of the text leaves begin one past its size, so "1,2" fails here
    // at the third part. "1,2," leaves begin at the size itself, and the empty part fails in
    // ToInt32 as not numeric. Text behind a third comma is not read.
    if (begin > text.size()) {
      throw VexError(kErrBadArgument,
                     L"The colour \"" + std::wstring(text) + L"\" has fewer than three parts");
    }
    const std::size_t comma = text.find(L',', begin);
    const std::size_t end = comma == std::wstring_view::npos ? text.size() : comma;
    const std::int32_t part = ToInt32(text.substr(begin, end - begin));
    if (part < 0) {
      throw VexError(kErrBadArgument,
                     L"The colour \"" + std::wstring(text) + L"\" has a negative part");
    }
    parts[i] = std::min(part, 255);
    begin = end + 1;
  }
  return parts[0] + 256 * parts[1] + 65536 * parts[2];
}

void PlaceLogo(const FormItemInfoCls& store, RunLog& log, Slide& slide, Shape*& shape) {
  // The box must be read before Delete, as the placeholder cannot be asked afterwards.
  std::int32_t top = ::RoundHalfToEven(shape->Top());
  std::int32_t width = ::RoundHalfToEven(shape->Width());
  std::int32_t height = ::RoundHalfToEven(shape->Height());
  std::int32_t left = ::RoundHalfToEven(shape->Left());
  shape->Delete();
  // Cleared at once, so that each early exit below leaves the caller with null and not with a
  // pointer to the deleted shape.
  shape = nullptr;
  const FormItemInfoCls::Record& logo = store.LogoFields();
  const std::int32_t logoWidth = ToInt32(logo[0]);
  const std::int32_t logoHeight = ToInt32(logo[1]);
  // Also keeps the ratio below from dividing by zero.
  if (logoWidth <= 0 || logoHeight <= 0) return;
  FitToAspect(left, top, width, height, static_cast<double>(logoWidth) / logoHeight);
  try {
    (void)slide.Shapes().AddPicture(logo[2], false, true, static_cast<float>(left),
                                    static_cast<float>(top), static_cast<float>(width),
                                    static_cast<float>(height));
  } catch (const VexError& error) {
    log.LogProcessError(error.Description());
    return;
  }
  try {
    Shapes& shapes = slide.Shapes();
    // Takes the last shape as the picture just added, so this must come before the change of
    // order. If only ZOrder fails, the error is logged and shape still designates the picture.
    shape = &shapes.Item(shapes.Count());
    shape->ZOrder(1);
  } catch (const VexError& error) {
    log.LogProcessError(FailureText(L"", error));
  }
}

}  // namespace vex
