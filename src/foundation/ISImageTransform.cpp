// Geometry and painting of the image object: resampling, quarter turns, mirroring, overlay,
// white fill and cropping, at every depth (32-bit images keep their alpha).
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/ImageColorMatcher.h"
#include "foundation/ImageKit.h"
#include "foundation/ImagePixelOps.h"

namespace {

using ImagePixelOps::GetBit;
using ImagePixelOps::SetBit;

// Copies one pixel (bytes or a bit) between rows.
inline void MovePixel(const std::uint8_t* from, std::uint32_t fx, std::uint8_t* to,
                      std::uint32_t tx, std::uint32_t bytes) {
  // Callers pass bits per pixel divided by 8, so a one-bit image arrives as 0 and must be
  // addressed by bit.
  if (bytes == 0) {
    SetBit(to, tx, GetBit(from, fx));
  } else {
    std::memcpy(to + std::size_t{tx} * bytes, from + std::size_t{fx} * bytes, bytes);
  }
}

// One-bit images resample as grey and come back through a threshold that keeps the rarer
// value visible when shrinking.
unsigned ResampleBits(const CISImageEx& source, CISImageEx& target) {
  const std::uint32_t sw = source.m_nWidth;
  const std::uint32_t sh = source.m_nHeight;
  const std::uint32_t tw = target.m_nWidth;
  const std::uint32_t th = target.m_nHeight;
  // One byte per pixel gives the resampler intermediate greys to work with. The product is formed
  // in size_t, so large images do not wrap at 32 bits.
  std::vector<std::uint8_t> in(std::size_t{sw} * sh);
  std::uint64_t ones = 0;
  for (std::uint32_t y = 0; y < sh; ++y) {
    const std::uint8_t* row = source.GetBits() + std::size_t{y} * source.GetRowStride();
    for (std::uint32_t x = 0; x < sw; ++x) {
      const bool bit = GetBit(row, x);
      ones += bit;
      in[std::size_t{y} * sw + x] = bit ? 255 : 0;
    }
  }
  const std::uint64_t zeros = std::uint64_t{sw} * sh - ones;
  // A grey of 100 becomes 1 under the cut of 64 but 0 under 192. The low cut applies when the
  // image does not grow in either direction and ones are rarer, so thin strokes survive;
  // enlargements and ties use 192.
  const unsigned cut = (tw <= sw && th <= sh && zeros > ones) ? 64 : 192;
  std::vector<std::uint8_t> out(std::size_t{tw} * th);
  if (unsigned code = ImageKit::Resample(in.data(), sw, sh, 1, out.data(), tw, th)) return code;
  for (std::uint32_t y = 0; y < th; ++y) {
    std::uint8_t* row = target.GetBits() + std::size_t{y} * target.GetRowStride();
    // Only ones are written below, so the zeros and the padding bits at the row's end must come
    // from this clearing.
    std::memset(row, 0, target.GetRowStride());
    for (std::uint32_t x = 0; x < tw; ++x) {
      if (out[std::size_t{y} * tw + x] >= cut) SetBit(row, x, true);
    }
  }
  return CISImageEx::kOk;
}

// Palette images resample in colour and come back to their nearest palette entries.
unsigned ResampleIndexes(const CISImageEx& source, CISImageEx& target) {
  const std::size_t sourceCount = std::size_t{source.m_nWidth} * source.m_nHeight;
  const std::size_t targetCount = std::size_t{target.m_nWidth} * target.m_nHeight;
  std::vector<std::uint8_t> in(sourceCount * 3);
  for (std::size_t i = 0; i < sourceCount; ++i) {
    // Indexes cannot be averaged, since the entry between two indexes may be any colour, so each
    // is expanded to red, green and blue first. The running index relies on 8-bit rows lying back
    // to back without padding.
    const ImagePaletteEntry& e = source.m_palette[source.GetBits()[i]];
    in[i * 3] = e.red;
    in[i * 3 + 1] = e.green;
    in[i * 3 + 2] = e.blue;
  }
  std::vector<std::uint8_t> out(targetCount * 3);
  if (unsigned code = ImageKit::Resample(in.data(), source.m_nWidth, source.m_nHeight, 3,
                                         out.data(), target.m_nWidth, target.m_nHeight)) {
    return code;
  }
  // Matched against the source's palette because the target has none yet; ResizeTo copies that
  // palette over afterwards, which makes these indexes valid.
  ImageColorMatcher matcher(source.m_palette.data(), source.m_nColors);
  for (std::size_t i = 0; i < targetCount; ++i) {
    target.GetBits()[i] = matcher.Closest(out[i * 3], out[i * 3 + 1], out[i * 3 + 2]);
  }
  return CISImageEx::kOk;
}

// A blend of 1 gives the upper value and 0 the lower: 200 over 100 at 0.25 gives 125. The result
// fits a byte only while blend lies within 0 to 1, which Overlay checks.
std::uint8_t Blend(std::uint8_t over, std::uint8_t under, double blend) {
  return static_cast<std::uint8_t>(std::lround(blend * over + (1.0 - blend) * under));
}

// The overlapping span of a source laid at an offset: first target and source coordinates
// and the count; false when nothing overlaps.
bool Overlap(std::int32_t at, std::uint32_t sourceSize, std::uint32_t targetSize,
             std::uint32_t& targetStart, std::uint32_t& sourceStart, std::uint32_t& count) {
  // A source of 50 laid at -10 on a target of 30 covers target 0 to 29, starting at source 10,
  // with a count of 30. The sums are done in 64 bits, so an offset near the 32-bit limit cannot
  // overflow. On false the outputs stay as they were.
  const std::int64_t begin = std::max<std::int64_t>(at, 0);
  const std::int64_t end = std::min<std::int64_t>(std::int64_t{at} + sourceSize, targetSize);
  if (end <= begin) return false;
  targetStart = static_cast<std::uint32_t>(begin);
  sourceStart = static_cast<std::uint32_t>(begin - at);
  count = static_cast<std::uint32_t>(end - begin);
  return true;
}

// The overlapping block: first target column and row, first source column and row, size.
struct Span {
  std::uint32_t tx = 0, ty = 0, sx = 0, sy = 0, cols = 0, rows = 0;
};

// One pixel of an image of the same depth laid over another: colours blend directly, palette
// pixels take the entry nearest the blended colour.
void LayOver(const CISImageEx& over, CISImageEx& image, const Span& span, double blend) {
  const bool bits = image.m_nBitsPerPixel == 1;
  // The matcher holds the target's palette, since the index it returns is stored in the target.
  // The two images may have different palettes, so each pixel's colour is looked up in its own.
  ImageColorMatcher matcher(image.m_palette.data(), image.m_nColors);
  for (std::uint32_t r = 0; r < span.rows; ++r) {
    const std::uint8_t* in = over.GetBits() + std::size_t{span.sy + r} * over.GetRowStride();
    std::uint8_t* out = image.GetBits() + std::size_t{span.ty + r} * image.GetRowStride();
    for (std::uint32_t c = 0; c < span.cols; ++c) {
      const std::uint32_t sx = span.sx + c;
      const std::uint32_t tx = span.tx + c;
      if (image.m_nBitsPerPixel == 24) {
        for (int k = 0; k < 3; ++k) out[tx * 3 + k] = Blend(in[sx * 3 + k], out[tx * 3 + k], blend);
        continue;
      }
      const ImagePaletteEntry& s = over.m_palette[bits ? GetBit(in, sx) : in[sx]];
      const ImagePaletteEntry& d = image.m_palette[bits ? GetBit(out, tx) : out[tx]];
      const std::uint8_t index = matcher.Closest(
          Blend(s.red, d.red, blend), Blend(s.green, d.green, blend), Blend(s.blue, d.blue, blend));
      if (bits) {
        // Both outcomes are written, so an upper pixel matching entry 0 also clears a bit that was
        // set before.
        SetBit(out, tx, index != 0);
      } else {
        out[tx] = index;
      }
    }
  }
}

}  // namespace

// Fills this object with a resampled copy of the source, at the source's depth. On failure the
// target is left empty. The resolution is carried over without its fraction and is not scaled to
// the new size.
unsigned CISImageEx::ResizeTo(const CISImageEx& source, std::uint32_t width, std::uint32_t height) {
  // Allocating in place would destroy the pixels still to be read, so resizing an image to itself
  // goes through the temporary in Resize.
  if (&source == this) return Resize(width, height);
  if (!source.HasBuffer()) return kBadParam;
  if (width == source.m_nWidth && height == source.m_nHeight) return Copy(source);
  if (unsigned code = Allocate(width, height, source.m_nBitsPerPixel)) {
    Free();
    return code;
  }
  unsigned code = kOk;
  switch (source.m_nBitsPerPixel) {
    case 1:
      code = ResampleBits(source, *this);
      break;
    case 8:
      code = ResampleIndexes(source, *this);
      break;
    default:
      code = ImageKit::Resample(source.GetBits(), source.m_nWidth, source.m_nHeight,
                                source.m_nBitsPerPixel / 8, m_pBits.get(), width, height);
  }
  if (code != kOk) {
    Free();
    return code;
  }
  m_nColors = source.m_nColors;
  std::copy(source.m_palette.begin(), source.m_palette.begin() + std::min(m_nColors, 256u),
            m_palette.begin());
  m_nFileType = source.m_nFileType;
  m_dXResolution = std::trunc(source.m_dXResolution);
  m_dYResolution = std::trunc(source.m_dYResolution);
  m_nResolutionUnit = source.m_nResolutionUnit;
  return kOk;
}

// The result is built in a temporary, so if resampling fails this image keeps its old pixels and
// size.
unsigned CISImageEx::Resize(std::uint32_t width, std::uint32_t height) {
  if (!HasBuffer()) return kBadParam;
  CISImageEx resized;
  if (unsigned code = resized.ResizeTo(*this, width, height)) return code;
  return TakeOver(resized);
}

// An angle of 0 succeeds here without work, while RotateTo refuses it. Angles such as 360 or -90
// are not normalised and give kBadParam.
unsigned CISImageEx::Rotate(int angle) {
  if (!HasBuffer()) return kBadParam;
  if (angle == 0) return kOk;
  CISImageEx turned;
  if (unsigned code = RotateTo(angle, turned)) return code;
  // Only the pixels and the size change; palette, resolution, kind and settings stay.
  const std::uint32_t width = turned.m_nWidth;
  const std::uint32_t height = turned.m_nHeight;
  Adopt(std::move(turned.m_pBits), width, height, m_nBitsPerPixel, false);
  return kOk;
}

// The target may not be this image, because Allocate would replace the pixels being read. Quarter
// turns swap width and height in the target.
unsigned CISImageEx::RotateTo(int angle, CISImageEx& target) const {
  if (!HasBuffer() || &target == this) return kBadParam;
  if (angle != 90 && angle != 180 && angle != 270) return kBadParam;
  const std::uint32_t w = m_nWidth;
  const std::uint32_t h = m_nHeight;
  const bool quarter = angle != 180;
  if (unsigned code = target.Allocate(quarter ? h : w, quarter ? w : h, m_nBitsPerPixel)) {
    return code;
  }
  const std::uint32_t bytes = m_nBitsPerPixel / 8;
  const std::uint32_t inStride = GetRowStride();
  const std::uint32_t outStride = target.GetRowStride();
  // MovePixel sets only the bits of real pixels, so the padding bits of one-bit rows are cleared
  // here.
  if (bytes == 0) std::memset(target.GetBits(), 0, std::size_t{outStride} * target.m_nHeight);
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* in = m_pBits.get() + std::size_t{y} * inStride;
    for (std::uint32_t x = 0; x < w; ++x) {
      // Clockwise: 90 puts the left column on top.
      const std::uint32_t tx = angle == 90 ? h - 1 - y : angle == 180 ? w - 1 - x : y;
      const std::uint32_t ty = angle == 90 ? x : angle == 180 ? h - 1 - y : w - 1 - x;
      MovePixel(in, x, target.GetBits() + std::size_t{ty} * outStride, tx, bytes);
    }
  }
  target.m_nColors = m_nColors;
  target.m_palette = m_palette;
  target.m_nFileType = m_nFileType;
  target.m_dXResolution = m_dXResolution;
  target.m_dYResolution = m_dYResolution;
  target.m_nResolutionUnit = m_nResolutionUnit;
  return kOk;
}

unsigned CISImageEx::FlipHorizontal() {
  if (!HasBuffer()) return kBadParam;
  // The kept JPEG bytes would still show the unmirrored picture, so they go before the pixels
  // change.
  DropOriginalJpeg();
  const std::uint32_t bytes = m_nBitsPerPixel / 8;
  const std::uint32_t stride = GetRowStride();
  std::vector<std::uint8_t> copy(stride);
  for (std::uint32_t y = 0; y < m_nHeight; ++y) {
    std::uint8_t* row = m_pBits.get() + std::size_t{y} * stride;
    // The row is read from a copy, because mirroring in place would read pixels from the right
    // half after they had been overwritten.
    std::memcpy(copy.data(), row, stride);
    for (std::uint32_t x = 0; x < m_nWidth; ++x) {
      MovePixel(copy.data(), m_nWidth - 1 - x, row, x, bytes);
    }
  }
  return kOk;
}

// Lays the source at an offset, which may be negative, and clips it to this image. The source is
// first converted to this image's depth, so size, depth and palette here stay the same. No overlap
// at all still counts as success.
unsigned CISImageEx::Overlay(const CISImageEx& source, std::int32_t x, std::int32_t y,
                             double blend) {
  if (!HasBuffer() || !source.HasBuffer() || m_nBitsPerPixel == 32) return kBadParam;
  // Written as a negation so that a NaN is refused too.
  if (!(blend >= 0.0 && blend <= 1.0)) return kBadParam;
  // Laying an image over itself would read pixels already blended, so a copy serves as the source.
  if (&source == this) {
    CISImageEx copy;
    if (unsigned code = copy.Copy(*this)) return code;
    return Overlay(copy, x, y, blend);
  }
  CISImageEx converted;
  const CISImageEx* over = &source;
  if (source.m_nBitsPerPixel != m_nBitsPerPixel) {
    const unsigned code = m_nBitsPerPixel == 24  ? source.CopyAs24Bit(converted)
                          : m_nBitsPerPixel == 8 ? source.ConvertTo8Bit(converted)
                                                 : source.ConvertTo1Bit(converted, 128);
    if (code != kOk) return code;
    over = &converted;
  }
  Span span;
  if (Overlap(x, over->m_nWidth, m_nWidth, span.tx, span.sx, span.cols) &&
      Overlap(y, over->m_nHeight, m_nHeight, span.ty, span.sy, span.rows)) {
    // One-bit images take no blend factor.
    LayOver(*over, *this, span, m_nBitsPerPixel == 1 ? 1.0 : blend);
  }
  return kOk;
}

unsigned CISImageEx::FillWhite() {
  if (!HasBuffer()) return kBadParam;
  // The kept JPEG no longer matches the pixels once they are white.
  DropOriginalJpeg();
  const std::size_t size = GetBufferSize(m_nWidth, m_nHeight, m_nBitsPerPixel);
  if (m_nBitsPerPixel >= 24) {
    // At 32 bits this sets the alpha byte to 255 as well.
    std::memset(m_pBits.get(), 0xFF, size);
    return kOk;
  }
  // A palette need not contain white, so the nearest entry is used. The count is capped at what
  // the depth can address, 2 for one bit and 256 for eight.
  ImageColorMatcher matcher(m_palette.data(), std::min(m_nColors, 1u << m_nBitsPerPixel));
  const std::uint8_t white = matcher.Closest(255, 255, 255);
  // A one-bit row packs eight pixels in a byte, so index 1 has to become 0xFF to set them all.
  std::memset(m_pBits.get(), m_nBitsPerPixel == 1 ? (white ? 0xFF : 0x00) : white, size);
  return kOk;
}

// Takes corners in either order with right and bottom inclusive, and hands the rectangle back
// sorted with both exclusive: 19 to 10 returns as 10 to 20, a width of 10. The rectangle is
// rewritten even when the crop is then refused for lying outside the image.
unsigned CISImageEx::Crop(Rect& rect) {
  if (!HasBuffer()) return kBadParam;
  std::int64_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The corners are held in 64 bits, so adding 1 to the largest 32-bit value cannot overflow; such
  // a rectangle is not written back. Equal corners still give one pixel, so width and height are
  // at least 1.
  ++right;
  ++bottom;
  if (right <= INT32_MAX && bottom <= INT32_MAX) {
    rect = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
            static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
  }
  if (left < 0 || top < 0 || right > m_nWidth || bottom > m_nHeight) return kBadParam;
  const auto width = static_cast<std::uint32_t>(right - left);
  const auto height = static_cast<std::uint32_t>(bottom - top);
  const std::uint32_t size = GetBufferSize(width, height, m_nBitsPerPixel);
  std::unique_ptr<std::uint8_t[]> bits(new (std::nothrow) std::uint8_t[size]);
  if (!bits) return kNoMemory;
  const std::uint32_t bytes = m_nBitsPerPixel / 8;
  const std::uint32_t inStride = GetRowStride();
  // Rows are of equal size, so the stride follows from the buffer size; height cannot be 0 here.
  const std::uint32_t outStride = size / height;
  if (bytes == 0) std::memset(bits.get(), 0, size);
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint8_t* in = m_pBits.get() + static_cast<std::size_t>(top + r) * inStride;
    std::uint8_t* out = bits.get() + std::size_t{r} * outStride;
    if (bytes > 0) {
      std::memcpy(out, in + left * bytes, std::size_t{width} * bytes);
      continue;
    }
    // One-bit pixels go one by one, because the left edge may fall inside a byte.
    for (std::uint32_t c = 0; c < width; ++c)
      MovePixel(in, static_cast<std::uint32_t>(left) + c, out, c, 0);
  }
  // The old pixels are replaced only now, so a refused rectangle or a failed allocation leaves the
  // image as it was.
  Adopt(std::move(bits), width, height, m_nBitsPerPixel, false);
  return kOk;
}
