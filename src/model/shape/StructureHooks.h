// What the model asks of the structure, which lives in the shape library above it. The shape
// library installs the answers (RegisterShapeClasses); until then a polygon is not converted
// ("not available" logged once) and no shape is taken for a structure. The structure tool's
// circuit is here too: the same tool draws one on a "Circuit" layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"

class kShape;

struct StructureHooks {
  // A new structure with a wall from each vertex to the next and a closing wall from the last to
  // the first when they differ, its walls the given width; null with fewer than 3 walls.
  std::unique_ptr<kShape> (*fromVertices)(const std::vector<SPoint>& vertices,
                                          std::int32_t wallWidth) = nullptr;
  // A new structure without walls, its walls to be the given width (the structure tool).
  std::unique_ptr<kShape> (*empty)(std::int32_t wallWidth) = nullptr;
  // The shape is a structure.
  bool (*isStructure)(const kShape& shape) = nullptr;
  // A new circuit without wires (the structure tool on a "Circuit" layer).
  std::unique_ptr<kShape> (*emptyCircuit)() = nullptr;

  static StructureHooks& Get();

  // The installed answers; null (and "not available" in the log, once) without them.
  [[nodiscard]] static std::unique_ptr<kShape> NewFromVertices(const std::vector<SPoint>& vertices,
                                                               std::int32_t wallWidth);
  // The installed answer; null (and "not available" in the log, once) without it.
  [[nodiscard]] static std::unique_ptr<kShape> NewEmpty(std::int32_t wallWidth);
  // False without the hook.
  [[nodiscard]] static bool IsStructure(const kShape& shape);
  // The installed answer; null (and "not available" in the log, once) without it.
  [[nodiscard]] static std::unique_ptr<kShape> NewEmptyCircuit();
};
