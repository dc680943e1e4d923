// The address of one shape from the drawing down: drawing, layer, shape and part ids. Commands and
// links keep one to find their shape again.
#pragma once

#include <cstdint>

#include "fw/core/Serializable.h"

namespace fw {
class Archive;
}

class kShapePath : public fw::Serializable {
  FW_DECLARE_SERIAL(kShapePath)

 public:
  static constexpr int kSchema = 1;

  kShapePath() = default;
  kShapePath(std::int32_t drawing, std::int32_t layer, std::int32_t shape, std::int32_t part = 0)
      : DrawingId(drawing), LayerId(layer), ShapeId(shape), PartId(part) {}

  // Schema byte, then the four ids. A schema newer than 1 is refused.
  void Serialize(fw::Archive& archive) override;

  bool operator==(const kShapePath& other) const {
    return DrawingId == other.DrawingId && LayerId == other.LayerId && ShapeId == other.ShapeId &&
           PartId == other.PartId;
  }

  std::int32_t DrawingId = 0;
  std::int32_t LayerId = 0;
  std::int32_t ShapeId = 0;
  // 0 when the path ends at the shape.
  std::int32_t PartId = 0;
};
