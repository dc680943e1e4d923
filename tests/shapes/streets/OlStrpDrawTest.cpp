// The stripe outline drawn: every pattern kind on a straight line, an arc and a chain with a
// lane shift, rendered into an image compared with a reviewed golden; the default stripe's one
// line, a break left blank, and the irregular edge the same at every drawing whatever the
// process-wide generator does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/figure/PolyArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/shape/HandlePoint.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/OlStrp.h"
#include "support/GoldenImage.h"
#include "TestTreePaths.h"

namespace shapes_streets_ol_strp_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 900;
constexpr int kRowHeight = 90;
constexpr int kKinds = 9;
constexpr int kHeight = kRowHeight * kKinds + 20;

fs::path GoldenPath(const char* name) {
  return fs::path(PYR_SOURCE_TREE "/tests/shapes/streets") / "golden" / name;
}

kStrpPtrn Pattern(int kind) {
  kStrpPtrn p;
  p.pattern = static_cast<std::uint16_t>(kind);
  p.InnerStripeGap = 12;
  p.dashLength = 30;
  p.gapLength = kind == kStrpPtrn::kIrregular ? 6 : 15;
  p.initDash = 30;
  return p;
}

// A chain of two straight segments whose start is shifted 24 to the right: a lane shift over
// the first segment.
std::unique_ptr<olPolyOffsetArc> LaneShift(std::int32_t x, std::int32_t y) {
  SPointArray points;
  points.Add(SPoint(x, y));
  points.Add(SPoint(x + 160, y));
  points.Add(SPoint(x + 260, y + 40));
  auto chain = std::make_unique<olPolyOffsetArc>();
  chain->AssignFrom(olPolyArc(points));
  std::int32_t e1 = 0;
  std::int32_t e2 = 0;
  chain->MoveHandle(SPoint(x, y - 24), olPolyOffsetArc::kStartHandle, 0, 0.0, e1, e2);
  return chain;
}

class OlStrpDrawTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    RegisterShapeClasses();
  }

  // A black pen of the weight.
  SDC& Canvas(int width, int height, std::int16_t weight = 2) {
    SDC& dc = MakeSdc(width, height, 1);
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{weight, 0}, 0x000000};
    pen.dashUnit = weight;
    dc.SelectPen(pen);
    return dc;
  }

  int InkedIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top) {
    int count = 0;
    for (std::int32_t y = bottom; y <= top; ++y) {
      for (std::int32_t x = left; x <= right; ++x) count += ColourAt(x, y) != 0xFFFFFF ? 1 : 0;
    }
    return count;
  }
};

TEST_F(OlStrpDrawTest, EveryKindOnALineAnArcAndALaneShift) {
  SDC& dc = Canvas(kWidth, kHeight);
  for (int kind = 0; kind < kKinds; ++kind) {
    const std::int32_t y = kHeight - 50 - kind * kRowHeight;
    std::vector<std::unique_ptr<olStrp>> stripes;
    stripes.push_back(std::make_unique<olStrp>(SPoint(20, y), SPoint(280, y), SPoint(150, y)));
    stripes.push_back(std::make_unique<olStrp>(
        std::make_unique<olArc>(SPoint(320, y - 20), SPoint(580, y - 20), SPoint(450, y + 25))));
    stripes.push_back(std::make_unique<olStrp>(LaneShift(620, y)));
    // The irregular edge wavers by half the line weight: a heavier pen shows it.
    SDCExtLogPen pen;
    const std::int16_t weight = kind == kStrpPtrn::kIrregular ? 6 : 2;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{weight, 0}, 0x000000};
    pen.dashUnit = weight;
    dc.SelectPen(pen);
    for (auto& stripe : stripes) {
      stripe->SetPattern(Pattern(kind));
      stripe->Rira(dc);
    }
  }
  EXPECT_TRUE(test::ImageMatchesGolden(*image_, GoldenPath("stripe-kinds.png"),
                                       tree_.Root() / "stripe-kinds.png", 60));
}

TEST_F(OlStrpDrawTest, ANewStripeDrawsOneSolidLine) {
  SDC& dc = Canvas(300, 60, 1);
  olStrp stripe(SPoint(20, 30), SPoint(280, 30), SPoint(150, 30));
  stripe.Rira(dc);
  EXPECT_EQ(InkedIn(20, 280, 30, 30), 261);
  EXPECT_EQ(InkedIn(0, 299, 32, 59), 0);
  EXPECT_EQ(InkedIn(0, 299, 1, 28), 0);
}

TEST_F(OlStrpDrawTest, ALoadedStripeWithoutPatternsDrawsTheDefaultOne) {
  SDC& dc = Canvas(300, 300, 1);
  olStrp stripe;
  stripe.SetFigure(std::make_unique<olArc>(SPoint(20, 150), SPoint(280, 150), olArc::kStraight,
                                           SPoint(20, 150)));
  ASSERT_TRUE(stripe.Qry_Patterns().Empty());
  stripe.Rira(dc);
  ASSERT_EQ(stripe.Qry_Patterns().Size(), 1u);
  EXPECT_EQ(stripe.Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
  EXPECT_EQ(InkedIn(20, 280, 150, 150), 261);
}

TEST_F(OlStrpDrawTest, ABreakIsLeftBlankAndTheStripeResumes) {
  SDC& dc = Canvas(1100, 60, 1);
  olStrp stripe(SPoint(50, 30), SPoint(1050, 30), SPoint(550, 30));
  kStrpPtrn dash = Pattern(kStrpPtrn::kSingleDash);
  dash.dashLength = 100;
  dash.gapLength = 50;
  dash.initDash = 100;
  stripe.SetPattern(dash);
  kZoneArray zones;
  zones.push_back(std::make_unique<kZone>(700, 800, 1000));
  stripe.SetBreaks(zones);
  stripe.Rira(dc);
  // The last dash before the break runs from 600 to 700 (x 650 to 750).
  EXPECT_EQ(InkedIn(650, 750, 30, 30), 101);
  EXPECT_EQ(InkedIn(752, 849, 28, 32), 0);
  // It resumes at 800 with a whole dash.
  EXPECT_EQ(InkedIn(850, 950, 30, 30), 101);
}

TEST_F(OlStrpDrawTest, TheIrregularEdgeIsTheSameAtEveryDrawing) {
  olStrp stripe(SPoint(20, 50), SPoint(580, 50), SPoint(300, 50));
  stripe.SetPattern(Pattern(kStrpPtrn::kIrregular));
  std::srand(1);
  stripe.Rira(Canvas(600, 100, 12));
  const std::vector<std::uint32_t> first = Pixels();
  EXPECT_GT(InkedIn(20, 580, 56, 60), 0);
  std::srand(12345);
  for (int i = 0; i < 17; ++i) (void)std::rand();
  stripe.Rira(Canvas(600, 100, 12));
  EXPECT_EQ(Pixels(), first);
}

TEST_F(OlStrpDrawTest, TheDrawnWidthWidensDoubleLinesAtLowZoom) {
  const struct Case {
    const char* name;
    int unitsPerPixel;
    std::int16_t weight;
    std::uint16_t separation;
    std::int32_t half;
  } cases[] = {
      // Once drawn, the remembered width stands in for separation 0: two pixels of one unit
      // and a weight of 2.
      {"close up: 4", 1, 2, 0, 2},
      // Two pixels of 10 units and a weight of 30: 50.
      {"far out: two pixels and the weight", 10, 30, 0, 25},
      {"a wider separation wins", 10, 30, 80, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    olStrp stripe(SPoint(200, 500), SPoint(2800, 500), SPoint(1500, 500));
    kStrpPtrn p = Pattern(kStrpPtrn::kDoubleSolid);
    p.InnerStripeGap = c.separation;
    stripe.SetPattern(p);
    SDC& dc = MakeSdc(300, 100, c.unitsPerPixel);
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{1, 0}, 0x000000};
    pen.dashUnit = c.weight;
    dc.SelectPen(pen);
    stripe.Rira(dc);
    ASSERT_NE(stripe.Qry_LeftSide(), nullptr);
    EXPECT_EQ(stripe.Qry_LeftSide()->Qry_StartPoint(), SPoint(200, 500 + c.half));
    EXPECT_EQ(stripe.Qry_RightSide()->Qry_StartPoint(), SPoint(200, 500 - c.half));
  }
}

TEST_F(OlStrpDrawTest, BoundaryHandlesAndTheirMark) {
  // Below the middle of the canvas, so that a mark mirrored through the device's rows shows.
  olStrp stripe(SPoint(20, 30), SPoint(280, 30), SPoint(150, 30));
  kSPArray patterns;
  for (const double start : {0.0, 0.25, 0.5}) {
    kStrpPtrn p = Pattern(kStrpPtrn::kSingleSolid);
    p.startPct = start;
    patterns.Add(p);
  }
  stripe.ReplacePatterns(patterns);
  SDC& dc = Canvas(300, 100, 1);
  HandleList handles;
  stripe.BuildBoundaryHandles(dc, handles);
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_EQ(handles[0]->position, SPoint(85, 30));
  EXPECT_EQ(handles[1]->position, SPoint(150, 30));
  // The mark of boundary 1 is drawn; index 0 and indexes past the patterns draw nothing.
  stripe.RiraBoundaryMark(dc, 0);
  stripe.RiraBoundaryMark(dc, 3);
  EXPECT_EQ(InkedIn(0, 299, 1, 99), 0);
  stripe.RiraBoundaryMark(dc, 1);
  EXPECT_GT(InkedIn(70, 100, 15, 45), 0);
  EXPECT_EQ(InkedIn(70, 100, 55, 85), 0);
  EXPECT_EQ(InkedIn(130, 170, 1, 99), 0);
  // The context's pen is back.
  SDCExtLogPen after;
  dc.Qry_CurrentPen(after);
  EXPECT_EQ(after.pen.color, 0x000000u);
  EXPECT_EQ(after.dashUnit, 1);
}

TEST_F(OlStrpDrawTest, ALoneSolidSectionOnAOneSegmentChainDrawsTheSegment) {
  SPointArray points;
  points.Add(SPoint(20, 30));
  points.Add(SPoint(280, 30));
  auto chain = std::make_unique<olPolyOffsetArc>();
  chain->AssignFrom(olPolyArc(points));
  olStrp stripe(std::move(chain));
  SDC& dc = Canvas(300, 60, 1);
  stripe.Rira(dc);
  EXPECT_EQ(InkedIn(20, 280, 30, 30), 261);
  // The remembered width is not needed for it.
  EXPECT_EQ(stripe.Qry_PixelWidth(), 0);
}

}  // namespace
}  // namespace shapes_streets_ol_strp_draw_test
