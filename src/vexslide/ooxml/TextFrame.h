// The text frame of a shape (p:txBody, made when text is first set).
#pragma once

#include "vexslide/ooxml/TextRange.h"

namespace vex {

class TextFrame {
 public:
  explicit TextFrame(pugi::xml_node shape) : shape_(shape) {}
  vex::TextRange TextRange() { return vex::TextRange(shape_); }

 private:
  pugi::xml_node shape_;
};

}  // namespace vex
