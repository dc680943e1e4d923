// The owner-drawn drop-down list the pattern lists are made of: items with a text and a 16-bit
// pattern id, drawn by the kind (fill swatches with their names, or line dashes).
#pragma once

#include <cstdint>
#include <string>

#include "fw/ui/Window.h"

class PatternComboBox : public fw::ui::Window {
 public:
  ~PatternComboBox() override;

  [[nodiscard]] int GetCount() const;
  [[nodiscard]] std::uint16_t GetItemData(int index) const;
  [[nodiscard]] std::wstring GetItemText(int index) const;
  // -1 when nothing is selected.
  [[nodiscard]] int GetCurSel() const;
  void SetCurSel(int index);
  // The height of each item.
  [[nodiscard]] int ItemHeight() const;

 protected:
  enum class Kind { kFill, kLine };
  PatternComboBox(fw::ui::Window* parent, const fw::Rect& rect, Kind kind);
  void ResetContent();
  // The new item's index, or -1 when it cannot be added.
  int AddItem(const std::wstring& text, std::uint16_t id);
  // The first item whose data is id, selected; the selection cleared and 0 when none has it.
  int SelectData(std::uint16_t id);
};
