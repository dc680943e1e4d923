// The text node's SVG layouts: the normal, shrink and fixed-lines modes, the line breaker, the
// line writer and the one-line label rectangle. Every mode measures on a fresh off-screen
// surface mapped isotropically onto the text rectangle, so extents come back in model units, in
// the face "Arial" (Liberation Sans here). The style node is read, never changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"

class kOffscreen;
class ksText;
namespace fw {
struct LogFont;
}

namespace plotvane {

class SvgWriteContext;

class ksTextWriter {
 public:
  struct BlockSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
  };
  // Line-breaking modes.
  static constexpr int kNoWrap = 0;
  static constexpr int kWrapWithFallback = 2;

  // The three fitting modes; each writes its lines into the current (text group) element and
  // grows bounds. Nothing is written when the surface cannot be made.
  static void WriteSvgText(const ksText& style, SvgWriteContext& context, const LRect& rect,
                           double angle, bool noWrap, LRect& bounds, std::wstring_view anchor);
  static void WriteSvgTextShrink(const ksText& style, SvgWriteContext& context, const LRect& rect,
                                 double angle, bool keepStyleHeight, LRect& bounds,
                                 std::wstring_view anchor);
  static void WriteSvgTextFixedLines(const ksText& style, SvgWriteContext& context,
                                     const LRect& rect, double angle, LRect& bounds,
                                     std::wstring_view anchor);
  // Font size, one "text" element per line, weight, style and opacity on the group.
  static void WriteSvgLines(const ksText& style, SvgWriteContext& context, kOffscreen& surface,
                            std::int32_t lineHeight, const LRect& rect, std::int32_t fontSize,
                            const fw::LogFont& font, const std::vector<std::wstring>& lines,
                            LRect& bounds, std::wstring_view anchor);
  // Breaks the text for the rectangle (mode kNoWrap or kWrapWithFallback) into lines; answers
  // the block size.
  static BlockSize BreakLines(kOffscreen& surface, std::wstring_view text, const LRect& rect,
                              std::int32_t lineHeight, int mode, std::vector<std::wstring>& lines);
  // The same, with each line's width (wrapped lines: from their paragraph's layout).
  static BlockSize BreakLines(kOffscreen& surface, std::wstring_view text, const LRect& rect,
                              std::int32_t lineHeight, int mode, std::vector<std::wstring>& lines,
                              std::vector<std::int32_t>& lineWidths);
  // A one-line label centred on the point, in the style's own face; padding receives the pad
  // when the font metrics can be read (may be null).
  [[nodiscard]] static LRect Qry_LabelRect(const ksText& style, SPoint point,
                                           std::int32_t* padding);
  // The text node's metric paths (`ksText::CollectMetrics`).
  static void CollectMetrics(const ksText& style, std::vector<std::wstring>& keys);
};

// The bitmap size for a text rectangle of w x h model units: 500 on the longer side, the other
// in proportion (rounded, halves toward zero; 0 or less becomes 500); 500 x 500 for w or h <= 0.
void SurfaceSizeFor(std::int32_t width, std::int32_t height, int& pixelsX, int& pixelsY);
// The bitmap size for a one-line label of that many characters (a box of characters x h / 2
// by h): 250 per character by 500 up to two characters, else 500 by 1000 / characters (rounded;
// 0 or less becomes 500).
void LabelSurfaceSizeFor(std::size_t characters, int& pixelsX, int& pixelsY);
// The text style's margin rule on a layout rectangle (y up), textHeight being the height of
// "Ay": margin > 0 insets by 20% of it left and right and 15% top and bottom, margin < 0 by
// |margin|% on every side, 0 leaves the rectangle (integer arithmetic).
void ApplyTextMargins(LRect& rect, std::int16_t margin, std::int32_t textHeight);

}  // namespace plotvane
