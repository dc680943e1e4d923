// Placed symbols as SVG: the cluster's order and metadata, the core group's placement, the text
// member's label and the outside label (its fallback below, TxtMult, the upright correction of a
// nested symbol), the extents, writing twice, and the symbol operations other writers call.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>
#include <cwchar>

#include "SvgTree.h"
#include "SvgWriterFixture.h"
#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "model/shape/MultiShapeWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ColorText.h"
#include "plotvane/Conversion.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/ExportScope.h"
#include "plotvane/RSymbWriters.h"
#include "plotvane/SvgWriters.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/NavItem.h"
#include "shapes/symbols/RSymb.h"
#include "support/LogFonts.h"
#include "support/ObjectRecord.h"

namespace plotvane_rsymb_writer_test {
namespace {

using plotvane::kRSymbWriter;
using Tree = test::SvgTree;

constexpr double kPi = std::numbers::pi;
// The first g is the layer group that Scene writes into. The cluster is its direct child, so a
// nested cluster does not match. kMeta and kCore are built from this string and have to be defined
// after it.
const std::wstring kCluster = L"/g/g[@trv-agent='cluster']";
const std::wstring kMeta = kCluster + L"/metadata";
const std::wstring kCore = kCluster + L"/g[@trv-role='core']";

// A symbol of one 100 x 50 rectangle, or of the shapes given, centred on (0, 0).
std::unique_ptr<kRSymb> MakeSymbol(std::vector<std::unique_ptr<kShape>> shapes = {}) {
  if (shapes.empty()) shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50));
  return std::make_unique<kRSymb>(shapes);
}

void SetLabel(kShape& shape, const std::wstring& text) {
  ksText* node = shape.GetStyle().GetOrAddText(test::ArialFont(40), 1, 1);
  node->SetText(text);
  node->SetFont(test::ArialFont(40));
}

// A text member: a 60 x 20 rectangle marked "TxtPosn" 5.
std::unique_ptr<kShape> TextMember(std::uint32_t flags1 = 0, std::uint32_t flags5 = 0) {
  auto member = std::make_unique<kCfWrap>(SPoint(0, 0), 60, 20);
  // This mark makes the rectangle a text member. A kCfWrap without it is passed over, and so is a
  // marked line (see FindTextMemberPassesOverOtherClasses).
  member->SetProperty(kRSymb::kPropTextPosn, L"5");
  // Zero leaves the default flags. The tests use 0x10 in word 1 for text that does not turn, 0x20
  // for text that turns with the shape, and 4 in word 5 for the keep result of GetShapeTextBox.
  if (flags1 != 0) member->SetFlag(1, flags1, true);
  if (flags5 != 0) member->SetFlag(5, flags5, true);
  return member;
}

// Holds what a symbol is written with: conversion context, drawing and layer. The context's scope
// is the first member, so it opens before the drawing and the layer are built and closes after
// they are gone.
struct Scene {
  Scene() { plotvane::PrepareLibraryOnce(); }

  // The shape written under the chain's containers (outermost first), into a layer group.
  std::wstring Write(kShape& shape, LRect* grown = nullptr, std::vector<kShape*> outer = {}) {
    test::LayerWriter writer;
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    parents.parents = outer;
    parents.parents.push_back(&shape);
    // Extents go in and come out: the caller's rectangle is the starting value and gets the result
    // back. Without one, an empty rectangle is used and its growth dropped.
    LRect extents = grown != nullptr ? *grown : LRect{};
    plotvane::RenderSvg(shape, writer.context, parents, extents);
    // A writer that pushes nested shapes onto the chain has to pop them again; a longer chain
    // would give the next shape the wrong containers.
    EXPECT_EQ(parents.parents.size(), outer.size() + 1);
    if (grown != nullptr) *grown = extents;
    return writer.Finish();
  }

  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Scene", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 70)};
  kLayer layer{L"Symbols"};
};

// ---- The group ----

TEST(RSymbWriter, ClusterInOrderWithItsMetadata) {
  Scene scene;
  auto symbol = MakeSymbol();
  symbol->SetProperty(9, L"C:\\Symbols\\Car.sym");
  Tree tree(scene.Write(*symbol));
  EXPECT_EQ(tree.Children(kCluster), (std::vector<std::wstring>{L"metadata", L"g:core"}));
  EXPECT_EQ(tree.At(kMeta, L"nversion"), L"1");
  // "(none)" is what the tree returns for an attribute that is not there. This line asks just that
  // a source is written, while the align and class lines below ask that the attribute is left out,
  // not written empty.
  EXPECT_NE(tree.At(kMeta, L"ssource"), L"(none)");
  EXPECT_EQ(tree.At(kMeta, L"ntxtPosition"), L"0");
  EXPECT_EQ(tree.At(kMeta, L"sresizeHandleType"), L"all");
  EXPECT_EQ(tree.At(kMeta, L"bshowResizeHandles"), L"false");
  EXPECT_EQ(tree.At(kMeta, L"ssymbolAlign"), L"(none)");
  EXPECT_EQ(tree.At(kMeta, L"ssymbolClass"), L"(none)");
  // Centred upright: no placement.
  EXPECT_EQ(tree.At(kCore, L"transform"), L"(none)");
  EXPECT_EQ(tree.Children(kCore).size(), 1u);
  EXPECT_EQ(plotvane::Qry_SvgType(*symbol), L"rectangularsymbol");
  EXPECT_EQ(plotvane::Qry_SvgVersion(*symbol), 1);
}

TEST(RSymbWriter, IconAndNavigatorItemTakeTheSymbolWriter) {
  Scene scene;
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50));
  kIcon icon(shapes);
  EXPECT_EQ(plotvane::Qry_SvgType(icon), L"rectangularsymbol");
  Tree tree(scene.Write(icon));
  EXPECT_EQ(tree.At(kCore, L"trv-role"), L"core");
  kNavItem item;
  EXPECT_EQ(plotvane::Qry_SvgType(item), L"rectangularsymbol");
}

TEST(RSymbWriter, Placement) {
  // The matrix lists cosine, sine, minus sine, cosine, then the move. The sine of the double
  // nearest to pi is 1.22465e-16 and is written as it is, not rounded to 0.
  const struct {
    const char* name;
    std::int32_t dx;
    std::int32_t dy;
    double turn;
    const wchar_t* transform;
  } cases[] = {
      {"moved", 100, 50, 0.0, L"matrix(1,0,0,1,100,50)"},
      {"turned by pi", 0, 0, kPi, L"matrix(-1,1.22465e-16,-1.22465e-16,-1,0,0)"},
      {"turned by pi and moved", 300, -200, kPi,
       L"matrix(-1,1.22465e-16,-1.22465e-16,-1,300,-200)"},
  };
  // The path of an unmoved symbol. In the cases below the member has to have this same path, so
  // move and turn stand in the core's transform alone.
  std::wstring upright;
  {
    Scene scene;
    auto symbol = MakeSymbol();
    Tree tree(scene.Write(*symbol));
    upright = tree.At(kCore + L"/*", L"d");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto symbol = MakeSymbol();
    // Turned while still centred on (0, 0), then moved. In the other order the turn would carry
    // the centre around the origin, and the last two matrix numbers would not be dx and dy.
    if (c.turn != 0.0) symbol->RotateAbout(c.turn, SPoint(0, 0));
    symbol->Offset(c.dx, c.dy);
    Tree tree(scene.Write(*symbol));
    EXPECT_EQ(tree.At(kCore, L"transform"), c.transform);
    // The member is written about the origin, upright.
    EXPECT_EQ(tree.At(kCore + L"/*", L"d"), upright);
  }
}

// ---- Metadata ----

TEST(RSymbWriter, ResizeHandleType) {
  // Property 116 picks the type: "5" gives none, "10" proportional, an empty or other value all.
  // The flag set below governs bshowResizeHandles by itself, which is true even where the type is
  // none.
  const struct {
    const wchar_t* value;
    const wchar_t* written;
  } cases[] = {{L"5", L"none"}, {L"10", L"proportional"}, {L"", L"all"}, {L"7", L"all"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "value '" << std::string(c.value, c.value + wcslen(c.value)) << "'");
    Scene scene;
    auto symbol = MakeSymbol();
    symbol->SetProperty(116, c.value);
    symbol->SetFlag(1, 0x80000, true);
    Tree tree(scene.Write(*symbol));
    EXPECT_EQ(tree.At(kMeta, L"sresizeHandleType"), c.written);
    EXPECT_EQ(tree.At(kMeta, L"bshowResizeHandles"), L"true");
  }
}

TEST(RSymbWriter, ClassAndSubclass) {
  // Computed with the writer's own colour conversion, so the test pins which colour is taken from
  // the property, not how SVG spells it.
  const std::wstring painted = plotvane::viColorWriter::ToSvgColor(viColor(255, 50));
  // Class and subclass are written in lower case. For a unit, "over" becomes "bottom" and the fill
  // before the comma is painted: "255|50,7" gives 255|50, while ",3" has nothing there and paints
  // nothing. The class "Person" keeps its own subclass and ignores the fill. Without a class the
  // subclass is not written either.
  const struct {
    const char* name;
    const wchar_t* cls;
    const wchar_t* sub;
    const wchar_t* fill;
    const wchar_t* symbolClass;
    const wchar_t* dropTarget;
    const wchar_t* subClass;
    std::wstring fillPainted;
  } cases[] = {
      {"unit in capitals", L"UNIT", L"", L"", L"unit", L"labelunit", L"(none)", L"(none)"},
      {"over is bottom, painted", L"Unit", L"Over", L"255|50,7", L"unit", L"labelunit", L"bottom",
       painted},
      {"bottom without fill", L"Unit", L"OVER", L",3", L"unit", L"labelunit", L"bottom", L"(none)"},
      {"other class", L"Person", L"Walker", L"255|50", L"person", L"(none)", L"walker", L"(none)"},
      {"subclass without class", L"", L"Over", L"255|50", L"(none)", L"(none)", L"(none)",
       L"(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto symbol = MakeSymbol();
    symbol->SetProperty(kShape::kPropClass, c.cls);
    symbol->SetProperty(kShape::kPropSubclass, c.sub);
    symbol->SetProperty(kRSymb::kPropUnitFill, c.fill);
    Tree tree(scene.Write(*symbol));
    EXPECT_EQ(tree.At(kMeta, L"ssymbolClass"), c.symbolClass);
    EXPECT_EQ(tree.At(kMeta, L"sdropTarget"), c.dropTarget);
    EXPECT_EQ(tree.At(kMeta, L"ssymbolSubClass"), c.subClass);
    EXPECT_EQ(tree.At(kMeta, L"sfillPainted"), c.fillPainted);
  }
}

TEST(RSymbWriter, Alignment) {
  // The street flag wins over the wall text, so with both set there is no align info. The extra
  // rotation needs the street flag and a layer named "symbol" in any case: "SYMBOL" passes,
  // "Symbols" does not, and a wall symbol on "Symbol" gets none although the property is set.
  const struct {
    const char* name;
    bool street;
    const wchar_t* wall;
    const wchar_t* layer;
    const wchar_t* align;
    const wchar_t* info;
    const wchar_t* extra;
  } cases[] = {
      {"free", false, L"", L"Symbols", L"(none)", L"(none)", L"(none)"},
      {"street", true, L"", L"Symbols", L"street", L"(none)", L"(none)"},
      {"street on the symbol layer", true, L"", L"SYMBOL", L"street", L"(none)", L"90"},
      {"street wins over wall", true, L"North", L"Symbols", L"street", L"(none)", L"(none)"},
      {"wall", false, L"North wall", L"Symbol", L"wall", L"North wall", L"(none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.layer.SetName(c.layer);
    auto symbol = MakeSymbol();
    symbol->SetFlag(1, 0x4, c.street);
    symbol->SetProperty(13, c.wall);
    symbol->SetProperty(kRSymb::kPropRotateExtra, L"90");
    Tree tree(scene.Write(*symbol));
    EXPECT_EQ(tree.At(kMeta, L"ssymbolAlign"), c.align);
    EXPECT_EQ(tree.At(kMeta, L"ssymbolAlignInfo"), c.info);
    EXPECT_EQ(tree.At(kMeta, L"nrotateExtra"), c.extra);
  }
}

// ---- Labels ----

TEST(RSymbWriter, LabelPlaces) {
  // The label goes inside the core when the position asks for it and there is a text member,
  // otherwise outside. With TxtMult set, the outside label is left out.
  const struct {
    const char* name;
    std::uint8_t position;
    bool textMember;
    const wchar_t* multiple;
    bool outside;
    bool inside;
  } cases[] = {
      {"above", kRSymb::kTextTop, false, L"", true, false},
      {"with the shape", kRSymb::kTextVehicle, true, L"", false, true},
      {"with the shape, no text member: below", kRSymb::kTextVehicle, false, L"", true, false},
      {"TxtMult set: no outside label", kRSymb::kTextTop, false, L"TextList", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50));
    if (c.textMember) shapes.push_back(TextMember());
    auto symbol = MakeSymbol(std::move(shapes));
    symbol->SetProperty(kRSymb::kPropTextMult, c.multiple);
    SetLabel(*symbol, L"Car 1");
    symbol->SetTextPosition(c.position);
    Tree tree(scene.Write(*symbol));
    const std::wstring outside = kCluster + L"/g[@trv-agent='text']";
    const std::wstring inside = kCore + L"/g[@trv-agent='text']";
    EXPECT_EQ(tree.At(outside, L"trv-agent") == L"text", c.outside);
    EXPECT_EQ(tree.At(inside, L"trv-agent") == L"text", c.inside);
    // Metadata and model keep the position asked for, even where the label fell back to below for
    // want of a text member.
    EXPECT_EQ(tree.Int(kMeta, L"ntxtPosition"), c.position);
    EXPECT_EQ(symbol->TextPosition(), c.position);
  }
}

TEST(RSymbWriter, LabelLayouts) {
  // Both symbols have a text member; the position alone chooses the layout. The label holds a
  // backslash and an n as two characters. In the text member they become a line break, outside
  // they are written as they stand, on one line.
  const struct {
    const char* name;
    std::uint8_t position;
    const wchar_t* group;
    const wchar_t* autoSize;
    const wchar_t* autoWrap;
    const wchar_t* rule;
    const wchar_t* text;
  } cases[] = {
      {"text member: shrunk, wrapped, its rule, line breaks", kRSymb::kTextVehicle,
       L"/g[@trv-role='core']/g[@trv-agent='text']", L"shrink", L"true", L"noInvert", L"Car\n1"},
      {"outside: as it is, one line, no rule", kRSymb::kTextTop, L"/g[@trv-agent='text']", L"no",
       L"false", L"(none)", L"Car\\n1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50));
    shapes.push_back(TextMember());
    auto symbol = MakeSymbol(std::move(shapes));
    SetLabel(*symbol, L"Car\\n1");
    symbol->SetTextPosition(c.position);
    Tree tree(scene.Write(*symbol));
    const std::wstring meta = kCluster + c.group + L"/metadata";
    EXPECT_EQ(tree.At(meta, L"stxtAutoSize"), c.autoSize);
    EXPECT_EQ(tree.At(meta, L"bautoWrap"), c.autoWrap);
    EXPECT_EQ(tree.At(meta, L"stxtRotRule"), c.rule);
    EXPECT_EQ(tree.At(meta, L"stext"), c.text);
    // The model keeps its text.
    EXPECT_EQ(symbol->LabelText(), L"Car\\n1");
  }
}

TEST(RSymbWriter, WithoutTextMemberTheLabelIsBelow) {
  Scene scene;
  auto below = MakeSymbol();
  SetLabel(*below, L"Car 1");
  below->SetTextPosition(kRSymb::kTextBottom);
  auto vehicle = MakeSymbol();
  SetLabel(*vehicle, L"Car 1");
  vehicle->SetTextPosition(kRSymb::kTextVehicle);
  const std::wstring text = kCluster + L"/g[@trv-agent='text']";
  Tree a(scene.Write(*below));
  Tree b(scene.Write(*vehicle));
  EXPECT_EQ(a.Children(text), b.Children(text));
  EXPECT_EQ(a.At(text + L"/text", L"y"), b.At(text + L"/text", L"y"));
  EXPECT_EQ(a.At(text + L"/text", L"x"), b.At(text + L"/text", L"x"));
}

TEST(RSymbWriter, NestedLabelInASymbolTurnedByPiReadsUpright) {
  const auto write = [](double turn) {
    Scene scene;
    // The inner symbol keeps its default text position, which writes its label outside its own
    // core but inside the outer one. The outer core's transform therefore turns the label too.
    auto inner = MakeSymbol();
    SetLabel(*inner, L"Inner");
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::move(inner));
    auto outer = MakeSymbol(std::move(shapes));
    if (turn != 0.0) outer->RotateAbout(turn, SPoint(0, 0));
    return scene.Write(*outer);
  };
  const std::wstring nested = kCore + L"/g[@trv-agent='cluster']/g[@trv-agent='text']";
  Tree upright(write(0.0));
  Tree turned(write(kPi));
  ASSERT_EQ(upright.At(nested, L"trv-agent"), L"text");
  ASSERT_EQ(turned.At(nested, L"trv-agent"), L"text");
  // Upright: no turn of its own. Under the half turn of the outer core: turned back by pi.
  EXPECT_EQ(upright.At(nested, L"transform"), L"scale(1,-1)");
  // The label's half turn and that of the outer core add up to a full turn, so the text reads
  // upright.
  EXPECT_EQ(turned.At(nested, L"transform"), L"scale(1,-1), rotate(180.00)");
}

// ---- Extents ----

TEST(RSymbWriter, Extents) {
  Scene scene;
  auto symbol = MakeSymbol();
  symbol->Offset(1000, 0);
  // After the move the frame spans 949 to 1051 across and -26 to 26 up: the 100 x 50 rectangle
  // with one unit around it.
  const LRect frame = symbol->Frame().Qry_BoundRect();

  LRect alone;
  (void)scene.Write(*symbol, &alone);
  EXPECT_EQ(alone, frame);

  kMultiShapeWrap repeater;
  kCfWrap container(SPoint(0, 0), 10, 10);
  // A symbol inside a container leaves the extents alone, except here where its nearest container
  // is a repeater. The last case is as deep as the repeater's, so depth is not what counts.
  const struct {
    const char* name;
    std::vector<kShape*> outer;
    bool grows;
  } cases[] = {
      {"inside one container", {&container}, false},
      {"inside a shape repeater", {&container, &repeater}, true},
      {"inside another container", {&container, &container}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LRect extents{0, 10, 10, 0};
    (void)scene.Write(*symbol, &extents, c.outer);
    if (c.grows) {
      // The union of both: left 0 from the starting rectangle; top 26, right 1051 and bottom -26
      // from the frame.
      EXPECT_EQ(extents, (LRect{0, frame.top, frame.right, frame.bottom}));
    } else {
      EXPECT_EQ(extents, (LRect{0, 10, 10, 0}));
    }
  }
}

// ---- Writing twice ----

TEST(RSymbWriter, WritingTwiceGivesTheSameSvgAndKeepsTheRecord) {
  const struct {
    const char* name;
    double turn;
    std::uint8_t position;
    bool gradient = false;
    std::uint16_t blend = ksFill::kBlendRadial;
  } cases[] = {
      {"turned, labelled below", 0.7, kRSymb::kTextBottom},
      {"turned, text position 4 without a text member", 2.5, kRSymb::kTextVehicle},
      {"moved, upright", 0.0, kRSymb::kTextRight},
      {"turned half over, label left, radial gradient", 2.0, kRSymb::kTextLeft, true},
      {"turned, linear gradient", 1.2, kRSymb::kTextTop, true, ksFill::kBlendLinear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto symbol = MakeSymbol();
    SetLabel(*symbol, L"Car 1");
    symbol->SetTextPosition(c.position);
    if (c.gradient) {
      symbol->GetStyle().SetFillRgb(0xFF0000, c.blend, 0);
      symbol->GetStyle().Qry_Fill()->SetGradient(viColor(0xFF0000, 0), viColor(0xFFFFFF, 0), 0.3,
                                                 0.2, 0.4);
    }
    if (c.turn != 0.0) symbol->RotateAbout(c.turn, SPoint(0, 0));
    symbol->Offset(400, -300);
    // Rebuilt as a loaded symbol is (a turn frames a radial gradient's copies before it moves
    // the focus).
    symbol->Recalc();
    // Taken after the turn, the move and the rebuild, so a later difference comes from writing.
    // Whatever the writer changes in the symbol on its way has to be put back for the records to
    // match.
    const std::vector<std::uint8_t> before = test::WriteObjectRecord(*symbol);
    const LRect frame = symbol->Frame().Qry_BoundRect();
    const std::wstring first = scene.Write(*symbol);
    const std::wstring second = scene.Write(*symbol);
    EXPECT_EQ(first, second);
    EXPECT_EQ(test::WriteObjectRecord(*symbol), before);
    EXPECT_EQ(symbol->Frame().Qry_BoundRect(), frame);
    EXPECT_EQ(symbol->Qry_Property(plotvane::kPropWriteRotation), L"");
    EXPECT_EQ(symbol->TextPosition(), c.position);
  }
}

// A drawing of turned, labelled and vehicle symbols (one nested) converted twice.
TEST(RSymbWriter, ConvertingTwiceGivesTheSameSvgAndKeepsTheRecords) {
  plotvane::PrepareLibraryOnce();
  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kWrkBk workbook;
  // On the standard scale already. The first prepare pass would rescale a drawing on another
  // scale, and the records taken before it could not match.
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  kLayer* layer = drawing.AddLayer(L"Symbols");
  // Turns at the origin before moving, so x and 500 are the final centre. The symbol is moved into
  // the layer at the end, so later checks reach it through the layer's members.
  const auto add = [&](std::unique_ptr<kRSymb> symbol, double turn, std::int32_t x,
                       std::uint8_t position) {
    SetLabel(*symbol, L"Label");
    symbol->SetTextPosition(position);
    if (turn != 0.0) symbol->RotateAbout(turn, SPoint(0, 0));
    symbol->Offset(x, 500);
    layer->AddShape(std::move(symbol), 0);
  };
  add(MakeSymbol(), 0.8, 0, kRSymb::kTextRight);
  add(MakeSymbol(), 2.4, 1000, kRSymb::kTextVehicle);
  {
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50));
    shapes.push_back(TextMember());
    add(MakeSymbol(std::move(shapes)), 3.5, 2000, kRSymb::kTextVehicle);
  }
  {
    auto inner = MakeSymbol();
    SetLabel(*inner, L"Inner");
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::move(inner));
    add(MakeSymbol(std::move(shapes)), kPi, 3000, kRSymb::kTextTop);
  }
  std::vector<std::vector<std::uint8_t>> records;
  for (const auto& member : layer->Manager().Members()) {
    records.push_back(test::WriteObjectRecord(*member));
  }
  // Options, payload, markup and parents are new for each conversion. The drawing, the workbook
  // and the conversion context are shared, so a difference in the second result points to state
  // left in them.
  const auto convert = [&] {
    plotvane::SvgOptions options = plotvane::ExportOptions(false);
    kBroadcastResources payload(nullptr, nullptr);
    payload.document = DocumentRef::Other(&workbook);
    payload.workbook = &workbook;
    plotvane::PrepareSvgRender(drawing, payload, options);
    fw::XmlDocument markup;
    plotvane::SvgWriteContext context(markup, options);
    kParentResources parents;
    parents.document = DocumentRef::Other(&workbook);
    parents.workbook = &workbook;
    parents.drawing = &drawing;
    plotvane::RenderSvgDocument(drawing, context, parents);
    return markup.GetDoc();
  };
  const std::wstring first = convert();
  // Makes sure that symbols were written at all, since two empty results would also be equal.
  EXPECT_NE(first.find(L"trv-agent=\"cluster\""), std::wstring::npos) << first;
  EXPECT_EQ(convert(), first);
  std::size_t index = 0;
  kLayer* written = drawing.FindLayerByName(L"Symbols");
  ASSERT_NE(written, nullptr);
  for (const auto& member : written->Manager().Members()) {
    SCOPED_TRACE(testing::Message() << "symbol " << index);
    ASSERT_LT(index, records.size());
    EXPECT_EQ(test::WriteObjectRecord(*member), records[index++]);
  }
  // Fails if a conversion dropped symbols from the layer, which the loop alone would not notice.
  EXPECT_EQ(index, records.size());
}

// ---- Operations ----

TEST(RSymbWriter, FindTextMemberPassesOverOtherClasses) {
  // The line has the mark but not the class, the first rectangle the class but not the mark;
  // neither counts. Of two text members the first in order is returned.
  kShapeColl members;
  auto line = std::make_unique<kLnWrap>(std::make_unique<olLn>(SPoint(0, 0), SPoint(10, 10)));
  line->SetProperty(kRSymb::kPropTextPosn, L"5");
  members.AddTail(std::move(line));
  members.AddTail(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10));
  EXPECT_EQ(kRSymbWriter::FindTextMember(members), nullptr);
  auto text = TextMember();
  const kShape* expected = text.get();
  members.AddTail(std::move(text));
  members.AddTail(TextMember());
  EXPECT_EQ(kRSymbWriter::FindTextMember(members), expected);
}

TEST(RSymbWriter, ShapeTextBoxAndAngle) {
  // The angle goes in as the symbol's turn and comes back as the turn for the text. Without flags
  // it corrects text that would be upside down: pi gives pi, 1.0 gives 0. With 0x10 it cancels the
  // turn, so 1.0 becomes a full turn less 1.0. With 0x20 even pi gives 0.
  const struct {
    const char* name;
    std::uint32_t flags1;
    std::uint32_t flags5;
    double angle;
    double expected;
  } cases[] = {
      {"upright stays", 0, 0, 0.0, 0.0},
      {"upside down turns", 0, 0, kPi, kPi},
      {"readable is upright", 0, 0, 1.0, 0.0},
      {"no rotate turns back", 0x10, 0, 1.0, 6.28318531 - 1.0},
      {"any turn is upright", 0x20, 4, kPi, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kShapeColl members;
    members.AddTail(TextMember(c.flags1, c.flags5));
    kRSymb symbol;
    LRect box;
    double angle = c.angle;
    bool keep = false;
    ASSERT_TRUE(kRSymbWriter::GetShapeTextBox(symbol, members, box, angle, keep));
    EXPECT_EQ(box, (LRect{-30, 10, 30, -10}));
    // The full turn in the table is 6.28318531, about 2.8e-9 above two pi. That is more than the
    // tolerance here, so 2 * kPi could not stand in for it.
    EXPECT_NEAR(angle, c.expected, 1e-9);
    EXPECT_EQ(keep, c.flags5 != 0);
  }
  kShapeColl none;
  kRSymb symbol;
  LRect box;
  double angle = 0.0;
  bool keep = false;
  EXPECT_FALSE(kRSymbWriter::GetShapeTextBox(symbol, none, box, angle, keep));
}

TEST(RSymbWriter, OutsideTextBox) {
  ksText style(test::ArialFont(100), 1, 1);
  style.SetFont(test::ArialFont(100));
  style.TheText = L"A";
  style.MarginPts = 0;
  // The box has the frame's size of 102 x 52. Above, it starts at 50, which is 24 over the frame's
  // top edge at 26, and a margin of 3 moves it up by 16. Right and left keep the box 102 wide and
  // put the quarter turn in the angle. The place follows the symbol's turn: above, turned by pi,
  // is below.
  const struct {
    const char* name;
    std::uint8_t position;
    std::int16_t margin;
    LRect box;
    double angle;
    double turn = 0.0;
  } cases[] = {
      {"above", 0, 0, {-51, 102, 51, 50}, 0.0},
      {"right", 1, 0, {50, 26, 152, -26}, 4.71238898038469},
      {"below, upright", 2, 0, {-51, -50, 51, -102}, 0.0},
      {"left", 3, 0, {-152, 26, -50, -26}, 1.5707963267948966},
      {"above with margins", 0, 3, {-51, 118, 51, 66}, 0.0},
      {"above, turned by pi: below and upright", 0, 0, {-51, -50, 51, -102}, 0.0, kPi},
      {"right, turned below half a degree: an upright frame",
       1,
       0,
       {50, 26, 152, -26},
       4.71238898038469,
       0.001},
  };
  // The frame of the 100 x 50 rectangle is 102 x 52 about (0, 0); no line weight.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = MakeSymbol();
    // 0.001 is about 0.06 degrees, under the half degree that counts as a turn, so that case gets
    // the same box as an unturned symbol.
    if (c.turn != 0.0) symbol->RotateAbout(c.turn, SPoint(0, 0));
    style.MarginPts = c.margin;
    symbol->SetTextPosition(c.position);
    LRect box;
    double angle = 0.0;
    ASSERT_TRUE(kRSymbWriter::GetOutsideTextBox(*symbol, style, box, angle));
    EXPECT_EQ(box, c.box);
    EXPECT_NEAR(angle, c.angle, 1e-9);
  }
  auto symbol = MakeSymbol();
  symbol->SetTextPosition(kRSymb::kTextVehicle);
  LRect box;
  double angle = 0.0;
  EXPECT_FALSE(kRSymbWriter::GetOutsideTextBox(*symbol, style, box, angle));
  // Back to a position that has a box, so the failure below comes from the empty text alone.
  symbol->SetTextPosition(0);
  style.TheText.clear();
  EXPECT_FALSE(kRSymbWriter::GetOutsideTextBox(*symbol, style, box, angle));
}

TEST(RSymbWriter, TextRotationRule) {
  // The names of the rules behind the angles in ShapeTextBoxAndAngle: 0x10 is noRotate, 0x20
  // withShape, neither noInvert. Without a text member the answer is withShape.
  const struct {
    const char* name;
    bool member;
    std::uint32_t flags1;
    const wchar_t* rule;
  } cases[] = {
      {"no text member", false, 0, L"withShape"},
      {"never turned", true, 0x10, L"noRotate"},
      {"kept readable", true, 0, L"noInvert"},
      {"turns with the shape", true, 0x20, L"withShape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50));
    if (c.member) shapes.push_back(TextMember(c.flags1));
    auto symbol = MakeSymbol(std::move(shapes));
    EXPECT_EQ(kRSymbWriter::TextRotationRule(*symbol), c.rule);
  }
}

TEST(RSymbWriter, StoreRealSize) {
  // Stored in metres: the area, then the line weight twice. At 10 units per metre the 102 x 52
  // frame is 10.2 x 5.2 = 53.04 square metres and the weight of 20 is 2. At 10 units per
  // centimetre the same figures are square centimetres and centimetres, thus 0.005304 and 0.02. An
  // unset weight is stored as 0.
  const struct {
    const char* name;
    kScale scale;
    bool weight;
    const wchar_t* stored;
  } cases[] = {
      {"metres", kScale(kScale::kPaperInch, kScale::kRealMetre, 1.0, 10), true,
       L"53.040000,2.000000,2.000000"},
      {"metres, weight not set", kScale(kScale::kPaperInch, kScale::kRealMetre, 1.0, 10), false,
       L"53.040000,0.000000,0.000000"},
      {"centimetres", kScale(kScale::kPaperInch, kScale::kRealCentimetre, 1.0, 10), true,
       L"0.005304,0.020000,0.020000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = MakeSymbol();
    if (c.weight) symbol->GetStyle().SetLineWeight(20);
    kRSymbWriter::StoreRealSize(*symbol, c.scale);
    EXPECT_EQ(symbol->Qry_Property(kRSymb::kPropLineWidthMemory), c.stored);
  }
}

TEST(RSymbWriter, MetricKeys) {
  auto symbol = MakeSymbol();
  std::vector<std::wstring> keys;
  plotvane::Qry_MetricKeys(*symbol, keys);
  EXPECT_EQ(keys, std::vector<std::wstring>{L"/*/rectangularsymbol"});
  // The leading blank and the extension are dropped and the dot that remains is removed, so "
  // Car.2.sym" gives Car2. This key depends on property 9 and the content key on a label; without
  // them the type key stands alone.
  symbol->SetProperty(9, L" Car.2.sym");
  SetLabel(*symbol, L"Car 1");
  keys.clear();
  plotvane::Qry_MetricKeys(*symbol, keys);
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"/*/rectangularsymbol",
                                             L"/*/rectangularsymbol/sourcefile/Car2",
                                             L"/*/text/content"}));
}

TEST(RSymbWriter, MetricsBroadcastCountsTheSymbolNotItsMembers) {
  Scene scene;
  auto symbol = MakeSymbol();
  fw::XmlDocument metrics;
  ASSERT_TRUE(metrics.SetDoc(L"<report/>"));
  kBroadcastResources payload(nullptr, nullptr);
  payload.outputXml = &metrics;
  plotvane::PrepareBroadcastPayload(payload);
  symbol->Ntfy_broadcast(L"GET_SHAPE_METRICS", L"", &payload);
  metrics.ResetPos();
  ASSERT_TRUE(metrics.FindElem(L"/*/rectangularsymbol"));
  EXPECT_EQ(metrics.GetAttrib(L"count"), L"1");
  // Neither the members nor their display copies are counted.
  std::vector<std::wstring> memberKeys;
  // The key is asked from the member itself and has to differ from the symbol's; otherwise the
  // search for it below would prove nothing.
  plotvane::Qry_MetricKeys(*symbol->Members().Members().front(), memberKeys);
  ASSERT_FALSE(memberKeys.empty());
  ASSERT_NE(memberKeys.front(), L"/*/rectangularsymbol");
  metrics.ResetPos();
  EXPECT_FALSE(metrics.FindElem(memberKeys.front())) << memberKeys.front();
  // Other broadcasts reach the members: the text height fix scales a member's own font.
  auto member = std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10);
  ksText* own = member->GetStyle().GetOrAddText(test::ArialFont(-100), 1, 1);
  own->SetFont(test::ArialFont(-100));
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::move(member));
  auto holder = MakeSymbol(std::move(shapes));
  holder->Ntfy_broadcast(L"DGM_FIX_TEXT_HEIGHT", L"2", &payload);
  // The factor is the broadcast's text "2": 100 becomes 200, and the negative height comes out
  // positive.
  EXPECT_EQ(holder->Members().Members().front()->GetStyle().Qry_Text()->Font.height, 200);
}

}  // namespace
}  // namespace plotvane_rsymb_writer_test
