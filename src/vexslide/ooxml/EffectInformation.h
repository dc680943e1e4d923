// What an effect tells of itself: the play settings of a media effect. A view over the effect's
// shape.
#pragma once

#include "vexslide/ooxml/PlaySettings.h"

namespace vex {

class Shape;

class EffectInformation {
 public:
  explicit EffectInformation(Shape& shape) : shape_(shape) {}
  vex::PlaySettings PlaySettings() { return vex::PlaySettings(shape_); }

 private:
  Shape& shape_;
};

}  // namespace vex
