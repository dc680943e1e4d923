// The combo's drop-down button.
#include "formviews/FormCtrlComboBtn.h"

kFormCtrlComboBtn::kFormCtrlComboBtn(fw::ui::Window* parent, const fw::Rect& rect,
                                     unsigned controlId, unsigned comboId)
    : CButtonST(parent, rect, controlId, kPushButton, L""), comboId_(comboId) {
  SetDrawBorder(true);
  SetIconResource(kIconId, kIconSize, kIconSize);
  FitToImage();
}

kFormCtrlComboBtn::~kFormCtrlComboBtn() = default;

// The combo acts when its box loses the focus to the button.
void kFormCtrlComboBtn::OnClicked() {}
