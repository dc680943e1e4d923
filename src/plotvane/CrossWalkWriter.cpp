// The crosswalk as SVG: its metadata on the owner's group, four invisible construction lines
// and the "crosswalkStripes" group with the core rectangle and the marking (a row of bars, or
// two bands along the edges with slanted ends); and the band corners of an edge line.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/FreeSub.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/figure/CfCrossWalk.h"
#include "model/figure/FigureMath.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/SvgWriteContext.h"

namespace plotvane {

namespace {

// One foot of the drawing in logical units, rounded; 0 without a drawing.
std::int32_t BarWidth(const kParentResources& parents) {
  if (parents.drawing == nullptr) return 0;
  return parents.drawing->Qry_Scale().ValueToLu(1.0, kScale::kRealFoot);
}

// A "line" with the role from one point to another.
void AddLine(SvgWriteContext& context, std::wstring_view role, const SPoint& from,
             const SPoint& to) {
  SvgAddElementWithRole(context, L"line", role);
  SvgSetNumberAttrib(context, L"x1", from.x);
  SvgSetNumberAttrib(context, L"y1", from.y);
  SvgSetNumberAttrib(context, L"x2", to.x);
  SvgSetNumberAttrib(context, L"y2", to.y);
}

// An axis-aligned "rect" without a role.
void AddRect(SvgWriteContext& context, std::int64_t x, std::int64_t y, std::int64_t width,
             std::int32_t height) {
  SvgAddElement(context, L"rect", {}, {});
  SvgSetNumberAttrib(context, L"x", WrapToInt32(x));
  SvgSetNumberAttrib(context, L"y", WrapToInt32(y));
  SvgSetNumberAttrib(context, L"width", WrapToInt32(width));
  SvgSetNumberAttrib(context, L"height", height);
}

// The bars of one foot across the band, spaced a foot and a half and centred along the core
// [x0, x0 + length). A bar width below 1 writes none (a zero or negative step never ends).
void WriteBars(SvgWriteContext& context, std::int64_t x0, std::int64_t y0, std::int32_t length,
               std::int32_t height, std::int32_t barWidth, const std::wstring& fill) {
  if (barWidth < 1) return;
  const std::int64_t b = barWidth;
  const std::int64_t gap = (3 * b) / 2;
  for (std::int64_t s = (gap + length % (b + gap)) / 2; b + s < length; s += b + gap) {
    AddRect(context, x0 + s, y0, b, height);
    context.Markup().SetAttrib(L"fill", fill);
  }
}

// The bands along the two edges of the crosswalk turned into the stripes group's frame.
void WriteBands(SvgWriteContext& context, const cfCrossWalk& unturned, std::uint16_t lineWeight,
                const std::array<std::int16_t, 4>& angles, const std::wstring& fill) {
  SPointArray points;
  const auto band = [&](const olLn& edge, std::int16_t startAngle, std::int16_t endAngle) {
    points.RemoveAll();
    olLnWriter::BuildEndCapBand(edge, lineWeight, startAngle, endAngle, points);
    if (points.GetSize() != 4) return;
    std::wstring path = L"M" + SvgPointText(points[0]) + L' ';
    for (int i = 1; i < 4; ++i) path += L"L" + SvgPointText(points[i]) + L' ';
    path += L"z ";
    SvgAddElement(context, L"path", {}, {});
    context.SetPathData(std::move(path));
    context.Markup().SetAttrib(L"fill", fill);
    SvgHideStroke(context);
  };
  band(unturned.EdgeA(), angles[0], angles[1]);
  band(unturned.EdgeB(), angles[2], angles[3]);
}

}  // namespace

void cfCrossWalkWriter::RenderSvg(const cfCrossWalk& walk, SvgWriteContext& context,
                                  std::uint16_t lineWeight, bool snapToStreet,
                                  kParentResources& parents) {
  fw::XmlDocument& markup = context.Markup();

  ksLn line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  viColor colour(viColor::kUnset, 0);
  viColor lineColour;
  if (line.Qry_LineColor(lineColour)) colour = lineColour;
  const std::wstring marking = viColorWriter::ToSvgColor(colour);

  const bool bars = walk.Style() != 0;
  const std::array<std::int16_t, 4>& angles = walk.EndAngles();
  context.SetMetadataAttribute(L"sstripeType", bars ? L"vertical" : L"horizontal");
  context.SetMetadataAttribute(L"bsnapToStreet", snapToStreet ? L"true" : L"false");
  context.SetMetadataInt(L"topLeftEndCapAngle", angles[0]);
  context.SetMetadataInt(L"topRightEndCapAngle", angles[1]);
  context.SetMetadataInt(L"bottomLeftEndCapAngle", angles[2]);
  context.SetMetadataInt(L"bottomRightEndCapAngle", angles[3]);

  // Everything below goes after the group's last child.
  markup.ResetChildPos();
  markup.IntoElem();
  const olLn& axis = walk.Axis();
  const SPoint centre = walk.Qry_CenterPoint();
  const std::int32_t width = walk.BandWidth();

  AddLine(context, L"core", axis.Qry_StartPoint(), axis.Qry_EndPoint());
  SvgHideStroke(context);
  const std::int32_t half = width / 2;
  AddLine(context, L"coreWidth", axis.Qry_OffsetPoint(centre, half),
          axis.Qry_OffsetPoint(centre, -half));
  SvgHideStroke(context);
  AddLine(context, L"coreTop", walk.EdgeA().Qry_StartPoint(), walk.EdgeA().Qry_EndPoint());
  context.SetSelectionLineStyle();
  AddLine(context, L"coreBottom", walk.EdgeB().Qry_StartPoint(), walk.EdgeB().Qry_EndPoint());
  context.SetSelectionLineStyle();

  SvgAddElementWithRole(context, L"g", L"crosswalkStripes");
  const double rotation = walk.Qry_Rotation();
  if (rotation != 0.0) {
    markup.SetAttrib(L"transform", L"rotate(" + TurnDegreesText(rotation, 6) + L' ' +
                                       SvgPointText(centre) + L')');
  }
  markup.IntoElem();

  const std::int32_t length = RoundToInt(axis.Qry_Length());
  const std::int64_t x0 = std::int64_t{centre.x} - length / 2;
  const std::int64_t y0 = std::int64_t{centre.y} - width / 2;
  const std::int32_t inset = lineWeight < length ? lineWeight : 0;
  AddRect(context, x0 + inset / 2, y0, std::int64_t{length} - inset, width);
  SvgHideStroke(context);

  if (bars) {
    WriteBars(context, x0, y0, length, width, BarWidth(parents), marking);
  } else {
    // The bands are built in the group's unturned frame, on a copy: the figure keeps its points.
    cfCrossWalk unturned(walk);
    const double turn = FiniteTurn(rotation);
    if (turn != 0.0) unturned.Rotate(-turn);
    WriteBands(context, unturned, lineWeight, angles, marking);
  }

  markup.OutOfElem();
  markup.OutOfElem();
}

void olLnWriter::BuildEndCapBand(const olLn& edge, std::int32_t thickness, std::int16_t startAngle,
                                 std::int16_t endAngle, SPointArray& points) {
  if (thickness < 1) return;
  points.RemoveAll();
  for (const SPoint& corner : edge.Qry_MiteredBand(thickness, startAngle, endAngle)) {
    points.Add(corner);
  }
}

void RegisterCrossWalkWriter(kSvgWriterTable& table) {
  table.Register(cfCrossWalk::StaticClass(), std::make_unique<cfCrossWalkWriter>());
}

}  // namespace plotvane
