// The layer's mouse and keys, driven through the drawing's dispatchers as the editor window
// sends them: tools, rubber bands, drags and copies with their XOR feedback and undo, clicks,
// context menus, the form's tab order and entry mouse, and the keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fw/core/Profile.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"
#include "support/EditorRecorders.h"
#include "support/LayerMouseFixture.h"
#include "support/TempTree.h"

namespace model_drawing_layer_mouse_test {
namespace {

// Sends mouse and key events through the drawing to a layer of simple boxes and checks what they
// leave behind: selection, member order, rectangles, pixels, and the requests that reached the
// window and the event context. Boxes of type kCfWrap react with their real behaviour, while Probe
// and the classes derived from it swallow the event and note it, which shows whom the layer chose.
// Undo and redo are checked by comparing the bytes of the whole state. Tests that loop over cases
// share one fixture, so they empty the layer or reset the recorded outputs before a case.
constexpr int kLeft = key_flags::kLeftButton;
constexpr int kShift = key_flags::kShift;
constexpr int kCtrl = key_flags::kControl;
constexpr int kImageSize = 200;

// A box that keeps the mouse kinds and key codes it was handed, and handles them itself.
class Probe : public kCfWrap {
  FW_DECLARE_DYNAMIC(Probe)

 public:
  explicit Probe(const LRect& rect) : kCfWrap(std::make_unique<cfRect>(rect)) {}
  // Returns 1 without calling kCfWrap, so no drag or resize starts in the box and a test sees the
  // routing alone.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& /*machine*/) override {
    heard.push_back(event.kind);
    return 1;
  }
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& /*machine*/) override {
    keys.push_back(event.keyCode);
    return 1;
  }

  std::vector<int> heard;
  std::vector<int> keys;
};
FW_IMPLEMENT_DYNAMIC(Probe, kCfWrap)

// A form item as the form library will register it, with flag word 6 (MouseResponsive 0x10).
class formItem : public Probe {
  FW_DECLARE_DYNAMIC(formItem)

 public:
  using Probe::Probe;
  // Hands out the address of the member, so a test switches the flag by writing word6 and the
  // layer sees the new value at the next query. The pointer is good for as long as the item lives.
  ExtFlagWord Qry_ExtFlags() override { return {6, &word6}; }

  // Zero means not responsive; a test sets 0x10 for items that should take the form-entry mouse.
  std::uint32_t word6 = 0;
};
FW_IMPLEMENT_DYNAMIC(formItem, Probe)

// A structure as the structure library will register it.
class scStructure : public Probe {
  FW_DECLARE_DYNAMIC(scStructure)

 public:
  using Probe::Probe;
};
FW_IMPLEMENT_DYNAMIC(scStructure, Probe)

// A street as the street library will register it.
class kStrt : public Probe {
  // Adds nothing to Probe but its runtime class. The test of crossing streets runs the same boxes
  // as Probe and as kStrt, so a difference in routing can come from the class alone.
  FW_DECLARE_DYNAMIC(kStrt)

 public:
  using Probe::Probe;
};
FW_IMPLEMENT_DYNAMIC(kStrt, Probe)

class LayerMouseTest : public test::LayerMouseFixture {
 protected:
  LayerMouseTest() : LayerMouseFixture(kImageSize) {}
  void SetUp() override {
    RegisterModelClasses();
    fw::RegisterRuntimeClass(formItem::classformItem);
    fw::RegisterRuntimeClass(scStructure::classscStructure);
    fw::RegisterRuntimeClass(kStrt::classkStrt);
    LayerMouseFixture::SetUp();
    // The mode is read from the fixture's profile when an event first asks for it.
    ResetTouchScreenMode();
  }

  void TearDown() override {
    LayerMouseFixture::TearDown();
    // Drops the mode read from this test's profile, so that the next test does not inherit it.
    ResetTouchScreenMode();
  }

  // A filled box (the interior hits) or a hollow one (only the outline hits).
  template <typename Shape = kCfWrap>
  Shape* Add(const LRect& rect, bool filled = true) {
    std::unique_ptr<Shape> shape;
    // kCfWrap takes a finished figure, while the test classes take the rectangle and build the
    // figure themselves.
    if constexpr (std::is_same_v<Shape, kCfWrap>) {
      shape = std::make_unique<kCfWrap>(std::make_unique<cfRect>(rect));
    } else {
      shape = std::make_unique<Shape>(rect);
    }
    // The layer owns the shape after the move. The returned pointer is for looking and is valid
    // while the shape stays a member, so not after DeleteAll.
    Shape* raw = shape.get();
    layer_->AddShape(std::move(shape), 0);
    kStyle& style = raw->GetStyle();
    style.SetLineColorRgb(0, 0);
    style.SetLineWeight(0);
    if (filled) {
      style.SetFillRgb(0x00FF00, 1, 0);
    } else {
      style.SetNoFill();
    }
    return raw;
  }

  // Goes straight to the manager without a mouse event, and adds to the selection: two calls leave
  // two shapes selected.
  void Select(kShape* shape) { layer_->Manager().Select(*shape); }

  void Click(const SPoint& at, int flags = 0) {
    Mouse(event_mouse::kLeftDown, flags | kLeft, at, at);
    // The button is already up in this event, so its flags do not include the left button.
    Mouse(event_mouse::kLeftUp, flags, at, at);
  }
  // Press, two moves (the first starts the drag) and release.
  void Drag(const SPoint& from, const SPoint& start, const SPoint& to, int flags = 0) {
    // The last argument stays the press point through all four events. Where the distance counts
    // from depends on the receiver: a shape moves by "to" minus "start", because the first move
    // begins its drag, while a tool draws its rectangle from the press point.
    Mouse(event_mouse::kLeftDown, flags | kLeft, from, from);
    Mouse(event_mouse::kMove, flags | kLeft, start, from);
    Mouse(event_mouse::kMove, flags | kLeft, to, from);
    Mouse(event_mouse::kLeftUp, flags, to, from);
  }
  void Key(int code, int flags = 0, int kind = event_keyboard::kKeyDown) {
    // The kind matters as much as the code: 37 is the Left key as a key press but "%" as a typed
    // character, and 40 is Down or "(".
    event_keyboard event(&context_, kind, code, 1, flags);
    drawing_->DispatchKeyboard(event);
  }
  // The figure's own rectangle (the shape's bound adds the line).
  static LRect Box(const kShape* shape) {
    // The cast is unchecked, so the shape has to be a kCfWrap or derived from it, as the boxes
    // made by Add are.
    return static_cast<const kCfWrap*>(shape)->Figure()->Qry_BoundRect();
  }
  std::vector<std::int32_t> Selection() const { return layer_->Manager().Selection(); }
  // Ids from the head of the member list. Later members lie on top when boxes overlap, and on a
  // form this order is the tab order.
  std::vector<std::int32_t> Order() const {
    std::vector<std::int32_t> ids;
    for (const auto& member : layer_->Manager().Members()) ids.push_back(member->Qry_Id());
    return ids;
  }
  // Tests that mix forms with other drawings set the kind in each case instead, with 3 for a
  // drawing that is no form.
  void UseForm() { drawing_->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm); }
};

// ---- Drags ----

TEST_F(LayerMouseTest, DragMovesTheHitShapeWithXorFeedbackAndUndoesToTheSameBytes) {
  // An LRect is left, top, right, bottom, and y grows upwards: this box spans 20 to 60 both ways,
  // with its top at 60.
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  kCfWrap* b = Add(LRect{120, 160, 160, 120});
  const std::vector<std::uint32_t> blank = Pixels();
  const std::vector<std::uint8_t> before = Bytes();

  const SPoint from(40, 40);
  Mouse(event_mouse::kLeftDown, kLeft, from, from);
  Mouse(event_mouse::kMove, kLeft, SPoint(42, 41), from);
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{a->Qry_Id()});
  EXPECT_TRUE(window_.captured);
  Mouse(event_mouse::kMove, kLeft, SPoint(72, 51), from);
  // The feedback shows while the drag runs.
  EXPECT_NE(Pixels(), blank);
  Mouse(event_mouse::kLeftUp, 0, SPoint(72, 51), from);

  EXPECT_FALSE(window_.captured);
  // XOR feedback vanishes when it is drawn a second time at the same place. One missed or extra
  // drawing would leave pixels behind, so the image must equal the one taken before the press.
  EXPECT_EQ(Pixels(), blank);
  // The box moved by 30 and 10, counted from the first move at (42, 41) to (72, 51), and not by
  // the 32 and 11 from the press point.
  EXPECT_EQ(Box(a), (LRect{50, 70, 90, 30}));
  EXPECT_EQ(Box(b), (LRect{120, 160, 160, 120}));
  EXPECT_FALSE(a->Qry_IsTracking());
  EXPECT_EQ(a->GetStateFlags() & layer_cmd::kStateXorDrawn, 0u);
  const std::vector<std::uint8_t> after = Bytes();
  // Shows that the bytes do record the move; otherwise the undo check below would pass without
  // proving anything.
  ASSERT_NE(after, before);

  Command(layer_cmd::kUndo);
  EXPECT_EQ(Bytes(), before);
  Command(kDrawing::kCmdRedo);
  EXPECT_EQ(Bytes(), after);
}

TEST_F(LayerMouseTest, DragOfASelectedShapeMovesTheWholeSelection) {
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  kCfWrap* b = Add(LRect{120, 160, 160, 120});
  kCfWrap* c = Add(LRect{120, 60, 160, 20});
  Select(a);
  Select(b);
  // The press hits the first box alone. The second moves by the same 10 and 5 because it is
  // selected, and the third stays.
  Drag(SPoint(40, 40), SPoint(40, 40), SPoint(50, 45));
  EXPECT_EQ(Box(a), (LRect{30, 65, 70, 25}));
  EXPECT_EQ(Box(b), (LRect{130, 165, 170, 125}));
  EXPECT_EQ(Box(c), (LRect{120, 60, 160, 20}));
  EXPECT_EQ(Selection(), (std::vector<std::int32_t>{a->Qry_Id(), b->Qry_Id()}));
}

TEST_F(LayerMouseTest, CtrlDragAddsOneCopyPerSelectedShapeAsOneUndoableAction) {
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  kCfWrap* b = Add(LRect{120, 160, 160, 120});
  Select(a);
  Select(b);
  const std::vector<std::uint8_t> before = Bytes();

  const SPoint from(40, 40);
  Mouse(event_mouse::kLeftDown, kLeft | kCtrl, from, from);
  Mouse(event_mouse::kMove, kLeft | kCtrl, from, from);
  // Both copies are in; the first insertion deselected the originals and the second kept the
  // first copy selected.
  ASSERT_EQ(Order().size(), 4u);
  // Copies are appended behind the originals, so they are the third and fourth member.
  const std::int32_t copyA = Order()[2];
  const std::int32_t copyB = Order()[3];
  EXPECT_EQ(Selection(), (std::vector<std::int32_t>{copyA, copyB}));
  Mouse(event_mouse::kMove, kLeft | kCtrl, SPoint(50, 30), from);
  Mouse(event_mouse::kLeftUp, kCtrl, SPoint(50, 30), from);

  EXPECT_EQ(Box(a), (LRect{20, 60, 60, 20}));
  EXPECT_EQ(Box(b), (LRect{120, 160, 160, 120}));
  kShape* shape = nullptr;
  ASSERT_TRUE(layer_->Manager().Lookup(copyA, shape));
  // The pointer went 10 to the right and 10 down, and so did the copy: top 60 became 50. The
  // originals are checked above to have stayed in place.
  EXPECT_EQ(Box(shape), (LRect{30, 50, 70, 10}));
  EXPECT_EQ(shape->Qry_Flag(kShape::kFlagWordMain, 0x8000), 0u);
  ASSERT_TRUE(layer_->Manager().Lookup(copyB, shape));
  EXPECT_EQ(Box(shape), (LRect{130, 150, 170, 110}));
  const std::vector<std::uint8_t> after = Bytes();

  // The drag merged into the insertion: one undo takes both copies out.
  Command(layer_cmd::kUndo);
  EXPECT_EQ(Bytes(), before);
  Command(kDrawing::kCmdRedo);
  EXPECT_EQ(Bytes(), after);
}

// One move event with button and Ctrl down would start a copy for an ordinary selected box. Here
// the structure gets the event itself, the layer still has one member, and nothing is being
// tracked.
TEST_F(LayerMouseTest, CtrlDragOfASingleStructureGoesToTheStructure) {
  auto* structure = Add<scStructure>(LRect{20, 60, 60, 20});
  Select(structure);
  Mouse(event_mouse::kMove, kLeft | kCtrl, SPoint(45, 45), SPoint(40, 40));
  EXPECT_EQ(structure->heard, std::vector<int>{event_mouse::kMove});
  EXPECT_EQ(Order().size(), 1u);
  EXPECT_FALSE(structure->Qry_IsTracking());
}

// The press at (25, 25) is on the corner of the locked box, which cannot be moved, so a band is
// drawn from there to (130, 130). The partly covered box reaches to 150 and is left out, and the
// selection it had before is dropped. The locked box itself lies inside and gets selected without
// moving.
TEST_F(LayerMouseTest, PositionLockedShapeStartsARubberBandThatSelectsWhatLiesInside) {
  // Member order differs from the order on the page.
  kCfWrap* inside = Add(LRect{100, 120, 120, 100});
  kCfWrap* partly = Add(LRect{110, 150, 150, 110});
  kCfWrap* locked = Add(LRect{25, 60, 60, 25});
  locked->SetFlag(kShape::kFlagWordMain, kShape::kFlagPositionLocked, true);
  const LRect lockedBox = Box(locked);
  Select(partly);

  const SPoint from(25, 25);
  Mouse(event_mouse::kLeftDown, kLeft, from, from);
  Mouse(event_mouse::kMove, kLeft, SPoint(80, 90), from);
  EXPECT_NE(layer_->Qry_RubberBand(), nullptr);
  Mouse(event_mouse::kMove, kLeft, SPoint(130, 130), from);
  Mouse(event_mouse::kLeftUp, 0, SPoint(130, 130), from);

  EXPECT_EQ(layer_->Qry_RubberBand(), nullptr);
  // Listed in member order: the locked box is nearer to the start of the band but was added last.
  EXPECT_EQ(Selection(), (std::vector<std::int32_t>{inside->Qry_Id(), locked->Qry_Id()}));
  EXPECT_EQ(Box(locked), lockedBox);
  EXPECT_FALSE(window_.captured);
}

TEST_F(LayerMouseTest, RubberBandAroundOneShapeMakesItTheFocus) {
  kCfWrap* a = Add(LRect{100, 120, 120, 100});
  Drag(SPoint(10, 10), SPoint(20, 20), SPoint(150, 150));
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{a->Qry_Id()});
  // Being selected is not enough here: the manager must also name the one enclosed shape as its
  // focus.
  EXPECT_EQ(layer_->Manager().Qry_FocusId(), a->Qry_Id());
}

TEST_F(LayerMouseTest, ShiftMoveDoesNothingNotEvenTheCursor) {
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  Select(a);
  // Without Shift the handle under the pointer offers its cursor.
  const ksHandleCache* handles = a->GetStyle().EnsureHandleCache(*a, *dc_);
  ASSERT_TRUE(handles != nullptr && !handles->Handles.empty());
  const SPoint handle = handles->Handles.front()->position;
  // The priority must start from zero, or a value left by an earlier event could pass for the
  // handle's cursor.
  context_.ResetOutputs();
  Mouse(event_mouse::kMove, 0, handle, handle);
  EXPECT_GT(context_.cursorPriority, 0);

  // With the button held as well, the press point (40, 40) lies on the selected box, so the same
  // moves would be a drag if Shift did not stop them.
  for (int flags : {kShift, kShift | kLeft}) {
    SCOPED_TRACE(flags);
    context_.ResetOutputs();
    const std::vector<std::uint8_t> before = Bytes();
    Mouse(event_mouse::kMove, flags, handle, SPoint(40, 40));
    Mouse(event_mouse::kMove, flags, SPoint(30, 50), SPoint(40, 40));
    EXPECT_EQ(context_.cursorPriority, 0);
    EXPECT_EQ(context_.cursor, kEventContext::kArrowCursor);
    EXPECT_FALSE(a->Qry_IsTracking());
    EXPECT_EQ(layer_->Qry_RubberBand(), nullptr);
    EXPECT_EQ(Bytes(), before);
    // Counts captures since the test began, so it also catches one that was taken and released
    // again.
    EXPECT_EQ(window_.captures, 0);
  }
}

// ---- Clicks ----

TEST_F(LayerMouseTest, ClicksSelectDeselectAndToggle) {
  // Box 0 covers (40, 40), box 1 covers (140, 140), and (55, 55) lies in boxes 0 and 2, where the
  // later member is on top. Without Shift a click leaves just the box it hits, or nothing in empty
  // space. With Shift it toggles the box it hits and leaves the rest alone.
  struct Case {
    const char* name;
    std::vector<int> selected;  // indexes of the boxes selected first
    SPoint at;
    int flags;
    std::vector<int> expected;
  } cases[] = {
      {"empty space, one selected", {0}, SPoint(100, 100), 0, {}},
      {"empty space, two selected", {0, 1}, SPoint(100, 100), 0, {}},
      {"empty space with Shift keeps the selection", {0, 1}, SPoint(100, 100), kShift, {0, 1}},
      {"a box, none selected", {}, SPoint(40, 40), 0, {0}},
      {"another box, one selected", {0}, SPoint(140, 140), 0, {1}},
      {"another box with Shift, one selected", {0}, SPoint(140, 140), kShift, {0, 1}},
      {"a selected box among two", {0, 1}, SPoint(40, 40), 0, {0}},
      {"a selected box among two with Shift", {0, 1}, SPoint(40, 40), kShift, {1}},
      {"the selected box", {0}, SPoint(40, 40), 0, {0}},
      {"top box where two overlap", {}, SPoint(55, 55), 0, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh boxes for each case, so neither selection nor ids carry over.
    layer_->Manager().DeleteAll();
    // The elements of a braced list are evaluated from left to right, so the index in this vector
    // is also the member order.
    const std::vector<kCfWrap*> boxes{Add(LRect{20, 60, 60, 20}), Add(LRect{120, 160, 160, 120}),
                                      Add(LRect{50, 70, 70, 50})};
    for (int i : c.selected) Select(boxes[static_cast<std::size_t>(i)]);
    Click(c.at, c.flags);
    std::vector<std::int32_t> expected;
    for (int i : c.expected) expected.push_back(boxes[static_cast<std::size_t>(i)]->Qry_Id());
    EXPECT_EQ(Selection(), expected);
  }
}

// A single selected shape gets a press wherever it falls, even at (100, 100) far outside the box,
// but a double click just when it falls on the shape. With two selected neither event is passed
// on. The selection stays the same in all six cases.
TEST_F(LayerMouseTest, TheOnlySelectedShapeGetsPressesAndDoubleClicksOnIt) {
  struct Case {
    const char* name;
    int kind;
    SPoint at;
    bool both;  // both boxes selected
    bool passed;
  } cases[] = {
      {"press on it", event_mouse::kLeftDown, SPoint(40, 40), false, true},
      {"press elsewhere", event_mouse::kLeftDown, SPoint(100, 100), false, true},
      {"press with two selected", event_mouse::kLeftDown, SPoint(40, 40), true, false},
      {"double click on it", 3, SPoint(40, 40), false, true},
      {"double click elsewhere", 3, SPoint(100, 100), false, false},
      {"double click with two selected", 3, SPoint(40, 40), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    auto* box = Add<Probe>(LRect{20, 60, 60, 20});
    auto* other = Add<Probe>(LRect{120, 160, 160, 120});
    Select(box);
    if (c.both) Select(other);
    const std::vector<std::int32_t> selection = Selection();
    Mouse(c.kind, kLeft, c.at, c.at);
    EXPECT_EQ(box->heard, c.passed ? std::vector<int>{c.kind} : std::vector<int>{});
    EXPECT_TRUE(other->heard.empty());
    EXPECT_EQ(Selection(), selection);
  }
}

TEST_F(LayerMouseTest, ClickOnCrossingStreetsGoesToTheSelectedStreet) {
  for (bool streets : {false, true}) {
    SCOPED_TRACE(streets);
    layer_->Manager().DeleteAll();
    // The two boxes cross, and (60, 50) lies in both. The one added second is on top, so an
    // ordinary click there selects it, while between streets the selected one underneath keeps the
    // click.
    Probe* lower =
        streets ? Add<kStrt>(LRect{20, 60, 100, 40}) : Add<Probe>(LRect{20, 60, 100, 40});
    Probe* upper =
        streets ? Add<kStrt>(LRect{50, 100, 70, 20}) : Add<Probe>(LRect{50, 100, 70, 20});
    Select(lower);
    // Sent without a press: a press would also go to the only selected shape and add a second
    // entry to what it heard.
    Mouse(event_mouse::kLeftUp, 0, SPoint(60, 50), SPoint(60, 50));
    if (streets) {
      EXPECT_EQ(lower->heard, std::vector<int>{event_mouse::kLeftUp});
      EXPECT_EQ(Selection(), std::vector<std::int32_t>{lower->Qry_Id()});
    } else {
      EXPECT_TRUE(lower->heard.empty());
      EXPECT_EQ(Selection(), std::vector<std::int32_t>{upper->Qry_Id()});
    }
    EXPECT_TRUE(upper->heard.empty());
  }
}

TEST_F(LayerMouseTest, PressOnAHandleOfTheSelectionDragsTheHandle) {
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  Select(a);
  const std::vector<std::uint8_t> before = Bytes();
  const ksHandleCache* handles = a->GetStyle().EnsureHandleCache(*a, *dc_);
  ASSERT_TRUE(handles != nullptr && !handles->Handles.empty());
  // A copy of the position, taken before the drag changes the box that the handles belong to.
  const SPoint handle = handles->Handles.front()->position;
  const std::vector<std::uint32_t> blank = Pixels();
  Drag(handle, SPoint(handle.x - 5, handle.y - 5), SPoint(handle.x - 20, handle.y - 20));
  EXPECT_EQ(Pixels(), blank);
  EXPECT_FALSE(window_.captured);
  // A resize, not a move: the size changed.
  const LRect box = Box(a);
  // The box was 40 by 40 and a move would have kept both sides, so it is enough that one of them
  // differs.
  EXPECT_FALSE(box.right - box.left == 40 && box.top - box.bottom == 40);
  const std::vector<std::uint8_t> after = Bytes();
  Command(layer_cmd::kUndo);
  EXPECT_EQ(Bytes(), before);
  Command(kDrawing::kCmdRedo);
  EXPECT_EQ(Bytes(), after);
}

// The left edge is at 20 and the click at 10, a distance of 10 pixels: within the twelve of touch
// mode, but too far for the normal reach.
TEST_F(LayerMouseTest, TouchModeWidensTheHitToTwelvePixels) {
  // A hollow box: only its outline hits; the click is 10 pixels left of it.
  const SPoint at(10, 40);
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch);
    // The order counts: first the profile path, then new settings that read that file, then the
    // reset of the remembered mode. Without the reset the second round would go on with the mode
    // of the first.
    fw::Profile::SetPath(tree_.WriteFile(
        "touch.ini", touch ? "[TouchScreen]\nOverrideTouchScreen=1\n" : "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    ResetTouchScreenMode();
    layer_->Manager().DeleteAll();
    kCfWrap* box = Add(LRect{20, 60, 60, 20}, false);
    Click(at);
    EXPECT_EQ(Selection().size(), touch ? 1u : 0u);
    if (touch) {
      EXPECT_EQ(Selection().front(), box->Qry_Id());
    }
  }
}

// ---- Tools ----

TEST_F(LayerMouseTest, ToolShapeGetsTheMouseFirstAndPlacesItsShapeAsOneAction) {
  // Selected and right under the press, so this box would be dragged if the tool did not come
  // first.
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  Select(a);
  const std::vector<std::uint8_t> before = Bytes();
  // The layer takes over the tool shape. It starts with an empty rectangle, which the drag fills
  // in.
  layer_->SetActiveTool(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{})),
                        layer_cmd::kToolRectangle);
  // Drawn over the selected box: the box is not dragged.
  Drag(SPoint(40, 40), SPoint(45, 45), SPoint(110, 90));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(layer_->Qry_ToolId(), 0);
  EXPECT_EQ(Box(a), (LRect{20, 60, 60, 20}));
  ASSERT_EQ(Order().size(), 2u);
  kShape* drawn = nullptr;
  ASSERT_TRUE(layer_->Manager().Lookup(Order()[1], drawn));
  // Runs from the press at (40, 40) to the release at (110, 90); the first move at (45, 45) plays
  // no part in the result.
  EXPECT_EQ(Box(drawn), (LRect{40, 90, 110, 40}));
  const std::vector<std::uint8_t> after = Bytes();
  Command(layer_cmd::kUndo);
  EXPECT_EQ(Bytes(), before);
  Command(kDrawing::kCmdRedo);
  EXPECT_EQ(Bytes(), after);
}

// The drag covers 2 by 2 pixels. The tool ends just as after a successful drawing, but no member
// is added.
TEST_F(LayerMouseTest, ToolResultTooSmallToPlaceIsDropped) {
  layer_->SetActiveTool(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{})),
                        layer_cmd::kToolRectangle);
  Drag(SPoint(40, 40), SPoint(41, 41), SPoint(42, 42));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  EXPECT_EQ(layer_->Qry_ToolId(), 0);
  EXPECT_TRUE(Order().empty());
}

// The bound of the tool shape includes its line and is 2 larger than the drag each way. At 8 by 8
// the bound is exactly 10, which is not enough. One long side will do: 11 by 2 and 2 by 11 are
// both posted.
TEST_F(LayerMouseTest, LassoZoomPostsItsRectangleOnlyWhenLargerThanTenPixels) {
  struct Case {
    const char* name;
    SPoint to;
    bool posted;
  } cases[] = {
      {"8 x 8 (10 x 10 with the line)", SPoint(18, 18), false},
      {"10 x 10 (12 x 12 with the line)", SPoint(20, 20), true},
      {"11 x 2", SPoint(21, 12), true},
      {"2 x 11", SPoint(12, 21), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.zoomRects.clear();
    auto lasso = std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{}));
    // This state flag makes the release post a rectangle to the window instead of placing the
    // shape as a member.
    lasso->SetStateFlags(layer_cmd::kStateLassoZoom);
    layer_->SetActiveTool(std::move(lasso), layer_cmd::kToolLassoZoom);
    const SPoint from(10, 10);
    Mouse(event_mouse::kLeftDown, kLeft, from, from);
    Mouse(event_mouse::kMove, kLeft, c.to, from);
    // Read before the release, because the tool shape is gone afterwards.
    const LRect bound = layer_->Qry_ToolShape()->Qry_BoundRect();
    Mouse(event_mouse::kLeftUp, 0, c.to, from);
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(layer_->Qry_ToolId(), 0);
    EXPECT_TRUE(Order().empty());
    if (c.posted) {
      ASSERT_EQ(window_.zoomRects.size(), 1u);
      EXPECT_EQ(window_.zoomRects[0], bound);
    } else {
      EXPECT_TRUE(window_.zoomRects.empty());
    }
  }
}

TEST_F(LayerMouseTest, EscapeCancelsATool) {
  struct Case {
    const char* name;
    bool buttonDown;
    int flags;
    bool toolLeft;
  } cases[] = {
      {"button up", false, 0, false},
      {"button held", true, 0, true},
      {"with Ctrl", false, event_keyboard::kControlDown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder's list stands for the keys held down, so the button of the earlier case has to
    // be taken out first.
    services_->keysDown.clear();
    if (c.buttonDown) services_->keysDown.push_back(EditorServices::kKeyLeftButton);
    window_.cursorKnown = true;
    window_.cursorPos = fw::Point{30, 170};
    // Replaces the tool that the case with the held button leaves active, so each case starts with
    // a fresh one.
    layer_->SetActiveTool(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{})),
                          layer_cmd::kToolRectangle);
    Key(layer_cmd::kKeyEscape, c.flags);
    EXPECT_EQ(layer_->Qry_ToolShape() != nullptr, c.toolLeft);
    EXPECT_EQ(layer_->Qry_ToolId() != 0, c.toolLeft);
  }
}

// ---- Context menus ----

TEST_F(LayerMouseTest, RightClickPicksTheShapesTheSelectionsOrTheLayersMenu) {
  // A right click in empty space keeps the selection, and the menu follows from it: several
  // selected give the selection menu. With none selected the form decides first, then the layer
  // name, which must be exactly "Image". On a box among several, the selection shrinks to that box
  // and its own menu is offered.
  struct Case {
    const char* name;
    bool form;
    const wchar_t* layerName;
    std::vector<int> selected;
    SPoint at;
    std::uint32_t menu;  // 0: the shape's own
    std::vector<int> expected;
  } cases[] = {
      {"several selected, empty space",
       false,
       L"Main",
       {0, 1},
       SPoint(100, 100),
       layer_cmd::kMenuSelection,
       {0, 1}},
      {"none selected, form", true, L"Main", {}, SPoint(100, 100), layer_cmd::kMenuForm, {}},
      {"none selected, Image layer",
       false,
       L"Image",
       {},
       SPoint(100, 100),
       layer_cmd::kMenuImageLayer,
       {}},
      {"none selected, image layer in other case",
       false,
       L"image",
       {},
       SPoint(100, 100),
       layer_cmd::kMenuLayer,
       {}},
      {"none selected, other layer",
       false,
       L"Main",
       {},
       SPoint(100, 100),
       layer_cmd::kMenuLayer,
       {}},
      {"on a box among several selected", false, L"Main", {0, 1}, SPoint(140, 140), 0, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in each case, since the drawing is shared and would otherwise stay a form after the
    // second one.
    drawing_->SetPropertyInt(kDrawing::kPropSceneKind, c.form ? kDrawing::kKindForm : 3);
    layer_->SetName(c.layerName);
    layer_->Manager().DeleteAll();
    const std::vector<kCfWrap*> boxes{Add(LRect{20, 60, 60, 20}), Add(LRect{120, 160, 160, 120})};
    for (int i : c.selected) Select(boxes[static_cast<std::size_t>(i)]);
    context_.ResetOutputs();
    Mouse(event_mouse::kRightUp, 0, c.at, c.at);
    // Zero stands for the menu of the second box, the one at (140, 140).
    const std::uint32_t menu = c.menu != 0 ? c.menu : boxes[1]->Qry_ContextMenuId();
    EXPECT_EQ(context_.popupMenu, menu);
    EXPECT_EQ(context_.popupPoint, c.at);
    std::vector<std::int32_t> expected;
    for (int i : c.expected) expected.push_back(boxes[static_cast<std::size_t>(i)]->Qry_Id());
    EXPECT_EQ(Selection(), expected);
  }
}

// The clicked form item is moved right behind the selected member and then becomes the selection
// itself. That makes it the anchor for the next click, so clicking the items one after another
// sets their order.
TEST_F(LayerMouseTest, CtrlRightClickOnAFormSetsTheTabOrder) {
  UseForm();
  auto* f1 = Add<formItem>(LRect{10, 30, 30, 10});
  auto* f2 = Add<formItem>(LRect{40, 30, 60, 10});
  auto* f3 = Add<formItem>(LRect{70, 30, 90, 10});
  auto* f4 = Add<formItem>(LRect{100, 30, 120, 10});
  kCfWrap* plain = Add(LRect{130, 30, 150, 10});
  const std::int32_t i1 = f1->Qry_Id(), i2 = f2->Qry_Id(), i3 = f3->Qry_Id(), i4 = f4->Qry_Id(),
                     i5 = plain->Qry_Id();
  const auto ctrlRightClick = [&](const SPoint& at) {
    Mouse(event_mouse::kRightUp, kCtrl, at, at);
  };

  // The last member selected: the clicked item goes to the end.
  Select(plain);
  ctrlRightClick(SPoint(50, 20));
  EXPECT_EQ(Order(), (std::vector<std::int32_t>{i1, i3, i4, i5, i2}));
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{i2});
  // Then each click puts the item after the one clicked before.
  ctrlRightClick(SPoint(20, 20));
  EXPECT_EQ(Order(), (std::vector<std::int32_t>{i3, i4, i5, i2, i1}));
  // The selected item clicked first within the middle: the next one follows it.
  layer_->Manager().DeselectAll(context_);
  // Select adds to the selection, so the item clicked last is deselected first; the anchor has to
  // be this one alone.
  Select(f3);
  ctrlRightClick(SPoint(50, 20));
  // Before the click the order was 3, 4, 5, 2, 1. The second item leaves its place and goes behind
  // the third.
  EXPECT_EQ(Order(), (std::vector<std::int32_t>{i3, i2, i4, i5, i1}));
  // The item that already follows stays where it is.
  ctrlRightClick(SPoint(110, 20));
  EXPECT_EQ(Order(), (std::vector<std::int32_t>{i3, i2, i4, i5, i1}));
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{i4});
  // A shape that is not a form item is not moved, and no menu is picked.
  context_.ResetOutputs();
  ctrlRightClick(SPoint(140, 20));
  EXPECT_EQ(Order(), (std::vector<std::int32_t>{i3, i2, i4, i5, i1}));
  EXPECT_EQ(Selection(), std::vector<std::int32_t>{i4});
  EXPECT_EQ(context_.popupMenu, 0u);
}

// ---- The form-entry window ----

TEST_F(LayerMouseTest, FormEntryMouseGoesToTheFirstResponsiveItemUnderThePointer) {
  // The items lie exactly on top of each other and the one nearer to the head is asked first, the
  // reverse of an editor click, where the top one wins. A collapsed item still gets the mouse but
  // neither selection nor focus. A double click reaches an item that is not responsive, while a
  // button release passes it by.
  struct Case {
    const char* name;
    int kind;
    bool responsive;
    bool collapsed;  // property 509 set
    bool selected;
    bool handled;
    bool focus;
  } cases[] = {
      {"up on a responsive item", 18, true, false, true, true, true},
      {"down on a responsive item", 17, true, false, true, true, true},
      {"right up on a responsive item", 21, true, false, true, true, true},
      {"collapsed row item", 18, true, true, false, true, false},
      {"not responsive", 18, false, false, false, false, false},
      {"double click on a not responsive item", 19, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    // The recorder counts across cases, and the check at the end is just for more than zero.
    window_.focusCalls = 0;
    kCfWrap* other = Add(LRect{100, 120, 120, 100});
    Select(other);
    // Two items under the pointer: the first from the head takes it.
    auto* first = Add<formItem>(LRect{20, 60, 60, 20});
    auto* second = Add<formItem>(LRect{20, 60, 60, 20});
    // Responsive in each case, so an event that the first item does not take has a place to go.
    second->word6 = 0x10;
    if (c.responsive) first->word6 = 0x10;
    if (c.collapsed) first->SetProperty(kShape::kPropCollapsedBy, L"3");
    Mouse(c.kind, 0, SPoint(40, 40), SPoint(40, 40));
    if (c.handled) {
      EXPECT_EQ(first->heard, std::vector<int>{c.kind});
      EXPECT_TRUE(second->heard.empty());
    } else {
      // The next responsive item takes it.
      EXPECT_TRUE(first->heard.empty());
      EXPECT_EQ(second->heard, std::vector<int>{c.kind});
    }
    if (c.selected) {
      EXPECT_EQ(Selection(), std::vector<std::int32_t>{first->Qry_Id()});
    } else if (!c.handled) {
      EXPECT_EQ(Selection(), std::vector<std::int32_t>{second->Qry_Id()});
    } else {
      // Handled without being selected: the box selected beforehand stays selected.
      EXPECT_EQ(Selection(), std::vector<std::int32_t>{other->Qry_Id()});
    }
    // When the first item is passed over, the second one takes the event as a responsive item, and
    // that sets the focus too.
    EXPECT_EQ(window_.focusCalls > 0, c.focus || !c.handled);
  }
}

// ---- Keys ----

TEST_F(LayerMouseTest, CtrlArrowsPostTheFiveDegreeRotations) {
  // The rotation needs Ctrl, a selection and a real key press together; the typed "%" has the same
  // code 37 as Left and must not rotate. On a form, Ctrl+Shift+Right with a selection rotates as
  // well.
  struct Case {
    const char* name;
    bool form;
    bool selection;
    int key;
    int flags;
    int kind;
    std::vector<std::uint32_t> commands;
  } cases[] = {
      {"Ctrl+Left",
       false,
       true,
       37,
       event_keyboard::kControlDown,
       event_keyboard::kKeyDown,
       {33148}},
      {"Ctrl+Right",
       false,
       true,
       39,
       event_keyboard::kControlDown,
       event_keyboard::kKeyDown,
       {33149}},
      {"Left without Ctrl", false, true, 37, 0, event_keyboard::kKeyDown, {}},
      {"Ctrl+Left without a selection",
       false,
       false,
       37,
       event_keyboard::kControlDown,
       event_keyboard::kKeyDown,
       {}},
      {"Ctrl+'%' typed",
       false,
       true,
       37,
       event_keyboard::kControlDown,
       event_keyboard::kCharacter,
       {}},
      {"form, Ctrl+Shift+Right",
       true,
       true,
       39,
       event_keyboard::kControlDown | event_keyboard::kShiftDown,
       event_keyboard::kKeyDown,
       {33149}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_->SetPropertyInt(kDrawing::kPropSceneKind, c.form ? kDrawing::kKindForm : 3);
    layer_->Manager().DeleteAll();
    window_.commands.clear();
    kCfWrap* a = Add(LRect{20, 60, 60, 20});
    if (c.selection) Select(a);
    Key(c.key, c.flags, c.kind);
    EXPECT_EQ(window_.commands, c.commands);
    // Arrow keys can also scroll a form, so the case with the form shows that the rotation wins
    // and the window does not scroll in addition.
    EXPECT_TRUE(window_.scrolls.empty());
  }
}

// The first half of a scroll is true for vertical and false for horizontal; Left and Right use the
// same line-up and line-down codes as Up and Down. A selection stops the arrow from scrolling
// unless Ctrl is held. Ctrl+Down scrolls even then, as it has no rotation to post.
TEST_F(LayerMouseTest, FormPageAndArrowKeysScroll) {
  using Scroll = std::pair<bool, int>;
  struct Case {
    const char* name;
    int key;
    bool selection;
    int flags;
    int kind;
    std::vector<Scroll> scrolls;
  } cases[] = {
      {"Page Up", 33, false, 0, event_keyboard::kKeyDown, {{true, EditorWindow::kScrollPageUp}}},
      {"Page Down",
       34,
       false,
       0,
       event_keyboard::kKeyDown,
       {{true, EditorWindow::kScrollPageDown}}},
      {"Left", 37, false, 0, event_keyboard::kKeyDown, {{false, EditorWindow::kScrollLineUp}}},
      {"Up", 38, false, 0, event_keyboard::kKeyDown, {{true, EditorWindow::kScrollLineUp}}},
      {"Right", 39, false, 0, event_keyboard::kKeyDown, {{false, EditorWindow::kScrollLineDown}}},
      {"Down", 40, false, 0, event_keyboard::kKeyDown, {{true, EditorWindow::kScrollLineDown}}},
      {"Ctrl+Down with a selection",
       40,
       true,
       event_keyboard::kControlDown,
       event_keyboard::kKeyDown,
       {{true, EditorWindow::kScrollLineDown}}},
      {"Down with a selection", 40, true, 0, event_keyboard::kKeyDown, {}},
      {"other key", 65, false, 0, event_keyboard::kKeyDown, {}},
      {"'(' typed", 40, false, 0, event_keyboard::kCharacter, {}},
  };
  UseForm();
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.scrolls.clear();
    // The box is shared by the cases, so the selection of the earlier one has to go.
    layer_->Manager().DeselectAll(context_);
    if (c.selection) Select(a);
    Key(c.key, c.flags, c.kind);
    EXPECT_EQ(window_.scrolls, c.scrolls);
    EXPECT_TRUE(window_.commands.empty());
  }
}

// With none selected Tab takes the first member. With several it goes to the member after the
// first selected one: from 0 and 2 to 1, from 1 and 2 to 2. A single selected shape keeps the
// selection and is handed the key itself, and an empty layer does nothing.
TEST_F(LayerMouseTest, TabStepsTheSelectionOrGoesToTheOnlySelectedShape) {
  struct Case {
    const char* name;
    int members;
    std::vector<int> selected;
    std::vector<int> expected;
    int toldTab;  // the box handed the key; -1 none
  } cases[] = {
      {"none selected", 3, {}, {0}, -1},
      {"several selected", 3, {0, 2}, {1}, -1},
      {"the last two selected", 3, {1, 2}, {2}, -1},
      {"one selected keeps it", 3, {2}, {2}, 2},
      {"empty layer", 0, {}, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer_->Manager().DeleteAll();
    std::vector<Probe*> boxes;
    for (int i = 0; i < c.members; ++i) {
      // Boxes 30 wide at steps of 40, so they do not overlap.
      boxes.push_back(Add<Probe>(LRect{20 + 40 * i, 60, 50 + 40 * i, 20}));
    }
    for (int i : c.selected) Select(boxes[static_cast<std::size_t>(i)]);
    Key(layer_cmd::kKeyTab);
    std::vector<std::int32_t> expected;
    for (int i : c.expected) expected.push_back(boxes[static_cast<std::size_t>(i)]->Qry_Id());
    EXPECT_EQ(Selection(), expected);
    for (int i = 0; i < c.members; ++i) {
      const std::vector<int> keys =
          i == c.toldTab ? std::vector<int>{layer_cmd::kKeyTab} : std::vector<int>{};
      EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->keys, keys);
    }
  }
}

// F7 runs the layer's style sheet, which counts as cancelled without windows.
TEST_F(LayerMouseTest, F7WithoutWindowsAddsNothing) {
  kCfWrap* a = Add(LRect{20, 60, 60, 20});
  Select(a);
  const std::vector<std::uint8_t> before = Bytes();
  Key(layer_cmd::kKeyF7);
  EXPECT_EQ(Bytes(), before);
  // An empty action would leave the bytes unchanged but would still be counted here as an undo
  // step.
  EXPECT_EQ(drawing_->History().Qry_Count(), 0u);
}

}  // namespace
}  // namespace model_drawing_layer_mouse_test
