// The street layer through the layer's input, as the editor window sends it: streets drawn with
// the street tool join at their corners after each action, undo and redo rebuild the curb
// returns (redo with their ids), a dragged curb-return end and a setback command keep their
// setbacks through the rebuild, each as one action.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/LayerCommandIds.h"
#include "support/SPointPrint.h"

#include "StrtLayerKit.h"

namespace shapes_streets_strt_layer_script_test {
namespace {

const std::set<std::pair<int, int>> kCorners = {{200, 200}, {200, 400}, {400, 200}, {400, 400}};

class StrtLayerScript : public test::StreetLayerFixture {
 protected:
  void SetUp() override {
    StreetLayerFixture::SetUp();
    // Two 10 ft lanes, no shoulders: 200 wide.
    UseStreetDefaults("TravelLaneWidth=10 ft\nUseShoulders=0\nNumberOfTravelLanes=2\n");
  }
  void DrawStreet(const SPoint& from, const SPoint& to) {
    Command(layer_cmd::kToolStraightStreet);
    Drag(from, to);
  }
  // Street A along y = 300, then street B across it along x = 300.
  void DrawCrossing() {
    DrawStreet(SPoint(20, 300), SPoint(580, 300));
    DrawStreet(SPoint(300, 20), SPoint(300, 580));
  }
  // The apex of every curb return by its id.
  std::map<std::int32_t, std::pair<int, int>> ApexesById() const {
    std::map<std::int32_t, std::pair<int, int>> out;
    for (const kCrbRet* curbReturn : CurbReturns()) {
      out[curbReturn->Qry_Id()] = {curbReturn->Qry_Apex().x, curbReturn->Qry_Apex().y};
    }
    return out;
  }
  static std::set<std::pair<int, int>> Corners(
      const std::map<std::int32_t, std::pair<int, int>>& by) {
    std::set<std::pair<int, int>> out;
    for (const auto& [id, apex] : by) out.insert(apex);
    return out;
  }
  kCrbRet* CurbReturnById(std::int32_t id) const {
    kShape* shape = nullptr;
    return streets_->Manager().Lookup(id, shape) ? dynamic_cast<kCrbRet*>(shape) : nullptr;
  }
};

TEST_F(StrtLayerScript, ASecondStreetAcrossTheFirstLeavesFourCurbReturnsAndRedoKeepsTheirIds) {
  DrawStreet(SPoint(20, 300), SPoint(580, 300));
  ASSERT_EQ(streets_->Qry_Streets().size(), 1u);
  EXPECT_TRUE(CurbReturns().empty());
  const std::size_t actions = Actions();
  DrawStreet(SPoint(300, 20), SPoint(300, 580));
  EXPECT_EQ(Actions(), actions + 1);
  ASSERT_EQ(streets_->Qry_Streets().size(), 2u);
  const auto after = ApexesById();
  EXPECT_EQ(Corners(after), kCorners);
  for (const kCrbRet* curbReturn : CurbReturns()) {
    EXPECT_EQ(curbReturn->Qry_End(kCrbRet::kSideA).setback, 5 * test::kLayerFoot);
    EXPECT_EQ(curbReturn->Qry_End(kCrbRet::kSideB).setback, 5 * test::kLayerFoot);
  }
  Undo();
  EXPECT_EQ(streets_->Qry_Streets().size(), 1u);
  EXPECT_TRUE(CurbReturns().empty());
  Redo();
  EXPECT_EQ(streets_->Qry_Streets().size(), 2u);
  EXPECT_EQ(ApexesById(), after);
  // Once more: the ids survive every round.
  Undo();
  Redo();
  EXPECT_EQ(ApexesById(), after);
}

// The second street as one action: its undo gives back the stored bytes before it (the id
// counters of the layer and of the first street's components with them), its redo the bytes
// after it (the rebuilt intersection areas numbered as before), and again on a second round.
TEST_F(StrtLayerScript, UndoOfASecondStreetMeetingTheFirstGivesBackTheStoredBytes) {
  struct Case {
    const char* name;
    SPoint from;
    SPoint to;
  };
  const Case cases[] = {
      {"across", SPoint(300, 20), SPoint(300, 580)},
      {"ending on its side", SPoint(300, 20), SPoint(300, 300)},
      {"ending past its side", SPoint(300, 20), SPoint(300, 360)},
      {"starting at its end", SPoint(580, 300), SPoint(580, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    streets_->Manager().DeleteAll();
    Rebuild();
    drawing_->History().Clear();
    DrawStreet(SPoint(20, 300), SPoint(580, 300));
    ASSERT_EQ(streets_->Qry_Streets().size(), 1u);
    const auto before = Bytes();
    const std::size_t actions = Actions();
    DrawStreet(c.from, c.to);
    ASSERT_EQ(streets_->Qry_Streets().size(), 2u);
    EXPECT_FALSE(CurbReturns().empty());
    ExpectOneUndoableAction(before, actions);
    const auto after = Bytes();
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }
}

TEST_F(StrtLayerScript, IncSetbackIsOneActionAndTheRebuildKeepsTheNewSetbacks) {
  DrawCrossing();
  ASSERT_EQ(CurbReturns().size(), 4u);
  const std::int32_t id = CurbReturns().front()->Qry_Id();
  const std::size_t actions = Actions();
  event_shapeAttrib event(&context_, L"INCSETBACK", L"", L"", L"", 0, 0, nullptr);
  drawing_->ExecShapeCommand(event, ShapeIdPath{streets_->Qry_Id(), id});
  EXPECT_EQ(Actions(), actions + 1);
  const kCrbRet* grown = CurbReturnById(id);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->Qry_End(kCrbRet::kSideA).setback, 6 * test::kLayerFoot);
  EXPECT_EQ(grown->Qry_End(kCrbRet::kSideB).setback, 6 * test::kLayerFoot);
  // Placed anew: the tangent points lie 6 ft from the apex.
  EXPECT_NEAR(grown->Qry_Apex().Distance(grown->Qry_End(kCrbRet::kSideA).tangent),
              6 * test::kLayerFoot, 1.0);
  EXPECT_EQ(CurbReturns().size(), 4u);
  Undo();
  ASSERT_NE(CurbReturnById(id), nullptr);
  EXPECT_EQ(CurbReturnById(id)->Qry_End(kCrbRet::kSideA).setback, 5 * test::kLayerFoot);
}

TEST_F(StrtLayerScript, ADraggedCurbReturnEndKeepsItsSetbackThroughTheRebuild) {
  DrawCrossing();
  ASSERT_EQ(CurbReturns().size(), 4u);
  kCrbRet* corner = CurbReturns().front();
  const std::int32_t id = corner->Qry_Id();
  const SPoint apex = corner->Qry_Apex();
  const SPoint from = corner->Qry_End(kCrbRet::kSideA).tangent;
  // Three feet farther from the apex along the border.
  const SPoint to(apex.x + (from.x - apex.x) * 8 / 5, apex.y + (from.y - apex.y) * 8 / 5);
  streets_->Manager().DeselectAll(context_);
  streets_->Manager().Select(*corner);
  const std::size_t actions = Actions();
  Drag(from, to);
  EXPECT_EQ(Actions(), actions + 1);
  const kCrbRet* dragged = CurbReturnById(id);
  ASSERT_NE(dragged, nullptr);
  EXPECT_NEAR(dragged->Qry_End(kCrbRet::kSideA).setback, 8 * test::kLayerFoot, 1e-6);
  EXPECT_EQ(dragged->Qry_End(kCrbRet::kSideA).tangent, to);
  EXPECT_NEAR(dragged->Qry_End(kCrbRet::kSideB).setback, 5 * test::kLayerFoot, 1e-6);
  EXPECT_EQ(dragged->Qry_Apex(), apex);
}

}  // namespace
}  // namespace shapes_streets_strt_layer_script_test
