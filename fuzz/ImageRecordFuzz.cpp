// Fuzz target of the picture shape's record: a loaded picture is cloned, stored and read back;
// what was stored must load again with the same bytes and store the same record again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kImage image;
  if (!fuzz::LoadRecord(image, std::span(data, size))) return 0;
  const std::unique_ptr<kShape> copy = image.Clone(nullptr);
  if (!copy) __builtin_trap();
  const std::vector<std::uint8_t> stored = fuzz::StoreRecord(image);
  kImage again;
  if (!fuzz::LoadRecord(again, stored)) __builtin_trap();
  if (again.MemFile().Data() != image.MemFile().Data()) __builtin_trap();
  if (fuzz::StoreRecord(again) != stored) __builtin_trap();
  return 0;
}
