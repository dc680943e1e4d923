// The touch-screen mode of the process: read once from the setting "OverrideTouchScreen" of
// section "TouchScreen"; callers widen their pick tolerances while it is non-zero.
#pragma once

// 1 on, 0 off, -1 on for this call only (the setting is read again next time).
[[nodiscard]] int Qry_TouchScreenMode();
// Forgets the mode and the remembered value (start of a new process; tests).
void ResetTouchScreenMode();
