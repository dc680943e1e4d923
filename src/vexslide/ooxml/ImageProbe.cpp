// Image kinds and sizes from file headers; every read is checked against the bytes present.
#include "vexslide/ooxml/ImageProbe.h"

#include <cstdint>

namespace vex::ooxml {

namespace {

// Recognises an image by its leading signature and then reads the pixel size from the place its
// format keeps it. ProbePixelSize calls ProbeImageKind first, and the size readers rely on that
// signature check. PNG, GIF and BMP have fixed offsets, whereas JPEG and TIFF are walked entry by
// entry. Each reader passes its result through Sized, which applies the common limits.
constexpr int kMaxTiffEntries = 4096;

// The cast through unsigned char keeps bytes from 0x80 up from turning negative. There is no
// bounds check here; callers compare with the size first.
std::uint32_t Byte(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

std::uint32_t Big16(std::string_view b, std::size_t at) {
  return Byte(b, at) << 8 | Byte(b, at + 1);
}
std::uint32_t Big32(std::string_view b, std::size_t at) {
  return Big16(b, at) << 16 | Big16(b, at + 2);
}
std::uint32_t Little16(std::string_view b, std::size_t at) {
  return Byte(b, at) | Byte(b, at + 1) << 8;
}
std::uint32_t Little32(std::string_view b, std::size_t at) {
  return Little16(b, at) | Little16(b, at + 2) << 16;
}

// Takes 64-bit values so that a full unsigned 32-bit field arrives unwrapped and is refused by the
// limit. A size left at 0 is refused as well.
std::optional<PixelSize> Sized(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0 || width > 1000000 || height > 1000000) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PixelSize> PngSize(std::string_view b) {
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return Sized(Big32(b, 16), Big32(b, 20));
}

std::optional<PixelSize> JpegSize(std::string_view b) {
  // Skips the two-byte start marker.
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (Byte(b, at) != 0xFF) return std::nullopt;
    const std::uint32_t marker = Byte(b, at + 1);
    // Extra 0xFF bytes may pad a marker, so move on by one byte only.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    // These markers stand alone and have no length field to skip by.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const std::uint32_t length = Big16(b, at + 2);
    // The length includes its own two bytes, so a smaller value is malformed.
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie within the range of frame markers but do not start a frame.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      // A frame header stores the height before the width.
      return Sized(Big16(b, at + 7), Big16(b, at + 5));
    }
    // The marker's two bytes are not part of the length: a segment of length 16 advances by 18.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<PixelSize> GifSize(std::string_view b) {
  if (b.size() < 10) return std::nullopt;
  return Sized(Little16(b, 6), Little16(b, 8));
}

std::optional<PixelSize> BmpSize(std::string_view b) {
  if (b.size() < 26) return std::nullopt;
  const std::uint32_t header = Little32(b, 14);
  // The 12-byte header has 16-bit dimensions; the longer ones use 32 bits.
  if (header == 12) return Sized(Little16(b, 18), Little16(b, 20));
  const auto height = static_cast<std::int32_t>(Little32(b, 22));
  // A negative height marks rows stored top-down. It is widened before negation because the lowest
  // 32-bit value has no positive counterpart.
  return Sized(static_cast<std::int32_t>(Little32(b, 18)),
               height < 0 ? -std::int64_t{height} : height);
}

std::optional<PixelSize> TiffSize(std::string_view b) {
  if (b.size() < 8) return std::nullopt;
  const bool little = b[0] == 'I';
  auto u16 = [&](std::size_t at) { return little ? Little16(b, at) : Big16(b, at); };
  auto u32 = [&](std::size_t at) { return little ? Little32(b, at) : Big32(b, at); };
  const std::size_t ifd = u32(4);
  if (ifd + 2 > b.size()) return std::nullopt;
  const std::uint32_t count = u16(ifd);
  std::int64_t width = 0, height = 0;
  for (std::uint32_t i = 0; i < count && i < kMaxTiffEntries; ++i) {
    const std::size_t entry = ifd + 2 + std::size_t{i} * 12;
    if (entry + 12 > b.size()) break;
    const std::uint32_t tag = u16(entry);
    const std::uint32_t type = u16(entry + 2);
    // Type 3 is a 16-bit value and type 4 a 32-bit one, both held in the entry itself. Other types
    // count as 0, which Sized refuses.
    const std::int64_t value = type == 3 ? u16(entry + 8) : type == 4 ? u32(entry + 8) : 0;
    // Tag 256 is the image width and 257 its height.
    if (tag == 256) width = value;
    if (tag == 257) height = value;
  }
  return Sized(width, height);
}

}  // namespace

std::optional<ImageKind> ProbeImageKind(std::string_view b) {
  if (b.starts_with("\x89PNG\r\n\x1a\n")) return ImageKind{"png", "image/png"};
  if (b.size() >= 3 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8 && Byte(b, 2) == 0xFF) {
    return ImageKind{"jpeg", "image/jpeg"};
  }
  if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) return ImageKind{"gif", "image/gif"};
  if (b.starts_with("BM") && b.size() >= 26) return ImageKind{"bmp", "image/bmp"};
  // The explicit length of 4 is needed because the signatures contain a zero byte, where a plain
  // literal would end.
  if (b.starts_with(std::string_view("II*\0", 4)) || b.starts_with(std::string_view("MM\0*", 4))) {
    return ImageKind{"tiff", "image/tiff"};
  }
  return std::nullopt;
}

std::optional<PixelSize> ProbePixelSize(std::string_view b) {
  const std::optional<ImageKind> kind = ProbeImageKind(b);
  if (!kind) return std::nullopt;
  if (kind->extension == "png") return PngSize(b);
  if (kind->extension == "jpeg") return JpegSize(b);
  if (kind->extension == "gif") return GifSize(b);
  if (kind->extension == "bmp") return BmpSize(b);
  return TiffSize(b);
}

}  // namespace vex::ooxml
