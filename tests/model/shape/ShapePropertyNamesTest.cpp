// The property name table and the legacy attribute keys: order, ids, names, system tables,
// display strings, and lookups that walk only the shape entries and stop at the first match.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/shape/LegacyAttributeFlags.h"
#include "model/shape/ShapePropertyNames.h"
#include "resources/StringIds.h"

namespace model_shape_shape_property_names_test {
namespace {

// The table is 20 leading entries followed by 169 shape entries, 189 in all. ShapeEntries() is
// that tail, so an entry added to either part moves the counts and offsets checked here.
TEST(ShapePropertyNames, LayoutOfTheTable) {
  const auto all = ShapePropertyNames::All();
  ASSERT_EQ(all.size(), 189u);
  // The leading ids are the odd numbers in order: index 0 has id 1 and index 19 has id 39.
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(all[i].id, 2 * i + 1) << i;
  const auto shapes = ShapePropertyNames::ShapeEntries();
  ASSERT_EQ(shapes.size(), 169u);
  for (std::size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(all[20 + i].id, shapes[i].id) << i;
  // A set drops repeats, so 169 distinct values prove that no two shape entries share an id. An id
  // may still occur in both parts of the table.
  std::set<std::uint16_t> ids;
  for (const auto& entry : shapes) ids.insert(entry.id);
  EXPECT_EQ(ids.size(), 169u);
}

TEST(ShapePropertyNames, SpotChecksInTableOrder) {
  const struct {
    std::size_t index;
    std::uint16_t id;
    const wchar_t* name;
    const wchar_t* systemTable;
    std::uint32_t displayId;
  } cases[] = {
      {0, 60, L"Guid", L"", ids::strings::kPropGuid},
      {1, 32, L"Source", L"", ids::strings::kPropSource},
      {12, 1, L"Cmd", L"", ids::strings::kPropCommand},
      {67, 69, L"ComboValueText", L"", ids::strings::kPropTextValue},
      {68, 82, L"", L"SceneType", ids::strings::kPropSceneType},
      {75, 96, L"kCfWrapFlags", L"", 0},
      {77, 11005, L"", L"", ids::strings::kPropRowCountMax},
      {78, 11003, L"", L"PgBreakBefore", ids::strings::kPropPageBreakBefore},
      {150, 1902, L"RowOccursMax", L"", ids::strings::kPropRowCountMax},
      {151, 1903, L"RowPageBrkBefor", L"PgBreakBefore", ids::strings::kPropPageBreakBefore},
      {155, 1905, L"RowHeightExpanded", L"", 0},
      {157, 508, L"", L"", ids::strings::kPropRowKey},
      {166, 1122, L"", L"LatentData", ids::strings::kPropLatentData},
      {168, 117, L"stretchLimits", L"StretchLimits", ids::strings::kPropStretchLimits},
  };
  const auto shapes = ShapePropertyNames::ShapeEntries();
  for (const auto& c : cases) {
    // The index counts within the shape entries, so index 0 here is all[20] in the full table.
    const auto& entry = shapes[c.index];
    EXPECT_EQ(entry.id, c.id) << c.index;
    EXPECT_EQ(entry.name, c.name) << c.index;
    EXPECT_EQ(entry.valueTable, c.systemTable) << c.index;
    EXPECT_EQ(entry.stringId, c.displayId) << c.index;
  }
  // The count over the whole tail catches a system table gained or lost on a row that has no spot
  // check above.
  std::size_t withTable = 0;
  for (const auto& entry : shapes) withTable += entry.valueTable.empty() ? 0 : 1;
  EXPECT_EQ(withTable, 25u);
}

TEST(ShapePropertyNames, LookupsWalkTheShapeEntriesOnly) {
  // Id 17 is also a document-level id; the shape entry answers.
  const ShapePropertyName* name = ShapePropertyNames::FindById(17);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->name, L"Name");
  EXPECT_EQ(name->stringId, 8026u);
  EXPECT_EQ(ShapePropertyNames::FindById(506), nullptr);
  // 34972 is the shadow id of 508, as the last check shows. It is computed by ShadowId and has no
  // row of its own.
  EXPECT_EQ(ShapePropertyNames::FindById(34972), nullptr);

  const ShapePropertyName* guid = ShapePropertyNames::FindByName(L"GUID");
  ASSERT_NE(guid, nullptr);
  EXPECT_EQ(guid->id, 60);
  // Case is ignored, but the spelling must be the table's own: the name without the final e is
  // found, the one with it is not.
  const ShapePropertyName* row = ShapePropertyNames::FindByName(L"rowpagebrkbefor");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->id, 1903);
  EXPECT_EQ(ShapePropertyNames::FindByName(L"RowPageBrkBefore"), nullptr);
  // Several entries have an empty name, the one with id 82 for example, and an empty search text
  // must not match them.
  EXPECT_EQ(ShapePropertyNames::FindByName(L""), nullptr);
  EXPECT_EQ(ShapePropertyNames::FindByName(L"FsMasterFile"), nullptr);
  EXPECT_EQ(ShapePropertyNames::ShadowId(508), 34972);
}

TEST(LegacyAttributeFlags, TableAndKeyLookup) {
  const auto all = LegacyAttributeFlags::All();
  ASSERT_EQ(all.size(), 23u);
  EXPECT_EQ(all.front().key, L"AlignToStreet");
  EXPECT_EQ(all.back().key, L"LWOverride");
  EXPECT_EQ(all.back().word, 3);

  // The value is the text that sets the bit, and it is not always a plain yes: rotate is paired
  // with false, so Rotate=false sets 0x10 and Rotate=true does not.
  const struct {
    const wchar_t* key;
    const wchar_t* value;
    int word;
    std::uint32_t mask;
  } cases[] = {
      {L"ipfc", L"1", 1, 0x1},      {L"rotate", L"false", 1, 0x10},
      {L"PAINT", L"top", 1, 0x800}, {L"TxtFitV", L"1", 5, 0x2},
      {L"JctStop", L"1", 11, 0x2},  {L"TextCalcPending", L"true", 2, 0x1},
  };
  for (const auto& c : cases) {
    const LegacyAttributeFlag* flag = LegacyAttributeFlags::FindByKey(c.key);
    ASSERT_NE(flag, nullptr) << c.key;
    EXPECT_EQ(flag->value, c.value);
    EXPECT_EQ(flag->word, c.word);
    EXPECT_EQ(flag->mask, c.mask);
  }
  // A blank inside the key is significant, so this does not match AlignToStreet.
  EXPECT_EQ(LegacyAttributeFlags::FindByKey(L"align ToStreet"), nullptr);
}

}  // namespace
}  // namespace model_shape_shape_property_names_test
