// Tests of the shape property and flag tables: row counts, rows by id and by name, value-table
// names, display texts from the en-US string file, flag lookups and the formset-level ids.
#include "resources/StringIds.h"
#include "settings/PropertyTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/GlobalProperties.h"
#include "TestTreePaths.h"

namespace settings_property_tables_test {
namespace {

namespace fs = std::filesystem;

// The C escapes the string files use.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char c = text[++i];
    out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c);
  }
  return out;
}

// The en-US display texts of the tables, read from the resource source file.
std::map<unsigned, std::wstring> ReadPropertyStrings() {
  const fs::path file =
      fs::path(PYR_SOURCE_TREE) / "resources" / "en-US" / "strings-properties.txt";
  std::ifstream in(file);
  EXPECT_TRUE(in) << file;
  std::map<unsigned, std::wstring> strings;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    const auto textTab =
        tab == std::string::npos ? tab : line.find('\t', tab + 1);  // after the name
    EXPECT_NE(textTab, std::string::npos) << line;
    if (textTab == std::string::npos) continue;
    const unsigned id = static_cast<unsigned>(std::stoul(line.substr(0, tab)));
    EXPECT_FALSE(strings.contains(id)) << "duplicate id " << id;
    strings[id] = fw::Utf8ToWide(Unescape(line.substr(textTab + 1)));
  }
  return strings;
}

// Installs the en-US display texts as the string provider for one test.
class PropertyTablesEnglish : public ::testing::Test {
 protected:
  void SetUp() override {
    strings_ = ReadPropertyStrings();
    fw::StringTable::SetProvider([this](unsigned id) -> std::optional<std::wstring> {
      auto it = strings_.find(id);
      if (it == strings_.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override { fw::StringTable::SetProvider({}); }

  std::map<unsigned, std::wstring> strings_;
};

TEST(PropertyTables, RowCountsAndOrder) {
  ASSERT_EQ(ShapePropertyRows().size(), 169u);
  ASSERT_EQ(ShapeFlagRows().size(), 64u);
  EXPECT_EQ(ShapePropertyRows().front().id, 60);
  EXPECT_EQ(ShapePropertyRows().back().id, 117);
  EXPECT_EQ(ShapeFlagRows().front().name, L"AlignToStreet");
  EXPECT_EQ(ShapeFlagRows().back().word, 2);
}

TEST(PropertyTables, PropertyRowsById) {
  struct Case {
    std::uint16_t id;
    std::wstring_view name;
    std::wstring_view valueTable;
    unsigned stringId;
  };
  const Case cases[] = {
      {60, L"Guid", L"", ids::strings::kPropGuid},
      {57, L"SymbolId", L"", ids::strings::kPropSymbolId},
      {67, L"ComboOutData", L"ComboOutput", ids::strings::kPropDataOutput},
      {82, L"", L"SceneType", ids::strings::kPropSceneType},
      {96, L"kCfWrapFlags", L"", 0},
      {11005, L"", L"", ids::strings::kPropRowCountMax},
      {1903, L"RowPageBrkBefor", L"PgBreakBefore", ids::strings::kPropPageBreakBefore},
      {1905, L"RowHeightExpanded", L"", 0},
      {61, L"LinkEvidGuid", L"", 8177},
      {116, L"resizeHandleType", L"ResizeHandleType", ids::strings::kPropResizeHandleType},
      {117, L"stretchLimits", L"StretchLimits", ids::strings::kPropStretchLimits},
  };
  const auto rows = ShapePropertyRows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ShapePropertyRow* row = FindPropertyRow(c.id);
    ASSERT_NE(row, nullptr);
    // Rows live in the fixed table itself, never in a copy.
    EXPECT_TRUE(row >= rows.data() && row < rows.data() + rows.size());
    EXPECT_EQ(row->name, c.name);
    EXPECT_EQ(row->valueTable, c.valueTable);
    EXPECT_EQ(PropertyValueTableName(c.id), c.valueTable);
    EXPECT_EQ(row->stringId, c.stringId);
  }
  for (std::uint16_t missing : {0, 5536, 1108, 34521, 65535}) {
    EXPECT_EQ(FindPropertyRow(missing), nullptr) << missing;
    EXPECT_EQ(PropertyValueTableName(missing), L"") << missing;
  }
}

TEST(PropertyTables, PropertyIdFromName) {
  const std::pair<std::wstring_view, std::uint16_t> cases[] = {
      {L"symbolid", 57},
      {L"SYMBOLID", 57},
      {L"kcfwrapflags", 96},
      {L"RowPageBrkBefor", 1903},
      {L"RowPageBrkBefore", 0},  // the table keeps the name cut short
      {L"stretchlimits", 117},
      {L"NoSuchProperty", 0},
      {L"Symbol ID", 0},  // a display text is not a name
      {L"", 82},          // the first row without a name
  };
  for (const auto& [name, id] : cases) {
    EXPECT_EQ(PropertyIdFromName(name), id) << fw::WideToUtf8(name);
  }
}

TEST(PropertyTables, FlagRowsByName) {
  struct Case {
    std::wstring_view name;
    int word;
    std::uint32_t mask;
    unsigned stringId;
  };
  const Case cases[] = {
      {L"TextFitToRect", 5, 0x1, ids::strings::kFlagFitTextToRect},
      {L"lnsymbfillbound", 1, 0x2000000, ids::strings::kFlagUseAsFillColorBoundary},
      {L"*nomatch*", 6, 0x4, ids::strings::kFlagValueIsRequired},
      {L"canSelectComponents", 1, 0x100000, ids::strings::kFlagCanSelectComponents},
      {L"RowSupPrintTag", 14, 0x8, ids::strings::kFlagAlwaysSuppressPrintIfEmpty},
      // The first of the two rows of that name.
      {L"IgnoreItem", 1, 0x40000000, ids::strings::kFlagIgnoreInDravelinExplorerXml},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    const ShapeFlagRow* row = FindFlagRowByName(c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->word, c.word);
    EXPECT_EQ(row->mask, c.mask);
    EXPECT_EQ(row->stringId, c.stringId);
  }
  EXPECT_EQ(FindFlagRowByName(L"NoSuchFlag"), nullptr);
}

TEST_F(PropertyTablesEnglish, LookupFlagText) {
  struct Case {
    int word;
    std::uint32_t mask;
    std::wstring_view text;
  };
  const Case cases[] = {
      {2, 0x80, L"Ignore in Dravelin Explorer XML"},  // the second IgnoreItem row
      {1, 0x40000000, L"Ignore in Dravelin Explorer XML"},
      {6, 0x4, L"Value is Required"},
      {6, 0x80000, L"?"},
      {13, 0x1, L"Include Row GUID in XML"},
      {1, 0x3, L""},  // masks are matched whole, not bit by bit
      {99, 0x1, L""},
      {0, 0x0, L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupFlagText(c.word, c.mask), c.text) << c.word << " " << c.mask;
  }
  EXPECT_EQ(FindFlagRow(2, 0x80), &ShapeFlagRows()[63]);
}

TEST_F(PropertyTablesEnglish, FormsetPropertyText) {
  const std::pair<std::uint16_t, std::wstring_view> cases[] = {
      {57, L"Symbol ID"},
      {96, L"kCfWrapFlags"},  // no display string: the name
      {61, L"LinkEvidGuid"},  // its string is not in the string table
      {78, L"Form Group ID"},
      {1908, L"Row Affinity"},
      {34521, L"Formset value of: Symbol ID"},
      {34560, L"Formset value of: kCfWrapFlags"},
      {40000, L"Property ID 40000"},  // 5536 has no row
      {34464, L"Property ID 34464"},  // only ids above the base are formset-level
      {0, L"Property ID 0"},
  };
  for (const auto& [id, text] : cases) {
    EXPECT_EQ(kGlobalProperties::Qry_FormsetPropertyText(id), text) << id;
  }
}

TEST(PropertyTables, FormsetPropertyTextWithoutStrings) {
  // Before the locale library answers, texts fall back to the row names.
  const std::pair<std::uint16_t, std::wstring_view> cases[] = {
      {57, L"SymbolId"},
      {82, L"Property ID 82"},
      {34521, L"Formset value of: SymbolId"},
      {34546, L"Property ID 34546"},  // 82 has neither a string nor a name
  };
  for (const auto& [id, text] : cases) {
    EXPECT_EQ(kGlobalProperties::Qry_FormsetPropertyText(id), text) << id;
  }
  EXPECT_EQ(PropertyIdFromDisplayText(L"Symbol ID"), 0);
}

TEST_F(PropertyTablesEnglish, PropertyIdFromDisplayText) {
  const std::pair<std::wstring_view, std::uint16_t> cases[] = {
      {L"symbol id", 57},
      {L"SYMBOL ID", 57},
      {L"Page Break Before", 11003},  // ahead of row 1903 with the same text
      {L"Row Count Max (blank = no max)", 11005},
      {L"Custom Image Tag", 1325},  // string 8119 comes before 8118 in the table
      {L"Item name - Latitude ", 1315},
      {L"Item name - Latitude", 0},
      {L"SymbolId", 0},  // a name is not a display text
      {L"", 96},         // the first row whose text does not load
  };
  for (const auto& [text, id] : cases) {
    EXPECT_EQ(PropertyIdFromDisplayText(text), id) << fw::WideToUtf8(text);
  }
}

// Every display string the tables name is in the en-US file, and the file holds no others.
TEST(PropertyTables, StringFileMatchesTables) {
  const auto strings = ReadPropertyStrings();
  std::set<unsigned> used;
  for (const auto& row : ShapePropertyRows()) {
    if (row.stringId != 0 && row.stringId != 8177) used.insert(row.stringId);
  }
  for (const auto& row : ShapeFlagRows()) used.insert(row.stringId);
  for (unsigned id : used) {
    auto it = strings.find(id);
    EXPECT_TRUE(it != strings.end() && !it->second.empty()) << "missing string " << id;
  }
  for (const auto& [id, text] : strings) {
    EXPECT_TRUE(used.contains(id)) << "string " << id << " belongs to no row";
  }
}

}  // namespace
}  // namespace settings_property_tables_test
