// The Qt widgets that stand for the controls of a dialog template.
#pragma once

#include <QWidget>
#include <string>

#include "fw/ui/DialogTemplate.h"

class QButtonGroup;

namespace fw::ui::detail {

// Makes the control as a child of the dialog. Radio buttons join the group that the last
// control with the "group" style (or the first radio after a non-radio) started.
QWidget* MakeControl(const DialogTemplate::Control& control, QWidget* dialog,
                     QButtonGroup*& radioGroup);

std::wstring ControlText(const QWidget* control);
void SetControlText(QWidget* control, const std::wstring& text);
bool IsRadio(const QWidget* control);

}  // namespace fw::ui::detail
