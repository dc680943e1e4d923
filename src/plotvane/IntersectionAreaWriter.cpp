// The crossing area's writer: its entry in the street's components document, its metric key and
// the median end caps where a median's stripes stop at the crossing.
#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/style/ViColor.h"
#include "plotvane/ColorText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/Number.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/SCInt.h"

namespace plotvane {

namespace {

// The side kind of a double stripe.
constexpr std::uint16_t kDoubleStripe = 3;

// Null when the component is of another class; callers must test for it before use.
const kSCInt* AsArea(const kStComp& component) { return dynamic_cast<const kSCInt*>(&component); }

std::wstring PointText(const SPoint& point) {
  return IntegerText(point.x) + L"," + IntegerText(point.y);
}

// The path writer appends to the string it is given, so it starts from an empty one here.
std::wstring BoundaryPath(const olLn& boundary) {
  std::wstring path;
  plotvane::AppendSvgPathData(boundary, path);
  return path;
}

}  // namespace

// The base class writes first, and the crossing's own attributes follow in the same document. A
// component of another class keeps just what the base wrote.
void kSCIntWriter::WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const {
  kStCompWriter::WriteComponentXml(component, components);
  const kSCInt* area = AsArea(component);
  if (area == nullptr) return;
  SetIntAttrib(components, L"startB1key", area->firstIds[0]);
  SetIntAttrib(components, L"startB2key", area->firstIds[1]);
  SetIntAttrib(components, L"stopB1key", area->secondIds[0]);
  SetIntAttrib(components, L"stopB2key", area->secondIds[1]);
  SetIntAttrib(components, L"intLocation", area->endKind);
  // The stored value is a number; a nonzero one is written as true.
  SetBoolAttrib(components, L"suppressStripes", area->suppressStripes != 0);
  SetBoolAttrib(components, L"stripeVisibilityAuto",
                area->Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagAutoSuppress) != 0);
  SetBoolAttrib(components, L"medianEndCapAuto",
                area->Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagMade) != 0);
  SetStringAttrib(components, L"border1", BoundaryPath(area->firstBoundary));
  SetStringAttrib(components, L"border2", BoundaryPath(area->secondBoundary));
}

void kSCIntWriter::AddMetricKeys(const kStComp& component, const kStrt& /*owner*/,
                                 std::wstring_view ownerType,
                                 std::vector<std::wstring>& keys) const {
  const kSCInt* area = AsArea(component);
  if (area == nullptr || area->suppressStripes != 0) return;
  keys.push_back(L"/*/" + std::wstring(ownerType) + L"/showStripesInIntersection");
}

// One cubic curve: start, two control points, end. The points (0,0), (0,10), (20,10), (20,0) give
// "M0,0 C0,10 20,10 20,0". The vector must hold at least four points; WriteEndCap checks this
// before calling.
std::wstring kSCIntWriter::EndCapPath(const std::vector<SPoint>& points) {
  return L"M" + PointText(points[0]) + L" C" + PointText(points[1]) + L" " + PointText(points[2]) +
         L" " + PointText(points[3]);
}

void kSCIntWriter::WriteEndCap(const kSCInt& area, SvgWriteContext& context,
                               const std::vector<SPoint>& points, std::uint16_t kind,
                               std::int32_t lineWeight) {
  // The cap is a single cubic curve, so a list without exactly four points draws nothing, and
  // neither does stripe kind 0. No group has been opened yet, so nothing empty is left in the
  // markup.
  if (points.size() != 4 || kind == 0) return;
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"medianEndcap");
  markup.IntoElem();
  // Built once because the core and the separator must follow exactly the same curve.
  const std::wstring path = EndCapPath(points);
  SvgAddElementWithRole(context, L"path", L"visibleCore");
  markup.SetAttrib(L"d", path);
  markup.SetAttrib(L"fill", L"none");
  // Without a line weight, or for another stripe kind, the core gets no stroke width of its own
  // and no separator follows.
  if (lineWeight != 0 && kind == kDoubleStripe) {
    // The core spans both stripes and the gap, two and a half weights: weight 20 gives 10 + 40 =
    // 50. The separator of 10 then leaves a stripe of 20 on either side. Both places round weight
    // / 2 alike, so weight 15 gives 37 and 7, and the stripes stay 15 wide.
    SvgSetNumberAttrib(context, L"stroke-width", lineWeight / 2 + 2 * lineWeight);
    markup.SetAttrib(L"stroke-linecap", L"butt");
    // Must come after the core: SVG paints later elements on top, and this white line is what
    // splits the wide stroke in two.
    SvgAddElementWithRole(context, L"path", L"separator");
    markup.SetAttrib(L"d", path);
    SvgSetNumberAttrib(context, L"stroke-width", lineWeight / 2);
    markup.SetAttrib(L"stroke", viColorWriter::ToSvgColor(viColor(viColor::kWhite, 0)));
    markup.SetAttrib(L"fill", L"none");
  }
  // Back to the group before the metadata is set, so that version and key are written with the
  // group current and not one of its paths.
  markup.OutOfElem();
  context.SetMetadataInt(L"version", plotvane::Qry_SvgVersion(area));
  context.SetMetadataInt(L"key", area.Qry_Id());
}

void kSCIntWriter::RenderEndCapsSvg(const kSCInt& area, SvgWriteContext& context,
                                    kParentResources& parents, std::wstring_view /*role*/) {
  // Without this flag the crossing gets no caps, whatever points and styles it holds.
  if (area.Qry_Flag(kSCInt::kFlagWord, kSCInt::kFlagMade) == 0) return;
  const std::int32_t weight = GetEffectiveLineWidth(parents);
  // The two sides share the weight but are judged separately, so one cap can appear without the
  // other.
  WriteEndCap(area, context, area.firstSideEnds, area.firstEndStyle, weight);
  WriteEndCap(area, context, area.secondSideEnds, area.secondEndStyle, weight);
}

}  // namespace plotvane
