// The street stripe's drawing: the main line always, the base line only while shifted, both in
// the stripe's style.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/Arc.h"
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

  int InkedIn(std::int32_t left, std::int32_t right, std::int32_t bottom, std::int32_t top) {
    int count = 0;
    for (std::int32_t y = bottom; y <= top; ++y) {
      for (std::int32_t x = left; x <= right; ++x) count += ColourAt(x, y) != 0xFFFFFF ? 1 : 0;
    }
    return count;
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

}  // namespace
}  // namespace shapes_streets_sc_strp_draw_test
