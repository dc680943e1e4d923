// The street regions: band hits and distances, scaling with halves toward zero, flips, the
// fit to a profile, copies, the per-kind answers, the component flag word and the active outline.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fw/core/StringTable.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCImageFixture.h"
#include "model/shape/DragTracker.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/StComp.h"
#include "support/SPointPrint.h"

namespace shapes_streets_st_comp_test {
namespace {

// A region along y = 0 from x = 0 to 1000.
template <typename Region>
void LayFlat(Region& region, std::int32_t y = 0) {
  region.Qry_Outline().SetFigure(std::make_unique<olLn>(SPoint(0, y), SPoint(1000, y)));
}

class StCompTest : public ::testing::Test {
 protected:
  // Strings answer with their ids.
  void SetUp() override {
    RegisterShapeClasses();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }
};

TEST_F(StCompTest, ARegionIsABandOfHalfItsWidthAroundItsCentreLine) {
  const struct Case {
    const char* name;
    std::int32_t width;
    SPoint point;
    double tolerance;
    bool hit;
    double distance;
  } cases[] = {
      {"width 0, on the line", 0, {500, 0}, 0.0, true, 0.0},
      {"width 0, within the tolerance", 0, {500, 3}, 4.0, true, 3.0},
      {"width 0, past the tolerance", 0, {500, 5}, 4.0, false, 5.0},
      {"width 100, inside the band", 100, {500, 49}, 0.0, true, 0.0},
      {"width 100, at its edge", 100, {500, -50}, 0.0, true, 0.0},
      {"width 100, past its edge", 100, {500, 80}, 0.0, false, 30.0},
      {"width 100, a larger tolerance", 100, {500, 80}, 90.0, true, 30.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kSCLane lane(c.width, false);
    LayFlat(lane);
    EXPECT_EQ(lane.Qry_HitOutline(c.point, c.tolerance), c.hit);
    EXPECT_DOUBLE_EQ(lane.Qry_Distance(c.point), c.distance);
  }
}

TEST_F(StCompTest, ScalingRoundsTheWidthWithHalvesTowardZero) {
  const struct Case {
    std::int32_t width;
    double factor;
    std::int32_t scaled;
  } cases[] = {
      {5, 0.5, 2}, {5, 1.5, 7}, {100, 1.005, 100}, {100, 1.006, 101}, {-5, 0.5, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.factor));
    kSCShldr shoulder(c.width);
    LayFlat(shoulder, 100);
    shoulder.Scale(c.factor);
    EXPECT_EQ(shoulder.Qry_Width(), c.scaled);
  }
  kSCShldr shoulder(40);
  LayFlat(shoulder, 100);
  shoulder.Scale(2.0);
  EXPECT_EQ(shoulder.Qry_Outline().Qry_EndPoint(), SPoint(2000, 200));
}

TEST_F(StCompTest, GeometryGoesToTheOutline) {
  kSCDiv divider(60, kSCDiv::kPainted);
  divider.Qry_Outline().SetFigure(std::make_unique<olLn>(SPoint(10, 20), SPoint(110, 70)));
  divider.FlipVerticalAbout(0);
  EXPECT_EQ(divider.Qry_Outline().Qry_StartPoint(), SPoint(10, -20));
  EXPECT_EQ(divider.Qry_Outline().Qry_EndPoint(), SPoint(110, -70));
  divider.FlipHorizontalAbout(0);
  EXPECT_EQ(divider.Qry_Outline().Qry_StartPoint(), SPoint(-10, -20));
  divider.Offset(10, 20);
  EXPECT_EQ(divider.Qry_Outline().Qry_StartPoint(), SPoint(0, 0));
  // The bound rect is the centre line's, not widened by the width.
  EXPECT_EQ(divider.Qry_BoundRect(), (LRect{-100, 0, 0, -50}));
  EXPECT_EQ(divider.Qry_Width(), 60);
}

TEST_F(StCompTest, FittingTakesTheProfilesParallelAtTheOffset) {
  kSCLane lane(120, false);
  const olLn profile(SPoint(0, 0), SPoint(1000, 0));
  lane.Exec_FitToProfile(profile, 60);
  EXPECT_EQ(lane.Qry_Outline().Qry_StartPoint(), SPoint(0, 60));
  EXPECT_EQ(lane.Qry_Outline().Qry_EndPoint(), SPoint(1000, 60));
  lane.Exec_FitToProfile(profile, -60);
  EXPECT_EQ(lane.Qry_Outline().Qry_StartPoint(), SPoint(0, -60));

  // A profile that makes no parallel leaves the figure.
  const outlineFigure& before = lane.Qry_Outline().Qry_Figure();
  kStComp base;
  base.Exec_FitToProfile(profile, 10);
  EXPECT_EQ(&lane.Qry_Outline().Qry_Figure(), &before);
}

TEST_F(StCompTest, TheKindsCopyThemselvesAndTheBaseRegionDoesNot) {
  kSCLane bike(50, true);
  LayFlat(bike, 30);
  bike.SetProperty(17, L"bike");
  bike.SetFlag(kStComp::kFlagWordComponent, 2, true);
  const std::unique_ptr<kShape> copy = bike.Clone(nullptr);
  auto* lane = dynamic_cast<kSCLane*>(copy.get());
  ASSERT_NE(lane, nullptr);
  EXPECT_TRUE(lane->Qry_IsBikeLane());
  EXPECT_EQ(lane->Qry_Width(), 50);
  EXPECT_EQ(lane->Qry_Property(17), L"bike");
  EXPECT_EQ(lane->Qry_Flag(kStComp::kFlagWordComponent, 2), 2u);
  EXPECT_NE(&lane->Qry_Outline().Qry_Figure(), &bike.Qry_Outline().Qry_Figure());
  lane->Offset(0, 5);
  EXPECT_EQ(bike.Qry_Outline().Qry_StartPoint(), SPoint(0, 30));

  kSCDiv divider(200, kSCDiv::kTwoWayLeftTurn);
  const std::unique_ptr<kShape> dividerCopy = divider.Clone(nullptr);
  ASSERT_NE(dynamic_cast<kSCDiv*>(dividerCopy.get()), nullptr);
  EXPECT_EQ(dynamic_cast<kSCDiv&>(*dividerCopy).Qry_DividerKind(), kSCDiv::kTwoWayLeftTurn);
  EXPECT_NE(dynamic_cast<kSCShldr*>(kSCShldr(40).Clone(nullptr).get()), nullptr);
  EXPECT_EQ(kSCRgn(40).Clone(nullptr), nullptr);
}

TEST_F(StCompTest, EachKindAnswersItsWordLabelMenuAndPage) {
  const kSCRgn region(10);
  const kSCLane lane(10, false);
  const kSCShldr shoulder(10);
  const kSCDiv divider(10, 1);
  const struct Case {
    const kSCRgn& region;
    const wchar_t* kind;
    std::wstring label;
    std::uint32_t menu;
    std::uint32_t page;
  } cases[] = {
      {region, L"streetregion", L"", 0, 0},
      {lane, L"lane", L"#5480", 0, 1163},
      {shoulder, L"shoulder", L"#5482", 0, 1163},
      {divider, L"divider", L"#5479", 2522, 1163},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.region.Qry_KindName(), c.kind);
    EXPECT_EQ(c.region.Qry_RemoveLabel(), c.label);
    EXPECT_EQ(c.region.Qry_ContextMenuId(), c.menu);
    EXPECT_EQ(c.region.Qry_PropDlgId(), c.page);
    EXPECT_TRUE(c.region.Qry_IsStreetPart());
    EXPECT_EQ(c.region.Qry_DimensionText(), L"_width_=10");
  }
  EXPECT_EQ(kStComp().Qry_KindName(), L"");
  EXPECT_EQ(kStComp().Qry_Width(), 0);
}

TEST_F(StCompTest, TheWidthCommandsAreEnabledWithTheSetWidthLabel) {
  const kSCLane lane(100, false);
  for (std::uint32_t id = 33200; id <= 33220; ++id) {
    SCOPED_TRACE(id);
    const bool width = id == 33201 || (id >= 33203 && id <= 33206) || id == 33208 || id == 33209 ||
                       id == 33211 || id == 33214 || (id >= 33217 && id <= 33219);
    std::wstring label;
    const bool enabled = lane.Qry_CmdEnabled(id, &label);
    if (width) {
      EXPECT_TRUE(enabled);
      EXPECT_EQ(label, L"#5533");
    } else {
      EXPECT_TRUE(label.empty());
    }
  }
}

TEST_F(StCompTest, TheComponentFlagWordIsWordSixteen) {
  kSCLane lane(10, false);
  lane.SetFlag(kStComp::kFlagWordComponent, 0x5, true);
  EXPECT_EQ(lane.Qry_Flag(kStComp::kFlagWordComponent, 0xFF), 0x5u);
  EXPECT_EQ(lane.Qry_ComponentFlags(), 0x5u);
  EXPECT_EQ(lane.Qry_Flag(15, 0xFF), 0u);
  kSCShldr other(10);
  other.CopyAttributes(lane);
  EXPECT_EQ(other.Qry_ComponentFlags(), 0x5u);
}

TEST_F(StCompTest, DraggingMovesTheWholeRegionOrTheGrabbedHandle) {
  kSCLane lane(100, false);
  LayFlat(lane);
  // Without a tracker nothing moves.
  lane.DragOffset(SPoint(50, 50));
  EXPECT_EQ(lane.Qry_Outline().Qry_StartPoint(), SPoint(0, 0));

  ASSERT_NE(lane.GetStyle().EnsureDragTracker(lane, LRect{}, 1, SPoint(100, 0)), nullptr);
  lane.DragOffset(SPoint(130, 20));
  lane.DragOffset(SPoint(140, 20));
  EXPECT_EQ(lane.Qry_Outline().Qry_StartPoint(), SPoint(40, 20));
  EXPECT_EQ(lane.Qry_Outline().Qry_EndPoint(), SPoint(1040, 20));
}

TEST_F(StCompTest, APointingToolsFeedbackIsTheCentreLineSixPixelsWide) {
  kSCDiv divider(200, kSCDiv::kPainted);
  LayFlat(divider, 40);
  kCmdMachine machine(nullptr);
  // Without a drag event there is nowhere to put the feedback.
  event_shapeAttrib bare(static_cast<kEventContext*>(nullptr), L"SETPROFILE", L"", L"", L"", 0, 0,
                         nullptr);
  EXPECT_EQ(divider.Exec_AttribAt(bare, machine), 0);

  event_OLEDrag drag(nullptr, event_OLEDrag::kDragOver, SPoint(500, 40));
  event_shapeAttrib event(static_cast<kEventContext*>(nullptr), L"SETPROFILE", L"", L"", L"", 0, 0,
                          &drag);
  EXPECT_EQ(divider.Exec_AttribAt(event, machine), 1);
  ASSERT_NE(drag.feedback, nullptr);
  // Twice 3 pixels at one logical unit per pixel (no drawing context).
  EXPECT_EQ(drag.feedback->GetStyle().LineWeightLu, 6);
  // The centre line's rect, grown by the line.
  const LRect rect = drag.feedback->Qry_BoundRect();
  EXPECT_EQ(rect, (LRect{-4, 44, 1004, 36}));
}

class StCompDrawTest : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    test::SDCImageFixture::SetUp();
    RegisterShapeClasses();
  }

  // The pixels of a device column that the exclusive-or of magenta turned from white to green,
  // and those of any other colour than white or green.
  void Column(int x, int& green, int& other) {
    device_->Flush();
    green = 0;
    other = 0;
    for (int y = 0; y < image_->Height(); ++y) {
      const std::uint32_t rgb = image_->Pixel(x, y) & 0xFFFFFFu;
      if (rgb == 0x00FF00u) {
        ++green;
      } else if (rgb != 0xFFFFFFu) {
        ++other;
      }
    }
  }
};

TEST_F(StCompDrawTest, TheActiveOutlineIsAMagentaExclusiveOrBandNinePixelsWide) {
  for (const int unitsPerPixel : {1, 2}) {
    SCOPED_TRACE(unitsPerPixel);
    SDC& dc = MakeSdc(100, 60, unitsPerPixel);
    // A dashed, thin, black pen that the outline must not take.
    SDCExtLogPen pen;
    pen.pen = fw::LogPen{fw::kPsDash, fw::Point{1, 0}, 0x000000};
    pen.lineStyle = 1;
    pen.dashUnit = 1;
    dc.SelectPen(pen);
    kSCLane lane(60, false);
    const std::int32_t u = unitsPerPixel;
    lane.Qry_Outline().SetFigure(
        std::make_unique<olLn>(SPoint(10 * u, 30 * u), SPoint(90 * u, 30 * u)));
    lane.RiraActive(dc);
    // Solid along its length, nine device pixels across.
    for (int x = 15; x <= 85; ++x) {
      int green = 0;
      int other = 0;
      Column(x, green, other);
      ASSERT_GE(green, 8) << x;
      ASSERT_LE(green, 10) << x;
      ASSERT_EQ(other, 0) << x;
    }
    // The context's own pen is back.
    SDCExtLogPen after;
    dc.Qry_CurrentPen(after);
    EXPECT_EQ(after.pen.color, 0x000000u);
    EXPECT_EQ(after.pen.width.x, 1);
    EXPECT_EQ(after.lineStyle, 1);
    // Drawn again, the exclusive-or takes it away.
    lane.RiraActive(dc);
    int green = 0;
    int other = 0;
    Column(50, green, other);
    EXPECT_EQ(green + other, 0);
  }
}

}  // namespace
}  // namespace shapes_streets_st_comp_test
