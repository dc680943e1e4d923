// The header and colour table of a device-independent bitmap file (.bmp): its size and depth
// from the 12-byte core header or the 40-byte (or longer) information header, and the logical
// palette made of its colour table. Every read is checked against the bytes there are.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace fw::ui {

class DibHeader {
 public:
  static constexpr std::uint16_t kPaletteVersion = 0x300;

  struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
    bool operator==(const PaletteEntry&) const = default;
  };
  struct LogPalette {
    std::uint16_t version = kPaletteVersion;
    std::vector<PaletteEntry> entries;
  };

  // The header of the file's bytes (file header first); nothing when they hold no bitmap header.
  [[nodiscard]] static std::optional<DibHeader> Read(const std::vector<unsigned char>& file);

  [[nodiscard]] int Width() const { return width_; }
  // Rows, whichever way they are stored.
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] int BitCount() const { return bitCount_; }
  [[nodiscard]] bool IsCoreHeader() const { return core_; }
  // The colours of the table: with an information header its used-colours field when not 0,
  // else 2, 16 or 256 for 1, 4 or 8 bits per pixel; with a core header the depth alone. Nothing
  // for other depths, or when the table runs past the file's end.
  [[nodiscard]] std::optional<LogPalette> Palette() const;

 private:
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 0;
  bool core_ = false;
  std::uint32_t usedColours_ = 0;
  std::vector<unsigned char> table_;  // from the colour table's start to the file's end
};

}  // namespace fw::ui
