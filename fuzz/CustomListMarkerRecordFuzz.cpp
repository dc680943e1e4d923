// Fuzz target of the custom-list marker's record. What loads must store a record that loads again
// and stores the same; a loaded marker answers its bounds and hits, is copied, moved and turned.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ObjectRecord.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/CustomListMarker.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kCustomListMarker marker;
  if (!fuzz::LoadRecord(marker, std::span(data, size))) return 0;
  kCustomListMarker again;
  fuzz::StoresBack(marker, again);
  if (!marker.Links().empty()) __builtin_trap();
  (void)marker.Qry_BoundRect();
  (void)marker.Qry_ExtentRect(nullptr, 1);
  (void)marker.Qry_HitOutline(SPoint(10, 10), 2.0);
  const std::unique_ptr<kShape> copy = marker.Clone(nullptr);
  if (!copy) __builtin_trap();
  marker.Offset(-37, 91);
  marker.RotateAbout(0.75, SPoint(5, 5));
  (void)marker.Qry_BoundRect();
  return 0;
}
