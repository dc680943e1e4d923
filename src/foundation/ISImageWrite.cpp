// Writing of the image object: each file kind gets the depth, palette and resolution record
// its format takes; a kind without a writer, or a writer that fails, reports an error.
#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/ISImageEx.h"
#include "foundation/ISImageKinds.h"
#include "foundation/ImageKit.h"
#include "foundation/ImageKitDest.h"

namespace {

// A kind listed here is written from 24-bit pixels: WriteImage brings an image of another depth
// through CopyAs24Bit first. A true-colour kind left out of the list would fall through to the
// 8-bit conversion and lose colours.
bool IsTrueColourKind(unsigned kind) {
  switch (kind) {
    case 1:
    case 3:
    case 6:
    case 9:
    case 12:
    case 16:
    case 19:
    case 20:
    case 22:
      return true;
    default:
      return false;
  }
}

bool IsOneBitKind(unsigned kind) { return kind == 25 || kind == 26 || kind == 27; }

// Writer settings a converted copy must keep: the written resolution and the threshold.
void KeepOutputSettings(const CISImageEx& from, CISImageEx& to) {
  to.m_dOutXResolution = from.m_dOutXResolution;
  to.m_dOutYResolution = from.m_dOutYResolution;
  to.m_nOutResolutionUnit = from.m_nOutResolutionUnit;
  to.m_nMonoThreshold = from.m_nMonoThreshold;
}

// A 32-bit copy (opaque) of an image of another depth.
unsigned CopyAs32Bit(const CISImageEx& source, CISImageEx& target) {
  CISImageEx rgb;
  const CISImageEx* use = &source;
  // Other depths go through a 24-bit copy first, so the loop below has one input layout. The rgb
  // object stays in scope for the whole function because use may point at it.
  if (source.m_nBitsPerPixel != 24) {
    if (unsigned code = source.CopyAs24Bit(rgb)) return code;
    use = &rgb;
  }
  if (unsigned code = target.Allocate(use->m_nWidth, use->m_nHeight, 32)) return code;
  const std::uint8_t* in = use->GetBits();
  std::uint8_t* out = target.GetBits();
  // Rows are walked as one block, which relies on neither buffer having padding between rows.
  // Pixel 2, for example, moves from bytes 6 to 8 into bytes 8 to 10, and its alpha goes to byte
  // 11.
  const std::size_t count = std::size_t{use->m_nWidth} * use->m_nHeight;
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(out + i * 4, in + i * 3, 3);
    out[i * 4 + 3] = 255;
  }
  target.m_nColors = 0;
  target.CopyAttributes(source);
  return CISImageEx::kOk;
}

// A false result must not turn into code 0, so a failure that left no code in the destination is
// reported as kBadParam.
unsigned FailureOf(const ImageKitDest& dest) {
  return dest.LastError() != 0 ? dest.LastError() : CISImageEx::kBadParam;
}

}  // namespace

// The image, path and kind are checked before the file is opened, so a call refused for one of
// them never reaches OpenFile. A failed write is discarded; after a good one the result of Close
// is the result of the save.
unsigned CISImageEx::SaveToFile(const std::wstring& path, unsigned kind) const {
  if (!HasBuffer()) return kBadParam;
  if (path.empty()) return kFileOpen;
  if (kind == kKindNone) kind = GetFileTypeFromExtension(path);
  if (kind == kKindNone) return kBadParam;
  ImageKitDest dest;
  if (unsigned code = dest.OpenFile(path)) return code;
  if (unsigned code = WriteImage(dest, kind)) {
    dest.Discard();
    return code;
  }
  return dest.Close();
}

unsigned CISImageEx::WriteImage(ImageKitDest& dest, unsigned kind) const {
  if (!HasBuffer()) return kBadParam;
  ImageKit::Format format{};
  if (!ISImageKinds::FormatOf(kind, format) || kind == kKindPcd) return kBadParam;
  if (!ImageKit::CanWrite(format)) return kNotAvailable;
  // Clears an earlier error, so that FailureOf below can only see one set during this write.
  dest.SetLastError(0);
  CISImageEx converted;
  KeepOutputSettings(*this, converted);
  if (IsTrueColourKind(kind) || kind == kKindPng32) {
    const unsigned depth = kind == kKindPng32 ? 32 : 24;
    // An image already at the wanted depth is encoded directly, without a copy.
    if (m_nBitsPerPixel == depth) return EncodeOwn(dest, kind);
    const unsigned code = depth == 24 ? CopyAs24Bit(converted) : CopyAs32Bit(*this, converted);
    if (code != kOk) return code;
    return converted.EncodeOwn(dest, kind);
  }
  if (IsOneBitKind(kind)) return Write1Bit(dest, kind) ? kOk : FailureOf(dest);
  const unsigned code = kind == kKindJpegGrey ? ConvertToGrayscale(converted)
                        : kind == kKindWbmp   ? ConvertToBilevel8(converted, m_nMonoThreshold)
                                              : ConvertTo8Bit(converted);
  if (code != kOk) return code;
  // Set again after the conversion, so the resolution and threshold are this image's whatever the
  // conversion stored in the copy.
  KeepOutputSettings(*this, converted);
  return converted.Write8Bit(dest, kind) ? kOk : FailureOf(dest);
}

bool CISImageEx::Write8Bit(ImageKitDest& dest, unsigned kind) const {
  if (!HasBuffer() || m_nBitsPerPixel != 8) {
    dest.SetLastError(kBadParam);
    return false;
  }
  return EncodeOwn(dest, kind) == kOk;
}

bool CISImageEx::Write1Bit(ImageKitDest& dest, unsigned kind) const {
  if (!HasBuffer()) {
    dest.SetLastError(kBadParam);
    return false;
  }
  CISImageEx bilevel;
  if (unsigned code = ConvertTo1Bit(bilevel, m_nMonoThreshold)) {
    dest.SetLastError(code);
    return false;
  }
  KeepOutputSettings(*this, bilevel);
  return bilevel.EncodeOwn(dest, kind) == kOk;
}

// The request only borrows pointers: pixels and palette belong to this image, or to the local
// gifTable, which is declared outside the GIF branch because Encode still reads it at the end. For
// a GIF of 16 colours, entries 16 to 255 stay zero.
unsigned CISImageEx::EncodeOwn(ImageKitDest& dest, unsigned kind) const {
  ImageKit::EncodeRequest request;
  if (!ISImageKinds::FormatOf(kind, request.format)) {
    dest.SetLastError(kBadParam);
    return kBadParam;
  }
  request.depth = m_nBitsPerPixel;
  request.grey = kind == kKindJpegGrey;
  request.pixels = m_pBits.get();
  request.width = m_nWidth;
  request.height = m_nHeight;
  request.stride = GetRowStride();
  request.palette = m_palette.data();
  request.colors = m_nColors;
  // GIF is written at 8 bits a pixel: a full 256-entry table, black past the image's entries.
  std::array<ImagePaletteEntry, 256> gifTable{};
  if (kind == kKindGif) {
    std::copy_n(m_palette.begin(), std::min<std::size_t>(m_nColors, gifTable.size()),
                gifTable.begin());
    request.palette = gifTable.data();
    request.colors = static_cast<unsigned>(gifTable.size());
  }
  request.quality = m_nJpegQuality;
  request.tiffCompression = m_nTiffCompression;
  request.bmpRle = kind == kKindBmp8 && m_bBmpFlag;
  ResolutionRecord record;
  GetOutputResolution(kind, record);
  request.withResolution = kind != kKindTga;
  request.xResolution = record.x;
  request.yResolution = record.y;
  request.resolutionUnit = record.unit;
  return ImageKit::Encode(request, dest);
}
