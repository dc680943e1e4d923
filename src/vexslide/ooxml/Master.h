// A slide's master as the generator sees it: the page size in points.
#pragma once

namespace vex {

class Master {
 public:
  Master(float width, float height) : width_(width), height_(height) {}
  float Width() const { return width_; }
  float Height() const { return height_; }

 private:
  float width_;
  float height_;
};

}  // namespace vex
