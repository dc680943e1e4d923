// A shape's animation settings in the older form: how the slide advances past it and how it
// plays. A view over the slide's timing for the shape.
#pragma once

#include "vexslide/ooxml/PlaySettings.h"

namespace vex {

class Shape;

inline constexpr int kAdvanceOnClick = 1;
inline constexpr int kAdvanceOnTime = 2;

class AnimationSettings {
 public:
  explicit AnimationSettings(Shape& shape) : shape_(shape) {}
  // kAdvanceOnClick or kAdvanceOnTime: how the shape's play effect starts.
  int AdvanceMode() const;
  // kErrBadArgument for other values.
  void SetAdvanceMode(int mode);
  // Seconds after the previous effect when advancing on time.
  float AdvanceTime() const;
  // kErrBadArgument for a negative time.
  void SetAdvanceTime(float seconds);
  vex::PlaySettings PlaySettings() { return vex::PlaySettings(shape_); }

 private:
  Shape& shape_;
};

}  // namespace vex
