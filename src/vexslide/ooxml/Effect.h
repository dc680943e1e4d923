// One effect of a slide's main sequence: its shape, kind and trigger, and the play settings of
// a media effect. A view: it stays valid while its shape does.
#pragma once

#include "vexslide/ooxml/EffectInformation.h"

namespace vex {

class Shape;

// Effect kinds and triggers as the sequence takes them.
inline constexpr int kEffectMediaPlay = 83;
inline constexpr int kTriggerOnPageClick = 1;
inline constexpr int kTriggerWithPrevious = 2;
inline constexpr int kTriggerAfterPrevious = 3;

class Effect {
 public:
  Effect(Shape& shape, int index) : shape_(shape), index_(index) {}
  Shape& GetShape() const { return shape_; }
  // Place in the main sequence, from 1.
  int Index() const { return index_; }
  vex::EffectInformation EffectInformation() { return vex::EffectInformation(shape_); }

 private:
  Shape& shape_;
  int index_;
};

}  // namespace vex
