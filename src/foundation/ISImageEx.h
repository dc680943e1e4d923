// The image object: one raster image in memory (1, 8, 24 or 32 bits a pixel, packed rows, a
// palette of up to 256 entries), read from and written to the numbered image file kinds,
// converted between depths, resampled, turned, cut and overlaid, and exchanged with drawing
// contexts. Every operation answers a numeric code; GetErrorText explains it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/ImagePaletteEntry.h"
#include "fw/draw/ImageBuffer.h"

class ImageBitmapSink;
class ImageKitDest;
class ImageKitSource;
namespace fw {
class DeviceContext;
struct Rect;
}  // namespace fw

class CISImageEx {
 public:
  // Result codes (the others are those of GetErrorText).
  enum Code : unsigned {
    kOk = 0,
    kNoMemory = 1,  // allocation failed or the image is too large
    kFileOpen = 2,  // empty path, or the file cannot be opened or created
    kFileRead = 3,
    kFileWrite = 4,
    kBadParam = 5,        // no pixels, an argument out of range, or no file kind
    kDeviceContext = 10,  // the drawing context refused the pixels
    kNotAvailable = 26,   // a format or device operation this build cannot do
  };

  // File kinds: the format and the depth in memory.
  enum Kind : unsigned {
    kKindNone = 0,
    kKindJpeg = 1,
    kKindPng = 3,
    kKindPng8 = 4,
    kKindBmp = 6,
    kKindBmp8 = 7,
    kKindPcx = 9,
    kKindPcx8 = 10,
    kKindTiff = 12,
    kKindTiff8 = 13,
    kKindTga = 16,
    kKindTga8 = 17,
    kKindWmf = 19,
    kKindEmf = 20,
    kKindJpegGrey = 21,
    kKindPsd = 22,
    kKindPsd8 = 23,
    kKindWbmp = 24,
    kKindTiff1 = 25,
    kKindPng1 = 26,
    kKindBmp1 = 27,
    kKindPcd = 28,
    kKindGif = 29,
    kKindPng32 = 30,
  };

  // Resolution handed to a writer, in the coding of its format.
  struct ResolutionRecord {
    double x = 0.0;
    double y = 0.0;
    std::uint32_t unit = 1;
  };

  // Pixel rectangle: left, top, right, bottom.
  struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
  };

  CISImageEx();
  CISImageEx(const CISImageEx&) = delete;
  CISImageEx& operator=(const CISImageEx&) = delete;
  virtual ~CISImageEx();
  // Releases the pixels; size, depth, palette count and kind become 0.
  virtual void Free();

  std::uint32_t GetWidth() const { return m_nWidth; }
  std::uint32_t GetHeight() const { return m_nHeight; }
  std::uint32_t GetBitsPerPixel() const { return m_nBitsPerPixel; }
  [[nodiscard]] std::uint32_t GetRowStride() const;
  // Bytes of packed rows; 0 for another depth or beyond the size limit.
  [[nodiscard]] static std::uint32_t GetBufferSize(std::uint32_t width, std::uint32_t height,
                                                   std::uint32_t bitsPerPixel);
  bool HasBuffer() const { return m_pBits != nullptr; }
  // Writable pixels: the caller may change them, so the original JPEG is dropped.
  std::uint8_t* GetBits() {
    DropOriginalJpeg();
    return m_pBits.get();
  }
  const std::uint8_t* GetBits() const { return m_pBits.get(); }

  // A new uninitialised buffer of the object's own; 1 when refused, 5 for a bad depth or size.
  [[nodiscard]] unsigned Allocate(std::uint32_t width, std::uint32_t height,
                                  std::uint32_t bitsPerPixel);
  [[nodiscard]] unsigned Copy(const CISImageEx& source);
  [[nodiscard]] unsigned TakeOver(CISImageEx& source);
  void CopyAttributes(const CISImageEx& source);

  // Reading. A read empties the object first; a failed read leaves it empty.
  [[nodiscard]] unsigned LoadFromFile(const std::wstring& path, unsigned kind);
  // As LoadFromFile; a JPEG may be decoded at a reduced scale no smaller than the size.
  [[nodiscard]] unsigned LoadFromFile(const std::wstring& path, unsigned kind,
                                      std::uint32_t minWidth, std::uint32_t minHeight);
  // As LoadFromFile, resampled to width x height; a JPEG decodes at the smallest scale not
  // below that size, and kinds of 24 and 32 bits resample inside the one decode.
  [[nodiscard]] unsigned LoadFromFileAtSize(const std::wstring& path, unsigned kind,
                                            std::uint32_t width, std::uint32_t height);
  [[nodiscard]] unsigned LoadFromMemory(std::span<const std::uint8_t> data, unsigned kind,
                                        unsigned page);
  // LoadFromMemory of the bytes, first page.
  [[nodiscard]] unsigned LoadFromBytes(const std::vector<std::uint8_t>& bytes, unsigned kind);
  [[nodiscard]] unsigned ReadImage(ImageKitSource& source, unsigned kind, unsigned page);
  [[nodiscard]] static unsigned GetFileTypeFromExtension(const std::wstring& path);
  [[nodiscard]] static unsigned GetFileTypeFromFile(const std::wstring& path);
  [[nodiscard]] static unsigned DetectFileType(const ImageKitSource& source,
                                               const std::wstring* path);
  void ReadResolution(ImageKitSource& source, unsigned kind);

  // Writing. A write never changes the image.
  [[nodiscard]] unsigned SaveToFile(const std::wstring& path, unsigned kind) const;
  [[nodiscard]] unsigned WriteImage(ImageKitDest& dest, unsigned kind) const;
  // The file of the kind in memory (as many bytes as the encoder writes); emptied on failure.
  [[nodiscard]] unsigned EncodeToMemory(unsigned kind, std::vector<std::uint8_t>& bytes) const;
  // Base64 of that file, with the prefix "data:" + MIME type + ";base64,"; 5 for a kind
  // without a MIME type (ImageMimeType).
  [[nodiscard]] unsigned ToDataUrlUtf8(unsigned kind, bool prefix, std::string& text) const;
  [[nodiscard]] unsigned ToDataUrl(unsigned kind, bool prefix, std::wstring& text) const;
  void GetOutputResolution(unsigned kind, ResolutionRecord& record) const;
  // The palette and two-colour writers: true when the file was written.
  [[nodiscard]] bool Write8Bit(ImageKitDest& dest, unsigned kind) const;
  [[nodiscard]] bool Write1Bit(ImageKitDest& dest, unsigned kind) const;

  [[nodiscard]] static std::wstring GetErrorText(unsigned code);

  // The bytes of the JPEG file the pixels were read from, while the pixels are still exactly
  // what it decodes to at full size (null after any change), and the id naming those bytes in
  // this process; copies of the image share both. PDF pages embed the bytes in place of the
  // pixels.
  [[nodiscard]] const std::shared_ptr<const std::vector<std::uint8_t>>& GetOriginalJpeg() const {
    return m_jpegOriginal;
  }
  [[nodiscard]] std::uint64_t GetOriginalJpegId() const { return m_jpegOriginalId; }
  // True when the bytes are a JPEG that PDF pages store as it is (what GetOriginalJpeg keeps
  // after a read), with the size its header declares.
  [[nodiscard]] static bool IsPdfJpeg(std::span<const std::uint8_t> bytes, std::uint32_t& width,
                                      std::uint32_t& height);
  // A new id for the bytes of an original JPEG, unique in the process.
  [[nodiscard]] static std::uint64_t NewOriginalJpegId();

  // Depth conversions into a target; the source stays as it is.
  [[nodiscard]] unsigned ConvertTo1Bit(CISImageEx& target, unsigned threshold) const;
  [[nodiscard]] unsigned ConvertTo8Bit(CISImageEx& target) const;
  [[nodiscard]] unsigned ConvertToBilevel8(CISImageEx& target, unsigned threshold) const;
  [[nodiscard]] unsigned ConvertToGrayscale(CISImageEx& target) const;
  [[nodiscard]] unsigned CopyAs24Bit(CISImageEx& target) const;
  [[nodiscard]] unsigned ConvertTo24Bit();

  // Geometry and painting.
  [[nodiscard]] unsigned ResizeTo(const CISImageEx& source, std::uint32_t width,
                                  std::uint32_t height);
  [[nodiscard]] unsigned Resize(std::uint32_t width, std::uint32_t height);
  [[nodiscard]] unsigned Rotate(int angle);
  [[nodiscard]] unsigned RotateTo(int angle, CISImageEx& target) const;
  [[nodiscard]] unsigned FlipHorizontal();
  [[nodiscard]] unsigned Overlay(const CISImageEx& source, std::int32_t x, std::int32_t y,
                                 double blend);
  [[nodiscard]] unsigned FillWhite();
  // Cuts to the rectangle given with its last column and row; leaves the exclusive form in it.
  [[nodiscard]] unsigned Crop(Rect& rect);

  // Exchange with drawing contexts and device-independent bitmaps.
  // Paints the image with its top-left at the logical point, one image pixel per device pixel
  // whatever the mapping, as a copying blit: the context's clipping applies.
  [[nodiscard]] unsigned Rira(fw::DeviceContext& dc, std::int32_t x, std::int32_t y) const;
  // Stretches the image onto the logical rectangle (left, top, right, bottom in the context's own
  // orientation), each device pixel taking the nearest image pixel; 0 without drawing for a
  // rectangle empty on the device, 10 (not logged) when the context refused the pixels.
  [[nodiscard]] unsigned Rira(fw::DeviceContext& dc, const fw::Rect& logical) const;
  // The opaque 0xAARRGGBB colour of pixel (x, y) of an image of 1, 8 or 24 bits.
  [[nodiscard]] std::uint32_t ArgbAt(std::uint32_t x, std::uint32_t y) const;
  // Every pixel as ArgbAt gives it, as the drawing layer's pixel block.
  [[nodiscard]] fw::ImageBuffer ToArgbBuffer() const;
  [[nodiscard]] unsigned CreateBitmap(ImageBitmapSink& bitmap) const;
  // Becomes a 24-bit copy of the context's pixels under the logical rectangle (alpha dropped);
  // 26 for a context without pixels of its own (PDF pages, recordings).
  [[nodiscard]] unsigned ExtractRgb(fw::DeviceContext& dc, const Rect& rect);
  [[nodiscard]] unsigned LoadFromDIB(std::span<const std::uint8_t> dib);
  [[nodiscard]] unsigned CreateDIB(std::vector<std::uint8_t>& dib) const;

  double m_dXResolution = 0.0;
  double m_dYResolution = 0.0;
  std::uint32_t m_nResolutionUnit = 0;
  std::uint32_t m_nWidth = 0;
  std::uint32_t m_nHeight = 0;
  std::uint32_t m_nBitsPerPixel = 0;
  std::uint32_t m_nColors = 0;
  std::array<ImagePaletteEntry, 256> m_palette{};
  std::uint32_t m_nFileType = 0;
  std::wstring m_strFileName;
  std::uint32_t m_nPage = 0;
  bool m_bGlobalMemory = true;
  std::uint32_t m_nMonoThreshold = 128;
  std::uint32_t m_nJpegQuality = 75;
  double m_dOutXResolution = 300.0;
  double m_dOutYResolution = 300.0;
  std::uint32_t m_nOutResolutionUnit = 1;
  std::uint32_t m_nTiffCompression = 1;
  bool m_bBmpFlag = false;

 private:
  // Takes a buffer with its size and depth (palette untouched).
  void Adopt(std::unique_ptr<std::uint8_t[]> bits, std::uint32_t width, std::uint32_t height,
             std::uint32_t bitsPerPixel, bool fromKit);
  [[nodiscard]] unsigned ReadFromSource(ImageKitSource& source, const std::wstring& path,
                                        unsigned kind, std::uint32_t minWidth,
                                        std::uint32_t minHeight, bool resize = false);
  [[nodiscard]] unsigned DecodeKind(ImageKitSource& source, unsigned kind, unsigned page,
                                    std::uint32_t minWidth, std::uint32_t minHeight,
                                    bool resize = false);
  // Keeps the source's bytes as the original when they are a JPEG that PDF can embed and the
  // pixels are its full-size decode.
  void KeepOriginalJpeg(const ImageKitSource& source);
  void DropOriginalJpeg() {
    m_jpegOriginal.reset();
    m_jpegOriginalId = 0;
  }
  [[nodiscard]] unsigned CorrectTiffAspect();
  void TakeReadPalette(const std::vector<ImagePaletteEntry>& palette, const ImageKitSource& source);
  void MakeWhiteBlack();
  [[nodiscard]] unsigned EncodeOwn(ImageKitDest& dest, unsigned kind) const;
  // A 24-bit working copy of a 32-bit image, or this image itself.
  [[nodiscard]] unsigned Without32Bit(CISImageEx& scratch, const CISImageEx*& use) const;

  std::unique_ptr<std::uint8_t[]> m_pBits;
  std::shared_ptr<const std::vector<std::uint8_t>> m_jpegOriginal;
  std::uint64_t m_jpegOriginalId = 0;
};
