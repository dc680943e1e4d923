// The private messages of the property bar and its host, and the control notifications it
// reads.
#pragma once

#include <cstdint>

namespace propbar_msg {

inline constexpr unsigned kIdleUpdate = 1725;
inline constexpr unsigned kAttribChanged = 1726;
inline constexpr unsigned kColorPicked = 1735;
inline constexpr unsigned kRebuild = 1736;
inline constexpr unsigned kSpinStep = 1737;
inline constexpr unsigned kEditCommit = 1738;
inline constexpr unsigned kUpdateAvailable = 1744;
inline constexpr unsigned kResetDocument = 1747;
inline constexpr unsigned kLinkClicked = 1749;

// Notification codes (high word of a command's wParam).
inline constexpr unsigned kBnClicked = 0;
inline constexpr unsigned kEnKillFocus = 0x0200;
inline constexpr unsigned kEnChange = 0x0300;
inline constexpr unsigned kCbnSelChange = 1;
inline constexpr unsigned kCbnEditChange = 5;

}  // namespace propbar_msg
