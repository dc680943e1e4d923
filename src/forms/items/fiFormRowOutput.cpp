// Output of a form row onto pages: page headers and footers, the rows that print together, page
// breaks, the copies of a row's shapes at an offset, the outlines of its ancestors and the growth
// of rows for overflowing text and for a diagram view.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormRowOutputIndex.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CloneContext.h"
#include "model/shape/RowKey.h"
#include "model/style/StyleText.h"

namespace {

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr const wchar_t* kFormLinesLayer = L"Form Lines";
constexpr int kFlagWordOne = 1;
// The row change that grows a row at its bottom and moves the shapes after it.
constexpr int kRowGrown = 8;
// Room left under a grown diagram view, in logical units of paper.
constexpr std::int32_t kViewGrowMargin = 14;

int TypeOf(const kShape& row) { return row.Qry_PropertyInt(formItem::kPropFormRowType); }

int AffinityOf(const kShape& row) { return row.Qry_PropertyInt(fiFormRow::kPropRowAffinity); }

// Suppressed rows are passed over when companions are gathered, and Form_OutputRow marks them as
// placed without copying anything.
bool IsSuppressed(const kShape& shape) {
  return shape.Qry_Flag(kFlagWordOne, formItem::kSuppressPrint) != 0;
}

// The same flag is asked of the row, of its texts and of its diagram view; growth needs it on the
// row and on the item.
bool IsAutoGrow(const kShape& shape) {
  return shape.Qry_Flag(formItem::kItemFlagWord, formItem::kRowTextAuto) != 0;
}

// Empty means not placed yet; otherwise this is the id of the output page on which the row was
// last marked as placed. Step 0 of Form_OutputRow clears it.
std::wstring PlacedOn(const kShape& row) {
  return row.Qry_Property(fiFormRow::kPropContinuedFromPageId);
}

std::int32_t HeightOf(const kShape& shape) {
  const LRect rect = RowFigureRect(shape);
  return rect.top - rect.bottom;
}

std::int32_t Height(const LRect& rect) { return rect.top - rect.bottom; }

std::wstring IdText(const kDrawing& page) { return std::to_wstring(page.Qry_Id()); }

// Takes the height off the free area's top (top-down) or bottom (bottom-up).
void TakeHeight(LRect& free, std::int32_t height, bool topDown) {
  if (topDown) {
    free.top -= height;
  } else {
    free.bottom += height;
  }
}

bool IsSibling(const CRowKey& key, const CRowKey& other) {
  return CRowKey::Relation(key, other) == CRowKey::kRelSibling;
}

// The parsed keys are compared rather than the property texts, so a difference in spelling alone
// does not count.
bool SameKeyText(const kShape& a, const kShape& b, std::uint16_t id) {
  return CRowKey(a.Qry_Property(id)) == CRowKey(b.Qry_Property(id));
}

fiFormRow* AsRow(kShape* shape) { return dynamic_cast<fiFormRow*>(shape); }

void SetFigureRect(kShape& shape, const LRect& rect) {
  // A shape without a figure wrapper silently keeps its rectangle.
  if (kCfWrap* wrapper = shape.Qry_AsCfWrap()) wrapper->SetFigureCopy(cfRect(rect));
}

// Page breaks that a row's RowPageBrkBefor asks for: itself (2 always, 1 at the first
// occurrence) or as an ancestor not placed yet (also 3 at every further occurrence).
bool AsksBreakItself(const kShape& row) {
  const int brk = row.Qry_PropertyInt(fiFormRow::kPropRowPageBrkBefor);
  return brk == 2 || (brk == 1 && row.Qry_PropertyInt(formItem::kPropRowIndex) == 0);
}

bool AsksBreakAsAncestor(const kShape& row) {
  const int brk = row.Qry_PropertyInt(fiFormRow::kPropRowPageBrkBefor);
  const int index = row.Qry_PropertyInt(formItem::kPropRowIndex);
  return (brk == 1 && index == 0) || brk == 2 || (brk == 3 && index > 0);
}

// The sum of the heights of the distinct rows, anchored rows (type 40) counting 0.
std::int32_t HeightNeeded(const std::vector<kShape*>& list) {
  // The list can name a row more than once, as a block row does, and its height must count once:
  // 100, 40 and the same 40 again give 140.
  std::vector<const kShape*> counted;
  std::int32_t total = 0;
  for (const kShape* row : list) {
    if (std::find(counted.begin(), counted.end(), row) != counted.end()) continue;
    counted.push_back(row);
    if (TypeOf(*row) != fiFormRow::kTypeAnchored) total += HeightOf(*row);
  }
  return total;
}

// Walks back from the row at the position over the rows before it: the position of the first
// header of its block, else the position itself. With occurrence set, the walk stops at an
// earlier occurrence of the same dynamic row (whose own walk goes on from there alike) and
// reports its position there; kNone when it did not stop at one.
std::size_t WalkBack(const std::vector<kShape*>& rows, std::size_t i, std::size_t* occurrence) {
  const kShape& self = *rows[i];
  const CRowKey key = RowKeyOf(self);
  const int type = TypeOf(self);
  std::size_t start = i;
  if (occurrence != nullptr) *occurrence = kFormRowOutputIndex::kNone;
  // Testing j before lowering it lets the loop start at the row before i and run no turns at all
  // for i = 0.
  for (std::size_t j = i; j-- > 0;) {
    const kShape& row = *rows[j];
    if (IsSuppressed(row)) continue;
    const CRowKey other = RowKeyOf(row);
    // An ancestor ends the walk, since the rows before it belong to another parent. Rows that are
    // neither ancestor nor sibling, such as children of earlier siblings, are passed over.
    if (key.LiesUnder(other)) break;
    if (!IsSibling(key, other)) continue;
    if (TypeOf(row) == fiFormRow::kTypeDynamic) {
      if (type == fiFormRow::kTypeDynamic && SameKeyText(row, self, formItem::kPropSavedRowKey)) {
        // Without the out parameter the walk goes on past the occurrence. With rows 0 parent, 1
        // block header, 2 and 3 occurrences of one row, the walk from 3 then answers 1; with the
        // parameter it stops, answers 3 and reports 2.
        if (occurrence == nullptr) continue;
        *occurrence = j;
      }
      break;
    }
    const int affinity = AffinityOf(row);
    if (affinity == fiFormRow::kAffinityInitialHeader ||
        affinity == fiFormRow::kAffinityBlockHeader) {
      // The walk goes on after a header, so several headers in a row are all taken in and the
      // first one counts.
      start = j;
      continue;
    }
    if (affinity == 0 || affinity == fiFormRow::kAffinityTrailer) break;
  }
  return start;
}

// WalkBack of the row at the position, the walks of the occurrences it passes kept in the
// index: a walk that reaches an earlier occurrence ends where that occurrence's walk ends.
std::size_t StartOfCompanions(std::size_t i, kFormRowOutputIndex& index) {
  const std::vector<kShape*>& rows = index.Rows();
  // Two rows of one key would see each other differently from different occurrences.
  if (!index.KeysUnique()) return WalkBack(rows, i, nullptr);
  // Walks that stopped at an occurrence wait here with their own start until the earlier walk is
  // known. The loop stands in for recursion, so a long run of occurrences does not deepen the call
  // stack.
  std::vector<std::pair<std::size_t, std::size_t>> pending;
  std::size_t at = i;
  std::size_t result = kFormRowOutputIndex::kNone;
  for (;;) {
    result = index.StartBefore(at);
    if (result != kFormRowOutputIndex::kNone) break;
    std::size_t occurrence = kFormRowOutputIndex::kNone;
    const std::size_t start = WalkBack(rows, at, &occurrence);
    if (occurrence == kFormRowOutputIndex::kNone) {
      index.SetStartBefore(at, start);
      result = start;
      break;
    }
    pending.emplace_back(at, start);
    at = occurrence;
  }
  // The waiting walks are settled from the earliest to the latest, and at is always the occurrence
  // that the popped walk had reached. If row 2 starts at header 1, row 3 gets 1 too; if row 2
  // answers itself, row 3 keeps its own start.
  while (!pending.empty()) {
    const auto [position, start] = pending.back();
    pending.pop_back();
    // A header found before the occurrence comes first; else the walk's own.
    if (result == at) result = start;
    index.SetStartBefore(position, result);
    at = position;
  }
  return result;
}

}  // namespace

int fiFormRow::Form_OutputRow(int step, SDC& dc, kDrawing& source, kDrawing& output, LRect& free,
                              const LRect& page, const std::vector<kShape*>& rows,
                              const std::vector<kShape*>& items,
                              const std::vector<kShape*>& entries,
                              const std::vector<kShape*>& lines, kFormRowOutputIndex* index) {
  // Step 0 clears the placement mark, step 1 places page headers and footers, and step 2 outputs
  // the row with its companions. The answer 1 means done; 0 asks for another call with a new page,
  // either because nothing was placed or because text is left over.
  if (step == 0) {
    SetProperty(kPropContinuedFromPageId, L"");
    return 1;
  }
  if (step == 1) {
    const int affinity = AffinityOf(*this);
    if (affinity == kAffinityPageHeader || affinity == kAffinityPageFooter) {
      // A page header takes its height from the top of the free area, a page footer from the
      // bottom.
      Form_PlaceRow(output, free, affinity == kAffinityPageHeader, rows, lines, entries, index);
    }
    return 1;
  }
  if (step != 2) return 1;
  if (index == nullptr) {
    // An index made here serves this one row, so the walks it remembers are lost afterwards. A
    // caller with many rows gains by passing one index for them all.
    kFormRowOutputIndex local(rows, items, entries, lines);
    return Form_OutputRow(step, dc, source, output, free, page, rows, items, entries, lines,
                          &local);
  }

  if (IsSuppressed(*this)) {
    SetProperty(kPropContinuedFromPageId, IdText(output));
    return 1;
  }
  const std::int32_t outputId = output.Qry_Id();
  std::vector<kShape*> list{this};
  Form_CollectCompanionRows(outputId, rows, items, list, index);
  // An untouched free area means that a new page would offer no more room. The row is then output
  // even if it asks for a break or is too high, as otherwise it would be put off again and again.
  const bool fresh = free == page;

  bool pageBreak = AsksBreakItself(*this);
  const CRowKey key = RowKeyOf(*this);
  for (CRowKey up = key.Parent(); !up.IsEmpty(); up = up.Parent()) {
    fiFormRow* ancestor = AsRow(index->FindRow(up));
    // An ancestor that has an affinity itself, or that is not among the rows, adds neither
    // companions nor a page break.
    if (ancestor == nullptr || AffinityOf(*ancestor) != 0) continue;
    ancestor->Form_CollectCompanionRows(outputId, rows, items, list, index);
    // An ancestor is marked as placed when its outline is first put on a page, so its break is
    // asked for before its first printed row and not before each later one.
    if (PlacedOn(*ancestor).empty() && AsksBreakAsAncestor(*ancestor)) pageBreak = true;
  }
  if (pageBreak && !fresh) return 0;

  const std::int32_t needed = HeightNeeded(list);
  // A free height of 150 with 200 needed answers 0 before any row has been copied or grown.
  if (Height(free) < needed && !fresh) return 0;

  // Kept so that growth for text can be taken back once the copies are on the page.
  const LRect designed = RowFigureRect(*this);
  bool grewForText = false;
  std::vector<TextAutoGrow> records;
  if (IsAutoGrow(*this)) {
    const std::vector<kShape*>& own = index->ItemsOf(key);
    std::vector<fiText*> grow;
    std::vector<kShape*> others;
    Form_SplitAutoGrowItems(own, grow, others);
    if (!grow.empty()) {
      // The texts may use their present height and whatever the page has left: with 500 free, 200
      // needed and a first text of 80, the limit is 380. When more is needed than is free, the
      // limit falls below the text's height and the text is split.
      const std::int32_t height = HeightOf(*grow.front()) + Height(free) - needed;
      Form_GrowForText(dc, source, grow, others, height, records);
      grewForText = true;
    } else if (fiDrView* view = Qry_AutoGrowView(own)) {
      const std::int32_t margin = output.Qry_Scale().LuToRealRounded(kViewGrowMargin);
      // The view gets the room that is left after the needed height and the margin: 500 free, 300
      // needed and a margin of 20 give 180. Form_GrowView ignores amounts of 0 or less.
      Form_GrowView(source, own, Height(free) - needed - margin);
      std::wstring label;
      if (kLayer* layer = source.FindLayerByName(kFormEntryLayer)) {
        const std::wstring reference = view->Qry_PropertyInt(kPropViewKey) > 0
                                           ? L"-1:Thumbnail:ViewName"
                                           : L"-1:Diagram:DiagramLabel";
        if (kShape* found = layer->FindFormItemByName(ResolveRelativeName(reference), false)) {
          label = found->Qry_Text();
        }
      }
      if (!label.empty()) output.SetProperty(kPropFormNavLabel, label);
    }
  }

  // Placing copies the rows as they stand, so it has to come after the growth and before the
  // source page is put back. The order of the list is the order down the page.
  for (kShape* row : list) {
    if (fiFormRow* placed = AsRow(row)) {
      placed->Form_PlaceRow(output, free, true, rows, lines, entries, index);
    }
  }

  if (grewForText) {
    const LRect now = RowFigureRect(*this);
    if (!(now == designed)) {
      // The opposite change undoes the growth: a row designed 100 high that grew to 160 gets -60.
      source.Form_RowRepositionAll(kRowGrown, key, Height(designed) - Height(now), nullptr);
    }
  }
  if (records.empty()) return 1;

  // A text of which nothing fits, not even on a fresh page, is printed as cut: the loop ends.
  const bool nothingFitted = std::none_of(records.begin(), records.end(), [](const auto& record) {
    // Must be read before the loop below, which replaces the printed part of each text with its
    // remainder.
    return !record.item->Qry_Text().empty();
  });
  // With the mark cleared, the row counts as not yet placed when it is continued on the next page.
  SetProperty(kPropContinuedFromPageId, L"");
  for (TextAutoGrow& record : records) {
    // Each text goes back to its rectangle from before the split and keeps just the part not
    // printed yet. Texts that fitted have a record as well, with an empty remainder, so they are
    // not printed a second time beside the one that goes on.
    SetFigureRect(*record.item, record.rect);
    record.item->SetStateFlags(record.item->GetStateFlags() & ~fiText::kStateOverflowed);
    if (ksText* node = record.item->GetStyle().Qry_Text()) {
      node->SetText(record.overflow);
      // The cached layout and the lines belong to the printed part and would not match the text
      // just set.
      node->LayoutCache.reset();
    }
    record.item->lines.clear();
    record.item->Ntfy_changed();
  }
  if (fresh && nothingFitted) {
    static std::atomic<bool> logged{false};
    // exchange answers the previous value, so the warning is logged once in the life of the
    // process, even with several threads.
    if (!logged.exchange(true)) {
      KLOG(Log::kWrn, "fiFormRow::Form_OutputRow",
           "Text of row " << Qry_Property(kPropName) << " does not fit on an empty page");
    }
    SetProperty(kPropContinuedFromPageId, IdText(output));
    return 1;
  }
  // The free area is closed, so nothing else can be fitted below the part of the text that was
  // just printed.
  free.bottom = free.top;
  return 0;
}

void fiFormRow::Form_PlaceRow(kDrawing& output, LRect& free, bool topDown,
                              const std::vector<kShape*>& rows, const std::vector<kShape*>& lines,
                              const std::vector<kShape*>& entries, kFormRowOutputIndex* index) {
  if (index == nullptr) {
    const std::vector<kShape*> items;
    kFormRowOutputIndex local(rows, items, entries, lines);
    Form_PlaceRow(output, free, topDown, rows, lines, entries, &local);
    return;
  }
  if (TypeOf(*this) == kTypeAnchored) {
    Form_PlaceAnchoredRow(output, free, topDown, rows, lines, entries, index);
    return;
  }
  const CRowKey key = RowKeyOf(*this);
  if (key.IsEmpty()) return;
  const bool block = TypeOf(*this) == kTypeBlock;
  const LRect rect = RowFigureRect(*this);
  // A block row stands in the list twice. The first time it is copied without using height, so its
  // anchored rows still find the free edge where the block began; the second time it is already
  // marked and just takes its height.
  if (block && !PlacedOn(*this).empty()) {
    TakeHeight(free, Height(rect), topDown);
    return;
  }
  // The distance from the source page to the output page: a row with top 700 and a free top of
  // 1000 is copied 300 higher. Going up, the bottom edges are matched instead.
  const std::int32_t dy = topDown ? free.top - rect.top : free.bottom - rect.bottom;
  Form_CopyRowLines(output, lines, dy, index);
  Form_CopyRowItems(output, entries, dy, index);
  if (!block) TakeHeight(free, Height(rect), topDown);

  LRect placed = rect;
  placed.top += dy;
  placed.bottom += dy;
  if (kLayer* layer = output.FindLayerByName(kFormEntryLayer)) {
    for (CRowKey up = key.Parent(); !up.IsEmpty(); up = up.Parent()) {
      // An outline that is already on the page is widened to take in the row. After a row from
      // 1000 to 800, one from 800 to 650 makes the ancestor's outline reach from 1000 to 650.
      if (kShape* outline = index->FindOutputRow(*layer, up)) {
        LRect grown = RowFigureRect(*outline);
        UniteRects(grown, placed);
        SetFigureRect(*outline, grown);
        continue;
      }
      kShape* ancestor = index->FindRow(up);
      if (ancestor == nullptr) continue;
      std::unique_ptr<kShape> copy = ancestor->Clone(nullptr);
      if (!copy) continue;
      const LRect own = RowFigureRect(*ancestor);
      // A new outline has the width of the ancestor but the vertical span of this first row, and
      // grows with the rows that follow on the same page.
      SetFigureRect(*copy, LRect{own.left, placed.top, own.right, placed.bottom});
      layer->AddShape(std::move(copy), 0);
      // This mark is what keeps Form_OutputRow from asking for the ancestor's page break again.
      ancestor->SetProperty(kPropContinuedFromPageId, IdText(output));
    }
  }
  // Set after the copying, because the test for a block that is already placed reads this same
  // mark.
  SetProperty(kPropContinuedFromPageId, IdText(output));
}

void fiFormRow::Form_PlaceAnchoredRow(kDrawing& output, LRect& free, bool topDown,
                                      const std::vector<kShape*>& rows,
                                      const std::vector<kShape*>& lines,
                                      const std::vector<kShape*>& entries,
                                      kFormRowOutputIndex* index) {
  const CRowKey parentKey = RowKeyOf(*this).Parent();
  const kShape* parent =
      index != nullptr ? index->FindRow(parentKey) : FindFormRowByKey(parentKey, rows);
  if (parent == nullptr) return;
  const LRect rect = RowFigureRect(*parent);
  // The offset is taken from the parent's rectangle, so the row keeps its place relative to the
  // parent. The free area is left unchanged, since the parent accounts for the height.
  const std::int32_t dy = topDown ? free.top - rect.top : free.bottom - rect.bottom;
  Form_CopyRowLines(output, lines, dy, index);
  Form_CopyRowItems(output, entries, dy, index);
  SetProperty(kPropContinuedFromPageId, IdText(output));
}

void fiFormRow::Form_CollectCompanionRows(std::int32_t outputId, const std::vector<kShape*>& rows,
                                          const std::vector<kShape*>& items,
                                          std::vector<kShape*>& list, kFormRowOutputIndex* index) {
  if (index == nullptr) {
    const std::vector<kShape*> none;
    kFormRowOutputIndex local(rows, items, none, none);
    Form_CollectCompanionRows(outputId, rows, items, list, &local);
    return;
  }
  // The rows that may print with this one lie between start, the first header before it, and end,
  // the last trailer behind it. A row that is not in the index adds nothing.
  const std::size_t i = index->PositionOf(this);
  if (i == kFormRowOutputIndex::kNone) return;
  const CRowKey key = RowKeyOf(*this);
  const int type = TypeOf(*this);
  const std::size_t start = StartOfCompanions(i, *index);
  std::size_t end = i;

  for (std::size_t j = i + 1; j < rows.size(); ++j) {
    kShape& row = *rows[j];
    if (IsSuppressed(row)) continue;
    // A child row directly behind this one ends the search at once, so a row with children gets no
    // trailer from here.
    if (!IsSibling(key, RowKeyOf(row))) break;
    if (TypeOf(row) == kTypeDynamic) {
      const formItem* occurrence = AsFormItem(&row);
      // Empty later occurrences are stepped over, so a trailer keeps to the last filled one: with
      // this row at 3, an empty occurrence at 4 and a trailer at 5, end becomes 5. A filled
      // occurrence ends the search.
      if (type == kTypeDynamic && SameKeyText(row, *this, kPropSavedRowKey) &&
          occurrence != nullptr && occurrence->Qry_RowTreeIsEmpty(*index)) {
        continue;
      }
      break;
    }
    if (AffinityOf(row) != kAffinityTrailer) break;
    end = j;
  }

  // Only rows with an affinity are added.
  const std::wstring outputText = std::to_wstring(outputId);
  const bool childless = index->ChildRows(key).empty();
  const std::vector<std::size_t>& candidates = index->PositionsWithAffinity();
  // The binary search needs the positions in ascending order. The end is inclusive, as it is the
  // position of the last trailer itself.
  for (auto at = std::lower_bound(candidates.begin(), candidates.end(), start);
       at != candidates.end() && *at <= end; ++at) {
    const std::size_t j = *at;
    kShape& row = *rows[j];
    if (j == i || TypeOf(row) == kTypeExpansion || IsSuppressed(row)) continue;
    const std::wstring placed = PlacedOn(row);
    if (placed == outputText) continue;
    const int affinity = AffinityOf(row);
    // An initial header is printed once, before it has been placed at all. A block header comes
    // back on each page where the block goes on, since just the present page is ruled out above.
    // Trailers need a row without child rows.
    const bool added = (affinity == kAffinityInitialHeader && placed.empty()) ||
                       (affinity == kAffinityBlockHeader && IsSibling(key, RowKeyOf(row))) ||
                       (affinity == kAffinityTrailer && childless);
    if (added) Form_InsertByTop(row, list);
  }

  if (type != kTypeBlock) return;
  // The block's rows go directly behind its first entry, without the collapsed ones, and the block
  // itself is added once more at their end. Form_PlaceRow uses that second entry to take the
  // block's height.
  const auto self = std::find(list.begin(), list.end(), this);
  if (self == list.end()) return;
  std::vector<kShape*> block;
  for (const std::size_t j : index->PositionsUnder(key)) {
    kShape* row = rows[j];
    if (row->Qry_Property(kPropCollapsedByRowKey).empty()) block.push_back(row);
  }
  block.push_back(this);
  list.insert(self + 1, block.begin(), block.end());
}

void fiFormRow::Form_InsertByTop(kShape& row, std::vector<kShape*>& list) {
  const std::int32_t top = RowFigureRect(row).top;
  // Keeps the list in order down the page. Into tops of 900, 700 and 500 a row at 800 goes second,
  // and one at 700 goes behind its equal; a row lower than all goes last.
  const auto lower = std::find_if(list.begin(), list.end(), [top](const kShape* other) {
    return RowFigureRect(*other).top < top;
  });
  list.insert(lower, &row);
}

void fiFormRow::Form_CopyRowLines(kDrawing& output, const std::vector<kShape*>& lines,
                                  std::int32_t dy, const kFormRowOutputIndex* index) const {
  kLayer* layer = output.FindLayerByName(kFormLinesLayer);
  if (layer == nullptr) return;
  const CRowKey key = RowKeyOf(*this);
  // Read from the row's present figure, so it includes growth made just before the placing.
  LRect placed = RowFigureRect(*this);
  placed.top += dy;
  placed.bottom += dy;
  CloneContext context;
  context.overflowRow = this;
  for (const kShape* line : index != nullptr ? index->LinesOf(key) : lines) {
    if (!(RowKeyOf(*line) == key)) continue;
    std::unique_ptr<kShape> copy = line->Clone(&context);
    if (!copy) continue;
    copy->Offset(0, dy);
    // Row borders are stretched to the row's span on the output page, because the row may have
    // grown since they were drawn; other lines are just moved.
    if (fw::EqualsNoCase(copy->Qry_Property(kPropClass), L"rowborder")) {
      if (kCfWrap* wrapper = copy->Qry_AsCfWrap()) wrapper->FitVerticalSpan(placed);
    }
    layer->AddShape(std::move(copy), 0);
  }
}

void fiFormRow::Form_CopyRowItems(kDrawing& output, const std::vector<kShape*>& entries,
                                  std::int32_t dy, const kFormRowOutputIndex* index) const {
  kLayer* layer = output.FindLayerByName(kFormEntryLayer);
  if (layer == nullptr) return;
  const CRowKey key = RowKeyOf(*this);
  CloneContext context;
  context.overflowRow = this;
  for (kShape* entry : index != nullptr ? index->EntriesOf(key) : entries) {
    // The key is tested here as well because without an index the list holds the entries of all
    // rows.
    if (RowKeyOf(*entry) == key) entry->Form_OverflowCopy(&context, 0, dy, 0, layer);
  }
}

void fiFormRow::Form_SplitAutoGrowItems(const std::vector<kShape*>& items,
                                        std::vector<fiText*>& grow,
                                        std::vector<kShape*>& others) const {
  const CRowKey key = RowKeyOf(*this);
  for (kShape* item : items) {
    // The row's own shape must not get into others, since its bottom edge would then stop
    // Form_GrowForText from shrinking the row.
    if (item == this || !(RowKeyOf(*item) == key)) continue;
    auto* text = dynamic_cast<fiText*>(item);
    if (text != nullptr && IsAutoGrow(*text)) {
      grow.push_back(text);
    } else {
      others.push_back(item);
    }
  }
}

fiDrView* fiFormRow::Qry_AutoGrowView(const std::vector<kShape*>& items) const {
  const CRowKey key = RowKeyOf(*this);
  for (kShape* item : items) {
    auto* view = dynamic_cast<fiDrView*>(item);
    if (view != nullptr && IsAutoGrow(*view) && RowKeyOf(*view) == key) return view;
  }
  return nullptr;
}

void fiFormRow::Form_GrowForText(SDC& dc, kDrawing& source, const std::vector<fiText*>& grow,
                                 const std::vector<kShape*>& others, std::int32_t height,
                                 std::vector<TextAutoGrow>& records) {
  // The smallest bottom value is the lowest edge of the items that do not grow. The separate flag
  // is needed because 0 is a possible coordinate.
  bool haveLowest = false;
  std::int32_t lowest = 0;
  for (const kShape* other : others) {
    const std::int32_t bottom = RowFigureRect(*other).bottom;
    lowest = haveLowest ? std::min(lowest, bottom) : bottom;
    haveLowest = true;
  }

  bool overflowed = false;
  std::int32_t growth = 0;
  for (fiText* item : grow) {
    const LRect before = RowFigureRect(*item);
    std::wstring overflow;
    item->SplitAtHeight(dc, height, overflow);
    if (!overflow.empty()) {
      item->SetStateFlags(item->GetStateFlags() | fiText::kStateOverflowed);
      item->SetProperty(kPropOverflowFrmNam, L"");
      overflowed = true;
    }
    const LRect after = RowFigureRect(*item);
    std::int32_t grown = Height(after) - Height(before);
    if (overflow.empty() && haveLowest && grown < 0) {
      // The row keeps its other items: it shrinks no higher than their lowest bottom.
      grown = std::min(0, before.bottom - std::min(after.bottom, lowest));
    }
    if (growth == 0 || grown > growth) growth = grown;
    records.push_back(TextAutoGrow{item, std::move(overflow), before});
  }
  // The row is changed once, after all its texts have been split, so the texts are measured in the
  // layout as it was.
  if (growth != 0) source.Form_RowRepositionAll(kRowGrown, RowKeyOf(*this), growth, nullptr);
  // An empty list tells the caller that everything was printed. If one text overflowed, the
  // records of all texts are kept.
  if (!overflowed) records.clear();
}

void fiFormRow::Form_GrowView(kDrawing& source, const std::vector<kShape*>& items,
                              std::int32_t amount) {
  fiDrView* view = Qry_AutoGrowView(items);
  if (view == nullptr || amount <= 0) return;
  LRect rect = RowFigureRect(*view);
  // The bottom edge goes down by the amount, and the row is then grown by the same amount so that
  // it still holds the view.
  rect.bottom -= amount;
  SetFigureRect(*view, rect);
  view->Ntfy_changed();
  source.Form_RowRepositionAll(kRowGrown, RowKeyOf(*this), amount, nullptr);
}
