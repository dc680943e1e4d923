// The deferred row recalculation: the row commands of nested rows and the form refresh after
// them; banded rows are in CmdRecalcFormRowsPlain.cpp.
#include "forms/cmd/CmdRecalcFormRows.h"

#include <vector>

#include "document/DravelinDoc.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "model/cmd/ParentResources.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"

namespace {

constexpr unsigned kMsgRowFocus = 1795;
constexpr unsigned kMsgRemoveScene = 1859;
constexpr unsigned kMsgRemoveView = 1901;
constexpr std::int32_t kAutoAddFirst = 10;
constexpr std::int32_t kAutoAddLast = 20;

void SendToFrame(kParentResources& resources, unsigned message, std::uintptr_t wParam,
                 std::intptr_t lParam) {
  // Without a host or a document the message is dropped silently.
  CDravelinDocHost* host = CDravelinDocHost::Get();
  if (host != nullptr && resources.document != nullptr) {
    host->SendToFirstViewFrame(CDravelinDoc::From(*resources.document), message, wParam, lParam);
  }
}

}  // namespace

kCmdRecalcFormRows::kCmdRecalcFormRows(kDrawing* drawing, const ShapeIdPath& path,
                                       std::int32_t rowCommand)
    : kCmd(drawing, path, 0, {}), rowCommand_(rowCommand) {}

kCmdRecalcFormRows::~kCmdRecalcFormRows() = default;

int kCmdRecalcFormRows::Do(kEventContext& context) {
  kShape* target = Qry_Target();
  kDrawing* page = Qry_Drawing();
  if (target == nullptr || page == nullptr || context.document == nullptr ||
      context.workbook == nullptr) {
    return 0;
  }
  kParentResources resources;
  resources.document = context.document;
  resources.workbook = context.workbook;
  resources.drawing = page;
  resources.layer = Qry_Layer();
  resources.eventContext = &context;
  // The target's row key decides the path: an item without one is handled by its position on the
  // page, an item with one through the row that key names.
  const CRowKey key(target->Qry_Property(kShape::kPropRowKey));
  if (key.IsEmpty()) {
    DoPlainRow(context, resources);
  } else {
    DoNestedRow(context, resources, key);
  }
  return 1;
}

void kCmdRecalcFormRows::Undo(kEventContext& /*context*/) {}

void kCmdRecalcFormRows::DoNestedRow(kEventContext& context, kParentResources& resources,
                                     const CRowKey& key) {
  kLayer* layer = Qry_Layer();
  auto* row = layer != nullptr ? dynamic_cast<fiFormRow*>(layer->FindFormRow(key)) : nullptr;
  if (row == nullptr) return;
  const std::int32_t type = row->Qry_PropertyInt(formItem::kPropFormRowType);
  // Rows of another type ignore the row commands, including the recalculation.
  if (type != fiFormRow::kTypeStatic && type != fiFormRow::kTypeDynamic) return;

  std::vector<std::int32_t> scenes;
  fiFormRow* changed = nullptr;
  switch (rowCommand_) {
    case 1: {
      // Runs before the checks below, so static rows and runs without a window get their
      // timestamps too.
      row->ApplyTimestamps(&resources);
      if (context.window == nullptr || !row->Qry_RowOccursAvailable() ||
          type != fiFormRow::kTypeDynamic) {
        return;
      }
      const std::int32_t mode = row->Qry_PropertyInt(fiFormRow::kPropFormRowAutoAdd);
      const std::int32_t index = row->Qry_PropertyInt(formItem::kPropRowIndex);
      const kShape* target = Qry_Target();
      // Mode 10 asks for a row when the last editable item of the first row was the target. Mode
      // 20 asks when the row is the last one: with a count of 3 that is index 2, as 2 + 1 equals
      // 3. The window gets a posted message with the mode and the row's id; no row is added here.
      if (mode == kAutoAddFirst && index == 0 && target != nullptr &&
          target->Qry_Id() == row->Qry_LastEditableItemId(*Qry_Drawing())) {
        context.window->PostFormMessage(kMsgRowFocus, kAutoAddFirst, row->Qry_Id());
      } else if (mode == kAutoAddLast &&
                 index + 1 == row->Qry_PropertyInt(formItem::kPropRowCount)) {
        context.window->PostFormMessage(kMsgRowFocus, kAutoAddLast, row->Qry_Id());
      }
      // Leaves without RefreshForm, as does the expand command below; only the commands that break
      // out of the switch reach it.
      return;
    }
    case fiFormRow::kCmdToggleExpanded:
      row->Exec_ToggleExpanded(&resources);
      return;
    case fiFormRow::kCmdMoveUp:
    case fiFormRow::kCmdMoveDown:
    case fiFormRow::kCmdMoveToTop:
    case fiFormRow::kCmdMoveToBottom: {
      // Negative steps go up and positive ones down. One place is a step of 1; the moves to top
      // and bottom pass 32767 with the matching sign.
      const int step = rowCommand_ == fiFormRow::kCmdMoveUp      ? -1
                       : rowCommand_ == fiFormRow::kCmdMoveDown  ? 1
                       : rowCommand_ == fiFormRow::kCmdMoveToTop ? -0x7FFF
                                                                 : 0x7FFF;
      row->Exec_MoveRow(&resources, step);
      changed = row;
      break;
    }
    case fiFormRow::kCmdDelete:
      if (row->Qry_IsViewBodyRow()) {
        // The row stays; the frame drops the view of the row's diagram.
        const std::wstring name = row->Qry_Property(formItem::kPropName) + L":Thumbnail:Diagram";
        auto* view = dynamic_cast<fiDrView*>(
            Qry_Drawing()->FindFormEntryItem(fiDrView::StaticClass(), formItem::kPropName, name));
        const kDrawing* scene =
            view != nullptr ? view->Qry_LinkedScene(&resources, false) : nullptr;
        const std::int32_t viewKey =
            view != nullptr ? view->Qry_PropertyInt(formItem::kPropViewKey) : 0;
        if (scene != nullptr && viewKey > 0) {
          SendToFrame(resources, kMsgRemoveView, static_cast<std::uintptr_t>(scene->Qry_Id()),
                      viewKey);
        }
      } else {
        // Two lists are taken with different last arguments: the frame is told of each id in the
        // first, and the second decides below whether rows count as changed. Both must be read
        // before Exec_DeleteRow, after which the row is not touched again.
        std::vector<std::int32_t> shown;
        row->Qry_LinkedSceneIds(&resources, shown, true);
        for (const std::int32_t id : shown) {
          SendToFrame(resources, kMsgRemoveScene,
                      static_cast<std::uintptr_t>(Qry_Drawing()->Qry_Id()), id);
        }
        row->Qry_LinkedSceneIds(&resources, scenes, false);
        row->Exec_DeleteRow(&resources);
      }
      break;
    case fiFormRow::kCmdInsertAtBottom:
      // When no further occurrence is available changed stays null, and the form is refreshed
      // without a change of rows.
      if (row->Qry_RowOccursAvailable()) changed = row->Exec_InsertRowAtBottom(&resources);
      break;
    case fiFormRow::kCmdInsert:
      if (row->Qry_RowOccursAvailable()) changed = row->Exec_InsertRow(&resources);
      break;
    case fiFormRow::kCmdClone:
      if (row->Qry_RowOccursAvailable()) changed = row->Exec_DuplicateRow(&resources);
      break;
    // An unknown command leaves before the refresh, so it has no effect on the page.
    default:
      return;
  }
  // Adds the linked scenes of the moved or new row. A deletion leaves changed null and has filled
  // the list already, so the deleted row is not read here.
  if (changed != nullptr) changed->Qry_LinkedSceneIds(&resources, scenes, false);
  // The flag tells whether the affected row has linked scenes, not whether a row moved: moving a
  // row without scenes passes false.
  RefreshForm(context, resources, !scenes.empty());
}

void kCmdRecalcFormRows::RefreshForm(kEventContext& /*context*/, kParentResources& resources,
                                     bool rowsChanged) {
  // The rows are laid out first, so the page is recalculated with them in their new arrangement.
  if (kLayer* layer = Qry_Layer()) layer->LayoutFormRows();
  Qry_Drawing()->Recalc(resources, rowsChanged);
}
