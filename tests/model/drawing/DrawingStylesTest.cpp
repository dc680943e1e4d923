// The drawing's effective style queries: the nearest level that sets an attribute with the
// inherited flag, the merged text style, texts and properties at a path, and the selection
// summary of the attribute bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/LogFont.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace model_drawing_drawing_styles_test {
namespace {

using Attrs = kDrawing::SelectionAttributes;

// Builds a chain of drawing, layer and shape, gives styles to chosen levels and checks what the
// drawing answers for a path of ids. The fixture holds one drawing with one layer, and its helpers
// add shapes and text nodes there. The two tests that run through tables of attributes build a new
// drawing for each case, so a value set by one case cannot reach the next. The single attribute
// queries report through an inherited flag whether the value came from outside the addressed
// level; the selection query sums up several shapes in two bit masks.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
// Red is the low byte and blue the third, as in a Windows COLORREF, so kRed is 255 and kBlue
// 16711680.
constexpr std::int32_t kBlue = 0xFF0000;

class DrawingStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    layer_ = drawing_.AddLayer(std::wstring(L"Main"));
    // A fatal failure in SetUp keeps the test body from running, so the tests use layer_ without
    // checking it.
    ASSERT_NE(layer_, nullptr);
  }

  // A rectangle on the layer; answers its path.
  ShapeIdPath AddShape() {
    const std::int32_t id = layer_->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50), 0);
    // Ids run from the outside in. The drawing has no id in the path, which is why the empty path
    // addresses the drawing itself.
    return {layer_->GetId(), id};
  }
  // The path must name an existing shape. The check is an EXPECT because the ASSERT macros return
  // without a value and so cannot stand in a function that answers a reference.
  kShape& ShapeAt(const ShapeIdPath& path) {
    kShape* shape = drawing_.Qry_ChildByIdPath(path, 0, static_cast<int>(path.size()));
    EXPECT_NE(shape, nullptr);
    return *shape;
  }
  // Inserts a text node into the chain and answers it.
  static ksText& AddText(kShape& shape) {
    // The chain owns the node, so the reference is good only while the chain keeps it. Drawings
    // and layers are passed here too, as they are shapes with a style of their own.
    return static_cast<ksText&>(*shape.GetStyle().InsertNext(std::make_unique<ksText>()));
  }

  kDrawing drawing_;
  // Points into drawing_, which holds the layer.
  kLayer* layer_ = nullptr;
};

// ---- Single attributes ----

// One attribute: a setter giving a level the n-th sample value, and the query answering the
// value (encoded as a number) with the inherited flag.
struct AttributeCase {
  const char* name;
  std::function<void(kStyle&, int)> set;
  // The last parameter receives the inherited flag: 1 when the value comes from a level outside
  // the path's end, 0 when that level sets it itself.
  std::function<std::int64_t(kDrawing&, const ShapeIdPath&, int&)> query;
  std::function<std::int64_t(int)> sample;  // value stored by set(style, n)
  // The encoded answer when no level sets the attribute.
  std::int64_t fallback;
  // Whether a value from an outer level carries flag bit 0 (encoded above bit 32).
  bool marksInherited = false;
};

// Packs Color into the low 32 bits and Flags above them, so one number compares both: red with
// flag 1 gives 0x1000000FF. The cast to unsigned stops a negative Color from spreading its sign
// into the flag bits.
std::int64_t Encode(const viColor& color) {
  return static_cast<std::int64_t>(static_cast<std::uint32_t>(color.Color)) |
         (static_cast<std::int64_t>(color.Flags) << 32);
}

// For each attribute the samples 0, 1 and 2 differ from one another and from the fallback, so an
// answer taken from the wrong level shows as a wrong number. Line widths, for example, are 10, 20
// and 30 against a fallback of 0.
std::vector<AttributeCase> AttributeCases() {
  // The lambdas that use this array capture it by value, since they are called after this function
  // has returned.
  const std::int32_t colors[] = {kRed, kGreen, kBlue};
  return {
      {"line colour", [=](kStyle& s, int n) { s.SetLineColorRgb(colors[n], 0); },
       [](kDrawing& d, const ShapeIdPath& p, int& i) {
         return Encode(d.Qry_EffectiveLineColor(p, i));
       },
       [=](int n) { return std::int64_t{colors[n]}; }, 0},
      {"line pattern",
       [](kStyle& s, int n) { s.SetLinePattern(static_cast<std::uint16_t>(n + 2)); },
       [](kDrawing& d, const ShapeIdPath& p, int& i) {
         return std::int64_t{d.Qry_EffectiveLinePattern(p, i)};
       },
       [](int n) { return std::int64_t{n + 2}; }, 0},
      {"line width", [](kStyle& s, int n) { s.SetLineWeight(10 * (n + 1)); },
       [](kDrawing& d, const ShapeIdPath& p, int& i) {
         return std::int64_t{d.Qry_EffectiveLineWidth(p, i)};
       },
       [](int n) { return std::int64_t{10 * (n + 1)}; }, 0},
      {"fill colour", [=](kStyle& s, int n) { s.SetFillRgb(colors[n], 1, 0); },
       [](kDrawing& d, const ShapeIdPath& p, int& i) {
         return Encode(d.Qry_EffectiveFillColor(p, i));
       },
       [=](int n) { return std::int64_t{colors[n]}; }, 0xFFFFFF, true},
      {"fill pattern",
       [](kStyle& s, int n) { s.SetFillRgb(kRed, static_cast<std::uint16_t>(n + 2), 0); },
       [](kDrawing& d, const ShapeIdPath& p, int& i) {
         // The colour is red at every level here, so only the pattern tells the levels apart.
         return std::int64_t{d.Qry_EffectiveFillPattern(p, i)};
       },
       [](int n) { return std::int64_t{n + 2}; }, 1},
      {"font height",
       [](kStyle& s, int n) {
         fw::LogFont font;
         InitDefaultLogFont(font);
         font.height = -100 * (n + 1);
         // The font lives in a text node of the chain, which is added when missing. SetFont also
         // marks the font as set; a height written straight into Font would be passed over by the
         // query.
         s.GetOrAddText(font, 0, 0)->SetFont(font);
       },
       [](kDrawing& d, const ShapeIdPath& p, int& i) {
         return std::int64_t{d.Qry_EffectiveFont(p, i).height};
       },
       [](int n) { return std::int64_t{-100 * (n + 1)}; }, -240},
  };
}

// Values are set from the outside in on one drawing, so each new value has to displace the answer
// before it. Setting the shape first would hide the outer levels from the later steps.
TEST_F(DrawingStylesTest, AttributeComesFromTheNearestLevelThatSetsIt) {
  // Flag bit 0 as Encode places it, at bit 32.
  const std::int64_t outer = std::int64_t{1} << 32;
  for (const AttributeCase& c : AttributeCases()) {
    SCOPED_TRACE(c.name);
    kDrawing drawing;
    kLayer* layer = drawing.AddLayer(std::wstring(L"Main"));
    const std::int32_t id = layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50), 0);
    const ShapeIdPath path{layer->GetId(), id};
    kShape* shape = drawing.Qry_ChildByIdPath(path, 0, 2);
    ASSERT_NE(shape, nullptr);
    const std::int64_t flag = c.marksInherited ? outer : 0;
    // Neither of the two valid answers, so the first query has to write the flag itself.
    int inherited = -1;

    // No level sets it: the default, inherited.
    EXPECT_EQ(c.query(drawing, path, inherited), c.fallback);
    EXPECT_EQ(inherited, 1);
    // The drawing sets it: its value, inherited and marked as coming from outside.
    c.set(drawing.GetStyle(), 0);
    // For the fill colour this expects 0xFF with bit 32 added, 0x1000000FF; for attributes without
    // the mark the flag is 0 and the bare sample is expected.
    EXPECT_EQ(c.query(drawing, path, inherited), c.sample(0) | flag);
    EXPECT_EQ(inherited, 1);
    // The layer's value is nearer.
    c.set(layer->GetStyle(), 1);
    EXPECT_EQ(c.query(drawing, path, inherited), c.sample(1) | flag);
    EXPECT_EQ(inherited, 1);
    // A path naming a missing shape skips that level.
    EXPECT_EQ(c.query(drawing, {layer->GetId(), id + 50}, inherited), c.sample(1) | flag);
    EXPECT_EQ(inherited, 1);
    // The shape's own value, as stored.
    c.set(shape->GetStyle(), 2);
    EXPECT_EQ(c.query(drawing, path, inherited), c.sample(2));
    EXPECT_EQ(inherited, 0);
    // The layer path answers the layer's own value; the empty path the drawing's only.
    EXPECT_EQ(c.query(drawing, {layer->GetId()}, inherited), c.sample(1));
    // Inherited is relative to where the path ends: the same layer value counted as inherited when
    // asked for through the shape.
    EXPECT_EQ(inherited, 0);
    EXPECT_EQ(c.query(drawing, {}, inherited), c.sample(0));
    EXPECT_EQ(inherited, 0);
  }
}

// Both levels hold the same red, so the flag must follow which level sets the value and cannot
// come from comparing the colours.
TEST_F(DrawingStylesTest, RedFromTheLayerIsInheritedUntilTheShapeSetsItsOwn) {
  const ShapeIdPath path = AddShape();
  layer_->GetStyle().SetLineColorRgb(kRed, 0);
  int inherited = 0;
  EXPECT_EQ(drawing_.Qry_EffectiveLineColor(path, inherited).Color, kRed);
  EXPECT_EQ(inherited, 1);
  ShapeAt(path).GetStyle().SetLineColorRgb(kRed, 0);
  EXPECT_EQ(drawing_.Qry_EffectiveLineColor(path, inherited).Color, kRed);
  EXPECT_EQ(inherited, 0);
}

TEST_F(DrawingStylesTest, LineWidthCopiedFromTheLayerIsNotTheShapesOwn) {
  // Adding a shape copies the layer's weight into it without marking it set.
  layer_->GetStyle().SetLineWeight(30);
  const ShapeIdPath path = AddShape();
  // Confirms that the copy is really there. The shape then holds 30 while the layer moves on to
  // 45, so the answer 45 shows that the set mark decides and not a width other than zero.
  ASSERT_EQ(ShapeAt(path).GetStyle().LineWeightLu, 30);
  layer_->GetStyle().SetLineWeight(45);
  int inherited = 0;
  EXPECT_EQ(drawing_.Qry_EffectiveLineWidth(path, inherited), 45);
  EXPECT_EQ(inherited, 1);
}

// A text node at the nearer level is not enough. The shape's height of -999 has no mark, so the
// whole font comes from the layer with its height of -400.
TEST_F(DrawingStylesTest, FontOfAnUnmarkedTextNodeIsNotTaken) {
  const ShapeIdPath path = AddShape();
  fw::LogFont layerFont;
  InitDefaultLogFont(layerFont);
  layerFont.height = -400;
  AddText(*layer_).SetFont(layerFont);
  ksText& own = AddText(ShapeAt(path));
  own.Font.height = -999;  // present but not marked
  int inherited = 0;
  EXPECT_EQ(drawing_.Qry_EffectiveFont(path, inherited), layerFont);
  EXPECT_EQ(inherited, 1);
  // The callers' form answers the same font.
  fw::LogFont font;
  EXPECT_TRUE(drawing_.Qry_EffectiveFont(path, font));
  EXPECT_EQ(font, layerFont);
}

// ---- Merged text style ----

TEST_F(DrawingStylesTest, TextStyleMergesMarkedAttributesInnermostFirst) {
  // The attributes are spread so that each level supplies part of the result: the font comes from
  // the drawing alone, blue text from the layer over the drawing's red, centre from the shape over
  // the drawing's right, and background and vertical alignment from the layer alone.
  const ShapeIdPath path = AddShape();
  fw::LogFont drawingFont;
  InitDefaultLogFont(drawingFont);
  drawingFont.height = -300;
  ksText& outer = AddText(drawing_);
  outer.SetFont(drawingFont);
  outer.SetAlignHorz(ksText::kAlignRight);
  outer.SetTextColor(viColor(kRed, 0));
  outer.SetText(L"drawing text");

  ksText& middle = AddText(*layer_);
  middle.SetTextColor(viColor(kBlue, 5));
  middle.SetTextBkColor(viColor(kGreen, 0));
  middle.SetAlignVert(ksText::kAlignBottom);
  middle.SetText(L"layer text");
  // Margin and constraints are plain fields without a mark. They follow the text: the result takes
  // them from the level where the path ends and does not search outward.
  middle.MarginPts = 7;
  middle.Constraints = 0;

  ksText& inner = AddText(ShapeAt(path));
  inner.SetAlignHorz(ksText::kAlignCentre);
  inner.Font.height = -999;  // not marked
  inner.SetText(L"shape text");
  inner.MarginPts = 5;
  inner.Constraints = 3;

  ksText merged;
  ASSERT_TRUE(drawing_.Qry_EffectiveTextStyle(path, merged));
  // Every attribute was marked on at least one level, so the merged result carries all the marks
  // although no single node does.
  EXPECT_EQ(merged.IncludeBits, ksText::kIncludeAll);
  EXPECT_EQ(merged.Font, drawingFont);
  EXPECT_EQ(merged.TextColor, viColor(kBlue, 5));
  EXPECT_EQ(merged.BkColor, viColor(kGreen, 0));
  EXPECT_EQ(merged.AlignHorz, ksText::kAlignCentre);
  EXPECT_EQ(merged.AlignVert, ksText::kAlignBottom);
  EXPECT_EQ(merged.TheText, L"shape text");
  EXPECT_EQ(merged.MarginPts, 5);
  EXPECT_EQ(merged.Constraints, 3);

  // At the layer the layer's own text, margin and constraints come along.
  ASSERT_TRUE(drawing_.Qry_EffectiveTextStyle({layer_->GetId()}, merged));
  // The shape's centre is out of reach from the layer path, so the drawing's right applies.
  // Reusing merged also shows that nothing of the first answer stays behind.
  EXPECT_EQ(merged.AlignHorz, ksText::kAlignRight);
  EXPECT_EQ(merged.TheText, L"layer text");
  EXPECT_EQ(merged.MarginPts, 7);
  EXPECT_EQ(merged.Constraints, 0);
}

TEST_F(DrawingStylesTest, TextStyleStartsNewAndTakesNoTextFromOuterLevels) {
  const ShapeIdPath path = AddShape();
  ksText& middle = AddText(*layer_);
  middle.SetText(L"layer text");
  middle.MarginPts = 9;
  middle.SetAlignVert(ksText::kAlignMiddle);

  // A used result: marked attributes, text and a cached layout from before.
  ksText out;
  // These values differ from what the query should leave, so any part that is not reset shows up
  // below.
  out.SetFont(fw::LogFont{});
  out.SetAlignHorz(ksText::kAlignRight);
  out.SetTextColor(viColor(kRed, 0));
  out.SetText(L"old");
  out.LayoutCache = std::make_unique<ksText::TextLayoutCache>();

  ASSERT_TRUE(drawing_.Qry_EffectiveTextStyle(path, out));
  fw::LogFont fresh;
  InitDefaultLogFont(fresh);
  // Only the layer's vertical alignment was marked. Setting a text adds no include bit, and the
  // marks that out carried before are gone.
  EXPECT_EQ(out.IncludeBits, ksText::kIncludeAlignVert);
  EXPECT_EQ(out.Font, fresh);
  EXPECT_EQ(out.Font.height, -240);
  EXPECT_EQ(out.Font.charSet, 1);
  EXPECT_EQ(out.AlignHorz, 0);
  EXPECT_EQ(out.AlignVert, ksText::kAlignMiddle);
  EXPECT_EQ(out.TextColor, viColor(viColor::kBlack, 0));
  EXPECT_EQ(out.TheText, L"");
  // The shape has no text node, so the margin is the default and not the layer's 9.
  EXPECT_EQ(out.MarginPts, ksText::kDefaultMarginPts);
  EXPECT_EQ(out.LayoutCache, nullptr);
}

// ---- Texts and properties at a path ----

TEST_F(DrawingStylesTest, TextAndPropertyOfTheAddressedShape) {
  const ShapeIdPath path = AddShape();
  AddText(ShapeAt(path)).SetText(L"Label");
  ShapeAt(path).SetProperty(kShape::kPropName, L"Door");
  drawing_.SetProperty(kShape::kPropName, L"Scene");
  EXPECT_EQ(drawing_.Qry_TextAtPath(path), L"Label");
  EXPECT_EQ(drawing_.Qry_PropertyAtPath(path, kShape::kPropName), L"Door");
  EXPECT_EQ(drawing_.Qry_PropertyAtPath({}, kShape::kPropName), L"Scene");
  // Only one shape was added, so the id after it names nothing.
  const ShapeIdPath missing{layer_->GetId(), path[1] + 1};
  EXPECT_EQ(drawing_.Qry_TextAtPath(missing), L"");
  EXPECT_EQ(drawing_.Qry_PropertyAtPath(missing, kShape::kPropName), L"");
  // The drawing is named "Scene", yet a path that leads nowhere answers an empty text: unlike the
  // style queries, this one does not fall back to an outer level.
  EXPECT_EQ(drawing_.Qry_PropertyAtPath({layer_->GetId() + 7}, kShape::kPropName), L"");
}

// ---- Selection summary ----

TEST_F(DrawingStylesTest, SelectionWithoutALayerLeavesTheOutputs) {
  // The first path decides. The selections are empty, start with an empty path or start with an
  // unknown layer, and the valid shape behind the last two does not help. Both masks start at 0 to
  // show that they are reset to all bits, while the 77 shows that the values are left alone.
  const ShapeIdPath shape = AddShape();
  const std::vector<std::vector<ShapeIdPath>> selections = {
      {}, {{}, shape}, {{layer_->GetId() + 9, shape[1]}, shape}};
  for (const auto& selection : selections) {
    Attrs out;
    out.sameMask = 0;
    out.ownMask = 0;
    out.lineWidth = 77;
    drawing_.Qry_SelectionAttributes(selection, out);
    EXPECT_EQ(out.sameMask, Attrs::kAll);
    EXPECT_EQ(out.ownMask, Attrs::kAll);
    EXPECT_EQ(out.lineWidth, 77);
  }
}

TEST_F(DrawingStylesTest, SameColourDifferentWidthsKeepsOnlyTheColourBit) {
  const ShapeIdPath a = AddShape();
  const ShapeIdPath b = AddShape();
  for (const auto& [path, width] : {std::pair{a, 20}, std::pair{b, 40}}) {
    ShapeAt(path).GetStyle().SetLineColorRgb(kRed, 0);
    ShapeAt(path).GetStyle().SetLineWeight(width);
  }
  Attrs out;
  drawing_.Qry_SelectionAttributes({a, b}, out);
  EXPECT_EQ(out.sameMask & Attrs::kLineColor, Attrs::kLineColor);
  EXPECT_EQ(out.sameMask & Attrs::kLineWidth, 0u);
  EXPECT_EQ(out.sameMask, Attrs::kAll & ~Attrs::kLineWidth);
  // An own bit stays set while no selected shape has a value of its own. Both shapes set colour
  // and width, so both bits go, although the colour is still the same for the two.
  EXPECT_EQ(out.ownMask, Attrs::kAll & ~(Attrs::kLineColor | Attrs::kLineWidth));
  EXPECT_EQ(out.lineColor.Color, kRed);
  // Where the shapes differ, the value reported is the first shape's: 20, not 40.
  EXPECT_EQ(out.lineWidth, 20);
}

TEST_F(DrawingStylesTest, ShapesWithoutOwnValuesShowTheLayerDefaults) {
  drawing_.GetStyle().SetFillRgb(kGreen, 1, 0);
  layer_->GetStyle().SetLineColorRgb(kBlue, 0);
  layer_->GetStyle().SetLinePattern(3);
  layer_->GetStyle().SetLineWeight(15);
  fw::LogFont font;
  InitDefaultLogFont(font);
  font.height = -360;
  font.weight = 700;
  font.underline = 1;
  ksText& text = AddText(*layer_);
  text.SetFont(font);
  text.SetTextColor(viColor(kRed, 20));
  // The shapes are added after the layer is styled, so they receive a copy of its width. That copy
  // is not marked and must not clear the own bit.
  const ShapeIdPath a = AddShape();
  const ShapeIdPath b = AddShape();

  Attrs out;
  // A path whose shape is gone is skipped, the first one included.
  drawing_.Qry_SelectionAttributes({{layer_->GetId(), b[1] + 5}, a, b}, out);
  EXPECT_EQ(out.sameMask, Attrs::kAll);
  EXPECT_EQ(out.ownMask, Attrs::kAll);
  EXPECT_EQ(out.lineColor.Color, kBlue);
  EXPECT_EQ(out.lineWidth, 15);
  EXPECT_EQ(out.linePattern, 3);
  EXPECT_EQ(out.fillColor.Color, kGreen);
  // The fill comes from the drawing, so it carries the flag for a value from an outer level.
  EXPECT_EQ(out.fillColor.Flags, 1);
  EXPECT_EQ(out.fontHeight, -360);
  EXPECT_TRUE(out.bold);
  EXPECT_EQ(out.italic, 0);
  EXPECT_EQ(out.underline, 1);
  EXPECT_EQ(out.textColor, viColor(kRed, 20));
}

TEST_F(DrawingStylesTest, SelectionMasksPerAttribute) {
  // The second shape changes one attribute of its own; the first keeps the layer's.
  struct Case {
    const char* name;
    std::function<void(kShape&)> change;
    std::uint32_t same;
    std::uint32_t own;
  };
  // Starts from the default font, which a shape without any font also gets, so only the edited
  // member can differ from the first shape.
  const auto ownFont = [](kShape& shape, const std::function<void(fw::LogFont&)>& edit) {
    fw::LogFont font;
    InitDefaultLogFont(font);
    edit(font);
    AddText(shape).SetFont(font);
  };
  // A font is set as a whole, so one SetFont clears all four own bits even when a single member
  // changes. The same bits are compared one by one: a height of -200 against the default -240
  // clears only kFontHeight.
  constexpr std::uint32_t kFontBits =
      Attrs::kFontHeight | Attrs::kBold | Attrs::kItalic | Attrs::kUnderline;
  const std::vector<Case> cases = {
      {"line pattern", [](kShape& s) { s.GetStyle().SetLinePattern(4); },
       Attrs::kAll & ~Attrs::kLinePattern, Attrs::kAll & ~Attrs::kLinePattern},
      {"fill colour by RGB", [](kShape& s) { s.GetStyle().SetFillRgb(kGreen, 1, 0); },
       Attrs::kAll & ~Attrs::kFillColor, Attrs::kAll & ~Attrs::kFillColor},
      {"same fill RGB, no mark", [](kShape& s) { s.GetStyle().SetFillRgb(kRed, 1, 0); },
       Attrs::kAll, Attrs::kAll & ~Attrs::kFillColor},
      {"same font", [&](kShape& s) { ownFont(s, [](fw::LogFont&) {}); }, Attrs::kAll,
       Attrs::kAll & ~kFontBits},
      {"font height", [&](kShape& s) { ownFont(s, [](fw::LogFont& f) { f.height = -200; }); },
       Attrs::kAll & ~Attrs::kFontHeight, Attrs::kAll & ~kFontBits},
      {"bold", [&](kShape& s) { ownFont(s, [](fw::LogFont& f) { f.weight = 700; }); },
       Attrs::kAll & ~Attrs::kBold, Attrs::kAll & ~kFontBits},
      {"semi-bold is not bold",
       [&](kShape& s) { ownFont(s, [](fw::LogFont& f) { f.weight = 600; }); }, Attrs::kAll,
       Attrs::kAll & ~kFontBits},
      {"italic", [&](kShape& s) { ownFont(s, [](fw::LogFont& f) { f.italic = 1; }); },
       Attrs::kAll & ~Attrs::kItalic, Attrs::kAll & ~kFontBits},
      {"underline", [&](kShape& s) { ownFont(s, [](fw::LogFont& f) { f.underline = 1; }); },
       Attrs::kAll & ~Attrs::kUnderline, Attrs::kAll & ~kFontBits},
      // An own text colour compares by RGB only.
      {"own text colour, other brightness",
       [](kShape& s) { AddText(s).SetTextColor(viColor(kBlue, 0)); }, Attrs::kAll,
       Attrs::kAll & ~Attrs::kTextColor},
      {"own text colour, other RGB",
       [](kShape& s) { AddText(s).SetTextColor(viColor(kGreen, 30)); },
       Attrs::kAll & ~Attrs::kTextColor, Attrs::kAll & ~Attrs::kTextColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kDrawing drawing;
    kLayer* layer = drawing.AddLayer(std::wstring(L"Main"));
    // Gives the cases something to match. The layer's red reaches the first shape with the outer
    // flag, while a second shape setting the same red has none; the same bit stays, so the fill
    // compares without its flags.
    layer->GetStyle().SetFillRgb(kRed, 1, 0);
    AddText(*layer).SetTextColor(viColor(kBlue, 30));
    const std::int32_t a = layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
    const std::int32_t b = layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
    // Only the second shape changes, so every bit missing from the masks is due to it.
    c.change(*drawing.Qry_ChildByIdPath({layer->GetId(), b}, 0, 2));
    Attrs out;
    drawing.Qry_SelectionAttributes({{layer->GetId(), a}, {layer->GetId(), b}}, out);
    // Bold compares as yes or no: weight 600 beside the default font keeps the bit, weight 700
    // clears it.
    EXPECT_EQ(out.sameMask, c.same);
    EXPECT_EQ(out.ownMask, c.own);
  }
}

// The order of the shapes matters. In the table above, an own blue at brightness 0 after the
// layer's blue at 30 counts as the same; here the own colour comes first and the layer's second,
// and the bit is cleared.
TEST_F(DrawingStylesTest, DefaultTextColourComparesWhole) {
  // The first shape sets the RGB of the layer's colour at another brightness; the second has
  // the layer's colour, which compares with flags and brightness.
  AddText(*layer_).SetTextColor(viColor(kBlue, 30));
  const ShapeIdPath a = AddShape();
  const ShapeIdPath b = AddShape();
  AddText(ShapeAt(a)).SetTextColor(viColor(kBlue, 0));
  Attrs out;
  drawing_.Qry_SelectionAttributes({a, b}, out);
  EXPECT_EQ(out.sameMask, Attrs::kAll & ~Attrs::kTextColor);
  // The reported colour is the first shape's own, at brightness 0.
  EXPECT_EQ(out.textColor, viColor(kBlue, 0));
}

}  // namespace
}  // namespace model_drawing_drawing_styles_test
