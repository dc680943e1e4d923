// Tests of the named tables: their rows, the palette, lookups, the form label fallback, the
// localised name refresh, copies that outlive a refresh, and the English string file.
#include "resources/StringIds.h"
#include "settings/NamedTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "TestTreePaths.h"

namespace settings_named_tables_test {
namespace {

// Collects the names of all three tables under their string ids. Ids must not repeat between
// tables, since a later row would overwrite the earlier name.
std::map<unsigned, std::wstring> CurrentNames() {
  std::map<unsigned, std::wstring> names;
  for (const auto& row : NamedColors()) names[row.stringId] = row.name;
  for (const auto& row : NamedFills()) names[row.stringId] = row.name;
  for (const auto& row : NamedLineStyles()) names[row.stringId] = row.name;
  return names;
}

// Puts the English names back after a test that localises them.
class NamedTablesRefresh : public ::testing::Test {
 protected:
  // The tables are shared by the whole process, so localised names left in place would break the
  // tests that expect English ones. Every id asked for is a row's own, so at() finds it.
  void TearDown() override {
    RefreshNamedTableNames([this](unsigned id) { return english_.at(id); });
  }

  // Filled when the fixture is built, before the test body can refresh anything. It holds English
  // only as long as earlier tests have put their names back.
  std::map<unsigned, std::wstring> english_ = CurrentNames();
};

TEST(NamedColors, RowsAgreeWithTheirRedGreenBlue) {
  struct Rgb {
    const wchar_t* name;
    int red, green, blue;
  };
  // The 37 palette rows in order, as red, green and blue.
  const Rgb palette[] = {
      {L"White", 255, 255, 255},
      {L"Off White", 255, 251, 240},
      {L"Very Light Gray", 240, 240, 240},
      {L"Light Gray", 192, 192, 192},
      {L"Med Gray", 160, 160, 164},
      {L"Dark Gray", 128, 128, 128},
      {L"Very Dark Gray", 51, 51, 51},
      {L"Black", 0, 0, 0},
      {L"Blue", 0, 0, 255},
      {L"Dark Blue", 0, 0, 128},
      {L"Navy Blue", 51, 0, 102},
      {L"Light Blue", 166, 202, 240},
      {L"Blue Gray", 102, 153, 255},
      {L"Cyan", 0, 255, 255},
      {L"Dark Cyan", 0, 128, 128},
      {L"Green", 0, 255, 0},
      {L"Dark Green", 0, 128, 0},
      {L"Forest Green", 0, 102, 51},
      {L"Pale Green", 192, 220, 192},
      {L"Red", 255, 0, 0},
      {L"Flame", 255, 51, 0},
      {L"Dark Red", 128, 0, 0},
      {L"Purple", 128, 0, 128},
      {L"Violet", 102, 0, 153},
      {L"Magenta", 255, 0, 255},
      {L"Light Pink", 255, 153, 204},
      {L"Dark Magenta", 153, 0, 51},
      {L"Dark Brown", 102, 51, 0},
      {L"Light Brown", 153, 102, 51},
      {L"Dark Tan", 204, 153, 51},
      {L"Tan", 255, 204, 102},
      {L"Light Tan", 255, 239, 209},
      {L"Cream", 255, 255, 153},
      {L"Yellow", 255, 255, 0},
      {L"Gold", 255, 204, 0},
      {L"Orange", 255, 159, 0},
      {L"Olive", 128, 128, 0},
  };
  const auto colors = NamedColors();
  // The 37 palette rows are followed by Transparent and None. The assertion stops the test before
  // the loop could index past a shorter table.
  ASSERT_EQ(colors.size(), 39u);
  for (std::size_t i = 0; i < std::size(palette); ++i) {
    const auto& p = palette[i];
    EXPECT_EQ(colors[i].name, p.name) << i;
    // Red is in the lowest byte, then green, then blue. Light Blue, 166, 202, 240 or A6, CA, F0 in
    // hex, becomes 0x00F0CAA6.
    EXPECT_EQ(colors[i].color, static_cast<std::uint32_t>(p.red | p.green << 8 | p.blue << 16))
        << p.name;
  }
}

TEST(NamedColors, SampleRowsWithTheirStringNumbers) {
  struct Case {
    std::size_t row;  // 1-based
    const wchar_t* name;
    std::uint32_t color;
    std::uint32_t stringId;
  };
  // Transparent and None have bits set above the lowest 24, so neither can equal a colour made
  // from red, green and blue.
  const Case cases[] = {
      {1, L"White", 0x00FFFFFF, ids::strings::kColorWhite},
      {3, L"Very Light Gray", 0x00F0F0F0, ids::strings::kColorVeryLightGray},
      {4, L"Light Gray", 0x00C0C0C0, ids::strings::kColorLightGray},
      {8, L"Black", 0x00000000, ids::strings::kColorBlack},
      {20, L"Red", 0x000000FF, ids::strings::kColorRed},
      {31, L"Tan", 0x0066CCFF, ids::strings::kColorTan},
      {32, L"Light Tan", 0x00D1EFFF, ids::strings::kColorLightTan},
      {33, L"Cream", 0x0099FFFF, ids::strings::kColorCream},
      {37, L"Olive", 0x00008080, ids::strings::kColorOlive},
      {38, L"Transparent", 0xFFFFFFFF, ids::strings::kColorTransparent},
      {39, L"None", 0x01000000, ids::strings::kColorNone},
  };
  const auto colors = NamedColors();
  ASSERT_EQ(colors.size(), 39u);
  for (const auto& c : cases) {
    EXPECT_EQ(colors[c.row - 1].name, c.name) << c.row;
    EXPECT_EQ(colors[c.row - 1].color, c.color) << c.row;
    EXPECT_EQ(colors[c.row - 1].stringId, c.stringId) << c.row;
  }
  std::set<std::uint32_t> ids;
  for (const auto& row : colors) ids.insert(row.stringId);
  // 39 different ids from 5750 to 5788 fill the range exactly, as 5788 - 5750 + 1 = 39. The three
  // checks together rule out both gaps and duplicates.
  EXPECT_EQ(ids.size(), 39u);
  EXPECT_EQ(*ids.begin(), 5750u);
  EXPECT_EQ(*ids.rbegin(), 5788u);
}

TEST(NamedColors, PaletteHoldsTheRowsBeforeTransparent) {
  const auto palette = NamedPaletteColors();
  // The two special rows are left out because their values are not red, green and blue mixtures;
  // the list therefore ends with Olive.
  ASSERT_EQ(palette.size(), 37u);
  EXPECT_EQ(palette.front(), 0x00FFFFFFu);
  EXPECT_EQ(palette.back(), 0x00008080u);
}

TEST(NamedColors, Lookups) {
  struct Case {
    std::uint32_t color;
    const wchar_t* name;
  };
  const Case cases[] = {
      {0x00FFFFFF, L"White"},     {0x00F0CAA6, L"Light Blue"},
      {0x0000CCFF, L"Gold"},      {kNamedColorTransparent, L"Transparent"},
      {kNamedColorNone, L"None"},
  };
  for (const auto& c : cases) {
    const auto byValue = FindNamedColor(c.color);
    ASSERT_TRUE(byValue.has_value()) << c.name;
    EXPECT_EQ(byValue->name, c.name);
    const auto byName = FindNamedColor(std::wstring_view(c.name));
    ASSERT_TRUE(byName.has_value()) << c.name;
    EXPECT_EQ(byName->color, c.color) << c.name;
  }
  // A colour without a row gives no result; the nearest one is not substituted. Name lookup is
  // just as strict, so "white" does not find "White".
  EXPECT_FALSE(FindNamedColor(0x00123456u).has_value());
  EXPECT_FALSE(FindNamedColor(std::wstring_view(L"white")).has_value());
  EXPECT_FALSE(FindNamedColor(std::wstring_view(L"")).has_value());
}

TEST(NamedFills, RowsAndLookups) {
  const auto fills = NamedFills();
  ASSERT_EQ(fills.size(), 16u);
  struct Case {
    std::size_t row;  // 1-based
    const wchar_t* name;
    std::uint16_t code;
    std::uint32_t stringId;
  };
  // Codes do not follow the row order: row 6 has 112 and row 7 has 103. A row position therefore
  // cannot stand in for a code.
  const Case cases[] = {
      {1, L"Solid", 1, ids::strings::kFillSolid},
      {2, L"Blend Border to Border", 5, ids::strings::kFillBlendBorderToBorder},
      {5, L"Blend Borders to Focus Point", 21, ids::strings::kFillBlendBordersToFocusPoint},
      {6, L"5 %", 112, ids::strings::kFill5Percent},
      {7, L"10 %", 103, ids::strings::kFill10Percent},
      {14, L"Light Dwn Diagonal", 119, ids::strings::kFillLightDwnDiagonal},
      {16, L"Dark Horizontal", 117, ids::strings::kFillDarkHorizontal},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fills[c.row - 1].name, c.name) << c.row;
    EXPECT_EQ(fills[c.row - 1].code, c.code) << c.row;
    EXPECT_EQ(fills[c.row - 1].stringId, c.stringId) << c.row;
    const auto byCode = FindNamedFill(c.code);
    ASSERT_TRUE(byCode.has_value()) << c.row;
    EXPECT_EQ(byCode->name, c.name);
    const auto byName = FindNamedFill(std::wstring_view(c.name));
    ASSERT_TRUE(byName.has_value()) << c.row;
    EXPECT_EQ(byName->code, c.code);
  }
  std::set<std::uint16_t> codes;
  for (const auto& row : fills) codes.insert(row.code);
  // With no code used twice, a lookup by code can match one row at most.
  EXPECT_EQ(codes.size(), 16u);
  EXPECT_FALSE(FindNamedFill(std::uint16_t{2}).has_value());
  EXPECT_FALSE(FindNamedFill(std::wstring_view(L"solid")).has_value());
}

TEST(NamedLineStyles, RowsAndLookups) {
  // "Solid" is also the name of a fill, which is harmless because each table has its own lookup
  // and its own string ids.
  const wchar_t* const names[] = {L"Solid", L"Dash", L"Dot", L"Dash-Dot", L"Dash-Dot-Dot"};
  const auto lines = NamedLineStyles();
  ASSERT_EQ(lines.size(), 5u);
  // The counter has the type of a pen style, so it can be passed straight to the lookup by style.
  // Styles run from 0 to 4 in row order, which makes 5 below the first unknown one.
  for (std::uint16_t i = 0; i < 5; ++i) {
    EXPECT_EQ(lines[i].name, names[i]);
    EXPECT_EQ(lines[i].penStyle, i);
    EXPECT_EQ(lines[i].stringId, 6050u + i);
    const auto byStyle = FindNamedLineStyle(i);
    ASSERT_TRUE(byStyle.has_value());
    EXPECT_EQ(byStyle->name, names[i]);
    EXPECT_EQ(FindNamedLineStyle(std::wstring_view(names[i]))->penStyle, i);
  }
  EXPECT_FALSE(FindNamedLineStyle(std::uint16_t{5}).has_value());
}

TEST(SystemFormLabels, DefaultCaptionIgnoresLetterCase) {
  struct Case {
    const wchar_t* key;
    const wchar_t* caption;
  };
  // The whole key has to match. NARRATIVE is too short and NARRATIVE_HEADING_OVERFLOW too long,
  // and like the empty key they give an empty caption instead of an error.
  const Case cases[] = {
      {L"narrative_heading", L"Narrative:"},
      {L"CASE_NUMBER", L"Case Number:"},
      {L"Date_Full", L"Date:"},
      {L"location", L"Location:"},
      {L"DIAGRAM_DESCRIPTION", L"Description:"},
      {L"NARRATIVE_HEADING_OVERFLOW", L""},
      {L"NARRATIVE", L""},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemFormLabelDefault(c.key), c.caption) << c.key;

  const auto labels = SystemFormLabelDefaults();
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels.front().key, L"CASE_NUMBER");
  EXPECT_EQ(labels.back().key, L"DIAGRAM_DESCRIPTION");
}

TEST_F(NamedTablesRefresh, LocalisedTextsReplaceDifferingNames) {
  const std::map<unsigned, std::wstring> german = {
      {ids::strings::kColorTan, L"Hellbraun"},
      {ids::strings::kColorWhite, L"Wei\u00df"},
      {ids::strings::kColorBlack, L"BLACK"},  // letter case counts
      {ids::strings::kFillSolid, L"Voll"},
      {ids::strings::kDashDashDotDot, L"Strich-Punkt-Punkt"},
  };
  // Records each id in the order of the calls, for the comparison at the end of the test.
  std::vector<unsigned> asked;
  RefreshNamedTableNames([&](unsigned id) {
    asked.push_back(id);
    const auto it = german.find(id);
    return it == german.end() ? std::wstring() : it->second;  // empty: keep the name
  });

  // Fetched after the refresh on purpose, since rows obtained earlier would still carry the old
  // names.
  const auto colors = NamedColors();
  // Index 30 is row 31, Tan. Only the name is replaced; its colour value and string id stay as
  // they were.
  EXPECT_EQ(colors[30].name, L"Hellbraun");
  EXPECT_EQ(colors[30].color, 0x0066CCFFu);
  EXPECT_EQ(colors[0].name, L"Wei\u00df");
  EXPECT_EQ(colors[7].name, L"BLACK");
  EXPECT_EQ(colors[1].name, L"Off White");
  EXPECT_EQ(FindNamedColor(0x0066CCFFu)->name, L"Hellbraun");
  // Lookup by name follows the current texts, so the English name stops working after a refresh.
  // The colour value is the key that stays valid in every language.
  EXPECT_FALSE(FindNamedColor(std::wstring_view(L"Tan")).has_value());
  EXPECT_EQ(NamedFills()[0].name, L"Voll");
  EXPECT_EQ(NamedFills()[1].name, L"Blend Border to Border");
  EXPECT_EQ(NamedLineStyles()[4].name, L"Strich-Punkt-Punkt");
  EXPECT_EQ(NamedLineStyles()[0].name, L"Solid");

  // Every row's number is asked for once, colours, fills, then lines, each in table order.
  std::vector<unsigned> expected;
  for (const auto& row : colors) expected.push_back(row.stringId);
  for (const auto& row : NamedFills()) expected.push_back(row.stringId);
  for (const auto& row : NamedLineStyles()) expected.push_back(row.stringId);
  EXPECT_EQ(asked, expected);
}

TEST_F(NamedTablesRefresh, RowsHandedOutKeepTheirNamesAcrossARefresh) {
  const auto tan = FindNamedColor(0x0066CCFFu);
  // One row from a lookup and one whole table are held across the refresh, so both ways of handing
  // out rows are covered.
  const auto colors = NamedColors();
  RefreshNamedTableNames(
      [](unsigned id) { return id == ids::strings::kColorTan ? L"Hellbraun" : L""; });
  ASSERT_TRUE(tan.has_value());
  EXPECT_EQ(tan->name, L"Tan");
  EXPECT_EQ(colors[30].name, L"Tan");
  // A new lookup sees the new text, which proves that the refresh took place and that the held
  // rows are copies.
  EXPECT_EQ(FindNamedColor(0x0066CCFFu)->name, L"Hellbraun");
}

TEST(NamedTablesRefreshWithoutLoader, ChangesNothing) {
  const auto before = CurrentNames();
  // An empty loader must be noticed before it is called, because calling an empty std::function
  // throws. The names stay, so this test needs no fixture to restore them.
  RefreshNamedTableNames({});
  EXPECT_EQ(CurrentNames(), before);
}

// Texts with C escapes ("\\t", "\\n", "\\\\", "\\\"") as the string files hold them.
std::wstring Unescape(const std::string& text) {
  // Works on the UTF-8 bytes and converts once at the end. That is sound because the byte of a
  // backslash never occurs inside a multi-byte character.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is copied as it is, which also keeps
    // the read of the next character inside the text.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    // After a backslash, t and n become tab and line feed, and any other character stands for
    // itself. That one rule covers the escaped backslash and quote.
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return fw::Utf8ToWide(out);
}

TEST(NamedTablesStringFile, EnglishTextsEqualTheTableNames) {
  const auto path =
      std::filesystem::path(PYR_SOURCE_TREE) / "resources" / "en-US" / "strings-tables.txt";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::map<unsigned, std::wstring> file;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // A line is id, tab, name, tab, text. With no tab at all, npos + 1 wraps to 0, the second
    // search fails as well, and the assertion below reports the line.
    const auto tab = line.find('\t');
    const auto textTab = line.find('\t', tab + 1);  // after the id and the name
    ASSERT_NE(textTab, std::string::npos) << line;
    // emplace keeps the first text and returns false for an id already present, so a repeated id
    // fails here instead of silently replacing a text.
    EXPECT_TRUE(
        file.emplace(std::stoul(line.substr(0, tab)), Unescape(line.substr(textTab + 1))).second)
        << "duplicate id: " << line;
  }
  // The check runs from the tables to the file only, so the file may hold further strings. It
  // compares against the current names, which must be the English ones at this point.
  for (const auto& [id, name] : CurrentNames()) {
    // Tested before the subscript below, which would otherwise insert an empty text for a missing
    // id.
    ASSERT_TRUE(file.count(id)) << id;
    EXPECT_EQ(file[id], name) << id;
  }
  // This string belongs to none of the tables, so the loop above does not reach it. If it were
  // missing, the subscript would give an empty text and the comparison would fail.
  EXPECT_EQ(file[ids::strings::kEditTableXmlError],
            L"An error occurred loading a dynamic business rules edit table from XML.");
}

}  // namespace
}  // namespace settings_named_tables_test
