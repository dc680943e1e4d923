// The parsed command line as the case-server client reads it: an option's text by name.
#pragma once

#include <functional>
#include <string>

namespace cloud {

// The option's wide text; empty when the option was not given or holds no text.
using OptionText = std::function<std::wstring(const char* name)>;

}  // namespace cloud
