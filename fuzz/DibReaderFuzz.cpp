// Fuzz target of the bitmap reader: the input as a bitmap file in a memory file and as a packed
// bitmap; each is checked, its rows read whole, decoded and painted set, stretched and mirrored.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/DibReader.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"

namespace {

void Exercise(std::span<const std::uint8_t> dib) {
  DibHeader header;
  const DibReader::DibError error = DibReader::Validate(dib, header);
  const std::uint8_t* bits = DibReader::DibBitsPointer(dib);
  if ((error == DibReader::DibError::kNone) != (bits != nullptr)) __builtin_trap();
  if (bits != nullptr) {
    // The whole pixel array must lie in the block: the sanitizer catches any byte past it.
    volatile std::uint8_t fold = 0;
    for (std::uint64_t i = 0; i < header.pixelBytes; i += 61) fold = fold ^ bits[i];
    if (header.pixelBytes > 0) fold = fold ^ bits[header.pixelBytes - 1];
  }
  DibPixels pixels;
  if (DibReader::Decode(dib, pixels) != error) __builtin_trap();
  const GlobalBlock block(dib.begin(), dib.end());
  // A small device: painting builds only the part that lands on it, whatever the bitmap's size.
  fw::ImageBuffer image(48, 32);
  const auto dc = fw::DeviceContext::ForImage(image);
  const int w = static_cast<int>(pixels.width);
  const int h = static_cast<int>(pixels.height);
  const int rows = DibReader::PaintDIB(dc.get(), {0, 0, w, h}, &block, {0, 0, w, h});
  if (error != DibReader::DibError::kNone && rows != 0) __builtin_trap();
  static_cast<void>(DibReader::PaintDIB(dc.get(), {0, 0, 2 * w, h}, &block, {0, 0, w, h}));
  static_cast<void>(DibReader::PaintDIB(dc.get(), {w, h, -w, -h}, &block, {3, 2, w / 2, h / 3}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::GetLogger().SetSeverityMask(0);  // refusals are expected here; keep the output quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SharedMemFile file(GlobalBlock(data, data + size));
  if (const auto block = DibReader::ReadDIBFile(file)) Exercise(*block);
  Exercise(std::span(data, size));
  return 0;
}
