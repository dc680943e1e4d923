// Temporary-file paths for the foundation routines that need one. The globals object installs
// its maker (its temporary-file area and clean-up) at start-up; until then paths are made in the
// system's temporary folder.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace TempPathMaker {

// Fills path with a new unique path for the extension (without its dot) and lifetime; false
// with an error text when it cannot.
using Maker = std::function<bool(std::wstring& path, std::wstring_view extension,
                                 std::chrono::seconds lifetime, std::wstring& error)>;

inline constexpr std::chrono::seconds kShortLifetime{300};
inline constexpr std::chrono::seconds kMediumLifetime{14400};

void Set(Maker maker);
// Clears the error text first; the file itself is not created.
[[nodiscard]] bool Make(std::wstring& path, std::wstring_view extension,
                        std::chrono::seconds lifetime, std::wstring& error);

}  // namespace TempPathMaker
