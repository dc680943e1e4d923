// The screen's vertical resolution and the widths of symbol icon cells and their labels.
#pragma once

#include "fw/core/LogFont.h"

// Vertical pixels per inch of the screen, asked once per process and then kept; 96 when the
// display does not tell.
[[nodiscard]] int GetScreenDpiY();

// The symbol-label font: [Fonts] SymbolNameHeight points (default 7) at the screen's
// resolution, face [Fonts] SymbolNameTypeFace (default "Arial"), character set 1.
[[nodiscard]] fw::LogFont MakeSymbolLabelFont();

// Start-up: [Symbols] IconTextExpansion becomes the width the widest expected label needs
// beyond [Symbols] IconTextWidth. Labels cannot be measured yet, so it stays 0.
void MeasureSymbolLabelWidth();

// [Symbols] IconCellWidth (default 62) plus IconTextExpansion (default 0).
[[nodiscard]] unsigned GetSymbolIconCellWidth();
