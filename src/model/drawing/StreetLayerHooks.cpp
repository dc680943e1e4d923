// The table of what the drawing asks of its street layer.
#include "model/drawing/StreetLayerHooks.h"

#include "model/drawing/Layer.h"

// Passes the drawing's requests on to function pointers held in one table for the whole program.
// Get makes the table on its first call with every pointer null, and the other methods look their
// pointer up anew each time, so a hook counts from the moment it is set.
StreetLayerHooks& StreetLayerHooks::Get() {
  static StreetLayerHooks hooks;
  return hooks;
}

std::unique_ptr<kLayer> StreetLayerHooks::NewLayer(const std::wstring& name, const kScale& scale) {
  const auto make = Get().newLayer;
  return make != nullptr ? make(name, scale) : nullptr;
}

bool StreetLayerHooks::BuildCurbReturns(kLayer& layer, const kScale& scale) {
  const auto build = Get().buildCurbReturns;
  // The null test runs first; a caller cannot tell a missing hook from one that answered false.
  return build != nullptr && build(layer, scale);
}

bool StreetLayerHooks::ApplyTravelLaneWidth(kLayer& layer, const kScale& scale, bool always) {
  const auto apply = Get().applyTravelLaneWidth;
  return apply != nullptr && apply(layer, scale, always);
}

bool StreetLayerHooks::FindStreetPath(const kLayer& layer, const SPoint& point, double searchSize,
                                      std::vector<std::uint32_t>& ids) {
  const auto find = Get().findStreetPath;
  return find != nullptr && find(layer, point, searchSize, ids);
}

void StreetLayerHooks::AddRecalcStreets(kCmdMachine& machine) {
  const auto add = Get().addRecalcStreets;
  if (add != nullptr) add(machine);
}
