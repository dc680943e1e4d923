// The layer's passes over its members: painting (visibility, print selection, selection and
// handles), window-state notices, transforms and style inheritance, selection along an id path,
// named broadcasts, and the row and grid layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace model_drawing_layer_passes_test {
namespace {

using Log = std::vector<std::string>;

// Copies character by character, so the result is right only for ASCII text, which covers the
// names and broadcast texts used below.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A member that writes every pass it gets into the log, with what the context held then.
class Probe : public kShape {
 public:
  // The log is kept by reference and shared by the probes and the hooked layer, so entries from
  // different objects land in one sequence and their order can be compared. It must outlive each
  // probe, because the destructor writes to it too.
  Probe(std::string name, Log& log, LRect rect = {}) : name_(std::move(name)), log_(log) {
    rect_ = rect;
  }
  // A layer that goes out of scope or drops a member adds "~name" entries, which is why the tests
  // empty the log right before the call they measure.
  ~Probe() override { log_.push_back("~" + name_); }

  void Rira(SDC& /*dc*/) override { Note("Rira"); }
  void RiraUnderlay(SDC& /*dc*/) override { Note("Underlay"); }
  void RiraForPrint(SDC& /*dc*/) override { Note("Print"); }
  void RiraLabels(SDC& /*dc*/) override { Note("Labels"); }
  void RiraLabelUnderlay(SDC& /*dc*/) override { Note("LabelUnderlay"); }
  // The pen colour is read at the moment of the call, so the test sees what the layer put on the
  // context for this member's outline.
  void RiraActive(SDC& dc) override {
    Note("Active");
    activePen = dc.penColor;
  }
  void EnsureHandles(SDC& /*dc*/) override { Note("Ensure"); }
  // Mapping and brush are recorded here because the layer puts its own mapping back after the
  // handle pass; looking at the context afterwards would show only the restored values.
  void RiraHandles(SDC& dc) override {
    Note("Handles");
    handleMapMode = dc.Dc()->GetMapMode();
    handleOrigin = dc.Dc()->GetViewportOrg();
    handleBrush = dc.brushColor;
  }
  // Stands for tool feedback in these tests. The raster operation is stored so that a test can
  // tell XOR drawing from normal drawing.
  void RiraSelected2(SDC& dc, int /*mode*/) override {
    Note("Feedback");
    feedbackRop = dc.Dc()->GetROP2();
  }
  int Ntfy_stateChange(int stateCode, SDC* /*dc*/) override {
    Note("State" + std::to_string(stateCode));
    return 0;
  }
  void FreeHandles() override { Note("Free"); }
  // The factor is cut to a whole number for the log, so 2.0 is written as "Scale2".
  void Scale(double factor) override { Note("Scale" + std::to_string(static_cast<int>(factor))); }
  // A null parent is logged but leaves the recorded values at their defaults. A parent that
  // reports no fill colour is recorded as -2, which is also the starting value.
  void InheritStyle(const kStyle* parent) override {
    Note("Inherit");
    if (parent == nullptr) return;
    parentWeight = parent->LineWeightLu;
    parentNoFill = (parent->FlagBits & kStyle::kFlagNoFill) != 0;
    viColor fill;
    parentFill = parent->Qry_FillColor(fill) ? fill.Color : -2;
  }
  // The payload's layer must be read during the call: the layer clears currentLayer once its
  // members have been told.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    Note(Narrow(name) + "=" + Narrow(text));
    heardFromLayer = payload != nullptr ? payload->currentLayer : nullptr;
    return 0;
  }
  // The path is copied, while the context is kept only as an address, enough to check that the
  // same object was handed on.
  void Ntfy_idPath(const ShapeIdPath& ids, int index, int end, kEventContext& context) override {
    Note("IdPath" + std::to_string(index) + "," + std::to_string(end));
    pathIds = ids;
    pathContext = &context;
  }
  // Visibility is a plain switch that ignores the context, so a test decides which members a
  // painting pass accepts without having to place them.
  [[nodiscard]] bool Qry_IsVisible(SDC* /*dc*/, int /*a*/, int /*b*/) const override {
    return visible;
  }
  // The clip rectangle is ignored as well: inClip alone decides, both here and for the selected
  // members' clipped pass.
  [[nodiscard]] bool Qry_VisibleInRect(SDC* /*dc*/, const LRect& /*rect*/,
                                       int /*a*/) const override {
    return inClip;
  }
  [[nodiscard]] bool Qry_ActiveVisibleInRect(SDC* /*dc*/, const LRect& /*rect*/,
                                             int /*a*/) const override {
    return inClip;
  }
  [[nodiscard]] bool Qry_IsTracking() const override { return tracking; }
  [[nodiscard]] int Qry_IsLineNetwork() const override { return lineNetwork ? 1 : 0; }
  [[nodiscard]] LRect Qry_BoundRect() const override { return rect_; }
  // Moves the rectangle that Qry_BoundRect returns, so the layout tests can read where a member
  // ended up. It writes no log entry.
  void Offset(std::int32_t dx, std::int32_t dy) override {
    rect_ = {rect_.left + dx, rect_.top + dy, rect_.right + dx, rect_.bottom + dy};
  }

  bool visible = true;
  bool inClip = true;
  bool tracking = false;
  bool lineNetwork = false;
  fw::ColorRef activePen = 0;
  int handleMapMode = 0;
  // Starts at a point that the handle pass is not expected to use, so the expected 0, 0 can only
  // come from a recorded call.
  fw::Point handleOrigin{-1, -1};
  fw::ColorRef handleBrush = 0;
  int feedbackRop = 0;
  // -1 marks that no parent style has arrived; the tests expect real weights such as 30, 50 or
  // 200.
  std::int32_t parentWeight = -1;
  bool parentNoFill = false;
  std::int32_t parentFill = -2;
  const kLayer* heardFromLayer = nullptr;
  ShapeIdPath pathIds;
  const kEventContext* pathContext = nullptr;

 private:
  void Note(const std::string& what) { log_.push_back(name_ + ":" + what); }

  std::string name_;
  Log& log_;
  LRect rect_;
};

// Reports the hook after the members' styles were re-inherited.
class HookedLayer : public kLayer {
 public:
  HookedLayer(std::wstring name, Log& log) : kLayer(std::move(name)), log_(log) {}
  // Writes into the members' log, so a test can see that the hook runs after the last member has
  // inherited.
  void Ntfy_membersRestyled() override { log_.push_back("hook"); }

 private:
  Log& log_;
};

class LayerPassesTest : public ::testing::Test {
 protected:
  // Gives the context a mapping that is easy to recognise: ten logical units to a device unit, y
  // upwards, origin at 40, 60. Logical (100, 100) thus lands on device (50, 50). The handle test
  // relies on this mode and origin to see that they are put back.
  void SetUp() override {
    RegisterModelClasses();
    device_ = fw::DeviceContext::ForImage(image_, 96);
    sdc_ =
        std::make_unique<SDC>(*device_, kScale(kScale::kPaperInch, kScale::kRealFoot, 72.0, 20), 1);
    sdc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    sdc_->Dc()->SetWindowExt(10, 10);
    sdc_->Dc()->SetViewportExt(1, -1);
    sdc_->Dc()->SetViewportOrg(40, 60);
    sdc_->SaveMapping();
  }

  // The layer takes ownership; the returned pointer is good only until the layer removes the
  // member or is destroyed.
  Probe* Add(kLayer& layer, const std::string& name, LRect rect = {}) {
    auto probe = std::make_unique<Probe>(name, log_, rect);
    Probe* raw = probe.get();
    layer.AddShape(std::move(probe), 0);
    return raw;
  }

  Log log_;
  fw::ImageBuffer image_{100, 100};
  // The order of these members matters: they are destroyed in reverse, so the SDC goes before the
  // device context it was built on, and that goes before the image.
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
};

// Each member fails a different condition. The screen passes ask for visibility and take a and c.
// The print pass and both label passes ask for printability instead: they drop a as collapsed and
// c as suppressed, yet take h although it is hidden on screen.
TEST_F(LayerPassesTest, PassesDrawTheVisibleOrPrintableMembersInOrder) {
  kLayer layer(L"Main");
  Probe* a = Add(layer, "a");
  Probe* hidden = Add(layer, "h");
  Probe* c = Add(layer, "c");
  hidden->visible = false;
  // The clipped pass asks the clip query, so h has to be switched off there separately from its
  // general visibility.
  hidden->inClip = false;
  c->SetFlag(1, 0x2000, true);  // suppressed in print
  a->SetProperty(509, L"1.2");  // collapsed into a row
  struct Case {
    const char* pass;
    void (*run)(kLayer&, SDC&);
    Log want;
  } cases[] = {
      {"Rira", [](kLayer& l, SDC& dc) { l.Rira(dc); }, {"a:Rira", "c:Rira"}},
      {"Clipped",
       [](kLayer& l, SDC& dc) {
         // Logical y grows upwards, so the top (10) is larger than the bottom (0). The probes do
         // not look at the rectangle.
         l.RiraClipped(dc, LRect{0, 10, 10, 0});
       },
       {"a:Rira", "c:Rira"}},
      {"Underlay", [](kLayer& l, SDC& dc) { l.RiraUnderlay(dc); }, {"a:Underlay", "c:Underlay"}},
      {"Print", [](kLayer& l, SDC& dc) { l.RiraForPrint(dc); }, {"h:Print"}},
      {"Labels", [](kLayer& l, SDC& dc) { l.RiraLabels(dc); }, {"h:Labels"}},
      {"LabelUnderlay", [](kLayer& l, SDC& dc) { l.RiraLabelUnderlay(dc); }, {"h:LabelUnderlay"}},
  };
  for (const Case& test : cases) {
    log_.clear();
    test.run(layer, *sdc_);
    EXPECT_EQ(log_, test.want) << test.pass;
  }

  // A tool shape is drawn on top only when it builds a line network.
  for (bool network : {false, true}) {
    auto tool = std::make_unique<Probe>("tool", log_);
    tool->lineNetwork = network;
    layer.SetActiveTool(std::move(tool), 33100);
    // Emptied after the tool is installed, so that the entry a replaced tool writes when it is
    // destroyed does not count as painting.
    log_.clear();
    layer.Rira(*sdc_);
    const Log want = network ? Log{"a:Rira", "c:Rira", "tool:Feedback"} : Log{"a:Rira", "c:Rira"};
    EXPECT_EQ(log_, want) << network;
  }
}

// The frame is the union of the members' bounds: (0, 40, 20, 0) and (80, 100, 100, 60) give left
// 0, top 100, right 100, bottom 0, hence centre 50, 50 and size 100 by 100. Both the full and the
// clipped pass must set it.
TEST_F(LayerPassesTest, ASymbolLayersGradientSpansAllItsMembers) {
  struct Pass {
    const char* what;
    void (*run)(kLayer&, SDC&);
  } passes[] = {
      {"Rira", [](kLayer& l, SDC& dc) { l.Rira(dc); }},
      {"Clipped",
       [](kLayer& l, SDC& dc) {
         l.RiraClipped(dc, LRect{0, 10, 10, 0});
       }},
  };
  for (const Pass& pass : passes) {
    // "Symbols" is the counter-example: the whole name has to match, not just its beginning, so
    // that layer's frame stays at zero.
    for (const wchar_t* name : {L"symbol", L"Symbols"}) {
      kLayer layer(name);
      layer.GetStyle().SetFillRgb(0x0000FF, 1, 0);
      // The fill belongs to the layer's style. The pointer is taken before painting and read
      // afterwards, so painting has to update this same fill object.
      ksFill* fill = layer.GetStyle().Qry_Fill();
      ASSERT_NE(fill, nullptr);
      fill->Pattern = ksFill::kBlendLinear;
      Add(layer, "a", LRect{0, 40, 20, 0});
      Add(layer, "b", LRect{80, 100, 100, 60});
      pass.run(layer, *sdc_);
      const bool spans = std::wstring(name) == L"symbol";
      const std::string what = std::string(pass.what) + " " + Narrow(name);
      EXPECT_EQ(fill->GradientFrame.centre.x, spans ? 50 : 0) << what;
      EXPECT_EQ(fill->GradientFrame.centre.y, spans ? 50 : 0) << what;
      EXPECT_EQ(fill->GradientFrame.width, spans ? 100 : 0) << what;
      EXPECT_EQ(fill->GradientFrame.height, spans ? 100 : 0) << what;
    }
  }
}

TEST_F(LayerPassesTest, SelectionAndHandlesSkipDraggedMembersAndRestoreTheContext) {
  kLayer layer(L"Main");
  Probe* a = Add(layer, "a");
  Probe* dragged = Add(layer, "d");
  Probe* c = Add(layer, "c");
  log_.clear();

  // Nothing selected: no member hears anything.
  layer.RiraActive(*sdc_);
  layer.RiraActiveClipped(*sdc_, LRect{0, 10, 10, 0});
  EXPECT_TRUE(log_.empty());

  // Selected in the order c, d, a on purpose: the expected log lists a before c, so the passes
  // follow member order.
  layer.Manager().Select(*c);
  layer.Manager().Select(*dragged);
  layer.Manager().Select(*a);
  // The dragged member stays selected; tracking alone keeps it out of both the outlines and the
  // handles.
  dragged->tracking = true;
  layer.RiraActive(*sdc_);
  // Selection order is member order; the dragged member gets no outline and no handles.
  EXPECT_EQ(log_, (Log{"a:Active", "a:Ensure", "c:Active", "c:Ensure", "a:Handles", "c:Handles"}));
  // Outline and EnsureHandles alternate per member, and the handles follow in a second round after
  // the last outline. Handles are drawn in text mode at origin 0, 0, that is in device units, and
  // the mapping from SetUp has to be back afterwards.
  EXPECT_EQ(a->activePen, 0x00FF00u);
  EXPECT_EQ(a->handleMapMode, fw::kMmText);
  EXPECT_EQ(a->handleOrigin.x, 0);
  EXPECT_EQ(a->handleOrigin.y, 0);
  EXPECT_EQ(a->handleBrush, 0x00FF00u);
  EXPECT_EQ(sdc_->Dc()->GetMapMode(), fw::kMmAnisotropic);
  EXPECT_EQ(sdc_->Dc()->GetViewportOrg().x, 40);
  EXPECT_EQ(sdc_->Dc()->GetViewportOrg().y, 60);

  // Clipped: a member outside the clip gets no handles either.
  log_.clear();
  // Clipping drops c from the outline round too, so its handles are not even prepared.
  c->inClip = false;
  layer.RiraActiveClipped(*sdc_, LRect{0, 10, 10, 0});
  EXPECT_EQ(log_, (Log{"a:Active", "a:Ensure", "a:Handles"}));

  // A context whose state cannot be saved gets the outlines but no handles.
  SDC detached;
  log_.clear();
  // c is still marked as outside the clip, but this pass takes no clip rectangle, so c gets its
  // outline again.
  layer.RiraActive(detached);
  EXPECT_EQ(log_, (Log{"a:Active", "a:Ensure", "c:Active", "c:Ensure"}));
}

// Codes 0 and 3 free the handles and tell every member, tool or not. Code 1 also frees them, but
// then addresses only the dragged selection, and code 2 does that without freeing anything. With
// an active tool, codes 1 and 2 draw the tool's feedback instead of telling the dragged member.
// Codes 4 and -1 do nothing.
TEST_F(LayerPassesTest, WindowStateCodes) {
  struct Case {
    int code;
    bool tool;
    Log want;
  } cases[] = {
      {0, false, {"a:Free", "d:Free", "a:State0", "d:State0"}},
      {3, true, {"a:Free", "d:Free", "a:State3", "d:State3"}},
      {1, false, {"a:Free", "d:Free", "d:State1"}},
      {2, false, {"d:State2"}},
      {2, true, {"tool:Feedback"}},
      {1, true, {"a:Free", "d:Free", "tool:Feedback"}},
      {4, true, {}},
      {-1, false, {}},
  };
  for (const Case& test : cases) {
    kLayer layer(L"Main");
    Add(layer, "a");
    Probe* dragged = Add(layer, "d");
    dragged->tracking = true;
    layer.Manager().Select(*dragged);
    Probe* tool = nullptr;
    if (test.tool) {
      auto shape = std::make_unique<Probe>("tool", log_);
      tool = shape.get();
      layer.SetActiveTool(std::move(shape), 33100);
    }
    // The previous round's layer wrote its "~" entries when it went out of scope, after that
    // round's last clear, so the log has to be emptied here.
    log_.clear();
    layer.Ntfy_stateChange(test.code, sdc_.get());
    EXPECT_EQ(log_, test.want) << test.code << " " << test.tool;
    // With XOR, drawing the same feedback a second time erases it, so code 2 has to leave the
    // context in that mode while the tool draws.
    if (tool != nullptr && test.code == 2) {
      EXPECT_EQ(tool->feedbackRop, fw::kR2XorPen);
    }
    log_.clear();
  }
}

// The order is the point: the layer's own weight goes from 100 to 200 first, so the members that
// inherit afterwards see 200 and not the old value.
TEST_F(LayerPassesTest, ScaleScalesTheLayerStyleThenMembersThenReinherits) {
  HookedLayer layer(L"Main", log_);
  layer.GetStyle().SetLineWeight(100);
  Probe* a = Add(layer, "a");
  Add(layer, "b");
  log_.clear();
  layer.Scale(2.0);
  EXPECT_EQ(layer.GetStyle().LineWeightLu, 200);
  EXPECT_EQ(log_, (Log{"a:Scale2", "b:Scale2", "a:Inherit", "b:Inherit", "hook"}));
  EXPECT_EQ(a->parentWeight, 200);

  // Offsets reach every member.
  layer.Offset(5, 5);
  // The probe's Scale leaves its rectangle alone, so an all-zero rectangle moved by 5, 5 becomes 5
  // on each side.
  EXPECT_EQ(a->Qry_BoundRect(), (LRect{5, 5, 5, 5}));
}

// A setting of the layer's own wins over the parent's, one by one: with its own width of 50 the
// members see 50 but still the parent's no-fill, and with its own solid fill they see that colour
// with the parent's weight of 30.
TEST_F(LayerPassesTest, MembersInheritTheParentOverlaidWithTheLayersOwnSettings) {
  kStyle parent;
  parent.SetLineWeight(30);
  parent.SetNoFill();

  struct Case {
    const char* what;
    void (*own)(kStyle&);
    std::int32_t wantWeight;
    bool wantNoFill;
    std::int32_t wantFill;
    std::int32_t layerWeight;
  } cases[] = {
      {"nothing of its own", [](kStyle&) {}, 30, true, viColor::kNone, 30},
      {"own width", [](kStyle& s) { s.SetLineWeight(50); }, 50, true, viColor::kNone, 50},
      {"own solid fill", [](kStyle& s) { s.SetFillRgb(0x0000FF, 1, 0); }, 30, false, 0x0000FF, 30},
  };
  for (const Case& test : cases) {
    HookedLayer layer(L"Main", log_);
    test.own(layer.GetStyle());
    Probe* member = Add(layer, "m");
    log_.clear();
    layer.InheritStyle(&parent);
    EXPECT_EQ(log_, (Log{"m:Inherit", "hook"})) << test.what;
    EXPECT_EQ(member->parentWeight, test.wantWeight) << test.what;
    EXPECT_EQ(member->parentNoFill, test.wantNoFill) << test.what;
    EXPECT_EQ(member->parentFill, test.wantFill) << test.what;
    // The layer itself merged the parent.
    EXPECT_EQ(layer.GetStyle().LineWeightLu, test.layerWeight) << test.what;
  }
  // The merge must not write into the parent, which is shared by all three cases: after the case
  // with width 50 it still has to read 30.
  EXPECT_EQ(parent.LineWeightLu, 30);
}

// The index is the layer's own place in the path and the end is the place of the last element. The
// layer selects the element after its own, and passes the path on only if that element is not the
// last: {7, 12, 5} from 0 to 2 selects 12 and calls it with 1, 2, while an end of 1 stops at 12
// although 5 follows.
TEST_F(LayerPassesTest, IdPathSelectsItsElementAndGoesOnlyAsDeepAsTheEnd) {
  struct Case {
    ShapeIdPath ids;
    int index;
    int end;
    bool selected;
    Log want;  // what the member at id 12 hears
  } cases[] = {
      {{7, 12}, 0, 1, true, {}},
      {{7, 12, 5}, 0, 2, true, {"s:IdPath1,2"}},
      {{7, 12, 5, 9}, 0, 3, true, {"s:IdPath1,3"}},
      {{3, 7, 12}, 1, 2, true, {}},
      {{7, 12, 5}, 0, 1, true, {}},
      {{7, 12}, 0, 0, false, {}},
      {{7}, 0, 1, false, {}},  // shorter than it claims
      {{7, 99}, 0, 1, false, {}},
      {{7, 99, 5}, 0, 2, false, {}},
  };
  for (const Case& test : cases) {
    kLayer layer(L"Main");
    Add(layer, "first");
    auto shape = std::make_unique<Probe>("s", log_);
    Probe* member = shape.get();
    // The id is set before the insertion and has to survive it, because the paths and the
    // selection checks below ask for 12.
    shape->SetId(12);
    EXPECT_EQ(layer.InsertShapeAt(std::move(shape), 0), nullptr);
    kEventContext context;
    log_.clear();
    layer.Ntfy_idPath(test.ids, test.index, test.end, context);
    const std::string what = std::to_string(test.ids.size()) + " " + std::to_string(test.index) +
                             " " + std::to_string(test.end);
    // An unknown id, an end equal to the index, or a path too short for its end must leave the
    // selection empty and the members untold.
    EXPECT_EQ(layer.Manager().Qry_IsSelected(12), test.selected) << what;
    EXPECT_EQ(layer.Manager().Selection().size(), test.selected ? 1u : 0u) << what;
    EXPECT_EQ(log_, test.want) << what;
    // The member goes on with the same path and context.
    if (!test.want.empty()) {
      EXPECT_EQ(member->pathIds, test.ids) << what;
      EXPECT_EQ(member->pathContext, &context) << what;
    }
    log_.clear();
  }
}

// The path names the outer layer, the group and y. Each container selects the next element in
// itself, so the outer layer ends up with the group selected and the group with y, although one
// call started it.
TEST_F(LayerPassesTest, IdPathSelectsOneElementInEachContainerOnTheWay) {
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  kLayer* outer = drawing.AddLayer(std::make_unique<kLayer>(L"Main"));
  const std::int32_t other = outer->AddShape(std::make_unique<kShape>(), 1);
  auto owned = std::make_unique<kLayer>(L"Group");
  kLayer* group = owned.get();
  const std::int32_t groupId = outer->AddShape(std::move(owned), 0);
  Add(*group, "x");
  Probe* inner = Add(*group, "y");
  kEventContext context;

  struct Case {
    const char* what;
    void (*run)(kDrawing&, kLayer&, const ShapeIdPath&, kEventContext&);
  } cases[] = {
      {"layer",
       [](kDrawing&, kLayer& layer, const ShapeIdPath& ids, kEventContext& c) {
         layer.Ntfy_idPath(ids, 0, static_cast<int>(ids.size()) - 1, c);
       }},
      // The drawing clears every selection first, the earlier one included.
      {"drawing", [](kDrawing& d, kLayer&, const ShapeIdPath& ids,
                     kEventContext& c) { d.SelectByIdPath(ids, c); }},
  };
  for (const Case& test : cases) {
    // Both cases start alike: only the plain shape is selected in the outer layer and nothing in
    // the group.
    outer->Manager().DeselectAll(context);
    outer->Manager().SelectById(other, context);
    group->Manager().DeselectAll(context);
    log_.clear();
    const ShapeIdPath ids{outer->GetId(), groupId, inner->GetId()};
    test.run(drawing, *outer, ids, context);
    EXPECT_TRUE(outer->Manager().Qry_IsSelected(groupId)) << test.what;
    EXPECT_TRUE(group->Manager().Qry_IsSelected(inner->GetId())) << test.what;
    EXPECT_EQ(group->Manager().Selection().size(), 1u) << test.what;
    // The last element is only selected: the path ends there.
    EXPECT_TRUE(log_.empty()) << test.what;
  }
  // Checked after the loop, so it sees the state left by the last case, the drawing's. Moving that
  // case up would make this check test the layer's route instead.
  EXPECT_FALSE(outer->Manager().Qry_IsSelected(other));
}

// The colour keeps red in its low byte, so the hex text reverses the bytes: 0x123456 becomes
// #563412. The layer name matches in any case. Members get the layer's own colour rather than the
// text sent, and when the name or the colour does not qualify they hear nothing at all.
TEST_F(LayerPassesTest, SymbolColourGoesDownAsHexOnlyFromASymbolLayer) {
  struct Case {
    const wchar_t* layer;
    std::int32_t fill;  // -2: none set
    Log want;
  } cases[] = {
      {L"Symbol", 0x0000FF, {"m:SYMB_COLOR_INHERIT=#FF0000"}},
      {L"sYMBOL", 0x123456, {"m:SYMB_COLOR_INHERIT=#563412"}},
      {L"Streets", 0x0000FF, {}},
      {L"Symbol", -2, {}},
      {L"Symbol", viColor::kNone, {}},
      {L"Symbol", viColor::kUnset, {}},
  };
  for (const Case& test : cases) {
    kLayer layer(test.layer);
    // Three ways to have no usable colour are kept apart: -2 leaves the style untouched, kNone
    // goes through SetNoFill, and kUnset is written as a fill colour.
    if (test.fill == viColor::kNone) {
      layer.GetStyle().SetNoFill();
    } else if (test.fill != -2) {
      layer.GetStyle().SetFillRgb(test.fill, 1, 0);
    }
    Probe* member = Add(layer, "m");
    kBroadcastResources payload(nullptr, nullptr);
    log_.clear();
    // Text naming the layer's own colour: the shape handling would make the fill follow it.
    layer.Ntfy_broadcast(L"SYMB_COLOR_INHERIT", L"#FF0000", &payload);
    const std::string what = Narrow(test.layer) + " " + std::to_string(test.fill);
    EXPECT_EQ(log_, test.want) << what;
    // Members hear it with the layer named in the payload, which is cleared afterwards.
    if (!test.want.empty()) {
      EXPECT_EQ(member->heardFromLayer, &layer) << what;
    }
    EXPECT_EQ(payload.currentLayer, nullptr) << what;
    // The layer's own fill is left alone.
    EXPECT_EQ(payload.changed, 0) << what;
    if (const ksFill* fill = layer.GetStyle().Qry_Fill()) {
      for (const auto& [key, entry] : fill->ColorList) {
        EXPECT_EQ(entry.Flags & viColor::kFlagFollowsSymbol, 0) << what;
      }
    }
    log_.clear();
  }
}

// The text style goes only when the payload names a diagram and the members span nothing in both
// directions. A member 10 wide and 0 high, or the other way round, is enough to keep it, and so is
// a payload without a drawing.
TEST_F(LayerPassesTest, PresaveDropsTheTextStyleOfAnEmptyLayerOnADiagram) {
  struct Case {
    const char* what;
    std::int32_t kind;  // 0: no drawing in the payload
    LRect member;       // all zero: no member
    bool textKept;
  } cases[] = {
      {"empty on a diagram", 3, {}, false},
      {"empty on a form", 1, {}, true},
      {"shapes on a diagram", 3, {0, 10, 10, 0}, true},
      {"zero width only", 3, {0, 10, 0, 0}, true},
      {"zero height only", 3, {0, 0, 10, 0}, true},
      {"no drawing", 0, {}, true},
  };
  for (const Case& test : cases) {
    kLayer layer(L"Main");
    layer.GetStyle().InsertNext(std::make_unique<ksText>());
    // An all-zero rectangle in the table means that no member is added, so the empty cases test a
    // layer without members.
    if (!(test.member == LRect{})) Add(layer, "m", test.member);
    kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
    drawing.SetPropertyInt(82, test.kind);
    kBroadcastResources payload(nullptr, nullptr);
    if (test.kind != 0) payload.drawing = &drawing;
    log_.clear();
    layer.Ntfy_broadcast(L"FORMSET_PRESAV", L"", &payload);
    EXPECT_EQ(layer.GetStyle().Qry_Text() != nullptr, test.textKept) << test.what;
    // Members hear the broadcast as usual, whether or not it concerns the layer's own style.
    if (!(test.member == LRect{})) {
      EXPECT_EQ(log_, (Log{"m:FORMSET_PRESAV="})) << test.what;
    }
    log_.clear();
  }
}

// The three members get ids 1 to 3. Once 2 and 3 are removed the highest is 1, so after the
// broadcast the next member gets 2; without the reset it would get 4.
TEST_F(LayerPassesTest, PreactivationResetsTheLastIdToTheHighestMember) {
  kLayer layer(L"Main");
  for (const char* name : {"a", "b", "c"}) Add(layer, name);
  layer.RemoveShape(2);
  layer.RemoveShape(3);
  kBroadcastResources payload(nullptr, nullptr);
  layer.Ntfy_broadcast(L"FORMSET_ED_PREACTIVATE", L"", &payload);
  EXPECT_EQ(Add(layer, "d")->GetId(), 2);

  // Other broadcasts leave the counter alone and reach every member with their text.
  log_.clear();
  layer.RemoveShape(2);
  layer.Ntfy_broadcast(L"SOMETHING", L"x", &payload);
  // "~d" comes from the removal, which destroys the member at once. With id 2 gone again and no
  // reset, the next member gets 3 rather than the freed 2.
  EXPECT_EQ(log_, (Log{"~d", "a:SOMETHING=x"}));
  EXPECT_EQ(Add(layer, "e")->GetId(), 3);
}

// The member added last goes first. In the grid of two columns with cells of 100 by 50, centres
// fall at 50 and 150, tops start at -3 and the next row lies 50 lower, at -53. Where the members
// stood before has no influence.
TEST_F(LayerPassesTest, GridAndRowsLayTheMembersOutFromTheTopDown) {
  kLayer grid(L"Main");
  Probe* a = Add(grid, "a", LRect{500, 900, 510, 890});
  Probe* b = Add(grid, "b", LRect{-20, 30, -10, 20});
  Probe* c = Add(grid, "c", LRect{0, 10, 10, 0});
  grid.ArrangeGrid(L"", 2, 100, 50);
  struct Want {
    Probe* probe;
    std::int32_t centreX;
    std::int32_t top;
  };
  for (const Want& want : {Want{c, 50, -3}, Want{b, 150, -3}, Want{a, 50, -53}}) {
    EXPECT_EQ(want.probe->Qry_Center().x, want.centreX);
    EXPECT_EQ(want.probe->Qry_BoundRect().top, want.top);
  }

  // Rows: 70 paper units apart (70 logical units on this scale) below the row's tallest.
  kLayer rows(L"Main");
  Probe* r1 = Add(rows, "r1", LRect{0, 30, 10, 0});
  Probe* r2 = Add(rows, "r2", LRect{0, 10, 10, 0});
  Probe* r3 = Add(rows, "r3", LRect{0, 40, 10, 0});
  Probe* r4 = Add(rows, "r4", LRect{0, 20, 10, 0});
  // The first row holds r4 and r3 with their tops at -70. The taller, r3, is 40 high and ends at
  // -110, and another 70 below that puts the second row's tops at -180.
  rows.ArrangeRows(L"", 2, 100, *sdc_);
  for (const Want& want :
       {Want{r4, 50, -70}, Want{r3, 150, -70}, Want{r2, 50, -180}, Want{r1, 150, -180}}) {
    EXPECT_EQ(want.probe->Qry_Center().x, want.centreX);
    EXPECT_EQ(want.probe->Qry_BoundRect().top, want.top);
  }
}

}  // namespace
}  // namespace model_drawing_layer_passes_test
