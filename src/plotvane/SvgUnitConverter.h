// The unit post-pass: the last step of a drawing's write pass rewrites the finished SVG from the
// legacy model's logical units into output units of 63.5 logical units each (a real inch at the
// standard scale). Attributes named by the converter table carry lengths, coordinate lists,
// path data, transforms or the root view box; every other attribute, every element name and
// text pass unchanged, and "textLength" is removed from every element.
//
// The table is keyed by element name + "|" + type letter + attribute name ("*" for any element;
// the type letter is empty for SVG attributes, "s" or "n" for the metadata attributes of the
// writers). It is built once when the library loads (BuildSvgAttributeConverters, from
// PrepareLibraryOnce) and only read afterwards, from any thread. The root's "viewBox" converts;
// a deeper "svg" element's is copied, decided by the walk's depth, never by the table.
//
// Converters take and give UTF-16 (wide) text and never see an empty value. L(t) below is the
// length conversion of one token: its leading number times the factor at two decimals, a zero
// or non-numeric token as written, a "px" suffix kept as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {
class XmlDocument;
}

namespace plotvane {

class SvgUnitConverter;

// One attribute's conversion: the converter (for its factor) and the value; answers the new value.
using SvgAttributeConverter = std::wstring (*)(const SvgUnitConverter& converter,
                                               std::wstring_view value);

// Fills the process's converter table (idempotent).
void BuildSvgAttributeConverters();
// Empties it again (tests; the library's unload).
void ClearSvgAttributeConverters();
// Builds the key element + "|" + prefix + name and inserts the entry, replacing an existing one.
void RegisterSvgAttributeConverter(std::wstring_view element, std::wstring_view prefix,
                                   std::wstring_view name, SvgAttributeConverter converter);
// The converter of the key element|name, else of "*|name"; null when neither is listed.
[[nodiscard]] SvgAttributeConverter FindSvgAttributeConverter(std::wstring_view element,
                                                              std::wstring_view name);

class SvgUnitConverter {
 public:
  static constexpr double kDefaultFactor = 1.0 / 63.5;

  // The document is converted in place by Convert; it must outlive the converter.
  explicit SvgUnitConverter(fw::XmlDocument& markup, double factor = kDefaultFactor);

  // Rewrites the root element and everything below it; what stands before or after the root
  // stays. A document without a root comes back unchanged. Cannot fail. The result equals a
  // copy walk that adds each element with its name and text and converts its attributes in
  // order (an element that holds child elements keeps its own text too).
  void Convert();

  [[nodiscard]] double Factor() const { return factor_; }

 private:
  fw::XmlDocument* markup_;
  double factor_;
};

// ---- The converters ----

[[nodiscard]] std::wstring CopyAttributeValue(const SvgUnitConverter& converter,
                                              std::wstring_view value);
// L(value).
[[nodiscard]] std::wstring ConvertLengthValue(const SvgUnitConverter& converter,
                                              std::wstring_view value);
// The length snapped to a whole number within 0.01, below 1 to tenths.
[[nodiscard]] std::wstring ConvertStrokeWidthValue(const SvgUnitConverter& converter,
                                                   std::wstring_view value);
// "1px" (any case) gives "0.1px"; else the length.
[[nodiscard]] std::wstring ConvertRectRadiusValue(const SvgUnitConverter& converter,
                                                  std::wstring_view value);
// Tokens joined by "," when the value held a comma, else by " ".
[[nodiscard]] std::wstring ConvertNumberListValue(const SvgUnitConverter& converter,
                                                  std::wstring_view value);
[[nodiscard]] std::wstring ConvertViewBoxValue(const SvgUnitConverter& converter,
                                               std::wstring_view value);
// M, L, H, V, C, S, Q, T, A, Z in either case, one fixed output form; segments with a wrong
// number count are dropped.
[[nodiscard]] std::wstring ConvertPathDataValue(const SvgUnitConverter& converter,
                                                std::wstring_view value);
// matrix, rotate and translate rewritten, other items as written, joined by ", ".
[[nodiscard]] std::wstring ConvertTransformValue(const SvgUnitConverter& converter,
                                                 std::wstring_view value);

// ---- The grammar steps (exposed for their tests) ----

struct SvgNumberList {
  std::vector<std::wstring> tokens;
  wchar_t separator = L' ';
};
[[nodiscard]] SvgNumberList SplitNumberList(std::wstring_view text);
[[nodiscard]] std::vector<std::wstring> SplitPathSegments(std::wstring_view text);
[[nodiscard]] std::vector<std::wstring> SplitTransformList(std::wstring_view text);

}  // namespace plotvane
