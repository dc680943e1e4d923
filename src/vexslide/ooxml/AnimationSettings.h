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
  // kAdvanceOnClick or kAdvanceOnTime: how the shape's first effect starts (on click also for
  // a shape without effects).
  int AdvanceMode() const;
  // On time makes the shape's effects start after the previous one (a media shape without an
  // effect gets a play effect so); on click makes them wait for a click and adds none.
  // kErrBadArgument for other values, or when an effect is needed and the shape is no media.
  void SetAdvanceMode(int mode);
  // The delay of the shape's first effect in seconds (after the previous effect when advancing
  // on time); 0 without effects.
  float AdvanceTime() const;
  // Sets the delay of the shape's effects; a media shape without one gets an on-click play
  // effect with the delay. kErrBadArgument for a negative time, more than a day, or when an
  // effect is needed and the shape is no media.
  void SetAdvanceTime(float seconds);
  vex::PlaySettings PlaySettings() { return vex::PlaySettings(shape_); }

 private:
  Shape& shape_;
};

}  // namespace vex
