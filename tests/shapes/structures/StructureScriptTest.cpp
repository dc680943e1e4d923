// Scripts through the layer's input as the editor window sends it: "Convert to a Structure" on a
// polygon replaces it by one structure of walls between its vertices in one action, which goes
// in at the back of the layer; an arrow-key nudge, a quarter turn and a horizontal flip of the
// structure are one action each; undo and redo restore the stored bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "fw/core/Profile.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapeEditorFixture.h"
#include "model/shape/StructureHooks.h"
#include "resources/CommandIds.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_structures_structure_script_test {
namespace {

constexpr int kKeyRight = 0x27;

class StructureScriptTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  StructureScriptTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Structure]\nWallWidth=8 in\n"));
    settings_ = std::make_unique<CKVSettings>();
    drawing_->ActivateLayer(L"Main", nullptr);
  }

  void Command(int id) {
    event_cmd event(&context_, id);
    drawing_->Exec_EditorCommand(event);
  }
  void Key(int code) {
    event_keyboard event(&context_, event_keyboard::kKeyDown, code, 1, 0);
    drawing_->DispatchKeyboard(event);
  }
  std::vector<std::uint8_t> Bytes() { return *kShape::CaptureState(*drawing_); }
  std::size_t Actions() { return drawing_->History().Qry_Count(); }
  scStructure* Structure() {
    const auto& members = layer_->Manager().Members();
    return members.empty() ? nullptr : dynamic_cast<scStructure*>(members.front().get());
  }
  // A 3000 by 2000 rectangle as a polygon, selected, above another shape.
  kCfWrap* AddSelectedPolygon() {
    layer_->AddShape(std::make_unique<kCfWrap>(SPoint(5300, 300), 600, 600), 0);
    const Quad corners{SPoint(0, 2000), SPoint(0, 0), SPoint(3000, 0), SPoint(3000, 2000)};
    auto polygon = std::make_unique<kCfWrap>(std::make_unique<cfPolyg>(corners));
    kCfWrap* raw = polygon.get();
    layer_->AddShape(std::move(polygon), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  // The action changes the structure; its undo and redo give back the bytes before and after.
  void ExpectOneUndoableAction(const std::vector<std::uint8_t>& before) {
    const std::vector<std::uint8_t> after = Bytes();
    EXPECT_NE(after, before);
    Command(layer_cmd::kUndo);
    EXPECT_EQ(Bytes(), before);
    Command(kDrawing::kCmdRedo);
    EXPECT_EQ(Bytes(), after);
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(StructureScriptTest, ConvertingAPolygonMakesOneStructureInOneAction) {
  AddSelectedPolygon();
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t actions = Actions();

  Command(ids::commands::kToStructure);
  EXPECT_EQ(Actions(), actions + 1);
  ASSERT_EQ(layer_->Manager().GetCount(), 2u);
  scStructure* structure = Structure();
  ASSERT_NE(structure, nullptr);
  // Walls from each vertex to the next and back to the first, as thick as the setting says.
  std::int32_t width = 0;
  ASSERT_TRUE(scale_.ParseLengthSettingText(L"8 in", width));
  std::vector<const seWall*> walls;
  for (const auto& member : structure->Qry_Walls().Members()) {
    if (const auto* wall = dynamic_cast<const seWall*>(member.get())) walls.push_back(wall);
  }
  const SPoint corners[] = {SPoint(0, 2000), SPoint(0, 0), SPoint(3000, 0), SPoint(3000, 2000)};
  ASSERT_EQ(walls.size(), 4u);
  for (std::size_t i = 0; i < walls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(walls[i]->Qry_BaseLine().Qry_StartPoint(), corners[i]);
    EXPECT_EQ(walls[i]->Qry_BaseLine().Qry_EndPoint(), corners[(i + 1) % 4]);
    EXPECT_EQ(walls[i]->Qry_Thickness(), width);
    // The corners are joined.
    EXPECT_EQ(walls[i]->Qry_ExtraFlags() & 0x3u, 0x3u);
  }
  EXPECT_EQ(structure->Qry_Angle(), 0.0);

  ExpectOneUndoableAction(before);
}

TEST_F(StructureScriptTest, ANudgeATurnAndAFlipOfTheStructureAreOneActionEach) {
  AddSelectedPolygon();
  Command(ids::commands::kToStructure);
  ASSERT_NE(Structure(), nullptr);
  layer_->Manager().DeselectAll(context_);
  layer_->Manager().Select(*Structure());

  const struct {
    const char* name;
    int key;           // an arrow key, or 0
    int command;       // else a command
    double wantAngle;  // the cases run one after the other
    bool boundChanges;
  } cases[] = {
      {"nudge right", kKeyRight, 0, 0.0, true},
      // About the selection's centre: the same box, the walls the other way round.
      {"flip horizontally", 0, ids::commands::kFlipHorizontal, std::numbers::pi, false},
      {"turn left 90", 0, ids::commands::kRotateLeft90, 3 * std::numbers::pi / 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> before = Bytes();
    const std::size_t actions = Actions();
    const LRect bound = Structure()->Qry_BoundRect();
    if (c.key != 0) {
      Key(c.key);
    } else {
      Command(c.command);
    }
    EXPECT_EQ(Actions(), actions + 1);
    ASSERT_NE(Structure(), nullptr);
    EXPECT_EQ(Structure()->Qry_BoundRect() != bound, c.boundChanges);
    EXPECT_DOUBLE_EQ(Structure()->Qry_Angle(), c.wantAngle);
    // Undone, then done again: the next case starts from the result.
    ExpectOneUndoableAction(before);
  }
}

TEST_F(StructureScriptTest, TheVerticesMakeWallsOnlyWhenThereAreMoreThanTwo) {
  const struct {
    const char* name;
    std::vector<SPoint> vertices;
    std::size_t wantWalls;  // 0: no structure
  } cases[] = {
      {"triangle", {SPoint(0, 0), SPoint(100, 0), SPoint(0, 100)}, 3},
      {"last vertex repeats the first",
       {SPoint(0, 0), SPoint(100, 0), SPoint(100, 100), SPoint(0, 0)},
       3},
      {"two walls only", {SPoint(0, 0), SPoint(100, 0), SPoint(0, 0)}, 0},
      {"two vertices", {SPoint(0, 0), SPoint(100, 0)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kShape> shape = StructureHooks::NewFromVertices(c.vertices, 40);
    if (c.wantWalls == 0) {
      EXPECT_EQ(shape, nullptr);
      continue;
    }
    auto* structure = dynamic_cast<scStructure*>(shape.get());
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(structure->Qry_Walls().GetCount(), c.wantWalls);
    EXPECT_TRUE(StructureHooks::IsStructure(*structure));
  }
}

}  // namespace
}  // namespace shapes_structures_structure_script_test
