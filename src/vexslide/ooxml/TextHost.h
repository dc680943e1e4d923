// The frame a text body lives in, as text editing and layout need it: the element that holds the
// body (a shape's p:txBody or a table cell's a:txBody), the slide it is on and the width its
// lines break at.
#pragma once

#include <pugixml.hpp>

#include <functional>

namespace vex {
class Slide;
}

namespace vex::ooxml {

// The narrowest width a wrapping frame's lines break at, in points: a frame narrower than its
// insets breaks by characters instead of not at all.
inline constexpr double kMinLineWidth = 1;

struct TextHost {
  // p:sp (body p:txBody) or a:tc (body a:txBody).
  pugi::xml_node owner;
  // The slide the text is on: inherited list styles, placeholders and theme fonts. May be null.
  vex::Slide* slide = nullptr;
  // The width lines break at, in points, the insets already taken off (at least kMinLineWidth
  // when the frame wraps); 0 or less: no limit.
  std::function<double()> lineWidth;

  [[nodiscard]] bool IsCell() const;
  // "p:txBody" or "a:txBody".
  [[nodiscard]] const char* BodyName() const;
  // The text body; empty when the owner has none yet.
  [[nodiscard]] pugi::xml_node Body() const;
  // The text body, made when missing (a:bodyPr, a:lstStyle and one empty a:p).
  pugi::xml_node MakeBody() const;
};

}  // namespace vex::ooxml
