// The floor plans of the structure benchmarks: a grid of square rooms, one wall per room side.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "model/style/Style.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"

namespace bench {

// The walls of rows by columns rooms of the given side, each wall as thick as given: the
// horizontal walls row by row from the bottom, left to right, then the upright walls column by
// column from the left, bottom to top. Not recalculated: the caller adds openings or turns it
// first.
inline std::unique_ptr<scStructure> MakeRoomGrid(int rows, int columns, std::int32_t room,
                                                 int thickness) {
  std::vector<std::unique_ptr<kShape>> shapes;
  const auto add = [&](const SPoint& a, const SPoint& b) {
    auto wall = std::make_unique<seWall>(a, b);
    wall->GetStyle().SetLineWeight(thickness);
    shapes.push_back(std::move(wall));
  };
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      add(SPoint(column * room, row * room), SPoint((column + 1) * room, row * room));
    }
  }
  for (int column = 0; column <= columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      add(SPoint(column * room, row * room), SPoint(column * room, (row + 1) * room));
    }
  }
  return std::make_unique<scStructure>(shapes);
}

}  // namespace bench
