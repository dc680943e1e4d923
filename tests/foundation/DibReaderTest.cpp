// Bitmap files and packed bitmaps: malformed headers refused before any pixel is read, the row
// offset, plain pixels of every depth, file reading and the two ways of painting.
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DeviceGrid.h"
#include "foundation/DibReader.h"
#include "foundation/DiskFile.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace foundation_dib_reader_test {
namespace {

using DibReader::DibError;
using Bytes = std::vector<std::uint8_t>;
using Rect = fw::Rect;

// Builds small bitmaps byte by byte and passes them to DibReader's validation, decoding, file
// reading and painting. A default Dib is well formed; With changes some of its fields, Build lays
// them out as a packed bitmap, and AsFile puts a file header in front. The malformed cases go
// through every entry point and must give the same reason in each. Painting is checked on a small
// Device whose pixels are read back as letters.
void Put16(Bytes& out, std::size_t at, std::uint32_t value) {
  out[at] = value & 0xFF;
  out[at + 1] = (value >> 8) & 0xFF;
}

// Low half first, so 0x11223344 is stored as 44 33 22 11 whatever the host's byte order. The four
// bytes must already exist in the buffer.
void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

// A packed bitmap written field by field; table and rows are raw bytes.
struct Dib {
  // The defaults make a valid 56-byte block: a 40-byte header, two colours of 4 bytes, and two
  // rows of 2 pixels padded to 4 bytes. Nothing is derived from anything else, so a case that
  // changes size or depth also has to set the table and rows to match, unless the mismatch is its
  // point.
  std::uint32_t headerSize = 40;
  std::int32_t width = 2;
  // A negative height means that the top row is stored first.
  std::int32_t height = 2;
  std::uint32_t planes = 1;
  std::uint32_t bits = 8;
  std::uint32_t compression = 0;
  // 0 stands for the full table of the depth, such as 256 entries at 8 bits. The 12-byte core
  // header has no place for this count or for the compression, so Build leaves both out there.
  std::uint32_t colorsUsed = 2;
  Bytes table = Bytes(8, 0);
  Bytes rows = Bytes(8, 0);

  Bytes Build() const {
    const bool core = headerSize == 12;
    // The buffer holds between 40 and 124 header bytes whatever headerSize claims. A claimed size
    // of 0 still leaves room for the fields written below, and 0xFFFFFFFF does not allocate 4 GB.
    Bytes out(core ? 12 : std::max<std::uint32_t>(40, std::min<std::uint32_t>(headerSize, 124)), 0);
    // Writes the claimed size unclamped, since that is the value the reader has to judge.
    Put32(out, 0, headerSize);
    if (core) {
      // Core headers hold width and height as 16-bit values, so higher bits are lost.
      Put16(out, 4, static_cast<std::uint32_t>(width));
      Put16(out, 6, static_cast<std::uint32_t>(height));
      Put16(out, 8, planes);
      Put16(out, 10, bits);
    } else {
      Put32(out, 4, static_cast<std::uint32_t>(width));
      Put32(out, 8, static_cast<std::uint32_t>(height));
      Put16(out, 12, planes);
      Put16(out, 14, bits);
      Put32(out, 16, compression);
      // The header bytes that are not written, such as 20 to 31, stay 0.
      Put32(out, 32, colorsUsed);
    }
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
  }
};

// The same bitmap behind a 14-byte file header.
Bytes AsFile(const Bytes& dib) {
  Bytes file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  // The size counts the file header too. Bytes 6 to 13 stay 0, including the offset to the pixels,
  // so the reader has to find the rows from the bitmap header.
  Put32(file, 2, static_cast<std::uint32_t>(dib.size() + 14));
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

// Count must not exceed the number of bytes, as the subtraction is unsigned.
Bytes Cut(Bytes bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

using devicetest::Device;

// ---- Malformed headers ----

struct Malformed {
  const char* name;
  // Builds the bytes when the case runs rather than when the table is made.
  std::function<Bytes()> make;
  DibError expected;
};

// Starts from the valid default, so a case states just what differs from it.
Dib With(const std::function<void(Dib&)>& change) {
  Dib dib;
  change(dib);
  return dib;
}

// Expected reasons depend on the order of the checks. A bitmap of 65536 x 65536 also lacks its
// rows, yet it must be refused as too large and not as truncated.
std::vector<Malformed> MalformedCases() {
  return {
      {"block shorter than the size field",
       [] {
         // Three bytes cannot hold even the 4-byte size field.
         return Bytes{40, 0, 0};
       },
       DibError::kTruncatedHeader},
      {"header size 0", [] { return With([](Dib& d) { d.headerSize = 0; }).Build(); },
       DibError::kHeaderSize},
      {"header size 64", [] { return With([](Dib& d) { d.headerSize = 64; }).Build(); },
       DibError::kHeaderSize},
      {"header size 0xFFFFFFFF",
       [] { return With([](Dib& d) { d.headerSize = 0xFFFFFFFF; }).Build(); },
       DibError::kHeaderSize},
      {"block ends inside the header",
       [] {
         Bytes b = Dib().Build();
         // Keeps 30 of the 56 bytes: the size field can be read, but the 40-byte header it
         // announces is cut.
         b.resize(30);
         return b;
       },
       DibError::kTruncatedHeader},
      {"width 0", [] { return With([](Dib& d) { d.width = 0; }).Build(); }, DibError::kWidth},
      {"negative width", [] { return With([](Dib& d) { d.width = -2; }).Build(); },
       DibError::kWidth},
      {"core header width 0",
       [] {
         return With([](Dib& d) {
                  d.headerSize = 12;
                  d.width = 0;
                })
             .Build();
       },
       DibError::kWidth},
      {"height 0", [] { return With([](Dib& d) { d.height = 0; }).Build(); }, DibError::kHeight},
      {"height INT_MIN", [] { return With([](Dib& d) { d.height = INT_MIN; }).Build(); },
       DibError::kHeight},
      {"planes 0", [] { return With([](Dib& d) { d.planes = 0; }).Build(); }, DibError::kPlanes},
      {"planes 2", [] { return With([](Dib& d) { d.planes = 2; }).Build(); }, DibError::kPlanes},
      {"0 bits", [] { return With([](Dib& d) { d.bits = 0; }).Build(); }, DibError::kBitCount},
      {"2 bits", [] { return With([](Dib& d) { d.bits = 2; }).Build(); }, DibError::kBitCount},
      {"64 bits", [] { return With([](Dib& d) { d.bits = 64; }).Build(); }, DibError::kBitCount},
      {"core header with 32 bits",
       [] {
         // 32 bits is accepted behind a 40-byte header but not behind a core header.
         return With([](Dib& d) {
                  d.headerSize = 12;
                  d.bits = 32;
                })
             .Build();
       },
       DibError::kBitCount},
      {"run-length compression", [] { return With([](Dib& d) { d.compression = 1; }).Build(); },
       DibError::kCompression},
      {"bit-field masks", [] { return With([](Dib& d) { d.compression = 3; }).Build(); },
       DibError::kCompression},
      {"257 colours at 8 bits", [] { return With([](Dib& d) { d.colorsUsed = 257; }).Build(); },
       DibError::kPaletteSize},
      {"3 colours at 1 bit",
       [] {
         return With([](Dib& d) {
                  d.bits = 1;
                  // One bit can address two colours, so a third is refused.
                  d.colorsUsed = 3;
                })
             .Build();
       },
       DibError::kPaletteSize},
      {"colour count 0xFFFFFFFF",
       [] { return With([](Dib& d) { d.colorsUsed = 0xFFFFFFFF; }).Build(); },
       DibError::kPaletteSize},
      {"full 8-bit table past the block",
       [] { return With([](Dib& d) { d.colorsUsed = 0; }).Build(); }, DibError::kTruncatedPalette},
      {"core 8-bit table past the block",
       [] {
         return With([](Dib& d) {
                  d.headerSize = 12;
                  // A full core table at 8 bits takes 256 x 3 = 768 bytes. With 767 and no rows,
                  // the block ends one byte inside the table.
                  d.table = Bytes(767, 0);
                  d.rows = {};
                })
             .Build();
       },
       DibError::kTruncatedPalette},
      {"stride x height beyond 32 bits",
       [] {
         return With([](Dib& d) {
                  // At 8 bits the stride is 65536, and 65536 x 65536 is 2^32, one more than 32
                  // bits can hold; a wrapped product would come out as 0.
                  d.width = 65536;
                  d.height = 65536;
                })
             .Build();
       },
       DibError::kTooLarge},
      {"stride beyond 32 bits",
       [] {
         return With([](Dib& d) {
                  // Here a single row already overflows: INT_MAX pixels of 4 bytes need nearly
                  // 2^33 bytes.
                  d.width = INT_MAX;
                  d.height = 1;
                  d.bits = 32;
                  d.colorsUsed = 0;
                  d.table = {};
                })
             .Build();
       },
       DibError::kTooLarge},
      {"top-down rows beyond the limit",
       [] {
         return With([](Dib& d) {
                  // 16385 x 16384 is 16384 pixels more than the 16384 x 16384 bitmap in the last
                  // case, which passes the size check and fails later. The negative height has to
                  // count by its magnitude.
                  d.width = 16385;
                  d.height = -16384;
                })
             .Build();
       },
       DibError::kTooLarge},
      {"rows one byte short", [] { return Cut(Dib().Build(), 1); }, DibError::kTruncatedPixels},
      {"top-down rows one byte short",
       [] { return Cut(With([](Dib& d) { d.height = -2; }).Build(), 1); },
       DibError::kTruncatedPixels},
      {"core header rows one byte short",
       [] {
         return With([](Dib& d) {
                  d.headerSize = 12;
                  d.bits = 24;
                  d.table = {};
                  // Two 24-bit pixels take 6 bytes, padded to 8, so two rows need 16.
                  d.rows = Bytes(15, 0);
                })
             .Build();
       },
       DibError::kTruncatedPixels},
      {"large 1-bit bitmap in a small block",
       [] {
         return With([](Dib& d) {
                  // The dimensions are allowed, but the rows would need 2048 x 16384 = 33,554,432
                  // bytes and the block holds 8.
                  d.width = 16384;
                  d.height = 16384;
                  d.bits = 1;
                })
             .Build();
       },
       DibError::kTruncatedPixels},
  };
}

// Takes each block through Validate, DibBitsPointer, Decode, PaintDIB and ReadDIBFile. Those that
// report a reason must agree on it, and none may leave output behind.
TEST(DibReader, MalformedHeadersAreRefusedBeforeAnyPixelIsRead) {
  for (const auto& c : MalformedCases()) {
    SCOPED_TRACE(c.name);
    const Bytes dib = c.make();
    DibHeader header;
    // A leftover value, to show that a refused header is handed back cleared.
    header.width = 99;
    EXPECT_EQ(DibReader::Validate(dib, header), c.expected);
    EXPECT_EQ(header.width, 0);
    EXPECT_EQ(DibReader::DibBitsPointer(dib), nullptr);
    DibPixels pixels;
    EXPECT_EQ(DibReader::Decode(dib, pixels), c.expected);
    EXPECT_TRUE(pixels.bgra.empty());
    Device device(2, 2);
    const GlobalBlock block(dib);
    EXPECT_EQ(DibReader::PaintDIB(device.dc.get(), {0, 0, 2, 2}, &block, {0, 0, 2, 2}), 0);
    // With no legend colours a painted pixel would read '?', so dots prove that the background is
    // untouched.
    EXPECT_EQ(device.Grid({}), (std::vector<std::string>{"..", ".."}));

    // The file header itself is valid here, so the reason must come from the bitmap behind it.
    SharedMemFile file(AsFile(dib));
    DibError reason = DibError::kNone;
    EXPECT_EQ(DibReader::ReadDIBFile(file, &reason), std::nullopt);
    EXPECT_EQ(reason, c.expected);
  }
}

// ---- Row offset ----

// Image programs write the longer headers (version 4 and 5) by default; they begin like the
// 40-byte one and the colour table follows them.
TEST(DibReader, LongerInfoHeadersAreRead) {
  for (std::uint32_t size : {40u, 52u, 56u, 108u, 124u}) {
    SCOPED_TRACE(size);
    Dib dib;
    // These sizes lie within the range Build allows, so the block really has a header that long.
    // At 124 the rows begin at 124 + 8 = 132.
    dib.headerSize = size;
    dib.table = {1, 2, 3, 0, 4, 5, 6, 0};
    const Bytes block = dib.Build();
    DibHeader header;
    ASSERT_EQ(DibReader::Validate(block, header), DibError::kNone);
    EXPECT_EQ(header.headerSize, size);
    EXPECT_EQ(header.pixelOffset, size + 8u);
  }
}

// Entries take 4 bytes after the longer headers and 3 after a core header. Up to 8 bits a count of
// 0 means the full table, while at 24 bits it means none.
TEST(DibReader, BitsPointerFollowsHeaderAndColourTable) {
  struct Case {
    const char* name;
    Dib dib;
    std::size_t offset;
  };
  const Case cases[] = {
      {"8 bits, 16 colours used", With([](Dib& d) {
         // 16 colours of 4 bytes are 64, although 8 bits could address 256.
         d.colorsUsed = 16;
         d.table = Bytes(64, 0);
       }),
       40 + 64},
      {"8 bits, count 0", With([](Dib& d) {
         d.colorsUsed = 0;
         d.table = Bytes(1024, 0);
       }),
       40 + 1024},
      {"4 bits, count 0", With([](Dib& d) {
         d.bits = 4;
         d.colorsUsed = 0;
         d.table = Bytes(64, 0);
       }),
       40 + 64},
      {"1 bit, count 0", With([](Dib& d) {
         d.bits = 1;
         d.colorsUsed = 0;
         d.table = Bytes(8, 0);
       }),
       40 + 8},
      {"24 bits, count 0", With([](Dib& d) {
         d.bits = 24;
         d.colorsUsed = 0;
         d.table = {};
         d.rows = Bytes(16, 0);
       }),
       40},
      {"24 bits, 2 colours used", With([](Dib& d) {
         // The default count of 2 and its 8-byte table are kept: a table given with 24-bit pixels
         // is not used for colours but still has to be skipped.
         d.bits = 24;
         d.rows = Bytes(16, 0);
       }),
       40 + 8},
      {"core, 1 bit", With([](Dib& d) {
         d.headerSize = 12;
         d.bits = 1;
         d.table = Bytes(6, 0);
       }),
       12 + 6},
      {"core, 4 bits", With([](Dib& d) {
         d.headerSize = 12;
         d.bits = 4;
         d.table = Bytes(48, 0);
       }),
       12 + 48},
      {"core, 8 bits", With([](Dib& d) {
         d.headerSize = 12;
         // 256 entries of 3 bytes, where the longer header would need 1024.
         d.table = Bytes(768, 0);
       }),
       12 + 768},
      {"core, 24 bits", With([](Dib& d) {
         d.headerSize = 12;
         d.bits = 24;
         d.table = {};
         d.rows = Bytes(16, 0);
       }),
       12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes dib = c.dib.Build();
    // The result points into the caller's own block, so it is valid only while that block lives
    // unchanged.
    EXPECT_EQ(DibReader::DibBitsPointer(dib), dib.data() + c.offset);
  }
}

// ---- Plain pixels ----

// Blue, green, red, alpha of one pixel.
Bytes Px(std::uint8_t b, std::uint8_t g, std::uint8_t r) { return {b, g, r, 0xFF}; }

// Lines up pixels left to right and top row first, without padding, which is the layout Decode is
// expected to return.
Bytes Join(std::initializer_list<Bytes> pixels) {
  Bytes out;
  for (const auto& p : pixels) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Whatever the depth and storage order, the result is four bytes per pixel with alpha 0xFF and the
// top row first.
TEST(DibReader, DecodesEveryDepthTopRowFirst) {
  const Bytes black = Px(0, 0, 0);
  const Bytes white = Px(255, 255, 255);
  struct Case {
    const char* name;
    Dib dib;
    std::uint32_t width;
    std::uint32_t height;
    Bytes expected;
  };
  const Case cases[] = {
      {"1 bit, stored bottom row first", With([](Dib& d) {
         d.width = 3;
         d.bits = 1;
         d.table = {0, 0, 0, 0, 255, 255, 255, 0};
         // The highest bit is the leftmost pixel. 0xA0 is 101, white black white, and belongs to
         // the bottom row because it is stored first; 0x40 is 010, black white black, and comes
         // out on top.
         d.rows = {0xA0, 0, 0, 0, 0x40, 0, 0, 0};
       }),
       3, 2, Join({black, white, black, white, black, white})},
      {"4 bits, full table", With([](Dib& d) {
         d.width = 2;
         d.height = 1;
         d.bits = 4;
         d.colorsUsed = 0;
         d.table.clear();
         // A count of 0 at 4 bits calls for all 16 entries. Entry i is blue i, green 2i and red
         // 3i, so each index has its own colour.
         for (int i = 0; i < 16; ++i)
           d.table.insert(d.table.end(), {Bytes::value_type(i), Bytes::value_type(2 * i),
                                          Bytes::value_type(3 * i), 0});
         // The high half of the byte is the left pixel: 0x1F gives entry 1 and then entry 15.
         d.rows = {0x1F, 0, 0, 0};
       }),
       2, 1, Join({Px(1, 2, 3), Px(15, 30, 45)})},
      {"8 bits, index past the table is black", With([](Dib& d) {
         d.height = 1;
         d.table = {10, 20, 30, 0, 40, 50, 60, 0};
         // Index 1 is the second entry; index 5 lies beyond the two entries and must give black
         // instead of reading on into the row bytes.
         d.rows = {1, 5, 0, 0};
       }),
       2, 1, Join({Px(40, 50, 60), black})},
      {"16 bits, five bits per colour", With([](Dib& d) {
         d.width = 2;
         d.height = 1;
         d.bits = 16;
         d.colorsUsed = 0;
         d.table.clear();
         // Low byte first, these are 0x7C00, with all five red bits set, and 0x001F, with all five
         // blue bits set. The full value 31 has to widen to 255.
         d.rows = {0x00, 0x7C, 0x1F, 0x00};
       }),
       2, 1, Join({Px(0, 0, 255), Px(255, 0, 0)})},
      {"24 bits", With([](Dib& d) {
         d.width = 1;
         d.bits = 24;
         d.colorsUsed = 0;
         d.table.clear();
         // Each row is one 3-byte pixel and one byte of padding. Since the bottom row is stored
         // first, 4, 5, 6 comes out on top.
         d.rows = {1, 2, 3, 0, 4, 5, 6, 0};
       }),
       1, 2, Join({Px(4, 5, 6), Px(1, 2, 3)})},
      {"24 bits, top-down", With([](Dib& d) {
         d.width = 1;
         // Same bytes as the case above, but now the stored order is kept and the height is
         // reported as 2.
         d.height = -2;
         d.bits = 24;
         d.colorsUsed = 0;
         d.table.clear();
         d.rows = {1, 2, 3, 0, 4, 5, 6, 0};
       }),
       1, 2, Join({Px(1, 2, 3), Px(4, 5, 6)})},
      {"32 bits, unused byte ignored", With([](Dib& d) {
         d.width = 1;
         d.height = 1;
         d.bits = 32;
         d.colorsUsed = 0;
         d.table.clear();
         // The fourth byte is 0, yet the pixel must come out opaque.
         d.rows = {7, 8, 9, 0};
       }),
       1, 1, Join({Px(7, 8, 9)})},
      {"core header, 1 bit, three-byte entries", With([](Dib& d) {
         d.headerSize = 12;
         d.height = 1;
         d.bits = 1;
         d.table = {1, 2, 3, 4, 5, 6};
         // The bits 01 pick entry 0 and then entry 1. Reading the table in steps of 4 bytes would
         // give a wrong second colour.
         d.rows = {0x40, 0, 0, 0};
       }),
       2, 1, Join({Px(1, 2, 3), Px(4, 5, 6)})},
      {"core header, 24 bits", With([](Dib& d) {
         d.headerSize = 12;
         d.width = 1;
         d.height = 1;
         d.bits = 24;
         d.table.clear();
         d.rows = {9, 8, 7, 0};
       }),
       1, 1, Join({Px(9, 8, 7)})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes dib = c.dib.Build();
    DibPixels pixels;
    ASSERT_EQ(DibReader::Decode(dib, pixels), DibError::kNone);
    EXPECT_EQ(pixels.width, c.width);
    EXPECT_EQ(pixels.height, c.height);
    EXPECT_EQ(pixels.bgra, c.expected);
  }
}

// ---- Bitmap files ----

TEST(DibReader, ReadDIBFileReturnsTheBlockBehindTheFileHeader) {
  const Bytes dib = Dib().Build();
  SharedMemFile file(AsFile(dib));
  // Starts as an error, to show that success resets the reason to kNone.
  DibError reason = DibError::kTruncatedFile;
  const auto block = DibReader::ReadDIBFile(file, &reason);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(*block, dib);
  EXPECT_EQ(reason, DibError::kNone);
}

TEST(DibReader, ReadDIBFileReadsADiskFile) {
  test::TempTree tree;
  const Bytes bytes = AsFile(With([](Dib& d) {
                               d.bits = 24;
                               d.colorsUsed = 0;
                               d.table.clear();
                               // Two rows of 8 bytes with a value other than 0, so rows that were
                               // never read would differ.
                               d.rows = Bytes(16, 0x5A);
                             }).Build());
  const std::wstring path = tree.WriteFile("pic.bmp", std::string(bytes.begin(), bytes.end()));
  DiskFile file;
  ASSERT_TRUE(file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite));
  // The reason argument may be left out.
  const auto block = DibReader::ReadDIBFile(file);
  ASSERT_TRUE(block.has_value());
  EXPECT_EQ(*block, Bytes(bytes.begin() + 14, bytes.end()));
}

TEST(DibReader, ReadDIBFileRefusesWhatIsNoBitmapFile) {
  const Bytes good = AsFile(Dib().Build());
  Bytes swapped = good;
  std::swap(swapped[0], swapped[1]);
  // One file header followed by a complete bitmap file, so a reader placed at byte 14 still finds
  // a valid signature. The whole is 84 bytes long: less one header that promises 70, but only 56
  // remain after the second one.
  Bytes twiceHeader(good.begin(), good.begin() + 14);
  twiceHeader.insert(twiceHeader.end(), good.begin(), good.end());
  struct Case {
    const char* name;
    Bytes file;
    std::uint64_t position;
    DibError expected;
  };
  const Case cases[] = {
      {"starts with M B", swapped, 0, DibError::kNotBitmapFile},
      {"starts with P K",
       [&] {
         Bytes b = good;
         b[0] = 'P';
         b[1] = 'K';
         return b;
       }(),
       0, DibError::kNotBitmapFile},
      {"13 bytes", Bytes(good.begin(), good.begin() + 13), 0, DibError::kNotBitmapFile},
      {"empty file", {}, 0, DibError::kNotBitmapFile},
      {"header only", Bytes(good.begin(), good.begin() + 14), 0, DibError::kTruncatedHeader},
      {"truncated bitmap", Cut(good, 1), 0, DibError::kTruncatedPixels},
      // Read from a later position, the file delivers less than its length minus 14.
      {"read from a later position", twiceHeader, 14, DibError::kTruncatedFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count of 1 below means one warning per refusal.
    test::LogCapture log;
    SharedMemFile file(c.file);
    file.Seek(c.position);
    DibError reason = DibError::kNone;
    EXPECT_EQ(DibReader::ReadDIBFile(file, &reason), std::nullopt);
    EXPECT_EQ(reason, c.expected);
    EXPECT_EQ(log.Count(Log::kWrn, "DibReader::ReadDIBFile", "bitmap refused"), 1);
  }
}

// ---- Painting ----

// A 4 x 3 bitmap at 8 bits whose twelve pixels have twelve colours: the picture reads "abcd",
// "efgh", "ijkl" from the top (letters as in Device::Grid over kTwelve).
const std::vector<std::uint32_t> kTwelve = {0x100000, 0x200010, 0x300020, 0x400030,
                                            0x500040, 0x600050, 0x700060, 0x800070,
                                            0x900080, 0xA00090, 0xB000A0, 0xC000B0};

// Both storage orders describe the same picture, so the painting test can expect the same letters
// from either.
GlobalBlock Lettered(bool topDown) {
  return With([topDown](Dib& d) {
           d.width = 4;
           d.height = topDown ? -3 : 3;
           d.colorsUsed = 12;
           d.table.clear();
           // Entry i is colour 11 - i, so painting an index instead of its colour shows.
           for (int i = 11; i >= 0; --i) {
             // The legend colour is 0xRRGGBB, while a table entry wants blue first, so its low
             // byte goes in first.
             const std::uint32_t c = kTwelve[static_cast<std::size_t>(i)];
             d.table.insert(d.table.end(),
                            {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                             static_cast<std::uint8_t>(c >> 16), 0});
           }
           d.rows.clear();
           for (int stored = 0; stored < 3; ++stored) {
             // Bottom-up, the first stored row is picture row 2. Its first pixel gets index 11 - 8
             // = 3, and entry 3 is colour 8, the letter 'i'. Four one-byte pixels fill a row
             // exactly, so no padding is added.
             const int row = topDown ? stored : 2 - stored;
             for (int x = 0; x < 4; ++x)
               d.rows.push_back(static_cast<std::uint8_t>(11 - (row * 4 + x)));
           }
         })
      .Build();
}

TEST(DibReader, PaintSetsRowsForEqualRectanglesAndStretchesOtherwise) {
  struct Case {
    const char* name;
    Rect dest;
    Rect src;
    // Sets the mapping or the clipping of the drawing context before the painting.
    std::function<void(fw::DeviceContext&)> prepare;
    // For source and destination of equal size the answer is the bitmap's full height of 3,
    // however few rows show. When stretching it is the height of the source rectangle, so a source
    // of two rows answers 2.
    int answer;
    std::vector<std::string> expected;
  };
  const auto none = [](fw::DeviceContext&) {};
  const Case cases[] = {
      {"equal rectangles set rows right side up",
       {1, 0, 3, 2},
       {1, 0, 3, 2},
       none,
       3,
       {".bc...", ".fg...", "......", "......"}},
      {"equal rectangles elsewhere",
       {0, 2, 2, 4},
       {2, 1, 4, 3},
       none,
       3,
       {"......", "......", "gh....", "kl...."}},
      {"equal rectangles reaching past the bitmap",
       {0, 0, 3, 3},
       {2, 1, 5, 4},
       none,
       3,
       {"gh....", "kl....", "......", "......"}},
      {"equal rectangles on a scaled mapping are not stretched",
       {0, 0, 2, 2},
       {0, 0, 2, 2},
       [](fw::DeviceContext& dc) {
         // Each logical unit now covers two pixels. Rectangles of equal logical size must still be
         // painted one pixel to one pixel, giving "ab" and not "aabb".
         dc.SetMapMode(fw::kMmAnisotropic);
         dc.SetViewportExt(2, 2);
       },
       3,
       {"ab....", "ef....", "......", "......"}},
      {"2:1 destination",
       {0, 0, 4, 4},
       {0, 0, 2, 2},
       none,
       2,
       {"aabb..", "aabb..", "eeff..", "eeff.."}},
      {"2:1 through the mapping",
       {0, 0, 2, 1},
       {1, 1, 2, 2},
       [](fw::DeviceContext& dc) {
         // With the same mapping but unequal rectangles the scale does count: the 2 x 1
         // destination covers 4 x 2 pixels, all filled from the single source pixel 'f'.
         dc.SetMapMode(fw::kMmAnisotropic);
         dc.SetViewportExt(2, 2);
       },
       1,
       {"ffff..", "ffff..", "......", "......"}},
      {"same width, other height",
       {0, 0, 4, 2},
       {0, 1, 4, 2},
       none,
       1,
       {"efgh..", "efgh..", "......", "......"}},
      {"halved width drops columns",
       {0, 0, 2, 3},
       {0, 0, 4, 3},
       none,
       3,
       {"bd....", "fh....", "jl....", "......"}},
      {"destination sides reversed mirror",
       {4, 0, 0, 1},
       {0, 0, 4, 2},
       none,
       2,
       {"hgfe..", "......", "......", "......"}},
      {"clipped",
       {0, 0, 8, 6},
       {0, 0, 4, 3},
       [](fw::DeviceContext& dc) {
         // The 8 x 6 destination doubles the picture and runs past the 6 x 4 device. Its two top
         // rows are excluded, so only "efg", doubled both ways, remains visible; the answer is
         // still 3.
         dc.ExcludeClipRect({0, 0, 6, 2});
       },
       3,
       {"......", "......", "eeffgg", "eeffgg"}},
  };
  for (const bool topDown : {false, true}) {
    const GlobalBlock dib = Lettered(topDown);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (topDown ? ", top-down" : ", bottom-up"));
      // Every case gets a fresh device, as earlier painting, mapping or clipping would change the
      // letters read back.
      Device device(6, 4);
      ASSERT_TRUE(device.dc);
      c.prepare(*device.dc);
      EXPECT_EQ(DibReader::PaintDIB(device.dc.get(), c.dest, &dib, c.src), c.answer);
      EXPECT_EQ(device.Grid(kTwelve), c.expected);
    }
  }
}

// A null block and an empty block both give 0 and leave the device as it was. A null drawing
// context gives 0 as well, and logs one warning.
TEST(DibReader, PaintWithoutBitmapOrDrawingContextGivesZero) {
  const GlobalBlock dib = Dib().Build();
  const GlobalBlock empty;
  Device device(2, 2);
  EXPECT_EQ(DibReader::PaintDIB(device.dc.get(), {0, 0, 2, 2}, nullptr, {0, 0, 2, 2}), 0);
  EXPECT_EQ(DibReader::PaintDIB(device.dc.get(), {0, 0, 2, 2}, &empty, {0, 0, 2, 2}), 0);
  EXPECT_EQ(device.Grid({}), (std::vector<std::string>{"..", ".."}));

  // Capturing starts after the calls above, so the count covers the call with the null drawing
  // context alone.
  test::LogCapture log;
  EXPECT_EQ(DibReader::PaintDIB(nullptr, {0, 0, 2, 2}, &dib, {0, 0, 2, 2}), 0);
  EXPECT_EQ(log.Count(Log::kWrn, "DibReader::PaintDIB", "not available"), 1);
}

}  // namespace
}  // namespace foundation_dib_reader_test
