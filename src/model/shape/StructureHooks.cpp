// The table of what the model asks of the structure above it.
#include "model/shape/StructureHooks.h"

#include <atomic>

#include "foundation/Log.h"
#include "model/shape/Shape.h"

// Forwards the model's requests for structures and circuits through function pointers held in one
// process-wide object, which Get() creates on first use. The pointers start out null. Each request
// reads its pointer when it is called, so an answer installed later takes effect from the next
// call on.
StructureHooks& StructureHooks::Get() {
  static StructureHooks hooks;
  return hooks;
}

std::unique_ptr<kShape> StructureHooks::NewFromVertices(const std::vector<SPoint>& vertices,
                                                        std::int32_t wallWidth) {
  const auto make = Get().fromVertices;
  if (make != nullptr) return make(vertices, wallWidth);
  // Each factory has its own flag, so a message for NewFromVertices does not use up the one for
  // NewEmpty.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "StructureHooks", "structures");
  return nullptr;
}

std::unique_ptr<kShape> StructureHooks::NewEmpty(std::int32_t wallWidth) {
  const auto make = Get().empty;
  if (make != nullptr) return make(wallWidth);
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "StructureHooks", "structures");
  return nullptr;
}

bool StructureHooks::IsStructure(const kShape& shape) {
  const auto test = Get().isStructure;
  return test != nullptr && test(shape);
}

std::unique_ptr<kShape> StructureHooks::NewEmptyCircuit() {
  const auto make = Get().emptyCircuit;
  if (make != nullptr) return make();
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "StructureHooks", "circuits");
  return nullptr;
}
