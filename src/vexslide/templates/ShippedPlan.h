// Everything the description of the shipped templates gives: the templates and the pictures
// made beside them.
#pragma once

#include <vector>

#include "vexslide/templates/GraphicPlan.h"
#include "vexslide/templates/TemplatePlan.h"

namespace vex {

struct ShippedPlan {
  std::vector<TemplatePlan> templates;
  std::vector<GraphicPlan> graphics;
};

}  // namespace vex
