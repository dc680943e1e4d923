// The DXF import over small hand-written pair files and over files written by ezdxf: the
// messages, the unit, the colours, arcs, points, polylines, block inserts, the shared divisor,
// texts, and the bounds on block inserts and nesting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/dxf/DxfImporter.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"
#include "TestTreePaths.h"
#include "support/TempTree.h"

namespace document_dxf_importer_test {
namespace {

using Pairs = std::vector<std::pair<int, std::string>>;

// Feeds DXF pairs built in memory, or files on disk, to CDxfImporter and checks the symbol or the
// message that comes back. The builders are layered: small ones give the pairs of one entity,
// Entities wraps them in sections, and Dxf turns the list into bytes for the fixture's Import.
// Tests then cast the symbol's members to their concrete types and measure them in logical units.
// Because the importer centres the symbol, positions are compared as differences between points.
// The fixture swaps the provider of the string table, so an expected message is its number plus
// the argument filled in.
constexpr std::int32_t kRed = 0x0000FF;
// Colours keep red in the lowest byte, then green, then blue, so yellow (red and green) fills the
// two low bytes.
constexpr std::int32_t kYellow = 0x00FFFF;

// One logical unit per millimetre of a drawing in metres.
const kScale kMetres(kScale::kPaperInch, kScale::kRealMetre, 100.0, 1000);

// Adds nothing of its own, neither a section nor an EOF pair, so a test can also write a file that
// breaks the section structure. Each pair takes two lines: the code, then its value.
std::string Dxf(const Pairs& pairs) {
  std::ostringstream out;
  for (const auto& [code, value] : pairs) out << "  " << code << "\r\n" << value << "\r\n";
  return out.str();
}

// An ENTITIES section of the pairs, after a header with the given pairs.
std::string Entities(const Pairs& entities, const Pairs& header = {}, const Pairs& tables = {}) {
  // An empty header or table list leaves its section out altogether, so by default the file holds
  // ENTITIES alone. The order matters for TABLES: the layers stand before the entities that name
  // them.
  Pairs all;
  if (!header.empty()) {
    all.push_back({0, "SECTION"});
    all.push_back({2, "HEADER"});
    all.insert(all.end(), header.begin(), header.end());
    all.push_back({0, "ENDSEC"});
  }
  if (!tables.empty()) {
    all.push_back({0, "SECTION"});
    all.push_back({2, "TABLES"});
    all.insert(all.end(), tables.begin(), tables.end());
    all.push_back({0, "ENDSEC"});
  }
  all.push_back({0, "SECTION"});
  all.push_back({2, "ENTITIES"});
  all.insert(all.end(), entities.begin(), entities.end());
  all.push_back({0, "ENDSEC"});
  all.push_back({0, "EOF"});
  return Dxf(all);
}

// The extra pairs go after the layer and before the coordinates. The entity's own {0, "LINE"} has
// to stay first, since a code 0 pair starts a new entity.
Pairs Line(double x1, double y1, double x2, double y2, Pairs extra = {}) {
  Pairs line = {{0, "LINE"}, {8, "0"}};
  line.insert(line.end(), extra.begin(), extra.end());
  const auto number = [](double v) {
    std::ostringstream s;
    // Seventeen significant digits carry any double through text and back unchanged. The default
    // of six would cut longer values and write 1e9 as 1e+09.
    s.precision(17);
    s << v;
    return s.str();
  };
  line.insert(line.end(), {{10, number(x1)}, {20, number(y1)}, {11, number(x2)}, {21, number(y2)}});
  return line;
}

Pairs Join(std::initializer_list<Pairs> parts) {
  Pairs all;
  for (const Pairs& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class DxfImporterTest : public ::testing::Test {
 protected:
  // Every string id gives its own number and a %1 placeholder, so tests need no real message
  // texts. An expected "#6351 %1" means no argument was put in; "#6350 /nonexistent/site.dxf"
  // means the path was. The provider is static state, so TearDown must take it out again for later
  // tests.
  void SetUp() override {
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      return L"#" + std::to_wstring(id) + L" %1";
    });
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // Uses a new importer for each call, so nothing carries over between the cases of a loop except
  // the error member, which is passed in again each time.
  std::unique_ptr<kRSymb> Import(const std::string& bytes, CDxfImporter::Options options = {}) {
    CDxfImporter importer(options);
    return importer.ImportBytes(bytes, kMetres, error);
  }

  // The pointers are borrowed from the symbol, so the symbol must stay alive while they are used.
  // Tests therefore keep the result of Import in a local before calling this.
  static std::vector<const kShape*> Members(const kRSymb& symbol) {
    std::vector<const kShape*> shapes;
    for (const auto& member : symbol.Members().Members()) shapes.push_back(member.get());
    return shapes;
  }

  // Gives null both for a shape that is no kLnWrap and for a kLnWrap whose outline is something
  // other than a single olLn, such as an arc or a chain. It also accepts a null shape, since
  // dynamic_cast passes null through.
  static const olLn* LineOf(const kShape* shape) {
    const auto* wrap = dynamic_cast<const kLnWrap*>(shape);
    return wrap != nullptr ? dynamic_cast<const olLn*>(&wrap->Outline()) : nullptr;
  }

  // A style without a line colour gives kUnset, so a colour that was not set is reported as such
  // and not as whatever the local held.
  static std::int32_t LineColour(const kShape& shape) {
    viColor colour;
    if (!shape.GetStyle().Qry_LineColor(colour)) return viColor::kUnset;
    return colour.Color;
  }

  // Holds the message of the latest Import. Tests expect it to be empty after a success, also when
  // an earlier call in the same test left a message in it.
  std::wstring error;
};

// ---- Messages ----

TEST_F(DxfImporterTest, MessagesForFilesThatGiveNoShapes) {
  const std::string line = Dxf(Line(0, 0, 10, 0));
  // Two messages are told apart: 33132 when the bytes do not begin as a DXF section, even if a
  // complete file follows the wrong pair, and 6351 when the sections are read but give no shape. A
  // leading 999 comment and a last code without its value are both tolerated.
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* error;  // null: a symbol
  } cases[] = {
      {"comment before the first section",
       Dxf({{999, "written by hand"}}) + Entities(Line(0, 0, 1, 1)), nullptr},
      {"header only",
       Dxf({{0, "SECTION"},
            {2, "HEADER"},
            {9, "$ACADVER"},
            {1, "AC1009"},
            {0, "ENDSEC"},
            {0, "EOF"}}),
       L"#6351 %1"},
      {"entities without a shape", Entities({{0, "VERTEX"}, {10, "1"}, {20, "1"}}), L"#6351 %1"},
      {"not DXF", "Hello\nworld\n", L"#33132 %1"},
      {"empty", "", L"#33132 %1"},
      {"first pair not a section", Dxf({{0, "ENTITIES"}}) + Entities(Line(0, 0, 1, 1)),
       L"#33132 %1"},
      {"odd line at the end", Entities(Line(0, 0, 1, 1)) + "  0", nullptr},
  };
  // The order of the cases counts: the last one succeeds after several failures with the same
  // error string, so it also checks that a success empties the string.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto symbol = Import(c.bytes);
    if (c.error == nullptr) {
      ASSERT_NE(symbol, nullptr);
      EXPECT_TRUE(error.empty());
    } else {
      EXPECT_EQ(symbol, nullptr);
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST_F(DxfImporterTest, AMissingFileNamesItsPath) {
  CDxfImporter importer(CDxfImporter::Options{});
  // Calls Import directly because the fixture's helper takes bytes, and this message comes from
  // opening the path.
  EXPECT_EQ(importer.Import(L"/nonexistent/site.dxf", kMetres, 1, error), nullptr);
  EXPECT_EQ(error, L"#6350 /nonexistent/site.dxf");
}

TEST_F(DxfImporterTest, ReadsAFileFromDisk) {
  test::TempTree tree;
  const std::filesystem::path path = tree.Root() / "plan.dxf";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the importer opens the file. Binary mode keeps the CR LF pairs as Dxf wrote them on every
  // platform.
  std::ofstream(path, std::ios::binary) << Entities(Line(0, 0, 10, 0));
  CDxfImporter importer(CDxfImporter::Options{});
  const auto symbol = importer.Import(fw::Utf8ToWide(path.string()), kMetres, 1, error);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Members().GetCount(), 1u);
}

// ---- Units, centring and the divisor ----

TEST_F(DxfImporterTest, FeetIntoAMetricDrawingAndTheSymbolIsCentred) {
  // Each case reads the same line of 10 file units. In feet that is 10 * 0.3048 m = 3.048 m, or
  // 3048 logical units; in inches 10 * 25.4 mm = 254.
  struct Case {
    const char* name;
    int worldUnits;
    std::int32_t length;  // logical units (millimetres)
  } cases[] = {
      {"feet", 2, 3048},
      {"metres", 3, 10000},
      {"inches", 4, 254},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDxfImporter::Options options;
    options.worldUnits = c.worldUnits;
    const auto symbol = Import(Entities(Line(0, 0, 10, 0)), options);
    ASSERT_NE(symbol, nullptr);
    const olLn* line = LineOf(Members(*symbol)[0]);
    ASSERT_NE(line, nullptr);
    // The length is a difference of end points, so it does not depend on where centring moved the
    // line.
    EXPECT_EQ(line->Qry_EndPoint().x - line->Qry_StartPoint().x, c.length);
    EXPECT_NEAR(kMetres.LuToReal(c.length), c.worldUnits == 2 ? 3.048 : c.length / 1000.0, 1e-9);
    // One unit of tolerance is left because logical coordinates are whole numbers and a centre may
    // fall between two of them.
    EXPECT_NEAR(symbol->Qry_Center().x, 0, 1);
    EXPECT_NEAR(symbol->Qry_Center().y, 0, 1);
  }
}

// At the default unit of feet, 1e9 becomes about 3.05e11 logical units, far over the 32-bit limit
// of 2147483647, so the coordinates have to be divided. With one divisor for both lines the
// drawing keeps its proportions.
TEST_F(DxfImporterTest, OverflowingCoordinatesShareOneDivisor) {
  // The divisor comes from the section's last x and y: the second line's start.
  const auto symbol = Import(Entities(Join({Line(0, 0, 1e9, 0), Line(1e9, 5e8, 1e9, 0)})));
  ASSERT_NE(symbol, nullptr);
  const auto shapes = Members(*symbol);
  ASSERT_EQ(shapes.size(), 2u);
  const olLn* wide = LineOf(shapes[0]);
  const olLn* high = LineOf(shapes[1]);
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(high, nullptr);
  // The subtraction is done in double because a centred line can reach far to both sides of zero,
  // and the difference of two such 32-bit values could overflow.
  const double x = wide->Qry_EndPoint().x - static_cast<double>(wide->Qry_StartPoint().x);
  const double y = high->Qry_StartPoint().y - static_cast<double>(high->Qry_EndPoint().y);
  // The lower bound shows that the divisor is no larger than needed: the width still uses about
  // half of the 32-bit range or more.
  EXPECT_GT(x, 1e9);
  EXPECT_LE(x, 2147483647.0);
  // The file's width of 1e9 and height of 5e8 stand at 2 to 1. A divisor of its own for each line
  // or axis would change this ratio.
  EXPECT_NEAR(x / y, 2.0, 1e-6);
}

// ---- Colours ----

TEST_F(DxfImporterTest, LayerAndEntityColours) {
  // The order of the layers is part of the test: INHERIT has no code 62 and directly follows RED,
  // so it takes colour 1. OFF has a negative index, which in DXF marks a layer as switched off;
  // the expected colour is 0, not the yellow of index 2.
  const Pairs layers = {
      {0, "TABLE"},      {2, "LAYER"}, {0, "LAYER"},   {2, "RED"},    {62, "1"},
      {6, "CONTINUOUS"}, {0, "LAYER"}, {2, "INHERIT"}, {6, "DASHED"}, {0, "LAYER"},
      {2, "OFF"},        {62, "-2"},   {0, "ENDTAB"},
  };
  struct Case {
    const char* name;
    Pairs extra;
    std::int32_t colour;
  } cases[] = {
      {"layer with its colour", {{8, "RED"}}, kRed},
      {"layer without code 62 inherits the one before", {{8, "INHERIT"}}, kRed},
      {"layer switched off", {{8, "OFF"}}, 0},
      {"entity colour over the layer's", {{8, "RED"}, {62, "2"}}, kYellow},
      {"index 7", {{62, "7"}}, 0},
      {"index 255", {{62, "255"}}, 0},
      {"index 256", {{62, "256"}}, 0},
      {"grey 250", {{62, "250"}}, 0x333333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pairs line = Line(0, 0, 1, 1);
    line.erase(line.begin() + 1);  // its layer "0"
    // The new pairs go in at position 1, after {0, "LINE"}, so they still belong to this entity.
    // The default layer was taken out first so that a case's own code 8 is the only one; the index
    // cases end up with no layer at all.
    line.insert(line.begin() + 1, c.extra.begin(), c.extra.end());
    const auto symbol = Import(Entities(line, {}, layers));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(LineColour(*Members(*symbol)[0]), c.colour);
  }
}

// IndexColor is static, so the table is checked without a file. Index 15 shows the byte order:
// 0x3F3F7F has its larger part, 7F, in the red byte at the low end. An index below the table gives
// 0.
TEST_F(DxfImporterTest, PaletteEntries) {
  EXPECT_EQ(CDxfImporter::IndexColor(1), kRed);
  EXPECT_EQ(CDxfImporter::IndexColor(5), 0xFF0000);
  EXPECT_EQ(CDxfImporter::IndexColor(8), 0x414141);
  EXPECT_EQ(CDxfImporter::IndexColor(10), kRed);
  EXPECT_EQ(CDxfImporter::IndexColor(15), 0x3F3F7F);
  EXPECT_EQ(CDxfImporter::IndexColor(-1), 0);
}

// ---- Entities ----

TEST_F(DxfImporterTest, ArcsNearlyAFullTurnBecomeCircles) {
  const auto arc = [](const char* from, const char* to) {
    return Pairs{{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, from}, {51, to}};
  };
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool circle;
  } cases[] = {
      {"0 to 359", "0", "359", true},
      {"0 to 1", "0", "1", false},
      {"90 to 270", "90", "270", false},
      {"10 to 9", "10", "9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto symbol = Import(Entities(arc(c.from, c.to)));
    ASSERT_NE(symbol, nullptr);
    const kShape* shape = Members(*symbol)[0];
    if (c.circle) {
      const auto* wrap = dynamic_cast<const kCfWrap*>(shape);
      ASSERT_NE(wrap, nullptr);
      const auto* circle = dynamic_cast<const cfCirc*>(wrap->Figure());
      ASSERT_NE(circle, nullptr);
      // Radius 10 under default options is read as 10 feet, hence 3048 millimetres.
      EXPECT_EQ(circle->Qry_Radius(), 3048);
    } else {
      EXPECT_NE(dynamic_cast<const kLnWrap*>(shape), nullptr);
    }
  }
}

TEST_F(DxfImporterTest, PointMarkersFollowThePointMode) {
  // The extents have no width, only a height of 100, so the marker size can come from the height
  // alone. $PDSIZE is 0 in every case, which makes the size relative to it.
  const Pairs extents = {{9, "$EXTMIN"}, {10, "0"}, {20, "0"},
                         {9, "$EXTMAX"}, {10, "0"}, {20, "100"}};
  const Pairs points = {{0, "POINT"}, {10, "0"}, {20, "0"}, {0, "POINT"}, {10, "50"}, {20, "50"}};
  struct Case {
    const char* name;
    const char* mode;
    std::size_t shapes;
  } cases[] = {
      {"mode 0", "0", 0},
      {"mode 1", "1", 0},
      {"mode 3: X markers", "3", 2},
      {"mode 2: plus markers", "2", 2},
  };
  // Modes 0 and 1 draw nothing, and as the file holds only points, the import then ends with the
  // message for no shapes. In the other modes each point becomes a nested symbol of two strokes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pairs header = {{9, "$PDMODE"}, {70, c.mode}, {9, "$PDSIZE"}, {40, "0"}};
    header.insert(header.end(), extents.begin(), extents.end());
    const auto symbol = Import(Entities(points, header));
    if (c.shapes == 0) {
      EXPECT_EQ(symbol, nullptr);
      EXPECT_EQ(error, L"#6351 %1");
      continue;
    }
    ASSERT_NE(symbol, nullptr);
    const auto shapes = Members(*symbol);
    ASSERT_EQ(shapes.size(), c.shapes);
    const auto* marker = dynamic_cast<const kRSymb*>(shapes[0]);
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->Members().GetCount(), 2u);
    // 5 % of a height of 100 is 5 units, 5000 logical units; the unit setting is not applied.
    const auto* first = dynamic_cast<const kLnWrap*>(marker->Members().Members()[0].get());
    ASSERT_NE(first, nullptr);
    // The span keeps its sign, so it checks the direction of the first stroke as well as its size:
    // the X begins with a rising diagonal, the plus with a stroke straight down. Had the default
    // unit of feet been applied, 5 units would give 1524, not 5000.
    const SPoint span(first->Outline().Qry_EndPoint().x - first->Outline().Qry_StartPoint().x,
                      first->Outline().Qry_EndPoint().y - first->Outline().Qry_StartPoint().y);
    if (c.mode[0] == '3') {
      EXPECT_EQ(span, SPoint(5000, 5000));
    } else {
      EXPECT_EQ(span, SPoint(0, -5000));
    }
  }
}

TEST_F(DxfImporterTest, PolylinesByTheirDistinctVertices) {
  // The old form spreads a polyline over several entities: a head, one VERTEX for each point and a
  // closing SEQEND.
  const auto polyline = [](const char* flags, std::vector<std::pair<int, int>> vertices) {
    Pairs pairs = {{0, "POLYLINE"}, {66, "1"}, {70, flags}};
    for (const auto& [x, y] : vertices) {
      pairs.insert(pairs.end(), {{0, "VERTEX"}, {10, std::to_string(x)}, {20, std::to_string(y)}});
    }
    pairs.push_back({0, "SEQEND"});
    return pairs;
  };
  // The lightweight form is a single entity, with the vertex count in code 90 and the points as
  // repeated 10 and 20 pairs.
  const auto lw = [](const char* flags, std::vector<std::pair<int, int>> vertices) {
    Pairs pairs = {{0, "LWPOLYLINE"}, {90, std::to_string(vertices.size())}, {70, flags}};
    for (const auto& [x, y] : vertices) {
      pairs.insert(pairs.end(), {{10, std::to_string(x)}, {20, std::to_string(y)}});
    }
    return pairs;
  };
  // Repeated points are dropped before the kind is chosen. One point left gives no shape, even
  // with the closed flag; two give a line, as {0,0}, {0,0}, {5,0} does; three or more give a
  // chain, or a polygon when code 70 is 1.
  struct Case {
    const char* name;
    Pairs entity;
    const char* shape;  // null: no shape
  } cases[] = {
      {"one repeated point", polyline("0", {{1, 1}, {1, 1}, {1, 1}}), nullptr},
      {"repeated lightweight point", lw("1", {{2, 2}, {2, 2}}), nullptr},
      {"two distinct vertices", polyline("0", {{0, 0}, {0, 0}, {5, 0}}), "line"},
      {"open chain", polyline("0", {{0, 0}, {5, 0}, {5, 5}}), "chain"},
      {"closed polygon", polyline("1", {{0, 0}, {5, 0}, {5, 5}}), "polygon"},
      {"closed lightweight polygon", lw("1", {{0, 0}, {5, 0}, {5, 5}, {0, 5}}), "polygon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto symbol = Import(Entities(c.entity));
    if (c.shape == nullptr) {
      EXPECT_EQ(symbol, nullptr);
      continue;
    }
    ASSERT_NE(symbol, nullptr);
    const kShape* shape = Members(*symbol)[0];
    const std::string kind = c.shape;
    if (kind == "line") {
      EXPECT_NE(LineOf(shape), nullptr);
    } else if (kind == "chain") {
      EXPECT_NE(dynamic_cast<const kLnWrap*>(shape), nullptr);
      // A chain is held in the same kLnWrap as a line, so only the type of the outline separates
      // the two; without this check a plain line would pass as a chain.
      EXPECT_EQ(LineOf(shape), nullptr);
    } else {
      const auto* wrap = dynamic_cast<const kCfWrap*>(shape);
      ASSERT_NE(wrap, nullptr);
      EXPECT_NE(dynamic_cast<const cfPolyg*>(wrap->Figure()), nullptr);
    }
  }
}

TEST_F(DxfImporterTest, AnInsertPutsTheBlockBasePointAtTheInsertionPoint) {
  const Pairs blocks = {
      {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {2, "MARK"},   {8, "0"},
      {10, "5"},      {20, "5"},     {0, "LINE"},   {10, "5"},     {20, "5"},
      {11, "6"},      {21, "5"},     {0, "ENDBLK"}, {0, "ENDSEC"},
  };
  // The first line starts at the file's origin and serves as the reference for the inserted one,
  // whose absolute position is lost to centring.
  const Pairs entities = Join({Line(0, 0, 0, 1),
                               {{0, "INSERT"}, {2, "MARK"}, {10, "10"}, {20, "20"}},
                               {{0, "INSERT"}, {2, "UNKNOWN"}, {10, "1"}, {20, "1"}}});
  // Blocks first, then the entities, as one file.
  Pairs all = blocks;
  all.insert(all.end(), {{0, "SECTION"}, {2, "ENTITIES"}});
  all.insert(all.end(), entities.begin(), entities.end());
  all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  CDxfImporter::Options options;
  options.worldUnits = 3;  // metres: one unit 1000 logical units
  const auto placed = Import(Dxf(all), options);
  ASSERT_NE(placed, nullptr);
  const auto shapes = Members(*placed);
  ASSERT_EQ(shapes.size(), 2u);  // the unknown block gives nothing
  const olLn* reference = LineOf(shapes[0]);
  const olLn* inserted = LineOf(shapes[1]);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(inserted, nullptr);
  const SPoint origin = reference->Qry_StartPoint();
  // The block's line runs from (5,5) to (6,5) with its base at (5,5). Inserted at (10,20) it runs
  // from (10,20) to (11,20), which at 1000 logical units a metre gives the offsets 10000, 20000
  // and 11000. Leaving out the base point would give 15000 and 25000 for the start.
  EXPECT_EQ(inserted->Qry_StartPoint().x - origin.x, 10000);
  EXPECT_EQ(inserted->Qry_StartPoint().y - origin.y, 20000);
  EXPECT_EQ(inserted->Qry_EndPoint().x - origin.x, 11000);
  // The base point is not left in the copy's properties.
  EXPECT_TRUE(shapes[1]->Qry_StoredProperty(502).empty());
}

TEST_F(DxfImporterTest, TextsFollowTheTextSetting) {
  const Pairs text = {{0, "TEXT"}, {1, "Exit"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}};
  const Pairs utf8Header = {{9, "$ACADVER"}, {1, "AC1027"}};
  // The two encoding cases expect the same text from different bytes: without a version in the
  // header E9 is read as Windows-1252, and with AC1027 the pair C3 A9 is read as UTF-8. They also
  // leave out codes 10 and 20, so a text without a position still has to give a shape.
  struct Case {
    const char* name;
    int setting;
    Pairs entity;
    Pairs header;
    const wchar_t* text;  // null: no shape
  } cases[] = {
      {"on", 1, text, {}, L"Exit"},
      {"off", 0, text, {}, nullptr},
      {"Windows-1252", 1, {{0, "TEXT"}, {1, "Caf\xe9"}, {40, "1"}}, {}, L"Caf\u00e9"},
      {"UTF-8 from AC1021",
       1,
       {{0, "TEXT"}, {1, "Caf\xc3\xa9"}, {40, "1"}},
       utf8Header,
       L"Caf\u00e9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDxfImporter::Options options;
    options.importText = c.setting;
    const auto symbol = Import(Entities(c.entity, c.header), options);
    if (c.text == nullptr) {
      EXPECT_EQ(symbol, nullptr);
      continue;
    }
    ASSERT_NE(symbol, nullptr);
    const auto* box = dynamic_cast<const kCfTxt*>(Members(*symbol)[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Qry_Text(), c.text);
    // The box must carry the flag that fits the text to it, besides having the right size.
    EXPECT_NE(box->WrapFlags() & kCfWrap::kFlagFitText, 0u);
    // H = 305 (a foot in millimetres, rounded), the box H + H/4 high.
    const LRect bound = box->Figure()->Qry_BoundRect();
    EXPECT_NEAR(bound.top - bound.bottom, 305 + 76, 2);
  }
}

// ---- Bounds on outside input ----

// Block k holds ten inserts of block k - 1: ten to the ninth lines from a small file.
std::string InsertBomb(int levels, int fanOut) {
  // B0 holds one line, and each further level multiplies the count by fanOut, so the single insert
  // at the end stands for fanOut to the power of levels: InsertBomb(2, 10) gives 100 lines,
  // InsertBomb(9, 10) gives 1000000000. The file itself grows only with levels * fanOut.
  Pairs all = {{0, "SECTION"}, {2, "BLOCKS"}};
  all.insert(all.end(), {{0, "BLOCK"},
                         {2, "B0"},
                         {0, "LINE"},
                         {10, "0"},
                         {20, "0"},
                         {11, "1"},
                         {21, "1"},
                         {0, "ENDBLK"}});
  for (int level = 1; level <= levels; ++level) {
    all.insert(all.end(), {{0, "BLOCK"}, {2, "B" + std::to_string(level)}});
    for (int i = 0; i < fanOut; ++i) {
      // Refers to the block written just before, so a name is defined before it is used and the
      // nesting has no cycle. The x offset of i keeps the copies from falling on top of each
      // other.
      all.insert(all.end(), {{0, "INSERT"},
                             {2, "B" + std::to_string(level - 1)},
                             {10, std::to_string(i)},
                             {20, "0"}});
    }
    all.push_back({0, "ENDBLK"});
  }
  all.insert(all.end(), {{0, "ENDSEC"},
                         {0, "SECTION"},
                         {2, "ENTITIES"},
                         {0, "INSERT"},
                         {2, "B" + std::to_string(levels)},
                         {0, "ENDSEC"},
                         {0, "EOF"}});
  return Dxf(all);
}

TEST_F(DxfImporterTest, NestedInsertsStopAtTheShapeBound) {
  CDxfImporter::Options options;
  options.maxShapes = 10000;
  // The bound has to act while the inserts are being expanded; a count taken afterwards would
  // first have to build all the lines. The message carries the bound that was set.
  EXPECT_EQ(Import(InsertBomb(9, 10), options), nullptr);
  EXPECT_EQ(error, L"#6353 10000");
  // Under the bound the same kind of file imports.
  const auto small = Import(InsertBomb(2, 10), options);
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(error.empty());
}

TEST_F(DxfImporterTest, BlocksNestedTooDeepStopWithTheirError) {
  // Each block holds a line and an insert of the block before, so every level nests.
  Pairs all = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B0"}};
  all.insert(all.end(), {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "ENDBLK"}});
  // With B0 this makes a chain of 41 blocks, deeper than the 32 named in the message. It holds
  // just 41 lines, so it is the depth that stops the import and not the number of shapes.
  for (int level = 1; level <= 40; ++level) {
    all.insert(all.end(), {{0, "BLOCK"},
                           {2, "B" + std::to_string(level)},
                           {0, "LINE"},
                           {10, "0"},
                           {20, "0"},
                           {11, "1"},
                           {21, "1"},
                           {0, "INSERT"},
                           {2, "B" + std::to_string(level - 1)},
                           {0, "ENDBLK"}});
  }
  all.insert(all.end(), {{0, "ENDSEC"},
                         {0, "SECTION"},
                         {2, "ENTITIES"},
                         {0, "INSERT"},
                         {2, "B40"},
                         {0, "ENDSEC"},
                         {0, "EOF"}});
  EXPECT_EQ(Import(Dxf(all)), nullptr);
  EXPECT_EQ(error, L"#6354 32");
}

TEST_F(DxfImporterTest, GarbageNeverCrashes) {
  // A fixed seed makes every run damage the same bytes, so a failing round can be repeated.
  std::mt19937 random(155);
  const std::string valid =
      InsertBomb(2, 3) +
      Entities(Join({Line(0, 0, 1, 1),
                     {{0, "ARC"}, {40, "nan"}, {50, "1e999"}},
                     {{0, "ELLIPSE"}, {11, "1e308"}, {21, "-1e308"}, {40, "inf"}},
                     {{0, "TEXT"}, {1, std::string(5000, 'x')}, {40, "1e300"}}}));
  for (int round = 0; round < 200; ++round) {
    // Every round starts again from the undamaged bytes, so damage does not add up over the
    // rounds.
    std::string bytes = valid;
    for (int flips = 0; flips < 20; ++flips) {
      bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
    }
    // The cut comes after the flips because the result may be empty, and the index above would
    // then divide by zero. The + 1 lets the length run from 0 up to the whole file.
    bytes.resize(random() % (bytes.size() + 1));
    const auto symbol = Import(bytes);
    // Damaged bytes may still give a symbol, so both outcomes are accepted; what is required is
    // that a null result comes with a message.
    if (symbol == nullptr) {
      EXPECT_FALSE(error.empty());
    }
  }
}

// ---- Files written by ezdxf ----

// The expected values beside each fixture: one entity a line, its kind then numbers in the
// file's unit, as ezdxf reads them.
struct Expected {
  std::string kind;
  // The meaning depends on the kind: LINE has both end points, CIRCLE the centre and then the
  // radius, POLY its vertices as x and y in turn, TEXT the lower left corner of its box.
  std::vector<double> values;
};

// Blank lines are skipped, and the numbers of a line end at the first word that is not one. A file
// that cannot be opened gives an empty list, which the caller must check for.
std::vector<Expected> ReadExpected(const std::filesystem::path& path) {
  std::vector<Expected> entities;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Expected entity;
    words >> entity.kind;
    for (double v = 0; words >> v;) entity.values.push_back(v);
    if (!entity.kind.empty()) entities.push_back(entity);
  }
  return entities;
}

TEST_F(DxfImporterTest, EzdxfFilesGiveTheCoordinatesEzdxfReads) {
  const std::filesystem::path folder =
      std::filesystem::path(PYR_SOURCE_TREE) / "tests" / "fixtures" / "dxf";
  const double factor = 0.3048 * 1000;  // feet into millimetres
  for (const char* name : {"site-r12", "site-r2013"}) {
    SCOPED_TRACE(name);
    std::ifstream in(folder / (std::string(name) + ".dxf"), std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<Expected> expected = ReadExpected(folder / (std::string(name) + ".txt"));
    ASSERT_FALSE(expected.empty());
    const auto symbol = Import(bytes);
    ASSERT_NE(symbol, nullptr) << fw::WideToUtf8(error);
    const auto shapes = Members(*symbol);
    // Shapes and expected entities are matched by index, so they must agree in number and order;
    // stopping here also keeps the loop from reading past the end of the shorter list.
    ASSERT_EQ(shapes.size(), expected.size());
    // The symbol is centred: positions are compared from the first line's start.
    const olLn* first = LineOf(shapes[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(expected[0].kind, "LINE");
    // Works out where the file's (0,0) came to lie after centring. If the first line starts at x =
    // 10 in the file and at -500 in the symbol, originX is -500 - 3048 = -3548, and every other x
    // is expected at originX plus its own value times the factor.
    const double originX = first->Qry_StartPoint().x - expected[0].values[0] * factor;
    const double originY = first->Qry_StartPoint().y - expected[0].values[1] * factor;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      SCOPED_TRACE(expected[i].kind + " " + std::to_string(i));
      const std::vector<double>& v = expected[i].values;
      // Both the reference point and the point compared are whole logical units, so each can be
      // off by a rounding; 1.5 leaves room for the two together.
      const auto near = [&](const SPoint& point, double x, double y) {
        EXPECT_NEAR(point.x, originX + x * factor, 1.5);
        EXPECT_NEAR(point.y, originY + y * factor, 1.5);
      };
      if (expected[i].kind == "LINE") {
        const olLn* line = LineOf(shapes[i]);
        ASSERT_NE(line, nullptr);
        near(line->Qry_StartPoint(), v[0], v[1]);
        near(line->Qry_EndPoint(), v[2], v[3]);
      } else if (expected[i].kind == "CIRCLE") {
        const auto* wrap = dynamic_cast<const kCfWrap*>(shapes[i]);
        ASSERT_NE(wrap, nullptr);
        const auto* circle = dynamic_cast<const cfCirc*>(wrap->Figure());
        ASSERT_NE(circle, nullptr);
        near(circle->Qry_CenterPoint(), v[0], v[1]);
        EXPECT_NEAR(circle->Qry_Radius(), v[2] * factor, 1.5);
      } else if (expected[i].kind == "POLY") {
        // Expects an open polyline, since a closed one comes as a kCfWrap. Its first and last
        // vertices are compared, the last being the final two values of the list.
        const auto* wrap = dynamic_cast<const kLnWrap*>(shapes[i]);
        ASSERT_NE(wrap, nullptr);
        near(wrap->Outline().Qry_StartPoint(), v[0], v[1]);
        near(wrap->Outline().Qry_EndPoint(), v[v.size() - 2], v[v.size() - 1]);
      } else if (expected[i].kind == "TEXT") {
        const auto* box = dynamic_cast<const kCfTxt*>(shapes[i]);
        ASSERT_NE(box, nullptr);
        const LRect bound = box->Figure()->Qry_BoundRect();
        // The insertion point of the text is the lower left corner of its box. The y axis points
        // up, so that corner is left and bottom.
        EXPECT_NEAR(bound.left, originX + v[0] * factor, 2);
        EXPECT_NEAR(bound.bottom, originY + v[1] * factor, 2);
      } else {
        // A kind without a branch here fails the test, so a new entity in the expected values
        // cannot go by without being compared.
        ADD_FAILURE() << "unknown kind";
      }
    }
  }
}

}  // namespace
}  // namespace document_dxf_importer_test
