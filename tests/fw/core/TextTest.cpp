// Tests of the text conversions: UTF-8, UTF-16, Windows-1252, letter case and trimming.
#include "fw/core/Text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <string>

#include "support/OutsideTool.h"

namespace fw_core_text_test {
namespace {

// Checks the conversions between wide text and UTF-8, UTF-16, Windows-1252 and file names, then
// letter case, trimming and replacing. One table of valid texts serves both the Unicode
// conversions and the file name conversions, since the two must agree on valid UTF-8. They part on
// malformed bytes: the Unicode conversions put in a replacement character, while file names keep
// each bad byte as a value that converts back. The case tests run once per locale and change the
// locale of the whole process, so their fixture saves and restores it.
struct RoundTrip {
  const char* name;
  std::string utf8;
  std::wstring wide;
  std::u16string utf16;
};

// Some literals are split because a hex escape takes in every hex digit that follows: "\x9C"
// directly before "ber" would swallow the b and the e. The emoji is one wide character, four UTF-8
// bytes and two UTF-16 units, so it tells apart code that counts units from code that counts
// characters.
const RoundTrip kRoundTrips[] = {
    {"empty", "", L"", u""},
    {"ascii", "Scene 12", L"Scene 12", u"Scene 12"},
    {"umlaut",
     "\xC3\x9C"
     "ber",
     L"\u00DCber", u"\u00DCber"},
    {"cyrillic", "\xD0\x96\xD1\x83\xD0\xBA", L"\u0416\u0443\u043A", u"\u0416\u0443\u043A"},
    {"cjk", "\xE7\x8F\xBE\xE5\xA0\xB4", L"\u73FE\u5834", u"\u73FE\u5834"},
    {"emoji", "a\xF0\x9F\x9A\x92z", L"a\U0001F692z", u"a\U0001F692z"},
    {"highest", "\xF4\x8F\xBF\xBF", L"\U0010FFFF", u"\U0010FFFF"},
};

TEST(TextTest, UnicodeFormsConvertBothWays) {
  for (const auto& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fw::Utf8ToWide(c.utf8), c.wide);
    EXPECT_EQ(fw::Utf8ToWideStrict(c.utf8), c.wide);
    EXPECT_EQ(fw::WideToUtf8(c.wide), c.utf8);
    EXPECT_EQ(fw::Utf16ToWide(c.utf16), c.wide);
    EXPECT_EQ(fw::WideToUtf16(c.wide), c.utf16);
    EXPECT_EQ(fw::Utf16LeBytesToWide(fw::WideToUtf16LeBytes(c.wide)), c.wide);
  }
}

TEST(TextTest, InvalidUtf8BecomesReplacementOrNoValue) {
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring lenient;
  };
  // A malformed sequence gives one replacement character for the whole sequence, not one per byte:
  // C0 AF becomes a single U+FFFD. The valid character after it is kept, so E2 82 followed by z
  // still yields the z.
  const Case cases[] = {
      {"lone continuation byte", "a\x80z", L"a\uFFFDz"},
      {"truncated at end", "a\xE2\x82", L"a\uFFFD"},
      {"truncated before ascii", "\xE2\x82z", L"\uFFFDz"},
      {"overlong slash", "\xC0\xAF", L"\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", L"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD"},
      {"invalid lead byte",
       "\xFF"
       "a",
       L"\uFFFDa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fw::Utf8ToWide(c.bytes), c.lenient);
    EXPECT_FALSE(fw::Utf8ToWideStrict(c.bytes).has_value());
  }
}

TEST(TextTest, WideValuesUtf8CannotCarryBecomeReplacement) {
  // The casts are needed because no character literal may name a surrogate or a value past
  // U+10FFFF. Each of the two becomes one U+FFFD, while the letters around them stay.
  const std::wstring text{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b'};
  EXPECT_EQ(fw::WideToUtf8(text),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(fw::WideToUtf16(text), u"a\uFFFD\uFFFDb");
}

// Gives the wide form in which file names carry undecodable bytes: byte 0xE9 becomes 0xDC00 + 0xE9
// = U+DCE9. Valid UTF-8 cannot decode to a surrogate, so these values cannot be confused with real
// characters. Pass bytes from 0x80 to 0xFF, the range the conversions escape.
std::wstring Escaped(std::initializer_list<unsigned> bytes) {
  std::wstring out;
  for (unsigned b : bytes) out.push_back(static_cast<wchar_t>(0xDC00 + b));
  return out;
}

TEST(TextFileName, EverySingleHighByteRoundTrips) {
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    SCOPED_TRACE(b);
    // The dot after the byte makes every value malformed: a lead byte finds no continuation byte
    // behind it, and a continuation byte has no lead byte before it.
    const std::string name = std::string("caf") + static_cast<char>(b) + ".qtv";
    const std::wstring wide = fw::FileNameToWide(name);
    EXPECT_EQ(wide, L"caf" + Escaped({b}) + L".qtv");
    EXPECT_EQ(fw::WideToFileName(wide), name);
    // Logs and documents see a replacement character, never the raw byte.
    EXPECT_EQ(fw::WideToUtf8(wide), "caf\xEF\xBF\xBD.qtv");
  }
}

TEST(TextFileName, MalformedSequencesEscapeEachByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring wide;
  };
  // Here each byte of a bad sequence is escaped by itself, so the exact name can be rebuilt. ED B3
  // A9 shows why encoded surrogates must be refused: decoded, it would be U+DCE9, the value that
  // stands for the single byte E9, and three bytes would come back as one.
  const Case cases[] = {
      {"latin-1 name", "caf\xE9", L"caf" + Escaped({0xE9})},
      {"truncated at end", "a\xE2\x82", L"a" + Escaped({0xE2, 0x82})},
      {"truncated before ascii", "\xE2\x82z", Escaped({0xE2, 0x82}) + L"z"},
      {"lead byte before a valid sequence", "\xE2\xC3\xA9", Escaped({0xE2}) + L"\u00E9"},
      {"overlong slash", "\xC0\xAF", Escaped({0xC0, 0xAF})},
      {"encoded surrogate", "\xED\xB3\xA9", Escaped({0xED, 0xB3, 0xA9})},
      {"past U+10FFFF", "\xF4\x90\x80\x80", Escaped({0xF4, 0x90, 0x80, 0x80})},
      {"valid and invalid mixed", "\xC3\xA9\xFF\xF0\x9F\x9A\x92",
       L"\u00E9" + Escaped({0xFF}) + L"\U0001F692"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fw::FileNameToWide(c.bytes), c.wide);
    EXPECT_EQ(fw::WideToFileName(c.wide), c.bytes);
  }
}

TEST(TextFileName, ValidUtf8IsUnchangedAndOtherSurrogatesAreReplaced) {
  for (const auto& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fw::FileNameToWide(c.utf8), c.wide);
    EXPECT_EQ(fw::WideToFileName(c.wide), c.utf8);
  }
  // Only U+DC80..U+DCFF stand for bytes; U+DC41 would be ASCII, which is never escaped.
  const std::wstring text{static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDC41),
                          static_cast<wchar_t>(0xDD00), static_cast<wchar_t>(0x110000)};
  // Four values give four replacement characters: a high surrogate, one value below the escape
  // range, one above it and one past the last code point.
  EXPECT_EQ(fw::WideToFileName(text), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextTest, Utf16SurrogatesJoinAndLoneOnesAreReplaced) {
  struct Case {
    const char* name;
    std::u16string units;
    std::wstring wide;
  };
  // A high surrogate joins only with a low one directly behind it. With two highs and a low, the
  // first high is alone and is replaced, and the second forms the pair.
  const Case cases[] = {
      {"pair", {0xD83D, 0xDE92}, L"\U0001F692"},
      {"lone high at end", {u'a', 0xD83D}, L"a\uFFFD"},
      {"lone high before text", {0xD83D, u'a'}, L"\uFFFDa"},
      {"lone low", {0xDE92, u'a'}, L"\uFFFDa"},
      {"low before high", {0xDE92, 0xD83D}, L"\uFFFD\uFFFD"},
      {"two highs then low", {0xD83D, 0xD83D, 0xDE92}, L"\uFFFD\U0001F692"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fw::Utf16ToWide(c.units), c.wide);
    // The little-endian byte form follows the same rules.
    std::string bytes;
    // Low byte first: the unit 0xD83D is stored as 3D D8.
    for (const char16_t unit : c.units) {
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    EXPECT_EQ(fw::Utf16LeBytesToWide(bytes), c.wide);
  }
}

TEST(TextTest, Utf16LeBytes) {
  // The length is passed because the text holds a zero byte; built from the bare literal, the
  // string would end after the A.
  EXPECT_EQ(fw::WideToUtf16LeBytes(L"A\u0416\U0001F692"),
            std::string("A\0\x16\x04\x3D\xD8\x92\xDE", 8));
  // The odd trailing byte is ignored.
  EXPECT_EQ(fw::Utf16LeBytesToWide(std::string("A\0\x16\x04\x42", 5)), L"A\u0416");
  EXPECT_EQ(fw::Utf16LeBytesToWide(std::string("\x42", 1)), L"");
}

TEST(TextTest, Windows1252MapsBothWays) {
  struct Case {
    unsigned char byte;
    wchar_t wide;
  };
  // Windows-1252 assigns no character to 0x81, so it maps to U+0081 and can still be converted
  // back. 0x80 and 0x9F map far outside the single-byte range, while 0xE9 keeps its value.
  const Case cases[] = {
      {0x41, L'A'},      {0x80, L'\u20AC'}, {0x81, static_cast<wchar_t>(0x81)},
      {0x8A, L'\u0160'}, {0x9F, L'\u0178'}, {0xA0, L'\u00A0'},
      {0xE9, L'\u00E9'}, {0xFF, L'\u00FF'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(fw::Cp1252ToWide(byte), std::wstring(1, c.wide));
    EXPECT_EQ(fw::WideToCp1252(std::wstring(1, c.wide)), byte);
  }
}

TEST(TextTest, EveryWindows1252ByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::wstring wide = fw::Cp1252ToWide(all);
  // One wide character per byte, checked first so that the comparison below starts from a complete
  // conversion.
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(fw::WideToCp1252(wide), all);
}

TEST(TextTest, CharactersOutsideWindows1252BecomeQuestionMarks) {
  // U+0080 is not the euro sign's slot: 0x80 holds the euro in Windows-1252.
  EXPECT_EQ(fw::WideToCp1252(L"a\u0416\u73FE\U0001F692\u0080z"), "a????z");
}

// Letter case must not depend on the process locale; run each check under "C" as well.
class TextCaseTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // A null name asks for the current locale without changing it. The result is copied because a
    // later setlocale call may overwrite the returned string.
    const char* old = std::setlocale(LC_ALL, nullptr);
    saved_ = old ? old : "C";
    // setlocale returns null and changes nothing for a locale that is not installed. Unchecked,
    // the test would run under the previous locale and say nothing about this one.
    PYR_REQUIRE(std::setlocale(LC_ALL, GetParam()) != nullptr,
                std::string("locale not installed: ") + GetParam());
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_P(TextCaseTest, NonAsciiLettersChangeCase) {
  struct Case {
    std::wstring lower;
    std::wstring upper;
  };
  const Case cases[] = {
      {L"abc xyz 09", L"ABC XYZ 09"},
      {L"\u00E4\u00F6\u00FC\u00E9", L"\u00C4\u00D6\u00DC\u00C9"},
      {L"\u0436\u0443\u043A", L"\u0416\u0423\u041A"},
      {L"\u03B1\u03B2", L"\u0391\u0392"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.lower));
    EXPECT_EQ(fw::ToUpper(c.lower), c.upper);
    EXPECT_EQ(fw::ToLower(c.upper), c.lower);
    EXPECT_TRUE(fw::EqualsNoCase(c.lower, c.upper));
  }
  // Characters without case stay as they are.
  EXPECT_EQ(fw::ToUpper(L"\u73FE\U0001F692-1"), L"\u73FE\U0001F692-1");
}

TEST_P(TextCaseTest, AsciiChangesOnlyLetters) {
  std::wstring all;
  std::wstring lower;
  // Zero is left out, so index i holds the character i + 1, which is why the failure message below
  // prints a + 1 and b + 1.
  for (wchar_t c = 1; c < 0x80; ++c) {
    all += c;
    lower += c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
  }
  EXPECT_EQ(fw::ToLower(all), lower);
  EXPECT_TRUE(fw::EqualsNoCase(all, lower));
  // Two characters are equal without case exactly when their lower-case forms are.
  for (std::size_t a = 0; a < all.size(); ++a) {
    for (std::size_t b = 0; b < all.size(); ++b) {
      // Comparing each pair also catches shortcuts by distance: "@" (0x40) and the backquote
      // (0x60) lie 0x20 apart like "A" and "a", yet must differ.
      ASSERT_EQ(fw::EqualsNoCase(all.substr(a, 1), all.substr(b, 1)), lower[a] == lower[b])
          << a + 1 << " " << b + 1;
    }
  }
}

TEST_P(TextCaseTest, EqualsNoCaseRejectsDifferentText) {
  EXPECT_TRUE(fw::EqualsNoCase(L"", L""));
  // The sharp s has no upper-case form of one character, so it stands unchanged in both texts.
  EXPECT_TRUE(fw::EqualsNoCase(L"Stra\u00DFe", L"STRA\u00DFE"));
  EXPECT_FALSE(fw::EqualsNoCase(L"\u00E4", L"a"));
  EXPECT_FALSE(fw::EqualsNoCase(L"\u0436", L"\u0417"));
  EXPECT_FALSE(fw::EqualsNoCase(L"abc", L"ABCD"));
}

INSTANTIATE_TEST_SUITE_P(Locales, TextCaseTest, ::testing::Values("C", "C.UTF-8"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may hold letters, digits and underscores, so "C.UTF-8"
                           // becomes "C_UTF_8".
                           for (char& c : name) c = c == '.' || c == '-' ? '_' : c;
                           return name;
                         });

TEST(TextTest, TrimRemovesUnicodeWhiteSpace) {
  struct Case {
    const char* name;
    std::wstring text;
    std::wstring left;
    std::wstring right;
    std::wstring both;
  };
  // The byte order mark U+FEFF is trimmed too, though Unicode does not class it as white space.
  // Space between other characters stays, whatever its kind.
  const Case cases[] = {
      {"empty", L"", L"", L"", L""},
      {"only space", L" \t\r\n", L"", L"", L""},
      {"ascii", L"  a b \t", L"a b \t", L"  a b", L"a b"},
      {"no-break and ideographic", L"\u00A0\u3000x\u00A0", L"x\u00A0", L"\u00A0\u3000x", L"x"},
      {"byte order mark", L"\uFEFFx ", L"x ", L"\uFEFFx", L"x"},
      {"inner kept", L"x \u00A0 y", L"x \u00A0 y", L"x \u00A0 y", L"x \u00A0 y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fw::TrimLeft(c.text), c.left);
    EXPECT_EQ(fw::TrimRight(c.text), c.right);
    EXPECT_EQ(fw::Trim(c.text), c.both);
  }
}

TEST(TextTest, ReplaceAllReplacesLeftToRightWithoutRescanning) {
  // In "aaa" the first two letters match "aa" and the search goes on behind them, where one letter
  // is left, hence "ba". An empty search text matches nothing and returns the text unchanged.
  const struct {
    const wchar_t* text;
    const wchar_t* from;
    const wchar_t* to;
    const wchar_t* expected;
  } cases[] = {
      {L"a-b-c", L"-", L"--", L"a--b--c"},  // replacements are not searched again
      {L"aaa", L"aa", L"b", L"ba"},        {L"Abc abc", L"abc", L"x", L"Abc x"},  // case counts
      {L"abc", L"", L"x", L"abc"},         {L"", L"a", L"b", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fw::ReplaceAll(c.text, c.from, c.to), c.expected) << fw::WideToUtf8(c.text);
  }
}

}  // namespace
}  // namespace fw_core_text_test
