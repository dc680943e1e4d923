// The table of what the model asks of the street above it.
#include "model/shape/StreetHooks.h"

#include "model/shape/Shape.h"

// The one table is built on the first call, so hooks can be installed even during static
// initialisation. Installers write through the returned reference, and no lock guards those writes
// against calls running at the same time.
StreetHooks& StreetHooks::Get() {
  static StreetHooks hooks;
  return hooks;
}

// Like the other wrappers, this copies the pointer first, so the null test and the call use the
// same hook.
bool StreetHooks::IsStreet(const kShape& shape) {
  const auto test = Get().isStreet;
  return test != nullptr && test(shape);
}

void StreetHooks::ApplyTravelLaneWidth(kShape& shape, const kScale& scale) {
  const auto apply = Get().applyTravelLaneWidth;
  if (apply != nullptr) apply(shape, scale);
}

// The caller owns the new street and has to handle null.
std::unique_ptr<kShape> StreetHooks::NewStreet(const SPoint& start, const SPoint& end,
                                               const kScale& scale, int laneCount,
                                               std::int32_t laneWidth, bool withShoulders,
                                               std::int32_t shoulderWidth) {
  const auto make = Get().newStreet;
  return make != nullptr
             ? make(start, end, scale, laneCount, laneWidth, withShoulders, shoulderWidth)
             : nullptr;
}

void StreetHooks::LayoutComponents(kShape& shape) {
  const auto layout = Get().layoutComponents;
  if (layout != nullptr) layout(shape);
}

bool StreetHooks::ContainsPoint(const kShape& shape, const SPoint& point) {
  const auto contains = Get().containsPoint;
  return contains != nullptr && contains(shape, point);
}

// The short circuit keeps angle untouched without a hook, so callers can preset a fallback
// direction.
bool StreetHooks::AutoRotationAt(const kShape& shape, const SPoint& point, double& angle) {
  const auto rotation = Get().autoRotationAt;
  return rotation != nullptr && rotation(shape, point, angle);
}

std::int32_t StreetHooks::TotalRegionWidth(const kShape& shape) {
  const auto width = Get().totalRegionWidth;
  return width != nullptr ? width(shape) : 0;
}

const outlineFigure* StreetHooks::Profile(const kShape& shape) {
  const auto profile = Get().profile;
  return profile != nullptr ? profile(shape) : nullptr;
}

// Without the hook neither border is written, so read them only after a true result.
bool StreetHooks::Borders(const kShape& shape, Border& first, Border& last) {
  const auto borders = Get().borders;
  return borders != nullptr && borders(shape, first, last);
}
