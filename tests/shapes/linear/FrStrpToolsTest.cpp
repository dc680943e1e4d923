// Free stripes through the drawing's input, as the editor window sends it: the stripe tool draws
// its stripe as one undoable action, the right button on a flat arc's middle offers Split
// Segment, a pattern boundary drags as one action, the pattern words, the profiles and the
// dropped patterns are one action each, and the property bar's hover shows a preview.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/Arc.h"
#include "model/figure/Line.h"
#include "model/figure/PolyArc.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/FrStrp.h"
#include "support/EditorRecorders.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_linear_fr_strp_tools_test {
namespace {

// The button state a press and the moves of a drag carry. A release sends 0 instead, as the button
// is already up by then.
constexpr int kLeft = key_flags::kLeftButton;
// Side of the square image in pixels. It is also the viewport's y origin in SetUp, which is what
// puts logical y = 0 at the bottom edge.
constexpr int kImageSize = 400;
// The scale gives 120 logical units to the foot: the tool's "4 in" is 40.
constexpr std::int32_t kStripeWidth = 40;

// The fixture joins a drawing of one active layer to an image in memory. Input goes in through
// Mouse, Command, Attrib and OleDrag, and the results are read back as saved bytes, pixels, the
// history's count or the stripe itself.
class FrStrpToolsTest : public ::testing::Test {
 protected:
  // The order matters in places: the classes are registered before a shape is made, the profile
  // path is set before the settings object exists, and the context is filled last because it
  // points at the window, the SDC and the drawing made above it.
  void SetUp() override {
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // Text for an id is "#" and the number, so a test can check which string was asked for without
    // real resources: id 5535 comes back as "#5535".
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    // Install hands back the services it replaces. They are kept so that TearDown can put them
    // back.
    previous_ = EditorServices::Install(services_);
    image_ = std::make_unique<fw::ImageBuffer>(kImageSize, kImageSize);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    dc_ = std::make_unique<SDC>(*device_, scale_, 1);
    // One logical unit per pixel, y up, logical (0, 0) at the image's bottom left.
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    // With these extents and the origin at (0, 400), pixel y is 400 minus logical y: the logical
    // point (50, 100) lands on pixel (50, 300).
    dc_->Dc()->SetWindowExt(1, 1);
    dc_->Dc()->SetViewportExt(1, -1);
    dc_->Dc()->SetViewportOrg(0, kImageSize);
    // The mapping is saved only once the mode, extents and origin are set, so what is saved is the
    // finished one.
    dc_->SaveMapping();
    drawing_ = std::make_unique<kDrawing>(L"Scene", scale_);
    drawing_->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    layer_ = drawing_->AddLayer(std::make_unique<kLayer>(L"Main"));
    drawing_->ActivateLayer(L"Main", nullptr);
    context_.window = &window_;
    context_.dc = dc_.get();
    context_.drawing = drawing_.get();
  }
  // The services and the string provider are set through static calls and would outlive this test,
  // so both are put back. This runs before the fixture's members are destroyed, so the drawing
  // goes away with the previous services installed.
  void TearDown() override {
    EditorServices::Install(previous_);
    fw::StringTable::SetProvider(nullptr);
  }

  // The last argument is where the button went down. It stays the same for a whole drag while the
  // point moves on.
  void Mouse(int kind, int flags, const SPoint& point, const SPoint& down) {
    event_mouse event(&context_, kind, flags, point, down);
    drawing_->DispatchEvent(event);
  }
  // The point matters for commands that act at a place, such as the split, which is sent with the
  // popup's point.
  void Command(int id, const SPoint& point = {}) {
    event_cmd event(&context_, id);
    event.point = point;
    drawing_->Exec_EditorCommand(event);
  }
  // Press, moves in steps and release.
  void Drag(const SPoint& from, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, kLeft, from, from);
    // The moves land on quarters of the way, and the fourth is exactly the target, so the release
    // adds no further movement. From (350, 100) to (350, 200) the moves are at y = 125, 150, 175
    // and 200.
    for (int step = 1; step <= 4; ++step) {
      const SPoint at(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
      Mouse(event_mouse::kMove, kLeft, at, from);
    }
    Mouse(event_mouse::kLeftUp, 0, to, from);
  }
  // The word on the stripe through the editor's command path.
  void Attrib(const wchar_t* word, std::int32_t number, const wchar_t* value = L"") {
    // The word is addressed by the layer's id and the stripe's id, not by the selection. Last() is
    // dereferenced here, so the layer's last shape has to be a stripe.
    event_shapeAttrib event(&context_, word, L"", value, L"", number, 0, nullptr);
    drawing_->ExecShapeCommand(event, ShapeIdPath{layer_->Qry_Id(), Last()->GetId()});
  }
  // The property bar's word and argument dragged over or dropped at the point.
  std::unique_ptr<kShape> OleDrag(int kind, const wchar_t* word, const wchar_t* argument,
                                  const SPoint& at) {
    event_OLEDrag event(&context_, kind, at);
    // The word goes in the first text and its argument in the second, for example SETPROFILE and
    // ARC.
    event.texts[0] = word;
    event.texts[1] = argument;
    drawing_->DispatchOleDrag(event);
    // The preview is moved out of the event, so the caller owns it after the event is gone. It is
    // null when the drawing offered none.
    return std::move(event.feedback);
  }
  void Undo() { drawing_->History().Undo(context_); }
  void Redo() { drawing_->History().Redo(context_); }
  // Looks up the action at the history's undo position, the one the next undo would take back.
  // Without such an action the label is empty, so a comparison fails instead of dereferencing
  // null.
  std::wstring UndoLabel() {
    const kCmdHistory& history = drawing_->History();
    const kCmdMachine* machine =
        history.Qry_Machine(static_cast<std::size_t>(history.Qry_UndoPosition()));
    return machine != nullptr ? machine->Qry_Label() : std::wstring();
  }

  // The drawing's layers, active layer and scale.
  std::vector<std::uint8_t> Bytes() { return *kShape::CaptureState(*drawing_); }
  // Copies the image row by row so that two moments can be compared as vectors. The flush comes
  // first because drawing may still be queued in the device, and the copy would then miss it.
  std::vector<std::uint32_t> Pixels() {
    device_->Flush();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kImageSize; ++y) {
      for (int x = 0; x < kImageSize; ++x) pixels.push_back(image_->Pixel(x, y));
    }
    return pixels;
  }
  // Null if the layer is empty or its last shape is not a stripe. Tests call this again after an
  // action instead of keeping an older pointer, since the action may have put another object in
  // the layer.
  kFrStrp* Last() {
    const auto& members = layer_->Manager().Members();
    return members.empty() ? nullptr : dynamic_cast<kFrStrp*>(members.back().get());
  }
  // The only shape of the layer, selected, with an empty history.
  kFrStrp* AddSelected(std::unique_ptr<outlineFigure> base) {
    // Emptying the layer and the history lets one test run several cases in the same drawing, with
    // each case counting its actions from 0.
    layer_->Manager().DeleteAll();
    drawing_->History().Clear();
    auto stripe = std::make_unique<kFrStrp>(std::move(base));
    stripe->GetStyle().SetLineColorRgb(0, 0);
    stripe->GetStyle().SetLineWeight(4);
    // The raw pointer is taken before the move. From AddShape on the layer owns the stripe, so the
    // pointer is good only as long as the layer keeps that object.
    kFrStrp* raw = stripe.get();
    layer_->AddShape(std::move(stripe), 0);
    layer_->Manager().Select(*raw);
    return raw;
  }
  // The point of the handle whose anchor is the point (the last of them: the topmost).
  std::optional<SPoint> HandleAt(kFrStrp& stripe, const SPoint& anchor) {
    const ksHandleCache* cache = stripe.GetStyle().EnsureHandleCache(stripe, *dc_);
    if (cache == nullptr) return std::nullopt;
    std::optional<SPoint> found;
    for (const auto& handle : cache->Handles) {
      // The match is on the anchor, within one unit, but the result is the handle's position,
      // since that is where the pointer has to press and the two may differ. There is no break, so
      // a later handle replaces an earlier one.
      if (handle->anchor.Distance(anchor) <= 1.0) found = handle->position;
    }
    return found;
  }
  // One more action, whose undo and redo give back the bytes before and after it.
  void ExpectOneUndoableAction(const std::vector<std::uint8_t>& before, std::size_t actions) {
    // The second argument is the history's count before the action. Call this straight after the
    // action, because the bytes taken here count as its result. A changed drawing is required, so
    // an action that does nothing fails too. The action is left redone at the end.
    EXPECT_EQ(drawing_->History().Qry_Count(), actions + 1);
    const auto after = Bytes();
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(Bytes(), before);
    Redo();
    EXPECT_EQ(Bytes(), after);
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  // Shared with the installed services, so the recorder lives as long as either side holds it.
  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 120};
  // The device draws into the image and the SDC is built on the device. Members are destroyed in
  // reverse order of declaration, so the drawing goes first, then the SDC, the device and at last
  // the image.
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  std::unique_ptr<kDrawing> drawing_;
  // Not owned: the layer belongs to the drawing, and this is the pointer AddLayer returned.
  kLayer* layer_ = nullptr;
  test::RecordingEditorWindow window_;
  kEventContext context_;
};

// ---- The tool ----

TEST_F(FrStrpToolsTest, TheStripeToolDrawsItsStripeAsOneUndoableAction) {
  const SPoint from(40, 60);
  const SPoint to(300, 250);
  const auto before = Bytes();
  // Taken before the tool is chosen, so the comparison after the stroke would show anything the
  // tool left on the image.
  const std::vector<std::uint32_t> blank = Pixels();
  Command(layer_cmd::kToolStripe);
  ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
  Mouse(event_mouse::kLeftDown, kLeft, from, from);
  Mouse(event_mouse::kMove, kLeft, SPoint(200, 90), from);
  // The rubber band follows the pointer.
  EXPECT_NE(Pixels(), blank);
  Mouse(event_mouse::kMove, kLeft, to, from);
  Mouse(event_mouse::kLeftUp, 0, to, from);
  // The finished stroke took its rubber band away.
  EXPECT_EQ(Pixels(), blank);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  // Choosing the tool, pressing and moving added no action of their own: the whole stroke counts
  // as one.
  EXPECT_EQ(drawing_->History().Qry_Count(), 1u);
  kFrStrp* stripe = Last();
  ASSERT_NE(stripe, nullptr);
  // The tool lays its stripe over an arc, while a stripe made without a base has a line.
  EXPECT_STREQ(stripe->Base().GetRuntimeClass()->name, "olArc");
  EXPECT_EQ(stripe->Base().Qry_StartPoint(), from);
  EXPECT_EQ(stripe->Base().Qry_EndPoint(), to);
  EXPECT_EQ(stripe->GetStyle().LineWeightLu, kStripeWidth);
  ASSERT_EQ(stripe->Stripe().Qry_Patterns().Size(), 1u);
  EXPECT_EQ(stripe->Stripe().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
  const auto after = Bytes();
  Undo();
  EXPECT_EQ(Bytes(), before);
  Redo();
  EXPECT_EQ(Bytes(), after);
}

// The second choice of the same tool works as a switch and leaves no tool shape. The tool is then
// chosen a third time so that the right button has something to end.
TEST_F(FrStrpToolsTest, ChoosingTheStripeToolAgainOrEscapeEndsIt) {
  Command(layer_cmd::kToolStripe);
  ASSERT_NE(layer_->Qry_ToolShape(), nullptr);
  Command(layer_cmd::kToolStripe);
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  // A right click before the stroke ends the tool without a stripe.
  Command(layer_cmd::kToolStripe);
  Mouse(event_mouse::kRightUp, 0, SPoint(50, 50), SPoint(50, 50));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_TRUE(layer_->Manager().Members().empty());
  EXPECT_EQ(drawing_->History().Qry_Count(), 0u);
}

// ---- The right button ----

TEST_F(FrStrpToolsTest, TheRightButtonOnAFlatArcsMiddleOffersSplitSegment) {
  kFrStrp* stripe = AddSelected(
      std::make_unique<olArc>(SPoint(50, 100), SPoint(250, 100), olArc::kStraight, SPoint(0, 0)));
  // (150, 100) is halfway between the arc's ends at x = 50 and x = 250.
  const std::optional<SPoint> handle = HandleAt(*stripe, SPoint(150, 100));
  ASSERT_TRUE(handle.has_value());
  Mouse(event_mouse::kRightUp, 0, *handle, *handle);
  EXPECT_EQ(context_.popupMenu, kFrStrp::kContextMenu);
  ASSERT_EQ(context_.popupItems.size(), 1u);
  EXPECT_EQ(context_.popupItems[0].commandId, 40080u);
  const auto before = Bytes();
  // Sends the menu's only item back at the point the popup recorded, as a user picking it would.
  Command(static_cast<int>(context_.popupItems[0].commandId), context_.popupPoint);
  stripe = Last();
  const auto* chain = dynamic_cast<const olPolyArc*>(&stripe->Base());
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Qry_SegmentCount(), 2);
  // The arc has become a chain of two segments that meet at the old middle, so vertex 1 is the
  // split point.
  EXPECT_EQ(chain->Qry_Vertex(1), SPoint(150, 100));
  EXPECT_EQ(UndoLabel(), L"#5535");
  ExpectOneUndoableAction(before, 0);
}

// ---- Drags ----

TEST_F(FrStrpToolsTest, APatternBoundaryDragsAsOneUndoableAction) {
  // The base runs from x = 50 to x = 350, so a boundary's share is (x - 50) / 300: 275 gives 0.75
  // and 125 gives 0.25. At 390, beyond the end, the second pattern disappears. At 10, before the
  // start, the first one does and the second begins at 0.
  struct Case {
    const char* name;
    SPoint to;
    std::vector<double> starts;
    std::vector<std::uint16_t> kinds;
  } cases[] = {
      {"forward", SPoint(275, 100), {0.0, 0.75}, {1, 3}},
      {"back", SPoint(125, 100), {0.0, 0.25}, {1, 3}},
      {"past the end", SPoint(390, 100), {0.0}, {1}},
      {"before the start", SPoint(10, 100), {0.0}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kFrStrp* stripe = AddSelected(std::make_unique<olLn>(SPoint(50, 100), SPoint(350, 100)));
    stripe->Stripe().SetSectionCount(2);
    // The second section gets another kind of pattern, so the kinds tell which of the two survived
    // a drag past an end. The boundary between two equal sections is at x = 200, where the handle
    // is looked up.
    stripe->Stripe().CyclePatternAt(1, scale_);
    const auto before = Bytes();
    const std::optional<SPoint> handle = HandleAt(*stripe, SPoint(200, 100));
    ASSERT_TRUE(handle.has_value());
    Drag(*handle, c.to);
    stripe = Last();
    EXPECT_FALSE(stripe->Qry_IsTracking());
    const kSPArray& patterns = stripe->Stripe().Qry_Patterns();
    ASSERT_EQ(patterns.Size(), c.starts.size());
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
      // The tolerance of 0.005 is 1.5 units on this base of 300, which leaves room for rounding to
      // whole points.
      EXPECT_NEAR(patterns.At(i).startPct, c.starts[i], 0.005);
      EXPECT_EQ(patterns.At(i).pattern, c.kinds[i]);
    }
    ExpectOneUndoableAction(before, 0);
  }
}

TEST_F(FrStrpToolsTest, TheBasesEndAndTheWholeStripeDragAsOneActionEach) {
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole);
    kFrStrp* stripe = AddSelected(std::make_unique<olLn>(SPoint(50, 100), SPoint(350, 100)));
    const auto before = Bytes();
    if (whole) {
      // The press is on the line but well away from its ends at x = 50 and x = 350, so it takes
      // hold of the stripe and not of an end.
      Drag(SPoint(120, 100), SPoint(120, 140));
    } else {
      const std::optional<SPoint> handle = HandleAt(*stripe, SPoint(350, 100));
      ASSERT_TRUE(handle.has_value());
      Drag(*handle, SPoint(350, 200));
    }
    stripe = Last();
    const SPoint start = stripe->Base().Qry_StartPoint();
    const SPoint end = stripe->Base().Qry_EndPoint();
    if (whole) {
      // Both ends move up by the same distance.
      EXPECT_GT(start.y, 100);
      EXPECT_EQ(end.y, start.y);
      EXPECT_EQ(start.x, 50);
      EXPECT_EQ(end.x, 350);
    } else {
      EXPECT_EQ(start, SPoint(50, 100));
      EXPECT_EQ(end, SPoint(350, 200));
    }
    ExpectOneUndoableAction(before, 0);
  }
}

// ---- Words of the property bar ----

TEST_F(FrStrpToolsTest, EachPatternWordIsOneUndoableAction) {
  struct Case {
    const char* name;
    const wchar_t* word;
    std::int32_t number;
    const wchar_t* value;
  } cases[] = {
      {"next pattern", L"NEXTPATTERN", 0, L""},
      {"split into three", L"SETNPATTERNS", 3, L""},
      {"dash", L"SETDIMENSION", 500, L"_dash_"},
      {"gap", L"SETDIMENSION", 300, L"_gap_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kFrStrp* stripe = AddSelected(std::make_unique<olLn>(SPoint(50, 100), SPoint(350, 100)));
    // The pattern is made dashed before the bytes are taken, so that the dash and gap cases have
    // lengths to change.
    stripe->Stripe().SetPatternAt(L"DASH", SPoint(200, 100), scale_);
    const auto before = Bytes();
    Attrib(c.word, c.number, c.value);
    ExpectOneUndoableAction(before, 0);
  }
}

TEST_F(FrStrpToolsTest, EachProfileAndEachPatternDroppedOnTheStripeIsOneUndoableAction) {
  struct Case {
    const wchar_t* word;
    const wchar_t* argument;
    const char* baseClass;
    std::uint16_t kind;
  } cases[] = {
      {L"SETPROFILE", L"ARC", "olArc", kStrpPtrn::kSingleSolid},
      {L"SETPROFILE", L"OFFSET", "olOffsetArc", kStrpPtrn::kSingleSolid},
      {L"SETPROFILE", L"POLYARC", "olPolyArc", kStrpPtrn::kSingleSolid},
      {L"SETPATTERN", L"DOUBLESOLID", "olLn", kStrpPtrn::kDoubleSolid},
      {L"SETPATTERN", L"IRREGULAR", "olLn", kStrpPtrn::kIrregular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    AddSelected(std::make_unique<olLn>(SPoint(50, 100), SPoint(350, 100)));
    const auto before = Bytes();
    // The drop is two units above the line, so it needs to be near the stripe and not exactly on
    // it.
    OleDrag(event_OLEDrag::kDrop, c.word, c.argument, SPoint(200, 102));
    kFrStrp* stripe = Last();
    EXPECT_STREQ(stripe->Base().GetRuntimeClass()->name, c.baseClass);
    // A profile word changes the base and leaves the pattern solid; a pattern word changes the
    // pattern and leaves the base a line.
    EXPECT_EQ(stripe->Stripe().Qry_Patterns().At(0).pattern, c.kind);
    ExpectOneUndoableAction(before, 0);
  }
  // The line profile of an arc stripe.
  AddSelected(
      std::make_unique<olArc>(SPoint(50, 100), SPoint(350, 100), olArc::kStraight, SPoint(0, 0)));
  // This case starts from an arc because the stripes of the loop already have a line as base: the
  // word would change nothing there, and the helper requires changed bytes.
  const auto before = Bytes();
  OleDrag(event_OLEDrag::kDrop, L"SETPROFILE", L"LINE", SPoint(200, 102));
  EXPECT_STREQ(Last()->Base().GetRuntimeClass()->name, "olLn");
  ExpectOneUndoableAction(before, 0);
}

TEST_F(FrStrpToolsTest, HoveringThePropertyBarsWordsShowsAPreviewAndChangesNothing) {
  AddSelected(std::make_unique<olLn>(SPoint(50, 100), SPoint(350, 100)));
  Last()->Stripe().SetSectionCount(2);
  const auto before = Bytes();
  const std::unique_ptr<kShape> profile =
      OleDrag(event_OLEDrag::kDragOver, L"SETPROFILE", L"OFFSET", SPoint(100, 103));
  const auto* preview = dynamic_cast<const kFrStrp*>(profile.get());
  ASSERT_NE(preview, nullptr);
  // The profile preview has a single pattern although the stripe itself has two sections.
  EXPECT_EQ(preview->Stripe().Qry_Patterns().Size(), 1u);
  const std::unique_ptr<kShape> pattern =
      OleDrag(event_OLEDrag::kDragOver, L"SETPATTERN", L"DASH", SPoint(300, 97));
  preview = dynamic_cast<const kFrStrp*>(pattern.get());
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->Stripe().Qry_Patterns().Size(), 2u);
  // The two sections meet at x = 200 and the pointer is at x = 300, in the second one. The preview
  // shows the dash only there and makes the other section invisible.
  EXPECT_EQ(preview->Stripe().Qry_Patterns().At(0).pattern, kStrpPtrn::kInvisible);
  EXPECT_EQ(preview->Stripe().Qry_Patterns().At(1).pattern, kStrpPtrn::kSingleDash);
  // Far from the stripe nothing previews.
  EXPECT_EQ(OleDrag(event_OLEDrag::kDragOver, L"SETPATTERN", L"DASH", SPoint(200, 300)), nullptr);
  // Neither hovering nor the missed hover reached the history or the saved bytes; only a drop
  // does.
  EXPECT_EQ(drawing_->History().Qry_Count(), 0u);
  EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace shapes_linear_fr_strp_tools_test
