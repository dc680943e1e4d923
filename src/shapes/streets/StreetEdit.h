// Pieces the street's editing code shares (the street, its stripes and its other components).
// Internal to src/shapes/streets.
//
// Contract:
//  - HitTolerance is 3 device pixels in logical units (through the context's pixel size), four
//    times that in touch-screen mode.
//  - AddRecalcStreets stands for the deferred rejoining of a street layer's streets that follows
//    every change of a street's geometry. Until street layers exist it adds nothing and logs, once
//    per process, that the rejoining is not available.
#pragma once

class SDC;
class kCmdMachine;

namespace street_edit {

inline constexpr int kHitPixels = 3;
inline constexpr int kTouchFactor = 4;

[[nodiscard]] double HitTolerance(const SDC* dc);

void AddRecalcStreets(kCmdMachine& machine);

}  // namespace street_edit
