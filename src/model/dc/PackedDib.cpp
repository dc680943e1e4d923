// Packed device-independent bitmaps.
#include "model/dc/PackedDib.h"

#include <cstdint>
#include <vector>

#include "fw/draw/ImageBuffer.h"

namespace {

// Turns an image buffer into one contiguous block of header, colour table and pixel rows. PackDib
// writes the fields through PutLe, takes its palette from ColourTable and, below 24 bits, maps
// each pixel to a palette index with NearestEntry. The bit count steers all of this and must be 1,
// 4, 8 or 24, the values PictureBitCount yields.
constexpr std::uint32_t kDibHeaderSize = 40;

// Emits the low byte first whatever the host's byte order: 40 in 4 bytes becomes 40, 0, 0, 0. At
// most 4 bytes may be asked for, since a 32-bit value cannot be shifted further.
void PutLe(GlobalBlock& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

// The colour tables: black and white; the sixteen standard colours; 3-3-2 levels of red, green
// and blue.
std::vector<Rgb> ColourTable(int bitCount) {
  if (bitCount == 1) return {{0, 0, 0}, {255, 255, 255}};
  if (bitCount == 4) {
    return {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  }
  std::vector<Rgb> table;
  table.reserve(256);
  // The index itself holds the levels: red in bits 5 to 7, green in bits 2 to 4, blue in bits 0
  // and 1. Entry 37 (binary 001 001 01) is therefore 36, 36, 85. NearestEntry relies on this
  // layout.
  for (int i = 0; i < 256; ++i) {
    table.push_back({static_cast<std::uint8_t>(((i >> 5) & 7) * 255 / 7),
                     static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                     static_cast<std::uint8_t>((i & 3) * 255 / 3)});
  }
  return table;
}

int NearestEntry(const std::vector<Rgb>& table, const Rgb& pixel) {
  if (table.size() == 256) {
    // Rounds each channel to its nearest level instead of searching 256 entries: grey 128 gives
    // levels 4, 4 and 2, hence index 146.
    const auto level = [](int value, int top) { return (value * top + 127) / 255; };
    return (level(pixel.r, 7) << 5) | (level(pixel.g, 7) << 2) | level(pixel.b, 3);
  }
  int best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int dr = table[i].r - pixel.r;
    const int dg = table[i].g - pixel.g;
    const int db = table[i].b - pixel.b;
    const int distance = dr * dr + dg * dg + db * db;
    // The strict comparison lets the lower index win a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

// Bits per pixel of the picture for the screen's bits per pixel.
int PictureBitCount(int screenBits) {
  // Counts between the steps round up, so 16 and 32 both give 24.
  if (screenBits <= 1) return 1;
  if (screenBits <= 4) return 4;
  if (screenBits <= 8) return 8;
  return 24;
}

// A device-independent bitmap of the image: the 40-byte header, the colour table for 1, 4 and
// 8 bits, then the rows bottom-up, each padded to 32 bits.
GlobalBlock PackDib(const fw::ImageBuffer& image, int bitCount) {
  const int width = image.Width();
  const int height = image.Height();
  // Rounds the row's bits up to whole 32-bit words, in bytes: 5 pixels at 24 bits are 120 bits, so
  // 16 bytes with one of padding.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(width) * bitCount + 31) / 32) * 4;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height);
  const std::vector<Rgb> table = bitCount == 24 ? std::vector<Rgb>{} : ColourTable(bitCount);

  GlobalBlock dib;
  dib.reserve(kDibHeaderSize + table.size() * 4 + imageSize);
  PutLe(dib, kDibHeaderSize, 4);
  PutLe(dib, static_cast<std::uint32_t>(width), 4);
  PutLe(dib, static_cast<std::uint32_t>(height), 4);
  PutLe(dib, 1, 2);  // planes
  PutLe(dib, static_cast<std::uint32_t>(bitCount), 2);
  PutLe(dib, 0, 4);  // uncompressed
  PutLe(dib, imageSize, 4);
  PutLe(dib, 0, 4);  // pixels per metre, x and y
  PutLe(dib, 0, 4);
  PutLe(dib, 0, 4);  // colours used: the whole table
  PutLe(dib, 0, 4);  // colours important: all
  // Table entries are stored blue, green, red and a zero byte, the reverse of Rgb's field order.
  for (const Rgb& entry : table) {
    dib.push_back(entry.b);
    dib.push_back(entry.g);
    dib.push_back(entry.r);
    dib.push_back(0);
  }
  const std::size_t pixels = dib.size();
  // The zero fill supplies the row padding and the clear bits that the packed formats OR their
  // indices into. Resizing before any row pointer is taken keeps those pointers valid.
  dib.resize(pixels + imageSize, 0);
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* source = image.Row(height - 1 - row);
    std::uint8_t* out = dib.data() + pixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = source[x];
      const Rgb pixel{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                      static_cast<std::uint8_t>(argb)};
      if (bitCount == 24) {
        out[x * 3] = pixel.b;
        out[x * 3 + 1] = pixel.g;
        out[x * 3 + 2] = pixel.r;
        continue;
      }
      const int entry = NearestEntry(table, pixel);
      const int bit = x * bitCount;
      // The leftmost pixel takes the highest bits of its byte: at 4 bits, x = 3 starts at bit 12,
      // so it goes into byte 1 with shift 0.
      const int shift = 8 - bitCount - (bit % 8);
      out[bit / 8] = static_cast<std::uint8_t>(out[bit / 8] | (entry << shift));
    }
  }
  return dib;
}
