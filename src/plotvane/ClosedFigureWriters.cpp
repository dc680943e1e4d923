// The writers of the wrapper figure, the rectangle family, the circle and the ellipse.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/XmlDocument.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/FigureMath.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {

namespace {

// Rectangles and squares are never written smaller than this.
constexpr std::int32_t kMinSide = 4;

// The writers are found through the figure's class chain; a figure of another class handed to
// one directly is written as nothing.
template <typename Figure>
const Figure* As(const kFigure& figure) {
  return dynamic_cast<const Figure*>(&figure);
}

// The left or lower edge of a side centred on the coordinate.
std::int32_t LowEdge(std::int32_t centre, std::int32_t side) {
  // The halving drops the remainder, so an odd side puts its extra unit on the high side: centre
  // 10 and side 5 give edge 8, spanning 8 to 13. The subtraction runs in 64 bits because a centre
  // near the 32-bit minimum would overflow before the wrap.
  return WrapToInt32(std::int64_t{centre} - side / 2);
}

// The point turned back about the origin by a finite turn; a turn of 0 leaves it.
SPoint CounterTurned(SPoint point, double turn) {
  if (turn != 0.0) point.RotateAbout(-turn, SPoint(0, 0));
  return point;
}

// The attributes land on the context's current element, so the caller adds its element first. The
// sides must already be raised to their minimum, because the edges are computed from them: centre
// (100, 50) with 40 by 20 gives x 80 and y 40.
void SetBox(SvgWriteContext& context, const SPoint& centre, std::int32_t width,
            std::int32_t height) {
  SvgSetNumberAttrib(context, L"x", LowEdge(centre.x, width));
  SvgSetNumberAttrib(context, L"y", LowEdge(centre.y, height));
  SvgSetNumberAttrib(context, L"width", width);
  SvgSetNumberAttrib(context, L"height", height);
}

void SetCornerRadius(SvgWriteContext& context, std::int32_t radius) {
  SvgSetNumberAttrib(context, L"rx", radius);
  SvgSetNumberAttrib(context, L"ry", radius);
}

}  // namespace

// ---- cfWrap ----

void cfWrapWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                             kParentResources& parents, std::wstring_view role) const {
  const auto* wrap = As<cfWrap>(figure);
  // A wrapper with nothing inside adds no element. Callers such as AddFigureElement detect that by
  // comparing element keys before and after the call.
  if (wrap == nullptr || wrap->Inner() == nullptr) return;
  // The namespace qualifier is needed because the member function of the same name hides the free
  // one. The free function picks the writer by the inner figure's class, and the role passes
  // through, so the wrapper leaves no trace in the markup.
  plotvane::RenderSvg(*wrap->Inner(), context, parents, role);
}

void cfWrapWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  const auto* wrap = As<cfWrap>(figure);
  if (wrap == nullptr || wrap->Inner() == nullptr) return;
  plotvane::AppendSvgPathData(*wrap->Inner(), path);
}

std::wstring cfWrapWriter::Qry_TypeTag(const kFigure& figure) const {
  const auto* wrap = As<cfWrap>(figure);
  // With nothing to delegate to, the tag comes from the base writer. The call is qualified so that
  // it does not dispatch back to this override.
  if (wrap == nullptr || wrap->Inner() == nullptr) return kFigureWriter::Qry_TypeTag(figure);
  return plotvane::Qry_TypeTag(*wrap->Inner());
}

// ---- The rectangle family ----

void cfRectWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                             kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* rect = As<cfRect>(figure);
  if (rect == nullptr) return;
  const kRect& box = rect->Rect();
  SvgAddElementWithRole(context, L"rect", role);
  // Only the sides are raised, the centre stays. A 0 by 0 rectangle at (10, 10) becomes 4 by 4
  // with x 8 and y 8.
  const std::int32_t w = std::max(box.width, kMinSide);
  const std::int32_t h = std::max(box.height, kMinSide);
  SPoint centre = box.centre;
  const double rotation = rect->Qry_Rotation();
  if (rotation != 0.0) {
    // Drawn upright about the counter-turned centre, turned back about the origin.
    centre = CounterTurned(centre, FiniteTurn(rotation));
    // A rotate with an angle alone turns about the origin, not about the figure, which is why the
    // centre was turned the other way first. With a half turn, a centre at (100, 0) is placed at
    // (-100, 0) and the transform carries it back.
    context.Markup().SetAttrib(L"transform", L"rotate(" + TurnDegreesText(rotation, 6) + L")");
  }
  SetBox(context, centre, w, h);
  SetCornerRadius(context, 1);
}

// A path has no transform of its own here, so the rotation reaches it through the already turned
// corners of the box. The sides are used as they are, without the minimum that the element form
// applies.
void cfRectWriter::AppendSvgPathData(const kFigure& figure, std::wstring& path) const {
  const auto* rect = As<cfRect>(figure);
  if (rect == nullptr) return;
  const kRect& box = rect->Rect();
  // Corners turned by a rotation that is not a number all collapse; the upright ones stand in,
  // as the element is written unturned.
  const bool finite = FiniteTurn(box.rotation) == box.rotation;
  // NaN never equals itself, so the test above fails for it whatever FiniteTurn returns. The
  // replacement is built with a turn of 0 from the same centre and sides.
  const kRect corners = finite ? box : kRect(box.centre, box.width, box.height, 0.0);
  const auto& c = corners.corners;
  // One closed subpath: a move to the first corner, three lines, then z back to the start. The
  // text is appended and ends in a space, so further subpaths can follow in the same string.
  path += L"M" + SvgPointText(c[0]) + L" L" + SvgPointText(c[1]) + L" L" + SvgPointText(c[2]) +
          L" L" + SvgPointText(c[3]) + L" z ";
}

std::wstring cfRectWriter::Qry_TypeTag(const kFigure& /*figure*/) const { return L"rectangle"; }

void cfSqWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                           kParentResources& parents, std::wstring_view role) const {
  // The base writer returns silently for a figure that is not a rectangle. Without this check the
  // agent below would then be set on whatever element was current before the call. The test is for
  // cfRect, so a plain rectangle handed in directly is also marked as a square.
  if (As<cfRect>(figure) == nullptr) return;
  cfRectWriter::RenderSvg(figure, context, parents, role);
  SvgSetAgent(context, L"square");
}

std::wstring cfSqWriter::Qry_TypeTag(const kFigure& /*figure*/) const { return L"square"; }

void cfRndRectWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                                kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* rounded = As<cfRndRect>(figure);
  if (rounded == nullptr) return;
  SvgAddElementWithRole(context, L"rect", role);
  const SPoint centre = rounded->Qry_CenterPoint();
  SetBox(context, centre, std::max(rounded->Qry_Width(), kMinSide),
         std::max(rounded->Qry_Height(), kMinSide));
  const double rotation = rounded->Qry_Rotation();
  if (rotation != 0.0) {
    // Unlike the plain rectangle, this one names its own centre as the pivot. The box therefore
    // keeps its true position and needs no counter-turn; combining both methods would displace the
    // figure.
    context.Markup().SetAttrib(L"transform", L"rotate(" + TurnDegreesText(rotation, 6) + L" " +
                                                 SvgPointText(centre) + L")");
  }
  const std::int32_t radius = rounded->Qry_CornerRadius();
  // A radius of 0 is written as 1, the same corner that the plain rectangle gets.
  SetCornerRadius(context, radius != 0 ? radius : 1);
}

std::wstring cfRndRectWriter::Qry_TypeTag(const kFigure& /*figure*/) const {
  return L"roundedrectangle";
}

// ---- Circle and ellipse ----

void cfCircWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                             kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* circle = As<cfCirc>(figure);
  if (circle == nullptr) return;
  const SPoint centre = circle->Qry_CenterPoint();
  SvgAddElementWithRole(context, L"circle", role);
  SvgSetNumberAttrib(context, L"cx", centre.x);
  SvgSetNumberAttrib(context, L"cy", centre.y);
  // The radius comes from the width alone, by integer division: a width of 25 gives 12. No
  // transform is written, since a turn about its centre leaves a circle unchanged.
  SvgSetNumberAttrib(context, L"r", circle->Qry_Width() / 2);
}

std::wstring cfCircWriter::Qry_TypeTag(const kFigure& /*figure*/) const { return L"circle"; }

void cfEllipWriter::RenderSvg(const kFigure& figure, SvgWriteContext& context,
                              kParentResources& /*parents*/, std::wstring_view role) const {
  const auto* ellipse = As<cfEllip>(figure);
  if (ellipse == nullptr) return;
  SPoint centre = ellipse->Qry_CenterPoint();
  SvgAddElementWithRole(context, L"ellipse", role);
  const double rotation = ellipse->Qry_Rotation();
  if (rotation != 0.0) {
    // Same scheme as the plain rectangle: the centre is turned back about the origin because the
    // rotate below has no pivot. The centre attributes must be written after this step, from the
    // changed point.
    centre = CounterTurned(centre, FiniteTurn(rotation));
    context.Markup().SetAttrib(L"transform", L"rotate(" + TurnDegreesText(rotation, 2) + L")");
  }
  SvgSetNumberAttrib(context, L"cx", centre.x);
  SvgSetNumberAttrib(context, L"cy", centre.y);
  // Both radii are integer halves, so a width of 31 gives 15. No minimum side is applied, unlike
  // in the rectangle family.
  SvgSetNumberAttrib(context, L"rx", ellipse->Qry_Width() / 2);
  SvgSetNumberAttrib(context, L"ry", ellipse->Qry_Height() / 2);
}

std::wstring cfEllipWriter::Qry_TypeTag(const kFigure& /*figure*/) const { return L"ellipse"; }

// The table takes ownership of each writer. Lookup follows the figure's class chain, so a class
// without an entry falls to the writer of a base class; cfSq needs its own entry to be tagged as a
// square rather than a rectangle.
void RegisterClosedFigureWriters(kSvgWriterTable& table) {
  table.Register(cfWrap::StaticClass(), std::make_unique<cfWrapWriter>());
  table.Register(cfRect::StaticClass(), std::make_unique<cfRectWriter>());
  table.Register(cfSq::StaticClass(), std::make_unique<cfSqWriter>());
  table.Register(cfRndRect::StaticClass(), std::make_unique<cfRndRectWriter>());
  table.Register(cfCirc::StaticClass(), std::make_unique<cfCircWriter>());
  table.Register(cfEllip::StaticClass(), std::make_unique<cfEllipWriter>());
}

}  // namespace plotvane
