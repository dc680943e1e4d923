// The articulated symbol as one shape: its frame, centre and bounds, the fast move, turns and
// scaling through the matrix, the dimension text and SETDIMENSION's limits, and SETDIMENSION
// through the layer's input as one undoable action.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/TextRoutines.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "shapes/ShapeClasses.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"

#include "ArticParts.h"

namespace shapes_artic_place_test {
namespace {

using artic_test::Line;
using artic_test::Marker;

constexpr double kPi = std::numbers::pi;

// A 1000 x 500 body (a wrapper's bounds reach one unit beyond its figure) with line weight 20
// and a free joint on its right edge.
std::unique_ptr<kArtic> Body(bool withLeader = false) {
  // Without a leader the one marker names no child, which leaves the joint free. With one, the
  // same marker ties the body to "Leader", and a second marker at (1500, -1000) ends the chain
  // there; that point is what the tests read back as the tip.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(artic_test::Rect(SPoint(0, 0), 998, 498, L"ArticPrimary"));
  shapes.push_back(Marker(SPoint(500, 0), L"ArticPrimary", withLeader ? L"Leader" : L""));
  if (withLeader) {
    shapes.push_back(Line(SPoint(500, 0), SPoint(1500, -1000), L"Leader"));
    shapes.back()->SetFlag(kShape::kFlagWordMain, kArtic::kFlagProjComp, true);
    shapes.push_back(Marker(SPoint(1500, -1000), L"Leader", L""));
  }
  auto body = std::make_unique<kArtic>(shapes);
  // The weight counts in the dimension text, not in the extent: 1000 + 20 and 500 + 20 give the
  // 1020 x 520 most cases start from.
  body->GetStyle().SetLineWeight(20);
  return body;
}

std::int32_t Dim(const kArtic& symbol, const wchar_t* key) {
  // std::stoi stops at the semicolon or decimal point, so whole widths and heights come back
  // exactly, while _rotation_ would lose its fraction. A key that is not found reads as 0.
  return std::stoi(GetKeyedValue(symbol.Qry_DimensionText(), key, L"0"));
}

class ArticPlace : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(ArticPlace, FrameCentreBoundsAndDimensionText) {
  auto body = Body();
  // The order is left, top, right, bottom with y upwards. The marker's box reaches past x = 500
  // but does not widen the extent.
  EXPECT_EQ(body->Extent(), (LRect{-500, 250, 500, -250}));
  EXPECT_EQ(body->Qry_DimensionText(), L"_height_=520;_width_=1020;_rotation_=0.000000");
  // With the line switched off its weight drops out of both sizes, 1020 to 1000 and 520 to 500.
  body->GetStyle().FlagBits |= kStyle::kFlagNoLine;
  EXPECT_EQ(body->Qry_DimensionText(), L"_height_=500;_width_=1000;_rotation_=0.000000");

  body->Offset(100, 200);
  EXPECT_EQ(body->Qry_Center(), SPoint(100, 200));
  EXPECT_EQ(body->Qry_BoundRect(), (LRect{-400, 450, 600, -50}));
  const auto corners = body->FrameCorners();
  EXPECT_EQ(corners[0], SPoint(-400, 450));
  EXPECT_EQ(corners[2], SPoint(600, -50));
  body->RotateAbout(kPi / 2, SPoint(100, 200));
  const LRect extent = body->Qry_ExtentRect(nullptr, 0);
  // After the quarter turn about (100, 200) the half width of 500 lies along y and the half height
  // of 250 along x: left is 100 - 250 = -150 and top is 200 + 500 = 700. The extent may reach
  // further out, hence the inequalities.
  EXPECT_LE(extent.left, -150);
  EXPECT_GE(extent.top, 700);
  EXPECT_NEAR(body->Frame().rotation, kPi / 2, 1e-3);
  EXPECT_EQ(body->Qry_Center(), SPoint(100, 200));
}

TEST_F(ArticPlace, TheFastMoveGivesThePoseARebuildGives) {
  auto arm = artic_test::Arm();
  arm->Events().push_back(std::make_unique<kArticEvCR>(3, 0.7));
  // The swing is posed before the move, so the second Rebuild can differ from the recorded state
  // only through the way Offset moved things.
  arm->Rebuild();
  arm->Offset(-300, 40);
  std::vector<LRect> moved;
  for (const auto& part : arm->DisplayParts().Members()) moved.push_back(part->Qry_BoundRect());
  std::vector<SPoint> joints;
  for (const auto& joint : arm->Joints()) joints.push_back(joint->curPoint);
  arm->Rebuild();
  // Parts and joints are compared by index and exactly, so a rebuild must keep their order and may
  // not round differently from the move.
  for (std::size_t i = 0; i < moved.size(); ++i) {
    EXPECT_EQ(arm->DisplayParts().Members()[i]->Qry_BoundRect(), moved[i]);
  }
  for (std::size_t i = 0; i < joints.size(); ++i) EXPECT_EQ(arm->Joints()[i]->curPoint, joints[i]);
  arm->MoveCenterTo(SPoint(0, 0));
  EXPECT_EQ(arm->Qry_Center(), SPoint(0, 0));
}

TEST_F(ArticPlace, ScaleTakesTheStyleAndTheMatrix) {
  auto body = Body();
  body->Scale(2.0);
  EXPECT_EQ(body->GetStyle().LineWeightLu, 40);
  // Body and line both double: 1000 * 2 + 40 = 2040.
  EXPECT_EQ(Dim(*body, L"_width_"), 2040);
  kMatrix m;
  m.SetTranslation(10, 0);
  body->Transform(m);
  EXPECT_EQ(body->Qry_Center(), SPoint(10, 0));
}

TEST_F(ArticPlace, SetDimensionLimitsAndNoChange) {
  // Requested sizes include the line weight, while the limits apply to the body without it. Width
  // 0 with a smallest of 2 ends at 4 + 20 = 24, and with a smallest of 100 at 100 + 20 = 120.
  // Rotations are given in whole degrees and wrap into one turn: 450 becomes 90, -90 becomes 270,
  // and 360 equals the present 0, so nothing changes.
  struct Case {
    const char* name;
    const wchar_t* key;
    std::int32_t value;
    std::int32_t smallest;
    bool changed;
    std::int32_t width;  // with the line weight
    std::int32_t height;
    double rotation;
  } cases[] = {
      {"the current width", L"_width_", 1020, 2, false, 1020, 520, 0.0},
      {"width 0: the smallest, never below 4", L"_width_", 0, 2, true, 24, 520, 0.0},
      {"width 0 on a larger scale's smallest", L"_width_", 0, 100, true, 120, 520, 0.0},
      {"width 20000000: capped", L"_width_", 20000000, 2, true, 11430020, 520, 0.0},
      {"height", L"_height_", 270, 2, true, 1020, 270, 0.0},
      {"rotation 450", L"_rotation_", 450, 2, true, 1020, 520, kPi / 2},
      {"rotation 360", L"_rotation_", 360, 2, false, 1020, 520, 0.0},
      {"rotation -90", L"_rotation_", -90, 2, true, 1020, 520, 3 * kPi / 2},
      {"another key", L"_length_", 400, 2, false, 1020, 520, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = Body();
    const SPoint centre = body->Qry_Center();
    // A null result means that nothing changed, as for the current width, a full turn or a key
    // that is no dimension.
    const bool changed = body->SetDimension(c.key, c.value, c.smallest) != nullptr;
    EXPECT_EQ(changed, c.changed);
    EXPECT_NEAR(Dim(*body, L"_width_"), c.width, 1);
    EXPECT_NEAR(Dim(*body, L"_height_"), c.height, 1);
    EXPECT_NEAR(body->Frame().rotation, c.rotation, 1e-3);
    EXPECT_EQ(body->Qry_Center(), centre);
  }
}

TEST_F(ArticPlace, ATurnedSymbolGrowsAlongItsOwnAxis) {
  auto body = Body();
  body->RotateAbout(kPi / 6, SPoint(0, 0));
  // The body grows from 1000 to 2000 along an axis at 30 degrees. Stretching along the page's x
  // axis instead would disturb the height and the angle checked below.
  ASSERT_NE(body->SetDimension(L"_width_", 2020, 2), nullptr);
  EXPECT_NEAR(Dim(*body, L"_width_"), 2020, 2);
  EXPECT_NEAR(Dim(*body, L"_height_"), 520, 2);
  EXPECT_NEAR(body->Frame().rotation, kPi / 6, 1e-3);
  EXPECT_EQ(body->Qry_Center(), SPoint(0, 0));
}

TEST_F(ArticPlace, ACalloutKeepsItsLeaderTipThroughAResize) {
  auto callout = Body(true);
  SPoint tip;
  ASSERT_TRUE(callout->Qry_LeaderTip(tip));
  EXPECT_EQ(tip, SPoint(1500, -1000));
  // The body shrinks to 500, bringing its right edge from x = 500 to 250, while the tip must stay
  // where it was.
  ASSERT_NE(callout->SetDimension(L"_width_", 520, 2), nullptr);
  SPoint after;
  ASSERT_TRUE(callout->Qry_LeaderTip(after));
  EXPECT_NEAR(after.x, 1500, 1);
  EXPECT_NEAR(after.y, -1000, 1);
  // The leader is not part of the frame.
  EXPECT_NEAR(Dim(*callout, L"_width_"), 520, 1);
}

// ---- Through the layer's input ----

class ArticPlaceScript : public test::LayerMouseFixture {
 protected:
  ArticPlaceScript() : LayerMouseFixture(400) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }
  // Sends the command through the drawing, addressed by layer and shape id, so id_ has to be set
  // first. For SETDIMENSION the value is the dimension's key and the number its new size.
  int Attrib(const wchar_t* word, const wchar_t* value, std::int32_t number, const wchar_t* text2) {
    event_shapeAttrib event(&context_, word, L"", value, text2, number, 0, nullptr);
    return drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), id_});
  }
  // Looks the symbol up by id on each call, so no test has to keep a pointer across a command or
  // an undo.
  kArtic& Symbol() {
    kShape* shape = nullptr;
    layer_->Manager().Lookup(id_, shape);
    return *dynamic_cast<kArtic*>(shape);
  }
  std::int32_t id_ = 0;
};

TEST_F(ArticPlaceScript, SetDimensionIsOneUndoableActionAndTheSameSizeNone) {
  auto body = Body(true);
  body->Offset(200, 200);
  id_ = layer_->AddShape(std::move(body), 0);
  // Taken after the shape is added, so that the insertion counts neither as a change nor as an
  // action.
  const auto before = Bytes();
  const std::size_t actions = Actions();
  EXPECT_EQ(Attrib(L"SETDIMENSION", L"_width_", 820, L"Width"), 1);
  EXPECT_NEAR(Dim(Symbol(), L"_width_"), 820, 1);
  ExpectOneUndoableAction(before, actions);
  // The count is taken afresh after the undo check and serves as the baseline for both commands
  // below.
  const std::size_t now = Actions();
  (void)Attrib(L"SETDIMENSION", L"_width_", Dim(Symbol(), L"_width_"), L"Width");
  EXPECT_EQ(Actions(), now);
  // These are the bytes before the turn, the state that undoing it must restore.
  const auto turned = Bytes();
  EXPECT_EQ(Attrib(L"SETDIMENSION", L"_rotation_", 90, L"Turn"), 1);
  ExpectOneUndoableAction(turned, now);
}

}  // namespace
}  // namespace shapes_artic_place_test
