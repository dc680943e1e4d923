// The linear shape's record: every schema read from hand-written bytes, the newest stored back
// byte for byte, the extra flag word's two forms, the legacy terminator, the state snapshot, and
// a wrapper holding another class failing the load without leaving the shape without outline.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "LinearRecordBytes.h"

namespace shapes_linear_ln_wrap_record_test {
namespace {

using linear_test::LineBytes;
using test::Bytes;

// Records built by Head carry both flags, so in the schema cases the terminator's kind alone
// decides whether head figures appear after a load.
constexpr std::uint32_t kBothHeads = kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd;

// The cases fill this by position, so a new field has to be added to every row in the same order.
// A field the case's schema doesn't store is left 0, and the want fields hold what the load falls
// back to: schema 1 stores no position, and 1 is wanted.
struct SchemaCase {
  const char* name;
  int schema;
  std::uint32_t extFlags;  // stored from schema 3 on
  std::uint8_t position;   // stored from schema 2 on
  std::uint8_t dimension;
  int legacyFlag;  // schema 4: the legacy terminator's flag byte
  // Stored from schema 4 on. A schema 4 record carries it even when the legacy flag is 0, and the
  // load then drops it: 90 is stored, 0 is wanted.
  std::int32_t size;
  // What the load gives.
  std::uint8_t wantPosition;
  std::uint8_t wantDimension;
  std::uint8_t wantKind;
  std::int32_t wantSize;
};

// The record's class entry, schema, flag word, shape part with both head flags and a segment.
LineBytes Head(const SchemaCase& c) {
  LineBytes b;
  // The schema follows the class entry directly, because it decides whether the flag word's
  // presence byte comes next.
  b.NewClass("kLnWrap").U8(static_cast<std::uint32_t>(c.schema));
  if (c.schema >= 3) {
    if (c.extFlags != 0) {
      b.U8(1).U32(c.extFlags);
    } else {
      b.U8(0);
    }
  }
  b.ShapeWithFlags(12, kBothHeads).Segment(0, 0, 2000, 0);
  return b;
}

// Each schema adds to the tail after the segment: nothing in schema 1, two bytes in 2 and 3, and
// in 4 also a flag byte and a 32-bit size. Schema 5 puts a full terminator part in place of those
// last two.
Bytes RecordOf(const SchemaCase& c) {
  LineBytes b = Head(c);
  if (c.schema >= 2) b.U8(c.position).U8(c.dimension);
  if (c.schema == 4) b.U8(static_cast<std::uint32_t>(c.legacyFlag)).I32(c.size);
  // The last two values are non-zero so that the comparison of bytes notices if either is lost on
  // the way through.
  if (c.schema >= 5) b.Term(lnTerm::kArrowBar, c.size, 0.5, 40);
  return b.bytes;
}

// The newest record of what the case loads to.
Bytes NewestOf(const SchemaCase& c) {
  SchemaCase newest = c;
  newest.schema = 5;
  // Before schema 3 no flag word is in the bytes, so the stored form must show 0 whatever the case
  // says.
  newest.extFlags = c.schema >= 3 ? c.extFlags : 0;
  LineBytes b = Head(newest);
  b.U8(c.wantPosition).U8(c.wantDimension);
  if (c.schema >= 5) {
    b.Term(lnTerm::kArrowBar, c.size, 0.5, 40);
  } else {
    // Older schemas hold at most a flag and a size, so the terminator goes back with the wanted
    // kind and size and nothing more. Legacy flag 7 with size 90 is stored as kArrow with 90.
    b.Term(c.wantKind, c.wantSize);
  }
  return b.bytes;
}

TEST(LnWrapRecord, EverySchemaLoadsAndTheNewestStoresBackByteForByte) {
  RegisterShapeClasses();
  const SchemaCase cases[] = {
      {"schema 1", 1, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"schema 2", 2, 0, 4, 1, 0, 0, 4, 1, 0, 0},
      {"schema 3, flag word", 3, 0x18, 2, 0, 0, 0, 2, 0, 0, 0},
      {"schema 4, legacy flag 0", 4, 0, 5, 1, 0, 90, 5, 1, 0, 0},
      {"schema 4, legacy flag 7", 4, 0x8, 3, 0, 7, 90, 3, 0, lnTerm::kArrow, 90},
      {"schema 5, no flag word", 5, 0, 0, 1, 0, 60, 0, 1, lnTerm::kArrowBar, 60},
      {"schema 5, flag word", 5, 0x10, 1, 0, 0, 60, 1, 0, lnTerm::kArrowBar, 60},
  };
  for (const SchemaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = RecordOf(c);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    ASSERT_NE(shape, nullptr);
    kLnWrap* line = shape->Qry_AsLnWrap();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetId(), 12);
    EXPECT_EQ(line->GetFlags() & kBothHeads, kBothHeads);
    EXPECT_EQ(line->ExtraFlags(), c.schema >= 3 ? c.extFlags : 0u);
    EXPECT_EQ(line->Qry_Flag(kLnWrap::kFlagWord, 0xFFFFFFFF), line->ExtraFlags());
    EXPECT_EQ(line->TextPosition(), c.wantPosition);
    EXPECT_EQ(line->Qry_ShowsDimension(), c.wantDimension != 0);
    EXPECT_EQ(line->Terminator().kind, c.wantKind);
    EXPECT_EQ(line->Terminator().size, c.wantSize);
    // These two values exist in the terminator part of schema 5 alone, so an older record must
    // leave them at zero.
    if (c.schema < 5) {
      EXPECT_EQ(line->Terminator().ratio, 0.0);
      EXPECT_EQ(line->Terminator().baseSize, 0);
    }
    EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(2000, 0));
    // The heads are built for the loaded terminator.
    EXPECT_EQ(line->Terminator().Qry_Figures().empty(), c.wantKind == 0);
    // The loaded shape is compared with the schema 5 form and not with the bytes it came from. The
    // two are equal just for the schema 5 cases.
    EXPECT_EQ(test::WriteObjectRecord(*line), NewestOf(c));
  }
}

TEST(LnWrapRecord, AZeroFlagWordIsOneByteAndAnotherOneFiveBytes) {
  RegisterShapeClasses();
  kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(10, 0)));
  const Bytes plain = test::StoreRecord(line);
  // The size is asserted first because the index reads below would otherwise run past a short
  // record.
  ASSERT_GE(plain.size(), 3u);
  EXPECT_EQ(plain[0], 5);
  EXPECT_EQ(plain[1], 0);
  EXPECT_EQ(plain[2], 5);  // the shape part's schema
  line.SetFlag(kLnWrap::kFlagWord, kLnWrap::kFlagDimensionLine, true);
  const Bytes flagged = test::StoreRecord(line);
  ASSERT_GE(flagged.size(), 7u);
  // Read in order: schema 5, presence 1, the word 8 with its low byte first, then the shape part's
  // schema. The single 0 byte has become one byte plus four, hence the growth by 4 below.
  EXPECT_EQ(Bytes(flagged.begin(), flagged.begin() + 7), (Bytes{5, 1, 8, 0, 0, 0, 5}));
  EXPECT_EQ(flagged.size(), plain.size() + 4);
}

TEST(LnWrapRecord, ATerminatorPresenceOtherThanOneResets) {
  RegisterShapeClasses();
  // Head uses just the schema and the flag word of this case. Its size 60 never reaches the bytes,
  // and the position and dimension are written by hand below.
  const SchemaCase c{"schema 5", 5, 0, 1, 0, 0, 60, 1, 0, 0, 0};
  LineBytes b = Head(c);
  b.U8(1).U8(0).U8(1).U8(2);  // terminator schema 1, presence byte 2
  const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(b.bytes);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Qry_AsLnWrap()->Terminator().kind, lnTerm::kNone);
  EXPECT_TRUE(shape->Qry_AsLnWrap()->Terminator().Qry_Figures().empty());
}

TEST(LnWrapRecord, AForeignFigureFailsTheLoadAndTheShapeKeepsAnOutline) {
  RegisterShapeClasses();
  // Schema 5 without a class entry, since Serialize is called on an existing shape. The fields
  // around the rectangle are complete, which leaves the figure's class as the reason for the
  // failure.
  LineBytes rect;
  rect.U8(5).U8(0).ShapeWithFlags(3, 0).NewClass("cfRect").U8(1).Point16(0, 0).I32(10).I32(10);
  rect.F64(0.0).U8(1).U8(0).Term(0, 0);
  LineBytes null;
  null.U8(5).U8(0).ShapeWithFlags(3, 0).NoObject().U8(1).U8(0).Term(0, 0);
  for (const Bytes& bytes : {rect.bytes, null.bytes}) {
    // The outline differs from the default one, so the checks after the throw can tell a kept
    // outline from a fresh replacement.
    kLnWrap line(std::make_unique<olLn>(SPoint(1, 1), SPoint(50, 1)));
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW(line.Serialize(archive), fw::ArchiveException);
    EXPECT_EQ(line.Outline().GetRuntimeClass(), &olLn::classolLn);
    EXPECT_EQ(line.Outline().Qry_EndPoint(), SPoint(50, 1));
  }
  // Read as an object, the shape is refused whole.
  LineBytes object;
  object.NewClass("kLnWrap");
  // The same body behind a class entry makes the object form, which goes through ReadObjectAs
  // instead of Serialize.
  object.bytes.insert(object.bytes.end(), rect.bytes.begin(), rect.bytes.end());
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(object.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_THROW((void)archive.ReadObjectAs<kShape>(), fw::ArchiveException);
}

TEST(LnWrapRecord, TheStateSnapshotIsTheOutlineAndRebuildsTheHeads) {
  RegisterShapeClasses();
  kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  line.SetFlags(kLnWrap::kFlagHeadAtEnd);
  line.Terminator().kind = lnTerm::kArrow;
  line.Terminator().SetLength(50);
  line.Rebuild();
  // Taken before the new state is loaded, to show at the end that the full record follows the
  // outline.
  const Bytes before = test::StoreRecord(line);
  fw::MemoryArchiveStream out;
  {
    // The inner scope ends the archive's life, and Close is called before it, so all bytes are in
    // the stream when Data is read.
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    line.SerializeState(archive);
    archive.Close();
  }
  LineBytes expected;
  expected.Segment(0, 0, 1000, 0);
  EXPECT_EQ(out.Data(), expected.bytes);

  LineBytes moved;
  moved.Segment(0, 0, 0, 1000);
  fw::SpanArchiveStream in{std::span<const std::uint8_t>(moved.bytes)};
  fw::Archive archive(in, fw::Archive::Mode::kLoad);
  // The state holds no terminator, so the new heads come from the kind, length and end flag the
  // shape already has.
  line.SerializeState(archive);
  EXPECT_EQ(line.Outline().Qry_EndPoint(), SPoint(0, 1000));
  ASSERT_FALSE(line.Terminator().Qry_Figures().empty());
  // The head now points up the y axis: its figures lie near (0, 1000).
  LRect heads{};
  line.Terminator().Qry_UnionBounds(heads);
  // A head left from the old outline would lie near y = 0 and fail both limits.
  EXPECT_GT(heads.top, 900);
  EXPECT_GT(heads.bottom, 500);
  EXPECT_NE(test::StoreRecord(line), before);
}

}  // namespace
}  // namespace shapes_linear_ln_wrap_record_test
