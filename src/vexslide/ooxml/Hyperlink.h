// A shape's click hyperlink. A sub-address whose first comma-separated field is the SlideID of
// a slide of the presentation binds a jump to that slide at once; any other text is only kept
// and read back. A link read from the file gives "<SlideID>,<SlideIndex>,<slide name>".
#pragma once

#include <string>
#include <string_view>

namespace vex {

class Shape;

class Hyperlink {
 public:
  explicit Hyperlink(Shape& shape) : shape_(shape) {}
  std::wstring SubAddress() const;
  void SetSubAddress(std::wstring_view text);

 private:
  Shape& shape_;
};

}  // namespace vex
