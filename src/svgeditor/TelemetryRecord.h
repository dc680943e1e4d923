// The program information a host view gives the editor page's "info" request.
#pragma once

#include <string>
#include <vector>

namespace svg {

struct TelemetryRecord {
  std::wstring productVersion;
  std::wstring productAcronym;
  std::vector<std::wstring> features;
};

}  // namespace svg
