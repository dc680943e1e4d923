// The table of what the model asks of the crater above it.
#include "model/shape/CraterHooks.h"

#include <atomic>

#include "foundation/Log.h"
#include "model/shape/Shape.h"

CraterHooks& CraterHooks::Get() {
  static CraterHooks hooks;
  return hooks;
}

std::unique_ptr<kShape> CraterHooks::NewToolCrater(kDrawing* drawing) {
  const auto make = Get().toolCrater;
  if (make != nullptr) return make(drawing);
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "CraterHooks", "craters");
  return nullptr;
}
