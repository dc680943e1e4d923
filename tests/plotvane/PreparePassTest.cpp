// The prepare pass of a conversion: the standard scale, the street and map layers, the street
// ordering, field measurements gathered, labels merged into the symbols, people and vehicles
// as symbols, and the broadcast that ends the pass. Drawings are built in code with real
// streets; measurement shapes are stand-ins that carry the measurement code's class names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/RuntimeClass.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/CfTxt.h"
#include "model/shape/CfWrap.h"
#include "fw/core/Profile.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/Conversion.h"
#include "plotvane/DrawingWriters.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/fm/StationLn.h"
#include "shapes/fm/TriangNet.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "support/TempTree.h"

namespace plotvane_prepare_pass_test {
namespace {

using plotvane::CAppGlobals;

// Records the broadcasts that reach it and the drawing on their payload.
class Listener : public kShape {
 public:
  // The shape keeps a reference, not a copy, so the vector has to outlive the drawing that owns
  // the listener.
  explicit Listener(std::vector<std::wstring>& heard) : heard_(heard) {}
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& /*text*/,
                     kBroadcastResources* payload) override {
    // Prepare sets just the document and the workbook on the payload, so "+drawing" shows that the
    // pass filled the drawing in before it broadcast.
    heard_.push_back(name + (payload->drawing != nullptr ? L"+drawing" : L""));
    return 0;
  }

 private:
  std::vector<std::wstring>& heard_;
};

// 762 units to the foot. A drawing at 381 units per foot has to have its coordinates doubled to
// reach this scale.
const kScale kStandard(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762);

// gtest builds a new fixture for each test, so the workbook and the options start fresh. Within
// one test, repeated calls of Prepare share them, and the pass writes into the options.
class PreparePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // The shape classes install the street layer's hooks: the drawing's "Streets" is a street
    // layer.
    RegisterShapeClasses();
  }

  // The pass with a payload holding the workbook.
  void Prepare(kDrawing& drawing) {
    kBroadcastResources payload(nullptr, nullptr);
    payload.document = DocumentRef::Other(&workbook_);
    payload.workbook = &workbook_;
    plotvane::PrepareSvgRender(drawing, payload, options_);
  }

  static std::vector<std::wstring> LayerNames(kDrawing& drawing) {
    std::vector<std::wstring> names;
    for (const auto& member : drawing.Layers().Members()) {
      names.push_back(member->Qry_AsLayer()->GetName());
    }
    return names;
  }
  // Each member of the layer as its tag (property 17).
  static std::vector<std::wstring> Tags(kDrawing& drawing, const wchar_t* layerName) {
    std::vector<std::wstring> tags;
    kLayer* layer = drawing.FindLayerByName(layerName);
    // A marker instead of an empty list, so that an expectation of no members fails when the layer
    // itself is missing.
    if (layer == nullptr) return {L"(no layer)"};
    for (const auto& member : layer->Manager().Members()) tags.push_back(member->Qry_Property(17));
    return tags;
  }
  // Tags the shape before the layer takes ownership. A move to another layer can change the id but
  // keeps property 17, so the tests follow shapes through the pass by tag.
  template <typename T, typename... Args>
  static std::int32_t Add(kLayer* layer, const wchar_t* tag, Args&&... args) {
    auto shape = std::make_unique<T>(std::forward<Args>(args)...);
    shape->SetProperty(17, tag);
    return layer->AddShape(std::move(shape), 0);
  }
  static std::unique_ptr<kDrawing> Drawing(int kind, const std::vector<const wchar_t*>& layers) {
    auto drawing = std::make_unique<kDrawing>(L"D", kStandard);
    // A kind of 0 leaves the scene kind unset. Layers are added in the order given and names may
    // repeat, which LayerOperations relies on.
    if (kind != 0) drawing->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    for (const wchar_t* name : layers) drawing->AddLayer(std::wstring(name));
    return drawing;
  }

  kConversionContext::Scope scope_{CAppGlobals::Get().conversion};
  kWrkBk workbook_;
  plotvane::SvgOptions options_ = plotvane::ExportOptions(false);
};

// Kind 3 needs both layers, kinds 2 and 5 just "Streets". Missing ones go to the front, "Streets"
// first and then "Map" before it, so an empty kind 3 drawing ends as Map, Streets. A layer that
// exists keeps its place. The name has to match in case: "streets" does not count, and a second
// layer is made.
TEST_F(PreparePassTest, MissingStreetAndMapLayersAreMadeAtTheFront) {
  struct Case {
    int kind;
    std::vector<const wchar_t*> layers;
    std::vector<std::wstring> after;
  } cases[] = {
      {3, {}, {L"Map", L"Streets"}},
      {2, {}, {L"Streets"}},
      {3, {L"Symbols"}, {L"Map", L"Streets", L"Symbols"}},
      {3, {L"Symbols", L"Streets"}, {L"Map", L"Symbols", L"Streets"}},
      {3, {L"Symbols", L"Map"}, {L"Streets", L"Symbols", L"Map"}},
      {5, {L"streets"}, {L"Streets", L"streets"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    auto drawing = Drawing(c.kind, c.layers);
    Prepare(*drawing);
    EXPECT_EQ(LayerNames(*drawing), c.after);
    EXPECT_EQ(drawing->FindLayerByName(L"Streets")->Manager().GetCount(), 0u);
    // Made here or by the drawing, "Streets" is a street layer.
    EXPECT_TRUE(drawing->FindLayerByName(L"Streets")->IsKindOf("kStrtLayer"));
  }
}

TEST_F(PreparePassTest, TheDrawingTakesTheStandardScaleAndItsGeometryFollows) {
  auto drawing =
      std::make_unique<kDrawing>(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 381));
  kLayer* symbols = drawing->AddLayer(L"Symbols");
  // The 40 x 20 rectangle at (100, 50) doubles to 80 x 40 at (200, 100), thus 160 to 240 across
  // and 80 to 120 up. The rim is added after scaling, one unit on each side: 159, 121, 241, 79.
  symbols->AddShape(std::make_unique<kCfWrap>(SPoint{100, 50}, 40, 20), 0);
  Prepare(*drawing);
  EXPECT_EQ(drawing->Qry_Scale(), kStandard);
  // The bound rectangle keeps its one-unit rim around the doubled rectangle.
  EXPECT_EQ(symbols->Manager().Members().front()->Qry_BoundRect(), (LRect{159, 121, 241, 79}));
  // A drawing on the standard scale is left as it is.
  auto standard = std::make_unique<kDrawing>(L"D", kStandard);
  standard->AddLayer(L"Symbols")->AddShape(std::make_unique<kCfWrap>(SPoint{100, 50}, 40, 20), 0);
  Prepare(*standard);
  EXPECT_EQ(standard->FindLayerByName(L"Symbols")->Manager().Members().front()->Qry_BoundRect(),
            (LRect{79, 61, 121, 39}));
}

// Text boxes between the first and the last street move to directly after the last one. In the
// third case t1 and t2 go behind s3 but stay ahead of t4. With one street nothing lies between
// first and last, so the text boxes on either side of it stay.
TEST_F(PreparePassTest, StreetsOrderShapesThatBelongAboveThemBehindTheLastStreet) {
  struct Case {
    std::vector<int> members;  // 0 street, 1 text box, 2 rectangle
    std::vector<std::wstring> after;
  } cases[] = {
      // A text box and a rectangle between two streets: the text box goes behind the last one.
      {{0, 1, 2, 0}, {L"s0", L"r2", L"s3", L"t1"}},
      // A single street keeps the order.
      {{1, 0, 1, 2}, {L"t0", L"s1", L"t2", L"r3"}},
      // Two text boxes keep their order behind the last street; members after it stay after.
      {{0, 1, 1, 0, 1}, {L"s0", L"s3", L"t1", L"t2", L"t4"}},
      // A street between the first and the last one stays where it is.
      {{0, 1, 0, 0}, {L"s0", L"s2", L"s3", L"t1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    auto drawing = Drawing(2, {L"Streets"});
    kLayer* streets = drawing->FindLayerByName(L"Streets");
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      const std::wstring tag = std::wstring(c.members[i] == 0   ? L"s"
                                            : c.members[i] == 1 ? L"t"
                                                                : L"r") +
                               std::to_wstring(i);
      if (c.members[i] == 0) Add<kStrt>(streets, tag.c_str());
      if (c.members[i] == 1) Add<kCfTxt>(streets, tag.c_str(), kRect(SPoint(0, 0), 10, 10, 0.0));
      if (c.members[i] == 2) Add<kCfWrap>(streets, tag.c_str(), SPoint{0, 0}, 10, 10);
    }
    // Taken before the pass. A reorder inside one layer keeps the ids, unlike a move to another
    // layer, where the shape gets the target's next id.
    std::vector<std::int32_t> ids;
    for (const auto& member : streets->Manager().Members()) ids.push_back(member->GetId());
    Prepare(*drawing);
    EXPECT_EQ(Tags(*drawing, L"Streets"), c.after);
    // Moving keeps the ids.
    for (const std::int32_t id : ids) EXPECT_TRUE(streets->Manager().Contains(id));
  }
}

// The map shapes go before the streets' own as a block. Putting them in front one at a time would
// give m2, m1, s1. The emptied "Map" layer stays in the drawing.
TEST_F(PreparePassTest, MapMembersGoUnderTheStreetsInTheirOrder) {
  auto drawing = Drawing(3, {L"Map", L"Streets"});
  Add<kCfWrap>(drawing->FindLayerByName(L"Map"), L"m1", SPoint{0, 0}, 10, 10);
  Add<kCfWrap>(drawing->FindLayerByName(L"Map"), L"m2", SPoint{0, 0}, 10, 10);
  Add<kCfWrap>(drawing->FindLayerByName(L"Streets"), L"s1", SPoint{0, 0}, 10, 10);
  Prepare(*drawing);
  EXPECT_EQ(LayerNames(*drawing), (std::vector<std::wstring>{L"Map", L"Streets"}));
  EXPECT_EQ(Tags(*drawing, L"Map"), std::vector<std::wstring>{});
  EXPECT_EQ(Tags(*drawing, L"Streets"), (std::vector<std::wstring>{L"m1", L"m2", L"s1"}));
}

TEST_F(PreparePassTest, FieldMeasurementsGatherTheMeasurementShapes) {
  struct Case {
    int kind;
    std::vector<const wchar_t*> layers;
    std::vector<std::wstring> symbols;
    std::vector<std::wstring> measurements;
  } cases[] = {
      // Other shapes on the measurements go to the symbols; station lines and networks of every
      // other layer follow the measurements' own, station lines first.
      {3,
       {L"Symbols", L"Field Measurements"},
       {L"box", L"fm-box"},
       {L"fm-net", L"fm-station", L"station", L"net"}},
      // Without a symbols layer before the renaming, nothing leaves the measurements.
      {2,
       {L"Person", L"Field Measurements"},
       {L"box"},
       {L"fm-box", L"fm-net", L"fm-station", L"station", L"net"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    auto drawing = Drawing(c.kind, c.layers);
    kLayer* first = drawing->FindLayerByName(c.layers[0]);
    kLayer* measurements = drawing->FindLayerByName(L"Field Measurements");
    // The network is added ahead of the station line, the reverse of the order expected after the
    // pass, so gathering in plain list order would fail. The measurements' own shapes are not
    // sorted: fm-net stays before fm-station.
    Add<kTriangNet>(first, L"net");
    Add<kCfWrap>(first, L"box", SPoint{0, 0}, 10, 10);
    Add<kStationLn>(first, L"station");
    Add<kCfWrap>(measurements, L"fm-box", SPoint{0, 0}, 10, 10);
    Add<kTriangNet>(measurements, L"fm-net");
    Add<kStationLn>(measurements, L"fm-station");
    Prepare(*drawing);
    // In the second case "Symbols" exists because the pass renamed "Person" after gathering the
    // measurements. With the renaming first, fm-box would have moved there.
    EXPECT_EQ(Tags(*drawing, L"Symbols"), c.symbols);
    EXPECT_EQ(Tags(*drawing, L"Field Measurements"), c.measurements);
  }
}

TEST_F(PreparePassTest, MovedShapesTakeTheTargetsStyleAndItsNextId) {
  auto drawing = Drawing(3, {L"Symbols", L"Labels"});
  kLayer* symbols = drawing->FindLayerByName(L"Symbols");
  kLayer* labels = drawing->FindLayerByName(L"Labels");
  // The two weights differ, so the moved label shows whose style it has: 40 from "Symbols", not 10
  // from its old layer.
  symbols->GetStyle().SetLineWeight(40);
  labels->GetStyle().SetLineWeight(10);
  symbols->InheritStyle(&drawing->GetStyle());
  labels->InheritStyle(&drawing->GetStyle());
  for (int i = 0; i < 3; ++i) Add<kCfWrap>(symbols, L"s", SPoint{0, 0}, 10, 10);
  Add<kCfWrap>(labels, L"label", SPoint{0, 0}, 10, 10);
  Prepare(*drawing);
  // The merged layer is no longer in the drawing, so labels is not used from here on; symbols
  // still is.
  EXPECT_EQ(drawing->FindLayerByName(L"Labels"), nullptr);
  const kShape& moved = *symbols->Manager().Members().back();
  EXPECT_EQ(moved.Qry_Property(17), L"label");
  // Three shapes took the ids 1 to 3 in "Symbols", so the label gets 4, whatever its id was
  // before.
  EXPECT_EQ(moved.GetId(), 4);
  EXPECT_EQ(moved.GetStyle().LineWeightLu, 40);
}

// In kind 2 "Person" and in kind 5 "Vehicle" takes the name "Symbols", unless that layer exists
// already. Labels merge after the renaming, and stay where they are if there is still no
// "Symbols". Kind 4 renames nothing. The minimum stroke width goes off for kind 2 without a
// "Symbols" layer at the start: Person and Labels give false, Symbols and Person give true.
TEST_F(PreparePassTest, LabelsPeopleAndVehiclesBecomeSymbols) {
  struct Case {
    int kind;
    std::vector<const wchar_t*> layers;
    std::vector<std::wstring> after;
    std::wstring minStroke;  // the option after the pass
  } cases[] = {
      {3, {L"Labels"}, {L"Map", L"Streets", L"Labels"}, L"true"},
      {3, {L"Symbols", L"Labels"}, {L"Map", L"Streets", L"Symbols"}, L"true"},
      {2, {L"Person", L"Labels"}, {L"Streets", L"Symbols"}, L"false"},
      {2, {L"Labels"}, {L"Streets", L"Labels"}, L"false"},
      {2, {L"Symbols", L"Person"}, {L"Streets", L"Symbols", L"Person"}, L"true"},
      {5, {L"Vehicle", L"Labels"}, {L"Streets", L"Symbols"}, L"true"},
      {4, {L"Vehicle", L"Labels"}, {L"Streets", L"Vehicle", L"Labels"}, L"true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    // The pass writes ensureMinStrokeWidth, so a false from one case could still stand in the next
    // if the options were kept.
    options_ = plotvane::ExportOptions(false);
    auto drawing = Drawing(c.kind, c.layers);
    if (kLayer* labels = drawing->FindLayerByName(L"Labels")) {
      Add<kCfTxt>(labels, L"label", kRect(SPoint(0, 0), 10, 10, 0.0));
    }
    Prepare(*drawing);
    EXPECT_EQ(LayerNames(*drawing), c.after);
    EXPECT_EQ(options_[L"ensureMinStrokeWidth"], c.minStroke);
    // The list holds pointers. Comparing them with a string_view compares characters, where two
    // pointers would compare addresses.
    const bool hadLabels =
        std::find(c.layers.begin(), c.layers.end(), std::wstring_view(L"Labels")) != c.layers.end();
    if (hadLabels && !drawing->HasLayer(L"Labels")) {
      EXPECT_EQ(Tags(*drawing, L"Symbols"), std::vector<std::wstring>{L"label"});
    }
  }
}

TEST_F(PreparePassTest, EveryShapeHearsThatTheConversionStarts) {
  std::vector<std::wstring> heard;
  auto drawing = Drawing(3, {L"Symbols"});
  drawing->FindLayerByName(L"Symbols")->AddShape(std::make_unique<Listener>(heard), 0);
  Prepare(*drawing);
  // The whole list is compared: the shape hears this broadcast once and no other during the pass.
  EXPECT_EQ(heard, std::vector<std::wstring>{L"SVG_PRECONVERT_PREPARE+drawing"});
}

TEST_F(PreparePassTest, TheStreetLayerBuildsItsCurbReturnsOnEveryConversion) {
  std::vector<std::wstring> records;
  // The logger puts its own sink in place when it starts; it starts first.
  static_cast<void>(Log::GetLogger());
  fw::Diagnostics::SetSink([&records](int, std::string_view, const char*, int,
                                      std::wstring_view text) { records.emplace_back(text); });
  auto drawing = Drawing(3, {L"Streets"});
  kLayer* streets = drawing->FindLayerByName(L"Streets");
  ASSERT_TRUE(streets->IsKindOf("kStrtLayer"));
  const kScale scale = drawing->Qry_Scale();
  // Two streets that cross at (0, 0) have four corners, with one curb return each. The drawing is
  // on the standard scale already, so the pass rescales nothing.
  streets->AddShape(
      std::make_unique<kStrt>(SPoint(-5000, 0), SPoint(5000, 0), scale, 1, 2000, false, 0), 0);
  streets->AddShape(
      std::make_unique<kStrt>(SPoint(0, -5000), SPoint(0, 5000), scale, 1, 2000, false, 0), 0);
  const auto curbReturns = [&] {
    std::vector<std::int32_t> ids;
    for (const auto& member : streets->Manager().Members()) {
      if (member->IsKindOf("kCrbRet")) ids.push_back(member->GetId());
    }
    return ids;
  };
  Prepare(*drawing);
  const std::vector<std::int32_t> first = curbReturns();
  EXPECT_EQ(first.size(), 4u);
  // Again: the same curb returns, matched.
  Prepare(*drawing);
  // Comparing ids as well as the number catches curb returns that were deleted and made anew, not
  // just added duplicates.
  EXPECT_EQ(curbReturns(), first);
  fw::Diagnostics::SetSink(nullptr);
  EXPECT_EQ(records, std::vector<std::wstring>{});
}

TEST_F(PreparePassTest, TheStreetLayerBuildsItsCurbReturnsWithTheStandardScale) {
  RegisterShapeClasses();
  // The street defaults as shipped.
  test::TempTree tree;
  fw::Profile::SetPath(tree.WriteFile("street.ini", "[StreetDefaults]\n"));
  const CKVSettings settings;
  // At 381 units per foot the pass doubles the drawing first.
  const kScale half(kScale::kPaperInch, kScale::kRealFoot, 20.0, 381);
  auto drawing = std::make_unique<kDrawing>(L"D", half);
  drawing->SetPropertyInt(kDrawing::kPropSceneKind, 3);
  // Built by hand instead of by Drawing, which would use the standard scale and leave the pass
  // nothing to double.
  kLayer* streets = drawing->AddLayer(std::make_unique<kStrtLayer>(L"Streets", half));
  for (const auto& [start, end] : {std::pair{SPoint(-20000, 0), SPoint(20000, 0)},
                                   std::pair{SPoint(0, -20000), SPoint(0, 20000)}}) {
    streets->AddShape(std::make_unique<kStrt>(start, end, half, 2, 3810, false, 0), 0);
  }
  const auto curbReturns = [&] {
    std::vector<const kCrbRet*> found;
    for (const auto& member : streets->Manager().Members()) {
      if (const auto* curb = dynamic_cast<const kCrbRet*>(member.get())) found.push_back(curb);
    }
    return found;
  };
  const auto ids = [&] {
    std::vector<std::int32_t> out;
    for (const kCrbRet* curb : curbReturns()) out.push_back(curb->Qry_Id());
    return out;
  };
  Prepare(*drawing);
  ASSERT_EQ(curbReturns().size(), 4u);
  // 5 ft at the standard scale's 762 units per foot.
  for (const kCrbRet* curb : curbReturns()) {
    // 5 x 762 = 3810, where 381 units per foot would give 1905. One unit of tolerance covers
    // rounding.
    EXPECT_NEAR(curb->Qry_Apex().Distance(curb->Qry_End(kCrbRet::kSideA).tangent), 3810.0, 1.0);
    EXPECT_NE(curb->Qry_Centre(), curb->Qry_Apex());
  }
  // A second conversion keeps them.
  const std::vector<std::int32_t> before = ids();
  Prepare(*drawing);
  EXPECT_EQ(ids(), before);
}

TEST_F(PreparePassTest, AMissingStreetsLayerIsMadeAsAStreetLayer) {
  RegisterShapeClasses();
  auto drawing = Drawing(2, {});
  Prepare(*drawing);
  EXPECT_NE(dynamic_cast<kStrtLayer*>(drawing->FindLayerByName(L"Streets")), nullptr);
}

// Calls the layer operations directly, without the pass. Deleting removes the first layer of
// exactly that name and returns how many went: of two "Notes" the second survives, and "notes"
// matches nothing.
TEST_F(PreparePassTest, LayerOperations) {
  auto drawing = Drawing(3, {L"Notes", L"Notes", L"Other"});
  const std::int32_t second = drawing->Layers().Members()[1]->GetId();
  EXPECT_EQ(plotvane::DeleteLayerByName(*drawing, L"Notes"), 1);
  EXPECT_EQ(LayerNames(*drawing), (std::vector<std::wstring>{L"Notes", L"Other"}));
  EXPECT_EQ(drawing->Layers().Members()[0]->GetId(), second);
  EXPECT_EQ(plotvane::DeleteLayerByName(*drawing, L"notes"), 0);
  kLayer* front = plotvane::AddLayerAtFront(*drawing, L"Front");
  EXPECT_EQ(drawing->Layers().Members().front().get(), front);
  // The ids 1 to 3 were given out above; the one freed by the deletion is not used again.
  EXPECT_EQ(front->GetId(), 4);
}

}  // namespace
}  // namespace plotvane_prepare_pass_test
