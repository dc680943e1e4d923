// The table of what the model asks of the field-measurement shapes above it.
#include "model/shape/FieldMeasurementHooks.h"

FieldMeasurementHooks& FieldMeasurementHooks::Get() {
  static FieldMeasurementHooks hooks;
  return hooks;
}

bool FieldMeasurementHooks::NearestPoint(const kShape& shape, const SPoint& position,
                                         SPoint& found) {
  const auto nearest = Get().nearestPoint;
  return nearest != nullptr && nearest(shape, position, found);
}

bool FieldMeasurementHooks::IsNetwork(const kShape& shape) {
  const auto is = Get().isNetwork;
  return is != nullptr && is(shape);
}
