// Fuzz target of the circuit's records: the first byte picks the wire, the element, the inline
// element or the whole circuit, the rest is its record. What loads must store a record that loads
// again and stores the same; a loaded shape answers its bounds and hits, is copied, moved, turned
// and transformed, and a loaded circuit takes a snapshot back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/circuit/CeInline.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"

namespace {

template <typename T>
void Exercise(std::span<const std::uint8_t> bytes) {
  T shape;
  if (!fuzz::LoadRecord(shape, bytes)) return;
  T again;
  fuzz::StoresBack(shape, again);
  (void)shape.Qry_BoundRect();
  (void)shape.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)shape.Qry_Distance(SPoint(-40, 7));
  const std::unique_ptr<kShape> copy = shape.Clone(nullptr);
  shape.Offset(-37, 91);
  shape.RotateAbout(0.7, SPoint(5, 5));
  kMatrix shear;
  shear.SetTranslation(3, -2);
  shear.At(1, 0) = 0.5;
  shape.Transform(shear);
  (void)shape.Qry_BoundRect();
  if constexpr (std::is_same_v<T, kCircuit>) {
    const std::unique_ptr<GlobalBlock> state = kShape::CaptureState(shape);
    shape.Offset(11, 12);
    shape.RestoreState(state.get());
    (void)shape.ToCircuitFrame(SPoint(100, -100));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      Exercise<ceWire>(bytes);
      break;
    case 1:
      Exercise<ceElement>(bytes);
      break;
    case 2:
      Exercise<ceInline>(bytes);
      break;
    default:
      Exercise<kCircuit>(bytes);
      break;
  }
  return 0;
}
