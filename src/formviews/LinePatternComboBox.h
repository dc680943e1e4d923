// The drop-down list of line patterns, each item a line in its dash style.
#pragma once

#include "formviews/PatternComboBox.h"

class kLinePatternComboBox : public PatternComboBox {
 public:
  kLinePatternComboBox(fw::ui::Window* parent, const fw::Rect& rect);
  // Empties the list and adds every line pattern; the item data is the pen style.
  void FillList();
  // Selects the first item of the pen style; 1 when found, else the selection is cleared and 0
  // returned.
  int SelectPattern(std::uint16_t id);
};
