// Reading a bitmap file's header fields and colour table.
#include "fw/ui/DibHeader.h"

#include <cstdlib>
#include <limits>

namespace fw::ui {
namespace {

// Turns the leading bytes of a bitmap file into a small value object and, on request, its colour
// table into a palette. Read checks the lengths, picks one of two field layouts by the header's
// own size field and copies the bytes after the header. Palette works from that copy alone, so the
// file buffer need not live on.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

std::uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more shifted by
// 24 would not fit an int.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t ColoursOfDepth(int bitCount) {
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

}  // namespace

std::optional<DibHeader> DibHeader::Read(const std::vector<unsigned char>& file) {
  if (file.size() < kFileHeaderSize + 4 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const unsigned char* header = file.data() + kFileHeaderSize;
  const std::size_t left = file.size() - kFileHeaderSize;
  const std::uint32_t size = U32(header);
  if (size != kCoreHeaderSize && size < kInfoHeaderSize) return std::nullopt;
  // Past this check the whole header lies in the buffer, so the fixed offsets below need no checks
  // of their own.
  if (size > left) return std::nullopt;
  DibHeader dib;
  if (size == kCoreHeaderSize) {
    dib.core_ = true;
    dib.width_ = static_cast<int>(U16(header + 4));
    dib.height_ = static_cast<int>(U16(header + 6));
    dib.bitCount_ = static_cast<int>(U16(header + 10));
  } else {
    const auto width = static_cast<std::int32_t>(U32(header + 4));
    const auto height = static_cast<std::int32_t>(U32(header + 8));
    // The smallest 32-bit value has no positive counterpart for std::abs to return.
    if (width <= 0 || height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    dib.width_ = width;
    dib.height_ = std::abs(height);
    dib.bitCount_ = static_cast<int>(U16(header + 14));
    dib.usedColours_ = U32(header + 32);
  }
  dib.table_.assign(header + size, file.data() + file.size());
  return dib;
}

std::optional<DibHeader::LogPalette> DibHeader::Palette() const {
  const std::uint32_t colours =
      !core_ && usedColours_ != 0 ? usedColours_ : ColoursOfDepth(bitCount_);
  if (colours == 0) return std::nullopt;
  const std::size_t entrySize = core_ ? 3 : 4;
  // Dividing avoids a product that could overflow; 256 entries of 4 bytes need 1024 bytes here.
  if (colours > table_.size() / entrySize) return std::nullopt;
  LogPalette palette;
  palette.entries.reserve(colours);
  for (std::size_t i = 0; i < colours; ++i) {
    const unsigned char* entry = table_.data() + i * entrySize;  // blue, green, red
    palette.entries.push_back({entry[2], entry[1], entry[0], 0});
  }
  return palette;
}

}  // namespace fw::ui
