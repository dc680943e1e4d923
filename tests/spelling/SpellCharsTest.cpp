// The spell engine's character classes against the C library's classes under C.UTF-8, and their
// independence of the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>

#include "spelling/SpellChars.h"

namespace spelling_spell_chars_test {
namespace {

// Switches the process locale for the test's lifetime and puts the old one back.
class LocaleGuard {
 public:
  LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}
  ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

 private:
  std::string saved_;
};

struct Classes {
  bool alnum;
  bool space;
  bool punct;
};

constexpr wchar_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

TEST(SpellCharsTest, AgreesWithCUtf8ForEveryCodePoint) {
  LocaleGuard guard;
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "C.UTF-8 locale missing";
  for (wchar_t c = 0; c <= kLastCodePoint; ++c) {
    if (IsSurrogate(c)) continue;
    const wint_t w = static_cast<wint_t>(c);
    ASSERT_EQ(spell::IsAlnum(c), std::iswalnum(w) != 0) << "U+" << std::hex << int(c);
    ASSERT_EQ(spell::IsSpace(c), std::iswspace(w) != 0) << "U+" << std::hex << int(c);
    ASSERT_EQ(spell::IsPunct(c), std::iswpunct(w) != 0) << "U+" << std::hex << int(c);
  }
}

TEST(SpellCharsTest, AnswersDoNotFollowTheProcessLocale) {
  LocaleGuard guard;
  std::vector<Classes> reference;
  reference.reserve(kLastCodePoint + 1);
  for (wchar_t c = 0; c <= kLastCodePoint; ++c) {
    reference.push_back({spell::IsAlnum(c), spell::IsSpace(c), spell::IsPunct(c)});
  }
  // The plain C locale classes nothing past ASCII; the table must not notice.
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  ASSERT_EQ(std::iswalnum(0xE9), 0) << "the C locale should not class e-acute";
  for (wchar_t c = 0; c <= kLastCodePoint; ++c) {
    const Classes& before = reference[static_cast<std::size_t>(c)];
    ASSERT_EQ(spell::IsAlnum(c), before.alnum) << "U+" << std::hex << int(c);
    ASSERT_EQ(spell::IsSpace(c), before.space) << "U+" << std::hex << int(c);
    ASSERT_EQ(spell::IsPunct(c), before.punct) << "U+" << std::hex << int(c);
  }
  EXPECT_TRUE(spell::IsAlnum(0xE9));
}

TEST(SpellCharsTest, TrimSpaceTable) {
  struct Case {
    const wchar_t* text;
    const wchar_t* trimmed;
  };
  const Case cases[] = {
      {L"", L""},
      {L" \t\r\n", L""},
      {L"word", L"word"},
      {L"  two words \r", L"two words"},
      {L"\x3000wide\x2003", L"wide"},      // ideographic and em space
      {L"\xA0keep\xA0", L"\xA0keep\xA0"},  // no-break space is not a space in C.UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spell::TrimSpace(c.text), c.trimmed) << "text: " << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace spelling_spell_chars_test
