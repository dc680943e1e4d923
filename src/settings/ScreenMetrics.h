// The screen's vertical resolution and the widths of symbol icon cells and their labels.
#pragma once

#include "fw/core/LogFont.h"

// Vertical pixels per inch of the screen, asked once per process and then kept; 96 when the
// display does not tell.
[[nodiscard]] int GetScreenDpiY();

// The symbol-label font: [Fonts] SymbolNameHeight points (default 7) at the screen's
// resolution, face [Fonts] SymbolNameTypeFace (default "Arial"), character set 1.
[[nodiscard]] fw::LogFont MakeSymbolLabelFont();

// Start-up: measures [Symbols] MaxFitText (default "2 Way Left_") in the symbol-label font and
// stores in [Symbols] IconTextExpansion how much wider it is than [Symbols] IconTextWidth
// (default 1000) plus 4, or 0 when it fits. Logs the measured width.
void MeasureSymbolLabelWidth();

// [Symbols] IconCellWidth (default 62) plus IconTextExpansion (default 0).
[[nodiscard]] unsigned GetSymbolIconCellWidth();
