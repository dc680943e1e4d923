// The callout's record: class records of schema 2 and 1 from hand-written bytes, each stored back
// byte for byte; the old arrow flag of schema 1; memory archives read as schema 2 whatever their
// class record says; newer schemas refused; the state snapshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/shape/ShapeRecordBytes.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/Callout.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_linear_callout_record_test {
namespace {

using test::Bytes;

struct CalloutBytes : shape_test::ShapeRecordFields<CalloutBytes> {
  // A shape record of schema 5: the id, no flags, the properties, a style head of the line
  // weight (schema 2) over a bare base record.
  CalloutBytes& ShapePart(std::int32_t id, std::uint16_t weight,
                          const std::vector<std::pair<std::uint16_t, std::string>>& properties) {
    U8(5).I32(id).U8(0).U16(static_cast<std::uint32_t>(properties.size()));
    for (const auto& [key, text] : properties) U16(key).Text16(text);
    return U8(2).U16(weight).U8(2).U8(0).U8(0).Text16(u"").NoObject();
  }
  // The leader in place: schema 1 and both points.
  CalloutBytes& Leader(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return U8(1).Point16(x1, y1).Point16(x2, y2);
  }
  CalloutBytes& Arrow(std::uint8_t kind, std::int32_t size, double ratio = 0.0,
                      std::int32_t saved = 0) {
    U8(1);
    if (kind == 0 && size == 0) return U8(0);
    return U8(1).U8(kind).I32(size).F64(ratio).I32(saved);
  }
};

constexpr double kAngle = 0.5;

// The body of the newest record after the class entry.
CalloutBytes NewestBody(std::int32_t id, std::uint16_t weight,
                        const std::vector<std::pair<std::uint16_t, std::string>>& properties,
                        std::uint16_t style, std::uint8_t kind, std::int32_t size,
                        double ratio = 0.0, std::int32_t saved = 0) {
  CalloutBytes b;
  b.ShapePart(id, weight, properties).Leader(0, 0, 2000, 0).F64(kAngle).U8(2).U16(style);
  b.Arrow(kind, size, ratio, saved);
  return b;
}

Bytes WithClass(std::uint16_t schema, const CalloutBytes& body) {
  CalloutBytes b;
  b.NewClass("kCallout", schema);
  b.bytes.insert(b.bytes.end(), body.bytes.begin(), body.bytes.end());
  return b.bytes;
}

class CalloutRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(CalloutRecordTest, SchemaTwoLoadsEveryFieldAndStoresBackByteForByte) {
  const Bytes bytes =
      WithClass(2, NewestBody(7, 10, {{17, "note"}}, 3, lnTerm::kArrowBar, 90, 0.25, 60));
  const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
  auto* callout = dynamic_cast<kCallout*>(shape.get());
  ASSERT_NE(callout, nullptr);
  EXPECT_EQ(callout->GetId(), 7);
  EXPECT_EQ(callout->Leader().Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(callout->Leader().Qry_EndPoint(), SPoint(2000, 0));
  EXPECT_EQ(callout->NoteAngle(), kAngle);
  EXPECT_EQ(callout->NoteStyle(), kCallout::kStyleNoOutline);
  EXPECT_EQ(callout->Arrow().kind, lnTerm::kArrowBar);
  EXPECT_EQ(callout->Arrow().size, 90);
  EXPECT_EQ(callout->Arrow().ratio, 0.25);
  EXPECT_EQ(callout->Arrow().baseSize, 60);
  EXPECT_FALSE(callout->Arrow().Qry_Figures().empty());
  EXPECT_TRUE(callout->LayoutNeeded());
  EXPECT_EQ(test::WriteObjectRecord(*callout), bytes);
}

TEST_F(CalloutRecordTest, SchemaOneConvertsTheOldArrowFlag) {
  struct Case {
    const char* name;
    std::uint16_t weight;
    std::vector<std::pair<std::uint16_t, std::string>> properties;
    std::uint8_t wantKind;
    std::int32_t wantSize;
    // The properties of the stored-back record.
    std::vector<std::pair<std::uint16_t, std::string>> wantProperties;
  };
  const Case cases[] = {
      {"flag 1, even width", 30, {{501, "1"}}, lnTerm::kArrow, 120, {}},
      // Integer halving: 31 / 2 = 15.
      {"flag 1, odd width", 31, {{501, "1"}}, lnTerm::kArrow, 120, {}},
      {"flag 1 beside a name", 20, {{17, "A"}, {501, "1"}}, lnTerm::kArrow, 80, {{17, "A"}}},
      {"flag 0", 30, {{501, "0"}}, lnTerm::kNone, 0, {{501, "0"}}},
      {"flag 2", 30, {{501, "2"}}, lnTerm::kNone, 0, {{501, "2"}}},
      {"no flag", 30, {}, lnTerm::kNone, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Schema 1: no callout schema byte and no arrow after the note style.
    CalloutBytes body;
    body.ShapePart(4, c.weight, c.properties).Leader(0, 0, 2000, 0).F64(kAngle).U16(1);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(WithClass(1, body));
    auto* callout = dynamic_cast<kCallout*>(shape.get());
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->NoteStyle(), kCallout::kStyleUnderlined);
    EXPECT_EQ(callout->Arrow().kind, c.wantKind);
    EXPECT_EQ(callout->Arrow().size, c.wantSize);
    // Stored back as the newest record (the class entry says 2).
    EXPECT_EQ(test::WriteObjectRecord(*callout),
              WithClass(2, NewestBody(4, c.weight, c.wantProperties, 1, c.wantKind, c.wantSize)));
  }
}

TEST_F(CalloutRecordTest, MemoryArchivesAreReadAsSchemaTwo) {
  // A clipboard or undo block whose class entry says 1 still carries the schema byte and arrow.
  const CalloutBytes body = NewestBody(9, 10, {{501, "1"}}, 0, lnTerm::kArrowBarbed, 50);
  const Bytes block = WithClass(1, body);
  const std::unique_ptr<kShape> fromMemory = kShape::ObjectFromMemory(std::span(block));
  auto* callout = dynamic_cast<kCallout*>(fromMemory.get());
  ASSERT_NE(callout, nullptr);
  EXPECT_EQ(callout->Arrow().kind, lnTerm::kArrowBarbed);
  EXPECT_EQ(callout->Arrow().size, 50);
  // Property 501 is no old flag in a schema-2 record.
  EXPECT_EQ(callout->Qry_StoredProperty(501), L"1");
  EXPECT_EQ(*kShape::ObjectToMemory(*callout), WithClass(2, body));

  // The record alone (SerializeToMemory and back) is the body, byte for byte.
  const std::unique_ptr<GlobalBlock> record = kShape::SerializeToMemory(*callout);
  EXPECT_EQ(*record, body.bytes);
  kCallout copy;
  copy.SerializeFromMemory(record.get());
  EXPECT_EQ(*kShape::SerializeToMemory(copy), body.bytes);

  // The same class-1 bytes from a file are an old record: they do not load as schema 2.
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(block)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  const std::unique_ptr<kShape> fromFile = archive.ReadObjectAs<kShape>();
  ASSERT_NE(fromFile, nullptr);
  EXPECT_NE(archive.Remaining().value_or(0), 0u);
}

TEST_F(CalloutRecordTest, NewerSchemasAreRefused) {
  // A class record of schema 3.
  EXPECT_THROW((void)test::ReadObjectRecord<kShape>(WithClass(3, NewestBody(1, 0, {}, 0, 0, 0))),
               fw::ArchiveException);
  // A callout schema byte of 3 under class schema 2.
  CalloutBytes body;
  body.ShapePart(1, 0, {}).Leader(0, 0, 10, 0).F64(0.0).U8(3).U16(0).Arrow(0, 0);
  EXPECT_THROW((void)test::ReadObjectRecord<kShape>(WithClass(2, body)), fw::ArchiveException);
}

TEST_F(CalloutRecordTest, TheStateSnapshotIsLeaderAndAngle) {
  kCallout callout(olLn(SPoint(5, 6), SPoint(300, 400)));
  callout.SetNoteAngle(1.25);
  const std::unique_ptr<GlobalBlock> state = kShape::CaptureState(callout);
  CalloutBytes want;
  want.Leader(5, 6, 300, 400).F64(1.25);
  EXPECT_EQ(*state, want.bytes);
  callout.SetLeader(SPoint(0, 0), SPoint(1, 1));
  callout.SetNoteAngle(0.0);
  callout.RestoreState(state.get());
  EXPECT_EQ(callout.Leader().Qry_EndPoint(), SPoint(300, 400));
  EXPECT_EQ(callout.NoteAngle(), 1.25);
  EXPECT_TRUE(callout.LayoutNeeded());
}

}  // namespace
}  // namespace shapes_linear_callout_record_test
