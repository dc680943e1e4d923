// The failure number an action of the generator throws, for tables of refusals.
#pragma once

#include <cstdint>
#include <functional>

#include "vexslide/ooxml/VexError.h"

namespace test {

// The number of the vex::VexError the action throws; 0 when it throws nothing.
inline std::int32_t FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const vex::VexError& error) {
    return error.Number();
  }
  return 0;
}

}  // namespace test
