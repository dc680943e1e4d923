// The counter top's model: section ends on and off the axes, outlines of one section, an L and
// turned chains with square, angled and round corners, the nearest corner, the geometric
// operations with their setbacks, the records from hand-written bytes stored back byte for byte,
// and the state snapshot.
#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/figure/Arc.h"
#include "model/geom/Matrix.h"
#include "model/shape/ShapeRecordBytes.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/CtrTop.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_structures_ctr_top_test {
namespace {

constexpr double kPi = std::numbers::pi;
using test::Bytes;

struct CtrTopBytes : shape_test::ShapeRecordFields<CtrTopBytes> {
  CtrTopBytes& Point(std::int32_t x, std::int32_t y) {
    const auto fits = [](std::int32_t v) { return v >= -32768 && v <= 32767; };
    if (fits(x) && fits(y)) {
      return Point16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    return U8(0).I32(x).I32(y);
  }
  // A section: its class entry on the first, the reference to it afterwards.
  CtrTopBytes& Section(bool first, double length, double depth, double angle, int schema = 1) {
    if (first) {
      NewClass("kCtrSeg", 1);
    } else {
      U16(0x8001);
    }
    return U8(schema).F64(length).F64(depth).F64(angle);
  }
};

std::unique_ptr<kCtrTop> Chain(std::initializer_list<std::array<double, 3>> sections,
                               const SPoint& origin = SPoint(0, 0)) {
  auto top = std::make_unique<kCtrTop>();
  top->SetOrigin(origin);
  for (const auto& s : sections) top->AddSection(s[0], s[1], s[2]);
  top->Rebuild();
  return top;
}

// The outline's vertices (the starts of its edges).
std::vector<SPoint> Vertices(const kCtrTop& top) {
  std::vector<SPoint> points;
  const cfPolyg& outline = top.Qry_Outline();
  for (int i = 0; i < outline.Qry_SegmentCount(); ++i) {
    points.push_back(outline.Qry_Segment(i).Qry_StartPoint());
  }
  return points;
}

Bytes StoreState(kShape& shape) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    shape.SerializeState(archive);
    archive.Close();
  }
  return stream.TakeData();
}

void LoadState(kShape& shape, const Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  shape.SerializeState(archive);
}

class CtrTopTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(CtrTopTest, SectionEndsLandOnTheAxesWithinHalfADegree) {
  const double degree = kPi / 180.0;
  const struct Case {
    const char* name;
    double length;
    double angle;
    SPoint end;
  } cases[] = {
      {"along x", 1000.0, 0.0, SPoint(1100, 200)},
      {"0.3 degrees", 1000.0, 0.3 * degree, SPoint(1100, 200)},
      {"359.7 degrees", 1000.0, 359.7 * degree, SPoint(1100, 200)},
      {"up", 1000.0, 90.2 * degree, SPoint(100, 1200)},
      {"back", 500.0, kPi, SPoint(-400, 200)},
      {"down", 500.0, 269.6 * degree, SPoint(100, -300)},
      {"half rounds toward zero", 10.5, 0.0, SPoint(110, 200)},
      {"diagonal", 1000.0, kPi / 4, SPoint(807, 907)},
      // A length past the 32-bit range counts as its largest value; ends stay within it.
      {"far along x", 1e12, 0.0, SPoint(2147483647, 200)},
      {"far down", 1e12, 3 * kPi / 2, SPoint(100, 200 - 2147483647)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kCtrSeg(c.length, 600.0, c.angle).EndPoint(SPoint(100, 200)), c.end);
  }
}

TEST_F(CtrTopTest, OutlinesOfOneSectionAndOfAnL) {
  auto one = Chain({{1000.0, 600.0, 0.0}});
  EXPECT_EQ(Vertices(*one), (std::vector<SPoint>{SPoint(0, 300), SPoint(1000, 300),
                                                 SPoint(1000, -300), SPoint(0, -300)}));
  ASSERT_EQ(one->Qry_CentreLines().size(), 1u);
  EXPECT_EQ(one->Qry_LeftLines().size(), 1u);
  EXPECT_EQ(one->Qry_RightLines().size(), 1u);

  // Along x, then up: the left side is the inner one.
  auto l = Chain({{1000.0, 600.0, 0.0}, {800.0, 400.0, kPi / 2}});
  const std::vector<SPoint> points = Vertices(*l);
  ASSERT_EQ(points.size(), 6u);
  const SPoint inner(800, 300);
  const SPoint outer(1200, -300);
  EXPECT_EQ(points, (std::vector<SPoint>{SPoint(0, 300), inner, SPoint(800, 800), SPoint(1200, 800),
                                         outer, SPoint(0, -300)}));
  // The outer corner is the inner one reflected through the joint (1000, 0).
  EXPECT_EQ(outer, SPoint(2 * 1000 - inner.x, 2 * 0 - inner.y));

  // Parallel sections are not mitred.
  auto straight = Chain({{500.0, 600.0, 0.0}, {500.0, 400.0, 0.0}});
  EXPECT_EQ(straight->Qry_LeftLines()[0].Qry_EndPoint(), SPoint(500, 300));
  EXPECT_EQ(straight->Qry_LeftLines()[1].Qry_StartPoint(), SPoint(500, 200));

  // No sections: no lines, no outline, no corner.
  kCtrTop empty;
  empty.Rebuild();
  EXPECT_EQ(empty.Qry_Outline().Qry_SegmentCount(), 0);
  EXPECT_TRUE(empty.Qry_CentreLines().empty());
  EXPECT_FALSE(empty.NearestCorner(SPoint(0, 0)).found);
}

TEST_F(CtrTopTest, CornerTreatments) {
  // One section 1000 x 600: the left end vertex 1 is (1000, 300), a right angle.
  auto top = Chain({{1000.0, 600.0, 0.0}});
  top->SetCorner(1, kCtrTop::kStyleRound, 100);
  top->Rebuild();
  std::vector<SPoint> points = Vertices(*top);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[1], SPoint(900, 300));
  EXPECT_EQ(points[2], SPoint(1000, 200));
  const olArc& arc = top->Qry_Outline().Qry_Segment(1);
  EXPECT_NE(arc.Qry_Direction(), olArc::kStraight);
  EXPECT_EQ(arc.Qry_Centre(), SPoint(900, 200));
  EXPECT_EQ(arc.Qry_Radius(), 100);
  // Tangent to both sides: the centre lies one radius square off each side at the arc's ends.
  EXPECT_EQ(arc.Qry_Centre().x, points[1].x);
  EXPECT_EQ(arc.Qry_Centre().y, points[2].y);
  // Turning clockwise from (900, 300) to (1000, 200) about (900, 200).
  EXPECT_EQ(arc.Qry_Direction(), olArc::kClockwise);

  // An angled cut is a straight edge; a setback past half the shorter side is cut to that half.
  top->SetCorner(kCtrTop::kRightSide + 0, kCtrTop::kStyleAngle, 5000);
  top->Rebuild();
  points = Vertices(*top);
  // Right vertex 0 is (0, -300), its edges 1000 and 600 long: the cut reaches 300 along both.
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[4], SPoint(300, -300));
  EXPECT_EQ(points[5], SPoint(0, 0));
  EXPECT_EQ(top->Qry_Outline().Qry_Segment(4).Qry_Direction(), olArc::kStraight);

  // The store limits a setback to 16 bits.
  top->SetCorner(0, kCtrTop::kStyleAngle, 70000);
  EXPECT_EQ(top->Qry_Corners().at(0), 0x1FFFFu);
}

TEST_F(CtrTopTest, NearestCornerTakesTheLeftSideFirst) {
  auto top = Chain({{1000.0, 600.0, 0.0}});
  const struct Case {
    SPoint point;
    std::uint32_t key;
    SPoint corner;
  } cases[] = {
      {SPoint(10, 290), 0, SPoint(0, 300)},
      {SPoint(990, 320), 1, SPoint(1000, 300)},
      {SPoint(0, -310), 0x10000, SPoint(0, -300)},
      {SPoint(1200, -400), 0x10001, SPoint(1000, -300)},
      // Equally near both ends of the left side: the first stays.
      {SPoint(500, 300), 0, SPoint(0, 300)},
  };
  for (const Case& c : cases) {
    const kCtrTop::NearCorner near = top->NearestCorner(c.point);
    ASSERT_TRUE(near.found);
    EXPECT_EQ(near.key, c.key);
    EXPECT_EQ(near.point, c.corner);
  }
}

TEST_F(CtrTopTest, GeometricOperations) {
  auto top = Chain({{1000.0, 600.0, 0.0}, {800.0, 400.0, kPi / 2}}, SPoint(100, 100));
  top->SetCorner(2, kCtrTop::kStyleRound, 100);
  top->Rebuild();

  auto scaled = Chain({{1000.0, 600.0, 0.0}, {800.0, 400.0, kPi / 2}}, SPoint(100, 100));
  scaled->SetCorner(2, kCtrTop::kStyleRound, 100);
  scaled->Scale(2.0);
  EXPECT_EQ(scaled->Qry_Origin(), SPoint(200, 200));
  EXPECT_EQ(scaled->Qry_Sections()[0]->length, 2000.0);
  EXPECT_EQ(scaled->Qry_Sections()[1]->depth, 800.0);
  EXPECT_EQ(scaled->Qry_Corners().at(2), 100u);

  auto transformed = Chain({{1000.0, 600.0, 0.0}, {800.0, 400.0, kPi / 2}}, SPoint(100, 100));
  transformed->SetCorner(2, kCtrTop::kStyleAngle, 100);
  kMatrix doubling(3, 3);
  doubling.At(0, 0) = 2.0;
  doubling.At(1, 1) = 2.0;
  doubling.At(2, 2) = 1.0;
  transformed->Transform(doubling);
  EXPECT_EQ(transformed->Qry_Origin(), SPoint(200, 200));
  EXPECT_EQ(transformed->Qry_Sections()[0]->length, 2000.0);
  EXPECT_EQ(transformed->Qry_Sections()[0]->depth, 1200.0);
  EXPECT_EQ(transformed->Qry_Corners().at(2), 0x10000u | 200u);

  // An offset moves everything without a rebuild.
  auto moved = Chain({{1000.0, 600.0, 0.0}, {800.0, 400.0, kPi / 2}}, SPoint(100, 100));
  const std::vector<SPoint> before = Vertices(*moved);
  moved->Offset(50, -20);
  EXPECT_EQ(moved->Qry_Origin(), SPoint(150, 80));
  const std::vector<SPoint> after = Vertices(*moved);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i], SPoint(before[i].x + 50, before[i].y - 20));
  }
  EXPECT_EQ(moved->Qry_CentreLines()[1].Qry_EndPoint(), SPoint(1150, 880));

  // A turn brings the angles into [0, 2 pi) and snaps near-zero to 0.
  auto turned = Chain({{1000.0, 600.0, 0.0}, {800.0, 400.0, kPi / 2}});
  turned->RotateAbout(-kPi / 2, SPoint(0, 0));
  EXPECT_NEAR(turned->Qry_Sections()[0]->angle, 3 * kPi / 2, 1e-9);
  EXPECT_EQ(turned->Qry_Sections()[1]->angle, 0.0);
  EXPECT_EQ(turned->Qry_CentreLines()[1].Qry_EndPoint(), SPoint(800, -1000));

  // Bounds: the outline's box grown by half the line weight and one.
  auto bounded = Chain({{1000.0, 600.0, 0.0}});
  bounded->GetStyle().SetLineWeight(10);
  const LRect box = bounded->Qry_BoundRect();
  EXPECT_EQ(box.left, -6);
  EXPECT_EQ(box.right, 1006);
  EXPECT_EQ(box.top, 306);
  EXPECT_EQ(box.bottom, -306);
  EXPECT_TRUE(bounded->Qry_HitOutline(SPoint(500, 0), 0.0));
  EXPECT_TRUE(bounded->Qry_HitOutline(SPoint(500, 304), 0.0));
  EXPECT_FALSE(bounded->Qry_HitOutline(SPoint(500, 320), 0.0));
  EXPECT_EQ(bounded->Qry_Distance(SPoint(500, 0)), 0.0);
  EXPECT_EQ(bounded->Qry_Distance(SPoint(500, 400)), 95.0);

  // A clone has the same sections, corners and outline.
  std::unique_ptr<kShape> clone = top->Clone(nullptr);
  auto* copy = dynamic_cast<kCtrTop*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Vertices(*copy), Vertices(*top));
  EXPECT_EQ(copy->Qry_Corners(), top->Qry_Corners());
}

TEST_F(CtrTopTest, RecordsReadFromBytesStoreBackByteForByte) {
  const double right = kPi / 2;
  const struct Case {
    const char* name;
    Bytes bytes;
    std::size_t sections;
    std::size_t corners;
    std::size_t outlineEdges;
  } cases[] = {
      {"no sections", CtrTopBytes().U8(2).Shape(7).Point(0, 0).Count(0).Count(0).bytes, 0, 0, 0},
      {"one section with a round and an angled corner, schema byte 9",
       CtrTopBytes()
           .U8(9)
           .Shape(8)
           .Point(100, -50)
           .Count(1)
           .Section(true, 1000.0, 600.0, 0.0, 4)
           .Count(2)
           .U32(1)
           .U32(240)
           .U32(0x10000)
           .U32(0x10000 | 120)
           .bytes,
       1, 2, 6},
      {"three sections, corners on both sides",
       CtrTopBytes()
           .U8(2)
           .Shape(9)
           .Point(40000, 0)
           .Count(3)
           .Section(true, 1440.0, 600.0, 0.0)
           .Section(false, 1000.0, 600.0, right)
           .Section(false, 900.0, 500.0, kPi)
           .Count(3)
           .U32(0)
           .U32(0x10000 | 100)
           .U32(3)
           .U32(200)
           .U32(0x10002)
           .U32(50)
           .bytes,
       3, 3, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCtrTop top;
    test::LoadRecord(top, c.bytes);
    EXPECT_EQ(top.Qry_Sections().size(), c.sections);
    EXPECT_EQ(top.Qry_Corners().size(), c.corners);
    EXPECT_EQ(top.Qry_CentreLines().size(), c.sections);
    EXPECT_EQ(top.Qry_Outline().Qry_SegmentCount(), static_cast<int>(c.outlineEdges));
    Bytes expected = c.bytes;
    expected[0] = 2;
    // The section's schema byte is written 1.
    if (c.sections == 1) expected[expected.size() - 18 - 8 * 3 - 1] = 1;
    EXPECT_EQ(test::StoreRecord(top), expected);
    // Through the class registry as a whole object record.
    auto read = test::ReadObjectRecord<kCtrTop>(test::WriteObjectRecord(top));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Vertices(*read), Vertices(top));
  }
}

TEST_F(CtrTopTest, CornersAreWrittenInAscendingKeyOrder) {
  auto top = Chain({{1000.0, 600.0, 0.0}});
  top->SetCorner(0x10001, kCtrTop::kStyleRound, 10);
  top->SetCorner(1, kCtrTop::kStyleAngle, 20);
  top->SetCorner(0, kCtrTop::kStyleRound, 30);
  const Bytes state = StoreState(*top);
  const Bytes expected = CtrTopBytes()
                             .Point(0, 0)
                             .Count(1)
                             .Section(true, 1000.0, 600.0, 0.0)
                             .Count(3)
                             .U32(0)
                             .U32(30)
                             .U32(1)
                             .U32(0x10000 | 20)
                             .U32(0x10001)
                             .U32(10)
                             .bytes;
  EXPECT_EQ(state, expected);
}

TEST_F(CtrTopTest, StateSnapshotRestoresTheChainAndRebuilds) {
  auto top = Chain({{1000.0, 600.0, 0.0}, {800.0, 400.0, kPi / 2}});
  top->SetCorner(2, kCtrTop::kStyleRound, 100);
  top->Rebuild();
  const std::vector<SPoint> before = Vertices(*top);
  const Bytes state = StoreState(*top);
  top->SectionsForEdit()[0]->length = 50.0;
  top->CornersForEdit().clear();
  top->AddSection(20.0, 20.0, 0.0);
  top->Offset(10, 10);
  LoadState(*top, state);
  EXPECT_EQ(top->Qry_Sections().size(), 2u);
  EXPECT_EQ(top->Qry_Corners().size(), 1u);
  EXPECT_EQ(Vertices(*top), before);
  EXPECT_EQ(StoreState(*top), state);
}

TEST_F(CtrTopTest, DamagedRecordsAreRefused) {
  const Bytes nullSection =
      CtrTopBytes().U8(2).Shape(7).Point(0, 0).Count(1).NoObject().Count(0).bytes;
  const Bytes cut = CtrTopBytes().U8(2).Shape(7).Point(0, 0).Count(1).bytes;
  const Bytes hugeCount = CtrTopBytes().U8(2).Shape(7).Point(0, 0).Count(0).Count(60000).bytes;
  for (const Bytes* bytes : {&nullSection, &cut, &hugeCount}) {
    kCtrTop top;
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(*bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    EXPECT_THROW(top.Serialize(archive), fw::ArchiveException);
  }
}

// Random chains whose joints stay above 30 degrees give simple valid polygons, and every cut
// and arc point lies on its side line.
TEST_F(CtrTopTest, RandomChainsGiveValidOutlines) {
  namespace bg = boost::geometry;
  using Point = bg::model::d2::point_xy<double>;
  using Polygon = bg::model::polygon<Point, false, false>;
  std::mt19937 random(131);
  // Sections long against their depths, joints of 60 degrees and more. A turn of a few degrees
  // between sections of unequal depths puts the mitre far along the sides, so turns are 20
  // degrees at least.
  std::uniform_real_distribution<double> length(3000.0, 5000.0);
  std::uniform_real_distribution<double> depth(300.0, 900.0);
  std::uniform_real_distribution<double> turn(kPi / 9, 2 * kPi / 3);
  std::bernoulli_distribution leftTurn(0.5);
  std::uniform_int_distribution<int> count(2, 5);
  std::uniform_int_distribution<int> setback(0, 400);
  int checked = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    kCtrTop top;
    double angle = 0.0;
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
      top.AddSection(length(random), depth(random), angle);
      const double step = leftTurn(random) ? turn(random) : -turn(random);
      angle = std::fmod(angle + step + 4 * kPi, 2 * kPi);
    }
    for (int i = 0; i <= n; ++i) {
      top.SetCorner(static_cast<std::uint32_t>(i), i % 2, setback(random));
      top.SetCorner(kCtrTop::kRightSide + static_cast<std::uint32_t>(i), (i + 1) % 2,
                    setback(random));
    }
    top.Rebuild();
    // Only chains whose sections do not fold back onto earlier ones count.
    Polygon polygon;
    const cfPolyg& outline = top.Qry_Outline();
    SPointArray trace;
    outline.Tessellate(trace, 20.0);
    for (int i = 0; i < trace.GetSize(); ++i) {
      const SPoint& p = trace.GetData()[i];
      if (!polygon.outer().empty()) {
        const Point& last = polygon.outer().back();
        if (last.x() == p.x && last.y() == p.y) continue;
      }
      polygon.outer().push_back(Point(p.x, p.y));
    }
    bg::correct(polygon);
    std::string reason;
    // A chain long enough to cross itself is no counter top; the sides of the others are simple.
    bool crosses = false;
    const auto& centres = top.Qry_CentreLines();
    for (std::size_t a = 0; a < centres.size(); ++a) {
      for (std::size_t b = a + 2; b < centres.size(); ++b) {
        const SPoint p = centres[a].Qry_StartPoint();
        const SPoint q = centres[a].Qry_EndPoint();
        const SPoint r = centres[b].Qry_StartPoint();
        const SPoint t = centres[b].Qry_EndPoint();
        const double apart = std::min({centres[a].Qry_Distance(r), centres[a].Qry_Distance(t),
                                       centres[b].Qry_Distance(p), centres[b].Qry_Distance(q)});
        crosses = crosses || p.SegmentsIntersect(q, r, t) || apart < 2000.0;
      }
    }
    if (crosses) continue;
    ++checked;
    EXPECT_TRUE(bg::is_valid(polygon, reason)) << reason;
    // Cut and arc points lie on the side lines within a unit.
    const auto& left = top.Qry_LeftLines();
    const auto& right = top.Qry_RightLines();
    for (int i = 0; i < outline.Qry_SegmentCount(); ++i) {
      const SPoint p = outline.Qry_Segment(i).Qry_StartPoint();
      double nearest = 1e9;
      for (const auto* side : {&left, &right}) {
        for (const olLn& line : *side) nearest = std::min(nearest, line.Qry_Distance(p));
      }
      const SPoint& first = left.front().Qry_StartPoint();
      const SPoint& last = left.back().Qry_EndPoint();
      // End caps join the two sides: their points lie on the caps.
      const olLn startCap(right.front().Qry_StartPoint(), first);
      const olLn endCap(last, right.back().Qry_EndPoint());
      nearest = std::min({nearest, startCap.Qry_Distance(p), endCap.Qry_Distance(p)});
      EXPECT_LE(nearest, 1.0) << p.x << "," << p.y;
    }
  }
  // Most chains do not come back onto themselves.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace shapes_structures_ctr_top_test
