// Helpers of the image tests: ImageMagick's convert and identify started with an argument
// vector (no shell), file bytes, and small images made in memory.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "support/OutsideTool.h"

namespace imagetest {

// convert with the arguments; true when it succeeded.
inline bool Convert(std::vector<std::string> args) {
  args.insert(args.begin(), "convert");
  return test::RunTool(args).status == 0;
}

// identify -format of a file.
inline std::string Identify(const std::string& format, const std::string& path) {
  return test::RunTool({"identify", "-format", format, path}).out;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 24-bit image of many colours: red grows to the right, green downward, blue with both.
inline void FillColourful(CISImageEx& image, std::uint32_t width, std::uint32_t height) {
  if (image.Allocate(width, height, 24) != 0) return;
  std::uint8_t* p = image.GetBits();
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x, p += 3) {
      p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
    }
  }
}

}  // namespace imagetest
