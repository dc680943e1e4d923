// The items of the navigator's forms list: each line of the list (a NavEntry) becomes a navigator
// item, a label frame after the tree connector lines of its level. S is the row unit, c = 2S/5;
// a row runs from y down to y - S.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/drawing/NavEntry.h"

class kShape;
namespace fw {
struct LogFont;
}

namespace nav {

// The line's item with its top at y: the layout fields filled, the tree lines, then the label
// frame from the entry's left edge, 2c wide. The font's weight (700 bold, else 400) and italic
// flag become the entry's and stay so. Null when the frame cannot be made.
[[nodiscard]] std::unique_ptr<kShape> MakeItem(NavEntry& entry, std::int32_t y, std::int32_t s,
                                               fw::LogFont& font,
                                               const std::vector<NavEntry>& entries);
// The connector lines of the entry (an element of entries) appended to members, the entry's left
// edge advanced past them. Nothing at level 0 or for an entry not in the list.
void AddTreeLines(NavEntry& entry, const std::vector<NavEntry>& entries,
                  std::vector<std::unique_ptr<kShape>>& members);

}  // namespace nav
