// Names of the row tree: each row qualified under its parent with its occurrence number, the
// items of leaf rows under their row, the occurrences of dynamic rows numbered and rows
// without a Guid given one.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/items/fiFormRow.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"

namespace {

// Walks the row tree from the top down and builds each name from the parent's finished name.
// QualifyRowTree first indexes rows and items by key, then recurses: a child takes its identity
// before its own subtree is visited, because the names below build on it. Rows without child rows
// end the recursion and hand their identity to their items. Once a parent's children are done, a
// second pass settles occurrence indexes and counts and fills in empty Guids. RebaseXmlPath joins
// XML paths from a parent and a suffix in a similar way.
std::wstring TrimTrailing(std::wstring text, wchar_t ch) {
  while (!text.empty() && text.back() == ch) text.pop_back();
  return text;
}

bool IsDynamic(const kShape& row) {
  return row.Qry_StoredPropertyInt(formItem::kPropFormRowType) == fiFormRow::kTypeDynamic;
}

// The number as "%d" writes it.
std::wstring NumberText(int value) {
  // Sixteen characters hold any 32-bit int, whose longest form is the 11 characters of
  // -2147483648. to_chars writes no terminator, so the end pointer sets the length.
  char digits[16];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  return std::wstring(static_cast<const char*>(digits), end);
}

// The shape's row key without a copy when it keeps one; otherwise parsed into the spare.
const CRowKey& KeyOf(const kShape& shape, CRowKey& spare) {
  // The result may refer to the spare, so it must be used before the next call with the same
  // spare.
  if (const std::shared_ptr<CRowKey>& kept = shape.GetRowKey()) return *kept;
  spare = CRowKey(shape.Qry_StoredProperty(kShape::kPropRowKey));
  return spare;
}

}  // namespace

void fiFormRow::CopyIdentityFrom(const kShape& other, const std::wstring& selector) {
  QualifyNameProperty(kPropName, other, selector);
  const std::wstring_view code = other.Qry_StoredProperty(kPropClassCode);
  // A row with its own class rectangle keeps its own classification. Other rows take over the
  // parent's, which thus passes down level by level.
  if (!code.empty() && Qry_StoredProperty(kPropRowClassRect).empty()) {
    SetProperty(kPropClassCode, code);
    SetProperty(kPropClassification, other.Qry_StoredProperty(kPropClassification));
  }
}

void fiFormRow::QualifyNameProperty(std::uint16_t id, const kShape& other) {
  QualifyNameProperty(id, other, std::wstring());
}

void fiFormRow::QualifyNameProperty(std::uint16_t id, const kShape& parent,
                                    const std::wstring& suffix) {
  if (id != kPropName) return;
  // Starts from the saved name, not the current one, so running this again does not pile up
  // prefixes.
  std::wstring_view saved = fw::TrimmedView(Qry_StoredProperty(kPropSavedName));
  if (saved.empty()) saved = L"unnamed";
  std::wstring_view parentName = parent.Qry_StoredProperty(kPropName);
  const bool qualified = !parentName.empty();
  while (!parentName.empty() && parentName.back() == L':') parentName.remove_suffix(1);
  // One buffer for every name the layout qualifies.
  static thread_local std::wstring name;
  // The buffer outlives the call, so the last name must be cleared. For parent "A:B[1]", saved
  // name "Qty" and suffix "0", a dynamic row becomes "A:B[1]:Qty[0]".
  name.clear();
  if (qualified) name.append(parentName).append(1, L':');
  name.append(saved);
  if (IsDynamic(*this) && !suffix.empty()) name.append(1, L'[').append(suffix).append(1, L']');
  SetProperty(kPropName, name);
}

void fiFormRow::RebaseXmlPath(const kShape& other) { RebaseXmlPath(other, std::wstring()); }

void fiFormRow::RebaseXmlPath(const kShape& parent, const std::wstring& suffix) {
  std::wstring saved = TrimTrailing(Qry_Property(kPropSavedXmlPath), L'/');
  const std::wstring base = TrimTrailing(parent.Qry_Property(kPropXmlPath), L'/');
  if (IsDynamic(*this)) {
    // A dynamic row without a saved path keeps its current XML path.
    if (saved.empty()) return;
    saved += L"[" + suffix + L"]";
  }
  // A leading slash marks an absolute path, which ignores the parent. Otherwise base "/F/Lines/"
  // and saved "Line/" with suffix "2" give "/F/Lines/Line[2]" for a dynamic row.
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
  // Top level rows are filed under the empty key. The pointers are borrowed from the caller's
  // lists.
  std::map<std::vector<std::int32_t>, std::vector<fiFormRow*>> children;
  std::map<std::vector<std::int32_t>, std::vector<formItem*>> items;
};

void fiFormRow::QualifyRowTree(kParentResources* resources, const std::vector<kShape*>& rows,
                               const std::vector<kShape*>& items, int occurrence) {
  RowTreeIndex index;
  CRowKey spare;
  for (kShape* shape : rows) {
    auto* row = dynamic_cast<fiFormRow*>(shape);
    if (row == nullptr) continue;
    const CRowKey& key = KeyOf(*row, spare);
    // An empty key has no last index to drop, and end() - 1 below would be invalid.
    if (key.IsEmpty()) continue;
    const auto& indexes = key.Indexes();
    // Dropping the last index gives the parent's key: a row at 2, 1, 4 is filed under 2, 1.
    index.children[std::vector<std::int32_t>(indexes.begin(), indexes.end() - 1)].push_back(row);
  }
  for (kShape* shape : items) {
    if (formItem* item = AsFormItem(shape))
      index.items[KeyOf(*item, spare).Indexes()].push_back(item);
  }
  QualifyRowTree(resources, index, occurrence);
}

void fiFormRow::QualifyRowTree(kParentResources* resources, const RowTreeIndex& index,
                               int occurrence) {
  // Each level of the recursion has its own spare, so the key stays intact while the children are
  // walked.
  CRowKey spare;
  const CRowKey& key = KeyOf(*this, spare);
  const auto found = index.children.find(key.Indexes());
  if (found == index.children.end() || found->second.empty()) {
    const std::wstring suffix =
        IsDynamic(*this) && occurrence >= 0 ? NumberText(occurrence) : std::wstring();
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
      suffix = NumberText(count);
    } else {
      // A static row ends the run, so dynamic, dynamic, static, dynamic are numbered 0, 1, none,
      // 0.
      count = -1;
    }
    child->CopyIdentityFrom(*this, suffix);
    child->QualifyRowTree(resources, index, count);
    if (count >= 0) child->SetPropertyInt(kPropRowIndex, count);
  }

  const std::vector<kShape*> siblings(children.begin(), children.end());
  for (fiFormRow* child : children) {
    // The row at index 0 stands for its group. Siblings found for its definition are renumbered
    // across gaps in the run: three of them get indexes 0, 1, 2 and count 3, the values
    // CreatePopupMenu reads.
    if (IsDynamic(*child) && child->Qry_StoredPropertyInt(kPropRowIndex) == 0) {
      const std::wstring_view definition = child->Qry_StoredProperty(kPropSavedRowKey);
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
    // An existing Guid is kept. Only children are handled, so the row where the walk starts gets
    // none here.
    if (child->Qry_StoredProperty(kPropGuid).empty()) {
      child->SetProperty(kPropGuid, CreateGuidString());
    }
  }
}
