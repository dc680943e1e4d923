// Placeholder bodies while the picture's parts are written.
#pragma once

#include <stdexcept>

[[noreturn]] inline void PendingPicture(const char* what) {
  throw std::logic_error(std::string(what) + " not available");
}
