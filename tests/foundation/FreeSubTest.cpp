// Tests of the shared rounding, angle, length-text and rotate-command routines and of the
// archive's schema byte.
#include "foundation/FreeSub.h"

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "support/CommaLocale.h"
#include "support/OutsideTool.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"

namespace foundation_free_sub_test {
namespace {

// Expected angles are built from this literal, not from the header's own constants, so a wrong
// conversion factor there shows up as a mismatch.
constexpr double kPi = 3.141592653589793;

// An exact half loses its fraction while anything beyond it moves away from zero: 2.5 gives 2,
// 2.500001 gives 3 and -0.6 gives -1. std::lround would turn 2.5 into 3, so it cannot stand in for
// this routine.
TEST(RoundToInt, HalvesGoTowardZero) {
  struct Case {
    double in;
    int out;
  };
  // Values outside the int range must clamp to INT_MAX or INT_MIN, and NaN must give 0. A bare
  // cast from double to int is undefined for those inputs.
  const Case cases[] = {
      {2.5, 2},         {-2.5, -2},
      {2.500001, 3},    {-0.6, -1},
      {2.51, 3},        {-2.51, -3},
      {0.5, 0},         {-0.5, 0},
      {0.4, 0},         {3.0, 3},
      {-3.0, -3},       {1e20, INT_MAX},
      {-1e20, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

// Two rows are needed to pin the tie rule: 2.5 going to 2 rules out rounding halves away from
// zero, and 3.5 going to 4 rules out rounding them toward zero. Clamping and NaN behave as in
// RoundToInt.
TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int out;
  };
  const Case cases[] = {
      {2.5, 2},         {3.5, 4},
      {-2.5, -2},       {-3.5, -4},
      {0.5, 0},         {-0.5, 0},
      {1.5, 2},         {2.500001, 3},
      {2.49, 2},        {-2.51, -3},
      {7.0, 7},         {1e20, INT_MAX},
      {-1e20, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

// A negative angle stays negative: -90 degrees is a quarter turn below zero and is not folded into
// one turn.
TEST(AngleConversion, DegreesToRadians) {
  EXPECT_DOUBLE_EQ(DegreesToRadians(180.0), kPi);
  EXPECT_DOUBLE_EQ(DegreesToRadians(-90.0), -kPi / 2);
  EXPECT_DOUBLE_EQ(DegreesToRadians(0.0), 0.0);
}

// Rounding comes before the fold: 6.283 radians are about 359.99 degrees, which round to 360 and
// then become 0. Nothing but 360 itself is folded, so 361 and -1 come through unchanged.
TEST(AngleConversion, RadiansToDegreesRoundsAndFoldsFullTurn) {
  struct Case {
    double radians;
    int degrees;
  };
  const Case cases[] = {
      {6.283, 0},      // rounds to 360
      {6.2831, 0},     //
      {-0.0175, -1},   //
      {3.14159, 180},  //
      {0.0087, 0},     // 0.498 degrees
      {0.0088, 1},     // 0.504 degrees
      {361 * kDegreeFactor, 361},
      {0.0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RadiansToDegrees(c.radians), c.degrees) << c.radians;
}

TEST(AngleConversion, RadiansToDegreesNeverGives360) {
  // The sweep runs from about 358.7 to 361 degrees. Values that round to 360 span one degree, or
  // 0.01745 radians, so roughly 174 of the steps land there.
  for (double r = 6.26; r < 6.30; r += 0.0001) EXPECT_NE(RadiansToDegrees(r), 360) << r;
}

// Whole turns are added or taken off first, then a result within the tolerance of either end
// becomes 0. So -0.001 first moves to just under a full turn and then snaps to 0.
TEST(NormalizeAngle, ReducesAnyAngleIntoOneTurn) {
  struct Case {
    double angle;
    double tolerance;
    double expected;
  };
  // The 1e6 row takes off 159154 turns and so depends on the exact value of kFullTurn: with 2 * pi
  // the remainder would be about 5.92562, not 5.92517.
  const Case cases[] = {
      {-0.001, 0.01, 0.0},  // lands within the tolerance of the upper end
      {0.005, 0.01, 0.0},
      {kFullTurn - 0.005, 0.01, 0.0},
      {kFullTurn, 0.01, 0.0},
      {1.0, 0.01, 1.0},
      {kFullTurn + 1.0, 0.01, 1.0},
      {-1.0, 0.01, kFullTurn - 1.0},
      {20.0, 0.01, 20.0 - 3 * kFullTurn},
      {40.0, 0.01, 40.0 - 6 * kFullTurn},  // more than three turns away
      {-40.0, 0.01, -40.0 + 7 * kFullTurn},
      {1e6, 0.01, 5.925172259943267},
      {3.0, 0.0, 3.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(NormalizeAngle(c.angle, c.tolerance), c.expected, 1e-9) << c.angle;
  }
  // Infinity has no remainder, and taking turns off it would never reach the range, so it needs an
  // answer of its own.
  EXPECT_EQ(NormalizeAngle(std::numeric_limits<double>::infinity(), 0.01), 0.0);
}

// With y pointing up, a line going down gives a quarter turn and one going up gives three
// quarters. Two equal points have no direction and give 0.
TEST(AngleOfLine, IsClockwiseFromPositiveX) {
  struct Case {
    SPoint from;
    SPoint to;
    double expected;
  };
  // The last row starts away from the origin to show that only the difference counts: (-100, 100)
  // points up and to the left.
  const Case cases[] = {
      {{0, 0}, {0, 100}, kFullTurn - kPi / 2},  // straight up, about 4.7123889832
      {{0, 0}, {-5, 0}, kPi},
      {{0, 0}, {0, 0}, 0.0},
      {{0, 0}, {5, 0}, 0.0},
      {{0, 0}, {0, -100}, kPi / 2},
      {{0, 0}, {100, -100}, kPi / 4},
      {{0, 0}, {-100, -100}, 3 * kPi / 4},
      {{0, 0}, {100, 100}, kFullTurn - kPi / 4},
      {{10, 10}, {-90, 110}, kFullTurn - 3 * kPi / 4},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(AngleOfLine(c.from, c.to), c.expected, 1e-12) << c.to.x << "," << c.to.y;
  }
  // This decimal lies about 2.8e-9 above 3 * kPi / 2, far more than the tolerance, so the check
  // holds only for a kFullTurn of about 6.28318531. Changing that constant to 2 * kPi breaks it.
  EXPECT_NEAR(AngleOfLine({0, 0}, {0, 100}), 4.7123889832, 1e-10);
}

// The first point is the vertex and the other two end the arms. An arm of length zero gives a
// right angle instead of a division by zero.
TEST(AngleBetween, ArmsAndZeroArm) {
  EXPECT_NEAR(AngleBetween({0, 0}, {10, 0}, {0, 10}), kPi / 2, 1e-12);
  EXPECT_NEAR(AngleBetween({5, 5}, {15, 5}, {-5, 5}), kPi, 1e-12);
  // Parallel arms get a looser tolerance because an arc cosine near 1 magnifies rounding: an error
  // of 1e-16 in the cosine becomes about 1.5e-8 in the angle.
  EXPECT_NEAR(AngleBetween({0, 0}, {10, 10}, {3, 3}), 0.0, 1e-7);
  EXPECT_NEAR(AngleBetween({1, 1}, {1, 1}, {7, 3}), kPi / 2, 1e-12);
}

// The unit is both input and output: without a whole unit word the caller's unit stays. The value
// drops its sign, and text without a digit gives 1.
TEST(ParseLengthText, UnitWordsAndValue) {
  struct Case {
    std::wstring text;
    int unitIn;
    int unit;
    double value;
  };
  const Case cases[] = {
      {L"5 in", 0, kLengthUnitInch, 5.0},
      {L"2.54cm", 0, kLengthUnitCentimetre, 2.54},
      {L"7.5\"", 0, kLengthUnitInch, 7.5},
      {L"-3 IN", 0, kLengthUnitInch, 3.0},
      {L"12.5 in", 0, kLengthUnitInch, 12.5},
      {L"12in", 0, kLengthUnitInch, 12.0},
      {L"3 Inch", 0, kLengthUnitInch, 3.0},
      {L"3 inches", 0, kLengthUnitInch, 3.0},
      {L"4 cm.", 0, kLengthUnitCentimetre, 4.0},
      {L"4 Centimeter", 0, kLengthUnitCentimetre, 4.0},
      {L"4 centimeters", 0, kLengthUnitCentimetre, 4.0},
      {L"4 centimetre", 0, kLengthUnitCentimetre, 4.0},
      {L"4 centimetres", 0, kLengthUnitCentimetre, 4.0},
      {L"10 cm or 4 in", 0, kLengthUnitInch, 10.0},  // inches win
      {L"ft", 0, 0, 1.0},                            // no digit, no unit word
      {L"ft", 4, 4, 1.0},
      {L"12 POINT", 0, 0, 12.0},  // no whole unit word
      {L"12 POINT", 6, 6, 12.0},
      {L"PRINT", 0, 0, 1.0},
      {L"5 mins", 0, 0, 5.0},
      {L"5 cms", 5, 5, 5.0},
  };
  for (const auto& c : cases) {
    int unit = c.unitIn;
    // No row expects -1, so a value that was never written fails the comparison.
    double value = -1.0;
    const bool found = ParseLengthText(c.text, unit, value);
    EXPECT_EQ(unit, c.unit) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    // The return value follows the resulting unit, not a match in the text: "ft" with unit 4 on
    // entry still returns true.
    EXPECT_EQ(found, c.unit != 0) << c.text;
  }
}

// A parser that follows the locale would stop at the point and read 7 instead of 7.5.
TEST(ParseLengthText, ReadsAPointWhateverTheProcessLocale) {
  const test::TempTree tree;
  PYR_REQUIRE(test::UseDecimalCommaLocale(tree, false),
              "no decimal-comma locale can be made here (localedef)");
  int unit = 0;
  double value = 0.0;
  const bool found = ParseLengthText(L"7.5 in", unit, value);
  // The locale belongs to the whole process, so it is put back before the checks and does not
  // reach later tests.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_TRUE(found);
  EXPECT_DOUBLE_EQ(value, 7.5);
}

// The ids do not follow the size of the angle (33152 is 90, 33153 is -10), so the degrees cannot
// be computed from the id. The ids just outside the range, 33147 and 33157, must give 0.
TEST(GetRotateCommandDegrees, TableAndOtherIds) {
  const std::pair<std::uint32_t, int> cases[] = {
      {33148, 5},   {33149, -5},  {33150, 10},  {33151, 45}, {33152, 90}, {33153, -10},
      {33154, -45}, {33155, -90}, {33156, 180}, {33157, 0},  {33147, 0},  {0, 0},
  };
  for (const auto& [id, degrees] : cases) EXPECT_EQ(GetRotateCommandDegrees(id), degrees) << id;
}

// The return value is the byte as stored, not the argument: -1 comes back as 255.
TEST(SerializeByte, StoresLowByteRaw) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    EXPECT_EQ(SerializeByte(archive, 0x1234), 0x34);
    EXPECT_EQ(SerializeByte(archive, -1), 0xff);
    EXPECT_EQ(SerializeByte(archive, 7), 7);
    archive.Close();
  }
  // Exactly three bytes are expected, so no length or type tag may be written around them.
  EXPECT_EQ(stream.Data(), (std::vector<std::uint8_t>{0x34, 0xff, 0x07}));
}

TEST(SerializeByte, LoadsBytesAndThrowsAtEnd) {
  fw::MemoryArchiveStream stream({0x07, 0xff});
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  EXPECT_EQ(SerializeByte(archive, 99), 7);  // the value is not used
  EXPECT_EQ(SerializeByte(archive, 0), 255);
  // The two bytes are used up, so this third read must throw. The exception is caught by hand
  // because its cause is checked as well as its type.
  try {
    (void)SerializeByte(archive, 0);
    FAIL() << "no exception at the end of the data";
  } catch (const fw::ArchiveException& e) {
    EXPECT_EQ(e.GetCause(), fw::ArchiveException::kEndOfFile);
  }
}

}  // namespace
}  // namespace foundation_free_sub_test
