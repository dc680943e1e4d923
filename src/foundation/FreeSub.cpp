// Shared rounding, angle, length-text and rotate-command routines.
#include "foundation/FreeSub.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>
#include <utility>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "resources/CommandIds.h"

namespace {

// Rounding stays in double until the last step, where one clamp keeps NaN and out-of-range values
// away from an undefined cast. Both angle queries reduce their points to two vectors and share an
// arccosine helper that knows no direction; the line query adds it. A length text is read in two
// separate passes, one for the number and one for the unit. No routine keeps state between calls.
constexpr double kPi = 3.141592653589793;

// NaN is tested first because it compares false with both bounds and would reach the cast.
int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Angle at the origin between the vectors u and w.
double AngleOfVectors(double ux, double uy, double wx, double wy) {
  const double ul = std::sqrt(ux * ux + uy * uy);
  // A zero vector stays unscaled, so the product below is 0 and the result pi/2 instead of a
  // division by zero.
  if (ul != 0.0) {
    ux /= ul;
    uy /= ul;
  }
  const double wl = std::sqrt(wx * wx + wy * wy);
  if (wl != 0.0) {
    wx /= wl;
    wy /= wl;
  }
  // Rounding can push the product of two parallel unit vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(ux * wx + uy * wy, -1.0, 1.0));
}

bool IsUnitWord(const std::wstring& word, std::initializer_list<std::wstring_view> names) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

// The unit named by an upper-cased text: a whole word of letters A-Z, or a double quote.
int UnitOfText(std::wstring_view upper) {
  bool inch = upper.find(L'"') != std::wstring_view::npos;
  bool centimetre = false;
  std::wstring word;
  // The index runs one past the end so that a word closing the text is tested too: in 2.54CM the
  // check of CM happens at i = 6.
  for (std::size_t i = 0; i <= upper.size(); ++i) {
    if (i < upper.size() && upper[i] >= L'A' && upper[i] <= L'Z') {
      word += upper[i];
      continue;
    }
    inch = inch || IsUnitWord(word, {L"IN", L"INCH", L"INCHES"});
    centimetre = centimetre || IsUnitWord(word, {L"CM", L"CENTIMETER", L"CENTIMETERS",
                                                 L"CENTIMETRE", L"CENTIMETRES"});
    word.clear();
  }
  // Inch wins when a text names both units.
  if (inch) return kLengthUnitInch;
  return centimetre ? kLengthUnitCentimetre : 0;
}

// Rotate commands in the order they are searched, with their turn in degrees.
constexpr std::array<std::pair<std::uint32_t, std::int16_t>, 9> kRotateCommands = {{
    {ids::commands::kRotateLeft5, 5},
    {ids::commands::kRotateLeft10, 10},
    {ids::commands::kRotateLeft45, 45},
    {ids::commands::kRotateLeft90, 90},
    {ids::commands::kRotateRight5, -5},
    {ids::commands::kRotateRight10, -10},
    {ids::commands::kRotateRight45, -45},
    {ids::commands::kRotateRight90, -90},
    {ids::commands::kRotate180, 180},
}};

}  // namespace

int SerializeByte(fw::Archive& archive, int value) {
  if (archive.IsLoading()) return archive.ReadByte();
  const auto byte = static_cast<std::uint8_t>(value & 0xff);
  archive.WriteByte(byte);
  return byte;
}

int RoundToInt(double value) {
  const double whole = std::trunc(value);
  double rounded = whole;
  // 2.5 drops exactly 0.5 and stays 2, while -2.6 drops more and becomes -3.
  if (std::fabs(value - whole) > 0.5) rounded += value > 0 ? 1.0 : -1.0;
  return ClampToInt(rounded);
}

int RoundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  double rounded = fraction > 0.5 ? floor + 1.0 : floor;
  // For -2.5 the floor is -3 and odd, so the result moves up to -2.
  if (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0) rounded = floor + 1.0;
  return ClampToInt(rounded);
}

double DegreesToRadians(double degrees) { return degrees * kPi / 180.0; }

std::int16_t RadiansToDegrees(double radians) {
  const int degrees = RoundToInt(radians / kDegreeFactor);
  if (degrees == 360) return 0;
  return static_cast<std::int16_t>(degrees);
}

double NormalizeAngle(double angle, double tolerance) {
  // fmod of an infinite angle would be NaN.
  if (std::isinf(angle)) return 0.0;
  double a = std::fmod(angle, kFullTurn);
  // fmod keeps the sign of its input: -1.0 becomes 5.28318531.
  if (a < 0.0) a += kFullTurn;
  if (a < tolerance || kFullTurn - a < tolerance) return 0.0;
  return a;
}

double AngleOfLine(const SPoint& from, const SPoint& to) {
  // Coinciding points also end here with 0, not with the pi/2 of a zero vector.
  if (from.y == to.y) return to.x < from.x ? kPi : 0.0;
  // Angle against a point on the horizontal ray to the right of from.
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  // Any positive length would do, as the helper normalises it; the y values differ here, so it
  // cannot be 0.
  const double reach = std::fabs(dx) + std::fabs(dy);
  const double x = AngleOfVectors(dx, dy, reach, 0.0);
  // With y up, a line straight up has x = pi/2 and a clockwise angle of about 4.712.
  return from.y < to.y ? kFullTurn - x : x;
}

double AngleBetween(const SPoint& vertex, const SPoint& first, const SPoint& second) {
  return AngleOfVectors(
      static_cast<double>(first.x) - vertex.x, static_cast<double>(first.y) - vertex.y,
      static_cast<double>(second.x) - vertex.x, static_cast<double>(second.y) - vertex.y);
}

bool ParseLengthText(std::wstring_view text, int& unit, double& value) {
  std::wstring_view number = text;
  while (!number.empty() && (number.back() < L'0' || number.back() > L'9')) number.remove_suffix(1);
  value = 1.0;
  if (!number.empty()) value = std::fabs(fw::LeadingFloatOrZero(number));
  // A unit preset by the caller serves as the default when the text names none.
  if (const int found = UnitOfText(fw::ToUpper(text)); found != 0) unit = found;
  return unit != 0;
}

std::int16_t GetRotateCommandDegrees(std::uint32_t commandId) {
  for (const auto& [id, degrees] : kRotateCommands) {
    if (id == commandId) return degrees;
  }
  return 0;
}
