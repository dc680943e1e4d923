// Windows as SVG: the grey frame and the white gap a sixth of the line weight shorter, their
// widths, a style without a line, the metadata's numbers and place, and what writing leaves
// unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/style/Style.h"
#include "plotvane/OpeningWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/structures/WallWindow.h"
#include "OpeningFixture.h"

namespace plotvane_window_writer_test {
namespace {

using test::OpeningPlan;
using test::OpeningTree;

// The window is 100 wide and centred at 0.25 of a 1000-long wall, so it covers x 250 - 50 to 250 +
// 50, the 200 to 300 of the frame path.
TEST(WindowWriter, TheFrameAndTheGap) {
  const struct {
    const char* name;
    std::uint16_t lw;
    bool noLine;
    // The shortening is split between both ends and keeps its fraction until the coordinates are
    // rounded. Weight 7 takes 7 / 6 / 2 = 0.58 off each end, giving 200.58 and 299.42, written 201
    // and 299; weight 5 takes 0.42, which rounds back to 200 and 300.
    const wchar_t* gap;
    // The line weight plus a sixth of it in whole numbers: 12 + 2 = 14, 7 + 1 = 8, 5 + 0 = 5.
    const wchar_t* frameWidth;
    const wchar_t* gapWidth;
  } cases[] = {
      {"weight 12: the gap 2 shorter", 12, false, L"M201,0 L299,0 ", L"14", L"12"},
      {"weight 5: 5 / 6 is 0 wide, but 0.83 shorter", 5, false, L"M200,0 L300,0 ", L"5", L"5"},
      {"weight 7: 8 wide, 1.17 shorter", 7, false, L"M201,0 L299,0 ", L"8", L"7"},
      {"no line: both 0 whatever the weight", 12, true, L"M200,0 L300,0 ", L"0", L"0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    seWin& window = plan.AddWindow(wall, 0.25, 100, c.lw);
    // The weight stays 12 in the style, so the zero widths and the unshortened gap must come from
    // the flag alone.
    if (c.noLine) window.GetStyle().FlagBits |= kStyle::kFlagNoLine;
    LRect extents;
    OpeningTree tree(plan.Write(window, &extents));
    // Order matters here: SVG paints later elements on top, so the white opening has to follow the
    // grey render path or the frame would cover it.
    EXPECT_EQ(tree.Children(),
              (std::vector<std::wstring>{L"metadata", L"path:render", L"path:opening"}));
    EXPECT_EQ(tree.At(L"/g", L"trv-role"), L"window");
    EXPECT_EQ(tree.At(L"/g", L"trv-agent"), L"structureWindowStandard");
    EXPECT_EQ(tree.At(L"/g", L"stroke"), L"(none)");
    EXPECT_EQ(tree.At(L"/g", L"fill"), L"(none)");
    EXPECT_EQ(tree.Path(L"render", L"d"), L"M200,0 L300,0 ") << "with its trailing blank";
    EXPECT_EQ(tree.Path(L"render", L"trv-agent"), L"polyArc");
    EXPECT_EQ(tree.Path(L"render", L"stroke"), L"#808080");
    EXPECT_EQ(tree.Path(L"render", L"stroke-width"), c.frameWidth);
    EXPECT_EQ(tree.Path(L"opening", L"d"), c.gap);
    EXPECT_EQ(tree.Path(L"opening", L"trv-agent"), L"polyArc");
    EXPECT_EQ(tree.Path(L"opening", L"stroke"), L"#FFFFFF");
    EXPECT_EQ(tree.Path(L"opening", L"stroke-width"), c.gapWidth);
    // The gap has to be shortened on a copy; otherwise each write would shrink the window further.
    EXPECT_EQ(window.Qry_Width(), 100.0) << "the stored length is unchanged";
    EXPECT_EQ(extents, LRect{}) << "a window adds no extents";
  }
}

TEST(WindowWriter, TheRenderPathsAttributesInOrder) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  const std::wstring text = plan.Write(plan.AddWindow(wall, 0.25, 100, 12));
  // Matches the raw text, because looking attributes up by name would not notice a changed order.
  EXPECT_NE(text.find(L"<path trv-role=\"render\" trv-agent=\"polyArc\" d=\"M200,0 L300,0 \" "
                      L"stroke=\"#808080\" stroke-width=\"14\"/>"),
            std::wstring::npos)
      << text;
}

TEST(WindowWriter, TheMetadataNumbers) {
  const struct {
    const char* name;
    double position;
    double width;
    // Rounded, with no trailing zeros: 0.123456 becomes 0.1235, while 0.5 and 1 stay as short as
    // that.
    const wchar_t* positionText;
    const wchar_t* lengthText;
  } cases[] = {
      {"0.5 and 36", 0.5, 36, L"0.5", L"36"},
      {"position 1", 1.0, 0, L"1", L"0"},
      {"four decimals of the position", 0.123456, 100, L"0.1235", L"100"},
      {"two decimals of the length", 0.5, 36.126, L"0.5", L"36.13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpeningPlan plan;
    seWall& wall = plan.AddWall({0, 0}, {1000, 0});
    seWin& window = plan.AddWindow(wall, c.position, c.width);
    OpeningTree tree(plan.Write(window));
    EXPECT_EQ(tree.Meta(L"nversion"), L"1");
    // Both keys are compared with the ids the objects hold at run time, so the test does not
    // depend on how ids are assigned.
    EXPECT_EQ(tree.Meta(L"nkey"), std::to_wstring(window.Qry_Id()));
    EXPECT_EQ(tree.Meta(L"nparentWallKey"), std::to_wstring(wall.Qry_Id()));
    EXPECT_EQ(tree.Meta(L"npositionPct"), c.positionText);
    EXPECT_EQ(tree.Meta(L"nlength"), c.lengthText);
  }
}

TEST(WindowWriter, TheMetadataStartsWithTheVersion) {
  OpeningPlan plan;
  seWall& wall = plan.AddWall({0, 0}, {1000, 0});
  const std::wstring text = plan.Write(plan.AddWindow(wall, 0.25, 100));
  // The match stops before the key's value, which is not fixed.
  EXPECT_NE(text.find(L"<metadata nversion=\"1\" nkey="), std::wstring::npos) << text;
}

TEST(WindowWriter, OnItsWallInsideTheStructure) {
  OpeningPlan plan;
  // Only there so that the window's host is not the first wall.
  plan.AddWall({0, 0}, {1000, 0});
  seWall& wall = plan.AddWall({1000, 0}, {1000, 1000});
  OpeningTree tree(plan.Write(plan.AddWindow(wall, 0.25, 100)));
  // The position counts from the host wall's own start, (1000, 0): 0.25 of 1000 puts the centre at
  // y 250.
  EXPECT_EQ(tree.Path(L"render", L"d"), L"M1000,200 L1000,300 ");
  // No weight is passed above, so 201 and 299 rest on the fixture's default weight.
  EXPECT_EQ(tree.Path(L"opening", L"d"), L"M1000,201 L1000,299 ");
}

}  // namespace
}  // namespace plotvane_window_writer_test
