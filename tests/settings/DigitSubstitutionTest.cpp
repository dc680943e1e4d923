// The digit-substitution option of the user's locale: its profile keys per locale, the values
// it applies, and the shaping of displayed numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "settings/DigitSubstitution.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_digit_substitution_test {
namespace {

// Drives the digit-substitution option through its numeric modes and checks three places where
// each step shows: the Locale section of the profile, the code and native digits then in force,
// and the text that comes out of ShapeDigits. The fixture gives each test a small profile and an
// LC_ALL value, and the derived fixtures change only the locale. Mode 1 turns the option on, mode
// 2 turns it off and mode 3 reapplies it from the profile.
constexpr const char* kScope = "DiagramUtil::SetDigitSubstitution";
const std::wstring kArabicDigits = L"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669";

// A profile of its own and the user locale named by LC_ALL.
class DigitSubstitutionTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so the profile file is already written when the
  // body hands its path to fw::Profile.
  explicit DigitSubstitutionTest(const char* locale = "ar_SA.UTF-8") : locale_("LC_ALL", locale) {
    fw::Profile::SetPath(profile_);
  }
  // The path is process-wide state. This body runs before the members are destroyed, so the
  // profile is detached while its tree still exists.
  ~DigitSubstitutionTest() override { fw::Profile::SetPath(L""); }

  // Looks in the file itself, so a test sees what was really written; an absent key gives an empty
  // optional.
  std::optional<std::wstring> Key(const std::wstring& key) const {
    return fw::IniFile::Find(profile_, L"Locale", key);
  }
  // Binary mode keeps line ends as they are, so two results compare byte for byte.
  std::string ProfileText() const {
    std::ifstream in(std::filesystem::path(profile_), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test::TempTree tree_;
  // Uses tree_, so it must stay declared after it.
  std::wstring profile_ = tree_.WriteFile("app.ini", "[General]\nUnits=1\n");
  test::EnvVar locale_;
};

TEST_F(DigitSubstitutionTest, TurningOnSavesTheLocaleValuesAndTurningOffRestoresThem) {
  EXPECT_EQ(DiagramUtil::GetUserLocaleId(), 1025u);
  EXPECT_FALSE(DiagramUtil::IsLocaleDigitSubstitutionSet());
  // The Arabic letter before the digits makes them Arabic: 1 and 2 become U+0661 and U+0662.
  EXPECT_EQ(DiagramUtil::ShapeDigits(L"\u0628 12"), L"\u0628 \u0661\u0662");

  ASSERT_TRUE(DiagramUtil::SetDigitSubstitution(1));
  EXPECT_TRUE(DiagramUtil::IsLocaleDigitSubstitutionSet());
  EXPECT_EQ(Key(L"LocaleDigitSubstitution1025"), L"1");
  // The saved code and digits are the ones in force before the switch, 0 and the Arabic digits;
  // the calls below show the new ones, 2 and 0 to 9.
  EXPECT_EQ(Key(L"LocaleDigitSubstitutionCode1025"), L"0");
  EXPECT_EQ(Key(L"LocaleDigitSubstitutionDigits1025"), kArabicDigits);
  EXPECT_EQ(DiagramUtil::GetDigitSubstitutionCode(), 2);
  EXPECT_EQ(DiagramUtil::GetNativeDigits(), L"0123456789");
  EXPECT_EQ(DiagramUtil::ShapeDigits(L"\u0628 12"), L"\u0628 12");

  ASSERT_TRUE(DiagramUtil::SetDigitSubstitution(2));
  EXPECT_FALSE(DiagramUtil::IsLocaleDigitSubstitutionSet());
  EXPECT_EQ(Key(L"LocaleDigitSubstitution1025"), L"0");
  EXPECT_EQ(DiagramUtil::GetDigitSubstitutionCode(), 0);
  EXPECT_EQ(DiagramUtil::GetNativeDigits(), kArabicDigits);
}

TEST_F(DigitSubstitutionTest, TurningOffWithoutEarlierOnUsesTheDefaults) {
  test::LogCapture log;
  ASSERT_TRUE(DiagramUtil::SetDigitSubstitution(2));
  EXPECT_EQ(Key(L"LocaleDigitSubstitution1025"), L"0");
  EXPECT_EQ(DiagramUtil::GetDigitSubstitutionCode(), 0);
  // With no saved digits the fallback is 0 to 9, not the Arabic digits the locale started with.
  EXPECT_EQ(DiagramUtil::GetNativeDigits(), L"0123456789");
  EXPECT_EQ(log.Count(Log::kInf, kScope, "Writing LocaleDigitSubstitution1025=0 in the .ini file"),
            1);
  // The read is logged with the default 0 although the profile holds no such key.
  EXPECT_EQ(
      log.Count(Log::kInf, kScope, "Reading LocaleDigitSubstitutionCode1025=0 in the .ini file"),
      1);
}

TEST_F(DigitSubstitutionTest, StartUpReappliesOnlyWhenTheOptionIsOn) {
  const std::string before = ProfileText();
  const int code = DiagramUtil::GetDigitSubstitutionCode();
  const std::wstring digits = DiagramUtil::GetNativeDigits();
  EXPECT_TRUE(DiagramUtil::SetDigitSubstitution(3));
  EXPECT_EQ(DiagramUtil::GetDigitSubstitutionCode(), code);
  EXPECT_EQ(DiagramUtil::GetNativeDigits(), digits);
  EXPECT_EQ(ProfileText(), before);

  // Only the flag is written, without saved code or digits. Mode 3 must apply the values and still
  // leave the file alone.
  ASSERT_TRUE(fw::IniFile::WriteString(profile_, L"Locale", L"LocaleDigitSubstitution1025", L"1"));
  const std::string on = ProfileText();
  EXPECT_TRUE(DiagramUtil::SetDigitSubstitution(3));
  EXPECT_EQ(DiagramUtil::GetDigitSubstitutionCode(), 2);
  EXPECT_EQ(DiagramUtil::GetNativeDigits(), L"0123456789");
  EXPECT_EQ(ProfileText(), on);
  EXPECT_NE(before, on);
}

TEST_F(DigitSubstitutionTest, OtherModesFail) {
  test::LogCapture log;
  EXPECT_FALSE(DiagramUtil::SetDigitSubstitution(4));
  EXPECT_FALSE(DiagramUtil::SetDigitSubstitution(0));
  EXPECT_EQ(log.Count(Log::kInf, kScope,
                      "Failed: Setting digit substitution code - Invalid DigitSubType: 4"),
            1);
  EXPECT_FALSE(Key(L"LocaleDigitSubstitution1025"));
}

class EnglishLocaleTest : public DigitSubstitutionTest {
 protected:
  EnglishLocaleTest() : DigitSubstitutionTest("en_US.UTF-8") {}
};

TEST_F(EnglishLocaleTest, EveryModeSucceedsAndTouchesNothing) {
  const std::string before = ProfileText();
  for (int mode : {1, 2, 3, 4}) EXPECT_TRUE(DiagramUtil::SetDigitSubstitution(mode)) << mode;
  EXPECT_EQ(ProfileText(), before);
  // The nearest letter is Latin, so the digits stay.
  EXPECT_EQ(DiagramUtil::ShapeDigits(L"a 12"), L"a 12");
}

class UnknownLocaleTest : public DigitSubstitutionTest {
 protected:
  UnknownLocaleTest() : DigitSubstitutionTest("xx_YY") {}
};

TEST_F(UnknownLocaleTest, FailsAndCountsAsSet) {
  test::LogCapture log;
  EXPECT_FALSE(DiagramUtil::SetDigitSubstitution(1));
  // An unreadable locale reports the option as set, although turning it on has just failed.
  EXPECT_TRUE(DiagramUtil::IsLocaleDigitSubstitutionSet());
  EXPECT_EQ(log.Count(Log::kErr, kScope, "Failed: Unable to get locale info"), 1);
}

TEST(ShapeDigits, ContextTakesTheNearestPrecedingLetter) {
  test::EnvVar locale("LC_ALL", "fa_IR");
  const std::wstring persian4 = L"\u06F4";
  EXPECT_EQ(DiagramUtil::ShapeDigits(L"4"), L"4");
  EXPECT_EQ(DiagramUtil::ShapeDigits(L"\u0645 4"), L"\u0645 " + persian4);
  EXPECT_EQ(DiagramUtil::ShapeDigits(L"\u0645 abc 4"), L"\u0645 abc 4");
  // The hyphen, comma and blank are not letters, so U+0645 still governs both 4 and 5. In the case
  // above, the c of abc is nearer and keeps the 4.
  EXPECT_EQ(DiagramUtil::ShapeDigits(L"x \u0645-4, 5"), L"x \u0645-" + persian4 + L", \u06F5");
}

}  // namespace
}  // namespace settings_digit_substitution_test
