// The form's check box control.
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"

kFormCtrlCheckbox::kFormCtrlCheckbox(kWndFormEntry& window)
    : fw::ui::Window(&window), window_(window) {}
kFormCtrlCheckbox::~kFormCtrlCheckbox() = default;
void kFormCtrlCheckbox::ShowFor(feCheckbox& /*item*/, const fw::Rect& /*rect*/) {}
void kFormCtrlCheckbox::HideControl() {}
