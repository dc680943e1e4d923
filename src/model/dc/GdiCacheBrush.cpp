// The one-entry brush cache and the process's pattern bitmaps.
#include "model/dc/GdiCacheBrush.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "foundation/DibReader.h"
#include "foundation/Log.h"
#include "settings/GlobalLocale.h"

namespace {

// Keeps two caches: decoded pattern images shared by the whole process and keyed by resource id,
// and a single entry holding the last brush made with its description. GetBrush answers a repeated
// description from that entry; otherwise it makes a brush, going through PatternBitmap for the
// pattern style. Only successes are stored, so a failed id or description is tried again on the
// next call.
std::shared_ptr<const fw::ImageBuffer> DecodeBitmap(const std::vector<std::uint8_t>& file) {
  // Keeps the size subtraction below from wrapping around.
  if (file.size() < DibReader::kFileHeaderSize) return nullptr;
  const std::span<const std::uint8_t> dib(file.data() + DibReader::kFileHeaderSize,
                                          file.size() - DibReader::kFileHeaderSize);
  DibPixels pixels;
  if (DibReader::Decode(dib, pixels) != DibReader::DibError::kNone) return nullptr;
  auto image = std::make_shared<fw::ImageBuffer>(static_cast<int>(pixels.width),
                                                 static_cast<int>(pixels.height));
  for (std::uint32_t y = 0; y < pixels.height; ++y) {
    std::uint32_t* row = image->Row(static_cast<int>(y));
    const std::uint8_t* in = pixels.bgra.data() + static_cast<std::size_t>(y) * pixels.width * 4;
    for (std::uint32_t x = 0; x < pixels.width; ++x, in += 4) {
      // Source bytes run blue, green, red, alpha; the alpha is dropped and each pixel made opaque,
      // so 10 20 30 (hex) becomes 0xFF302010.
      row[x] = 0xFF000000u | (static_cast<std::uint32_t>(in[2]) << 16) |
               (static_cast<std::uint32_t>(in[1]) << 8) | in[0];
    }
  }
  return image;
}

}  // namespace

std::shared_ptr<const fw::ImageBuffer> CGdiCacheBrush::PatternBitmap(std::uint16_t id) {
  static std::mutex mutex;
  static std::map<std::uint16_t, std::shared_ptr<const fw::ImageBuffer>> bitmaps;
  // Held through loading and decoding, so threads asking for the same new id at once decode it
  // only once.
  const std::lock_guard lock(mutex);
  const auto found = bitmaps.find(id);
  if (found != bitmaps.end()) return found->second;
  const auto file = kGlobalLocale::FindResource(L"bitmaps", std::to_wstring(id));
  if (!file) return nullptr;
  auto image = DecodeBitmap(*file);
  if (!image) {
    KLOG(Log::kErr, "CGdiCacheBrush::PatternBitmap", "Bitmap " << id << " is not a valid bitmap");
    return nullptr;
  }
  bitmaps.emplace(id, image);
  return image;
}

std::shared_ptr<const fw::Brush> CGdiCacheBrush::GetBrush(const fw::LogBrush& description) {
  if (brush_ && description == key_) return brush_;
  std::shared_ptr<const fw::Brush> made;
  if (description.style == kPatternStyle) {
    // Only the low 16 bits pick the bitmap: 0x00010005 selects id 5, though CreatePattern still
    // receives the full value.
    const auto id = static_cast<std::uint16_t>(description.hatch & 0xFFFF);
    if (auto image = PatternBitmap(id)) made = fw::Brush::CreatePattern(image, description.hatch);
  } else {
    made = fw::Brush::Create(description);
  }
  // Leaving before the assignments keeps the previous key and brush paired and usable.
  if (!made) return nullptr;
  key_ = description;
  brush_ = made;
  return brush_;
}
