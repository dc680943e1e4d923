// Pieces the street's editing code shares (the street, its stripes and its other components).
// Internal to src/shapes/streets.
//
// Contract:
//  - HitTolerance is 3 device pixels in logical units (through the context's pixel size), four
//    times that in touch-screen mode.
//  - AddRecalcStreets adds the deferred rejoining of a street layer's streets (kCmdRecalcStreets
//    for the machine's drawing and path) that follows every change of a street's geometry, when
//    the machine's path starts at a street layer; on any other layer it adds nothing.
#pragma once

class SDC;
class kCmdMachine;

namespace street_edit {

inline constexpr int kHitPixels = 3;
inline constexpr int kTouchFactor = 4;

[[nodiscard]] double HitTolerance(const SDC* dc);

void AddRecalcStreets(kCmdMachine& machine);

}  // namespace street_edit
