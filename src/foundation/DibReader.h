// Reading of bitmap files and packed bitmaps (header, colour table, rows in one block), their
// check before any pixel is touched, their plain pixels, and painting them onto a drawing context.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "foundation/ContentFile.h"
#include "foundation/DibHeader.h"
#include "foundation/DibPixels.h"
#include "foundation/GlobalBlock.h"
#include "fw/draw/DeviceContext.h"

namespace DibReader {

enum class DibError {
  kNone,
  kNotBitmapFile,     // fewer than 14 bytes, or no "BM"
  kTruncatedFile,     // the file delivered less than its length
  kFileTooLarge,      // longer than any bitmap this reader accepts
  kTruncatedHeader,   // the block ends inside the header
  kHeaderSize,        // neither the 40-byte nor the 12-byte header
  kWidth,             // not above 0
  kHeight,            // 0, or no row count
  kPlanes,            // not 1
  kBitCount,          // not a depth of the header kind
  kCompression,       // anything but uncompressed rows
  kPaletteSize,       // more colours than the depth can index
  kTruncatedPalette,  // the colour table runs past the block
  kTooLarge,          // more than kMaxPixels pixels
  kTruncatedPixels,   // stride × rows run past the block
};

// Largest bitmap accepted, in pixels (its plain pixels then take 1 GiB).
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;
constexpr std::uint64_t kMaxFileBytes = (std::uint64_t{1} << 31) + 65536;
constexpr std::size_t kFileHeaderSize = 14;

const wchar_t* ErrorText(DibError error);

// Checks the header, colour table and rows against the block; fills the header when valid.
[[nodiscard]] DibError Validate(std::span<const std::uint8_t> dib, DibHeader& header);
// The packed bitmap behind the 14-byte file header, read from the file's position; none (the
// reason logged and, when asked, returned) unless the file holds a valid bitmap.
[[nodiscard]] std::optional<GlobalBlock> ReadDIBFile(ContentFile& file, DibError* reason = nullptr);
// The first pixel row of a valid packed bitmap; null when it is not valid.
[[nodiscard]] const std::uint8_t* DibBitsPointer(std::span<const std::uint8_t> dib);
// The plain pixels of a valid packed bitmap.
[[nodiscard]] DibError Decode(std::span<const std::uint8_t> dib, DibPixels& out);
// Paints the source rectangle of the bitmap (pixels, rows counted from the top of the picture)
// onto the destination rectangle (logical units of the context). When both have the same width
// and height the rows are set unchanged, one pixel per device pixel, from the destination's
// top-left corner on, and the answer is the bitmap's row count; otherwise the source is
// stretched colour on colour (nearest pixel, no blending) onto the destination's device
// rectangle, mirrored when its sides run the other way, and the answer is the source's row
// count. Only source pixels inside the bitmap are painted; the context's clipping applies.
// 0 without a bitmap, for an invalid one, without a drawing context ("not available", logged)
// and when the context refuses the pixels.
int PaintDIB(fw::DeviceContext* dc, const fw::Rect& dest, const GlobalBlock* dib,
             const fw::Rect& src);

}  // namespace DibReader
