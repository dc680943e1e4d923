// The drawing requests of the line, fill and text nodes.
#include "model/style/StyleDraw.h"

#include <cstdint>

#include "fw/draw/DrawConstants.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"

namespace {

// Translates line, fill and text nodes into requests on the drawing scope, resolving the colours
// to their effective RGB first. The line part and the text colours are requested only when their
// include bit is set, while the fill part goes by the pattern code and by what the fill's colour
// queries return. Nothing here walks the style chain.
fw::ColorRef Effective(const viColor& color) {
  return static_cast<fw::ColorRef>(color.GetEffectiveRGB());
}

// The fill's brush and background colour; nothing when it has no colour.
void ApplyFillBrush(const ksFill& fill, SDCStyleScope& scope) {
  if (fill.Pattern == ksFill::kNoFill) {
    scope.RequestNullBrush();
    return;
  }
  viColor color;
  if (!fill.Qry_FillColor(color)) return;
  if (color.Color == viColor::kNone) {
    scope.RequestNullBrush();
    return;
  }
  const fw::ColorRef effective = Effective(color);
  scope.RequestBkColor(effective);
  // Blends get a solid brush in their main colour. Codes 2 to 4 and 23 to 101 match neither
  // branch, so for them only the background colour has been requested.
  if (fill.Pattern == ksFill::kSolid ||
      (fill.Pattern >= ksFill::kBlendLinear && fill.Pattern <= ksFill::kBlendRadial2)) {
    scope.BrushRequest() = fw::LogBrush{fw::kBsSolid, effective, 0};
  } else if (fill.Pattern >= ksFill::kFirstBitmapPattern) {
    scope.BrushRequest() = fw::LogBrush{fw::kBsPattern, effective, fill.Pattern};
  }
}

}  // namespace

void ApplyLineToDC(const ksLn& line, SDCStyleScope& scope) {
  if ((line.IncludeBits & ksLn::kIncludeColor) != 0) {
    scope.PenRequest().pen.color = Effective(line.LineColor);
  }
  if ((line.IncludeBits & ksLn::kIncludePattern) != 0) {
    SDCExtLogPen& pen = scope.PenRequest();
    pen.lineStyle = static_cast<std::int16_t>(line.Pattern);
    // The scope's own line style keeps the custom code, while the platform pen has to be solid
    // because the dash and gap travel separately in customDash and customGap.
    pen.pen.style = line.Pattern == ksLn::kPatternCustom ? fw::kPsSolid : line.Pattern;
  }
  if ((line.IncludeBits & ksLn::kIncludeDash) != 0) {
    SDCExtLogPen& pen = scope.PenRequest();
    pen.customDash = static_cast<std::int16_t>(line.Dash);
    pen.customGap = static_cast<std::int16_t>(line.Gap);
  }
}

void ApplyFillToDC(const ksFill& fill, SDCStyleScope& scope) {
  ApplyFillBrush(fill, scope);
  viColor pattern;
  if (!fill.Qry_PatternColor(pattern)) return;
  const fw::ColorRef effective = Effective(pattern);
  // A pattern entry without a colour marks a masked fill. The mask operation combines by bitwise
  // AND, so the white parts of the pattern leave the destination unchanged.
  if (effective == fw::kNoColor) {
    scope.RequestRop2(fw::kR2MaskPen);
    scope.RequestPatternColor(viColor::kWhite);
  } else {
    scope.RequestPatternColor(effective);
  }
}

void ApplyTextToDC(const ksText& text, SDCStyleScope& scope) {
  scope.FontRequest() = text.Font;
  if ((text.IncludeBits & ksText::kIncludeTextColor) != 0)
    scope.RequestTextColor(Effective(text.TextColor));
  if ((text.IncludeBits & ksText::kIncludeBkColor) != 0)
    scope.RequestTextBkColor(Effective(text.BkColor));
  scope.RequestAlignHorz(text.AlignHorz);
  scope.RequestAlignVert(text.AlignVert);
}
