// The code-list combo of a combo box's editor: an edit box with as-you-type completion against
// the item's code list, a drop-down button at its end and a pop-up list below it. The list can
// start as a short list of favourite codes with a "See More" link to the full list, marks a
// suggested row that F12 picks, and a combo held to its list refuses typing that starts no
// entry. The chosen code and text go to the editor, which sends them to the item.
//
// The box is a child of the form entry window; the button too; the list host is a pop-up of its
// own, made for every preparation. The control talks to the window only by posting its
// messages (1752 end, 1753 and 1754 next and previous editor) and hears 1764 (a row chosen:
// wParam the row, lParam how: 0 F12, 1 a list click, 2 an arrow key, 3 completion), 1780 (the
// form scrolled: the list closes), 1873 (the full list) and 1841 (spell marks) on its own window.
//
// States: hidden; active with the list closed; active with the list open (short or full). The
// full-list flag outlives closing the list; it ends with the editor or when the short list
// comes back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "spelling/ui/SpellEditCtrl.h"
#include "settings/EditTable.h"

class feCombo;
class feItem;
class kFormCtrlComboBtn;
class kFormCtrlGridHost;
class kWndFormEntry;
class QFocusEvent;
class QKeyEvent;

class kFormCtrlCombo : public CSpellEditCtrl {
 public:
  // How the combo shows and takes values (the editor's settings).
  struct Modes {
    // ComboEditShow: 1 codes, 2 texts, 3 code and text, 4 text and code; 0 counts as 2.
    int display = 0;
    // ComboComplete: 0 none, 1 codes, 2 texts, 3 codes then texts.
    int completion = 0;
    // ComboOutVisual: 1 a list click ends the editor, 2 a click that opened it places the caret.
    int output = 0;
    // Typing must start an entry of the list.
    bool restricted = false;
  };

  // The box as a child of the window with the control id; shortList the ComboShortList codes.
  kFormCtrlCombo(kWndFormEntry& window, const Modes& modes, std::wstring shortList,
                 unsigned controlId);
  ~kFormCtrlCombo() override;

  // Binds the editor and takes its value; fills the list (the short list unless the full one
  // was asked for), makes the button and the list host, and grows the device rectangle for the
  // font; extraHeight becomes the full list's height. False when there is nothing to show in.
  bool Prepare(feCombo& editor, fw::Rect& rect, int& extraHeight);
  // Shows box and button over the rectangle, the current row in the box, and opens the list
  // when no row is current, openList is set or Up or Down re-opened the editor. With a click
  // point (window pixels) and output mode 2 the caret goes where the user clicked.
  void ShowCombo(feCombo& editor, const fw::Rect& rect, const fw::Point* click, bool openList);
  // Not active; the focus back to the window; box and button hidden; the list host gone.
  void HideCombo();
  // From the full list back to the short list for the next preparation.
  void ResetToShortList();
  // Moves an open list by dy pixels.
  void MoveList(int dy);

  [[nodiscard]] bool IsActive() const { return active_; }
  [[nodiscard]] bool IsBoundTo(const feItem& item) const;
  [[nodiscard]] const Modes& ComboModes() const { return modes_; }
  // The rows the list shows (the short or the full list).
  [[nodiscard]] const kEditTable& Table() const { return table_; }
  [[nodiscard]] bool FullList() const { return fullList_; }
  [[nodiscard]] bool ListOpen() const;
  // The current and the suggested row of the list; -1 for none or without a list.
  [[nodiscard]] int CurrentRow() const;
  [[nodiscard]] int SuggestedRow() const;
  [[nodiscard]] kFormCtrlGridHost* Host() const { return host_.get(); }
  [[nodiscard]] kFormCtrlComboBtn* Button() const { return button_.get(); }
  [[nodiscard]] const std::wstring& LastTyped() const { return lastTyped_; }

 private:
  void InstallHandlers();
  bool OnKey(QKeyEvent& event);
  bool OnCharacter(QKeyEvent& event);
  void OnFocusLost();
  void OnFocusMoved();
  void OnTextChanged();
  std::intptr_t OnRowChosen(int row, int how);
  void OnSeeMore();
  void OnButtonFocus();
  void PostToWindow(unsigned message);
  // Writes the box's text without running the completion.
  void SetBoxText(const std::wstring& text);
  // Stores code and text in the editor and posts them live when they changed.
  void StoreValue(const std::wstring& code, const std::wstring& text);
  // The list's rows filled from the table; the list's size in pixels.
  void FillList(const kEditTable& table, int& width, int& height);
  void SetCurrentRow(int row, bool ensureVisible);
  void OpenList();
  void CloseList();
  void PlaceList();
  void DestroyHost();
  void ClearTable();
  // Prepares at the item's rectangle and shows with the list open.
  void ReopenWithList();
  [[nodiscard]] int DisplayMode() const { return modes_.display == 0 ? 2 : modes_.display; }

  kWndFormEntry& window_;
  unsigned controlId_ = 0;
  Modes modes_;
  std::wstring shortListText_;
  feCombo* bound_ = nullptr;
  int index_ = -1;
  std::unique_ptr<kFormCtrlComboBtn> button_;
  std::unique_ptr<kFormCtrlGridHost> host_;
  kEditTable table_;
  std::wstring lastTyped_;
  std::wstring valueText_;
  std::wstring suggestion_;
  int fontHeight_ = 0;
  bool ownFont_ = false;
  bool fullList_ = false;
  int listWidth_ = 0;
  int listHeight_ = 0;
  // The box's screen rectangle when the list was last placed.
  fw::Rect placedFrom_;
  bool active_ = false;
  bool suppressChange_ = false;
  bool listDriven_ = false;
  bool focusCheckQueued_ = false;
};
