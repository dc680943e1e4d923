// Snapping of rotation angles to the nearest quarter turn within the tolerance of the setting
// [Snap] RotationDegrees.
#pragma once

// The angle (radians) set to 0, pi/2, pi or 3pi/2 when it lies strictly within the tolerance of
// one of them (or of the full turn, giving 0); otherwise unchanged.
[[nodiscard]] double SnapRotationAngle(double angle);
