// The table of what the model asks of the field-measurement shapes above it.
#include "model/shape/FieldMeasurementHooks.h"

#include <atomic>

#include "foundation/Log.h"

FieldMeasurementHooks& FieldMeasurementHooks::Get() {
  static FieldMeasurementHooks hooks;
  return hooks;
}

bool FieldMeasurementHooks::NearestPoint(const kShape& shape, const SPoint& position,
                                         SPoint& found) {
  const auto nearest = Get().nearestPoint;
  if (nearest != nullptr) return nearest(shape, position, found);
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "FieldMeasurementHooks", "field measurement shapes");
  return false;
}

bool FieldMeasurementHooks::IsNetwork(const kShape& shape) {
  const auto is = Get().isNetwork;
  return is != nullptr && is(shape);
}
