// The drop-down button beside a code-list combo: icon 3000, no caption, sized to its icon. Its
// click does nothing of its own: the combo reacts to losing the focus to it.
#pragma once

#include "editor/ButtonST.h"
#include "resources/IconIds.h"

class kFormCtrlComboBtn : public CButtonST {
 public:
  static constexpr int kIconId = ids::icons::kMoveDown;
  static constexpr int kIconSize = 16;

  // A child of the parent at the rectangle, with its own control id; comboId is the combo's.
  kFormCtrlComboBtn(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId,
                    unsigned comboId);
  ~kFormCtrlComboBtn() override;

  [[nodiscard]] unsigned ComboId() const { return comboId_; }

 protected:
  void OnClicked() override;

 private:
  unsigned comboId_ = 0;
};
