// The page's row operations with the real form items: a row's emptiness from the values of its
// items or of its child rows, and the removal of empty further occurrences before output.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/FormItemFixture.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"

namespace forms_items_form_row_page_test {
namespace {

using Texts = std::vector<std::wstring>;

class FormRowPage : public test::FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    InstallFormItems();
  }

  // A row of the key (current and saved) and type, 40 high with its top at top.
  fiFormRow* AddRow(const std::wstring& key, int type, int index, std::int32_t top) {
    fiFormRow* row = Add<fiFormRow>(L"Row", kRect(SPoint{0, top - 20}, 1000, 40, 0.0));
    row->SetProperty(formItem::kPropRowKey, key);
    row->Exec_SaveOriginalProps();
    if (type != 0) row->SetPropertyInt(formItem::kPropFormRowType, type);
    row->SetPropertyInt(formItem::kPropRowIndex, index);
    return row;
  }
  fiText* AddItem(const std::wstring& name, const std::wstring& key, const std::wstring& value,
                  std::int32_t top) {
    fiText* item = Add<fiText>(name, kRect(SPoint{0, top - 10}, 100, 20, 0.0));
    item->SetProperty(formItem::kPropRowKey, key);
    item->Exec_SaveOriginalProps();
    if (!value.empty()) item->SetItemText(value);
    return item;
  }

  Texts ItemNames() const {
    Texts names;
    for (const auto& member : layer_->Manager().Members()) {
      names.push_back(member->Qry_Property(formItem::kPropName) + L"=" +
                      member->Qry_Property(formItem::kPropRowKey));
    }
    return names;
  }
};

TEST_F(FormRowPage, ARowIsEmptyWhenItsItemsOrItsChildRowsHoldNoValue) {
  fiFormRow* filled = AddRow(L"1", 10, 0, 0);
  AddItem(L"Name", L"1", L"Ann", -5);
  fiFormRow* parent = AddRow(L"2", 0, 0, -40);
  fiFormRow* child = AddRow(L"2.1", 0, 0, -40);
  AddItem(L"Blank", L"2.1", L"", -45);
  // The parent's own item does not count while it has child rows.
  AddItem(L"Title", L"2", L"Cars", -50);

  EXPECT_EQ(page_->Form_QryRowIsEmpty(*filled), 0);
  EXPECT_EQ(page_->Form_QryRowIsEmpty(*child), 1);
  EXPECT_EQ(page_->Form_QryRowIsEmpty(*parent), 1);
}

TEST_F(FormRowPage, EmptyFurtherOccurrencesAreRemovedBeforeOutput) {
  AddRow(L"1", 10, 0, 0);
  AddItem(L"First", L"1", L"", -5);
  AddRow(L"2", 10, 1, -40);
  AddItem(L"Second", L"2", L"Bob", -45);
  AddRow(L"3", 10, 2, -80);
  AddItem(L"Third", L"3", L"", -85);
  // An occurrence whose only content is an empty child row goes with it.
  AddRow(L"4", 10, 3, -120);
  AddRow(L"4.1", 0, 0, -120);
  AddItem(L"Fourth", L"4.1", L"", -125);
  fiText* after = AddItem(L"After", L"5", L"x", -160);

  page_->Form_RemoveEmptyRows();

  EXPECT_EQ(ItemNames(), (Texts{L"Row=1", L"First=1", L"Row=2", L"Second=2", L"After=3"}));
  EXPECT_EQ(after->Figure()->Qry_BoundRect().top, -80);
}

}  // namespace
}  // namespace forms_items_form_row_page_test
