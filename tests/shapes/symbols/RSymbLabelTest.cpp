// The placed symbol's label places: the box beside each edge and its angle, a label wider than
// the symbol, the vehicle place from a marked member or the frame, the setting that keeps a
// vehicle's label unturned, the nearest edge on ties, and the label made when missing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/figure/CfRect.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"
#include "support/TempTree.h"

namespace shapes_symbols_rsymb_label_test {
namespace {

constexpr double kPi = std::numbers::pi;

// A 200 x 200 image at one logical unit per pixel, y up.
struct Canvas {
  Canvas() : image(200, 200) {
    device = fw::DeviceContext::ForImage(image, 96);
    sdc =
        std::make_unique<SDC>(*device, kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, 200);
    sdc->SaveMapping();
  }
  fw::ImageBuffer image;
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> sdc;
};

// A 40 x 20 rectangle placed at (100, 60), labelled with the text unless it is null.
std::unique_ptr<kRSymb> Labelled(const wchar_t* text, double rotation = 0.0) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 40, 20));
  auto symbol = std::make_unique<kRSymb>(shapes);
  symbol->Offset(100, 60);
  if (rotation != 0.0) symbol->RotateAbout(rotation, SPoint(100, 60));
  if (text != nullptr) {
    fw::LogFont font;
    InitDefaultLogFont(font);
    symbol->GetStyle().GetOrAddText(font, 1, 1)->SetText(text);
  }
  symbol->RecalcFrame();
  return symbol;
}

double CentreX(const LRect& r) { return (static_cast<double>(r.left) + r.right) / 2.0; }
double CentreY(const LRect& r) { return (static_cast<double>(r.top) + r.bottom) / 2.0; }

class RSymbLabel : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(RSymbLabel, TheFourEdgePlacesStandBesideTheirEdgesUpright) {
  Canvas canvas;
  struct Case {
    std::uint8_t position;
    double angle;
    // The unit step from the frame's centre to the box's centre.
    int dx, dy;
  } cases[] = {
      {kRSymb::kTextTop, 0.0, 0, 1},
      {kRSymb::kTextRight, 3 * kPi / 2, 1, 0},
      {kRSymb::kTextBottom, 0.0, 0, -1},
      {kRSymb::kTextLeft, kPi / 2, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    auto symbol = Labelled(L"Car");
    symbol->SetTextPosition(c.position);
    LRect box;
    double angle = -1.0;
    ASSERT_TRUE(symbol->Qry_LabelBox(*canvas.sdc, box, angle));
    EXPECT_NEAR(angle, c.angle, 1e-9);
    // Half the box's height beyond the frame's half side.
    const kRect& frame = symbol->Frame().Rect();
    const int h2 = (box.top - box.bottom + 1) / 2;
    const int reach = c.dx != 0 ? (frame.width + 1) / 2 + h2 : (frame.height + 1) / 2 + h2;
    EXPECT_NEAR(CentreX(box), frame.centre.x + c.dx * reach, 1.0);
    EXPECT_NEAR(CentreY(box), frame.centre.y + c.dy * reach, 1.0);
    EXPECT_GT(box.top - box.bottom, 0);
  }
}

TEST_F(RSymbLabel, ALabelWiderThanTheSymbolIsCentredOnItsEdge) {
  Canvas canvas;
  auto symbol = Labelled(L"Awidelabelthatisfarlongerthanthesymbol");
  LRect box;
  double angle = 0.0;
  ASSERT_TRUE(symbol->Qry_LabelBox(*canvas.sdc, box, angle));
  EXPECT_GT(box.right - box.left, 40);
  EXPECT_NEAR(100 - box.left, box.right - 100, 1);
}

TEST_F(RSymbLabel, ATurnedSymbolTurnsItsLabelAboutTheFrame) {
  Canvas canvas;
  auto symbol = Labelled(L"Car", kPi / 6);
  // The frame follows the turned copies' whole-unit corners.
  const double r = symbol->Frame().Rect().rotation;
  ASSERT_NEAR(r, kPi / 6, 0.01);
  const SPoint centre = symbol->Frame().Rect().centre;
  struct Case {
    std::uint8_t position;
    double angle;
  } cases[] = {
      {kRSymb::kTextTop, r},
      {kRSymb::kTextRight, 3 * kPi / 2 + r},
      // Half a turn plus the turn reads upside down: half a turn less.
      {kRSymb::kTextBottom, r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    symbol->SetTextPosition(c.position);
    LRect box;
    double angle = 0.0;
    ASSERT_TRUE(symbol->Qry_LabelBox(*canvas.sdc, box, angle));
    EXPECT_NEAR(angle, c.angle, 1e-6);
    // The box's centre lies on the turned normal of its edge.
    const double along = c.position == kRSymb::kTextRight ? 0.0 : kPi / 2;
    const double direction = std::atan2(CentreY(box) - centre.y, CentreX(box) - centre.x);
    const double expected = r + along + (c.position == kRSymb::kTextBottom ? kPi : 0.0);
    EXPECT_NEAR(std::remainder(direction - expected, 2 * kPi), 0.0, 0.05);
  }
}

TEST_F(RSymbLabel, NoLabelTextNoBoxButTheVehiclePlaceStillExists) {
  Canvas canvas;
  for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
    auto symbol = Labelled(text);
    LRect box;
    double angle = 0.0;
    EXPECT_FALSE(symbol->Qry_LabelBox(*canvas.sdc, box, angle));
    bool fit = false;
    EXPECT_TRUE(symbol->Qry_VehicleLabelBox(box, angle, fit));
  }
}

// A vehicle of a 60 x 30 body and a 20 x 10 inner rectangle at (5, 0) that may be marked as
// the label place, placed at (100, 100) and turned by the angle.
std::unique_ptr<kRSymb> Vehicle(bool marked, double turn, std::uint32_t placeFlags) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 60, 30));
  auto place = std::make_unique<kCfWrap>(SPoint(5, 0), 20, 10);
  if (marked) place->SetProperty(kRSymb::kPropTextPosn, L"5");
  place->SetFlag(kShape::kFlagWordMain, placeFlags, placeFlags != 0);
  place->SetFlag(kCfWrap::kFlagWord, kCfWrap::kFlagFitOption, false);
  shapes.push_back(std::move(place));
  auto symbol = std::make_unique<kRSymb>(shapes);
  symbol->SetProperty(kShape::kPropClass, L"Unit");
  symbol->Offset(100, 100);
  if (turn != 0.0) symbol->RotateAbout(turn, SPoint(100, 100));
  symbol->RecalcFrame();
  return symbol;
}

TEST_F(RSymbLabel, TheVehiclePlaceComesFromTheMarkedMemberElseTheFrame) {
  test::TempTree tree;
  struct Case {
    const char* name;
    bool marked;
    double turn;
    std::uint32_t flags;
    bool noRotate;
    double angle;
    std::int32_t width;
    bool fit;
  } cases[] = {
      {"marked member", true, 0.0, 0, false, 0.0, 20, false},
      {"no member: the frame", false, 0.0, 0, false, 0.0, 60, true},
      {"marked, turned a little", true, 0.5, 0, false, 0.5, 20, false},
      {"turned past a quarter: half a turn less", true, 2.0, 0, false, 2.0 - kPi, 20, false},
      {"turned past a quarter, any turn allowed", true, 2.0, kRSymb::kFlagPlaceAnyTurn, false, 2.0,
       20, false},
      {"member never turned", true, 0.5, kRSymb::kFlagPlaceUnturned, false, 0.0, 20, false},
      {"setting: vehicle never turned", true, 0.5, 0, true, 0.0, 20, false},
      {"setting, frame place", false, 0.5, 0, true, 0.0, 60, true},
      {"frame place turned past a quarter", false, 2.0, 0, false, 2.0 - kPi, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::Profile::SetPath(tree.WriteFile(
        "app.ini", c.noRotate ? "[Symbols]\nNoRotateTextInVehicle=1\n" : "[Symbols]\n"));
    CKVSettings settings;
    auto symbol = Vehicle(c.marked, c.turn, c.flags);
    LRect box;
    double angle = -1.0;
    bool fit = !c.fit;
    ASSERT_TRUE(symbol->Qry_VehicleLabelBox(box, angle, fit));
    // Turned outlines keep whole-unit corners: their angles are near the turn.
    EXPECT_NEAR(angle, c.angle, 0.03);
    EXPECT_EQ(fit, c.fit);
    EXPECT_NEAR(box.right - box.left, c.width, 2);
    if (!c.marked) {
      cfRect computed;
      symbol->ComputeFrame(computed);
      EXPECT_EQ(box.right - box.left, (computed.Rect().width + 1) / 2 * 2);
      EXPECT_EQ(CentreX(box), computed.Rect().centre.x);
      EXPECT_EQ(CentreY(box), computed.Rect().centre.y);
    }
    // The marked member's centre is turned with the symbol.
    SPoint centre(c.marked ? 105 : 100, 100);
    centre.RotateAbout(c.turn, SPoint(100, 100));
    EXPECT_NEAR(CentreX(box), centre.x, 1.5);
    EXPECT_NEAR(CentreY(box), centre.y, 1.5);
  }
}

TEST_F(RSymbLabel, TheFifthPlaceIsTheVehiclePlace) {
  Canvas canvas;
  auto symbol = Vehicle(true, 0.0, 0);
  symbol->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1)->SetText(L"V1");
  symbol->SetTextPosition(kRSymb::kTextVehicle);
  LRect label;
  LRect place;
  double angle = 0.0;
  double placeAngle = 0.0;
  bool fit = false;
  ASSERT_TRUE(symbol->Qry_LabelBox(*canvas.sdc, label, angle));
  ASSERT_TRUE(symbol->Qry_VehicleLabelBox(place, placeAngle, fit));
  EXPECT_EQ(label, place);
  EXPECT_EQ(angle, placeAngle);
}

TEST_F(RSymbLabel, TheNearestEdgeTakesTheLowerEdgeOnTies) {
  // A 40 x 20 frame around (100, 60): edge midpoints left (80, 60), bottom (100, 50), right
  // (120, 60), top (100, 70); each point is equally far from the two midpoints named.
  const kRect frame(SPoint(100, 60), 40, 20, 0.0);
  struct Case {
    const char* name;
    SPoint point;
    int edge;
  } cases[] = {
      {"left before bottom", SPoint(70, 15), 0}, {"bottom before right", SPoint(130, 15), 1},
      {"right before top", SPoint(130, 105), 2}, {"left before top", SPoint(70, 105), 0},
      {"plainly the top", SPoint(100, 90), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double distance2 = 0.0;
    EXPECT_EQ(kRSymb::NearestEdge(frame, c.point, &distance2), c.edge);
    EXPECT_EQ(distance2, c.edge == 3 ? 400.0 : 2125.0);
  }
}

TEST_F(RSymbLabel, ADropTakesTheEdgesPlaceUnlessTheVehiclePlaceIsStrictlyNearer) {
  auto symbol = Labelled(nullptr);
  const kRect& frame = symbol->Frame().Rect();
  const SPoint c = frame.centre;
  struct Case {
    const char* name;
    SPoint point;
    std::uint8_t position;
  } cases[] = {
      {"beyond the left", SPoint(c.x - 40, c.y), kRSymb::kTextLeft},
      {"beyond the right", SPoint(c.x + 40, c.y), kRSymb::kTextRight},
      {"below", SPoint(c.x, c.y - 30), kRSymb::kTextBottom},
      {"above", SPoint(c.x, c.y + 30), kRSymb::kTextTop},
      {"at the centre", SPoint(c.x + 1, c.y), kRSymb::kTextVehicle},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(symbol->Qry_DropTextPosition(k.point), k.position);
  }
  // Exactly as far from the centre as from the bottom edge's midpoint: the edge.
  const SPoint bottom((frame.corners[1].x + frame.corners[2].x) / 2,
                      (frame.corners[1].y + frame.corners[2].y) / 2);
  if ((c.y - bottom.y) % 2 == 0) {
    EXPECT_EQ(symbol->Qry_DropTextPosition(SPoint(c.x, (c.y + bottom.y) / 2)), kRSymb::kTextBottom);
  }
}

TEST_F(RSymbLabel, AMissingLabelIsMadeWithAWhiteBackgroundAndTheDefaultFace) {
  auto symbol = Labelled(nullptr);
  symbol->SetLabelText(nullptr, {}, L"Truck");
  const ksText* label = symbol->GetStyle().Qry_Text();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->TheText, L"Truck");
  EXPECT_NE(label->IncludeBits & ksText::kIncludeBkColor, 0);
  EXPECT_EQ(label->BkColor.Color, 0xFFFFFF);
  EXPECT_EQ(label->AlignHorz, 1);
  EXPECT_EQ(label->AlignVert, 1);
  fw::LogFont font;
  InitDefaultLogFont(font);
  EXPECT_EQ(label->Font.height, font.height);
  EXPECT_EQ(std::wstring(label->Font.faceName), std::wstring(font.faceName));
  // An existing label only takes the text.
  symbol->SetLabelText(nullptr, {}, L"Van");
  EXPECT_EQ(symbol->GetStyle().Qry_Text(), label);
  EXPECT_EQ(label->TheText, L"Van");
}

}  // namespace
}  // namespace shapes_symbols_rsymb_label_test
