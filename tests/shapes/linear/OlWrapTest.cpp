// The outline wrapper: its own answers against the forwarded ones, copies and clones, and its
// record around every outline class, with the archives it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/OlWrap.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

#include "LinearRecordBytes.h"

namespace shapes_linear_ol_wrap_test {
namespace {

using linear_test::LineBytes;
using test::Bytes;

class OlWrapTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(OlWrapTest, DefaultWrapsTheDiagonalSegment) {
  const olWrap wrap;
  EXPECT_NEAR(wrap.Qry_Length(), std::sqrt(20000.0), 1e-9);
  EXPECT_EQ(wrap.Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(wrap.Qry_EndPoint(), SPoint(100, 100));
  EXPECT_NE(dynamic_cast<const olLn*>(&wrap.Qry_Figure()), nullptr);
}

TEST_F(OlWrapTest, AnArcAnswersThroughTheWrapperButTheClassAndDimensionTextAreItsOwn) {
  const olArc* arc = nullptr;
  {
    auto owned = std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 200));
    arc = owned.get();
    const olWrap wrap(std::move(owned));
    EXPECT_EQ(&wrap.Qry_Figure(), arc);
    EXPECT_EQ(wrap.Qry_SegmentTag(), arc->Qry_SegmentTag());
    EXPECT_EQ(wrap.Qry_ClassTag(), arc->Qry_ClassTag());
    EXPECT_DOUBLE_EQ(wrap.Qry_Length(), arc->Qry_Length());
    EXPECT_EQ(wrap.Qry_MidPoint(), arc->Qry_MidPoint());
    EXPECT_EQ(wrap.Qry_BoundRect(), arc->Qry_BoundRect());
    EXPECT_EQ(wrap.Qry_Base(), arc);
    EXPECT_EQ(wrap.GetRuntimeClass(), &olWrap::classolWrap);
    EXPECT_FALSE(wrap.GetRuntimeClass()->IsDerivedFrom(olArc::StaticClass()));
    // A curved arc has its own radius entries; the wrapper keeps to the outline base's text,
    // which a curved figure leaves empty.
    const kScale scale;
    EXPECT_NE(arc->Qry_DimensionText(scale, 0).find(L"_radius_"), std::wstring::npos);
    EXPECT_EQ(wrap.Qry_DimensionText(scale, 0), L"");
  }
  // A straight arc: only the length and the rotation.
  const olWrap straight(
      std::make_unique<olArc>(SPoint(0, 0), SPoint(300, 400), olArc::kStraight, SPoint()));
  const std::wstring text = straight.Qry_DimensionText(kScale(), 0);
  EXPECT_EQ(text.rfind(L"_length_=500;_rotation_=", 0), 0u) << text;
  EXPECT_EQ(text.find(L"_chord_"), std::wstring::npos);
}

TEST_F(OlWrapTest, CloneIsOfTheWrappedClassAndCopyWrapsAClone) {
  const olWrap wrap(std::make_unique<olLn>(SPoint(5, 6), SPoint(70, 80)));
  const std::unique_ptr<kFigure> clone = wrap.Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetRuntimeClass(), &olLn::classolLn);
  const olWrap copy(wrap);
  EXPECT_NE(&copy.Qry_Figure(), &wrap.Qry_Figure());
  EXPECT_EQ(copy.Qry_Figure().GetRuntimeClass(), &olLn::classolLn);
  EXPECT_EQ(copy.Qry_EndPoint(), SPoint(70, 80));
}

TEST_F(OlWrapTest, SetFigureReplacesAndIgnoresNull) {
  olWrap wrap;
  wrap.SetFigure(std::make_unique<olLn>(SPoint(1, 2), SPoint(3, 4)));
  EXPECT_EQ(wrap.Qry_EndPoint(), SPoint(3, 4));
  wrap.SetFigure(nullptr);
  EXPECT_EQ(wrap.Qry_EndPoint(), SPoint(3, 4));
  const olWrap fromNull(nullptr);
  EXPECT_EQ(fromNull.Qry_EndPoint(), SPoint(100, 100));
}

TEST_F(OlWrapTest, EdgeMovesShiftTheWrappedFigureAlongOneAxis) {
  olWrap wrap(std::make_unique<olLn>(SPoint(10, 20), SPoint(110, 70)));
  wrap.MoveTopTo(100);
  EXPECT_EQ(wrap.Qry_StartPoint(), SPoint(10, 50));
  EXPECT_EQ(wrap.Qry_EndPoint(), SPoint(110, 100));
  wrap.MoveLeftTo(0);
  EXPECT_EQ(wrap.Qry_StartPoint(), SPoint(0, 50));
  wrap.MoveBottomTo(0);
  EXPECT_EQ(wrap.Qry_BoundRect(), (LRect{0, 50, 100, 0}));
  wrap.MoveRightTo(-10);
  EXPECT_EQ(wrap.Qry_BoundRect(), (LRect{-110, 50, -10, 0}));
}

// ---- Record ----

struct RecordCase {
  const char* name;
  Bytes bytes;  // the wrapper's record: the figure's object record
  const fw::RuntimeClass* cls;
  SPoint start;
  SPoint end;
};

std::vector<RecordCase> RecordCases() {
  std::vector<RecordCase> cases;
  {
    LineBytes b;
    b.Segment(-20, 30, 400, 500);
    cases.push_back({"segment", b.bytes, &olLn::classolLn, {-20, 30}, {400, 500}});
  }
  {
    LineBytes b;
    b.NewClass("olArc").ArcPart(0, 0, 1000, 0, olArc::kCounterClockwise, 500, 500, 707);
    cases.push_back({"arc", b.bytes, &olArc::classolArc, {0, 0}, {1000, 0}});
  }
  {
    LineBytes b;
    // Schema, the straight base, offset, ratio, position: the path starts 100 to the right of
    // the base's start and ends 100 to the left of its end.
    b.NewClass("olOffsetArc").U8(1).ArcPart(0, 0, 2000, 0, olArc::kStraight);
    b.F64(100.0).F64(1.33).F64(0.5);
    cases.push_back(
        {"offset arc", b.bytes, &olOffsetArc::classolOffsetArc, {0, -100}, {2000, 100}});
  }
  {
    LineBytes b;
    // The chain's class and object come first (entries 1 and 2); the arc class is entry 3.
    b.NewClass("olPolyArc").U8(1).Count(2);
    b.NewClass("olArc").ArcPart(0, 0, 500, 0, olArc::kStraight);
    b.U16(0x8003).ArcPart(500, 0, 500, 800, olArc::kStraight);
    cases.push_back({"chain", b.bytes, &olPolyArc::classolPolyArc, {0, 0}, {500, 800}});
  }
  {
    LineBytes b;
    // Entries: the figure 1 and 2, the offset arc class 3 and its object 4, the arc class 5.
    // The start transition (offset 100) lies 100 to the right of the first segment; its path
    // starts 200 to the right and ends on the segment's end.
    b.NewClass("olPolyOffsetArc").U8(1);
    b.NewClass("olOffsetArc").U8(1).ArcPart(0, -100, 3000, -100, olArc::kStraight);
    b.F64(100.0).F64(1.33).F64(0.66).NoObject().F64(-100.0);
    b.U8(1).Count(2).NewClass("olArc").ArcPart(0, 0, 3000, 0, olArc::kStraight);
    b.U16(0x8005).ArcPart(3000, 0, 3000, 2000, olArc::kStraight);
    cases.push_back({"chain of offset arcs",
                     b.bytes,
                     &olPolyOffsetArc::classolPolyOffsetArc,
                     {0, -200},
                     {3000, 2000}});
  }
  return cases;
}

// A segment that says when it is deleted.
class WatchedLine : public olLn {
 public:
  explicit WatchedLine(bool& deleted) : olLn(SPoint(1, 1), SPoint(2, 2)), deleted_(deleted) {}
  ~WatchedLine() override { deleted_ = true; }

 private:
  bool& deleted_;
};

TEST_F(OlWrapTest, EveryOutlineClassLoadsAndStoresBackByteForByte) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(c.name);
    bool deleted = false;
    olWrap wrap(std::make_unique<WatchedLine>(deleted));
    test::LoadRecord(wrap, c.bytes);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(wrap.Qry_Figure().GetRuntimeClass(), c.cls);
    EXPECT_EQ(wrap.Qry_StartPoint(), c.start);
    EXPECT_EQ(wrap.Qry_EndPoint(), c.end);
    EXPECT_EQ(test::StoreRecord(wrap), c.bytes);
  }
}

TEST_F(OlWrapTest, AForeignClassOrANullReferenceFailsAndKeepsTheFigure) {
  LineBytes closed;
  closed.NewClass("cfRect").U8(1).Point16(0, 0).I32(10).I32(10).F64(0.0);
  LineBytes null;
  null.NoObject();
  LineBytes unknown;
  unknown.NewClass("olNoSuchFigure").U8(1);
  for (const Bytes& bytes : {closed.bytes, null.bytes, unknown.bytes}) {
    olWrap wrap(std::make_unique<olLn>(SPoint(7, 8), SPoint(9, 10)));
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW(wrap.Serialize(archive), fw::ArchiveException);
    EXPECT_EQ(wrap.Qry_StartPoint(), SPoint(7, 8));
    EXPECT_EQ(wrap.Qry_EndPoint(), SPoint(9, 10));
  }
}

}  // namespace
}  // namespace shapes_linear_ol_wrap_test
