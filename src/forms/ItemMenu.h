// A context menu as a form item hands it out: the menu resource id and the commands it greys.
#pragma once

#include <cstdint>
#include <set>

struct kItemMenu {
  std::uint32_t menuId = 0;
  // Commands of the menu's first popup shown greyed.
  std::set<std::uint32_t> greyed;

  [[nodiscard]] bool IsGreyed(std::uint32_t command) const { return greyed.count(command) != 0; }
};
