// Font records of the tests: the layout face at a height and weight.
#pragma once

#include <cstdint>
#include <cwchar>

#include "fw/core/LogFont.h"

namespace test {

// A font record in the layout face, character set 1.
inline fw::LogFont ArialFont(std::int32_t height, std::int32_t weight = 400) {
  fw::LogFont font;
  font.height = height;
  font.weight = weight;
  font.charSet = 1;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

}  // namespace test
