// The spell-checking edit control of the forms, the property bar and the text dialogs: the
// misspelled words of the visible lines get a red zig-zag line, a right click on one offers its
// suggestions, "Add", "Ignore" and "Spelling...", a finished word is replaced from the
// replacement list, and F7 runs the spell-check dialog on the text.
//
// Contract:
//  - Every repaint of the control's own picture, text change, scroll, left click and arrow key
//    posts WM_SPELLEDIT_RECHECK (1841, no parameters); one check pass handles every request
//    queued for the control (the queued ones are removed when it starts). A pass does nothing
//    while the control is busy (a pass or the context menu runs); with spell checking off the
//    marks go (records and layer) and nothing is tested.
//  - A pass rebuilds the records of the marked words (Errors(), in marking order) and draws
//    their zig-zags into a transparent layer of the client size that the control shows over
//    its own painting. Only the lines from the first visible one down to the client height are
//    tested, each from its first character to the first NUL, line break or the next shown
//    line's start.
//  - Words are tested through spellui::Manager(); with no manager or one not ready nothing is
//    marked, the right button shows the standard edit menu and typing replaces nothing.
//  - Derived controls call OnChar from their own character handling of characters they take
//    from the base, ClearSpellErrors from their destructors and IsCheckDialogOpen before hiding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/Font.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "fw/ui/EditControl.h"
#include "resources/CommandIds.h"

// One marked word: its extent from the top of its line down to the zig-zag line (client
// coordinates), the word as found in the text and the index of its first character.
struct SPELLEDIT_ERRORSTAG {
  fw::Rect rect;
  std::wstring word;
  std::int32_t position = 0;
};

// The key that runs the spell-check dialog, with the modifier state it needs (1 held, 0 not).
struct SpellHotKey {
  int shift = 0;
  int ctrl = 0;
  int alt = 0;
  unsigned key = 0;
};

class CSpellEditCtrl : public fw::ui::EditControl {
 public:
  // The private message that asks for a check pass.
  static constexpr unsigned WM_SPELLEDIT_RECHECK = 1841;
  // Menu commands: suggestions 1 to 10, "Add", "Ignore", "Spelling...", and the edit commands.
  static constexpr unsigned kCmdFirstSuggestion = ids::commands::kSpellFirstSuggestion;
  static constexpr unsigned kCmdLastSuggestion = ids::commands::kSpellLastSuggestion;
  static constexpr unsigned kCmdIgnore = ids::commands::kSpellIgnore;
  static constexpr unsigned kCmdAdd = ids::commands::kSpellAddWord;
  static constexpr unsigned kCmdSpelling = ids::commands::kSpelling;
  static constexpr unsigned kCmdUndo = ids::commands::kUndo;
  static constexpr unsigned kCmdCut = ids::commands::kCut;
  static constexpr unsigned kCmdCopy = ids::commands::kCopy;
  static constexpr unsigned kCmdPaste = ids::commands::kPaste;
  static constexpr unsigned kCmdSelectAll = ids::commands::kSelectAll;
  // The most suggestions the context menu offers.
  static constexpr int kMaxMenuSuggestions = 10;

  // An edit (EditControl's style bits) as a child of the parent. The window gets a frame (the
  // client edge) and, when the user interface is laid out right to left, that layout; its
  // text starts empty.
  CSpellEditCtrl(fw::ui::Window* parent, std::uint32_t style, const fw::Rect& rect,
                 unsigned controlId);
  ~CSpellEditCtrl() override;

  // The hot key shared by every control: F7 (118) without Shift, Ctrl and Alt.
  [[nodiscard]] static const SpellHotKey& CheckHotKey();

  virtual void SetSpellCheckEnabled(int enabled);
  [[nodiscard]] bool IsSpellCheckEnabled() const { return enabled_; }
  virtual void BeginSpellPass();
  virtual void EndSpellPass();
  [[nodiscard]] bool IsBusy() const { return busy_; }
  [[nodiscard]] virtual int IsCheckDialogOpen() const;
  virtual void SetCheckDialogOpen(int open);
  // The key-down of the virtual key with the modifier bits (kMk... and kAltDown) is the hot
  // key with the modifier state it asks for.
  [[nodiscard]] virtual bool IsCheckHotKey(unsigned virtualKey, unsigned modifiers,
                                           const SpellHotKey& hotKey) const;
  // Replaces the word before the caret by its replacement-list entry (one undo step); the
  // caret moves with the difference in length.
  virtual void AutoReplaceLastWord();
  // Runs the spell-check dialog on this control.
  virtual void CheckSpelling();
  // The n-th suggestion of the last context menu (from 1); empty when there are fewer.
  [[nodiscard]] virtual std::wstring GetSuggestion(int n) const;
  virtual void SelectAllText();
  // Replaces the current misspelling by the suggestion of the command (kCmdFirstSuggestion + n
  // - 1) as one undo step.
  virtual void ReplaceWithSuggestion(unsigned commandId);
  [[nodiscard]] virtual bool HasSelection() const;
  // The first marked word whose rectangle holds the client point; null for none.
  [[nodiscard]] virtual const SPELLEDIT_ERRORSTAG* HitTestSpellError(fw::Point client) const;
  virtual void ClearSuggestions();
  virtual void ClearSpellErrors();
  // One zig-zag line of 2-pixel teeth every 4 pixels from x over width at y, clipped to the
  // client area.
  virtual void RiraSquiggle(fw::DeviceContext& dc, int x, int width, int y);
  // Tests and marks the words of the shown line that starts at lineStart in the text.
  virtual void CheckLine(int line, int lineStart, const std::wstring& text, fw::DeviceContext& dc,
                         int caret);
  // Tests one word at the position and marks it when it is misspelled.
  virtual void CheckAndMarkWord(const std::wstring& word, int position, fw::DeviceContext& dc);

  // Selects from start to end and scrolls the caret into view.
  void SetSelAndScroll(int start, int end);

  // The check pass (what WM_SPELLEDIT_RECHECK runs).
  void RunCheckPass();
  [[nodiscard]] const std::vector<std::unique_ptr<SPELLEDIT_ERRORSTAG>>& Errors() const {
    return errors_;
  }
  [[nodiscard]] const SPELLEDIT_ERRORSTAG* CurrentMisspelling() const { return current_; }
  [[nodiscard]] const std::vector<std::wstring>& Suggestions() const { return suggestions_; }

  // Typing: after the base took the character.
  void OnChar(wchar_t ch) override;

 protected:
  void OnChange() override;
  void OnPainted() override;
  void OnScrolled(bool vertical) override;
  void OnButton(unsigned message, fw::Point client) override;
  void OnKeyDown(unsigned virtualKey) override;
  bool PreTranslateKeyDown(unsigned virtualKey, unsigned modifiers) override;
  bool OnContextMenu(fw::Point client) override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

  void PostRecheck();

 private:
  // Forgets the marks and takes their layer off (not while busy).
  void DropMarks();
  // Runs a menu command; false for a command of no menu item.
  bool OnMenuCommand(unsigned commandId);

  std::vector<std::unique_ptr<SPELLEDIT_ERRORSTAG>> errors_;
  bool busy_ = false;
  bool enabled_ = true;
  int checkDialogOpen_ = 0;
  const SPELLEDIT_ERRORSTAG* current_ = nullptr;
  std::vector<std::wstring> suggestions_;
  // The control's font while a pass runs (measured once per pass).
  std::shared_ptr<const fw::Font> passFont_;
};
