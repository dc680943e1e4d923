// The writers of a street's regions: the entry of every region, the lane's type, and the
// metric keys of lanes and shoulders.
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/Strt.h"

namespace plotvane {

namespace {

// The region's travel direction as text.
constexpr std::uint16_t kPropTravelDir = 5201;

}  // namespace

// ---- kSCRgn ----

void kSCRgnWriter::WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const {
  // The base writes first and before the type test, so the region's attributes are added to the
  // same entry and a component of another type keeps just the base ones.
  kStCompWriter::WriteComponentXml(component, components);
  const auto* region = dynamic_cast<const kSCRgn*>(&component);
  if (region == nullptr) return;
  SetIntAttrib(components, L"width", region->Qry_Width());
  std::wstring profile;
  // The path data comes from the region's outline; without any, "profile" is left out. "travelDir"
  // is left out likewise when the property is empty.
  AppendSvgPathData(region->Qry_Outline().Qry_Figure(), profile);
  if (!profile.empty()) SetTrimmedStringAttrib(components, L"profile", profile);
  const std::wstring travelDir = region->Qry_Property(kPropTravelDir);
  if (!travelDir.empty()) SetStringAttrib(components, L"travelDir", travelDir);
}

void kSCRgnWriter::RenderAxisSvg(const kSCRgn& region, SvgWriteContext& context,
                                 kParentResources& parents) {
  plotvane::RenderSvg(region.Qry_Outline(), context, parents, L"regionAxis");
}

// ---- kSCLane ----

void kSCLaneWriter::WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const {
  // The region writer fills the entry first; the lane adds one attribute, 1 for a bike lane and 0
  // for every other lane.
  kSCRgnWriter::WriteComponentXml(component, components);
  const auto* lane = dynamic_cast<const kSCLane*>(&component);
  if (lane == nullptr) return;
  SetIntAttrib(components, L"laneType", lane->Qry_IsBikeLane() ? 1 : 0);
}

// A lane gives at most one key. The bike test comes first, so a bike lane of unusual width counts
// as a bike lane alone. Otherwise the width is compared with the street's: 550 in a street of 600
// gives the width key, 600 gives none.
void kSCLaneWriter::AddMetricKeys(const kStComp& component, const kStrt& owner,
                                  std::wstring_view ownerType,
                                  std::vector<std::wstring>& keys) const {
  const auto* lane = dynamic_cast<const kSCLane*>(&component);
  if (lane == nullptr) return;
  const std::wstring type = L"/*/" + std::wstring(ownerType);
  if (lane->Qry_IsBikeLane()) {
    keys.push_back(type + L"/lane/custom/type/bike");
  } else if (lane->Qry_Width() != owner.Qry_LaneWidth()) {
    keys.push_back(type + L"/lane/custom/width");
  }
}

// ---- kSCShldr ----

void kSCShldrWriter::AddMetricKeys(const kStComp& /*component*/, const kStrt& /*owner*/,
                                   std::wstring_view ownerType,
                                   std::vector<std::wstring>& keys) const {
  // Every shoulder gives this key, whatever its width; neither the component nor the owner is
  // looked at.
  keys.push_back(L"/*/" + std::wstring(ownerType) + L"/lane/custom/type/shoulder");
}

}  // namespace plotvane
