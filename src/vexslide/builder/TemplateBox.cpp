// The rounded box read of a template shape.
#include "vexslide/builder/TemplateBox.h"

#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/store/Int16.h"

namespace vex {

namespace {

template <class S>
TemplateBox ReadAnyBox(const S& shape) {
  TemplateBox box;
  // Halves go to the even number: a top of 12.5 becomes 12 and one of 13.5 becomes 14, so a side
  // can differ from the shape's by half a point.
  box.top = RoundToInt32(shape.Top());
  box.width = RoundToInt32(shape.Width());
  box.height = RoundToInt32(shape.Height());
  box.left = RoundToInt32(shape.Left());
  return box;
}

}  // namespace

TemplateBox ReadBox(const Shape& shape) { return ReadAnyBox(shape); }

TemplateBox ReadBox(const word::Shape& shape) { return ReadAnyBox(shape); }

}  // namespace vex
