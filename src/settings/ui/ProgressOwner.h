// The owner window of a progress dialog: disabled while the dialog is up, enabled again after,
// and the dialog placed over it. The dialog is no child of the owner, so that disabling the
// owner leaves the dialog (and its Cancel button) working.
#pragma once

#include <QPointer>
#include <QWidget>

#include "fw/ui/Window.h"

namespace progress {

// Disables the owner when it exists and is enabled; answers the owner so disabled, else null.
QPointer<QWidget> DisableOwner(QWidget* owner);
// Enables the owner again and forgets it.
void EnableOwner(QPointer<QWidget>& disabled);
// Centres the dialog's window over the owner and keeps it in front of it.
void PlaceOver(fw::ui::Window& dialog, QWidget* owner);

}  // namespace progress
