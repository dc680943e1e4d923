// Exchange of the image object with drawing contexts (painted through the context, read from the
// pixels of image contexts), with bitmap objects of the drawing layer and with packed
// device-independent bitmaps.
#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/DeviceImagePaint.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageBitmapSink.h"
#include "foundation/ImageKit.h"
#include "foundation/ImageKitSource.h"
#include "foundation/ImagePixelOps.h"
#include "foundation/Log.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"

namespace {

// Translates between the object's packed rows, stored top row first in red, green, blue order, and
// the layouts of its partners: ARGB words for painting, BGRA bytes for bitmap objects, and padded
// bottom-up BGR rows for DIBs. Painting, CreateBitmap and CreateDIB first pass through
// Without32Bit, because PixelAt reads only 1, 8 and 24 bits. In the other direction, ExtractRgb
// and LoadFromDIB empty the object before anything else and leave a 24-bit image on success.
struct Rgb {
  std::uint8_t r, g, b;
};

// The colour of one pixel of an image of 1, 8 or 24 bits.
Rgb PixelAt(const CISImageEx& image, const std::uint8_t* row, std::uint32_t x) {
  switch (image.m_nBitsPerPixel) {
    case 1: {
      const ImagePaletteEntry& e = image.m_palette[ImagePixelOps::GetBit(row, x)];
      return {e.red, e.green, e.blue};
    }
    case 8: {
      const ImagePaletteEntry& e = image.m_palette[row[x]];
      return {e.red, e.green, e.blue};
    }
    // Stands for 24 bits. A 32-bit row advances four bytes a pixel and would be misread with this
    // step of three, so such images have to be converted before they get here.
    default:
      return {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
  }
}

std::uint32_t Argb(Rgb c) {
  // Alpha is fixed at opaque: red 1, green 2, blue 3 gives 0xFF010203.
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// The colour of a premultiplied pixel of a drawing context, without its alpha.
Rgb Unpremultiplied(std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  const auto channel = [&](int shift) {
    const std::uint32_t v = (argb >> shift) & 0xFF;
    if (alpha == 255) return static_cast<std::uint8_t>(v);
    // Fully transparent pixels hold no recoverable colour and become black; the test also keeps
    // the division below from dividing by zero.
    if (alpha == 0) return std::uint8_t{0};
    // Half the alpha is added to round to nearest: value 64 at alpha 128 gives (16320 + 64) / 128
    // = 128. The cap catches a channel larger than its alpha, such as 200 at alpha 100, which
    // would give 510.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (v * 255 + alpha / 2) / alpha));
  };
  return {channel(16), channel(8), channel(0)};
}

// Writes into existing elements, so the caller must have sized the vector. Storing byte by byte
// gives little-endian data on any host.
void PutLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  PutLe16(out, at, v & 0xFFFF);
  PutLe16(out, at + 2, v >> 16);
}
std::uint32_t Le32(std::span<const std::uint8_t> d, std::size_t at) {
  // The top byte is widened before the shift; as a promoted int, a value of 128 or more would
  // reach the sign bit. The caller checks that four bytes exist at the position.
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) |
         (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::uint32_t Le16(std::span<const std::uint8_t> d, std::size_t at) {
  return d[at] | (d[at + 1] << 8);
}

// Paints an image of 1, 8 or 24 bits as the plan places it; 10 when the context refused it.
unsigned PaintPixels(fw::DeviceContext& dc, const DeviceImagePaint& paint, const CISImageEx& image,
                     const DeviceImagePaint::Jpeg& jpeg) {
  const std::uint8_t* bits = image.GetBits();
  const std::size_t stride = image.GetRowStride();
  try {
    // Colours are supplied through a callback by image position, so no ARGB copy of the whole
    // image is built here.
    const bool painted = paint.Paint(
        dc,
        [&](std::int32_t px, std::int32_t py) {
          return Argb(PixelAt(image, bits + static_cast<std::size_t>(py) * stride,
                              static_cast<std::uint32_t>(px)));
        },
        jpeg);
    return painted ? CISImageEx::kOk : CISImageEx::kDeviceContext;
  } catch (const std::bad_alloc&) {
    return CISImageEx::kNoMemory;
  }
}

// The code that GetErrorText words as "bad BMP file".
constexpr unsigned kBadDib = 6;

// Where the pixel rows of a packed DIB start; 0 when the header does not fit the block.
std::size_t DibBitsOffset(std::span<const std::uint8_t> dib) {
  // Twelve bytes are the smallest header, and enough for the size field read next.
  if (dib.size() < 12) return 0;
  const std::uint32_t header = Le32(dib, 0);
  if (header != 12 && (header < 40 || header > 124 || dib.size() < header)) return 0;
  std::uint64_t width = 0, height = 0, bits = 0, compression = 0, used = 0;
  std::uint64_t entryBytes = 4;
  // The 12-byte header has 16-bit sizes, three-byte palette entries and no compression or colour
  // count, so those two stay 0.
  if (header == 12) {
    width = Le16(dib, 4);
    height = Le16(dib, 6);
    bits = Le16(dib, 10);
    entryBytes = 3;
  } else {
    const auto w = static_cast<std::int32_t>(Le32(dib, 4));
    const auto h = static_cast<std::int32_t>(Le32(dib, 8));
    if (w <= 0 || h == 0 || h == INT32_MIN) return 0;
    width = static_cast<std::uint64_t>(w);
    // A negative height marks rows stored top first; only its magnitude matters for the size, so
    // -100 counts as 100 rows.
    height = static_cast<std::uint64_t>(h < 0 ? -std::int64_t{h} : h);
    bits = Le16(dib, 14);
    compression = Le32(dib, 16);
    used = Le32(dib, 32);
  }
  if (width == 0 || height == 0 || width * height > ImageKit::kMaxPixels) return 0;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
  // A palette cannot hold more colours than the depth can index, for example 16 at 4 bits.
  if (used > 256 || (bits <= 8 && used > (1u << bits))) return 0;
  // A count of 0 means the full palette for depths up to 8 bits. With a 40-byte header at 8 bits
  // that is 256 entries, so the rows start at 40 + 1024 = 1064.
  const std::uint64_t entries = used ? used : bits <= 8 ? (1u << bits) : 0;
  // With compression 3 a 40-byte header is followed by three 4-byte colour masks; longer headers
  // hold the masks within themselves.
  const std::uint64_t masks = (header == 40 && compression == 3) ? 12 : 0;
  const std::uint64_t offset = header + masks + entries * entryBytes;
  const bool packed = compression == 0 || compression == 3;
  // Rows are padded to four bytes: 10 pixels of 24 bits make 240 bits, hence 32 bytes. The length
  // of run-length coded rows cannot be computed from the header, so only one byte is demanded of
  // them.
  const std::uint64_t rows = packed ? (width * bits + 31) / 32 * 4 * height : 1;
  if (compression > 3 || offset + rows > dib.size()) return 0;
  return static_cast<std::size_t>(offset);
}

}  // namespace

unsigned CISImageEx::Rira(fw::DeviceContext& dc, std::int32_t x, std::int32_t y) const {
  if (!HasBuffer()) return kBadParam;
  // Declared beside the pointer because image may point into scratch, which has to live until
  // painting is done.
  CISImageEx scratch;
  const CISImageEx* image = nullptr;
  if (unsigned code = Without32Bit(scratch, image)) return code;
  // Only the corner is mapped; the extent is then added in device pixels, so the mapping moves the
  // image without scaling it.
  const fw::Point at = dc.LPtoDP(fw::Point{x, y});
  const auto width = static_cast<std::int32_t>(m_nWidth);
  const auto height = static_cast<std::int32_t>(m_nHeight);
  // The far edges are summed in 64 bits, so a corner near the 32-bit limit cannot overflow.
  const DeviceImagePaint paint(dc, fw::Rect{0, 0, width, height}, width, height, at.x, at.y,
                               std::int64_t{at.x} + width, std::int64_t{at.y} + height);
  DeviceImagePaint::Jpeg jpeg;
  // The original JPEG is offered only to PDF contexts; for the others the record stays empty and
  // the pixels are used.
  if (dc.GetKind() == fw::DeviceContext::Kind::kPdf) jpeg = {m_jpegOriginal, m_jpegOriginalId};
  const unsigned code = PaintPixels(dc, paint, *image, jpeg);
  if (code == kDeviceContext) {
    KLOG(Log::kWrn, "CISImageEx::Rira", "the drawing context refused the image");
  }
  return code;
}

unsigned CISImageEx::Rira(fw::DeviceContext& dc, const fw::Rect& logical) const {
  if (!HasBuffer()) return kBadParam;
  // Both corners are mapped and passed on unsorted, so an axis that runs backwards on the device
  // reaches the paint plan as such.
  const fw::Point from = dc.LPtoDP(fw::Point{logical.left, logical.top});
  const fw::Point to = dc.LPtoDP(fw::Point{logical.right, logical.bottom});
  // Tested before the depth conversion, so a rectangle that collapses to nothing on the device
  // costs no copy and counts as success.
  if (from.x == to.x || from.y == to.y) return kOk;
  CISImageEx scratch;
  const CISImageEx* image = nullptr;
  if (unsigned code = Without32Bit(scratch, image)) return code;
  const auto width = static_cast<std::int32_t>(m_nWidth);
  const auto height = static_cast<std::int32_t>(m_nHeight);
  try {
    const DeviceImagePaint paint(dc, fw::Rect{0, 0, width, height}, width, height, from.x, from.y,
                                 to.x, to.y);
    return PaintPixels(dc, paint, *image, {});
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

// Nothing is checked: the image needs a buffer, x and y must lie inside it, and the depth must be
// one that PixelAt reads.
std::uint32_t CISImageEx::ArgbAt(std::uint32_t x, std::uint32_t y) const {
  return Argb(PixelAt(*this, m_pBits.get() + std::size_t{y} * GetRowStride(), x));
}

fw::ImageBuffer CISImageEx::ToArgbBuffer() const {
  const auto width = static_cast<int>(GetWidth());
  const auto height = static_cast<int>(GetHeight());
  fw::ImageBuffer pixels(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels.Row(y);
    for (int x = 0; x < width; ++x) {
      row[x] = ArgbAt(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    }
  }
  return pixels;
}

unsigned CISImageEx::CreateBitmap(ImageBitmapSink& bitmap) const {
  if (!HasBuffer()) return kBadParam;
  CISImageEx scratch;
  const CISImageEx* image = nullptr;
  if (unsigned code = Without32Bit(scratch, image)) return code;
  std::vector<std::uint8_t> pixels;
  try {
    // Four bytes a pixel with no row padding: a 2 x 3 image takes 24 bytes.
    pixels.resize(std::size_t{m_nWidth} * m_nHeight * 4);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  const std::uint32_t stride = image->GetRowStride();
  std::uint8_t* out = pixels.data();
  for (std::uint32_t row = 0; row < m_nHeight; ++row) {
    const std::uint8_t* in = image->GetBits() + std::size_t{row} * stride;
    for (std::uint32_t col = 0; col < m_nWidth; ++col, out += 4) {
      const Rgb c = PixelAt(*image, in, col);
      out[0] = c.b;
      out[1] = c.g;
      out[2] = c.r;
      out[3] = 255;
    }
  }
  // The sink is reached only once the pixels are complete, so an earlier failure leaves it
  // untouched.
  bitmap.TakeBitmap(m_nWidth, m_nHeight, std::move(pixels));
  return kOk;
}

unsigned CISImageEx::ExtractRgb(fw::DeviceContext& dc, const Rect& rect) {
  Free();
  const fw::ImageBuffer* pixels = dc.Image();
  if (pixels == nullptr) {
    KLOG(Log::kWrn, "CISImageEx::ExtractRgb",
         "not available: the drawing context keeps no pixels to read");
    return kNotAvailable;
  }
  // Normalised because a mapping with a reversed axis swaps the edges, which would otherwise fail
  // the test below as an empty rectangle.
  const fw::Rect d = dc.LPtoDP(fw::Rect{rect.left, rect.top, rect.right, rect.bottom}).Normalized();
  // The rectangle is not clipped: if any part of it lies outside the context's pixels, the call is
  // refused and the image stays empty.
  if (d.left < 0 || d.top < 0 || d.right <= d.left || d.bottom <= d.top ||
      d.right > pixels->Width() || d.bottom > pixels->Height()) {
    return kBadParam;
  }
  const auto width = static_cast<std::uint32_t>(d.Width());
  const auto height = static_cast<std::uint32_t>(d.Height());
  if (unsigned code = Allocate(width, height, 24)) return code;
  m_nColors = 0;
  // Has to come before the loop, which reads the context's pixel rows directly.
  dc.Flush();
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint32_t* in = pixels->Row(d.top + static_cast<std::int32_t>(r)) + d.left;
    std::uint8_t* out = m_pBits.get() + std::size_t{r} * width * 3;
    for (std::uint32_t c = 0; c < width; ++c, out += 3) {
      const Rgb colour = Unpremultiplied(in[c]);
      out[0] = colour.r;
      out[1] = colour.g;
      out[2] = colour.b;
    }
  }
  return kOk;
}

unsigned CISImageEx::LoadFromDIB(std::span<const std::uint8_t> dib) {
  Free();
  if (dib.empty()) return kBadParam;
  const std::size_t offset = DibBitsOffset(dib);
  // An empty block is a bad parameter, a malformed one a bad bitmap; in both cases the object is
  // already empty.
  if (offset == 0) return kBadDib;
  // The bitmap file the DIB would be: a 14-byte file header in front of it.
  std::vector<std::uint8_t> file(14 + dib.size());
  file[0] = 'B';
  file[1] = 'M';
  // The size field has 32 bits, so a larger total is capped instead of wrapping.
  PutLe32(file, 2, static_cast<std::uint32_t>(std::min<std::size_t>(file.size(), UINT32_MAX)));
  // Row offsets in a bitmap file count from the start of the file, hence the extra 14: a 40-byte
  // header without palette gives 54. The reserved bytes 6 to 9 keep the zeros of the new vector.
  PutLe32(file, 10, static_cast<std::uint32_t>(14 + offset));
  std::memcpy(file.data() + 14, dib.data(), dib.size());
  ImageKitSource source(file.data(), file.size());
  ImageKit::DecodeRequest request;
  request.format = ImageKit::Format::kBmp;
  // The decoder is asked for 24 bits whatever the depth of the DIB, which is why Adopt gets a
  // fixed depth and no palette is taken.
  request.depth = 24;
  ImageKit::Decoded decoded;
  if (unsigned code = ImageKit::Decode(source, request, decoded)) return code;
  Adopt(std::move(decoded.pixels), decoded.width, decoded.height, 24, false);
  m_nColors = 0;
  return kOk;
}

unsigned CISImageEx::CreateDIB(std::vector<std::uint8_t>& dib) const {
  if (!HasBuffer() || m_nBitsPerPixel == 1) return kBadParam;
  CISImageEx scratch;
  const CISImageEx* image = nullptr;
  if (unsigned code = Without32Bit(scratch, image)) return code;
  const bool mapped = image->m_nBitsPerPixel == 8;
  // A colour count of 0 on an 8-bit image is written as a full palette of 256, since its pixels
  // may use any index; larger counts are capped to the array.
  const std::uint32_t entries = mapped ? (m_nColors ? std::min(m_nColors, 256u) : 256u) : 0;
  const std::uint64_t rowBytes64 = (std::uint64_t{m_nWidth} * image->m_nBitsPerPixel + 31) / 32 * 4;
  // The image size goes into a 32-bit header field below, so a larger total is refused.
  if (rowBytes64 * m_nHeight > UINT32_MAX) return kNoMemory;
  const auto rowBytes = static_cast<std::uint32_t>(rowBytes64);
  const std::size_t offset = 40 + std::size_t{entries} * 4;
  std::vector<std::uint8_t> out;
  try {
    // The zero fill matters: it supplies the row padding, the fourth byte of each palette entry
    // and the header fields not written below, among them compression 0 for plain rows.
    out.assign(offset + std::size_t{rowBytes} * m_nHeight, 0);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  PutLe32(out, 0, 40);
  PutLe32(out, 4, m_nWidth);
  PutLe32(out, 8, m_nHeight);
  PutLe16(out, 12, 1);
  PutLe16(out, 14, image->m_nBitsPerPixel);
  PutLe32(out, 20, rowBytes * m_nHeight);
  PutLe32(out, 32, entries);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const ImagePaletteEntry& e = image->m_palette[i];
    out[40 + i * 4] = e.blue;
    out[41 + i * 4] = e.green;
    out[42 + i * 4] = e.red;
  }
  const std::uint32_t stride = image->GetRowStride();
  for (std::uint32_t y = 0; y < m_nHeight; ++y) {
    const std::uint8_t* in = image->GetBits() + std::size_t{y} * stride;
    // A positive height in the header means bottom row first, so of 3 rows, image row 0 is written
    // to position 2.
    std::uint8_t* row = out.data() + offset + std::size_t{m_nHeight - 1 - y} * rowBytes;
    if (mapped) {
      // Copies only the pixels; an 8-bit row 10 pixels wide takes 12 bytes, and the last two
      // remain zero.
      std::memcpy(row, in, m_nWidth);
      continue;
    }
    for (std::uint32_t x = 0; x < m_nWidth; ++x) {
      // Red and blue change places, as a DIB stores blue first.
      row[x * 3] = in[x * 3 + 2];
      row[x * 3 + 1] = in[x * 3 + 1];
      row[x * 3 + 2] = in[x * 3];
    }
  }
  // Handed over only at the end, so a failed call leaves the caller's vector as it was.
  dib = std::move(out);
  return kOk;
}
