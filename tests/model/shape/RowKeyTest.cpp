// The dotted row key: parsing, comparisons and the renumbering after a row change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/shape/RowKey.h"

namespace model_shape_row_key_test {
namespace {

// Tables of dotted texts are turned into keys, and the resulting indexes, texts and codes are
// checked against expected values. A key is a list of signed 32-bit indexes, outermost level
// first; parsing fills the list and ToString writes it back in a normal form. The comparisons and
// the row shift work on these levels, so the later tables depend on the parsing checked first.
TEST(RowKey, ParseAndText) {
  // A piece counts as its leading number after an optional space and sign, and as 0 when it has no
  // digits. L"+5. -6.7b.8" therefore gives 5, -6, 7, 8, and a number too large is held at
  // 2147483647. The empty text gives no level, while L"." gives two zeros.
  const struct {
    const wchar_t* text;
    std::vector<std::int32_t> indexes;
    const wchar_t* back;
  } cases[] = {
      {L"1.2.3", {1, 2, 3}, L"1.2.3"},
      {L"", {}, L""},
      {L"7", {7}, L"7"},
      {L"-1.2", {-1, 2}, L"-1.2"},
      // Every piece counts, empty ones too.
      {L"1..3", {1, 0, 3}, L"1.0.3"},
      {L"1.", {1, 0}, L"1.0"},
      {L".", {0, 0}, L"0.0"},
      {L"x", {0}, L"0"},
      {L" 4.x", {4, 0}, L"4.0"},
      {L"+5. -6.7b.8", {5, -6, 7, 8}, L"5.-6.7.8"},
      {L"-1.10", {-1, 10}, L"-1.10"},
      {L"99999999999", {2147483647}, L"2147483647"},
  };
  for (const auto& c : cases) {
    const CRowKey key(c.text);
    EXPECT_EQ(key.Indexes(), c.indexes) << c.text;
    EXPECT_EQ(key.ToString(), c.back) << c.text;
  }
}

TEST(RowKey, ReparseAssignAndCompare) {
  CRowKey key(L"1.2");
  key.Parse(L"3");
  EXPECT_EQ(key, CRowKey(L"3"));
  CRowKey other(L"5.6");
  key = other;
  EXPECT_EQ(key.ToString(), L"5.6");
  // A trailing zero is a level of its own, so these keys differ in depth.
  EXPECT_FALSE(key == CRowKey(L"5.6.0"));
}

TEST(RowKey, ComparesWithItsTextForm) {
  struct Case {
    const wchar_t* key;
    const wchar_t* text;
    bool equal;
  };
  const Case cases[] = {{L"1.2", L"1.2", true},   {L"1.2", L"1.2.0", false},
                        {L"1.2", L"1..2", false}, {L"1.2.3", L"1.2", false},
                        {L"", L"", true},         {L"7", L"8", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CRowKey(c.key) == std::wstring_view(c.text), c.equal) << c.key << " / " << c.text;
  }
}

// The prefix is 2 when the levels both keys have are equal, otherwise 1 or 3 as t is lower or
// higher at the first difference. The relation is 2 for equal keys, 4 for t under k, 5 for k under
// t, 3 for siblings, 6 for k under a sibling of t and 1 for the rest. L"1.2" with L"1.3.1" gives
// 1, as 2 < 3, and 6, as 1.3 is the sibling.
struct PairCase {
  const wchar_t* t;
  const wchar_t* k;
  int prefix;
  int relation;
};

TEST(RowKey, ComparePrefixAndRelation) {
  const PairCase cases[] = {
      {L"1.2", L"1.2", 2, 2},   {L"1.2.3", L"1.2", 2, 4}, {L"1.2", L"1.2.3", 2, 5},
      {L"1.2", L"1.3", 1, 3},   {L"1.4", L"1.3", 3, 3},   {L"1.2", L"1.3.1", 1, 6},
      {L"1.2", L"2.3.1", 1, 1}, {L"1.2.3", L"1.3", 1, 1}, {L"", L"1", 2, 5},
      {L"2.1", L"1.5.6", 3, 1}, {L"2", L"3.1", 1, 6},     {L"1.2", L"", 2, 4},
      {L"1", L"2", 1, 3},       {L"1.2.1", L"1.2", 2, 4}, {L"1.2", L"1.2.7", 2, 5},
      {L"1.3.1", L"1.2", 3, 1}, {L"2.1", L"1.1", 3, 1},   {L"", L"1.2", 2, 5},
      {L"", L"", 2, 2},
  };
  for (const auto& c : cases) {
    const CRowKey t(c.t);
    const CRowKey k(c.k);
    EXPECT_EQ(CRowKey::ComparePrefix(t, k), c.prefix) << c.t << L" " << c.k;
    EXPECT_EQ(CRowKey::Relation(t, k), c.relation) << c.t << L" " << c.k;
  }
}

TEST(RowKey, ShiftForRowChange) {
  // The index at the changed key's last level is the one that moves, provided the levels before it
  // match. Kind 5 adds 1 from the changed index upward, kind 3 subtracts 1 above it. At 2147483647
  // adding would overflow, so the key stays and the answer is false.
  const struct {
    int kind;
    const wchar_t* changed;
    const wchar_t* key;
    bool shifted;
    const wchar_t* after;
  } cases[] = {
      // Inserted at 1.2: the row itself, the rows under it and its later siblings move down.
      {5, L"1.2", L"1.2", true, L"1.3"},
      {5, L"1.2", L"1.2.4", true, L"1.3.4"},
      {5, L"1.2", L"1.5", true, L"1.6"},
      {5, L"1.2", L"1.5.1", true, L"1.6.1"},
      {5, L"1.2", L"1.1", false, L"1.1"},
      {5, L"1.2", L"1.1.9", false, L"1.1.9"},
      {5, L"1.2", L"2", false, L"2"},
      {5, L"1.2", L"0.4", false, L"0.4"},
      {5, L"1.2", L"1", false, L"1"},
      {5, L"2", L"3.1", true, L"4.1"},
      // Removed at 1.2: later siblings and the rows under them move up.
      {3, L"1.2", L"1.3", true, L"1.2"},
      {3, L"1.2", L"1.3.1", true, L"1.2.1"},
      {3, L"1.2", L"1.2", false, L"1.2"},
      {3, L"1.2", L"1.2.5", false, L"1.2.5"},
      {3, L"1.2", L"1.1", false, L"1.1"},
      {3, L"1.2", L"1", false, L"1"},
      {3, L"1.2", L"2.3", false, L"2.3"},
      // Other kinds, empty keys and the ends of the int range change nothing.
      {6, L"1.2", L"1.3", false, L"1.3"},
      {4, L"1.2", L"1.2", false, L"1.2"},
      {5, L"", L"1", false, L"1"},
      {5, L"1", L"", false, L""},
      {3, L"", L"", false, L""},
      {5, L"1.2", L"1.2147483647", false, L"1.2147483647"},
      {3, L"1.-2147483648", L"1.-2147483647", true, L"1.-2147483648"},
  };
  for (const auto& c : cases) {
    CRowKey key(c.key);
    EXPECT_EQ(key.ShiftForRowChange(c.kind, CRowKey(c.changed)), c.shifted)
        << c.kind << L" " << c.changed << L" " << c.key;
    EXPECT_EQ(key.ToString(), c.after) << c.kind << L" " << c.changed << L" " << c.key;
  }
}

TEST(RowKey, ParentAndSetAt) {
  const struct {
    const wchar_t* key;
    const wchar_t* parent;
  } parents[] = {{L"1.2.3", L"1.2"}, {L"4", L""}, {L"", L""}, {L"1..3", L"1.0"}};
  for (const auto& c : parents) {
    const CRowKey key(c.key);
    EXPECT_EQ(key.Parent().ToString(), c.parent) << c.key;
    EXPECT_EQ(key.ToString(), CRowKey(c.key).ToString()) << "the key itself stays";
  }

  // An index outside the existing levels changes nothing and adds no level. That includes -1,
  // which is not the same as kLastLevel.
  const struct {
    const wchar_t* key;
    int index;
    const wchar_t* after;
  } sets[] = {
      {L"4.5", CRowKey::kLastLevel, L"4.9"},
      {L"4.5", 0, L"9.5"},
      {L"4.5", 1, L"4.9"},
      {L"4.5", 2, L"4.5"},
      {L"4.5", 5, L"4.5"},
      {L"4.5", -1, L"4.5"},
      {L"", CRowKey::kLastLevel, L""},
      {L"", 0, L""},
  };
  for (const auto& c : sets) {
    CRowKey key(c.key);
    key.SetAt(c.index, 9);
    EXPECT_EQ(key.ToString(), c.after) << c.key << L" at " << c.index;
  }
}

}  // namespace
}  // namespace model_shape_row_key_test
