// The bitmap shape: its record with and without the bitmap's bytes, setting a packed bitmap,
// the checks of a bitmap's parts against its bytes, drawing, the storage stream, the clipboard,
// its menu and queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Storage.h"
#include "fw/core/StorageMode.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdAddShape.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/shape/PictureHooks.h"
#include "settings/Globals.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "support/EditorRecorders.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

#include "../dc/SDCImageFixture.h"
#include "ShapeRecordBytes.h"
#include "ShapeEditorFixture.h"

namespace model_shape_bm_test {
namespace {

using test::Bytes;

// A ColorRef holds blue in its high byte and red in its low one, so 0xFF0000 is blue and 0x0000FF
// red.
constexpr fw::ColorRef kBlue = 0xFF0000;
constexpr fw::ColorRef kGreen = 0x00FF00;
constexpr fw::ColorRef kRed = 0x0000FF;
constexpr fw::ColorRef kBlack = 0x000000;
constexpr fw::ColorRef kWhite = 0xFFFFFF;

// The base takes this struct as its template argument, so inherited field writers can be chained
// with WrapRect and Append in one expression.
struct RecordBytes : shape_test::ShapeRecordFields<RecordBytes> {
  // The wrapper part around a rectangle of that centre and size.
  RecordBytes& WrapRect(std::int16_t x, std::int16_t y, std::int32_t w, std::int32_t h) {
    // These fields have to come before the figure, because the record is read strictly in
    // sequence. The tests put the class name and the schema byte of kBM in front of this call.
    U8(3).U32(0).Shape(7);
    return NewClass("cfRect").U8(1).Point16(x, y).I32(w).I32(h).F64(0.0);
  }
  RecordBytes& Append(const Bytes& more) {
    // Raw bytes go in without a length. A caller that needs a count writes it first with U32,
    // which lets the tests state a count that differs from the bytes that follow.
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

// A 40-byte information header.
struct DibBytes : test::ByteFields<DibBytes> {
  // The fields add up to the 40 bytes stated in the first one: nine of 4 bytes and two of 2. A
  // negative h means that the rows run from top to bottom, and colorsUsed 0 means the full table
  // for the depth. None of the arguments is checked, so broken headers can be built as well.
  DibBytes& Info(std::int32_t w, std::int32_t h, int bits, std::uint32_t compression,
                 std::uint32_t imageSize, std::uint32_t colorsUsed) {
    // The sixteen-bit 1 after the height is the plane count. The two 2835 values are the
    // resolution in pixels per metre, about 72 dots per inch.
    return U32(40)
        .I32(w)
        .I32(h)
        .U16(1)
        .U16(static_cast<std::uint32_t>(bits))
        .U32(compression)
        .U32(imageSize)
        .I32(2835)
        .I32(2835)
        .U32(colorsUsed)
        .U32(0);
  }
  DibBytes& Colours(const std::vector<fw::ColorRef>& colours) {
    // Table entries are stored as blue, green, red and a zero byte, so the ColorRef is taken apart
    // from its high byte down. kRed, 0x0000FF, becomes 00 00 FF 00.
    for (fw::ColorRef c : colours) U8(c >> 16 & 0xFF).U8(c >> 8 & 0xFF).U8(c & 0xFF).U8(0);
    return *this;
  }
  DibBytes& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

// The 16 colours of a 4-bit table: index 1 red, 2 green, 3 blue, the rest black.
std::vector<fw::ColorRef> SixteenColours() {
  // Entries 4 to 15 keep this black. The table needs all 16 entries because Packed4 gives 0 as its
  // number of colours used.
  std::vector<fw::ColorRef> colours(16, kBlack);
  // Index 0 is white, so it can be told from the black of the entries that are not set here.
  colours[0] = kWhite;
  colours[1] = kRed;
  colours[2] = kGreen;
  colours[3] = kBlue;
  return colours;
}

// 3 by 2 pixels, 4 bits, bottom row red green blue, top row blue green red.
Bytes Packed4() {
  DibBytes b;
  // Three pixels of 4 bits take 12 bits, padded to a 4-byte row, so two rows give the image size
  // 8. With the 40-byte header and 64 bytes of table the whole block is 112 bytes.
  b.Info(3, 2, 4, 0, 8, 0).Colours(SixteenColours());
  // The high half of a byte is the left pixel: 0x12 0x30 reads as indexes 1, 2, 3, then padding.
  // The bottom row comes first because the height is positive.
  b.U8(0x12).U8(0x30).U8(0).U8(0);
  b.U8(0x32).U8(0x10).U8(0).U8(0);
  return b.bytes;
}

// 2 by 2 pixels, 24 bits, bottom row blue green, top row red black; top-down when asked.
Bytes Packed24(bool topDown = false) {
  DibBytes b;
  // Two pixels of 3 bytes make 6, padded to 8, so two rows take 16 bytes and the packed bitmap 56.
  // There is no colour table at 24 bits.
  b.Info(2, topDown ? -2 : 2, 24, 0, 16, 0);
  // Writes one row, left pixel first and each pixel as blue, green, red, then two zero bytes that
  // bring the row to a multiple of four.
  const auto row = [&b](fw::ColorRef left, fw::ColorRef right) {
    for (fw::ColorRef c : {left, right}) b.U8(c >> 16 & 0xFF).U8(c >> 8 & 0xFF).U8(c & 0xFF);
    b.U8(0).U8(0);
  };
  // Only the order of the rows changes with the sign of the height, so both forms describe the
  // same picture and the drawing test can expect the same colours from them.
  if (topDown) {
    row(kRed, kBlack);
    row(kBlue, kGreen);
  } else {
    row(kBlue, kGreen);
    row(kRed, kBlack);
  }
  return b.bytes;
}

// The bitmap file of a packed bitmap whose rows follow its table.
Bytes FileOf(const Bytes& packed, std::uint32_t bitsOffset) {
  DibBytes b;
  // 0x4D42 written low byte first gives the letters B and M. The size counts this 14-byte header
  // too, the next four bytes are reserved zeros, and bitsOffset is counted from the start of the
  // file. It is written as given, without a check against the packed bytes.
  b.U16(0x4D42).U32(static_cast<std::uint32_t>(packed.size() + 14)).U32(0).U32(bitsOffset);
  return b.Append(packed).bytes;
}

// Reads four bytes, lowest first. The last byte is made unsigned before the shift, since a value
// of 128 or more shifted by 24 would not fit a signed int. The caller must make sure that at + 3
// is inside the block.
std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Reads one object through its class name, so the model classes must be registered first. A broken
// record throws, as BadRecordsThrow expects.
std::unique_ptr<kShape> ReadShape(const Bytes& bytes) {
  return test::ReadObjectRecord<kShape>(bytes);
}

// The counterpart of ReadShape: its result includes the class name, so it can be compared with a
// complete RecordBytes or be read back.
Bytes WriteShape(const kShape& shape) { return test::WriteObjectRecord(shape); }

// A bitmap shape over the rectangle holding the bitmap file as it is (no checks).
std::unique_ptr<kBM> FromFile(const Bytes& file, const kRect& rect) {
  // The block starts with the 14-byte file header, unlike the packed block that SetDib takes.
  // Broken headers can therefore reach the shape this way, which the drawing tests use.
  SharedMemFile source{GlobalBlock(file)};
  return std::make_unique<kBM>(rect, source);
}

// ---- Records ----

TEST(BMRecord, LoadsAndSavesBackByteForByte) {
  RegisterModelClasses();
  // The offset 118 is 14 bytes of file header, 40 of information header and 16 table entries of 4
  // bytes. Without a table it is 14 + 40 = 54.
  const Bytes file4 = FileOf(Packed4(), 118);
  const Bytes file24 = FileOf(Packed24(), 54);
  struct Case {
    const char* name;
    Bytes bitmap;  // stored with the shape
    std::u16string reference;
    std::size_t loaded;  // bytes held afterwards
  } cases[] = {
      {"4-bit bitmap", file4, u"", file4.size()},
      {"24-bit bitmap", file24, u"", file24.size()},
      {"reference only", {}, u"case:stream 3", 0},
      {"no bitmap", {}, u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordBytes b;
    // The 2 is the schema of the kBM record, the one that has a storage reference after the
    // bitmap.
    b.NewClass("kBM").U8(2).WrapRect(100, 200, 300, 150);
    // The byte count comes before the bitmap and the reference after it. A count of 0 is still
    // written when there is no bitmap, so the reference stays findable.
    b.U32(static_cast<std::uint32_t>(c.bitmap.size())).Append(c.bitmap).Text16(c.reference);
    const auto shape = ReadShape(b.bytes);
    auto* bm = dynamic_cast<kBM*>(shape.get());
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->Dib().size(), c.loaded);
    EXPECT_EQ(bm->Dib(), c.bitmap);
    EXPECT_EQ(fw::WideToUtf8(bm->StorageRef()),
              std::string(c.reference.begin(), c.reference.end()));
    // Saving must give the same bytes, so a change to the order or width of a field shows up here
    // even if loading and saving still agree with each other.
    EXPECT_EQ(WriteShape(*shape), b.bytes);
  }
}

TEST(BMRecord, SchemaOneReadsNoReferenceAndSavesAsSchemaTwo) {
  RegisterModelClasses();
  const Bytes file24 = FileOf(Packed24(), 54);
  RecordBytes old;
  // A schema 1 record ends with the bitmap. The count 70 is the 56 bytes of Packed24 and the
  // 14-byte file header.
  old.NewClass("kBM").U8(1).WrapRect(0, 0, 20, 20).U32(70).Append(file24);
  const auto shape = ReadShape(old.bytes);
  auto* bm = dynamic_cast<kBM*>(shape.get());
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->Dib(), file24);
  EXPECT_TRUE(bm->StorageRef().empty());
  RecordBytes now;
  // Saving uses schema 2 whatever schema was loaded, so the text of the empty reference is now
  // part of the record.
  now.NewClass("kBM").U8(2).WrapRect(0, 0, 20, 20).U32(70).Append(file24).Text16(u"");
  EXPECT_EQ(WriteShape(*shape), now.bytes);
}

TEST(BMRecord, BadRecordsThrow) {
  RegisterModelClasses();
  struct Case {
    const char* name;
    Bytes tail;  // after the wrapper part
  } cases[] = {
      {"count beyond the bytes", RecordBytes().U32(1000).U8(1).U8(2).Text16(u"").bytes},
      {"newer schema", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordBytes b;
    // An empty tail selects schema 3, one above the newest that the other records use. A filled
    // tail keeps schema 2, so there the count of 1000 with far fewer bytes behind it is the cause
    // of the failure.
    b.NewClass("kBM").U8(c.tail.empty() ? 3 : 2).WrapRect(0, 0, 20, 20).Append(c.tail);
    EXPECT_ANY_THROW(ReadShape(b.bytes));
  }
}

TEST(BMRecord, AFailedLoadLeavesNoBitmap) {
  RegisterModelClasses();
  const GlobalBlock packed = Packed24();
  // The shape starts with a bitmap, so the last check can tell a cleared shape from one that kept
  // what it held.
  kBM shape(&packed);
  RecordBytes b;
  // Serialize is called directly on the shape, so the record starts at the schema byte and has no
  // class name. It announces 5000 bitmap bytes and supplies 100.
  b.U8(2).WrapRect(0, 0, 20, 20).U32(5000).Append(Bytes(100, 7));
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_ANY_THROW(shape.Serialize(archive));
  // The failed load must not leave the earlier bitmap or the part that was read.
  EXPECT_TRUE(shape.IsEmpty());
}

// ---- Setting a packed bitmap ----

TEST(BMSetDib, WritesTheFileHeaderWithTheRealTableSize) {
  struct Case {
    const char* name;
    Bytes packed;
    // Where the rows start: 14 bytes of file header, the information header, then the table or
    // masks. Three used colours at 8 bits give 14 + 40 + 3 * 4 = 66, and so do three 4-byte masks.
    // A 12-byte header has 3-byte entries, so one bit gives 14 + 12 + 2 * 3 = 32.
    std::uint32_t bitsOffset;
    std::int32_t width;
    std::int32_t height;  // as the header gives it
  } cases[] = {
      {"4 bits, all 16 colours", Packed4(), 118, 3, 2},
      {"24 bits, no table", Packed24(), 54, 2, 2},
      {"top-down rows", Packed24(true), 54, 2, -2},
      {"8 bits, 3 colours used",
       DibBytes().Info(4, 1, 8, 0, 4, 3).Colours({kRed, kGreen, kBlue}).U32(0x00010200).bytes,
       54 + 12, 4, 1},
      {"16 bits with colour masks",
       DibBytes().Info(2, 1, 16, 3, 4, 0).U32(0xF800).U32(0x07E0).U32(0x001F).U32(0).bytes, 54 + 12,
       2, 1},
      {"124-byte header",
       DibBytes()
           .U32(124)
           .I32(1)
           .I32(1)
           .U16(1)
           .U16(24)
           .U32(0)
           .U32(4)
           .Append(Bytes(100, 0))
           .U8(1)
           .U8(2)
           .U8(3)
           .U8(0)
           .bytes,
       14 + 124, 1, 1},
      {"12-byte header, 1 bit",
       DibBytes()
           .U32(12)
           .U16(8)
           .U16(1)
           .U16(1)
           .U16(1)
           .U8(0)
           .U8(0)
           .U8(0)
           .U8(255)
           .U8(255)
           .U8(255)
           .U32(0x000000F0)
           .bytes,
       14 + 12 + 6, 8, 1},
      {"12-byte header, rows past 32767",
       DibBytes()
           .U32(12)
           .U16(1)
           .U16(40000)
           .U16(1)
           .U16(1)
           .Append(Bytes(6, 0))
           .Append(Bytes(4 * 40000, 0))
           .bytes,
       14 + 12 + 6, 1, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The centre is away from the origin, so a figure that was placed anew around 0, 0 would fail
    // the checks below.
    kBM shape(kRect(SPoint(500, -300), 40, 40, 0.0), nullptr);
    ASSERT_TRUE(shape.SetDib(c.packed));
    const Bytes& file = shape.Dib();
    // This has to hold before the fixed offsets below are read, hence an assertion that ends the
    // test.
    ASSERT_EQ(file.size(), c.packed.size() + 14);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32At(file, 2), file.size());
    EXPECT_EQ(U32At(file, 6), 0u);
    EXPECT_EQ(U32At(file, 10), c.bitsOffset);
    // Everything after the file header is the packed block unchanged, including the sign of a
    // top-down height.
    EXPECT_EQ(Bytes(file.begin() + 14, file.end()), c.packed);
    // The figure takes the pixel size and keeps the centre the shape had.
    const auto* rect = dynamic_cast<const cfRect*>(shape.Figure());
    ASSERT_NE(rect, nullptr);
    // The height is the header's, negated.
    EXPECT_EQ(rect->Rect().width, c.width);
    // A bottom-up bitmap of height 2 gives a figure height of -2, a top-down one of height -2
    // gives 2. Code that needs a magnitude should use Height(), checked further down.
    EXPECT_EQ(rect->Rect().height, -c.height);
    const LRect box = rect->Qry_BoundRect();
    // Corners are whole numbers, so an odd size cannot lie evenly around the centre. A width of 3
    // has a half of 1.5, which is why one unit of difference is accepted.
    EXPECT_NEAR(box.left + (box.right - box.left) / 2.0, 500, 1);
    EXPECT_NEAR(box.bottom + (box.top - box.bottom) / 2.0, -300, 1);
    EXPECT_EQ(shape.Width(), c.width);
    // The pixel height has no sign: -2 in the header is reported as 2, and 40000 from a 12-byte
    // header stays positive although it exceeds a signed 16-bit number.
    EXPECT_EQ(shape.Height(), std::abs(c.height));
  }
}

TEST(BMSetDib, RefusesBitmapsWhosePartsRunPastTheirBytes) {
  Bytes cut24 = Packed24();
  // One byte less leaves the second row with 7 of its 8 bytes. Padding counts as part of the row,
  // so even this missing zero makes the bitmap unacceptable.
  cut24.resize(cut24.size() - 1);
  // The huge sizes test the arithmetic: a row of 0x7FFFFFFF pixels at 32 bits takes 8589934588
  // bytes, more than 32 bits can hold, so a wrapped product could look small enough. The table
  // cases work the same way on a smaller scale: 8 bits with 0 colours used needs 256 entries, or
  // 1024 bytes, and only 8 follow.
  struct Case {
    const char* name;
    Bytes packed;
  } cases[] = {
      {"empty", {}},
      {"header size beyond the bytes", DibBytes().U32(40).I32(1).I32(1).bytes},
      {"unknown header size", DibBytes().U32(41).Append(Bytes(60, 0)).bytes},
      {"height beyond the rows", DibBytes().Info(2, 900, 24, 0, 16, 0).Append(Bytes(16, 0)).bytes},
      {"last row cut short", cut24},
      {"width 0", DibBytes().Info(0, 1, 24, 0, 0, 0).Append(Bytes(4, 0)).bytes},
      {"height 0", DibBytes().Info(1, 0, 24, 0, 0, 0).Append(Bytes(4, 0)).bytes},
      {"huge width and height",
       DibBytes().Info(0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 0, 0).Append(Bytes(64, 0)).bytes},
      {"huge compressed bitmap",
       DibBytes().Info(0x7FFFFFFF, 0x7FFFFFFF, 24, 1, 1, 0).Append(Bytes(1, 0)).bytes},
      {"more colours than 8 bits index",
       DibBytes().Info(1, 1, 8, 0, 4, 257).Append(Bytes(257 * 4 + 4, 0)).bytes},
      {"colour table beyond the bytes",
       DibBytes().Info(1, 1, 8, 0, 4, 0).Append(Bytes(8, 0)).bytes},
      {"colour masks beyond the bytes", DibBytes().Info(1, 1, 16, 3, 4, 0).U32(0xF800).bytes},
      {"depth 7", DibBytes().Info(1, 1, 7, 0, 4, 0).Append(Bytes(4 + 512, 0)).bytes},
      {"compressed rows beyond the bytes", DibBytes()
                                               .Info(4, 4, 8, 1, 500, 0)
                                               .Colours(std::vector<fw::ColorRef>(256))
                                               .Append(Bytes(10, 0))
                                               .bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    kBM shape(kRect(SPoint(0, 0), 40, 40, 0.0), nullptr);
    // A bitmap is set first, so that a refusal has bytes and a box to preserve.
    ASSERT_TRUE(shape.SetDib(Packed24()));
    const Bytes before = shape.Dib();
    const LRect box = shape.Figure()->Qry_BoundRect();
    EXPECT_FALSE(shape.SetDib(c.packed));
    // A refusal leaves both the bytes and the figure as they were, so the checks must be finished
    // before the shape is changed.
    EXPECT_EQ(shape.Dib(), before);
    EXPECT_EQ(shape.Figure()->Qry_BoundRect(), box);
    // Exactly one warning is expected, which also shows that the accepted bitmap above did not log
    // this text.
    EXPECT_EQ(log.Count(Log::kWrn, "kBM::SetDib", "bitmap refused"), 1);
  }
}

TEST(BMSetDib, ConstructorsMakeTheirFigures) {
  const GlobalBlock packed = Packed24();
  const kBM centred(&packed);
  // The 2 by 2 pixels lie around the origin, with the corners given as left, top, right, bottom.
  EXPECT_EQ(centred.Figure()->Qry_BoundRect(), LRect(-1, 1, 1, -1));
  const kBM none(static_cast<const GlobalBlock*>(nullptr));
  EXPECT_TRUE(none.IsEmpty());
  // Without a bitmap there is no pixel size to take, and the figure is a 10 by 10 box around the
  // origin.
  EXPECT_EQ(none.Figure()->Qry_BoundRect(), LRect(-5, 5, 5, -5));
  const kBM placed(kRect(SPoint(100, 100), 20, 20, 0.0), &packed);
  // The given rectangle supplies its centre, but its 20 by 20 size gives way to the 2 by 2 pixels:
  // 99 to 101 both ways.
  EXPECT_EQ(placed.Figure()->Qry_BoundRect(), LRect(99, 101, 101, 99));
  const Bytes file = FileOf(Packed4(), 118);
  const auto fromFile = FromFile(file, kRect(SPoint(0, 0), 30, 20, 0.0));
  EXPECT_EQ(fromFile->Dib(), file);
  // A shape made from a file keeps the rectangle it was given. The box is 30 by 20 although the
  // bitmap has 3 by 2 pixels.
  EXPECT_EQ(fromFile->Figure()->Qry_BoundRect(), LRect(-15, 10, 15, -10));
}

TEST(BMSetDib, CheckBoxReaderTakesValidFilesOnly) {
  const Bytes file = FileOf(Packed4(), 118);
  SharedMemFile good{GlobalBlock(file)};
  const auto image = kBM::ReadUnselectable(good);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Height(), 2);
  EXPECT_EQ(image->Dib(), file);
  EXPECT_EQ(image->Qry_Flag(1, kBM::kFlagFrame), 0u);
  // The first 60 bytes hold both headers and only 6 bytes of the 64-byte table. The reader answers
  // this with null, not with an exception.
  SharedMemFile bad{GlobalBlock(file.begin(), file.begin() + 60)};
  EXPECT_EQ(kBM::ReadUnselectable(bad), nullptr);
}

// ---- Drawing ----

class BMDrawTest : public test::SDCImageFixture {
 protected:
  // Tells whether some pixel differs from white. The alpha byte is masked off, so only the colour
  // counts, and the box that BoxOf fills in is not needed.
  bool AnyInk() {
    LRect box;
    return BoxOf([](std::uint32_t argb) { return (argb & 0xFFFFFF) != 0xFFFFFF; }, box);
  }
};

TEST_F(BMDrawTest, StretchesTheBitmapUprightOverTheRectangle) {
  // The points are centres of stretched pixels. The 40 by 40 rectangle around 50, 50 covers 30 to
  // 70, so each of two pixels is 20 wide and has its centre at 40 or 60. The 4-bit case is 30 wide
  // around 45, which puts its three columns at 35, 45 and 55. The bottom row is expected at the
  // smaller y.
  struct Probe {
    std::int32_t x, y;
    fw::ColorRef colour;
  };
  struct Case {
    const char* name;
    Bytes file;
    kRect rect;
    std::vector<Probe> probes;
  } cases[] = {
      {"24 bits",
       FileOf(Packed24(), 54),
       kRect(SPoint(50, 50), 40, 40, 0.0),
       {{40, 40, kBlue}, {60, 40, kGreen}, {40, 60, kRed}, {60, 60, kBlack}, {20, 50, kWhite}}},
      {"24 bits, top-down rows",
       FileOf(Packed24(true), 54),
       kRect(SPoint(50, 50), 40, 40, 0.0),
       {{40, 40, kBlue}, {60, 40, kGreen}, {40, 60, kRed}, {60, 60, kBlack}}},
      {"4 bits",
       FileOf(Packed4(), 118),
       kRect(SPoint(45, 50), 30, 20, 0.0),
       {{35, 45, kRed}, {45, 45, kGreen}, {55, 45, kBlue}, {35, 55, kBlue}, {55, 55, kRed}}},
      {"bits after a gap",
       [] {
         Bytes packed = Packed24();
         // The file header and the information header end at 54, but the offset says 64. The rows
         // must be found through the offset and not by adding up the header sizes.
         Bytes file = FileOf(Bytes(packed.begin(), packed.begin() + 40), 64);
         // Ten filler bytes close the gap. They are neither black nor one of the probed colours,
         // so reading the rows from 54 would show.
         file.resize(64, 0xEE);
         // The 16 bytes of rows end the file at 80, while the size field written by FileOf still
         // says 54. The expected colours therefore depend on the offset and the bytes present, not
         // on that field.
         file.insert(file.end(), packed.begin() + 40, packed.end());
         return file;
       }(),
       kRect(SPoint(50, 50), 40, 40, 0.0),
       {{40, 40, kBlue}, {60, 60, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new canvas for each case keeps the colours of the previous one from satisfying the probes.
    SDC& dc = MakeSdc(100, 100);
    const auto shape = FromFile(c.file, c.rect);
    shape->Rira(dc);
    for (const Probe& p : c.probes) EXPECT_EQ(ColourAt(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

TEST_F(BMDrawTest, BitmapsWhoseHeadersLieDrawNothing) {
  const Bytes good = FileOf(Packed24(), 54);
  // Overwrites four bytes of a copy, lowest byte first, so each case differs from a good file in
  // one field. Position 10 is the offset of the rows; from 14 on comes the information header,
  // with its width at 4, height at 8 and colours used at 32.
  const auto patched = [&good](std::size_t at, std::uint32_t value) {
    Bytes file = good;
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return file;
  };
  // The width 0x40000000 is chosen for its product: times 24 bits it is 0x600000000, whose low 32
  // bits are all zero. Computed in 32 bits the row would seem to need no bytes at all.
  struct Case {
    const char* name;
    Bytes file;
    const char* scope;  // of the warning; null when nothing is logged
  } cases[] = {
      {"bits offset past the end", patched(10, 5000), "kBM::Rira"},
      {"bits offset inside the header", patched(10, 20), "kBM::Rira"},
      {"rows beyond the bytes", patched(14 + 8, 4000), "kBM::Rira"},
      {"width beyond the rows", patched(14 + 4, 0x40000000), "kBM::Rira"},
      {"header size beyond the bytes", patched(14, 124), "kBM::Rira"},
      {"colours beyond the bytes", patched(14 + 32, 0x01000000), "kBM::Rira"},
      {"not a bitmap file",
       [&good] {
         Bytes file = good;
         file[0] = 'X';
         return file;
       }(),
       "kBM::Rira"},
      {"file header only", Bytes(good.begin(), good.begin() + 14), nullptr},
      {"header cut short", Bytes(good.begin(), good.begin() + 30), "kBM::Rira"},
      {"run-length rows",
       FileOf(DibBytes()
                  .Info(2, 2, 8, 1, 6, 2)
                  .Colours({kRed, kGreen})
                  .U8(2)
                  .U8(1)
                  .U8(0)
                  .U8(0)
                  .U8(0)
                  .U8(1)
                  .bytes,
              14 + 48),
       "DibReader::PaintDIB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    SDC& dc = MakeSdc(100, 100);
    // SetDib would refuse most of these, so the shape is built from the file bytes and drawing has
    // to do its own checks.
    const auto shape = FromFile(c.file, kRect(SPoint(50, 50), 40, 40, 0.0));
    shape->Rira(dc);
    EXPECT_FALSE(AnyInk());
    // At least one warning is asked for, not an exact number. For a null scope the test checks the
    // blank canvas and makes no statement about the log.
    if (c.scope != nullptr) {
      EXPECT_GE(log.Count(Log::kWrn, c.scope, ""), 1);
    }
  }
}

TEST_F(BMDrawTest, FrameFlagDrawsTheEtchedFrameWithOrWithoutBitmap) {
  for (bool withBitmap : {false, true}) {
    SCOPED_TRACE(withBitmap ? "bitmap" : "no bitmap");
    SDC& dc = MakeSdc(100, 100);
    // An empty block stands for no bitmap, while the rectangle still gives the frame its place.
    const auto shape =
        FromFile(withBitmap ? FileOf(Packed24(), 54) : Bytes{}, kRect(SPoint(50, 50), 40, 40, 0.0));
    shape->SetFlag(1, kBM::kFlagFrame, true);
    shape->Rira(dc);
    // Grey on the inner edge, the bitmap (or white) further in.
    EXPECT_EQ(ColourAt(31, 50), 0x808080u);
    EXPECT_EQ(ColourAt(50, 69), 0x808080u);
    EXPECT_EQ(ColourAt(40, 40), withBitmap ? kBlue : kWhite);
  }
}

TEST_F(BMDrawTest, ActiveDrawingShowsTheFigureWithoutTheBitmap) {
  SDC& dc = MakeSdc(100, 100);
  const auto shape = FromFile(FileOf(Packed24(), 54), kRect(SPoint(50, 50), 40, 40, 0.0));
  // The fill is yellow, a colour the bitmap does not contain. Both probes lie where Rira would
  // show blue and black, so yellow at both means that the bitmap was left out.
  shape->GetStyle().SetFillRgb(0x00FFFF, 1, 0);
  shape->RiraActive(dc);
  EXPECT_EQ(ColourAt(40, 40), 0x00FFFFu);
  EXPECT_EQ(ColourAt(60, 60), 0x00FFFFu);
}

// ---- Outside readers ----

TEST(BMFile, BytesOpenAsBitmapFilesInIdentify) {
  PYR_REQUIRE_TOOL(identify, "identify");
  test::TempTree tree;
  struct Case {
    const char* name;
    Bytes packed;
    const char* expected;  // format, width, height, depth (of a colour channel for true colour)
  } cases[] = {
      {"4 bits", Packed4(), "BMP3 3 2 4"},
      {"24 bits", Packed24(), "BMP3 2 2 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kBM shape(static_cast<const GlobalBlock*>(nullptr));
    // Starting from an empty shape makes the file header entirely the work of SetDib, so an
    // outside program judges that header and not one built by FileOf.
    ASSERT_TRUE(shape.SetDib(c.packed));
    const std::filesystem::path path = fw::WideToUtf8(tree.Path()) + "/" + c.name + ".bmp";
    {
      // The stream lives in its own block so that it is flushed and closed before the tool opens
      // the file.
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(shape.Dib().data()),
                static_cast<std::streamsize>(shape.Dib().size()));
    }
    const test::ToolResult result =
        test::RunTool({identify, "-format", "%m %w %h %z", path.string()});
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.expected);
  }
}

// ---- Storage ----

TEST(BMStorage, MovesTheBytesIntoAStreamAndKeepsTheReference) {
  RegisterModelClasses();
  struct Case {
    const char* name;
    std::wstring streamName;
    // An empty name does not fail: the bytes go into a stream called Thumbnail, and the shape
    // reports that name as its property.
    std::wstring stored;  // the stream that receives the bytes
  } cases[] = {
      {"named stream", L"Bitmap 12", L"Bitmap 12"},
      {"empty name", L"", L"Thumbnail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<fw::Storage> storage;
    ASSERT_EQ(fw::Storage::CreateMemory(fw::kStgmReadWrite | fw::kStgmShareExclusive, storage),
              fw::kStgOk);
    const GlobalBlock packed = Packed24();
    kBM shape(&packed);
    // A copy taken before storing, to compare with both the stream and the shape afterwards.
    const Bytes file = shape.Dib();
    ASSERT_TRUE(shape.StoreToStorage(*storage, L"ref:7", c.streamName));
    EXPECT_EQ(shape.StorageRef(), L"ref:7");
    EXPECT_EQ(shape.Qry_Property(kBM::kPropStreamName), c.stored);
    // The shape keeps its bytes in memory after storing, so it can still be drawn or cloned. What
    // changes is its record, checked below.
    EXPECT_EQ(shape.Dib(), file);

    std::unique_ptr<fw::Stream> stream;
    ASSERT_EQ(storage->OpenStream(c.stored, fw::kStgmRead | fw::kStgmShareExclusive, stream),
              fw::kStgOk);
    // The buffer takes its length from the stream, so the comparison with the file also catches
    // missing or surplus bytes.
    Bytes read(stream->Size());
    std::size_t got = 0;
    ASSERT_EQ(stream->ReadBytes(read.data(), read.size(), &got), fw::kStgOk);
    EXPECT_EQ(read, file);

    // The record now carries the reference instead of the bytes.
    const Bytes record = WriteShape(shape);
    const auto loaded = ReadShape(record);
    auto* bm = dynamic_cast<kBM*>(loaded.get());
    ASSERT_NE(bm, nullptr);
    // A shape loaded from such a record is empty until someone fetches the stream, and the
    // reference is what it has to go by.
    EXPECT_TRUE(bm->IsEmpty());
    EXPECT_EQ(bm->StorageRef(), L"ref:7");
  }
}

TEST(BMStorage, NothingStoredChangesNothing) {
  std::unique_ptr<fw::Storage> writable;
  ASSERT_EQ(fw::Storage::CreateMemory(fw::kStgmReadWrite | fw::kStgmShareExclusive, writable),
            fw::kStgOk);
  std::vector<std::uint8_t> bytes;
  // An empty storage is written out as bytes and opened again for reading only, which gives a
  // storage that cannot take a new stream.
  ASSERT_EQ(writable->GetBytes(bytes), fw::kStgOk);
  std::unique_ptr<fw::Storage> readOnly;
  ASSERT_EQ(fw::Storage::OpenMemory(bytes, fw::kStgmRead | fw::kStgmShareExclusive, readOnly),
            fw::kStgOk);

  const GlobalBlock packed = Packed24();
  kBM filled(&packed);
  EXPECT_FALSE(filled.StoreToStorage(*readOnly, L"ref", L"S"));
  // The reference must be set only once the bytes are stored. Set any earlier, it would make the
  // record drop the bitmap although no stream holds it.
  EXPECT_TRUE(filled.StorageRef().empty());
  EXPECT_TRUE(filled.Qry_Property(kBM::kPropStreamName).empty());

  kBM empty(static_cast<const GlobalBlock*>(nullptr));
  EXPECT_FALSE(empty.StoreToStorage(*writable, L"ref", L"S"));
  EXPECT_TRUE(empty.StorageRef().empty());
  std::unique_ptr<fw::Stream> stream;
  // The storage is writable here, so the missing stream shows that an empty bitmap is turned away
  // before a stream is created.
  EXPECT_NE(writable->OpenStream(L"S", fw::kStgmRead | fw::kStgmShareExclusive, stream),
            fw::kStgOk);
}

// ---- Clone, clipboard, queries ----

TEST(BMCopies, CloneEmbedsTheBytesAgain) {
  RegisterModelClasses();
  const GlobalBlock packed = Packed4();
  kBM shape(kRect(SPoint(10, 10), 30, 20, 0.0), &packed);
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(fw::Storage::CreateMemory(fw::kStgmReadWrite | fw::kStgmShareExclusive, storage),
            fw::kStgOk);
  // Storing first gives the shape a reference, so its own record no longer carries the bytes. A
  // clone that merely passed through that record would come out empty.
  ASSERT_TRUE(shape.StoreToStorage(*storage, L"ref", L"S"));
  shape.SetFlag(1, kBM::kFlagFrame, true);
  const auto clone = shape.Clone(nullptr);
  auto* bm = dynamic_cast<kBM*>(clone.get());
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bm->Dib(), shape.Dib());
  // With no reference the clone does not depend on the storage, and its record carries the bitmap
  // itself.
  EXPECT_TRUE(bm->StorageRef().empty());
  EXPECT_NE(bm->Qry_Flag(1, kBM::kFlagFrame), 0u);
  EXPECT_EQ(bm->Figure()->Qry_BoundRect(), shape.Figure()->Qry_BoundRect());
  // Each shape has its own figure, so moving or resizing the clone cannot affect the shape it came
  // from.
  EXPECT_NE(bm->Figure(), shape.Figure());
  // The clone's record holds the bytes.
  const auto again = ReadShape(WriteShape(*bm));
  EXPECT_EQ(dynamic_cast<kBM&>(*again).Dib(), shape.Dib());
}

TEST(BMCopies, ClipboardGetsTheShapeAndThePackedBitmap) {
  RegisterModelClasses();
  auto services = std::make_shared<test::RecordingEditorServices>();
  // Install hands back the services that were in place. They are kept so the recorder can be taken
  // out again before the first assertion that could end the test.
  const auto previous = EditorServices::Install(services);
  kGlobals globals;
  // The shape's clipboard item is expected under the name set in this entry.
  globals.clipboardFormats[1] = L"QTV163_Shape";
  const GlobalBlock packed = Packed24();
  kBM shape(&packed);
  Bytes header(24);
  // The header bytes run from 1 to 24, all different, so a shifted or reordered header cannot
  // pass.
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<std::uint8_t>(i + 1);
  shape.CopyToClipboard(header);
  EditorServices::Install(previous);

  ASSERT_EQ(services->clipboard.size(), 2u);
  const ClipboardItem& own = services->clipboard[0];
  EXPECT_EQ(own.format, L"QTV163_Shape");
  ASSERT_GT(own.data.size(), 24u);
  EXPECT_EQ(Bytes(own.data.begin(), own.data.begin() + 24), header);
  // After the 24 header bytes comes an archive with a count of objects, here 1, and then the
  // object itself.
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(own.data).subspan(24)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_EQ(archive.ReadCount(), 1u);
  const auto copy = archive.ReadObjectAs<kShape>();
  ASSERT_NE(dynamic_cast<kBM*>(copy.get()), nullptr);
  EXPECT_EQ(dynamic_cast<kBM&>(*copy).Dib(), shape.Dib());

  EXPECT_EQ(services->clipboard[1].format, EditorServices::kDibFormat);
  // The second item is the packed form, without the 14-byte file header that Dib() has in front,
  // so it equals the block the shape was made from.
  EXPECT_EQ(services->clipboard[1].data, packed);
}

TEST(BMCopies, AnEmptyBitmapPutsOnlyTheShapeOnTheClipboard) {
  RegisterModelClasses();
  auto services = std::make_shared<test::RecordingEditorServices>();
  const auto previous = EditorServices::Install(services);
  kGlobals globals;
  globals.clipboardFormats[1] = L"QTV163_Shape";
  kBM shape(static_cast<const GlobalBlock*>(nullptr));
  shape.CopyToClipboard(Bytes(24, 0));
  EditorServices::Install(previous);
  // Without a bitmap the packed item is left out altogether, not added with no data.
  ASSERT_EQ(services->clipboard.size(), 1u);
  EXPECT_EQ(services->clipboard[0].format, L"QTV163_Shape");
}

TEST(BMQueries, AnswerForTheRectangle) {
  // With no bitmap the given size is kept, so the box runs from -50 to 250 across and from -10 to
  // 110 upwards.
  kBM shape(kRect(SPoint(100, 50), 300, 120, 0.0), nullptr);
  EXPECT_EQ(shape.Qry_DimensionText(), L"_height_=120;_width_=300");
  EXPECT_EQ(shape.Qry_NameId(), 5018u);
  EXPECT_EQ(shape.Qry_ContextMenuId(), 2516u);
  EXPECT_EQ(shape.Qry_CanRotate(), 0);
  // The whole area counts as a hit, not just the border: the centre is one. The point 249, 109 is
  // one unit inside a corner, while 260 and 120 are 10 units beyond an edge.
  struct Hit {
    SPoint point;
    bool hit;
  } hits[] = {{SPoint(100, 50), true},
              {SPoint(-40, 0), true},
              {SPoint(249, 109), true},
              {SPoint(260, 50), false},
              {SPoint(100, 120), false}};
  for (const Hit& h : hits)
    EXPECT_EQ(shape.Qry_HitOutline(h.point, 0.0), h.hit) << h.point.x << "," << h.point.y;
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  shape.Qry_PropBarIds(L"", ids, options);
  // Must come before back(), which has no defined result on an empty vector.
  ASSERT_FALSE(options.empty());
  // The 1 is made 64 bits wide before the shift, because shifting a 32-bit value by 32 is
  // undefined.
  EXPECT_EQ(options.back(), (std::uint64_t{1} << 32) | 0x1000);
}

TEST(BMQueries, RotationDoesNothing) {
  kBM shape(kRect(SPoint(100, 50), 300, 120, 0.0), nullptr);
  const LRect box = shape.Figure()->Qry_BoundRect();
  shape.Rotate(0.5);
  // The turn about the origin matters as well: the centre is at 100, 50, so it would move the box
  // even if the shape itself stayed upright.
  shape.RotateAbout(1.0, SPoint(0, 0));
  EXPECT_EQ(shape.Figure()->Qry_BoundRect(), box);
}

// ---- Menu and commands ----

class BMEventTest : public test::ShapeEditorTest<kBM> {
 protected:
  BMEventTest() : ShapeEditorTest(10, 1) {}
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterModelClasses();
  }
  // Adds a bitmap shape to the layer and returns a pointer the caller does not own. The figure
  // takes the 2 by 2 pixel size, not the 200 by 100 given here, so its box is -1 to 1 both ways.
  kBM* AddBitmap() {
    const GlobalBlock packed = Packed24();
    auto shape = std::make_unique<kBM>(kRect(SPoint(0, 0), 200, 100, 0.0), &packed);
    // Taken before the move, after which the unique pointer is null and the layer owns the shape.
    kBM* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    return raw;
  }
};

TEST_F(BMEventTest, RightClickOpensTheBitmapMenu) {
  kBM* shape = AddBitmap();
  auto machine = Machine();
  event_mouse click(&context_, event_mouse::kRightUp, 0, SPoint(3, -4), SPoint(3, -4));
  // The result 1 means that the click was handled. The menu opens at the clicked point and no
  // command is queued, so a right click alone changes nothing in the document.
  EXPECT_EQ(kShape::DispatchMouseClick(*shape, click, *machine), 1);
  EXPECT_EQ(context_.popupMenu, 2516u);
  EXPECT_EQ(context_.popupPoint, SPoint(3, -4));
  EXPECT_TRUE(machine->Commands().empty());
}

// Paste Replace: a packed bitmap on the clipboard becomes a picture over the bitmap's box that
// replaces it; without one nothing happens, and a picture that cannot be made says why.
TEST_F(BMEventTest, PasteReplaceTakesThePackedBitmapOfTheClipboard) {
  struct Case {
    const char* name;
    bool dibOnClipboard;
    const wchar_t* error;  // what the picture maker answers
    bool replaced;
  };
  const Case cases[] = {
      {"bitmap on the clipboard", true, L"", true},
      {"nothing on the clipboard", false, L"", false},
      {"a picture that cannot be made", true, L"Not a picture", false},
  };
  auto services = std::make_shared<test::RecordingEditorServices>();
  const auto previous = EditorServices::Install(services);
  PictureHooks& hooks = PictureHooks::Get();
  const auto previousMaker = hooks.fromDib;
  // Static locals can be used in the lambda below without a capture. They live on between cases,
  // which is why the loop sets or clears both.
  static std::wstring answer;
  static GlobalBlock given;
  // This maker returns a shape even when it also gives an error. The third case therefore shows
  // that a text in error is enough to stop the replacement, whatever shape comes with it.
  hooks.fromDib = [](const GlobalBlock& packed, SDC&, std::wstring& error) {
    given = packed;
    error = answer;
    return std::unique_ptr<kShape>(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10));
  };
  std::vector<std::wstring> shown;
  // Takes the place of the real message box: it records the text and answers OK, so the test does
  // not wait for a user.
  fw::MessageBox::SetHandler([&shown](const std::wstring& text, unsigned) {
    shown.push_back(text);
    return static_cast<int>(fw::kIdOk);
  });
  const GlobalBlock packed = Packed24();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder, the answers and the list of messages are shared by all cases, so each round
    // starts by emptying them.
    services->clipboard.clear();
    if (c.dibOnClipboard) services->clipboard.push_back({EditorServices::kDibFormat, packed});
    answer = c.error;
    given.clear();
    shown.clear();
    kBM* shape = AddBitmap();
    auto machine = Machine();
    event_cmd event(&context_, 33139);
    // The command counts as handled in all three cases, also when nothing is replaced. Success has
    // to be read from the queued commands.
    EXPECT_EQ(kShape::DispatchEvent(*shape, event, *machine), 1);
    ASSERT_EQ(machine->Commands().size(), c.replaced ? 2u : 0u);
    // An empty block shows that the maker was not called with data when the clipboard had no
    // packed bitmap.
    EXPECT_EQ(given, c.dibOnClipboard ? packed : GlobalBlock());
    EXPECT_EQ(shown,
              c.error[0] != 0 ? std::vector<std::wstring>{c.error} : std::vector<std::wstring>{});
    if (!c.replaced) continue;
    // The delete is queued ahead of the add. Both carry the path of the bitmap, its layer id
    // followed by its own id, so the picture takes over the place of the shape it replaces.
    EXPECT_NE(dynamic_cast<const kCmdDelete*>(machine->Commands()[0].get()), nullptr);
    const auto* add = dynamic_cast<const kCmdAddShape*>(machine->Commands()[1].get());
    ASSERT_NE(add, nullptr);
    const ShapeIdPath path{layer_->Qry_Id(), shape->Qry_Id()};
    EXPECT_EQ(machine->Commands()[0]->Qry_Path(), path);
    EXPECT_EQ(add->Qry_Path(), path);
  }
  // The handler refers to the local list of messages, so it must be removed before this function
  // returns.
  fw::MessageBox::SetHandler(nullptr);
  hooks.fromDib = previousMaker;
  EditorServices::Install(previous);
}

TEST_F(BMEventTest, PropertiesQueuesTheSettingsSheet) {
  kBM* shape = AddBitmap();
  auto machine = Machine();
  event_cmd event(&context_, 33350);
  EXPECT_EQ(kShape::DispatchEvent(*shape, event, *machine), 1);
  // The command only queues the sheet for the machine; the shape itself is not edited at this
  // point.
  ASSERT_EQ(machine->Commands().size(), 1u);
  const auto* sheet = dynamic_cast<const kCmdEditStyle*>(machine->Commands()[0].get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Qry_PageIds(), (std::vector<unsigned>{1025}));
  EXPECT_EQ(sheet->Qry_Title(), fw::StringTable::Load(5816));
  EXPECT_EQ(sheet->Qry_Path(), (ShapeIdPath{layer_->Qry_Id(), shape->Qry_Id()}));
}

TEST_F(BMEventTest, CommandsChangeNothingAndQueueNothing) {
  struct Case {
    const char* name;
    int command;
  } cases[] = {
      {"to ellipse: not for bitmaps", 33242},
      {"ungroup: not for bitmaps", 33356},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kBM* shape = AddBitmap();
    // A serialized copy covers whatever the record stores, so a change to a field the test does
    // not name is noticed too.
    const auto before = kShape::SerializeToMemory(*shape);
    auto machine = Machine();
    event_cmd event(&context_, c.command);
    // The result 0 means not handled, in contrast to the 1 that Paste Replace and Properties give.
    EXPECT_EQ(kShape::DispatchEvent(*shape, event, *machine), 0);
    EXPECT_TRUE(machine->Commands().empty());
    EXPECT_TRUE(machine->Deferred().empty());
    EXPECT_NE(dynamic_cast<const cfRect*>(shape->Figure()), nullptr);
    // Both sides are dereferenced to compare the contents; the two pointers themselves would
    // differ.
    EXPECT_EQ(*kShape::SerializeToMemory(*shape), *before);
  }
}

}  // namespace
}  // namespace model_shape_bm_test
