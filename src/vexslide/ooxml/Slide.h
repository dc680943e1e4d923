// One slide of a presentation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vex {

class Slide {
 public:
  std::wstring Name() const;
  // kErrNameInUse when another slide of the presentation has that name.
  void SetName(std::wstring_view name);
  // Unique in the presentation, from 256, never reused.
  std::int32_t SlideID() const;
  // Position from 1.
  int SlideIndex() const;
};

}  // namespace vex
