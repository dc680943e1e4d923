// The layer object: construction, assignment, destruction order, the id counter of its members,
// the tool shape, deactivation, member invalidation and the repair of form-entry layers on load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapePath.h"
#include "support/ObjectRecord.h"

namespace model_drawing_layer_object_test {
namespace {

using Log = std::vector<std::string>;

// Writes its destruction and its invalidations into the log.
class Witness : public kShape {
 public:
  // The log is held by reference, so it must outlive the witness. The tests pass the fixture's
  // member, which is still there when a layer local to the test body destroys its shapes.
  Witness(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  ~Witness() override { log_.push_back("~" + name_); }

  // The cast is unchecked: callerData must point to a kShapePath. Member 1 named "a" on layer 5 of
  // drawing 7 would log "a:7/5/1".
  void Invalidate(void* callerData, kEventContext& /*context*/) override {
    const auto* path = static_cast<const kShapePath*>(callerData);
    log_.push_back(name_ + ":" + std::to_string(path->DrawingId) + "/" +
                   std::to_string(path->LayerId) + "/" + std::to_string(path->ShapeId));
  }
  void InvalidateWnd(kEventContext& /*context*/) override { log_.push_back(name_ + ":repaint"); }

 private:
  std::string name_;
  Log& log_;
};

class LayerObjectTest : public ::testing::Test {
 protected:
  // Runs before each test, so the registration is repeated when several tests share one process.
  void SetUp() override { RegisterModelClasses(); }
  Log log_;
};

TEST_F(LayerObjectTest, NewLayersAreEmpty) {
  for (const wchar_t* name : {L"", L"Streets"}) {
    // The empty name takes the default constructor and the other name the wide-string one, so both
    // have to give the same empty state.
    const auto layer = *name == L'\0' ? std::make_unique<kLayer>() : std::make_unique<kLayer>(name);
    EXPECT_EQ(layer->GetName(), name);
    EXPECT_EQ(layer->Manager().GetCount(), 0u);
    EXPECT_EQ(layer->Manager().Qry_LastId(), 0u);
    EXPECT_EQ(layer->GetLayerFlags(), 0u);
    EXPECT_EQ(layer->Qry_ToolShape(), nullptr);
    EXPECT_EQ(layer->Qry_ToolId(), 0);
    EXPECT_EQ(layer->Qry_AsLayer(), layer.get());
  }
}

TEST_F(LayerObjectTest, MembersTakeNewNumbersThatAreNeverGivenAgain) {
  kLayer layer(L"Main");
  // Set before any member exists, so the weight of 40 checked at the end can be expected of all
  // six members.
  layer.GetStyle().SetLineWeight(40);
  for (std::int32_t want : {1, 2, 3}) {
    EXPECT_EQ(layer.AddShape(std::make_unique<kShape>(), 0), want);
  }
  // Removes the highest id in use. A counter derived from the remaining members would give 3
  // again, but the next shape must get 4.
  layer.RemoveShape(3);
  // The second argument of 1 selects the new member. The earlier ones were added with 0, so the
  // selection holds 4 alone.
  EXPECT_EQ(layer.AddShape(std::make_unique<kShape>(), 1), 4);
  EXPECT_EQ(layer.Manager().Selection(), (std::vector<std::int32_t>{4}));

  // A shape inserted with its own id raises the counter; one whose id is taken is handed back.
  auto own = std::make_unique<kShape>();
  own->SetId(10);
  // Positions count from one here: inserting at 2 into 1, 2, 4 gives 1, 10, 2, 4. A null result
  // means that the layer has kept the shape.
  EXPECT_EQ(layer.InsertShapeAt(std::move(own), 2), nullptr);
  auto taken = std::make_unique<kShape>();
  taken->SetId(10);
  // The refused shape comes back to the caller and is destroyed with the temporary, leaving the
  // member list as it was.
  EXPECT_NE(layer.InsertShapeAt(std::move(taken), 0), nullptr);
  std::vector<std::int32_t> order;
  for (const auto& member : layer.Manager().Members()) order.push_back(member->GetId());
  EXPECT_EQ(order, (std::vector<std::int32_t>{1, 10, 2, 4}));

  // A batch is appended in order; every member inherits the layer's style.
  std::vector<std::unique_ptr<kShape>> batch;
  batch.push_back(std::make_unique<kShape>());
  batch.push_back(std::make_unique<kShape>());
  // The counter stands at 10 after the insertion, so the two shapes of the batch become 11 and 12.
  layer.AddShapes(std::move(batch));
  order.clear();
  for (const auto& member : layer.Manager().Members()) {
    order.push_back(member->GetId());
    EXPECT_EQ(member->GetStyle().LineWeightLu, 40);
  }
  EXPECT_EQ(order, (std::vector<std::int32_t>{1, 10, 2, 4, 11, 12}));
}

TEST_F(LayerObjectTest, AssignmentCopiesTheLayerAndDropsTheTool) {
  kLayer source(L"Symbol");
  source.SetLayerFlags(0x30);
  source.SetProperty(17, L"named");
  source.SetFlags(0x2000);
  source.AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10), 0);
  // Added as selected, so the empty selection expected in the target shows that assignment does
  // not carry the selection over.
  source.AddShape(std::make_unique<kCfWrap>(SPoint(50, 0), 10, 10), 1);
  source.SetActiveTool(std::make_unique<Witness>("source tool", log_), 33100);

  kLayer target(L"Other");
  target.AddShape(std::make_unique<Witness>("old member", log_), 1);
  target.SetActiveTool(std::make_unique<Witness>("tool", log_), 33200);

  // Itself: nothing changes, not even the tool.
  kLayer& same = target;
  // An assignment that emptied its target before copying would destroy both witnesses here and
  // leave entries in the log.
  target = same;
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(target.Qry_ToolId(), 33200);
  EXPECT_EQ(target.Manager().Selection().size(), 1u);

  target = source;
  EXPECT_EQ(target.GetName(), L"Symbol");
  EXPECT_EQ(target.GetLayerFlags(), 0x30u);
  EXPECT_EQ(target.Qry_Property(17), L"named");
  EXPECT_EQ(target.GetFlags() & 0x2000u, 0x2000u);
  ASSERT_EQ(target.Manager().GetCount(), 2u);
  kShape* copy = nullptr;
  ASSERT_TRUE(target.Manager().Lookup(2, copy));
  kShape* original = nullptr;
  ASSERT_TRUE(source.Manager().Lookup(2, original));
  // The copy keeps id 2 and the bounds but is a separate object, so each layer owns its own
  // members.
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->Qry_BoundRect(), original->Qry_BoundRect());
  EXPECT_TRUE(target.Manager().Selection().empty());
  EXPECT_EQ(target.Qry_ToolShape(), nullptr);
  EXPECT_EQ(target.Qry_ToolId(), 0);
  // Assignment drops the old members before the tool, the reverse of the order in the destructor.
  // The source's tool is missing from the log because the source still holds it.
  EXPECT_EQ(log_, (Log{"~old member", "~tool"}));
  // New members continue above the copied ids; the source keeps its tool.
  EXPECT_EQ(target.AddShape(std::make_unique<kShape>(), 0), 3);
  EXPECT_EQ(source.Qry_ToolId(), 33100);
}

TEST_F(LayerObjectTest, DestructionDeletesTheToolBeforeTheMembers) {
  {
    // The inner scope ends the layer's life before the log is compared.
    kLayer layer(L"Main");
    layer.AddShape(std::make_unique<Witness>("member", log_), 0);
    layer.SetActiveTool(std::make_unique<Witness>("tool", log_), 33100);
  }
  EXPECT_EQ(log_, (Log{"~tool", "~member"}));
}

TEST_F(LayerObjectTest, ToolShapeIsReplacedAndEnded) {
  struct Case {
    // When false, the layer is given an id with a null shape, a state that SetActiveTool accepts.
    bool holdsShape;
    std::int32_t heldId;
    std::int32_t newId;
    // The id left once a held shape has been deleted, not simply the previous one: 33100 with a
    // shape gives 0, while 33100 without a shape gives 33100.
    std::int32_t wantResult;
    std::int32_t wantId;
  } cases[] = {
      {true, 33100, 33200, 0, 33200},  // a held shape is deleted and its id cleared
      {true, 33100, 0, 0, 0},
      {false, 33100, 33200, 33100, 33200},
      {false, 33100, 33100, 33100, 33100},
      {false, 0, 33300, 0, 33300},
  };
  for (const Case& test : cases) {
    kLayer layer(L"Main");
    layer.SetActiveTool(test.holdsShape ? std::make_unique<kShape>() : nullptr, test.heldId);
    auto shape = std::make_unique<kShape>();
    // Taken before the move, which leaves the unique_ptr null.
    kShape* raw = shape.get();
    EXPECT_EQ(layer.SetActiveTool(std::move(shape), test.newId), test.wantResult)
        << test.holdsShape << test.heldId << " " << test.newId;
    EXPECT_EQ(layer.Qry_ToolId(), test.wantId) << test.holdsShape << test.heldId;
    // The new shape is held even when its id is 0, as in the second case.
    EXPECT_EQ(layer.Qry_ToolShape(), raw);
    EXPECT_EQ(layer.EndTool(), 0);
    EXPECT_EQ(layer.Qry_ToolShape(), nullptr);
    EXPECT_EQ(layer.Qry_ToolId(), 0);
  }
}

TEST_F(LayerObjectTest, DeactivationDeselectsRepaintsAndEndsTheTool) {
  kLayer layer(L"Main");
  layer.AddShape(std::make_unique<Witness>("a", log_), 1);
  layer.AddShape(std::make_unique<Witness>("b", log_), 1);
  layer.SetActiveTool(std::make_unique<Witness>("tool", log_), 33100);
  kEventContext context;
  // Drops whatever was logged while the layer was set up, so that the checks below see only the
  // deactivation.
  log_.clear();
  layer.Deactivate(context);
  EXPECT_TRUE(layer.Manager().Selection().empty());
  EXPECT_EQ(layer.Manager().Qry_FocusId(), 0);
  EXPECT_EQ(layer.Qry_ToolShape(), nullptr);
  EXPECT_EQ(layer.Qry_ToolId(), 0);
  // The tool goes last, after the members have been repainted.
  EXPECT_EQ(log_.back(), "~tool");
  // The log is searched instead of compared whole, so neither the order nor the number of repaints
  // is fixed by this test.
  EXPECT_NE(std::find(log_.begin(), log_.end(), "a:repaint"), log_.end());
  EXPECT_NE(std::find(log_.begin(), log_.end(), "b:repaint"), log_.end());
}

TEST_F(LayerObjectTest, MembersAreInvalidatedWithTheirPaths) {
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  kLayer* layer = drawing.AddLayer(std::make_unique<kLayer>(L"Main"));
  ASSERT_NE(layer, nullptr);
  // The drawing gets its id after the layer was added, and the paths must still show 7, so the id
  // may not be captured when the layer joins.
  drawing.SetId(7);
  layer->AddShape(std::make_unique<Witness>("a", log_), 0);
  layer->AddShape(std::make_unique<Witness>("b", log_), 0);
  kEventContext context;
  layer->InvalidateMembers(drawing, context);
  const std::string prefix = "7/" + std::to_string(layer->GetId()) + "/";
  // Members are visited in list order, and each path ends in the member's own id.
  EXPECT_EQ(log_, (Log{"a:" + prefix + "1", "b:" + prefix + "2"}));
  log_.clear();
}

TEST_F(LayerObjectTest, FormEntryLayersLoadHollowWhateverTheirCase) {
  struct Case {
    const wchar_t* name;
    // "Form Entries" shares most of its letters with the matching names but must keep its fill, so
    // a match on the common beginning would be too wide.
    bool hollow;
  } cases[] = {{L"Form Entry", true}, {L"FORM entry", true}, {L"Form Entries", false}};
  for (const Case& c : cases) {
    kLayer layer(c.name);
    // Gives the layer a fill before it is stored, so the no-fill flag expected after loading has
    // to come from the name.
    layer.GetStyle().SetFillRgb(0x00FF00, 1, 0);
    kLayer loaded;
    // The target starts without a name, so the repair can only work from the name read out of the
    // record.
    test::LoadRecord(loaded, test::StoreRecord(layer));
    EXPECT_EQ((loaded.GetStyle().FlagBits & kStyle::kFlagNoFill) != 0, c.hollow)
        << "case " << (&c - cases);
  }
}

}  // namespace
}  // namespace model_drawing_layer_object_test
