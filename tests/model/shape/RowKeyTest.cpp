// The dotted row key: parsing, comparisons and the renumbering after a row change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/shape/RowKey.h"

namespace {

TEST(RowKey, ParseAndText) {
  const struct {
    const wchar_t* text;
    std::vector<std::int32_t> indexes;
    const wchar_t* back;
  } cases[] = {
      {L"1.2.3", {1, 2, 3}, L"1.2.3"},
      {L"", {}, L""},
      {L"7", {7}, L"7"},
      {L"1..2.", {1, 2}, L"1.2"},
      {L" 4.x", {4, 0}, L"4.0"},
      {L"-1.10", {-1, 10}, L"-1.10"},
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
  EXPECT_FALSE(key == CRowKey(L"5.6.0"));
}

TEST(RowKey, ComparesWithItsTextForm) {
  struct Case {
    const wchar_t* key;
    const wchar_t* text;
    bool equal;
  };
  const Case cases[] = {{L"1.2", L"1.2", true},  {L"1.2", L"1.2.0", false},
                        {L"1.2", L"1..2", true}, {L"1.2.3", L"1.2", false},
                        {L"", L"", true},        {L"7", L"8", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CRowKey(c.key) == std::wstring_view(c.text), c.equal) << c.key << " / " << c.text;
  }
}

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
  };
  for (const auto& c : cases) {
    const CRowKey t(c.t);
    const CRowKey k(c.k);
    EXPECT_EQ(CRowKey::ComparePrefix(t, k), c.prefix) << c.t << L" " << c.k;
    EXPECT_EQ(CRowKey::Relation(t, k), c.relation) << c.t << L" " << c.k;
  }
}

TEST(RowKey, ApplyRowChange) {
  const struct {
    int kind;
    const wchar_t* t;
    const wchar_t* k;
    bool changed;
    const wchar_t* after;
  } cases[] = {
      {3, L"1.2", L"1.3", true, L"1.2"},  {3, L"1.2", L"1.3.4", true, L"1.2.4"},
      {3, L"1.2", L"1.2", false, L"1.2"}, {3, L"1.2", L"1", false, L"1"},
      {5, L"1.2", L"1.2", true, L"1.3"},  {5, L"1.2", L"1.2.7", true, L"1.3.7"},
      {5, L"1.2", L"1.1", false, L"1.1"}, {5, L"2", L"3.1", true, L"4.1"},
      {5, L"1.2", L"1.4", true, L"1.5"},  {6, L"1.2", L"1.3", false, L"1.3"},
      {5, L"", L"1", false, L"1"},        {3, L"1.2", L"2.3", false, L"2.3"},
  };
  for (const auto& c : cases) {
    CRowKey k(c.k);
    EXPECT_EQ(CRowKey::ApplyRowChange(k, c.kind, CRowKey(c.t)), c.changed)
        << c.kind << L" " << c.t << L" " << c.k;
    EXPECT_EQ(k.ToString(), c.after) << c.kind << L" " << c.t << L" " << c.k;
  }
}

}  // namespace
