// The triangulation network's and the reference point's writers.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/FmWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/fm/MarkerTrPt.h"
#include "shapes/fm/RefPt.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"

namespace plotvane {

namespace {

// Turns a triangulation network into one markup group: metadata that describes its points, a child
// group of reference points and a child group of located markers. kTriangNetWriter leads; it hands
// each reference point to kRefPtWriter but draws the markers itself. Both writers share the markup
// document held by the context, where an attribute goes to the element at the current position, so
// attributes must be set before IntoElem and each IntoElem needs its OutOfElem. Symbol sizes are
// whole-number fractions of the larger side of the extents, so the same extents must reach both
// writers.
constexpr std::int32_t kBlue = 0xFF0000;

// Expects top and right to be the larger values: left 0, right 1100, top 600 and bottom 0 give
// 1100.
std::int32_t SizeBase(const LRect& extents) {
  return std::max(extents.top - extents.bottom, extents.right - extents.left);
}

std::wstring PointText(const SPoint& p) {
  return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
}

// stroke, fill, stroke-width, stroke-opacity, transform, x and the negated y of the anchor.
void SetLabelAttributes(SvgWriteContext& context, const SPoint& anchor) {
  fw::XmlDocument& markup = context.Markup();
  const std::wstring black = viColorWriter::ToSvgColor(viColor(0, 0));
  markup.SetAttrib(L"stroke", black);
  markup.SetAttrib(L"fill", black);
  markup.SetAttrib(L"stroke-width", L"0");
  markup.SetAttrib(L"stroke-opacity", L"0");
  // The flip also negates the y coordinate, which is why y is written negated below: an anchor at
  // y 50 is written as -50 and lands on 50 again. Change both or neither.
  markup.SetAttrib(L"transform", L"scale(1,-1)");
  SvgSetNumberAttrib(context, L"x", anchor.x);
  SvgSetNumberAttrib(context, L"y", -anchor.y);
}

std::wstring NetworkColour(const kTriangNet& net) {
  viColor colour;
  // A style without a line colour falls back to kBlue.
  if (!net.GetStyle().Qry_LineColor(colour)) colour = viColor(kBlue, 0);
  return viColorWriter::ToSvgColor(colour);
}

// The first member of the list with the id, when it is a reference point.
const kRefPt* RefPtById(const kTriangNet& net, std::int32_t id) {
  // Null stands both for an id that no member has and for a first match of another class. The
  // pointer is borrowed from the network.
  for (const auto& member : net.RefPts().Members()) {
    if (member->GetId() == id) return dynamic_cast<const kRefPt*>(member.get());
  }
  return nullptr;
}

// Builds both arrays in a document of its own and returns them as two strings, reference points
// first. An array without items is still returned as an element.
std::vector<std::wstring> PointsDescription(const kTriangNet& net, const kScale& scale) {
  fw::XmlDocument doc;
  doc.AddElem(L"points");
  doc.IntoElem();
  doc.AddElem(L"triangnetrefpts");
  doc.SetAttrib(L"type", L"array");
  doc.IntoElem();
  std::vector<kRefPt*> points;
  net.CollectRefPts(points);
  for (const kRefPt* point : points) {
    doc.AddElem(L"item");
    SetStringAttrib(doc, L"ptRef", PointText(point->Position()));
    SetStringAttrib(doc, L"refPtLabel", point->Name());
  }
  doc.OutOfElem();
  doc.AddElem(L"triangnetmeaspts");
  doc.SetAttrib(L"type", L"array");
  doc.IntoElem();
  std::vector<kMarkerTrPt*> markers;
  net.CollectMarkers(markers);
  for (kMarkerTrPt* marker : markers) {
    const kRefPt* first = RefPtById(net, marker->RefPt1());
    const kRefPt* second = RefPtById(net, marker->RefPt2());
    // A marker needs both of its reference points to be described here. Drawing depends on Locate
    // instead, so the two lists are filtered separately.
    if (first == nullptr || second == nullptr) continue;
    doc.AddElem(L"item");
    SetStringAttrib(doc, L"id", marker->Name());
    SetStringAttrib(doc, L"description", marker->Description());
    SetStringAttrib(doc, L"pt1", first->Name());
    SetStringAttrib(doc, L"pt2", second->Name());
    SetNumberAttrib(doc, L"distance1",
                    MetresToLu(marker->Distance1(), scale.realUnit, scale.divisor), 2);
    SetNumberAttrib(doc, L"distance2",
                    MetresToLu(marker->Distance2(), scale.realUnit, scale.divisor), 2);
    SetStringAttrib(
        doc, L"direction",
        marker->Qry_Flag(kMarkerTrPt::kFlagWord, kMarkerTrPt::kFlagLeftSide) != 0 ? L"1" : L"2");
  }
  doc.OutOfElem();
  doc.OutOfElem();
  // The two arrays without the wrapper.
  std::vector<std::wstring> fragments;
  // Goes back to the start, stands on the wrapper and steps inside, so that the loop below
  // collects the wrapper's children and not the wrapper itself.
  doc.ResetPos();
  (void)doc.FindElem();
  doc.IntoElem();
  while (doc.FindElem()) fragments.push_back(doc.GetSubDoc());
  return fragments;
}

}  // namespace

// Centre 100,200 with e 5 gives "M95,200 L105,200 M100,205 L100,195 ".
std::wstring CrosshairPath(const SPoint& c, std::int32_t e) {
  const auto n = [](std::int32_t v) { return std::to_wstring(v); };
  return L"M" + n(c.x - e) + L"," + n(c.y) + L" L" + n(c.x + e) + L"," + n(c.y) + L" M" + n(c.x) +
         L"," + n(c.y + e) + L" L" + n(c.x) + L"," + n(c.y - e) + L" ";
}

// The factor k is the number of real units in a metre, and the divisor is the number of logical
// units in a real unit. With a real unit of 0.3048 metres and a divisor of 100, 3.048 metres
// become 10 units and then 1000.
std::int32_t MetresToLu(double metres, std::int32_t realUnit, std::int32_t divisor) {
  const double k = realUnit == kScale::kRealMetre ? 1.0
                                                  : kScale::MetresPerUnit(kScale::kRealMetre) /
                                                        kScale::MetresPerUnit(realUnit);
  return RoundToInt(metres * k * divisor);
}

std::wstring kTriangNetWriter::Qry_SvgType(const kShape& /*shape*/) const {
  return L"triangulationnetwork";
}

void kTriangNetWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                                 LRect& extents) const {
  auto* net = dynamic_cast<kTriangNet*>(&shape);
  if (net == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  // Integer division throughout: m 11000 gives font size v 100 and cross half length f 50, while m
  // below 110 gives 0 for both.
  const std::int32_t m = SizeBase(extents);
  const std::int32_t v = m / 110;
  const std::int32_t f = v / 2;
  SvgAddElement(context, L"g", L"triangNetBaseShape", L"triangulationNetwork");
  context.WriteShapeStyle(*net, parents);
  markup.SetAttrib(L"font-size", std::to_wstring(v));
  context.SetMetadataInt(L"version", Qry_SvgVersion(*net));
  const kScale scale = parents.drawing != nullptr ? parents.drawing->Qry_Scale() : kScale();
  for (const std::wstring& fragment : PointsDescription(*net, scale)) {
    context.SetMetadataXml(fragment);
  }
  const std::wstring colour = NetworkColour(*net);
  markup.IntoElem();
  SvgAddElementWithRole(context, L"g", L"triangNetRefPts");
  // Set on the group so that circles and crosses inherit it; the labels override it with their own
  // black.
  markup.SetAttrib(L"stroke", colour);
  markup.IntoElem();
  const kRefPtWriter pointWriter;
  std::vector<kRefPt*> points;
  net->CollectRefPts(points);
  for (kRefPt* point : points) {
    // The point is on the parent chain only while its writer runs. Without the matching pop it
    // would remain there as a parent of whatever is rendered next.
    parents.parents.push_back(point);
    pointWriter.RenderSvg(*point, context, parents, extents);
    parents.parents.pop_back();
  }
  markup.OutOfElem();
  SvgAddElementWithRole(context, L"g", L"triangNetMeasPts");
  markup.SetAttrib(L"stroke", colour);
  markup.IntoElem();
  std::vector<kMarkerTrPt*> markers;
  net->CollectMarkers(markers);
  for (const kMarkerTrPt* marker : markers) {
    SPoint p;
    // Tested before the marker's group is added, so a marker that cannot be located leaves no
    // empty group behind.
    if (!marker->Locate(*net, p)) continue;
    markup.AddElem(L"g");
    markup.IntoElem();
    markup.AddElem(L"path");
    markup.SetAttrib(L"d", CrosshairPath(p, f));
    markup.AddElem(L"text", marker->Name());
    // With v 100 and f 50 the anchor's y is 30 less than the marker's.
    SetLabelAttributes(context, SPoint(p.x, p.y - f + v / 5));
    markup.OutOfElem();
  }
  markup.OutOfElem();
  markup.OutOfElem();
}

void kRefPtWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& /*parents*/,
                             LRect& extents) const {
  const auto* point = dynamic_cast<const kRefPt*>(&shape);
  if (point == nullptr) return;
  fw::XmlDocument& markup = context.Markup();
  // These match the network's marker sizes: m 11000 gives e 50, equal to f there, and m / 550 is
  // 20, equal to v / 5. Change them together to keep crosses and labels alike. The circle's radius
  // r is then 33.
  const std::int32_t m = SizeBase(extents);
  const std::int32_t e = m / 220;
  const std::int32_t r = m / 330;
  const SPoint& p = point->Position();
  SvgAddElementWithAgent(context, L"g", L"referencePoint");
  markup.IntoElem();
  SvgAddElementWithRole(context, L"circle", L"circle");
  SvgSetNumberAttrib(context, L"cx", p.x);
  SvgSetNumberAttrib(context, L"cy", p.y);
  SvgSetNumberAttrib(context, L"r", r);
  SvgAddElementWithRole(context, L"path", L"crosshair");
  markup.SetAttrib(L"d", CrosshairPath(p, e));
  markup.AddElem(L"text", point->Name());
  SvgSetRole(context, L"text");
  SetLabelAttributes(context, SPoint(p.x, p.y - e + m / 550));
  markup.OutOfElem();
}

}  // namespace plotvane
