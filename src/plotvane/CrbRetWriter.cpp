// The curb return's writer: its curve (arc or quadratic Bezier), its group with the description
// of its two borders, the range each tangent point may move within, and its piece of the street
// surface.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"

namespace plotvane {

namespace {

// The debugging colour of a surface piece (red in the low byte).
constexpr std::int32_t kDebugFill = 0xFF9966;

const kCrbRet* AsCurbReturn(const kShape& shape) { return dynamic_cast<const kCrbRet*>(&shape); }

// Whether the curve is the arc about the fitted centre.
bool DrawsArc(const kCrbRet& curb, const kParentResources& parents) {
  // A centre lying on the apex rules the arc out. Otherwise both tangents must be about equally
  // far from the apex, within a quarter of the line width: at width 10, distances of 100 and 102
  // draw an arc, while 100 and 103 draw the Bezier curve. The comparison is strict, so a width of
  // 0 never gives an arc.
  const SPoint& apex = curb.Qry_Apex();
  if (curb.Qry_Centre() == apex) return false;
  const double a = apex.Distance(curb.Qry_End(kCrbRet::kSideA).tangent);
  const double b = apex.Distance(curb.Qry_End(kCrbRet::kSideB).tangent);
  return std::abs(a - b) < 0.25 * GetEffectiveLineWidth(parents);
}

// The arc from tangent A to tangent B about the centre, without its move.
std::wstring ArcPathData(const kCrbRet& curb) {
  // The false asks the arc writer to leave out the move-to, because the callers have already
  // written tangent A.
  const olArc arc(curb.Qry_End(kCrbRet::kSideA).tangent, curb.Qry_End(kCrbRet::kSideB).tangent,
                  olArc::kClockwise, curb.Qry_Centre());
  return olArcWriter::GetSvgPathData(arc, false);
}

// Needs all four pointers set, as they are when ResolveSides returns true. Index 0 and 1 of both
// arrays are the same sides that Qry_End takes, so each stripe pairs an end with its own street
// and border.
std::wstring StripesXml(const kCrbRet& curb, const kParentResources& parents,
                        const SvgWriteContext& context, const kStrt* const streets[2],
                        const kSCStrp* const borders[2]) {
  const bool debug = context.OptionIsTrue(L"intersectionDebug");
  fw::XmlDocument stripes;
  stripes.AddElem(L"streetstripes");
  stripes.SetAttrib(L"type", L"array");
  stripes.IntoElem();
  for (int side = 0; side < 2; ++side) {
    const kCrbRet::End& end = curb.Qry_End(side);
    stripes.AddElem(L"stripe");
    SetIntAttrib(stripes, L"keyStreet", streets[side]->Qry_Id());
    SetIntAttrib(stripes, L"keyStripe", borders[side]->Qry_Id());
    SetStringAttrib(stripes, L"ptSetback", SvgPointText(end.tangent));
    SetNumberAttrib(stripes, L"apexOffset", end.cornerLength, 4);
    SetNumberAttrib(stripes, L"setbackOffset", end.tangentLength, 4);
    SetNumberAttrib(stripes, L"setbackPref", end.setback, 4);
    if (debug) {
      // The point on the street's profile nearest the apex is extra output, computed only with the
      // debug option on.
      const SPoint axis = streets[side]->Profile().Qry_NearestPoint(curb.Qry_Apex());
      SetStringAttrib(stripes, L"ptStreetAxis", SvgPointText(axis));
    }
    double low = 0.0;
    double high = 0.0;
    kCrbRetWriter::ComputePathConstraint(curb, parents, side, low, high);
    // The range is left out when it has no length, as when no border was found and both limits
    // stayed 0.
    if (high > low) {
      std::wstring range;
      // The limits are distances along the border's main line, the same measure as the end's
      // corner and tangent lengths, so the range is cut straight from that line.
      AppendSvgPathRange(borders[side]->MainLine(), range, low, high);
      if (!range.empty()) SetTrimmedStringAttrib(stripes, L"pathConstraint", range);
    }
  }
  stripes.OutOfElem();
  return stripes.GetSubDoc();
}

}  // namespace

// ---- Texts and helpers ----

std::wstring kCrbRetWriter::Qry_SvgType(const kShape& shape) const {
  const kCrbRet* curb = AsCurbReturn(shape);
  // The type follows the profile name held by the curb return; a shape of another class gets the
  // base writer's answer.
  return curb != nullptr ? curb->Qry_ProfileName() : kShapeWriter::Qry_SvgType(shape);
}

int kCrbRetWriter::Qry_SvgVersion(const kShape& /*shape*/) const { return 3; }

bool kCrbRetWriter::Qry_RaiseOverStreets(const kShape& /*shape*/) const { return false; }

std::wstring kCrbRetWriter::SurfaceName(const kCrbRet& curb) {
  return kStrtWriter::SurfaceName(curb.Qry_PropertyInt(kCrbRet::kPropSurfaceKind));
}

std::int32_t kCrbRetWriter::Feet(const kParentResources& parents, double feet) {
  // Without a drawing there is no scale and every length becomes 0, so callers must cope with a
  // foot of 0.
  if (parents.drawing == nullptr) return 0;
  const kScale& scale = parents.drawing->Qry_Scale();
  // Feet are first turned into the drawing's real unit, then multiplied by the divisor. In a
  // drawing measured in feet with divisor 100, 2 feet give 100 * 2 * 1 = 200.
  const double perFoot =
      scale.realUnit == kScale::kRealFoot
          ? 1.0
          : kScale::MetresPerUnit(kScale::kRealFoot) / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(scale.divisor * feet * perFoot);
}

// Looks up street and border of both ends on the parent layer. The arrays are cleared first, but a
// failure on the second side leaves the first side filled, so their contents may be used only when
// the result is true.
bool kCrbRetWriter::ResolveSides(const kCrbRet& curb, const kParentResources& parents,
                                 const kStrt* streets[2], const kSCStrp* borders[2]) {
  streets[0] = streets[1] = nullptr;
  borders[0] = borders[1] = nullptr;
  if (parents.layer == nullptr) return false;
  for (int side = 0; side < 2; ++side) {
    const kCrbRet::End& end = curb.Qry_End(side);
    borders[side] = kCrbRet::FindBorder(*parents.layer, end.street, end.border, &streets[side]);
    if (borders[side] == nullptr) return false;
  }
  return true;
}

// ---- Curve ----

void kCrbRetWriter::BuildCurvePath(const kCrbRet& curb, std::wstring& path, std::wstring& type,
                                   const kParentResources& parents) {
  const SPoint& a = curb.Qry_End(kCrbRet::kSideA).tangent;
  // The arc form joins onto existing text with a line-to and opens with a move-to when path is
  // empty. The type set here becomes the agent of the paths in RenderSvg, so it must match the
  // form written.
  if (DrawsArc(curb, parents)) {
    path += path.empty() ? L"M" : L" L";
    path += SvgPointText(a) + ArcPathData(curb);
    type = L"polyArc";
    return;
  }
  // A quadratic Bezier with the apex as its control point leaves each tangent point in the
  // direction of the apex, so the curve meets both borders without a kink.
  path += L"M" + SvgPointText(a) + L" Q" + SvgPointText(curb.Qry_Apex()) + L" " +
          SvgPointText(curb.Qry_End(kCrbRet::kSideB).tangent);
  type = L"bezierQuadratic";
}

void kCrbRetWriter::AppendCurvePath(const kCrbRet& curb, std::wstring& path,
                                    const kParentResources& parents) {
  // Adds the curve to an outline under construction: a line-to reaches tangent A when text is
  // already there, in both forms, so the outline stays one unbroken subpath.
  path += path.empty() ? L"M" : L" L";
  path += SvgPointText(curb.Qry_End(kCrbRet::kSideA).tangent);
  if (DrawsArc(curb, parents)) {
    path += ArcPathData(curb);
  } else {
    path += L" Q" + SvgPointText(curb.Qry_Apex()) + L" " +
            SvgPointText(curb.Qry_End(kCrbRet::kSideB).tangent);
  }
}

// ---- Setback range ----

void kCrbRetWriter::ComputePathConstraint(const kCrbRet& curb, const kParentResources& parents,
                                          int side, double& low, double& high) {
  // Finds how far this end's tangent point may slide along its border without crossing the corner
  // or a neighbouring curb return. With a foot of 12, corner at 100, tangent at 60 and neighbours'
  // corners at 30 and 150, the range is 42 to 88. With the tangent at 140 instead, it is 112 to
  // 138.
  low = 0.0;
  high = 0.0;
  const kCrbRet::End& end = curb.Qry_End(side);
  const kStrt* street = nullptr;
  const kSCStrp* border = parents.layer != nullptr
                              ? kCrbRet::FindBorder(*parents.layer, end.street, end.border, &street)
                              : nullptr;
  // Both limits are still 0 here, which the caller reads as no range. Past this point
  // parents.layer is known to be set, because a border was found on it.
  if (border == nullptr) return;
  const double foot = Feet(parents, 1.0);
  const double apex = end.cornerLength;
  std::vector<double> before;
  std::vector<double> after;
  // Collects the corner offsets of other curb returns on the same border, split at this corner. An
  // offset equal to this one counts as after.
  for (const auto& member : parents.layer->Manager().Members()) {
    const auto* other = dynamic_cast<const kCrbRet*>(member.get());
    if (other == nullptr || other == &curb) continue;
    // Either end of another curb return can lie on this border, so both are compared.
    for (int otherSide = 0; otherSide < 2; ++otherSide) {
      const kCrbRet::End& theirs = other->Qry_End(otherSide);
      if (theirs.street != end.street || theirs.border != end.border) continue;
      (theirs.cornerLength < apex ? before : after).push_back(theirs.cornerLength);
    }
  }
  // The tangent lies before the corner, so the range ends a foot short of the corner and starts a
  // foot past the nearest earlier neighbour, or at the start of the border.
  if (apex > end.tangentLength) {
    high = apex - foot;
    low = 0.0;
    for (const double offset : before) low = std::max(low, offset + foot);
    // A close neighbour would turn the range around, so it keeps at least a foot. With the corner
    // at 100, a foot of 12 and a neighbour at 90, low drops from 102 to 76 against a high of 88.
    low = std::min(low, high - foot);
  } else {
    // The mirrored case: the range starts a foot past the corner and runs to a foot before the
    // nearest later neighbour, or to the end of the border.
    low = apex + foot;
    high = border->MainLine().Qry_Length();
    for (const double offset : after) high = std::min(high, offset - foot);
    // Here the far limit gives way: with low at 112 and a neighbour at 105, high rises from 93 to
    // 124.
    high = std::max(high, low + foot);
  }
}

// ---- The group ----

void kCrbRetWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                              LRect& extents) const {
  const kCrbRet* curb = AsCurbReturn(shape);
  if (curb == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  // The extents grow by the shape's bounding rectangle even if its sides cannot be resolved later
  // on.
  GrowExtents(extents, curb->Qry_BoundRect());
  std::wstring path;
  std::wstring type;
  BuildCurvePath(*curb, path, type, parents);

  SvgAddElementWithAgent(context, L"g", L"curbReturn");
  context.SetMetadataString(L"surfaceType", SurfaceName(*curb));
  markup.IntoElem();
  // The curve is written twice with the same data: "core" carries the selection line style, while
  // "visibleCore" has no stroke of its own and takes what the group sets.
  SvgAddElementWithAgent(context, L"path", type);
  SvgSetRole(context, L"core");
  context.SetPathData(path);
  markup.SetAttrib(L"fill", L"none");
  context.SetSelectionLineStyle();
  markup.SetAttrib(L"fill", L"none");
  SvgAddElementWithAgent(context, L"path", type);
  SvgSetRole(context, L"visibleCore");
  context.SetPathData(path);
  markup.SetAttrib(L"fill", L"none");
  // The group is current again from here on, so the metadata, the style and the stroke width below
  // belong to it and not to the last path.
  markup.OutOfElem();

  context.SetMetadataInt(L"key", curb->Qry_Id());
  context.SetMetadataString(L"ptApex", SvgPointText(curb->Qry_Apex()));
  const kStrt* streets[2];
  const kSCStrp* borders[2];
  // If either border is missing, the stripes are left out whole; the group, its paths and its
  // other metadata still stand.
  if (ResolveSides(*curb, parents, streets, borders)) {
    context.SetMetadataXml(StripesXml(*curb, parents, context, streets, borders));
  }
  // Must run before the width is read back, since the lines below adjust what it wrote.
  context.WriteShapeStyle(*curb, parents);
  // The curb return's own weight is a lower bound: a written "3" with an own weight of 5 becomes
  // 5, a written "8" stays 8, and with nothing written the own weight is used. wcstol reads whole
  // digits only, so "7.5" counts as 7.
  const std::int32_t own = curb->Qry_EffectiveLineWeight();
  const std::wstring written = markup.GetAttrib(L"stroke-width");
  const std::int32_t width =
      written.empty() ? own
                      : std::max<std::int32_t>(std::wcstol(written.c_str(), nullptr, 10), own);
  markup.SetAttrib(L"stroke-width", IntegerText(width));
}

// ---- The surface piece ----

void kCrbRetWriter::RenderSurfaceSvg(const kCrbRet& curb, SvgWriteContext& context,
                                     kParentResources& parents) {
  // Two feet in drawing units, used both to reach past the apex and to pull the tangent points
  // toward the street axes.
  const std::int32_t inset = Feet(parents, 2.0);
  const SPoint& apex = curb.Qry_Apex();
  const kCrbRet::End& one = curb.Qry_End(kCrbRet::kSideA);
  const kCrbRet::End& two = curb.Qry_End(kCrbRet::kSideB);
  SPoint p1 = apex;
  // The negative distance steps past the apex, away from the tangent. With the apex at (0,0),
  // tangents at (100,0) and (0,100) and an inset of 20, p1 is (-20,0), p2 is (0,-20) and their
  // middle is (-10,-10).
  p1.MoveToward(one.tangent, -static_cast<double>(inset));
  SPoint p2 = apex;
  p2.MoveToward(two.tangent, -static_cast<double>(inset));
  const SPoint middle(p1.x + (p2.x - p1.x) / 2, p1.y + (p2.y - p1.y) / 2);
  // h1 and h2 start halfway between tangent and apex and serve as control points for the edge that
  // closes the piece.
  SPoint h1(one.tangent.x + (apex.x - one.tangent.x) / 2,
            one.tangent.y + (apex.y - one.tangent.y) / 2);
  SPoint h2(two.tangent.x + (apex.x - two.tangent.x) / 2,
            two.tangent.y + (apex.y - two.tangent.y) / 2);
  SPoint s1 = one.tangent;
  SPoint s2 = two.tangent;
  const kStrt* streets[2];
  const kSCStrp* borders[2];
  // When the sides cannot be resolved, the piece is still drawn, with its control points left on
  // the tangents and the halfway points.
  if (ResolveSides(curb, parents, streets, borders)) {
    SPoint* tangents[2] = {&s1, &s2};
    SPoint* halves[2] = {&h1, &h2};
    for (int side = 0; side < 2; ++side) {
      const kCrbRet::End& end = curb.Qry_End(side);
      const outlineFigure& axis = streets[side]->Profile();
      tangents[side]->MoveToward(axis.Qry_NearestPoint(*tangents[side]), inset);
      // The halfway point moves by half the distance between corner and tangent, but by no more
      // than a lane width. Lengths of 100 and 60 give 20, which a lane width of 12 cuts to 12.
      const double toward = std::min(std::abs(end.cornerLength - end.tangentLength) * 0.5,
                                     static_cast<double>(streets[side]->Qry_LaneWidth()));
      halves[side]->MoveToward(axis.Qry_NearestPoint(*halves[side]), toward);
    }
  }
  std::wstring path;
  std::wstring type;
  BuildCurvePath(curb, path, type, parents);
  // The curve ends at tangent B, so the first cubic starts there and runs to the middle point; the
  // second returns from the middle to tangent A, and Z closes the area.
  path += L" C" + SvgPointText(s2) + L" " + SvgPointText(h2) + L" " + SvgPointText(middle) + L" C" +
          SvgPointText(h1) + L" " + SvgPointText(s1) + L" " + SvgPointText(one.tangent) + L" Z";

  fw::XmlDocument& markup = context.Markup();
  // The saved position is named after surface kind and layer, so pieces of the same surface on the
  // same layer are gathered in one place.
  const std::wstring position = L"streetsurface" + SurfaceName(curb) + GetLayerName(parents);
  markup.SavePos(L"curbreturnstart");
  // When no position is saved under that name, the piece is not written.
  if (markup.RestorePos(position)) {
    markup.AddElem(L"path");
    markup.SetAttrib(L"d", path);
    // The id is the same one RenderSvg writes as "key", which ties this piece to its curb return's
    // group.
    markup.SetAttrib(L"trv-link", IntegerText(curb.Qry_Id()));
    markup.SetAttrib(L"trv-role", L"crFill");
    if (context.OptionIsTrue(L"intersectionDebug")) {
      markup.SetAttrib(L"fill", viColorWriter::ToSvgColor(viColor(kDebugFill, 0)));
    }
  }
  // Saved again after the new path, so the next piece with the same surface and layer follows this
  // one.
  markup.SavePos(position);
  // Puts the position back where the caller had it, since the piece was written elsewhere in the
  // document.
  markup.RestorePos(L"curbreturnstart");
}

}  // namespace plotvane
