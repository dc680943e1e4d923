// A template shape's box in whole points.
#pragma once

#include <cstdint>

namespace vex {

class Shape;
namespace word {
class Shape;
}  // namespace word

struct TemplateBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The shape's box rounded to whole points, halves to even.
[[nodiscard]] TemplateBox ReadBox(const Shape& shape);
// The same for a report page's shape, read in the same order.
[[nodiscard]] TemplateBox ReadBox(const word::Shape& shape);

}  // namespace vex
