// The drawing's layer operations: names compared exactly, adding, clearing and deleting layers,
// activation order, the active layer's in-place tool editor, shapes put on named layers, the search
// count and the layer's id counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerEditor.h"
#include "model/shape/CfWrap.h"
#include "model/shape/SearchData.h"
#include "model/style/StyleText.h"
#include "fw/core/Archive.h"
#include "fw/core/Text.h"
#include "support/EditorRecorders.h"
#include "support/ObjectRecord.h"

#include "../shape/ShapeEditorFixture.h"

namespace model_drawing_drawing_layers_test {
namespace {

// Drives a drawing's layers through their public operations and reads the effect from return
// values, selections, repaints and counters. Plain layer operations run on a drawing without a
// window; activation and in-place editors use the shape editor fixture, which supplies the context
// and a window that records repaints. The shapes carry their text in a style node, and the search
// test finds them by it. Ids, active layer and selection build up within a test, so the order of
// its steps matters.
std::unique_ptr<kShape> TextShape(const std::wstring& text) {
  auto shape = std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50);
  auto node = std::make_unique<ksText>();
  node->SetText(text);
  shape->GetStyle().InsertNext(std::move(node));
  return shape;
}

class DrawingLayersTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
  kDrawing drawing_{L"Site", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)};
};

TEST_F(DrawingLayersTest, LayersByExactNameAddedClearedAndDeleted) {
  kLayer* first = drawing_.AddLayer(std::wstring(L"Streets"));
  // A second layer of the same name is accepted and gets its own id. Lookup by name then gives the
  // earlier of the two.
  kLayer* second = drawing_.AddLayer(std::wstring(L"Streets"));
  kLayer* lower = drawing_.AddLayer(std::wstring(L"streets"));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetId(), second->GetId());
  EXPECT_EQ(drawing_.FindLayerByName(L"Streets"), first);
  EXPECT_EQ(drawing_.FindLayerByName(L"streets"), lower);
  EXPECT_EQ(drawing_.Qry_LayerNames(),
            (std::vector<std::wstring>{L"Streets", L"Streets", L"streets"}));
  kLayer* measures = nullptr;
  // Without the layer the call returns false and the pointer stays null.
  EXPECT_FALSE(drawing_.Qry_FieldMeasurementsLayer(measures));
  EXPECT_EQ(measures, nullptr);
  kLayer* added = drawing_.AddLayer(std::wstring(L"Field Measurements"));
  EXPECT_TRUE(drawing_.Qry_FieldMeasurementsLayer(measures));
  EXPECT_EQ(measures, added);

  // Deleting another layer keeps the active one; deleting the active one leaves none.
  ASSERT_TRUE(drawing_.ActivateLayer(L"streets", nullptr));
  // Removes one layer only, the first of the name; the second "Streets" is then the one found by
  // name.
  EXPECT_EQ(drawing_.DeleteLayer(L"Streets"), 1);
  EXPECT_EQ(drawing_.Qry_ActiveLayer(), lower);
  EXPECT_EQ(drawing_.FindLayerByName(L"Streets"), second);
  EXPECT_EQ(drawing_.DeleteLayer(L"streets"), 1);
  // An active id of 0 stands for no active layer.
  EXPECT_EQ(drawing_.Qry_ActiveLayerId(), 0);

  // Loaded drawings drop their stored block when cleared.
  kDrawing loaded;
  // The record is taken while drawing_ still has "Streets" and "Field Measurements", so it has to
  // come before the clearing on the next line.
  test::LoadRecord(loaded, test::StoreRecord(drawing_));
  drawing_.ClearLayers();
  EXPECT_EQ(drawing_.Layers().GetCount(), 0u);
  // The id is set directly, without activating a layer, so that its reset to 0 by ClearLayers can
  // be seen.
  loaded.SetActiveLayerId(1);
  loaded.ClearLayers();
  EXPECT_EQ(loaded.Qry_ActiveLayerId(), 0);
  EXPECT_EQ(loaded.Layers().GetCount(), 0u);
}

class DrawingLayerEditTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  DrawingLayerEditTest() : ShapeEditorTest(1, 1) {}
};

TEST_F(DrawingLayerEditTest, ActivationDeactivatesTheOldLayerFirst) {
  kLayer* main = layer_;
  kLayer* other = drawing_->AddLayer(std::wstring(L"Other"));
  const std::int32_t id = main->AddShape(TextShape(L"a"), 0);
  // Each layer counts its own ids, so this shape gets 1 although "Main" has a shape already. The
  // selections on this layer below rely on that number.
  other->AddShape(TextShape(L"b"), 0);
  ASSERT_TRUE(drawing_->ActivateLayer(L"Main", &context_));
  main->Manager().SelectById(id, context_);
  // Selecting has recorded repaints of its own; they are dropped so that only those of the switch
  // count.
  window_.invalidated.clear();
  ASSERT_TRUE(drawing_->ActivateLayer(L"Other", &context_));
  EXPECT_TRUE(main->Manager().Selection().empty());
  EXPECT_EQ(drawing_->Qry_ActiveLayer(), other);
  // The old layer's shape repaints, then the new layer's.
  EXPECT_GE(window_.invalidated.size(), 2u);
  // An unknown name changes nothing.
  EXPECT_FALSE(drawing_->ActivateLayer(L"other", &context_));
  EXPECT_EQ(drawing_->Qry_ActiveLayer(), other);
  // Activating the active layer again lets its selection go as well.
  other->Manager().SelectById(1, context_);
  ASSERT_TRUE(drawing_->ActivateLayer(L"Other", &context_));
  EXPECT_TRUE(other->Manager().Selection().empty());
  // The editing window goes: the active layer is deactivated and keeps its id.
  other->Manager().SelectById(1, context_);
  EXPECT_FALSE(other->Manager().Selection().empty());
  // The return value is 0 and the selection is gone, yet the layer stays the active one:
  // deactivating a layer does not clear the drawing's active id.
  EXPECT_EQ(drawing_->ForwardToActiveLayer(context_), 0);
  EXPECT_TRUE(other->Manager().Selection().empty());
  EXPECT_EQ(drawing_->Qry_ActiveLayer(), other);
}

// Counts its refreshes and tells when it goes.
class CountingEditor : public kLayerEditor {
 public:
  // The counts belong to the test and are held by reference, so they can be read after the layer
  // has destroyed its editor.
  CountingEditor(int& refreshes, int& deleted) : refreshes_(refreshes), deleted_(deleted) {}
  ~CountingEditor() override { ++deleted_; }
  void Refresh() override { ++refreshes_; }

 private:
  int& refreshes_;
  int& deleted_;
};

TEST_F(DrawingLayerEditTest, TheActiveLayersInPlaceEditorRefreshesAndCloses) {
  int refreshes = 0;
  int deleted = 0;
  kLayer* other = drawing_->AddLayer(std::wstring(L"Other"));
  ASSERT_TRUE(drawing_->ActivateLayer(L"Main", &context_));
  // 0 means that no editor was refreshed, here because the active layer has none open.
  EXPECT_EQ(drawing_->RefreshActiveLayerEditor(), 0);
  // An editor on a layer that is not the active one is not asked.
  other->OpenEditor(std::make_unique<CountingEditor>(refreshes, deleted));
  EXPECT_EQ(drawing_->RefreshActiveLayerEditor(), 0);
  EXPECT_EQ(refreshes, 0);

  // Gives the layer a tool id other than 0, so that closing the editor can be seen to reset it.
  layer_->SetActiveTool(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 33101);
  layer_->OpenEditor(std::make_unique<CountingEditor>(refreshes, deleted));
  EXPECT_EQ(drawing_->RefreshActiveLayerEditor(), 1);
  EXPECT_EQ(drawing_->RefreshActiveLayerEditor(), 1);
  EXPECT_EQ(refreshes, 2);
  // A second editor takes the place of the first.
  layer_->OpenEditor(std::make_unique<CountingEditor>(refreshes, deleted));
  // The first editor is destroyed as soon as the second is opened: one deletion for two editors.
  EXPECT_EQ(deleted, 1);
  // Closing destroys the editor and also gives up the layer's active tool.
  drawing_->CloseActiveLayerEditor();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(layer_->Qry_Editor(), nullptr);
  EXPECT_EQ(layer_->Qry_ToolId(), 0);
  EXPECT_EQ(drawing_->RefreshActiveLayerEditor(), 0);
  EXPECT_EQ(refreshes, 2);
  drawing_->CloseActiveLayerEditor();  // nothing open: nothing happens
  EXPECT_EQ(deleted, 2);

  // Another layer made active deactivates this one, and its editor goes.
  ASSERT_TRUE(drawing_->ActivateLayer(L"Other", &context_));
  // The editor opened on "Other" while it was inactive is still there and now answers, since its
  // layer has become the active one.
  EXPECT_EQ(drawing_->RefreshActiveLayerEditor(), 1);
  layer_->OpenEditor(std::make_unique<CountingEditor>(refreshes, deleted));
  ASSERT_TRUE(drawing_->ActivateLayer(L"Main", &context_));
  // The third deletion is the editor of "Other", after the one replaced and the one closed on
  // "Main".
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(other->Qry_Editor(), nullptr);
}

TEST_F(DrawingLayersTest, ShapesGoOnNamedLayersAndCountersFollowTheMembers) {
  kLayer* layer = drawing_.AddLayer(std::wstring(L"Symbols"));
  EXPECT_EQ(drawing_.AddShapeToLayer(TextShape(L"a"), L"Symbols"), 1);
  EXPECT_EQ(drawing_.AddShapeToLayer(TextShape(L"b"), L"Symbols"), 2);
  // Placed before the other members but numbered by the same counter, so the front member has the
  // highest id, 3.
  EXPECT_EQ(drawing_.AddShapeToLayerHead(TextShape(L"c"), L"Symbols"), 3);
  // 0 means that no shape was added; names of layers are matched exactly here too.
  EXPECT_EQ(drawing_.AddShapeToLayer(TextShape(L"d"), L"symbols"), 0);
  EXPECT_EQ(layer->Manager().Members().front()->GetId(), 3);
  EXPECT_TRUE(layer->Manager().Selection().empty());
  layer->RemoveShape(3);
  layer->RemoveShape(2);
  // The counter falls back to the highest id left. Only shape 1 remains, so the next one gets 2
  // instead of 4; once the layer is empty, numbering starts at 1 again.
  layer->ResetShapeCounter();
  EXPECT_EQ(layer->AddShape(TextShape(L"e"), 0), 2);
  layer->RemoveShape(1);
  layer->RemoveShape(2);
  layer->ResetShapeCounter();
  EXPECT_EQ(layer->AddShape(TextShape(L"f"), 0), 1);
}

TEST_F(DrawingLayersTest, SearchCountsFormEntryOnFormsAndEveryLayerElsewhere) {
  drawing_.AddLayer(std::wstring(L"Form Entry"));
  drawing_.AddLayer(std::wstring(L"Other"));
  // The word stands once on each layer, so the count shows which layers were searched: 2 for both,
  // 1 for "Form Entry" alone. "valve" must not add to it.
  drawing_.AddShapeToLayer(TextShape(L"pump one"), L"Form Entry");
  drawing_.AddShapeToLayer(TextShape(L"pump two"), L"Other");
  drawing_.AddShapeToLayer(TextShape(L"valve"), L"Other");
  const struct {
    const char* name;
    int kind;
    const wchar_t* label;
    const wchar_t* path;
    int count;
    // The path followed by the label, or by the drawing's name when the label is empty: "Case"
    // gives "Case|Site|", and "Case|x" with the label "Plan" gives "Case|x|Plan|". A path with two
    // bars already gets no name added.
    const wchar_t* firstLine;
  } cases[] = {
      {"a diagram counts every layer", 3, L"", L"Case", 2, L"Case|Site|"},
      {"a label names the drawing", 3, L"Plan", L"Case|x", 2, L"Case|x|Plan|"},
      {"two bars stay as they are", 3, L"", L"Case|x|y", 2, L"Case|x|y|"},
      {"a form counts its form entry layer", 1, L"", L"Case", 1, L"Case|Site|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    drawing_.SetProperty(kDrawing::kPropLabel, c.label);
    // A new search for each case, so that the first result line checked below belongs to this
    // case.
    kSearchData search;
    // Upper case against the lower-case texts of the shapes: the search ignores case.
    search.searchText = L"PUMP";
    EXPECT_EQ(drawing_.Qry_SearchCount(search, c.path), c.count);
    ASSERT_FALSE(search.results.empty());
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix; what follows it in the line is left open.
    EXPECT_EQ(search.results.front().rfind(c.firstLine, 0), 0u)
        << fw::WideToUtf8(search.results.front());
  }
  // A form without any layer, and so without "Form Entry", counts 0.
  kDrawing form(L"F", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  form.SetPropertyInt(kDrawing::kPropSceneKind, 1);
  kSearchData search;
  search.searchText = L"x";
  EXPECT_EQ(form.Qry_SearchCount(search, L""), 0);
}

}  // namespace
}  // namespace model_drawing_drawing_layers_test
