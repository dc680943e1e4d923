// Tests of the value formats: one conversion of a value text, the row number formats, the
// sequences that stay literal, and the C locale of the output.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "forms/formula/ValueFormat.h"
#include "fw/core/Text.h"
#include "support/CommaLocale.h"
#include "support/TempTree.h"

namespace forms_formula_value_format_test {
namespace {

struct FormatCase {
  const wchar_t* format;
  const wchar_t* value;
  const wchar_t* expected;
};

const FormatCase kValueCases[] = {
    // Float when the value holds a point or the format ends with f or F, else integer.
    {L"%.2f", L"3.14159", L"3.14"},
    {L"%05d", L"7", L"00007"},
    {L"%f", L"7", L"7.000000"},
    {L"%d", L"3.9", L"3"},
    {L"%d", L"-3.9", L"-3"},
    {L"%d", L"-5", L"-5"},
    {L"%d", L"12abc", L"12"},
    {L"%d", L"abc", L"0"},
    {L"%d", L"99999999999999999999", L"9223372036854775807"},
    {L"%i", L"42", L"42"},
    {L"%u", L"-1", L"18446744073709551615"},
    {L"%x", L"255", L"ff"},
    {L"%#X", L"255", L"0XFF"},
    {L"%#x", L"0", L"0"},
    {L"%#06x", L"255", L"0x00ff"},
    {L"%e", L"1234.5", L"1.234500e+03"},
    {L"%.2E", L"0.000123", L"1.23E-04"},
    {L"%g", L"0.0001", L"0.0001"},
    {L"%g", L"0.00001", L"1e-05"},
    {L"%g", L"123456789.0", L"1.23457e+08"},
    {L"%g", L"100.0", L"100"},
    {L"%#g", L"100.0", L"100.000"},
    {L"%G", L"0.000001234", L"1.234E-06"},
    {L"%.0f", L"2.5", L"2"},
    {L"%#.0f", L"3.0", L"3."},
    {L"%.3d", L"7", L"007"},
    {L"%.0d", L"0", L""},
    // Flags and widths.
    {L"%-5d|", L"42", L"42   |"},
    {L"%+d", L"42", L"+42"},
    {L"% d", L"42", L" 42"},
    {L"%+.1f", L"-0.04", L"-0.0"},
    {L"%08.2f", L"-3.14159", L"-0003.14"},
    {L"%-08d|", L"7", L"7       |"},
    {L"%6.2f", L"3.14159", L"  3.14"},
    // Text around the conversion, percent signs and sequences that stay literal.
    {L"Total: %d km", L"12", L"Total: 12 km"},
    {L"%d%%", L"50", L"50%"},
    {L"%s", L"7", L"%s"},
    {L"%n", L"7", L"%n"},
    {L"%*d", L"7", L"%*d"},
    {L"%ld", L"7", L"%ld"},
    {L"%101d", L"7", L"%101d"},
    {L"%.101f", L"7", L"%.101f"},
    {L"%d and %d", L"7", L"7 and %d"},
    {L"%s %d", L"7", L"%s 7"},
    {L"100%", L"7", L"100%"},
    {L"", L"7", L""},
    {L"no conversion", L"7", L"no conversion"},
    // Values out of the double's range.
    {L"%f", L"1e999", L"inf"},
    {L"%E", L"-1.0e999", L"-INF"},
};

TEST(ValueFormatTest, FormatValueTextAppliesOneConversion) {
  for (const FormatCase& test : kValueCases) {
    EXPECT_EQ(FormatValueText(test.format, test.value), test.expected)
        << fw::WideToUtf8(test.format) << " of " << fw::WideToUtf8(test.value);
  }
  // The widest width and precision taken.
  EXPECT_EQ(FormatValueText(L"%100d", L"1"), std::wstring(99, L' ') + L"1");
  EXPECT_EQ(FormatValueText(L"%.100f", L"1.5"), L"1.5" + std::wstring(99, L'0'));
}

TEST(ValueFormatTest, FormatRowNumberGivesTheIndexThenTheCount) {
  struct RowCase {
    const wchar_t* format;
    long long index1;
    long long count;
    const wchar_t* expected;
  };
  const RowCase cases[] = {
      {L"Vehicle %d of %d", 2, 3, L"Vehicle 2 of 3"},
      {L" %d", 2, 3, L" 2"},
      {L"%02d/%02d", 1, 12, L"01/12"},
      // Conversions beyond the two stay as written.
      {L"%d %d %d", 1, 2, L"1 2 %d"},
      {L"Row", 1, 2, L"Row"},
  };
  for (const RowCase& test : cases) {
    EXPECT_EQ(FormatRowNumber(test.format, test.index1, test.count), test.expected)
        << fw::WideToUtf8(test.format);
  }
}

TEST(ValueFormatTest, OutputStaysInTheCLocale) {
  test::TempTree tree;
  if (!test::UseDecimalCommaLocale(tree, false)) GTEST_SKIP() << "no de_DE locale to compile";
  EXPECT_EQ(FormatValueText(L"%.2f", L"3.14159"), L"3.14");
  EXPECT_EQ(FormatValueText(L"%e", L"1234.5"), L"1.234500e+03");
  EXPECT_EQ(FormatValueText(L"%g", L"0.5"), L"0.5");
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace forms_formula_value_format_test
