// The structure's dimension lines: the side builder's pieces between crossing walls and openings,
// the end builder's gaps to the walls in front of a free end, the whole build's turn,
// classification and keys, and the lines that belong to a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "model/figure/Line.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/DimLineTestKit.h"
#include "shapes/structures/LineNetwork.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"

namespace shapes_structures_structure_dims_test {
namespace {

struct WallLine {
  SPoint a, b;
  int weight = 20;
};

std::unique_ptr<scStructure> Plan(const std::vector<WallLine>& lines, int ownWeight = 0) {
  std::vector<std::unique_ptr<kShape>> shapes;
  for (const WallLine& line : lines) {
    auto wall = std::make_unique<seWall>(line.a, line.b);
    wall->GetStyle().SetLineWeight(line.weight);
    shapes.push_back(std::move(wall));
  }
  auto structure = std::make_unique<scStructure>(shapes);
  structure->GetStyle().SetLineWeight(ownWeight);
  return structure;
}

std::vector<seWall*> WallsOf(scStructure& structure) {
  std::vector<seWall*> walls;
  CollectLines(structure.Qry_Walls(), walls);
  return walls;
}

struct Piece {
  SPoint from, to;
  std::wstring int1, int2;
};

std::vector<Piece> PiecesOf(const std::vector<std::unique_ptr<kStructDimLine>>& lines) {
  std::vector<Piece> pieces;
  for (const auto& line : lines) {
    pieces.push_back({line->Outline().Qry_StartPoint(), line->Outline().Qry_EndPoint(),
                      std::wstring(line->Qry_StoredProperty(kStructDimLine::kPropWallIdInt1)),
                      std::wstring(line->Qry_StoredProperty(kStructDimLine::kPropWallIdInt2))});
  }
  return pieces;
}

std::wstring KeyStart(const std::wstring& key) {
  const auto space = key.find(L' ', key.find(L' ') + 1);
  return key.substr(0, space);
}

class StructureDimsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
  dimline_test::Screen screen_{400, 400};
};

TEST_F(StructureDimsTest, IdTextIsEightDigits) {
  EXPECT_EQ(scStructure::IdText(7), L"00000007");
  EXPECT_EQ(scStructure::IdText(123456789), L"123456789");
}

// Sides of wall 1 (0,0)-(2000,0), weight 20, offset 100: the pieces each case gives.
TEST_F(StructureDimsTest, SideBuilderPieces) {
  struct Case {
    const char* name;
    std::vector<WallLine> walls;
    bool left;
    int ownWeight;
    std::vector<Piece> expected;
  };
  const std::wstring w1 = L"00000001";
  const std::wstring w2 = L"00000002";
  const std::vector<Case> cases = {
      // A free wall: one line over the whole side, keyed with its own id twice, moved away from
      // the wall.
      {"free left", {{{0, 0}, {2000, 0}}}, true, 0, {{{0, 110}, {2000, 110}, w1, w1}}},
      // The right side's line runs backward, so that its label (on its left) faces away.
      {"free right", {{{0, 0}, {2000, 0}}}, false, 0, {{{2000, -110}, {0, -110}, w1, w1}}},
      // A crossing wall splits the side; the piece across its thickness is dropped.
      {"crossed",
       {{{0, 0}, {2000, 0}}, {{1000, -500}, {1000, 500}}},
       true,
       0,
       {{{0, 110}, {990, 110}, w1, w2}, {{1010, 110}, {2000, 110}, w1, w2}}},
      // Pieces not longer than the structure's line weight are not measured.
      {"weight above length", {{{0, 0}, {2000, 0}}}, true, 3000, {}},
      {"weight drops short piece",
       {{{0, 0}, {2000, 0}}, {{1900, -500}, {1900, 500}}},
       true,
       100,
       {{{0, 110}, {1890, 110}, w1, w2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto structure = Plan(c.walls, c.ownWeight);
    std::vector<seWall*> walls = WallsOf(*structure);
    std::vector<std::unique_ptr<kStructDimLine>> out;
    structure->BuildWallSideDims(*walls[0], walls, c.left, false, 100.0, screen_.Sdc(), out);
    const std::vector<Piece> got = PiecesOf(out);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].from, c.expected[i].from) << i;
      EXPECT_EQ(got[i].to, c.expected[i].to) << i;
      EXPECT_EQ(got[i].int1, c.expected[i].int1) << i;
      EXPECT_EQ(got[i].int2, c.expected[i].int2) << i;
      EXPECT_EQ(std::wstring(out[i]->Qry_StoredProperty(kStructDimLine::kPropWallId)), w1);
      EXPECT_EQ(KeyStart(out[i]->Qry_GroupKey()), c.expected[i].int1 + L" " + c.expected[i].int2);
    }
  }
}

TEST_F(StructureDimsTest, SideBuilderWithOpeningMeasuresItsEdges) {
  auto structure = Plan({{{0, 0}, {2000, 0}}});
  std::vector<seWall*> walls = WallsOf(*structure);
  auto opening =
      std::make_unique<seWallElement>(walls[0]->GetId(), walls[0]->Qry_WorkingLine(), 0.5, 400.0);
  structure->Qry_Walls().AddTail(std::move(opening));
  structure->Recalculate();
  walls = WallsOf(*structure);
  std::vector<std::unique_ptr<kStructDimLine>> out;
  structure->BuildWallSideDims(*walls[0], walls, false, true, 100.0, screen_.Sdc(), out);
  // Wall start to the near edge, the opening itself, the far edge to the wall end.
  ASSERT_EQ(out.size(), 3U);
  // Right-side lines run backward (their labels face away from the wall).
  EXPECT_EQ(out[0]->Outline().Qry_StartPoint(), SPoint(800, -110));
  EXPECT_EQ(out[0]->Outline().Qry_EndPoint(), SPoint(0, -110));
  EXPECT_EQ(out[1]->Outline().Qry_StartPoint(), SPoint(1200, -110));
  EXPECT_EQ(out[1]->Outline().Qry_EndPoint(), SPoint(800, -110));
  EXPECT_EQ(out[2]->Outline().Qry_StartPoint(), SPoint(2000, -110));
  const std::wstring openingKey = scStructure::IdText(structure->Qry_Walls().Members()[1]->GetId());
  EXPECT_EQ(std::wstring(out[1]->Qry_StoredProperty(kStructDimLine::kPropWallIdInt1)), openingKey);
  EXPECT_EQ(std::wstring(out[1]->Qry_StoredProperty(kStructDimLine::kPropWallIdInt2)), openingKey);
}

// Free start (0,0) of wall 1 running to (1000,0); the walls around it.
TEST_F(StructureDimsTest, EndBuilderCandidates) {
  const WallLine own{{0, 0}, {1000, 0}};
  const WallLine above{{-300, 500}, {300, 500}};
  const WallLine below{{-300, -500}, {300, -500}};
  const WallLine slantUp{{-1500, -500}, {-300, 700}};
  const WallLine slantDown{{-1500, 500}, {-300, -700}};
  struct Case {
    const char* name;
    std::vector<WallLine> walls;
    std::vector<std::pair<SPoint, SPoint>> expected;
  };
  const std::vector<Case> cases = {
      {"nothing around", {own}, {}},
      {"above", {own, above}, {{{0, 10}, {0, 490}}}},
      // The fourth qualifying wall (slantUp) is left out: three at most, nearest first.
      {"four qualify",
       {own, slantDown, slantUp, below, above},
       {{{0, -10}, {0, -490}}, {{0, 10}, {0, 490}}, {{0, -10}, {-488, -498}}}},
      // Without one of them the slant left out above is measured (equal distances keep the
      // walls' order).
      {"three without above",
       {own, slantDown, slantUp, below},
       {{{0, -10}, {0, -490}}, {{0, -10}, {-488, -498}}, {{0, 10}, {-488, 498}}}},
      // The end lies inside another wall's band: nothing at all.
      {"end inside a band", {own, above, {{-5, -400}, {-5, 400}}}, {}},
      // Straight ahead: from the wall in front to the end, moved along its normal.
      {"ahead", {own, {{-500, -400}, {-500, 400}}}, {{{-490, 110}, {0, 110}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto structure = Plan(c.walls);
    std::vector<seWall*> walls = WallsOf(*structure);
    seWall* wall = nullptr;
    for (seWall* w : walls) {
      if (w->Qry_BaseLine().Qry_EndPoint() == SPoint(1000, 0)) wall = w;
    }
    ASSERT_NE(wall, nullptr);
    std::vector<std::unique_ptr<kStructDimLine>> out;
    structure->BuildWallEndDims(*wall, walls, true, 100.0, screen_.Sdc(), out);
    ASSERT_EQ(out.size(), c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      const SPoint a = out[i]->Outline().Qry_StartPoint();
      const SPoint b = out[i]->Outline().Qry_EndPoint();
      const bool same =
          (a.Distance(c.expected[i].first) <= 2 && b.Distance(c.expected[i].second) <= 2) ||
          (a.Distance(c.expected[i].second) <= 2 && b.Distance(c.expected[i].first) <= 2);
      EXPECT_TRUE(same) << i << ": " << a.x << "," << a.y << " " << b.x << "," << b.y;
      EXPECT_TRUE(out[i]->Qry_StoredProperty(kStructDimLine::kPropWallId).empty());
    }
  }
}

// Two parallel free walls facing each other: both sides of a wall and the gaps measured from
// both walls' ends carry equal keys, so no line is single.
TEST_F(StructureDimsTest, EqualKeysFromBothSidesAndBothWalls) {
  auto structure = Plan({{{0, 0}, {1000, 0}}, {{0, 500}, {1000, 500}}});
  structure->BuildDimensionLines(screen_.Sdc(), 100.0, 0);
  const auto& lines = structure->Qry_DimLines();
  ASSERT_EQ(lines.size(), 8U);
  const std::vector<std::wstring> starts = {
      L"00000001 00000001", L"00000001 00000001", L"00000001 00000002", L"00000001 00000002",
      L"00000002 00000002", L"00000002 00000002", L"00000001 00000002", L"00000001 00000002"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(KeyStart(lines[i]->Qry_GroupKey()), starts[i]) << i;
    EXPECT_EQ(lines[i]->GetStateFlags() & kStructDimLine::kStateSingleGroup, 0U) << i;
  }
  EXPECT_EQ(lines[2]->Qry_GroupKey(), lines[6]->Qry_GroupKey());
  EXPECT_EQ(structure->Qry_DimScale(), screen_.Sdc().zoom);
}

// A corner: the outer and inner sides differ, so some keys are single. Single and empty keys
// come first with bit 0x10, the repeated ones after them.
TEST_F(StructureDimsTest, SingleKeysFirstWithTheirBit) {
  auto structure =
      Plan({{{0, 0}, {2000, 0}}, {{2000, 0}, {2000, 1000}}, {{3000, 1500}, {3000, 2500}}});
  structure->BuildDimensionLines(screen_.Sdc(), 100.0, 0);
  const auto& lines = structure->Qry_DimLines();
  ASSERT_GT(lines.size(), 2U);
  bool seenMultiple = false;
  int singles = 0;
  for (const auto& line : lines) {
    int count = 0;
    for (const auto& other : lines) count += other->Qry_GroupKey() == line->Qry_GroupKey() ? 1 : 0;
    const bool single = count == 1;
    EXPECT_EQ((line->GetStateFlags() & kStructDimLine::kStateSingleGroup) != 0, single);
    if (single) {
      ++singles;
      EXPECT_FALSE(seenMultiple);
    } else {
      seenMultiple = true;
    }
  }
  EXPECT_GT(singles, 0);
  EXPECT_TRUE(seenMultiple);
}

TEST_F(StructureDimsTest, TwoLinesGetNoSingleBit) {
  auto structure = Plan({{{0, 0}, {1000, 0}}});
  structure->BuildDimensionLines(screen_.Sdc(), 100.0, 0);
  const auto& lines = structure->Qry_DimLines();
  ASSERT_EQ(lines.size(), 2U);
  for (const auto& line : lines)
    EXPECT_EQ(line->GetStateFlags() & kStructDimLine::kStateSingleGroup, 0U);
  EXPECT_EQ(lines[0]->Qry_GroupKey(), lines[1]->Qry_GroupKey());
  // Default offset: 12 device pixels.
  structure->BuildDimensionLines(screen_.Sdc(), 0.0, 0);
  const double offset = 12.0 * screen_.Sdc().luPerPixel;
  EXPECT_NEAR(std::abs(structure->Qry_DimLines()[0]->Outline().Qry_StartPoint().y), 10 + offset,
              1.0);
}

TEST_F(StructureDimsTest, TurnedPlanTurnsItsLines) {
  const std::vector<WallLine> lines = {{{0, 0}, {1000, 0}}, {{0, 500}, {1000, 500}}};
  auto flat = Plan(lines);
  flat->BuildDimensionLines(screen_.Sdc(), 100.0, 0);
  auto turned = Plan(lines);
  turned->SetAngle(std::numbers::pi / 2);
  turned->Recalculate();
  turned->BuildDimensionLines(screen_.Sdc(), 100.0, 0);
  ASSERT_EQ(flat->Qry_DimLines().size(), turned->Qry_DimLines().size());
  const SPoint centre = turned->Qry_Frame().Qry_Center();
  for (std::size_t i = 0; i < flat->Qry_DimLines().size(); ++i) {
    SPoint expected = flat->Qry_DimLines()[i]->Outline().Qry_StartPoint();
    expected.RotateAbout(std::numbers::pi / 2, centre);
    EXPECT_LE(turned->Qry_DimLines()[i]->Outline().Qry_StartPoint().Distance(expected), 2.0) << i;
  }
}

TEST_F(StructureDimsTest, WallDimsAndTouchingLines) {
  // An L of two walls: wall 2 ends at wall 1; wall 1 is measured on its own.
  auto structure = Plan({{{0, 0}, {2000, 0}}, {{1000, 0}, {1000, 1000}}});
  std::vector<seWall*> walls = WallsOf(*structure);
  std::vector<kStructDimLine*> touching;
  structure->BuildDimensionLines(screen_.Sdc(), 100.0, 0);
  structure->Qry_DimsTouchingWall(*walls[0], touching);
  const std::wstring w1 = scStructure::IdText(walls[0]->GetId());
  ASSERT_FALSE(touching.empty());
  for (const kStructDimLine* line : touching) {
    EXPECT_NE(std::wstring(line->Qry_StoredProperty(kStructDimLine::kPropWallId)), w1);
    EXPECT_TRUE(line->Qry_StoredProperty(kStructDimLine::kPropWallIdInt1) == w1 ||
                line->Qry_StoredProperty(kStructDimLine::kPropWallIdInt2) == w1);
  }
  // Built on demand when there are none.
  structure->DropDimensionLines();
  std::vector<kStructDimLine*> own;
  structure->Qry_WallDims(*walls[0], screen_.Sdc(), false, true, own);
  EXPECT_FALSE(structure->Qry_DimLines().empty());
  ASSERT_FALSE(own.empty());
  for (const kStructDimLine* line : own) {
    EXPECT_EQ(std::wstring(line->Qry_StoredProperty(kStructDimLine::kPropWallId)), w1);
  }
}

}  // namespace
}  // namespace shapes_structures_structure_dims_test
