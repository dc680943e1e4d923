// Bitmap files and packed bitmaps: every header field is checked against the block before a
// pixel is read; valid bitmaps become plain pixels and are painted through a drawing context.
#include "foundation/DibReader.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

#include "foundation/DeviceImagePaint.h"
#include "foundation/Log.h"

namespace DibReader {
namespace {

// Loads a bitmap file into a block without its file header, checks that block and turns its rows
// into opaque four-byte pixels, which can then be painted. Validate is the gate: ReadDIBFile,
// DibBitsPointer and Decode call it, and PaintDIB goes through Decode, so offsets into the block
// come from a header already measured against it. Inside Validate, ReadFields, CheckFields and
// Place run in that order, each relying on what the one before settled. No result is cached, so a
// block is checked again on each call.
constexpr std::uint16_t kBitmapFileMagic = 0x4D42;  // "BM"

// Low byte first, at any alignment. There is no bounds check: the caller must know that offset + 1
// lies in the span.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(U16(bytes, offset)) |
         (static_cast<std::uint32_t>(U16(bytes, offset + 2)) << 16);
}

// The 40-byte header and its longer versions (52, 56: with colour masks; 108, 124: with colour
// space), which begin with the same 40 bytes.
bool IsInfoFamily(std::uint32_t headerSize) {
  return headerSize == DibHeader::kInfoHeaderSize || headerSize == 52 || headerSize == 56 ||
         headerSize == 108 || headerSize == 124;
}

// The 12-byte core header is limited to 1, 4, 8 and 24 bits; 16 and 32 need one of the longer
// headers.
bool IsDepthOf(std::uint32_t headerSize, std::uint16_t bitCount) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
      return true;
    case 16:
    case 32:
      return IsInfoFamily(headerSize);
    default:
      return false;
  }
}

// Header fields of either header kind; planes and compression are checked, not kept.
struct RawFields {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
};

// The span must already hold headerSize bytes. The core header has no compression or colour count,
// so both stay 0 and read as uncompressed with the default table.
RawFields ReadFields(std::span<const std::uint8_t> dib, std::uint32_t headerSize) {
  RawFields f;
  if (IsInfoFamily(headerSize)) {
    f.width = static_cast<std::int32_t>(U32(dib, 4));
    f.height = static_cast<std::int32_t>(U32(dib, 8));
    f.planes = U16(dib, 12);
    f.bitCount = U16(dib, 14);
    f.compression = U32(dib, 16);
    f.colorsUsed = U32(dib, 32);
  } else {
    // These sizes are unsigned 16-bit values, so a core bitmap cannot have a negative height and
    // its rows run bottom to top.
    f.width = U16(dib, 4);
    f.height = U16(dib, 6);
    f.planes = U16(dib, 8);
    f.bitCount = U16(dib, 10);
  }
  return f;
}

DibError CheckFields(const RawFields& f, std::uint32_t headerSize) {
  if (f.width <= 0) return DibError::kWidth;
  // The lowest 32-bit value has no positive counterpart in its type, so it is refused along with
  // 0.
  if (f.height == 0 || f.height == std::numeric_limits<std::int32_t>::min()) {
    return DibError::kHeight;
  }
  if (f.planes != 1) return DibError::kPlanes;
  if (!IsDepthOf(headerSize, f.bitCount)) return DibError::kBitCount;
  if (f.compression != 0) return DibError::kCompression;
  // A 4-bit bitmap may name up to 16 colours. Deeper pixels do not index the table, but its
  // entries still push the rows back, so their number is limited as well.
  const std::uint32_t indexable = f.bitCount <= 8 ? (1u << f.bitCount) : 256;
  if (f.colorsUsed > indexable) return DibError::kPaletteSize;
  return DibError::kNone;
}

// Places the colour table and the rows in the block.
DibError Place(const RawFields& f, std::size_t blockSize, DibHeader& h) {
  h.width = f.width;
  h.height = f.height;
  h.bitCount = f.bitCount;
  // A count of 0 means a full table for indexed depths: 8 bits give 256 entries of 4 bytes, so
  // after a 40-byte header the rows start at 1064. At 24 bits there is no table and they start at
  // 40.
  h.colorCount = f.colorsUsed != 0 ? f.colorsUsed : (f.bitCount <= 8 ? 1u << f.bitCount : 0);
  h.colorEntryBytes = IsInfoFamily(h.headerSize) ? 4 : 3;
  h.pixelOffset = h.headerSize + std::uint64_t{h.colorCount} * h.colorEntryBytes;
  // This has to come before the pixel check below, whose unsigned subtraction would wrap if the
  // offset lay past the block.
  if (h.pixelOffset > blockSize) return DibError::kTruncatedPalette;
  const std::uint64_t rows = h.Rows();
  if (static_cast<std::uint64_t>(h.width) * rows > kMaxPixels) return DibError::kTooLarge;
  // Both factors are bounded by kMaxPixels, so the 64-bit products cannot wrap.
  h.stride = (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
  // The last row must be there with its padding too. Five pixels at 24 bits are 120 bits, which
  // round up to a stride of 16 bytes, one of them padding.
  h.pixelBytes = h.stride * rows;
  if (h.pixelBytes > blockSize - h.pixelOffset) return DibError::kTruncatedPixels;
  return DibError::kNone;
}

// Blue, green, red of the colour table entry; black for an index past the table.
void PutIndexed(const DibHeader& h, const std::uint8_t* table, std::uint32_t index,
                std::uint8_t* out) {
  // For an index past the table the colour bytes are left alone; they are black because Decode
  // fills its output with zeros first.
  if (index < h.colorCount) {
    const std::uint8_t* entry = table + std::size_t{index} * h.colorEntryBytes;
    out[0] = entry[0];
    out[1] = entry[1];
    out[2] = entry[2];
  }
  out[3] = 0xFF;
}

// Repeats the top bits in the low ones so that the full range is reached: 31 becomes 255 and 16
// becomes 132, where a plain shift would stop at 248.
std::uint8_t Expand5(unsigned value) {
  return static_cast<std::uint8_t>((value << 3) | (value >> 2));
}

void DecodeRow(const DibHeader& h, const std::uint8_t* table, const std::uint8_t* in,
               std::uint8_t* out) {
  for (std::int32_t x = 0; x < h.width; ++x, out += 4) {
    switch (h.bitCount) {
      case 1:
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
        PutIndexed(h, table, (in[x >> 3] >> (7 - (x & 7))) & 1u, out);
        break;
      case 4:
        // Even columns take the high four bits of the byte, odd columns the low four.
        PutIndexed(h, table, (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0Fu, out);
        break;
      case 8:
        PutIndexed(h, table, in[x], out);
        break;
      case 16: {
        // Five bits per colour with blue lowest; the top bit is ignored.
        const unsigned v = in[2 * x] | (in[2 * x + 1] << 8);
        out[0] = Expand5(v & 31);
        out[1] = Expand5((v >> 5) & 31);
        out[2] = Expand5((v >> 10) & 31);
        out[3] = 0xFF;
        break;
      }
      default: {
        // Serves 24 and 32 bits. The fourth byte of a 32-bit pixel is skipped, so stored alpha has
        // no effect.
        const std::uint8_t* pixel = in + std::size_t(x) * (h.bitCount / 8);
        out[0] = pixel[0];
        out[1] = pixel[1];
        out[2] = pixel[2];
        out[3] = 0xFF;
      }
    }
  }
}

DibError Refuse(DibError error, DibError* reason) {
  KLOG(Log::kWrn, "DibReader::ReadDIBFile", "bitmap refused: " << ErrorText(error));
  if (reason != nullptr) *reason = error;
  return error;
}

}  // namespace

const wchar_t* ErrorText(DibError error) {
  switch (error) {
    case DibError::kNone:
      return L"valid bitmap";
    case DibError::kNotBitmapFile:
      return L"not a bitmap file";
    case DibError::kTruncatedFile:
      return L"the file is shorter than its length";
    case DibError::kFileTooLarge:
      return L"the file is too large for a bitmap";
    case DibError::kTruncatedHeader:
      return L"the header is cut short";
    case DibError::kHeaderSize:
      return L"unsupported header size";
    case DibError::kWidth:
      return L"invalid width";
    case DibError::kHeight:
      return L"invalid height";
    case DibError::kPlanes:
      return L"planes other than 1";
    case DibError::kBitCount:
      return L"unsupported bits per pixel";
    case DibError::kCompression:
      return L"unsupported compression";
    case DibError::kPaletteSize:
      return L"more colours than the depth can index";
    case DibError::kTruncatedPalette:
      return L"the colour table is cut short";
    case DibError::kTooLarge:
      return L"the bitmap is too large";
    case DibError::kTruncatedPixels:
      return L"the pixel rows are cut short";
  }
  return L"unknown bitmap error";
}

DibError Validate(std::span<const std::uint8_t> dib, DibHeader& header) {
  // Emptied first and filled only on success, so a refused block leaves no half-set header with
  // the caller.
  header = DibHeader{};
  if (dib.size() < 4) return DibError::kTruncatedHeader;
  const std::uint32_t headerSize = U32(dib, 0);
  if (!IsInfoFamily(headerSize) && headerSize != DibHeader::kCoreHeaderSize) {
    return DibError::kHeaderSize;
  }
  // The first test covered just the size field; ReadFields needs the whole header present.
  if (dib.size() < headerSize) return DibError::kTruncatedHeader;
  const RawFields fields = ReadFields(dib, headerSize);
  if (const DibError error = CheckFields(fields, headerSize); error != DibError::kNone) {
    return error;
  }
  // Place stores fields before its checks are done, so it works on a local copy.
  DibHeader checked;
  checked.headerSize = headerSize;
  const DibError error = Place(fields, dib.size(), checked);
  if (error == DibError::kNone) header = checked;
  return error;
}

std::optional<GlobalBlock> ReadDIBFile(ContentFile& file, DibError* reason) {
  std::uint8_t fileHeader[kFileHeaderSize];
  // Of the file header only the magic is looked at; where the rows start is worked out by Place.
  // The file must be at its beginning, since the size below is taken from the whole length.
  if (file.Read(fileHeader, kFileHeaderSize) < kFileHeaderSize ||
      U16(fileHeader, 0) != kBitmapFileMagic) {
    Refuse(DibError::kNotBitmapFile, reason);
    return std::nullopt;
  }
  const std::uint64_t length = file.GetLength();
  // Checked before the block is allocated, so the stated length cannot ask for more memory than
  // the limit.
  if (length > kMaxFileBytes) {
    Refuse(DibError::kFileTooLarge, reason);
    return std::nullopt;
  }
  // A file that ends with its file header gives 0 instead of a wrapped difference, and Validate
  // then reports kTruncatedHeader.
  const std::size_t dibSize = length > kFileHeaderSize ? length - kFileHeaderSize : 0;
  GlobalBlock block;
  try {
    block.resize(dibSize);
  } catch (const std::bad_alloc&) {
    Refuse(DibError::kFileTooLarge, reason);
    return std::nullopt;
  }
  std::size_t done = 0;
  while (done < dibSize) {
    const std::size_t got = file.Read(block.data() + done, dibSize - done);
    // The data ended before the stated length; without this the loop would not end.
    if (got == 0) break;
    done += got;
  }
  if (done != dibSize) {
    Refuse(DibError::kTruncatedFile, reason);
    return std::nullopt;
  }
  DibHeader header;
  if (const DibError error = Validate(block, header); error != DibError::kNone) {
    Refuse(error, reason);
    return std::nullopt;
  }
  if (reason != nullptr) *reason = DibError::kNone;
  return block;
}

// Points into the caller's block and lives no longer than it. The first row there is the bottom
// one unless the height is negative.
const std::uint8_t* DibBitsPointer(std::span<const std::uint8_t> dib) {
  DibHeader header;
  if (Validate(dib, header) != DibError::kNone) return nullptr;
  return dib.data() + header.pixelOffset;
}

DibError Decode(std::span<const std::uint8_t> dib, DibPixels& out) {
  DibHeader h;
  if (const DibError error = Validate(dib, h); error != DibError::kNone) return error;
  const std::uint32_t rows = h.Rows();
  const std::size_t outStride = std::size_t(h.width) * 4;
  try {
    out.bgra.assign(outStride * rows, 0);
  } catch (const std::bad_alloc&) {
    return DibError::kTooLarge;
  }
  // The size is set only once the pixels are allocated, so after a failure it does not describe
  // pixels that were not made.
  out.width = static_cast<std::uint32_t>(h.width);
  out.height = rows;
  const std::uint8_t* table = dib.data() + h.headerSize;
  for (std::uint32_t r = 0; r < rows; ++r) {
    // Output rows run from the top: of three rows stored bottom up, output row 0 reads stored row
    // 2.
    const std::uint32_t stored = h.TopDown() ? r : rows - 1 - r;
    DecodeRow(h, table, dib.data() + h.pixelOffset + stored * h.stride,
              out.bgra.data() + r * outStride);
  }
  return DibError::kNone;
}

int PaintDIB(fw::DeviceContext* dc, const fw::Rect& dest, const GlobalBlock* dib,
             const fw::Rect& src) {
  // Having nothing to paint is no error, so this returns without a log line even when the context
  // is null as well.
  if (dib == nullptr || dib->empty()) return 0;
  if (dc == nullptr) {
    KLOG(Log::kWrn, "DibReader::PaintDIB", "no drawing context: painting not available");
    return 0;
  }
  DibPixels pixels;
  if (const DibError error = Decode(*dib, pixels); error != DibError::kNone) {
    KLOG(Log::kWrn, "DibReader::PaintDIB", "bitmap refused: " << ErrorText(error));
    return 0;
  }
  const auto width = static_cast<std::int32_t>(pixels.width);
  const auto height = static_cast<std::int32_t>(pixels.height);
  // Compares signed sizes in the units given, before any mapping to device pixels.
  const bool sameSize = dest.Width() == src.Width() && dest.Height() == src.Height();
  int drawn = 0;
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  if (sameSize) {
    // Rows set unchanged: the source's pixels at the destination's device corner. Counted
    // from the bottom row the source starts height - src.bottom rows up, which is row
    // src.top of the rows from the top.
    const fw::Point at = dc->LPtoDP(fw::Point{dest.left, dest.top});
    left = at.x;
    top = at.y;
    // Only the corner is mapped; the extent is the source's own, so one source pixel covers one
    // device pixel whatever the mapping's scale.
    right = left + std::abs(std::int64_t{src.Width()});
    bottom = top + std::abs(std::int64_t{src.Height()});
    drawn = height;
  } else {
    // Stretched colour on colour: the nearest source pixel for each device pixel.
    const fw::Rect d = dc->LPtoDP(dest);
    left = d.left;
    top = d.top;
    right = d.right;
    bottom = d.bottom;
    drawn = std::abs(src.Height());
  }
  // In the same-size case both rectangles now have their sides in order, so nothing is mirrored.
  // When stretching, src keeps its order, and sides running against the destination's mirror the
  // picture.
  const fw::Rect shown = sameSize ? src.Normalized() : src;
  const DeviceImagePaint paint(*dc, shown, width, height, left, top, right, bottom);
  try {
    const bool painted = paint.Paint(*dc, [&](std::int32_t x, std::int32_t y) {
      // x and y need no check: DeviceImagePaint keeps only coordinates inside the width and height
      // it was given.
      const std::uint8_t* p = pixels.bgra.data() + (std::size_t(y) * pixels.width + x) * 4;
      return 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    });
    if (!painted) {
      KLOG(Log::kWrn, "DibReader::PaintDIB", "the drawing context refused the bitmap");
      return 0;
    }
  } catch (const std::bad_alloc&) {
    KLOG(Log::kWrn, "DibReader::PaintDIB", "no memory for the painted pixels");
    return 0;
  }
  // This is the full bitmap height or the source height, not the rows that were visible; a bitmap
  // wholly off the device gives the same number.
  return drawn;
}

}  // namespace DibReader
