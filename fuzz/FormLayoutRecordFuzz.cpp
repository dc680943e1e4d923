// Fuzz target of the form layout's records: the first byte picks the line, the element, the tag
// or the whole layout, the rest is its record. What loads must store a record that loads again
// and stores the same; a loaded shape answers its bounds and hits, is copied, moved and
// transformed, and a loaded layout builds its rows.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "ObjectRecord.h"
#include "model/geom/Matrix.h"
#include "shapes/ShapeClasses.h"
#include "shapes/formlayout/FlElement.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"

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
  // Lines, tags and layouts copy themselves; the bare element keeps the shape's answer.
  const std::unique_ptr<kShape> copy = shape.Clone(nullptr);
  if (!copy && !std::is_same_v<T, flElement>) __builtin_trap();
  shape.Offset(-37, 91);
  kMatrix shear;
  shear.SetTranslation(3, -2);
  shear.At(1, 0) = 0.5;
  shape.Transform(shear);
  (void)shape.Qry_BoundRect();
  if constexpr (std::is_same_v<T, kFormLayout>) {
    std::vector<std::unique_ptr<kShape>> rows;
    shape.Form_BuildRows(rows);
    std::vector<std::unique_ptr<kShape>> copied;
    if (copy) static_cast<kFormLayout&>(*copy).Form_BuildRows(copied);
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
      Exercise<flLine>(bytes);
      break;
    case 1:
      Exercise<flElement>(bytes);
      break;
    case 2:
      Exercise<flInline>(bytes);
      break;
    default:
      Exercise<kFormLayout>(bytes);
      break;
  }
  return 0;
}
