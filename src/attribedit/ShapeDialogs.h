// The shape property sheet and the shape text dialogs as the editing commands run them: the
// pages of the request in order over the sample drawing, OK or Cancel.
#pragma once

#include "model/cmd/ShapeDialogs.h"

// Runs the sheet of the request; 1 after OK (every made page took its fields first), else 0.
int RunShapePropertySheet(const PropertySheetRequest& request);
// Runs the plain or the formatted text dialog of the request; 1 after OK, else 0.
int RunShapeTextDialog(const TextDialogRequest& request);
// Installs both as the editor services' dialog runner (the program's start-up).
void InstallShapeDialogs();
