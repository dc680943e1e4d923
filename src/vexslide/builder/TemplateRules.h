// Rules of the template slides that more than one builder pass applies.
#pragma once

#include <cstdint>

namespace vex {

class FormItemInfoCls;
class Presentation;

// The deck's slide count less the slides added as copies; kErrOverflow outside 16 bits.
[[nodiscard]] std::int16_t TemplateSlideNumber(const FormItemInfoCls& store, Presentation& deck);

}  // namespace vex
