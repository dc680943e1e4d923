// The wall's and the opening's geometry and commands: side lines, outline with its corner
// extensions, rect, bounds, hits, the property bar, clones; the opening's placement, segment,
// rect and transforms; "LINEWIDTH" clamped to one inch and ten feet of the drawing's real unit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "support/ObjectRecord.h"
#include "support/SPointPrint.h"

namespace shapes_structures_wall_test {
namespace {

std::unique_ptr<seWall> Wall(const SPoint& a, const SPoint& b, int thickness) {
  auto wall = std::make_unique<seWall>(a, b);
  wall->GetStyle().SetLineWeight(thickness);
  return wall;
}

TEST(Wall, SideLinesAreTheBaseLineOffsetByHalfTheThickness) {
  struct Case {
    const char* name;
    SPoint a, b;
    int thickness;
    bool noLine;
    SPoint left0, left1, right0, right1;
  };
  // The left side is offset by half the thickness along the direction turned a quarter
  // counter-clockwise. For the 3-4-5 wall the direction is (0.6, 0.8), its left normal (-0.8,
  // 0.6), and times 50 that gives (-40, 30); the right side gets the opposite. The half is rounded
  // down: 41 gives 20 and 1 gives 0. Equal ends have no direction, so both sides fall on the point
  // itself.
  const Case cases[] = {
      {"horizontal", {0, 0}, {1000, 0}, 40, false, {0, 20}, {1000, 20}, {0, -20}, {1000, -20}},
      {"odd thickness halves down",
       {0, 0},
       {1000, 0},
       41,
       false,
       {0, 20},
       {1000, 20},
       {0, -20},
       {1000, -20}},
      {"going down, left is +x",
       {0, 0},
       {0, -500},
       10,
       false,
       {5, 0},
       {5, -500},
       {-5, 0},
       {-5, -500}},
      {"slanted 3-4-5",
       {0, 0},
       {300, 400},
       100,
       false,
       {-40, 30},
       {260, 430},
       {40, -30},
       {340, 370}},
      {"thickness 1 has no half",
       {0, 0},
       {1000, 0},
       1,
       false,
       {0, 0},
       {1000, 0},
       {0, 0},
       {1000, 0}},
      {"no line colour: thickness 0",
       {0, 0},
       {1000, 0},
       40,
       true,
       {0, 0},
       {1000, 0},
       {0, 0},
       {1000, 0}},
      {"start equals end", {7, 7}, {7, 7}, 40, false, {7, 7}, {7, 7}, {7, 7}, {7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wall = Wall(c.a, c.b, c.thickness);
    // A colour of none set on the wall itself takes the thickness down to 0, though the line
    // weight is still 40.
    if (c.noLine) wall->GetStyle().SetLineColorRgb(viColor::kNone, 0);
    EXPECT_EQ(wall->Qry_Thickness(), c.noLine ? 0 : c.thickness);
    olLn left;
    olLn right;
    wall->Qry_SideLines(left, right);
    EXPECT_EQ(left.Qry_StartPoint(), c.left0);
    EXPECT_EQ(left.Qry_EndPoint(), c.left1);
    EXPECT_EQ(right.Qry_StartPoint(), c.right0);
    EXPECT_EQ(right.Qry_EndPoint(), c.right1);
  }
}

TEST(Wall, TheOutlineLengthensEachSideByItsExtensions) {
  struct Case {
    const char* name;
    SPoint a, b;
    const wchar_t* startN;
    const wchar_t* stopN;
    const wchar_t* startO;
    const wchar_t* stopO;
    // Order of the corners: left start, left end, right end, right start, so the four points run
    // round the band.
    std::array<SPoint, 4> corners;
  };
  // The N extensions move the ends of the left side and the O extensions those of the right,
  // outward along the wall. With 20.5 the right end reaches 1020.5 and becomes 1020, as the half
  // goes toward zero, while 7.6 puts the right start at -7.6, rounded to -8. The texts are read as
  // numbers, exponent included: 1e1 is 10, and abc counts as 0.
  const Case cases[] = {
      {"no extensions",
       {0, 0},
       {1000, 0},
       L"",
       L"",
       L"",
       L"",
       {{{0, 20}, {1000, 20}, {1000, -20}, {0, -20}}}},
      {"left start and right end; halves go toward zero",
       {0, 0},
       {1000, 0},
       L"10",
       L"",
       L"",
       L"20.5",
       {{{-10, 20}, {1000, 20}, {1020, -20}, {0, -20}}}},
      {"all four, a text without digits moves nothing",
       {0, 0},
       {0, 1000},
       L"5.000",
       L"abc",
       L"7.6",
       L"1e1",
       {{{-20, -5}, {-20, 1000}, {20, 1010}, {20, -8}}}},
      {"a wall of no length is never extended",
       {50, 50},
       {50, 50},
       L"10",
       L"10",
       L"10",
       L"10",
       {{{50, 50}, {50, 50}, {50, 50}, {50, 50}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto wall = Wall(c.a, c.b, 40);
    wall->SetProperty(seWall::kPropExtStartN, c.startN);
    wall->SetProperty(seWall::kPropExtStopN, c.stopN);
    wall->SetProperty(seWall::kPropExtStartO, c.startO);
    wall->SetProperty(seWall::kPropExtStopO, c.stopO);
    const std::array<SPoint, 4> corners = wall->Qry_Outline();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(corners[i], c.corners[i]) << "corner " << i;
    const LRect box = wall->Qry_BoundRect();
    for (const SPoint& corner : c.corners) {
      EXPECT_TRUE(corner.x >= box.left && corner.x <= box.right && corner.y >= box.bottom &&
                  corner.y <= box.top);
    }
  }
}

TEST(Wall, TheOutlineFollowsTheWorkingLine) {
  auto wall = Wall({0, 0}, {1000, 0}, 40);
  // The base line stays horizontal. An outline taken from it would give (0, 20) as the first
  // corner instead of (-20, 0).
  wall->SetWorkingLine(olLn(SPoint(0, 0), SPoint(0, 1000)));
  const std::array<SPoint, 4> corners = wall->Qry_Outline();
  EXPECT_EQ(corners[0], SPoint(-20, 0));
  EXPECT_EQ(corners[2], SPoint(20, 1000));
  EXPECT_EQ(wall->Qry_BoundRect(), (LRect{-20, 1000, 20, 0}));
}

TEST(Wall, TheRectLiesAlongTheWorkingLine) {
  // The odd length puts the middle at 500.5, which goes to 500; below, 49.5 goes to 49. The rect's
  // width is the line's length and its height the thickness.
  auto wall = Wall({0, 0}, {1001, 0}, 40);
  cfRect rect = wall->Qry_Rect();
  EXPECT_EQ(rect.Rect().centre, SPoint(500, 0));
  EXPECT_EQ(rect.Rect().width, 1001);
  EXPECT_EQ(rect.Rect().height, 40);
  // A line along +x reports a full turn rather than 0, so code that compares rotations must expect
  // that value.
  EXPECT_DOUBLE_EQ(rect.Rect().rotation, kFullTurn);
  wall->SetWorkingLine(olLn(SPoint(0, 0), SPoint(0, 99)));
  rect = wall->Qry_Rect();
  EXPECT_EQ(rect.Rect().centre, SPoint(0, 49));
  EXPECT_EQ(rect.Rect().width, 99);
  EXPECT_NEAR(rect.Rect().rotation, std::numbers::pi / 2, 1e-7);
}

TEST(Wall, HitsAndDistancesCountHalfTheThickness) {
  auto wall = Wall({0, 0}, {1000, 0}, 40);
  // The distance is measured from the band's edge: 50 from the line less half of 40 leaves 30.
  // Inside the band it stops at 0 and does not turn negative.
  EXPECT_DOUBLE_EQ(wall->Qry_Distance(SPoint(500, 50)), 30.0);
  EXPECT_DOUBLE_EQ(wall->Qry_Distance(SPoint(500, 10)), 0.0);
  EXPECT_TRUE(wall->Qry_HitOutline(SPoint(500, 15), 0.0));
  EXPECT_FALSE(wall->Qry_HitOutline(SPoint(500, 40), 5.0));
  EXPECT_TRUE(wall->Qry_HitOutline(SPoint(500, 40), 40.0));
  // The working line is tested, not the base line.
  wall->SetWorkingLine(olLn(SPoint(0, 500), SPoint(1000, 500)));
  EXPECT_FALSE(wall->Qry_HitOutline(SPoint(500, 0), 0.0));
  EXPECT_TRUE(wall->Qry_HitOutline(SPoint(500, 510), 0.0));
}

TEST(Wall, ThePropertyBarOffersTheExtensionsAndTheEndBitsOnly) {
  seWall wall(SPoint(0, 0), SPoint(10, 0));
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  wall.Qry_PropBarIds(L"", ids, options);
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{33, 34, 35, 36, 37, 38}));
  // An option pairs 11 in the upper 32 bits with a single bit, 1 or 2, in the lower. The vectors
  // are compared whole, so order counts and an extra entry fails.
  EXPECT_EQ(options, (std::vector<std::uint64_t>{(std::uint64_t{11} << 32) | 1,
                                                 (std::uint64_t{11} << 32) | 2}));
  EXPECT_EQ(wall.Qry_PropDlgId(), 1163u);
}

TEST(Wall, GeometryEditsMoveBothLinesAndScaleTheThickness) {
  auto wall = Wall({0, 0}, {100, 0}, 10);
  wall->SetWorkingLine(olLn(SPoint(0, 10), SPoint(100, 10)));
  // The numbers build on one another. After the shift the base line ends at (105, -5), and scaling
  // by 2 about the origin takes it to (210, -10). The quarter turn maps (x, y) to (-y, x), giving
  // (10, 210), and the translation ends at (11, 212). The working line starts 10 higher and goes
  // through the same steps.
  wall->Offset(5, -5);
  EXPECT_EQ(wall->Qry_BaseLine().Qry_StartPoint(), SPoint(5, -5));
  EXPECT_EQ(wall->Qry_WorkingLine().Qry_StartPoint(), SPoint(5, 5));
  wall->Scale(2.0);
  EXPECT_EQ(wall->Qry_Thickness(), 20);
  EXPECT_EQ(wall->Qry_BaseLine().Qry_EndPoint(), SPoint(210, -10));
  EXPECT_EQ(wall->Qry_WorkingLine().Qry_EndPoint(), SPoint(210, 10));
  wall->RotateAbout(std::numbers::pi / 2, SPoint(0, 0));
  EXPECT_EQ(wall->Qry_BaseLine().Qry_EndPoint(), SPoint(10, 210));
  EXPECT_EQ(wall->Qry_WorkingLine().Qry_EndPoint(), SPoint(-10, 210));
  kMatrix shift;
  shift.SetTranslation(1, 2);
  wall->Transform(shift);
  EXPECT_EQ(wall->Qry_BaseLine().Qry_EndPoint(), SPoint(11, 212));
  EXPECT_EQ(wall->Qry_WorkingLine().Qry_EndPoint(), SPoint(-9, 212));
}

TEST(Wall, AClonesRecordEqualsTheOriginals) {
  RegisterShapeClasses();
  auto wall = Wall({0, 0}, {100, 0}, 10);
  wall->SetWorkingLine(olLn(SPoint(3, 3), SPoint(90, 9)));
  wall->SetFlag(seWall::kFlagWord, seWall::kFlagEndJoined, true);
  wall->SetProperty(seWall::kPropExtStopN, L"4.000");
  const std::unique_ptr<kShape> clone = wall->Clone(nullptr);
  ASSERT_NE(dynamic_cast<seWall*>(clone.get()), nullptr);
  EXPECT_EQ(test::WriteObjectRecord(*clone), test::WriteObjectRecord(*wall));
}

// ---- Openings ----

TEST(WallElement, SetPositionKeepsTheOpeningInsideItsWall) {
  struct Case {
    const char* name;
    std::int32_t length;
    double width;
    double fraction;
    double want;
  };
  // The position is the opening's centre as a fraction of the length, kept half a width from both
  // ends: 200 on 1000 allows 0.1 to 0.9. At equal width the range shrinks to 0.5, and a wider
  // opening is centred too. A length of 0 gives no such fraction, so the bounds become 0 and 1.
  const Case cases[] = {
      {"inside", 1000, 200, 0.5, 0.5},
      {"clamped at the start", 1000, 200, 0.05, 0.1},
      {"clamped at the end", 1000, 200, 0.95, 0.9},
      {"below 0", 1000, 200, -3.0, 0.1},
      {"exactly as wide as the wall", 1000, 1000, 0.2, 0.5},
      {"wider than the wall", 1000, 1200, 0.1, 0.5},
      {"wider than the wall, any fraction", 1000, 5000, 0.99, 0.5},
      {"a wall of length 0 keeps 0", 0, 200, 0.0, 0.0},
      {"a wall of length 0 keeps 1", 0, 200, 1.0, 1.0},
      {"a wall of length 0 keeps 0.3", 0, 200, 0.3, 0.3},
      {"a wall of length 0 clamps to 0 and 1", 0, 200, -0.5, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seWallElement opening(1, olLn(SPoint(0, 0), SPoint(c.length, 0)), 0.0, c.width);
    opening.SetPosition(c.fraction);
    EXPECT_DOUBLE_EQ(opening.Qry_Position(), c.want);
  }
}

TEST(WallElement, TheSegmentRunsAlongTheLineCopy) {
  seWallElement opening(1, olLn(SPoint(0, 0), SPoint(0, 1000)), 0.25, 100.0);
  const auto [from, to] = opening.Qry_SpanAlongWall(1000.0);
  EXPECT_DOUBLE_EQ(from, 200.0);
  EXPECT_DOUBLE_EQ(to, 300.0);
  const olLn segment = opening.Qry_Segment();
  EXPECT_EQ(segment.Qry_StartPoint(), SPoint(0, 200));
  EXPECT_EQ(segment.Qry_EndPoint(), SPoint(0, 300));
  // The length is the argument's, not the line copy's: the centre is 0.25 * 400 = 100, less and
  // plus half the width. The width is absolute and does not shrink with the wall.
  const auto [near, far] = opening.Qry_SpanAlongWall(400.0);
  EXPECT_DOUBLE_EQ(near, 50.0);
  EXPECT_DOUBLE_EQ(far, 150.0);
}

TEST(WallElement, TheOpeningRectGrowsByDevicePixels) {
  fw::ImageBuffer image(10, 10);
  auto device = fw::DeviceContext::ForImage(image, 96);
  const kScale scale;
  SDC dc(*device, scale, 1);
  dc.luPerPixel = 2.5;  // 3 logical units to the pixel, rounded up
  seWallElement opening(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, 100.4);
  opening.GetStyle().SetLineWeight(6);
  const cfRect rect = opening.Qry_OpeningRect(dc, 2);
  EXPECT_EQ(rect.Rect().centre, SPoint(500, 0));
  // Two pixels of 3 units on both sides add 12 to the width and to the height. The width 100.4
  // itself is rounded up to 101.
  EXPECT_EQ(rect.Rect().width, 12 + 101);
  EXPECT_EQ(rect.Rect().height, 12 + 6);
  EXPECT_DOUBLE_EQ(rect.Rect().rotation, kFullTurn);
  EXPECT_EQ(opening.Qry_OpeningRect(dc, 0).Rect().height, 6);
}

TEST(WallElement, TakeWallCopiesTheColourAndTheWorkingLine) {
  seWall wall(SPoint(0, 0), SPoint(100, 0));
  wall.SetWorkingLine(olLn(SPoint(0, 5), SPoint(100, 5)));
  wall.GetStyle().SetLineColorRgb(0x0000FF, 0);
  seWallElement opening;
  EXPECT_EQ(opening.Qry_Color().Color, viColor::kNone);
  opening.TakeWall(wall);
  EXPECT_EQ(opening.Qry_Color().Color, 0x0000FF);
  EXPECT_EQ(opening.Qry_LineCopy().Qry_StartPoint(), SPoint(0, 5));
  // A wall without a line colour gives none.
  seWall plain(SPoint(0, 0), SPoint(1, 0));
  // The opening is still red from the first wall, so this call has to overwrite the colour and not
  // skip it.
  opening.TakeWall(plain);
  EXPECT_EQ(opening.Qry_Color().Color, viColor::kNone);
}

TEST(WallElement, TransformsChangeTheWidthAndTheLineCopyButNotThePosition) {
  seWallElement opening(1, olLn(SPoint(0, 0), SPoint(100, 0)), 0.3, 10.4);
  kMatrix doubled(3, 3);
  doubled.At(0, 0) = 2.0;
  doubled.At(1, 1) = 2.0;
  doubled.At(2, 2) = 1.0;
  doubled.At(2, 0) = 7.0;
  opening.Transform(doubled);
  // The width goes through the matrix as a vector of whole units: 10.4 becomes (10, 0), so the
  // result is 20 and not 20.8.
  EXPECT_DOUBLE_EQ(opening.Qry_Width(), 20.0);  // (10, 0) doubled; the shift cancels
  EXPECT_EQ(opening.Qry_LineCopy().Qry_EndPoint(), SPoint(207, 0));
  opening.Scale(1.5);
  EXPECT_DOUBLE_EQ(opening.Qry_Width(), 30.0);
  olLn expected(opening.Qry_LineCopy());
  opening.Offset(1, 1);
  opening.RotateAbout(std::numbers::pi, SPoint(0, 0));
  expected.Offset(1, 1);
  expected.RotateAbout(std::numbers::pi, SPoint(0, 0));
  EXPECT_DOUBLE_EQ(opening.Qry_Width(), 30.0);
  EXPECT_DOUBLE_EQ(opening.Qry_Position(), 0.3);
  EXPECT_EQ(opening.Qry_LineCopy().Qry_StartPoint(), expected.Qry_StartPoint());
  EXPECT_EQ(opening.Qry_LineCopy().Qry_EndPoint(), expected.Qry_EndPoint());
  // If the line's Offset and RotateAbout did nothing, the two lines could still be equal; the far
  // negative x shows that the half turn took place.
  EXPECT_LT(expected.Qry_EndPoint().x, -300);
}

// ---- "LINEWIDTH" ----

class WallCommandTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  WallCommandTest() : ShapeEditorTest(1, 1) {}
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
  }
  // The layer takes the wall over; the returned pointer is borrowed and is null when the lookup
  // fails. id_ holds the latest wall, so a second call redirects Attrib and later lookups.
  seWall* AddWall() {
    id_ = layer_->AddShape(Wall({0, 0}, {1000, 0}, 40), 0);
    kShape* shape = nullptr;
    return layer_->Manager().Lookup(id_, shape) ? dynamic_cast<seWall*>(shape) : nullptr;
  }
  // The word on the wall as one action.
  void Attrib(seWall& wall, const wchar_t* word, std::int32_t number) {
    // The path comes from id_, so the wall passed in must be the one added last. Exec_shapeAttrib
    // fills the machine and RunAction takes it over, which makes the change one undo step.
    event_shapeAttrib event(&context_, word, L"", L"", L"", number, 0, nullptr);
    auto machine = Machine();
    machine->PushPath(id_);
    wall.Exec_shapeAttrib(event, *machine);
    drawing_->RunAction(std::move(machine), context_);
  }
  std::int32_t id_ = 0;
};

TEST_F(WallCommandTest, LineWidthIsClampedToOneInchAndTenFeet) {
  struct Case {
    const char* name;
    std::int32_t realUnit;
    std::int16_t divisor;
    std::int32_t requested;
    std::uint16_t want;
  };
  // The divisor is the number of drawing units to one real unit, so one inch is 100 / 12 = 8.33
  // units in feet and 0.0254 * 100 = 2.54 in metres. Ten feet are 3.048 metres, hence 304.8. Both
  // limits are rounded to the nearest unit, an exact half down as 63.5 shows, so the lower one can
  // lie slightly below a true inch.
  const Case cases[] = {
      {"feet: 1 in is 8.33 units", kScale::kRealFoot, 100, 2, 8},
      {"feet: 10 ft", kScale::kRealFoot, 100, 5000, 1000},
      {"feet: inside", kScale::kRealFoot, 100, 300, 300},
      {"metres: 2.54 units go up to 3", kScale::kRealMetre, 100, 1, 3},
      {"metres: 304.8 units go up to 305", kScale::kRealMetre, 100, 400, 305},
      {"metres: inside", kScale::kRealMetre, 100, 100, 100},
      {"metres: 25.4 units go down to 25", kScale::kRealMetre, 1000, 10, 25},
      {"metres: 3048 units", kScale::kRealMetre, 1000, 9000, 3048},
      {"inches: exactly the divisor", kScale::kRealInch, 16, 1, 16},
      {"inches: 120 in", kScale::kRealInch, 16, 3000, 1920},
      {"centimetres: 63.5 units go down to 63", kScale::kRealCentimetre, 25, 0, 63},
      {"centimetres: 7620 units", kScale::kRealCentimetre, 25, 8000, 7620},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdc_->scale = kScale(kScale::kPaperInch, c.realUnit, 10.0, c.divisor);
    seWall* wall = AddWall();
    ASSERT_NE(wall, nullptr);
    Attrib(*wall, L"LINEWIDTH", c.requested);
    EXPECT_EQ(wall->GetStyle().LineWeightLu, c.want);
    EXPECT_NE(wall->GetStyle().IncludeBits & kStyle::kIncludeLineWeight, 0);
  }
}

TEST_F(WallCommandTest, TheClampedWidthIsUndoneWithTheCommand) {
  sdc_->scale = kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, 100);
  seWall* wall = AddWall();
  ASSERT_NE(wall, nullptr);
  // The request of 1 is below the limit of 2.54, rounded to 3. A single undo must bring back 40,
  // so the clamp may not form an action of its own.
  Attrib(*wall, L"LINEWIDTH", 1);
  EXPECT_EQ(wall->GetStyle().LineWeightLu, 3);
  drawing_->History().Undo(context_);
  kShape* shape = nullptr;
  ASSERT_TRUE(layer_->Manager().Lookup(id_, shape));
  EXPECT_EQ(shape->GetStyle().LineWeightLu, 40);
}

TEST_F(WallCommandTest, OtherWordsAreNotClamped) {
  sdc_->scale = kScale(kScale::kPaperInch, kScale::kRealMetre, 10.0, 100);
  seWall* wall = AddWall();
  ASSERT_NE(wall, nullptr);
  // Set directly on the style, past the command, so the weight of 1 is below the limit of 3 when
  // LINECOLOR runs. A clamp applied to that word would raise it.
  wall->GetStyle().SetLineWeight(1);
  Attrib(*wall, L"LINECOLOR", 0x00FF00);
  EXPECT_EQ(wall->GetStyle().LineWeightLu, 1);
}

}  // namespace
}  // namespace shapes_structures_wall_test
