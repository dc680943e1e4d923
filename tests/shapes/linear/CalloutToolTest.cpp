// Scripts through the layer's input as the editor window sends it: the callout tool draws its
// callout with the note typed in the popup as one action, tells the frame it finished and
// undoes to the bytes before; without a popup the note stays "(new note)"; the rotation
// handle's drag snaps to a quarter turn and is one action whose undo restores the stored bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "fw/core/Profile.h"
#include "model/cmd/Event.h"
#include "model/cmd/TextEntry.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/shape/HandleCache.h"
#include "model/shape/HandlePoint.h"
#include "model/shape/ShapeEditorFixture.h"
#include "resources/CursorIds.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/Callout.h"
#include "support/SPointPrint.h"
#include "support/TempTree.h"

namespace shapes_linear_callout_tool_test {
namespace {

constexpr int kLeft = key_flags::kLeftButton;

// The popup as a script: each run is recorded and answers the text it was given to answer.
class ScriptedPopup : public TextEntryPopup {
 public:
  explicit ScriptedPopup(std::wstring answer) : answer_(std::move(answer)) {}
  bool Run(EditorWindow* window, const fw::Point& clientPoint, std::wstring& text,
           int limit) override {
    windows.push_back(window);
    points.push_back(clientPoint);
    offered.push_back(text);
    limits.push_back(limit);
    text = answer_;
    return true;
  }
  std::vector<EditorWindow*> windows;
  std::vector<fw::Point> points;
  std::vector<std::wstring> offered;
  std::vector<int> limits;

 private:
  std::wstring answer_;
};

class CalloutToolTest : public test::ShapeEditorTest<kCallout> {
 protected:
  CalloutToolTest() : ShapeEditorTest(1, 1) {}

  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Snap]\nRotationDegrees=5\n"));
    settings_ = std::make_unique<CKVSettings>();
    sdc_->Dc()->SetViewportOrg(0, 200);
    sdc_->SaveMapping();
    drawing_->ActivateLayer(L"Main", nullptr);
  }
  void TearDown() override {
    TextEntryPopup::Install(nullptr);
    ShapeEditorTest::TearDown();
  }

  void Mouse(int kind, int flags, const SPoint& point, const SPoint& down) {
    event_mouse event(&context_, kind, flags, point, down);
    drawing_->DispatchEvent(event);
  }
  // Press, two moves (the first starts the drag) and release.
  void Drag(const SPoint& from, const SPoint& start, const SPoint& to) {
    Mouse(event_mouse::kLeftDown, kLeft, from, from);
    Mouse(event_mouse::kMove, kLeft, start, from);
    Mouse(event_mouse::kMove, kLeft, to, from);
    Mouse(event_mouse::kLeftUp, 0, to, from);
  }
  void Command(int id) {
    event_cmd event(&context_, id);
    drawing_->Exec_EditorCommand(event);
  }
  std::vector<std::uint8_t> Bytes() { return *kShape::CaptureState(*drawing_); }
  std::vector<kCallout*> Callouts() {
    std::vector<kCallout*> found;
    for (const auto& member : layer_->Manager().Members()) {
      if (auto* callout = dynamic_cast<kCallout*>(member.get())) found.push_back(callout);
    }
    return found;
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(CalloutToolTest, TheToolDrawsTheCalloutWithTheTypedNoteAsOneAction) {
  auto popup = std::make_shared<ScriptedPopup>(L"Exit B");
  TextEntryPopup::Install(popup);
  const std::vector<std::uint8_t> before = Bytes();

  Command(layer_cmd::kToolCallout);
  ASSERT_NE(dynamic_cast<kCallout*>(layer_->Qry_ToolShape()), nullptr);
  Drag(SPoint(20, 30), SPoint(30, 40), SPoint(150, 120));

  const std::vector<kCallout*> callouts = Callouts();
  ASSERT_EQ(callouts.size(), 1u);
  const kCallout& callout = *callouts[0];
  EXPECT_EQ(callout.Leader().Qry_StartPoint(), SPoint(20, 30));
  EXPECT_EQ(callout.Leader().Qry_EndPoint(), SPoint(150, 120));
  EXPECT_EQ(callout.Qry_Text(), L"Exit B");
  // The popup was asked once, centred on the note point, with the callout's empty text.
  ASSERT_EQ(popup->points.size(), 1u);
  EXPECT_EQ(popup->windows[0], &window_);
  EXPECT_EQ(popup->points[0].x, sdc_->LPtoDPX(150));
  EXPECT_EQ(popup->points[0].y, sdc_->LPtoDPY(120));
  EXPECT_EQ(popup->offered[0], L"");
  // The frame hears that the tool finished.
  EXPECT_EQ(window_.frameMessages, std::vector<unsigned>{1725});
  EXPECT_FALSE(window_.captured);

  const std::vector<std::uint8_t> after = Bytes();
  Command(layer_cmd::kUndo);
  EXPECT_EQ(Bytes(), before);
  EXPECT_TRUE(Callouts().empty());
  Command(kDrawing::kCmdRedo);
  EXPECT_EQ(Bytes(), after);
}

TEST_F(CalloutToolTest, WithoutAPopupTheNoteKeepsTheTextItWasGiven) {
  Command(layer_cmd::kToolCallout);
  Drag(SPoint(20, 30), SPoint(30, 40), SPoint(150, 120));
  const std::vector<kCallout*> callouts = Callouts();
  ASSERT_EQ(callouts.size(), 1u);
  EXPECT_EQ(callouts[0]->Qry_Text(), L"");
}

TEST_F(CalloutToolTest, RightClickOrEscapeEndsTheToolWithoutACallout) {
  for (int kind : {event_mouse::kRightUp, event_mouse::kCancel}) {
    SCOPED_TRACE(kind);
    Command(layer_cmd::kToolCallout);
    Mouse(event_mouse::kLeftDown, kLeft, SPoint(20, 30), SPoint(20, 30));
    Mouse(event_mouse::kMove, kLeft, SPoint(60, 60), SPoint(20, 30));
    Mouse(kind, 0, SPoint(60, 60), SPoint(20, 30));
    EXPECT_TRUE(Callouts().empty());
  }
}

TEST_F(CalloutToolTest, TheRotationHandleSnapsTheNoteToAQuarterTurnAsOneAction) {
  auto owned = std::make_unique<kCallout>(olLn(SPoint(20, 20), SPoint(100, 100)));
  kCallout* callout = owned.get();
  layer_->AddShape(std::move(owned), 0);
  layer_->Manager().Select(*callout);
  callout->UpdateNoteBox(*sdc_);
  const std::vector<std::uint8_t> before = Bytes();

  const ksHandleCache* cache = callout->GetStyle().EnsureHandleCache(*callout, *sdc_);
  ASSERT_NE(cache, nullptr);
  const CHandlePoint* rotate = nullptr;
  for (const auto& handle : cache->Handles) {
    if (handle->cursorId == ids::cursors::kRotate) rotate = handle.get();
  }
  ASSERT_NE(rotate, nullptr);
  // Right of the box at the note angle 0.
  const SPoint centre = callout->NoteBox().Qry_CenterPoint();
  EXPECT_EQ(rotate->position.y, centre.y);
  EXPECT_GT(rotate->position.x, centre.x + callout->NoteBox().Rect().width / 2);

  // Almost straight up from the centre (about 88 degrees): snapped to 90.
  const SPoint up(centre.x + 2, centre.y + 60);
  Drag(rotate->position, SPoint(rotate->position.x, rotate->position.y + 10), up);
  EXPECT_NEAR(callout->NoteAngle(), std::numbers::pi / 2, 1e-6);
  // The leader stays.
  EXPECT_EQ(callout->Leader().Qry_EndPoint(), SPoint(100, 100));

  const std::vector<std::uint8_t> after = Bytes();
  EXPECT_NE(after, before);
  Command(layer_cmd::kUndo);
  EXPECT_EQ(Bytes(), before);
  ASSERT_EQ(Callouts().size(), 1u);
  EXPECT_EQ(Callouts()[0]->NoteAngle(), 0.0);
  Command(kDrawing::kCmdRedo);
  EXPECT_EQ(Bytes(), after);
}

}  // namespace
}  // namespace shapes_linear_callout_tool_test
