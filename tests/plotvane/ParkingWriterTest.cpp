// Parking-stall rows as SVG: the group's metadata (separator, sizes, rotation
// and stall type), the invisible outline, the curb and separator paths for line
// and tee separators, the tee size from the drawing's unit and a row without
// stalls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "SvgTree.h"
#include "SvgWriterFixture.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/linear/LnParking.h"

namespace plotvane_parking_writer_test {
namespace {

using plotvane::kLnParkingWriter;
using Tree = test::SvgTree;

// Angles here are in radians, while the writer puts out nrotation in whole degrees.
constexpr double kDegree = std::numbers::pi / 180;

// A drawing in feet at 240 units per foot (a tee of 120) and a row along (0, 0)
// ... (1000, 0) of stalls 500 wide and 300 long standing square on its left:
// feet at 0, 500 and 1000.
struct Row {
  // The members are already built when the body runs. The stall fields are set before
  // LayoutStalls, which has to see them: a width of 0, for example, leaves the row with no stall
  // lines.
  explicit Row(std::int32_t style = kLnParking::kStyleSideBySide, std::int32_t width = 500,
               std::int32_t length = 300, double angle = std::numbers::pi / 2)
      : row(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 0)) {
    plotvane::PrepareLibraryOnce();
    row.SetStallStyle(style);
    row.SetStallWidth(width);
    row.SetStallLength(length);
    row.SetStallAngle(angle);
    row.LayoutStalls();
    row.GetStyle().SetLineWeight(10);
  }

  // The result holds plain pointers into this Row, so it must not outlive it. It is returned by
  // value: a test can clear a pointer in its copy without touching the Row.
  kParentResources Parents() {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    parents.parents.push_back(&row);
    return parents;
  }
  // Each call renders into a fresh LayerWriter, so a second call does not add to the first one's
  // text. The extents start from a default LRect and are copied out only when the caller asks for
  // them.
  std::wstring Write(LRect* grown = nullptr) {
    test::LayerWriter writer;
    kParentResources parents = Parents();
    LRect extents;
    plotvane::RenderSvg(row, writer.context, parents, extents);
    if (grown != nullptr) *grown = extents;
    return writer.Finish();
  }

  // Members are built in the order they are declared and destroyed in reverse. With the scope
  // first, the conversion record is current before the drawing, layer and row exist and until they
  // are gone.
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Parking", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 240)};
  kLayer layer{L"Parking"};
  kLnParking row;
};

TEST(ParkingWriter, GroupInOrder) {
  Row scene;
  // A curb of 1000 with stalls of 500 holds two stalls. They need three lines, since the end of
  // the row has one too.
  ASSERT_EQ(scene.row.StallLines().size(), 3u);
  LRect extents;
  Tree tree(scene.Write(&extents));
  // A single row was rendered into fresh extents, so they must come out as exactly the row's own
  // bounds.
  EXPECT_EQ(extents, scene.row.Qry_BoundRect());
  EXPECT_EQ(tree.At(L"/g/g", L"trv-agent"), L"parkingStalls");
  const std::vector<std::wstring> children = tree.Children(L"/g/g");
  // An assertion rather than an expectation, because the indexing below needs all four entries.
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0], L"metadata");
  // An entry is the element's name, with a colon and the role when it has one. Only the part from
  // the colon on is compared, which leaves the outline's element name open.
  EXPECT_EQ(children[1].substr(children[1].find(L':')), L":core");
  EXPECT_EQ(children[2], L"path:riraPath");
  EXPECT_EQ(children[3], L"path:selectable");
  EXPECT_EQ(tree.At(L"/g/g/*[@trv-role='core']", L"stroke-opacity"), L"0.0");
  EXPECT_EQ(tree.At(L"/g/g/*[@trv-role='core']", L"fill"), L"none");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nversion"), L"1");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"sseparator"), L"line");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nwidth"), L"500");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nlength"), L"300");
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"nrotation"), L"0");
  // 500 wide against 300 long is wider than long, and the side by side style then gives parallel1.
  EXPECT_EQ(tree.At(L"/g/g/metadata", L"stype"), L"parallel1");
  // The curb to the last stall's foot, then every stall line.
  const std::wstring path = tree.At(L"/g/g/path[@trv-role='riraPath']", L"d");
  EXPECT_EQ(path.substr(0, 4), L"M0,0");
  // The search skips the curb, which also starts at M0,0. It needs the three stall lines next to
  // each other, in order along the row.
  EXPECT_NE(path.find(L"M0,0 L0,300 M500,0 L500,300 M1000,0 L1000,300"), std::wstring::npos)
      << fw::WideToUtf8(path);
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='riraPath']", L"trv-agent"), L"polyArc");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='riraPath']", L"fill"), L"none");
  // The selection path must follow the same line as the visible one, so its data is compared with
  // the text read above, not with a second literal.
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='selectable']", L"d"), path);
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='selectable']", L"class"), L"trv-selection-line");
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='selectable']", L"fill"), L"none");
  // This name is all lower case, unlike the parkingStalls written as the group's trv-agent.
  EXPECT_EQ(plotvane::Qry_SvgType(scene.row), L"parkingstalls");
}

// The written rotation is the stall angle less 90 degrees, brought into 0 to 359. An angle of 0
// gives -90 and so 270. Rounding comes before the wrap: 359.6 becomes 360 and then 0, so 360 is
// never expected.
TEST(ParkingWriter, Rotation) {
  const struct {
    const char* name;
    double angle;
    const wchar_t* rotation;
  } cases[] = {
      {"square to the curb", std::numbers::pi / 2, L"0"},
      {"along the curb", std::numbers::pi, L"90"},
      {"the other way along it", 0.0, L"270"},
      {"359.6 degrees rounds to 360, written 0", std::numbers::pi / 2 + 359.6 * kDegree, L"0"},
      {"45 degrees past square", std::numbers::pi / 2 + 45 * kDegree, L"45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row scene(kLnParking::kStyleSideBySide, 500, 300, c.angle);
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"nrotation"), c.rotation);
  }
}

// Two choices are checked apart. The separator follows the style alone. The type first compares
// the sides: only a stall wider than long is parallel, and tees then make it parallel2. Equal
// sides, as 250 by 250, count as standard.
TEST(ParkingWriter, StallTypeAndSeparator) {
  const struct {
    const char* name;
    std::int32_t style;
    std::int32_t width;
    std::int32_t length;
    const wchar_t* type;
    const wchar_t* separator;
  } cases[] = {
      {"wider than long, tees: parallel2", kLnParking::kStyleTee, 300, 200, L"parallel2", L"tee"},
      {"wider than long, end to end: parallel1", kLnParking::kStyleEndToEnd, 300, 200, L"parallel1",
       L"line"},
      {"wider than long, side by side: parallel1", kLnParking::kStyleSideBySide, 300, 200,
       L"parallel1", L"line"},
      {"longer than wide, tees: standard", kLnParking::kStyleTee, 200, 300, L"standard", L"tee"},
      {"longer than wide: standard", kLnParking::kStyleSideBySide, 200, 300, L"standard", L"line"},
      {"square: standard", kLnParking::kStyleEndToEnd, 250, 250, L"standard", L"line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row scene(c.style, c.width, c.length);
    Tree tree(scene.Write());
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"stype"), c.type);
    EXPECT_EQ(tree.At(L"/g/g/metadata", L"sseparator"), c.separator);
  }
}

// The stem covers the last part of the stall line: with length 300 and tee 120 it runs from 300 -
// 120 = 180 to 300. The bar crosses it at the far end. With length 100 the stem starts at the
// foot, 0, and the bar reaches 110 to each side.
TEST(ParkingWriter, TeeSeparators) {
  const struct {
    const char* name;
    std::int32_t length;
    std::int32_t tee;
    const wchar_t* path;
  } cases[] = {
      {"a stem of 120 and a bar of 240", 300, 120,
       L"M0,180 L0,300 M120,300 L-120,300 M500,180 L500,300 M620,300 L380,300 "
       L"M1000,180 L1000,300 M1120,300 L880,300"},
      {"a stall shorter than the tee: the whole line is the stem", 100, 120,
       L"M0,0 L0,100 M110,100 L-110,100 M500,0 L500,100 M610,100 L390,100 "
       L"M1000,0 L1000,100 M1110,100 L890,100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row scene(kLnParking::kStyleTee, 500, c.length);
    std::wstring path;
    // The tee size is passed in, so these numbers do not depend on the drawing's scale.
    kLnParkingWriter::AppendTeeSeparatorPaths(scene.row, c.tee, path);
    EXPECT_EQ(fw::TrimRight(path), c.path);
  }
}

// Half of 240 is 120, and half of 381 is 190.5, cut to 190. Half a foot is 0.1524 metres, so 100
// units per metre give 15.24, cut to 15.
TEST(ParkingWriter, TeeSizeIsHalfAFoot) {
  const struct {
    const char* name;
    kScale scale;
    std::int32_t tee;
  } cases[] = {
      {"feet, 240 units per foot", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 240), 120},
      {"feet, 381 units per foot: halves toward zero",
       kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 381), 190},
      {"metres, 100 units per metre",
       kScale(kScale::kPaperCentimetre, kScale::kRealMetre, 2.0, 100), 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row scene(kLnParking::kStyleTee);
    // Parents points at this drawing, so TeeSize sees the scale set here although the row was laid
    // out before.
    scene.drawing.SetScale(c.scale);
    EXPECT_EQ(kLnParkingWriter::TeeSize(scene.Parents()), c.tee);
  }
  Row scene;
  kParentResources parents = scene.Parents();
  parents.drawing = nullptr;
  // Without a drawing there is no unit to measure by, and the size is 0.
  EXPECT_EQ(kLnParkingWriter::TeeSize(parents), 0);
}

TEST(ParkingWriter, TheRowsPathByStyle) {
  Row tees(kLnParking::kStyleTee);
  Tree tree(tees.Write());
  const std::wstring path = tree.At(L"/g/g/path[@trv-role='riraPath']", L"d");
  // The whole writer is run here, so the 180 also shows that the tee of 120 came from the
  // drawing's 240 units per foot.
  EXPECT_NE(path.find(L"M0,180 L0,300 M120,300 L-120,300"), std::wstring::npos)
      << fw::WideToUtf8(path);
  EXPECT_EQ(path.find(L"M0,0 L0,300"), std::wstring::npos) << "no full stall lines";
}

TEST(ParkingWriter, WithoutStallLinesThePathsAreTheOutline) {
  Row scene(kLnParking::kStyleSideBySide, 0, 300);
  // The rest of the test means something only if a width of 0 really gave no stalls, so it stops
  // here otherwise.
  ASSERT_TRUE(scene.row.StallLines().empty());
  std::wstring outline;
  // The expected data is made by the library's own path function from the row's outline, so the
  // test fixes which shape is used and not its coordinates.
  plotvane::AppendSvgPathData(scene.row.Wrapper(), outline);
  Tree tree(scene.Write());
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='riraPath']", L"d"), fw::Trim(outline));
  EXPECT_EQ(tree.At(L"/g/g/path[@trv-role='selectable']", L"d"), fw::Trim(outline));
}

}  // namespace
}  // namespace plotvane_parking_writer_test
