// The layer's member queries by class, property and name, its form rows with the row lookups by
// key and affinity, their XML output paths, the reading of their values from the case XML, and
// the expansion of item name wildcards.
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "foundation/Log.h"
#include "foundation/XmlReader.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/SymbolHooks.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"

namespace {

constexpr const char* kFormItem = "formItem";
constexpr const char* kFormRow = "fiFormRow";
constexpr std::wstring_view kWildcard = L"[*]";
constexpr std::uint16_t kPropXmlPath = 1101;

bool IsAnchorRow(const kShape& row) {
  return row.Qry_StoredPropertyInt(form_items::kPropRowType) == form_items::kRowTypeAnchor;
}

}  // namespace

// ---- Member queries ----

void kLayer::CollectOfClass(const fw::RuntimeClass& cls, std::vector<kShape*>& out) const {
  manager_.CollectOfClass(cls, out);
}

void kLayer::CollectOfClasses(const std::vector<const fw::RuntimeClass*>& classes,
                              std::vector<kShape*>& out) const {
  for (const auto& member : manager_.Members()) {
    const bool any = std::any_of(classes.begin(), classes.end(), [&](const fw::RuntimeClass* cls) {
      return cls != nullptr && member->IsKindOf(*cls);
    });
    if (any) out.push_back(member.get());
  }
}

void kLayer::CollectByProperty(std::uint16_t id, std::wstring_view text,
                               std::vector<kShape*>& out) const {
  for (const auto& member : manager_.Members()) {
    if (member->Qry_Property(id) == text) out.push_back(member.get());
  }
}

kShape* kLayer::FindShapeByProperty(const fw::RuntimeClass& cls, std::uint16_t id,
                                    std::wstring_view text) const {
  for (const auto& member : manager_.Members()) {
    if (member->IsKindOf(cls) && fw::EqualsNoCase(member->Qry_Property(id), text)) {
      return member->IsKindOf(kFormItem) ? member.get() : nullptr;
    }
  }
  return nullptr;
}

kShape* kLayer::FindFormItemByName(std::wstring_view name, bool savedToo) const {
  kShape* bySavedName = nullptr;
  for (const auto& member : manager_.Members()) {
    if (!member->IsKindOf(kFormItem)) continue;
    if (fw::EqualsNoCase(member->Qry_Property(kPropName), name)) return member.get();
    if (savedToo && bySavedName == nullptr &&
        fw::EqualsNoCase(member->Qry_Property(form_items::kPropSavedName), name)) {
      bySavedName = member.get();
    }
  }
  return bySavedName;
}

kShape* kLayer::FindShapeByTag(std::wstring_view text) const {
  for (const auto& member : manager_.Members()) {
    if (fw::EqualsNoCase(member->Qry_Property(kPropName), text)) return member.get();
  }
  return nullptr;
}

// ---- Form rows ----

void kLayer::Qry_FormRows(std::vector<kShape*>& rows) const {
  rows.clear();
  const fw::RuntimeClass* rowClass = fw::FindRuntimeClass(kFormRow);
  if (rowClass == nullptr) return;
  for (const auto& member : manager_.Members()) {
    if (member->IsKindOf(*rowClass)) rows.push_back(member.get());
  }
}

void kLayer::Qry_FormRowsAndItems(std::vector<kShape*>& rows, std::vector<kShape*>& items) const {
  rows.clear();
  items.clear();
  // The classes are looked up once, not for every member.
  const fw::RuntimeClass* rowClass = fw::FindRuntimeClass(kFormRow);
  const fw::RuntimeClass* itemClass = fw::FindRuntimeClass(kFormItem);
  for (const auto& member : manager_.Members()) {
    if (rowClass != nullptr && member->IsKindOf(*rowClass)) {
      rows.push_back(member.get());
    } else if (itemClass != nullptr && member->IsKindOf(*itemClass)) {
      items.push_back(member.get());
    }
  }
}

kShape* kLayer::FindFormRow(const CRowKey& key) const {
  std::vector<kShape*> rows;
  Qry_FormRows(rows);
  return FindFormRowByKey(key, rows);
}

kShape* kLayer::FindAffinityRow(const CRowKey& key) const {
  std::vector<kShape*> rows;
  Qry_FormRows(rows);
  kShape* row = FindFormRowByKey(key, rows);
  if (row == nullptr) return nullptr;
  if (IsAnchorRow(*row)) return row;
  std::ptrdiff_t step = 0;
  switch (row->Qry_PropertyInt(form_items::kPropRowAffinity)) {
    case 10:
    case 20:
    case 30:
      step = 1;
      break;
    case 40:
    case 50:
      step = -1;
      break;
    default:
      return nullptr;
  }
  const CRowKey parent = key.Parent();
  const auto count = static_cast<std::ptrdiff_t>(rows.size());
  const std::ptrdiff_t from = std::find(rows.begin(), rows.end(), row) - rows.begin();
  for (std::ptrdiff_t at = from + step; at >= 0 && at < count; at += step) {
    kShape* candidate = rows[static_cast<std::size_t>(at)];
    if (IsAnchorRow(*candidate) && RowKeyOf(*candidate).Parent() == parent) return candidate;
  }
  return nullptr;
}

void kLayer::LayoutFormRows() {
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  Qry_FormRowsAndItems(rows, items);
  if (rows.empty()) return;
  std::unique_ptr<kShape> root = form_items::NewFormRow(L"");
  if (root) form_items::QualifyRowTree(*root, rows, items, -1);
}

void kLayer::AssignFormXmlPaths(kWrkBk* workbook, kDrawing* drawing) {
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  Qry_FormRowsAndItems(rows, items);
  if (rows.empty()) return;
  std::unique_ptr<kShape> root = form_items::NewFormRow(L"");
  if (!root) return;
  int occurrence = -1;
  std::wstring path = drawing != nullptr ? drawing->Qry_Property(kPropXmlPath) : std::wstring();
  if (!path.empty()) {
    const std::wstring caption = drawing->Qry_Property(kWrkBk::kPropNameInFormset);
    occurrence = 0;
    if (workbook != nullptr) {
      int before = 0;
      for (const kDrawing* scene : workbook->Qry_FormScenes()) {
        if (scene == drawing) {
          occurrence = before;
          break;
        }
        before = scene->Qry_Property(kWrkBk::kPropNameInFormset) == caption ? before + 1 : 0;
      }
    }
    while (!path.empty() && path.back() == L'/') path.pop_back();
    root->SetProperty(kPropXmlPath, path + L"[" + std::to_wstring(occurrence) + L"]");
  }
  form_items::PrepareXmlOutputPaths(*root, rows, items, occurrence);
}

void kLayer::LoadFormValuesFromXml(CXmlReader& reader, kWrkBk* workbook, kDrawing* drawing,
                                   kParentResources* resources) {
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  Qry_FormRowsAndItems(rows, items);
  std::unique_ptr<kShape> root = form_items::NewFormRow(L"AllForm");
  if (!root) return;
  fw::XmlDocument& doc = reader.Doc();
  doc.IntoElem();
  form_items::LoadRowItemsFromImplicitXml(*root, reader, workbook, drawing, resources, rows, items);
  doc.OutOfElem();
  root->SetProperty(kPropName, L"");
  LayoutFormRows();
}

CRowKey RowKeyOf(const kShape& shape) {
  if (const std::shared_ptr<CRowKey>& key = shape.GetRowKey()) return *key;
  return CRowKey(shape.Qry_Property(kShape::kPropRowKey));
}

LRect RowFigureRect(const kShape& shape) {
  const kCfWrap* wrapper = const_cast<kShape&>(shape).Qry_AsCfWrap();
  if (wrapper != nullptr && wrapper->Figure() != nullptr) return wrapper->Figure()->Qry_BoundRect();
  return shape.Qry_BoundRect();
}

kShape* FindFormRowByKey(const CRowKey& key, const std::vector<kShape*>& rows) {
  const std::wstring text = key.ToString();
  for (kShape* row : rows) {
    if (row->Qry_StoredProperty(kShape::kPropRowKey) == text) return row;
  }
  return nullptr;
}

void FilterFormRowsByKey(const CRowKey& k1, const CRowKey& k2, const std::vector<kShape*>& rows,
                         std::vector<kShape*>& out) {
  if (k2.IsEmpty()) return;
  const auto& parent = k1.Indexes();
  for (kShape* row : rows) {
    if (!IsAnchorRow(*row) || !(k2 == row->Qry_StoredProperty(kShape::kPropRowKeyShadow))) {
      continue;
    }
    const std::shared_ptr<CRowKey>& kept = row->GetRowKey();
    const CRowKey parsed = kept ? CRowKey() : RowKeyOf(*row);
    const auto& indexes = (kept ? *kept : parsed).Indexes();
    // The row's parent key, as CRowKey::Parent, equals the first key.
    const std::size_t depth = indexes.empty() ? 0 : indexes.size() - 1;
    if (depth == parent.size() && std::equal(parent.begin(), parent.end(), indexes.begin())) {
      out.push_back(row);
    }
  }
}

// ---- Name wildcards ----

void kLayer::ExpandNameWildcard(std::wstring& out, std::wstring_view reference) const {
  out.clear();
  if (reference.find(kWildcard) == std::wstring_view::npos) return;
  std::wstring_view rest = reference;
  std::wstring_view page;
  const std::size_t bang = rest.find(L'!');
  const bool hasPage = bang != std::wstring_view::npos;
  if (hasPage) {
    page = rest.substr(0, bang);
    rest.remove_prefix(bang + 1);
  }
  std::wstring_view field;
  const std::size_t dot = rest.rfind(L'.');
  const bool hasField = dot != std::wstring_view::npos;
  if (hasField) {
    field = rest.substr(dot + 1);
    rest = rest.substr(0, dot);
  }
  for (const auto& member : manager_.Members()) {
    if (!member->IsKindOf(kFormItem) || !form_items::Qry_NameMatches(*member, rest)) continue;
    if (!out.empty()) out += L',';
    if (hasPage) {
      out += page;
      out += L'!';
    }
    out += member->Qry_Property(kPropName);
    if (hasField) {
      out += L'.';
      out += field;
    }
  }
}

std::wstring kLayer::Qry_MatchingItemNames(std::wstring_view pattern) const {
  std::wstring names;
  ExpandNameWildcard(names, pattern);
  return names;
}

// ---- Evidence links ----

void kLayer::CollectEvidenceLinks(std::int32_t drawingId,
                                  std::vector<std::unique_ptr<kEvidLink>>& out) const {
  const auto linked = SymbolHooks::Get().linkedAttachment;
  if (linked == nullptr) return;
  for (const auto& member : manager_.Members()) {
    std::wstring attachment = linked(*member);
    if (attachment.empty()) continue;
    auto link = std::make_unique<kEvidLink>();
    link->attachment = std::move(attachment);
    link->path = kShapePath(drawingId, Id, member->GetId(), 0);
    out.push_back(std::move(link));
  }
}
