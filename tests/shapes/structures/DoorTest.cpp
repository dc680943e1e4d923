// The plain door's leaf geometry and queries: the default leaf thickness of a scale, the hinge
// line shortened by a quarter of the thickness with the hinge off the wall's line on the side the
// leaf opens to, the turned leaf and its rectangle, the swing from 15 degrees on, the tooltip, the
// hit tests of a doorway and an open leaf, and the thickness through a transform or a scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fw/core/StringTable.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "shapes/structures/Door.h"
#include "support/SPointPrint.h"

namespace shapes_structures_door_test {
namespace {

// A door in the middle of a wall line from (0, 0) to (1000, 0): the opening runs from (400, 0)
// to (600, 0).
struct DoorFixture {
  // The position is a fraction of the wall line: 0.5 of 1000 puts the centre at 500, and the width
  // of 200 reaches 100 to each side. The mode decides which angle counts: a leaf hinged at the
  // start reads pos1, one hinged at the end reads pos2, and 0 is closed.
  explicit DoorFixture(std::int32_t thickness, std::int32_t mode = seDoor::kHingeStart,
                       std::int32_t pos1 = 0, std::int32_t pos2 = 0) {
    door.SetLineCopy(olLn(SPoint(0, 0), SPoint(1000, 0)));
    door.SetWidth(200.0);
    door.SetPosition(0.5);
    door.SetLeafThickness(thickness);
    door.SetLeafMode(mode);
    door.SetLeafPos1(pos1);
    door.SetLeafPos2(pos2);
  }
  seDoor door;
};

TEST(DoorThickness, TwoRealInchesAtMost127) {
  struct Case {
    const char* name;
    kScale scale;
    std::int32_t want;
  };
  // Two inches in model units: 240 per foot is 20 per inch, hence 40. 100 / 12 * 2 = 16.67 rounds
  // to 17, and 1000 / 39.37 * 2 = 50.8 to 51. 64 per inch would give 128, one above the cap, while
  // 762 / 12 * 2 is 127 without it.
  const Case cases[] = {
      {"240 per foot", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 240), 40},
      {"100 per foot: 16.67", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100), 17},
      {"an inch kind is 1 inch per unit", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 30),
       60},
      {"1000 per metre: 50.8", kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 1.0, 1000), 51},
      {"a fine scale gives the cap", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 64), 127},
      {"exactly 127", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 762), 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(seDoor::DefaultLeafThickness(c.scale), c.want);
    // Each case needs a new door: its thickness still counts as unset, so the default is taken.
    seDoor door;
    door.ApplyDefaultThickness(c.scale);
    EXPECT_EQ(door.Qry_LeafThickness(), c.want);
    // A thickness already set stays.
    door.SetLeafThickness(5);
    door.ApplyDefaultThickness(c.scale);
    EXPECT_EQ(door.Qry_LeafThickness(), 5);
  }
}

// A quarter of 10 is 2.5, cut to 2, which gives 402 and 598. The closed line turns about the
// offset hinge: (598, 0) lies (196, -5) from the hinge (402, 5), a quarter turn makes that (5,
// 196), so the free end is (407, 201).
TEST(DoorGeometry, HingeLineAndHingeFollowTheThicknessAndTheOpenSide) {
  struct Case {
    const char* name;
    // A positive angle turns counter-clockwise at either hinge, so +90 opens a start-hinged leaf
    // to the left of the wall line and an end-hinged one to the right.
    std::int32_t mode, pos1, pos2;
    SPoint hinge;
    SPoint leafStart, leafEnd;
  };
  // T = 10: the hinge line is (402, 0)-(598, 0), the hinge 5 off the wall's line.
  const Case cases[] = {
      {"closed leaf hinged at the start: no offset", 1, 0, 0, {402, 0}, {402, 0}, {598, 0}},
      {"open 90 to the left", 1, 90, 0, {402, 5}, {407, 5}, {407, 201}},
      {"open 90 to the right", 1, -90, 0, {402, -5}, {407, -5}, {407, -201}},
      {"hinged at the end, open 90", 2, 0, 90, {598, -5}, {593, -201}, {593, -5}},
      {"hinged at the end, open -90", 2, 0, -90, {598, 5}, {593, 201}, {593, 5}},
      {"closed leaf hinged at the end: the end itself", 2, 0, 0, {598, 0}, {402, 0}, {598, 0}},
      {"a doorway keeps the closed line", 0, 45, 45, {402, 0}, {402, 0}, {598, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DoorFixture f(10, c.mode, c.pos1, c.pos2);
    olLn hingeLine;
    SPoint hinge;
    f.door.Qry_HingeLine(hingeLine, hinge);
    // 2 shorter than the opening at each end.
    EXPECT_EQ(hingeLine.Qry_StartPoint(), SPoint(402, 0));
    EXPECT_EQ(hingeLine.Qry_EndPoint(), SPoint(598, 0));
    EXPECT_EQ(hinge, c.hinge);
    olLn leaf;
    f.door.Qry_LeafLine(leaf);
    EXPECT_EQ(leaf.Qry_StartPoint(), c.leafStart);
    EXPECT_EQ(leaf.Qry_EndPoint(), c.leafEnd);
  }
}

TEST(DoorGeometry, TheLeafRectangleTurnsAboutTheHinge) {
  const DoorFixture closed(10);
  cfRect rect;
  ASSERT_TRUE(closed.door.Qry_LeafRect(rect));
  EXPECT_EQ(rect.Rect().centre, SPoint(500, 0));
  EXPECT_EQ(rect.Rect().width, 196);
  EXPECT_EQ(rect.Rect().height, 10);
  // LRect lists left, top, right, bottom with y growing upward, so top is the larger value.
  EXPECT_EQ(rect.Qry_BoundRect(), (LRect{402, 5, 598, -5}));

  const DoorFixture open(10, seDoor::kHingeStart, 90);
  ASSERT_TRUE(open.door.Qry_LeafRect(rect));
  // Turned about (402, 5): the leaf stands along x = 407 from 5 to 201, 10 thick.
  const LRect box = rect.Qry_BoundRect();
  EXPECT_NEAR(box.left, 402, 1);
  EXPECT_NEAR(box.right, 412, 1);
  EXPECT_NEAR(box.bottom, 5, 1);
  EXPECT_NEAR(box.top, 201, 1);

  // Other leaf modes answer false and leave the closed leaf.
  const DoorFixture doorway(10, seDoor::kDoorway, 90);
  // rect still holds the open leaf from the call above, so the next check shows that the closed
  // leaf is written although the answer is false.
  EXPECT_FALSE(doorway.door.Qry_LeafRect(rect));
  EXPECT_EQ(rect.Qry_BoundRect(), (LRect{402, 5, 598, -5}));
}

TEST(DoorGeometry, TheSwingShowsFromFifteenDegrees) {
  struct Case {
    const char* name;
    std::int32_t mode, pos1, pos2;
    bool arc;
    std::uint8_t direction;
  };
  // The limit includes 15 itself and looks at the size of the angle; the sign sets the direction
  // in which the arc runs from the free end back to the closed place.
  const Case cases[] = {
      {"10 degrees: no arc", 1, 10, 0, false, 0},
      {"-14 degrees: no arc", 1, -14, 0, false, 0},
      {"15 degrees", 1, 15, 0, true, olArc::kClockwise},
      {"-15 degrees", 1, -15, 0, true, olArc::kCounterClockwise},
      {"end hinge, 90", 2, 0, 90, true, olArc::kClockwise},
      {"end hinge, 10", 2, 0, 10, false, 0},
      {"a doorway", 0, 90, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DoorFixture f(10, c.mode, c.pos1, c.pos2);
    olArc arc;
    ASSERT_EQ(f.door.Qry_SwingArc(arc, 20), c.arc);
    if (!c.arc) continue;
    EXPECT_EQ(arc.Qry_Direction(), c.direction);
    olLn hingeLine;
    SPoint hinge;
    f.door.Qry_HingeLine(hingeLine, hinge);
    EXPECT_EQ(arc.Qry_Centre(), hinge);
    olLn leaf;
    f.door.Qry_LeafLine(leaf);
    // The leaf line keeps its start and end when it turns, so the free end is the end point for a
    // start hinge and the start point for an end hinge.
    EXPECT_EQ(arc.Qry_StartPoint(), c.mode == 1 ? leaf.Qry_EndPoint() : leaf.Qry_StartPoint());
  }
  // At 90 degrees the arc runs from the free end to the closed free end moved 10 (half of h)
  // toward the open side.
  const DoorFixture f(10, seDoor::kHingeStart, 90);
  olArc arc;
  ASSERT_TRUE(f.door.Qry_SwingArc(arc, 20));
  EXPECT_EQ(arc.Qry_StartPoint(), SPoint(407, 201));
  EXPECT_EQ(arc.Qry_EndPoint(), SPoint(598, 10));
  // Seen from the hinge (402, 5) the two ends lie at (5, 196) and (196, 5), both sqrt(38441) =
  // 196.06 away, so one circle passes through them.
  EXPECT_EQ(arc.Qry_Radius(), 196);
}

TEST(DoorTexts, TheTooltipShowsTheOpenAngle) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 5465) return L"Open: %1\u00B0";
    return std::nullopt;
  });
  struct Case {
    std::int32_t mode, pos1, pos2;
    std::wstring want;
  };
  // The angle is shown without its sign. The text is empty for the doorway and when the angle that
  // the mode reads is 0, even if the other one is set, as in {1, 0, 30}.
  const Case cases[] = {
      {1, 45, 0, L"Open: 45\u00B0"},
      {1, -135, 0, L"Open: 135\u00B0"},
      {2, 0, -90, L"Open: 90\u00B0"},
      {1, 0, 0, L""},
      {1, 0, 30, L""},
      {0, 45, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.pos1 + c.pos2);
    const DoorFixture f(10, c.mode, c.pos1, c.pos2);
    EXPECT_EQ(f.door.Qry_TooltipText(nullptr, 0), c.want);
  }
  // The provider is static, so it would outlive this test and answer later ones. An ASSERT in the
  // loop above could return before this reset.
  fw::StringTable::SetProvider(nullptr);
}

TEST(DoorHits, ADoorwayIsHitNearItsClosedLeafAndAnOpenLeafAnywhereOnIt) {
  struct Case {
    const char* name;
    std::int32_t mode, pos1;
    std::uint16_t weight;
    SPoint point;
    bool hit;
  };
  // With no line weight a doorway is hit along its edges at y = 5 and -5, and a weight makes its
  // inside count too. The open leaf fills x 402 to 412 and y 5 to 201, so (430, 100) is 18 beside
  // it.
  const Case cases[] = {
      {"doorway: on the closed leaf's edge", 0, 0, 0, {500, 5}, true},
      {"doorway: inside the closed leaf, off its edges", 0, 0, 0, {500, 2}, false},
      {"doorway: inside a weighted element rect", 0, 0, 40, {500, 2}, true},
      {"doorway: off the opening", 0, 0, 0, {500, 30}, false},
      {"open leaf: inside it", 1, 90, 0, {407, 100}, true},
      {"open leaf: beside it", 1, 90, 0, {430, 100}, false},
      {"open leaf: the old closed place", 1, 90, 0, {500, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoorFixture f(10, c.mode, c.pos1);
    f.door.GetStyle().SetLineWeight(c.weight);
    EXPECT_EQ(f.door.Qry_HitOutline(c.point, 1.0), c.hit);
  }
  const DoorFixture f(10);
  EXPECT_EQ(f.door.Qry_Distance(SPoint(500, 0)), 0.0);
  // The distance is taken from the wall line; from the leaf's edge at y = 5 it would be 25.
  EXPECT_NEAR(f.door.Qry_Distance(SPoint(500, 30)), 30.0, 1.0);
}

TEST(DoorEdits, TheThicknessFollowsAScalingButNotARotation) {
  DoorFixture scaled(10);
  kMatrix twice(3, 3);
  twice.At(0, 0) = 2.0;
  twice.At(1, 1) = 2.0;
  twice.At(2, 2) = 1.0;
  scaled.door.Transform(twice);
  EXPECT_EQ(scaled.door.Qry_LeafThickness(), 20);
  EXPECT_EQ(scaled.door.Qry_Width(), 400.0);

  DoorFixture turned(10);
  kMatrix rotation(3, 3);
  rotation.SetRotationAbout(0.7, SPoint(50, 50));
  turned.door.Transform(rotation);
  EXPECT_EQ(turned.door.Qry_LeafThickness(), 10);

  DoorFixture halved(11);
  halved.door.GetStyle().SetLineWeight(40);
  halved.door.Scale(0.5);
  // Half of 11 is 5.5 and becomes 5, unlike the default thickness, where 16.67 went up to 17.
  EXPECT_EQ(halved.door.Qry_LeafThickness(), 5);
  EXPECT_EQ(halved.door.Qry_Width(), 100.0);
  // The wall line shrinks about the origin together with the door, so its end goes from 1000 to
  // 500.
  EXPECT_EQ(halved.door.Qry_LineCopy().Qry_EndPoint(), SPoint(500, 0));
  EXPECT_EQ(halved.door.GetStyle().LineWeightLu, 20);
}

}  // namespace
}  // namespace shapes_structures_door_test
