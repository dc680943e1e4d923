// One validation finding of a case: the form (drawing) it concerns, the path of shape ids from
// that drawing to the form item (the item's own id last) and the item's validation message.
// Findings of a photo's metadata form carry form id 0 and an empty path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct kValidationItem {
  std::uint32_t sceneId = 0;
  std::vector<std::uint32_t> idPath;
  std::wstring message;
};
