// Walls as SVG: the render path broken at the openings (order by position, then by key; spans
// that overlap, nest, touch or reach past an end), the faces, the corner pieces of the face
// extensions, and the wall group's children, metadata and stroke.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StructureWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace plotvane_wall_writer_test {
namespace {

using Tree = test::SvgTree;

using plotvane::seWallWriter;

// The low byte holds red, so this constant appears in the SVG as #FF0000 and kBlue as #0000FF.
constexpr std::int32_t kRed = 0x0000FF;  // 0x00BBGGRR
constexpr std::int32_t kBlue = 0xFF0000;

// The position is the opening's centre as a fraction of the wall's length, while the width is in
// drawing units. On a wall of 1000 units {0.5, 200} covers 400 to 600.
struct Opening {
  double position;
  double width;
};

// A structure of walls whose members are added by hand (no join pass runs), under a layer of a
// drawing, with the library's record current.
struct Plan {
  // The body runs after the members are constructed, so the conversion scope declared below is
  // already in place when the library is prepared.
  Plan() { plotvane::PrepareLibraryOnce(); }

  seWall& AddWall(SPoint start, SPoint end, std::uint16_t weight = 40) {
    auto wall = std::make_unique<seWall>(start, end);
    wall->GetStyle().SetLineWeight(weight);
    // The reference is taken before the pointer is moved. The move hands over ownership and leaves
    // the wall at its address, so the reference holds while the structure keeps the wall.
    seWall& added = *wall;
    structure.Qry_Walls().AddTail(std::move(wall));
    return added;
  }
  seWallElement& AddOpening(const seWall& wall, Opening opening) {
    // The element carries the key of its wall, and this ties it to one wall although the structure
    // keeps walls and openings in the same collection.
    auto element = std::make_unique<seWallElement>(wall.Qry_Id(), wall.Qry_WorkingLine(),
                                                   opening.position, opening.width);
    seWallElement& added = *element;
    structure.Qry_Walls().AddTail(std::move(element));
    return added;
  }

  // The chain of a wall written by its structure's member pass.
  kParentResources Parents(kShape& shape, bool inStructure = true) {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    // The order goes from the outside in, with the shape itself last. Leaving the structure out
    // takes away the collection in which the openings are found. The chain holds plain pointers to
    // members of this plan, so it must not outlive it.
    if (inStructure) parents.parents.push_back(&structure);
    parents.parents.push_back(&shape);
    return parents;
  }
  std::wstring RenderPath(seWall& wall, bool inStructure = true) {
    return seWallWriter::BuildRenderPath(wall, Parents(wall, inStructure));
  }
  // The wall's group as written inside the structure.
  std::wstring Write(seWall& wall) {
    // A new writer for each call, so the texts of two writes can be compared directly.
    test::SvgWriter writer;
    kParentResources parents = Parents(wall);
    LRect extents;
    plotvane::RenderSvg(wall, writer.context, parents, extents);
    EXPECT_EQ(extents, LRect{}) << "a wall writes no extents";
    return writer.Current();
  }

  // Declared first, so it is constructed before the drawing, layer and structure and destroyed
  // after them.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Plan", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)};
  kLayer layer{L"Walls"};
  scStructure structure;
};

// ---- The render path ----

TEST(WallRenderPath, OpeningsCutTheirSpansOutOfTheBaseLine) {
  // Spans run from centre minus half the width to centre plus half. In the nested case 300 to 700
  // holds 470 to 570, so the writing position must not fall back to 570. In the case after it the
  // spans are 450 to 550 and 360 to 660: the second by position starts first, so the piece before
  // both must end at 360 and not at 450.
  const struct {
    const char* name;
    std::vector<Opening> openings;  // in collection order
    const wchar_t* path;
  } cases[] = {
      {"no opening: one piece over the whole line", {}, L"M0,0 L1000,0"},
      {"one in the middle: two pieces, one blank between",
       {{0.5, 200}},
       L"M0,0 L400,0 M600,0 L1000,0"},
      {"at position 0, the span starting below 0: the tail from the span's end",
       {{0.0, 200}},
       L"M100,0 L1000,0"},
      {"given in reverse order along the wall: handled by position",
       {{0.7, 100}, {0.3, 100}},
       L"M0,0 L250,0 M350,0 L650,0 M750,0 L1000,0"},
      {"overlapping: no piece between them",
       {{0.5, 200}, {0.4, 200}},
       L"M0,0 L300,0 M600,0 L1000,0"},
      {"touching: no empty piece", {{0.6, 200}, {0.4, 200}}, L"M0,0 L300,0 M700,0 L1000,0"},
      {"reaching past the end: no tail", {{0.95, 200}}, L"M0,0 L850,0"},
      {"nested in a wider one: the wall does not come back inside it",
       {{0.5, 400}, {0.52, 100}},
       L"M0,0 L300,0 M700,0 L1000,0"},
      {"a wider one just after a narrower one: cut from the wider one's start",
       {{0.50, 100}, {0.51, 300}},
       L"M0,0 L360,0 M660,0 L1000,0"},
      {"wider than the wall: nothing left", {{0.5, 1400}}, L""},
      {"a position or a width that is no number cuts nothing",
       {{0.5, 200}, {std::nan(""), 100}, {0.3, std::nan("")}},
       L"M0,0 L400,0 M600,0 L1000,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own plan, so openings of an earlier case cannot cut this wall.
    Plan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    for (const Opening& opening : c.openings) plan.AddOpening(wall, opening);
    EXPECT_EQ(plan.RenderPath(wall), c.path);
  }
}

TEST(WallRenderPath, OnlyTheWallsOwnOpeningsInsideAStructureCut) {
  Plan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  seWall& other = plan.AddWall({1000, 0}, {1000, 1000});
  plan.AddOpening(other, {0.5, 200});
  EXPECT_EQ(plan.RenderPath(wall), L"M0,0 L1000,0");
  // The opening is at half of this wall's own length, so it cuts y from 400 to 600 and leaves the
  // first wall whole.
  EXPECT_EQ(plan.RenderPath(other), L"M1000,0 L1000,400 M1000,600 L1000,1000");
  // Written outside a structure a wall has no openings.
  EXPECT_EQ(plan.RenderPath(other, false), L"M1000,0 L1000,1000");
}

TEST(WallRenderPath, PointsAlongASlantedLineAreRounded) {
  const struct {
    const char* name;
    SPoint start;
    SPoint end;
    Opening opening;
    const wchar_t* path;
  } cases[] = {
      {"3-4-5", {0, 0}, {300, 400}, {0.5, 100}, L"M0,0 L120,160 M180,240 L300,400"},
      {"downward and to the left",
       {500, 500},
       {200, 100},
       {0.5, 100},
       L"M500,500 L380,340 M320,260 L200,100"},
      {"an exact half toward zero", {0, 0}, {0, 1000}, {0.5, 1}, L"M0,0 L0,499 M0,500 L0,1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    seWall& wall = plan.AddWall(c.start, c.end);
    plan.AddOpening(wall, c.opening);
    EXPECT_EQ(plan.RenderPath(wall), c.path);
  }
}

TEST(WallRenderPath, AWallWithoutLengthWritesAnEmptyPath) {
  Plan plan;
  seWall& wall = plan.AddWall({70, 70}, {70, 70});
  // A line without length has no direction to place points along, so no piece is written, not even
  // a single M.
  EXPECT_EQ(plan.RenderPath(wall), L"");
  Tree tree(plan.Write(wall));
  // The path element is still there, with an empty "d", so the group keeps its usual children.
  EXPECT_EQ(tree.At(L"/g/path[@trv-role='render']", L"d"), L"");
}

TEST(WallOpenings, EqualPositionsGoByKeyWhateverTheCollectionOrder) {
  Plan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  const seWallElement& first = plan.AddOpening(wall, {0.5, 100});
  const seWallElement& second = plan.AddOpening(wall, {0.5, 300});
  const seWallElement& third = plan.AddOpening(wall, {0.2, 100});
  // Pointers are compared, so the test checks which elements come back and not just their values.
  // The third has the lowest position; the other two share 0.5, and the one created first goes
  // first.
  const std::vector<const seWallElement*> expected{&third, &first, &second};
  EXPECT_EQ(seWallWriter::Openings(wall, plan.Parents(wall)), expected);
  const std::wstring written = plan.Write(wall);

  // The later key first in the collection.
  std::int32_t next = 0;
  // Changes the place in the collection and neither key nor position, so the order and the written
  // text must stay the same.
  plan.structure.Qry_Walls().MoveToHead(second.Qry_Id(), next);
  EXPECT_EQ(plan.structure.Qry_Walls().Members()[0].get(), &second);
  EXPECT_EQ(seWallWriter::Openings(wall, plan.Parents(wall)), expected);
  EXPECT_EQ(plan.Write(wall), written);
  // The spans are 150 to 250, 450 to 550 and 350 to 650. The last covers the one before it, so the
  // middle piece ends at 350.
  EXPECT_EQ(plan.RenderPath(wall), L"M0,0 L150,0 M250,0 L350,0 M650,0 L1000,0");

  // A position that is no number goes last.
  const seWallElement& broken = plan.AddOpening(wall, {std::nan(""), 100});
  plan.structure.Qry_Walls().MoveToHead(broken.Qry_Id(), next);
  EXPECT_EQ(seWallWriter::Openings(wall, plan.Parents(wall)).back(), &broken);
}

// ---- Faces and corner pieces ----

TEST(WallFaces, TheBaseLineShiftedByHalfTheWeight) {
  // Half the weight is an integer division, so 41 gives 20 and 1 gives 0. For the slanted wall the
  // direction is (0.6, 0.8) and the left normal (-0.8, 0.6); times 50 this gives the shift (-40,
  // 30), and the right face gets the opposite one.
  const struct {
    const char* name;
    SPoint start;
    SPoint end;
    std::uint16_t weight;
    olLn left;
    olLn right;
  } cases[] = {
      {"weight 1: both faces on the line",
       {0, 0},
       {1000, 0},
       1,
       olLn({0, 0}, {1000, 0}),
       olLn({0, 0}, {1000, 0})},
      {"weight 40, to the right",
       {0, 0},
       {1000, 0},
       40,
       olLn({0, 20}, {1000, 20}),
       olLn({0, -20}, {1000, -20})},
      {"weight 41 halves to 20",
       {0, 0},
       {1000, 0},
       41,
       olLn({0, 20}, {1000, 20}),
       olLn({0, -20}, {1000, -20})},
      {"weight 40, upward: left is -x",
       {0, 0},
       {0, 500},
       40,
       olLn({-20, 0}, {-20, 500}),
       olLn({20, 0}, {20, 500})},
      {"weight 100, slanted",
       {0, 0},
       {300, 400},
       100,
       olLn({-40, 30}, {260, 430}),
       olLn({40, -30}, {340, 370})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    const auto [left, right] = seWallWriter::GetFaces(plan.AddWall(c.start, c.end, c.weight));
    EXPECT_EQ(left.Qry_StartPoint(), c.left.Qry_StartPoint());
    EXPECT_EQ(left.Qry_EndPoint(), c.left.Qry_EndPoint());
    EXPECT_EQ(right.Qry_StartPoint(), c.right.Qry_StartPoint());
    EXPECT_EQ(right.Qry_EndPoint(), c.right.Qry_EndPoint());
  }
}

TEST(WallJoinPath, TrianglesCloseTheExtendedEnds) {
  using Properties = std::vector<std::pair<std::uint16_t, const wchar_t*>>;
  // Properties 34 and 35 extend the left and right face at the start, 37 and 38 at the end, and
  // the left one wins where both are set. A triangle goes from the right corner to the extended
  // point and on to the left corner: 34 with 20 gives 0,-20, then -20,20, then 0,20. A text that
  // is no number counts as an extension of 0.
  const struct {
    const char* name;
    Properties properties;
    const wchar_t* path;
  } cases[] = {
      {"no extension: no piece", {}, L""},
      {"left face at the start", {{34, L"20"}}, L"M0,-20 L-20,20 L0,20 Z"},
      {"right face at the start", {{35, L"20"}}, L"M0,-20 L-20,-20 L0,20 Z"},
      {"34 and 35: only 34 at the start", {{34, L"20"}, {35, L"50"}}, L"M0,-20 L-20,20 L0,20 Z"},
      {"only 37: begins with M, ends with Z", {{37, L"20.000"}}, L"M1000,-20 L1020,20 L1000,20 Z"},
      {"right face at the end, an exact half toward zero",
       {{38, L"15.5"}},
       L"M1000,-20 L1015,-20 L1000,20 Z"},
      {"37 and 38: only 37 at the end",
       {{37, L"10"}, {38, L"30"}},
       L"M1000,-20 L1010,20 L1000,20 Z"},
      {"both ends, one blank between",
       {{34, L"20"}, {38, L"30"}},
       L"M0,-20 L-20,20 L0,20 Z M1000,-20 L1030,-20 L1000,20 Z"},
      {"a text that is no number: a degenerate triangle", {{34, L"wide"}}, L"M0,-20 L0,20 L0,20 Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    // The lengths are stored as text and read as numbers when the path is built, so "20" and
    // "20.000" give the same corner.
    for (const auto& [id, text] : c.properties) wall.SetProperty(id, text);
    const auto [left, right] = seWallWriter::GetFaces(wall);
    EXPECT_EQ(seWallWriter::BuildJoinPath(wall, left, right), c.path);
  }
}

TEST(WallJoinPath, AFaceThatIsAPointIsNotExtended) {
  Plan plan;
  seWall& wall = plan.AddWall({5, 5}, {5, 5});
  wall.SetProperty(34, L"40");
  wall.SetProperty(37, L"40");
  const auto [left, right] = seWallWriter::GetFaces(wall);
  // The faces have no direction, so they are neither shifted by the weight nor lengthened by the
  // 40 units. Both triangles are still written, each with one point three times.
  EXPECT_EQ(seWallWriter::BuildJoinPath(wall, left, right), L"M5,5 L5,5 L5,5 Z M5,5 L5,5 L5,5 Z");
}

// ---- The wall group ----

TEST(WallGroup, RenderAndJoinPathsWithTheMetadata) {
  Plan plan;
  plan.structure.GetStyle().SetLineColorRgb(kBlue, 0);
  // A second wall in the same structure, whose line must not show up in the group of the wall
  // under test.
  plan.AddWall({0, 0}, {300, 0});
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  plan.AddOpening(wall, {0.5, 200});
  // Needed for the join path, which is left out when no face is extended.
  wall.SetProperty(37, L"20");
  Tree tree(plan.Write(wall));
  EXPECT_EQ(tree.Children(),
            (std::vector<std::wstring>{L"metadata", L"path:render", L"path:join"}));
  EXPECT_EQ(tree.At(L"/g", L"trv-role"), L"wall");
  EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureWall");
  EXPECT_EQ(tree.At(L"/g", L"stroke"), L"(none)") << "the wall's style has no own line colour";
  EXPECT_EQ(tree.At(L"/g/metadata", L"nversion"), L"1");
  EXPECT_EQ(tree.At(L"/g/metadata", L"nkey"), std::to_wstring(wall.Qry_Id()));
  // The profile is the whole base line with a blank at its end; the opening cuts the render path
  // but not this record.
  EXPECT_EQ(tree.At(L"/g/metadata", L"sprofile"), L"M0,0 L1000,0 ");
  const std::wstring render = L"/g/path[@trv-role='render']";
  EXPECT_EQ(tree.At(render, L"d"), L"M0,0 L400,0 M600,0 L1000,0");
  EXPECT_EQ(tree.At(render, L"trv-agent"), L"polyArc");
  EXPECT_EQ(tree.At(render, L"stroke"), L"(none)");
  EXPECT_EQ(tree.At(render, L"fill"), L"(none)");
  const std::wstring join = L"/g/path[@trv-role='join']";
  EXPECT_EQ(tree.At(join, L"d"), L"M1000,-20 L1020,20 L1000,20 Z");
  EXPECT_EQ(tree.At(join, L"fill"), L"#0000FF") << "the structure's colour, inherited";
  // The piece is a filled area. Without an outline it covers exactly the triangle and does not
  // grow by a line width.
  EXPECT_EQ(tree.At(join, L"stroke-width"), L"0");
  EXPECT_EQ(tree.At(join, L"stroke-opacity"), L"0");
  EXPECT_EQ(tree.At(join, L"trv-agent"), L"(none)");
}

TEST(WallGroup, TheWallsOwnLineColourIsTheGroupsStroke) {
  const struct {
    const char* name;
    bool own;
    const wchar_t* stroke;
    const wchar_t* join;
  } cases[] = {
      {"own colour", true, L"#FF0000", L"#FF0000"},
      {"inherited only: no stroke, the join in the effective colour", false, L"(none)", L"#000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    // AddWall sets the weight but no colour, so the wall starts without a line colour of its own.
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    if (c.own) wall.GetStyle().SetLineColorRgb(kRed, 0);
    // The extension is there to get a join path, whose fill shows the effective colour even where
    // the group has no stroke.
    wall.SetProperty(34, L"20");
    Tree tree(plan.Write(wall));
    EXPECT_EQ(tree.At(L"/g", L"stroke"), c.stroke);
    EXPECT_EQ(tree.At(L"/g/path[@trv-role='join']", L"fill"), c.join);
  }
}

TEST(WallGroup, AWallOfItsOwnThicknessIsDrawnWithIt) {
  const struct {
    const char* name;
    bool own;
    bool noLine;
    const wchar_t* width;
  } cases[] = {
      {"its own weight", true, false, L"40"},
      {"its own weight without a line", true, true, L"0"},
      {"the structure's weight, inherited: the core group's width", false, false, L"(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    plan.structure.GetStyle().SetLineWeight(60);
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    if (!c.own) {
      // AddWall gives each wall its own weight, so the bit must be cleared before Inherit; a
      // weight still marked as the wall's own would stay at 40. The cast is needed because ~ works
      // on int.
      wall.GetStyle().IncludeBits &= static_cast<std::uint8_t>(~kStyle::kIncludeLineWeight);
      wall.GetStyle().Inherit(plan.structure.GetStyle());
      // Stops the case if the weight was not inherited, since the missing width would then prove
      // nothing.
      ASSERT_EQ(wall.Qry_Thickness(), 60);
    }
    // Without a line colour the width becomes 0 although the weight of 40 is still set.
    if (c.noLine) wall.GetStyle().SetLineColorRgb(viColor::kNone, 0);
    Tree tree(plan.Write(wall));
    EXPECT_EQ(tree.At(L"/g", L"stroke-width"), c.width);
  }
}

TEST(WallGroup, WithoutExtensionsThereIsNoJoinPath) {
  Plan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  Tree tree(plan.Write(wall));
  // An exact comparison of the children, so an empty join path would fail here as well.
  EXPECT_EQ(tree.Children(), (std::vector<std::wstring>{L"metadata", L"path:render"}));
}

TEST(WallGroup, WritingChangesNothingOfTheWall) {
  Plan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  plan.AddOpening(wall, {0.3, 100});
  wall.SetProperty(35, L"12.5");
  const std::wstring first = plan.Write(wall);
  // The second write must not see results of the first, such as faces already extended or openings
  // already cut.
  EXPECT_EQ(plan.Write(wall), first);
  // The extension and the end point are read back because the join piece works with lengthened
  // copies of the faces, and the stored wall must keep its own values.
  EXPECT_EQ(wall.Qry_Property(35), L"12.5");
  EXPECT_EQ(wall.Qry_BaseLine().Qry_EndPoint(), SPoint(1000, 0));
}

}  // namespace
}  // namespace plotvane_wall_writer_test
