// All text of a shape's text frame: paragraphs joined by "\r", line breaks as "\v", and the
// font of its runs.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "vexslide/ooxml/Font.h"

namespace vex {

class TextRange {
 public:
  // shape: the p:sp element.
  explicit TextRange(pugi::xml_node shape) : shape_(shape) {}

  std::wstring Text() const;
  // CR LF, CR or LF start a paragraph, "\v" a line break; the first paragraph's and the first
  // run's properties are kept for all.
  void SetText(std::wstring_view text);
  vex::Font Font() { return vex::Font(shape_); }

 private:
  pugi::xml_node shape_;
};

}  // namespace vex
