// PATH look-up of outside programs and the CI switch.
#include "support/OutsideTool.h"

#include <unistd.h>

#include <cstdlib>

namespace test {

std::string FindTool(std::string_view name) {
  const std::string wanted(name);
  if (wanted.empty()) return {};
  if (wanted.find('/') != std::string::npos) return access(wanted.c_str(), X_OK) == 0 ? wanted : "";
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + wanted;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace test
