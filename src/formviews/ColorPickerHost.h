// What a colour picker asks the window it sits in for the colour of its role: the shape property
// bar answers from its selection (roles 0 to 2 its fill, line and text colour, 10 to 12 the
// colours of kind 0 to 2 of its first shape).
#pragma once

#include <cstdint>

class kColorPickerHost {
 public:
  // Answered when the role has no colour (an empty selection, a role the host does not know).
  static constexpr std::uint32_t kNoColor = 0x1000000;

  virtual ~kColorPickerHost() = default;
  // The colour of the role (0x00BBGGRR, 0xFFFFFFFF transparent) or kNoColor.
  [[nodiscard]] virtual std::uint32_t Qry_PickerColor(int role) const = 0;
};
