// What one shipped template holds, as its description gives it: the file name, the tags of its
// one slide and its shapes in stacking order.
#pragma once

#include <string>
#include <vector>

#include "vexslide/templates/ShapePlan.h"

namespace vex {

struct TemplatePlan {
  std::wstring fileName;
  TagList slideTags;
  std::vector<ShapePlan> shapes;
};

}  // namespace vex
