// What the header of a packed bitmap (header, colour table, pixel rows in one block) says, once
// it has been checked against the block that holds it.
#pragma once

#include <cstdint>

struct DibHeader {
  static constexpr std::uint32_t kInfoHeaderSize = 40;
  static constexpr std::uint32_t kCoreHeaderSize = 12;

  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  // As stored: negative when the rows run top to bottom.
  std::int32_t height = 0;
  std::uint16_t bitCount = 0;
  // Colour table entries and the bytes of one entry (4, or 3 with the core header).
  std::uint32_t colorCount = 0;
  std::uint32_t colorEntryBytes = 0;
  // Bytes per row (rounded up to four), offset of the first row in the block, bytes of all rows.
  std::uint64_t stride = 0;
  std::uint64_t pixelOffset = 0;
  std::uint64_t pixelBytes = 0;

  std::uint32_t Rows() const {
    return height < 0 ? static_cast<std::uint32_t>(-static_cast<std::int64_t>(height))
                      : static_cast<std::uint32_t>(height);
  }
  bool TopDown() const { return height < 0; }
};
