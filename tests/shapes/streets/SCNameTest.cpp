// The street's name label: its place beside the profile (the fraction's clamp, the pull toward
// the street, the side of a drop), its geometry, copies, hit tests and its text box and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "fw/core/Profile.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/dc/SDCImageFixture.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "settings/KVSettings.h"
#include "model/figure/Line.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/SCName.h"

namespace shapes_streets_sc_name_test {
namespace {

// A name with an unturned box of the size at the centre.
std::unique_ptr<kSCName> NameWithBox(std::int32_t width, std::int32_t height,
                                     SPoint centre = SPoint(0, 0)) {
  // Only the geometry is replaced. The fraction, side offset and style stay as a new name has
  // them, and some tests below rely on those defaults.
  auto name = std::make_unique<kSCName>();
  name->Box().CopyGeometry(cfRect(centre, width, height, 0.0));
  return name;
}

// The smallest distance from the box's corners to the profile.
double NearestCorner(const kSCName& name, const outlineFigure& profile) {
  // Only corners are measured. For a box wholly on one side of a straight profile that is the
  // box's true distance, but for a box lying across the profile it would not be zero.
  double nearest = std::numeric_limits<double>::max();
  for (const SPoint& corner : name.Qry_Box().Rect().corners)
    nearest = std::min(nearest, corner.Distance(profile.Qry_NearestPoint(corner)));
  return nearest;
}

// The margin at each end is twice the box's height as a share of the street's length. Height 10 on
// a street of 100 gives 20 / 100 = 0.2, so fractions run from -0.2 to 1.2; height 0 leaves 0 to 1.
TEST(SCName, PlaceClampsTheFractionByTwiceTheHeight) {
  const olLn street(SPoint(0, 0), SPoint(100, 0));
  const struct Case {
    const char* name;
    std::int32_t height;
    double along;
    double placed;
  } cases[] = {
      {"height 10, far before the start", 10, -3.0, -0.2},
      {"height 10, just inside the margin", 10, -0.15, -0.15},
      {"height 10, far past the end", 10, 7.5, 1.2},
      {"height 10, in the middle", 10, 0.5, 0.5},
      {"height 0 stays on the street", 0, -0.5, 0.0},
      {"height 0 past the end", 0, 1.1, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto name = NameWithBox(40, c.height);
    name->SetAlongFraction(c.along);
    name->SetSideOffset(20.0);
    // The distance of 1000 is far above the side offset of 20, so the pull toward the street stays
    // out of this test.
    name->Place(street, 1000.0);
    EXPECT_DOUBLE_EQ(name->Qry_AlongFraction(), c.placed);
    // The street runs along +x, so a positive side offset lies at +y. A fraction of -0.2 puts the
    // centre at (-20, 20), before the street's start.
    EXPECT_EQ(name->Qry_Box().Qry_Center(),
              SPoint(static_cast<std::int32_t>(std::lround(100 * c.placed)), 20));
  }
}

TEST(SCName, PlaceDrawsAFarNameInToTheDistance) {
  const olLn street(SPoint(0, 0), SPoint(1000, 0));
  const struct Case {
    const char* name;
    double side;
    double distance;
  } cases[] = {
      {"left, far", 800.0, 100.0},
      {"right, far", -650.0, 75.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto name = NameWithBox(200, 40);
    name->SetSideOffset(c.side);
    // The distance is kept by the box's near edge and not by its centre. A box 40 high reaches 20
    // toward the street, so an offset of 800 with a distance of 100 should end near 120, and -650
    // with 75 near -95.
    name->Place(street, c.distance);
    EXPECT_NEAR(NearestCorner(*name, street), c.distance, 1.0);
    // The name stays on its side.
    EXPECT_EQ(name->Qry_SideOffset() > 0, c.side > 0);
    // No fraction was set, so x 300 comes from a new name's default of 0.3 on a street of 1000.
    // The pull moves the name across the street and not along it.
    EXPECT_EQ(name->Qry_Box().Qry_Center().x, 300);
  }
  // A near name keeps its offset.
  auto near = NameWithBox(200, 40);
  // At offset 50 the near edge is 30 from the street, already within 100, so the offset must come
  // back exactly and not merely close.
  near->SetSideOffset(50.0);
  near->Place(street, 100.0);
  EXPECT_EQ(near->Qry_SideOffset(), 50.0);
}

TEST(SCName, ADroppedNameSettlesOnTheSideItWasDroppedOn) {
  const olLn street(SPoint(0, 0), SPoint(1000, 0));
  // Regions 240 wide, lanes 120: a name never stands farther than 180 from the profile.
  const kSCName::StreetFrame frame{&street, 120, 240};
  const struct Case {
    const char* name;
    SPoint dropped;
    bool left;
    double nearest;
  } cases[] = {
      {"far to the left", SPoint(400, 2000), true, 180.0},
      {"far to the right", SPoint(700, -3000), false, 180.0},
      {"near, to the right", SPoint(250, -90), false, 70.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto name = NameWithBox(100, 40, c.dropped);
    // Neither fraction nor offset is set beforehand; both are worked out from where the box stands
    // when it is dropped.
    name->SettleBeside(frame);
    EXPECT_EQ(name->Qry_SideOffset() > 0, c.left);
    // The limit is half a region and half a lane, 120 + 60 = 180. The near name at y -90 has its
    // closest edge at 90 - 20 = 70, within the limit, so it is not moved.
    EXPECT_NEAR(NearestCorner(*name, street), c.nearest, 1.0);
    // The fraction is that of the drop point: x 400 on a street of 1000 gives 0.4.
    EXPECT_DOUBLE_EQ(name->Qry_AlongFraction(), c.dropped.x / 1000.0);
  }
}

TEST(SCName, PlaceAtTakesFractionAndSideFromThePoint) {
  // Along a profile running down the page, left is +x.
  const olLn street(SPoint(0, 500), SPoint(0, -500));
  auto name = NameWithBox(60, 20);
  name->PlaceAt(street, SPoint(-80, 250));
  // The profile starts at y 500 and is 1000 long, so y 250 lies 250 along it, a fraction of 0.25.
  // The point's x of -80 is on the right and gives the negative offset.
  EXPECT_DOUBLE_EQ(name->Qry_AlongFraction(), 0.25);
  EXPECT_DOUBLE_EQ(name->Qry_SideOffset(), -80.0);
  EXPECT_EQ(name->Qry_Box().Qry_Center(), SPoint(-80, 250));
  // No clamp: a point beyond the end is answered as the end.
  name->PlaceAt(street, SPoint(30, -900));
  // The point is 400 past the end. Its size of offset is left open and only the side is checked,
  // which is left because x is 30.
  EXPECT_DOUBLE_EQ(name->Qry_AlongFraction(), 1.0);
  EXPECT_GT(name->Qry_SideOffset(), 0.0);
}

TEST(SCName, GeometryGoesToTheBox) {
  auto name = NameWithBox(200, 100, SPoint(50, 50));
  name->SetSideOffset(30.0);
  // Each step works on the result of the one before, so the expected centres form a chain and the
  // steps cannot be reordered alone.
  name->Offset(10, -20);
  EXPECT_EQ(name->Qry_Box().Qry_Center(), SPoint(60, 30));
  name->FlipHorizontalAbout(0);
  EXPECT_EQ(name->Qry_Box().Qry_Center(), SPoint(-60, 30));
  name->FlipVerticalAbout(0);
  EXPECT_EQ(name->Qry_Box().Qry_Center(), SPoint(-60, -30));
  name->Scale(2.0);
  // The stored offset of 30 has come through the move and both flips unchanged, and only the
  // scaling doubles it.
  EXPECT_EQ(name->Qry_SideOffset(), 60.0);
  EXPECT_EQ(name->Qry_Box().Qry_Width(), 400);
  EXPECT_EQ(name->Qry_Box().Qry_Center(), SPoint(-120, -60));
  // A quarter turn about the origin takes (x, y) to (-y, x), so (-120, -60) becomes (60, -120).
  name->RotateAbout(M_PI / 2, SPoint(0, 0));
  EXPECT_EQ(name->Qry_Box().Qry_Center(), SPoint(60, -120));
  EXPECT_EQ(name->Qry_BoundRect(), name->Qry_Box().Qry_BoundRect());
}

TEST(SCName, CloneCopiesBoxPlaceAndText) {
  auto name = NameWithBox(150, 60, SPoint(5, 6));
  // The box's turn, the fraction and the offset are all given values unlike a new name's, so a
  // field the copy forgets shows up.
  name->Box().SetRotation(0.25);
  name->SetAlongFraction(0.7);
  name->SetSideOffset(-44.0);
  name->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1)->SetText(L"Elm");
  const std::unique_ptr<kShape> copy = name->Clone(nullptr);
  const auto* cloned = dynamic_cast<const kSCName*>(copy.get());
  // The lines below read through this pointer, so the test has to stop here if the copy is of
  // another class.
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Qry_Box().Qry_Center(), SPoint(5, 6));
  EXPECT_EQ(cloned->Qry_Box().Qry_Width(), 150);
  EXPECT_EQ(cloned->Qry_Box().Qry_Height(), 60);
  EXPECT_DOUBLE_EQ(cloned->Qry_Box().Qry_Rotation(), 0.25);
  // The corners of the turned box are compared exactly, so the copy may not differ from its source
  // even by rounding.
  EXPECT_EQ(cloned->Qry_Box().Rect().corners, name->Qry_Box().Rect().corners);
  EXPECT_EQ(cloned->Qry_AlongFraction(), 0.7);
  EXPECT_EQ(cloned->Qry_SideOffset(), -44.0);
  EXPECT_EQ(cloned->Qry_Text(), L"Elm");
}

TEST(SCName, HitsInsideAndNearTheBox) {
  const struct Case {
    const char* name;
    std::int32_t lineWeight;
    SPoint point;
    double tolerance;
    bool hit;
  } cases[] = {
      {"inside", 0, SPoint(10, 5), 0.0, true},
      {"just outside, within the line allowance", 0, SPoint(51, 0), 0.0, true},
      {"outside the allowance", 0, SPoint(54, 0), 0.0, false},
      {"outside, within the tolerance", 0, SPoint(56, 0), 7.0, true},
      {"weight 9 allows 5", 9, SPoint(55, 0), 0.0, true},
      {"weight 9, beyond", 9, SPoint(57, 0), 0.0, false},
      {"far", 0, SPoint(500, 500), 7.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto name = NameWithBox(100, 40);
    name->GetStyle().SetLineWeight(c.lineWeight);
    // The box reaches to x 50, so x 51 is 1 outside and x 54 is 4 outside. With weight 0 and no
    // tolerance the first hits and the second misses. Weight 9 takes in x 55, and a tolerance of 7
    // takes in x 56 even at weight 0.
    EXPECT_EQ(name->Qry_HitOutline(c.point, c.tolerance), c.hit);
  }
  const auto name = NameWithBox(100, 40);
  EXPECT_DOUBLE_EQ(name->Qry_Distance(SPoint(60, 0)), name->Qry_Box().Qry_Distance(SPoint(60, 0)));
}

class SCNameDraw : public test::SDCImageFixture {
 protected:
  void SetUp() override {
    // The override replaces the base fixture's set-up, so that has to be called here for the image
    // to be ready.
    test::SDCImageFixture::SetUp();
    RegisterShapeClasses();
  }
};

TEST_F(SCNameDraw, AnEmptyNameDrawsNothingButMeasuresX) {
  SDC& dc = MakeSdc(200, 200);
  UseFont(20);
  auto name = NameWithBox(80, 40, SPoint(100, 100));
  // Drawing must cope with a name that has no text at all and leave the image blank.
  name->Rira(dc);
  LRect ink;
  EXPECT_FALSE(InkBox(ink));
  // An empty name is measured as if it held one X, so its text box keeps a width and a height.
  const fw::Size x = dc.TextExtent(L"X");
  // The value 1 centres in both directions, which is why the left edge below is the box's centre
  // less half the X.
  dc.textAlignH = 1;
  dc.textAlignV = 1;
  const LRect box = name->Qry_TextBox(dc);
  EXPECT_EQ(box.right - box.left, x.cx);
  EXPECT_EQ(box.top - box.bottom, x.cy);
  EXPECT_EQ(box.left, 100 - x.cx / 2);
}

TEST_F(SCNameDraw, TheTextBoxFollowsTheContextsAlignment) {
  SDC& dc = MakeSdc(200, 200);
  UseFont(20);
  auto name = NameWithBox(180, 100, SPoint(100, 100));
  const fw::Size x = dc.TextExtent(L"X");
  const struct Case {
    const char* name;
    std::uint8_t h;
    std::uint8_t v;
    std::int32_t left;
    std::int32_t top;
  } cases[] = {
      {"left, top", 0, 0, 10, 150},
      {"right, bottom", 2, 2, 190 - x.cx, 50 + x.cy},
  };
  // The box spans x 10 to 190 and y 50 to 150. Aligned left and top, the text box starts at (10,
  // 150); aligned right and bottom, it ends at x 190 and its top is the text's height above y 50.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dc.textAlignH = c.h;
    dc.textAlignV = c.v;
    const LRect box = name->Qry_TextBox(dc);
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.top, c.top);
    EXPECT_EQ(box.right - box.left, x.cx);
  }
}

TEST_F(SCNameDraw, TheExtentIsTheTextBoxOnlyWithText) {
  SDC& dc = MakeSdc(200, 200);
  auto name = NameWithBox(180, 100, SPoint(100, 100));
  fw::LogFont font{};
  font.height = 24;
  std::wcscpy(font.faceName, L"Arial");
  name->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle)->SetText(L"Ash");
  // With 0 as the second argument the extent is the whole box, even though the name has text.
  EXPECT_EQ(name->Qry_ExtentRect(&dc, 0), (LRect{10, 150, 190, 50}));
  // Taken before any style scope is opened here, so the call itself has to bring in the name's
  // font and alignment.
  const LRect withText = name->Qry_ExtentRect(&dc, 1);
  {
    // Qry_TextBox measures with what the context currently holds, so the name's style must be in
    // place for the comparison.
    SDCStyleScope scope(dc, name->GetStyle());
    EXPECT_EQ(withText, name->Qry_TextBox(dc));
  }
  // Measured in the name's own font, centred on the box.
  EXPECT_LT(withText.right - withText.left, 180);
  EXPECT_NEAR((withText.left + withText.right) / 2, 100, 1);
  EXPECT_NEAR((withText.top + withText.bottom) / 2, 100, 1);
}

TEST_F(SCNameDraw, DrawingFitsTheBoxToTheTextOnce) {
  SDC& dc = MakeSdc(300, 200);
  auto name = NameWithBox(10, 10, SPoint(150, 100));
  fw::LogFont font{};
  font.height = 30;
  std::wcscpy(font.faceName, L"Arial");
  ksText* text = name->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
  text->SetText(L"Oak");
  // Without margins the fitted box is the size of the text itself, which lets the ink be compared
  // with it directly.
  text->MarginPts = 0;
  // The box starts at 10 by 10, too small for the text, so this first drawing has to enlarge it.
  name->Rira(dc);
  LRect ink;
  ASSERT_TRUE(InkBox(ink));
  const LRect box = name->Qry_Box().Qry_BoundRect();
  EXPECT_GT(box.right - box.left, 10);
  // One pixel is allowed on either side for glyph edges that spill over the measured width.
  EXPECT_GE(ink.left, box.left - 1);
  EXPECT_LE(ink.right, box.right + 1);
  // A box moved by the user keeps its size while the text's size stays the same.
  name->Box().CopyGeometry(cfRect(SPoint(150, 100), 250, 80, 0.0));
  // The box is now far wider than the text, yet it stays 250. What triggers a fit is a change in
  // the text's size, not a mismatch between text and box.
  name->Rira(dc);
  EXPECT_EQ(name->Qry_Box().Qry_Width(), 250);
}

TEST_F(SCNameDraw, TheTextBoxGrowsByTheMarginsTheLayoutTakes) {
  SDC& dc = MakeSdc(300, 200);
  auto name = NameWithBox(200, 100, SPoint(150, 100));
  fw::LogFont font{};
  font.height = 30;
  std::wcscpy(font.faceName, L"Arial");
  ksText* text = name->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
  text->SetText(L"Oak Lane");
  fw::Size size;
  {
    // The expected sizes come from the same font the name is measured in, so the text is measured
    // under the name's own style.
    SDCStyleScope scope(dc, name->GetStyle());
    size = dc.TextExtent(L"Oak Lane");
  }
  const std::int32_t h = size.cy;
  // At a height below 10 a tenth of it would round down to 0, and the margin above and below would
  // vanish from the check.
  ASSERT_GT(h, 10);
  const struct Case {
    const char* name;
    std::int16_t margin;
    std::int32_t width;
    std::int32_t height;
  } cases[] = {
      {"fixed margins: a fifth and a tenth of the height each side, and 2", 3,
       size.cx + 2 * (h * 20 / 100) + 2, h + 2 * (h * 10 / 100) + 2},
      {"no margins: the text alone", 0, size.cx, h},
      {"half the height on every side, and 2", -50, size.cx + 2 * (h * 50 / 100) + 2,
       h + 2 * (h * 50 / 100) + 2},
  };
  // Each side's margin is cut to a whole number before it is doubled. A height of 34 gives 34 * 20
  // / 100 = 6 on each side, so the width grows by 6 + 6 + 2 = 14. With -50 it grows by 17 + 17 + 2
  // = 36.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases change the one text node the name owns, so the margin is set before the scope for
    // that case is opened.
    text->MarginPts = c.margin;
    SDCStyleScope scope(dc, name->GetStyle());
    const LRect box = name->Qry_TextBox(dc);
    EXPECT_EQ(box.right - box.left, c.width);
    EXPECT_EQ(box.top - box.bottom, c.height);
  }
}

TEST_F(SCNameDraw, ANameWithMarginsIsDrawnOnOneLineInsideItsBox) {
  SDC& dc = MakeSdc(400, 200);
  auto name = NameWithBox(10, 10, SPoint(200, 100));
  fw::LogFont font{};
  font.height = 30;
  std::wcscpy(font.faceName, L"Arial");
  ksText* text = name->GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle);
  text->SetText(L"Main Street West");
  // The margins expected below hold for the default setting, so the test stops if a new text
  // starts with another one.
  ASSERT_EQ(text->MarginPts, ksText::kDefaultMarginPts);
  std::int32_t margin = 0;
  {
    SDCStyleScope scope(dc, name->GetStyle());
    // This is the side margin of the fixed setting, a fifth of the text's height.
    margin = dc.TextExtent(L"Main Street West").cy * 20 / 100;
  }
  // With a margin near zero the clearance checks at the end would prove next to nothing.
  ASSERT_GT(margin, 3);
  name->Rira(dc);
  ASSERT_NE(text->LayoutCache, nullptr);
  // The layout takes its margins off the box, so a box fitted to the bare text would be too narrow
  // and the words would wrap onto a second line.
  EXPECT_EQ(text->LayoutCache->lines.size(), 1u);
  // The text keeps clear of the margins the layout takes off the box.
  LRect ink;
  ASSERT_TRUE(InkBox(ink));
  const LRect box = name->Qry_Box().Qry_BoundRect();
  EXPECT_GE(ink.left - box.left, margin);
  EXPECT_GE(box.right - ink.right, margin);
}

// The stand-in street: the shape with this id, along (0, 0) -> (2000, 0), lanes 120, regions 480.
std::int32_t standInStreetId = -1;
// The frame keeps a pointer to this profile, so it has to outlive the hook's call; a local in the
// hook would leave the pointer dangling.
const olLn standInProfile(SPoint(0, 0), SPoint(2000, 0));

// Stands in for the street lookup. It answers for a single shape, picked by standInStreetId, and
// for others returns false with the frame untouched.
bool StandInFrame(kShape& shape, kSCName::StreetFrame& frame) {
  if (shape.GetId() != standInStreetId) return false;
  frame = kSCName::StreetFrame{&standInProfile, 120, 480};
  return true;
}

TEST_F(SCNameDraw, ANewNameTakesTheDrawingsTextStyleAndStandsBesideItsStreet) {
  // The face expected on the new name comes from this file, so the path is set before the settings
  // object and the drawing are made.
  fw::Profile::SetPath(tree_.WriteFile("faces.ini", "[Fonts]\nTypeFaceShapes=Liberation Serif\n"));
  settings_ = std::make_unique<CKVSettings>();
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  // A text style that leaves the font to the default.
  if (ksText* own = drawing.GetStyle().Qry_Text()) own->IncludeBits &= ~ksText::kIncludeFont;
  kLayer* layer = drawing.AddLayer(std::make_unique<kLayer>(L"Main"));
  // Any shape will do as the street, since the hook goes by the id alone. The id is assigned on
  // adding, so it is stored here for the hook to compare.
  standInStreetId = layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
  const kSCName::StreetFrameFn installed = kSCName::SetStreetFrameHook(&StandInFrame);
  kSCName name(L"First Avenue", &drawing, {layer->GetId(), standInStreetId});
  kSCName::SetStreetFrameHook(nullptr);
  // Same drawing and same path as the name above; only the hook is gone, so differences in
  // placement come from the street alone.
  kSCName loose(L"Elm", &drawing, {layer->GetId(), standInStreetId});
  kSCName::SetStreetFrameHook(installed);
  EXPECT_EQ(name.Qry_Text(), L"First Avenue");
  const ksText* text = name.GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Font.height, -240);
  EXPECT_EQ(text->Font.charSet, 1);
  // The whole face, not its first characters.
  EXPECT_EQ(std::wstring(text->Font.faceName), L"Liberation Serif");
  EXPECT_EQ(text->BkColor.Color, viColor::kNone);
  // Background and both alignments set on the label's own node, so copies carry them.
  constexpr std::uint8_t kShown =
      ksText::kIncludeBkColor | ksText::kIncludeAlignHorz | ksText::kIncludeAlignVert;
  // Masking and comparing with the whole mask demands all three bits, where a plain non-zero test
  // would accept one.
  EXPECT_EQ(text->IncludeBits & kShown, kShown);
  // The target starts with right, bottom and white, values the label does not have, so each of the
  // three must really be overwritten by the copy.
  ksText copy(fw::LogFont{}, ksText::kAlignRight, ksText::kAlignBottom);
  copy.SetTextBkColor(viColor(viColor::kWhite, 0));
  text->CopyInto(copy);
  EXPECT_EQ(copy.AlignHorz, text->AlignHorz);
  EXPECT_EQ(copy.AlignVert, text->AlignVert);
  EXPECT_EQ(copy.BkColor.Color, viColor::kNone);
  viColor line;
  ASSERT_TRUE(name.GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, viColor::kNone);
  viColor fill;
  ASSERT_TRUE(name.GetStyle().Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, viColor::kWhite);
  // The default fraction 0.3 of a street of 2000 gives x 600, and the offset of 60 equals half a
  // lane of 120.
  EXPECT_DOUBLE_EQ(name.Qry_AlongFraction(), 0.3);
  EXPECT_DOUBLE_EQ(name.Qry_SideOffset(), 60.0);
  EXPECT_EQ(name.Qry_Box().Qry_Center(), SPoint(600, 60));

  // A label made without a drawing sets them on the node it makes.
  const kSCName bare(L"Oak", nullptr, {});
  // With neither a drawing nor a path there is no style to take over, and the label still has to
  // have a text node.
  ASSERT_NE(bare.GetStyle().Qry_Text(), nullptr);
  EXPECT_EQ(bare.GetStyle().Qry_Text()->IncludeBits & kShown, kShown);

  // Without a street the label stays where the factory puts it.
  EXPECT_EQ(loose.Qry_SideOffset(), 0.0);
  EXPECT_EQ(loose.Qry_Text(), L"Elm");
}

TEST_F(SCNameDraw, ADroppedNameSettlesBesideTheStreetOnThePath) {
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  kLayer* layer = drawing.AddLayer(std::make_unique<kLayer>(L"Main"));
  standInStreetId = layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
  const kSCName::StreetFrameFn installed = kSCName::SetStreetFrameHook(&StandInFrame);
  const struct Case {
    const char* name;
    bool ownIdOnPath;
    SPoint dropped;
    bool left;
  } cases[] = {
      {"the name's id on the path, far right", true, SPoint(700, -2500), false},
      {"the street's path only, far left", false, SPoint(1500, 4000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto name = NameWithBox(100, 40, c.dropped);
    // The id only has to match the one pushed onto the path below.
    name->SetId(9);
    kCmdMachine machine(&drawing);
    machine.PushPath(layer->GetId());
    machine.PushPath(standInStreetId);
    // The path may end at the name itself or at the street above it, and the street has to be
    // found in both cases.
    if (c.ownIdOnPath) machine.PushPath(9);
    kEvent event(std::unique_ptr<kParentResources>{});
    // The drop position is already in the box. The call finds the street from the machine's path
    // through the hook, then settles the name beside it.
    name->Ntfy_dragEnd(event, machine);
    EXPECT_EQ(name->Qry_SideOffset() > 0, c.left);
    // Half of the regions' 480 and a lane's 120.
    EXPECT_NEAR(NearestCorner(*name, standInProfile), 300.0, 1.0);
    // The pull back to 300 leaves the place along the street alone: x 700 of 2000 stays 0.35 and x
    // 1500 stays 0.75.
    EXPECT_DOUBLE_EQ(name->Qry_AlongFraction(), c.dropped.x / 2000.0);
  }
  // The loop uses only EXPECT, which does not leave the test on failure, so this restore is
  // reached.
  kSCName::SetStreetFrameHook(installed);
}

TEST_F(SCNameDraw, ANewNameUsesAFontTheDrawingSets) {
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  fw::LogFont font{};
  font.height = -360;
  font.charSet = 1;
  std::wcscpy(font.faceName, L"DejaVu Sans");
  // SetFont is called on the result as well, so the font holds even if the drawing already had a
  // text of its own.
  drawing.GetStyle().GetOrAddText(font, ksText::kAlignCentre, ksText::kAlignMiddle)->SetFont(font);
  // The empty path leaves the street out, so the drawing's style is the only thing that can shape
  // this name.
  const kSCName name(L"Pine", &drawing, {});
  const ksText* text = name.GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  // The size differs from the -240 of a name whose drawing sets no font, so a fall back to the
  // default would be seen.
  EXPECT_EQ(text->Font.height, -360);
  EXPECT_EQ(std::wstring(text->Font.faceName), L"DejaVu Sans");
  EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
}

}  // namespace
}  // namespace shapes_streets_sc_name_test
