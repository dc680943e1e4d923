// The placed symbol as SVG (registered for kRSymb; kIcon and kNavItem find it along their class
// chain) and the symbol operations other writers call.
//
// RenderSvg: a "g" (agent "cluster") with the shape style, the source and the symbol metadata
// (alignment, "txtPosition", resize handles, class, subclass, painted fill), holding the "core"
// group (the display copies written about the origin, with "transform" = "matrix(...)" back to
// the frame's centre and rotation unless both are zero) and the label: a text member's text in
// the core group for text position 4, otherwise the outside label after it. While it runs the
// symbol is moved and turned in memory and property 108 holds its rotation ("%.6f" trimmed) for
// nested symbols; on return the matrix, the text position, the fill's placement and the display
// copies are as before and property 108 is gone, so writing twice gives the same SVG. A symbol
// of text position 4 without a text member is labelled below (position 2) for that write only.
// The caller's extents grow by the frame's bounds only for a symbol at the top of the chain or
// directly inside a shape repeater; the members grow a local rectangle of their own.
//
// Broadcasts: under the library's record (kConversionContext::symbolBroadcasts) the model's
// symbol runs the shape's handling, stops for "GET_SHAPE_METRICS" (members are not counted) and
// passes every other broadcast to its members and display copies without a change notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/geom/LRect.h"
#include "plotvane/SvgWriters.h"

class kCfWrap;
class kRSymb;
class kScale;
class kShapeColl;
class ksText;

namespace plotvane {

// The scratch property holding a symbol's rotation while it is written.
constexpr std::uint16_t kPropWriteRotation = 108;

class kRSymbWriter : public kShapeWriter {
 public:
  void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override;
  // "rectangularsymbol".
  [[nodiscard]] std::wstring Qry_SvgType(const kShape& shape) const override;
  // CollectMetricKeys: "/*/rectangularsymbol", the source-file key, "/*/text/content" when the
  // symbol has a text. No style keys.
  void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const override;

  // The first member whose "TxtPosn" reads 5 and that is a figure wrapper; members of other
  // classes are passed over. Null for none.
  [[nodiscard]] static const kCfWrap* FindTextMember(const kShapeColl& members);
  // The text member's box (y up, its oriented rectangle grown to odd sides) and the text angle
  // (in/out; a non-zero angle follows the member's rotation flags, in [0, 2 pi]); keepFontHeight
  // from the member's flag word 5 mask 4. False without a text member or its rectangle.
  static bool GetShapeTextBox(const kRSymb& symbol, const kShapeColl& members, LRect& box,
                              double& angle, bool& keepFontHeight);
  // The outside label's box beside the frame and its angle (upright within half a degree) for
  // the symbol's text position; false for position 4 or an empty text.
  static bool GetOutsideTextBox(const kRSymb& symbol, const ksText& style, LRect& box,
                                double& angle);
  // The same for the given text position.
  static bool GetOutsideTextBox(const kRSymb& symbol, std::uint8_t textPosition,
                                const ksText& style, LRect& box, double& angle);
  // "noRotate", "noInvert" or "withShape" from the stored members' text member.
  [[nodiscard]] static std::wstring TextRotationRule(const kRSymb& symbol);
  // "LWM" = area in square metres, then the line weight in metres twice ("%.6f" each).
  static void StoreRealSize(kRSymb& symbol, const kScale& scale);
};

void RegisterRSymbWriter(kSvgWriterTable& table);

}  // namespace plotvane
