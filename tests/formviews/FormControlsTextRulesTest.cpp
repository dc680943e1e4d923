// The character rules of text fields (TextAllowed) and the capitals of text case 3, as pure
// functions.
#include <gtest/gtest.h>

#include <string>

#include "formviews/FormControls.h"

namespace formviews_form_controls_text_rules_test {
namespace {

TEST(FormTextAllowed, EachKindTakesItsCharactersOnly) {
  struct Case {
    int allowed;
    wchar_t c;
    bool expected;
  } const cases[] = {
      // 1: anything but tab, line feed and carriage return.
      {1, L'a', true},
      {1, L' ', true},
      {1, L'\t', false},
      {1, L'\n', false},
      {1, L'\r', false},
      // 2: digits 0-9 only; other scripts' digits are not digits here.
      {2, L'0', true},
      {2, L'9', true},
      {2, L'a', false},
      {2, L'.', false},
      {2, L'\u0663', false},  // ARABIC-INDIC DIGIT THREE
      // 3: letters of every script.
      {3, L'a', true},
      {3, L'Z', true},
      {3, L'\u00E9', true},  // é
      {3, L'\u0141', true},  // Ł
      {3, L'\u0416', true},  // Ж
      {3, L'\u6771', true},  // 東
      {3, L'\u05D0', true},  // א
      {3, L'5', false},
      {3, L' ', false},
      {3, L'-', false},
      // 4: letters and the digits 0-9.
      {4, L'\u00DF', true},  // ß
      {4, L'7', true},
      {4, L'\u0663', false},
      {4, L'_', false},
      // 5: digits, comma and full stop.
      {5, L'3', true},
      {5, L',', true},
      {5, L'.', true},
      {5, L'-', false},
      {5, L'e', false},
      // 6: nothing at all.
      {6, L'a', false},
      {6, L'1', false},
      // Other values: anything, tabs too.
      {0, L'\t', true},
      {7, L'%', true},
      {-1, L'\r', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowed " << c.allowed << " char U+" << std::hex
                                    << static_cast<unsigned>(c.c));
    EXPECT_EQ(FormTextAllowed(c.allowed, c.c), c.expected);
  }
}

TEST(FormTextCapitalises, AtTheStartOfAnEmptyOrWhollySelectedTextAndAfterATrailingSpace) {
  struct Case {
    const char* what;
    std::wstring text;
    int selStart;
    int selEnd;
    bool expected;
  } const cases[] = {
      {"empty text", L"", 0, 0, true},
      {"all selected", L"old", 0, 3, true},
      {"all selected backwards", L"old", 3, 0, true},
      {"at the end after a space", L"ann ", 4, 4, true},
      {"at the end after a letter", L"ann", 3, 3, false},
      {"at the start of a text", L"ann", 0, 0, false},
      {"in the middle after a space", L"ann lee", 4, 4, false},
      {"part selected", L"ann lee", 0, 3, false},
      {"selection up to the end after a space", L"ann lee", 4, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FormTextCapitalises(c.text, c.selStart, c.selEnd), c.expected);
  }
}

}  // namespace
}  // namespace formviews_form_controls_text_rules_test
