// Placement defaults of a drawing: base size and size unit by scene kind and scale, the defaults
// a built symbol gets (the library's display text among them), drag images from the staging
// layer, icon members and the property page.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/SymbolHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "support/ObjectRecord.h"

namespace model_drawing_drawing_placement_test {
namespace {

// Checks what a drawing works out from its scene kind, scale, layers and properties when something
// is placed on it or shown for it. The tests build a fresh drawing, set the properties or layers
// that steer one answer, and compare the result with a table or with fixed numbers. In the scales
// used here the divisor is the number of model units in one real unit, so 762 with feet means 762
// units to the foot. LibraryTextTest extends the fixture with a table behind the shared display
// text hook, which has to be cleared again after a test. Without the symbol shapes, calls for a
// placed symbol or a finished icon answer null.
class DrawingPlacementTest : public ::testing::Test {
 protected:
  // GoogleTest calls this before each test, so the registration has to bear being repeated within
  // one process.
  void SetUp() override { RegisterModelClasses(); }
};

// ---- Base size and size unit ----

TEST_F(DrawingPlacementTest, BaseSizeAndSizeUnitByKindAndScale) {
  // Sizes are in model units. With 762 units to the foot, a site diagram's 15240 is 20 feet; with
  // 2500 to the metre, a vehicle's 3048 is 4 feet. For an empty drawing the size unit is a
  // twentieth of the base size.
  struct Case {
    const char* name;
    int kind;
    std::int32_t realUnit;
    std::int16_t divisor;
    std::int32_t width;  // of a rectangle on a layer; 0 for an empty drawing
    std::int32_t height;
    std::int32_t baseSize;
    std::int32_t sizeUnit;
  };
  // A rectangle's bound rect is one unit larger on each side than its figure.
  const Case cases[] = {
      {"site diagram in feet", 3, kScale::kRealFoot, 762, 0, 0, 15240, 762},
      {"site diagram with content", 3, kScale::kRealFoot, 762, 9998, 1998, 15240, 100},
      {"symbol drawing: a fifth of the larger side", 9, kScale::kRealFoot, 762, 4998, 2998, 1000,
       50},
      {"taller symbol drawing", 9, kScale::kRealFoot, 762, 498, 998, 200, 10},
      {"empty symbol drawing: six inches", 9, kScale::kRealFoot, 762, 0, 0, 381, 19},
      {"person diagram in inches", 2, kScale::kRealInch, 100, 0, 0, 1200, 60},
      {"vehicle in metres", 5, kScale::kRealMetre, 2500, 0, 0, 3048, 152},
      {"circuit: two inches", 4, kScale::kRealFoot, 762, 0, 0, 127, 6},
      {"form: two inches", 1, kScale::kRealFoot, 762, 0, 0, 127, 6},
      {"no kind: two inches", 0, kScale::kRealFoot, 762, 0, 0, 127, 6},
      // 3 x 2.54 x 240 = 1828.8 rounds up.
      {"site diagram in centimetres", 3, kScale::kRealCentimetre, 3, 0, 0, 1829, 91},
      // 1 x 2.54 x 12 = 30.48 rounds down.
      {"person diagram in centimetres", 2, kScale::kRealCentimetre, 1, 0, 0, 30, 1},
  };
  // The base size is rounded but the size unit drops its fraction: 1829 / 20 = 91.45 gives 91, and
  // 30 / 20 = 1.5 gives 1. Replacing the integer division by rounding would break the last row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, c.realUnit, 20.0, c.divisor));
    // Kind 0 leaves the property unset, so that row tests a drawing that has no scene kind stored.
    if (c.kind != 0) drawing.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    kLayer* layer = drawing.AddLayer(std::wstring(L"Main"));
    // The layer is there in either case; a width of 0 only leaves it without members. The bound
    // rect adds one unit on each side, so 4998 by 2998 counts as 5000 by 3000, and a fifth of 5000
    // gives the base size 1000.
    if (c.width > 0) {
      layer->AddShape(
          std::make_unique<kCfWrap>(SPoint(c.width / 2, c.height / 2), c.width, c.height), 0);
    }
    EXPECT_EQ(drawing.Qry_BaseSize(), c.baseSize);
    EXPECT_EQ(drawing.Qry_SizeUnit(), c.sizeUnit);
  }
}

// ---- Symbols ----

TEST_F(DrawingPlacementTest, SymbolDefaults) {
  // Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 would be blue.
  constexpr std::int32_t kRed = 0x0000FF;
  struct Case {
    const char* name;
    const wchar_t* file;
    bool fillWhite;
    std::int32_t fill;  // -2: no fill node
    std::int32_t text;  // -2: no text colour set
    std::int32_t expectedFill;
    std::int32_t expectedText;
  };
  // The rows vary one condition at a time: the switch, the file name's prefix, the fill and the
  // text colour. A file name with a listed prefix keeps both colours, and HAZMAT_signs shows that
  // capitals match too. In my_blood the word comes later in the name, so the fill is still
  // whitened.
  const Case cases[] = {
      {"fill and white text whitened", L"Vehicles", true, kRed, 0xFFFFFF, 0xFFFFFF, 0},
      {"near-white text turns black", L"Vehicles", true, kRed, 0xF0FBFF, 0xFFFFFF, 0},
      {"other text colours stay", L"Vehicles", true, kRed, 0x00FF00, 0xFFFFFF, 0x00FF00},
      {"setting off", L"Vehicles", false, kRed, 0xFFFFFF, kRed, 0xFFFFFF},
      {"prefix in capitals keeps its fill", L"HAZMAT_signs", true, kRed, 0xFFFFFF, kRed, 0xFFFFFF},
      {"another prefix", L"ers_kit", true, kRed, 0xFFFFFF, kRed, 0xFFFFFF},
      {"prefix not at the start", L"my_blood", true, kRed, -2, 0xFFFFFF, -2},
      {"black fill stays", L"Vehicles", true, 0, 0xFFFFFF, 0, 0},
      {"hollow stays hollow", L"Vehicles", true, viColor::kNone, -2, viColor::kNone, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing(L"Tank", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
    drawing.SetProperty(kDrawing::kPropFile, c.file);
    kCfWrap symbol(SPoint(0, 0), 100, 100);
    kStyle& style = symbol.GetStyle();
    // A hollow fill is set through its own call. It must stay hollow afterwards, since whitening
    // it would hide what lies behind the symbol.
    if (c.fill == viColor::kNone) {
      style.SetNoFill();
    } else {
      style.SetFillRgb(c.fill, ksFill::kSolid, 0);
    }
    fw::LogFont font;
    InitDefaultLogFont(font);
    ksText* text = style.GetOrAddText(font, 0, 0);
    // Writing the field directly does not mark the colour as set, whereas SetTextColor below does.
    // Only a marked white is turned to black, so rows with -2 must still read 0xFFFFFF at the end.
    text->TextColor = viColor(0xFFFFFF, 0);  // not marked: stays
    if (c.text != -2) text->SetTextColor(viColor(c.text, 0));

    drawing.ApplySymbolDefaults(symbol, c.fillWhite);
    // The source is the drawing's file property, a backslash and the drawing's name, for example
    // Vehicles\Tank. It is written whether or not the whitening is switched on.
    EXPECT_EQ(symbol.Qry_Property(kDrawing::kPropSource), std::wstring(c.file) + L"\\Tank");
    viColor fill;
    ASSERT_TRUE(style.Qry_FillColor(fill));
    EXPECT_EQ(fill.Color, c.expectedFill);
    // The -2 of the table is no colour; it stands for the unmarked white set above.
    EXPECT_EQ(text->TextColor.Color, c.expectedText == -2 ? 0xFFFFFF : c.expectedText);
    // A whitened fill must also be solid, because a pattern left on it would still show through.
    if (c.expectedFill == 0xFFFFFF) {
      std::uint16_t pattern = 0;
      ASSERT_TRUE(style.Qry_FillPattern(pattern));
      EXPECT_EQ(pattern, ksFill::kSolid);
    }
  }
}

// Both calls answer null instead of failing when the layer they build from is absent, so callers
// have to check the result.
TEST_F(DrawingPlacementTest, NoSymbolOrDragImageWithoutTheStagingLayers) {
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  kDrawing drawing(L"Scene", scale);
  EXPECT_EQ(drawing.AddSymbol(scale), nullptr);
  EXPECT_EQ(drawing.NewDragImage(scale), nullptr);
  // An empty drag layer also falls back to the missing symbol.
  drawing.AddLayer(std::wstring(L"Drag Image"));
  // The layer now exists but has no member to copy. The call then tries the symbol, and as there
  // is no Symbol layer either, the answer stays null.
  EXPECT_EQ(drawing.NewDragImage(scale), nullptr);
}

// A lone framed figure and several members make placed symbols, which come with the shape
// library (tests/shapes/symbols); the model alone builds none.
TEST_F(DrawingPlacementTest, NoPlacedSymbolWithoutTheSymbolShapes) {
  // The two calls take different routes, first with one framed member and then with two members to
  // be grouped. Both need the symbol shapes and so end in null.
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  kDrawing drawing(L"Tank", scale);
  kLayer* layer = drawing.AddLayer(std::wstring(L"Symbol"));
  layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 200, 100), 0);
  EXPECT_EQ(drawing.AddSymbol(scale), nullptr);
  layer->AddShape(std::make_unique<kCfWrap>(SPoint(500, 0), 50, 50), 0);
  EXPECT_EQ(drawing.AddSymbol(scale), nullptr);
  // A failed build must not take the members away from the staging layer; both are still there
  // after two attempts.
  EXPECT_EQ(layer->Manager().GetCount(), 2u);
}

// The symbol library's answers through the model's hook: a table of paths to display texts that
// notes every path it is asked for.
class LibraryTextTest : public DrawingPlacementTest {
 protected:
  // The lambda captures this fixture, so the hook must not outlive the test that installed it.
  void Install() {
    SymbolHooks::Get().displayText = [this](const std::wstring& path) {
      asked_.push_back(path);
      const auto it = library_.find(path);
      // A path without an entry and an entry with an empty text give the same answer, an empty
      // string. The drawing cannot tell them apart and keeps its old text in both cases.
      return it == library_.end() ? std::wstring() : it->second;
    };
  }
  // The hook is shared by the whole process. Left in place, it would call into a destroyed fixture
  // from whichever test builds a symbol next.
  void TearDown() override { SymbolHooks::Get().displayText = nullptr; }

  std::map<std::wstring, std::wstring> library_{
      {L"QTV\\Incident\\Symbols\\Traffic\\Traffic Cone\\cone.dra", L"Cone"},
      {L"QTV\\Incident\\Symbols\\Site\\Tree\\tree.dra", L""},
      {L"QTV\\Incident\\Symbols\\Site\\Building\\building.dra", L"Old"}};
  // Holds the paths in the order they were asked for, so that a test can check the number of calls
  // as well as their argument.
  std::vector<std::wstring> asked_;
};

TEST_F(LibraryTextTest, LibraryDisplayTextBecomesTheSymbolsText) {
  // The table below keeps pointers into this string, so it has to live as long as the cases do.
  const std::wstring cone = L"QTV\\Incident\\Symbols\\Traffic\\Traffic Cone\\cone.dra";
  struct Case {
    const char* name;
    bool hook;
    const wchar_t* path;  // property 505; null: none
    bool textNode;
    const wchar_t* expected;  // the text node's text
    bool layoutKept;
  };
  // The text is replaced only when the library gives a non-empty text that differs from the
  // present one. Cone replaces Old and drops the cached layout; Old for Old leaves the cache
  // alone, which saves laying out the same text again.
  const Case cases[] = {
      {"entry with a text", true, cone.c_str(), true, L"Cone", false},
      {"entry with an empty text", true, L"QTV\\Incident\\Symbols\\Site\\Tree\\tree.dra", true,
       L"Old", true},
      {"the same text keeps the layout", true,
       L"QTV\\Incident\\Symbols\\Site\\Building\\building.dra", true, L"Old", true},
      {"no entry", true, L"QTV\\Incident\\Symbols\\Traffic\\Flare\\flare.dra", true, L"Old", true},
      {"no symbol path", true, nullptr, true, L"Old", true},
      {"no hook", false, cone.c_str(), true, L"Old", true},
      {"no text node", true, cone.c_str(), false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hook set by an earlier row is still installed here. Clearing it first is what makes the
    // row without a hook a real test.
    SymbolHooks::Get().displayText = nullptr;
    if (c.hook) Install();
    asked_.clear();
    kDrawing drawing(L"Cone", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
    kCfWrap symbol(SPoint(0, 0), 100, 100);
    if (c.path != nullptr) symbol.SetProperty(kDrawing::kPropSymbolPath, c.path);
    if (c.textNode) {
      fw::LogFont font;
      InitDefaultLogFont(font);
      ksText* text = symbol.GetStyle().GetOrAddText(font, 0, 0);
      text->TheText = L"Old";
      // An empty cache serves as a marker: if it is gone afterwards, the text was treated as
      // changed.
      text->LayoutCache = std::make_unique<ksText::TextLayoutCache>();
    }

    // Whitening is off, so the fill and text colours play no part in these rows.
    drawing.ApplySymbolDefaults(symbol, false);
    const ksText* text = symbol.GetStyle().Qry_Text();
    if (c.expected == nullptr) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->TheText, c.expected);
      EXPECT_EQ(text->LayoutCache != nullptr, c.layoutKept);
    }
    // One question with exactly the member's path is expected, even in the row whose symbol has no
    // text node to receive the answer.
    if (c.hook && c.path != nullptr) {
      EXPECT_EQ(asked_, std::vector<std::wstring>{c.path});
    }
  }
}

// A symbol built from its drawing's "Symbol" layer asks the library with the path its member
// carries.
TEST_F(DrawingPlacementTest, DragImageOfOneShapeIsItsClone) {
  const kScale scale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);
  kDrawing drawing(L"Scene", scale);
  kLayer* layer = drawing.AddLayer(std::wstring(L"Drag Image"));
  const std::int32_t id = layer->AddShape(std::make_unique<kCfWrap>(SPoint(50, 20), 300, 40), 0);
  kShape* original = nullptr;
  // The layer owns the shape; this pointer is borrowed and is valid only while the shape stays on
  // the layer.
  ASSERT_TRUE(layer->Manager().Lookup(id, original));
  // The name is set after the shape was added, so finding it on the image shows that the
  // properties are copied along with the geometry.
  original->SetProperty(kShape::kPropName, L"Arrow");

  const std::unique_ptr<kShape> image = drawing.NewDragImage(scale);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image.get(), original);
  EXPECT_EQ(image->Qry_Property(kShape::kPropName), L"Arrow");
  EXPECT_EQ(image->Qry_BoundRect(), original->Qry_BoundRect());
  // The image is a separate object that the caller owns, and the original stays on its layer for
  // the next drag.
  EXPECT_EQ(layer->Manager().GetCount(), 1u);
}

// ---- Icons ----

TEST_F(DrawingPlacementTest, IconWithoutAttachedShapeIsAFrame) {
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  // The null stands in place of a label cell; without an attached shape the result is a single
  // frame and no label box.
  const auto members = drawing.BuildIconMembers(L"Label", 200, 100, nullptr);
  ASSERT_EQ(members.size(), 1u);
  const auto* frame = dynamic_cast<const kCfWrap*>(members.front().get());
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->Figure(), nullptr);
  const LRect box = frame->Figure()->Qry_BoundRect();
  // The frame measures 56 by 32 although 200 and 100 were passed in. The height is top minus
  // bottom because y grows upwards.
  EXPECT_EQ(box.right - box.left, 56);
  EXPECT_EQ(box.top - box.bottom, 32);
  const kStyle& style = frame->GetStyle();
  viColor line;
  ASSERT_TRUE(style.Qry_LineColor(line));
  EXPECT_EQ(line.Color, 0xFF0000);
  // Starting from 9 shows that the query really wrote the 0 and did not just leave the variable
  // untouched.
  std::uint16_t pattern = 9;
  ASSERT_TRUE(style.Qry_LinePattern(pattern));
  EXPECT_EQ(pattern, 0);
  viColor fill;
  ASSERT_TRUE(style.Qry_FillColor(fill));
  EXPECT_EQ(fill.Color, 0xFFFFFF);
}

TEST_F(DrawingPlacementTest, IconOfTheAttachedShapeHasItsLabelBoxBelow) {
  // A stored drawing carrying an attached shape.
  kDrawing source(L"Car", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kCfWrap picture(SPoint(500, 300), 400, 200);
  fw::MemoryArchiveStream stream;
  {
    // The inner block closes the archive before the stream's bytes are taken. The record is
    // written by hand, field by field, in the order in which the drawing reads it back.
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive << std::uint8_t{kDrawing::kSchema} << std::uint32_t{0};
    // The qualified call writes just the base shape's part; a plain Serialize would write a whole
    // drawing record inside this one.
    source.kShape::Serialize(archive);
    archive << std::uint32_t{0} << std::uint32_t{0} << std::uint32_t{0};
    archive.WriteString(L"Car");
    // This is the attached shape, which makes the loaded drawing build two icon members instead of
    // the plain frame.
    archive.WriteObject(&picture);
    source.SerializeState(archive);
    archive.Close();
  }
  kDrawing drawing;
  test::LoadRecord(drawing, stream.TakeData());

  ksText cell;
  // The setter marks the alignment as set, so it carries over to the label. The font height below
  // is written past the setters and must be ignored, which is why the label's font equals the
  // default one.
  cell.SetAlignVert(ksText::kAlignBottom);
  cell.Font.height = -999;  // not marked
  const auto members = drawing.BuildIconMembers(L"Sedan", 300, 101, &cell);
  ASSERT_EQ(members.size(), 2u);
  const kShape& clone = *members[0];
  EXPECT_NE(clone.Qry_Flag(kShape::kFlagWordMain, 0x1000), 0u);
  const LRect cloneBox = clone.Qry_BoundRect();
  // The clone is moved so that its top lies at y = 0 and its middle at x = 0; the label box is
  // then placed from its bottom edge.
  EXPECT_EQ(cloneBox.top, 0);
  EXPECT_EQ(cloneBox.left + cloneBox.right, 0);

  const auto* box = dynamic_cast<const kCfWrap*>(members[1].get());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->Figure(), nullptr);
  const LRect labelBox = box->Figure()->Qry_BoundRect();
  // The label box takes the passed width of 300. Its centre lies 1 + 101 / 2 = 51 units below the
  // picture, with the half of 101 cut to 50.
  EXPECT_EQ(labelBox.right - labelBox.left, 300);
  // 1 + 101 / 2 below the picture.
  EXPECT_EQ(box->Qry_Center(), SPoint(0, cloneBox.bottom - 51));
  viColor line;
  ASSERT_TRUE(box->GetStyle().Qry_LineColor(line));
  EXPECT_EQ(line.Color, viColor::kNone);
  const ksText* text = box->GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  fw::LogFont plain;
  InitDefaultLogFont(plain);
  EXPECT_EQ(text->Font, plain);
  EXPECT_EQ(text->AlignHorz, ksText::kAlignCentre);
  EXPECT_EQ(text->AlignVert, ksText::kAlignBottom);
  EXPECT_EQ(text->TheText, L"Sedan");
  EXPECT_EQ(text->BkColor.Color, viColor::kNone);
  EXPECT_EQ(text->MarginPts, 0);
  EXPECT_EQ(text->Constraints, 1);
  // Without the symbol shapes no icon is made.
  EXPECT_EQ(drawing.MakeIcon(L"Sedan", 300, 101, &cell), nullptr);
}

// ---- Property page ----

std::uint64_t Option(int word, std::uint32_t bit) {
  // Puts the flag word's number in the upper 32 bits and the bit mask in the lower 32, so
  // Option(2, 0x8) is 0x200000008. The cast must come before the shift, since shifting a 32-bit
  // int by 32 is undefined.
  return (static_cast<std::uint64_t>(word) << 32) | bit;
}

// The vectors are compared element by element, so the order of the groups matters as well as their
// content. Kind 1 puts 114 in front and its own ids before 1004 and 1005; kinds 2 to 5 add the
// diagram ids after them.
TEST_F(DrawingPlacementTest, PropertyPageEntriesByKind) {
  const std::vector<std::uint16_t> common = {82, 77, 75, 78};
  const std::vector<std::uint16_t> formOnly = {1015, 1024, 18,   19,   1101, 1022, 504,
                                               1012, 1013, 1021, 1014, 1016, 1010, 1011};
  const std::vector<std::uint16_t> lines = {1004, 1005};
  const std::vector<std::uint16_t> diagram = {27, 45, 46, 47, 48, 7, 8, 9, 19, 30, 31};
  const std::vector<std::uint64_t> formFlags = {
      Option(1, 0x4000000), Option(1, 0x2000), Option(1, 0x10000000),
      Option(2, 0x2),       Option(2, 0x20),   Option(2, 0x4),
      Option(2, 0x40),      Option(2, 0x80),   Option(2, 0x100)};
  const auto join = [](std::initializer_list<std::vector<std::uint16_t>> parts) {
    std::vector<std::uint16_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // Option(2, 0x8) appears for each kind in the table. For a form it comes last, for a diagram it
  // comes before Option(2, 0x1).
  std::vector<std::uint64_t> formOptions = formFlags;
  formOptions.push_back(Option(2, 0x8));

  struct Case {
    int kind;
    std::vector<std::uint16_t> ids;
    std::vector<std::uint64_t> options;
  };
  const std::vector<std::uint64_t> diagramOptions = {Option(2, 0x8), Option(2, 0x1)};
  const std::vector<std::uint64_t> plainOptions = {Option(2, 0x8)};
  const Case cases[] = {
      {1, join({{114}, common, formOnly, lines}), formOptions},
      {2, join({common, lines, diagram}), diagramOptions},
      {3, join({common, lines, diagram}), diagramOptions},
      {4, join({common, lines, diagram}), diagramOptions},
      {5, join({common, lines, diagram}), diagramOptions},
      {0, join({common, lines}), plainOptions},
      {9, join({common, lines}), plainOptions},
      {10, join({common, lines}), plainOptions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    kDrawing drawing;
    // Here too kind 0 means that the property is never set, and the page then shows the same
    // entries as for kinds 9 and 10.
    if (c.kind != 0) drawing.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    std::vector<std::uint16_t> ids;
    std::vector<std::uint64_t> options;
    drawing.Qry_PropBarIds(L"", ids, options);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(options, c.options);
  }
}

}  // namespace
}  // namespace model_drawing_drawing_placement_test
