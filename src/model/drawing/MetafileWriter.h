// The two metafile forms a drawing is written in: each holds one device-independent bitmap
// record of the picture, stretched over the picture's extent. The placeable form (".wmf") starts
// with the 22-byte placeable header; the enhanced form (".emf") frames the picture in hundredths
// of a millimetre.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace metafile {

inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr std::uint16_t kPlaceableUnitsPerInch = 1440;

// Key, handle 0, bounds (0, 0, right, bottom), 1440 units per inch, reserved 0 and the exclusive
// or of the ten words before the checksum. Extents beyond 16 bits are held at 32767.
[[nodiscard]] std::array<std::uint8_t, 22> PlaceableHeader(std::int32_t right, std::int32_t bottom);

// The placeable metafile: the header, the metafile header, window origin and extent (the
// header's bounds), one stretched-bitmap record of the packed bitmap over the bounds, the end
// record. Empty when the packed bitmap holds no valid header.
[[nodiscard]] std::string PlaceableMetafile(std::span<const std::uint8_t> packedDib,
                                            std::int32_t right, std::int32_t bottom);

// The enhanced metafile: its header (frame width x height hundredths of a millimetre, the bitmap
// pixels over that frame as reference device), one stretched-bitmap record, the end record.
// Empty when the packed bitmap holds no valid header or a side is not positive.
[[nodiscard]] std::string EnhancedMetafile(std::span<const std::uint8_t> packedDib,
                                           std::int32_t width, std::int32_t height);

}  // namespace metafile
