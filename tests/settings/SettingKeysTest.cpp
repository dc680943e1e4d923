// Every descriptor of the settings table, through the settings store and without one: the
// default on an empty profile, the value written (and its text in the profile), and values of
// the wrong kind read as the store reads them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeys.h"
#include "support/TempTree.h"

namespace settings_setting_keys_test {
namespace {

using namespace std::chrono_literals;

// The name a family member is read under in these tests.
constexpr std::wstring_view kMember = L"1031";

struct Route {
  const char* name;
  bool withStore;
};
constexpr Route kRoutes[] = {{"settings store", true}, {"profile directly", false}};

std::wstring SectionOf(const setting::AnySetting& any) {
  return std::visit(
      [](const auto* s) {
        if constexpr (requires { s->sectionPrefix; }) {
          return std::wstring(s->sectionPrefix) + std::wstring(kMember);
        } else {
          return std::wstring(s->section);
        }
      },
      any);
}

std::wstring KeyOf(const setting::AnySetting& any) {
  return std::visit(
      [](const auto* s) {
        if constexpr (requires { s->keyPrefix; }) {
          return s->Key(kMember);
        } else {
          return std::wstring(s->key);
        }
      },
      any);
}

// A fresh profile with the given text and, for the store's route, a fresh store on it.
class SettingKeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    store_.reset();
    fw::Profile::SetPath(L"");
  }

  void Start(const Route& route, const std::string& content) {
    store_.reset();
    profile_ = tree_.WriteFile("app.ini", content);
    fw::Profile::SetPath(profile_);
    if (route.withStore) store_ = std::make_unique<CKVSettings>();
    ASSERT_EQ(CKVSettings::Instance() != nullptr, route.withStore);
  }
  std::optional<std::wstring> InFile(const setting::AnySetting& any) const {
    return fw::IniFile::Find(profile_, SectionOf(any), KeyOf(any));
  }
  // A profile holding only this setting with the given value.
  std::string ProfileWith(const setting::AnySetting& any, const std::string& value) const {
    return "[" + fw::WideToUtf8(SectionOf(any)) + "]\n" + fw::WideToUtf8(KeyOf(any)) + "=" + value +
           "\n";
  }

  test::TempTree tree_;
  std::wstring profile_;
  std::unique_ptr<CKVSettings> store_;
};

TEST_F(SettingKeysTest, EachReadsItsDefaultOnAnEmptyProfile) {
  for (const Route& route : kRoutes) {
    for (const setting::AnySetting& any : setting::kAllSettings) {
      SCOPED_TRACE(std::string(route.name) + " " + fw::WideToUtf8(SectionOf(any)) + "/" +
                   fw::WideToUtf8(KeyOf(any)));
      Start(route, "");
      std::visit(
          [&any](const auto* s) {
            if constexpr (requires { s->keyPrefix; }) {
              EXPECT_EQ(s->Get(kMember), s->defaultValue);
            } else if constexpr (requires { s->sectionPrefix; }) {
              EXPECT_EQ(s->Get(SectionOf(any)), s->defaultValue);
            } else {
              EXPECT_EQ(s->Get(), s->defaultValue);
            }
          },
          any);
    }
  }
}

// Written values are read back and stand in the profile under the descriptor's own names.
TEST_F(SettingKeysTest, EachReadsBackWhatItWrote) {
  for (const Route& route : kRoutes) {
    for (const setting::AnySetting& any : setting::kAllSettings) {
      SCOPED_TRACE(std::string(route.name) + " " + fw::WideToUtf8(SectionOf(any)) + "/" +
                   fw::WideToUtf8(KeyOf(any)));
      Start(route, "");
      std::optional<std::wstring> expected;
      std::visit(
          [&expected](const auto* s) {
            using T = std::remove_cvref_t<decltype(*s)>;
            if constexpr (std::is_same_v<T, setting::IntSetting>) {
              ASSERT_TRUE(s->Set(-42));
              EXPECT_EQ(s->Get(), -42);
              expected = L"-42";
            } else if constexpr (std::is_same_v<T, setting::TextSetting>) {
              ASSERT_TRUE(s->Set(L"a b\\c"));
              EXPECT_EQ(s->Get(), L"a b\\c");
              expected = L"a b\\c";
            } else if constexpr (std::is_same_v<T, setting::IntSettingFamily>) {
              ASSERT_TRUE(s->Set(kMember, 7));
              EXPECT_EQ(s->Get(kMember), 7);
              EXPECT_EQ(s->Get(L"1033"), s->defaultValue);
              expected = L"7";
            } else if constexpr (std::is_same_v<T, setting::TextSettingFamily>) {
              ASSERT_TRUE(s->Set(kMember, L"value"));
              EXPECT_EQ(s->Get(kMember), L"value");
              EXPECT_EQ(s->ReadProfile(kMember), L"value");
              expected = L"value";
            }
          },
          any);
      if (expected) {
        EXPECT_EQ(InFile(any), expected);
      }
    }
  }
}

// What the store does today: an integer reads its leading digits (none: 0), an empty value
// gives the default, a duration of any other length than six characters gives the default.
TEST_F(SettingKeysTest, WrongKindOfValueReadsAsTheStoreReadsIt) {
  struct Case {
    std::string value;
    std::optional<int> integer;  // empty: the default
    std::optional<std::chrono::seconds> span;
  };
  const Case cases[] = {
      {"abc", 0, std::nullopt},      {"12abc", 12, std::nullopt},
      {"-3", -3, std::nullopt},      {"", std::nullopt, std::nullopt},
      {"01020", 1020, std::nullopt}, {"010203", 10203, 24h + 2h + 3min},
      {"0102x3", 102, 24h + 2h},
  };
  for (const Route& route : kRoutes) {
    for (const setting::AnySetting& any : setting::kAllSettings) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(route.name) + " " + fw::WideToUtf8(SectionOf(any)) + "/" +
                     fw::WideToUtf8(KeyOf(any)) + " = \"" + c.value + "\"");
        Start(route, ProfileWith(any, c.value));
        std::visit(
            [&c, &any](const auto* s) {
              using T = std::remove_cvref_t<decltype(*s)>;
              if constexpr (std::is_same_v<T, setting::IntSetting>) {
                EXPECT_EQ(s->Get(), c.integer.value_or(s->defaultValue));
              } else if constexpr (std::is_same_v<T, setting::IntSectionSetting>) {
                EXPECT_EQ(s->Get(SectionOf(any)), c.integer.value_or(s->defaultValue));
              } else if constexpr (std::is_same_v<T, setting::TextSectionSetting>) {
                const std::wstring text = fw::Utf8ToWide(c.value);
                EXPECT_EQ(s->Get(SectionOf(any)),
                          text.empty() ? std::wstring(s->defaultValue) : text);
              } else if constexpr (std::is_same_v<T, setting::IntSettingFamily>) {
                EXPECT_EQ(s->Get(kMember), c.integer.value_or(s->defaultValue));
              } else if constexpr (std::is_same_v<T, setting::TextSetting>) {
                const std::wstring text = fw::Utf8ToWide(c.value);
                EXPECT_EQ(s->Get(), text.empty() ? std::wstring(s->defaultValue) : text);
              } else if constexpr (std::is_same_v<T, setting::TextSettingFamily>) {
                const std::wstring text = fw::Utf8ToWide(c.value);
                EXPECT_EQ(s->Get(kMember), text.empty() ? std::wstring(s->defaultValue) : text);
              } else if constexpr (std::is_same_v<T, setting::TimeSpanSetting>) {
                EXPECT_EQ(s->Get(), c.span.value_or(s->defaultValue));
              }
            },
            any);
      }
    }
  }
}

TEST_F(SettingKeysTest, RunTimeDefaultStandsInForTheTablesOnly) {
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    Start(route, "");
    EXPECT_EQ(setting::kMeasurementSystem.Get(0), 0);
    Start(route, "[user]\nmeasurementsystem=1\n");  // names compare without letter case
    EXPECT_EQ(setting::kMeasurementSystem.Get(0), 1);
  }
}

// Sections named at run time: any section of the prefix in any case, with the caller's default;
// a section outside the prefix reads nothing.
TEST_F(SettingKeysTest, RunTimeSectionsAreThoseOfThePrefix) {
  const std::string profile =
      "[imageconversion_xml_basic]\nQuality=60\nFormat=png\n"
      "[Other_Xml_basic]\nQuality=40\nFormat=gif\n";
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    Start(route, profile);
    EXPECT_EQ(setting::kImageConversionQuality.Get(L"ImageConversion_Xml_basic"), 60);
    EXPECT_EQ(setting::kImageConversionQuality.Get(L"ImageConversion_Ppt_basic", 33), 33);
    EXPECT_EQ(setting::kImageConversionFormat.Get(L"ImageConversion_Xml_basic", L"jpg"), L"png");
    EXPECT_EQ(setting::kImageConversionFormat.Get(L"ImageConversion_Ppt_basic", L"bmp"), L"bmp");
    EXPECT_EQ(setting::kImageConversionQuality.Get(L"Other_Xml_basic", 33), 33);
    EXPECT_EQ(setting::kImageConversionFormat.Get(L"Other_Xml_basic"), L"jpg");
  }
}

// The store caches; the profile reads of a text setting see the file as it is.
TEST_F(SettingKeysTest, ProfileReadsPassTheStoresCache) {
  Start(kRoutes[0], "");
  const setting::TextSetting& folder = setting::kUserTemplateFolder;
  ASSERT_TRUE(folder.Set(L"cached"));
  ASSERT_TRUE(folder.WriteProfile(L"on disk"));
  EXPECT_EQ(folder.Get(), L"cached");
  EXPECT_EQ(folder.ReadProfile(), L"on disk");
}

// Two descriptors of one kind on one key would be two defaults for one setting.
TEST(SettingKeysTable, OneDescriptorPerKeyAndKind) {
  std::set<std::tuple<std::size_t, std::wstring, std::wstring>> seen;
  for (const setting::AnySetting& any : setting::kAllSettings) {
    const bool added =
        seen.emplace(any.index(), fw::ToLower(SectionOf(any)), fw::ToLower(KeyOf(any))).second;
    EXPECT_TRUE(added) << fw::WideToUtf8(SectionOf(any)) << "/" << fw::WideToUtf8(KeyOf(any));
  }
}

}  // namespace
}  // namespace settings_setting_keys_test
