// The writer table and the base shape writer: lookup along the class chain, the started
// library's rows, the base answers, the metric keys and their counting through a layer, the
// text-height broadcast and the extent grown by a (turned) text box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <typeinfo>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/ExportScope.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/SvgWriters.h"

namespace plotvane_shape_writer_test {
namespace {

using plotvane::kShapeWriter;
using plotvane::kSvgWriterTable;

// A shape with a fixed bounding rectangle, and a class derived from it.
class kPvBox : public kShape {
  // The base named in the matching implement macro is the link that the writer lookup climbs, from
  // kPvBoxChild to kPvBox to kShape, so it must agree with the C++ base.
  FW_DECLARE_DYNAMIC(kPvBox)

 public:
  LRect Qry_BoundRect() const override { return bound; }
  // The order is left, top, right, bottom with y growing upward, so top 100 lies above bottom 0.
  LRect bound{0, 100, 100, 0};
};
FW_IMPLEMENT_DYNAMIC(kPvBox, kShape)

class kPvBoxChild : public kPvBox {
  FW_DECLARE_DYNAMIC(kPvBoxChild)
};
FW_IMPLEMENT_DYNAMIC(kPvBoxChild, kPvBox)

// A shape class nothing registers a writer for.
class kPvPlain : public kShape {
  FW_DECLARE_DYNAMIC(kPvPlain)
};
FW_IMPLEMENT_DYNAMIC(kPvPlain, kShape)

// The box writer: type "box", a text box given by the test; records the effective text style.
class BoxWriter : public kShapeWriter {
 public:
  std::wstring Qry_SvgType(const kShape&) const override { return L"box"; }
  // Records the style before looking at hasBox, so a test can see which style was passed even when
  // no box is returned. In that case box and rotation are left untouched.
  bool Qry_TextBox(const kShape&, const ksText& style, LRect& box,
                   double& rotation) const override {
    seenHeight = style.Font.height;
    seenText = style.TheText;
    if (!hasBox) return false;
    box = textBox;
    rotation = angle;
    return true;
  }

  bool hasBox = true;
  LRect textBox{200, 60, 300, 40};
  double angle = 0.0;
  // Mutable because Qry_TextBox is const. The values of the last call stay until a test resets
  // them.
  mutable std::int32_t seenHeight = 0;
  mutable std::wstring seenText;
};

// The library's box writer, registered once for the process.
BoxWriter& LibraryBoxWriter() {
  // The static initializer runs once, so later calls return the same writer. The raw pointer is
  // taken before the move and is good for as long as the table keeps this writer; registering
  // another one for kPvBox in the library would replace it.
  static BoxWriter* const writer = [] {
    plotvane::PrepareLibraryOnce();
    auto owned = std::make_unique<BoxWriter>();
    BoxWriter* raw = owned.get();
    kSvgWriterTable::Library().Register(kPvBox::StaticClass(), std::move(owned));
    return raw;
  }();
  return *writer;
}

ksText& OwnText(kShape& shape, std::int32_t height, bool ownFont) {
  fw::LogFont font;
  font.height = height;
  // The node may already exist, so the height is set on it directly as well. Passing ownFont as
  // false does not clear an include bit set earlier.
  ksText* node = shape.GetStyle().GetOrAddText(font, 0, 0);
  node->Font.height = height;
  if (ownFont) node->IncludeBits |= ksText::kIncludeFont;
  return *node;
}

TEST(WriterTable, FindAnswersTheNearestRegisteredClass) {
  // A local table keeps these registrations out of the library's shared one.
  kSvgWriterTable table;
  kPvBoxChild child;
  kPvPlain plain;
  // Nothing registered: the base behaviour still answers.
  EXPECT_EQ(table.Find(child).Qry_SvgType(child), L"shape");

  table.Register(kShape::StaticClass(), std::make_unique<kShapeWriter>());
  table.Register(kPvBox::StaticClass(), std::make_unique<BoxWriter>());
  // kPvBoxChild has no row of its own, so the lookup stops at kPvBox, which is nearer than kShape.
  // kPvPlain has just the kShape row to fall back on.
  EXPECT_EQ(table.Find(child).Qry_SvgType(child), L"box");
  EXPECT_EQ(table.Find(plain).Qry_SvgType(plain), L"shape");

  // A later registration replaces the earlier one.
  auto replacement = std::make_unique<BoxWriter>();
  // The address is read before the move leaves replacement empty.
  const kShapeWriter* expected = replacement.get();
  table.Register(kPvBox::StaticClass(), std::move(replacement));
  EXPECT_EQ(&table.Find(child), expected);
}

TEST(WriterTable, StartedLibraryAnswersForModelClasses) {
  plotvane::PrepareLibraryOnce();
  const kSvgWriterTable& library = kSvgWriterTable::Library();
  kLayer layer(L"Streets");
  cfRect figure;
  kFigure bare;
  // typeid of a reference to a polymorphic object gives its dynamic type, so the exact writer
  // class is required and a base or derived writer would fail.
  EXPECT_EQ(typeid(library.Find(layer)), typeid(plotvane::kLayerWriter));
  EXPECT_EQ(typeid(library.Find(figure)), typeid(plotvane::cfRectWriter));
  EXPECT_EQ(typeid(library.Find(bare)), typeid(plotvane::kFigureWriter));
  EXPECT_EQ(plotvane::Qry_SvgType(layer), L"layer");
  EXPECT_EQ(plotvane::Qry_SvgVersion(layer), 2);
  EXPECT_TRUE(plotvane::Qry_RaiseOverStreets(layer));
  LRect box;
  double rotation = 0.0;
  EXPECT_FALSE(plotvane::Qry_TextBox(layer, ksText(), box, rotation));
}

TEST(ShapeWriter, FlagAndPropertyTexts) {
  const struct {
    // Bit 0x10 outranks 0x20: 0x30 gives noRotate just like 0x10, while 0x20 by itself gives
    // withShape and neither bit gives noInvert.
    std::uint32_t flags;
    const wchar_t* mode;
  } rotations[] = {
      {0, L"noInvert"}, {0x10, L"noRotate"}, {0x30, L"noRotate"}, {0x20, L"withShape"}};
  for (const auto& c : rotations) {
    kPvPlain shape;
    shape.SetFlags(c.flags);
    EXPECT_EQ(kShapeWriter::TextRotationMode(shape), c.mode) << c.flags;
  }
  const struct {
    // The same text goes into both properties but is read differently: 15 is "all" for the handles
    // and "unlocked" for stretching. An empty or unknown text such as 7 falls back to "all" and
    // "locked".
    const wchar_t* value;
    const wchar_t* resize;
    const wchar_t* stretch;
  } properties[] = {{L"", L"all", L"locked"},
                    {L"5", L"none", L"fixed"},
                    {L"10", L"proportional", L"locked"},
                    {L"15", L"all", L"unlocked"},
                    {L"7", L"all", L"locked"}};
  for (const auto& c : properties) {
    kPvPlain shape;
    shape.SetProperty(116, c.value);
    shape.SetProperty(117, c.value);
    EXPECT_EQ(kShapeWriter::ResizeHandleTypeText(shape), c.resize) << c.value;
    EXPECT_EQ(kShapeWriter::StretchLimitsText(shape), c.stretch) << c.value;
  }
}

TEST(ShapeWriter, MetricKeysUseTheClassNameForTheBaseType) {
  // Called for its registration: without that row kPvBoxChild would not be keyed as "box".
  BoxWriter& boxWriter = LibraryBoxWriter();
  kPvPlain plain;
  std::vector<std::wstring> keys;
  // A writer whose type is the base's "shape" is keyed by the class name, while the box below is
  // keyed by its writer's type although its class is kPvBoxChild.
  plotvane::Qry_MetricKeys(plain, keys);
  EXPECT_EQ(keys, std::vector<std::wstring>{L"/*/kPvPlain"});

  kPvBoxChild box;
  OwnText(box, -240, false).SetText(L"A");
  keys.clear();
  plotvane::Qry_MetricKeys(box, keys);
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"/*/box", L"/*/text/content"}));
  (void)boxWriter;
}

TEST(ShapeWriter, SourceFileKeyFromTheFileNameStem) {
  const BoxWriter writer;
  const kShapeWriter base;
  // The part after the last dot is cut off, and without a dot there is no key. Spaces, dots and
  // punctuation are dropped from the rest, so " my pump .v1.svg" becomes mypumpv1. A stem left
  // empty gives no key, and a leading digit gets an underscore before it.
  const struct {
    const wchar_t* file;
    const wchar_t* key;  // empty: none
  } cases[] = {
      {L"Pump.svg", L"/*/box/sourcefile/Pump"},
      {L" my pump .v1.svg", L"/*/box/sourcefile/mypumpv1"},
      {L"noextension", L""},
      {L"  .svg", L""},
      {L"?!.svg", L""},
      {L"2019 plan.svg", L"/*/box/sourcefile/_2019plan"},
      {L"", L""},
  };
  for (const auto& c : cases) {
    kPvBox shape;
    shape.SetProperty(9, c.file);
    std::vector<std::wstring> keys;
    writer.AddSourceFileMetricKey(shape, keys);
    // An empty key stands for an empty list, not for a list holding one empty text.
    const std::vector<std::wstring> expected =
        *c.key != 0 ? std::vector<std::wstring>{c.key} : std::vector<std::wstring>{};
    EXPECT_EQ(keys, expected) << c.file;
  }
  // The type name, not the class name, even for the base.
  kPvPlain plain;
  plain.SetProperty(9, L"a.b");
  std::vector<std::wstring> keys;
  base.AddSourceFileMetricKey(plain, keys);
  EXPECT_EQ(keys, std::vector<std::wstring>{L"/*/shape/sourcefile/a"});
}

TEST(ShapeWriter, MetricsBroadcastThroughALayerCountsEachShape) {
  LibraryBoxWriter();
  kLayer layer(L"Symbols");
  layer.AddShape(std::make_unique<kPvBox>(), 0);
  auto withText = std::make_unique<kPvBox>();
  ksText& text = OwnText(*withText, -240, false);
  // The line break brings the multiline entry. The other box has no text, so the text counts rise
  // by one, not two.
  text.SetText(L"Line 1\r\nLine 2");
  text.SetTextColor(viColor(0x563412, 0));  // unnamed, "#123456"
  layer.AddShape(std::move(withText), 0);

  fw::XmlDocument metrics;
  // Starting with a count of 5 shows that counting adds to what the report holds: 5 + 1 = 6.
  ASSERT_TRUE(metrics.SetDoc(L"<report><text><content count=\"5\"/></text></report>"));
  kBroadcastResources payload(nullptr, nullptr);
  payload.outputXml = &metrics;
  plotvane::PrepareBroadcastPayload(payload);
  layer.Ntfy_broadcast(L"GET_SHAPE_METRICS", L"", &payload);

  // The broadcast counts both boxes and the layer itself. The colour's element starts with an
  // underscore because an XML name cannot begin with a digit or "#".
  const struct {
    const wchar_t* path;
    const wchar_t* count;
  } expected[] = {{L"/*/box", L"2"},
                  {L"/*/layer", L"1"},
                  {L"/*/text/content", L"6"},
                  {L"/*/text/multiline", L"1"},
                  {L"/*/text/color/_123456", L"1"}};
  for (const auto& e : expected) {
    // Each search starts at the top, so the rows need not follow the order of elements in the
    // report.
    metrics.ResetPos();
    ASSERT_TRUE(metrics.FindElem(e.path)) << e.path;
    EXPECT_EQ(metrics.GetAttrib(L"count"), e.count) << e.path;
  }
  // Without the library's extension the model ignores the command.
  kBroadcastResources bare(nullptr, nullptr);
  fw::XmlDocument untouched;
  ASSERT_TRUE(untouched.SetDoc(L"<report/>"));
  bare.outputXml = &untouched;
  layer.Ntfy_broadcast(L"GET_SHAPE_METRICS", L"", &bare);
  EXPECT_EQ(untouched.GetDoc().find(L"box"), std::wstring::npos);
}

TEST(ShapeWriter, DgmFixTextHeightTurnsOwnCharacterHeights) {
  // A negative height with its own font is scaled and turned positive: -200 x 1.25 gives 250.
  // Positive heights and inherited fonts stay as they are. Results are whole numbers: 102.5 is
  // expected as 102 and 121.8 as 122.
  const struct {
    std::int32_t height;
    bool ownFont;
    const wchar_t* factor;
    std::int32_t expected;
  } cases[] = {
      {-200, true, L"1.25", 250}, {200, true, L"1.25", 200}, {-200, false, L"1.25", -200},
      {-205, true, L"0.5", 102},  {-203, true, L"0.6", 122}, {0, true, L"2", 0},
  };
  for (const auto& c : cases) {
    kPvPlain shape;
    ksText& node = OwnText(shape, c.height, c.ownFont);
    kBroadcastResources payload(nullptr, nullptr);
    plotvane::PrepareBroadcastPayload(payload);
    shape.Ntfy_broadcast(L"DGM_FIX_TEXT_HEIGHT", c.factor, &payload);
    EXPECT_EQ(node.Font.height, c.expected) << c.height << L" x " << c.factor;
  }
}

TEST(ShapeWriter, ExtentGrowsByTheTextBoxTurnedAboutItsCentre) {
  BoxWriter& writer = LibraryBoxWriter();
  kLayer layer(L"Labels");
  // The layer's font carries the include bit and the shape's node below does not, so the effective
  // height is the layer's -300 and not the shape's -240.
  OwnText(layer, -300, true);
  kPvBox shape;
  kParentResources parents;
  parents.layer = &layer;
  parents.parents.push_back(&shape);

  // Without a text node the text box is never asked.
  writer.seenHeight = 0;
  EXPECT_EQ(plotvane::Qry_ExtentRect(shape, parents), shape.bound);
  // Still the 0 set above, so Qry_TextBox was not called. The reset is needed because the writer
  // is shared by the whole process.
  EXPECT_EQ(writer.seenHeight, 0);

  OwnText(shape, -240, false).SetText(L"Label");
  // The text box spans x 200 to 300 and y 40 to 60, with its centre at (250, 50). A quarter turn
  // makes it x 240 to 260 and y 0 to 100, so the union with the bound ends at 260. A half turn
  // maps the box onto itself and the right edge is 300 again.
  const struct {
    const char* name;
    bool hasBox;
    double angle;
    LRect expected;
  } cases[] = {
      {"no box", false, 0.0, {0, 100, 100, 0}},
      {"straight", true, 0.0, {0, 100, 300, 0}},
      {"quarter turn", true, std::numbers::pi / 2, {0, 100, 260, 0}},
      {"half turn", true, std::numbers::pi, {0, 100, 300, 0}},
  };
  for (const auto& c : cases) {
    writer.hasBox = c.hasBox;
    writer.angle = c.angle;
    EXPECT_EQ(plotvane::Qry_ExtentRect(shape, parents), c.expected) << c.name;
    // The effective style: the layer's font, the shape's own text.
    EXPECT_EQ(writer.seenHeight, -300) << c.name;
    EXPECT_EQ(writer.seenText, L"Label") << c.name;
  }
  // Puts the shared writer back so that later tests do not inherit the half turn.
  writer.hasBox = true;
  writer.angle = 0.0;
}

}  // namespace
}  // namespace plotvane_shape_writer_test
