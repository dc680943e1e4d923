// The table of what the model asks of the street above it.
#include "model/shape/StreetHooks.h"

#include "model/shape/Shape.h"

StreetHooks& StreetHooks::Get() {
  static StreetHooks hooks;
  return hooks;
}

bool StreetHooks::IsStreet(const kShape& shape) {
  const auto test = Get().isStreet;
  return test != nullptr && test(shape);
}

void StreetHooks::ApplyTravelLaneWidth(kShape& shape, const kScale& scale) {
  const auto apply = Get().applyTravelLaneWidth;
  if (apply != nullptr) apply(shape, scale);
}
