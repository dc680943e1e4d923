// The presentation writers of the style nodes: stroke (`ksLn::WriteSvgStroke`), fill
// (`ksFill::WriteSvgFill`, `ksFill::BlendPatternColor`), gradients (`ksFill::WriteSvgGradient`)
// and the chain's metric paths (`kBaseStyle::CollectMetrics`). They set attributes on the
// current element and metadata entries on it; none adds an element.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class kBaseStyle;
class ksFill;
class ksLn;
struct kParentResources;

namespace plotvane {

class SvgWriteContext;

class ksLnWriter {
 public:
  // Colour, dash list and "sstrokePattern" (with a current layer) for an already raised width.
  static void WriteSvgStroke(const ksLn& line, SvgWriteContext& context, std::int32_t strokeWidth,
                             bool topLevel, const kParentResources& parents);
};

class ksFillWriter {
 public:
  // "fill" (last) and "fill-opacity" below 1; gradients through WriteSvgGradient.
  static void WriteSvgFill(const ksFill& fill, SvgWriteContext& context);
  // "sgradient" when the gradient can be described; output = the mean colour's SVG text, or
  // left as it was when the gradient cannot be read.
  static void WriteSvgGradient(const ksFill& fill, SvgWriteContext& context, std::wstring& output);
  // A two-colour pattern shown as one colour; output left unchanged when it does not apply.
  static void BlendPatternColor(const ksFill& fill, std::wstring& output);
  // The fill opacity of a pattern code (coverage table), 1.0 for codes not in it.
  [[nodiscard]] static double PatternOpacity(std::uint16_t pattern);
};

// A text as one step of a metric key path: GlobalUtil::ToXmlName, with "_" put in front when
// what is left starts with a digit or "-" (not a valid element name; such a step could not
// be counted). Empty when nothing is left.
[[nodiscard]] std::wstring MetricKeyName(std::wstring_view text);

class kBaseStyleWriter {
 public:
  // Appends each node's metric paths along the chain (only text nodes have any).
  static void CollectMetrics(const kBaseStyle& chain, std::vector<std::wstring>& keys);
};

}  // namespace plotvane
