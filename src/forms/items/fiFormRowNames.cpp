// Names of the row tree: each row qualified under its parent with its occurrence number, the
// items of leaf rows under their row, the occurrences of dynamic rows numbered and rows
// without a Guid given one.
#include <algorithm>
#include <map>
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

// The rows by the key of their parent and the items by their own key, each in list order, so
// that a walk over the tree finds a row's children and items without scanning the lists.
struct fiFormRow::RowTreeIndex {
  std::map<std::vector<std::int32_t>, std::vector<fiFormRow*>> children;
  std::map<std::vector<std::int32_t>, std::vector<formItem*>> items;
};

void fiFormRow::QualifyRowTree(kParentResources* resources, const std::vector<kShape*>& rows,
                               const std::vector<kShape*>& items, int occurrence) {
  RowTreeIndex index;
  for (kShape* shape : rows) {
    auto* row = dynamic_cast<fiFormRow*>(shape);
    if (row == nullptr) continue;
    const CRowKey key = RowKeyOf(*row);
    if (key.IsEmpty()) continue;
    index.children[key.Parent().Indexes()].push_back(row);
  }
  for (kShape* shape : items) {
    if (formItem* item = AsFormItem(shape)) index.items[RowKeyOf(*item).Indexes()].push_back(item);
  }
  QualifyRowTree(resources, index, occurrence);
}

void fiFormRow::QualifyRowTree(kParentResources* resources, const RowTreeIndex& index,
                               int occurrence) {
  const CRowKey key = RowKeyOf(*this);
  const auto found = index.children.find(key.Indexes());
  if (found == index.children.end() || found->second.empty()) {
    const std::wstring suffix =
        IsDynamic(*this) && occurrence >= 0 ? std::to_wstring(occurrence) : std::wstring();
    if (const auto own = index.items.find(key.Indexes()); own != index.items.end()) {
      for (formItem* item : own->second) item->CopyIdentityFrom(*this, suffix);
    }
    return;
  }
  const std::vector<fiFormRow*>& children = found->second;

  int count = -1;
  for (fiFormRow* child : children) {
    std::wstring suffix;
    if (IsDynamic(*child)) {
      ++count;
      suffix = std::to_wstring(count);
    } else {
      count = -1;
    }
    child->CopyIdentityFrom(*this, suffix);
    child->QualifyRowTree(resources, index, count);
    if (count >= 0) child->SetPropertyInt(kPropRowIndex, count);
  }

  const std::vector<kShape*> siblings(children.begin(), children.end());
  for (fiFormRow* child : children) {
    if (IsDynamic(*child) && child->Qry_PropertyInt(kPropRowIndex) == 0) {
      const std::wstring definition = child->Qry_Property(kPropSavedRowKey);
      if (!definition.empty()) {
        std::vector<kShape*> occurrences;
        FilterFormRowsByKey(key, CRowKey(definition), siblings, occurrences);
        const auto total = static_cast<std::int32_t>(occurrences.size());
        for (std::int32_t m = 0; m < total; ++m) {
          occurrences[static_cast<std::size_t>(m)]->SetPropertyInt(kPropRowIndex, m);
          occurrences[static_cast<std::size_t>(m)]->SetPropertyInt(kPropRowCount, total);
        }
      }
    }
    if (child->Qry_Property(kPropGuid).empty()) child->SetProperty(kPropGuid, CreateGuidString());
  }
}
