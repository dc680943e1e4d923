// The form rows of a page as a whole: expanding every collapsed row, the initial display state
// (placeholders and rows that start collapsed), emptiness and layout, the removal of empty further
// occurrences and the collapse of what is not printed, the row definitions and their deletion, the
// XML output paths and the formset pre-save that makes the rows from the row layout.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/TextRoutines.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/FormRowOutputIndex.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/geom/RectOps.h"
#include "model/shape/CfWrap.h"
#include "model/shape/FormLayoutHooks.h"
#include "model/shape/RowKey.h"

namespace {

// "Form Rows" holds the layout from which Form_ApplyRowLayouts makes the rows on "Form Entry".
// Form_RecalcRows may delete that layer afterwards, and the rows on "Form Entry" then stand alone.
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr const wchar_t* kFormRowsLayer = L"Form Rows";
constexpr const wchar_t* kFormLinesLayer = L"Form Lines";
constexpr const char* kFormLayoutClass = "kFormLayout";
// Height to restore to a collapsed row. Form_ExpandAllRows needs a positive value and clears it
// afterwards; Form_RecalcRows takes a value of 1 or more to mean that the row is already
// collapsed.
constexpr std::uint16_t kPropRowHeightExpanded = 1905;
// Position among the occurrences of a dynamic row: 0 is the first, and anything above it a further
// one that may be removed when empty.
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

// Top minus bottom, as y grows upwards: top -100 and bottom -340 give 240.
// Form_CollapseUnprintedRows passes this on as the height to take away.
std::int32_t HeightOf(kShape& row) {
  const LRect rect = RowFigureRect(row);
  return rect.top - rect.bottom;
}

// An enclosing occurrence that goes with an emptied row inside it.
bool IsEmptyFurtherOccurrence(kShape& row, const std::vector<kShape*>& rows,
                              const std::vector<kShape*>& items, const kFormRowOutputIndex& index) {
  // The first occurrence, index 0, does not qualify even when empty, so emptying a repeated row
  // does not remove its last trace by this route.
  return row.Qry_PropertyInt(form_items::kPropRowAffinity) == 0 && TypeOf(row) == kRowDynamic &&
         row.Qry_PropertyInt(kPropRowIndex) > 0 &&
         form_items::Qry_RowTreeIsEmpty(row, rows, items, &index);
}

// The row to remove for the scanned row, or null: the outermost empty further occurrence around
// an empty leaf row, the leaf row itself when it is one, or a row hidden when empty.
kShape* RemovalFor(kShape& row, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                   const kFormRowOutputIndex& index) {
  const int type = TypeOf(row);
  std::vector<kShape*> children;
  form_items::Qry_ChildRows(row, rows, children, &index);
  // Only an empty leaf row of static or dynamic type without affinity starts the climb to the
  // enclosing occurrences.
  const bool examined = row.Qry_PropertyInt(form_items::kPropRowAffinity) == 0 &&
                        (type == kRowStatic || type == kRowDynamic) && children.empty() &&
                        form_items::Qry_RowTreeIsEmpty(row, rows, items, &index);
  if (!examined) {
    // Other rows, including those with children, can go through their hide-when-empty bit. Dynamic
    // rows are excluded here, since their occurrences are judged by index.
    const bool hidden = HidesWhenEmpty(row) && type != kRowDynamic &&
                        form_items::Qry_RowTreeIsEmpty(row, rows, items, &index);
    return hidden ? &row : nullptr;
  }
  kShape* outermost = nullptr;
  // The climb runs to the top without stopping at the first hit, so the last hit is the outermost.
  // If an empty leaf lies in an empty inner occurrence within an empty outer one, the outer is
  // returned and one removal takes all three.
  for (CRowKey key = RowKeyOf(row).Parent(); !key.IsEmpty(); key = key.Parent()) {
    kShape* ancestor = index.FindRow(key);
    if (ancestor != nullptr && IsEmptyFurtherOccurrence(*ancestor, rows, items, index)) {
      outermost = ancestor;
    }
  }
  if (outermost != nullptr) return outermost;
  // A static leaf or a first occurrence stays, even though it is empty.
  return type == kRowDynamic && row.Qry_PropertyInt(kPropRowIndex) > 0 ? &row : nullptr;
}

// Every shape of the layer loses its collapse mark; each one that is no form row takes the key
// of the last row holding its centre and, when the rows are the layer's own, follows that row
// in the layer's order (after the shapes placed there before it).
void GiveRowKeys(kLayer& layer, const std::vector<kShape*>& rows, bool ownRows) {
  // A separate list of pointers, because the reordering at the end changes the sequence of the
  // layer's members.
  std::vector<kShape*> members;
  for (const auto& member : layer.Manager().Members()) members.push_back(member.get());
  std::vector<std::pair<kShape*, kShape*>> placed;
  for (kShape* member : members) {
    // Done before the row test, so form rows lose the mark too but keep their own key.
    member->SetProperty(kShape::kPropCollapsedBy, L"");
    if (member->IsKindOf("fiFormRow")) continue;
    const SPoint centre = RectCenter(member->Qry_BoundRect());
    kShape* owner = nullptr;
    // There is no early exit: where rows are nested or touch, the one later in the list wins. The
    // edges count as inside, so a centre on the shared edge of two rows goes to the later one.
    for (kShape* row : rows) {
      const LRect rect = row->Qry_BoundRect();
      if (centre.x >= rect.left && centre.x <= rect.right && centre.y >= rect.bottom &&
          centre.y <= rect.top) {
        owner = row;
      }
    }
    // A shape outside all rows keeps the key it had and its place in the order.
    if (owner == nullptr) continue;
    member->SetProperty(kShape::kPropRowKey, owner->Qry_Property(kShape::kPropRowKey));
    placed.emplace_back(member, owner);
  }
  // Other layers do not contain the rows, so there is nothing there to line the shapes up behind.
  if (!ownRows) return;
  for (kShape* row : rows) {
    // The anchor moves along with each placed shape. For row 7 with shapes 11 and 12, 11 goes in
    // front of 7 and 12 in front of 11, which keeps their original order.
    std::int32_t previous = row->Qry_Id();
    for (const auto& [member, owner] : placed) {
      if (owner != row) continue;
      layer.Manager().MoveInFrontOf(member->Qry_Id(), previous);
      previous = member->Qry_Id();
    }
  }
}

}  // namespace

// Restores each collapsed row to its stored height. Rows without a key, rows already shown and
// rows without a positive stored height are passed over.
void kDrawing::Form_ExpandAllRows() {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  for (kShape* row : rows) {
    const CRowKey key = RowKeyOf(*row);
    const std::int32_t height = row->Qry_PropertyInt(kPropRowHeightExpanded);
    // Visibility is tested when the row's turn comes, because expanding an earlier row may already
    // have brought this one back.
    if (key.IsEmpty() || IsShown(*row) || height <= 0) continue;
    Form_RowRepositionAll(kRowExpanded, key, height, nullptr);
    // Cleared after use, otherwise Form_RecalcRows would still take the row for a collapsed one.
    row->SetProperty(kPropRowHeightExpanded, L"");
  }
}

// Takes one of two paths. With a rows layer that has no layout it gives the helper rows new ids
// and stops; otherwise it drops the rows layer and sets the initial collapse state on "Form
// Entry".
void kDrawing::Form_RecalcRows() {
  // The pending mark is cleared before any early return, so a drawing without rows does not stay
  // marked.
  SetDrawingFlags(GetDrawingFlags() & ~kFlagTextCalcPending);
  if (Form_QryRowsLayerWithoutLayout() != nullptr) {
    kFormHelper& helper = GetFormHelper();
    if (!helper.Qry_HasFormRows()) return;
    helper.EnsureRowHelpers();
    for (const auto& row : helper.RowHelpers()) {
      kShape* anchor = row ? row->Qry_RowShape(*this) : nullptr;
      // Each row helper's anchor gets a fresh id; helpers that are null or find no shape are
      // skipped.
      if (anchor != nullptr) anchor->SetProperty(kPropGuid, CreateGuidString());
    }
    return;
  }
  // From here on Form_QryHasRowDefinitions finds no rows layer and judges by the rows on "Form
  // Entry".
  DeleteLayer(kFormRowsLayer);
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  // Placeholders are collapsed first, in list order, and do not depend on the start-collapsed
  // flag.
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
    // The number of key indexes gives the nesting depth, which decides the order below.
    startCollapsed.emplace_back(key.Indexes().size(), row);
  }
  // Deeper rows go first, so an inner row is collapsed before the row around it: depths 1, 3, 2
  // become 3, 2, 1. The stable sort keeps the list order among rows of equal depth.
  std::stable_sort(startCollapsed.begin(), startCollapsed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, row] : startCollapsed) Form_CollapseRow(*row, true);
  // One layout at the end covers both rounds of collapsing.
  Form_LayoutRows();
}

// Returns 1 for empty and 0 otherwise. A drawing without the entry layer or without rows also
// counts as empty.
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

void kDrawing::Form_RebaseRowXmlPaths(kParentResources* resources) {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  // Without resources the paths are still assigned, with a null workbook.
  if (entry == nullptr) return;
  entry->AssignFormXmlPaths(resources != nullptr ? resources->workbook : nullptr, this);
}

// Replaces the rows on "Form Entry" with those of the layout, runs the pre-save on them, ties the
// shapes of all layers to the new rows and finally trims the rows to the content width. Nothing
// changes unless both layers exist.
void kDrawing::Form_ApplyRowLayouts(kBroadcastResources* payload) {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  kLayer* layouts = FindLayerByName(kFormRowsLayer);
  if (entry == nullptr || layouts == nullptr) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  // The old rows go before the content is measured, so that their own width does not count as
  // content and they do not stand beside the new ones.
  for (kShape* row : rows) entry->RemoveShape(row->Qry_Id());

  LRect content = entry->Qry_BoundRect();
  // The lines widen an existing content area but do not create one: content from 100 and lines
  // from 80 give a left edge of 80, while an entry layer without content stays empty and skips the
  // trimming below.
  if (!IsRectEmpty(content)) {
    if (kLayer* lines = FindLayerByName(kFormLinesLayer)) {
      const LRect extent = lines->Qry_BoundRect();
      if (!IsRectEmpty(extent)) {
        content.left = std::min(content.left, extent.left);
        content.bottom = std::min(content.bottom, extent.bottom);
        content.right = std::max(content.right, extent.right);
        content.top = std::max(content.top, extent.top);
      }
    }
  }

  // Form layouts: the first layout's rows go onto "Form Entry".
  const auto members = layouts->Manager().Members();
  const auto layout = std::find_if(members.begin(), members.end(), [](const auto& member) {
    return member->IsKindOf(kFormLayoutClass);
  });
  if (layout != members.end()) {
    std::vector<std::unique_ptr<kShape>> made;
    if (FormLayoutHooks::BuildRows(**layout, made)) entry->AddShapes(std::move(made));
  }

  // The list still points to the removed rows, so it is filled again from the layer.
  rows.clear();
  entry->Qry_FormRows(rows);
  if (!rows.empty()) {
    // A temporary root row spans the drawing while the pre-save works on the real rows. It is not
    // added to the layer and is destroyed at the end of this block.
    if (std::unique_ptr<kShape> root = form_items::NewFormRow(L"")) {
      if (kCfWrap* wrap = root->Qry_AsCfWrap()) wrap->SetFigureCopy(cfRect(Qry_BoundRect()));
      form_items::Exec_FormsetPreSave(*root, *entry, rows, payload);
    }
    // The pre-save may add or replace rows, so the pointers are fetched once more before the keys
    // are given out.
    rows.clear();
    entry->Qry_FormRows(rows);
  }

  for (const auto& member : Layers().Members()) {
    // Shapes on every layer get keys, but only "Form Entry", which holds the rows, is put into row
    // order.
    if (kLayer* layer = member->Qry_AsLayer()) GiveRowKeys(*layer, rows, layer == entry);
  }

  // Without content there is no width to trim to, and the rows keep theirs.
  if (IsRectEmpty(content)) return;
  for (kShape* row : rows) {
    kCfWrap* wrap = row->Qry_AsCfWrap();
    if (wrap == nullptr || wrap->Figure() == nullptr) continue;
    const LRect rect = wrap->Figure()->Qry_BoundRect();
    // Only the sides move. A row from 0 to 12240 with content from 720 to 11520 becomes 720 to
    // 11520, and one already narrower is left as it is.
    LRect narrowed = rect;
    narrowed.left = std::max(rect.left, content.left);
    narrowed.right = std::min(rect.right, content.right);
    if (narrowed.left != rect.left || narrowed.right != rect.right) {
      wrap->SetFigureCopy(cfRect(narrowed));
    }
  }
}

// Removes one row per pass and starts over, because a removal can destroy other rows in the list
// and leave an enclosing occurrence empty. It ends when a pass finds no new candidate.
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
    const std::vector<kShape*> none;
    // Entries and lines are left out of the index, as the search for a candidate looks at rows and
    // items alone.
    const kFormRowOutputIndex index(rows, items, none, none);
    kShape* candidate = nullptr;
    for (kShape* row : rows) {
      kShape* found = RemovalFor(*row, rows, items, index);
      if (found != nullptr && kept.count(found->Qry_Id()) == 0) {
        candidate = found;
        break;
      }
    }
    if (candidate == nullptr) return;
    // Saved before the removal, after which the candidate may no longer exist.
    const std::int32_t id = candidate->Qry_Id();
    // These take over the removed shapes, which are destroyed at the end of the pass.
    std::vector<std::unique_ptr<kShape>> lines;
    std::vector<std::unique_ptr<kShape>> entries;
    Form_RemoveRowShapes(*candidate, lines, entries);
    if (entry->Manager().Contains(id)) kept.insert(id);
  }
}

// Collapses one row per pass and then lists the rows again, as hiding a row can also hide others.
// Call it after Form_RemoveEmptyRows, so that empty rows due for removal are gone.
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
      // Three reasons to hide a row: it is a placeholder, it is flagged as not printed, or it
      // hides when empty and is empty. Dynamic rows count for the last one here, although
      // Form_RemoveEmptyRows excludes them from that test.
      if (TypeOf(*row) == kRowPlaceholder || row->Qry_Flag(kFlagWordMain, kFlagNotPrinted) != 0 ||
          (HidesWhenEmpty(*row) && form_items::Qry_RowTreeIsEmpty(*row, rows, items))) {
        candidate = row;
        break;
      }
    }
    if (candidate == nullptr) return;
    // The current height is the amount by which the rows close up. A successful collapse marks the
    // row, which takes it out of the next pass.
    Form_RowRepositionAll(kRowCollapsed, RowKeyOf(*candidate), HeightOf(*candidate), nullptr);
    if (IsShown(*candidate)) passed.insert(candidate->Qry_Id());
  }
}

bool kDrawing::Form_QryHasRowDefinitions() {
  // If the rows layer exists, it decides alone: without a layout on it the answer is false even
  // when "Form Entry" has rows.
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

// Removes the form rows from "Form Entry" and leaves its other shapes in place. The rows are
// listed first, so the layer is not changed while it is being searched.
void kDrawing::Form_DeleteRows() {
  kLayer* entry = FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  for (kShape* row : rows) entry->RemoveShape(row->Qry_Id());
  // Comes last, when the rows no longer take part in the layer's numbering.
  entry->ResetShapeCounter();
}
