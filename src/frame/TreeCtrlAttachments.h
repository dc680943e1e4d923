// The tree of the case navigator. The item the navigator last selected (its highlighted item,
// which it sets whenever it handles a selection) stays painted as selected, filled in
// RGB(213, 225, 242) with black text, also while the tree has no focus.
#pragma once

#include <cstdint>

#include "fw/ui/TreeCtrl.h"

class CTreeCtrlAttachments : public fw::ui::TreeCtrl {
 public:
  // RGB(213, 225, 242) and black, as 0x00BBGGRR.
  static constexpr std::uint32_t kHighlightFill = 0x00F2E1D5;
  static constexpr std::uint32_t kHighlightText = 0x00000000;

  explicit CTreeCtrlAttachments(fw::ui::Window* parent, unsigned controlId = 0)
      : fw::ui::TreeCtrl(parent, controlId) {
    SetHighlightColours(kHighlightFill, kHighlightText);
  }
};
