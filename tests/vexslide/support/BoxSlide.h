// Slides of named text boxes for the builder pass tests, and their shapes found by id.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vex {
class Shape;
class Slide;
}  // namespace vex

namespace test {

class TemplateBuilder;

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// One text box: its name, text and tags.
struct ShapeDef {
  std::wstring name;
  std::wstring text;
  Pairs tags = {};
};

// Appends a slide that holds only the boxes, 40 points apart from the top, and the slide tags.
vex::Slide& AddBoxSlide(TemplateBuilder& deck, const std::vector<ShapeDef>& shapes,
                        const Pairs& slideTags = {});
// The ids of the slide's shapes in slide order.
[[nodiscard]] std::vector<std::int32_t> Ids(vex::Slide& slide);
// The slide's shape of that id; null when there is none.
[[nodiscard]] vex::Shape* ById(vex::Slide& slide, std::int32_t id);

}  // namespace test
