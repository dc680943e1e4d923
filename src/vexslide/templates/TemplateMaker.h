// Makes the shipped templates over the deck layer: each from the blank package, its one slide
// emptied of placeholders and given the described tags and shapes, saved as a .pptx file; and
// the band graphics beside them.
#pragma once

#include <string_view>

#include "vexslide/templates/ShippedPlan.h"

namespace vex {

class TemplateMaker {
 public:
  // Saves each template and graphic as folder + "\" + its file name; the folder must exist.
  // Failures throw vex::VexError (a shape's or graphic's fault names its description line).
  static void MakeAll(const ShippedPlan& plan, std::wstring_view folder);
};

}  // namespace vex
