#include "shapes/streets/StrtHooks.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "model/scale/Scale.h"
#include "model/shape/StreetHooks.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StCompColl.h"
#include "shapes/streets/Strt.h"

namespace street_hooks {
namespace {

// The street tools' start: two lanes between shoulders.
constexpr int kToolLaneCount = 2;
const SPoint kToolStart(0, 0);
const SPoint kToolEnd(5, 0);
// Logical units when a width setting does not read.
constexpr std::int32_t kWidthFallback = 50;

std::int32_t ReadLength(const kScale& scale, const setting::TextSetting& length) {
  return scale.ReadLengthSetting(length.section, length.key, length.defaultValue, kWidthFallback);
}

std::unique_ptr<kShape> NewForTool(const kScale& scale) {
  return std::make_unique<kStrt>(kToolStart, kToolEnd, scale, kToolLaneCount,
                                 ReadLength(scale, setting::kTravelLaneWidth), true,
                                 ReadLength(scale, setting::kShoulderWidth));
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

std::int32_t TotalRegionWidth(const kShape& shape) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  return street != nullptr ? street->Qry_TotalRegionWidth() : 0;
}

const outlineFigure* Profile(const kShape& shape) {
  const auto* street = dynamic_cast<const kStrt*>(&shape);
  return street != nullptr ? &street->Profile() : nullptr;
}

StreetHooks::Border BorderOf(const kSCStrp& stripe) {
  return {&stripe.MainLine().Qry_Figure(), &stripe.MainLine()};
}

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

}  // namespace

void Install(StreetHooks& hooks) {
  hooks.newForTool = &NewForTool;
  hooks.layoutComponents = &LayoutComponents;
  hooks.containsPoint = &ContainsPoint;
  hooks.autoRotationAt = &AutoRotationAt;
  hooks.totalRegionWidth = &TotalRegionWidth;
  hooks.profile = &Profile;
  hooks.borders = &Borders;
}

}  // namespace street_hooks
