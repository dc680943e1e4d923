// The structure dimension line's record: hand-written bytes load and store back byte for byte,
// the layout state is never stored (a loaded line has an empty label until laid out again), and
// a newer schema is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "fw/core/ArchiveException.h"
#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/StructDimLine.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "../linear/LinearRecordBytes.h"
#include "DimLineTestKit.h"

namespace shapes_structures_struct_dim_line_record_test {
namespace {

using linear_test::LineBytes;
using test::Bytes;

constexpr std::uint32_t kBothHeads = kLnWrap::kFlagHeadAtStart | kLnWrap::kFlagHeadAtEnd;

// The record: its class entry and schema, then the linear shape's record of schema 5.
Bytes Record(std::uint8_t schema, std::uint32_t extFlags, std::uint8_t kind, std::int32_t size) {
  // The order of the calls is the byte order of the record: the class entry, the line's own
  // schema, then the linear shape's schema 5 and its fields.
  LineBytes b;
  b.NewClass("kStructDimLine").U8(schema).U8(5);
  // The extra flags are optional: a byte of 1 comes before the 32-bit word, and a single 0 stands
  // for no word. Storing must make the same choice, or the bytes would not match.
  if (extFlags != 0) {
    b.U8(1).U32(extFlags);
  } else {
    b.U8(0);
  }
  b.ShapeWithFlags(9, kBothHeads).Segment(-300, 40, 1200, 40).U8(1).U8(1);
  b.Term(kind, size);
  return b.bytes;
}

TEST(StructDimLineRecord, LoadsWithoutLayoutAndStoresBackByteForByte) {
  RegisterShapeClasses();
  const struct {
    const char* name;
    std::uint32_t extFlags;
    std::uint8_t kind;
    std::int32_t size;
  } cases[] = {
      {"arrows, no flag word", 0, lnTerm::kArrow, 60},
      {"no heads' kind, dimension flag word", kLnWrap::kFlagDimensionLine, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = Record(1, c.extFlags, c.kind, c.size);
    // The record is read as a plain kShape, so the class entry in the bytes decides what is
    // created and the cast below checks that choice.
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    auto* line = dynamic_cast<kStructDimLine*>(shape.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetId(), 9);
    EXPECT_EQ(line->Outline().Qry_StartPoint(), SPoint(-300, 40));
    EXPECT_EQ(line->Outline().Qry_EndPoint(), SPoint(1200, 40));
    EXPECT_EQ(line->ExtraFlags(), c.extFlags);
    EXPECT_EQ(line->Terminator().kind, c.kind);
    EXPECT_TRUE(line->Qry_LabelText().empty());
    EXPECT_TRUE(line->Qry_GroupKey().empty());
    EXPECT_TRUE(line->Qry_LabelRectEmpty());
    // Comparing the bytes also covers fields that have no check of their own above, such as the
    // two head flags.
    EXPECT_EQ(test::WriteObjectRecord(*line), bytes);
  }
}

TEST(StructDimLineRecord, TheLayoutIsNotStored) {
  RegisterShapeClasses();
  dimline_test::Screen screen(200, 100);
  dimline_test::Measure measure;
  // The line gets a label text, a group key, a laid-out rect and the outside flag, so that each of
  // them has a value that could wrongly turn up after loading.
  auto line = dimline_test::DimLine(SPoint(0, 0), SPoint(1500, 0), L"12' 6\"", L"outer");
  line->LayoutLabelBeside(screen.Sdc(), measure.Dc());
  line->SetOutside(true);
  // Without a label rect here, the empty one after loading would prove nothing.
  ASSERT_FALSE(line->Qry_LabelRectEmpty());
  const Bytes stored = test::WriteObjectRecord(*line);

  const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(stored);
  auto* loaded = dynamic_cast<kStructDimLine*>(shape.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Qry_LabelText().empty());
  EXPECT_TRUE(loaded->Qry_GroupKey().empty());
  EXPECT_TRUE(loaded->Qry_LabelRectEmpty());
  EXPECT_EQ(loaded->Qry_LabelOffset(), SPoint(0, 0));
  EXPECT_EQ(loaded->Qry_LabelAngle(), 0.0);
  EXPECT_FALSE(loaded->Qry_Outside());
  EXPECT_FALSE(loaded->Qry_Drawn());
  EXPECT_EQ(loaded->Qry_Bitmap(), nullptr);
  // Nothing to draw until the structure lays the label out again.
  loaded->Rira(screen.Sdc());
  EXPECT_EQ(screen.Inked(), 0);
  // The loaded line has lost its label and has been through a draw, yet it stores the same bytes
  // as the line that was laid out.
  EXPECT_EQ(test::WriteObjectRecord(*loaded), stored);
}

TEST(StructDimLineRecord, ANewerSchemaIsRefused) {
  RegisterShapeClasses();
  // Schema 2 is one above the 1 that the loading test uses. The rest of the record is well formed,
  // so the schema alone causes the exception.
  EXPECT_THROW((void)test::ReadObjectRecord<kShape>(Record(2, 0, lnTerm::kArrow, 60)),
               fw::ArchiveException);
}

}  // namespace
}  // namespace shapes_structures_struct_dim_line_record_test
