// A stand-in for the form entry view and the frame above it: a shown top-level window that makes
// the form entry window as its child (with a horizontal and a vertical scroll bar beside it),
// attaches a fixture case's form, posts 1751 with index 0 as the view does, and records what the
// form entry window posts or sends up: 1819 (leave the form), 1748 (open a viewport, with its
// JSON text, which the host frees) and command 40047. Being the top-level window, it is both
// the "parent frame" and the "main frame" the window and its controls talk to.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <string>
#include <vector>

#include "forms/FeItem.h"
#include "forms/editors/EntryEditorFactory.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "FormEntryFixture.h"

namespace test {

// Editors that record what the window asks of them: opened over which device rectangle and
// with which click point, ended, values posted. They are editable as the base answers (the item
// exists, is not read-only, has no LinkItem) and show a focus frame for check boxes.
struct EditorCalls {
  struct Begin {
    std::wstring name;
    fw::Rect rect;
    std::optional<fw::Point> click;
  };
  std::vector<Begin> begins;
  std::vector<std::wstring> ends;
  std::vector<std::pair<std::wstring, bool>> posts;
  std::vector<std::wstring> relocations;
  // The clipboard commands the editors take.
  std::set<unsigned> editCommands;
  [[nodiscard]] std::vector<std::wstring> BeginNames() const {
    std::vector<std::wstring> names;
    for (const Begin& b : begins) names.push_back(b.name);
    return names;
  }
};

template <typename Base>
class RecordingEditor : public Base {
 public:
  RecordingEditor(EditorCalls& calls, const LRect& rect, const std::wstring& name,
                  std::uint32_t pageId, std::uint32_t itemId)
      : Base(rect, name, pageId, itemId), calls_(calls) {}
  void BeginEdit(const fw::Rect& rect, const fw::Point* click) override {
    calls_.begins.push_back(
        {this->Name(), rect, click != nullptr ? std::optional<fw::Point>(*click) : std::nullopt});
    active_ = true;
  }
  void EndEdit() override {
    if (!active_) return;
    active_ = false;
    calls_.ends.push_back(this->Name());
  }
  void PostValue(bool final) override { calls_.posts.push_back({this->Name(), final}); }
  [[nodiscard]] bool IsActive() const override { return active_; }
  void Relocate() override { calls_.relocations.push_back(this->Name()); }
  [[nodiscard]] bool CanEditCommand(unsigned id) const override {
    return calls_.editCommands.count(id) != 0;
  }
  [[nodiscard]] bool HasFocusFrame() const override { return std::is_base_of_v<feCheckbox, Base>; }

 private:
  EditorCalls& calls_;
  bool active_ = false;
};

// Installs the recording editors for its lifetime.
class RecordingEditors : public kEntryEditorFactory {
 public:
  RecordingEditors() : previous_(Get()) { Install(this); }
  ~RecordingEditors() override { Install(previous_); }
  RecordingEditors(const RecordingEditors&) = delete;
  RecordingEditors& operator=(const RecordingEditors&) = delete;

  std::unique_ptr<feItem> Make(Kind kind, const LRect& rect, const std::wstring& name,
                               std::uint32_t pageId, std::uint32_t itemId) override {
    switch (kind) {
      case Kind::kText:
        return std::make_unique<RecordingEditor<feText>>(calls, rect, name, pageId, itemId);
      case Kind::kCombo:
        return std::make_unique<RecordingEditor<feCombo>>(calls, rect, name, pageId, itemId);
      case Kind::kCheckbox:
        return std::make_unique<RecordingEditor<feCheckbox>>(calls, rect, name, pageId, itemId);
      case Kind::kButton:
        return std::make_unique<RecordingEditor<feBtn>>(calls, rect, name, pageId, itemId);
      case Kind::kViewport:
        return std::make_unique<RecordingEditor<feViewport>>(calls, rect, name, pageId, itemId);
      case Kind::kImagePort:
        return std::make_unique<RecordingEditor<feImagePort>>(calls, rect, name, pageId, itemId);
    }
    return nullptr;
  }

  EditorCalls calls;

 private:
  kEntryEditorFactory* previous_;
};

// Makes the test program's application before any widget.
struct FormEntryApp {
  FormEntryApp() { App(); }
  static fw::ui::Application& App() {
    static fw::ui::Application* app = MakeTestApp(true).release();
    return *app;
  }
};

class FormEntryHost : private FormEntryApp, public fw::ui::Window {
 public:
  struct Heard {
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    // 1748's JSON.
    std::string text;
  };
  static constexpr unsigned kCmdNextPane = 40047;
  static constexpr unsigned kViewChildId = 4117;

  using FormEntryApp::App;

  // A host of the client size (scroll bars outside it).
  explicit FormEntryHost(int width = 640, int height = 480) : width_(width), height_(height) {
    const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
    Move(0, 0, width + bar, height + bar);
    window_ = std::make_unique<kWndFormEntry>(this);
    hBar_ = std::make_unique<fw::ui::ScrollBar>(this, false, 0xE900);
    vBar_ = std::make_unique<fw::ui::ScrollBar>(this, true, 0xE901);
    hBar_->Move(0, height, width, bar);
    vBar_->Move(width, 0, bar, height);
    hBar_->SetNotifyTarget(window_.get());
    vBar_->SetNotifyTarget(window_.get());
    window_->SetScrollBars(hBar_.get(), vBar_.get());
    created_ = window_->Create(fw::Rect{0, 0, width, height}, kViewChildId);
    SetMessageHandler(fw::ui::msg::kFrameLeaveForm, [this](std::uintptr_t w, std::intptr_t l) {
      heard.push_back({fw::ui::msg::kFrameLeaveForm, w, l, {}});
      return 0;
    });
    SetMessageHandler(fw::ui::msg::kFrameOpenViewport, [this](std::uintptr_t w, std::intptr_t l) {
      // The frame's type: a wide string, freed by the receiver.
      const std::unique_ptr<std::wstring> json = fw::ui::TakeOwned<std::wstring>(l);
      heard.push_back(
          {fw::ui::msg::kFrameOpenViewport, w, 0, json ? fw::WideToUtf8(*json) : std::string()});
      return 0;
    });
    SetMessageHandler(fw::ui::msg::kCommand, [this](std::uintptr_t w, std::intptr_t l) {
      if (fw::ui::msg::LowWord(w) == kCmdNextPane) {
        heard.push_back({kCmdNextPane, w, l, {}});
        return std::intptr_t{1};
      }
      return static_cast<std::intptr_t>(ExecuteCommand(fw::ui::msg::LowWord(w)) ? 1 : 0);
    });
    Show();
    window_->Show();
  }
  ~FormEntryHost() override {
    window_.reset();
    hBar_.reset();
    vBar_.reset();
  }
  FormEntryHost(const FormEntryHost&) = delete;
  FormEntryHost& operator=(const FormEntryHost&) = delete;

  [[nodiscard]] bool Created() const { return created_; }
  [[nodiscard]] kWndFormEntry& Form() { return *window_; }
  [[nodiscard]] QWidget* FormWidget() { return window_->Widget(); }
  [[nodiscard]] fw::ui::ScrollBar& HBar() { return *hBar_; }
  [[nodiscard]] fw::ui::ScrollBar& VBar() { return *vBar_; }

  // Attaches the form as the view does, posts 1751 with index 0 and runs the queue; answers
  // AttachForm's result.
  int Open(CDravelinDoc& document, int formId, bool autoScroll = true,
           const std::wstring& attachmentGuid = {}) {
    const int result = window_->AttachForm(&document, attachmentGuid, formId, autoScroll, nullptr);
    window_->PostMessage(fw::ui::msg::kFormActivateEditor, 0, 0);
    Pump();
    return result;
  }
  int Open(FormEntryFixture& fixture, bool autoScroll = true) {
    return Open(fixture.Document(), fixture.FormId(), autoScroll);
  }

  // Delivers what is queued (posted messages, paints, Qt events).
  static void Pump() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      App().PumpMessages();
    }
  }

  // The editor index of the item's editor, -1 without one.
  [[nodiscard]] int EditorIndex(const std::wstring& name) const {
    const auto& editors = window_->Editors();
    for (std::size_t i = 0; i < editors.size(); ++i)
      if (editors[i]->Name() == name) return static_cast<int>(i);
    return -1;
  }
  // The client pixel at the middle of the editor's rectangle.
  [[nodiscard]] fw::Point EditorCentre(int index) const {
    const fw::Rect r = window_->ToDeviceRect(window_->EditorAt(index)->Rect());
    return fw::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // What was heard of the message number.
  [[nodiscard]] std::vector<Heard> HeardOf(unsigned message) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.message == message) out.push_back(h);
    return out;
  }

  std::vector<Heard> heard;

 private:
  int width_;
  int height_;
  bool created_ = false;
  std::unique_ptr<kWndFormEntry> window_;
  std::unique_ptr<fw::ui::ScrollBar> hBar_;
  std::unique_ptr<fw::ui::ScrollBar> vBar_;
};

}  // namespace test
