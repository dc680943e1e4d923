// The editor core's services in a run with windows: notices go to the case frames, the clipboard
// is the system's, a long action shows a progress dialog, and the keyboard, the mouse buttons,
// the cursor and the screen are the real ones. The program's frames install them while they live.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cmd/EditorServices.h"

class CFrameCommon;

class FrameEditorServices : public EditorServices {
 public:
  FrameEditorServices() = default;
  // Takes back the wait cursors still shown.
  ~FrameEditorServices() override;
  FrameEditorServices(const FrameEditorServices&) = delete;
  FrameEditorServices& operator=(const FrameEditorServices&) = delete;

  // Makes these the installed services; Uninstall puts the headless ones back when these are
  // still installed.
  static void Install();
  static void Uninstall();

  // The frame that takes the editor's notices: the one whose window is active, else the first;
  // null without frames.
  [[nodiscard]] static CFrameCommon* MainFrame();

  // Message 1726 to the main frame; lParam the address of the extents, valid during the call.
  void ActionDone(kDrawing* drawing, const LRect* extents) override;
  // The document's modified and edited flags.
  void MarkModified(kCaseDocument* document) override;
  // A progress dialog without Cancel over the range 1 to count, at 1.
  [[nodiscard]] std::unique_ptr<ProgressRun> BeginProgress(int count) override;
  // Each item becomes one format of the system clipboard with its bytes; false without an
  // application or when the system clipboard did not take them (another owner kept it).
  bool SetClipboard(std::vector<ClipboardItem> items) override;
  [[nodiscard]] int Qry_ScreenBitsPerPixel() const override;
  void MessageBeep() override;
  // Every format on the system clipboard with its bytes. An image the clipboard holds only as
  // Qt's image object (QClipboard::setImage in this process) is added as "image/png" bytes
  // when no "image/png" bytes are there.
  [[nodiscard]] std::vector<ClipboardItem> Qry_Clipboard() const override;
  // QClipboard::dataChanged of the system clipboard; null without an application.
  [[nodiscard]] std::shared_ptr<void> OnClipboardChanged(std::function<void()> notice) override;
  // The left mouse button, Control and Alt; any other key reads as up.
  [[nodiscard]] bool Qry_KeyDown(int virtualKey) const override;
  // Each on shows the wait cursor over the whole program until its off; an off without an on
  // of these services changes nothing.
  void ShowWaitCursor(bool on) override;
  // Message 1858 posted to every case frame.
  void EditorSettingsChanged() override;
  // The command dialog (kCommandDlg) over the main frame.
  [[nodiscard]] bool PromptCommand(const std::wstring& prompt, std::wstring& command) override;
  // The application's message box (CAppCommon::DisplayMessageId); the log without one.
  void DisplayMessageId(unsigned id, unsigned flags) override;
  // Typed drawing commands: CAppCommon::DisplayMessageText; the log without one.
  void DisplayMessageText(const std::wstring& text, unsigned flags) override;
  // Posted to the window of the application's active view with a heap copy of the record,
  // which the view takes (fw::ui::TakeOwned<kShapePath>); false without an active view.
  bool PostToActiveView(unsigned message, const kShapePath& record) override;

 private:
  int waitCursors_ = 0;
};
