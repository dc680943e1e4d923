// What the drawing asks of its street layer, which lives in the shape library above the model.
// The shape library installs the answers (RegisterShapeClasses); without them "Streets" is a
// plain layer and every answer below is "nothing".
//
// Contract:
//  - NewLayer gives the street layer of the name built with the scale; null without the hook.
//  - The others act only on a street layer (any other layer is left alone, false answered):
//    BuildCurbReturns rebuilds its curb returns with the scale and "legacyIsect" "true";
//    ApplyTravelLaneWidth gives its streets the default travel-lane width (always, or only while
//    its pending flag is set, which it clears); FindStreetPath appends the layer's and the
//    street's id of the street at the point (within the search size in logical units).
//  - AddRecalcStreets adds the deferred rejoining of the street layer the machine's path starts
//    at; nothing without the hook.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kCmdMachine;
class kLayer;
class kScale;
class SPoint;

struct StreetLayerHooks {
  std::unique_ptr<kLayer> (*newLayer)(const std::wstring& name, const kScale& scale) = nullptr;
  bool (*buildCurbReturns)(kLayer& layer, const kScale& scale) = nullptr;
  bool (*applyTravelLaneWidth)(kLayer& layer, const kScale& scale, bool always) = nullptr;
  bool (*findStreetPath)(const kLayer& layer, const SPoint& point, double searchSize,
                         std::vector<std::uint32_t>& ids) = nullptr;
  void (*addRecalcStreets)(kCmdMachine& machine) = nullptr;

  static StreetLayerHooks& Get();

  [[nodiscard]] static std::unique_ptr<kLayer> NewLayer(const std::wstring& name,
                                                        const kScale& scale);
  static bool BuildCurbReturns(kLayer& layer, const kScale& scale);
  static bool ApplyTravelLaneWidth(kLayer& layer, const kScale& scale, bool always);
  static bool FindStreetPath(const kLayer& layer, const SPoint& point, double searchSize,
                             std::vector<std::uint32_t>& ids);
  static void AddRecalcStreets(kCmdMachine& machine);
};
