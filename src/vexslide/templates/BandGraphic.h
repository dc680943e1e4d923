// The emblem the framer draws at the right of a picture's top band: a white ring around a
// white diamond on a transparent square, its edges smoothed, written as a PNG with alpha.
#pragma once

#include <string_view>

namespace vex {

class BandGraphic {
 public:
  // Writes a size x size picture to path; a size outside kMinSize..kMaxSize or a file that
  // cannot be written throws vex::VexError.
  static void Write(std::wstring_view path, int size);

  static constexpr int kMinSize = 8;
  static constexpr int kMaxSize = 1024;
};

}  // namespace vex
