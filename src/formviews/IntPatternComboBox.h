// The drop-down list of fill patterns: solid, the blends when asked for, the percentage and hatch
// patterns with an 8 x 8 swatch of each.
#pragma once

#include "formviews/PatternComboBox.h"

class kIntPatternComboBox : public PatternComboBox {
 public:
  kIntPatternComboBox(fw::ui::Window* parent, const fw::Rect& rect);
  // Empties the list and adds the fill table's patterns: ids below 5 and above 22 always,
  // 5 to 7 with showBlends, 21 and 22 with showFocusPointBlend.
  void FillList(bool showBlends, bool showFocusPointBlend);
  // Selects the first item of the id (0 is looked up as 1, "Solid"); 1 when found, else the
  // selection is cleared and 0 returned.
  int SelectPattern(std::uint16_t id);
};
