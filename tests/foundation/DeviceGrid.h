// A small image device for painting tests: width x height pixels of a background colour with a
// drawing context over them, read back as rows of letters.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"

namespace devicetest {

constexpr std::uint32_t kBackground = 0xFF777777u;

struct Device {
  Device(int width, int height)
      : pixels(width, height, kBackground), dc(fw::DeviceContext::ForImage(pixels)) {}
  // The device as rows of letters: 'a' plus the index of each legend colour (0xRRGGBB), '.' for
  // the background, '?' for anything else.
  std::vector<std::string> Grid(const std::vector<std::uint32_t>& legend) const {
    std::vector<std::string> rows;
    for (int y = 0; y < pixels.Height(); ++y) {
      std::string row;
      for (int x = 0; x < pixels.Width(); ++x) {
        const std::uint32_t p = pixels.Pixel(x, y);
        const auto at = std::find(legend.begin(), legend.end(), p & 0xFFFFFFu);
        row += p == kBackground     ? '.'
               : at != legend.end() ? static_cast<char>('a' + (at - legend.begin()))
                                    : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  fw::ImageBuffer pixels;
  std::unique_ptr<fw::DeviceContext> dc;
};

}  // namespace devicetest
