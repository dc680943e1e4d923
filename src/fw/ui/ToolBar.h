// A tool bar on a page or dialog: a row of buttons for command ids (0 is a separator), some of
// them check buttons, with their images from a bitmap strip or else their captions. A click sends
// the command to the parent. On the idle update message each button takes its enabled and checked
// state from the parent's update handlers; a button whose command no handler takes is disabled.
// Each button's tool tip is its command string's text after the line break (HandleToolTipNeedText).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/Window.h"

namespace fw::ui {

// A tool tip's request for its text: the tool's id, or the window the tool is when the tool is
// named by its window; the text comes back in `text`.
struct ToolTipNeedText {
  unsigned id = 0;
  Window* toolWindow = nullptr;  // set: the tool is this window, its control id is the id
  bool wide = true;              // false: the text is wanted in the thread's 8-bit code page
  std::wstring text;
  std::string narrowText;
};

// The tool-tip text of a command: the part of its string after the first line break (the
// string holds a status-bar prompt, a line break and the tip), or the whole string when that
// part is empty; at most 80 characters. Sets result to 0 and answers true.
bool HandleToolTipNeedText(ToolTipNeedText& request, std::intptr_t& result);

class kToolBar : public Window {
 public:
  // The idle update: every button takes its state from the parent.
  static constexpr unsigned kMsgIdleUpdate = 1727;
  static constexpr unsigned kSeparator = 0;
  static constexpr int kButtonSize = 24;
  static constexpr int kSeparatorWidth = 8;
  static constexpr int kImageWidth = 16;

  explicit kToolBar(Window* parent);
  ~kToolBar() override;

  // Lays out one button per command id (0: a separator); the ids in checkIds are check
  // buttons. Replaces the buttons there were. Each button shows its command's caption.
  void SetButtons(const std::vector<unsigned>& commandIds,
                  const std::vector<unsigned>& checkIds = {});
  [[nodiscard]] const std::vector<unsigned>& CommandIds() const { return ids_; }
  // The buttons' images from a bitmap resource: a strip of images imageWidth pixels wide, the
  // first for the first button that is no separator, and so on; buttons made later take theirs
  // too. False (the buttons keep their captions) when the bitmap is missing or unreadable.
  bool LoadBitmap(unsigned bitmapId, int imageWidth = kImageWidth);
  // Whether the button shows an image; false for an id without a button.
  [[nodiscard]] bool HasButtonImage(unsigned commandId) const;
  // The bar's size for its buttons in a row.
  [[nodiscard]] int FixedWidth() const;

  // The button state; false for an id without a button.
  [[nodiscard]] bool IsButtonEnabled(unsigned commandId) const;
  [[nodiscard]] bool IsButtonChecked(unsigned commandId) const;
  [[nodiscard]] std::wstring ButtonToolTip(unsigned commandId) const;
  // Presses the button as a click does; false without an enabled button of the id.
  bool ClickButton(unsigned commandId);

  // Updates every button from the parent's command states.
  void OnIdleUpdate();

  // The idle update message (answers 0), else the window's handling.
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  struct Buttons;
  std::unique_ptr<Buttons> buttons_;
  std::vector<unsigned> ids_;
};

}  // namespace fw::ui
