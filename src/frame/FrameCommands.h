// What the main frame's own commands use to open documents and web pages: the program that opens
// a file or an address in the desktop's default application, replaceable for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace frame_commands {

// Starts the program argv[0] with the arguments and does not wait for it; 0 when it started,
// else the system's error code.
using Launcher = std::function<int(const std::vector<std::string>& argv)>;

// Replaces the launcher; an empty one restores the default (posix_spawnp, no shell).
void SetLauncher(Launcher launcher);

// Whether the text is an absolute http or https address with a host and without blanks or
// control characters.
[[nodiscard]] bool IsWebAddress(std::wstring_view text);

}  // namespace frame_commands
