// Depth conversions of the image object: to one bit, to 8 bits with a palette, to two values,
// to grey and to 24 bits. 32-bit images go through a 24-bit copy (their alpha is dropped).
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/ISImageEx.h"
#include "foundation/ImageKit.h"
#include "foundation/ImagePixelOps.h"

namespace {

// The conversions fill a separate target and refuse an empty source, or a target that is the
// source itself, with kBadParam; only ConvertTo24Bit changes its own image, by way of a temporary.
// Without32Bit hands most of them a pointer to either the image or a 24-bit scratch copy, so their
// loops deal with 1, 8 and 24 bits alone. Rows of 8 and 24 bits are written without padding, while
// packed 1-bit rows follow the row stride. A nonzero code from an inner step is passed up
// unchanged.
constexpr ImagePaletteEntry kBlack{0, 0, 0, 0};
constexpr ImagePaletteEntry kWhite{255, 255, 255, 255};

void SetBlackWhite(CISImageEx& image) {
  image.m_palette[0] = kBlack;
  image.m_palette[1] = kWhite;
  image.m_nColors = 2;
}

// Grey value of each palette entry; entries past the count give 0.
std::array<std::uint8_t, 256> GreyTable(const CISImageEx& image) {
  std::array<std::uint8_t, 256> table{};
  const unsigned count = std::min(image.m_nColors, 256u);
  for (unsigned i = 0; i < count; ++i) {
    const ImagePaletteEntry& e = image.m_palette[i];
    table[i] = ImagePixelOps::GreyOf(e.red, e.green, e.blue);
  }
  return table;
}

// Each palette index as a row byte: the table's value for the pixel's index.
void MapIndexes(const CISImageEx& source, const std::array<std::uint8_t, 256>& table,
                CISImageEx& target) {
  // The target must already be allocated with 8 bits and the source's size, since its rows are
  // addressed by width alone.
  const std::uint32_t width = source.m_nWidth;
  const std::uint32_t stride = source.GetRowStride();
  std::vector<std::uint8_t> values(width);
  for (std::uint32_t y = 0; y < source.m_nHeight; ++y) {
    const std::uint8_t* in = source.GetBits() + std::size_t{y} * stride;
    std::uint8_t* out = target.GetBits() + std::size_t{y} * width;
    // Packed pixels are first spread to one index per byte, so the same lookup loop serves both
    // depths.
    if (source.m_nBitsPerPixel == 1) {
      ImagePixelOps::UnpackRow(in, width, values.data());
      in = values.data();
    }
    for (std::uint32_t x = 0; x < width; ++x) out[x] = table[in[x]];
  }
}

}  // namespace

unsigned CISImageEx::Without32Bit(CISImageEx& scratch, const CISImageEx*& use) const {
  // The pointer may end up at scratch, so the caller has to keep scratch alive as long as it uses
  // the pointer.
  use = this;
  if (m_nBitsPerPixel != 32) return kOk;
  if (unsigned code = CopyAs24Bit(scratch)) return code;
  use = &scratch;
  return kOk;
}

unsigned CISImageEx::ConvertTo1Bit(CISImageEx& target, unsigned threshold) const {
  if (!HasBuffer() || &target == this) return kBadParam;
  // A 1-bit image is copied with its own palette; the threshold plays no part.
  if (m_nBitsPerPixel == 1) return target.Copy(*this);
  CISImageEx scratch;
  const CISImageEx* source = nullptr;
  if (unsigned code = Without32Bit(scratch, source)) return code;
  CISImageEx grey;
  // Palette indexes say nothing about brightness, so an 8-bit image is turned into grey values
  // before it is compared with the threshold. 24-bit pixels are tested by colour instead.
  if (source->m_nBitsPerPixel == 8) {
    if (unsigned code = source->ConvertToGrayscale(grey)) return code;
  }
  if (unsigned code = target.Allocate(m_nWidth, m_nHeight, 1)) return code;
  const std::uint64_t tolerance = ImagePixelOps::WhiteTolerance(threshold);
  const std::uint32_t stride = target.GetRowStride();
  std::vector<std::uint8_t> values(m_nWidth);
  for (std::uint32_t y = 0; y < m_nHeight; ++y) {
    if (source->m_nBitsPerPixel == 8) {
      const std::uint8_t* in = grey.GetBits() + std::size_t{y} * m_nWidth;
      // The threshold itself counts as white: at 128, grey 128 gives 1 and grey 127 gives 0,
      // matching the palette order set at the end.
      for (std::uint32_t x = 0; x < m_nWidth; ++x) values[x] = in[x] >= threshold ? 1 : 0;
    } else {
      const std::uint8_t* in = source->GetBits() + std::size_t{y} * m_nWidth * 3;
      for (std::uint32_t x = 0; x < m_nWidth; ++x) {
        const std::uint8_t* p = in + std::size_t{x} * 3;
        values[x] = ImagePixelOps::NearWhite(p[0], p[1], p[2], tolerance) ? 1 : 0;
      }
    }
    ImagePixelOps::PackRow(values.data(), m_nWidth, target.GetBits() + std::size_t{y} * stride);
  }
  SetBlackWhite(target);
  target.CopyAttributes(*this);
  return kOk;
}

unsigned CISImageEx::ConvertTo8Bit(CISImageEx& target) const {
  if (!HasBuffer() || &target == this) return kBadParam;
  if (m_nBitsPerPixel == 8) return target.Copy(*this);
  CISImageEx scratch;
  const CISImageEx* source = nullptr;
  if (unsigned code = Without32Bit(scratch, source)) return code;
  if (unsigned code = target.Allocate(m_nWidth, m_nHeight, 8)) return code;
  target.m_palette.fill({});
  if (source->m_nBitsPerPixel == 24) {
    unsigned colors = 0;
    // The quantizer writes straight into the target's pixels and palette, so on failure the target
    // is freed and no half-filled image remains.
    if (unsigned code = ImageKit::Quantize(source->GetBits(), m_nWidth, m_nHeight, target.GetBits(),
                                           target.m_palette, colors)) {
      target.Free();
      return code;
    }
    // The full palette counts, whatever number came back in colors.
    target.m_nColors = 256;
  } else {
    // Only 1-bit images get here: 8 bits returned early and 32 bits became 24. That is why the
    // image's own bits are read, not the scratch copy.
    const std::uint32_t stride = GetRowStride();
    for (std::uint32_t y = 0; y < m_nHeight; ++y) {
      ImagePixelOps::UnpackRow(m_pBits.get() + std::size_t{y} * stride, m_nWidth,
                               target.GetBits() + std::size_t{y} * m_nWidth);
    }
    // Unpacked pixels are 0 or 1, so two entries suffice, and copying them in order keeps each
    // index on its colour.
    target.m_nColors = std::min(m_nColors, 2u);
    std::copy(m_palette.begin(), m_palette.begin() + target.m_nColors, target.m_palette.begin());
  }
  target.CopyAttributes(*this);
  return kOk;
}

unsigned CISImageEx::ConvertToBilevel8(CISImageEx& target, unsigned threshold) const {
  if (!HasBuffer() || &target == this) return kBadParam;
  CISImageEx scratch;
  const CISImageEx* source = nullptr;
  if (unsigned code = Without32Bit(scratch, source)) return code;
  const std::uint64_t tolerance = ImagePixelOps::WhiteTolerance(threshold);
  if (unsigned code = target.Allocate(m_nWidth, m_nHeight, 8)) return code;
  if (source->m_nBitsPerPixel == 24) {
    const std::size_t count = std::size_t{m_nWidth} * m_nHeight;
    const std::uint8_t* in = source->GetBits();
    std::uint8_t* out = target.GetBits();
    for (std::size_t i = 0; i < count; ++i, in += 3) {
      out[i] = ImagePixelOps::NearWhite(in[0], in[1], in[2], tolerance) ? 1 : 0;
    }
  } else {
    // Each palette entry is judged once and the pixels only look up the answer. Entries past the
    // count stay 0, which is black. ConvertTo1Bit compares grey values for such images, so the
    // same threshold can split them differently there.
    std::array<std::uint8_t, 256> table{};
    for (unsigned i = 0; i < std::min(m_nColors, 256u); ++i) {
      const ImagePaletteEntry& e = m_palette[i];
      table[i] = ImagePixelOps::NearWhite(e.red, e.green, e.blue, tolerance) ? 1 : 0;
    }
    MapIndexes(*this, table, target);
  }
  target.CopyAttributes(*this);
  SetBlackWhite(target);
  return kOk;
}

unsigned CISImageEx::ConvertToGrayscale(CISImageEx& target) const {
  if (!HasBuffer() || &target == this) return kBadParam;
  CISImageEx scratch;
  const CISImageEx* source = nullptr;
  if (unsigned code = Without32Bit(scratch, source)) return code;
  if (unsigned code = target.Allocate(m_nWidth, m_nHeight, 8)) return code;
  if (source->m_nBitsPerPixel == 24) {
    const std::size_t count = std::size_t{m_nWidth} * m_nHeight;
    const std::uint8_t* in = source->GetBits();
    std::uint8_t* out = target.GetBits();
    for (std::size_t i = 0; i < count; ++i, in += 3) {
      out[i] = ImagePixelOps::GreyOf(in[0], in[1], in[2]);
    }
  } else {
    MapIndexes(*this, GreyTable(*this), target);
  }
  // The pixels now hold grey values and no longer index the source's palette, so that palette is
  // not carried over.
  ImagePixelOps::FillGreyRamp(target.m_palette);
  target.m_nColors = 256;
  target.CopyAttributes(*this);
  return kOk;
}

unsigned CISImageEx::CopyAs24Bit(CISImageEx& target) const {
  if (!HasBuffer() || &target == this) return kBadParam;
  if (m_nBitsPerPixel == 24) return target.Copy(*this);
  // A 1-bit image takes the detour over 8 bits, which resolves its packing; the second call then
  // sees 8 bits and goes no deeper. The attributes travel along through the intermediate image.
  if (m_nBitsPerPixel == 1) {
    CISImageEx eight;
    if (unsigned code = ConvertTo8Bit(eight)) {
      target.Free();
      target.CopyAttributes(*this);
      return code;
    }
    return eight.CopyAs24Bit(target);
  }
  if (unsigned code = target.Allocate(m_nWidth, m_nHeight, 24)) return code;
  const std::size_t count = std::size_t{m_nWidth} * m_nHeight;
  const std::uint8_t* in = m_pBits.get();
  std::uint8_t* out = target.GetBits();
  if (m_nBitsPerPixel == 8) {
    for (std::size_t i = 0; i < count; ++i, out += 3) {
      const ImagePaletteEntry& e = m_palette[in[i]];
      out[0] = e.red;
      out[1] = e.green;
      out[2] = e.blue;
    }
  } else {
    // Source and target advance by 4 and 3 bytes, keeping the first three bytes of each pixel in
    // their order.
    for (std::size_t i = 0; i < count; ++i, in += 4, out += 3) std::memcpy(out, in, 3);
  }
  target.m_nColors = 0;
  target.CopyAttributes(*this);
  return kOk;
}

unsigned CISImageEx::ConvertTo24Bit() {
  if (!HasBuffer()) return kBadParam;
  if (m_nBitsPerPixel == 24) return kOk;
  // CopyAs24Bit refuses its own image as target, and with a temporary a failed conversion leaves
  // this image as it was.
  CISImageEx converted;
  if (unsigned code = CopyAs24Bit(converted)) return code;
  return TakeOver(converted);
}
