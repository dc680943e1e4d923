// The letter page the program's own formsets lay their forms on: its size, margin and lines in
// thousandths of an inch (y upward from the page's top edge), and the fonts of its texts.
#pragma once

#include <cstdint>

#include "fw/core/LogFont.h"

namespace app::form_page {

inline constexpr std::int32_t kPageWidth = 8500;
inline constexpr std::int32_t kPageHeight = 11000;
inline constexpr std::int32_t kMargin = 500;
inline constexpr std::int32_t kLineHeight = 450;
inline constexpr std::int32_t kFirstLineTop = -1300;
// Font heights: 10 point for labels and fields, 18 point for the title.
inline constexpr std::int32_t kTextHeight = -200;
inline constexpr std::int32_t kTitleHeight = -360;

[[nodiscard]] inline fw::LogFont Font(std::int32_t height, bool bold) {
  fw::LogFont font{};
  font.height = height;
  font.weight = bold ? 700 : 400;
  return font;
}

}  // namespace app::form_page
