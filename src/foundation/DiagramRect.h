// A rectangle of a diagram in the diagram's own units: left, top, width, height.
#pragma once

struct DiagramRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};
