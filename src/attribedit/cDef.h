// One control definition of the property bar: an item of the panel description merged with the
// shared defaults of its control key, owned by the builder's list while the panel is built.
#pragma once

#include <cstdint>
#include <string>

struct cDef {
  std::wstring key;
  // The window id given when the control is made; 0 until then, kNoId for controls without one.
  std::uint32_t controlId = 0;
  std::wstring promptText;
  std::wstring innerText;
  std::wstring tipText;
  // Dialog units of blank space before the item.
  std::int16_t prefix = 0;
  // Positive: dialog units; negative: pixels; 0: no control rectangle.
  std::int16_t width = 0;
  std::int16_t maxLength = 0;
  std::int16_t flag = 0;
  // The higher, the earlier the item goes when its row is too wide; 0 never.
  std::int16_t priority = 0;
  std::int16_t row = 0;

  static constexpr std::uint32_t kNoId = 0xFFFFFFFF;
};
