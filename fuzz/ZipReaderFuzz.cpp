// Fuzz target of the zip archive reader: opens the input as an archive in memory, describes and
// finds every item and extracts it in whole and in pieces, under a small size cap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/ZipReader.h"

namespace {

constexpr std::uint64_t kCap = 1 << 20;

void ExtractInPieces(ZipArchiveHandle* zip, std::int32_t index, std::size_t size) {
  // Exactly the declared size: the sanitizer catches any byte written past it.
  std::vector<std::uint8_t> buffer(size);
  for (const std::size_t piece : {size, size / 3 + 1}) {
    std::size_t done = 0;
    std::uint32_t code = kZipMoreData;
    while (code == kZipMoreData) {
      const std::size_t n = std::min(piece, size - done);
      code = ExtractZipArchiveItem(zip, index, buffer.data() + done, n);
      done += n;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto zip = OpenZipArchiveFromMemory(std::span(data, size), "pw", ZipLimits{.maxItemSize = kCap});
  if (!zip) return 0;
  ZipArchiveItem count;
  if (GetZipArchiveItem(zip.get(), -1, count) != kZipOk) __builtin_trap();
  for (std::int32_t i = 0; i < count.index; ++i) {
    ZipArchiveItem item;
    std::wstring path;
    if (GetZipArchiveItem(zip.get(), i, item) == kZipOk) {
      if (item.uncompressedSize < 0 || static_cast<std::uint64_t>(item.uncompressedSize) > kCap) {
        __builtin_trap();
      }
      std::int32_t found = -1;
      (void)FindZipArchiveItem(zip.get(), item.name, true, found);
      (void)ZipItemPath(L"base", item.name, path);
      ExtractInPieces(zip.get(), i, static_cast<std::size_t>(item.uncompressedSize));
    } else {
      char small[64];
      (void)ExtractZipArchiveItem(zip.get(), i, small, sizeof small);
    }
  }
  std::int32_t found = -1;
  (void)FindZipArchiveItem(zip.get(), L"export.xml", true, found);
  CloseZipArchive(zip.get());
  return 0;
}
