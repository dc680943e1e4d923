// The rows that print with a row, collected through one index of the run in any order of the
// rows: a block header before many occurrences of a dynamic row goes with each of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/items/fiFormRow.h"
#include "model/drawing/FormRowOutputIndex.h"
#include "model/geom/Rect.h"
#include "model/shape/Shape.h"

namespace forms_form_row_companion_test {
namespace {

using Texts = std::vector<std::wstring>;

struct Plan {
  const wchar_t* name;
  const wchar_t* key;
  int type;
  int affinity;
};

// Rows 100 high stacked downward from the top, each of the one level of keys.
std::vector<std::unique_ptr<fiFormRow>> Rows(const std::vector<Plan>& plans) {
  std::vector<std::unique_ptr<fiFormRow>> rows;
  std::int32_t top = 0;
  for (const Plan& plan : plans) {
    auto row = std::make_unique<fiFormRow>(kRect(SPoint{500, top - 50}, 1000, 100, 0.0), plan.name);
    row->SetProperty(kShape::kPropName, plan.name);
    row->SetProperty(kShape::kPropRowKey, plan.key);
    if (plan.type == fiFormRow::kTypeDynamic) {
      row->SetPropertyInt(formItem::kPropFormRowType, plan.type);
      row->SetProperty(formItem::kPropSavedRowKey, L"5");
    }
    if (plan.affinity != 0) row->SetPropertyInt(fiFormRow::kPropRowAffinity, plan.affinity);
    rows.push_back(std::move(row));
    top -= 100;
  }
  return rows;
}

Texts Names(const std::vector<kShape*>& list) {
  Texts names;
  for (const kShape* row : list) names.push_back(row->Qry_Property(kShape::kPropName));
  return names;
}

TEST(FormRowCompanion, EveryOccurrenceFindsTheBlockHeaderWhicheverIsAskedFirst) {
  const int dynamic = fiFormRow::kTypeDynamic;
  const int block = fiFormRow::kAffinityBlockHeader;
  const std::vector<std::unique_ptr<fiFormRow>> owned = Rows({{L"Before", L"3", 0, 0},
                                                              {L"Head", L"4", 0, block},
                                                              {L"R1", L"5", dynamic, 0},
                                                              {L"Inside", L"5.1", 0, 0},
                                                              {L"R2", L"6", dynamic, 0},
                                                              {L"R3", L"7", dynamic, 0},
                                                              {L"R4", L"8", dynamic, 0}});
  std::vector<kShape*> rows;
  for (const auto& row : owned) rows.push_back(row.get());
  const std::vector<kShape*> none;

  // Orders that reach earlier occurrences before and after their own walks.
  const std::vector<std::vector<std::size_t>> orders{{2, 4, 5, 6}, {6, 5, 4, 2}, {5, 2, 6, 4}};
  for (const auto& order : orders) {
    kFormRowOutputIndex index(rows, none, rows, none);
    for (const std::size_t at : order) {
      std::vector<kShape*> list{rows[at]};
      owned[at]->Form_CollectCompanionRows(7, rows, none, list, &index);
      const std::wstring name = rows[at]->Qry_Property(kShape::kPropName);
      EXPECT_EQ(Names(list), (Texts{L"Head", name})) << name << " first " << order.front();
    }
  }
  // Without an index the call answers alike.
  std::vector<kShape*> list{rows[6]};
  owned[6]->Form_CollectCompanionRows(7, rows, none, list);
  EXPECT_EQ(Names(list), (Texts{L"Head", L"R4"}));
}

}  // namespace
}  // namespace forms_form_row_companion_test
