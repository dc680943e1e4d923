// What the editor core asks of the windows and of the application. The window layer fills these
// in; without a user interface the headless services (model/cmd/HeadlessEditorServices.h)
// stand in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "model/geom/LRect.h"
#include "model/cmd/ShapeDialogs.h"

namespace fw {
class DeviceContext;
}
class kDrawing;
class kCaseDocument;
class kShapePath;

// One editor window: invalidation, its client area and its top-level frame.
class EditorWindow {
 public:
  virtual ~EditorWindow();

  // Device rect (y down) to repaint; erase asks for the background to be cleared first.
  virtual void InvalidateDeviceRect(const fw::Rect& rect, bool erase) = 0;
  // Repaints the whole window.
  virtual void InvalidateAll() = 0;
  // Paints what is invalid now.
  virtual void UpdateWindow() = 0;
  // The client area in device pixels.
  [[nodiscard]] virtual fw::Rect Qry_ClientRect() const = 0;
  // Locks (and unlocks) repainting of the window during a long action.
  virtual void LockUpdates(bool locked) = 0;
  // Message 1730 to the window's top-level frame: its printer device context, or null.
  virtual fw::DeviceContext* Qry_FramePrinterDC() = 0;
  // Mouse capture while a figure is drawn or dragged: every mouse event goes to this window.
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  [[nodiscard]] virtual bool Qry_HasCapture() const = 0;

  // Scroll-bar codes of PostScroll.
  static constexpr int kScrollLineUp = 0;    // also line left
  static constexpr int kScrollLineDown = 1;  // also line right
  static constexpr int kScrollPageUp = 2;
  static constexpr int kScrollPageDown = 3;

  // Posted to the window, handled after the current input: a menu command (WM_COMMAND).
  virtual void PostCommand(std::uint32_t commandId) = 0;
  // Message 1734: zoom to the logical rect (left, top, right, bottom); the window gets its own
  // copy.
  virtual void PostZoomToRect(const LRect& rect) = 0;
  // A scroll of the vertical (else horizontal) bar with a scroll-bar code.
  virtual void PostScroll(bool vertical, int code) = 0;
  // The mouse cursor in client device pixels; false when the window does not know it.
  virtual bool Qry_CursorClientPos(fw::Point& point) const = 0;
  // Scrolls the view so that the logical point lies in the middle of the client area.
  virtual void CentreOn(const SPoint& point) = 0;
  // The keyboard focus goes to the window.
  virtual void SetFocus() = 0;
  // Posts a key press (WM_KEYDOWN with the virtual key) to the window, handled after the
  // current input as a key of its own; a window without keys takes none.
  virtual void PostKeyDown(int virtualKey);
  // Posts one of the form entry messages (1794, 1795, 1806) to the window, handled after the
  // current input; a window that shows no form entry takes none.
  virtual void PostFormMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
  // Posts the message with a copy of the text on the heap (the receiver deletes it) to the
  // frame that holds the window; a window without such a frame posts nothing.
  virtual void PostTextToFrame(unsigned message, std::uintptr_t wParam, const std::wstring& text);
  // Sends the message to the frame that holds the window, lParam the address of the text (the
  // receiver reads it during the call only); a window without such a frame sends nothing.
  virtual void SendTextToFrame(unsigned message, std::uintptr_t wParam, const std::wstring& text);
  // Posts the private message (both parameters 0) to the frame that holds the window; a window
  // without such a frame posts nothing.
  virtual void PostToFrame(unsigned message);

  // The lasso's button messages: 1812 asks whether the window holds a button for the record
  // (1 yes), 1813 makes one with the text ("caption|0|tooltip", handed over), 1814 removes it,
  // 1815 shows (wParam 1) or hides (0) it. The record is read during the call only. A window
  // that holds no buttons answers 0 and keeps none.
  static constexpr unsigned kMsgHasButton = 1812;
  static constexpr unsigned kMsgCreateButton = 1813;
  static constexpr unsigned kMsgRemoveButton = 1814;
  static constexpr unsigned kMsgShowButton = 1815;
  virtual std::intptr_t SendButtonMessage(unsigned message, std::uintptr_t wParam,
                                          const kShapePath& record,
                                          std::unique_ptr<std::wstring> text);
  // Sends the private message (both parameters 0) to the window of the control id among the
  // descendants of this window's parent (the editor view's grid, say); false when there is none.
  virtual bool SendToParentDescendant(unsigned controlId, unsigned message);
};

// A progress bar shown while a long action runs (no Cancel button).
class ProgressRun {
 public:
  virtual ~ProgressRun();
  // One step done; the bar moves by one.
  virtual void Step() = 0;
};

// One clipboard entry: a format name (a MIME type or a private format) and its bytes.
struct ClipboardItem {
  std::wstring format;
  GlobalBlock data;
};

// Process-wide services of the editor core.
class EditorServices {
 public:
  // The clipboard format of a device-independent bitmap.
  static constexpr const wchar_t* kDibFormat = L"image/x-dib";
  // The clipboard format of a drawing's picture (the enhanced metafile drawn as SVG).
  static constexpr const wchar_t* kPictureFormat = L"image/svg+xml";

  virtual ~EditorServices();

  // Message 1726 to the main window (or its active frame): a command run or an undo finished.
  // extents is null for form drawings.
  virtual void ActionDone(kDrawing* drawing, const LRect* extents) = 0;
  // Marks the case document modified (and edited); the document may be null.
  virtual void MarkModified(kCaseDocument* document) = 0;
  // A progress bar with the range 1 to count; it ends when the run is destroyed.
  [[nodiscard]] virtual std::unique_ptr<ProgressRun> BeginProgress(int count) = 0;
  // Replaces the clipboard's contents with the items (none empties it); false when the clipboard
  // could not be written and holds what it held.
  virtual bool SetClipboard(std::vector<ClipboardItem> items) = 0;
  // Bits per pixel of the screen (planes times bits).
  [[nodiscard]] virtual int Qry_ScreenBitsPerPixel() const = 0;
  // The system's information sound (a drawing tool refusing an input).
  virtual void MessageBeep() = 0;
  // The clipboard's items; empty when it holds nothing or cannot be read.
  [[nodiscard]] virtual std::vector<ClipboardItem> Qry_Clipboard() const = 0;
  // Calls the notice on the user-interface thread each time the clipboard's contents change,
  // whoever changed them, until the answered token is destroyed. Null when these services have
  // no clipboard that tells of changes (the headless ones: the notice is never called).
  [[nodiscard]] virtual std::shared_ptr<void> OnClipboardChanged(std::function<void()> notice);
  // Virtual-key codes of Qry_KeyDown.
  static constexpr int kKeyLeftButton = 0x01;
  static constexpr int kKeyShift = 0x10;
  static constexpr int kKeyControl = 0x11;
  static constexpr int kKeyAlt = 0x12;
  // Whether the key is held down now.
  [[nodiscard]] virtual bool Qry_KeyDown(int virtualKey) const = 0;
  // The wait cursor on and off (calls nest).
  virtual void ShowWaitCursor(bool on) = 0;
  // The editor settings changed (message 1858): every case frame refreshes its editors once the
  // current input is handled. Nothing to tell without windows.
  virtual void EditorSettingsChanged() {}
  // The one-line command prompt (dialog 1356) with the prompt text: true after OK, with the
  // typed text in command; false after Cancel. Without windows nobody can type one.
  [[nodiscard]] virtual bool PromptCommand(const std::wstring& prompt, std::wstring& command);
  // The message box with the text of the string id and the box flags (16: the stop icon). Without
  // windows the text goes to the log.
  virtual void DisplayMessageId(unsigned id, unsigned flags);
  // Typed drawing commands: the message box with the text; the log without windows.
  virtual void DisplayMessageText(const std::wstring& text, unsigned flags);
  // Posts the lasso's request (1816 print, 1817 export the area the record names) with a copy
  // of the record to the window of the application's active view; false without an active
  // view (nothing is posted). Without windows there is none.
  static constexpr unsigned kMsgPrintArea = 1816;
  static constexpr unsigned kMsgExportArea = 1817;
  virtual bool PostToActiveView(unsigned message, const kShapePath& record);
  // The shape property sheet and the shape text dialog, run modally by the installed dialog
  // runner: 1 after OK, 0 after Cancel; without a runner (headless runs) 0, as cancelled.
  [[nodiscard]] virtual int RunPropertySheet(const PropertySheetRequest& request);
  [[nodiscard]] virtual int RunTextDialog(const TextDialogRequest& request);
  // Installs the runner of both dialogs (null: none); answers the previous one.
  static std::shared_ptr<ShapeDialogRunner> InstallShapeDialogs(
      std::shared_ptr<ShapeDialogRunner> runner);

  // The installed services; the headless ones until something else is installed (the program's
  // frames install the windows' services).
  [[nodiscard]] static EditorServices& Get();
  // Installs services (null puts the headless ones back); answers the previous ones.
  static std::shared_ptr<EditorServices> Install(std::shared_ptr<EditorServices> services);
};

// The wait cursor of the installed services while the scope lasts.
class WaitCursorScope {
 public:
  WaitCursorScope() { EditorServices::Get().ShowWaitCursor(true); }
  ~WaitCursorScope() { EditorServices::Get().ShowWaitCursor(false); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};
