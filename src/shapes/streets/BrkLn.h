// The break line: a line across a street near a corner, between two points on or beside its
// edges, placed along the street's axis. Break lines are made by the curb returns for the street
// that asks for them and owned by it; copies are plain value copies.
//
// Contract: construction stores the arguments and derives `position`: M is the midpoint of A and
// B (A + (B - A) / 2, each coordinate halved toward zero), P the axis point nearest to M, or the
// crossing of the segment A-B with the axis when there is one (the last one reported), and
// `position` the axis length of P from its start. The record is not stored.
#pragma once

#include <cstdint>

#include "foundation/SPoint.h"

class outlineFigure;

class kBrkLn {
 public:
  // Kinds: between the corners of one pattern, between two corners within a tolerance, from a
  // corner across to the other edge.
  static constexpr std::int32_t kCornerPair = 1;
  static constexpr std::int32_t kBetween = 2;
  static constexpr std::int32_t kAtCrossing = 3;

  kBrkLn(std::int32_t kind, const outlineFigure& axis, const SPoint& a, std::int32_t idA,
         const SPoint& b, std::int32_t idB, std::int32_t directionFlag);

  // Length along the street's axis from its start.
  double position = 0.0;
  SPoint pointA;
  SPoint pointB;
  std::int32_t idA = 0;
  std::int32_t idB = 0;
  // Nonzero: the line closes a crossing area (the curb return's tangent lies beyond its corner).
  std::int32_t directionFlag = 0;
  std::int32_t kind = 0;
};
