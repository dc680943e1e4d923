// The drawing's dispatchers on a drawing of figure shapes: attribute events by id path, settings
// changes, undo and redo through the editor commands, the read-only gate, the display-window
// command text, alignment lines, drag-over, command-enable rules and the id-path queries.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/cmd/Cmd.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleCmd.h"
#include "model/style/StyleText.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysLocale.h"
#include "settings/SettingKeysPrint.h"
#include "support/EditorRecorders.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_dispatch_test {
namespace {

// SetNote writes this property and Note reads it back, so the text found under this id shows which
// shapes an attribute event reached.
constexpr std::uint16_t kPropNote = 600;

// A figure shape: a square of side 100 around the centre.
std::unique_ptr<kCfWrap> Square(const SPoint& centre) {
  // With side 100, the fixture's squares at x 50 and 250 span 0 to 100 and 200 to 300, so they do
  // not overlap.
  return std::make_unique<kCfWrap>(centre, 100, 100);
}

// A command that only counts how often it ran.
class kCountingCmd : public kCmd {
 public:
  // The counter is held by reference and belongs to the probe layer that queued the command, so
  // that layer must still exist whenever Do runs.
  kCountingCmd(kDrawing* drawing, const ShapeIdPath& path, int& runs)
      : kCmd(drawing, path, 0, L"Probe"), runs_(runs) {}
  // Do changes nothing in the drawing, yet its result of 1 makes the run count as an action: the
  // mouse test finds one history entry after it.
  int Do(kEventContext& /*context*/) override {
    ++runs_;
    return 1;
  }

 private:
  int& runs_;
};

// A layer that records what reaches it; when it takes events it queues a counting command.
class kProbeLayer : public kLayer {
 public:
  kProbeLayer(std::wstring name, bool takes) : kLayer(std::move(name)), takes_(takes) {}

  // The arrival is counted before Take decides, so a layer that declines the event still shows
  // that it was asked.
  int Ntfy_mouseClick(event_mouse& /*event*/, kCmdMachine& machine) override {
    ++mouse;
    return Take(machine);
  }
  // The machine's path is copied at the moment of the call, which lets a test check that the
  // dispatcher had pointed the path at this layer before asking it.
  int Exec_shapeEdit(event_OLEDrag& /*event*/, kCmdMachine& machine) override {
    ++edits;
    editPaths.push_back(machine.Qry_Path());
    return Take(machine);
  }
  // The factor of ten makes the result carry the state code: a dispatcher result of 20 means code
  // 2 arrived here, and 0 can then mean that no layer was asked.
  int Ntfy_stateChange(int stateCode, SDC* /*dc*/) override { return 10 * stateCode; }
  // A null payload is stored as a null drawing, so both vectors grow together and the same index
  // describes the same broadcast.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    broadcasts.push_back(name + L"=" + text);
    broadcastDrawings.push_back(payload != nullptr ? payload->drawing : nullptr);
    return 0;
  }
  // Agreeing to every command means that a "disabled" answer in EnableRules must come from the
  // drawing's own rules and not from the layer.
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t /*commandId*/,
                                    std::wstring* /*text*/) const override {
    return true;
  }

  // mouse and edits count arrivals, while runs counts executed commands. A command that was queued
  // and then dropped leaves runs at 0 although the arrival was counted.
  int mouse = 0;
  int edits = 0;
  int runs = 0;
  std::vector<ShapeIdPath> editPaths;
  // "NAME=argument" of every broadcast heard, and the drawing its payload named.
  std::vector<std::wstring> broadcasts;
  std::vector<kDrawing*> broadcastDrawings;

 private:
  // Returning 0 leaves the machine without a command. Returning 1 goes with one command queued for
  // the machine's current drawing and path; whether it then runs is up to the dispatcher.
  int Take(kCmdMachine& machine) {
    if (!takes_) return 0;
    machine.AddCmd(std::make_unique<kCountingCmd>(machine.Qry_Drawing(), machine.Qry_Path(), runs));
    return 1;
  }
  bool takes_;
};

// Gives each test a drawing with two layers and three squares, plus an event context wired to a
// recording window, an image-backed device and recording editor services. Tests send events either
// through Command or straight to a dispatcher, then read the notes, the history and the recorders.
// Settings, string provider and editor services are shared state outside the fixture, so SetUp and
// TearDown must stay paired.
class DrawingDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    // The profile path is set before the settings object is created. The stored 1 is the starting
    // value that the undo and read-only tests expect to read back.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nGrayInactiveLayers=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // Each string id resolves to "#" and its number, so a menu text can be compared by ids: "#5691
    // #7120" is string 5691, a blank, then string 7120.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    recorder_ = std::make_shared<test::RecordingEditorServices>();
    // Install hands back the services that were active before, and TearDown needs them to restore
    // that state.
    previous_ = EditorServices::Install(recorder_);
    image_ = std::make_unique<fw::ImageBuffer>(200, 200);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    dc_ = std::make_unique<SDC>(*device_, drawing_.Qry_Scale(), 1);
    // The extents of 1 by 1 and 1 by -1 keep one unit per pixel and turn the y axis upwards. The
    // mode comes first because extents have no effect in the fixed mapping modes, and SaveMapping
    // comes last so that it stores the finished mapping.
    dc_->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc_->Dc()->SetWindowExt(1, 1);
    dc_->Dc()->SetViewportExt(1, -1);
    dc_->SaveMapping();
    // 1 marks an editing context. Tests for a display window set it to 0 themselves, and the
    // read-only gate depends on it.
    dc_->editorDisplay = 1;

    drawing_.SetPropertyInt(kDrawing::kPropSceneKind, 3);
    // AddLayer takes ownership and returns a plain pointer, so main_ and other_ are borrowed from
    // the drawing.
    main_ = drawing_.AddLayer(std::make_unique<kLayer>(L"Symbols"));
    other_ = drawing_.AddLayer(std::make_unique<kLayer>(L"Streets"));
    drawing_.ActivateLayer(L"Symbols", nullptr);
    // Shape ids count only together with their layer: looking up b_ under the other layer finds
    // nothing. Always pair a_ and b_ with main_, and d_ with other_.
    a_ = main_->AddShape(Square(SPoint(50, 50)), 0);
    b_ = main_->AddShape(Square(SPoint(250, 50)), 0);
    d_ = other_->AddShape(Square(SPoint(50, 350)), 0);

    context_.window = &window_;
    context_.dc = dc_.get();
    context_.drawing = &drawing_;
  }

  // Both installs reach beyond this fixture, so leaving them in place would let the recorder and
  // the "#id" texts leak into later tests.
  void TearDown() override {
    EditorServices::Install(previous_);
    fw::StringTable::SetProvider(nullptr);
  }

  // The event names no shape. Its target comes from the id path given to the dispatcher, or from
  // the path list of a multi-shape event.
  std::unique_ptr<event_shapeAttrib> SetNote(const std::wstring& value) {
    return std::make_unique<event_shapeAttrib>(&context_, L"SetProperty", L"", value, L"",
                                               kPropNote, 0, nullptr);
  }

  std::wstring Note(kLayer* layer, std::int32_t id) {
    kShape* shape = drawing_.Qry_ShapeByLayerAndId(layer->GetId(), id);
    // The marker text keeps a shape that was not found apart from one whose note is empty. Several
    // tests expect an empty note after undo, and a vanished shape must not satisfy them.
    return shape != nullptr ? shape->Qry_Property(kPropNote) : L"<missing>";
  }

  // The command goes to drawing_ whatever context_.drawing points to, so tests with a drawing of
  // their own build the event and call that drawing directly.
  int Command(int id) {
    event_cmd command(&context_, id);
    return drawing_.Exec_EditorCommand(command);
  }

  // Replaces the layers with probe layers; the first is active.
  std::vector<kProbeLayer*> ProbeLayers(std::vector<bool> takes) {
    // From here on main_, other_ and the ids a_, b_ and d_ no longer name anything in the drawing.
    // A test that calls this helper must work with the returned probes.
    drawing_.ClearLayers();
    std::vector<kProbeLayer*> layers;
    for (std::size_t i = 0; i < takes.size(); ++i) {
      auto layer = std::make_unique<kProbeLayer>(L"Probe" + std::to_wstring(i), takes[i]);
      // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
      layers.push_back(layer.get());
      drawing_.AddLayer(std::move(layer));
    }
    // An empty list leaves the drawing without layers; the check also keeps front() from being
    // called on an empty vector.
    if (!layers.empty()) drawing_.SetActiveLayerId(layers.front()->GetId());
    return layers;
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<test::RecordingEditorServices> recorder_;
  std::shared_ptr<EditorServices> previous_;
  // Members are destroyed in reverse order, so the SDC goes before the device it refers to, and
  // the device before its image. Keep these three in this order.
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  test::RecordingEditorWindow window_;
  kEventContext context_;
  // One paper inch stands for 10 real feet at 100 units per foot, so 1000 units make a paper inch
  // and a test square is one foot wide.
  kDrawing drawing_{L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100)};
  kLayer* main_ = nullptr;
  kLayer* other_ = nullptr;
  std::int32_t a_ = 0;
  std::int32_t b_ = 0;
  std::int32_t d_ = 0;
};

// ---- Attribute events, settings changes, undo and redo ----

TEST_F(DrawingDispatchTest, AttributeEventByIdPathIsRecordedOnTheNamedShapeOnly) {
  auto set = SetNote(L"checked");
  EXPECT_EQ(drawing_.ExecShapeCommand(*set, ShapeIdPath{main_->GetId(), b_}), 1);
  EXPECT_EQ(Note(main_, b_), L"checked");
  EXPECT_EQ(Note(main_, a_), L"");
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);

  // A path that finds no shape runs nothing.
  for (const ShapeIdPath& missing : {ShapeIdPath{main_->GetId(), 999}, ShapeIdPath{999, a_}}) {
    auto again = SetNote(L"lost");
    EXPECT_EQ(drawing_.ExecShapeCommand(*again, missing), 0);
  }
  // A failed lookup must not leave an empty action behind, or the undo below would take back that
  // one and b_ would keep its note.
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);

  EXPECT_EQ(Command(kDrawing::kCmdUndo), 1);
  EXPECT_EQ(Note(main_, b_), L"");
}

TEST_F(DrawingDispatchTest, MultiShapeAttributeIsOneActionOverLayersSkippingMissingPaths) {
  kMultShapePath paths;
  paths.Add({static_cast<std::uint32_t>(main_->GetId()), static_cast<std::uint32_t>(a_)});
  // This path names no shape. It sits between two good ones to show that the event carries on past
  // it.
  paths.Add({static_cast<std::uint32_t>(main_->GetId()), 999u});
  paths.Add({static_cast<std::uint32_t>(other_->GetId()), static_cast<std::uint32_t>(d_)});
  event_multShapeAttrib event(&context_, paths, SetNote(L"both"));

  EXPECT_EQ(drawing_.ExecMultiShapeAttrib(event), 1);
  EXPECT_EQ(Note(main_, a_), L"both");
  EXPECT_EQ(Note(other_, d_), L"both");
  EXPECT_EQ(Note(main_, b_), L"");
  // One action covers both layers, which is why the single undo below clears both notes.
  ASSERT_EQ(drawing_.History().Qry_Count(), 1u);

  EXPECT_EQ(Command(kDrawing::kCmdUndo), 1);
  EXPECT_EQ(Note(main_, a_), L"");
  EXPECT_EQ(Note(other_, d_), L"");
}

TEST_F(DrawingDispatchTest, UndoThenRedoLeavesTheDrawingAsBeforeAndCountsTwoEdits) {
  auto set = SetNote(L"kept");
  ASSERT_EQ(drawing_.ExecShapeCommand(*set, ShapeIdPath{main_->GetId(), a_}), 1);
  // The captured states are compared by value through the pointers; comparing the pointers
  // themselves would always differ.
  const auto before = kShape::CaptureState(drawing_);
  const std::uint32_t edits = drawing_.History().Qry_ChangeCounter();

  EXPECT_EQ(Command(kDrawing::kCmdUndo), 1);
  EXPECT_NE(*kShape::CaptureState(drawing_), *before);
  EXPECT_EQ(Command(kDrawing::kCmdRedo), 1);

  EXPECT_EQ(*kShape::CaptureState(drawing_), *before);
  // Undo and redo each raise the change counter by one instead of winding it back. The content is
  // equal again, but the counter still shows that something happened.
  EXPECT_EQ(drawing_.History().Qry_ChangeCounter(), edits + 2);
}

TEST_F(DrawingDispatchTest, SettingsChangeIsRecordedAndUndoesAndRedoesTheSettings) {
  // The cache is copied before the setting changes because the event carries the old values, and
  // undo needs them to get back to 1.
  auto before = settings_->CopyCache();
  ASSERT_TRUE(setting::kGrayInactiveLayers.Set(0));
  event_settingsChange event(&context_, before);
  drawing_.ExecSettingsChange(event);

  ASSERT_EQ(drawing_.History().Qry_Count(), 1u);
  std::wstring text;
  EXPECT_TRUE(drawing_.Qry_IsCommandEnabled(kDrawing::kCmdUndo, &text));
  // 5691 starts the undo texts in these tests, and 7120 is the name under which the settings
  // change was recorded.
  EXPECT_EQ(text, L"#5691 #7120");
  EXPECT_EQ(dc_->grayInactiveLayers, 0);

  EXPECT_EQ(Command(kDrawing::kCmdUndo), 1);
  EXPECT_EQ(setting::kGrayInactiveLayers.Get(), 1);
  EXPECT_EQ(dc_->grayInactiveLayers, 1);
  EXPECT_EQ(Command(kDrawing::kCmdRedo), 1);
  EXPECT_EQ(setting::kGrayInactiveLayers.Get(), 0);
  // A second undo shows that redo puts the action back where it can be undone again.
  EXPECT_EQ(Command(kDrawing::kCmdUndo), 1);
  EXPECT_EQ(setting::kGrayInactiveLayers.Get(), 1);
}

TEST_F(DrawingDispatchTest, SettingsChangeKeepsDimmingOffOnAReadOnlyDocument) {
  context_.readOnly = true;
  dc_->grayInactiveLayers = 0;
  event_settingsChange event(&context_, settings_->CopyCache());
  drawing_.ExecSettingsChange(event);
  // Read-only overrides the dimming in the device context alone: the setting stays 1 while the
  // context keeps 0.
  EXPECT_EQ(setting::kGrayInactiveLayers.Get(), 1);
  EXPECT_EQ(dc_->grayInactiveLayers, 0);
}

TEST_F(DrawingDispatchTest, SettingsChangeDeselectsEveryLayer) {
  // One selection lies in the active layer and one in the inactive layer, so clearing just the
  // active layer would fail here.
  main_->Manager().SelectById(a_, context_);
  other_->Manager().SelectById(d_, context_);
  event_settingsChange event(&context_, settings_->CopyCache());
  drawing_.ExecSettingsChange(event);
  EXPECT_FALSE(drawing_.Qry_IsSelected(ShapeIdPath{main_->GetId(), a_}));
  EXPECT_FALSE(drawing_.Qry_IsSelected(ShapeIdPath{other_->GetId(), d_}));

  // Undo refreshes the same way.
  other_->Manager().SelectById(d_, context_);
  EXPECT_EQ(Command(kDrawing::kCmdUndo), 1);
  EXPECT_FALSE(drawing_.Qry_IsSelected(ShapeIdPath{other_->GetId(), d_}));
}

TEST_F(DrawingDispatchTest, SettingsChangeRepaintsAgainOnlyWhenTheDimmingChanged) {
  struct Case {
    const char* name;
    int setting;
    bool readOnly;
    std::int32_t dimmingBefore;
    std::int32_t dimmingAfter;
    int repaints;
  };
  // There is one repaint for the event and a second when the context's dimming differs afterwards.
  // With setting 0 and dimming 1 before, dimming becomes 0 and the count is 2. Under read-only the
  // result is 0 whatever the setting, so only a previous 1 causes the second repaint.
  for (const Case& c :
       {Case{"dimming stays on", 1, false, 1, 1, 1}, Case{"dimming stays off", 0, false, 0, 0, 1},
        Case{"dimming turned off", 0, false, 1, 0, 2}, Case{"dimming turned on", 1, false, 0, 1, 2},
        Case{"read-only forces it off", 1, true, 1, 0, 2},
        Case{"read-only and already off", 1, true, 0, 0, 1}}) {
    SCOPED_TRACE(c.name);
    auto before = settings_->CopyCache();
    ASSERT_TRUE(setting::kGrayInactiveLayers.Set(c.setting));
    context_.readOnly = c.readOnly;
    // The old dimming is set directly on the context, apart from the setting, so that rows can
    // start with the two in disagreement.
    dc_->grayInactiveLayers = c.dimmingBefore;
    window_.fullRepaints = 0;
    event_settingsChange event(&context_, before);
    drawing_.ExecSettingsChange(event);
    EXPECT_EQ(dc_->grayInactiveLayers, c.dimmingAfter);
    EXPECT_EQ(window_.fullRepaints, c.repaints);
  }
}

// ---- Read-only gate ----

TEST_F(DrawingDispatchTest, ReadOnlyDocumentIgnoresInputFromEditingContexts) {
  // This edit gives the first row something to undo. Its result of 0 therefore comes from the gate
  // and not from an empty history.
  auto set = SetNote(L"x");
  ASSERT_EQ(drawing_.ExecShapeCommand(*set, ShapeIdPath{main_->GetId(), a_}), 1);
  main_->Manager().SelectById(a_, context_);
  struct Case {
    const char* name;
    bool readOnly;
    int editing;
    bool ignored;
  };
  // The gate closes only when the document is read-only and the context is an editing one. In the
  // open rows the key adds one to the change counter and the undo adds another, giving edits + 2.
  // That undo takes back the key's own action, so the rows do not disturb each other.
  for (const Case& c :
       {Case{"read-only editing", true, 1, true}, Case{"read-only display", true, 0, false},
        Case{"writable editing", false, 1, false}}) {
    SCOPED_TRACE(c.name);
    context_.readOnly = c.readOnly;
    dc_->editorDisplay = c.editing;
    const std::uint32_t edits = drawing_.History().Qry_ChangeCounter();
    event_keyboard key(&context_, event_keyboard::kCharacter, L'k', 1, 0);
    EXPECT_EQ(drawing_.DispatchKeyboard(key), c.ignored ? 0 : 1);
    EXPECT_EQ(drawing_.History().Qry_ChangeCounter(), edits + (c.ignored ? 0 : 1));
    EXPECT_EQ(Command(kDrawing::kCmdUndo), c.ignored ? 0 : 1);
    EXPECT_EQ(drawing_.History().Qry_ChangeCounter(), edits + (c.ignored ? 0 : 2));
  }
}

TEST_F(DrawingDispatchTest, ReadOnlyDocumentIgnoresMouseInput) {
  auto probes = ProbeLayers({true});
  context_.readOnly = true;
  event_mouse click(&context_, event_mouse::kLeftDown, key_flags::kLeftButton, SPoint(5, 5),
                    SPoint(5, 5));
  EXPECT_EQ(drawing_.DispatchEvent(click), 0);
  // The gate works before any layer is asked: the probe would have taken the click, yet it never
  // hears of it.
  EXPECT_EQ(probes[0]->mouse, 0);

  context_.readOnly = false;
  EXPECT_EQ(drawing_.DispatchEvent(click), 1);
  EXPECT_EQ(probes[0]->mouse, 1);
  EXPECT_EQ(probes[0]->runs, 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
}

// ---- Mouse, drag and window state ----

TEST_F(DrawingDispatchTest, DisplayReleaseOverTheDrawingHandsOutItsCommandText) {
  auto probes = ProbeLayers({false});
  // The square gives the drawing an extent; the rows below are placed relative to its bounding
  // rectangle.
  probes[0]->AddShape(Square(SPoint(50, 50)), 0);
  auto command = std::make_unique<ksCmd>();
  command->CommandText = L"OPEN Scene 2";
  drawing_.GetStyle().InsertNext(std::move(command));
  dc_->editorDisplay = 0;

  struct Case {
    const char* name;
    SPoint point;
    bool handedOut;
  };
  // The limits are read from the drawing, not written out. The edge belongs to the area: the
  // corner itself hands out the text, and one unit further right does not.
  const LRect bounds = drawing_.Qry_BoundRect();
  for (const Case& c : {Case{"inside", SPoint(50, 50), true},
                        Case{"on the corner", SPoint(bounds.right, bounds.bottom), true},
                        Case{"right of it", SPoint(bounds.right + 1, 50), false}}) {
    SCOPED_TRACE(c.name);
    // The context is shared by the rows, so text handed out by an earlier row has to be cleared
    // first.
    context_.text.clear();
    const int mouseBefore = probes[0]->mouse;
    event_mouse release(&context_, event_mouse::kSurfaceLeftUp, 0, c.point, c.point);
    drawing_.DispatchEvent(release);
    EXPECT_EQ(context_.text, c.handedOut ? L"OPEN Scene 2" : L"");
    // Inside the bounds the drawing answers by itself and the layer hears nothing. Outside, the
    // release is passed on to the active layer.
    EXPECT_EQ(probes[0]->mouse, mouseBefore + (c.handedOut ? 0 : 1));
  }
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

TEST_F(DrawingDispatchTest, DragOverTheActiveLayerDoesNotTakeReachesTheOthersWithoutRunning) {
  auto probes = ProbeLayers({false, true, true});
  event_OLEDrag over(&context_, event_OLEDrag::kDragOver, SPoint(10, 10));

  EXPECT_EQ(drawing_.DispatchOleDrag(over), 0);
  // Probe 1 would take the event, yet probe 2 is asked as well: among the inactive layers the
  // first taker does not end the round. Their queued commands are dropped, so runs stays 0 and the
  // result is 0.
  for (kProbeLayer* probe : probes) EXPECT_EQ(probe->edits, 1);
  for (kProbeLayer* probe : probes) EXPECT_EQ(probe->runs, 0);
  // The path is set anew for the layer being asked; it holds just that layer's id.
  EXPECT_EQ(probes[1]->editPaths.front(), ShapeIdPath{probes[1]->GetId()});
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);

  // A drop goes to the active layer only.
  event_OLEDrag drop(&context_, event_OLEDrag::kDrop, SPoint(10, 10));
  EXPECT_EQ(drawing_.DispatchOleDrag(drop), 0);
  // The 2 is the earlier drag-over plus this drop, while the inactive probe stays at its single
  // drag-over.
  EXPECT_EQ(probes[0]->edits, 2);
  EXPECT_EQ(probes[1]->edits, 1);
}

TEST_F(DrawingDispatchTest, DragOverTheActiveLayerTakesIsRecordedAndGoesNoFurther) {
  auto probes = ProbeLayers({true, true});
  event_OLEDrag over(&context_, event_OLEDrag::kDragOver, SPoint(10, 10));
  EXPECT_EQ(drawing_.DispatchOleDrag(over), 1);
  EXPECT_EQ(probes[0]->runs, 1);
  EXPECT_EQ(probes[1]->edits, 0);
  EXPECT_EQ(drawing_.History().Qry_Count(), 1u);
}

TEST_F(DrawingDispatchTest, InputWithoutAnActiveLayerDoesNothing) {
  // Id 0 selects no layer. The layers are still there, so this differs from an empty drawing.
  drawing_.SetActiveLayerId(0);
  event_keyboard key(&context_, event_keyboard::kCharacter, L'k', 1, 0);
  EXPECT_EQ(drawing_.DispatchKeyboard(key), 0);
  event_riraWndState state(&context_, event_riraWndState::kAfterScrollPaint);
  EXPECT_EQ(drawing_.Ntfy_activeLayerState(state), 0);
  EXPECT_EQ(Command(33100), 0);
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);

  auto probes = ProbeLayers({false});
  // With an active layer the state code gets through: the probe answers ten times the code, here
  // 10 * 2.
  EXPECT_EQ(drawing_.Ntfy_activeLayerState(state), 20);
}

// ---- The drawing's commands ----

TEST_F(DrawingDispatchTest, TwoVerticalAlignmentLinesAreJoinedAndShown) {
  // At full size with 1440 units to the inch, 1440 and 2880 become 1.000 in and 2.000 in, and a y
  // of -720 becomes 0.500 in.
  kDrawing form(L"Form", kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440));
  form.SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  context_.drawing = &form;
  for (std::int32_t x : {1440, 2880}) {
    event_cmd line(&context_, kDrawing::kCmdVerticalLine);
    line.point = SPoint(x, 700);
    EXPECT_EQ(form.Exec_EditorCommand(line), 0);
  }
  event_cmd horizontal(&context_, kDrawing::kCmdHorizontalLine);
  horizontal.point = SPoint(10, -720);
  form.Exec_EditorCommand(horizontal);

  EXPECT_EQ(form.Qry_Property(kDrawing::kPropVerticalLines), L"1.000 in;2.000 in");
  EXPECT_EQ(form.Qry_Property(kDrawing::kPropHorizontalLines), L"0.500 in");
  EXPECT_NE(form.GetDrawingFlags() & kDrawing::kFlagShowAlignLines, 0u);
  // Each of the three lines repaints once. They are stored as drawing properties without an
  // undoable action, so the history stays empty.
  EXPECT_EQ(window_.fullRepaints, 3);
  EXPECT_EQ(form.History().Qry_Count(), 0u);
}

TEST_F(DrawingDispatchTest, AlignmentLineTextsFollowTheKindAndTheUserUnits) {
  // The English unit marks.
  fw::StringTable::SetProvider(nullptr);
  // 100 units per foot and 10 feet per paper inch: 1250 units are 12.5 real feet, or 1.250 inches
  // on paper.
  const kScale feet(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100);
  // Here 100 units are one metre, so 250 units are 2.5 m.
  const kScale metres(kScale::kPaperInch, kScale::kRealMetre, 1.0, 100);
  struct Case {
    const char* name;
    kScale scale;
    int kind;
    // In the rows, 0 gives feet and 1 gives metric texts. A form ignores this and always writes
    // paper inches.
    int measurementSystem;
    // 0 writes feet and inches, 1 writes decimal feet: 12.5 feet is 12' 6" or 12.5'.
    int usLinearStyle;
    int command;
    SPoint point;
    const wchar_t* before;
    const wchar_t* expected;
  };
  // A vertical line uses x and a horizontal one uses minus y, so y = 600 gives -6'. The user's
  // units win over the drawing's: 12.5 feet * 0.3048 is 3.81 m, and one metre, about 3.28 feet, is
  // shown as 3' 3". Half a metre switches to 50 cm. A new text is added to the list after a
  // semicolon.
  const Case cases[] = {
      {"form in inches on paper", feet, kDrawing::kKindForm, 1, 0, kDrawing::kCmdVerticalLine,
       SPoint(1250, 0), L"", L"1.250 in"},
      {"form below the origin", feet, kDrawing::kKindForm, 0, 0, kDrawing::kCmdHorizontalLine,
       SPoint(0, -1000), L"0.500 in", L"0.500 in;1.000 in"},
      {"feet drawing, feet and inches", feet, 3, 0, 0, kDrawing::kCmdVerticalLine, SPoint(1250, 0),
       L"", L"12' 6\""},
      {"feet drawing, decimal feet", feet, 3, 0, 1, kDrawing::kCmdVerticalLine, SPoint(1250, 0),
       L"", L"12.5'"},
      {"feet drawing, metric user", feet, 3, 1, 0, kDrawing::kCmdVerticalLine, SPoint(1250, 0), L"",
       L"3.81 m"},
      {"feet drawing, horizontal line is minus y", feet, 3, 0, 0, kDrawing::kCmdHorizontalLine,
       SPoint(0, 600), L"", L"-6'"},
      {"feet drawing, joined", feet, 2, 0, 0, kDrawing::kCmdHorizontalLine, SPoint(0, -600), L"1'",
       L"1';6'"},
      {"metric drawing, metric user", metres, 3, 1, 0, kDrawing::kCmdVerticalLine, SPoint(250, 0),
       L"", L"2.5 m"},
      {"metric drawing, horizontal line", metres, 3, 1, 0, kDrawing::kCmdHorizontalLine,
       SPoint(0, 250), L"", L"-2.5 m"},
      {"metric drawing, US user", metres, 3, 0, 0, kDrawing::kCmdVerticalLine, SPoint(100, 0), L"",
       L"3' 3\""},
      {"metric drawing, joined", metres, 4, 1, 0, kDrawing::kCmdVerticalLine, SPoint(50, 0),
       L"1 m;2 m", L"1 m;2 m;50 cm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setting::kMeasurementSystem.Set(c.measurementSystem));
    ASSERT_TRUE(setting::kUomUsLinear.Set(c.usLinearStyle));
    kDrawing drawing(L"Lines", c.scale);
    drawing.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    const bool vertical = c.command == kDrawing::kCmdVerticalLine;
    const std::uint16_t id =
        vertical ? kDrawing::kPropVerticalLines : kDrawing::kPropHorizontalLines;
    const std::uint16_t otherId =
        vertical ? kDrawing::kPropHorizontalLines : kDrawing::kPropVerticalLines;
    // Seeds the list so that the joined rows have something to append to. The other list stays
    // unset and must still be empty at the end.
    drawing.SetProperty(id, c.before);
    context_.drawing = &drawing;
    window_.fullRepaints = 0;

    event_cmd line(&context_, c.command);
    line.point = c.point;
    EXPECT_EQ(drawing.Exec_EditorCommand(line), 0);
    EXPECT_EQ(drawing.Qry_Property(id), c.expected);
    EXPECT_EQ(drawing.Qry_Property(otherId), L"");
    EXPECT_NE(drawing.GetDrawingFlags() & kDrawing::kFlagShowAlignLines, 0u);
    EXPECT_EQ(window_.fullRepaints, 1);
  }
}

TEST_F(DrawingDispatchTest, CustomListRefreshMarksTheDocumentModifiedAndRepaints) {
  // Only the address matters here: the recorder has to report this same pointer. No object lives
  // there, so it must never be dereferenced.
  auto* document = reinterpret_cast<kCaseDocument*>(0x2000);
  context_.document = document;
  EXPECT_EQ(Command(kDrawing::kCmdRefresh), 0);
  EXPECT_EQ(recorder_->modified, std::vector<kCaseDocument*>{document});
  EXPECT_EQ(window_.fullRepaints, 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

TEST_F(DrawingDispatchTest, CopyToClipboardTellsTheShapesWhetherToPrintMeasurementMarkers) {
  auto probes = ProbeLayers({false, false});
  probes[0]->AddShape(Square(SPoint(50, 50)), 0);
  struct Case {
    std::optional<int> setting;
    const wchar_t* heard;
  };
  // The row without a value must stay first, because later rows store the setting and nothing
  // removes it again. Unset counts as 0, and any value other than 0, even -1, is announced as 1.
  for (const Case& c : {Case{std::nullopt, L"FMPRINT_MARKERS=0"}, Case{1, L"FMPRINT_MARKERS=1"},
                        Case{0, L"FMPRINT_MARKERS=0"}, Case{2, L"FMPRINT_MARKERS=1"},
                        Case{-1, L"FMPRINT_MARKERS=1"}}) {
    SCOPED_TRACE(c.setting.value_or(-100));
    if (c.setting) {
      ASSERT_TRUE(setting::kInclFmMarkers.Set(*c.setting));
    }
    for (kProbeLayer* probe : probes) {
      probe->broadcasts.clear();
      probe->broadcastDrawings.clear();
    }
    EXPECT_EQ(Command(kDrawing::kCmdCopyToClipboard), 1);
    for (kProbeLayer* probe : probes) {
      // This has to be an assertion that stops the test, since calling front() on an empty vector
      // is undefined.
      ASSERT_FALSE(probe->broadcasts.empty());
      EXPECT_EQ(probe->broadcasts.front(), c.heard);
      EXPECT_EQ(probe->broadcastDrawings.front(), &drawing_);
    }
  }
}

TEST_F(DrawingDispatchTest, TextSizeCommandsStepTheTextsAndUndo) {
  const ksText* text = drawing_.GetStyle().Qry_Text();
  ASSERT_NE(text, nullptr);
  // The height is copied as a number because the commands below change the style's text.
  const std::int32_t height = text->Font.height;

  struct Case {
    int command;
    const wchar_t* undoText;
    bool larger;
  };
  for (const Case& c : {Case{kDrawing::kCmdTextLarger, L"#5691 #5200", true},
                        Case{kDrawing::kCmdTextSmaller, L"#5691 #5040", false}}) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Command(c.command), 0);
    const std::int32_t stepped = drawing_.GetStyle().Qry_Text()->Font.height;
    // Sizes are compared without their sign, since a font height may be negative, in which case a
    // larger text has a smaller number.
    EXPECT_EQ(std::abs(stepped) > std::abs(height), c.larger);
    std::wstring undo;
    drawing_.Qry_IsCommandEnabled(kDrawing::kCmdUndo, &undo);
    EXPECT_EQ(undo, c.undoText);
    // Undo brings the original height back, so the second row starts from the same size as the
    // first.
    Command(kDrawing::kCmdUndo);
    EXPECT_EQ(drawing_.GetStyle().Qry_Text()->Font.height, height);
  }
}

TEST_F(DrawingDispatchTest, CommandsWhosePartsAreMissingChangeNothing) {
  // The property sheet is not there: no action is recorded.
  EXPECT_EQ(Command(kDrawing::kCmdDrawingProperties), 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

TEST_F(DrawingDispatchTest, DrawingCommandPromptRunsTheTypedTextOnTheDrawing) {
  struct Case {
    const char* name;
    std::optional<std::wstring> typed;  // none: Cancel
    std::wstring text;                  // the drawing's text afterwards
    std::size_t recorded;
  };
  // The command word is matched without regard to case, and the blanks around it and around its
  // argument are dropped: "  settext   Scene one  " leaves "Scene one". Cancel, a blank line and
  // an unknown word all leave the text and the history alone.
  const std::vector<Case> cases = {
      {"cancelled", std::nullopt, L"", 0},
      {"set text", L"  settext   Scene one  ", L"Scene one", 1},
      {"unknown word", L"NOSUCHWORD value", L"", 0},
      {"blank", L"   ", L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.History().Clear();
    // The text is reset directly, not by a command, so the reset adds nothing to the history
    // counted below.
    if (ksText* text = drawing_.GetStyle().Qry_Text()) text->SetText(L"");
    recorder_->prompts.clear();
    recorder_->typedCommand = c.typed;
    EXPECT_EQ(Command(kDrawing::kCmdDrawingCommand), 0);
    EXPECT_EQ(recorder_->prompts, std::vector<std::wstring>{L"Enter drawing command"});
    const ksText* text = drawing_.GetStyle().Qry_Text();
    EXPECT_EQ(text != nullptr ? text->TheText : std::wstring(), c.text);
    EXPECT_EQ(drawing_.History().Qry_Count(), c.recorded);
  }
}

TEST_F(DrawingDispatchTest, CopyToClipboardOffersPicturesOnlyWhenTheyWereMade) {
  kDrawing empty(L"Empty", drawing_.Qry_Scale());
  context_.drawing = &empty;
  event_cmd nothing(&context_, kDrawing::kCmdCopyToClipboard);
  // The command returns 1 even when there is no picture to offer, so the clipboard content is what
  // tells the two cases apart.
  EXPECT_EQ(empty.Exec_EditorCommand(nothing), 1);
  EXPECT_TRUE(recorder_->clipboard.empty());

  context_.drawing = &drawing_;
  EXPECT_EQ(Command(kDrawing::kCmdCopyToClipboard), 1);
  std::vector<std::wstring> formats;
  for (const ClipboardItem& item : recorder_->clipboard) {
    formats.push_back(item.format);
    EXPECT_FALSE(item.data.empty());
  }
  // The order is part of the check: the bitmap format is offered before the picture format.
  EXPECT_EQ(formats, (std::vector<std::wstring>{EditorServices::kDibFormat,
                                                EditorServices::kPictureFormat}));
}

// ---- Command enable rules ----

TEST_F(DrawingDispatchTest, EnableRules) {
  struct Case {
    const char* name;
    int kind;
    bool emptyDrawing;
    bool activeLayer;
    int command;
    bool enabled;
  };
  // The probe layer says yes to everything, so each false comes from the drawing. Copy and
  // template need shapes, and a template does not need an active layer. Layer properties and
  // command 33100 need an active layer. Starting over is allowed for kinds 2 and 4 but not for 1
  // and 5.
  const Case cases[] = {
      {"lasso on an image page", 10, false, true, kDrawing::kCmdLassoArea, false},
      {"lasso on a diagram asks the layer", 3, false, true, kDrawing::kCmdLassoArea, true},
      {"copy with shapes", 3, false, true, kDrawing::kCmdCopyToClipboard, true},
      {"copy of an empty drawing", 3, true, true, kDrawing::kCmdCopyToClipboard, false},
      {"template of an empty drawing", 3, true, true, kDrawing::kCmdSaveAsTemplate, false},
      {"template with shapes", 3, false, false, kDrawing::kCmdSaveAsTemplate, true},
      {"layer properties", 3, false, true, kDrawing::kCmdLayerProperties, true},
      {"layer properties without a layer", 3, false, false, kDrawing::kCmdLayerProperties, false},
      {"start over on a form", 1, false, true, kDrawing::kCmdEraseAndStartOver, false},
      {"start over on a person diagram", 2, false, true, kDrawing::kCmdEraseAndStartOver, true},
      {"start over on a circuit", 4, false, true, kDrawing::kCmdEraseAndStartOver, true},
      {"start over on a vehicle", 5, false, true, kDrawing::kCmdEraseAndStartOver, false},
      {"other with a layer", 3, false, true, 33100, true},
      {"other without a layer", 3, false, false, 33100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh layers in each row undo the shape and active-layer choices of the row before.
    auto probes = ProbeLayers({false});
    if (!c.emptyDrawing) {
      probes[0]->AddShape(Square(SPoint(50, 50)), 0);
    }
    if (!c.activeLayer) drawing_.SetActiveLayerId(0);
    drawing_.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    EXPECT_EQ(drawing_.Qry_IsCommandEnabled(c.command, nullptr), c.enabled);
  }
}

TEST_F(DrawingDispatchTest, UndoAndRedoEnableWithTheirMenuTexts) {
  std::wstring undo;
  std::wstring redo;
  EXPECT_FALSE(drawing_.Qry_IsCommandEnabled(kDrawing::kCmdUndo, &undo));
  // The text is filled in even though the command is disabled; with nothing to undo, string 40651
  // takes the place of an action name.
  EXPECT_EQ(undo, L"#5691 #40651");
  auto set = SetNote(L"x");
  drawing_.ExecShapeCommand(*set, ShapeIdPath{main_->GetId(), a_});
  Command(kDrawing::kCmdUndo);
  EXPECT_TRUE(drawing_.Qry_IsCommandEnabled(kDrawing::kCmdRedo, &redo));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // action name after it is left open.
  EXPECT_EQ(redo.rfind(L"#5692 ", 0), 0u);
}

// ---- Id-path queries ----

TEST_F(DrawingDispatchTest, IdPathLookups) {
  const ShapeIdPath path{main_->GetId(), b_};
  // The last argument sets how deep the path is followed: 0 stops at the drawing, 1 at the layer
  // and 2 at the shape.
  EXPECT_EQ(drawing_.Qry_ShapeByIdPath(path, 0, 0), &drawing_);
  EXPECT_EQ(drawing_.Qry_ShapeByIdPath(path, 0, 1), main_);
  EXPECT_EQ(drawing_.Qry_ChildByIdPath(path, 0, 2),
            drawing_.Qry_ShapeByLayerAndId(main_->GetId(), b_));
  // An unknown id yields null, while a range that does not fit the two-id path throws, as the last
  // two checks show.
  EXPECT_EQ(drawing_.Qry_ShapeByIdPath(ShapeIdPath{999, b_}, 0, 2), nullptr);
  EXPECT_EQ(drawing_.Qry_ShapeByLayerAndId(other_->GetId(), b_), nullptr);
  EXPECT_THROW((void)drawing_.Qry_ShapeByIdPath(path, 2, 3), std::invalid_argument);
  EXPECT_THROW((void)drawing_.Qry_ChildByIdPath(path, -1, 2), std::invalid_argument);
}

TEST_F(DrawingDispatchTest, SelectionAnswersOnlyForLayerAndShapePaths) {
  main_->Manager().SelectById(b_, context_);
  EXPECT_TRUE(drawing_.Qry_IsSelected(ShapeIdPath{main_->GetId(), b_}));
  EXPECT_FALSE(drawing_.Qry_IsSelected(ShapeIdPath{main_->GetId(), a_}));
  // A third id makes the answer false even though the first two name the selected shape, and a
  // layer id alone is not enough either.
  EXPECT_FALSE(drawing_.Qry_IsSelected(ShapeIdPath{main_->GetId(), b_, 1}));
  EXPECT_FALSE(drawing_.Qry_IsSelected(ShapeIdPath{main_->GetId()}));
}

}  // namespace
}  // namespace model_drawing_drawing_dispatch_test
