// The parking-stall row's writer: the "parkingStalls" group with the stall
// parameters as metadata, the invisible outline, and the curb with its stall
// separators (full lines, or tees for style 2) as one path, drawn and
// selectable.
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/linear/LnParking.h"

namespace plotvane {

namespace {

const kLnParking* AsRow(const kShape& shape) { return dynamic_cast<const kLnParking*>(&shape); }

// "M" from " L" to, as a segment's path data.
void AppendSegment(const SPoint& from, const SPoint& to, std::wstring& path) {
  // Going through the line writer keeps these pieces in the same form as the full separators.
  plotvane::AppendSvgPathData(olLn(from, to), path);
}

}  // namespace

void kLnParkingWriter::AppendTeeSeparatorPaths(const kLnParking& row, std::int32_t teeSize,
                                               std::wstring& path) {
  const double halfTee = teeSize / 2.0;
  for (const olLn& stall : row.StallLines()) {
    const SPoint end = stall.Qry_EndPoint();
    // The stem starts one tee size before the far end: length 200 and size 50 give 150. A stall
    // shorter than the tee starts at its foot, since the distance can't fall below 0.
    const double along = std::max(0.0, static_cast<double>(row.StallLength()) - teeSize);
    const SPoint root = stall.Qry_PointAtLength(along);
    AppendSegment(root, end, path);
    // The stem moved so that its box's centre lies on the far end, turned
    // across the stall about it, and stretched by half the tee size at either
    // end.
    const SPoint centre(RoundToInt((static_cast<double>(root.x) + end.x) / 2.0),
                        RoundToInt((static_cast<double>(root.y) + end.y) / 2.0));
    // Take a stem from 0,150 to 0,200 with size 50. Its centre is 0,175, so the shift is 25 up, to
    // 0,175 and 0,225. The quarter turn about 0,200 gives 25,200 and -25,200, and the stretch
    // makes 50,200 and -50,200: a bar twice the tee size, centred on the far end.
    SPoint first = root;
    SPoint second = end;
    first.OffsetRounded(static_cast<double>(end.x) - centre.x,
                        static_cast<double>(end.y) - centre.y);
    second.OffsetRounded(static_cast<double>(end.x) - centre.x,
                         static_cast<double>(end.y) - centre.y);
    first.RotateAbout(std::numbers::pi / 2, end);
    second.RotateAbout(std::numbers::pi / 2, end);
    // A negative distance moves a point away from the other one. Coinciding points give no
    // direction to move in, hence the tests.
    if (first != second) first.MoveToward(second, -halfTee);
    if (first != second) second.MoveToward(first, -halfTee);
    AppendSegment(first, second, path);
  }
}

std::int32_t kLnParkingWriter::TeeSize(const kParentResources& parents) {
  // Without a drawing there is no scale to size the tee by.
  if (parents.drawing == nullptr) return 0;
  const kScale& scale = parents.drawing->Qry_Scale();
  // How many real units make a foot: 1 for feet, about 0.3048 for metres.
  const double perFoot =
      scale.realUnit == kScale::kRealFoot
          ? 1.0
          : kScale::MetresPerUnit(kScale::kRealFoot) / kScale::MetresPerUnit(scale.realUnit);
  // With a divisor of 100 this gives 50 in feet, and 15.24 rounded to 15 in metres.
  return RoundToInt(scale.divisor * perFoot * 0.5);
}

std::wstring kLnParkingWriter::BuildStallPath(const kLnParking& row,
                                              const kParentResources& parents) {
  const olWrap& outline = row.Wrapper();
  const std::vector<olLn>& stalls = row.StallLines();
  std::wstring path;
  // No stall means no last foot to stop the curb at, so the whole outline is used.
  if (stalls.empty()) {
    plotvane::AppendSvgPathData(outline, path);
  } else {
    // The curb up to the last stall's foot, bent through the outline's middle.
    const olArc curb(outline.Qry_StartPoint(), stalls.back().Qry_StartPoint(),
                     outline.Qry_MidPoint());
    plotvane::AppendSvgPathData(curb, path);
  }
  // Any style other than tee falls back to full lines. The curb comes first in either case, and
  // each separator starts with its own move, so the pieces share one path without being joined.
  if (row.StallStyle() != kLnParking::kStyleTee) {
    for (const olLn& stall : stalls) plotvane::AppendSvgPathData(stall, path);
  } else {
    AppendTeeSeparatorPaths(row, TeeSize(parents), path);
  }
  return path;
}

std::int32_t kLnParkingWriter::RotationDegrees(double stallAngle) {
  // Angles are given from a quarter turn, so a stall angle of half pi passes 0 to the conversion.
  return static_cast<std::int16_t>(olStrpWriter::WholeDegrees(stallAngle - 1.5707963267948966));
}

std::wstring kLnParkingWriter::StallTypeText(const kLnParking& row) {
  // Equal width and length still count as standard. A width of 22 with a length of 8 is parallel,
  // and the style then picks between the two kinds.
  if (row.StallWidth() <= row.StallLength()) return L"standard";
  return row.StallStyle() == kLnParking::kStyleTee ? L"parallel2" : L"parallel1";
}

void kLnParkingWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                                 LRect& extents) const {
  const kLnParking* row = AsRow(shape);
  if (row == nullptr) return;
  GrowExtents(extents, shape.Qry_BoundRect());
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"parkingStalls");
  context.WriteShapeStyle(shape, parents);
  // The metadata is set while the group is still the current element, before the writer steps into
  // it.
  context.SetMetadataString(L"separator",
                            row->StallStyle() == kLnParking::kStyleTee ? L"tee" : L"line");
  context.SetMetadataInt(L"width", row->StallWidth());
  context.SetMetadataInt(L"length", row->StallLength());
  context.SetMetadataInt(L"rotation", RotationDegrees(row->StallAngle()));
  context.SetMetadataString(L"type", StallTypeText(*row));

  markup.IntoElem();
  // The outline's writer may add no element. Comparing the keys before and after shows whether it
  // did, so the attributes below can't land on something else.
  const std::size_t before = markup.MainElemKey();
  plotvane::RenderSvg(row->Wrapper(), context, parents, L"core");
  if (const std::size_t after = markup.MainElemKey(); after != 0 && after != before) {
    // The outline stays in the markup as the "core" element but isn't seen; the visible curb is
    // the path written below.
    markup.SetAttrib(L"stroke-opacity", L"0.0");
    markup.SetAttrib(L"fill", L"none");
  }
  // Trimming removes the last piece's closing blank, and a path with nothing in it adds neither of
  // the two elements.
  const std::wstring path = fw::Trim(BuildStallPath(*row, parents));
  if (!path.empty()) {
    SvgAddElement(context, L"path", L"riraPath", L"polyArc");
    markup.SetAttrib(L"d", path);
    markup.SetAttrib(L"fill", L"none");
    // The same data is written a second time with the selection line style, so the selectable
    // shape follows the drawn one exactly.
    SvgAddElement(context, L"path", L"selectable", L"polyArc");
    markup.SetAttrib(L"d", path);
    context.SetSelectionLineStyle();
    markup.SetAttrib(L"fill", L"none");
  }
  markup.OutOfElem();
}

std::wstring kLnParkingWriter::Qry_SvgType(const kShape& /*shape*/) const {
  return L"parkingstalls";
}

}  // namespace plotvane
