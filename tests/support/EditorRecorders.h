// Editor services and an editor window that keep what was asked of them, for tests of the
// editing core.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "model/cmd/EditorServices.h"
#include "model/shape/ShapePath.h"

namespace test {

class RecordingEditorServices : public EditorServices {
 public:
  struct Notice {
    kDrawing* drawing = nullptr;
    bool hasExtents = false;
    LRect extents;
  };

  void ActionDone(kDrawing* drawing, const LRect* extents) override {
    Notice notice;
    notice.drawing = drawing;
    if (extents != nullptr) {
      notice.hasExtents = true;
      notice.extents = *extents;
    }
    notices.push_back(notice);
  }
  void MarkModified(kCaseDocument* document) override { modified.push_back(document); }
  [[nodiscard]] std::unique_ptr<ProgressRun> BeginProgress(int count) override {
    progressRanges.push_back(count);
    return std::make_unique<Progress>(*this);
  }
  bool SetClipboard(std::vector<ClipboardItem> items) override {
    clipboard = std::move(items);
    return true;
  }
  [[nodiscard]] int Qry_ScreenBitsPerPixel() const override { return screenBitsPerPixel; }
  void MessageBeep() override { ++beeps; }
  [[nodiscard]] std::vector<ClipboardItem> Qry_Clipboard() const override { return clipboard; }
  [[nodiscard]] bool Qry_KeyDown(int virtualKey) const override {
    return std::find(keysDown.begin(), keysDown.end(), virtualKey) != keysDown.end();
  }
  void ShowWaitCursor(bool on) override { waitCursors.push_back(on); }
  // Records the prompt; answers the typed text when one is set (OK), else Cancel.
  [[nodiscard]] bool PromptCommand(const std::wstring& prompt, std::wstring& command) override {
    prompts.push_back(prompt);
    if (!typedCommand) return false;
    command = *typedCommand;
    return true;
  }

  // Records the request; without an active view (activeView false) nothing is posted.
  bool PostToActiveView(unsigned message, const kShapePath& record) override {
    if (!activeView) return false;
    viewPosts.emplace_back(message, record);
    return true;
  }
  bool activeView = true;
  std::vector<std::pair<unsigned, kShapePath>> viewPosts;

  void DisplayMessageId(unsigned id, unsigned flags) override { messages.push_back({id, flags}); }
  void DisplayMessageText(const std::wstring& text, unsigned flags) override {
    messageTexts.push_back({text, flags});
  }

  std::vector<Notice> notices;
  // The message boxes shown: string id and flags.
  std::vector<std::pair<unsigned, unsigned>> messages;
  // The message boxes shown with their own text: text and flags.
  std::vector<std::pair<std::wstring, unsigned>> messageTexts;
  std::vector<kCaseDocument*> modified;
  // One entry per progress bar shown: its range.
  std::vector<int> progressRanges;
  // Steps made on all progress bars.
  int progressSteps = 0;
  // Progress bars still shown.
  int progressOpen = 0;
  std::vector<ClipboardItem> clipboard;
  int screenBitsPerPixel = 24;
  int beeps = 0;
  // Virtual-key codes held down.
  std::vector<int> keysDown;
  // Wait cursor calls in order (true = on).
  std::vector<bool> waitCursors;
  // Prompts of the command dialog in order, and what the user types there (none: Cancel).
  std::vector<std::wstring> prompts;
  std::optional<std::wstring> typedCommand;

 private:
  class Progress : public ProgressRun {
   public:
    explicit Progress(RecordingEditorServices& owner) : owner_(owner) { ++owner_.progressOpen; }
    ~Progress() override { --owner_.progressOpen; }
    void Step() override { ++owner_.progressSteps; }

   private:
    RecordingEditorServices& owner_;
  };
};

class RecordingEditorWindow : public EditorWindow {
 public:
  void InvalidateDeviceRect(const fw::Rect& rect, bool /*erase*/) override {
    invalidated.push_back(rect);
  }
  void InvalidateAll() override { ++fullRepaints; }
  void UpdateWindow() override { ++updates; }
  [[nodiscard]] fw::Rect Qry_ClientRect() const override { return clientRect; }
  void LockUpdates(bool locked) override { locks.push_back(locked); }
  fw::DeviceContext* Qry_FramePrinterDC() override {
    ++printerQueries;
    return printerDC;
  }
  void SetCapture() override {
    captured = true;
    ++captures;
  }
  void ReleaseCapture() override { captured = false; }
  [[nodiscard]] bool Qry_HasCapture() const override { return captured; }
  void PostCommand(std::uint32_t commandId) override { commands.push_back(commandId); }
  void PostKeyDown(int virtualKey) override { keys.push_back(virtualKey); }
  void PostZoomToRect(const LRect& rect) override { zoomRects.push_back(rect); }
  void PostScroll(bool vertical, int code) override { scrolls.emplace_back(vertical, code); }
  bool Qry_CursorClientPos(fw::Point& point) const override {
    if (!cursorKnown) return false;
    point = cursorPos;
    return true;
  }
  void CentreOn(const SPoint& point) override { centredOn.push_back(point); }
  void SetFocus() override { ++focusCalls; }
  // "<message> <wParam> <lParam>" of each form message.
  void PostFormMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
    formMessages.push_back(std::to_string(message) + " " + std::to_string(wParam) + " " +
                           std::to_string(lParam));
  }

  // "<message> <wParam>" and the text of each text posted to the frame.
  void PostTextToFrame(unsigned message, std::uintptr_t wParam, const std::wstring& text) override {
    frameTexts.emplace_back(std::to_string(message) + " " + std::to_string(wParam), text);
  }
  // "<message> <wParam>" and the text of each text sent to the frame.
  void SendTextToFrame(unsigned message, std::uintptr_t wParam, const std::wstring& text) override {
    sentTexts.emplace_back(std::to_string(message) + " " + std::to_string(wParam), text);
  }
  std::vector<std::pair<std::string, std::wstring>> sentTexts;
  // The button messages: each one in order, with the buttons it holds (the records made by
  // 1813 and not removed by 1814; 1812 answers whether one is held) and their shown state.
  struct ButtonMessage {
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    kShapePath record;
    std::wstring text;
  };
  std::intptr_t SendButtonMessage(unsigned message, std::uintptr_t wParam, const kShapePath& record,
                                  std::unique_ptr<std::wstring> text) override {
    buttonMessages.push_back({message, wParam, record, text ? *text : std::wstring()});
    const auto held = std::find_if(buttons.begin(), buttons.end(),
                                   [&](const auto& b) { return b.first == record; });
    switch (message) {
      case kMsgHasButton:
        return held != buttons.end() ? 1 : 0;
      case kMsgCreateButton:
        if (!holdsButtons) return 0;
        buttons.emplace_back(record, true);
        return 1;
      case kMsgRemoveButton:
        if (held != buttons.end()) buttons.erase(held);
        return 0;
      case kMsgShowButton:
        if (held != buttons.end()) held->second = wParam != 0;
        return 0;
      default:
        return 0;
    }
  }
  // The messages of one kind, in order.
  [[nodiscard]] std::vector<ButtonMessage> ButtonMessagesOf(unsigned message) const {
    std::vector<ButtonMessage> out;
    for (const ButtonMessage& m : buttonMessages)
      if (m.message == message) out.push_back(m);
    return out;
  }
  std::vector<ButtonMessage> buttonMessages;
  // Record and shown state of each button held.
  std::vector<std::pair<kShapePath, bool>> buttons;
  // False: a window that makes no buttons on 1813.
  bool holdsButtons = true;
  // Each message posted to the frame.
  void PostToFrame(unsigned message) override { frameMessages.push_back(message); }
  std::vector<unsigned> frameMessages;

  std::vector<std::string> formMessages;
  std::vector<std::pair<std::string, std::wstring>> frameTexts;
  std::vector<fw::Rect> invalidated;
  int fullRepaints = 0;
  int updates = 0;
  int printerQueries = 0;
  // Lock and unlock calls in order (true = lock).
  std::vector<bool> locks;
  fw::Rect clientRect{0, 0, 800, 600};
  fw::DeviceContext* printerDC = nullptr;
  bool captured = false;
  // SetCapture calls.
  int captures = 0;
  // Posted commands, zoom rects (message 1734) and scrolls (vertical, code), in order.
  std::vector<std::uint32_t> commands;
  std::vector<int> keys;
  std::vector<LRect> zoomRects;
  std::vector<std::pair<bool, int>> scrolls;
  bool cursorKnown = false;
  fw::Point cursorPos;
  std::vector<SPoint> centredOn;
  int focusCalls = 0;
};

}  // namespace test
