// What the model asks of the street, which lives in the shape library above it. The shape
// library installs the answers (RegisterShapeClasses); without them no shape is a street (none
// can be loaded or made) and nothing changes.
#pragma once

class kScale;
class kShape;

struct StreetHooks {
  // The shape is a street.
  bool (*isStreet)(const kShape& shape) = nullptr;
  // A street's travel lanes take the "StreetDefaults" "TravelLaneWidth" length read through the
  // scale; a setting that reads as no length changes nothing, nor does any other shape.
  void (*applyTravelLaneWidth)(kShape& shape, const kScale& scale) = nullptr;

  static StreetHooks& Get();

  // False without the hook.
  [[nodiscard]] static bool IsStreet(const kShape& shape);
  // The installed answer; nothing without it.
  static void ApplyTravelLaneWidth(kShape& shape, const kScale& scale);
};
