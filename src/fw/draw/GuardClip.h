// Cuts device-space lines and polygons to the square Cairo can address (DrawMath's
// kDeviceLimit), so far-away vertices keep the direction of the edges that reach the output.
#pragma once

#include <vector>

namespace fw {

class GuardClip {
 public:
  struct Vertex {
    double x = 0;
    double y = 0;
  };

  [[nodiscard]] static bool Inside(const Vertex& v);
  // Cuts the segment to the square; false when none of it lies inside.
  [[nodiscard]] static bool Segment(Vertex& a, Vertex& b);
  // The closed polygon cut to the square (empty when nothing is left).
  [[nodiscard]] static std::vector<Vertex> Polygon(const std::vector<Vertex>& points);
};

}  // namespace fw
