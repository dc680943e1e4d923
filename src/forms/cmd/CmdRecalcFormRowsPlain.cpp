// The row commands of banded pages (rows without keys).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/cmd/CmdRecalcFormRows.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/WrkBk.h"

namespace {

constexpr unsigned kMsgRowButton = 1794;
constexpr std::uintptr_t kRowButtonLast = 20;
constexpr std::uint16_t kPropRowIndex = 1108;
constexpr std::uint16_t kPropRowCount = 1017;

constexpr std::int32_t kCmdMoveUp = 40110;
constexpr std::int32_t kCmdMoveDown = 40111;
constexpr std::int32_t kCmdDelete = 40112;
constexpr std::int32_t kCmdInsertAtBottom = 40113;
constexpr std::int32_t kCmdMoveToTop = 40114;
constexpr std::int32_t kCmdMoveToBottom = 40115;
constexpr std::int32_t kCmdInsert = 40116;

// The position of the row whose rectangle holds the centre of the shape; -1 when none.
std::int32_t RowUnder(const std::vector<kFormRowHelper*>& rows, const kShape& shape) {
  const LRect box = shape.Qry_BoundRect();
  // Half the width is added to the left edge, so the sum of two large coordinates is never formed:
  // 100 and 300 give 100 + 200 / 2 = 200. For y, top is the larger value.
  const std::int32_t x = box.left + (box.right - box.left) / 2;
  const std::int32_t y = box.bottom + (box.top - box.bottom) / 2;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LRect& r = rows[i]->rect;
    // The edges belong to the rectangle, so a centre on the border of two touching rows goes to
    // the one that comes first in the list.
    if (x >= r.left && x <= r.right && y >= r.bottom && y <= r.top) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

// Every row's items take their position as row index and apply their enable rules.
void RelayoutRows(kFormHelper& helper, kDrawing& page, kParentResources& resources) {
  std::vector<std::unique_ptr<kFormRowHelper>>& rows = helper.RowHelpers();
  const auto count = static_cast<std::int32_t>(rows.size());
  for (std::int32_t i = 0; i < count; ++i) {
    kFormRowHelper& row = *rows[static_cast<std::size_t>(i)];
    // The row gets its new index and the row count before its enable rules run, so these see the
    // current numbers.
    row.Renumber(page, i, count);
    row.ApplyEnableRules(page, resources);
  }
}

// The position a row moves to at the bottom: the last row that is not empty.
std::int32_t LastFilledRow(const std::vector<kFormRowHelper*>& rows, kDrawing& page,
                           kParentResources& resources) {
  // Searches from the end: with two filled rows followed by two empty ones the result is 1. It is
  // -1 when each row is empty or there are none.
  for (auto i = static_cast<std::int32_t>(rows.size()) - 1; i >= 0; --i) {
    if (rows[static_cast<std::size_t>(i)]->Qry_RowIsEmpty(page, &resources) == 0) return i;
  }
  return -1;
}

}  // namespace

void kCmdRecalcFormRows::DoPlainRow(kEventContext& context, kParentResources& resources) {
  kShape* target = Qry_Target();
  kDrawing* page = Qry_Drawing();
  if (target == nullptr || page == nullptr) return;
  kFormHelper& helper = page->GetFormHelper();
  std::vector<kFormRowHelper*> rows;
  helper.AppendRowHelpers(rows);
  // The position is fixed before the command changes anything; -1 means the target lies on no row.
  const std::int32_t under = RowUnder(rows, *target);
  const auto count = static_cast<std::int32_t>(rows.size());
  // Reads the rows from the helper again instead of using the list above, because a command may
  // have added, removed or reordered them.
  const auto refresh = [&] {
    RelayoutRows(helper, *page, resources);
    if (resources.workbook != nullptr) resources.workbook->RefreshFormRows(resources.document);
  };

  switch (rowCommand_) {
    case 1: {
      const std::wstring index = target->Qry_Property(kPropRowIndex);
      // Only an item in the last row goes on: with a count of 4 its index must be 3. An item
      // without an index is ruled out first.
      if (index.empty() ||
          target->Qry_PropertyInt(kPropRowIndex) + 1 != page->Qry_PropertyInt(kPropRowCount)) {
        return;
      }
      if (!helper.Qry_CanAddRow() || helper.RowHelpers().empty()) return;
      const std::uint32_t button = helper.RowHelpers().back()->Qry_RowButtonId(*page);
      // A button id of 0 means there is nothing to address. The row is not added here; the window
      // is only posted the id.
      if (button != 0 && context.window != nullptr) {
        context.window->PostFormMessage(kMsgRowButton, kRowButtonLast,
                                        static_cast<std::intptr_t>(button));
      }
      return;
    }
    case kCmdInsert: {
      if (under < 0 || !helper.Qry_CanAddRow()) return;
      // The row helpers may not be built yet; they must be before their number is taken as the
      // mark to compare with.
      if (helper.Qry_HasFormRows() && helper.RowHelpers().empty()) helper.BuildRowHelpers();
      const std::size_t before = helper.RowHelpers().size();
      helper.AddRow(resources.document);
      // A count above the old number shows that AddRow made a row. It stands last and is moved to
      // the target's position: with 3 rows and the target on row 1, the new row 3 moves to 1.
      if (page->Qry_PropertyInt(kPropRowCount) > static_cast<std::int32_t>(before)) {
        helper.MoveRow(static_cast<std::int32_t>(helper.RowHelpers().size()) - 1, under);
      }
      refresh();
      return;
    }
    case kCmdInsertAtBottom:
      helper.AddRow(resources.document);
      refresh();
      return;
    case kCmdDelete: {
      if (under >= 0) helper.DeleteRow(under);
      // The remaining rows are renumbered before the broadcast, so whoever handles "RECALC" finds
      // the new indices.
      refresh();
      kBroadcastResources payload(nullptr, nullptr);
      payload.editorContext = &context;
      payload.document = resources.document;
      payload.workbook = resources.workbook;
      page->Ntfy_broadcast(L"RECALC", std::wstring(), &payload);
      return;
    }
    case kCmdMoveUp:
      // Rules out both the top row and -1, the target on no row.
      if (under > 0) helper.MoveRow(under, under - 1);
      break;
    case kCmdMoveDown:
      if (under >= 0 && under + 1 < count) helper.MoveRow(under, under + 1);
      break;
    case kCmdMoveToTop:
      if (under > 0) helper.MoveRow(under, 0);
      break;
    case kCmdMoveToBottom: {
      const std::int32_t bottom = LastFilledRow(rows, *page, resources);
      // The row goes below the last filled row and stays ahead of the empty ones. With filled rows
      // 0 to 2 and empty row 3, row 0 moves to 2, while rows 2 and 3 stay.
      if (under >= 0 && bottom > under) helper.MoveRow(under, bottom);
      break;
    }
    default:
      return;
  }
  // Reached by the four move commands, even when the row was already at its limit and did not
  // move.
  refresh();
}
