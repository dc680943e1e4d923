// A context menu as a form item hands it out: the menu resource id and the commands it greys.
#pragma once

#include <cstdint>
#include <set>

struct kItemMenu {
  std::uint32_t menuId = 0;
  // Commands of the menu's first popup shown greyed, and those taken out of it.
  std::set<std::uint32_t> greyed;
  std::set<std::uint32_t> removed;

  [[nodiscard]] bool IsGreyed(std::uint32_t command) const { return greyed.count(command) != 0; }
  [[nodiscard]] bool IsRemoved(std::uint32_t command) const { return removed.count(command) != 0; }
};
