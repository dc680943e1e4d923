// The closed figure writers through the library's table: the rectangle family's elements with
// their two turn methods, sizes and corner rounding, circles and ellipses, turns that are not
// numbers, the wrapper's forwarding, path data, type names, and the conversions and records the
// figure shape relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriters.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"
#include "SvgWriterFixture.h"

namespace plotvane_closed_figure_writer_test {
namespace {

// Rotations are given in radians and written in degrees: pi / 2 comes out as 90.000000, 2 * pi as
// 0.000000.
constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kFullTurnRadians = 2 * std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using FigureMaker = std::function<std::unique_ptr<closedFigure>()>;

// The element the figure writes through the table, with the role.
std::wstring Written(const kFigure& figure, std::wstring_view role = {}) {
  test::SvgWriter writer;
  // A bare figure needs no drawing, layer or parent chain, so the resources stay empty. The render
  // leaves the new element current, which is why Current() returns that element and not the svg
  // root around it.
  kParentResources parents;
  plotvane::RenderSvg(figure, writer.context, parents, role);
  return writer.Current();
}

std::wstring PathOf(const kFigure& figure, std::wstring path = {}) {
  plotvane::AppendSvgPathData(figure, path);
  return path;
}

// The rectangle's own record: schema, centre (long form), width, height, rotation. Loading
// keeps the rotation as stored, as a legacy file may hold it.
std::vector<std::uint8_t> RectRecord(const SPoint& centre, std::int32_t width, std::int32_t height,
                                     double rotation) {
  test::ByteBuilder b;
  // The second byte picks the form of the centre: 0 here means two 32-bit coordinates, while the
  // ellipse record in the last test uses 1 and two 16-bit ones. The order must match what the
  // figure reads, since nothing in the bytes names the fields.
  b.U8(1).U8(0).I32(centre.x).I32(centre.y).I32(width).I32(height).F64(rotation);
  return b.bytes;
}

template <typename Figure>
std::unique_ptr<closedFigure> Loaded(const std::vector<std::uint8_t>& bytes) {
  auto figure = std::make_unique<Figure>();
  test::LoadRecord(*figure, bytes);
  return figure;
}

std::unique_ptr<closedFigure> StoredRect(const SPoint& centre, std::int32_t width,
                                         std::int32_t height, double rotation) {
  return Loaded<cfRect>(RectRecord(centre, width, height, rotation));
}

// The record nests the rectangle's: one schema byte of the rounded rectangle, the complete
// rectangle record with its own schema byte, then the corner radius.
std::unique_ptr<closedFigure> StoredRndRect(const SPoint& centre, std::int32_t width,
                                            std::int32_t height, std::int32_t radius,
                                            double rotation) {
  test::ByteBuilder b;
  b.U8(1);
  const auto rect = RectRecord(centre, width, height, rotation);
  b.bytes.insert(b.bytes.end(), rect.begin(), rect.end());
  b.I32(radius);
  return Loaded<cfRndRect>(b.bytes);
}

std::unique_ptr<closedFigure> StoredEllipse(const SPoint& centre, std::int32_t width,
                                            std::int32_t height, double rotation) {
  test::ByteBuilder b;
  b.U8(1);
  const auto rect = RectRecord(centre, width, height, rotation);
  b.bytes.insert(b.bytes.end(), rect.begin(), rect.end());
  // The trace step is the last field of the ellipse's record. The expected markup does not contain
  // it.
  b.F64(kTracer::kCoarseStep);
  return Loaded<cfEllip>(b.bytes);
}

// cfCirc's constructor takes a radius, so a circle with an odd side is made by putting a square
// inside it. Side 201 is written as a radius of 100: the half is dropped.
std::unique_ptr<closedFigure> Circle(const SPoint& centre, std::int32_t side) {
  auto circle = std::make_unique<cfCirc>();
  circle->SetInner(std::make_unique<cfSq>(centre, side, 0.0));
  return circle;
}

// The table holds makers instead of figures, so a figure is built when its test runs and not while
// static data is initialised. An empty role stands for no trv-role attribute.
struct ElementCase {
  const char* name;
  FigureMaker figure;
  const wchar_t* role;
  const wchar_t* markup;
};

class ClosedFigureElement : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ClosedFigureElement, WritesGeometryOnly) {
  const ElementCase& c = GetParam();
  // The whole element is compared, so a stray stroke, fill or metadata would fail the case.
  EXPECT_EQ(Written(*c.figure(), c.role), c.markup);
}

// The position is the centre less half the size in whole numbers: 1000 - 400 / 2 = 800, and for
// width 41 at x -100 it is -100 - 20 = -120. The sizes 3, -10 and -1 become 4. A turned plain
// rectangle needs its centre turned back first: (1000, 2000) by 90 degrees gives (2000, -1000),
// less (200, 100) gives (1800, -1100). Rounded rectangles keep their centre and name it in rotate.
// A radius of 0 is written as 1, and 35 on a 40 wide figure is not cut down.
const ElementCase kElementCases[] = {
    {"Rect", [] { return std::make_unique<cfRect>(SPoint(1000, 2000), 400, 200, 0.0); }, L"",
     LR"svg(<rect x="800px" y="1900px" width="400px" height="200px" rx="1px" ry="1px"/>)svg"},
    {"RectWithRole", [] { return std::make_unique<cfRect>(SPoint(1000, 2000), 400, 200, 0.0); },
     L"core",
     LR"svg(<rect trv-role="core" x="800px" y="1900px" width="400px" height="200px" rx="1px" ry="1px"/>)svg"},
    {"NarrowRectIsFourWide",
     [] { return std::make_unique<cfRect>(SPoint(1000, 2000), 3, 200, 0.0); }, L"",
     LR"svg(<rect x="998px" y="1900px" width="4px" height="200px" rx="1px" ry="1px"/>)svg"},
    {"NegativeSizesAreFour",
     [] { return std::make_unique<cfRect>(SPoint(1000, 2000), -10, -1, 0.0); }, L"",
     LR"svg(<rect x="998px" y="1998px" width="4px" height="4px" rx="1px" ry="1px"/>)svg"},
    {"NegativeCoordinates", [] { return std::make_unique<cfRect>(SPoint(-100, -40), 41, 21, 0.0); },
     L"", LR"svg(<rect x="-120px" y="-50px" width="41px" height="21px" rx="1px" ry="1px"/>)svg"},
    // Drawn about the centre turned back by 90 degrees, turned forward about the origin.
    {"TurnedRect",
     [] { return std::make_unique<cfRect>(SPoint(1000, 2000), 400, 200, kQuarterTurn); }, L"",
     LR"svg(<rect transform="rotate(90.000000)" x="1800px" y="-1100px" width="400px" height="200px" rx="1px" ry="1px"/>)svg"},
    {"FullTurnIsZero", [] { return StoredRect(SPoint(1000, 2000), 400, 200, kFullTurnRadians); },
     L"",
     LR"svg(<rect transform="rotate(0.000000)" x="800px" y="1900px" width="400px" height="200px" rx="1px" ry="1px"/>)svg"},
    {"Square", [] { return std::make_unique<cfSq>(SPoint(1000, 2000), 200, 0.0); }, L"core",
     LR"svg(<rect trv-role="core" x="900px" y="1900px" width="200px" height="200px" rx="1px" ry="1px" trv-agent="square"/>)svg"},
    {"TurnedSquare", [] { return std::make_unique<cfSq>(SPoint(1000, 2000), 200, kQuarterTurn); },
     L"",
     LR"svg(<rect transform="rotate(90.000000)" x="1900px" y="-1100px" width="200px" height="200px" rx="1px" ry="1px" trv-agent="square"/>)svg"},
    // Turned about its own centre, which is written unturned.
    {"TurnedRoundedRect",
     [] { return std::make_unique<cfRndRect>(SPoint(1000, 2000), 400, 200, 20, kQuarterTurn); },
     L"",
     LR"svg(<rect x="800px" y="1900px" width="400px" height="200px" transform="rotate(90.000000 1000,2000)" rx="20px" ry="20px"/>)svg"},
    {"RoundedRectRadiusZero",
     [] { return std::make_unique<cfRndRect>(SPoint(0, 0), 3, 100, 0, 0.0); }, L"visibleCore",
     LR"svg(<rect trv-role="visibleCore" x="-2px" y="-50px" width="4px" height="100px" rx="1px" ry="1px"/>)svg"},
    {"RoundedRectRadiusOverHalfASide",
     [] { return std::make_unique<cfRndRect>(SPoint(0, 0), 40, 60, 35, 0.0); }, L"",
     LR"svg(<rect x="-20px" y="-30px" width="40px" height="60px" rx="35px" ry="35px"/>)svg"},
    {"RoundedRectFullTurn",
     [] { return StoredRndRect(SPoint(10, 20), 40, 60, 5, kFullTurnRadians); }, L"",
     LR"svg(<rect x="-10px" y="-10px" width="40px" height="60px" transform="rotate(0.000000 10,20)" rx="5px" ry="5px"/>)svg"},
    {"Circle", [] { return std::make_unique<cfCirc>(SPoint(300, -50), 100); }, L"core",
     LR"svg(<circle trv-role="core" cx="300px" cy="-50px" r="100px"/>)svg"},
    {"CircleOfOddSide", [] { return Circle(SPoint(0, 0), 201); }, L"",
     LR"svg(<circle cx="0px" cy="0px" r="100px"/>)svg"},
    {"Ellipse", [] { return std::make_unique<cfEllip>(kRect(SPoint(0, 0), 400, 200, 0.0)); }, L"",
     LR"svg(<ellipse cx="0px" cy="0px" rx="200px" ry="100px"/>)svg"},
    {"TurnedEllipse",
     [] { return std::make_unique<cfEllip>(kRect(SPoint(100, 0), 400, 201, kQuarterTurn)); },
     L"core",
     LR"svg(<ellipse trv-role="core" transform="rotate(90.00)" cx="0px" cy="-100px" rx="200px" ry="100px"/>)svg"},
    {"EllipseFullTurn", [] { return StoredEllipse(SPoint(100, 0), 400, 200, kFullTurnRadians); },
     L"",
     LR"svg(<ellipse transform="rotate(0.00)" cx="100px" cy="0px" rx="200px" ry="100px"/>)svg"},
    // A wrapper is written as its figure, with the owner's role.
    {"WrappedRoundedRect",
     [] {
       return std::make_unique<cfWrap>(std::make_unique<cfRndRect>(SPoint(0, 0), 100, 50, 10, 0.0));
     },
     L"core",
     LR"svg(<rect trv-role="core" x="-50px" y="-25px" width="100px" height="50px" rx="10px" ry="10px"/>)svg"},
    {"WrappedCircle",
     [] { return std::make_unique<cfWrap>(std::make_unique<cfCirc>(SPoint(5, 6), 7)); }, L"",
     LR"svg(<circle cx="5px" cy="6px" r="7px"/>)svg"},
};

// The name becomes part of the GoogleTest test name, so it must be unique in the table and made of
// letters and digits. The tables looped over inside a single test have no such limit; their names
// are just messages.
INSTANTIATE_TEST_SUITE_P(Figures, ClosedFigureElement, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rotation read from a file that is not a number is written as 0 and turns nothing.
struct BadTurnCase {
  const char* name;
  std::function<std::unique_ptr<closedFigure>(double)> figure;
  const wchar_t* markup;
};

class ClosedFigureBadTurn : public ::testing::TestWithParam<BadTurnCase> {};

TEST_P(ClosedFigureBadTurn, IsWrittenAsZero) {
  const BadTurnCase& c = GetParam();
  // The infinities need runs of their own, because a check that looks for NaN alone would let them
  // through.
  for (const double turn : {kNaN, kInfinity, -kInfinity}) {
    const auto figure = c.figure(turn);
    const std::wstring markup = Written(*figure);
    EXPECT_EQ(markup, c.markup) << turn;
    const std::wstring path = PathOf(*figure);
    // The markup is already fixed by the comparison above. The search matters for the path, which
    // has no expected text here; the next test compares one in full.
    for (const wchar_t* bad : {L"nan", L"inf"}) {
      EXPECT_EQ(markup.find(bad), std::wstring::npos) << turn;
      EXPECT_EQ(path.find(bad), std::wstring::npos) << turn;
    }
  }
}

// The stored turn is not 0, so the transform attribute is still written, with an angle of 0; the
// element cases with a rotation of exactly 0.0 have no transform. x and y are those of the upright
// figure: 1000 - 200 = 800 and 2000 - 100 = 1900.
const BadTurnCase kBadTurnCases[] = {
    {"Rect", [](double turn) { return StoredRect(SPoint(1000, 2000), 400, 200, turn); },
     LR"svg(<rect transform="rotate(0.000000)" x="800px" y="1900px" width="400px" height="200px" rx="1px" ry="1px"/>)svg"},
    {"Square",
     [](double turn) {
       // A square adds no field: its record is a schema byte in front of the rectangle's. The
       // wrapper puts one more step between the table and the figure, so this case also covers the
       // forwarding of a bad turn.
       return std::make_unique<cfWrap>(Loaded<cfSq>([&] {
         test::ByteBuilder b;
         b.U8(1);
         const auto rect = RectRecord(SPoint(0, 0), 10, 10, turn);
         b.bytes.insert(b.bytes.end(), rect.begin(), rect.end());
         return b.bytes;
       }()));
     },
     LR"svg(<rect transform="rotate(0.000000)" x="-5px" y="-5px" width="10px" height="10px" rx="1px" ry="1px" trv-agent="square"/>)svg"},
    {"RoundedRect", [](double turn) { return StoredRndRect(SPoint(10, 20), 40, 60, 5, turn); },
     LR"svg(<rect x="-10px" y="-10px" width="40px" height="60px" transform="rotate(0.000000 10,20)" rx="5px" ry="5px"/>)svg"},
    {"Ellipse", [](double turn) { return StoredEllipse(SPoint(100, 0), 400, 200, turn); },
     LR"svg(<ellipse transform="rotate(0.00)" cx="100px" cy="0px" rx="200px" ry="100px"/>)svg"},
};

INSTANTIATE_TEST_SUITE_P(Figures, ClosedFigureBadTurn, ::testing::ValuesIn(kBadTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClosedFigurePath, BadTurnGivesTheUprightCorners) {
  // Half of 100 x 50 puts the corners at 50 and 25 from the centre, and the text is the same as
  // for rotation 0.0 in the next test.
  EXPECT_EQ(PathOf(*StoredRect(SPoint(0, 0), 100, 50, kNaN)),
            L"M-50,25 L-50,-25 L50,-25 L50,25 z ");
}

TEST(ClosedFigurePath, AppendsTheFourCornersAfterWhatIsThere) {
  struct Case {
    const char* name;
    FigureMaker figure;
    const wchar_t* before;
    const wchar_t* after;
  };
  // The quarter turn takes (x, y) to (-y, x), so the first corner (-50, 25) becomes (-25, -50).
  // The data ends with a space after the z, which lets further data follow directly. An empty
  // wrapper adds nothing, not even a separator.
  const Case cases[] = {
      {"Rect", [] { return std::make_unique<cfRect>(SPoint(0, 0), 100, 50, 0.0); }, L"",
       L"M-50,25 L-50,-25 L50,-25 L50,25 z "},
      {"AfterData", [] { return std::make_unique<cfRect>(SPoint(0, 0), 100, 50, 0.0); },
       L"M0,0 L100,0 ", L"M0,0 L100,0 M-50,25 L-50,-25 L50,-25 L50,25 z "},
      // The turned corners; the path needs no transform.
      {"TurnedRect", [] { return std::make_unique<cfRect>(SPoint(0, 0), 100, 50, kQuarterTurn); },
       L"", L"M-25,-50 L25,-50 L25,50 L-25,50 z "},
      // The rounding is not part of the path.
      {"RoundedRect", [] { return std::make_unique<cfRndRect>(SPoint(10, 0), 100, 50, 20, 0.0); },
       L"", L"M-40,25 L-40,-25 L60,-25 L60,25 z "},
      {"Square", [] { return std::make_unique<cfSq>(SPoint(0, 0), 10, 0.0); }, L"",
       L"M-5,5 L-5,-5 L5,-5 L5,5 z "},
      // A circle's path is its square's.
      {"Circle", [] { return std::make_unique<cfCirc>(SPoint(0, 0), 5); }, L"",
       L"M-5,5 L-5,-5 L5,-5 L5,5 z "},
      {"Wrapped",
       [] { return std::make_unique<cfWrap>(std::make_unique<cfSq>(SPoint(0, 0), 10, 0.0)); }, L"",
       L"M-5,5 L-5,-5 L5,-5 L5,5 z "},
      {"EmptyWrapper", [] { return std::make_unique<cfWrap>(); }, L"M1,2 ", L"M1,2 "},
  };
  for (const Case& c : cases) EXPECT_EQ(PathOf(*c.figure(), c.before), c.after) << c.name;
}

TEST(ClosedFigureWrapper, WithoutAFigureWritesNothingAndStaysPut) {
  test::SvgWriter writer;
  // With g current, a writer that moved the position or opened an element would show up in the tag
  // name check below.
  writer.Element(L"g");
  kParentResources parents;
  plotvane::RenderSvg(cfWrap(), writer.context, parents, L"core");
  EXPECT_EQ(writer.markup.GetTagName(), L"g");
  // Steps up to the root so that Current() shows the whole tree: g got neither a child nor a
  // neighbour.
  writer.markup.OutOfElem();
  EXPECT_EQ(writer.Current(), L"<svg>\r\n<g/>\r\n</svg>");
}

// A figure class that overrides nothing has no element and no path.
class cfPvBare : public closedFigure {
  FW_DECLARE_DYNAMIC(cfPvBare)
};
FW_IMPLEMENT_DYNAMIC(cfPvBare, closedFigure)

TEST(ClosedFigureTypeTag, NamesTheFigureKind) {
  struct Case {
    const char* name;
    FigureMaker figure;
    const wchar_t* tag;
  };
  // A wrapper answers with its figure's name. An empty one falls back to the base name, as does a
  // class that overrides nothing. The crop frame has no name of its own and answers as the
  // rectangle.
  const Case cases[] = {
      {"Rect", [] { return std::make_unique<cfRect>(SPoint(0, 0), 10, 10, 0.0); }, L"rectangle"},
      {"CropFrame", [] { return std::make_unique<cfRectCrop>(kRect(SPoint(0, 0), 10, 10, 0.0)); },
       L"rectangle"},
      {"Square", [] { return std::make_unique<cfSq>(SPoint(0, 0), 10, 0.0); }, L"square"},
      {"RoundedRect", [] { return std::make_unique<cfRndRect>(SPoint(0, 0), 10, 10, 2, 0.0); },
       L"roundedrectangle"},
      {"Circle", [] { return std::make_unique<cfCirc>(SPoint(0, 0), 5); }, L"circle"},
      {"Ellipse", [] { return std::make_unique<cfEllip>(kRect(SPoint(0, 0), 10, 5, 0.0)); },
       L"ellipse"},
      {"WrappedRoundedRect",
       [] {
         return std::make_unique<cfWrap>(std::make_unique<cfRndRect>(SPoint(0, 0), 10, 10, 2, 0.0));
       },
       L"roundedrectangle"},
      {"WrappedCircle",
       [] { return std::make_unique<cfWrap>(std::make_unique<cfCirc>(SPoint(0, 0), 5)); },
       L"circle"},
      {"EmptyWrapper", [] { return std::make_unique<cfWrap>(); }, L"closedfigure"},
      {"Bare", [] { return std::make_unique<cfPvBare>(); }, L"closedfigure"},
  };
  for (const Case& c : cases) EXPECT_EQ(plotvane::Qry_TypeTag(*c.figure()), c.tag) << c.name;
}

TEST(ClosedFigureTypeTag, CircleIsNamedWhileItsCoreIsTheSquare) {
  const cfCirc circle(SPoint(0, 0), 50);
  EXPECT_EQ(plotvane::Qry_TypeTag(circle), L"circle");
  // This compares pointers: the core is the circle's own inner square, not a copy. Asking the core
  // for its type would therefore lose the circle and yield square.
  EXPECT_EQ(circle.Qry_CoreFigure(), circle.Inner());
  EXPECT_EQ(plotvane::Qry_TypeTag(*circle.Qry_CoreFigure()), L"square");
}

TEST(ClosedFigureBase, BareFigureWritesNoElementAndNoPath) {
  test::SvgWriter writer;
  kParentResources parents;
  plotvane::RenderSvg(cfPvBare(), writer.context, parents, L"core");
  writer.markup.OutOfElem();
  EXPECT_EQ(writer.Current(), L"<svg/>");
  EXPECT_EQ(PathOf(cfPvBare(), L"M0,0 "), L"M0,0 ");
}

// ---- What the figure shape relies on, under the library's record ----

TEST(ClosedFigureConversion, SquareOfATurnedRectangleKeepsCentreAndTurn) {
  kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  // The side is the mean of the two sizes, (300 + 100) / 2 = 200. In the markup 0.5 radians is
  // 28.647890 degrees, and the centre turned back by it is about (111.7, -4.1); less 100 that
  // rounds to x 12 and y -104.
  const cfRect rect(SPoint(100, 50), 300, 100, 0.5);
  const std::unique_ptr<cfSq> square = rect.Qry_AsSquare();
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->Qry_Width(), 200);
  EXPECT_EQ(square->Qry_Height(), 200);
  EXPECT_EQ(square->Qry_CenterPoint(), SPoint(100, 50));
  EXPECT_EQ(square->Qry_Rotation(), 0.5);
  EXPECT_EQ(
      Written(*square),
      LR"svg(<rect transform="rotate(28.647890)" x="12px" y="-104px" width="200px" height="200px" rx="1px" ry="1px" trv-agent="square"/>)svg");
}

TEST(ClosedFigureConversion, ShapeWrapperOwnsADistinctCopy) {
  kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  const cfRndRect source(SPoint(0, 0), 100, 50, 10, 0.0);
  const std::wstring before = Written(source);
  {
    std::unique_ptr<kShape> shape = source.NewShapeWrapper();
    auto* wrap = dynamic_cast<kCfWrap*>(shape.get());
    ASSERT_NE(wrap, nullptr);
    ASSERT_NE(wrap->Figure(), nullptr);
    EXPECT_NE(wrap->Figure(), &source);
    EXPECT_EQ(Written(*wrap->Figure()), before);
    // Equal content alone could come from shared state. Moving the copy and comparing the source
    // afterwards rules that out.
    wrap->Figure()->Offset(5, 5);
    EXPECT_NE(Written(*wrap->Figure()), before);
  }
  // By now the shape and its figure are destroyed, so this also shows that the source did not
  // depend on them.
  EXPECT_EQ(Written(source), before);
}

TEST(ClosedFigureRecord, MainProgramEllipseLoadsAndStoresThePlaceholder) {
  plotvane::ExportScope scope;
  // Builds the same record for a given step, so it serves both as input and as expected output.
  // After the class header come the schema bytes of ellipse and rectangle, then 1 for the short
  // centre with 16-bit coordinates.
  const auto record = [](double step) {
    test::ByteBuilder b;
    b.NewClass("cfEllip").U8(1).U8(1).U8(1).I16(100).I16(0).I32(400).I32(200).F64(kQuarterTurn);
    b.F64(step);
    return b.bytes;
  };
  // The main program stores the step of its last trace.
  const auto ellipse = test::ReadObjectRecord<cfEllip>(record(12.5));
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(
      Written(*ellipse),
      LR"svg(<ellipse transform="rotate(90.00)" cx="0px" cy="-100px" rx="200px" ry="100px"/>)svg");
  // The step 12.5 that was read is replaced by 2147483647 on storing. The rest must come back byte
  // for byte, including the short form of the centre.
  EXPECT_EQ(test::WriteObjectRecord(*ellipse), record(2147483647.0));
}

}  // namespace
}  // namespace plotvane_closed_figure_writer_test
