// The placed symbol's sizing: the dimension text, the limits of one dimension, SETDIMENSION's
// steps, line widths following the area, the label edge through a flip and a move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/TextRoutines.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"

namespace shapes_symbols_rsymb_size_test {
namespace {

// A hundred units are one metre at this scale.
kScale Metres() {
  kScale scale;
  scale.realUnit = kScale::kRealMetre;
  scale.divisor = 100;
  return scale;
}

// One 400 x 200 rectangle at (0, 0) (its bounds reach a unit further: a 402 x 202 frame).
std::unique_ptr<kRSymb> Box(std::int32_t memberWeight = 0) {
  auto member = std::make_unique<kCfWrap>(SPoint(0, 0), 400, 200);
  // A weight of 0 leaves the wrapper with its default line.
  if (memberWeight != 0) member->GetStyle().SetLineWeight(memberWeight);
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::move(member));
  return std::make_unique<kRSymb>(shapes);
}

// Reads one side as a whole number; a key missing from the text gives 0.
std::int32_t Dim(const kRSymb& symbol, const wchar_t* key) {
  return std::stoi(GetKeyedValue(symbol.Qry_DimensionText(), key, L"0"));
}

class RSymbSize : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
  kScale scale_ = Metres();
};

// The same "_width_" names different sides. For a symbol it is the frame's width, 402, but a
// vehicle lies along x, so that side is its "_length_" and "_width_" is the frame's height, 202.
// The class name counts in lower case too.
TEST_F(RSymbSize, TheDimensionTextNamesTheSidesOfSymbolsAndVehicles) {
  const std::unique_ptr<kRSymb> symbol = Box();
  EXPECT_EQ(symbol->Qry_DimensionText(), L"_height_=202;_width_=402;_rotation_=0.000000");
  symbol->SetProperty(kShape::kPropClass, L"unit");
  EXPECT_EQ(symbol->Qry_DimensionText(), L"_length_=402;_width_=202;_rotation_=0.000000");
}

// Zero and negative values are raised to the lower limit and not mirrored. The lower limit depends
// on the scale, 4 in metres at 100 and 10 in feet at 240, so 11 passes unchanged in the second.
// The upper limit itself is still accepted.
TEST_F(RSymbSize, OneDimensionIsCutToItsLimits) {
  kScale feet = scale_;
  feet.realUnit = kScale::kRealFoot;
  feet.divisor = 240;
  struct Case {
    std::int32_t value;
    const kScale* scale;
    std::int32_t expected;
  } cases[] = {
      {0, &scale_, 4},
      {-5, &scale_, 4},
      {3, &scale_, 4},
      {20000000, &scale_, 11430000},
      {11430000, &scale_, 11430000},
      {1000, &scale_, 1000},
      {0, &feet, 10},
      {11, &feet, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(kRSymb::ClampDimension(c.value, *c.scale), c.expected);
  }
}

// A returned pointer that is not null means the size was changed. The other side and the centre
// must stay exactly as they were.
TEST_F(RSymbSize, SetDimensionSizesOneSideWithinItsLimits) {
  struct Case {
    std::int32_t value;
    std::int32_t width;
  } cases[] = {{0, 4}, {-7, 4}, {804, 804}, {20000000, 11430000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::unique_ptr<kRSymb> symbol = Box();
    EXPECT_NE(symbol->SetDimension(L"_width_", c.value, scale_), nullptr);
    // The wrapper's one-unit margin is not scaled: repeated passes close in on the target.
    EXPECT_NEAR(Dim(*symbol, L"_width_"), c.width, 1 + c.width * 1e-5);
    EXPECT_EQ(Dim(*symbol, L"_height_"), 202);
    EXPECT_EQ(symbol->Frame().Rect().centre, SPoint(0, 0));
  }
}

// Angles go in as whole degrees and are kept in radians: 450 less a full turn is 90, or pi / 2.
// The value is the angle to reach, not one to add, so the first 0 turns the symbol back and the
// second finds nothing to do and returns null, as an unknown key does.
TEST_F(RSymbSize, RotationIsTakenModuloAFullTurnAndTheSameAngleChangesNothing) {
  const std::unique_ptr<kRSymb> symbol = Box();
  EXPECT_NE(symbol->SetDimension(L"_rotation_", 450, scale_), nullptr);
  EXPECT_NEAR(symbol->Frame().Rect().rotation, std::numbers::pi / 2, 1e-6);
  EXPECT_EQ(symbol->Frame().Rect().centre, SPoint(0, 0));
  EXPECT_NE(symbol->SetDimension(L"_rotation_", 0, scale_), nullptr);
  EXPECT_EQ(symbol->SetDimension(L"_rotation_", 0, scale_), nullptr);
  EXPECT_EQ(symbol->SetDimension(L"_colour_", 5, scale_), nullptr);
}

TEST_F(RSymbSize, ResizingATurnedSymbolKeepsItsRotationAndCentre) {
  const std::unique_ptr<kRSymb> symbol = Box();
  (void)symbol->SetDimension(L"_rotation_", 30, scale_);
  // The sizes are measured along the turned frame's own sides. The upright box around an 804 x 404
  // frame at 30 degrees would be about 898 wide. Turned corners are rounded to whole units, hence
  // the wider tolerances.
  symbol->SetSize(804, 404, scale_);
  EXPECT_NEAR(symbol->Frame().Rect().rotation, std::numbers::pi / 6, 1e-3);
  EXPECT_NEAR(symbol->Frame().Rect().width, 804, 4);
  EXPECT_NEAR(symbol->Frame().Rect().height, 404, 4);
  EXPECT_NEAR(symbol->Frame().Rect().centre.x, 0, 2);
  EXPECT_NEAR(symbol->Frame().Rect().centre.y, 0, 2);
}

// The length of a vehicle is the frame's width, so the frame's height must not move at all.
TEST_F(RSymbSize, AVehiclesLengthStretchesItAlongX) {
  const std::unique_ptr<kRSymb> symbol = Box();
  symbol->SetProperty(kShape::kPropClass, L"Unit");
  (void)symbol->SetDimension(L"_length_", 1000, scale_);
  EXPECT_NEAR(symbol->Frame().Rect().width, 1000, 2);
  EXPECT_EQ(symbol->Frame().Rect().height, 202);
}

// Line widths grow with the square root of the area. Both sides are doubled, so the area grows
// from 81204 to 324816, four times as much, and the weights double: 20 to 40 for the member and 10
// to 20 for the symbol.
TEST_F(RSymbSize, FourTimesTheAreaDoublesTheLineWidthsAndRecordsThem) {
  const std::unique_ptr<kRSymb> symbol = Box(20);
  symbol->GetStyle().SetLineWeight(10);
  // Called while the weights still have their first values, so that the memory can hold a width
  // from before the resize.
  symbol->InitLineWidthMemory(scale_);
  const kRect before = symbol->Frame().Rect();
  symbol->SetSize(before.width * 2, before.height * 2, scale_);
  const kShape& member = *symbol->Members().Members()[0];
  EXPECT_EQ(member.GetStyle().LineWeightLu, 40);
  EXPECT_EQ(member.Qry_Property(kRSymb::kPropLineWidth), L"0.200000");
  EXPECT_EQ(symbol->GetStyle().LineWeightLu, 20);
  const std::wstring memory = symbol->Qry_Property(kRSymb::kPropLineWidthMemory);
  // The text after the last comma is the newest width, and the eight characters after the first
  // comma are the earliest. The rest of the memory text is left open here.
  EXPECT_EQ(memory.substr(memory.rfind(L',') + 1), L"0.200000");
  EXPECT_EQ(memory.substr(memory.find(L',') + 1, 8), L"0.100000");
}

// With an old area of 0 there is no ratio to form, and a new area of 0 would bring the weight down
// to 0. In both cases the member keeps its 20.
TEST_F(RSymbSize, AnEmptyAreaKeepsTheLineWidths) {
  for (const auto& [oldArea, newArea] : {std::pair{0.0, 4.0}, {4.0, 0.0}, {0.0, 0.0}}) {
    const std::unique_ptr<kRSymb> symbol = Box(20);
    symbol->ScaleLineWidths(oldArea, newArea, scale_);
    EXPECT_EQ(symbol->Members().Members()[0]->GetStyle().LineWeightLu, 20);
  }
}

// The label edge follows the transform: after a mirror or a half turn it is the edge at the
// place the old edge's midpoint was carried to, whichever edge of the new frame that is.
TEST_F(RSymbSize, TheLabelEdgeFollowsTheTransformedEdge) {
  kMatrix halfTurn;
  halfTurn.SetRotationAbout(std::numbers::pi, SPoint(0, 0));
  // The axis is the line x = 0, so x changes its sign and y stays: the right edge's midpoint (201,
  // 0) lands at (-201, 0), and the top edge stays at (0, 101).
  const kMatrix mirror = kMatrix::MirrorAboutAxis(SPoint(0, -100), SPoint(0, 100), true);
  struct Case {
    const char* name;
    const kMatrix* m;
    std::uint8_t side;
    SPoint labelEdge;
  } cases[] = {
      {"mirrored, right", &mirror, kRSymb::kTextRight, SPoint(-201, 0)},
      {"mirrored, left", &mirror, kRSymb::kTextLeft, SPoint(201, 0)},
      {"mirrored, top", &mirror, kRSymb::kTextTop, SPoint(0, 101)},
      {"half turn, right", &halfTurn, kRSymb::kTextRight, SPoint(-201, 0)},
      {"half turn, bottom", &halfTurn, kRSymb::kTextBottom, SPoint(0, 101)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kRSymb> symbol = Box();
    symbol->SetTextPosition(c.side);
    symbol->Transform(*c.m);
    const kRect& frame = symbol->Frame().Rect();
    // The text position is used as an index to the two corners that end its edge: 0 stands for
    // corners 3 and 0, and 3 for corners 0 and 1. The midpoint is compared and not the position's
    // number, since a transform may also change which corner comes first.
    const int from[4] = {3, 2, 1, 0};
    const int to[4] = {0, 3, 2, 1};
    const int p = symbol->TextPosition();
    // Positions from 4 up name no edge and would read past the two arrays.
    ASSERT_LT(p, 4);
    EXPECT_NEAR((frame.corners[from[p]].x + frame.corners[to[p]].x) / 2, c.labelEdge.x, 1);
    EXPECT_NEAR((frame.corners[from[p]].y + frame.corners[to[p]].y) / 2, c.labelEdge.y, 1);
  }
}

// A linear gradient starts, seen from the frame's centre, in the direction the transform carried
// its start to: the frame's left side turned by the fill's angle.
TEST_F(RSymbSize, ALinearGradientFollowsTheTransform) {
  kMatrix quarterTurn;
  quarterTurn.SetRotationAbout(std::numbers::pi / 2, SPoint(0, 0));
  const kMatrix mirrorX = kMatrix::MirrorAboutAxis(SPoint(0, -100), SPoint(0, 100), true);
  const kMatrix mirrorY = kMatrix::MirrorAboutAxis(SPoint(-100, 0), SPoint(100, 0), false);
  struct Case {
    const char* name;
    const kMatrix* m;
    double angleBefore;
    double dx;
    double dy;
  } cases[] = {{"quarter turn", &quarterTurn, 0.0, 0.0, -1.0},
               {"mirrored across x", &mirrorX, 0.0, 1.0, 0.0},
               {"turned gradient mirrored across y", &mirrorY, std::numbers::pi / 2, 0.0, 1.0},
               {"turned gradient, quarter turn", &quarterTurn, std::numbers::pi / 2, 1.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kRSymb> symbol = Box();
    symbol->GetStyle().SetFillRgb(0x0000FF, ksFill::kSolid, 0);
    ksFill* fill = symbol->GetStyle().Qry_Fill();
    fill->Pattern = ksFill::kBlendLinear;
    fill->SetFillRotation(c.angleBefore);
    symbol->Transform(*c.m);
    // Read after the transform, because the corners already hold the frame's own turn and the
    // fill's angle is added to it. A fill that simply kept or repeated the transform's angle would
    // show up as a wrong direction.
    const kRect& frame = symbol->Frame().Rect();
    SPoint start((frame.corners[0].x + frame.corners[1].x) / 2,
                 (frame.corners[0].y + frame.corners[1].y) / 2);
    start.RotateAbout(fill->Qry_FillRotation(), frame.centre);
    const double x = start.x - frame.centre.x;
    const double y = start.y - frame.centre.y;
    // Dividing by the distance leaves the direction alone, so one tolerance serves each case; the
    // check below keeps the division away from 0.
    const double length = std::hypot(x, y);
    ASSERT_GT(length, 0.0);
    EXPECT_NEAR(x / length, c.dx, 0.02);
    EXPECT_NEAR(y / length, c.dy, 0.02);
  }
}

// The display copy of a nested symbol carries its gradient through the enclosing matrix.
TEST_F(RSymbSize, ANestedSymbolsGradientFollowsTheEnclosingMatrix) {
  std::unique_ptr<kRSymb> nested = Box();
  nested->GetStyle().SetFillRgb(0x0000FF, ksFill::kSolid, 0);
  nested->GetStyle().Qry_Fill()->Pattern = ksFill::kBlendLinear;
  nested->GetStyle().Qry_Fill()->SetFillRotation(std::numbers::pi / 2);
  // The outer symbol owns the nested one from here on, and the mirror is applied to the outer one
  // alone. The nested gradient can follow only through the copy made for display.
  kRSymb outer(std::move(nested));
  outer.Transform(kMatrix::MirrorAboutAxis(SPoint(-100, 0), SPoint(100, 0), false));
  const auto* shown = dynamic_cast<const kRSymb*>(outer.DisplayShapes().Members()[0].get());
  ASSERT_NE(shown, nullptr);
  const kRect& frame = shown->Frame().Rect();
  SPoint start((frame.corners[0].x + frame.corners[1].x) / 2,
               (frame.corners[0].y + frame.corners[1].y) / 2);
  start.RotateAbout(shown->GetStyle().Qry_Fill()->Qry_FillRotation(), frame.centre);
  // The start was below the centre; mirrored across x it is above.
  EXPECT_NEAR(start.x, frame.centre.x, 3);
  // The turned start lies about 201 from the centre, so 50 clearly tells above from below without
  // relying on rounding.
  EXPECT_GT(start.y, frame.centre.y + 50);
}

// A symbol without members starts with a matrix of one row. Offset, RotateAbout and Scale must
// each first make it a 3 x 3 identity, or there would be no third row to take the translation. The
// 1.0 at (0, 0) shows that the rest of the identity is there.
TEST_F(RSymbSize, AnEmptySymbolIsMovedTurnedAndScaledFromTheIdentity) {
  kRSymb symbol;
  ASSERT_EQ(symbol.GetMatrix().Rows(), 1u);
  symbol.Offset(10, 20);
  EXPECT_EQ(symbol.GetMatrix().Rows(), 3u);
  EXPECT_EQ(symbol.GetMatrix().At(2, 0), 10.0);
  EXPECT_EQ(symbol.GetMatrix().At(0, 0), 1.0);
  kRSymb turned;
  turned.RotateAbout(1.0, SPoint(5, 5));
  EXPECT_EQ(turned.GetMatrix().Rows(), 3u);
  kRSymb scaled;
  scaled.Scale(2.0);
  EXPECT_EQ(scaled.GetMatrix().At(0, 0), 2.0);
}

// The translation stands in the third row of the matrix. Frame, display copies and matrix are
// moved together, and the frame worked out afresh at the end must agree with the moved one.
TEST_F(RSymbSize, OffsetMovesMatrixCopiesAndFrame) {
  const std::unique_ptr<kRSymb> symbol = Box();
  symbol->Offset(300, -50);
  EXPECT_EQ(symbol->Frame().Rect().centre, SPoint(300, -50));
  EXPECT_EQ(symbol->DisplayShapes().Members()[0]->Qry_Center(), SPoint(300, -50));
  EXPECT_EQ(symbol->GetMatrix().At(2, 0), 300.0);
  symbol->RecalcFrame();
  EXPECT_EQ(symbol->Frame().Rect().centre, SPoint(300, -50));
}

}  // namespace
}  // namespace shapes_symbols_rsymb_size_test

namespace shapes_symbols_rsymb_size_test {
namespace {

// Articulated symbols: the frame, matrix, text side and display copies of a symbol.
std::string HeldText(const kRSymb& symbol) {
  const kRect& frame = symbol.Frame().Rect();
  std::string text = "side " + std::to_string(symbol.TextPosition()) + " frame";
  for (const SPoint& corner : frame.corners)
    text += " " + std::to_string(corner.x) + "," + std::to_string(corner.y);
  char value[32];
  for (std::uint64_t row = 0; row < 3; ++row) {
    for (std::uint64_t col = 0; col < 3; ++col) {
      // Seventeen significant digits tell any two different doubles apart, so even a difference in
      // the last bit fails the comparison. The longest such number with its leading blank takes 25
      // characters and fits the buffer.
      std::snprintf(value, sizeof value, " %.17g", symbol.GetMatrix().At(row, col));
      text += value;
    }
  }
  for (const auto& shape : symbol.DisplayShapes().Members()) {
    const LRect box = shape->Qry_BoundRect();
    text += " [" + std::to_string(box.left) + "," + std::to_string(box.top) + "," +
            std::to_string(box.right) + "," + std::to_string(box.bottom) + " w" +
            std::to_string(shape->GetStyle().LineWeightLu) + "]";
  }
  return text;
}

// The same steps run on two equal symbols, one of them between HoldDisplay and ReleaseDisplay. No
// tolerance is allowed, so the held symbol has to reach the very same corners, matrix, bounds and
// line weights after its release.
TEST(RSymbHeldDisplay, AHeldSymbolEndsAsTheSameSymbolBuiltAtEveryStep) {
  kStyle parent;
  parent.SetLineWeight(12);
  kMatrix place;
  place.SetTranslation(1000, 500);
  // This is the point the first two cases move the symbol's origin to, so they turn it about that
  // origin. The others start at (0, 0) and swing round a distant point, which also changes their
  // place.
  const SPoint pivot(1000, 500);
  struct Case {
    const char* name;
    std::uint8_t side;
    std::function<void(kRSymb&)> steps;
  } cases[] = {
      {"placed, styled, turned", kRSymb::kTextVehicle,
       [&](kRSymb& s) {
         s.Transform(place);
         s.InheritStyle(&parent);
         s.RotateAbout(0.7, pivot);
       }},
      {"text above, turned past a quarter", kRSymb::kTextTop,
       [&](kRSymb& s) {
         s.Transform(place);
         s.InheritStyle(&parent);
         // 2.0 radians are about 115 degrees, so the edge that was on top has gone past the side.
         s.RotateAbout(2.0, pivot);
       }},
      {"moved last", kRSymb::kTextVehicle,
       [&](kRSymb& s) {
         s.RotateAbout(0.4, pivot);
         s.Offset(13, -7);
         s.Offset(-2, 5);
       }},
      {"moved, then turned", kRSymb::kTextVehicle,
       [&](kRSymb& s) {
         s.Offset(13, -7);
         s.RotateAbout(-0.9, pivot);
       }},
      {"moved with the text beside, then turned", kRSymb::kTextLeft,
       [&](kRSymb& s) {
         s.RotateAbout(0.3, pivot);
         s.Offset(21, 4);
         // With the first turn this makes 2.2 radians, about 126 degrees, with a move before and
         // after it.
         s.RotateAbout(1.9, pivot);
         s.Offset(-3, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds a new symbol at each call, so the two share no members.
    const auto make = [&] {
      std::vector<std::unique_ptr<kShape>> members;
      members.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 400, 200));
      // The second member sits off to one side, which makes the symbol lopsided: a turn about the
      // wrong point or in the wrong order changes the boxes.
      members.push_back(std::make_unique<kCfWrap>(SPoint(300, 150), 120, 90));
      auto symbol = std::make_unique<kRSymb>(members);
      symbol->SetTextPosition(c.side);
      return symbol;
    };
    const std::unique_ptr<kRSymb> built = make();
    const std::unique_ptr<kRSymb> held = make();
    c.steps(*built);
    held->HoldDisplay();
    c.steps(*held);
    held->ReleaseDisplay();
    EXPECT_EQ(HeldText(*held), HeldText(*built));
  }
}

}  // namespace
}  // namespace shapes_symbols_rsymb_size_test
