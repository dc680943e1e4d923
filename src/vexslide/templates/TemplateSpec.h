// What one shipped template holds, as its description gives it: the file name, the tags of its
// one slide and its shapes in stacking order.
#pragma once

#include <string>
#include <vector>

#include "vexslide/templates/ShapeSpec.h"

namespace vex {

struct TemplateSpec {
  std::wstring fileName;
  TagList slideTags;
  std::vector<ShapeSpec> shapes;
};

}  // namespace vex
