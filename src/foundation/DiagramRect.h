// A rectangle of a diagram in the diagram's own units: left, top, width, height; its text forms
// (four numbers apart by white space, and the editor's zoom text) and fitting to an aspect ratio.
#pragma once

#include <string>
#include <string_view>

struct DiagramRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  // Zeros, then left, top, width and height in order; a number that cannot be read leaves 0.
  // True when the rectangle has a width and a height.
  [[nodiscard]] bool Parse(std::wstring_view text);
  // Widens or narrows one side about the centre so that width / height becomes the aspect:
  // with expand the rectangle grows to it, without it shrinks. Nothing for a zero height or
  // aspect.
  void FitToAspect(double aspect, bool expand);
  // True unless width and height are above 0.
  [[nodiscard]] bool IsEmpty() const;
  // "left -top width height", each to six significant digits.
  [[nodiscard]] std::wstring ToZoomText() const;
};
