// The rectangle family: corners, rotation rules, handles and handle drags, creation drags,
// transforms, conversions, texts and the stored records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/ConversionContext.h"
#include "model/cmd/Event.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/figure/FigureTestTools.h"
#include "model/geom/Matrix.h"
#include "model/ModelClasses.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/RiraTracker.h"
#include "support/Bytes.h"
#include "support/SPointPrint.h"

namespace model_figure_rect_test {
namespace {

using test::Bytes;

// Copies the fixed set of four corners into a vector, so that one EXPECT_EQ compares them all and
// prints both lists on failure. Order matters in each comparison: for an upright rectangle corner
// 0 is the top left, followed by bottom left, bottom right and top right, with y growing upwards.
std::vector<SPoint> Corners(const cfRect& rect) {
  return {rect.Rect().corners.begin(), rect.Rect().corners.end()};
}

// ---- Corners ----

TEST(cfRectCorners, HalvesTruncateAndTheBoxHoldsTheCorners) {
  // The box lists left, top, right, bottom, and top is the larger number because y grows upwards.
  // Each half extent is cut to a whole number before it is added to the centre: 5 x 3 gives halves
  // 2 and 1, so the corners span only 4 x 2 units.
  struct Case {
    std::int32_t width, height;
    std::vector<SPoint> corners;
    LRect box;
  } cases[] = {
      {1440, 720, {{-720, 360}, {-720, -360}, {720, -360}, {720, 360}}, {-720, 360, 720, -360}},
      {5, 3, {{-2, 1}, {-2, -1}, {2, -1}, {2, 1}}, {-2, 1, 2, -1}},
  };
  for (const Case& c : cases) {
    const cfRect rect(SPoint(0, 0), c.width, c.height, 0.0);
    EXPECT_EQ(Corners(rect), c.corners) << c.width << " x " << c.height;
    EXPECT_EQ(rect.Qry_BoundRect(), c.box) << c.width << " x " << c.height;
  }
}

TEST(cfRectCorners, FactoryRectangleIsEmptyUntilLoaded) {
  RegisterModelClasses();
  std::unique_ptr<fw::Serializable> object(cfRect::StaticClass().create());
  const auto* rect = dynamic_cast<const cfRect*>(object.get());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->Qry_CenterPoint(), SPoint(0, 0));
  EXPECT_EQ(rect->Qry_Width(), 0);
  EXPECT_EQ(rect->Qry_Height(), 0);
  EXPECT_EQ(rect->Qry_Rotation(), 0.0);
}

// The rectangle spans x from -200 to 200 and y from -100 to 100. The point (203, 0) lies 3 units
// outside the right side and so within the tolerance of 5, while the centre is 100 units from the
// nearest side and is no edge hit. The distance is to the outline and is positive on both sides of
// it: 30 above the top, and 10 for a point inside near the left side.
TEST(cfRectCorners, HitTestsUseTheFourSides) {
  const cfRect rect(SPoint(0, 0), 400, 200, 0.0);
  EXPECT_TRUE(rect.Qry_ContainsPoint(SPoint(150, 90)));
  EXPECT_FALSE(rect.Qry_ContainsPoint(SPoint(250, 0)));
  EXPECT_TRUE(rect.Qry_OnEdge(SPoint(203, 0), 5.0));
  EXPECT_FALSE(rect.Qry_OnEdge(SPoint(0, 0), 5.0));
  EXPECT_DOUBLE_EQ(rect.Qry_Distance(SPoint(0, 130)), 30.0);
  EXPECT_DOUBLE_EQ(rect.Qry_Distance(SPoint(-190, 0)), 10.0);
}

// ---- Rotation rules ----

TEST(cfRectRotation, AnglesAreBroughtIntoOneTurnAndSnapNearZero) {
  // A row with setRotation false turns the rectangle by the angle, one with true assigns it. An
  // angle slightly out of range is brought back by one turn, so 7.0 becomes about 0.717. The snap
  // to zero ends between 0.0087 and 0.0088, around half a degree, and works from below a full turn
  // too. An angle four turns away is not reduced to 1.0 but reset to 0, as is NaN.
  struct Case {
    const char* name;
    bool setRotation;
    double angle;
    double expected;
  } cases[] = {
      {"turn 0.005", false, 0.005, 0.0},
      {"turn -0.5", false, -0.5, kFullTurn - 0.5},
      {"set 7.0", true, 7.0, 7.0 - kFullTurn},
      {"set inside the snap", true, 0.0087, 0.0},
      {"set outside the snap", true, 0.0088, 0.0088},
      {"set near a full turn", true, kFullTurn - 0.008, 0.0},
      {"set four turns on", true, 4 * kFullTurn + 1.0, 0.0},
      {"set NaN", true, std::nan(""), 0.0},
  };
  for (const Case& c : cases) {
    cfRect rect(SPoint(30, -40), 100, 60, 0.0);
    if (c.setRotation) {
      rect.SetRotation(c.angle);
    } else {
      // The turn is about the rectangle's own centre, so the centre must stay exactly where it was
      // in these rows as well.
      rect.RotateAbout(c.angle, SPoint(30, -40));
    }
    EXPECT_NEAR(rect.Qry_Rotation(), c.expected, 1e-12) << c.name;
    EXPECT_EQ(rect.Qry_CenterPoint(), SPoint(30, -40)) << c.name;
  }
}

TEST(cfRectRotation, ScaleSnapsUnderOneDegree) {
  for (const auto& [degrees, expected] :
       std::vector<std::pair<double, double>>{{0.5, 0.0}, {2.0, 2.0}}) {
    // The large size keeps whole-unit rounding small beside the tolerances: moving one end of an
    // 8000-unit side by one unit turns it by only about 0.000125 radians, well below 1e-3.
    cfRect rect(SPoint(0, 0), 4000, 2000, DegreesToRadians(degrees));
    rect.Scale(2.0);
    EXPECT_NEAR(rect.Qry_Rotation(), DegreesToRadians(expected), 1e-3) << degrees;
    EXPECT_NEAR(rect.Qry_Width(), 8000, 2) << degrees;
  }
}

// ---- Handles ----

class cfRectHandles : public test::SDCImageFixture {};

// Each handle stands 40 units beyond its anchor, which is 4 pixels at 10 units a pixel: the corner
// (-200, 100) gets its handle at (-240, 140), and a side midpoint moves along one axis only. The
// anchor is the point on the figure, and it is the anchor that Qry_HandleRole recognises. Corners
// have the higher cursor priority, and opposite handles share a direction index because they are
// dragged along the same line.
TEST_F(cfRectHandles, EightHandlesStandOutsideOnTheRectanglesAxes) {
  SDC& sdc = MakeSdc(200, 200, 10);
  sdc.luPerPixel = 10.0;
  const cfRect rect(SPoint(0, 0), 400, 200, 0.0);
  HandleList handles;
  rect.BuildHandles(sdc, handles);
  ASSERT_EQ(handles.size(), 8u);
  const SPoint positions[] = {{-240, 140}, {-240, 0}, {-240, -140}, {0, -140},
                              {240, -140}, {240, 0},  {240, 140},   {0, 140}};
  const SPoint anchors[] = {{-200, 100}, {-200, 0}, {-200, -100}, {0, -100},
                            {200, -100}, {200, 0},  {200, 100},   {0, 100}};
  const int priorities[] = {3, 2, 3, 2, 3, 2, 3, 2};
  const int directions[] = {1, 3, 2, 4, 1, 3, 2, 4};
  for (std::size_t k = 0; k < handles.size(); ++k) {
    EXPECT_EQ(handles[k]->position, positions[k]) << k;
    EXPECT_EQ(handles[k]->anchor, anchors[k]) << k;
    EXPECT_EQ(handles[k]->cursorPriority, priorities[k]) << k;
    EXPECT_EQ(handles[k]->index, directions[k]) << k;
    EXPECT_EQ(handles[k]->cursorId, CHandlePoint::kCrossCursor) << k;
    EXPECT_EQ(handles[k]->tag, -1) << k;
  }

  // A square offers its corners only. Entry 2 is therefore the bottom right corner, which is entry
  // 4 in the rectangle's list, and it has the same direction index 1.
  HandleList squareHandles;
  cfSq(SPoint(0, 0), 200, 0.0).BuildHandles(sdc, squareHandles);
  ASSERT_EQ(squareHandles.size(), 4u);
  EXPECT_EQ(squareHandles[2]->position, SPoint(140, -140));
  EXPECT_EQ(squareHandles[2]->index, 1);
}

TEST_F(cfRectHandles, TooSmallAFrameKeepsTheHandlesOnTheFigure) {
  SDC& sdc = MakeSdc(200, 200, 10);
  // The negative scale turns the outward margin inwards. Taking 40 units off each side of a 40 x
  // 20 figure would leave a frame of negative size, so the first handle stays on the figure's own
  // corner (-20, 10).
  sdc.luPerPixel = -10.0;
  HandleList handles;
  cfRect(SPoint(0, 0), 40, 20, 0.0).BuildHandles(sdc, handles);
  ASSERT_EQ(handles.size(), 8u);
  EXPECT_EQ(handles[0]->position, SPoint(-20, 10));
}

TEST(cfRectHandleRole, CornersAndSideMidpoints) {
  const cfRect rect(SPoint(0, 0), 400, 200, 0.0);
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  // Kind 5 is a corner and its index is the corner number. The angle lies between the upright side
  // and the diagonal, here atan(400 / 200), about 1.107 radians.
  ASSERT_TRUE(rect.Qry_HandleRole(SPoint(200, -100), kind, index, angle));
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(index, 2);
  EXPECT_NEAR(angle, std::atan(2.0), 1e-9);
  // Kind 6 is a side midpoint. Sides are numbered by the corner they start from, so the top side,
  // from corner 3 to corner 0, has index 3.
  ASSERT_TRUE(rect.Qry_HandleRole(SPoint(0, 100), kind, index, angle));
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(index, 3);
  // The point must match exactly: (1, 100) is still on the top side but one unit off its midpoint,
  // and has no role.
  EXPECT_FALSE(rect.Qry_HandleRole(SPoint(1, 100), kind, index, angle));
}

// The handle drag of the role the anchor stands for.
void Drag(cfRect& rect, const SPoint& anchor, const SPoint& pointer) {
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  // The anchor must be an exact corner or side midpoint of the rectangle as it is now. A failed
  // ASSERT leaves only this helper, so the rectangle stays unmoved and the calling test runs on to
  // its own checks.
  ASSERT_TRUE(rect.Qry_HandleRole(anchor, kind, index, angle));
  std::int32_t extra1 = 0;
  std::int32_t extra2 = 0;
  rect.MoveHandle(pointer, kind, index, angle, extra1, extra2);
}

TEST(cfRectMoveHandle, CornerKeepsTheOppositeCornerAndTheRatio) {
  cfRect rect(SPoint(0, 0), 400, 200, 0.0);
  // 721 units from the bottom-right corner, up and to the left.
  const SPoint pointer(200 - 645, -100 + 322);
  ASSERT_NEAR(pointer.Distance(SPoint(200, -100)), 721.0, 0.5);
  Drag(rect, SPoint(-200, 100), pointer);
  EXPECT_EQ(rect.Rect().corners[2], SPoint(200, -100));
  EXPECT_NEAR(rect.Qry_Width(), 645, 1);
  EXPECT_NEAR(rect.Qry_Height(), 322, 1);
  EXPECT_EQ(rect.Qry_Rotation(), 0.0);
}

TEST(cfRectMoveHandle, LeftSideFollowsOnlyThePointersX) {
  // Only corners 0 and 1 take the pointer's x; its y has no effect, even at -500, far below the
  // rectangle. The last pointer has passed the centre but not the right side at x = 200, so the
  // drag still holds and leaves a width of 50.
  for (const SPoint& pointer : {SPoint(-350, 77), SPoint(-10, -500), SPoint(150, 0)}) {
    cfRect rect(SPoint(0, 0), 400, 200, 0.0);
    Drag(rect, SPoint(-200, 0), pointer);
    const std::vector<SPoint> expected = {
        {pointer.x, 100}, {pointer.x, -100}, {200, -100}, {200, 100}};
    EXPECT_EQ(Corners(rect), expected) << pointer.x << "," << pointer.y;
  }
}

TEST(cfRectMoveHandle, DragOntoTheOppositeSideIsUndone) {
  // Each pointer lies exactly on the line of the side opposite the dragged one, which would make
  // the width or height zero. The rectangle must then keep its old corners and both extents
  // instead of collapsing. The other coordinate of the pointer, such as 40 or -30, makes no
  // difference.
  struct Case {
    SPoint anchor;
    SPoint pointer;
  } cases[] = {
      {{-200, 0}, {200, 40}},
      {{0, 100}, {-30, -100}},
      {{200, 0}, {-200, 0}},
  };
  for (const Case& c : cases) {
    cfRect rect(SPoint(0, 0), 400, 200, 0.0);
    const std::vector<SPoint> before = Corners(rect);
    Drag(rect, c.anchor, c.pointer);
    EXPECT_EQ(Corners(rect), before) << c.anchor.x << "," << c.anchor.y;
    EXPECT_EQ(rect.Qry_Width(), 400);
    EXPECT_EQ(rect.Qry_Height(), 200);
  }
}

// ---- Creation ----

TEST(cfRectDrag, BoxOfTheTwoPointsWhicheverWayTheDragRuns) {
  // The same box is dragged from each of its four corners, and the result may not depend on the
  // direction. The centre is cut to whole units, 101 / 2 giving 50, while the width keeps the full
  // 101.
  struct Case {
    SPoint a, b;
  } cases[] = {{{0, 0}, {101, 50}}, {{101, 50}, {0, 0}}, {{101, 0}, {0, 50}}, {{0, 50}, {101, 0}}};
  for (const Case& c : cases) {
    cfRect rect;
    rect.SetFromDrag(c.a, c.b);
    EXPECT_EQ(rect.Qry_CenterPoint(), SPoint(50, 25));
    EXPECT_EQ(rect.Qry_Width(), 101);
    EXPECT_EQ(rect.Qry_Height(), 50);
  }
}

TEST(cfRectDrag, SquareSnapsToTheDiagonal) {
  cfSq square;
  // The drag keeps its length and is turned onto the diagonal: sqrt(100 * 100 + 30 * 30) is about
  // 104.4, and divided by sqrt(2) it gives a side of 74. The centre is half of that, 37.
  // Projecting the pointer onto the diagonal would give 65 instead.
  square.SetFromDrag(SPoint(0, 0), SPoint(100, 30));
  EXPECT_EQ(square.Qry_CenterPoint(), SPoint(37, 37));
  EXPECT_EQ(square.Qry_Width(), 74);
  EXPECT_EQ(square.Qry_Height(), 74);
}

TEST(cfRectDrag, ControlDrawsASquareShapedRectangle) {
  cfRect rect;
  ksRiraTracker tracker;
  // A move with the left button held lets the creation go on; only the button release below ends
  // it.
  event_mouse press(nullptr, event_mouse::kMove, key_flags::kLeftButton, SPoint(10, 10),
                    SPoint(0, 0));
  EXPECT_EQ(rect.Ntfy_mouse(press, tracker), kFigure::kMouseGoOn);
  // With Control held at the release, a plain rectangle follows the square's rule, measured from
  // the (0, 0) passed last. The handler also writes to the event: its point becomes the snapped
  // (74, 74) and xLocked is set, so a caller that reads the event afterwards sees the corrected
  // pointer.
  event_mouse release(nullptr, event_mouse::kLeftUp, key_flags::kControl, SPoint(100, 30),
                      SPoint(0, 0));
  EXPECT_EQ(rect.Ntfy_mouse(release, tracker), kFigure::kMouseDone);
  EXPECT_EQ(release.point, SPoint(74, 74));
  EXPECT_EQ(release.xLocked, 1);
  EXPECT_EQ(rect.Qry_Width(), 74);
  EXPECT_EQ(rect.Qry_Height(), 74);
}

// ---- Transforms ----

TEST(cfRectTransform, MirrorKeepsPositiveExtents) {
  cfRect rect(SPoint(300, 50), 400, 200, 0.0);
  // The matrix negates x, which reverses the sense in which the corners run. The width must still
  // come out as 400 and not -400. The vertical flip about 0 that follows does the same to y, and
  // takes the centre from 50 to -50.
  rect.Transform(figure_test::Linear(-1, 0, 0, 1));
  EXPECT_EQ(rect.Qry_CenterPoint(), SPoint(-300, 50));
  EXPECT_EQ(rect.Qry_Width(), 400);
  EXPECT_EQ(rect.Qry_Height(), 200);
  rect.FlipVerticalAbout(0);
  EXPECT_EQ(rect.Qry_CenterPoint(), SPoint(-300, -50));
  EXPECT_EQ(rect.Qry_Width(), 400);
}

TEST(cfRectTransform, RotationMatrixTurnsTheRectangle) {
  const cfRect rect(SPoint(0, 0), 400, 200, 0.0);
  kMatrix turn;
  turn.SetRotationAbout(0.5, SPoint(0, 0));
  const std::unique_ptr<closedFigure> copy = rect.Qry_TransformedCopy(turn);
  ASSERT_NE(copy, nullptr);
  // Comparing the class records by address asks for exactly cfRect; a dynamic_cast would also
  // accept a class derived from it.
  EXPECT_EQ(copy->GetRuntimeClass(), &cfRect::StaticClass());
  // The tolerances allow for corners that lie on whole units after the turn. The source is checked
  // at the end because the copy must leave it unturned.
  EXPECT_NEAR(copy->Qry_Rotation(), 0.5, 0.01);
  EXPECT_NEAR(copy->Qry_Width(), 400, 1);
  EXPECT_NEAR(copy->Qry_Height(), 200, 1);
  EXPECT_EQ(rect.Qry_Rotation(), 0.0);
}

TEST(cfRectTransform, UniformScaleOfASquareStaysASquare) {
  const cfSq square(SPoint(10, 10), 100, 0.0);
  const std::unique_ptr<closedFigure> copy =
      square.Qry_TransformedCopy(figure_test::Linear(3, 0, 0, 3));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetRuntimeClass(), &cfSq::StaticClass());
  EXPECT_EQ(copy->Qry_Width(), 300);
  EXPECT_EQ(copy->Qry_CenterPoint(), SPoint(30, 30));
}

TEST(cfRectTransform, SquareTransformTakesTheShorterSide) {
  cfSq square(SPoint(0, 0), 100, 0.0);
  square.Transform(figure_test::Linear(2, 0, 0, 1));
  EXPECT_EQ(square.Qry_Width(), 100);
  EXPECT_EQ(square.Qry_Height(), 100);
  EXPECT_EQ(square.Qry_Rotation(), 0.0);
}

// The side a square keeps under a matrix: the shorter of the two transformed sides at corner 0,
// or, when the context asks for it and the diagonal grows, the longer.
TEST(cfRectTransform, SquareSideFollowsTheContextWhenTheSquareGrows) {
  // Lengths are measured after the corners are cut to whole units. In the shrinking case the top
  // side runs from x = -12.5 to 37.5, stored as -12 and 37, which gives 49 and not 50. A growing
  // side of 223.6 is rounded to 224. For the stretch the diagonal also grows, from 141 to 224, so
  // the setting chooses between 100 and 200.
  struct Case {
    const char* name;
    kMatrix matrix;
    bool keepLarger;
    std::int32_t side;
  };
  // Sides 200 and 223.6 at corner 0; the diagonal grows from 141 to 224.
  const kMatrix grows = figure_test::Linear(2, 0, 1, 2);
  // Sides 49 and 55.9; the diagonal shrinks.
  const kMatrix shrinks = figure_test::Linear(0.5, 0, 0.25, 0.5);
  const kMatrix stretches = figure_test::Linear(2, 0, 0, 1);
  const Case cases[] = {
      {"GrowsOff", grows, false, 200},         {"GrowsOn", grows, true, 224},
      {"ShrinksOff", shrinks, false, 49},      {"ShrinksOn", shrinks, true, 49},
      {"StretchesOff", stretches, false, 100}, {"StretchesOn", stretches, true, 200},
  };
  for (const Case& c : cases) {
    kConversionContext conversion;
    conversion.squareTransformKeepsLarger = c.keepLarger;
    // The scope puts the row's setting in force and must be alive while Transform runs. It is
    // declared after the context it refers to, so it ends first, and a new pair is made for each
    // row.
    const kConversionContext::Scope scope(conversion);
    cfSq square(SPoint(0, 0), 100, 0.0);
    square.Transform(c.matrix);
    EXPECT_EQ(square.Qry_Width(), c.side) << c.name;
    EXPECT_EQ(square.Qry_Height(), c.side) << c.name;
    EXPECT_EQ(square.Qry_CenterPoint(), SPoint(0, 0)) << c.name;
    EXPECT_EQ(square.Qry_Rotation(), 0.0) << c.name;
  }
}

// ---- Conversions and texts ----

TEST(cfRectConvert, SquareEllipseAndOrientedBox) {
  const cfRect rect(SPoint(5, -5), 100, 41, 0.75);
  const std::unique_ptr<cfSq> square = rect.Qry_AsSquare();
  // The square's side is the mean of the two extents cut to whole units: (100 + 41) / 2 is 70.5
  // and gives 70. Centre and rotation carry over unchanged.
  EXPECT_EQ(square->Qry_Width(), 70);
  EXPECT_EQ(square->Qry_CenterPoint(), SPoint(5, -5));
  EXPECT_EQ(square->Qry_Rotation(), 0.75);
  const std::unique_ptr<cfEllip> ellipse = rect.Qry_AsEllipse();
  EXPECT_EQ(ellipse->Qry_Width(), 100);
  EXPECT_EQ(ellipse->Qry_Height(), 41);
  EXPECT_EQ(ellipse->Qry_Rotation(), 0.75);
  const std::unique_ptr<cfRect> box = rect.Qry_OrientedRect();
  EXPECT_EQ(Corners(*box), Corners(rect));
}

TEST(cfRectConvert, CropAndLassoAreRectanglesWithTheirOwnTool) {
  const cfRectCrop crop(kRect(SPoint(0, 0), 40, 20, 0.0));
  const cfRectLasso lasso(kRect(SPoint(0, 0), 40, 20, 0.0));
  // Both report the class record of cfRect, so the runtime class cannot tell them apart; the
  // cursor, the name and the C++ type can.
  EXPECT_EQ(crop.GetRuntimeClass(), &cfRect::StaticClass());
  EXPECT_EQ(lasso.GetRuntimeClass(), &cfRect::StaticClass());
  EXPECT_EQ(crop.Qry_Cursor(), 4477);
  EXPECT_EQ(lasso.Qry_Cursor(), 4196);
  EXPECT_NE(crop.Qry_NameId(), lasso.Qry_NameId());
  // The clone must keep the C++ type, or the copy would lose its own tool. It is a temporary that
  // lives until the end of the statement, so the pointer is only compared and not kept.
  EXPECT_NE(dynamic_cast<const cfRectCrop*>(crop.Clone().get()), nullptr);
  EXPECT_NE(dynamic_cast<const cfRectLasso*>(lasso.Clone().get()), nullptr);
}

TEST(cfRectText, DimensionTextCarriesTheAreaWithTheAddition) {
  struct Case {
    std::unique_ptr<cfRect> rect;
    const wchar_t* text;
  };
  // A plain array is filled in place. A vector built from a braced list would have to copy its
  // elements, and unique_ptr cannot be copied.
  Case cases[2] = {
      {std::make_unique<cfRect>(SPoint(0, 0), 1440, 720, 0.0),
       L"_height_=740;_width_=1460;_rotation_=0.000000;_rcorner_=0;_area_=1080400.0"},
      {std::make_unique<cfSq>(SPoint(0, 0), 500, 0.5),
       L"_height_=520;_width_=520;_rotation_=0.500000;_rcorner_=0;_area_=270400.0"},
  };
  // The second argument, 20, is added to both extents, and the area is computed from the enlarged
  // values: 1460 * 740 = 1080400, and 520 * 520 = 270400 for the square.
  for (const Case& c : cases) EXPECT_EQ(c.rect->Qry_DimensionText(0, 20), c.text);
}

// ---- Records ----

struct RecordCase {
  const char* name;
  Bytes record;
  bool square;
  SPoint centre;
  std::int32_t width, height;
  double rotation;
};

// GoogleTest finds this overload by the argument's type and prints the case name; without it a
// failure would show the raw bytes of the structure.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

std::vector<RecordCase> RecordCases() {
  std::vector<RecordCase> cases;
  {
    test::ByteBuilder b;
    // After the class name come a schema byte and a byte that gives the width of the centre: 1 for
    // two 16-bit coordinates, 0 for two 32-bit ones. Width, height and rotation follow.
    b.NewClass("cfRect").U8(1).U8(1).I16(-120).I16(300).I32(1440).I32(720).F64(0.5);
    cases.push_back({"RectShortCentre", b.bytes, false, SPoint(-120, 300), 1440, 720, 0.5});
  }
  {
    test::ByteBuilder b;
    // 70000 does not fit into 16 bits, so the centre takes the long form. The rotation 7.5 is more
    // than a full turn and must survive loading as it is: SetRotation would reduce it, and the
    // saved bytes would then differ.
    b.NewClass("cfRect").U8(1).U8(0).I32(70000).I32(-5).I32(5).I32(3).F64(7.5);
    cases.push_back({"RectLongCentreUnnormalised", b.bytes, false, SPoint(70000, -5), 5, 3, 7.5});
  }
  {
    test::ByteBuilder b;
    // A square has one more schema byte in front of the rectangle's own fields, and it still
    // stores both width and height.
    b.NewClass("cfSq").U8(1).U8(1).U8(1).I16(10).I16(-10).I32(500).I32(500).F64(0.0);
    cases.push_back({"Square", b.bytes, true, SPoint(10, -10), 500, 500, 0.0});
  }
  return cases;
}

class RectRecordTest : public ::testing::TestWithParam<RecordCase> {
 protected:
  // Reading creates the figure from the class name in the record, so the classes have to be
  // registered before a test body runs.
  void SetUp() override { RegisterModelClasses(); }
};

TEST_P(RectRecordTest, LoadsAndSavesBackByteForByte) {
  const RecordCase& c = GetParam();
  const auto figure = figure_test::ReadFigureRecord(c.record);
  const auto* rect = dynamic_cast<const cfRect*>(figure.get());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(dynamic_cast<const cfSq*>(rect) != nullptr, c.square);
  EXPECT_EQ(rect->Qry_CenterPoint(), c.centre);
  EXPECT_EQ(rect->Qry_Width(), c.width);
  EXPECT_EQ(rect->Qry_Height(), c.height);
  EXPECT_EQ(rect->Qry_Rotation(), c.rotation);
  // The record holds no corners. They have to be rebuilt on loading, and must equal those of a
  // rectangle constructed from the same values.
  EXPECT_EQ(Corners(*rect), Corners(cfRect(c.centre, c.width, c.height, c.rotation)));
  EXPECT_EQ(figure_test::WriteFigureRecord(*rect), c.record);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and requires each to be unique. They therefore contain no spaces, unlike the row
// names in the tables above.
INSTANTIATE_TEST_SUITE_P(cfRectRecords, RectRecordTest, ::testing::ValuesIn(RecordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(cfRectRecord, SchemaBytesAreReadButNotExamined) {
  RegisterModelClasses();
  test::ByteBuilder b;
  // The first two bytes, 7 and 9, are the schema bytes of the square and of the rectangle; the
  // third still selects the 16-bit centre. Saving writes 1 for both schema bytes, so this record
  // does not come back byte for byte.
  b.NewClass("cfSq").U8(7).U8(9).U8(1).I16(1).I16(2).I32(3).I32(3).F64(0.0);
  const auto figure = figure_test::ReadFigureRecord(b.bytes);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Qry_Width(), 3);
  test::ByteBuilder expected;
  expected.NewClass("cfSq").U8(1).U8(1).U8(1).I16(1).I16(2).I32(3).I32(3).F64(0.0);
  EXPECT_EQ(figure_test::WriteFigureRecord(*figure), expected.bytes);
}

TEST(cfRectRecord, CropFrameIsStoredAsARectangle) {
  RegisterModelClasses();
  const cfRectCrop crop(kRect(SPoint(4, 4), 8, 6, 0.0));
  test::ByteBuilder expected;
  // The record carries the class name cfRect and nothing about cropping, so a frame saved this way
  // loads as an ordinary rectangle.
  expected.NewClass("cfRect").U8(1).U8(1).I16(4).I16(4).I32(8).I32(6).F64(0.0);
  EXPECT_EQ(figure_test::WriteFigureRecord(crop), expected.bytes);
}

}  // namespace
}  // namespace model_figure_rect_test
