// The symbol line's record: hand-written records with each kind of member (figure repeater,
// shape repeater, shadow line, and all three) load with their members laid along the outline and
// store back byte for byte; the state snapshot is the outline and the members; records that do
// not fit fail the load with the archive error.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Line.h"
#include "model/shape/MultiFigWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnShadow.h"
#include "shapes/linear/LnSymb.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "LinearRecordBytes.h"

namespace shapes_linear_ln_symb_record_test {
namespace {

using test::Bytes;

constexpr std::uint32_t kEdge = kLnSymb::kFlagFillEdge;

// Records that keep the archive's entries: every new class and every object takes the next
// entry; a class seen before is written as its entry's reference.
struct SymbolBytes : linear_test::LineBytes {
  std::map<std::string, std::uint16_t> classes;
  std::uint16_t entries = 0;

  SymbolBytes& Object(const std::string& name) {
    if (auto it = classes.find(name); it != classes.end()) {
      U16(0x8000u | it->second);
    } else {
      NewClass(name);
      classes[name] = ++entries;
    }
    ++entries;
    return *this;
  }
  SymbolBytes& Segment(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    Object("olLn").U8(1).Point16(x1, y1).Point16(x2, y2);
    return *this;
  }
  // The linear part: schema 5, no flag word, the shape head, the outline, middle text, no
  // dimension, no head.
  SymbolBytes& Linear(std::int32_t id, std::uint32_t flags, std::int16_t x1, std::int16_t y1,
                      std::int16_t x2, std::int16_t y2) {
    U8(kLnWrap::kSchema).U8(0).ShapeWithFlags(id, flags);
    Segment(x1, y1, x2, y2);
    U8(kLnWrap::kTextMiddleLeft).U8(0).Term(0, 0);
    return *this;
  }
  SymbolBytes& Conn(std::int32_t offset, std::int32_t lateral) {
    U8(1).I32(offset).I32(lateral);
    return *this;
  }
  // Segment copies 400 long, lateral to the side, every 1000.
  SymbolBytes& Figures(std::int32_t id, std::uint32_t flags, std::int32_t lateral) {
    Object("kMultiFigWrap").U8(1).ShapeWithFlags(id, flags);
    Conn(0, lateral).Segment(0, 0, 400, 0);
    I32(1000);
    return *this;
  }
  // Copies of a short post, once at 500 along.
  SymbolBytes& Shapes(std::int32_t id, std::int32_t lateral) {
    Object("kMultiShapeWrap").U8(1).ShapeWithFlags(id, 0);
    Conn(500, lateral);
    Object("kLnWrap");
    Linear(0, 0, 0, -50, 0, 50);
    I32(0);
    return *this;
  }
  // A shadow line; its outline is stored as laid along the symbol line's.
  SymbolBytes& Shadow(std::int32_t id, std::uint32_t flags, std::int16_t lateral) {
    Object("kLnShadow").U8(1);
    Linear(id, flags, 0, lateral, 3000, lateral);
    Conn(0, lateral);
    return *this;
  }
};

enum class Kind { kFigures, kShapes, kShadow };

// A symbol line 3000 long with the members, as a tagged object record.
Bytes SymbolRecord(const std::vector<Kind>& kinds, std::uint8_t version = 1) {
  SymbolBytes b;
  b.Object("kLnSymb").U8(version);
  b.Linear(31, 0, 0, 0, 3000, 0);
  b.U8(1).Count(kinds.size());
  std::int32_t id = 0;
  for (const Kind kind : kinds) {
    ++id;
    if (kind == Kind::kFigures) b.Figures(id, kEdge, 60);
    if (kind == Kind::kShapes) b.Shapes(id, -120);
    if (kind == Kind::kShadow) b.Shadow(id, kEdge, -60);
  }
  b.U32(static_cast<std::uint32_t>(id));
  return b.bytes;
}

class LnSymbRecord : public testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(LnSymbRecord, RecordsOfEachMemberKindLoadAndStoreBackByteForByte) {
  struct Case {
    const char* name;
    std::vector<Kind> kinds;
    const fw::RuntimeClass* first;
    bool filled;
  } cases[] = {
      {"no members", {}, nullptr, false},
      {"a figure repeater", {Kind::kFigures}, &kMultiFigWrap::classkMultiFigWrap, false},
      {"a shape repeater", {Kind::kShapes}, &kMultiShapeWrap::classkMultiShapeWrap, false},
      {"a shadow line", {Kind::kShadow}, &kLnShadow::classkLnShadow, false},
      {"all three, bounding a band",
       {Kind::kFigures, Kind::kShapes, Kind::kShadow},
       &kMultiFigWrap::classkMultiFigWrap,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = SymbolRecord(c.kinds);
    const std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
    auto* line = dynamic_cast<kLnSymb*>(shape.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetId(), 31);
    ASSERT_EQ(line->Members().GetCount(), c.kinds.size());
    EXPECT_EQ(line->Members().Qry_LastId(), c.kinds.size());
    if (c.first != nullptr) {
      EXPECT_EQ(line->Members().Members().front()->GetRuntimeClass(), c.first);
    }
    EXPECT_EQ(line->FillPolygon() != nullptr, c.filled);
    EXPECT_EQ(test::WriteObjectRecord(*line), bytes);
  }
}

TEST_F(LnSymbRecord, LoadedMembersAreLaidAlongTheOutline) {
  const std::unique_ptr<kShape> shape =
      test::ReadObjectRecord<kShape>(SymbolRecord({Kind::kFigures, Kind::kShapes, Kind::kShadow}));
  auto& line = dynamic_cast<kLnSymb&>(*shape);
  const auto& members = line.Members().Members();
  const auto& figures = dynamic_cast<const kMultiFigWrap&>(*members[0]);
  // Copies at 0, 1000 and 2000 (the next at 3000 is not below 3000 - 200), 60 to the left.
  ASSERT_EQ(figures.Copies().size(), 3u);
  EXPECT_EQ(figures.Copies().back()->Qry_Center(), SPoint(2000, 60));
  const auto& shapes = dynamic_cast<const kMultiShapeWrap&>(*members[1]);
  ASSERT_EQ(shapes.Copies().GetCount(), 1u);
  EXPECT_EQ(shapes.Copies().Members().front()->Qry_Center(), SPoint(500, -120));
  const auto& shadow = dynamic_cast<const kLnShadow&>(*members[2]);
  EXPECT_EQ(shadow.Outline().Qry_StartPoint(), SPoint(0, -60));
  EXPECT_EQ(shadow.Outline().Qry_EndPoint(), SPoint(3000, -60));
  EXPECT_EQ(line.Qry_BoundRect(), (LRect{-200, 60, 3001, -171}));
}

TEST_F(LnSymbRecord, TheVersionByteIsReadAndStoredAsOne) {
  const std::unique_ptr<kShape> shape =
      test::ReadObjectRecord<kShape>(SymbolRecord({Kind::kShadow}, 4));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*shape), SymbolRecord({Kind::kShadow}));
}

TEST_F(LnSymbRecord, TheStateSnapshotHoldsTheOutlineAndTheMembers) {
  const std::unique_ptr<kShape> shape =
      test::ReadObjectRecord<kShape>(SymbolRecord({Kind::kFigures, Kind::kShadow}));
  auto& line = dynamic_cast<kLnSymb&>(*shape);
  const Bytes record = test::WriteObjectRecord(line);
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(line);
  line.FlipSides();
  line.SetOutline(olLn(SPoint(100, 100), SPoint(900, 400)));
  line.Members().Remove(line.Members().Members().back()->GetId());
  line.RestoreState(snapshot.get());
  EXPECT_EQ(test::WriteObjectRecord(line), record);
  EXPECT_EQ(
      dynamic_cast<const kLnShadow&>(*line.Members().Members().back()).Outline().Qry_StartPoint(),
      SPoint(0, -60));
}

TEST_F(LnSymbRecord, RecordsThatDoNotFitFailTheLoad) {
  const auto fails = [](const Bytes& bytes) {
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW((void)archive.ReadObjectAs<kShape>(), fw::ArchiveException);
  };
  Bytes cut = SymbolRecord({Kind::kFigures, Kind::kShadow});
  // Without the last id.
  cut.resize(cut.size() - 4);
  fails(cut);
  // A member count past the members.
  Bytes more = SymbolRecord({Kind::kShadow});
  SymbolBytes head;
  head.Object("kLnSymb").U8(1);
  head.Linear(31, 0, 0, 0, 3000, 0);
  more[head.bytes.size() + 1] = 2;
  fails(more);
  // A member that is not a shape: a segment in the list.
  SymbolBytes notShape;
  notShape.Object("kLnSymb").U8(1);
  notShape.Linear(31, 0, 0, 0, 3000, 0);
  notShape.U8(1).Count(1);
  notShape.Segment(0, 0, 10, 0);
  notShape.U32(1);
  fails(notShape.bytes);
}

}  // namespace
}  // namespace shapes_linear_ln_symb_record_test
