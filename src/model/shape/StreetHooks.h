// What the model asks of the street, which lives in the shape library above it. The shape
// library installs the answers (RegisterShapeClasses); without them no shape is a street (none
// can be loaded or made) and nothing changes.
#pragma once

#include <cstdint>
#include <memory>

class kScale;
class kShape;
class outlineFigure;
class SPoint;

struct StreetHooks {
  // A street edge: the figure lines are crossed with and the line figure its sideways points
  // and its trace are taken from.
  struct Border {
    const outlineFigure* outline = nullptr;
    const outlineFigure* line = nullptr;
  };

  // The shape is a street.
  bool (*isStreet)(const kShape& shape) = nullptr;
  // A street's travel lanes take the "StreetDefaults" "TravelLaneWidth" length read through the
  // scale; a setting that reads as no length changes nothing, nor does any other shape.
  void (*applyTravelLaneWidth)(kShape& shape, const kScale& scale) = nullptr;
  // A new straight street from start to end: the lanes (at least one) of the lane width, with
  // or without shoulders of the shoulder width, each between stripes.
  std::unique_ptr<kShape> (*newStreet)(const SPoint& start, const SPoint& end, const kScale& scale,
                                       int laneCount, std::int32_t laneWidth, bool withShoulders,
                                       std::int32_t shoulderWidth) = nullptr;
  // A street lays its components out again; any other shape is left alone.
  void (*layoutComponents)(kShape& shape) = nullptr;
  // The point lies inside the street.
  bool (*containsPoint)(const kShape& shape, const SPoint& point) = nullptr;
  // The direction (radians) a symbol placed at the point turns to along the street.
  bool (*autoRotationAt)(const kShape& shape, const SPoint& point, double& angle) = nullptr;
  // The sum of the street's component widths.
  std::int32_t (*totalRegionWidth)(const kShape& shape) = nullptr;
  // The street's own figure (its profile).
  const outlineFigure* (*profile)(const kShape& shape) = nullptr;
  // The first and the last stripe of the street; false without both.
  bool (*borders)(const kShape& shape, Border& first, Border& last) = nullptr;

  static StreetHooks& Get();

  // False without the hook.
  [[nodiscard]] static bool IsStreet(const kShape& shape);
  // The installed answer; nothing without it.
  static void ApplyTravelLaneWidth(kShape& shape, const kScale& scale);
  // Null without the hook.
  [[nodiscard]] static std::unique_ptr<kShape> NewStreet(const SPoint& start, const SPoint& end,
                                                         const kScale& scale, int laneCount,
                                                         std::int32_t laneWidth, bool withShoulders,
                                                         std::int32_t shoulderWidth);
  // Nothing without the hook.
  static void LayoutComponents(kShape& shape);
  // False without the hook or for any other shape.
  [[nodiscard]] static bool ContainsPoint(const kShape& shape, const SPoint& point);
  // False without the hook or for any other shape; the angle is then left as it was.
  static bool AutoRotationAt(const kShape& shape, const SPoint& point, double& angle);
  // 0 without the hook or for any other shape.
  [[nodiscard]] static std::int32_t TotalRegionWidth(const kShape& shape);
  // Null without the hook or for any other shape.
  [[nodiscard]] static const outlineFigure* Profile(const kShape& shape);
  // False without the hook, for any other shape or a street without two stripes.
  static bool Borders(const kShape& shape, Border& first, Border& last);
};
