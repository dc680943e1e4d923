// A table shape (type 19) written into a slide's shape tree: a header row of bold texts on a
// grey fill and one empty row that the job's rows are made from, every cell with a thin border.
#pragma once

#include "vexslide/templates/ShapePlan.h"

namespace vex {

class Shape;
class Slide;

// Appends the table on top of the slide's shapes; its name is "Table" + its id until set.
Shape& AddTable(Slide& slide, const ShapePlan& plan);

}  // namespace vex
