// The lookups of a row output run: rows by key and position, child rows and the rows under a key
// in list order, shapes by key, and the output page's rows found as they are appended.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormRowOutputIndex.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"

#include "FormItemFixture.h"

namespace model_drawing_form_row_output_index_test {
namespace {

using Texts = std::vector<std::wstring>;

// Checks the lookups of a row output index against a page with an entry layer and an output layer.
// Tests put shapes on a layer, hand raw pointers to them to the index in separate lists for rows,
// items, entries and lines, and compare the answers by pointer, by position or by name.
// FindOutputRow is different: it takes a layer and looks at that layer's shapes at the time of the
// call.
class FormRowOutputIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
    entry_ = page_.AddLayer(L"Form Entry");
    output_ = page_.AddLayer(L"Output");
  }

  // The name is built from the key, so a list of names shows which rows came back: key 1.2 gives
  // "row 1.2".
  kShape* AddRow(kLayer& layer, const std::wstring& key) {
    kShape* row = Add(layer, Row(key, 0));
    row->SetProperty(kShape::kPropName, L"row " + key);
    return row;
  }
  kShape* AddItem(const std::wstring& name, const std::wstring& key) {
    return Add(*entry_, Named(name, {{kShape::kPropRowKey, key}}));
  }

  kDrawing page_;
  kLayer* entry_ = nullptr;
  kLayer* output_ = nullptr;
};

TEST_F(FormRowOutputIndexTest, FindsRowsAndShapesByKeyInListOrder) {
  std::vector<kShape*> rows;
  // 1.1.1 is appended after 2, so list order differs from tree order and the rows under 1 are not
  // one unbroken run.
  for (const wchar_t* key : {L"1", L"1.1", L"1.2", L"2", L"1.1.1"}) {
    rows.push_back(AddRow(*entry_, key));
  }
  const std::vector<kShape*> items{AddItem(L"first", L"1.2"), AddItem(L"second", L"2"),
                                   AddItem(L"third", L"1.2")};
  // This shape shares key 2 with a row and an item but goes into the lines list alone, so
  // EntriesOf must not return it.
  const std::vector<kShape*> lines{Add(*entry_, Named(L"rule", {{kShape::kPropRowKey, L"2"}}))};
  std::vector<kShape*> entries = rows;
  entries.insert(entries.end(), items.begin(), items.end());
  const kFormRowOutputIndex index(rows, items, entries, lines);

  EXPECT_EQ(index.FindRow(CRowKey(L"1.2")), rows[2]);
  EXPECT_EQ(index.FindRow(CRowKey(L"3")), nullptr);
  EXPECT_EQ(index.PositionOf(rows[3]), 3u);
  // An item has a key but is not in the rows list, so it has no position.
  EXPECT_EQ(index.PositionOf(items[0]), kFormRowOutputIndex::kNone);
  EXPECT_TRUE(index.KeysUnique());

  // Only direct children count: 1.1.1 is listed under 1.1 and not under 1. The empty key stands
  // above the top rows.
  const struct {
    const wchar_t* key;
    Texts children;
  } cases[] = {
      {L"", {L"row 1", L"row 2"}},
      {L"1", {L"row 1.1", L"row 1.2"}},
      {L"1.1", {L"row 1.1.1"}},
      {L"2", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesOf(index.ChildRows(CRowKey(c.key))), c.children) << c.key;
  }
  // Unlike ChildRows this reaches every depth, so 1.1.1 at position 4 is included; the row 1
  // itself, at position 0, is not.
  EXPECT_EQ(index.PositionsUnder(CRowKey(L"1")), (std::vector<std::size_t>{1, 2, 4}));
  EXPECT_EQ(index.PositionsUnder(CRowKey(L"")).size(), rows.size());
  EXPECT_TRUE(index.PositionsUnder(CRowKey(L"2")).empty());

  EXPECT_EQ(NamesOf(index.ItemsOf(CRowKey(L"1.2"))), (Texts{L"first", L"third"}));
  EXPECT_EQ(NamesOf(index.EntriesOf(CRowKey(L"2"))), (Texts{L"row 2", L"second"}));
  EXPECT_EQ(NamesOf(index.LinesOf(CRowKey(L"2"))), (Texts{L"rule"}));
  EXPECT_TRUE(index.LinesOf(CRowKey(L"1")).empty());
}

TEST_F(FormRowOutputIndexTest, RowsSharingAKeyAnswerTheFirst) {
  const std::vector<kShape*> rows{AddRow(*entry_, L"1"), AddRow(*entry_, L"1")};
  // Both rows would otherwise be called "row 1", and the child list below could not tell them
  // apart.
  rows[1]->SetProperty(kShape::kPropName, L"second");
  const std::vector<kShape*> none;
  const kFormRowOutputIndex index(rows, none, none, none);
  EXPECT_FALSE(index.KeysUnique());
  EXPECT_EQ(index.FindRow(CRowKey(L"1")), rows[0]);
  EXPECT_EQ(NamesOf(index.ChildRows(CRowKey(L""))), (Texts{L"row 1", L"second"}));
}

TEST_F(FormRowOutputIndexTest, OutputRowsAreFoundAsTheyAreAppended) {
  const std::vector<kShape*> none;
  // The lists are empty, so the rows found below can come only from the layer passed to
  // FindOutputRow.
  kFormRowOutputIndex index(none, none, none, none);
  kShape* first = AddRow(*output_, L"1");
  EXPECT_EQ(index.FindOutputRow(*output_, CRowKey(L"1")), first);
  EXPECT_EQ(index.FindOutputRow(*output_, CRowKey(L"2")), nullptr);

  // Shapes appended after a lookup count at the next one; a later row of a key does not.
  Add(*output_, Named(L"text", {{kShape::kPropRowKey, L"2"}}));
  // The text shape carries key 2 but is not a row, so the key stays unfound until a row is added.
  EXPECT_EQ(index.FindOutputRow(*output_, CRowKey(L"2")), nullptr);
  kShape* second = AddRow(*output_, L"2");
  AddRow(*output_, L"1");
  EXPECT_EQ(index.FindOutputRow(*output_, CRowKey(L"2")), second);
  EXPECT_EQ(index.FindOutputRow(*output_, CRowKey(L"1")), first);

  // Another layer is looked at afresh.
  EXPECT_EQ(index.FindOutputRow(*entry_, CRowKey(L"1")), nullptr);
  // The miss just before must not stick: the row added now has to be found by the next call on the
  // same layer.
  kShape* other = AddRow(*entry_, L"1");
  EXPECT_EQ(index.FindOutputRow(*entry_, CRowKey(L"1")), other);
}

}  // namespace
}  // namespace model_drawing_form_row_output_index_test
