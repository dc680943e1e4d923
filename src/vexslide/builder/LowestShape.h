// The lowest shape of a slide as the slide passes keep it: the top and height of the shape with
// the greatest top, both rounded to 16-bit whole points.
#pragma once

#include <cstdint>

namespace vex {

class Shape;

class LowestShape {
 public:
  // Keeps the shape's top and height when its top lies below the kept, already rounded top.
  // kErrOverflow when a rounded value leaves the 16-bit range.
  void Measure(const Shape& shape);

  [[nodiscard]] std::int16_t Top() const { return top_; }
  [[nodiscard]] std::int16_t Height() const { return height_; }

 private:
  std::int16_t top_ = 0;
  std::int16_t height_ = 0;
};

}  // namespace vex
