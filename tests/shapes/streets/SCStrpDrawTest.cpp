// The street stripe's drawing: the main line always, the base line only while shifted, both in
// the stripe's style; the active outline in the context's pen; the selection outline, or only the
// dragged pattern boundary's mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
#include "model/shape/DragTracker.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCStrp.h"

namespace shapes_streets_sc_strp_draw_test {
namespace {

class SCStrpDrawTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    RegisterShapeClasses();
  }

  int CountIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top,
              bool (*wanted)(fw::ColorRef)) {
    int count = 0;
    for (std::int32_t y = bottom; y <= top; ++y) {
      for (std::int32_t x = left; x <= right; ++x) count += wanted(ColourAt(x, y)) ? 1 : 0;
    }
    return count;
  }
  int InkedIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top) {
    return CountIn(left, right, bottom, top, [](fw::ColorRef c) { return c != 0xFFFFFF; });
  }
  int MagentaIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top) {
    return CountIn(left, right, bottom, top, [](fw::ColorRef c) { return c == 0xFF00FF; });
  }

  // A canvas with a black pen one unit wide.
  SDC& Canvas() {
    SDC& dc = MakeSdc(200, 60, 1);
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsSolid, fw::Point{1, 0}, 0x000000};
    pen.dashUnit = 1;
    dc.SelectPen(pen);
    return dc;
  }

  // A stripe in a red style: the main line along y 40, the base line painted solid along y 15,
  // each split in two halves (a pattern boundary at x 100).
  static std::unique_ptr<kSCStrp> TwoLines(bool shifted) {
    auto stripe = std::make_unique<kSCStrp>(SPoint(10, 15), SPoint(190, 15));
    stripe->GetStyle().SetLineColorRgb(0x0000FF, 0);
    stripe->GetStyle().SetLineWeight(2);
    stripe->MainLine().SetFigure(
        std::make_unique<olArc>(SPoint(10, 40), SPoint(190, 40), olArc::kStraight, SPoint(0, 0)));
    stripe->BaseLine().SetPattern(olStrp::DefaultPattern());
    stripe->MainLine().SetSectionCount(2);
    stripe->BaseLine().SetSectionCount(2);
    stripe->SetHasShift(shifted);
    return stripe;
  }
};

TEST_F(SCStrpDrawTest, TheBaseLineShowsOnlyWhileShifted) {
  for (const bool shifted : {false, true}) {
    SCOPED_TRACE(shifted);
    SDC& dc = MakeSdc(200, 60, 1);
    // The main line along y 40, the base line painted solid along y 15.
    kSCStrp stripe(SPoint(10, 15), SPoint(190, 15));
    stripe.GetStyle().SetLineColorRgb(0x000000, 0);
    stripe.GetStyle().SetLineWeight(2);
    stripe.MainLine().SetFigure(
        std::make_unique<olArc>(SPoint(10, 40), SPoint(190, 40), olArc::kStraight, SPoint(0, 0)));
    stripe.BaseLine().SetPattern(olStrp::DefaultPattern());
    stripe.SetHasShift(shifted);
    stripe.Rira(dc);
    EXPECT_GT(InkedIn(20, 180, 36, 44), 160);
    if (shifted) {
      EXPECT_GT(InkedIn(20, 180, 11, 19), 160);
    } else {
      EXPECT_EQ(InkedIn(5, 195, 5, 30), 0);
    }
  }
}

TEST_F(SCStrpDrawTest, TheActiveOutlineTakesTheContextsPenAndTheBaseLineWhileShifted) {
  for (const bool shifted : {false, true}) {
    SCOPED_TRACE(shifted);
    SDC& dc = Canvas();
    auto stripe = TwoLines(shifted);
    stripe->RiraActive(dc);
    // Black: the stripe's own red style is not applied.
    EXPECT_GT(CountIn(20, 180, 38, 42, [](fw::ColorRef c) { return c == 0x000000; }), 150);
    EXPECT_EQ(CountIn(0, 199, 1, 60, [](fw::ColorRef c) { return c == 0x0000FF; }), 0);
    EXPECT_EQ(InkedIn(20, 180, 11, 19) > 150, shifted);
  }
}

TEST_F(SCStrpDrawTest, TheSelectionOutlineOrTheDraggedBoundaryAlone) {
  enum class Mark { kNone, kMainLine, kMainBoundary, kBaseBoundary };
  const struct Case {
    const char* name;
    int role;  // 0: no tracker
    int index;
    Mark drawn;
  } cases[] = {
      {"no tracker: the main line plainly", 0, 0, Mark::kMainLine},
      {"the whole stripe dragged: the main line plainly", kSCStrp::kDragMove, 0, Mark::kMainLine},
      {"a main line boundary", kSCStrp::kDragMainBoundary, 1, Mark::kMainBoundary},
      {"a main line boundary out of range: index 0, which has no mark", kSCStrp::kDragMainBoundary,
       5, Mark::kNone},
      {"a base line boundary", kSCStrp::kDragBaseBoundary, 1, Mark::kBaseBoundary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDC& dc = Canvas();
    // Shifted, so that a plain outline drawing the base line would show.
    auto stripe = TwoLines(true);
    if (c.role != 0) {
      ksDragTracker* tracker = stripe->GetStyle().EnsureDragTracker(
          *stripe, stripe->Qry_ExtentRect(nullptr, 0), c.role, SPoint(0, 0));
      ASSERT_NE(tracker, nullptr);
      tracker->HandleParams.ints[0] = c.index;
    }
    stripe->RiraSelected(dc, 0);
    const bool mainLine = InkedIn(20, 80, 38, 42) > 50 && InkedIn(120, 180, 38, 42) > 50;
    EXPECT_EQ(mainLine, c.drawn == Mark::kMainLine);
    // Never the base line's stretches.
    EXPECT_EQ(InkedIn(20, 80, 11, 19) + InkedIn(120, 180, 11, 19), 0);
    // The mark: magenta at the boundary, half way along the line.
    EXPECT_EQ(MagentaIn(90, 110, 30, 50) > 0, c.drawn == Mark::kMainBoundary);
    EXPECT_EQ(MagentaIn(90, 110, 5, 25) > 0, c.drawn == Mark::kBaseBoundary);
    if (c.drawn == Mark::kNone) {
      EXPECT_EQ(InkedIn(0, 199, 1, 60), 0);
    }
  }
}

}  // namespace
}  // namespace shapes_streets_sc_strp_draw_test
