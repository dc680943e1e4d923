// A colour of a font, fill or line: the value r + 256g + 65536b, read and set through its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace vex {

class ColorFormat {
 public:
  ColorFormat(std::function<std::int32_t()> get, std::function<void(std::int32_t)> set)
      : get_(std::move(get)), set_(std::move(set)) {}
  std::int32_t RGB() const { return get_(); }
  // kErrBadArgument outside 0 ... 0xFFFFFF.
  void SetRGB(std::int32_t rgb);

 private:
  std::function<std::int32_t()> get_;
  std::function<void(std::int32_t)> set_;
};

}  // namespace vex
