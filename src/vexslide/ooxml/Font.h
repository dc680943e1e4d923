// The font of a shape's text: colour, bold and size, read from the first run and set on every
// run (and the paragraphs' end properties).
#pragma once

#include <pugixml.hpp>

#include <vector>

#include "vexslide/ooxml/ColorFormat.h"

namespace vex {

class Font {
 public:
  // shape: the p:sp element.
  explicit Font(pugi::xml_node shape) : shape_(shape) {}

  ColorFormat Color();
  bool Bold() const;
  void SetBold(bool bold);
  // Points; 18 when the text does not say.
  float Size() const;
  // kErrBadArgument outside 1 ... 4000.
  void SetSize(float points);

 private:
  // The a:rPr of every run and line break (made when missing) and every a:endParaRPr.
  std::vector<pugi::xml_node> AllRunProps() const;
  pugi::xml_node FirstRunProps() const;

  pugi::xml_node shape_;
};

}  // namespace vex
