// One picture shipped beside the templates as its description gives it: the file name and the
// size of the square emblem drawn into it.
#pragma once

#include <string>

namespace vex {

struct GraphicPlan {
  std::wstring fileName;
  int size = 0;  // width and height in pixels
  int line = 0;  // where the description gives it
};

}  // namespace vex
