// Bitmap shape of the check-box images.
#include "settings/BM.h"

#include <cstdlib>
#include <vector>

namespace {

// Reads a Windows bitmap file into a shape that keeps its size and its bits without the file
// header, and holds the shape's flags in two separate words.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::int64_t kMaxBitmapBytes = 64 * 1024 * 1024;

// Reads little-endian: bytes 36 04 00 00 give 0x436, or 1078. The casts to unsigned char keep
// bytes from 0x80 up from being sign-extended. The caller ensures that at + 3 lies within the
// string.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

}  // namespace

// Each check returns before the members are assigned, so an unreadable file leaves the shape as
// default-initialised.
kBM::kBM(fw::File& bitmapFile) {
  const std::int64_t size = bitmapFile.Size();
  if (size < static_cast<std::int64_t>(kFileHeaderBytes + kInfoHeaderBytes) || size > kMaxBitmapBytes) {
    return;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!bitmapFile.Seek(0) || bitmapFile.Read(bytes.data(), bytes.size()) != size) return;
  if (bytes[0] != 'B' || bytes[1] != 'M') return;
  const std::uint32_t headerSize = U32(bytes, kFileHeaderBytes);
  if (headerSize < kInfoHeaderBytes || headerSize > bytes.size() - kFileHeaderBytes) return;
  const auto width = static_cast<std::int32_t>(U32(bytes, kFileHeaderBytes + 4));
  const auto height = static_cast<std::int32_t>(U32(bytes, kFileHeaderBytes + 8));
  // A negative height marks a top-down bitmap and is accepted; INT32_MIN is refused because
  // std::abs cannot represent its result.
  if (width <= 0 || height == 0 || height == INT32_MIN) return;
  width_ = width;
  height_ = std::abs(height);
  dib_ = bytes.substr(kFileHeaderBytes);
}

bool kBM::Qry_Flag(int word, std::uint32_t mask) const {
  if (word == 1) return (flags_ & mask) != 0;
  if (word == kExtFlagWord) return (extFlags_ & mask) != 0;
  return false;
}

void kBM::SetFlag(int word, std::uint32_t bits, bool on) {
  std::uint32_t* target = word == 1 ? &flags_ : word == kExtFlagWord ? &extFlags_ : nullptr;
  if (!target) return;
  *target = on ? (*target | bits) : (*target & ~bits);
}
