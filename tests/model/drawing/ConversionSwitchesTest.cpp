// The drawing's and the layer's switches of the conversion record: what loading repairs, which
// broadcasts a layer answers, what the drawing puts on a broadcast's payload, and what a copy
// of a drawing keeps. Each case runs with the switch off (the program's ways) and on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "support/ObjectRecord.h"

namespace model_drawing_conversion_switches_test {
namespace {

// Records what the payload carries when the broadcast reaches it.
class PayloadWitness : public kShape {
 public:
  // The pointers are copied out during the call, because the payload's fields are expected to be
  // null again once the broadcast has ended. They are only compared afterwards.
  struct Seen {
    kDrawing* drawing = nullptr;
    kLayer* layer = nullptr;
    // Taken from the payload's parent resources, which is a second route to the drawing beside the
    // payload's own field; null when the payload has no such resources.
    kDrawing* resourcesDrawing = nullptr;
    std::wstring text;
  };
  // The vector is held by reference and has to outlive the shape. The tests declare it before the
  // broadcast and read it after, while the layer owns the witness.
  explicit PayloadWitness(std::vector<Seen>& seen) : seen_(seen) {}
  // The payload is used without a check, so this shape must be sent broadcasts with a payload. One
  // entry is added per call, which lets the tests count how often the broadcast arrived.
  int Ntfy_broadcast(const std::wstring& /*name*/, const std::wstring& text,
                     kBroadcastResources* payload) override {
    const kParentResources* resources = payload->ParentResources();
    seen_.push_back({payload->drawing, payload->currentLayer,
                     resources != nullptr ? resources->drawing : nullptr, text});
    return 0;
  }

 private:
  std::vector<Seen>& seen_;
};

class ConversionSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

// Neither setting of the switch means "no repair"; each has its own set. On, "Sat Image" becomes
// "Map" and "Field Measurements" gets line colour 0. Off, "Form Entry" loses its fill and "Symbol"
// gets the value 15. Names match regardless of case where the switch is on.
TEST_F(ConversionSwitchesTest, LoadedLayersAreRepairedByName) {
  constexpr std::int32_t kBlue = 0xFF0000;
  constexpr std::int32_t kGreen = 0x00FF00;
  struct Case {
    const wchar_t* name;
    bool fixups;
    const wchar_t* loadedName;
    std::int32_t loadedLine;
    bool hollow;     // the form entry repair
    bool handles15;  // the symbol layer's resize handles
  } cases[] = {
      {L"Sat Image", false, L"Sat Image", kBlue, false, false},
      {L"sat image", true, L"Map", kBlue, false, false},
      {L"SAT IMAGE", true, L"Map", kBlue, false, false},
      {L"Field Measurements", false, L"Field Measurements", 0, false, false},
      {L"field measurements", true, L"field measurements", 0, false, false},
      {L"Form Entry", false, L"Form Entry", kBlue, true, false},
      {L"Form Entry", true, L"Form Entry", kBlue, false, false},
      {L"Symbol", false, L"Symbol", kBlue, false, true},
      {L"Symbol", true, L"Symbol", kBlue, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    kConversionContext record;
    record.layerLoadFixups = c.fixups;
    // The record is in force for the rest of this round, so storing and loading below both run
    // under it. It is declared after the record and therefore ends before it.
    const kConversionContext::Scope scope(record);
    kLayer layer(c.name);
    layer.GetStyle().SetLineColorRgb(kBlue, 0);
    // The fill is there to be lost: without one, the check of the no-fill flag could not show that
    // only the "Form Entry" repair hollows a layer.
    layer.GetStyle().SetFillRgb(kGreen, 1, 0);
    kLayer loaded;
    test::LoadRecord(loaded, test::StoreRecord(layer));
    EXPECT_EQ(loaded.GetName(), c.loadedName);
    viColor line;
    // Asserted rather than expected, since the colour read on the next line means nothing if the
    // style has none.
    ASSERT_TRUE(loaded.GetStyle().Qry_LineColor(line));
    EXPECT_EQ(line.Color, c.loadedLine);
    EXPECT_EQ((loaded.GetStyle().FlagBits & kStyle::kFlagNoFill) != 0, c.hollow);
    // Compares two truth values, so the cases without handles only demand that property 116 is
    // something other than 15, not that it is unset.
    EXPECT_EQ(loaded.Qry_PropertyInt(116) == 15, c.handles15);
  }
}

// With the switch off, loading turns the old print mode "10" into the suppress-print flag and
// empties the property. With it on, the property stays and the flag is not set, so exactly one of
// the two carries the setting.
TEST_F(ConversionSwitchesTest, LoadedDrawingsKeepTheirPrintModeUnderTheLibrary) {
  for (const bool fixups : {false, true}) {
    SCOPED_TRACE(fixups);
    kConversionContext record;
    record.drawingLoadFixups = fixups;
    const kConversionContext::Scope scope(record);
    kDrawing form(L"Report", kScale());
    form.SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    form.SetProperty(kDrawing::kPropLegacyPrintMode, L"10");
    kDrawing loaded;
    test::LoadRecord(loaded, test::StoreRecord(form));
    EXPECT_EQ(loaded.Qry_Property(kDrawing::kPropLegacyPrintMode), fixups ? L"10" : L"");
    EXPECT_EQ(loaded.Qry_Flag(kShape::kFlagWordMain, kShape::kFlagSuppressPrint) != 0, !fixups);
  }
}

// The drawings are stored without a kind being set here, so the loaded kind has to come from the
// layer names. "Symbol" alone gives 9, but "Person" beside it gives 2 and "Form Entry" beside it
// gives 1; a drawing without layers gives 3.
TEST_F(ConversionSwitchesTest, LoadedDrawingsTakeTheirKindFromTheLayerNames) {
  kConversionContext record;
  record.drawingLoadFixups = true;
  const kConversionContext::Scope scope(record);
  struct Case {
    std::vector<const wchar_t*> layers;
    int kind;
  } cases[] = {
      {{L"Person", L"Symbol"}, 2},
      {{L"Symbol"}, 9},
      {{L"Streets", L"Symbols"}, 3},
      {{}, 3},
      {{L"Milveh"}, 5},
      {{L"Symbol", L"Form Entry"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    kDrawing drawing(L"D", kScale());
    for (const wchar_t* name : c.layers) drawing.AddLayer(std::wstring(name));
    kDrawing loaded;
    test::LoadRecord(loaded, test::StoreRecord(drawing));
    EXPECT_EQ(loaded.Qry_SceneKind(), c.kind);
  }
}

TEST_F(ConversionSwitchesTest, LayersAnswerNoFormBroadcastsUnderTheLibrary) {
  // "FORMSET_PRESAV" on an empty layer of a diagram drops the layer's text style.
  for (const bool library : {false, true}) {
    SCOPED_TRACE(library);
    kConversionContext record;
    record.layerBroadcasts = library;
    const kConversionContext::Scope scope(record);
    kDrawing drawing(L"D", kScale());
    drawing.SetPropertyInt(kDrawing::kPropSceneKind, 3);
    kLayer* layer = drawing.AddLayer(L"Notes");
    // The text style has to exist beforehand, as its presence or absence after the broadcast is
    // the whole result.
    layer->GetStyle().GetOrAddText(fw::LogFont{}, 1, 1);
    kBroadcastResources payload(nullptr, nullptr);
    // The layer is called directly here and not through its drawing, so the payload's drawing is
    // filled in by hand; it tells the layer that it belongs to a diagram.
    payload.drawing = &drawing;
    layer->Ntfy_broadcast(L"FORMSET_PRESAV", L"", &payload);
    EXPECT_EQ(layer->GetStyle().Qry_Text() != nullptr, library);
  }
}

// The text that arrives is the layer's own fill colour, not the one broadcast: "#00FF00" goes in
// and "#FF0000" comes out. A layer without a fill, or one named "Symbols", passes nothing on at
// all.
TEST_F(ConversionSwitchesTest, SymbolColourPassesOnlyThroughAFilledSymbolLayer) {
  kConversionContext record;
  record.layerBroadcasts = true;
  const kConversionContext::Scope scope(record);
  struct Case {
    const wchar_t* layerName;
    bool filled;
    std::vector<std::wstring> texts;
  } cases[] = {
      {L"Symbol", true, {L"#FF0000"}},
      {L"SYMBOL", true, {L"#FF0000"}},
      {L"Symbol", false, {}},
      {L"Symbols", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    std::vector<PayloadWitness::Seen> seen;
    kLayer layer(c.layerName);
    // Red sits in the low byte of the colour value, so 255 is the colour written as "#FF0000".
    if (c.filled) layer.GetStyle().SetFillRgb(255, 1, 0);
    layer.AddShape(std::make_unique<PayloadWitness>(seen), 0);
    kBroadcastResources payload(nullptr, nullptr);
    layer.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"#00FF00", &payload);
    std::vector<std::wstring> texts;
    for (const auto& s : seen) texts.push_back(s.text);
    EXPECT_EQ(texts, c.texts);
    for (const auto& s : seen) EXPECT_EQ(s.layer, &layer);
    // The layer puts itself on the payload only while its members hear the broadcast. The field
    // has to be null again afterwards, also when nothing was passed on.
    EXPECT_EQ(payload.currentLayer, nullptr);
  }
}

// The layer is on the payload in both modes, whereas the drawing appears only with the switch on.
// It then shows in two places, the payload's field and its parent resources, and both have to be
// taken back after the call.
TEST_F(ConversionSwitchesTest, TheDrawingPutsItselfOnThePayloadWhileItsLayersHear) {
  for (const bool library : {false, true}) {
    SCOPED_TRACE(library);
    kConversionContext record;
    record.drawingBroadcasts = library;
    const kConversionContext::Scope scope(record);
    kWrkBk workbook;
    kDrawing drawing(L"D", kScale());
    kLayer* layer = drawing.AddLayer(L"Symbols");
    std::vector<PayloadWitness::Seen> seen;
    layer->AddShape(std::make_unique<PayloadWitness>(seen), 0);
    kBroadcastResources payload(nullptr, nullptr);
    payload.document = DocumentRef::Other(&workbook);
    payload.workbook = &workbook;
    drawing.Ntfy_broadcast(L"SVG_PRECONVERT_PREPARE", L"", &payload);
    // Has to stop the test on failure, because the lines below index the first entry.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].drawing, library ? &drawing : nullptr);
    EXPECT_EQ(seen[0].resourcesDrawing, library ? &drawing : nullptr);
    EXPECT_EQ(seen[0].layer, layer);
    EXPECT_EQ(payload.drawing, nullptr);
    EXPECT_EQ(payload.ParentResources(), nullptr);
  }
}

TEST_F(ConversionSwitchesTest, DrawingsStoredUnderTheLibraryReadBackWhole) {
  kConversionContext record;
  record.drawingLoadFixups = true;
  record.layerLoadFixups = true;
  const kConversionContext::Scope scope(record);
  // The accented letter here and the character beyond U+FFFF in the SVG text below check that text
  // survives storing whole, including a character that needs two units where wchar_t has 16 bits.
  kDrawing drawing(L"Scene \u00e9", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  drawing.AddLayer(L"Symbols")->GetStyle().SetLineWeight(30);
  drawing.AddLayer(L"Field Measurements");
  kParentResources resources;
  drawing.SetSvgText(resources, L"<svg>\U0001F697</svg>");
  const std::vector<std::uint8_t> bytes = test::StoreRecord(drawing);
  ASSERT_FALSE(bytes.empty());
  // The record starts with the schema number, so the first byte can be compared with it directly;
  // the check above makes sure that there is a first byte.
  EXPECT_EQ(bytes[0], kDrawing::kSchema);
  kDrawing loaded;
  test::LoadRecord(loaded, bytes);
  EXPECT_EQ(loaded.GetName(), drawing.GetName());
  EXPECT_EQ(loaded.Qry_SvgText(), L"<svg>\U0001F697</svg>");
  EXPECT_EQ(loaded.Qry_Scale(), drawing.Qry_Scale());
  EXPECT_EQ(loaded.Qry_LayerNames(),
            (std::vector<std::wstring>{L"Symbols", L"Field Measurements"}));
  EXPECT_EQ(loaded.FindLayerByName(L"Symbols")->GetStyle().LineWeightLu, 30);
  // No kind was set before storing. With the load switch on it follows from the layer names, and
  // neither "Symbols" nor "Field Measurements" selects another kind than 3.
  EXPECT_EQ(loaded.Qry_SceneKind(), 3);
}

// The switch concerns the SVG text alone: the copy has its name in both modes, and only the text
// is missing when the switch is off.
TEST_F(ConversionSwitchesTest, CopiesOfADrawingLeaveTheSvgTextUnderTheLibrary) {
  for (const bool copies : {true, false}) {
    SCOPED_TRACE(copies);
    kConversionContext record;
    record.drawingAssignCopiesSvg = copies;
    const kConversionContext::Scope scope(record);
    kDrawing drawing(L"D", kScale());
    drawing.AddLayer(L"Symbols");
    kParentResources resources;
    drawing.SetSvgText(resources, L"<svg/>");
    const auto copy = drawing.Clone(nullptr);
    // Clone hands back a more general pointer, so the cast is needed to reach the SVG text and
    // also proves that the copy is a drawing.
    const auto* copied = dynamic_cast<const kDrawing*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Qry_SvgText(), copies ? L"<svg/>" : L"");
    EXPECT_EQ(copied->GetName(), L"D");
  }
}

}  // namespace
}  // namespace model_drawing_conversion_switches_test
