// A slide's main sequence of effects, kept in the slide's p:timing. Effects of a deleted shape
// go with it.
#pragma once

#include "vexslide/ooxml/Effect.h"

namespace vex {

class Shape;
class Slide;

class Sequence {
 public:
  explicit Sequence(Slide& slide) : slide_(slide) {}
  int Count() const;
  // Adds an effect for shape (of the slide): effectId kEffectMediaPlay on a media shape, level
  // 0, a trigger of the k-Trigger values, index -1 (at the end) or the place from 1.
  // kErrBadArgument for another effect, level or trigger, a shape that is no media or of
  // another slide, an index out of range, or a main sequence of a form not rearranged here.
  Effect AddEffect(Shape& shape, int effectId, int level = 0, int trigger = kTriggerOnPageClick,
                   int index = -1);

 private:
  Slide& slide_;
};

}  // namespace vex
