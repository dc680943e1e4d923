/*
 * Wraps a packed bitmap in a metafile that holds one picture, either as a 16-bit placeable
 * metafile or as an enhanced one. Both writers first have the bitmap's header read for its pixel
 * size and the offset of its rows, and return an empty string if that fails. They then append
 * little-endian fields to a byte string in file order, so the sequence of Put calls is the file
 * layout. Sizes known only at the end are written as zero and patched once the last record is in.
 */
#include "model/drawing/MetafileWriter.h"

#include <algorithm>
#include <cstring>

namespace metafile {

namespace {

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint16_t kWmfSetWindowOrg = 0x020B;
constexpr std::uint16_t kWmfSetWindowExt = 0x020C;
constexpr std::uint16_t kWmfStretchDib = 0x0F43;
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrStretchDibits = 81;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;
constexpr std::size_t kInfoHeaderSize = 40;

// Stores the low 16 bits, low byte first; higher bits are dropped.
void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
// Overwrites four bytes already written, so at + 4 must not pass the end of the string.
void Set32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
// Does no bounds check: the caller must know that four bytes exist at the offset. ShapeOf tests
// for 40 bytes before its fixed-offset reads.
std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
std::uint16_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
// Limits a size to what a signed 16-bit field can hold: -5 becomes 0 and 40000 becomes 32767.
std::uint16_t Held16(std::int32_t value) {
  return static_cast<std::uint16_t>(std::clamp(value, 0, 32767));
}

// The pixel size and where the rows start in a packed bitmap; false when its header does not
// fit.
struct DibShape {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::size_t bitsOffset = 0;
};
bool ShapeOf(std::span<const std::uint8_t> dib, DibShape& shape) {
  // The length test must come first, since the second test already reads four bytes.
  if (dib.size() < kInfoHeaderSize || Get32(dib, 0) < kInfoHeaderSize) return false;
  const std::uint32_t headerSize = Get32(dib, 0);
  shape.width = static_cast<std::int32_t>(Get32(dib, 4));
  const auto height = static_cast<std::int32_t>(Get32(dib, 8));
  // A negative height marks rows stored top-down; only the magnitude is kept as the picture's
  // size.
  shape.height = height < 0 ? -height : height;
  const std::uint16_t bitCount = Get16(dib, 14);
  std::uint32_t colors = Get32(dib, 32);
  // A zero colour count at 8 bits or fewer means a full table: 8 bits gives 256 entries, so with a
  // 40-byte header the rows start at 40 + 256 * 4 = 1064.
  if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
  // Compression 3 means three 32-bit channel masks stand between the header and the colours.
  const std::uint32_t masks = Get32(dib, 16) == 3 ? 12 : 0;
  shape.bitsOffset = std::size_t{headerSize} + masks + std::size_t{colors} * 4;
  // The offset check also keeps the subtraction of the offset from the bitmap's size in
  // EnhancedMetafile from wrapping.
  return shape.width > 0 && shape.height > 0 && shape.bitsOffset <= dib.size();
}

}  // namespace

std::array<std::uint8_t, 22> PlaceableHeader(std::int32_t right, std::int32_t bottom) {
  std::string bytes;
  Put32(bytes, kPlaceableKey);
  Put16(bytes, 0);
  Put16(bytes, 0);
  Put16(bytes, 0);
  Put16(bytes, Held16(right));
  Put16(bytes, Held16(bottom));
  Put16(bytes, kPlaceableUnitsPerInch);
  Put32(bytes, 0);
  // The checksum is the XOR of the ten words before it, so it has to be computed while exactly
  // those 20 bytes are present; appending it gives the full 22.
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    sum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  }
  Put16(bytes, sum);
  std::array<std::uint8_t, 22> header{};
  std::memcpy(header.data(), bytes.data(), header.size());
  return header;
}

std::string PlaceableMetafile(std::span<const std::uint8_t> packedDib, std::int32_t right,
                              std::int32_t bottom) {
  DibShape shape;
  if (!ShapeOf(packedDib, shape)) return {};
  const std::uint16_t w = Held16(right);
  const std::uint16_t h = Held16(bottom);
  const auto header = PlaceableHeader(right, bottom);
  std::string out(header.begin(), header.end());
  // Sizes and patch offsets count from here, because the placeable header is not part of the
  // metafile proper.
  const std::size_t start = out.size();
  // The metafile header; its sizes are filled in at the end.
  Put16(out, 1);
  Put16(out, 9);
  Put16(out, 0x0300);
  Put32(out, 0);
  Put16(out, 0);
  Put32(out, 0);
  Put16(out, 0);
  std::uint32_t largest = 0;
  // Starts a record and tracks the largest one. The size is in 16-bit words and includes the three
  // words written here, so the caller must append exactly words - 3 more.
  const auto record = [&](std::uint16_t function, std::size_t words) {
    largest = std::max<std::uint32_t>(largest, static_cast<std::uint32_t>(words));
    Put32(out, static_cast<std::uint32_t>(words));
    Put16(out, function);
  };
  record(kWmfSetWindowOrg, 5);
  Put16(out, 0);
  Put16(out, 0);
  record(kWmfSetWindowExt, 5);
  // Parameters of these records go in reverse order, so height comes before width, here and in the
  // bitmap record below.
  Put16(out, h);
  Put16(out, w);
  // An odd-sized bitmap is padded to whole words.
  const std::size_t dibBytes = packedDib.size() + (packedDib.size() % 2);
  // 28 bytes precede the bitmap: 6 for size and function, 22 for parameters. A 44-byte bitmap
  // gives (28 + 44) / 2 = 36 words.
  record(kWmfStretchDib, (28 + dibBytes) / 2);
  Put32(out, kSrcCopy);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(shape.height));
  Put16(out, static_cast<std::uint32_t>(shape.width));
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, h);
  Put16(out, w);
  Put16(out, 0);
  Put16(out, 0);
  out.append(reinterpret_cast<const char*>(packedDib.data()), packedDib.size());
  if (packedDib.size() % 2 != 0) out.push_back('\0');
  // The closing record has function 0 and nothing but its own three words.
  record(0, 3);
  // Offsets 6 and 12 are the total size and the largest record, both in words. With a 44-byte
  // bitmap the parts are 18 + 10 + 10 + 72 + 6 = 116 bytes, so 58 words, and the largest is 36.
  Set32(out, start + 6, static_cast<std::uint32_t>((out.size() - start) / 2));
  Set32(out, start + 12, largest);
  return out;
}

std::string EnhancedMetafile(std::span<const std::uint8_t> packedDib, std::int32_t width,
                             std::int32_t height) {
  DibShape shape;
  if (!ShapeOf(packedDib, shape) || width <= 0 || height <= 0) return {};
  std::string out;
  const auto rect = [&](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Put32(out, static_cast<std::uint32_t>(l));
    Put32(out, static_cast<std::uint32_t>(t));
    Put32(out, static_cast<std::uint32_t>(r));
    Put32(out, static_cast<std::uint32_t>(b));
  };
  // Header: bounds in device pixels, frame in hundredths of a millimetre (both inclusive).
  Put32(out, kEmrHeader);
  Put32(out, 88);
  rect(0, 0, shape.width - 1, shape.height - 1);
  rect(0, 0, width - 1, height - 1);
  Put32(out, kEmfSignature);
  Put32(out, 0x10000);
  Put32(out, 0);  // file size, filled in below
  // Fixed count: the header, the bitmap record and the end record. Adding a record means changing
  // it.
  Put32(out, 3);  // records
  Put16(out, 1);
  Put16(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  // The reference device: the bitmap's pixels over the frame.
  Put32(out, static_cast<std::uint32_t>(shape.width));
  Put32(out, static_cast<std::uint32_t>(shape.height));
  // The device size is in whole millimetres, so hundredths are divided by 100; the minimum of 1
  // keeps a frame under 1 mm from giving a zero-sized device.
  Put32(out, static_cast<std::uint32_t>(std::max(1, width / 100)));
  Put32(out, static_cast<std::uint32_t>(std::max(1, height / 100)));

  const std::size_t infoBytes = shape.bitsOffset;
  const std::size_t bitsBytes = packedDib.size() - infoBytes;
  // Records must be a multiple of four bytes long, so 1066 bitmap bytes are padded to 1068. The
  // bit count above stays unpadded.
  const std::size_t padded = (packedDib.size() + 3) / 4 * 4;
  constexpr std::size_t kFixed = 80;
  Put32(out, kEmrStretchDibits);
  Put32(out, static_cast<std::uint32_t>(kFixed + padded));
  rect(0, 0, shape.width - 1, shape.height - 1);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(shape.width));
  Put32(out, static_cast<std::uint32_t>(shape.height));
  // Both offsets count from the start of this record: header and colours follow the 80 fixed
  // bytes, and the rows follow them.
  Put32(out, static_cast<std::uint32_t>(kFixed));
  Put32(out, static_cast<std::uint32_t>(infoBytes));
  Put32(out, static_cast<std::uint32_t>(kFixed + infoBytes));
  Put32(out, static_cast<std::uint32_t>(bitsBytes));
  Put32(out, 0);
  Put32(out, kSrcCopy);
  Put32(out, static_cast<std::uint32_t>(shape.width));
  Put32(out, static_cast<std::uint32_t>(shape.height));
  out.append(reinterpret_cast<const char*>(packedDib.data()), packedDib.size());
  out.append(padded - packedDib.size(), '\0');

  Put32(out, kEmrEof);
  Put32(out, 20);
  Put32(out, 0);
  Put32(out, 16);
  // The end record repeats its own length as its last field, so this must match the size given
  // above.
  Put32(out, 20);
  // Offset 48 is the header's file size field, in bytes here, and can be set only after the end
  // record.
  Set32(out, 48, static_cast<std::uint32_t>(out.size()));
  return out;
}

}  // namespace metafile
