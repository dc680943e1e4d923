// MGRS texts of geographic points, through GeographicLib.
#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <cmath>
#include <charconv>
#include <string>
#include <string_view>
#include <exception>

#include "formviews/FormEditors.h"
#include "fw/core/Text.h"

namespace {

// Five digits per coordinate: 1 metre.
constexpr int kPrecision = 5;

// The whole field as a decimal number in the C locale; blanks around it and a "+" allowed.
bool ReadCoordinate(std::wstring_view text, double& value) {
  const std::wstring trimmed = fw::Trim(text);
  std::string narrow;
  for (const wchar_t c : trimmed) {
    // Tested before the cast, which could otherwise fold a foreign letter into a digit: 0x131
    // would be cut to 0x31, a "1".
    if (c > 0x7F) return false;
    narrow.push_back(static_cast<char>(c));
  }
  // from_chars does not accept a leading plus sign.
  if (!narrow.empty() && narrow.front() == '+') narrow.erase(0, 1);
  const char* end = narrow.data() + narrow.size();
  const auto [stop, error] = std::from_chars(narrow.data(), end, value);
  // Stopping short of the end rejects "12.5N", and isfinite rejects "inf" and "nan", which
  // from_chars itself reads.
  return error == std::errc() && stop == end && !narrow.empty() && std::isfinite(value);
}

}  // namespace

std::wstring MgrsText(double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return {};
  try {
    int zone = 0;
    bool north = false;
    double x = 0;
    double y = 0;
    // GeographicLib throws for a point it cannot convert, such as latitude 91, and the catch below
    // turns that into the empty text.
    GeographicLib::UTMUPS::Forward(latitude, longitude, zone, north, x, y);
    std::string text;
    GeographicLib::MGRS::Forward(zone, north, x, y, latitude, kPrecision, text);
    return fw::Utf8ToWide(text);
  } catch (const std::exception&) {
    return {};
  }
}

std::wstring WithMgrsField(const std::wstring& text) {
  // In "38.5|-77.0|old" the bars are at 4 and 10, so the longitude is the 5 characters from index
  // 5, and the third field is replaced. A missing bar, an unreadable number or a failed conversion
  // gives the text back unchanged.
  const std::size_t first = text.find(L'|');
  if (first == std::wstring::npos) return text;
  const std::size_t second = text.find(L'|', first + 1);
  const std::wstring latitude = text.substr(0, first);
  const std::wstring longitude = text.substr(
      first + 1, second == std::wstring::npos ? std::wstring::npos : second - first - 1);
  double lat = 0;
  double lon = 0;
  if (!ReadCoordinate(latitude, lat) || !ReadCoordinate(longitude, lon)) return text;
  const std::wstring mgrs = MgrsText(lat, lon);
  if (mgrs.empty()) return text;
  return latitude + L"|" + longitude + L"|" + mgrs;
}
