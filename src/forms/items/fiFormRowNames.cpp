// Names of the row tree: each row qualified under its parent with its occurrence number, the
// items of leaf rows under their row, the occurrences of dynamic rows numbered and rows
// without a Guid given one.
#include <algorithm>
#include <string>
#include <vector>

#include "forms/items/fiFormRow.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"

namespace {

std::wstring TrimTrailing(std::wstring text, wchar_t ch) {
  while (!text.empty() && text.back() == ch) text.pop_back();
  return text;
}

CRowKey KeyOf(const kShape& shape) {
  if (const std::shared_ptr<CRowKey>& key = shape.GetRowKey()) return *key;
  return CRowKey(shape.Qry_Property(kShape::kPropRowKey));
}

bool IsDynamic(const kShape& row) {
  return row.Qry_PropertyInt(formItem::kPropFormRowType) == fiFormRow::kTypeDynamic;
}

}  // namespace

void fiFormRow::CopyIdentityFrom(const kShape& other, const std::wstring& selector) {
  QualifyNameProperty(kPropName, other, selector);
  const std::wstring code = other.Qry_Property(kPropClassCode);
  if (!code.empty() && Qry_Property(kPropRowClassRect).empty()) {
    SetProperty(kPropClassCode, code);
    SetProperty(kPropClassification, other.Qry_Property(kPropClassification));
  }
}

void fiFormRow::QualifyNameProperty(std::uint16_t id, const kShape& other) {
  QualifyNameProperty(id, other, std::wstring());
}

void fiFormRow::QualifyNameProperty(std::uint16_t id, const kShape& parent,
                                    const std::wstring& suffix) {
  if (id != kPropName) return;
  std::wstring name = fw::Trim(Qry_Property(kPropSavedName));
  if (name.empty()) name = L"unnamed";
  if (IsDynamic(*this) && !suffix.empty()) name += L"[" + suffix + L"]";
  const std::wstring parentName = parent.Qry_Property(kPropName);
  SetProperty(kPropName, parentName.empty() ? name : TrimTrailing(parentName, L':') + L":" + name);
}

void fiFormRow::RebaseXmlPath(const kShape& other) { RebaseXmlPath(other, std::wstring()); }

void fiFormRow::RebaseXmlPath(const kShape& parent, const std::wstring& suffix) {
  std::wstring saved = TrimTrailing(Qry_Property(kPropSavedXmlPath), L'/');
  const std::wstring base = TrimTrailing(parent.Qry_Property(kPropXmlPath), L'/');
  if (IsDynamic(*this)) {
    if (saved.empty()) return;
    saved += L"[" + suffix + L"]";
  }
  if (!saved.empty() && saved.front() == L'/') {
    SetProperty(kPropXmlPath, saved);
  } else if (saved.empty()) {
    SetProperty(kPropXmlPath, base);
  } else if (base.empty()) {
    SetProperty(kPropXmlPath, L"");
  } else {
    SetProperty(kPropXmlPath, base + L"/" + saved);
  }
}

void fiFormRow::QualifyRowTree(kParentResources* resources, const std::vector<kShape*>& rows,
                               const std::vector<kShape*>& items, int occurrence) {
  std::vector<kShape*> children;
  Qry_ChildRows(rows, children);
  const CRowKey key = KeyOf(*this);

  if (children.empty()) {
    const std::wstring suffix =
        IsDynamic(*this) && occurrence >= 0 ? std::to_wstring(occurrence) : std::wstring();
    for (kShape* shape : items) {
      formItem* item = AsFormItem(shape);
      if (item != nullptr && KeyOf(*item) == key) item->CopyIdentityFrom(*this, suffix);
    }
    return;
  }

  int count = -1;
  for (kShape* shape : children) {
    auto* child = dynamic_cast<fiFormRow*>(shape);
    if (child == nullptr) continue;
    std::wstring suffix;
    if (IsDynamic(*child)) {
      ++count;
      suffix = std::to_wstring(count);
    } else {
      count = -1;
    }
    child->CopyIdentityFrom(*this, suffix);
    child->QualifyRowTree(resources, rows, items, count);
    if (count >= 0) child->SetPropertyInt(kPropRowIndex, count);
  }

  for (kShape* shape : children) {
    if (IsDynamic(*shape) && shape->Qry_PropertyInt(kPropRowIndex) == 0) {
      const std::wstring definition = shape->Qry_Property(kPropSavedRowKey);
      if (!definition.empty()) {
        std::vector<kShape*> occurrences;
        FilterFormRowsByKey(key, CRowKey(definition), children, occurrences);
        const auto total = static_cast<std::int32_t>(occurrences.size());
        for (std::int32_t m = 0; m < total; ++m) {
          occurrences[static_cast<std::size_t>(m)]->SetPropertyInt(kPropRowIndex, m);
          occurrences[static_cast<std::size_t>(m)]->SetPropertyInt(kPropRowCount, total);
        }
      }
    }
    if (shape->Qry_Property(kPropGuid).empty()) shape->SetProperty(kPropGuid, CreateGuidString());
  }
}
