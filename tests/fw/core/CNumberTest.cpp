// The C-locale number rules: one table of texts where the rules part ways, read once under the C
// locale and once under a decimal-comma locale whose white space includes the Unicode spaces.
#include "fw/core/CNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <type_traits>

#include "fw/core/Text.h"
#include "support/CommaLocale.h"
#include "support/OutsideTool.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"

namespace fw_core_c_number_test {
namespace {

// The order must match kNames, which Name indexes with the enumerator's value.
enum class Rule {
  kLeadingDecimalSaturated,
  kLeadingFloatOrZero,
  kFirstDecimalInText,
  kLeadingIntSaturated,
  kLeadingIntWrapping,
  kLeadingDigits,
  kParseIntExact,
  kParseIntAfterBlanks,
  kParseIntPadded,
  kParseUnsignedExact,
  kLeadingHexSaturated,
};

// std::to_chars ignores the locale and writes the shortest text that reads back as the same value.
// The expected strings thus hold under the decimal-comma locale too, and infinities and negative
// zero stay visible as "inf", "-inf" and "-0".
std::string Text(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : "?";
}

template <typename T>
std::string Text(const std::optional<T>& value) {
  // Keeps "no number" apart from a number that is zero, which prints as "0".
  if (!value) return "none";
  // Floating values go through the overload above because std::to_string would give them a fixed
  // six decimals and follow the locale's decimal point.
  if constexpr (std::is_floating_point_v<T>) {
    return Text(*value);
  } else {
    return std::to_string(*value);
  }
}

// What the rule reads from the text, written back as C text ("none" for no number).
std::string Read(Rule rule, std::wstring_view text) {
  // ParseIntExact and ParseUnsignedExact take narrow text; the other rules get the wide text
  // unchanged.
  const std::string narrow = fw::WideToUtf8(text);
  switch (rule) {
    case Rule::kLeadingDecimalSaturated:
      return Text(fw::LeadingDecimalSaturated(text));
    case Rule::kLeadingFloatOrZero:
      return Text(fw::LeadingFloatOrZero(text));
    case Rule::kFirstDecimalInText:
      return Text(fw::FirstDecimalInText(text));
    case Rule::kLeadingIntSaturated:
      return std::to_string(fw::LeadingIntSaturated(text));
    case Rule::kLeadingIntWrapping:
      return std::to_string(fw::LeadingIntWrapping(text));
    case Rule::kLeadingDigits:
      return std::to_string(fw::LeadingDigits(text));
    case Rule::kParseIntExact:
      return Text(fw::ParseIntExact(narrow));
    case Rule::kParseIntAfterBlanks:
      return Text(fw::ParseIntAfterBlanks(text));
    case Rule::kParseIntPadded:
      return Text(fw::ParseIntPadded(text));
    case Rule::kParseUnsignedExact:
      return Text(fw::ParseUnsignedExact(narrow));
    case Rule::kLeadingHexSaturated:
      return std::to_string(fw::LeadingHexSaturated(text));
  }
  // Reached only by a value outside the enumerators, since every case returns. A new rule needs
  // its own case here, or its rows will read "?".
  return "?";
}

struct Row {
  Rule rule;
  // A view is enough because the rows point at string literals, which live as long as the program.
  std::wstring_view text;
  const char* expected;
};

using R = Rule;
// Some results need working out. LeadingIntWrapping keeps the low 32 bits, so 4294967301 -
// 4294967296 gives 5. LeadingHexSaturated stops at the z of "12abcz" and reads 0x12abc = 76476,
// while "-1" wraps to the largest 64-bit value. LeadingFloatOrZero passes over one plus before the
// number, so "+-5" is -5 but "++5" is 0. FirstDecimalInText reads no exponent ("1e3" is 1), so its
// out-of-range row needs a long run of digits instead of "1e400".
const Row kRows[] = {
    // Leading blanks: skipped by the leading rules and the blank-tolerant whole-text rules.
    {R::kLeadingDecimalSaturated, L" \t12.5", "12.5"},
    {R::kLeadingFloatOrZero, L" \t12.5", "12.5"},
    {R::kFirstDecimalInText, L" \t12.5", "12.5"},
    {R::kLeadingIntSaturated, L"\n\v\f\r 12", "12"},
    {R::kLeadingIntWrapping, L" 12", "12"},
    {R::kLeadingDigits, L" 12", "0"},
    {R::kParseIntExact, L" 12", "none"},
    {R::kParseIntAfterBlanks, L" 12", "12"},
    {R::kParseIntPadded, L" 12", "12"},
    {R::kParseUnsignedExact, L" 12", "none"},
    {R::kLeadingHexSaturated, L" 12", "18"},
    // Unicode spaces are no C blanks, whatever the process locale says.
    {R::kLeadingIntSaturated,
     L"\u2003"
     L"5",
     "0"},
    {R::kLeadingDecimalSaturated,
     L"\u00A0"
     L"5",
     "0"},
    {R::kParseIntAfterBlanks,
     L"\u3000"
     L"5",
     "none"},
    // Trailing text.
    {R::kParseIntAfterBlanks, L"12 ", "none"},
    {R::kParseIntPadded, L"12 \t", "12"},
    {R::kParseIntPadded, L"12\n", "none"},
    {R::kParseIntPadded, L"12x", "none"},
    {R::kParseIntExact, L"12x", "none"},
    {R::kLeadingIntSaturated, L"12x", "12"},
    {R::kLeadingHexSaturated, L"12abcz", "76476"},
    {R::kFirstDecimalInText, L"width 7.5 in", "7.5"},
    {R::kLeadingDecimalSaturated, L"width 7.5 in", "0"},
    // Signs.
    {R::kLeadingDecimalSaturated, L"+5", "5"},
    {R::kLeadingFloatOrZero, L"+5", "5"},
    {R::kLeadingDecimalSaturated, L"+-5", "0"},
    {R::kLeadingFloatOrZero, L"+-5", "-5"},
    {R::kLeadingFloatOrZero, L"++5", "0"},
    {R::kLeadingIntSaturated, L"+-5", "0"},
    {R::kParseIntExact, L"+5", "none"},
    {R::kParseIntExact, L"-7", "-7"},
    {R::kParseIntAfterBlanks, L"+7", "7"},
    {R::kParseUnsignedExact, L"-7", "none"},
    {R::kParseUnsignedExact, L"+7", "none"},
    {R::kLeadingDigits, L"-7", "0"},
    {R::kFirstDecimalInText, L"at -7", "-7"},
    {R::kFirstDecimalInText, L"x-.5", "-0.5"},
    {R::kLeadingHexSaturated, L"-1", "18446744073709551615"},
    // Points and exponents.
    {R::kLeadingDecimalSaturated, L".5", "0.5"},
    {R::kLeadingDecimalSaturated, L".", "0"},
    {R::kLeadingDecimalSaturated, L"1.2.3", "1.2"},
    {R::kFirstDecimalInText, L"1.2.3", "1.2"},
    {R::kLeadingDecimalSaturated, L"1e3", "1000"},
    {R::kLeadingFloatOrZero, L"1e3", "1000"},
    {R::kFirstDecimalInText, L"1e3", "1"},
    {R::kLeadingDecimalSaturated, L"1e", "1"},
    {R::kLeadingDecimalSaturated, L"1E+", "1"},
    {R::kLeadingDecimalSaturated, L"2E-1", "0.2"},
    {R::kLeadingIntSaturated, L"1.9", "1"},
    // Words, hex and other forms.
    {R::kLeadingDecimalSaturated, L"inf", "0"},
    {R::kLeadingFloatOrZero, L"inf", "inf"},
    {R::kLeadingFloatOrZero, L"-infinity", "-inf"},
    {R::kLeadingDecimalSaturated, L"0x10", "0"},
    {R::kLeadingFloatOrZero, L"0x10", "0"},
    {R::kLeadingIntSaturated, L"0x10", "0"},
    {R::kLeadingHexSaturated, L"0x1A", "26"},
    {R::kLeadingHexSaturated, L"0xg", "0"},
    {R::kLeadingHexSaturated, L"#1", "0"},
    {R::kLeadingFloatOrZero, L"5\u00E9", "5"},
    // Nothing to read.
    {R::kLeadingDecimalSaturated, L"", "0"},
    {R::kLeadingFloatOrZero, L"-", "0"},
    {R::kFirstDecimalInText, L"no digits.", "none"},
    {R::kLeadingIntSaturated, L"-", "0"},
    {R::kParseIntExact, L"", "none"},
    {R::kParseIntAfterBlanks, L"", "none"},
    {R::kParseIntAfterBlanks, L" -", "none"},
    {R::kParseIntPadded, L"  ", "none"},
    {R::kParseUnsignedExact, L"", "none"},
    // Out of range.
    {R::kLeadingDecimalSaturated, L"1e400", "inf"},
    {R::kLeadingDecimalSaturated, L"-1e400", "-inf"},
    {R::kLeadingDecimalSaturated, L"-1e-400", "-0"},
    {R::kLeadingFloatOrZero, L"1e400", "0"},
    {R::kLeadingFloatOrZero, L"-1e400", "0"},
    {R::kFirstDecimalInText,
     std::wstring_view(L"1"
                       L"0000000000000000000000000000000000000000000"
                       L"0000000000000000000000000000000000000000000000"
                       L"0000000000000000000000000000000000000000000000"
                       L"0000000000000000000000000000000000000000000000"
                       L"0000000000000000000000000000000000000000000000"
                       L"0000000000000000000000000000000000000000000000"
                       L"0000000000000000000000000000000000000000000000"),
     "none"},
    {R::kLeadingIntSaturated, L"2147483648", "2147483647"},
    {R::kLeadingIntSaturated, L"-2147483649", "-2147483648"},
    {R::kLeadingIntSaturated, L"99999999999999999999999", "2147483647"},
    {R::kLeadingIntWrapping, L"2147483648", "-2147483648"},
    {R::kLeadingIntWrapping, L"-2147483649", "2147483647"},
    {R::kLeadingIntWrapping, L"4294967301", "5"},
    {R::kLeadingDigits, L"99999999999", "2147483647"},
    {R::kParseIntExact, L"-2147483648", "-2147483648"},
    {R::kParseIntExact, L"2147483648", "none"},
    {R::kParseIntAfterBlanks, L"-2147483648", "-2147483648"},
    {R::kParseIntAfterBlanks, L"2147483648", "none"},
    {R::kParseIntPadded, L"-2147483649 ", "none"},
    {R::kParseUnsignedExact, L"4294967295", "4294967295"},
    {R::kParseUnsignedExact, L"4294967296", "none"},
    {R::kLeadingHexSaturated, L"1ffffffffffffffff", "18446744073709551615"},
    {R::kLeadingHexSaturated, L"-1ffffffffffffffff", "18446744073709551615"},
};

const char* Name(Rule rule) {
  static const char* const kNames[] = {
      "LeadingDecimalSaturated", "LeadingFloatOrZero", "FirstDecimalInText", "LeadingIntSaturated",
      "LeadingIntWrapping",      "LeadingDigits",      "ParseIntExact",      "ParseIntAfterBlanks",
      "ParseIntPadded",          "ParseUnsignedExact", "LeadingHexSaturated"};
  // No range check: a rule added to the enum without a name here would read past the array.
  return kNames[static_cast<int>(rule)];
}

void ExpectTable() {
  for (const Row& row : kRows) {
    // EXPECT rather than ASSERT lets one run report every row that fails, each with its rule and
    // text.
    EXPECT_EQ(Read(row.rule, row.text), row.expected)
        << Name(row.rule) << " \"" << fw::WideToUtf8(row.text) << "\"";
  }
}

struct FixedRow {
  double value;
  int decimals;
  const wchar_t* expected;
};

// 1234.5678 rounds up to 1234.57, and -0.04 rounds to zero but keeps its sign. The last row would
// need 309 digits, a point and 300 decimals, 610 characters in all, and comes back as plain "0".
const FixedRow kFixedRows[] = {
    {1234.5678, 2, L"1234.57"}, {-0.04, 1, L"-0.0"}, {7.0, 0, L"7"},
    {0.5, 3, L"0.500"},         {1e308, 300, L"0"},  // longer than the writer's buffer
};

void ExpectFixed() {
  for (const FixedRow& row : kFixedRows) {
    EXPECT_EQ(fw::FormatFixed(row.value, row.decimals), row.expected) << row.value;
  }
}

TEST(CNumber, RulesTable) {
  // Runs before any locale is chosen by this test, so it gives the baseline that the decimal-comma
  // test repeats with the same expected strings.
  ExpectTable();
  ExpectFixed();
}

// The count includes leading blanks, but only if a number follows: "  -1.5e3x" gives 2 blanks + 6
// characters = 8, while " ." gives 0. An exponent without digits is left out, so "1e+" counts just
// the 1.
TEST(CNumber, LeadingDecimalTellsWhatItRead) {
  const struct {
    std::wstring_view text;
    std::size_t consumed;
  } cases[] = {{L"  -1.5e3x", 8}, {L"7 ft", 1}, {L"1e+", 1}, {L"x", 0}, {L" .", 0}, {L"", 0}};
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a call that leaves the count unwritten fails,
    // even where 0 is due.
    std::size_t consumed = 99;
    static_cast<void>(fw::LeadingDecimalSaturated(c.text, &consumed));
    EXPECT_EQ(consumed, c.consumed) << fw::WideToUtf8(c.text);
  }
}

TEST(CNumber, RulesTableUnderADecimalCommaLocale) {
  const test::TempTree tree;
  // The locale is built inside the temporary tree, and the table is only worth running once it is
  // in force.
  PYR_REQUIRE(test::UseDecimalCommaLocale(tree, true),
              "no decimal-comma locale can be made here (localedef)");
  // A reader that followed the locale would stop at the point and take "12.5" as 12, or skip
  // U+2003 as white space and find the 5 behind it.
  ExpectTable();
  ExpectFixed();
  // The locale belongs to the whole process, so it is put back for tests that run later in the
  // same one.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace fw_core_c_number_test
