// A shape's click link element (a:hlinkClick in its non-visual properties) and its slide
// relationship.
#pragma once

namespace vex {
class Shape;
class Slide;
}  // namespace vex

namespace vex::ooxml {

// Removes the click link and its relationship when nothing else on the slide uses it.
void RemoveClickLink(Shape& shape);
// Links a click on the shape to the slide.
void BindClickLink(Shape& shape, const Slide& target);
// The slide the click link jumps to; none when it is no slide jump.
[[nodiscard]] Slide* ClickLinkTarget(const Shape& shape);

}  // namespace vex::ooxml
