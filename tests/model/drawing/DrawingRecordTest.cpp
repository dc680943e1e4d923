// Tests of the layer and drawing records: round trips, the layer's old schema, its repairs by
// name, refused schemas, and the drawing's layers, active layer and selection by id path.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/ModelClasses.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace model_drawing_drawing_record_test {
namespace {

// Writes layers and drawings to bytes in memory, reads them back into fresh objects and compares
// both the values and a second store of the loaded object. Store and Load wrap the archive around
// a callback, so a test can also write a record by hand or feed in a few raw bytes. Further tests
// work on live objects: lookup and removal of layers, selection by id path, member order, and
// defaults and alignment lines that depend on the constructor's scale.
std::vector<std::uint8_t> Store(const std::function<void(fw::Archive&)>& write) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    write(archive);
    archive.Close();
  }
  return stream.TakeData();
}

// The stream only views the bytes, so the vector must live until the call returns; a temporary
// passed as the argument does. Exceptions thrown while reading pass through to the caller, which
// the refusal tests rely on. Bytes left unread are not noticed.
void Load(const std::vector<std::uint8_t>& bytes, const std::function<void(fw::Archive&)>& read) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  read(archive);
}

class DrawingRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_F(DrawingRecordTest, LayerRoundTripKeepsNameFlagsAndMembers) {
  kLayer layer(L"Symbols");
  // The value has bits in both halves of the word, so a record that kept only 16 bits would fail.
  layer.SetLayerFlags(0x00010002);
  layer.SetProperty(17, L"layer");
  layer.AddShape(std::make_unique<kShape>(), 0);
  layer.AddShape(std::make_unique<kShape>(), 0);
  const auto bytes = Store([&](fw::Archive& a) { layer.Serialize(a); });
  // The schema is the first byte of the record, so the reader can refuse or adapt before it
  // touches anything else.
  EXPECT_EQ(bytes.front(), kLayer::kSchema);
  kLayer loaded;
  Load(bytes, [&](fw::Archive& a) { loaded.Serialize(a); });
  EXPECT_EQ(loaded.GetName(), L"Symbols");
  EXPECT_EQ(loaded.Qry_Flag(kLayer::kFlagWordLayer, 0xFFFFFFFF), 0x00010002u);
  EXPECT_EQ(loaded.Qry_Property(17), L"layer");
  EXPECT_EQ(loaded.Manager().GetCount(), 2u);
  kShape* second = nullptr;
  // Member ids start at 1, and the second shape must still answer to 2 after loading; id paths
  // depend on that.
  EXPECT_TRUE(loaded.Manager().Lookup(2, second));
  // Storing the loaded layer again must give identical bytes, which also catches differences that
  // the single checks above do not ask about.
  EXPECT_EQ(Store([&](fw::Archive& a) { loaded.Serialize(a); }), bytes);
}

TEST_F(DrawingRecordTest, LayerOfSchemaOneHasNoLayerFlags) {
  kLayer source(L"Old");
  kShape base;
  kShapeManager members;
  const auto bytes = Store([&](fw::Archive& a) {
    // This is the layout of schema 1: the schema byte, the base shape, the members and the name,
    // with no word for the layer flags.
    a << std::uint8_t{1};
    base.kShape::Serialize(a);
    members.SerializeMembers(a);
    a.WriteString(L"Old");
  });
  kLayer loaded;
  // The flags are set beforehand so that the 0 after loading proves a reset, not merely the value
  // of a new layer.
  loaded.SetLayerFlags(0xFF);
  Load(bytes, [&](fw::Archive& a) { loaded.Serialize(a); });
  EXPECT_EQ(loaded.GetLayerFlags(), 0u);
  EXPECT_EQ(loaded.GetName(), L"Old");
}

TEST_F(DrawingRecordTest, LayersAreRepairedByTheirNamesOnLoad) {
  struct Case {
    const wchar_t* name;
    std::int32_t handles;
    std::int32_t limits;
    std::int32_t wantHandles;
    std::int32_t wantLimits;
  } cases[] = {
      {L"Symbol", 3, 20, 15, 10},
      {L"symbol", 5, 15, 5, 15},
      {L"Symbol", 16, 4, 15, 10},
      {L"Symbols", 3, 20, 3, 20},  // another layer keeps its values
  };
  // Properties 116 and 117 are repaired as a pair. 3 with 20 and 16 with 4 both become 15 with 10,
  // so one value out of range replaces the other as well, while 5 with 15 is kept.
  for (const Case& c : cases) {
    kLayer layer(c.name);
    layer.SetPropertyInt(116, c.handles);
    layer.SetPropertyInt(117, c.limits);
    const auto bytes = Store([&](fw::Archive& a) { layer.Serialize(a); });
    kLayer loaded;
    Load(bytes, [&](fw::Archive& a) { loaded.Serialize(a); });
    EXPECT_EQ(loaded.Qry_PropertyInt(116), c.wantHandles) << c.handles;
    EXPECT_EQ(loaded.Qry_PropertyInt(117), c.wantLimits) << c.limits;
  }
  // The name is in capitals here, and the loaded layer must still carry both flag bits of
  // 0x4002000.
  kLayer rows(L"FORM ROWS");
  kLayer loadedRows;
  Load(Store([&](fw::Archive& a) { rows.Serialize(a); }),
       [&](fw::Archive& a) { loadedRows.Serialize(a); });
  EXPECT_EQ(loadedRows.GetFlags() & 0x4002000u, 0x4002000u);
  // Only pure blue, 0xFF0000, is turned to black on loading; green shows that another colour is
  // left as it was stored.
  for (std::int32_t colour : {0xFF0000, 0x00FF00}) {
    kLayer measures(L"Field Measurements");
    measures.GetStyle().SetLineColorRgb(colour, 0);
    kLayer loaded;
    Load(Store([&](fw::Archive& a) { measures.Serialize(a); }),
         [&](fw::Archive& a) { loaded.Serialize(a); });
    viColor line;
    ASSERT_TRUE(loaded.GetStyle().Qry_LineColor(line));
    EXPECT_EQ(line.Color, colour == 0xFF0000 ? 0 : colour);
  }
  EXPECT_TRUE(kLayer(L"Field Measurements").Qry_IsFieldMeasurements());
  EXPECT_FALSE(kLayer(L"field measurements").Qry_IsFieldMeasurements());
}

TEST_F(DrawingRecordTest, NewerLayerAndDrawingSchemasAreRefused) {
  // The schema right after the current one and a distant one are both tried, so the check has to
  // be a comparison and not a test for one value.
  for (std::uint8_t schema : {std::uint8_t{kLayer::kSchema + 1}, std::uint8_t{200}}) {
    kLayer layer;
    EXPECT_THROW(Load({schema, 0, 0, 0, 0}, [&](fw::Archive& a) { layer.Serialize(a); }),
                 fw::ArchiveException);
  }
  kDrawing drawing;
  EXPECT_THROW(Load({kDrawing::kSchema + 1, 0}, [&](fw::Archive& a) { drawing.Serialize(a); }),
               fw::ArchiveException);
  // A record cut short fails.
  EXPECT_THROW(Load({8, 0}, [&](fw::Archive& a) { drawing.Serialize(a); }), fw::ArchiveException);
}

TEST_F(DrawingRecordTest, DrawingRoundTripKeepsLayersActiveLayerScaleAndFlags) {
  kDrawing drawing(L"Diagram 1", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
  drawing.SetPropertyInt(kDrawing::kPropSceneKind, 3);
  drawing.SetDrawingFlags(kDrawing::kFlagShowAlignLines);
  // The drawing takes ownership of the layer. The returned pointer is only borrowed, as with the
  // second layer below.
  drawing.AddLayer(std::make_unique<kLayer>(L"Streets"));
  kLayer* symbols = drawing.AddLayer(std::make_unique<kLayer>(L"Symbols"));
  symbols->AddShape(std::make_unique<kShape>(), 0);
  // The active layer is chosen before storing because it is part of the record; the loaded drawing
  // must name it without another activation.
  ASSERT_TRUE(drawing.ActivateLayer(L"Symbols", nullptr));
  const auto bytes = Store([&](fw::Archive& a) { drawing.Serialize(a); });
  EXPECT_EQ(bytes.front(), kDrawing::kSchema);
  kDrawing loaded;
  Load(bytes, [&](fw::Archive& a) { loaded.Serialize(a); });
  EXPECT_EQ(loaded.GetName(), L"Diagram 1");
  EXPECT_EQ(loaded.Qry_Scale().divisor, 762);
  EXPECT_EQ(loaded.Qry_SceneKind(), 3);
  EXPECT_EQ(loaded.GetDrawingFlags(), kDrawing::kFlagShowAlignLines);
  EXPECT_EQ(loaded.Qry_ActiveLayerName(), L"Symbols");
  ASSERT_NE(loaded.FindLayerByName(L"Streets"), nullptr);
  EXPECT_EQ(loaded.FindLayerByName(L"Symbols")->Manager().GetCount(), 1u);
  EXPECT_EQ(Store([&](fw::Archive& a) { loaded.Serialize(a); }), bytes);
}

TEST_F(DrawingRecordTest, LayersByNameAndIdAndTheirRemoval) {
  kDrawing drawing;
  kLayer* first = drawing.AddLayer(std::make_unique<kLayer>(L"One"));
  kLayer* second = drawing.AddLayer(std::make_unique<kLayer>(L"Two"));
  EXPECT_EQ(drawing.FindLayerById(second->GetId()), second);
  // An unknown id gives null and not an error, so callers must test the result.
  EXPECT_EQ(drawing.FindLayerById(99), nullptr);
  // Names compare exactly.
  EXPECT_TRUE(drawing.HasLayer(L"One"));
  EXPECT_FALSE(drawing.HasLayer(L"one"));
  // Adding layers activates none of them; the active name stays empty until ActivateLayer
  // succeeds.
  EXPECT_EQ(drawing.Qry_ActiveLayerName(), L"");
  ASSERT_TRUE(drawing.ActivateLayer(L"Two", nullptr));
  // A failed activation leaves the former choice in place, so Two is still active afterwards.
  EXPECT_FALSE(drawing.ActivateLayer(L"Three", nullptr));
  EXPECT_EQ(drawing.Qry_ActiveLayer(), second);
  EXPECT_EQ(drawing.DeleteLayer(L"two"), 0);
  // The result is the number of layers removed. Deleting the active layer sets the active id back
  // to 0, and the pointer second must not be used from here on.
  EXPECT_EQ(drawing.DeleteLayer(L"Two"), 1);
  EXPECT_EQ(drawing.Qry_ActiveLayerId(), 0);
  EXPECT_EQ(drawing.DeleteLayer(L"Two"), 0);
  EXPECT_EQ(drawing.FindLayerByName(L"One"), first);
}

TEST_F(DrawingRecordTest, ShapesAreFoundAndSelectedByIdPath) {
  kDrawing drawing;
  kLayer* one = drawing.AddLayer(std::make_unique<kLayer>(L"One"));
  kLayer* two = drawing.AddLayer(std::make_unique<kLayer>(L"Two"));
  const std::int32_t a = one->AddShape(std::make_unique<kShape>(), 0);
  // The second argument 1 adds the shape already selected. Selecting a by its path further down
  // must therefore also clear b, although b is on another layer.
  const std::int32_t b = two->AddShape(std::make_unique<kShape>(), 1);
  kEventContext context;
  // A path is read from the drawing downwards: empty for the drawing itself, one id for a layer,
  // two for a shape on it. The last argument is the number of ids to follow.
  EXPECT_EQ(drawing.Qry_ShapeByIdPath({}, 0, 0), &drawing);
  EXPECT_EQ(drawing.Qry_ShapeByIdPath({one->GetId()}, 0, 1), one);
  kShape* found = drawing.Qry_ShapeByIdPath({one->GetId(), a}, 0, 2);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetId(), a);
  EXPECT_EQ(drawing.Qry_ShapeByIdPath({one->GetId(), 42}, 0, 2), nullptr);
  // The shape's id exists, but not under a layer 77; the lookup does not go on to search other
  // layers.
  EXPECT_EQ(drawing.Qry_ShapeByIdPath({77, a}, 0, 2), nullptr);
  drawing.SelectByIdPath({one->GetId(), a}, context);
  EXPECT_TRUE(drawing.Qry_IsSelected({one->GetId(), a}));
  EXPECT_FALSE(drawing.Qry_IsSelected({two->GetId(), b}));
  // The id path of the active layer's single selected shape.
  drawing.ActivateLayer(L"One", nullptr);
  std::vector<std::uint32_t> ids;
  EXPECT_TRUE(drawing.Qry_CollectIds(ids));
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(one->GetId()),
                                             static_cast<std::uint32_t>(a)}));
  // Counts the shapes of both layers. The layers are shapes themselves but are not part of the
  // answer, or it would be larger than 2.
  EXPECT_EQ(drawing.Qry_ShapesOfClass(kShape::StaticClass()).size(), 2u);
}

TEST_F(DrawingRecordTest, ALayerNeverTakesASecondMemberUnderOneId) {
  kLayer layer(L"One");
  const std::int32_t a = layer.AddShape(std::make_unique<kShape>(), 0);
  auto twin = std::make_unique<kShape>();
  twin->SetId(a);
  for (std::int32_t before : {0, a, 99}) {
    // A refused shape is handed back to the caller, which lets the loop offer the same twin three
    // times: with 0, before the member that holds its id, and before an id that no member has. A
    // null result would mean that the layer had taken it.
    twin = layer.InsertShapeAt(std::move(twin), before);
    ASSERT_NE(twin, nullptr) << before;
  }
  EXPECT_EQ(layer.Manager().GetCount(), 1u);
}

TEST_F(DrawingRecordTest, ListMovesThroughTheCollectionKeepIndexAndSelection) {
  kLayer layer(L"One");
  const std::int32_t a = layer.AddShape(std::make_unique<kShape>(), 1);
  const std::int32_t b = layer.AddShape(std::make_unique<kShape>(), 0);
  kShapeColl& list = layer.Manager();
  std::int32_t next = 0;
  // The list a, b becomes b, a and the call answers b. Lookup by id and the selection must survive
  // this, as they refer to the member and not to its position.
  EXPECT_EQ(list.MoveToTail(a, next), b);
  kShape* found = nullptr;
  EXPECT_TRUE(list.Lookup(a, found));
  EXPECT_TRUE(layer.Manager().Qry_IsSelected(a));
  EXPECT_EQ(list.Members().back()->GetId(), a);
  list.MoveToHead(a, next);
  EXPECT_TRUE(list.Lookup(a, found));
  EXPECT_EQ(list.Members().front()->GetId(), a);
}

TEST_F(DrawingRecordTest, ANewNamedDrawingHasItsTextStyle) {
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  // The node exists although nothing here asked for it to be added, so the constructor with a name
  // and a scale creates it.
  const ksText* text = drawing.GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->AlignHorz, 1);
  EXPECT_EQ(text->AlignVert, 1);
  EXPECT_EQ(text->Font.charSet, 1);
  EXPECT_EQ(text->MarginPts, ksText::kDefaultMarginPts);
  EXPECT_EQ(text->BkColor.Color, viColor::kNone);
}

TEST_F(DrawingRecordTest, AlignmentLinesComeFromTheProperties) {
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  // At 100 units to the foot, 1 and 2 become x = 100 and 200. The 3 below becomes -300, and its
  // closing semicolon adds no further line.
  drawing.SetProperty(kDrawing::kPropVerticalLines, L"1; 2");  // feet without a unit word
  // Horizontal lines are stored at minus their y.
  drawing.SetProperty(kDrawing::kPropHorizontalLines, L"3;");
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  drawing.Qry_AlignmentLines(xs, ys);
  EXPECT_EQ(xs, (std::vector<std::int32_t>{100, 200}));
  EXPECT_EQ(ys, (std::vector<std::int32_t>{-300}));
}

}  // namespace
}  // namespace model_drawing_drawing_record_test
