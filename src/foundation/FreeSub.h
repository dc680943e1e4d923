// Free routines the shape classes share: the model's rounding rules, angle conversions and
// normalisation, the angle of a line, the schema byte of the archive, length texts with their
// unit, and the turn of the rotate commands.
#pragma once

#include <cstdint>
#include <string_view>

namespace fw {
class Archive;
}
class SPoint;

// The full turn as the rotation routines use it (a rounded 2*pi).
constexpr double kFullTurn = 6.28318531;
// The degree factor of the radians-to-degrees conversion and the snap tolerance.
constexpr double kDegreeFactor = 0.017453293;

// Unit codes given back by ParseLengthText.
constexpr int kLengthUnitInch = 2;
constexpr int kLengthUnitCentimetre = 3;

// The schema byte: reads one byte when loading (the value is unused), writes the low 8 bits of
// the value when storing; the result is that byte. Loading past the end throws
// fw::ArchiveException (end of file).
int SerializeByte(fw::Archive& archive, int value);

// Truncation toward zero, then one step away from zero when the dropped fraction is over 0.5:
// halves go toward zero. Values past the int range are clamped; NaN gives 0.
[[nodiscard]] int RoundToInt(double value);
// Nearest integer, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4). Values past
// the int range are clamped; NaN gives 0.
[[nodiscard]] int RoundHalfToEven(double value);
[[nodiscard]] double DegreesToRadians(double degrees);
// Whole degrees by the rounding rule; 360 gives 0.
[[nodiscard]] std::int16_t RadiansToDegrees(double radians);
// The angle brought into 0 ... kFullTurn; 0 when it lies within the tolerance of either end.
[[nodiscard]] double NormalizeAngle(double angle, double tolerance);
// Clockwise angle (y up) of the line from -> to, in 0 ... kFullTurn.
[[nodiscard]] double AngleOfLine(const SPoint& from, const SPoint& to);
// Angle at the vertex between the arms to first and second, in 0 ... pi; a zero arm gives pi/2.
[[nodiscard]] double AngleBetween(const SPoint& vertex, const SPoint& first, const SPoint& second);

// Reads a length and its unit word from a text such as 5 in, 2.54cm or 7.5". Value is the
// absolute leading number (1.0 without digits); unit becomes kLengthUnitInch or
// kLengthUnitCentimetre when the text names one and is left alone otherwise. True when the unit
// is non-zero afterwards.
bool ParseLengthText(std::wstring_view text, int& unit, double& value);

// Turn in degrees (counter-clockwise positive) of a rotate command; 0 for other ids.
[[nodiscard]] std::int16_t GetRotateCommandDegrees(std::uint32_t commandId);
