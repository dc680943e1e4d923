// Makes the shipped templates over the deck layer: each from the blank package, its one slide
// emptied of placeholders and given the described tags and shapes, saved as a .pptx file.
#pragma once

#include <string_view>
#include <vector>

#include "vexslide/templates/TemplatePlan.h"

namespace vex {

class TemplateMaker {
 public:
  // Saves each template as folder + "\" + its file name; the folder must exist. Failures throw
  // vex::VexError (a shape's fault names its description line).
  static void MakeAll(const std::vector<TemplatePlan>& templates, std::wstring_view folder);
};

}  // namespace vex
