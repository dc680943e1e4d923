// Tests of string lookup by id and of "%n" message formatting.
#include "fw/core/StringTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fw_core_string_table_test {
namespace {

// Checks that a lookup by id asks an installed provider first and the built-in table second, and
// that formatting puts arguments in place of numbered placeholders. The provider is set through a
// static call and outlives the test that set it, so the fixture installs an empty one after each
// test; otherwise the texts of one test would answer in the next. Formatting takes its pattern
// directly and needs no provider, and the last test joins the two halves by formatting a loaded
// text.
class StringTableTest : public ::testing::Test {
 protected:
  void TearDown() override { fw::StringTable::SetProvider({}); }
};

TEST_F(StringTableTest, BuiltInTable) {
  EXPECT_EQ(fw::StringTable::Load(6785), L"Exception");
  EXPECT_EQ(fw::StringTable::Load(6795), L"Activity (%1) failed in storage object: %2");
  EXPECT_EQ(fw::StringTable::Load(40965),
            L"Unknown Error: The message that was supposed to be displayed was unknown.  Please "
            L"contact Product Support.");
  // An id without a text gives an empty string rather than the "Unknown Error" text, even for
  // 6786, right beside the known 6785.
  EXPECT_EQ(fw::StringTable::Load(1), L"");
  EXPECT_EQ(fw::StringTable::Load(6786), L"");
}

TEST_F(StringTableTest, ProviderOverridesAndFallsBack) {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    switch (id) {
      case 6785:
        return L"Ausnahme";
      case 12345:
        return L"Nur hier";
      case 40965:
        return L"";
      default:
        return std::nullopt;
    }
  });
  EXPECT_EQ(fw::StringTable::Load(6785), L"Ausnahme");
  EXPECT_EQ(fw::StringTable::Load(12345), L"Nur hier");
  // An empty text is still the provider's answer.
  EXPECT_EQ(fw::StringTable::Load(40965), L"");
  // No value: the built-in text answers.
  EXPECT_EQ(fw::StringTable::Load(6795), L"Activity (%1) failed in storage object: %2");
  EXPECT_EQ(fw::StringTable::Load(1), L"");

  // An empty function takes the provider out again: 6785 returns to its built-in text, and 12345,
  // which the provider alone knew, turns empty.
  fw::StringTable::SetProvider({});
  EXPECT_EQ(fw::StringTable::Load(6785), L"Exception");
  EXPECT_EQ(fw::StringTable::Load(12345), L"");
}

TEST_F(StringTableTest, FormatPlaceholders) {
  const std::vector<std::wstring> twelve = {L"a", L"b", L"c", L"d", L"e", L"f",
                                            L"g", L"h", L"i", L"j", L"k", L"l"};
  struct Case {
    const wchar_t* pattern;
    std::vector<std::wstring> args;
    const wchar_t* expected;
  };
  // Patterns are read from left to right. In "%%%1" the first two signs give one percent sign and
  // %1 gives the argument, hence "%a"; in "%%1" the pair is used up first, so the 1 is plain text.
  const Case cases[] = {
      {L"", {}, L""},
      {L"no placeholders", {L"x"}, L"no placeholders"},
      {L"%1 and %2", {L"one", L"two"}, L"one and two"},
      {L"%2%1%2", {L"a", L"b"}, L"bab"},
      {L"[%9]", twelve, L"[i]"},
      {L"[%10]", twelve, L"[j]"},
      {L"[%12]", twelve, L"[l]"},
      // Two digits at most: the third one is text.
      {L"[%123]", twelve, L"[l3]"},
      {L"[%1x]", {L"a"}, L"[ax]"},
      {L"[%1 0]", twelve, L"[a 0]"},
      // A placeholder without an argument stays as written.
      {L"%1 %3", {L"a", L"b"}, L"a %3"},
      {L"[%10]", {L"a"}, L"[%10]"},
      {L"%1", {}, L"%1"},
      {L"100%%", {}, L"100%"},
      {L"%%1", {L"a"}, L"%1"},
      {L"%%%1", {L"a"}, L"%a"},
      {L"50%", {}, L"50%"},
      {L"%", {L"a"}, L"%"},
      {L"%x %0", {L"a"}, L"%x %0"},
      // Arguments are inserted as they are, never expanded again.
      {L"%1", {L"%2 %%"}, L"%2 %%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.pattern)));
    EXPECT_EQ(fw::StringTable::Format(c.pattern, c.args), c.expected);
  }
}

TEST_F(StringTableTest, FormatsLoadedText) {
  EXPECT_EQ(fw::StringTable::Format(fw::StringTable::Load(6795), {L"Commit", L"Contents"}),
            L"Activity (Commit) failed in storage object: Contents");
}

}  // namespace
}  // namespace fw_core_string_table_test
