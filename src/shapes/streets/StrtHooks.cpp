/*
 * Connects the street classes to two tables of function pointers, through which callers work with
 * streets while holding only a kShape or a kLayer. Install fills the shape table and InstallLayer
 * the layer table; the entries keep no state of their own. Functions given an existing shape or
 * layer first cast it to the street type and then forward the call. An object of another type is
 * no error: it yields false, zero or null, or is left alone.
 */
#include "shapes/streets/StrtHooks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/drawing/StreetLayerHooks.h"
#include "model/shape/StreetHooks.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/StreetEdit.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"

namespace street_hooks {
namespace {

std::unique_ptr<kShape> NewStreet(const SPoint& start, const SPoint& end, const kScale& scale,
                                  int laneCount, std::int32_t laneWidth, bool withShoulders,
                                  std::int32_t shoulderWidth) {
  return std::make_unique<kStrt>(start, end, scale, laneCount, laneWidth, withShoulders,
                                 shoulderWidth);
}

void LayoutComponents(kShape& shape) {
  if (auto* street = dynamic_cast<kStrt*>(&shape)) street->LayoutComponents();
}

bool ContainsPoint(const kShape& shape, const SPoint& point) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  return street != nullptr && street->Qry_ContainsPoint(point);
}

bool AutoRotationAt(const kShape& shape, const SPoint& point, double& angle) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  return street != nullptr && street->Qry_AutoRotationAt(point, angle);
}

// Zero also stands for a shape that is not a street, so the result alone does not tell the two
// cases apart.
std::int32_t TotalRegionWidth(const kShape& shape) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  return street != nullptr ? street->Qry_TotalRegionWidth() : 0;
}

// Hands out an address and not a copy, so the caller must not delete it.
const outlineFigure* Profile(const kShape& shape) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  return street != nullptr ? &street->Profile() : nullptr;
}

// Both pointers lead to the stripe's own line, so a Border must not be used after its stripe is
// gone.
StreetHooks::Border BorderOf(const kSCStrp& stripe) {
  return {&stripe.MainLine().Qry_Figure(), &stripe.MainLine()};
}

// Two different stripes are required. With three collected, the first and third are reported; with
// one or none the result is false and both outputs keep their old values.
bool Borders(const kShape& shape, StreetHooks::Border& first, StreetHooks::Border& last) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  if (street == nullptr) return false;
  std::vector<kSCStrp*> stripes;
  street->Components().CollectStripes(stripes);
  if (stripes.size() < 2) return false;
  first = BorderOf(*stripes.front());
  last = BorderOf(*stripes.back());
  return true;
}

std::unique_ptr<kLayer> NewLayer(const std::wstring& name, const kScale& scale) {
  return std::make_unique<kStrtLayer>(name, scale);
}

// True means that the layer was a street layer and the rebuild was called; it says nothing about
// how many curb returns came out.
bool BuildCurbReturns(kLayer& layer, const kScale& scale) {
  auto* streets = dynamic_cast<kStrtLayer*>(&layer);
  if (streets == nullptr) return false;
  streets->BuildCurbReturns(scale, {{L"legacyIsect", L"true"}});
  return true;
}

// As with the curb returns, the result reports the layer's type and not whether a width changed.
bool ApplyLaneWidth(kLayer& layer, const kScale& scale, bool always) {
  auto* streets = dynamic_cast<kStrtLayer*>(&layer);
  if (streets == nullptr) return false;
  streets->ApplyTravelLaneWidth(scale, always);
  return true;
}

bool FindStreetPath(const kLayer& layer, const SPoint& point, double searchSize,
                    std::vector<std::uint32_t>& ids) {
  const auto* streets = dynamic_cast<const kStrtLayer*>(&layer);
  // The cast is tested first, so for another kind of layer ids is left as the caller passed it.
  return streets != nullptr && streets->FindStreetPath(point, searchSize, ids);
}

}  // namespace

void InstallLayer(StreetLayerHooks& hooks) {
  hooks.newLayer = &NewLayer;
  hooks.buildCurbReturns = &BuildCurbReturns;
  hooks.applyTravelLaneWidth = &ApplyLaneWidth;
  hooks.findStreetPath = &FindStreetPath;
  // This entry needs no cast, so it points straight at the function that Ntfy_dragEnd also calls.
  hooks.addRecalcStreets = &street_edit::AddRecalcStreets;
}

// Assigns these seven entries and touches no others in the table.
void Install(StreetHooks& hooks) {
  hooks.newStreet = &NewStreet;
  hooks.layoutComponents = &LayoutComponents;
  hooks.containsPoint = &ContainsPoint;
  hooks.autoRotationAt = &AutoRotationAt;
  hooks.totalRegionWidth = &TotalRegionWidth;
  hooks.profile = &Profile;
  hooks.borders = &Borders;
}

}  // namespace street_hooks
