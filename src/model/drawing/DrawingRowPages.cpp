// The form rows of a page as a whole: expanding every collapsed row, the initial display state
// (placeholders and rows that start collapsed), emptiness and layout, the removal of empty further
// occurrences and the collapse of what is not printed, the row definitions and their deletion.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"

namespace {

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr const wchar_t* kFormRowsLayer = L"Form Rows";
constexpr const char* kFormLayoutClass = "kFormLayout";
constexpr std::uint16_t kPropRowHeightExpanded = 1905;
constexpr std::uint16_t kPropRowIndex = 1906;
constexpr std::int32_t kRowStatic = 0;
constexpr std::int32_t kRowDynamic = 10;
constexpr std::int32_t kRowPlaceholder = 20;
// Flag word 1 bits of a row.
constexpr std::uint32_t kFlagStartCollapsed = 0x4000000;
constexpr std::uint32_t kFlagNotPrinted = 0x2000;
// The row flag word and its hide-when-empty bit.
constexpr int kRowFlagWord = 13;
constexpr std::uint32_t kRowHideWhenEmpty = 0x8;
// Row-change kinds of kShape::Form_RowReposition.
constexpr int kRowExpanded = 6;
constexpr int kRowCollapsed = 7;

int TypeOf(const kShape& row) { return row.Qry_PropertyInt(form_items::kPropRowType); }

bool IsShown(const kShape& row) { return row.Qry_Property(kShape::kPropCollapsedBy).empty(); }

bool HidesWhenEmpty(const kShape& row) {
  return row.Qry_Flag(kRowFlagWord, kRowHideWhenEmpty) != 0;
}

std::int32_t HeightOf(kShape& row) {
  const LRect rect = RowFigureRect(row);
  return rect.top - rect.bottom;
}

// An enclosing occurrence that goes with an emptied row inside it.
bool IsEmptyFurtherOccurrence(kShape& row, const std::vector<kShape*>& rows,
                              const std::vector<kShape*>& items) {
  return row.Qry_PropertyInt(form_items::kPropRowAffinity) == 0 && TypeOf(row) == kRowDynamic &&
         row.Qry_PropertyInt(kPropRowIndex) > 0 && form_items::Qry_RowTreeIsEmpty(row, rows, items);
}

// The row to remove for the scanned row, or null: the outermost empty further occurrence around
// an empty leaf row, the leaf row itself when it is one, or a row hidden when empty.
kShape* RemovalFor(kShape& row, const std::vector<kShape*>& rows,
                   const std::vector<kShape*>& items) {
  const int type = TypeOf(row);
  std::vector<kShape*> children;
  form_items::Qry_ChildRows(row, rows, children);
  const bool examined = row.Qry_PropertyInt(form_items::kPropRowAffinity) == 0 &&
                        (type == kRowStatic || type == kRowDynamic) && children.empty() &&
                        form_items::Qry_RowTreeIsEmpty(row, rows, items);
  if (!examined) {
    const bool hidden = HidesWhenEmpty(row) && type != kRowDynamic &&
                        form_items::Qry_RowTreeIsEmpty(row, rows, items);
    return hidden ? &row : nullptr;
  }
  kShape* outermost = nullptr;
  for (CRowKey key = RowKeyOf(row).Parent(); !key.IsEmpty(); key = key.Parent()) {
    kShape* ancestor = FindFormRowByKey(key, rows);
    if (ancestor != nullptr && IsEmptyFurtherOccurrence(*ancestor, rows, items)) {
      outermost = ancestor;
    }
  }
  if (outermost != nullptr) return outermost;
  return type == kRowDynamic && row.Qry_PropertyInt(kPropRowIndex) > 0 ? &row : nullptr;
}

}  // namespace

void kDrawing::Form_ExpandAllRows() {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  for (kShape* row : rows) {
    const CRowKey key = RowKeyOf(*row);
    const std::int32_t height = row->Qry_PropertyInt(kPropRowHeightExpanded);
    if (key.IsEmpty() || IsShown(*row) || height <= 0) continue;
    Form_RowRepositionAll(kRowExpanded, key, height, nullptr);
    row->SetProperty(kPropRowHeightExpanded, L"");
  }
}

void kDrawing::Form_RecalcRows() {
  SetDrawingFlags(GetDrawingFlags() & ~kFlagTextCalcPending);
  if (Form_QryRowsLayerWithoutLayout() != nullptr) {
    kFormHelper& helper = GetFormHelper();
    if (!helper.Qry_HasFormRows()) return;
    helper.EnsureRowHelpers();
    for (const auto& row : helper.RowHelpers()) {
      kShape* anchor = row ? row->Qry_RowShape(*this) : nullptr;
      if (anchor != nullptr) anchor->SetProperty(kPropGuid, CreateGuidString());
    }
    return;
  }
  DeleteLayer(kFormRowsLayer);
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  for (kShape* row : rows) {
    if (!RowKeyOf(*row).IsEmpty() && TypeOf(*row) == kRowPlaceholder) Form_CollapseRow(*row, false);
  }
  std::vector<std::pair<std::size_t, kShape*>> startCollapsed;
  for (kShape* row : rows) {
    const CRowKey key = RowKeyOf(*row);
    if (key.IsEmpty() || row->Qry_Flag(kFlagWordMain, kFlagStartCollapsed) == 0 ||
        row->Qry_PropertyInt(kPropRowHeightExpanded) >= 1) {
      continue;
    }
    startCollapsed.emplace_back(key.Indexes().size(), row);
  }
  std::stable_sort(startCollapsed.begin(), startCollapsed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, row] : startCollapsed) Form_CollapseRow(*row, true);
  Form_LayoutRows();
}

int kDrawing::Form_QryRowIsEmpty(kShape& row) {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return 1;
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  if (rows.empty()) return 1;
  return form_items::Qry_RowTreeIsEmpty(row, rows, items) ? 1 : 0;
}

void kDrawing::Form_LayoutRows() {
  if (kLayer* entry = FindLayerByName(kFormEntryLayer)) entry->LayoutFormRows();
}

void kDrawing::Form_RebaseRowXmlPaths(kParentResources* /*resources*/) {
  if (FindLayerByName(kFormEntryLayer) == nullptr) return;
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "kDrawing::Form_RebaseRowXmlPaths", "the layer's XML paths");
}

void kDrawing::Form_RemoveEmptyRows() {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  // Ids of rows a removal left in place (rows without a key): taken again, they would repeat the
  // pass forever.
  std::set<std::int32_t> kept;
  for (;;) {
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    entry->Qry_FormRowsAndItems(rows, items);
    kShape* candidate = nullptr;
    for (kShape* row : rows) {
      kShape* found = RemovalFor(*row, rows, items);
      if (found != nullptr && kept.count(found->Qry_Id()) == 0) {
        candidate = found;
        break;
      }
    }
    if (candidate == nullptr) return;
    const std::int32_t id = candidate->Qry_Id();
    std::vector<std::unique_ptr<kShape>> lines;
    std::vector<std::unique_ptr<kShape>> entries;
    Form_RemoveRowShapes(*candidate, lines, entries);
    if (entry->Manager().Contains(id)) kept.insert(id);
  }
}

void kDrawing::Form_CollapseUnprintedRows() {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  // Ids of rows their collapse left shown (rows without a key).
  std::set<std::int32_t> passed;
  for (;;) {
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    entry->Qry_FormRowsAndItems(rows, items);
    kShape* candidate = nullptr;
    for (kShape* row : rows) {
      if (!IsShown(*row) || passed.count(row->Qry_Id()) != 0) continue;
      if (TypeOf(*row) == kRowPlaceholder || row->Qry_Flag(kFlagWordMain, kFlagNotPrinted) != 0 ||
          (HidesWhenEmpty(*row) && form_items::Qry_RowTreeIsEmpty(*row, rows, items))) {
        candidate = row;
        break;
      }
    }
    if (candidate == nullptr) return;
    Form_RowRepositionAll(kRowCollapsed, RowKeyOf(*candidate), HeightOf(*candidate), nullptr);
    if (IsShown(*candidate)) passed.insert(candidate->Qry_Id());
  }
}

bool kDrawing::Form_QryHasRowDefinitions() {
  if (kLayer* layouts = FindLayerByName(kFormRowsLayer)) {
    const auto members = layouts->Manager().Members();
    return std::any_of(members.begin(), members.end(),
                       [](const auto& member) { return member->IsKindOf(kFormLayoutClass); });
  }
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return false;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  return !rows.empty();
}

void kDrawing::Form_DeleteRows() {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  for (kShape* row : rows) entry->RemoveShape(row->Qry_Id());
  entry->ResetShapeCounter();
}
