// The polygon figure: construction, exact areas, containment of untraced outlines, vertex edits,
// handles, transforms, stored records of every schema, the drawing tool, the star and regular
// builders, and agreement with Boost.Geometry on random simple polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureTestTools.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Matrix.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/Shape.h"
#include "support/Bytes.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"

namespace model_figure_polygon_test {
namespace {

using figure_test::ArrayOf;
using test::Bytes;

// Takes the start point of each segment, so a closed outline lists its first corner once, not
// again at the end. The bulge of an arc does not show in the result, and a polygon without
// segments gives an empty list.
std::vector<SPoint> VerticesOf(const cfPolyg& polygon) {
  std::vector<SPoint> out;
  for (int i = 0; i < polygon.Qry_SegmentCount(); ++i) {
    out.push_back(polygon.Qry_Segment(i).Qry_StartPoint());
  }
  return out;
}

// EXPECT_NE records a failure without ending the test, so a null pointer still reaches the caller.
// A test that wants to stop there needs its own ASSERT, as the construction test has.
std::unique_ptr<cfPolyg> PolygonOf(const std::vector<SPoint>& points) {
  auto polygon = cfPolyg::FromPoints(ArrayOf(points));
  EXPECT_NE(polygon, nullptr);
  return polygon;
}

// Listed without repeating the first corner, so the builder has to add the closing edge. With y
// pointing up the order is anticlockwise, and the area is 1000 * 1000 = 1000000.
const std::vector<SPoint> kSquare = {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000),
                                     SPoint(0, 1000)};
// A 2000 by 2000 square without its upper right quarter, so the area is 4000000 - 1000000 =
// 3000000. Points in the notch, such as (1500, 1500), lie inside the bounding box but outside the
// figure.
const std::vector<SPoint> kLShape = {SPoint(0, 0),       SPoint(2000, 0),    SPoint(2000, 1000),
                                     SPoint(1000, 1000), SPoint(1000, 2000), SPoint(0, 2000)};

// ---- Construction ----

TEST(PolygonBuild, PointListsCloseWithOneEdgeWhenOpen) {
  struct Case {
    const char* name;
    std::vector<SPoint> points;
    // The number of edges after closing. Four open corners need a fourth edge, while a list of
    // four points whose last equals the first already closes with three. A single point is no
    // error but gives a polygon with no edges.
    int edges;
  } cases[] = {
      {"open", kSquare, 4},
      {"closed", {SPoint(0, 0), SPoint(10, 0), SPoint(10, 10), SPoint(0, 0)}, 3},
      {"one point", {SPoint(5, 5)}, 0},
  };
  for (const Case& c : cases) {
    const auto polygon = PolygonOf(c.points);
    ASSERT_NE(polygon, nullptr) << c.name;
    EXPECT_EQ(polygon->Qry_SegmentCount(), c.edges) << c.name;
    for (int i = 0; i < c.edges; ++i) {
      // The modulo pairs the last edge with edge 0, which checks that the outline closes. With
      // zero edges the loop body does not run, so there is no division by zero.
      const int next = (i + 1) % c.edges;
      EXPECT_EQ(polygon->Qry_Segment(i).Qry_EndPoint(), polygon->Qry_Segment(next).Qry_StartPoint())
          << c.name << " edge " << i;
    }
  }
}

// Empty input differs from a single point: it gives nullptr rather than a polygon without edges.
// The two builders answer the same way to a count of zero and to a negative count.
TEST(PolygonBuild, EmptyPointListIsAnErrorResult) {
  EXPECT_EQ(cfPolyg::FromPoints(SPointArray()), nullptr);
  EXPECT_EQ(closedFigure::NewStarPolygon(cfSq(SPoint(), 1000, 0.0), 0), nullptr);
  EXPECT_EQ(closedFigure::NewRegularPolygon(cfSq(SPoint(), 1000, 0.0), -2, 0.0), nullptr);
}

TEST(PolygonBuild, CornersChainsAndTheRectOfTheBox) {
  // The fourth corner repeats the first, so only three edges remain. The box spans x 0 to 30 and y
  // -20 to 0, which gives the centre (15, -10) and the size 30 by 20.
  const cfPolyg fromCorners(Quad{SPoint(0, 0), SPoint(0, -20), SPoint(30, -20), SPoint(0, 0)});
  EXPECT_EQ(fromCorners.Qry_SegmentCount(), 3);
  EXPECT_EQ(fromCorners.Qry_CenterPoint(), SPoint(15, -10));
  EXPECT_EQ(fromCorners.Qry_Width(), 30);
  EXPECT_EQ(fromCorners.Qry_Height(), 20);

  // A straight edge followed by an arc that returns to the start point through (0, 500). The chain
  // is already closed, so the polygon keeps its two segments and adds none.
  olPolyArc chain(ArrayOf({SPoint(-500, 0), SPoint(500, 0)}));
  chain.AppendSegment(std::make_unique<olArc>(SPoint(500, 0), SPoint(-500, 0), SPoint(0, 500)));
  const cfPolyg closed(chain);
  EXPECT_EQ(closed.Qry_SegmentCount(), 2);
  // This chain ends at (100, 100), away from its start, so the polygon adds a third, straight
  // segment back to (0, 0).
  const olPolyArc open(ArrayOf({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}));
  const cfPolyg fromOpen(open);
  ASSERT_EQ(fromOpen.Qry_SegmentCount(), 3);
  EXPECT_EQ(fromOpen.Qry_Segment(2).Qry_EndPoint(), SPoint(0, 0));
  EXPECT_TRUE(fromOpen.Qry_Segment(2).Qry_IsStraight());

  const cfPolyg copy(fromOpen);
  EXPECT_EQ(VerticesOf(copy), VerticesOf(fromOpen));
  EXPECT_EQ(copy.Qry_Center(), fromOpen.Qry_Center());
}

// ---- Area ----

TEST(PolygonArea, ShoelaceOverVerticesPlusArcSegments) {
  // acos(-1) is pi, so this is half a disc of radius 500, about 392699.08. The arc cases below add
  // it to or subtract it from the square's 1000000.
  const double halfDisc = std::acos(-1.0) * 500.0 * 500.0 / 2.0;
  // The same corners with the opposite winding. The expected area stays positive, so the sign of
  // the shoelace sum must not reach the caller.
  std::vector<SPoint> reversed(kSquare.rbegin(), kSquare.rend());
  struct Case {
    const char* name;
    // Owning the polygon makes Case movable but not copyable. The vector is therefore filled by
    // push_back, since a braced initializer list would have to copy its elements.
    std::unique_ptr<cfPolyg> polygon;
    double area;
  };
  std::vector<Case> cases;
  cases.push_back({"square", PolygonOf(kSquare), 1000000.0});
  cases.push_back({"square clockwise", PolygonOf(reversed), 1000000.0});
  cases.push_back({"L-shape", PolygonOf(kLShape), 3000000.0});
  for (const bool outward : {true, false}) {
    // The top edge replaced by a half circle bulging out of the square or into it.
    cfPolyg::Segments edges;
    edges.push_back(std::make_unique<olArc>(figure_test::Straight(SPoint(0, 0), SPoint(1000, 0))));
    edges.push_back(
        std::make_unique<olArc>(figure_test::Straight(SPoint(1000, 0), SPoint(1000, 1000))));
    // The third point is one the arc passes through. Its chord from (1000, 1000) to (0, 1000) is a
    // diameter, so passing through y 1500 or y 500 selects the outer or the inner half circle.
    edges.push_back(std::make_unique<olArc>(SPoint(1000, 1000), SPoint(0, 1000),
                                            SPoint(500, outward ? 1500 : 500)));
    edges.push_back(std::make_unique<olArc>(figure_test::Straight(SPoint(0, 1000), SPoint(0, 0))));
    cases.push_back({outward ? "arc out" : "arc in", std::make_unique<cfPolyg>(std::move(edges)),
                     outward ? 1000000.0 + halfDisc : 1000000.0 - halfDisc});
  }
  for (const Case& c : cases) {
    // The tolerance scales with the expected area: 1e-12 of 1000000 is 1e-6, enough for rounding
    // in the arc terms but not for a wrong vertex.
    EXPECT_NEAR(c.polygon->Qry_Area(), c.area, c.area * 1e-12) << c.name;
  }
  // Index 2 is the L-shape, so this line depends on the order of the push_back calls above. The
  // text shows the area with one decimal and the rotation with six.
  EXPECT_EQ(cases[2].polygon->Qry_DimensionText(0, 20), L"_area_=3000000.0;_rotation_=0.000000");
}

// ---- Containment ----

TEST(PolygonContainment, UntracedOutlinesAreTracedOnDemand) {
  auto polygon = PolygonOf(kLShape);
  // A newly built polygon starts with a stale trace. The containment queries below bring it up to
  // date themselves, so no caller has to trace first.
  EXPECT_EQ(polygon->Trace().stale, 1);
  EXPECT_TRUE(polygon->Qry_ContainsPoint(SPoint(500, 1500)));
  // This point is in the notch of the L, inside the bounding box, so a test of the box alone would
  // give the wrong answer.
  EXPECT_FALSE(polygon->Qry_ContainsPoint(SPoint(1500, 1500)));
  EXPECT_EQ(polygon->Trace().stale, 0);
  EXPECT_EQ(polygon->Trace().step, cfPolyg::kDefaultTraceStep);

  // An offset shifts a fresh trace; a rotation leaves it stale and the last step is reused.
  polygon->Offset(10000, 0);
  EXPECT_EQ(polygon->Trace().stale, 0);
  // The point (500, 1500) from before, moved by the same 10000 as the outline.
  EXPECT_TRUE(polygon->Qry_ContainsPoint(SPoint(10500, 1500)));
  polygon->RotateAbout(kFullTurn / 4, SPoint(10000, 0));
  EXPECT_EQ(polygon->Trace().stale, 1);
  // Relative to the pivot (10000, 0) the old inside point is (500, 1500). A quarter turn takes it
  // to (-1500, 500), that is (8500, 500). The old position now lies outside, so an answer from the
  // outdated trace would fail here.
  EXPECT_TRUE(polygon->Qry_ContainsPoint(SPoint(8500, 500)));
  EXPECT_FALSE(polygon->Qry_ContainsPoint(SPoint(10500, 1500)));
  polygon->Scale(2.0);
  // Scaling goes further than a rotation: the traced points are dropped and the step falls back to
  // the coarse one, so the earlier step is not reused.
  EXPECT_EQ(polygon->Trace().points.GetSize(), 0);
  EXPECT_EQ(polygon->Trace().step, kTracer::kCoarseStep);
}

// ---- Edits and handles ----

TEST(PolygonEdit, VertexRemovalOpeningAndHandleRoles) {
  auto triangle = PolygonOf({SPoint(0, 0), SPoint(100, 0), SPoint(0, 100)});
  // (100, 0) is a real corner, yet its removal is refused because only two corners would remain.
  EXPECT_FALSE(triangle->RemoveVertexAt(SPoint(100, 0)));
  auto square = PolygonOf(kSquare);
  // One unit away from the corner (0, 0) in x and y is not a match, so the outline stays as it
  // was.
  EXPECT_FALSE(square->RemoveVertexAt(SPoint(1, 1)));
  EXPECT_TRUE(square->RemoveVertexAt(SPoint(1000, 1000)));
  EXPECT_EQ(VerticesOf(*square),
            (std::vector<SPoint>{SPoint(0, 0), SPoint(1000, 0), SPoint(0, 1000)}));
  // The two neighbours of the removed corner are now joined directly: edge 1 runs from (1000, 0)
  // to (0, 1000).
  EXPECT_EQ(square->Qry_Segment(1).Qry_EndPoint(), SPoint(0, 1000));

  cfPolyg::Segments one;
  one.push_back(std::make_unique<olArc>(figure_test::HalfCircle()));
  // A polygon of a single edge cannot be opened and gives nullptr.
  EXPECT_EQ(cfPolyg(std::move(one)).OpenAt(SPoint()), nullptr);
  // (1000, 400) lies on edge 1, from (1000, 0) to (1000, 1000). Opening drops that edge, so the
  // chain starts at its end, runs round the other three edges and finishes at its start.
  const auto opened = PolygonOf(kSquare)->OpenAt(SPoint(1000, 400));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(
      figure_test::PointsOf(opened->trace.points),
      (std::vector<SPoint>{SPoint(1000, 1000), SPoint(0, 1000), SPoint(0, 0), SPoint(1000, 0)}));

  const auto l = PolygonOf(kLShape);
  // Kind 2 is the start of an edge, 3 its end and 4 its middle. The corner (2000, 1000) is
  // reported as the end of edge 1 rather than the start of edge 2, while (0, 0) is the start of
  // edge 0.
  struct Role {
    SPoint point;
    int kind, index;
  } roles[] = {{SPoint(2000, 1000), 3, 1}, {SPoint(0, 0), 2, 0}, {SPoint(1000, 1500), 4, 3}};
  for (const Role& r : roles) {
    // Neither -1 is an expected value, so a call that returned true without filling in the results
    // would be noticed.
    int kind = -1, index = -1;
    double angle = 1.0;
    ASSERT_TRUE(l->Qry_HandleRole(r.point, kind, index, angle)) << r.index;
    EXPECT_EQ(kind, r.kind) << r.index;
    EXPECT_EQ(index, r.index) << r.index;
  }
  std::int32_t e1 = 0, e2 = 0;
  // Neighbouring edges each hold a copy of their common corner, so both must move. Moving the
  // start of edge 0 must also move the end of edge 5, the last one, or the outline would come
  // apart.
  l->MoveHandle(SPoint(-50, -50), 2, 0, 0.0, e1, e2);
  EXPECT_EQ(l->Qry_Segment(5).Qry_EndPoint(), SPoint(-50, -50));
  l->MoveHandle(SPoint(2100, 1100), 3, 1, 0.0, e1, e2);
  EXPECT_EQ(l->Qry_Segment(2).Qry_StartPoint(), SPoint(2100, 1100));
}

TEST(PolygonEdit, MirroredMovesOnOddOutlines) {
  // Five corners, symmetric about the line x = 500, with the peak on that line as corner 2.
  const std::vector<SPoint> house = {SPoint(0, 0), SPoint(0, 1000), SPoint(500, 1500),
                                     SPoint(1000, 1000), SPoint(1000, 0)};
  std::int32_t e1 = 0, e2 = 0;
  auto five = PolygonOf(house);
  // Kind 3 on edge 0 is the corner (0, 1000). Its partner is corner 3, and mirroring (-100, 1200)
  // in x = 500 gives (1100, 1200).
  five->MoveMirrored(SPoint(-100, 1200), 3, 0, 0.0, e1, e2);
  EXPECT_EQ(five->Qry_Segment(3).Qry_StartPoint(), SPoint(1100, 1200));
  // The peak is its own mirror image, so it may only slide along the axis: of (700, 1800) the y is
  // taken and x stays 500.
  five->MoveMirrored(SPoint(700, 1800), 2, 2, 0.0, e1, e2);
  EXPECT_EQ(five->Qry_Segment(2).Qry_StartPoint(), SPoint(500, 1800));
  auto four = PolygonOf(kSquare);
  // With four corners the mirrored move changes nothing.
  four->MoveMirrored(SPoint(-100, 0), 2, 0, 0.0, e1, e2);
  EXPECT_EQ(VerticesOf(*four), kSquare);
}

TEST(PolygonEdit, RotationIsKeptAndRefittedAfterACornerMove) {
  auto polygon =
      PolygonOf({SPoint(-200, -100), SPoint(200, -100), SPoint(200, 100), SPoint(-200, 100)});
  // A twelfth of a turn is 30 degrees, or 0.5235987756 radians. Width and height below are
  // measured along the rotated sides; the upright box would be about 446 wide.
  polygon->RotateAbout(kFullTurn / 12, SPoint(0, 0));
  EXPECT_NEAR(polygon->Qry_Rotation(), 0.5235987756, 1e-8);
  EXPECT_EQ(polygon->Qry_Width(), 400);
  EXPECT_EQ(polygon->Qry_Height(), 200);
  const std::unique_ptr<cfRect> oriented = polygon->Qry_OrientedRect();
  EXPECT_NEAR(oriented->Qry_Width(), 400, 1);
  EXPECT_NEAR(oriented->Qry_Height(), 200, 1);
  // Pulling a corner outwards along the long side widens the refitted rect at that rotation.
  SPoint pulled(300, -100);
  pulled.RotateAbout(kFullTurn / 12, SPoint(0, 0));
  std::int32_t e1 = 0, e2 = 0;
  // Kind 3 on edge 0 addresses corner 1, which was (200, -100) before the turn. In the rotated
  // frame the outline now reaches from -200 to 300, hence the expected width of 500 with the
  // height still 200.
  polygon->MoveHandle(pulled, 3, 0, 0.0, e1, e2);
  kShape owner;
  polygon->Exec_AfterHandleMove(owner, nullptr, 3);
  EXPECT_NEAR(polygon->Qry_Rotation(), 0.5235987756, 1e-8);
  EXPECT_NEAR(polygon->Qry_Width(), 500, 2);
  EXPECT_NEAR(polygon->Qry_Height(), 200, 2);
}

TEST(PolygonEdit, FlipsShiftAFreshTraceAndEmptyPolygonsAnswerNeutrally) {
  auto polygon = PolygonOf(kSquare);
  // This query is needed for its side effect too: it makes the trace fresh, so that the flip has
  // something to carry along.
  ASSERT_TRUE(polygon->Qry_ContainsPoint(SPoint(500, 500)));
  // Mirroring in x = -100 maps x to -200 - x. The sides at 0 and 1000 move to -200 and -1200, and
  // the centre from 500 to -700.
  polygon->FlipHorizontalAbout(-100);
  EXPECT_EQ(polygon->Trace().stale, 0);
  EXPECT_EQ(polygon->Qry_CenterPoint(), SPoint(-700, 500));
  EXPECT_TRUE(polygon->Qry_ContainsPoint(SPoint(-700, 500)));
  EXPECT_EQ(polygon->Qry_BoundRect().left, -1200);
  // Without a window layer the point dialog is cancelled: nothing changes.
  const std::vector<SPoint> before = VerticesOf(*polygon);
  EXPECT_FALSE(polygon->EditPointAt(before[1]));
  EXPECT_FALSE(polygon->EditPointAt(SPoint(1, 2)));
  EXPECT_EQ(VerticesOf(*polygon), before);
  // The middle of the right side, 50 further out.
  EXPECT_EQ(polygon->Qry_SideHandlePoint(50.0), SPoint(-150, 500));

  const cfPolyg empty;
  // The largest finite double, so an empty polygon does not win a search for the nearest figure
  // against one at a smaller distance.
  EXPECT_EQ(empty.Qry_Distance(SPoint()), 1.7976931348623157e308);
  EXPECT_EQ(empty.Qry_BoundRect().right, 0);
  EXPECT_FALSE(empty.Qry_ContainsPoint(SPoint()));
  EXPECT_EQ(empty.Qry_Area(), 0.0);
}

// ---- Records ----

struct RecordBytes : test::ByteFields<RecordBytes> {
  // A point takes five bytes: a leading 1 and two 16-bit coordinates, so test coordinates must fit
  // that range. Returning the derived type lets these helpers chain with the base class's field
  // writers.
  RecordBytes& Point16(std::int16_t x, std::int16_t y) { return U8(1).I16(x).I16(y); }
  // A right triangle of straight edges: the first edge names the arc class (index 3), the others
  // refer to it.
  RecordBytes& Triangle() {
    Count(3).NewClass("olArc").U8(2).Point16(0, 0).Point16(1000, 0).U8(0);
    // 0x8003 is the bit 0x8000 combined with the class index 3. Each edge repeats the end point of
    // the one before as its start.
    U16(0x8003).U8(2).Point16(1000, 0).Point16(0, 1000).U8(0);
    return U16(0x8003).U8(2).Point16(0, 1000).Point16(0, 0).U8(0);
  }
  // The fields are centre, width, height and rotation, in that order. The triangle's box from 0 to
  // 1000 is therefore written as (500, 500, 1000, 1000).
  RecordBytes& Rect(std::int16_t x, std::int16_t y, std::int32_t w, std::int32_t h, double r) {
    return U8(1).Point16(x, y).I32(w).I32(h).F64(r);
  }
};

TEST(PolygonRecord, EverySchemaLoadsAndSavesAsTheNewest) {
  // The records name their classes as text, so the model classes are registered before the first
  // one is read.
  RegisterModelClasses();
  struct Case {
    const char* name;
    Bytes record;
    // The record written back: the same bytes when the schema read was the newest.
    Bytes saved;
  };
  const auto newest = [](double rotation) {
    RecordBytes b;
    b.NewClass("cfPolyg").U8(3).Triangle().Rect(500, 500, 1000, 1000, rotation);
    return b.bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"schema 3", newest(0.0), newest(0.0)});
  cases.push_back({"schema 3 rotated as read", newest(0.25), newest(0.25)});
  {
    RecordBytes b;
    // Schema 1 ends after the edges. The rect comes from the box of the vertices with rotation 0,
    // which is why the saved form equals newest(0.0).
    b.NewClass("cfPolyg").U8(1).Triangle();
    cases.push_back({"schema 1 box", b.bytes, newest(0.0)});
  }
  // Numbers outside the known schemas are read with the layout of schema 3. The rotation 0.25 has
  // to survive, and saving replaces the schema number by 3.
  for (const int schema : {0, 9}) {
    RecordBytes b;
    b.NewClass("cfPolyg").U8(schema).Triangle().Rect(500, 500, 1000, 1000, 0.25);
    cases.push_back({schema == 0 ? "schema 0 as 3" : "schema 9 as 3", b.bytes, newest(0.25)});
  }
  for (const Case& c : cases) {
    const auto polygon = figure_test::ReadFigureRecord<cfPolyg>(c.record);
    ASSERT_NE(polygon, nullptr) << c.name;
    EXPECT_EQ(VerticesOf(*polygon),
              (std::vector<SPoint>{SPoint(0, 0), SPoint(1000, 0), SPoint(0, 1000)}))
        << c.name;
    // The trace is not part of the record, so a loaded polygon starts stale like a newly built
    // one.
    EXPECT_EQ(polygon->Trace().stale, 1) << c.name;
    EXPECT_EQ(figure_test::WriteFigureRecord(*polygon), c.saved) << c.name;
  }
}

TEST(PolygonRecord, OrientationLineOfSchemaTwoRefitsTheRect) {
  RegisterModelClasses();
  struct Case {
    const char* name;
    SPoint lineEnd;
    double rotation;
    std::int32_t width, height;
  } cases[] = {
      // A line along x gives a full turn, which snaps to 0: the box itself.
      {"along x", SPoint(1000, 0), 0.0, 1000, 1000},
      // The triangle turned by -45 degrees about (500, 500) spans 707 by 1414.
      {"diagonal", SPoint(1000, 1000), kFullTurn / 8, 707, 1414},
  };
  for (const Case& c : cases) {
    RecordBytes b;
    // Schema 2 stores a flag byte and a line of two points where schema 3 has its rect. The
    // rotation is derived from the direction of that line.
    b.NewClass("cfPolyg").U8(2).Triangle().U8(1).Point16(0, 0).Point16(
        static_cast<std::int16_t>(c.lineEnd.x), static_cast<std::int16_t>(c.lineEnd.y));
    const auto polygon = figure_test::ReadFigureRecord<cfPolyg>(b.bytes);
    ASSERT_NE(polygon, nullptr) << c.name;
    EXPECT_NEAR(polygon->Qry_Rotation(), c.rotation, 1e-7) << c.name;
    EXPECT_NEAR(polygon->Qry_Width(), c.width, 1) << c.name;
    EXPECT_NEAR(polygon->Qry_Height(), c.height, 1) << c.name;
    const Bytes saved = figure_test::WriteFigureRecord(*polygon);
    const auto again = figure_test::ReadFigureRecord<cfPolyg>(saved);
    ASSERT_NE(again, nullptr);
    // Unlike the fitted values above, these are compared exactly. The first save stores the rect,
    // and a refit at each load would show up here as drift in the rotation, the centre or the
    // bytes.
    EXPECT_EQ(again->Qry_Rotation(), polygon->Qry_Rotation()) << c.name;
    EXPECT_EQ(again->Qry_CenterPoint(), polygon->Qry_CenterPoint()) << c.name;
    EXPECT_EQ(figure_test::WriteFigureRecord(*again), saved) << c.name;
  }
}

// ---- Drawing tool ----

class PolygonToolTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    services_ = std::make_shared<test::RecordingEditorServices>();
    // Install returns the services that were active before. They are kept so that TearDown can put
    // them back and later tests do not report to this recorder.
    previous_ = EditorServices::Install(services_);
    context_.window = &window_;
    // Ten logical units make one pixel.
    context_.dc = &MakeSdc(400, 400, 10);
  }
  void TearDown() override { EditorServices::Install(previous_); }

  int Send(int kind, const SPoint& point) {
    event_mouse event(&context_, kind, 0, point, point);
    return polygon_.Ntfy_mouse(event, tracker_);
  }
  // Moves to each point before pressing there, as a real mouse would, then leaves the pointer at a
  // last position without a click. A failed ASSERT_EQ leaves only this helper; the calling test
  // goes on.
  void ClickAt(const std::vector<SPoint>& clicks, const SPoint& pointer) {
    for (const SPoint& p : clicks) {
      Send(event_mouse::kMove, p);
      ASSERT_EQ(Send(event_mouse::kLeftDown, p), kFigure::kMouseGoOn);
    }
    Send(event_mouse::kMove, pointer);
  }

  std::shared_ptr<test::RecordingEditorServices> services_;
  std::shared_ptr<EditorServices> previous_;
  test::RecordingEditorWindow window_;
  kEventContext context_;
  ksRiraTracker tracker_;
  cfPolyg polygon_;
};

TEST_F(PolygonToolTest, RightClickFinishesAndClosesOntoTheFirstCorner) {
  struct Case {
    const char* name;
    std::vector<SPoint> clicks;
    int result;
    std::vector<SPoint> vertices;
  } cases[] = {
      {"triangle",
       {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000)},
       kFigure::kMouseDone,
       {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000)}},
      // 40 units are 4 pixels: the last corner closes onto the first without a further edge.
      {"closing corner",
       {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000), SPoint(40, 25)},
       kFigure::kMouseDone,
       {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000)}},
      // 60 units are 6 pixels: a closing edge is added.
      {"corner beside",
       {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(60, 1000)},
       kFigure::kMouseDone,
       {SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(60, 1000)}},
      {"two corners", {SPoint(0, 0), SPoint(1000, 0)}, kFigure::kMouseStop, {}},
  };
  for (const Case& c : cases) {
    // The polygon and tracker are shared by all cases, so the state is reset to start a new
    // drawing each time.
    tracker_.State = 0;
    ClickAt(c.clicks, SPoint(500, 700));
    EXPECT_TRUE(window_.captured) << c.name;
    // The pointer position (500, 700) is not among the expected vertices: finishing drops the edge
    // that followed the pointer.
    EXPECT_EQ(Send(event_mouse::kRightUp, SPoint(500, 700)), c.result) << c.name;
    // The mouse capture must be released whether the drawing succeeds or stops with too few
    // corners.
    EXPECT_FALSE(window_.captured) << c.name;
    if (c.result != kFigure::kMouseDone) continue;
    EXPECT_EQ(VerticesOf(polygon_), c.vertices) << c.name;
    EXPECT_EQ(polygon_.Qry_Segment(polygon_.Qry_SegmentCount() - 1).Qry_EndPoint(), SPoint(0, 0))
        << c.name;
    EXPECT_EQ(polygon_.Qry_BoundRect().right, 1000) << c.name;
  }
}

TEST_F(PolygonToolTest, EscapeDropsTheLastCornerOrEndsBeforeTheSecond) {
  ClickAt({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000)}, SPoint(500, 700));
  EXPECT_EQ(Send(event_mouse::kCancel, SPoint(500, 700)), kFigure::kMouseGoOn);
  // Three clicks and a move give three edges, the last following the pointer. Cancel removes the
  // corner (1000, 1000), so the edge from (1000, 0) now leads to the pointer and the drawing goes
  // on without a beep.
  ASSERT_EQ(polygon_.Qry_SegmentCount(), 2);
  EXPECT_EQ(polygon_.Qry_Segment(1).Qry_StartPoint(), SPoint(1000, 0));
  EXPECT_EQ(polygon_.Qry_Segment(1).Qry_EndPoint(), SPoint(500, 700));
  EXPECT_EQ(services_->beeps, 0);
  EXPECT_TRUE(window_.captured);

  tracker_.State = 0;
  ClickAt({SPoint(0, 0)}, SPoint(300, 300));
  // With a single corner there is nothing to step back to, so cancel ends the drawing, beeps once
  // and releases the mouse.
  EXPECT_EQ(Send(event_mouse::kCancel, SPoint(300, 300)), kFigure::kMouseStop);
  EXPECT_EQ(services_->beeps, 1);
  EXPECT_FALSE(window_.captured);
}

TEST_F(PolygonToolTest, PointerNearTheFirstCornerSnapsOntoIt) {
  ClickAt({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000)}, SPoint(500, 700));
  // (30, 35) is 3 and 3.5 pixels from the first corner, close enough for the edge to end exactly
  // on (0, 0). The next move shows that the snap is not lasting.
  Send(event_mouse::kMove, SPoint(30, 35));
  EXPECT_EQ(polygon_.Qry_Segment(2).Qry_EndPoint(), SPoint(0, 0));
  Send(event_mouse::kMove, SPoint(200, 600));
  EXPECT_EQ(polygon_.Qry_Segment(2).Qry_EndPoint(), SPoint(200, 600));
}

// ---- Conversions and builders ----

TEST(PolygonConvert, ShearedRectangleBecomesAPolygon) {
  const cfRect rect(SPoint(0, 0), 400, 200, 0.0);
  kMatrix shear;
  // Clears all entries first, then sets the identity and one off-diagonal 1. The expected corners
  // go through the same matrix, so the check does not depend on which axis is sheared.
  shear.Set3x3(0.0);
  shear.At(0, 0) = 1.0;
  shear.At(1, 0) = 1.0;
  shear.At(1, 1) = 1.0;
  shear.At(2, 2) = 1.0;
  const std::unique_ptr<closedFigure> copy = rect.Qry_TransformedCopy(shear);
  const auto* polygon = dynamic_cast<const cfPolyg*>(copy.get());
  ASSERT_NE(polygon, nullptr);
  std::vector<SPoint> expected;
  // The corner is taken by value because Transform changes its argument, and the source rect must
  // stay as it is.
  for (SPoint corner : rect.Rect().corners) {
    shear.Transform(corner);
    expected.push_back(corner);
  }
  EXPECT_EQ(VerticesOf(*polygon), expected);

  const cfRect turned(SPoint(100, 100), 400, 200, 0.5);
  const std::unique_ptr<closedFigure> asPolygon = turned.Qry_AsPolygon();
  ASSERT_NE(dynamic_cast<const cfPolyg*>(asPolygon.get()), nullptr);
  // The tolerance is far finer than a fit to integer corners could reach, so the rotation has to
  // be taken over from the rect.
  EXPECT_NEAR(asPolygon->Qry_Rotation(), 0.5, 1e-12);
  EXPECT_EQ(asPolygon->Qry_Width(), 400);
  for (int i = 0; i < 4; ++i) {
    // Rounding may shift a corner by one unit in both x and y, a distance of about 1.41, which
    // still passes.
    EXPECT_LE(
        VerticesOf(dynamic_cast<const cfPolyg&>(*asPolygon))[i].Distance(turned.Rect().corners[i]),
        1.5);
  }
}

TEST(PolygonBuilders, StarAndRegularPolygonsInsideASquare) {
  const cfSq square(SPoint(0, 0), 1000, 0.0);
  const std::unique_ptr<cfPolyg> star = closedFigure::NewStarPolygon(square, 5);
  ASSERT_NE(star, nullptr);
  // Five tips alternate with five inner corners, which makes ten edges.
  ASSERT_EQ(star->Qry_SegmentCount(), 10);
  const std::vector<SPoint> v = VerticesOf(*star);
  // The move to the square's centre shifts every point alike.
  const SPoint shift(v[0].x - 0, v[0].y - 500);
  // The inner radius of a regular pentagram is about 0.382 of the outer one: 500 * 0.382 = 191.
  // Inner corners lie halfway between two tips, a tenth of a turn on.
  SPoint inner(0, 191);
  inner.RotateAbout(kFullTurn / 10, SPoint());
  EXPECT_EQ(SPoint(v[1].x - shift.x, v[1].y - shift.y), inner);
  EXPECT_EQ(star->Qry_Center(), SPoint(0, 0));

  const std::unique_ptr<cfPolyg> diamond = closedFigure::NewRegularPolygon(square, 4, 0.0);
  ASSERT_NE(diamond, nullptr);
  // Starts at the top and runs anticlockwise. The diamond is symmetric about the centre, so unlike
  // the star it needs no shift.
  EXPECT_EQ(VerticesOf(*diamond), (std::vector<SPoint>{SPoint(0, 500), SPoint(-500, 0),
                                                       SPoint(0, -500), SPoint(500, 0)}));
}

// ---- Agreement with Boost.Geometry ----

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false, false>;

TEST(PolygonBoost, AreasAndContainmentAgreeOnRandomSimplePolygons) {
  // The fixed seed makes a failing round repeatable with the same standard library; the
  // distributions may give other numbers with a different one.
  std::mt19937 random(20261217);
  for (int round = 0; round < 60; ++round) {
    // Corners at sorted angles around a centre form a simple polygon.
    const int n = std::uniform_int_distribution<int>(3, 24)(random);
    std::vector<double> angles(static_cast<std::size_t>(n));
    for (double& a : angles) a = std::uniform_real_distribution<double>(0.0, kFullTurn)(random);
    std::sort(angles.begin(), angles.end());
    std::vector<SPoint> corners;
    for (const double a : angles) {
      const double r = std::uniform_real_distribution<double>(500.0, 50000.0)(random);
      const SPoint p(static_cast<std::int32_t>(std::lround(r * std::cos(a))),
                     static_cast<std::int32_t>(std::lround(r * std::sin(a))));
      // Close angles can round to the same integer point, and a repeated corner would add an edge
      // of zero length.
      if (corners.empty() || corners.back() != p) corners.push_back(p);
    }
    // Odd rounds run clockwise, so both windings are compared.
    if (round % 2 == 1) std::reverse(corners.begin(), corners.end());
    BoostPolygon reference;
    for (const SPoint& p : corners) reference.outer().push_back(BoostPoint(p.x, p.y));
    // Rounding to integers can spoil an outline or leave too few corners. Such rounds are skipped,
    // as the comparison needs a simple polygon.
    if (!bg::is_simple(reference) || corners.size() < 3) continue;
    const auto polygon = PolygonOf(corners);
    // Equality is exact because the coordinates are integers of at most 50000. The products and
    // their sum stay far below 2^53, so doubles hold them without rounding. Boost's area is
    // negative for clockwise rings, hence fabs.
    EXPECT_EQ(polygon->Qry_Area(), std::fabs(bg::area(reference))) << "round " << round;
    for (int k = 0; k < 40; ++k) {
      const SPoint probe(std::uniform_int_distribution<int>(-50000, 50000)(random),
                         std::uniform_int_distribution<int>(-50000, 50000)(random));
      const BoostPoint q(probe.x, probe.y);
      bg::model::linestring<BoostPoint> ring(reference.outer().begin(), reference.outer().end());
      // The reference polygon is declared open, but a linestring has no implied closing edge, so
      // the first corner is repeated.
      ring.push_back(reference.outer().front());
      // Probes closer than one unit to the outline are left out, since there the two sides may
      // treat the border differently. The distance is taken to the line, because to the polygon it
      // would be 0 for points inside.
      if (bg::distance(q, ring) < 1.0) continue;
      EXPECT_EQ(polygon->Qry_ContainsPoint(probe), bg::within(q, reference))
          << "round " << round << " probe " << probe.x << "," << probe.y;
    }
  }
}

}  // namespace
}  // namespace model_figure_polygon_test
