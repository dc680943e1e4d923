// Lines, arcs, poly arcs, offset arcs and polygons as SVG: the arc's path text (chords, radii,
// flags), the elements and their attributes, path data of parts along lines, arcs and chains,
// trimming an arc's ends, the offset arc's path, group and transition attributes, the poly
// offset arc's path, offset attributes and side offsets under the library's record, the
// polygon's closed path and inside test, and arcs stored without a radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/Archive.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/figure/Arc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/figure/OffsetArc.h"
#include "model/figure/PolyOffsetArc.h"
#include "model/figure/PolyArc.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/Number.h"
#include "plotvane/SvgWriters.h"
#include "shapes/linear/OlWrap.h"
#include "support/Bytes.h"
#include "support/LogFile.h"
#include "support/SPointPrint.h"
#include "SvgWriterFixture.h"

namespace plotvane_outline_figure_writer_test {
namespace {

using plotvane::olArcWriter;

// In the expected paths below kCcw gives sweep flag 1, kCw gives sweep flag 0 and kStraight gives
// a plain L piece. SVG's sweep 1 turns from +x towards +y in the path's own coordinates, which is
// the way from (100, 0) to (0, 100) about the origin.
constexpr std::uint8_t kCw = olArc::kClockwise;
constexpr std::uint8_t kCcw = olArc::kCounterClockwise;
constexpr std::uint8_t kStraight = olArc::kStraight;

// The default point only fills the centre argument; a straight arc's path text holds nothing but
// its two end points.
olArc Straight(SPoint start, SPoint end) { return olArc(start, end, kStraight, SPoint()); }

// Every number of the path data is a finite decimal between the path's own letters.
void ExpectFinitePath(const std::wstring& d) {
  // Copying wide characters one by one into a narrow string keeps the text for characters in the
  // ASCII range, which is what path data should hold.
  SCOPED_TRACE(testing::Message() << "path data \"" << std::string(d.begin(), d.end()) << "\"");
  std::wstring number;
  // Two separators in a row, such as the double blank between the segments of a poly arc element,
  // leave the number empty; that is not an error and is skipped.
  const auto flush = [&number] {
    if (number.empty()) return;
    wchar_t* end = nullptr;
    const double value = std::wcstod(number.c_str(), &end);
    // wcstod stops at the first character it cannot use, so the end pointer must have reached the
    // terminator. "1.2.3" stops at the second point, "1-2" at the minus, and a lone "-" converts
    // nothing; each of them fails here.
    EXPECT_TRUE(*end == L'\0' && std::isfinite(value));
    number.clear();
  };
  for (const wchar_t c : d) {
    // A letter ends the number as well as a blank or comma does, since a path appended to other
    // text can read "L2,2M0,0" with nothing between 2 and M.
    if (c == L' ' || c == L',' || c == L'M' || c == L'L' || c == L'A' || c == L'z') {
      flush();
    } else if ((c >= L'0' && c <= L'9') || c == L'-' || c == L'.') {
      // An exponent is not accepted: the "e" of "1e-05" falls through to the failure below, as do
      // the letters of "nan" and "inf".
      number += c;
    } else {
      ADD_FAILURE() << "character " << static_cast<int>(c) << " in path data";
    }
  }
  // The last number may have no separator after it: an element's "d" ends in "L500,0" without the
  // trailing blank that the appended path data has.
  flush();
}

// The element the figure's writer adds under an "svg" element.
std::wstring Rendered(const kFigure& figure, std::wstring_view role = {}) {
  test::SvgWriter writer;
  kParentResources parents;
  plotvane::RenderSvg(figure, writer.context, parents, role);
  // RenderSvg leaves the new element current, so its attributes can be read at once. A line
  // element has no "d"; the attribute then reads as empty and the path check is skipped.
  const std::wstring d = writer.markup.GetAttrib(L"d");
  if (!d.empty()) ExpectFinitePath(d);
  return writer.Current();
}

// Whether the writer left the document as it found it.
bool RendersNothing(const kFigure& figure) {
  // The whole document is compared, and a role is passed, so even an element carrying nothing but
  // its role would show up as a difference.
  test::SvgWriter writer;
  const std::wstring before = writer.markup.GetDoc();
  kParentResources parents;
  plotvane::RenderSvg(figure, writer.context, parents, L"core");
  return writer.markup.GetDoc() == before;
}

// Starts from an empty string, so the result is just what the figure appends, including the
// trailing blank of open paths.
std::wstring PathData(const kFigure& figure) {
  std::wstring path;
  plotvane::AppendSvgPathData(figure, path);
  ExpectFinitePath(path);
  return path;
}

// Both limits are distances along the figure from its start point, in the figure's own units, not
// fractions of its length.
std::wstring PathRange(const kFigure& figure, double from, double to) {
  std::wstring path;
  plotvane::AppendSvgPathRange(figure, path, from, to);
  ExpectFinitePath(path);
  return path;
}

// An arc read from its stored record: schema 2, start, end, direction, centre, radius.
olArc StoredArc(SPoint start, SPoint end, std::uint8_t direction, SPoint centre,
                std::int32_t radius) {
  // Centre and radius are separate fields of the record, so a case can store a radius that
  // disagrees with the centre: 250 for a centre 100 away, or 0 for none at all.
  std::vector<std::uint8_t> bytes{2};
  const auto i32 = [&bytes](std::int32_t value) {
    // Written low byte first. The cast to unsigned gives negative values their two's complement
    // bytes: 300 becomes 2C 01 00 00 and -5 becomes FB FF FF FF.
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<std::uint8_t>(u >> shift));
  };
  const auto point = [&](SPoint p) {
    bytes.push_back(0);  // the long form
    i32(p.x);
    i32(p.y);
  };
  point(start);
  point(end);
  bytes.push_back(direction);
  point(centre);
  i32(radius);
  olArc arc;
  // A span is only a view of the vector, so the record must be complete before this line and the
  // vector must not grow while the archive reads from it.
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  // Serialize reads the fields straight into an existing arc, so this record has no class name in
  // front, unlike the one ReadPolyOffsetArc builds for ReadObjectAs.
  arc.Serialize(archive);
  return arc;
}

std::unique_ptr<olPolyArc> Chain(std::vector<olArc> segments) {
  auto chain = std::make_unique<olPolyArc>();
  // Each segment is copied to the heap and handed over to the chain, which owns it from then on.
  // Segments go in as listed, so the caller has to list them in running order with the ends
  // meeting.
  for (olArc& segment : segments) chain->AppendSegment(std::make_unique<olArc>(segment));
  return chain;
}

std::unique_ptr<cfPolyg> PolygonThrough(std::initializer_list<SPoint> corners) {
  SPointArray points;
  for (const SPoint& p : corners) points.Add(p);
  // FromPoints adds the closing edge itself: three corners give three edges. Repeating the first
  // corner at the end adds no fourth one, which ClosedPaths checks.
  return cfPolyg::FromPoints(points);
}

// The quarter circle of radius 1000 about the origin, counter-clockwise from (1000, 0).
olArc Quarter() { return olArc({1000, 0}, {0, 1000}, kCcw, {0, 0}); }

// ---- The arc's path text ----

TEST(ArcPathData, PiecesByKindRadiusAndFlags) {
  // Large flag, worked through: clockwise from (100, 0) to (0, 100) about the origin turns 270
  // degrees, so it is 1. About (100, 100) the same end points lie at -90 and 180 degrees, again
  // 270 degrees counter-clockwise. Radius: sqrt(100² + 5²) = 100.124922, and sqrt(100² + 3²) =
  // 100.044990 loses its last zero. A stored radius of 0, or a start lying on the centre, leaves
  // no circle to draw, and the chord is written instead.
  const struct {
    const char* name;
    olArc arc;
    const wchar_t* withMove;
    const wchar_t* withoutMove;
  } cases[] = {
      {"straight", Straight({0, 0}, {500, 0}), L"M0,0 L500,0 ", L"L500,0 "},
      {"quarter circle, direction 2: sweep 1", olArc({100, 0}, {0, 100}, kCcw, {0, 0}),
       L"M100,0 A100,100 0 0 1 0,100 ", L"A100,100 0 0 1 0,100 "},
      {"the same quarter run back, direction 1: sweep 0", olArc({0, 100}, {100, 0}, kCw, {0, 0}),
       L"M0,100 A100,100 0 0 0 100,0 ", L"A100,100 0 0 0 100,0 "},
      {"three quarters clockwise: large", olArc({100, 0}, {0, 100}, kCw, {0, 0}),
       L"M100,0 A100,100 0 1 0 0,100 ", L"A100,100 0 1 0 0,100 "},
      {"the centre across the chord: large", olArc({100, 0}, {0, 100}, kCcw, {100, 100}),
       L"M100,0 A100,100 0 1 1 0,100 ", L"A100,100 0 1 1 0,100 "},
      {"radius from start to centre with six decimals", olArc({100, 5}, {-5, 100}, kCcw, {0, 0}),
       L"M100,5 A100.124922,100.124922 0 0 1 -5,100 ", L"A100.124922,100.124922 0 0 1 -5,100 "},
      {"trailing zeros of the radius dropped", olArc({100, 3}, {-3, 100}, kCcw, {0, 0}),
       L"M100,3 A100.04499,100.04499 0 0 1 -3,100 ", L"A100.04499,100.04499 0 0 1 -3,100 "},
      {"the start-to-centre distance, not the stored radius",
       StoredArc({100, 0}, {0, 100}, kCcw, {0, 0}, 250), L"M100,0 A100,100 0 0 1 0,100 ",
       L"A100,100 0 0 1 0,100 "},
      {"start equal to end keeps its arc piece", olArc({100, 0}, {100, 0}, kCcw, {0, 0}),
       L"M100,0 A100,100 0 1 1 100,0 ", L"A100,100 0 1 1 100,0 "},
      {"direction 2 stored without a radius: its chord",
       StoredArc({0, 0}, {300, 400}, kCcw, {100, 100}, 0), L"M0,0 L300,400 ", L"L300,400 "},
      {"direction 1 stored without a radius: its chord",
       StoredArc({0, 0}, {300, 400}, kCw, {100, 100}, 0), L"M0,0 L300,400 ", L"L300,400 "},
      {"start on the centre: its chord", StoredArc({0, 0}, {300, 400}, kCcw, {0, 0}, 500),
       L"M0,0 L300,400 ", L"L300,400 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring withMove = olArcWriter::GetSvgPathData(c.arc, true);
    EXPECT_EQ(withMove, c.withMove);
    // The form without the move serves segments inside a chain, whose start is already the current
    // point of the path.
    EXPECT_EQ(olArcWriter::GetSvgPathData(c.arc, false), c.withoutMove);
    ExpectFinitePath(withMove);
    // Appending to an empty path must give the same text as the form with the move.
    EXPECT_EQ(PathData(c.arc), c.withMove);
  }
}

// ---- Elements ----

TEST(OutlineElements, ArcsAndLines) {
  // Named locals rather than temporaries in the table, because the rows below hold only references
  // to them.
  const olArc quarter({100, 0}, {0, 100}, kCcw, {0, 0});
  const olLn line({0, 0}, {1440, 0});
  const olLn point({5, -5}, {5, -5});
  const struct {
    const char* name;
    // The common base type lets lines and arcs share one table and sends each through the same
    // RenderSvg call.
    const kFigure& figure;
    const wchar_t* role;
    const wchar_t* markup;
  } cases[] = {
      {"arc without a role", quarter, L"",
       L"<path trv-agent=\"polyArc\" d=\"M100,0 A100,100 0 0 1 0,100\" fill=\"none\"/>"},
      {"arc with a role", quarter, L"core",
       L"<path trv-role=\"core\" trv-agent=\"polyArc\" d=\"M100,0 A100,100 0 0 1 0,100\" "
       L"fill=\"none\"/>"},
      {"line with a role", line, L"core",
       L"<line trv-role=\"core\" x1=\"0px\" y1=\"0px\" x2=\"1440px\" y2=\"0px\"/>"},
      {"line of no length", point, L"", L"<line x1=\"5px\" y1=\"-5px\" x2=\"5px\" y2=\"-5px\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty role must leave out the role attribute altogether rather than write it empty. The
    // "d" expected here ends without the blank that the path data of the same figure has.
    EXPECT_EQ(Rendered(c.figure, c.role), c.markup);
  }
  // A line is drawn as a line element with px units, yet it also supplies plain path data, so that
  // it can form part of a larger path.
  EXPECT_EQ(PathData(line), L"M0,0 L1440,0 ");
  // A line of zero length still gives both its pieces; only a range of zero length gives an empty
  // text.
  EXPECT_EQ(PathData(point), L"M5,-5 L5,-5 ");
}

TEST(OutlineElements, WrittenAfterTheCurrentElementAndLeftCurrent) {
  test::SvgWriter writer;
  // Makes "g" the current element first. The figures must be added after it as siblings, so the
  // expected document still shows it empty.
  writer.Element(L"g");
  kParentResources parents;
  plotvane::RenderSvg(olLn({0, 0}, {10, 0}), writer.context, parents, L"");
  // No repositioning between the two calls: the first leaves its line current, and the second must
  // land right after that line.
  plotvane::RenderSvg(Straight({0, 0}, {10, 0}), writer.context, parents, L"");
  EXPECT_EQ(writer.Current(), L"<path trv-agent=\"polyArc\" d=\"M0,0 L10,0\" fill=\"none\"/>");
  writer.markup.OutOfElem();
  EXPECT_EQ(writer.markup.GetDoc(),
            L"<svg>\r\n<g/>\r\n<line x1=\"0px\" y1=\"0px\" x2=\"10px\" y2=\"0px\"/>\r\n"
            L"<path trv-agent=\"polyArc\" d=\"M0,0 L10,0\" fill=\"none\"/>\r\n</svg>\r\n");
}

// ---- Parts along lines and arcs ----

TEST(OutlineRanges, LinesAndArcs) {
  const olLn line({0, 0}, {1000, 0});
  const olArc straight = Straight({0, 0}, {1000, 0});
  const olArc quarter = Quarter();
  // The chord from (0, 0) to (300, 400) is 500 long, so distances along it scale by 0.6 and 0.8:
  // 100 gives (60, 80) and 200 gives (120, 160).
  const olArc chordless = StoredArc({0, 0}, {300, 400}, kCcw, {100, 100}, 0);
  const struct {
    const char* name;
    const kFigure& figure;
    double from;
    double to;
    const wchar_t* path;
  } cases[] = {
      {"line piece", line, 100, 400, L"M100,0 L400,0 "},
      {"line, from = to", line, 250, 250, L""},
      {"line, from the start", line, 0, 1000, L"M0,0 L1000,0 "},
      {"straight arc piece", straight, 100, 400, L"M100,0 L400,0 "},
      {"straight arc, from = to", straight, 400, 400, L""},
      {"curved arc, from = to", quarter, 300, 300, L""},
      {"no radius: along the chord", chordless, 100, 200, L"M60,80 L120,160 "},
      {"no radius, from = to", chordless, 100, 100, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // When from equals to, the text is empty, without even a lone move piece, for lines, straight
    // arcs, curved arcs and arcs without a radius alike.
    EXPECT_EQ(PathRange(c.figure, c.from, c.to), c.path);
  }
}

TEST(OutlineRanges, CurvedPieceRunsOnTheSameCircle) {
  // Between the points at 100 and 1400: (995, 100) and (170, 985), bent through (732, 682);
  // the bend rounds its construction points, so the circle is the quarter's within 1%.
  const std::wstring path = PathRange(Quarter(), 100, 1400);
  // End points and flags are fixed text; only the radius between them may vary. On a radius of
  // 1000 a distance of 100 is 0.1 rad, giving (995, 100), and 1400 is 1.4 rad, giving (170, 985).
  const std::wstring head = L"M995,100 A";
  const std::wstring tail = L" 0 0 1 170,985 ";
  // Both checks have to stop the test on failure: the subtraction of the two lengths below would
  // wrap around for a path shorter than head and tail together.
  ASSERT_TRUE(path.starts_with(head)) << std::string(path.begin(), path.end());
  ASSERT_TRUE(path.ends_with(tail)) << std::string(path.begin(), path.end());
  const std::wstring radii = path.substr(head.size(), path.size() - head.size() - tail.size());
  const auto comma = radii.find(L',');
  ASSERT_NE(comma, std::wstring::npos);
  // Equal texts for the x and y radius mean a circle and not an ellipse.
  EXPECT_EQ(radii.substr(0, comma), radii.substr(comma + 1));
  // wcstod stops at the comma, so this reads the first of the two radii.
  EXPECT_NEAR(std::wcstod(radii.c_str(), nullptr), 1000.0, 10.0);
}

// ---- Trimming an arc's ends ----

TEST(ArcTrimEnds, ByKindAndDistances) {
  // A negative distance counts as 0. If the two distances together exceed the length, neither end
  // moves: 30 + 40 is more than 60, and 1000 + 1000 is more than the quarter's 1570.8. A sum equal
  // to the length still trims: 40 + 60 on 100 leaves both ends at (40, 0). On a curve the end
  // turns by distance / radius, so 100 on a radius of 1000 is 0.1 rad. Arcs without a radius and
  // arcs of direction 3 stay as they are.
  const struct {
    const char* name;
    olArc arc;
    double start;
    double end;
    SPoint wantStart;
    SPoint wantEnd;
  } cases[] = {
      {"straight of length 60, (30, 40): more than its length",
       Straight({0, 0}, {60, 0}),
       30,
       40,
       {0, 0},
       {60, 0}},
      {"straight of length 60, (-5, 10): only the end",
       Straight({0, 0}, {60, 0}),
       -5,
       10,
       {0, 0},
       {50, 0}},
      {"straight, both ends", Straight({0, 0}, {100, 0}), 10, 20, {10, 0}, {80, 0}},
      {"straight, (0, 0)", Straight({0, 0}, {100, 0}), 0, 0, {0, 0}, {100, 0}},
      {"straight, negative both", Straight({0, 0}, {100, 0}), -10, -20, {0, 0}, {100, 0}},
      {"exactly its length still trims", Straight({0, 0}, {100, 0}), 40, 60, {40, 0}, {40, 0}},
      {"direction 2, start by 0.1 rad", Quarter(), 100, 0, {995, 100}, {0, 1000}},
      {"direction 2, (-5, 100): only the end", Quarter(), -5, 100, {1000, 0}, {100, 995}},
      {"direction 1 turns the other way",
       olArc({0, 1000}, {1000, 0}, kCw, {0, 0}),
       100,
       100,
       {100, 995},
       {995, 100}},
      {"curved, more than its length", Quarter(), 1000, 1000, {1000, 0}, {0, 1000}},
      {"direction 2 stored without a radius",
       StoredArc({0, 0}, {300, 400}, kCcw, {9, 9}, 0),
       10,
       10,
       {0, 0},
       {300, 400}},
      {"direction 3",
       olArc({1000, 0}, {0, 1000}, olArc::kUndrawn, {0, 0}),
       100,
       100,
       {1000, 0},
       {0, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // TrimEnds changes the arc in place; the untouched original is needed for the comparisons of
    // centre, radius and direction below.
    olArc arc = c.arc;
    olArcWriter::TrimEnds(arc, c.start, c.end);
    EXPECT_EQ(arc.Qry_StartPoint(), c.wantStart);
    EXPECT_EQ(arc.Qry_EndPoint(), c.wantEnd);
    EXPECT_EQ(arc.Qry_Centre(), c.arc.Qry_Centre());
    // The stored radius stays exact although the trimmed points are rounded: (995, 100) lies
    // 1000.0125 from the centre, and the radius must still read 1000.
    EXPECT_EQ(arc.Qry_Radius(), c.arc.Qry_Radius());
    EXPECT_EQ(arc.Qry_Direction(), c.arc.Qry_Direction());
  }
}

// ---- Poly arcs ----

TEST(PolyArcWriter, ElementsAndPathData) {
  // These chains own their segments and have to outlive the table, whose rows refer to them.
  const auto oneStraight = Chain({Straight({0, 0}, {500, 0})});
  const auto arcThenLine =
      Chain({olArc({100, 0}, {0, 100}, kCcw, {0, 0}), Straight({0, 100}, {-100, 100})});
  const auto lineThenChordless =
      Chain({Straight({-100, 0}, {0, 0}), StoredArc({0, 0}, {300, 400}, kCw, {100, 100}, 0)});
  // Markup and path are listed separately because they differ in blanks: the element has two
  // blanks between segments and none at the end, the path data has one after every piece. In both,
  // only the first segment writes a move.
  const struct {
    const char* name;
    const olPolyArc& chain;
    const wchar_t* role;
    const wchar_t* markup;
    const wchar_t* path;
  } cases[] = {
      {"one straight segment", *oneStraight, L"",
       L"<path trv-agent=\"polyArc\" d=\"M0,0 L500,0\" fill=\"none\"/>", L"M0,0 L500,0 "},
      {"an arc and a line: two blanks between them", *arcThenLine, L"core",
       L"<path trv-role=\"core\" trv-agent=\"polyArc\" d=\"M100,0 A100,100 0 0 1 0,100  "
       L"L-100,100\" fill=\"none\"/>",
       L"M100,0 A100,100 0 0 1 0,100 L-100,100 "},
      {"a segment without a radius as its chord", *lineThenChordless, L"",
       L"<path trv-agent=\"polyArc\" d=\"M-100,0 L0,0  L300,400\" fill=\"none\"/>",
       L"M-100,0 L0,0 L300,400 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rendered(c.chain, c.role), c.markup);
    EXPECT_EQ(PathData(c.chain), c.path);
  }
  // A chain without segments adds no element at all, rather than a path with an empty "d", and its
  // path data and ranges are empty too.
  const olPolyArc empty;
  EXPECT_TRUE(RendersNothing(empty));
  EXPECT_EQ(PathData(empty), L"");
  EXPECT_EQ(PathRange(empty, 0, 10), L"");
}

TEST(PolyArcWriter, RangesAcrossSegments) {
  // (0,0) -> (100,0) -> (100,100): 200 long.
  const auto corner = Chain({Straight({0, 0}, {100, 0}), Straight({100, 0}, {100, 100})});
  // With a single segment the distances go straight to that segment, so the results match those of
  // a lone straight arc, including the empty text for from = to.
  const auto single = Chain({Straight({0, 0}, {1000, 0})});
  const auto arcs =
      Chain({olArc({100, 0}, {0, 100}, kCcw, {0, 0}), Straight({0, 100}, {-100, 100})});
  // Taken from the segment itself, about 157.08 for this quarter circle, so that the ranges below
  // meet the joint between arc and line exactly instead of through a rounded constant.
  const double quarterLength = arcs->Qry_Segment(0).Qry_Length();
  // The full length gives the joined path, with one move. Any shorter range is cut segment by
  // segment, each piece with its own move, so (100, 0) appears twice in "L100,0 M100,0". A limit
  // right on a corner adds no empty piece for the neighbouring segment. A limit past the end
  // counts as the end: 400 on a chain of 200 stops at (100, 100).
  const struct {
    const char* name;
    const olPolyArc& chain;
    double from;
    double to;
    const wchar_t* path;
  } cases[] = {
      {"the whole chain", *corner, 0, 200, L"M0,0 L100,0 L100,100 "},
      {"across the corner: one piece a segment", *corner, 50, 150, L"M50,0 L100,0 M100,0 L100,50 "},
      {"inside the first segment", *corner, 20, 80, L"M20,0 L80,0 "},
      {"ending on the corner stops there", *corner, 50, 100, L"M50,0 L100,0 "},
      {"starting on the corner", *corner, 100, 150, L"M100,0 L100,50 "},
      {"inside the second segment", *corner, 120, 180, L"M100,20 L100,80 "},
      {"past the end: the last segment up to its end", *corner, 150, 400, L"M100,50 L100,100 "},
      {"from 0, short of the end", *corner, 0, 150, L"M0,0 L100,0 M100,0 L100,50 "},
      {"one segment passes the distances on", *single, 100, 400, L"M100,0 L400,0 "},
      {"one segment, from = to", *single, 300, 300, L""},
      {"the whole of an arc and a line", *arcs, 0, quarterLength + 100,
       L"M100,0 A100,100 0 0 1 0,100 L-100,100 "},
      {"the line after the arc", *arcs, quarterLength + 20, quarterLength + 50,
       L"M-20,100 L-50,100 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PathRange(c.chain, c.from, c.to), c.path);
  }
}

// ---- Polygons ----

TEST(PolygonWriter, ClosedPaths) {
  const auto triangle = PolygonThrough({{0, 0}, {100, 0}, {100, 100}});
  const auto closedTriangle = PolygonThrough({{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  // A half-round shape: a straight edge of 200 and an arc back about (100, 5). Seen from that
  // centre the arc runs from (100, -5) to (-100, -5) counter-clockwise, about 186 degrees, hence
  // the large flag 1, with a radius of sqrt(10025) = 100.124922.
  cfPolyg::Segments edges;
  edges.push_back(std::make_unique<olArc>(Straight({0, 0}, {200, 0})));
  edges.push_back(std::make_unique<olArc>(SPoint(200, 0), SPoint(0, 0), kCcw, SPoint(100, 5)));
  // The polygon takes over the edges, so the vector must not be used after this line.
  const cfPolyg rounded(std::move(edges));
  const struct {
    const char* name;
    const cfPolyg& polygon;
    const wchar_t* role;
    const wchar_t* markup;
    const wchar_t* path;
  } cases[] = {
      {"triangle", *triangle, L"core",
       L"<path trv-role=\"core\" trv-agent=\"closedPolyArc\" d=\"M0,0 L100,0 L100,100 L0,0 z\"/>",
       L"M0,0 L100,0 L100,100 L0,0 z"},
      {"the first point repeated last: no extra edge", *closedTriangle, L"",
       L"<path trv-agent=\"closedPolyArc\" d=\"M0,0 L100,0 L100,100 L0,0 z\"/>",
       L"M0,0 L100,0 L100,100 L0,0 z"},
      {"a circular edge", rounded, L"",
       L"<path trv-agent=\"closedPolyArc\" d=\"M0,0 L200,0 A100.124922,100.124922 0 1 1 0,0 z\"/>",
       L"M0,0 L200,0 A100.124922,100.124922 0 1 1 0,0 z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rendered(c.polygon, c.role), c.markup);
    // Text already present must be kept, and the polygon's move follows it directly without a
    // blank, giving "L2,2M0,0".
    std::wstring path = L"M1,1 L2,2";
    plotvane::AppendSvgPathData(c.polygon, path);
    EXPECT_EQ(path, std::wstring(L"M1,1 L2,2") + c.path);
    ExpectFinitePath(path);
  }
  // Four points went in with the last equal to the first, so three edges remain.
  EXPECT_EQ(closedTriangle->Qry_SegmentCount(), 3);
  EXPECT_EQ(plotvane::Qry_TypeTag(*triangle), L"polygon");
}

TEST(PolygonWriter, WithoutEdges) {
  const cfPolyg empty;
  EXPECT_TRUE(RendersNothing(empty));
  std::wstring path = L"M0,0 L1,1";
  plotvane::AppendSvgPathData(empty, path);
  // The closing "z" is written even without edges, set off by one blank from text that did not end
  // in one, while rendering the same polygon adds no element.
  EXPECT_EQ(path, L"M0,0 L1,1 z");
}

TEST(PolygonWriter, InsideTestAsTheProgramsUnderTheLibrarysRecord) {
  // The scope needs a name: an unnamed temporary would end at the semicolon, before the inside
  // test runs.
  const kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  const auto square = PolygonThrough({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_TRUE(square->Qry_ContainsPoint({50, 50}));
  EXPECT_FALSE(square->Qry_ContainsPoint({150, 50}));
}

// ---- Arcs without a radius in the library ----

TEST(ArcWithoutRadiusInTheLibrary, TessellatesAsItsChordAndLogsNothing) {
  // Preparation comes before the log capture opens, so nothing it may log counts against the check
  // for an empty log at the end.
  plotvane::PrepareLibraryOnce();
  const kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  const test::LogCapture log;
  // The second arc also has its centre on its start point, so both ways of having no usable circle
  // are covered at once.
  for (const olArc& arc : {StoredArc({0, 0}, {300, 400}, kCcw, {100, 100}, 0),
                           StoredArc({0, 0}, {300, 400}, kCw, {0, 0}, 0)}) {
    SPointArray points;
    arc.Tessellate(points, 10);
    // Has to stop on failure, since the two elements are indexed next. Exactly two points mean
    // that the arc was treated as its chord and not divided further.
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_EQ(points[0], SPoint(0, 0));
    EXPECT_EQ(points[1], SPoint(300, 400));
    // Half of the chord's length of 500, so the midpoint of (0, 0) and (300, 400).
    EXPECT_EQ(arc.Qry_PointAtLength(250), SPoint(150, 200));
  }
  EXPECT_TRUE(log.Empty());
}

// ---- Offset arcs ----

// A lane shift over a straight base along the x axis.
olOffsetArc Shift(std::int32_t length, double offset, double ratio = olOffsetArc::kDefaultRatio,
                  double position = olOffsetArc::kDefaultPosition) {
  // With the base starting at the origin along the x axis, a position on the base is simply an x:
  // position 0.25 of a length of 4000 is (1000, 0). The y of a drawn point is its distance from
  // the base.
  return olOffsetArc(Straight({0, 0}, {length, 0}), offset, ratio, position);
}

// The attribute of the written subtree's element at the path; "(none)" without it.
std::wstring AttributeAt(const std::wstring& text, std::wstring_view path,
                         std::wstring_view attribute) {
  fw::XmlDocument doc;
  EXPECT_TRUE(doc.SetDoc(text));
  // A text of its own for a missing element, so that a wrong path cannot pass for an attribute
  // that is rightly absent.
  if (!doc.FindElem(path)) return L"(no element)";
  return doc.FindAttrib(attribute).value_or(L"(none)");
}

// The "d" of the figure's own element.
std::wstring ElementPath(const kFigure& figure) {
  test::SvgWriter writer;
  kParentResources parents;
  plotvane::RenderSvg(figure, writer.context, parents, {});
  // Differs from PathData of the same figure in its blanks, so attributes read from written markup
  // have to be compared with this form.
  return writer.markup.GetAttrib(L"d");
}

TEST(OffsetArcWriter, PathIsTheDrawnChain) {
  const olOffsetArc shift = Shift(4000, 300.0);
  // A curved base with a negative offset and the crossing away from the middle, so the comparison
  // does not rest on the symmetric straight case alone.
  const olOffsetArc curved(olArc({0, 0}, {4000, 0}, kCw, {2000, -3000}), -250.0, 1.33, 0.4);
  for (const olOffsetArc* arc : {&shift, &curved}) {
    // Four segments are the lead-in, the two curves and the lead-out. The check proves that the
    // shift was really built before its output is compared with its chain's.
    ASSERT_EQ(arc->Qry_Chain().Qry_SegmentCount(), 4);
    EXPECT_EQ(Rendered(*arc, L"core"), Rendered(arc->Qry_Chain(), L"core"));
    EXPECT_EQ(PathData(*arc), PathData(arc->Qry_Chain()));
    EXPECT_EQ(PathRange(*arc, 100.0, 2500.0), PathRange(arc->Qry_Chain(), 100.0, 2500.0));
    EXPECT_EQ(plotvane::Qry_TypeTag(*arc), L"offsetarc");
  }
  // Over a straight base: straight lead-in and lead-out, the two curves as arcs.
  const std::wstring d = PathData(shift);
  // The path starts at minus the offset and ends at plus the offset, so an offset of 300 moves the
  // lane by 600 in all, from y = -300 to y = 300.
  EXPECT_EQ(d.substr(0, 9), L"M0,-300 L");
  EXPECT_EQ(std::count(d.begin(), d.end(), L'A'), 2);
  EXPECT_EQ(std::count(d.begin(), d.end(), L'L'), 2);
  EXPECT_TRUE(d.ends_with(L"4000,300 "));
  const olOffsetArc unbuilt;  // no chain
  EXPECT_TRUE(RendersNothing(unbuilt));
  EXPECT_EQ(PathData(unbuilt), L"");
}

TEST(OffsetArcWriter, StructuredGroup) {
  // The radius is twice the offset times the ratio: 2 * 300 * 1.33 = 798. It is held to half the
  // chord: for a length of 1000 and an offset of 400 it would be 1064, so it becomes 500 and the
  // offset is brought down to 500 / 2.66 = 187.97. The middle point is the position times the
  // base, 0.25 * 4000 = 1000. With ratio 0 the radius is 0 while the offset of 300 is still
  // written.
  const struct {
    const char* name;
    olOffsetArc arc;
    const wchar_t* role;
    int segments;
    const wchar_t* offset;
    const wchar_t* radius;
    const wchar_t* middle;
  } cases[] = {
      {"lane shift", Shift(4000, 300.0), L"axis", 4, L"300", L"798", L"2000,0"},
      {"stop offset 0: a copy of the base", Shift(4000, 0.0), L"axis", 1, L"0", L"0", L"2000,0"},
      {"factor 0: the base point at the position", Shift(4000, 300.0, 0.0, 0.25), L"axis", 1,
       L"300", L"0", L"1000,0"},
      {"an offset of 5 is stored as 0", Shift(4000, 5.0), L"axis", 1, L"0", L"0", L"2000,0"},
      {"reduced to half the chord", Shift(1000, 400.0), L"axis", 4, L"187.97", L"500", L"500,0"},
      {"no role", Shift(4000, 300.0), L"", 4, L"300", L"798", L"2000,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Confirms that the case reaches the form it is meant for: one segment for a plain copy of the
    // base, four for a shift with curves.
    ASSERT_EQ(c.arc.Qry_Chain().Qry_SegmentCount(), c.segments);
    test::SvgWriter writer;
    // An element already stands in the document, so the group has to be added after it.
    writer.Element(L"path");
    kParentResources parents;
    plotvane::olOffsetArcWriter::WriteSvgGroup(c.arc, writer.context, parents, c.role);
    const std::wstring group = writer.Current();
    // The group itself must be current after the call, not the last child written into it;
    // otherwise the text captured above would be that child.
    EXPECT_EQ(writer.markup.GetTagName(), L"g");
    const std::wstring meta = L"/g/metadata";
    // The first character of the role tells whether it is empty; an empty role must leave the
    // group without the attribute.
    EXPECT_EQ(AttributeAt(group, L"/g", L"trv-role"), *c.role ? c.role : L"(none)");
    EXPECT_EQ(AttributeAt(group, L"/g", L"trv-agent"), L"offsetArc");
    EXPECT_EQ(AttributeAt(group, meta, L"nversion"), L"1");
    EXPECT_EQ(AttributeAt(group, meta, L"ntransitionLengthFactor"),
              c.arc.Qry_Ratio() == 0.0 ? L"0" : L"1.33");
    EXPECT_EQ(AttributeAt(group, meta, L"nstopOffset"), c.offset);
    EXPECT_EQ(AttributeAt(group, meta, L"ntransitionPercentFromStart"),
              c.arc.Qry_Position() == 0.25 ? L"0.25" : L"0.5");
    EXPECT_EQ(AttributeAt(group, meta, L"ntransitionRadius"), c.radius);
    EXPECT_EQ(AttributeAt(group, meta, L"stransitionMidPoint"), c.middle);
    // Metadata first, then the base and the drawn path.
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.SetDoc(group));
    ASSERT_TRUE(doc.FindElem(L"g"));
    std::vector<std::wstring> children;
    while (doc.FindChildElem()) {
      // Absent attributes read as empty, so the metadata entry is its name followed by three
      // blanks. The base path has the role "axis" in the case without a role too, so that role
      // does not come from the argument.
      children.push_back(doc.GetChildTagName() + L" " + doc.GetChildAttrib(L"trv-role") + L" " +
                         doc.GetChildAttrib(L"trv-agent") + L" " + doc.GetChildAttrib(L"fill"));
    }
    EXPECT_EQ(children, (std::vector<std::wstring>{L"metadata   ", L"path axis polyArc none",
                                                   L"path riraPath polyArc none"}));
    EXPECT_EQ(AttributeAt(group, L"/g/path[@trv-role='riraPath']", L"d"),
              ElementPath(c.arc.Qry_Chain()));
    EXPECT_EQ(AttributeAt(group, L"/g/path[@trv-role='axis']", L"d"),
              ElementPath(c.arc.Qry_BaseArc()));
  }
}

TEST(OffsetArcWriter, TransitionAttributes) {
  // Symmetric about the crossing: the curves start and end equally far from it.
  const olOffsetArc shift = Shift(4000, 300.0);
  // The first segment ends where the curves begin, so its x over the base length is that point's
  // fraction of the base. If the lead-in ended at x = 1400, the value would be 0.5 - 0.35 = 0.15.
  const double curve = 0.5 - shift.Qry_Chain().Qry_Segment(0).Qry_EndPoint().x / 4000.0;
  // Keeps the comparison meaningful: curves of almost no length would give an attribute near 0,
  // which a wrong formula could also give.
  ASSERT_GT(curve, 0.05);
  const std::wstring half = plotvane::FormatNumber(curve, 4);
  const struct {
    const char* name;
    const wchar_t* suffix;
    // A list of pairs and not a map, because the order in which the attributes are written is
    // checked as well.
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
  } cases[] = {
      {"start",
       L"Start",
       {{L"nstopOffsetStart", L"300"},
        {L"ntrLenStart", L"1.33"},
        {L"ntrPctStart", L"0.5"},
        {L"ntrCurveStartOffset", half}}},
      {"stop",
       L"Stop",
       {{L"nstopOffsetStop", L"300"},
        {L"ntrLenStop", L"1.33"},
        {L"ntrPctStop", L"0.5"},
        {L"ntrCurveStopOffset", half}}},
      {"another suffix: the first three",
       L"stop",
       {{L"nstopOffsetstop", L"300"}, {L"ntrLenstop", L"1.33"}, {L"ntrPctstop", L"0.5"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fw::XmlDocument doc;
    doc.AddElem(L"stripe");
    plotvane::olOffsetArcWriter::WriteTransitionAttributes(shift, doc, c.suffix);
    std::vector<std::pair<std::wstring, std::wstring>> written;
    // Attributes are read by index until the name comes back empty, which also catches extra ones
    // that a lookup by expected name would miss.
    for (int i = 0;; ++i) {
      const std::wstring name = doc.GetAttribName(i);
      if (name.empty()) break;
      written.emplace_back(name, doc.GetAttrib(name));
    }
    EXPECT_EQ(written, c.attributes);
  }
  // A copy of the base: the "curve" is the whole base on either side.
  fw::XmlDocument doc;
  doc.AddElem(L"stripe");
  // The single segment is first and last at once. Its end lies at fraction 1 of the base, so the
  // start value is 0.5 - 1 = -0.5; its beginning lies at 0, so the stop value is 0 - 0.5 = -0.5.
  plotvane::olOffsetArcWriter::WriteTransitionAttributes(Shift(4000, 0.0), doc, L"Start");
  EXPECT_EQ(doc.GetAttrib(L"ntrCurveStartOffset"), L"-0.5");
  plotvane::olOffsetArcWriter::WriteTransitionAttributes(Shift(4000, 0.0), doc, L"Stop");
  EXPECT_EQ(doc.GetAttrib(L"ntrCurveStopOffset"), L"-0.5");
  // Without a chain there is no first or last segment to measure, and the call reports that by
  // throwing.
  const olOffsetArc unbuilt;
  EXPECT_THROW(plotvane::olOffsetArcWriter::WriteTransitionAttributes(unbuilt, doc, L"Start"),
               std::invalid_argument);
}

// ---- Poly offset arcs ----

struct ChainBytes : test::ByteFields<ChainBytes> {
  ChainBytes& Point(std::int32_t x, std::int32_t y) {
    // The short form of a point: a leading 1 and two 16-bit coordinates, where StoredArc writes a
    // leading 0 and 32-bit ones. Coordinates must lie within -32768 to 32767 or the casts would
    // change them.
    return U8(1).I16(static_cast<std::int16_t>(x)).I16(static_cast<std::int16_t>(y));
  }
  ChainBytes& StraightRecord(SPoint s, SPoint e) {
    // For a straight arc the record ends with the direction 0; centre and radius follow only for
    // the arcs that StoredArc writes.
    return U8(2).Point(s.x, s.y).Point(e.x, e.y).U8(0);
  }
  ChainBytes& Transition(SPoint s, SPoint e, double offset, double position) {
    // The base arc is embedded without a class name or object number of its own, which is why
    // ReadPolyOffsetArc counts one object per transition and not two.
    return U8(1).StraightRecord(s, e).F64(offset).F64(olOffsetArc::kDefaultRatio).F64(position);
  }
  // Straight segments through the points; the first arc names its class.
  ChainBytes& Chain(const std::vector<SPoint>& points, std::uint16_t arcClassIndex) {
    // One segment fewer than points: four points give three. At least one point is needed, since
    // the subtraction is unsigned.
    U8(1).Count(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (i == 0) {
        NewClass("olArc");
      } else {
        // Later objects of a known class carry its number with the top bit set instead of the
        // name; class number 6 is written as 0x8006.
        U16(0x8000u | arcClassIndex);
      }
      StraightRecord(points[i], points[i + 1]);
    }
    return *this;
  }
};

// The two values are independent in the record, so a test can store a side of 300 beside a shift
// of only 120.
struct Transition {
  double offset;  // the transition's own
  double side;    // stored side offset
};

// A poly offset arc read from its record (and so rebuilt) along the points, with optional
// transitions at either end.
std::unique_ptr<olPolyOffsetArc> ReadPolyOffsetArc(const std::vector<SPoint>& points,
                                                   const Transition* start, const Transition* end) {
  ChainBytes b;
  b.NewClass("olPolyOffsetArc").U8(1);
  // Classes and objects share one running count. With both transitions, the class olOffsetArc
  // takes 3, the first object 4 and the second 5, leaving 6 for olArc. With one transition olArc
  // gets 5, with none 3. A wrong count would make the later segments refer to the wrong class.
  std::uint16_t next = 3;  // after the figure's class (1) and object (2)
  std::uint16_t transitionClass = 0;
  const auto transition = [&](const Transition* t, SPoint from, SPoint to) {
    if (t == nullptr) {
      // An absent transition takes no number, so the count is left alone.
      b.NoObject();
      return;
    }
    if (transitionClass == 0) {
      b.NewClass("olOffsetArc");
      transitionClass = next++;
    } else {
      b.U16(0x8000u | transitionClass);
    }
    ++next;  // the object
    b.Transition(from, to, t->offset, 0.5);
  };
  // The transitions lie on the first and the last segment of the chain. With only two points these
  // are the same segment.
  transition(start, points[0], points[1]);
  transition(end, points[points.size() - 2], points.back());
  // The side offsets come after both transitions, and only for those that are present.
  if (start != nullptr) b.F64(start->side);
  if (end != nullptr) b.F64(end->side);
  // The next free number is the one olArc receives with its first segment, so the chain has to be
  // written last.
  b.Chain(points, next);
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(b.bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  auto figure = archive.ReadObjectAs<olPolyOffsetArc>();
  // Nothing may be left over, which shows that the record was laid out as the reader expects. An
  // unknown remainder counts as 1 and fails too.
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  return figure;
}

// The attributes of the element, in order.
std::vector<std::pair<std::wstring, std::wstring>> Attributes(const fw::XmlDocument& doc) {
  std::vector<std::pair<std::wstring, std::wstring>> written;
  for (int i = 0;; ++i) {
    const std::wstring name = doc.GetAttribName(i);
    if (name.empty()) break;
    written.emplace_back(name, doc.GetAttrib(name));
  }
  return written;
}

// Right 3000, up 2000, left 3000. The first segment lies on y = 0, so near the start a point's y
// is its distance from the chain, and the two transitions never share a segment.
const std::vector<SPoint> kThreeSegments{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};

TEST(PolyOffsetArcWriter, PathIsTheOutline) {
  plotvane::PrepareLibraryOnce();
  // Must be in place before the figure is read, since reading rebuilds the outline and the record
  // in force then decides how side offsets are treated.
  const kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  const Transition start{-80.0, 80.0};
  const Transition end{150.0, 150.0};
  const auto arc = ReadPolyOffsetArc(kThreeSegments, &start, &end);
  ASSERT_NE(arc, nullptr);
  // More than the four segments of one transition, so the outline holds further parts of the chain
  // as well.
  ASSERT_GT(arc->Qry_Outline().Qry_SegmentCount(), 4);
  EXPECT_EQ(Rendered(*arc, L"core"), Rendered(arc->Qry_Outline(), L"core"));
  EXPECT_EQ(PathData(*arc), PathData(arc->Qry_Outline()));
  EXPECT_EQ(PathRange(*arc, 500.0, 6000.0), PathRange(arc->Qry_Outline(), 500.0, 6000.0));
  EXPECT_EQ(plotvane::Qry_TypeTag(*arc), L"polyoffsetarc");
  // The wrapper renders the outline too.
  const olWrap wrapper(std::make_unique<olPolyOffsetArc>(*arc));
  // The wrapper owns a copy, so the original is still there to compare with.
  EXPECT_EQ(Rendered(wrapper, L"core"), Rendered(arc->Qry_Outline(), L"core"));
  const olPolyOffsetArc empty;
  EXPECT_TRUE(RendersNothing(empty));
  EXPECT_EQ(PathData(empty), L"");
}

TEST(PolyOffsetArcWriter, OffsetMetadata) {
  plotvane::PrepareLibraryOnce();
  const kConversionContext::Scope scope(plotvane::CAppGlobals::Get().conversion);
  const Transition start{-80.0, 80.0};
  const Transition end{150.0, 150.0};
  const struct {
    const char* name;
    const Transition* start;
    const Transition* end;
    // In writing order: for each end the side offset first, then the four attributes that
    // WriteTransitionAttributes writes. An end without a transition contributes nothing.
    std::vector<std::wstring> names;
  } cases[] = {
      {"no transitions", nullptr, nullptr, {}},
      {"start only",
       &start,
       nullptr,
       {L"narcOffsetStart", L"nstopOffsetStart", L"ntrLenStart", L"ntrPctStart",
        L"ntrCurveStartOffset"}},
      {"end only",
       nullptr,
       &end,
       {L"narcOffsetStop", L"nstopOffsetStop", L"ntrLenStop", L"ntrPctStop",
        L"ntrCurveStopOffset"}},
      {"both",
       &start,
       &end,
       {L"narcOffsetStart", L"nstopOffsetStart", L"ntrLenStart", L"ntrPctStart",
        L"ntrCurveStartOffset", L"narcOffsetStop", L"nstopOffsetStop", L"ntrLenStop", L"ntrPctStop",
        L"ntrCurveStopOffset"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto arc = ReadPolyOffsetArc(kThreeSegments, c.start, c.end);
    ASSERT_NE(arc, nullptr);
    fw::XmlDocument doc;
    doc.AddElem(L"stripe");
    plotvane::WriteOffsetMetadata(*arc, doc);
    const auto written = Attributes(doc);
    std::vector<std::wstring> names;
    for (const auto& [name, value] : written) names.push_back(name);
    EXPECT_EQ(names, c.names);
    if (c.start != nullptr) {
      // The expected text comes from the rebuilt figure and not from the stored numbers, so it
      // also holds if reading adjusts them.
      EXPECT_EQ(doc.GetAttrib(L"narcOffsetStart"),
                plotvane::FormatNumber(arc->Qry_StartOffset(), 4));
      EXPECT_EQ(doc.GetAttrib(L"nstopOffsetStart"),
                plotvane::FormatNumber(arc->Qry_StartTransition()->Qry_Offset(), 4));
    }
    if (c.end != nullptr) {
      EXPECT_EQ(doc.GetAttrib(L"narcOffsetStop"), L"150");
      EXPECT_EQ(doc.GetAttrib(L"nstopOffsetStop"), L"150");
    }
    // A wrapper writes none of them.
    const olWrap wrapper(std::make_unique<olPolyOffsetArc>(*arc));
    fw::XmlDocument other;
    other.AddElem(L"stripe");
    plotvane::WriteOffsetMetadata(wrapper, other);
    // Drawing looks through a wrapper to the figure inside, but the offset attributes are written
    // only for the figure itself.
    EXPECT_TRUE(Attributes(other).empty());
  }
}

TEST(PolyOffsetArcWriter, SideOffsetsKeptWithinTheShiftUnderTheLibrarysRecord) {
  plotvane::PrepareLibraryOnce();
  const Transition wide{120.0, 300.0};
  const Transition wideLeft{120.0, -300.0};
  const Transition within{-80.0, 80.0};
  // Under the library's record a side beyond the shift is replaced. At the start it becomes minus
  // the transition's offset, so 300 and -300 both end as -120; at the end it becomes plus the
  // offset, 120. A side of 80 with an offset of -80 is just within and stays. A chain of one
  // segment and the program's own record leave the value as stored.
  const struct {
    const char* name;
    bool library;
    std::vector<SPoint> points;
    const Transition* start;
    const Transition* end;
    double startSide;
    double endSide;
  } cases[] = {
      {"start beyond its shift", true, kThreeSegments, &wide, nullptr, -120.0, 0.0},
      {"start beyond on the other side", true, kThreeSegments, &wideLeft, nullptr, -120.0, 0.0},
      {"end beyond its shift", true, kThreeSegments, nullptr, &wide, 0.0, 120.0},
      {"within the shift", true, kThreeSegments, &within, &within, 80.0, 80.0},
      {"one segment: kept", true, {{0, 0}, {3000, 0}}, &wide, nullptr, 300.0, 0.0},
      {"the program's record: kept", false, kThreeSegments, &wide, &wide, 300.0, 300.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the next line may replace it with a default record. It is declared before
    // the scope and so outlives it.
    kConversionContext record = plotvane::CAppGlobals::Get().conversion;
    if (!c.library) record = kConversionContext();
    const kConversionContext::Scope scope(record);
    const auto arc = ReadPolyOffsetArc(c.points, c.start, c.end);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Qry_StartOffset(), c.startSide);
    EXPECT_EQ(arc->Qry_EndOffset(), c.endSide);
    // Only here is the side kept within the shift, so only here must the transition end on the
    // segment itself.
    if (c.start != nullptr && c.library && c.points.size() > 2) {
      // Laid at the side offset: the outline starts the transition's offset from there and
      // leaves the first segment at side + offset (on the segment itself once kept within).
      const double offset = arc->Qry_StartTransition()->Qry_Offset();
      // For the wide start this is -120 - 120 = -240, and after the four transition segments -120
      // + 120 = 0, back on the first segment. The tolerance of 1 allows for points rounded to
      // whole units.
      EXPECT_NEAR(arc->Qry_Outline().Qry_StartPoint().y, c.startSide - offset, 1.0);
      EXPECT_NEAR(arc->Qry_Outline().Qry_Segment(3).Qry_EndPoint().y, c.startSide + offset, 1.0);
    }
  }
}

}  // namespace
}  // namespace plotvane_outline_figure_writer_test
