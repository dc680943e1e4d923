// The figure wrapper's drawing, gradient bookkeeping, keys, handles, drags, extent and hits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "foundation/FreeSub.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/dc/SDCImageFixture.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"

namespace model_shape_cf_wrap_draw_test {
namespace {

// Colours keep red in the low byte and blue in the high one, so c & 0xFF is red and (c >> 16) &
// 0xFF is blue. The pixel callbacks given to BoxOf take an argb word instead, with red and blue
// the other way round.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr double kDegree = std::numbers::pi / 180.0;

// The wrapper takes over the figure. The sizes are full width and height, so a width of 120 around
// x = 100 gives sides at 40 and 160.
std::unique_ptr<kCfWrap> RectShape(const SPoint& centre, int w, int h, double rotation = 0.0) {
  return std::make_unique<kCfWrap>(std::make_unique<cfRect>(centre, w, h, rotation));
}

std::unique_ptr<kCfWrap> EllipseShape(const SPoint& centre, int w, int h) {
  return std::make_unique<kCfWrap>(std::make_unique<cfEllip>(kRect(centre, w, h, 0.0)));
}

// Unlike the two helpers above, this one takes a radius, so a radius of 100 makes a figure 200
// wide.
std::unique_ptr<kCfWrap> CircleShape(const SPoint& centre, int radius) {
  return std::make_unique<kCfWrap>(std::make_unique<cfCirc>(centre, radius));
}

// A black outline of weight 0 and a solid fill (kNone: hollow).
void Paint(kCfWrap& shape, std::int32_t fill, std::int32_t line = 0) {
  kStyle& style = shape.GetStyle();
  style.SetLineColorRgb(line, 0);
  style.SetLineWeight(0);
  // A hollow figure is made through SetNoFill, not by storing kNone as a solid fill colour. For
  // the line, kNone is passed straight on as the colour and means that no outline is drawn.
  if (fill == viColor::kNone) {
    style.SetNoFill();
  } else {
    style.SetFillRgb(fill, ksFill::kSolid, 0);
  }
}

// The pointer is dereferenced without a null check, so the style must already have a fill. Linear
// and Radial therefore call Paint before they use this.
ksFill& Fill(kCfWrap& shape) { return *shape.GetStyle().Qry_Fill(); }

// Red to blue along the axis, with an inner green stop at each position given.
void Linear(kCfWrap& shape, std::initializer_list<double> inner = {}) {
  Paint(shape, kRed);
  ksFill& fill = Fill(shape);
  // Two colours need only the plain linear blend. Inner stops need the custom one, which is built
  // stop by stop.
  if (inner.size() == 0) {
    fill.SetColors(viColor(kRed, 0), viColor(kBlue, 0), 0.0, ksFill::kBlendLinear);
    return;
  }
  // BeginBlend supplies the red start, the loop adds the inner stops and the last call closes the
  // blend with blue at 1.0. Positions are fractions of the axis, and the tests pass them in rising
  // order.
  fill.BeginBlend(viColor(kRed, 0), ksFill::kBlendCustom);
  for (double position : inner) fill.AddColorStop(viColor(kGreen, 0), position);
  fill.AddColorStop(viColor(kBlue, 0), 1.0);
}

void Radial(kCfWrap& shape, double x, double y, double angle) {
  Paint(shape, kRed);
  // The placement x and y are fractions of the figure, and the angle is the value that
  // Qry_FillRotation reports later, in radians.
  Fill(shape).SetGradient(viColor(kBlue, 0), viColor(kRed, 0), x, y, angle);
}

bool IsWhite(fw::ColorRef c) { return c == 0xFFFFFF; }
// Each channel may reach 99, so a black line softened at its edges still counts as dark. IsWhite
// allows no such slack: one touched channel makes it false.
bool IsDark(fw::ColorRef c) {
  return (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100;
}

class CfWrapDrawImageTest : public test::SDCImageFixture {};

TEST_F(CfWrapDrawImageTest, SolidFiguresFillInsideTheirOutline) {
  const struct {
    const char* name;
    // A plain function pointer lets the const table hold a recipe instead of a shape. Each pass
    // builds its own shape, and the lambdas may not capture anything.
    std::unique_ptr<kCfWrap> (*make)();
    SPoint inside;
    SPoint outsideInBox;  // inside the bounding box, outside the figure (none for a rectangle)
    SPoint edge;
  } cases[] = {
      {"rectangle",
       [] {
         return RectShape({100, 100}, 120, 80);
       },
       {100, 100},
       {0, 0},
       {40, 100}},
      {"ellipse",
       [] {
         return EllipseShape({100, 100}, 120, 80);
       },
       {100, 100},
       {45, 135},
       {40, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDC& dc = MakeSdc(200, 200);
    auto shape = c.make();
    Paint(*shape, kGreen);
    shape->Rira(dc);
    EXPECT_EQ(ColourAt(c.inside.x, c.inside.y), static_cast<fw::ColorRef>(kGreen));
    EXPECT_TRUE(IsWhite(ColourAt(5, 5)));
    // The point (0, 0) stands for no such point, as a rectangle fills its bounding box. For the
    // ellipse, (45, 135) is 55 left and 35 up from the centre with half axes 60 and 40: 0.84 +
    // 0.77 is above 1, so it lies outside the curve.
    if (c.outsideInBox != SPoint(0, 0)) {
      EXPECT_TRUE(IsWhite(ColourAt(c.outsideInBox.x, c.outsideInBox.y)));
    }
    LRect ink;
    ASSERT_TRUE(InkBox(ink));
    // Both figures are 120 wide around x = 100, so ink runs from 40 to 160, with one pixel of
    // slack for the outline.
    EXPECT_NEAR(ink.left, 40, 1);
    EXPECT_NEAR(ink.right, 160, 1);
  }
}

TEST_F(CfWrapDrawImageTest, HighlightIsAMagentaXorOutlineThatASecondDrawRemoves) {
  SDC& dc = MakeSdc(200, 200);
  auto shape = RectShape({100, 100}, 120, 80);
  shape->RiraHighlight(dc);
  // Magenta XOR on white paper leaves green on the outline; the inside is not filled.
  EXPECT_EQ(ColourAt(40, 100), static_cast<fw::ColorRef>(kGreen));
  EXPECT_TRUE(IsWhite(ColourAt(100, 100)));
  // The same XOR a second time restores the paper: 0xFFFFFF with 0xFF00FF gives 0x00FF00, and that
  // with 0xFF00FF gives 0xFFFFFF again. This works only if both draws touch exactly the same
  // pixels.
  shape->RiraHighlight(dc);
  LRect changed;
  // The mask drops the alpha byte, so only a change of colour counts as a difference.
  EXPECT_FALSE(BoxOf([](std::uint32_t argb) { return (argb & 0xFFFFFF) != 0xFFFFFF; }, changed));
  // The shape's own drawing is untouched by the highlight's style.
  shape->Rira(dc);
  EXPECT_TRUE(IsDark(ColourAt(40, 100)));
}

TEST_F(CfWrapDrawImageTest, GradientsStayInsideTheFigureUnderTheOutline) {
  const struct {
    const char* name;
    bool radial;
  } cases[] = {{"linear", false}, {"radial", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDC& dc = MakeSdc(200, 200);
    // The ellipse fits x from 30 to 170 and y from 50 to 150. A test point such as (33, 148) is
    // inside that box but outside the curve, so paint there would mean that the gradient was
    // clipped to the box only.
    auto shape = EllipseShape({100, 100}, 140, 100);
    if (c.radial) {
      Radial(*shape, 0.5, 0.0, std::numbers::pi / 6);
    } else {
      Linear(*shape);
    }
    shape->Rira(dc);
    // Corners of the bounding box lie outside the ellipse: untouched.
    for (const SPoint& p : {SPoint(33, 148), SPoint(167, 148), SPoint(33, 52), SPoint(167, 52)}) {
      EXPECT_TRUE(IsWhite(ColourAt(p.x, p.y))) << p.x << "," << p.y;
    }
    EXPECT_TRUE(IsWhite(ColourAt(10, 100)));
    // The outline is drawn over the gradient.
    EXPECT_TRUE(IsDark(ColourAt(29, 100)) || IsDark(ColourAt(30, 100)) ||
                IsDark(ColourAt(31, 100)));
    const fw::ColorRef left = ColourAt(45, 100);
    const fw::ColorRef middle = ColourAt(100, 100);
    EXPECT_FALSE(IsWhite(left));
    EXPECT_FALSE(IsWhite(middle));
    // Different colours at two inner points rule out a solid fill. It is the only check of the
    // blend itself that the radial case gets, since the red and blue ends below belong to the
    // linear axis.
    EXPECT_NE(left, middle);
    if (!c.radial) {
      // Red at the start of the axis, blue at its end.
      EXPECT_GT(left & 0xFF, (left >> 16) & 0xFF);
      const fw::ColorRef right = ColourAt(155, 100);
      EXPECT_GT((right >> 16) & 0xFF, right & 0xFF);
    }
  }
}

TEST_F(CfWrapDrawImageTest, FittedTextStaysInsideTheFigure) {
  SDC& dc = MakeSdc(300, 200);
  auto shape = RectShape({150, 100}, 200, 100);
  // With neither fill nor outline, all ink on the image comes from the text, so the ink box
  // measures the text alone.
  Paint(*shape, viColor::kNone, viColor::kNone);
  shape->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitText, true);
  fw::LogFont font{};
  font.height = 20;
  std::wcscpy(font.faceName, L"Arial");
  // EnsureText comes first because the next statement uses the result of Qry_Text without a null
  // check.
  shape->GetStyle().EnsureText(font, ksText::kAlignCentre, ksText::kAlignMiddle,
                               viColor(viColor::kBlack, 0), viColor(viColor::kNone, 0), 0);
  // Twenty letters without a space cannot be wrapped between words. If each is wider than 10
  // units, the line overruns the 200 units of the figure unless fitting steps in.
  shape->GetStyle().Qry_Text()->SetText(L"WWWWWWWWWWWWWWWWWWWW");
  shape->Rira(dc);
  LRect ink;
  ASSERT_TRUE(InkBox(ink));
  EXPECT_GE(ink.left, 50);
  EXPECT_LE(ink.right, 250);
  EXPECT_LE(ink.top, 150);
  EXPECT_GE(ink.bottom, 50);
}

TEST_F(CfWrapDrawImageTest, RadiusLabelIsDrawnBesideTheRadius) {
  SDC& dc = MakeSdc(300, 300);
  auto shape = CircleShape({150, 150}, 100);
  Paint(*shape, viColor::kNone, viColor::kNone);
  // Paint has just removed the line colour, and the radius line needs one. The fill stays hollow,
  // so the dark pixels inside the circle belong to the radius line or its label.
  shape->GetStyle().SetLineColorRgb(0, 0);
  shape->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagShowRadius, true);
  shape->Rira(dc);
  // The radius line from the centre to the right side.
  EXPECT_TRUE(IsDark(ColourAt(200, 150)) || IsDark(ColourAt(200, 149)));
  // Ink above the radius line, inside the circle: the label.
  LRect label;
  ASSERT_TRUE(BoxOf(
      [this](std::uint32_t argb) { return (argb & 0xFF) < 128 && ((argb >> 16) & 0xFF) < 128; },
      label));
  bool labelInk = false;
  // The scan starts at y = 153 to clear the radius line at 150. Its farthest corner, (239, 184),
  // is about 95 from the centre, so the outline at 100 cannot be mistaken for the label.
  for (int y = 153; y < 185 && !labelInk; ++y) {
    for (int x = 160; x < 240 && !labelInk; ++x) labelInk = IsDark(ColourAt(x, y));
  }
  EXPECT_TRUE(labelInk);
}

TEST_F(CfWrapDrawImageTest, FontFollowingTheFigureOverridesFitting) {
  const struct {
    std::uint32_t flags;
    bool followed;
  } cases[] = {{kCfWrap::kFlagFitText, false},
               {kCfWrap::kFlagFitText | kCfWrap::kFlagFontFollows, true},
               {kCfWrap::kFlagFontFollows, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    SDC& dc = MakeSdc(300, 200);
    auto shape = RectShape({150, 100}, 200, 60);
    Paint(*shape, viColor::kNone);
    // The line weight takes part in the font height: of the 60 units of height, 10 go to the
    // outline.
    shape->GetStyle().SetLineWeight(10);
    shape->SetFlag(kCfWrap::kFlagWord, c.flags, true);
    fw::LogFont font{};
    font.height = 12;
    std::wcscpy(font.faceName, L"Arial");
    shape->GetStyle().EnsureText(font, ksText::kAlignLeft, ksText::kAlignTop,
                                 viColor(viColor::kBlack, 0), viColor(viColor::kNone, 0), 3);
    ksText* text = shape->GetStyle().Qry_Text();
    // The carriage return makes two lines, which share the space that is left: (60 - 10) / 2 = 25
    // for each. When the font does not follow the figure, it keeps its height of 12.
    text->SetText(L"A\rB");
    shape->Rira(dc);
    // Drawing lays the text out and leaves the result in the cache, even for a font that does not
    // follow the figure.
    EXPECT_NE(text->LayoutCache, nullptr);
    EXPECT_EQ(text->Font.height, c.followed ? (60 - 10) / 2 : 12);
    if (c.followed) {
      EXPECT_EQ(text->MarginPts, 0);
      EXPECT_EQ(text->Constraints, 2);
    }
  }
}

// ---- Gradient frame and transforms ----

TEST(CfWrapGradientTest, TurningACircleTurnsItsAxisGradient) {
  auto circle = CircleShape({0, 0}, 100);
  Linear(*circle);
  Fill(*circle).SetFillRotation(30 * kDegree);
  circle->RotateAbout(20 * kDegree, SPoint(0, 0));
  // A turned circle looks the same, so the turn has to go into the fill: 30 + 20 = 50 degrees.
  // Without that the gradient would stay put while the shape turned.
  EXPECT_NEAR(circle->GetStyle().Qry_FillRotation(), 50 * kDegree, 0.001);
  kRect frame;
  ASSERT_TRUE(circle->Qry_AnnotFrame(frame));
  EXPECT_NEAR(frame.rotation, 50 * kDegree, 0.001);
}

TEST(CfWrapGradientTest, ARectangleCarriesItsGradientInItsFrame) {
  auto rect = RectShape({0, 0}, 200, 100);
  Linear(*rect);
  Fill(*rect).SetFillRotation(30 * kDegree);
  // Both matrices are applied to the same rectangle in this order, so the move starts from a
  // figure already turned by 20 degrees. The values from before are read anew in each pass for
  // that reason.
  const struct {
    const char* name;
    kMatrix matrix;
  } cases[] = {
      {"turn",
       [] {
         kMatrix m;
         m.SetRotationAbout(20 * kDegree, SPoint(0, 0));
         return m;
       }()},
      {"move",
       [] {
         kMatrix m;
         m.SetTranslation(500, -300);
         return m;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kRect before;
    ASSERT_TRUE(rect->Qry_AnnotFrame(before));
    const double figureBefore = rect->Figure()->Qry_Rotation();
    rect->Transform(c.matrix);
    kRect after;
    ASSERT_TRUE(rect->Qry_AnnotFrame(after));
    // The stored angle stays relative to the figure; the frame turns with it.
    EXPECT_NEAR(rect->GetStyle().Qry_FillRotation(), 30 * kDegree, 0.02);
    // Both differences are normalised before they are compared, so a turn that passes the full
    // circle does not show up as a gap of 360 degrees. The turn should give about 20 degrees on
    // both sides and the move none.
    EXPECT_NEAR(NormalizeAngle(after.rotation - before.rotation, 0.0087),
                NormalizeAngle(rect->Figure()->Qry_Rotation() - figureBefore, 0.0087), 0.02);
  }
}

TEST(CfWrapGradientTest, MirroringMirrorsThePlacementPoint) {
  const struct {
    bool horizontal;
    std::int32_t axis;
  } cases[] = {{true, 0}, {true, 100}, {false, 0}, {false, -40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    // A new rectangle for each case, since a flip changes the figure and its gradient and would
    // carry over into the next one.
    auto rect = RectShape({0, 0}, 400, 200);
    Radial(*rect, 0.25, 0.5, std::numbers::pi / 6);
    SPoint before;
    ASSERT_TRUE(Fill(*rect).Qry_PlacementAt(*rect, before));
    if (c.horizontal) {
      rect->FlipHorizontalAbout(c.axis);
    } else {
      rect->FlipVerticalAbout(c.axis);
    }
    SPoint after;
    ASSERT_TRUE(Fill(*rect).Qry_PlacementAt(*rect, after));
    if (c.horizontal) {
      // A mirror at a sends x to 2a - x. With the axis at 100, a point at x = -100 lands at 300
      // while its y stays. The slack of 2 covers rounding in the stored fractions and coordinates.
      EXPECT_NEAR(after.x, 2 * c.axis - before.x, 2);
      EXPECT_NEAR(after.y, before.y, 2);
    } else {
      EXPECT_NEAR(after.y, 2 * c.axis - before.y, 2);
      EXPECT_NEAR(after.x, before.x, 2);
    }
  }
}

TEST(CfWrapGradientTest, CloneUnderATransformKeepsTheGradientInStep) {
  auto rect = RectShape({0, 0}, 400, 200);
  Radial(*rect, 0.25, 0.5, std::numbers::pi / 6);
  SPoint before;
  ASSERT_TRUE(Fill(*rect).Qry_PlacementAt(*rect, before));
  kMatrix move;
  move.SetTranslation(1000, 500);
  std::unique_ptr<kShape> clone = rect->CloneTransformed(nullptr, move);
  ASSERT_NE(clone, nullptr);
  auto* wrapper = clone->Qry_AsCfWrap();
  ASSERT_NE(wrapper, nullptr);
  SPoint after;
  ASSERT_TRUE(Fill(*wrapper).Qry_PlacementAt(*wrapper, after));
  EXPECT_NEAR(after.x, before.x + 1000, 2);
  EXPECT_NEAR(after.y, before.y + 500, 2);

  // A circle stretched unevenly becomes an ellipse.
  auto circle = CircleShape({0, 0}, 100);
  Paint(*circle, kGreen);
  kMatrix stretch;
  // Clearing the matrix first leaves only the diagonal set below, which doubles x and keeps y.
  // Equal factors would have left a circle, so the uneven pair is what forces the change of
  // figure.
  stretch.Set3x3(0.0);
  stretch.At(0, 0) = 2.0;
  stretch.At(1, 1) = 1.0;
  stretch.At(2, 2) = 1.0;
  std::unique_ptr<kShape> wide = circle->CloneTransformed(nullptr, stretch);
  ASSERT_NE(wide, nullptr);
  EXPECT_NE(dynamic_cast<const cfEllip*>(wide->Qry_AsCfWrap()->Figure()), nullptr);
  // The bounding rectangle reaches one unit beyond the figure, and that unit is not stretched. A
  // radius of 100 gives 101 before and 201 after, which is 2 x 101 - 1.
  EXPECT_EQ(wide->Qry_BoundRect().right, circle->Qry_BoundRect().right * 2 - 1);
}

// ---- Keys ----

class CfWrapKeyTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  CfWrapKeyTest() : ShapeEditorTest(1, 1) {}

  // The layer owns the shape, and the returned pointer is only borrowed. In the table tests the
  // shapes of earlier cases stay in the layer beside the new one.
  kCfWrap* AddShape(std::unique_ptr<kCfWrap> shape) {
    kCfWrap* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    return raw;
  }
  int Type(kShape& shape, kCmdMachine& machine, int character, int flags) {
    event_keyboard event(&context_, event_keyboard::kCharacter, character, 1, flags);
    return kShape::DispatchKeyboard(shape, event, machine);
  }
};

TEST_F(CfWrapKeyTest, ControlDollarAndHashTurnTheGradient) {
  // An axis gradient steps by one degree and wraps, so 359 goes to 0. A radial one steps through
  // whole divisions of the circle: 45 is 360 / 8, so the dollar key gives 360 / 7 and the hash key
  // 360 / 9 = 40. It stops at 90, and between 16 and 18 it moves by single degrees.
  const struct {
    bool radial;
    int degrees;
    wchar_t key;
    double expected;  // degrees
  } cases[] = {
      {false, 359, L'$', 0},       {false, 10, L'$', 11},        {false, 10, L'#', 9},
      {false, 358, L'$', 359},     {true, 90, L'$', 90},         {true, 90, L'#', 72},
      {true, 45, L'$', 360.0 / 7}, {true, 45, L'#', 40},         {true, 16, L'$', 17},
      {true, 17, L'$', 18},        {true, 20, L'#', 360.0 / 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + (c.radial ? " radial " : " axis ") +
                 static_cast<char>(c.key));
    kCfWrap* shape = AddShape(RectShape({100, 100}, 100, 60));
    if (c.radial) {
      Radial(*shape, 0.5, 0.0, c.degrees * kDegree);
    } else {
      Linear(*shape);
      Fill(*shape).SetFillRotation(c.degrees * kDegree);
    }
    auto machine = Machine();
    EXPECT_EQ(Type(*shape, *machine, c.key, event_keyboard::kControlDown), 1);
    EXPECT_NEAR(shape->GetStyle().Qry_FillRotation(), c.expected * kDegree, 0.0003);
    ASSERT_EQ(machine->Commands().size(), 1u);
    auto* morph = dynamic_cast<kCmdMorphShape*>(machine->Commands()[0].get());
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Qry_Label(), L"#7102");
    // The key was consumed by the gradient. Had it also been passed on as typing, the shape would
    // now have a text.
    EXPECT_TRUE(shape->GetStyle().Qry_Text() == nullptr);
  }
}

TEST_F(CfWrapKeyTest, OtherKeysOrNoGradientGoToTheShape) {
  // Each case drops one of the three conditions for turning the gradient: the control key, the
  // gradient itself, or one of the two characters.
  const struct {
    bool gradient;
    int flags;
    wchar_t key;
  } cases[] = {{true, 0, L'$'},
               {false, event_keyboard::kControlDown, L'$'},
               {true, event_keyboard::kControlDown, L'x'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    kCfWrap* shape = AddShape(RectShape({100, 100}, 100, 60));
    if (c.gradient) {
      Linear(*shape);
      Fill(*shape).SetFillRotation(10 * kDegree);
    } else {
      Paint(*shape, kGreen);
    }
    const double angle = shape->GetStyle().Qry_FillRotation();
    auto machine = Machine();
    Type(*shape, *machine, c.key, c.flags);
    EXPECT_EQ(shape->GetStyle().Qry_FillRotation(), angle);
    // The character ends up as the text of the shape, which shows that the wrapper passed the key
    // on instead of swallowing it.
    EXPECT_EQ(shape->Qry_Text(), std::wstring(1, c.key));
  }
}

// ---- Handles and drags ----

class CfWrapHandleTest : public test::SDCImageFixture {
 protected:
  const CHandlePoint* Find(kCfWrap& shape, std::uint64_t cursor, std::uint32_t role) {
    // Handles are built on demand, so the cache is looked up only after this call. The pointer
    // returned below belongs to the cache and is of use only as long as the cache keeps that
    // handle.
    shape.EnsureHandles(*sdc_);
    const ksHandleCache* cache = shape.GetStyle().Qry_HandleCache();
    if (cache == nullptr) return nullptr;
    for (const auto& h : cache->Handles) {
      if (h->cursorId == cursor && h->roleFlags == role) return h.get();
    }
    return nullptr;
  }
};

TEST_F(CfWrapHandleTest, RotationTransitionAndPlacementHandles) {
  MakeSdc(400, 400, 2);
  auto rect = RectShape({300, 300}, 200, 100);
  // The rectangle covers x from 200 to 400, so a stop at 0.25 of the axis puts its handle at 200 +
  // 0.25 x 200 = 250.
  Linear(*rect, {0.25});
  const CHandlePoint* rotate = Find(*rect, 4476, 0);
  ASSERT_NE(rotate, nullptr);
  EXPECT_EQ(rotate->position, SPoint(400 + 30, 300));  // 15 pixels of 2 units
  ASSERT_NE(rect->RotateAnchor(), nullptr);
  EXPECT_EQ(*rect->RotateAnchor(), rotate->position);
  const CHandlePoint* transition = Find(*rect, 4117, 12);
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->index, 1);
  EXPECT_EQ(transition->cursorPriority, 2);
  EXPECT_NEAR(transition->position.x, 250, 1);
  EXPECT_NEAR(transition->position.y, 300, 1);

  auto placed = RectShape({300, 300}, 200, 100);
  Radial(*placed, 0.5, 0.0, std::numbers::pi / 6);
  const CHandlePoint* placement = Find(*placed, 4117, 11);
  ASSERT_NE(placement, nullptr);
  SPoint p;
  // The expected place comes from the fill itself, so the handle is tied to the same calculation
  // that the gradient uses.
  ASSERT_TRUE(Fill(*placed).Qry_PlacementAt(*placed, p));
  EXPECT_EQ(placement->position, p);

  // No figure handles with flag 0x8000: the rotation handle stays.
  auto bare = RectShape({300, 300}, 200, 100);
  Paint(*bare, kGreen);
  bare->SetFlags(0x8000);
  bare->EnsureHandles(*sdc_);
  ASSERT_NE(bare->GetStyle().Qry_HandleCache(), nullptr);
  ASSERT_EQ(bare->GetStyle().Qry_HandleCache()->Handles.size(), 1u);
  EXPECT_EQ(bare->GetStyle().Qry_HandleCache()->Handles[0]->cursorId, 4476u);
}

TEST_F(CfWrapHandleTest, TransitionDragStopsShortOfItsNeighbours) {
  // Stops are stored in ten-thousandths of the axis, which runs from x = 200 to 400. Dragging to
  // 280 gives 0.4, stored as 4000. A stop keeps 0.05 away from its neighbours and from the ends:
  // 380 would be 0.9, but the neighbour at 0.6 holds it at 5500.
  const struct {
    std::initializer_list<double> stops;
    int dragX;
    std::int16_t expected;
  } cases[] = {
      {{0.5}, 1000, 9500},     {{0.5}, -1000, 500},     {{0.5}, 280, 4000},
      {{0.3, 0.6}, 380, 5500}, {{0.3, 0.6}, 220, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dragX);
    MakeSdc(600, 400);
    auto rect = RectShape({300, 200}, 200, 100);
    Linear(*rect, c.stops);
    // With two inner stops there are two handles of this kind. Find returns the first match, and
    // the check of the tracker's index below confirms that it is stop 1.
    const CHandlePoint* handle = Find(*rect, 4117, 12);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(rect->Qry_HandleGrab(handle->position, sdc_.get()), 1);
    const ksDragTracker* tracker = rect->GetStyle().Qry_DragTracker();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->DragKind, kCfWrap::kDragTransition);
    EXPECT_EQ(tracker->HandleParams.ints[0], 1);
    // The axis is horizontal at y = 200, so the 30 units off it must not influence the stored
    // position.
    rect->DragOffset(SPoint(c.dragX, 230));
    std::int16_t value = 0;
    ASSERT_TRUE(Fill(*rect).LookupPlacement(ksFill::kKeyFirstTransition, value));
    EXPECT_EQ(value, c.expected);
  }
}

TEST_F(CfWrapHandleTest, RotationAndPlacementDrags) {
  MakeSdc(600, 400);
  auto rect = RectShape({300, 200}, 200, 100);
  Paint(*rect, kGreen);
  // The right side is at 400 and the handle stands 15 pixels out. With one unit per pixel here
  // that makes 415.
  ASSERT_EQ(rect->Qry_HandleGrab(SPoint(415, 200), sdc_.get()), 1);
  ASSERT_EQ(rect->GetStyle().Qry_DragTracker()->DragKind, kCfWrap::kDragRotate);
  rect->DragOffset(SPoint(300, 350));  // straight above the centre: a quarter turn
  EXPECT_NEAR(rect->Figure()->Qry_Rotation(), std::numbers::pi / 2, 0.01);
  rect->DragOffset(SPoint(420, 200));  // back on the start line
  // This point is farther out than the grab point but in the same direction, and only the
  // direction counts. Normalising lets a result just below a full turn pass as zero.
  EXPECT_NEAR(NormalizeAngle(rect->Figure()->Qry_Rotation(), 0.0087), 0.0, 0.01);

  auto placed = RectShape({300, 200}, 200, 100);
  Radial(*placed, 0.5, 0.0, std::numbers::pi / 6);
  SPoint p;
  ASSERT_TRUE(Fill(*placed).Qry_PlacementAt(*placed, p));
  ASSERT_EQ(placed->Qry_HandleGrab(p, sdc_.get()), 1);
  ASSERT_EQ(placed->GetStyle().Qry_DragTracker()->DragKind, kCfWrap::kDragPlacement);
  placed->DragOffset(SPoint(350, 220));
  ASSERT_TRUE(Fill(*placed).Qry_PlacementAt(*placed, p));
  EXPECT_NEAR(p.x, 350, 2);
  EXPECT_NEAR(p.y, 220, 2);
  // The figure ends at x = 400, so this point is 150 units outside. The placement keeps its last
  // valid position instead of being pulled to the edge.
  placed->DragOffset(SPoint(550, 220));  // outside the figure: stays
  ASSERT_TRUE(Fill(*placed).Qry_PlacementAt(*placed, p));
  EXPECT_NEAR(p.x, 350, 2);
}

// ---- Extent and hits ----

TEST(CfWrapHitTest, HitsByFillLineAndText) {
  // The inside counts as a hit when the figure is filled, or when it is hollow with neither line
  // nor text. Such a figure shows nothing to click on, so its whole area has to answer.
  const struct {
    const char* name;
    std::int32_t fill;
    std::int32_t line;
    bool text;
    bool interior;
  } cases[] = {
      {"filled", kGreen, 0, false, true},
      {"hollow with a line", viColor::kNone, 0, false, false},
      {"hollow without a line", viColor::kNone, viColor::kNone, false, true},
      {"hollow without a line, with text", viColor::kNone, viColor::kNone, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rect = RectShape({0, 0}, 200, 100);
    Paint(*rect, c.fill, c.line);
    if (c.text) {
      fw::LogFont font{};
      // The text has no characters, yet its mere presence turns off the hit on the inside of a
      // hollow figure without a line.
      rect->GetStyle().GetOrAddText(font, 0, 0);
    }
    EXPECT_EQ(rect->Qry_InteriorHit(), c.interior);
    EXPECT_EQ(rect->Qry_HitOutline(SPoint(10, 10), 2.0), c.interior);
    EXPECT_TRUE(rect->Qry_HitOutline(SPoint(100, 10), 2.0));
    // The right side is at x = 100 and the tolerance is 2, so 101 still hits and 110 does not,
    // whatever the fill.
    EXPECT_TRUE(rect->Qry_HitOutline(SPoint(101, 10), 2.0));
    EXPECT_FALSE(rect->Qry_HitOutline(SPoint(110, 10), 2.0));
    // Distance follows the fill alone. The hollow figure without line or text is hit at this
    // point, but its distance there is not zero.
    EXPECT_EQ(rect->Qry_Distance(SPoint(10, 10)) == 0.0, c.fill != viColor::kNone);
    // The side lies 50 units away, but the expected distance is one unit less.
    EXPECT_NEAR(rect->Qry_Distance(SPoint(150, 0)), 49.0, 0.01);
  }
}

TEST(CfWrapHitTest, LaidOutTextCountsForHitsAndExtent) {
  const struct {
    std::uint32_t flags;
    bool textInExtent;
  } cases[] = {{0, true},
               {kCfWrap::kFlagFitText, false},
               {kCfWrap::kFlagFitText | kCfWrap::kFlagFontFollows, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    auto rect = RectShape({0, 0}, 200, 100);
    Paint(*rect, viColor::kNone);
    rect->SetFlag(kCfWrap::kFlagWord, c.flags, true);
    fw::LogFont font{};
    ksText* text = rect->GetStyle().GetOrAddText(font, 0, 0);
    text->SetText(L"label");
    // The layout is written by hand, so the test needs no device to draw on. Its corners span x
    // from -300 to -150, well clear of the rectangle, which starts at -100.
    text->LayoutCache = std::make_unique<ksText::TextLayoutCache>();
    text->LayoutCache->corners = {SPoint(-300, 20), SPoint(-300, -20), SPoint(-150, -20),
                                  SPoint(-150, 20)};
    EXPECT_TRUE(rect->Qry_HitOutline(SPoint(-200, 0), 1.0));
    const LRect extent = rect->Qry_ExtentRect(nullptr, 0);
    // Fitted text is taken to lie within the figure and adds nothing to the extent, which then
    // ends at -101, one unit beyond the side. A font that follows the figure overrides fitting, so
    // the text counts again and the extent reaches -300.
    EXPECT_EQ(extent.left, c.textInExtent ? -300 : -101);
    EXPECT_EQ(extent.right, 101);
  }
}

}  // namespace
}  // namespace model_shape_cf_wrap_draw_test
