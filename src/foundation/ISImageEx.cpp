// The image object's life cycle: buffer ownership, allocation within the size limit, copies,
// hand-over of buffers, attributes and the texts of the result codes.
#include "foundation/ISImageEx.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "foundation/ImageKit.h"

// Ties a pixel buffer to the size, depth, palette count and original JPEG that describe it.
// Buffers are installed through Adopt, which Allocate uses for new memory and TakeOver for memory
// moved from another object. Adopt clears the original JPEG, so Copy and TakeOver set it again
// only afterwards. Free returns the object to the empty state that HasBuffer reports, and Allocate
// and TakeOver pass through it before they install anything.
CISImageEx::CISImageEx() = default;

// The call is qualified because a derived part is already destroyed here, so an override of Free
// could not run anyway.
CISImageEx::~CISImageEx() { CISImageEx::Free(); }

// Palette entries, resolution, file name, page and the output settings survive; with m_nColors at
// 0 the old palette entries no longer count. Calling it on an empty object is harmless.
void CISImageEx::Free() {
  m_pBits.reset();
  DropOriginalJpeg();
  m_nWidth = 0;
  m_nHeight = 0;
  m_nBitsPerPixel = 0;
  m_nColors = 0;
  m_nFileType = 0;
}

// Rows are packed without padding, so a 1-bit row of 10 pixels takes (10 + 7) / 8 = 2 bytes. An
// empty object has depth 0 and therefore stride 0.
std::uint32_t CISImageEx::GetRowStride() const {
  switch (m_nBitsPerPixel) {
    case 1:
      return (m_nWidth + 7) / 8;
    case 8:
      return m_nWidth;
    case 24:
      return m_nWidth * 3;
    case 32:
      return m_nWidth * 4;
    default:
      return 0;
  }
}

std::uint32_t CISImageEx::GetBufferSize(std::uint32_t width, std::uint32_t height,
                                        std::uint32_t bitsPerPixel) {
  // Multiplied in 64 bits: in 32 bits, 65536 x 65536 would wrap to 0 and pass the limit.
  if (std::uint64_t{width} * height > ImageKit::kMaxPixels) return 0;
  std::uint64_t stride = 0;
  switch (bitsPerPixel) {
    case 1:
      stride = (std::uint64_t{width} + 7) / 8;
      break;
    case 8:
      stride = width;
      break;
    case 24:
      stride = std::uint64_t{width} * 3;
      break;
    case 32:
      stride = std::uint64_t{width} * 4;
      break;
    default:
      return 0;
  }
  // At 32 bits a pixel the result is four times the pixel count, so the narrowing keeps the value
  // only while kMaxPixels stays below 2^30.
  return static_cast<std::uint32_t>(stride * height);
}

// The old content goes first, so a refused call leaves the object empty, not unchanged. The source
// of a copy must therefore never be this object.
unsigned CISImageEx::Allocate(std::uint32_t width, std::uint32_t height,
                              std::uint32_t bitsPerPixel) {
  Free();
  if (width == 0 || height == 0) return kBadParam;
  if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) {
    return kBadParam;
  }
  const std::uint32_t size = GetBufferSize(width, height, bitsPerPixel);
  // Zero sizes and other depths were refused above, so 0 here means too many pixels, which is
  // answered as a memory problem and not as a bad parameter.
  if (size == 0) return kNoMemory;
  // The nothrow form gives null on failure, which becomes a result code like the other errors.
  std::unique_ptr<std::uint8_t[]> bits(new (std::nothrow) std::uint8_t[size]);
  if (!bits) return kNoMemory;
  Adopt(std::move(bits), width, height, bitsPerPixel, false);
  // The palette counts as full for the depth: 2 entries for 1 bit, 256 for 8 bits, none above. The
  // entries themselves are not set here.
  m_nColors = bitsPerPixel <= 8 ? (1u << bitsPerPixel) : 0;
  return kOk;
}

// The previous buffer is released by the move. Colour count and file type are left to the caller,
// as is an original JPEG that still matches the new pixels.
void CISImageEx::Adopt(std::unique_ptr<std::uint8_t[]> bits, std::uint32_t width,
                       std::uint32_t height, std::uint32_t bitsPerPixel, bool fromKit) {
  DropOriginalJpeg();
  m_pBits = std::move(bits);
  // Only a record of where the buffer came from; the unique_ptr releases it the same way in both
  // cases.
  m_bGlobalMemory = fromKit;
  m_nWidth = width;
  m_nHeight = height;
  m_nBitsPerPixel = bitsPerPixel;
}

unsigned CISImageEx::Copy(const CISImageEx& source) {
  // Without this check Allocate would free the very pixels about to be copied.
  if (&source == this) return HasBuffer() ? kOk : kBadParam;
  // Checked before Allocate, so an empty source leaves this image as it was.
  if (!source.HasBuffer()) return kBadParam;
  if (unsigned code = Allocate(source.m_nWidth, source.m_nHeight, source.m_nBitsPerPixel)) {
    return code;
  }
  std::memcpy(m_pBits.get(), source.m_pBits.get(),
              GetBufferSize(m_nWidth, m_nHeight, m_nBitsPerPixel));
  // m_nColors is a public field, so it is capped at the palette's 256 entries before it serves as
  // a copy length.
  m_nColors = source.m_nColors > 256 ? 256 : source.m_nColors;
  std::copy(source.m_palette.begin(), source.m_palette.begin() + m_nColors, m_palette.begin());
  CopyAttributes(source);
  // Must follow Allocate, whose Adopt call clears both fields. The pixels are identical, so the
  // JPEG still describes them; its bytes are shared, not duplicated.
  m_jpegOriginal = source.m_jpegOriginal;
  m_jpegOriginalId = source.m_jpegOriginalId;
  return kOk;
}

// Moves the pixels instead of copying them. File name, page, JPEG quality, TIFF compression and
// the BMP flag remain this object's own, whereas Copy brings them along. Unlike Copy, it has
// already emptied this object when the source turns out to be empty.
unsigned CISImageEx::TakeOver(CISImageEx& source) {
  if (&source == this) return HasBuffer() ? kOk : kBadParam;
  Free();
  if (!source.HasBuffer()) return kBadParam;
  const bool fromKit = source.m_bGlobalMemory;
  Adopt(std::move(source.m_pBits), source.m_nWidth, source.m_nHeight, source.m_nBitsPerPixel,
        fromKit);
  // Set after Adopt, which would otherwise clear it again.
  m_jpegOriginal = std::move(source.m_jpegOriginal);
  m_jpegOriginalId = source.m_jpegOriginalId;
  m_nColors = source.m_nColors;
  m_palette = source.m_palette;
  m_nFileType = source.m_nFileType;
  m_dXResolution = source.m_dXResolution;
  m_dYResolution = source.m_dYResolution;
  m_nResolutionUnit = source.m_nResolutionUnit;
  // The source has lost its buffer but still carries size, depth and JPEG id; freeing it makes
  // these agree with the missing pixels.
  source.Free();
  return kOk;
}

// Size, depth and palette are not attributes here, and the output resolution and mono threshold
// also stay the target's own.
void CISImageEx::CopyAttributes(const CISImageEx& source) {
  if (&source == this) return;
  m_dXResolution = source.m_dXResolution;
  m_dYResolution = source.m_dYResolution;
  m_nResolutionUnit = source.m_nResolutionUnit;
  m_strFileName = source.m_strFileName;
  m_nPage = source.m_nPage;
  m_nFileType = source.m_nFileType;
  m_nTiffCompression = source.m_nTiffCompression;
  m_nJpegQuality = source.m_nJpegQuality;
  m_bBmpFlag = source.m_bBmpFlag;
}

std::wstring CISImageEx::GetErrorText(unsigned code) {
  // The position in the table is the code, so an entry inserted or removed would shift the texts
  // of all later codes. Codes without a text hold null to keep the places.
  static const wchar_t* const kTexts[] = {
      L"no err",                                                                     // 0
      L"out of memory",                                                              // 1
      L"error on file open",                                                         // 2
      L"error on file read",                                                         // 3
      L"error on file write",                                                        // 4
      L"bad user param",                                                             // 5
      L"bad BMP file",                                                               // 6
      L"some RLE variations are not supported",                                      // 7
      nullptr,                                                                       // 8
      L"bad JPG file",                                                               // 9
      L"error with device context",                                                  // 10
      L"problem with a GetDIBits call",                                              // 11
      L"bad GIF file",                                                               // 12
      L"resource not found",                                                         // 13
      L"callback returned FALSE - operation aborted",                                // 14
      L"bad PNG file",                                                               // 15
      L"internal PNG lib behavior - contact smaller animals s.w.",                   // 16
      L"misc unexpected behavior error - contact smaller animals s.w.",              // 17
      L"trouble creating a font object",                                             // 18
      L"misc internal TIFF error",                                                   // 19
      L"invalid TIFF file",                                                          // 20
      L"this will not read TIFF-LZW images",                                         // 21
      L"invalid PCX image",                                                          // 22
      L"a call to the fn CreateCompatibleBitmap failed",                             // 23
      L"end of an image while using single-line de/compression",                     // 24
      L"error during a call to GetDIBits",                                           // 25
      L"device does not support an operation required by this function",             // 26
      L"invalid windows metafile",                                                   // 27
      L"the image was not of the required bit-depth",                                // 28
      L"a call to BitBlt failed.",                                                   // 29
      L"output buffer is too small for this operation",                              // 30
      L"not enough room in the output palette to store the colors from this image",  // 31
      L"bad TGA File",                                                               // 32
      nullptr,                                                                       // 33
      nullptr,                                                                       // 34
      L"a call to the fn CreateDIBitmap failed",                                     // 35
  };
  // The range is tested before the table is read. Code 8 has a null entry and gives "Error #8!";
  // code 36 lies past the end and gives "Error #36!".
  if (code < std::size(kTexts) && kTexts[code]) return kTexts[code];
  return L"Error #" + std::to_wstring(code) + L"!";
}
