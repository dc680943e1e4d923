// Signatures and header probes of the image formats the image object knows.
#include "foundation/ImageFileProbe.h"

#include <cstring>

namespace {

using Bytes = std::span<const std::uint8_t>;

// The count is compared with what remains after at, not added to it, so a huge count taken from a
// file cannot wrap round and pass.
bool Has(Bytes data, std::size_t at, std::size_t count) {
  return at <= data.size() && count <= data.size() - at;
}

// The integer readers do no bounds check of their own; callers prove the range with Has first.
std::uint32_t Le16(Bytes d, std::size_t at) { return d[at] | (d[at + 1] << 8); }
std::uint32_t Be16(Bytes d, std::size_t at) { return (d[at] << 8) | d[at + 1]; }
std::uint32_t Le32(Bytes d, std::size_t at) {
  return Le16(d, at) | (static_cast<std::uint32_t>(Le16(d, at + 2)) << 16);
}
std::uint32_t Be32(Bytes d, std::size_t at) {
  return (static_cast<std::uint32_t>(Be16(d, at)) << 16) | Be16(d, at + 2);
}

bool Starts(Bytes data, std::size_t at, const char* text) {
  const std::size_t n = std::strlen(text);
  return Has(data, at, n) && std::memcmp(data.data() + at, text, n) == 0;
}

// Eighteen bytes are needed: the 14-byte file header and the size field of the header after it.
// Size 12 is the old form with 16-bit width and height, which ProbeBmp reads separately.
bool IsBmp(Bytes d) {
  if (!Starts(d, 0, "BM") || !Has(d, 14, 4)) return false;
  const std::uint32_t header = Le32(d, 14);
  return header == 12 || header == 16 || (header >= 40 && header <= 124);
}

bool IsPcx(Bytes d) {
  if (!Has(d, 0, 128) || d[0] != 0x0A || d[2] != 1) return false;
  const std::uint8_t v = d[1];
  const std::uint8_t bits = d[3];
  return (v == 0 || v == 2 || v == 3 || v == 4 || v == 5) &&
         (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

bool IsWmf(Bytes d) {
  if (Has(d, 0, 4) && Le32(d, 0) == 0x9AC6CDD7u) return true;
  // Plain metafile header: type 1 or 2, header size 9 words, version 0x100 or 0x300.
  return Has(d, 0, 18) && (Le16(d, 0) == 1 || Le16(d, 0) == 2) && Le16(d, 2) == 9 &&
         (Le16(d, 4) == 0x100 || Le16(d, 4) == 0x300);
}

bool IsEmf(Bytes d) { return Has(d, 0, 44) && Le32(d, 0) == 1 && Starts(d, 40, " EMF"); }

// Multi-byte integer of a WBMP header; false when it runs past the block or grows too large.
bool WbmpInt(Bytes d, std::size_t& at, std::uint32_t& value) {
  // Seven bits a byte, high bit set while more follow: 0x81 0x00 gives 1 * 128 + 0 = 128. Four
  // bytes carry at most 28 bits, so the value cannot overflow; a fourth byte that still asks for
  // more is refused.
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (!Has(d, at, 1)) return false;
    const std::uint8_t b = d[at++];
    value = (value << 7) | (b & 0x7Fu);
    if (!(b & 0x80)) return true;
  }
  return false;
}

// Type 0 WBMP whose pixel rows fill the rest of the block exactly.
bool ProbeWbmp(Bytes d, ImageFileProbe::Dims& out) {
  if (!Has(d, 0, 2) || d[0] != 0 || d[1] != 0) return false;
  std::size_t at = 2;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!WbmpInt(d, at, width) || !WbmpInt(d, at, height) || width == 0 || height == 0) {
    return false;
  }
  // WBMP has no real signature, so the exact size is the main evidence. A 10 x 3 image takes 2
  // bytes a row and must leave exactly 6 bytes after the header.
  const std::uint64_t rows = (std::uint64_t{width} + 7) / 8 * height;
  if (rows != d.size() - at) return false;
  out = {width, height, 1, 1, 0};
  return true;
}

// TGA starts with no signature, so the fields are tested against each other: types 1 and 9 need a
// colour map and the other types must have none, and mapped or grey types must be 8 or 16 bits
// deep.
bool ProbeTga(Bytes d, ImageFileProbe::Dims& out) {
  if (!Has(d, 0, 18)) return false;
  const std::uint8_t mapType = d[1];
  const std::uint8_t type = d[2];
  const std::uint8_t depth = d[16];
  const bool typeOk = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool mapped = type == 1 || type == 9;
  if (!typeOk || mapType > 1 || mapped != (mapType == 1)) return false;
  if (mapped && !(d[7] == 15 || d[7] == 16 || d[7] == 24 || d[7] == 32)) return false;
  if (!(depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32)) return false;
  if ((mapped || type == 3 || type == 11) && depth != 8 && depth != 16) return false;
  const std::uint32_t width = Le16(d, 12);
  const std::uint32_t height = Le16(d, 14);
  if (width == 0 || height == 0) return false;
  out = {width, height, depth, 0, 0};
  return true;
}

bool ProbeBmp(Bytes d, ImageFileProbe::Dims& out) {
  if (!IsBmp(d)) return false;
  const std::uint32_t header = Le32(d, 14);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t bits = 0;
  if (header == 12) {
    if (!Has(d, 14, 12)) return false;
    width = Le16(d, 18);
    height = Le16(d, 20);
    bits = Le16(d, 24);
  } else {
    // Sixteen bytes from offset 14 reach the bit count at 28. A negative height marks rows stored
    // top down and only its size is reported; INT32_MIN is refused because negating it would
    // overflow.
    if (!Has(d, 14, 16)) return false;
    const auto w = static_cast<std::int32_t>(Le32(d, 18));
    const auto h = static_cast<std::int32_t>(Le32(d, 22));
    if (w <= 0 || h == 0 || h == INT32_MIN) return false;
    width = static_cast<std::uint32_t>(w);
    height = static_cast<std::uint32_t>(h < 0 ? -h : h);
    bits = Le16(d, 28);
  }
  if (!(bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
        bits == 32)) {
    return false;
  }
  out = {width, height, bits, bits, 0};
  return width > 0 && height > 0;
}

bool ProbeGif(Bytes d, ImageFileProbe::Dims& out) {
  if (!Has(d, 0, 13) || !(Starts(d, 0, "GIF87a") || Starts(d, 0, "GIF89a"))) return false;
  const std::uint8_t flags = d[10];
  // With a global colour table, the low three flag bits plus one give the depth: flags 0x91 give 2
  // bits, a table of 4 colours. Without one, 8 is assumed.
  const std::uint32_t bits = (flags & 0x80) ? (flags & 7u) + 1 : 8;
  out = {Le16(d, 6), Le16(d, 8), bits, bits, 0};
  return true;
}

// The excluded values C4, C8 and CC lie in the same range but are not frame headers.
bool IsJpegFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ProbeJpeg(Bytes d, ImageFileProbe::Dims& out) {
  if (!Has(d, 0, 3) || d[0] != 0xFF || d[1] != 0xD8) return false;
  std::size_t at = 2;
  // Walks the segments after the two-byte start marker until a frame header appears. Reaching the
  // scan data or the end marker first means there is no size to report.
  while (Has(d, at, 4)) {
    if (d[at] != 0xFF) return false;
    const std::uint8_t marker = d[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;
    const std::uint32_t length = Be16(d, at + 2);
    if (length < 2) return false;
    if (IsJpegFrame(marker)) {
      if (!Has(d, at + 4, 6)) return false;
      const std::uint32_t components = d[at + 9];
      out = {Be16(d, at + 7), Be16(d, at + 5), components * 8, d[at + 4], 0, marker};
      return components > 0;
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next marker at 20.
    at += 2 + length;
  }
  return false;
}

std::uint32_t PngChannels(std::uint32_t colorType) {
  switch (colorType) {
    case 0:
      return 1;
    case 2:
      return 3;
    case 3:
      return 1;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 0;
  }
}

bool ProbePng(Bytes d, ImageFileProbe::Dims& out) {
  static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The 29 bytes are the signature (8), the chunk length and name (4 + 4) and the 13 bytes of
  // IHDR.
  if (!Has(d, 0, 29) || std::memcmp(d.data(), kSig, 8) != 0 || !Starts(d, 12, "IHDR")) {
    return false;
  }
  const std::uint32_t depth = d[24];
  const std::uint32_t colorType = d[25];
  const std::uint32_t channels = PngChannels(colorType);
  if (channels == 0) return false;
  // Bits a pixel are depth times channels: colour type 6 at depth 8 gives 32, a palette image at
  // depth 4 gives 4.
  out = {Be32(d, 16), Be32(d, 20), depth * channels, depth, colorType};
  return out.width > 0 && out.height > 0;
}

bool ProbePcx(Bytes d, ImageFileProbe::Dims& out) {
  if (!IsPcx(d)) return false;
  const std::uint32_t xMin = Le16(d, 4);
  const std::uint32_t yMin = Le16(d, 6);
  const std::uint32_t xMax = Le16(d, 8);
  const std::uint32_t yMax = Le16(d, 10);
  if (xMax < xMin || yMax < yMin) return false;
  const std::uint32_t planes = d[65];
  if (planes == 0 || planes > 4) return false;
  // The bounds are inclusive: xMin 0 and xMax 639 give a width of 640. Three planes of 8 bits give
  // 24 bits a pixel.
  out = {xMax - xMin + 1, yMax - yMin + 1, d[3] * planes, d[3], 0};
  return true;
}

// First image of a TIFF: width, height and bits per sample times samples per pixel.
class TiffReader {
 public:
  explicit TiffReader(Bytes d) : d_(d), little_(Starts(d, 0, "II")) {}

  bool Probe(ImageFileProbe::Dims& out) const {
    if (!Has(d_, 0, 8) || !(Starts(d_, 0, "II") || Starts(d_, 0, "MM"))) return false;
    if (U16(2) != 42) return false;
    const std::size_t ifd = U32(4);
    if (!Has(d_, ifd, 2)) return false;
    const std::uint32_t count = U16(ifd);
    // The whole entry table is checked once here, so the loop can read each 12-byte entry without
    // further tests.
    if (!Has(d_, ifd + 2, std::size_t{count} * 12)) return false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Bits and samples start at 1, the values TIFF gives them when their tags are absent; width
    // and height have no default and stay 0, which is refused below.
    std::uint32_t bits = 1;
    std::uint32_t samples = 1;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t entry = ifd + 2 + std::size_t{i} * 12;
      const std::uint32_t tag = U16(entry);
      if (tag == 256) width = Value(entry);
      if (tag == 257) height = Value(entry);
      if (tag == 258) bits = FirstShort(entry);
      if (tag == 277) samples = Value(entry);
    }
    if (width == 0 || height == 0 || bits == 0 || samples == 0 || bits > 64 || samples > 16) {
      return false;
    }
    out = {width, height, bits * samples, bits, 0};
    return true;
  }

 private:
  std::uint32_t U16(std::size_t at) const { return little_ ? Le16(d_, at) : Be16(d_, at); }
  std::uint32_t U32(std::size_t at) const { return little_ ? Le32(d_, at) : Be32(d_, at); }
  // A SHORT or LONG value held in the entry itself.
  std::uint32_t Value(std::size_t entry) const {
    // A SHORT sits in the first two of the four value bytes. Read as a LONG in a big-endian file,
    // a 1 would come out as 65536.
    return U16(entry + 2) == 3 ? U16(entry + 8) : U32(entry + 8);
  }
  // The first value of a SHORT list, inline or at its offset.
  std::uint32_t FirstShort(std::size_t entry) const {
    // Two SHORTs fit in the entry itself; the three of an RGB image lie elsewhere, at the offset.
    // An offset outside the block gives 0, which Probe refuses.
    if (U32(entry + 4) <= 2) return U16(entry + 8);
    const std::size_t at = U32(entry + 8);
    return Has(d_, at, 2) ? U16(at) : 0;
  }

  Bytes d_;
  bool little_;
};

bool ProbePsd(Bytes d, ImageFileProbe::Dims& out) {
  // In the 26-byte PSD header the height comes before the width. Three channels at depth 8 give 24
  // bits.
  if (!Has(d, 0, 26) || !Starts(d, 0, "8BPS") || Be16(d, 4) != 1) return false;
  const std::uint32_t channels = Be16(d, 12);
  const std::uint32_t depth = Be16(d, 22);
  out = {Be32(d, 18), Be32(d, 14), channels * depth, depth, Be16(d, 24)};
  return out.width > 0 && out.height > 0;
}

}  // namespace

// The order runs from strong signatures to weak ones. A TGA with no ID field and no colour map
// also starts with two zero bytes, like a WBMP; only the exact size test of ProbeWbmp lets it
// through to ProbeTga, which comes last because it has no signature at all.
ImageFileProbe::Family ImageFileProbe::GuessFamily(std::span<const std::uint8_t> data) {
  Dims dims;
  if (ProbePng(data, dims)) return kPng;
  if (Has(data, 0, 3) && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return kJpeg;
  if (Starts(data, 0, "GIF87a") || Starts(data, 0, "GIF89a")) return kGif;
  if (IsBmp(data)) return kBmp;
  if (Has(data, 0, 4) && ((Starts(data, 0, "II") && data[2] == 42 && data[3] == 0) ||
                          (Starts(data, 0, "MM") && data[2] == 0 && data[3] == 42))) {
    return kTiff;
  }
  if (Starts(data, 0, "8BPS")) return kPsd;
  if (IsEmf(data)) return kEmf;
  if (IsWmf(data)) return kWmf;
  if (Starts(data, 2048, "PCD_IPI")) return kPcd;
  if (IsPcx(data)) return kPcx;
  if (ProbeWbmp(data, dims)) return kWbmp;
  if (ProbeTga(data, dims)) return kTga;
  return kUnknown;
}

// A false result says nothing about the fields of out: some probes fill it before their last test.
bool ImageFileProbe::ProbeDims(Family family, std::span<const std::uint8_t> data, Dims& out) {
  out = Dims();
  switch (family) {
    case kBmp:
      return ProbeBmp(data, out);
    case kGif:
      return ProbeGif(data, out);
    case kJpeg:
      return ProbeJpeg(data, out);
    case kPng:
      return ProbePng(data, out);
    case kPcx:
      return ProbePcx(data, out);
    case kTiff:
      return TiffReader(data).Probe(out);
    case kPsd:
      return ProbePsd(data, out);
    case kWbmp:
      return ProbeWbmp(data, out);
    case kTga:
      return ProbeTga(data, out);
    default:
      return false;
  }
}
