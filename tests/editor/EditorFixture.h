// The legacy drawing editor's windows on Qt's offscreen platform: a case document in memory with
// drawings of figure shapes, a shown parent window, and a layer that records the mouse events,
// keys and commands the windows hand down.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/KVSettings.h"
#include "support/EditorRecorders.h"
#include "support/TempTree.h"

namespace test {

// A layer that keeps what reaches it and handles nothing itself.
class RecordingLayer : public kLayer {
 public:
  using kLayer::kLayer;
  // The fields are copied out of the event, so a test can read the list long after the event
  // object is gone.
  struct Mouse {
    int kind;
    int flags;
    SPoint point;
  };
  // The event is recorded before passMouse is looked at, so it lands in the list either way; the
  // flag only decides whether kLayer's own handling runs or the caller gets 0.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override {
    mice.push_back({event.kind, event.keyFlags, event.point});
    return passMouse ? kLayer::Ntfy_mouseClick(event, machine) : 0;
  }
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override {
    keys.push_back({event.kind, event.keyCode});
    return passKeys ? kLayer::Ntfy_keyboard(event, machine) : 0;
  }
  // Unlike the mouse and the keys, there is no switch here: the event goes on to kLayer whatever
  // it is. An event that is not an event_cmd fails the cast and leaves no record.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override {
    if (auto* command = dynamic_cast<event_cmd*>(&event)) {
      commands.push_back(command->commandId);
      texts.push_back({command->texts[0], command->texts[1], command->texts[2], command->texts[3],
                       command->texts[4]});
    }
    return kLayer::Ntfy_event(event, machine);
  }
  // The kinds of the mouse events heard.
  [[nodiscard]] std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const Mouse& m : mice) kinds.push_back(m.kind);
    return kinds;
  }

  std::vector<Mouse> mice;
  std::vector<std::pair<int, int>> keys;
  std::vector<int> commands;
  // Grows in step with commands: texts[i] holds the five strings of the command whose id is
  // commands[i].
  std::vector<std::vector<std::wstring>> texts;
  bool passMouse = false;
  bool passKeys = false;
};

class EditorTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

  // The application is released from its owner and never deleted. app_ is one static for this
  // fixture and the fixtures derived from it, so a later suite finds it set and does not make a
  // second one.
  static void SetUpTestSuite() {
    if (app_ == nullptr) app_ = MakeTestApp(true).release();
    RegisterModelClasses();
  }

  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    // Each string id answers with its own number, 42 with "#42", so expected texts do not hang on
    // a resource library. A derived fixture can set another provider after this call.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    // Install hands back the services that were in place; TearDown needs them to undo this step.
    previous_ = EditorServices::Install(services_);
    parent_ = std::make_unique<fw::ui::Window>();
    parent_->Move(0, 0, kWidth, kHeight);
    parent_->Show();
  }

  void TearDown() override {
    // The window goes first, then the document, both while the recording services and the string
    // provider are still installed. The document owns the layers, so Recorder must not be used
    // after this.
    parent_.reset();
    document_.reset();
    EditorServices::Install(previous_);
    fw::StringTable::SetProvider(nullptr);
  }

  // A drawing of the scene kind with one recording layer "Main" (active); added to the document.
  kDrawing& AddDrawing(const std::wstring& name, int sceneKind,
                       const std::vector<std::wstring>& moreLayers = {}) {
    // The document is made on the first call only, so further drawings join the same workbook. A
    // test that adds no drawing has a null document_, unless it sets one itself.
    if (!document_) document_ = std::make_unique<CDravelinDoc>(std::make_unique<kWrkBk>());
    auto drawing =
        std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    drawing->SetPropertyInt(kDrawing::kPropSceneKind, sceneKind);
    auto layer = std::make_unique<RecordingLayer>(L"Main");
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The drawing
    // becomes the owner.
    layers_.push_back(layer.get());
    drawing->AddLayer(std::move(layer));
    for (const std::wstring& more : moreLayers) drawing->AddLayer(more);
    // Done by name once the further layers are in, so the active layer does not depend on what was
    // added last.
    drawing->ActivateLayer(L"Main", nullptr);
    // Moving the unique_ptr passes on ownership but leaves the drawing where it is on the heap, so
    // this reference stays good after the append.
    kDrawing& added = *drawing;
    document_->GetWorkbook()->AppendScene(std::move(drawing));
    return added;
  }

  // A filled rectangle on the drawing's "Main" layer; answers its id.
  static std::int32_t AddBox(kDrawing& drawing, const LRect& rect) {
    // The result is used without a check: the drawing must have a layer "Main", as the ones from
    // AddDrawing do.
    kLayer* layer = drawing.FindLayerByName(L"Main");
    return layer->AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(rect)), 0);
  }

  // The index follows the order of the AddDrawing calls, 0 being the first. An index with no
  // drawing behind it throws std::out_of_range.
  RecordingLayer& Recorder(std::size_t index = 0) { return *layers_.at(index); }

  TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::shared_ptr<RecordingEditorServices> services_ = std::make_shared<RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  std::unique_ptr<fw::ui::Window> parent_;
  std::unique_ptr<CDravelinDoc> document_;
  std::vector<RecordingLayer*> layers_;
  static inline fw::ui::Application* app_ = nullptr;
};

}  // namespace test
