// Fuzz target of the form item records inside a shape collection, the way a form page's layer
// holds them: the first byte chooses the compressed collection record (even) or the members
// record (odd) over the rest, with the model's and the form items' classes known. Every member
// that reads is cloned (a bare base shape has no copy of its own, and copies of a collection pass
// over it); the collection is stored, and what was stored must read again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "forms/FormClasses.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "ShapeCollRecord.h"
#include "model/coll/ShapeColl.h"
#include "model/shape/Shape.h"

namespace {

bool LoadRecord(kShapeColl& coll, std::span<const std::uint8_t> bytes, bool members) {
  return LoadShapeCollRecord(coll, bytes, members, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterModelClasses();
  RegisterFormClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool members = (data[0] & 1) != 0;
  kShapeColl coll;
  if (!LoadRecord(coll, std::span(data + 1, size - 1), members)) return 0;
  for (const auto& member : coll.Members()) {
    const std::unique_ptr<kShape> clone = member->Clone(nullptr);
    if (!clone && member->GetRuntimeClass() == FW_RUNTIME_CLASS(kShape)) continue;
    if (!clone || clone->GetRuntimeClass() != member->GetRuntimeClass()) __builtin_trap();
  }
  const std::unique_ptr<GlobalBlock> stored = coll.StoreToMemory();
  kShapeColl again;
  if (!LoadRecord(again, *stored, true)) __builtin_trap();
  if (again.GetCount() != coll.GetCount()) __builtin_trap();
  return 0;
}
