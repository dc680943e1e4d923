// Fuzz target of the picture shape's record: a loaded picture is cloned, stored and read back;
// what was stored must load again with the same bytes and store the same record again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"

namespace {

bool Load(kImage& image, std::span<const std::uint8_t> bytes) {
  fw::SpanArchiveStream stream{bytes};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    image.Serialize(archive);
  } catch (const fw::ArchiveException&) {
    return false;
  }
  return true;
}

std::vector<std::uint8_t> Store(kImage& image) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  image.Serialize(archive);
  archive.Close();
  return stream.TakeData();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kImage image;
  if (!Load(image, std::span(data, size))) return 0;
  const std::unique_ptr<kShape> copy = image.Clone(nullptr);
  if (!copy) __builtin_trap();
  const std::vector<std::uint8_t> stored = Store(image);
  kImage again;
  if (!Load(again, stored)) __builtin_trap();
  if (again.MemFile().Data() != image.MemFile().Data()) __builtin_trap();
  if (Store(again) != stored) __builtin_trap();
  return 0;
}
