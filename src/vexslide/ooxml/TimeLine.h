// A slide's timing: its main sequence of effects.
#pragma once

#include "vexslide/ooxml/Sequence.h"

namespace vex {

class Slide;

class TimeLine {
 public:
  explicit TimeLine(Slide& slide) : slide_(slide) {}
  Sequence MainSequence() { return Sequence(slide_); }

 private:
  Slide& slide_;
};

}  // namespace vex
