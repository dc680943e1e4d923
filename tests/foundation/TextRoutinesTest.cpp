// Tests of the small text routines: error texts, GUID texts, keyed values, character filters,
// integers as text and font face names.
#include "foundation/TextRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwctype>
#include <set>

#include "foundation/GlobalUtil.h"

namespace foundation_text_routines_test {
namespace {

TEST(GetLastErrorText, TextOfTheCallingThreadsErrno) {
  // errno is set directly before the call because library calls in between may change it.
  errno = ENOENT;
  const std::wstring text = GetLastErrorText();
  EXPECT_FALSE(text.empty());
  // The number is passed explicitly here, so it does not matter what errno holds by now.
  EXPECT_EQ(text, GlobalUtil::FormatSystemMessage(ENOENT));
}

TEST(GetLastErrorText, EmptyWithoutErrorOrText) {
  errno = 0;
  EXPECT_EQ(GetLastErrorText(), L"");
  // A number the system has no message for gives an empty text, just as 0 does, not a placeholder
  // such as "Unknown error".
  errno = 99999;
  EXPECT_EQ(GetLastErrorText(), L"");
}

TEST(CreateGuidString, UpperCaseVersionFourForm) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 50; ++i) {
    const std::wstring guid = CreateGuidString();
    // 32 hex digits and 4 hyphens make 36 characters. This is an ASSERT because the fixed
    // positions read below need the full length.
    ASSERT_EQ(guid.size(), 36u) << i;
    int hyphens = 0;
    for (wchar_t c : guid) {
      if (c == L'-') ++hyphens;
      EXPECT_FALSE(std::iswlower(c)) << guid;
      EXPECT_NE(c, L'{');
      EXPECT_NE(c, L'}');
    }
    EXPECT_EQ(hyphens, 4) << guid;
    // Position 14 opens the third group (8 + 1 + 4 + 1) and holds the version digit.
    EXPECT_EQ(guid[14], L'4') << guid;
    // Position 19 opens the fourth group. Its top two bits are 10 in this GUID variant, which
    // leaves the digits 8, 9, A and B.
    EXPECT_NE(std::wstring(L"89AB").find(guid[19]), std::wstring::npos) << guid;
    EXPECT_TRUE(IsGuidString(guid)) << guid;
    EXPECT_FALSE(IsGuidString(L"{" + guid + L"}")) << guid;
    EXPECT_TRUE(seen.insert(guid).second) << "repeated " << guid;
  }
}

TEST(IsGuidString, OnlyTheBareHyphenatedForm) {
  // Two of the refused texts still have the right length of 36: one has its first hyphen a place
  // too late, the other a blank instead of the first digit. A check of length and hyphen count
  // alone would accept both.
  const std::vector<std::pair<std::wstring, bool>> cases = {
      {L"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
      {L"0f8fad5b-d9cb-469f-a165-70867728950e", true},
      {L"{0F8FAD5B-D9CB-469F-A165-70867728950E}", false},
      {L"0F8FAD5BD9CB469FA16570867728950E", false},
      {L"0F8FAD5B-D9CB-469F-A165-70867728950", false},
      {L"0F8FAD5B-D9CB-469F-A165-70867728950E0", false},
      {L"0F8FAD5G-D9CB-469F-A165-70867728950E", false},
      {L"0F8FAD5BD-9CB-469F-A165-70867728950E", false},
      {L" F8FAD5B-D9CB-469F-A165-70867728950E", false},
      {L"", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsGuidString(text), valid) << text;
}

TEST(GetKeyedValue, KeysAtTheStartOrAfterASeparator) {
  struct Case {
    std::wstring text, key, expected;
  };
  const std::wstring list = L"_height_=120;_width_=80";
  // A blank, tab, semicolon or line break may stand before a key, but a tab does not end a value:
  // "b" in "a=1 b=2\tc=3" gives "2\tc=3", while "c" is still found. The first of two equal keys
  // wins, letter case counts, and a key with nothing after "=" gives an empty value, not the
  // default.
  const std::vector<Case> cases = {
      {list, L"_width_", L"80"},
      {list, L"_height_", L"120"},
      // Only whole keys match: "width" is inside "_width_".
      {list, L"width", L"dflt"},
      {list, L"depth", L"dflt"},
      {L"a=1\r\nb=2\nc=3", L"b", L"2"},
      {L"a=1\r\nb=2\nc=3", L"a", L"1"},
      {L"a=1 b=2\tc=3", L"b", L"2\tc=3"},
      {L"a=1 b=2\tc=3", L"c", L"3"},
      {L"xkey=1;key=2", L"key", L"2"},
      {L"key=", L"key", L""},
      {L"key=first;key=second", L"key", L"first"},
      {L"Key=1", L"key", L"dflt"},
      {L"", L"key", L"dflt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetKeyedValue(c.text, c.key, L"dflt"), c.expected) << c.text << L" / " << c.key;
  }
}

TEST(RemoveAndKeepChars, Filtering) {
  EXPECT_EQ(RemoveChar(L"a-b--c-", L'-'), L"abc");
  EXPECT_EQ(RemoveChar(L"abc", L'x'), L"abc");
  EXPECT_EQ(RemoveChar(L"", L'x'), L"");
  // The kept characters stay in the order of the text; the second argument is only a set.
  EXPECT_EQ(KeepOnlyChars(L"12a3-b.4", L"0123456789."), L"123.4");
  EXPECT_EQ(KeepOnlyChars(L"abc", L""), L"");
  EXPECT_EQ(KeepOnlyChars(L"aAbB", L"ab"), L"ab");
}

TEST(IntToText, FormattedAsSignedInt) {
  EXPECT_EQ(IntToText(0), L"0");
  EXPECT_EQ(IntToText(42), L"42");
  EXPECT_EQ(IntToText(2147483647u), L"2147483647");
  // The unsigned argument is read as a signed 32-bit number: 2147483648 is 2^31 and wraps to the
  // lowest int, and 4294967295 less 2^32 is -1.
  EXPECT_EQ(IntToText(2147483648u), L"-2147483648");
  EXPECT_EQ(IntToText(4294967295u), L"-1");
}

TEST(SetLogFontFaceName, KeepsAtMostThirtyOneCharacters) {
  fw::LogFont font;
  font.height = -12;
  fw::LogFont& result = SetLogFontFaceName(font, std::wstring(40, L'x'));
  // The function changes the font it is given and returns a reference to that same object.
  EXPECT_EQ(&result, &font);
  EXPECT_EQ(std::wstring(font.faceName), std::wstring(31, L'x'));
  EXPECT_EQ(font.faceName[31], L'\0');

  SetLogFontFaceName(font, L"Arial");
  EXPECT_EQ(std::wstring(font.faceName), L"Arial");
  // The 31 letters of the earlier call must be gone. Positions 5 up to the end of the field are
  // zero, not just the one after "Arial".
  for (int i = 5; i < fw::LogFont::kFaceNameSize; ++i) EXPECT_EQ(font.faceName[i], L'\0') << i;
  EXPECT_EQ(font.height, -12);
}

TEST(TakeTimeZoneSuffix, SuffixCutOffAndReadAsDays) {
  constexpr double kHour = 1.0 / 24;
  constexpr double kMinute = 1.0 / 1440;
  // An answer of 1 means that a parenthesised group was cut off, even one without a readable
  // offset, which gives 0 days. Blanks before the group go with it; a text without a group keeps
  // its trailing blanks. "(-05:30)" gives -(5/24 + 30/1440), about -0.229 days. In "(-00:30)" the
  // sign must come from the minus character, as zero hours carry none.
  const struct {
    const wchar_t* text;
    int answer;
    const wchar_t* rest;
    double days;
    bool valid;
  } cases[] = {
      {L"10:15", 0, L"10:15", 0.0, true},
      {L"10:15  ", 0, L"10:15  ", 0.0, true},
      {L"12/03/2024 10:15 (-05:30)", 1, L"12/03/2024 10:15", -(5 * kHour + 30 * kMinute), true},
      // Blanks inside the parentheses and after them.
      {L"10:15 ( -5:30 ) ", 1, L"10:15", -(5 * kHour + 30 * kMinute), true},
      {L"(+02:00)", 1, L"", 2 * kHour, true},
      {L"(02:00)", 1, L"", 2 * kHour, true},
      {L"(+05)", 1, L"", 5 * kHour, true},
      // The sign of the hours counts for the minutes; theirs does not.
      {L"(-00:30)", 1, L"", -30 * kMinute, true},
      {L"(+1:-30)", 1, L"", kHour + 30 * kMinute, true},
      {L"(1:30:45)", 1, L"", kHour + 30 * kMinute, true},
      {L"Time (GMT)", 1, L"Time", 0.0, true},
      {L"Time (UTC-05:00)", 1, L"Time", 0.0, true},
      {L"Time (", 1, L"Time", 0.0, true},
      // The last group is the suffix.
      {L"Notes (b) (+01:00)", 1, L"Notes (b)", kHour, true},
      // Past the range of dates: given as read, invalid.
      {L"(99999999)", 1, L"", 99999999 * kHour, false},
      {L"(-86781529)", 1, L"", -86781529 * kHour, false},
      // -3615897 days, the end of the range.
      {L"(-86781528)", 1, L"", -86781528 * kHour, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    std::wstring text = c.text;
    // The span starts with values that no case expects together, so a text without a suffix also
    // has to overwrite it with 0 days and valid.
    DateTimeSpan span{12.0, false};
    EXPECT_EQ(TakeTimeZoneSuffix(text, span), c.answer);
    EXPECT_EQ(text, c.rest);
    // The tolerance grows with the value. Near 4 million days neighbouring doubles lie about 5e-10
    // apart, so a fixed 1e-12 would demand exact equality.
    EXPECT_NEAR(span.days, c.days, 1e-12 * std::max(1.0, std::fabs(c.days)));
    EXPECT_EQ(span.valid, c.valid);
  }
}

}  // namespace
}  // namespace foundation_text_routines_test
