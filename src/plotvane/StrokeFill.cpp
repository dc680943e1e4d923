// The stroke writer of the line node and the fill writer of the fill node, with the coverage
// of the two-colour patterns.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/cmd/ParentResources.h"
#include "fw/core/XmlDocument.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/Number.h"
#include "plotvane/StyleWriters.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {
namespace {

// Coverage percentage of a pattern code shown as a partial fill; 0 for codes not in the table.
int CoveragePercent(std::uint16_t pattern) {
  // The percentage is the share of the fill colour over the pattern colour. The 0 of the default
  // branch is a marker, not a coverage: PatternOpacity turns it into full opacity and
  // BlendPatternColor into no blend, so an unlisted pattern is painted as a plain fill.
  switch (pattern) {
    case 103:
      return 90;
    case 104:
    case 111:
    case 118:
      return 75;
    case 106:
    case 115:
    case 117:
      return 50;
    case 107:
    case 119:
      return 66;
    case 112:
      return 95;
    case 114:
      return 20;
    default:
      return 0;
  }
}

// Decides which of the two routes WriteSvgFill takes; a code accepted here never reaches the
// coverage table.
bool IsGradient(std::uint16_t pattern) {
  return pattern == ksFill::kBlendLinear || pattern == ksFill::kBlendFocusLine ||
         pattern == ksFill::kBlendCustom || pattern == ksFill::kBlendRadial ||
         pattern == ksFill::kBlendRadial2;
}

// Dash list and pattern name of a line pattern code at stroke width w; no list for solid.
struct DashPattern {
  // Empty means that no dash attribute is needed, which WriteSvgStroke may still override with
  // "none".
  std::wstring list;
  const wchar_t* name;
};

// Dashes and gaps are multiples of the stroke width, so the pattern keeps its proportions as the
// line gets thicker: a dash at width 3 gives "24,6". The width must be positive, since at 0 every
// length would be 0; the caller checks this.
DashPattern DashOf(std::uint16_t pattern, std::int32_t w) {
  const auto join = [](std::initializer_list<std::int32_t> values) {
    std::wstring list;
    for (const std::int32_t value : values) {
      if (!list.empty()) list += L',';
      list += std::to_wstring(value);
    }
    return list;
  };
  switch (pattern) {
    case ksLn::kPatternDash:
      return {join({8 * w, 2 * w}), L"dashes"};
    case ksLn::kPatternDot:
      return {join({2 * w, 2 * w}), L"dots"};
    case ksLn::kPatternDashDot:
      return {join({8 * w, 2 * w, 2 * w, 2 * w}), L"dashdot"};
    case ksLn::kPatternDashDotDot:
      return {join({8 * w, 2 * w, 2 * w, 2 * w, 2 * w, 2 * w}), L"dashdotdot"};
    default:
      return {{}, L"solid"};
  }
}

}  // namespace

void ksLnWriter::WriteSvgStroke(const ksLn& line, SvgWriteContext& context,
                                std::int32_t strokeWidth, bool topLevel,
                                const kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  viColor color;
  // A line without a colour entry writes no stroke attribute here, which leaves the element to
  // inherit. A colour entry that holds no colour is different: width and opacity are set to 0 so
  // that an inherited stroke does not show.
  if (line.Qry_LineColor(color)) {
    if (!color.IsColor()) {
      markup.SetAttrib(L"stroke-width", 0);
      markup.SetAttrib(L"stroke-opacity", 0);
    } else {
      markup.SetAttrib(L"stroke", viColorWriter::ToSvgColor(color));
    }
  }

  const bool inLayer = parents.layer != nullptr;
  std::wstring name = L"solid";
  std::uint16_t pattern = 0;
  if (strokeWidth > 0 && line.Qry_LinePattern(pattern)) {
    DashPattern dash = DashOf(pattern, strokeWidth);
    name = dash.name;
    // A nested solid line must not take the dashes of its group.
    if (dash.list.empty() && inLayer && !topLevel) dash.list = L"none";
    if (!dash.list.empty()) markup.SetAttrib(L"stroke-dasharray", dash.list);
  }
  // The name is recorded even when no pattern was read or the width is 0; it is then "solid".
  if (inLayer) context.SetMetadataString(L"strokePattern", name);
}

// For example, pattern 104 covers 75 percent and gives 0.75.
double ksFillWriter::PatternOpacity(std::uint16_t pattern) {
  const int c = CoveragePercent(pattern);
  return c == 0 ? 1.0 : c / 100.0;
}

// Leaves the output untouched whenever no blend can be made, and WriteSvgFill reads an empty text
// as "keep the fill colour".
void ksFillWriter::BlendPatternColor(const ksFill& fill, std::wstring& output) {
  viColor front;
  viColor back;
  std::uint16_t pattern = 0;
  if (!fill.Qry_FillColor(front) || !fill.Qry_PatternColor(back) ||
      !fill.Qry_FillPattern(pattern)) {
    return;
  }
  const int c = CoveragePercent(pattern);
  if (!front.IsColor() || !back.IsColor() || c == 0) return;

  viColor result = front;
  // White and black are expressed as a brightness on the other colour, so that colour keeps its
  // own value and flags instead of becoming a mixed RGB. The order of the tests matters when both
  // are present: with pattern 104, white over black gives black at brightness 75, black over white
  // gives black at 25.
  if (front.Color == viColor::kWhite) {
    result.Color = back.Color;
    result.Flags = back.Flags;
    result.Brightness = static_cast<std::int16_t>(c);
  } else if (back.Color == viColor::kWhite) {
    // The white share lightens the fill colour: at 75 percent coverage the remaining 25 becomes
    // the brightness.
    result.Brightness = static_cast<std::int16_t>(100 - c);
  } else if (front.Color == viColor::kBlack) {
    result.Color = back.Color;
    result.Flags = back.Flags;
    // Negative brightness stands for a share of black; red behind 75 percent black becomes red at
    // -75.
    result.Brightness = static_cast<std::int16_t>(-c);
  } else if (back.Color == viColor::kBlack) {
    result.Brightness = static_cast<std::int16_t>(c - 100);
  } else {
    // Neither colour is white or black, so both are resolved to RGB and weighted by their shares,
    // 75 to 25 for pattern 104. The flags taken over from the front colour are cleared because the
    // result is a newly computed value.
    result.Color = MixColors(front.GetEffectiveRGB(), back.GetEffectiveRGB(), c, 100 - c);
    result.Flags = 0;
    if (result.Color == -1) result.Brightness = 0;
  }
  output = viColorWriter::ToSvgColor(result);
}

void ksFillWriter::WriteSvgFill(const ksFill& fill, SvgWriteContext& context) {
  viColor color;
  if (!fill.Qry_FillColor(color)) return;
  std::wstring text = viColorWriter::ToSvgColor(color);
  double opacity = 1.0;

  std::uint16_t pattern = 0;
  (void)fill.Qry_FillPattern(pattern);  // a fill node always answers
  if (IsGradient(pattern)) {
    // The gradient writer hands back a mean colour, which replaces the flat fill colour when there
    // is one; opacity is not touched on this route.
    std::wstring mean;
    WriteSvgGradient(fill, context, mean);
    if (!mean.empty()) text = mean;
  } else {
    viColor back;
    // With no second colour there is nothing to mix with, so the uncovered share becomes
    // transparency; otherwise the two colours are blended into one opaque fill.
    if (fill.Qry_PatternColor(back) && back.Color == viColor::kNone) {
      opacity = PatternOpacity(pattern);
    } else {
      std::wstring blended;
      BlendPatternColor(fill, blended);
      if (!blended.empty()) text = blended;
    }
    if (opacity < 1.0) context.Markup().SetAttrib(L"fill-opacity", FormatNumber(opacity, 2));
  }
  context.Markup().SetAttrib(L"fill", text);
}

}  // namespace plotvane
