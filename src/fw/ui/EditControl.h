// An edit control over Qt: a single-line edit, or a multi-line one that wraps at its width, with
// the requests and notifications of the platform's edit control. Character positions count the
// text as Text() gives it (a line break is one "\n"); lines are the lines as shown, wrapped ones
// included; client coordinates are those of the area the text is drawn in (inside the scroll
// bars of a multi-line edit).
//
// Contract:
//  - The numbered edit requests (kEm... below, kCut/kCopy/kPaste, kGetFont, kPrintClient) sent
//    with SendMessage answer as the platform's do; the member functions are the same requests.
//  - A change of the text by the user or by the program is reported to OnChange and then to the
//    parent as kCommand with (control id, kEnChange) and the control's address in lParam;
//    OnUpdate hears of it before the change is shown and is not passed to the parent.
//  - The derived control hears of input after the base handled it (OnKeyDown, OnChar,
//    OnButton), of scrolling (OnScrolled), and of a repaint of the control's own picture
//    (OnPainted: after the text, the selection, the scroll position, the size or the focus
//    changed, or after Redraw; not for the caret's blinking nor for a new mark layer).
//    PreTranslateKeyDown sees a key before the base does and may take it; OnContextMenu the
//    right button's release: false shows the standard edit menu.
//  - The mark layer is a picture of the client size, transparent where nothing is drawn,
//    shown over the control's own painting until the next one replaces it. PrintClient paints
//    the control's own picture (no marks) into a drawing context at its origin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

class QString;
class QTextDocument;

namespace fw::ui {

class EditControl : public Window {
 public:
  // Style bits, numbered as the platform's edit styles.
  static constexpr std::uint32_t kCenter = 0x0001;
  static constexpr std::uint32_t kRight = 0x0002;
  static constexpr std::uint32_t kMultiline = 0x0004;
  static constexpr std::uint32_t kAutoHScroll = 0x0080;
  static constexpr std::uint32_t kReadOnly = 0x0800;
  // Enter makes a line break in a multi-line edit (else it goes to the dialog).
  static constexpr std::uint32_t kWantReturn = 0x1000;

  // Notification codes (high word of the kCommand's wParam).
  static constexpr unsigned kEnChange = 0x0300;
  static constexpr unsigned kEnUpdate = 0x0400;

  // Edit requests.
  static constexpr unsigned kEmGetSel = 0x00B0;  // wParam int* start, lParam int* end
  static constexpr unsigned kEmSetSel = 0x00B1;  // start, end
  static constexpr unsigned kEmScrollCaret = 0x00B7;
  static constexpr unsigned kEmGetLineCount = 0x00BA;
  static constexpr unsigned kEmLineIndex = 0x00BB;   // line (-1: the caret's)
  static constexpr unsigned kEmReplaceSel = 0x00C2;  // wParam can undo, lParam const wchar_t*
  static constexpr unsigned kEmCanUndo = 0x00C6;
  static constexpr unsigned kEmUndo = 0x00C7;
  static constexpr unsigned kEmLineFromChar = 0x00C9;  // position (-1: the caret's)
  static constexpr unsigned kEmGetFirstVisibleLine = 0x00CE;
  static constexpr unsigned kEmPosFromChar = 0x00D6;  // position; answers MakeLParam(x, y)
  static constexpr unsigned kGetFont = 0x0031;        // answers a std::shared_ptr<const Font>*
  static constexpr unsigned kPrintClient = 0x0318;    // wParam DeviceContext*

  // A child of the parent (or a top-level window without one) at the rectangle (parent
  // pixels), with the style bits and the control id.
  EditControl(Window* parent, std::uint32_t style, const fw::Rect& rect, unsigned controlId);
  ~EditControl() override;

  [[nodiscard]] unsigned ControlId() const;
  [[nodiscard]] std::uint32_t Style() const;
  [[nodiscard]] bool IsMultiline() const;

  // ---- Text ----
  [[nodiscard]] std::wstring Text() const;
  [[nodiscard]] int TextLength() const;
  // Replaces the whole text; the undo step is forgotten; the caret goes to the start.
  void SetEditText(const std::wstring& text);
  // At most maxChars characters (0: no limit); what the user types beyond is refused.
  void LimitText(int maxChars);
  // The left margin of the text in pixels.
  [[nodiscard]] int LeftMargin() const;

  // ---- Lines and positions ----
  [[nodiscard]] int FirstVisibleLine() const;
  [[nodiscard]] int LineCount() const;
  // The position of the first character of the line; -1 for the caret's line; -1 answered for a
  // line past the last.
  [[nodiscard]] int LineIndex(int line) const;
  // The line of the position (-1: the caret's).
  [[nodiscard]] int LineFromChar(int position) const;
  // The client position of the top-left corner of the character; for the text's length the
  // place after its last character; (-1, -1) for another position out of range.
  [[nodiscard]] fw::Point PosFromChar(int position) const;

  // ---- Selection and editing ----
  // start == end: the caret; the end is where the caret stands.
  void GetSel(int& start, int& end) const;
  // Selects from start to end with the caret at end; -1 for the end means the text's end, a
  // start of -1 removes the selection (the caret stays at end). No scrolling.
  void SetSel(int start, int end);
  // Replaces the selection (inserts at the caret); with canUndo the edit becomes the one undo
  // step, else the undo step is forgotten.
  void ReplaceSel(const std::wstring& text, bool canUndo = true);
  [[nodiscard]] bool CanUndo() const;
  // Undoes the last step (and an undo again redoes it, as the platform's edit does); false
  // when there is none.
  bool Undo();
  void Cut();
  void Copy();
  void Paste();
  [[nodiscard]] static bool ClipboardHasText();
  void ScrollCaret();
  // The caret is shown again after as many ShowCaret calls as HideCaret calls.
  void HideCaret();
  void ShowCaret();
  [[nodiscard]] bool IsCaretHidden() const;

  // ---- Painting ----
  // The font the text is drawn in, as a drawing font (pixel height at the control's resolution).
  [[nodiscard]] std::shared_ptr<const fw::Font> GetFontObject() const;
  // Paints the control's own picture of its client area into the context at (0, 0).
  void PrintClient(fw::DeviceContext& dc) const;
  // Replaces the mark layer (client size; other sizes are dropped) and shows it at once.
  void SetMarkLayer(fw::ImageBuffer layer);
  [[nodiscard]] const fw::ImageBuffer& MarkLayer() const;
  // Takes the mark layer off without repainting (its pixels stay as they were), so that a
  // pass can draw the next one into the same memory.
  [[nodiscard]] fw::ImageBuffer TakeMarkLayer();
  // Repaints now (erase and invalidate); OnPainted follows.
  void Redraw();
  // The control's client area in pixels (the text area).
  [[nodiscard]] fw::Rect EditClientRect() const;
  // The desktop's screen point of a client point of the text area.
  [[nodiscard]] fw::Point EditClientToScreen(fw::Point client) const;

  // The widget that takes input (the text area of a multi-line edit).
  [[nodiscard]] QWidget* InputWidget() const;

  // The text of a Qt document as Text() gives a multi-line edit's: paragraph and line
  // separators become "\n", no-break spaces stay.
  [[nodiscard]] static std::wstring DocumentText(const QTextDocument& document);
  // Positions in a Qt text: the UTF-16 position of a character index (a character beyond 16
  // bits takes two units), and the character index of a UTF-16 position.
  [[nodiscard]] static int QtPosition(const QString& text, int chars);
  [[nodiscard]] static int CharPosition(const QString& text, int units);

 protected:
  virtual void OnChange() {}
  virtual void OnUpdate() {}
  virtual void OnPainted() {}
  virtual void OnScrolled(bool /*vertical*/) {}
  // kLButtonDown or kLButtonUp at the client point, after the base.
  virtual void OnButton(unsigned /*message*/, fw::Point /*client*/) {}
  // A key-down before the base (virtual-key code, kMk... modifier bits, Alt as kAltDown); true
  // takes the key from the control.
  virtual bool PreTranslateKeyDown(unsigned /*virtualKey*/, unsigned /*modifiers*/) {
    return false;
  }
  virtual void OnKeyDown(unsigned /*virtualKey*/) {}
  virtual void OnChar(wchar_t /*ch*/) {}
  // The right button was released at the client point; false shows the standard edit menu.
  virtual bool OnContextMenu(fw::Point /*client*/) { return false; }

  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 public:
  // The Alt key in PreTranslateKeyDown's modifier bits.
  static constexpr unsigned kAltDown = 0x20;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
