// The counter top through the drawing: the corner tools dropped on its vertices with their
// setback setting, the hover circle, the context menu, each handle's drag with its limits, the
// rotation in 15-degree steps, moves that carry a shape standing on the counter top (and the
// first move of a copy that does not), each as one undoable action, and the size texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/DragTracker.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/CtrTop.h"
#include "support/LayerMouseFixture.h"
#include "support/SPointPrint.h"
#include "support/UndoLabel.h"

namespace shapes_structures_ctr_top_edit_test {
namespace {

constexpr double kPi = std::numbers::pi;

class CtrTopEditTest : public test::LayerMouseFixture {
 protected:
  // 120 logical units to the foot: 8 inches are 80.
  CtrTopEditTest()
      : LayerMouseFixture(400, kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 120)) {}

  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
  }

  void UseProfile(const std::string& text) {
    settings_.reset();
    fw::Profile::SetPath(
        tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n[User]\nMeasurementSystem=0\n" + text));
    settings_ = std::make_unique<CKVSettings>();
  }

  // One section 300 x 120 along x from (50, 200): corners (50, 260), (350, 260), (350, 140),
  // (50, 140).
  kCtrTop& AddBar() {
    auto top = std::make_unique<kCtrTop>();
    top->SetOrigin(SPoint(50, 200));
    top->AddSection(300.0, 120.0, 0.0);
    top->Rebuild();
    return Add(std::move(top));
  }
  // Along x from (50, 100) for 300 (depth 80), then up for 200 (depth 60).
  kCtrTop& AddL() {
    auto top = std::make_unique<kCtrTop>();
    top->SetOrigin(SPoint(50, 100));
    top->AddSection(300.0, 80.0, 0.0);
    top->AddSection(200.0, 60.0, kPi / 2);
    top->Rebuild();
    return Add(std::move(top));
  }
  kCtrTop& Add(std::unique_ptr<kCtrTop> top) {
    id_ = layer_->AddShape(std::move(top), 0);
    return Top();
  }
  kCtrTop& Top() {
    kShape* shape = nullptr;
    layer_->Manager().Lookup(id_, shape);
    return *dynamic_cast<kCtrTop*>(shape);
  }
  void Drop(const wchar_t* word, const SPoint& point) {
    event_OLEDrag event(&context_, event_OLEDrag::kDrop, point);
    event.texts[0] = word;
    drawing_->DispatchOleDrag(event);
  }
  std::unique_ptr<kShape> Hover(const wchar_t* word, const SPoint& point) {
    event_OLEDrag event(&context_, event_OLEDrag::kDragOver, point);
    event.texts[0] = word;
    drawing_->DispatchOleDrag(event);
    return std::move(event.feedback);
  }
  void DragWith(int flags, const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, key_flags::kLeftButton | flags, from, from);
    for (int step = 1; step <= 4; ++step) {
      const SPoint at(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      Mouse(event_mouse::kMove, key_flags::kLeftButton | flags, at, from);
    }
    Mouse(event_mouse::kLeftUp, flags, to, from);
  }
  std::wstring SizeText() {
    std::wostringstream out;
    Top().WriteSizeText(out, &scale_, 0);
    return out.str();
  }

  // A change is one undoable action; a drag that changed nothing leaves the bytes as they were.
  void ExpectOneUndoableActionUnlessUnchanged(const std::vector<std::uint8_t>& before,
                                              std::size_t actions) {
    if (Bytes() == before) {
      EXPECT_LE(Actions(), actions + 1);
      return;
    }
    ExpectOneUndoableAction(before, actions);
  }

  std::int32_t id_ = 0;
};

TEST_F(CtrTopEditTest, CornerToolsCutAndSquareAVertex) {
  AddBar();
  const struct Case {
    const char* name;
    std::string profile;
    const wchar_t* word;
    std::optional<std::uint32_t> value;
  } cases[] = {
      {"round, eight inches by default", "", L"CORNERROUND", 80u},
      {"angled", "", L"CORNERANGLE", 0x10000u | 80u},
      {"square removes the entry", "", L"CORNERSQUARE", std::nullopt},
      {"a setting of two feet", "[Structure]\nCounterCornerSetback=2 ft\n", L"CORNERROUND", 240u},
      {"a setting that does not parse", "[Structure]\nCounterCornerSetback=wide\n", L"CORNERROUND",
       960u},
      {"a setting past 16 bits", "[Structure]\nCounterCornerSetback=1000 ft\n", L"CORNERANGLE",
       0x10000u | 0xFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseProfile(c.profile);
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    // Inside the outline, also with the corner cut by 80, and nearest to (350, 260).
    Drop(c.word, SPoint(300, 220));
    const auto& corners = Top().Qry_Corners();
    if (c.value) {
      ASSERT_EQ(corners.count(1), 1u);
      EXPECT_EQ(corners.at(1), *c.value);
    } else {
      EXPECT_TRUE(corners.empty());
    }
    EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#5015");
    ExpectOneUndoableAction(before, actions);
  }
  // Other words are not the counter top's.
  const std::size_t actions = Actions();
  Drop(L"CORNERS", SPoint(340, 250));
  Drop(L"SETTEXT", SPoint(340, 250));
  EXPECT_EQ(Actions(), actions);
}

TEST_F(CtrTopEditTest, TheHoverCircleMarksAVertexWithAnEntryOutsideTheOutline) {
  kCtrTop& top = AddBar();
  // Beyond the rounded corner the vertex is no part of the outline.
  const SPoint vertex(350, 260);
  EXPECT_EQ(Hover(L"CORNERROUND", SPoint(358, 268)), nullptr);
  top.SetCorner(1, kCtrTop::kStyleRound, 80);
  top.Rebuild();
  EXPECT_EQ(Hover(L"CORNERROUND", SPoint(358, 268)), nullptr);
  std::unique_ptr<kShape> feedback = Hover(L"CORNERROUND", SPoint(354, 264));
  auto* circle = dynamic_cast<kCfWrap*>(feedback.get());
  ASSERT_NE(circle, nullptr);
  const auto* figure = dynamic_cast<const cfCirc*>(circle->Figure());
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->Qry_CenterPoint(), vertex);
  EXPECT_EQ(figure->Qry_Width(), 30);
  // Away from every vertex and the outline there is no target.
  EXPECT_EQ(Hover(L"CORNERSQUARE", SPoint(200, 300)), nullptr);
  // Other words give no circle.
  EXPECT_EQ(Hover(L"SETTEXT", SPoint(354, 264)), nullptr);
}

TEST_F(CtrTopEditTest, ARightClickShowsTheMenu) {
  AddBar();
  Mouse(event_mouse::kRightUp, 0, SPoint(200, 200), SPoint(200, 200));
  EXPECT_EQ(context_.popupMenu, 2520u);
  EXPECT_EQ(context_.popupPoint, SPoint(200, 200));
}

TEST_F(CtrTopEditTest, HandlesOfAnL) {
  kCtrTop& top = AddL();
  const ksHandleCache* cache = top.GetStyle().EnsureHandleCache(top, *dc_);
  ASSERT_NE(cache, nullptr);
  std::vector<std::int32_t> ids;
  for (const auto& handle : cache->Handles) ids.push_back(handle->index);
  // Start, end, turn and depth of each section, then the rotation handle.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{0x10000, 0x20000, 0x30000, 0x80000, 0x10001, 0x20001,
                                            0x30001, 0x80001, 0}));
  const auto& h = cache->Handles;
  // The end of section 0 stops short of the joint by half the next depth.
  EXPECT_EQ(h[1]->position, SPoint(320, 100));
  EXPECT_EQ(h[1]->anchor, SPoint(350, 100));
  EXPECT_EQ(h[2]->position, SPoint(125, 100));
  EXPECT_EQ(h[5]->position, SPoint(350, 300));
  EXPECT_EQ(h[6]->position, SPoint(350, 250));
  EXPECT_EQ(h[2]->cursorId, static_cast<std::uint64_t>(ids::cursors::kRotate));
  EXPECT_EQ(h[0]->cursorId, CHandlePoint::kCrossCursor);
  // The rotation handle is on the outer side of the longest section, across from the middle.
  const kCtrTop::RotationHandle rotation = top.RotationHandlePoint(*dc_);
  EXPECT_EQ(h[8]->anchor, rotation.handle);
  EXPECT_LT(rotation.handle.y, 100 - 40);

  // No sections, no handles.
  kCtrTop empty;
  const ksHandleCache* none = empty.GetStyle().EnsureHandleCache(empty, *dc_);
  EXPECT_TRUE(none == nullptr || none->Handles.empty());
}

TEST_F(CtrTopEditTest, EachHandleDragIsOneActionWithinItsLimits) {
  const struct Case {
    const char* name;
    SPoint from;
    SPoint to;
    SPoint origin;
    double length0;
    double length1;
    double depth0;
    double depth1;
  } cases[] = {
      {"end of the last section", SPoint(350, 300), SPoint(352, 340), SPoint(50, 100), 300, 240, 80,
       60},
      {"start of the first section keeps its end", SPoint(50, 100), SPoint(10, 103),
       SPoint(10, 100), 340, 200, 80, 60},
      {"end of the first section", SPoint(320, 100), SPoint(370, 100), SPoint(50, 100), 350, 200,
       80, 60},
      // The right side stays where it was: the origin and section 1 follow it.
      {"a depth pushed toward the centre line stops at 25", SPoint(185, 140), SPoint(185, 70),
       SPoint(50, 72), 300, 228, 25, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    kCtrTop& top = AddL();
    layer_->Manager().Select(top);
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    Drag(c.from, c.to);
    const kCtrTop& after = Top();
    EXPECT_EQ(after.Qry_Origin(), c.origin);
    EXPECT_NEAR(after.Qry_Sections()[0]->length, c.length0, 1.0);
    EXPECT_NEAR(after.Qry_Sections()[1]->length, c.length1, 1.0);
    EXPECT_NEAR(after.Qry_Sections()[0]->depth, c.depth0, 1.0);
    EXPECT_NEAR(after.Qry_Sections()[1]->depth, c.depth1, 1.0);
    EXPECT_EQ(after.Qry_Sections()[0]->angle, 0.0);
    ExpectOneUndoableActionUnlessUnchanged(before, actions);
  }
}

TEST_F(CtrTopEditTest, TurnsOfTheFirstAndLastSections) {
  kCtrTop& top = AddL();
  layer_->Manager().Select(top);
  const std::vector<std::uint8_t> before = Bytes();
  // One jump that would fold section 0 onto section 1: the old angle stays.
  Mouse(event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(125, 100), SPoint(125, 100));
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(345, 390), SPoint(125, 100));
  EXPECT_EQ(Top().Qry_Sections()[0]->angle, 0.0);
  EXPECT_EQ(Top().Qry_Origin(), SPoint(50, 100));
  // Turned down by 45 degrees about the joint, which stays.
  Mouse(event_mouse::kMove, key_flags::kLeftButton, SPoint(150, 300), SPoint(125, 100));
  Mouse(event_mouse::kLeftUp, 0, SPoint(150, 300), SPoint(125, 100));
  EXPECT_NEAR(Top().Qry_Sections()[0]->angle, 7 * kPi / 4, 1e-6);
  EXPECT_EQ(Top().Qry_CentreLines()[0].Qry_EndPoint(), SPoint(350, 100));
  ExpectOneUndoableAction(before, 0);

  // The last section with Ctrl turns about its start in 15-degree steps.
  const SPoint grip = Top().Qry_CentreLines()[1].Qry_PointAtLength(150);
  DragWith(key_flags::kControl, grip, SPoint(300, 260));
  const double angle = Top().Qry_Sections()[1]->angle;
  EXPECT_NEAR(std::remainder(angle, kPi / 12), 0.0, 0.01);
  EXPECT_EQ(Top().Qry_CentreLines()[1].Qry_StartPoint(), SPoint(350, 100));
}

TEST_F(CtrTopEditTest, ADepthStopsAtNineTenthsOfItsNeighbour) {
  kCtrTop& top = AddL();
  layer_->Manager().Select(top);
  // Section 1's depth handle on its inner (left) side; the measured side is the right one,
  // whose line 0 is 330 long: the depth stops at 297.
  const ksHandleCache* cache = top.GetStyle().EnsureHandleCache(top, *dc_);
  ASSERT_NE(cache, nullptr);
  const SPoint grip = cache->Handles[7]->position;
  Drag(grip, SPoint(-600, grip.y));
  EXPECT_NEAR(Top().Qry_Sections()[1]->depth, 0.9 * 330, 1.0);
}

TEST_F(CtrTopEditTest, MovesCarryWhatStandsOnTheCounterTop) {
  kCtrTop& top = AddBar();
  auto sink = std::make_unique<kCfWrap>(SPoint(150, 200), 60, 40);
  const std::int32_t sinkId = layer_->AddShape(std::move(sink), 0);
  auto far = std::make_unique<kCfWrap>(SPoint(200, 360), 20, 20);
  const std::int32_t farId = layer_->AddShape(std::move(far), 0);
  layer_->Manager().DeselectAll(context_);
  layer_->Manager().Select(top);
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();
  // The drag starts at its first step (307, 175): the move is (23, -15).
  Drag(SPoint(300, 180), SPoint(330, 160));
  EXPECT_EQ(Top().Qry_Origin(), SPoint(73, 185));
  kShape* moved = nullptr;
  ASSERT_TRUE(layer_->Manager().Lookup(sinkId, moved));
  EXPECT_EQ(moved->Qry_Center(), SPoint(173, 185));
  kShape* stays = nullptr;
  ASSERT_TRUE(layer_->Manager().Lookup(farId, stays));
  EXPECT_EQ(stays->Qry_Center(), SPoint(200, 360));
  EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#5553");
  ExpectOneUndoableAction(before, actions);

  // The first move of a fresh copy carries nothing.
  Top().SetStateFlags(Top().GetStateFlags() | layer_cmd::kStateCopyTurns);
  Drag(SPoint(300, 180), SPoint(300, 150));
  EXPECT_EQ(Top().Qry_Origin(), SPoint(73, 162));
  ASSERT_TRUE(layer_->Manager().Lookup(sinkId, moved));
  EXPECT_EQ(moved->Qry_Center(), SPoint(173, 185));
  EXPECT_EQ(Top().GetStateFlags() & layer_cmd::kStateCopyTurns, 0u);
}

TEST_F(CtrTopEditTest, RotationWithCtrlTurnsInFifteenDegreeSteps) {
  kCtrTop& top = AddBar();
  auto sink = std::make_unique<kCfWrap>(SPoint(150, 200), 60, 40);
  const std::int32_t sinkId = layer_->AddShape(std::move(sink), 0);
  layer_->Manager().DeselectAll(context_);
  layer_->Manager().Select(top);
  const kCtrTop::RotationHandle rotation = top.RotationHandlePoint(*dc_);
  // One section: the handle behind its start, the pivot its middle.
  EXPECT_EQ(rotation.pivot, SPoint(200, 200));
  EXPECT_EQ(rotation.handle, SPoint(50 - 15, 200));
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();
  // From 180 degrees about the pivot to about 200: snapped to 195.
  DragWith(key_flags::kControl, rotation.handle, SPoint(200 - 150, 200 - 55));
  const double angle = Top().Qry_Sections()[0]->angle;
  // The snapped point is whole: the turn is 15 degrees within a tenth.
  EXPECT_NEAR(angle, 15.0 * kPi / 180.0, 0.002);
  EXPECT_EQ(test::UndoLabel(drawing_->History()), L"#7102");
  kShape* sinkAfter = nullptr;
  ASSERT_TRUE(layer_->Manager().Lookup(sinkId, sinkAfter));
  EXPECT_NE(sinkAfter->Qry_Center(), SPoint(150, 200));
  ExpectOneUndoableAction(before, actions);
}

TEST_F(CtrTopEditTest, SizeTexts) {
  const std::map<unsigned, std::wstring> english = {{5693, L" x "},
                                                    {5699, L"Rotation: "},
                                                    {5720, L"left"},
                                                    {5721, L"right"},
                                                    {5722, L"°"},
                                                    {7270, L"Angle: "},
                                                    {7271, L"Section length: "},
                                                    {7272, L"Section width: "}};
  fw::StringTable::SetProvider([english](unsigned id) -> std::optional<std::wstring> {
    const auto found = english.find(id);
    return found != english.end() ? std::optional<std::wstring>(found->second) : std::nullopt;
  });
  UseProfile("");
  kCtrTop& bar = AddBar();
  EXPECT_EQ(SizeText(), L"1' x 2' 6\"");
  // While rotated, the handle's direction about the pivot.
  layer_->Manager().Select(bar);
  const kCtrTop::RotationHandle rotation = bar.RotationHandlePoint(*dc_);
  ASSERT_EQ(bar.Qry_HandleGrab(rotation.handle, dc_.get()), 1);
  Top().DragOffset(SPoint(200 - 100, 200 - 100));
  EXPECT_EQ(SizeText(), L"1' x 2' 6\", Rotation: 135° right");
  Top().GetStyle().RemoveDragTracker();

  layer_->Manager().DeleteAll();
  kCtrTop& l = AddL();
  EXPECT_EQ(SizeText(), L"");
  const ksHandleCache* cache = l.GetStyle().EnsureHandleCache(l, *dc_);
  ASSERT_NE(cache, nullptr);
  const struct Case {
    std::size_t handle;
    const wchar_t* text;
  } cases[] = {
      {1, L"Section length: 2' 9\""},
      {2, L"Angle: 90°"},
      {3, L"Section width: 8\""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Top().Qry_HandleGrab(cache->Handles[c.handle]->position, dc_.get()), 1);
    EXPECT_EQ(SizeText(), c.text);
    Top().GetStyle().RemoveDragTracker();
  }
}

}  // namespace
}  // namespace shapes_structures_ctr_top_edit_test
