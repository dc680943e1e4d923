// The property bar description: which items a panel gets for a class key and a type tag, how
// each item takes its control defaults, row breaks and repeated keys, the actions text, and the
// shipped description's classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestTreePaths.h"
#include "attribedit/PropBarDescription.h"
#include "attribedit/SAEngine.h"
#include "fw/core/Text.h"

namespace attribedit_description_test {
namespace {

std::wstring ReadFixture(const std::string& relative) {
  std::ifstream in(std::filesystem::path(PYR_SOURCE_TREE) / relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return fw::Utf8ToWide(bytes.str());
}

std::vector<std::wstring> Keys(const std::vector<cDef>& items) {
  std::vector<std::wstring> keys;
  for (const cDef& item : items) keys.push_back(item.key);
  return keys;
}

class DescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(description_.Parse(ReadFixture("tests/fixtures/propbar/selection.xml")));
  }
  kPropBarDescription description_;
};

TEST_F(DescriptionTest, ItemsFollowTheLabelAndTheTypeTagFilter) {
  struct Case {
    const char* name;
    const wchar_t* classKey;
    const wchar_t* typeTag;
    std::vector<std::wstring> keys;
  };
  const Case cases[] = {
      {"rect tag takes fs=rect, not fs=!rect",
       L"kcfwrap",
       L"rect",
       {L"line_width", L"dim_width", L"newline", L"text_content", L"fill_color_chooser",
        L"text_static", L"text_static"}},
      {"another tag takes the ! item",
       L"kcfwrap",
       L"ellipse",
       {L"line_width", L"dim_radius", L"newline", L"text_content", L"fill_color_chooser",
        L"text_static", L"text_static"}},
      {"several shapes (empty tag) take ! items only",
       L"multiple",
       L"",
       {L"line_pattern", L"text_height"}},
      {"a class whose items all filter out is empty", L"klnwrap", L"", {}},
      {"no class of that key", L"kstrt", L"", {}},
      {"the key is compared exactly", L"KCFWRAP", L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Keys(description_.SelectItems(c.classKey, c.typeTag, 0)), c.keys);
  }
}

TEST_F(DescriptionTest, ClassItemsOverrideControlDefaultsWhereTheyGiveAValue) {
  const std::vector<cDef> items = description_.SelectItems(L"kcfwrap", L"rect", 0);
  ASSERT_EQ(items.size(), 7u);
  // The first of two line_width items stays, with the shared texts, width and prefix.
  const cDef& width = items[0];
  EXPECT_EQ(width.promptText, L"Width:");
  EXPECT_EQ(width.tipText, L"Line width");
  EXPECT_EQ(width.width, 30);
  EXPECT_EQ(width.prefix, 6);
  EXPECT_EQ(width.row, 0);
  // A key without shared defaults starts at zero.
  EXPECT_EQ(items[1].width, 0);
  EXPECT_EQ(items[1].prefix, 0);
  // The row break belongs to the row it ends.
  EXPECT_EQ(items[2].row, 0);
  // The class's width and prompt replace the shared ones; the shared inner text stays and a
  // shared entry without prefix gives 4.
  const cDef& text = items[3];
  EXPECT_EQ(text.width, 50);
  EXPECT_EQ(text.promptText, L"Words:");
  EXPECT_EQ(text.innerText, L"inner");
  EXPECT_EQ(text.prefix, 4);
  EXPECT_EQ(text.row, 1);
  // The class's prefix replaces the shared one.
  EXPECT_EQ(items[4].prefix, 2);
  EXPECT_EQ(items[4].width, 40);
  // Repeated labels are kept, each with its own text.
  EXPECT_EQ(items[5].promptText, L"one");
  EXPECT_EQ(items[6].promptText, L"two");
}

TEST_F(DescriptionTest, ARowBreakAfterAHiddenLoneFillChooserIsDropped) {
  const std::vector<cDef> plain = description_.SelectItems(L"kfill", L"", 0);
  EXPECT_EQ(Keys(plain),
            (std::vector<std::wstring>{L"line_width", L"newline", L"fill_color_chooser", L"newline",
                                       L"text_content"}));
  EXPECT_EQ(plain.back().row, 2);
  const std::vector<cDef> hidden =
      description_.SelectItems(L"kfill", L"", kPropBarDescription::kHideFillColor);
  EXPECT_EQ(Keys(hidden), (std::vector<std::wstring>{L"line_width", L"newline",
                                                     L"fill_color_chooser", L"text_content"}));
  EXPECT_EQ(hidden.back().row, 1);
}

TEST_F(DescriptionTest, TheActionsTextJoinsTheItemsWithBothTexts) {
  EXPECT_EQ(description_.ActionsText(), L"_width_=Change Width;_height_=Change Height;");
}

TEST(Description, EmptyOrBrokenTextGivesNoPanel) {
  kPropBarDescription description;
  EXPECT_FALSE(description.Parse(L""));
  EXPECT_FALSE(description.Parse(L"<propbar><class>"));
  EXPECT_TRUE(description.SelectItems(L"multiple", L"", 0).empty());
}

TEST(Description, NumbersAreLeadingDecimalIntegers) {
  struct Case {
    const wchar_t* text;
    int value;
  };
  for (const Case& c : {Case{L"", 0}, Case{L"12", 12}, Case{L"-20", -20}, Case{L"7px", 7},
                        Case{L"px", 0}, Case{L"+3", 3}}) {
    EXPECT_EQ(kPropBarDescription::ReadInt(c.text), c.value) << fw::WideToUtf8(c.text);
  }
}

TEST(Description, TheShippedDescriptionHasOnlyKnownKeys) {
  const std::wstring text = ReadFixture("resources/System/propbar.xml");
  kPropBarDescription description;
  ASSERT_TRUE(description.Parse(text));
  // Every class label of the file.
  std::vector<std::wstring> labels;
  for (std::size_t at = text.find(L"<label>"); at != std::wstring::npos;
       at = text.find(L"<label>", at + 1)) {
    const std::size_t begin = at + 7;
    labels.push_back(text.substr(begin, text.find(L"</label>", begin) - begin));
  }
  ASSERT_GT(labels.size(), 10u);
  for (const std::wstring& label : labels) {
    const std::vector<cDef> items = description.SelectItems(label, L"", 0);
    EXPECT_FALSE(items.empty()) << fw::WideToUtf8(label);
    for (const cDef& item : items)
      EXPECT_TRUE(kSAEngine::IsKnownKey(item.key))
          << fw::WideToUtf8(label) << ": " << fw::WideToUtf8(item.key);
  }
  for (const wchar_t* needed : {L"multiple", L"generic", L"kcfwrap"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), needed), labels.end());
}

}  // namespace
}  // namespace attribedit_description_test
