// The choices of a combo box's editor: its code list, less the codes the other items of its row
// set hold when the item is unique across rows.
#include <memory>
#include <string>

#include "forms/FeItem.h"
#include "forms/FormItem.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/shape/Shape.h"
#include "settings/EditTable.h"

namespace {

// The name with the text of its last bracket pair replaced by "*"; the name when it has none.
std::wstring RowPattern(const std::wstring& name) {
  const std::size_t open = name.rfind(L'[');
  if (open == std::wstring::npos) return name;
  const std::size_t close = name.find(L']', open);
  if (close == std::wstring::npos) return name;
  return name.substr(0, open + 1) + L"*" + name.substr(close);
}

void EraseRow(kEditTable& table, std::size_t row) {
  const auto at = static_cast<std::ptrdiff_t>(row);
  table.codes.erase(table.codes.begin() + at);
  table.items.erase(table.items.begin() + at);
  table.groups.erase(table.groups.begin() + at);
}

}  // namespace

void feCombo::BuildList(kEditTable& table, kParentResources* resources) const {
  table = kEditTable();
  if (Window() == nullptr || listName.empty()) return;
  const std::shared_ptr<kEditTable> list = FindEditTable(resources, listName);
  if (!list) return;
  table.CopyFrom(*list);

  kDrawing* drawing = Drawing();
  const formItem* item = GetFormItem();
  if (drawing == nullptr || item == nullptr || (item->ItemFlags() & formItem::kDynamicUnique) == 0)
    return;
  const std::wstring name = item->Qry_Property(formItem::kPropName);
  const bool bandMember =
      item->Qry_Flag(kShape::kFlagWordMain, kFormRowHelper::kFlagRowMember) != 0;
  const std::wstring pattern = bandMember ? name : RowPattern(name);
  kFormHelper& helper = drawing->GetFormHelper();
  const std::unique_ptr<kEditTable> values = helper.Qry_HasFormRows()
                                                 ? helper.Qry_EditTable(pattern)
                                                 : FormRowsEditTable(*drawing, pattern);
  if (!values) return;
  // The third column of a row table holds each item's code.
  for (const std::wstring& code : values->groups) {
    if (code == valueCode) continue;
    const int row = table.FindCode(code);
    if (row >= 0 && static_cast<std::size_t>(row) < table.groups.size())
      EraseRow(table, static_cast<std::size_t>(row));
  }
}
