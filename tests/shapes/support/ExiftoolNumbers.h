// exiftool's view of a photo's GPS position, and the texts the picture reader makes of it, for
// the tests that hold the reader's texts against exiftool's numbers. Header-only.
#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"

namespace test {

// exiftool's own numbers (-n) for the latitude, longitude, altitude and direction of a photo;
// empty for a tag it does not find.
inline std::vector<std::string> ExiftoolNumbers(const std::string& exiftool,
                                                const std::filesystem::path& photo) {
  const ToolResult run = RunTool({exiftool, "-n", "-T", "-GPSLatitude", "-GPSLongitude",
                                  "-GPSAltitude", "-GPSImgDirection", photo.string()});
  std::vector<std::string> numbers;
  if (run.status != 0) return numbers;
  std::istringstream fields(run.out.substr(0, run.out.find('\n')));
  for (std::string field; std::getline(fields, field, '\t');) {
    numbers.push_back(field == "-" ? std::string() : field);
  }
  return numbers;
}

// "<ref> <whole degrees>° <minutes to three places>" of a signed decimal coordinate.
inline std::wstring CoordinateText(const std::string& number, char positive, char negative) {
  const double value = std::stod(number);
  const double degrees = std::fabs(value);
  const double whole = std::floor(degrees);
  char text[64];
  std::snprintf(text, sizeof text, "%c %lld\u00B0 %.3f", value < 0 ? negative : positive,
                static_cast<long long>(whole), (degrees - whole) * 60.0);
  return fw::Utf8ToWide(text);
}

// The whole part of a number before the unit.
inline std::wstring WholeText(const std::string& number, const std::wstring& unit) {
  return std::to_wstring(static_cast<long long>(std::stod(number))) + unit;
}

}  // namespace test
