// The symbol line's writer with its hidden source, axis and selection paths, label placement,
// member span and metric keys; the measuring tape's empty writer; the family's registration.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SymbolLineWriters.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnTp.h"

namespace plotvane {

namespace {

// Font height the label estimate falls back on when the text style includes no font. Ten
// characters then give a box 10 * 240 / 2 + 2 * 48 = 1296 wide and 2 * 157 = 314 high.
constexpr std::int32_t kDefaultFontHeight = 240;
constexpr std::int32_t kReferenceLength = 1000;
constexpr double kQuarterTurn = 1.5707963267948966;
// Two pi rounded to eight decimals, about 3e-9 above the exact value, so angles derived from it
// are not bit-exact.
constexpr double kFullTurnRounded = 6.28318531;

// Runs the figure's writer after the current element; false when it added no element.
bool AddFigureElement(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
                      std::wstring_view role) {
  // A figure's writer reports nothing back, so the key of the current element is compared before
  // and after. Callers set attributes on the current element right afterwards; without this check
  // those would land on whatever element came before.
  const std::size_t before = context.Markup().MainElemKey();
  plotvane::RenderSvg(figure, context, parents, role);
  const std::size_t after = context.Markup().MainElemKey();
  return after != 0 && after != before;
}

// 0 while the style draws no line.
std::int32_t LineWeight(const kShape& shape) { return shape.GetStyle().Qry_LineWeight(); }

// Sums are formed in 64 bits and pinned to the 32-bit range here, so an extreme coordinate
// saturates instead of wrapping round to the other sign.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// "stroke" transparent, "stroke-linecap" butt and the selection class on the current element.
void MarkSelectionLine(fw::XmlDocument& markup) {
  markup.SetAttrib(L"stroke", L"transparent");
  markup.SetAttrib(L"stroke-linecap", L"butt");
  markup.SetAttrib(L"class", L"trv-selection-line");
}

// A shape repeater's top and bottom on the reference line: a clone of its source centred at the
// point, wearing the member's line weight unless it has its own.
bool ShapeSourceExtent(const kMultiShapeWrap& member, const SPoint& at, std::int32_t& top,
                       std::int32_t& bottom) {
  // The weight and the position are changed on a clone, so the member's prototype stays as it is.
  // Both are set before the box is read. A missing prototype or a failed clone counts as no extent
  // and leaves top and bottom unwritten.
  const kShape* source = member.GetPrototype();
  if (source == nullptr) return false;
  std::unique_ptr<kShape> clone = source->Clone(nullptr);
  if (!clone) return false;
  if ((clone->GetStyle().IncludeBits & kStyle::kIncludeLineWeight) == 0) {
    clone->GetStyle().SetLineWeight(LineWeight(member));
  }
  clone->MoveCenterTo(at);
  const LRect box = clone->Qry_BoundRect();
  top = box.top;
  bottom = box.bottom;
  return true;
}

// One member's top and bottom across the reference line; false when it has none.
bool MemberExtent(const kShape& member, const olLn& reference, std::int32_t& top,
                  std::int32_t& bottom) {
  if (const auto* figures = dynamic_cast<const kMultiFigWrap*>(&member)) {
    return figures->Qry_ExtentAtLineMiddle(reference, top, bottom);
  }
  if (const auto* shapes = dynamic_cast<const kMultiShapeWrap*>(&member)) {
    // The middle of the reference line, round(1000 / 2) = 500 along it, moved sideways by the
    // repeater's lateral placement.
    const SPoint at = reference.Qry_PointTangentAt(std::round(reference.Qry_Length() / 2.0),
                                                   shapes->GetPlacement().lateral, nullptr);
    return ShapeSourceExtent(*shapes, at, top, bottom);
  }
  if (const auto* shadow = dynamic_cast<const kLnShadow*>(&member)) {
    // A shadow is a band around its side distance. Distance 100 with weight 20 gives top 110 and
    // bottom 90; an odd weight loses its half unit to the integer division.
    const std::int32_t half = LineWeight(*shadow) / 2;
    top = Clamp32(std::int64_t{shadow->Qry_SideDistance()} + half);
    bottom = Clamp32(std::int64_t{shadow->Qry_SideDistance()} - half);
    return true;
  }
  return false;
}

// The angle at P0 that turns the label's side of the line (toward P1) to face +y.
double LabelSideTurn(const SPoint& p0, const SPoint& p1) {
  // Theta is the clockwise turn that brings the direction P0 to P1 onto +x, and the quarter turn
  // added at the end carries it on to +y. From (0, 0), a P1 of (1000, 0) gives 0 + 90 degrees, (0,
  // -1000) gives 90 + 90, and (0, 1000) gives 270 + 90, a full turn that changes nothing.
  double theta = 0.0;
  if (p0.y == p1.y) {
    theta = p1.x < p0.x ? std::numbers::pi : 0.0;
  } else {
    // The angle comes from the dot product with a vector of length bx along +x, which cancels out.
    // The differences are taken in double so that far apart coordinates can't overflow, and this
    // branch has unequal y values, so the divisor is never zero.
    const double ax = static_cast<double>(p1.x) - p0.x;
    const double ay = static_cast<double>(p1.y) - p0.y;
    const double bx = std::abs(ax) + std::abs(ay);
    const double cosine = (ax * bx) / (std::hypot(ax, ay) * bx);
    // Rounding can push the cosine just past 1, for which acos would return NaN. Since acos covers
    // half a turn only, a P1 above P0 is mirrored into the other half on the next line.
    theta = std::acos(std::clamp(cosine, -1.0, 1.0));
    if (p1.y > p0.y) theta = kFullTurnRounded - theta;
  }
  return theta + kQuarterTurn;
}

// The highest top of the rectangles that overlap the box's horizontal span; false for none.
template <typename Rects>
bool HighestOverBox(const Rects& rects, const LRect& box, std::int32_t& top) {
  bool any = false;
  for (const LRect& rect : rects) {
    // Strict comparisons: a rectangle that merely touches the box's left or right edge is not
    // under the label. The top is written only on an overlap, so it means nothing when the result
    // is false.
    if (rect.right > box.left && rect.left < box.right) {
      top = any ? std::max(top, rect.top) : rect.top;
      any = true;
    }
  }
  return any;
}

// How far up the members of the turned copy reach over the label box; the smallest integer
// plus one when none does.
std::int64_t MemberLimit(const kLnSymb& copy, const LRect& box, const SPoint& p0, double side) {
  // This start value lies below practically any label box, so with no member under the label the
  // caller's comparison fails and the label stays where it is.
  std::int64_t limit = std::numeric_limits<std::int32_t>::min() + 1;
  for (const auto& member : copy.Members().Members()) {
    std::int32_t top = 0;
    if (const auto* figures = dynamic_cast<const kMultiFigWrap*>(member.get())) {
      std::vector<LRect> rects;
      for (const auto& placed : figures->Copies()) rects.push_back(placed->Qry_BoundRect());
      if (HighestOverBox(rects, box, top)) {
        // The figure's rectangle is raised by half the repeater's line weight to take in the
        // stroke; placed shapes below count with their bound rectangle as it is.
        limit = std::max(limit, std::int64_t{top} + LineWeight(*figures) / 2);
      }
    } else if (const auto* shapes = dynamic_cast<const kMultiShapeWrap*>(member.get())) {
      std::vector<LRect> rects;
      for (const auto& placed : shapes->Copies().Members()) {
        rects.push_back(placed->Qry_BoundRect());
      }
      if (HighestOverBox(rects, box, top)) limit = std::max(limit, std::int64_t{top});
    } else if (const auto* shadow = dynamic_cast<const kLnShadow*>(member.get())) {
      // A shadow runs along the whole line, so no overlap test is made; its outer edge on the
      // label's side is measured up from P0. With f = -100, v = 10 and a negative side the edge is
      // at p0.y + 110. A shadow wholly on the other side is ignored.
      const std::int64_t f = shadow->Qry_SideDistance();
      const std::int64_t v = LineWeight(*shadow) / 2;
      if (side > 0 && f + v > 0) limit = std::max(limit, p0.y + (f + v));
      if (side < 0 && f - v < 0) limit = std::max(limit, p0.y - (f - v));
    }
  }
  return limit;
}

}  // namespace

// ---- kLnSymb ----

void kLnSymbWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                              LRect& extents) const {
  auto* line = dynamic_cast<kLnSymb*>(&shape);
  if (line == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"symbolLinear");
  context.WriteSourceMetadata(*line);
  context.WriteShapeStyle(*line, parents);
  // Following a street takes precedence: the wall property is not even read when that flag is set.
  if (line->Qry_Flag(1, kFlagFollowsStreet) != 0) {
    context.SetMetadataString(L"symbolAlign", L"street");
  } else if (const std::wstring wall = line->Qry_Property(kPropAlignToWall); !wall.empty()) {
    context.SetMetadataString(L"symbolAlign", L"wall");
    context.SetMetadataString(L"symbolAlignInfo", wall);
  }
  const bool drawAxis = line->Qry_Flag(4, kFlagDrawAxis) != 0;
  context.SetMetadataBool(L"drawAxis", drawAxis);

  markup.IntoElem();
  RenderSymbolSourceSvg(*line, context, parents);
  // The extents grow by the outline even when no core element was written. The axis step below
  // does need the element, because it may set attributes on whichever element is current.
  const bool core = AddFigureElement(line->Wrapper(), context, parents, L"core");
  GrowExtents(extents, line->Wrapper().Qry_BoundRect());
  // Unique per nesting depth: a member may be a symbol line of its own.
  const std::wstring corePosition = L"symbolCore" + std::to_wstring(parents.parents.size());
  if (core) {
    if (!drawAxis) markup.SetAttrib(L"stroke", L"transparent");
    // The position has to be saved before the axis step, which can add elements and so move the
    // current one away from the core.
    markup.SavePos(corePosition);
    RenderAxisSvg(*line, context, parents);
  }

  // Members collect into a rectangle of their own, not straight into the extents, so that the test
  // below can tell whether they showed anything. Either dimension suffices, which lets a flat row
  // of zero height count.
  LRect members;
  RenderMembersSvg(line->Members(), context, parents, members);
  if (members.right > members.left || members.top > members.bottom) {
    extents.left = std::min(extents.left, members.left);
    extents.bottom = std::min(extents.bottom, members.bottom);
    extents.top = std::max(extents.top, members.top);
    extents.right = std::max(extents.right, members.right);
  } else if (!drawAxis && core) {
    // Nothing of the pattern shows: the outline does, in the line's own stroke. A pattern
    // without side extents widened the core to 0, which would hide it again.
    const std::wstring here = corePosition + L"Members";
    markup.SavePos(here);
    markup.RestorePos(corePosition);
    markup.RemoveAttrib(L"stroke");
    if (markup.GetAttrib(L"stroke-width") == L"0") markup.RemoveAttrib(L"stroke-width");
    markup.RestorePos(here);
  }

  ksLn lineStyle;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, lineStyle, fill, text);
  LRect box;
  double rotation = 0.0;
  if (plotvane::Qry_TextBox(*line, text, box, rotation)) {
    // The alignment is changed on the local copy of the effective text style, so the shape's own
    // style is not touched.
    text.SetAlignHorz(ksText::kAlignCentre);
    context.WriteTextBox(*line, text, L"text", box, rotation, 0, false, false, true, extents, L"");
  }
  markup.OutOfElem();

  // Back on the group itself, so these values join its metadata and not a child's.
  context.SetMetadataInt(L"txtPosition", line->TextPosition());
  std::int32_t highest = 0;
  std::int32_t lowest = 0;
  // This call has to come before the two extents, since it fills highest and lowest; they stay 0
  // when no member has an extent. The extents lose their sign: a highest of 110 and a lowest of
  // -60 are written as 170, 110 and 60.
  context.SetMetadataInt(L"width", Qry_MemberSpan(*line, highest, lowest));
  context.SetMetadataInt(L"extentPos", Clamp32(std::llabs(std::int64_t{highest})));
  context.SetMetadataInt(L"extentNeg", Clamp32(std::llabs(std::int64_t{lowest})));
}

std::wstring kLnSymbWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"linearsymbol"; }

int kLnSymbWriter::Qry_SvgVersion(const kShape& /*shape*/) const { return 3; }

bool kLnSymbWriter::Qry_TextBox(const kShape& shape, const ksText& style, LRect& box,
                                double& rotation) const {
  const auto* line = dynamic_cast<const kLnSymb*>(&shape);
  return line != nullptr && Qry_TextPlacement(*line, style, box, rotation);
}

void kLnSymbWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  kShapeWriter::Qry_MetricKeys(shape, keys);
  if (const auto* line = dynamic_cast<const kLnSymb*>(&shape)) {
    // An outline without a base figure is named by its own class tag instead.
    const outlineFigure* base = line->Outline().Qry_Base();
    keys.push_back(L"/*/" + Qry_SvgType(shape) + L"/profile/" +
                   (base != nullptr ? base->Qry_ClassTag() : line->Outline().Qry_ClassTag()));
  }
  AddSourceFileMetricKey(shape, keys);
}

void kLnSymbWriter::RenderSymbolSourceSvg(kLnSymb& line, SvgWriteContext& context,
                                          kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithRole(context, L"g", L"symbolSource");
  markup.SetAttrib(L"display", L"none");
  markup.IntoElem();
  for (const auto& member : line.Members().Members()) {
    kShape* shape = member.get();
    // The entry lives for one pass of the loop, so each member is on the chain only while its own
    // definition is written and the next one doesn't inherit from it.
    kParentResources::ChainEntry entry(parents);
    entry.Set(shape);
    if (const auto* shapes = dynamic_cast<const kMultiShapeWrap*>(shape)) {
      // The hidden source adds nothing to the drawing's extents.
      LRect unused;
      kMultiShapeWrapWriter::RenderSvgAsLineMember(*shapes, context, parents, unused);
    } else if (const auto* figures = dynamic_cast<const kMultiFigWrap*>(shape)) {
      kMultiFigWrapWriter::RenderSvgAsLineMember(*figures, context, parents);
    } else if (const auto* shadow = dynamic_cast<const kLnShadow*>(shape)) {
      kLnShadowWriter::RenderShadowWrapperSvg(*shadow, context, parents);
    }
  }
  markup.OutOfElem();
}

void kLnSymbWriter::RenderAxisSvg(const kLnSymb& line, SvgWriteContext& context,
                                  kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();
  viColor fill;
  // A filled line returns from this branch even if the polygon wrote no element, so it never gets
  // selection paths.
  if (line.FillPolygon() != nullptr && line.GetStyle().Qry_FillColor(fill) &&
      fill.Color != viColor::kNone && fill.Color != viColor::kUnset) {
    if (AddFigureElement(*line.FillPolygon(), context, parents, L"interior")) {
      markup.SetAttrib(L"stroke", L"transparent");
    }
    return;
  }
  std::int32_t positive = 0;
  std::int32_t negative = 0;
  line.Qry_SideExtents(positive, negative);
  const std::int64_t p = positive;
  const std::int64_t n = negative;
  std::unique_ptr<kFigure> selection;
  // Equal reach on both sides means the band is centred on the outline and no offset path is
  // needed.
  if (std::llabs(n) == p) {
    if (line.Qry_Flag(4, kFlagDrawAxis) == 0) {
      // The core is still the current element and its stroke is already transparent, so it can
      // carry the full band: extents of 60 and -60 give a width of 120.
      markup.SetAttrib(L"stroke-width", Clamp32(2 * p));
      markup.SetAttrib(L"stroke-linecap", L"butt");
      if (AddFigureElement(line.Wrapper(), context, parents, L"selectable")) {
        MarkSelectionLine(markup);
      }
      return;
    }
    // A drawn axis must keep its visible width, so a copy of the outline carries the wide stroke
    // instead.
    selection = line.Outline().Clone();
  } else {
    // The path runs down the middle of the uneven band. Extents of 100 and -40 give an offset of
    // 30 and, below, a width of 140, which covers exactly -40 to 100.
    selection = line.Outline().NewOffset(static_cast<int>((n + p) / 2));
  }
  if (!selection) return;
  if (AddFigureElement(*selection, context, parents, L"selectable")) {
    markup.SetAttrib(L"stroke", L"transparent");
    markup.SetAttrib(L"stroke-width", Clamp32(std::llabs(n) + p));
    markup.SetAttrib(L"stroke-linecap", L"butt");
  }
  // The same path goes in twice: first with the band's full width, then as the selection line,
  // which gets no width here.
  if (AddFigureElement(*selection, context, parents, L"selectable")) MarkSelectionLine(markup);
}

bool kLnSymbWriter::Qry_TextPlacement(const kLnSymb& line, const ksText& style, LRect& box,
                                      double& angle) {
  if (style.TheText.empty()) return false;
  // The font height may be negative, so its size alone is used.
  const std::int64_t h = (style.IncludeBits & ksText::kIncludeFont) != 0
                             ? std::llabs(std::int64_t{style.Font.height})
                             : kDefaultFontHeight;
  const auto n = static_cast<std::int64_t>(style.TheText.size());
  // The text is not measured: each character counts as half the font height, with a fifth of the
  // height as padding at either end. Below, k is half the box height and d the distance from the
  // line to the label's centre, which keeps the box clear of half the stroke.
  const std::int64_t w = n * h / 2 + 2 * (h * 20 / 100);
  const std::int64_t k = (h + 3 + 2 * (h * 15 / 100)) / 2;
  const std::int64_t d = k + LineWeight(line) / 2;
  angle = 0.0;
  const double length = line.Outline().Qry_Length();
  double along = 0.0;
  // Codes 0 and 5 sit at the start, 1 and 4 in the middle, the rest at the end. Half the label's
  // width is kept from either end so that the label doesn't stick out past the line. Codes up to 2
  // take the positive side, higher ones the negative.
  switch (line.TextPosition()) {
    case 0:
    case 5:
      along = static_cast<double>((w + 2) / 2);
      break;
    case 1:
    case 4:
      along = length * 0.5;
      break;
    default:
      along = length - static_cast<double>((w + 2) / 2);
      break;
  }
  std::int64_t side = line.TextPosition() <= 2 ? d : -d;

  // The members under the label, found on a copy turned so that the label's side faces up.
  kLnSymb copy(line);
  const SPoint p0 = copy.Outline().Qry_PointAtLength(along);
  const SPoint p1 = copy.Outline().Qry_PointTangentAt(along, side >= 0 ? 1000 : -1000, nullptr);
  // Turning about P0 leaves that point in place, which is why its y can still serve as the line's
  // height when the shadows are measured.
  copy.Outline().RotateAbout(LabelSideTurn(p0, p1), p0);
  copy.Rebuild();
  copy.Rebuild();
  LRect plain;
  double plainAngle = 0.0;
  kLnWrapWriter::Qry_TextPlacement(copy, style, plain, plainAngle);
  const std::int64_t limit = MemberLimit(copy, plain, p0, static_cast<double>(side));
  // The push keeps the sign of the side. With the plain box's bottom at 22 and members reaching
  // 80, a side of 157 becomes 215 and one of -157 becomes -215.
  if (limit > plain.bottom) side += side > 0 ? limit - plain.bottom : -(limit - plain.bottom);

  double tangent = 0.0;
  // The final point comes from the real line, not the turned copy; the copy contributes only the
  // distance.
  const SPoint at = line.Outline().Qry_PointTangentAt(along, static_cast<double>(side), &tangent);
  const std::int64_t half = (w + 3) / 2;
  box = LRect{Clamp32(at.x - half), Clamp32(at.y + k), Clamp32(at.x + half), Clamp32(at.y - k)};
  angle = kLnWrapWriter::LabelAngle(tangent);
  return true;
}

std::int32_t kLnSymbWriter::Qry_MemberSpan(const kLnSymb& line, std::int32_t& highest,
                                           std::int32_t& lowest) {
  // Measuring on a straight line of fixed length makes the span independent of the real line's
  // bends and length.
  const olLn reference(SPoint(0, 0), SPoint(kReferenceLength, 0));
  bool any = false;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t high = 0;
  std::int32_t low = 0;
  for (const auto& member : line.Members().Members()) {
    if (!MemberExtent(*member, reference, top, bottom)) continue;
    // The first member with an extent replaces the zeros, so a pattern lying wholly on one side is
    // not stretched to the axis. Extents of 110 to 90 alone give a span of 20, not 110.
    high = any ? std::max(high, top) : top;
    low = any ? std::min(low, bottom) : bottom;
    any = true;
  }
  if (!any) return 0;
  highest = high;
  lowest = low;
  return Clamp32(std::int64_t{high} - low);
}

// ---- kLnTp ----

void kLnTpWriter::RenderSvg(kShape& /*shape*/, SvgWriteContext& /*context*/,
                            kParentResources& /*parents*/, LRect& /*extents*/) const {}

// The empty rectangle keeps the tape from enlarging the view box.
LRect kLnTpWriter::Qry_ExtentRect(const kShape& /*shape*/, kParentResources& /*parents*/) const {
  return {};
}

std::wstring kLnTpWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"measuringtape"; }

// Each writer is filed under its shape's class and handed over to the table, which owns it from
// then on.
void RegisterSymbolLineWriters(kSvgWriterTable& table) {
  table.Register(kMultiFigWrap::StaticClass(), std::make_unique<kMultiFigWrapWriter>());
  table.Register(kMultiShapeWrap::StaticClass(), std::make_unique<kMultiShapeWrapWriter>());
  table.Register(kLnShadow::StaticClass(), std::make_unique<kLnShadowWriter>());
  table.Register(kLnSymb::StaticClass(), std::make_unique<kLnSymbWriter>());
  table.Register(kLnTp::StaticClass(), std::make_unique<kLnTpWriter>());
}

}  // namespace plotvane
