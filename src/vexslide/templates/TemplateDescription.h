// The description of the shipped templates, a line-based text in UTF-8. Blank lines and lines
// starting with "#" are skipped; every other line is a keyword and its fields, separated by
// blanks, and text after " : " where a line takes one (boxes in points):
//   template FILE.pptx                      starts a template of one slide
//   slide-tag NAME VALUE...                 a tag of the template's slide
//   text NAME LEFT TOP WIDTH HEIGHT SIZE [left|center|right|justify] [bold] [fixed] [: TEXT]
//                                           a text box; fixed keeps its height whatever its text
//   rectangle NAME LEFT TOP WIDTH HEIGHT [SIZE [options]] [: TEXT]
//                                           a rectangle; its text size and the text's options
//   table NAME LEFT TOP SIZE ROW-HEIGHT WIDTH,WIDTH,... : HEADER | HEADER | ...
//                                           a header row and one empty row to grow from
//   tag NAME VALUE...                       a tag of the shape above
//   graphic FILE.png SIZE                   the band emblem drawn into a SIZE x SIZE picture
// A fault names its line and throws vex::VexError.
#pragma once

#include <string_view>

#include "vexslide/templates/ShippedPlan.h"

namespace vex {

class TemplateDescription {
 public:
  // The templates and graphics, each in the order described.
  [[nodiscard]] static ShippedPlan Parse(std::string_view text);
  // Reads the file (at most kMaxBytes) and parses it.
  [[nodiscard]] static ShippedPlan Read(std::wstring_view path);

  static constexpr std::size_t kMaxBytes = 1 << 20;
};

}  // namespace vex
