// One dependents record of a form item: the page and the item whose formula or enablement rule
// reads the item that keeps the record.
#pragma once

#include <cstdint>

struct kDep {
  std::int32_t pageId = 0;
  std::int32_t itemId = 0;

  bool operator==(const kDep& other) const {
    return pageId == other.pageId && itemId == other.itemId;
  }
};
