// The list of a code-list combo: a report list of the combo's table in one of four display
// modes, with a current row (drawn highlighted, whatever the list's selection) and a suggested
// row (blue text, with the "(F12 - Select & Go)" label where the mode shows it). While
// notifications are on, a selected row posts kComboRowChosen (wParam the row, lParam 1 when the
// user caused it, else 0) to the combo.
#pragma once

#include <cstdint>

#include "fw/ui/ListView.h"

class kEditTable;

class kFormCtrlGrid : public fw::ui::ListView {
 public:
  // Colours of the current row (text; background is the desktop's highlight) and the suggested
  // row, 0x00BBGGRR.
  static constexpr std::uint32_t kCurrentTextColour = 0x00FFFFFF;
  static constexpr std::uint32_t kSuggestedTextColour = 0x00FF0000;

  // The list's size in pixels after a fill.
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  kFormCtrlGrid(fw::ui::Window* parent, unsigned controlId);
  ~kFormCtrlGrid() override;

  // The combo that hears of chosen rows (not owned; null for none).
  void SetCombo(fw::ui::Window* combo) { combo_ = combo; }
  [[nodiscard]] fw::ui::Window* Combo() const { return combo_; }
  // 1 codes, 2 texts, 3 code and text, 4 text and code; anything else counts as 2.
  void SetDisplayMode(int mode) { displayMode_ = mode; }
  [[nodiscard]] int DisplayMode() const { return displayMode_; }
  void SetNotify(bool on) { notify_ = on; }
  [[nodiscard]] bool Notify() const { return notify_; }
  // -1 for none; repaints.
  void SetCurrentRow(int row);
  [[nodiscard]] int CurrentRow() const { return currentRow_; }
  void SetSuggestedRow(int row);
  [[nodiscard]] int SuggestedRow() const { return suggestedRow_; }

  // Replaces rows and columns by the table in the display mode (the suggested row is an index
  // of this table): column 0, and column 1 in modes 3 and 4 or with a suggested row; each
  // column as wide as its widest text plus a vertical scroll-bar width. Answers the list's size:
  // the columns plus one more scroll-bar width, and the last row's bottom plus half a row
  // (height 0 without rows).
  Size Fill(const kEditTable& table);

 private:
  void OnRowSelected(int row, bool byUser);

  fw::ui::Window* combo_ = nullptr;
  int displayMode_ = 2;
  int currentRow_ = -1;
  int suggestedRow_ = -1;
  bool notify_ = false;
};
