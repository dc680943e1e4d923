// The click action of a shape: none (0) or a hyperlink (7) to a slide of the presentation.
#pragma once

#include "vexslide/ooxml/Hyperlink.h"

namespace vex {

class Shape;

class ActionSetting {
 public:
  static constexpr int kActionNone = 0;
  static constexpr int kActionHyperlink = 7;

  explicit ActionSetting(Shape& shape) : shape_(shape) {}
  int Action() const;
  // 0 removes the link; kErrBadArgument for values other than 0 and 7.
  void SetAction(int action);
  vex::Hyperlink Hyperlink() { return vex::Hyperlink(shape_); }

 private:
  Shape& shape_;
};

}  // namespace vex
