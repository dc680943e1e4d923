// Reading of the image object: from files and memory blocks, per file kind, with the palette
// and resolution each kind receives.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "foundation/ISImageEx.h"
#include "foundation/ISImageKinds.h"
#include "foundation/ImageFileProbe.h"
#include "foundation/ImageKit.h"
#include "foundation/ImageKitSource.h"
#include "foundation/ImagePixelOps.h"

namespace {

// Depth in memory of each readable kind; 0 for kinds without a reader of their own.
unsigned DepthOfKind(unsigned kind) {
  // The depth is what the decoder is asked for, not what the file stores. Kinds 19 and 20 (WMF and
  // EMF) give 0, so DecodeKind refuses them; ReadFromSource decodes those itself, at 24 bits.
  switch (kind) {
    case 1:
    case 3:
    case 6:
    case 9:
    case 12:
    case 16:
    case 22:
    case 28:
      return 24;
    case 4:
    case 7:
    case 10:
    case 13:
    case 17:
    case 21:
    case 23:
    case 24:
    case 29:
      return 8;
    case 25:
    case 26:
    case 27:
      return 1;
    case 30:
      return 32;
    default:
      return 0;
  }
}

// TIFF kinds are set apart three times in DecodeKind: they honour the page number, record it in
// m_nPage, and are never resampled inside the decode.
bool IsTiffKind(unsigned kind) { return kind == 12 || kind == 13 || kind == 25; }

// Photo CD images are read at their base resolution (index 3).
constexpr unsigned kPhotoCdBase = 3;

// Ids of original JPEGs, unique in the process.
std::uint64_t NextOriginalId() {
  // Relaxed order is enough because the counter only has to give distinct numbers and guards no
  // other data. It starts at 1, so the first id is not 0.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

unsigned CISImageEx::LoadFromFile(const std::wstring& path, unsigned kind) {
  return LoadFromFile(path, kind, 0, 0);
}

// The old image is freed before any check, so even an empty path clears the object.
unsigned CISImageEx::LoadFromFile(const std::wstring& path, unsigned kind, std::uint32_t minWidth,
                                  std::uint32_t minHeight) {
  Free();
  if (path.empty()) return kFileOpen;
  ImageKitSource source;
  if (unsigned code = source.OpenFile(path)) return code;
  return ReadFromSource(source, path, kind, minWidth, minHeight);
}

// The wanted size serves both as the minimum size and as the resize target of the decode. Whatever
// comes back at another size is resized afterwards, which includes metafiles, because
// ReadFromSource decodes them without passing on a size.
unsigned CISImageEx::LoadFromFileAtSize(const std::wstring& path, unsigned kind,
                                        std::uint32_t width, std::uint32_t height) {
  Free();
  if (path.empty()) return kFileOpen;
  if (width == 0 || height == 0) return kBadParam;
  ImageKitSource source;
  if (unsigned code = source.OpenFile(path)) return code;
  if (unsigned code = ReadFromSource(source, path, kind, width, height, true)) return code;
  // Palette, one-bit and TIFF kinds are resampled after the read.
  if (m_nWidth == width && m_nHeight == height) return kOk;
  // A failed Resize can leave the image at the size it was read in, so it is freed rather than
  // handed out at a size the caller did not ask for.
  if (unsigned code = Resize(width, height)) {
    Free();
    return code;
  }
  return kOk;
}

unsigned CISImageEx::ReadFromSource(ImageKitSource& source, const std::wstring& path, unsigned kind,
                                    std::uint32_t minWidth, std::uint32_t minHeight, bool resize) {
  // kKindNone asks for detection; a kind named by the caller is used without checking it against
  // the content.
  if (kind == kKindNone) kind = DetectFileType(source, &path);
  if (kind == kKindNone) return kBadParam;
  m_strFileName = path;
  if (kind != kKindWmf && kind != kKindEmf) {
    return DecodeKind(source, kind, 0, minWidth, minHeight, resize);
  }
  // Metafiles bypass DecodeKind, which has no depth for them. They take no palette, and
  // ReadResolution is not called.
  ImageKit::DecodeRequest request;
  if (!ISImageKinds::FormatOf(kind, request.format)) return kBadParam;
  request.depth = 24;
  ImageKit::Decoded decoded;
  if (unsigned code = ImageKit::Decode(source, request, decoded)) return code;
  Adopt(std::move(decoded.pixels), decoded.width, decoded.height, 24, true);
  m_nColors = 0;
  m_nFileType = kind;
  m_nPage = 0;
  return kOk;
}

// With no path there is no extension to fall back on, so data whose family cannot be guessed gives
// kBadParam unless the caller names the kind. WMF and EMF also end in kBadParam, since this route
// goes through DecodeKind.
unsigned CISImageEx::LoadFromMemory(std::span<const std::uint8_t> data, unsigned kind,
                                    unsigned page) {
  Free();
  ImageKitSource source(data.data(), data.size());
  if (kind == kKindNone) kind = DetectFileType(source, nullptr);
  if (kind == kKindNone) return kBadParam;
  const unsigned code = ReadImage(source, kind, page);
  m_strFileName = L"memory";
  return code;
}

unsigned CISImageEx::ReadImage(ImageKitSource& source, unsigned kind, unsigned page) {
  return DecodeKind(source, kind, page, 0, 0);
}

// Decodes into a local result and fills the object only after success, so a bad kind or a failed
// decode leaves it empty. The steps after the decode depend on each other: the palette step reads
// the file type and depth, and the JPEG step compares the adopted size.
unsigned CISImageEx::DecodeKind(ImageKitSource& source, unsigned kind, unsigned page,
                                std::uint32_t minWidth, std::uint32_t minHeight, bool resize) {
  Free();
  ImageKit::DecodeRequest request;
  request.depth = DepthOfKind(kind);
  if (request.depth == 0 || !ISImageKinds::FormatOf(kind, request.format)) return kBadParam;
  request.grey = kind == kKindJpegGrey;
  // The caller's page is silently ignored for kinds other than TIFF; Photo CD uses the slot for
  // its resolution index.
  request.page = IsTiffKind(kind) ? page : kind == kKindPcd ? kPhotoCdBase : 0;
  request.minWidth = minWidth;
  request.minHeight = minHeight;
  // Kinds of 24 and 32 bits other than TIFF resample inside the decode.
  if (resize && (request.depth == 24 || request.depth == 32) && !IsTiffKind(kind)) {
    request.resizeWidth = minWidth;
    request.resizeHeight = minHeight;
  }
  ImageKit::Decoded decoded;
  if (unsigned code = ImageKit::Decode(source, request, decoded)) return code;

  ReadResolution(source, kind);
  // Output starts from the read resolution without its fraction, so 72.5 becomes 72. The read
  // values keep the fraction for now, because CorrectTiffAspect takes their ratio.
  m_dOutXResolution = std::trunc(m_dXResolution);
  m_dOutYResolution = std::trunc(m_dYResolution);
  m_nOutResolutionUnit = m_nResolutionUnit;
  Adopt(std::move(decoded.pixels), decoded.width, decoded.height, request.depth, true);
  m_nFileType = kind;
  TakeReadPalette(decoded.palette, source);
  if (kind == kKindJpeg) KeepOriginalJpeg(source);
  if (IsTiffKind(kind)) m_nPage = page;
  // One-bit TIFF is left out, so kKindTiff1 keeps the rows the file has even when its two
  // resolutions differ.
  if (kind == kKindTiff || kind == kKindTiff8) return CorrectTiffAspect();
  return kOk;
}

// Width and height are written only on success. The component count comes from the pixel depth: 24
// bits give 3 and pass, 32 bits give 4 and are refused.
bool CISImageEx::IsPdfJpeg(std::span<const std::uint8_t> bytes, std::uint32_t& width,
                           std::uint32_t& height) {
  ImageFileProbe::Dims dims;
  if (!ImageFileProbe::ProbeDims(ImageFileProbe::kJpeg, bytes, dims)) return false;
  // What PDF readers decode as the kit does: Huffman coded (baseline, extended or progressive),
  // 8-bit samples, one or three components.
  const unsigned components = dims.bitsPerPixel / 8;
  // Markers 0xC0 to 0xC2 are the baseline, extended and progressive Huffman frames; lossless and
  // arithmetic-coded frames have higher ones.
  if (dims.frameMarker > 0xC2 || dims.bitDepth != 8 || (components != 1 && components != 3)) {
    return false;
  }
  width = dims.width;
  height = dims.height;
  return true;
}

std::uint64_t CISImageEx::NewOriginalJpegId() { return NextOriginalId(); }

void CISImageEx::KeepOriginalJpeg(const ImageKitSource& source) {
  // Dropped before the checks, so a file that does not qualify cannot leave an earlier image's
  // bytes behind.
  DropOriginalJpeg();
  const auto bytes = source.Bytes();
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (m_nBitsPerPixel != 24 || !IsPdfJpeg(bytes, width, height) || width != m_nWidth ||
      height != m_nHeight) {
    return;  // not such a JPEG, or decoded at another size
  }
  try {
    // The bytes are copied into an immutable shared block, which therefore does not depend on how
    // long the source lives.
    m_jpegOriginal = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    m_jpegOriginalId = NextOriginalId();
  } catch (const std::bad_alloc&) {
    DropOriginalJpeg();  // the pixels alone still serve
  }
}

// The palette a read gives: the file's entries, with the count each kind takes.
void CISImageEx::TakeReadPalette(const std::vector<ImagePaletteEntry>& palette,
                                 const ImageKitSource& source) {
  // Entries beyond 256 are cut off, as an 8-bit index could not reach them.
  const auto entries = static_cast<unsigned>(std::min<std::size_t>(palette.size(), 256));
  std::copy(palette.begin(), palette.begin() + entries, m_palette.begin());
  switch (m_nFileType) {
    case kKindJpegGrey:
    case kKindTiff8:
      m_nColors = 256;
      break;
    case kKindTiff1:
      MakeWhiteBlack();
      break;
    case kKindWbmp:
      m_nColors = 2;
      break;
    case kKindGif: {
      // As many entries as the file's colour table has room for.
      ImageFileProbe::Dims dims;
      // If the header cannot be read, 8 bits are assumed, which gives 256 colours.
      const unsigned bits = ImageFileProbe::ProbeDims(ImageFileProbe::kGif, source.Bytes(), dims)
                                ? dims.bitsPerPixel
                                : 8;
      // A 3-bit table holding 6 entries gives 8 colours, with entries 6 and 7 cleared below. A
      // longer decoded palette wins over the table size, so no delivered entry is cut.
      m_nColors = std::max(1u << std::min(bits, 8u), entries);
      break;
    }
    default:
      m_nColors = m_nBitsPerPixel <= 8 ? entries : 0;
  }
  if (m_nColors > entries) {
    std::fill(m_palette.begin() + entries, m_palette.begin() + m_nColors, ImagePaletteEntry{});
  }
}

// One-bit TIFF pixels as 1 for dark and 0 for light: entry 0 white, entry 1 black.
void CISImageEx::MakeWhiteBlack() {
  bool dark[2];
  // The file may store its two colours either way round, so each is judged by its grey value, with
  // 128 and above counting as light. This must happen before the palette is overwritten below.
  for (unsigned i = 0; i < 2; ++i) {
    const ImagePaletteEntry& e = m_palette[i];
    dark[i] = ImagePixelOps::GreyOf(e.red, e.green, e.blue) < 128;
  }
  const std::uint32_t stride = GetRowStride();
  for (std::uint32_t y = 0; y < m_nHeight; ++y) {
    std::uint8_t* row = m_pBits.get() + std::size_t{y} * stride;
    for (std::uint32_t x = 0; x < m_nWidth; ++x) {
      // Each pixel is replaced by the darkness of its colour. With black as entry 0 and white as
      // entry 1, every bit flips; in the opposite order nothing changes.
      ImagePixelOps::SetBit(row, x, dark[ImagePixelOps::GetBit(row, x)]);
    }
  }
  m_palette[0] = {255, 255, 255, 0};
  m_palette[1] = {0, 0, 0, 0};
  m_nColors = 2;
}

// Fax-like resolutions (204 x 98 and kin): resampled to square pixels.
unsigned CISImageEx::CorrectTiffAspect() {
  if (m_dXResolution == m_dYResolution || m_dXResolution == 0.0) return kOk;
  const double ratio = m_dYResolution / m_dXResolution;
  // At 204 x 98 the ratio is about 0.48, so 1000 rows become 2081 at unchanged width. At 204 x 196
  // it is about 0.96, within the tolerance of 0.25, and the image is left alone.
  if (ratio == 0.0 || std::fabs(1.0 - ratio) <= 0.25) return kOk;
  const double height = std::trunc(m_nHeight / ratio);
  // The negated test also catches a NaN, and the upper bound keeps the cast to 32 bits defined.
  if (!(height >= 1.0) || height > 4294967295.0) return kOk;
  CISImageEx resized;
  unsigned code = resized.ResizeTo(*this, m_nWidth, static_cast<std::uint32_t>(height));
  if (code == kOk) code = TakeOver(resized);
  if (code != kOk) {
    Free();
    return code;
  }
  m_dXResolution = std::trunc(m_dXResolution);
  m_dYResolution = std::trunc(m_dYResolution);
  return kOk;
}
