// The form entry window's row commands: band rows (40109-40149) and keyed rows (40500-40511),
// the messages that start them (1794, 1795, 1799, 1801-1803), the delete question, the limit on
// editors with windows of their own, the rebuild of the editors and the focus afterwards.
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiFormRow.h"
#include "foundation/Log.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/Application.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/WindowMessages.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"

namespace {

namespace msg = fw::ui::msg;

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";

// Band row commands.
constexpr unsigned kBandFirst = ids::commands::kRowBandFirst;
constexpr unsigned kBandLast = ids::commands::kRowBandLast;
constexpr unsigned kBandMoveUp = ids::commands::kRowMoveUp;
constexpr unsigned kBandMoveDown = ids::commands::kRowMoveDown;
constexpr unsigned kBandMoveToTop = ids::commands::kRowMoveToTop;
constexpr unsigned kBandMoveToBottom = ids::commands::kRowMoveToBottom;
// Keyed row commands.
constexpr unsigned kKeyFirst = ids::commands::kRowKeyFirst;
constexpr unsigned kKeyLast = ids::commands::kRowKeyLast;
constexpr unsigned kRowMoveUp = fiFormRow::kCmdMoveUp;
constexpr unsigned kRowMoveDown = fiFormRow::kCmdMoveDown;
constexpr unsigned kRowDelete = fiFormRow::kCmdDelete;
constexpr unsigned kRowInsertAtBottom = fiFormRow::kCmdInsertAtBottom;
constexpr unsigned kRowMoveToTop = fiFormRow::kCmdMoveToTop;
constexpr unsigned kRowMoveToBottom = fiFormRow::kCmdMoveToBottom;
constexpr unsigned kRowInsert = fiFormRow::kCmdInsert;
constexpr unsigned kRowClone = fiFormRow::kCmdClone;
// The row kind of a 1795 whose new row takes the focus.
constexpr std::uintptr_t kRowKindFocusNew = 10;
// Row types of the rows a row button works on.
constexpr std::int32_t kRowTypeExpansion = fiFormRow::kTypeExpansion;

// Message box flags: Yes/No with a question icon, and the stop icon.
constexpr unsigned kAskFlags = fw::kMbYesNo | fw::kMbIconQuestion;
constexpr unsigned kStopFlags = fw::kMbIconError;
// The highlighted row is repainted this many pixels beyond its bounds.
constexpr int kRowHighlightMargin = 28;

// Decides which commands are held to the limit on windowed editors and are followed by a
// localisation pass. The keep-focus variant is listed because the check sees the command before it
// is translated for sending.
bool AddsRows(unsigned command) {
  return command == kRowInsertAtBottom || command == kRowInsert ||
         command == kWndFormEntry::kCmdRowInsertAtBottomKeepFocus || command == kRowClone;
}

// The last id of the path is the item itself; 0 stands for an editor without a path.
std::uint32_t ItemIdOf(const feItem& editor) {
  return editor.ItemPath().empty() ? 0 : editor.ItemPath().back();
}

// The new row's items take their localised texts.
void ApplyFormsetLocalization(CDravelinDoc* document) {
  if (document != nullptr) document->LoadFormsetLocalization(CDravelinDoc::kLocalizeEnsureTexts);
}

}  // namespace

// ---- Messages ----

void kWndFormEntry::InstallRowHandlers() {
  fw::ui::CommandRouter& commands = Commands();
  commands.OnRange(kBandFirst, kBandLast, [this](unsigned id) { OnRowCommand(id); });
  commands.OnRange(kKeyFirst, kKeyLast, [this](unsigned id) { OnRowKeyCommand(id); });
  SetMessageHandler(msg::kFormRecalcRowCommand, [this](std::uintptr_t, std::intptr_t l) {
    // Each delivered message lowers its count before the work starts. At 0 the whole record is
    // cleared, so RunQueuedRowMessages finds nothing left to run for it.
    if (queuedAddRow_.count > 0 && --queuedAddRow_.count == 0) queuedAddRow_ = {};
    return OnAddRowForItem(l);
  });
  SetMessageHandler(msg::kFormRecalcRowAdd, [this](std::uintptr_t w, std::intptr_t l) {
    if (queuedInsertRow_.count > 0 && --queuedInsertRow_.count == 0) queuedInsertRow_ = {};
    return OnInsertRowForRow(w, l);
  });
  SetMessageHandler(msg::kFormRowButton,
                    [this](std::uintptr_t w, std::intptr_t) { return OnFormRowButton(w); });
  SetMessageHandler(msg::kFormInsertRowAtBottom,
                    [this](std::uintptr_t w, std::intptr_t) { return OnRowInsertAtBottom(w); });
  SetMessageHandler(msg::kFormCloneRow,
                    [this](std::uintptr_t w, std::intptr_t) { return OnRowClone(w); });
  SetMessageHandler(msg::kFormDeleteRow,
                    [this](std::uintptr_t w, std::intptr_t) { return OnRowDelete(w); });
  SetMessageHandler(msg::kFormRememberRowGroup,
                    [this](std::uintptr_t w, std::intptr_t) { return OnRememberRows(w); });
  SetMessageHandler(msg::kFormLoadRowGroup,
                    [this](std::uintptr_t w, std::intptr_t) { return OnLoadRememberedRows(w); });
  SetMessageHandler(msg::kFormRememberRow,
                    [this](std::uintptr_t w, std::intptr_t) { return OnRowRemember(w); });
  SetMessageHandler(msg::kFormRestoreRow,
                    [this](std::uintptr_t w, std::intptr_t) { return OnRowRestore(w); });
}

void kWndFormEntry::PostFormMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // Only the two recalculation row messages are recorded, because RunQueuedRowMessages may have to
  // run them ahead of the queue. For others this stays null.
  QueuedRowMessage* noted = message == msg::kFormRecalcRowCommand ? &queuedAddRow_
                            : message == msg::kFormRecalcRowAdd   ? &queuedInsertRow_
                                                                  : nullptr;
  if (message == msg::kFormButtonEnable) {
    // Every child of the window hears it; the button controls answer it.
    for (QWidget* child : Widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (fw::ui::Window* window = fw::ui::Window::FromWidget(child))
        window->SendMessage(message, wParam, lParam);
    }
    return;
  }
  if (noted == nullptr) {
    EditorWindow::PostFormMessage(message, wParam, lParam);
    return;
  }
  // A message that could not be posted is not counted, since no delivery would ever lower the
  // count again.
  if (!PostMessage(message, wParam, lParam)) return;
  ++noted->count;
  // Later posts overwrite the parameters, so the record describes the latest message while the
  // count covers all of them.
  noted->wParam = wParam;
  noted->lParam = lParam;
}

// Runs waiting row messages now instead of when they are delivered, and at most one row change per
// call. Three queued adds become one add with the latest item id, and a waiting add wins over a
// waiting insert, which is then dropped. rowKind stays at -1 unless an insert ran.
bool kWndFormEntry::RunQueuedRowMessages(std::uintptr_t& rowKind) {
  rowKind = static_cast<std::uintptr_t>(-1);
  const QueuedRowMessage add = queuedAddRow_;
  const QueuedRowMessage insert = queuedInsertRow_;
  if (add.count == 0 && insert.count == 0) return false;
  // The posted originals are removed, or the same rows would be added again on delivery.
  if (fw::ui::Application* app = fw::ui::Application::Instance()) {
    app->DiscardPosted(this, msg::kFormRecalcRowCommand);
    app->DiscardPosted(this, msg::kFormRecalcRowAdd);
  }
  // The records are cleared before the handlers run, so a row message posted during that work
  // starts a fresh count. The copies above still hold the parameters.
  queuedAddRow_ = {};
  queuedInsertRow_ = {};
  if (add.count > 0) {
    OnAddRowForItem(add.lParam);
  } else {
    rowKind = insert.wParam;
    OnInsertRowForRow(insert.wParam, insert.lParam);
  }
  return true;
}

void kWndFormEntry::DropQueuedActivations() {
  pendingActivation_ = false;
  pendingClick_.reset();
  if (fw::ui::Application* app = fw::ui::Application::Instance())
    app->DiscardPosted(this, msg::kFormActivateEditor, [](std::uintptr_t, std::intptr_t click) {
      // The message parameter owns the click point. Taking it here frees it, as no handler will
      // receive the discarded message.
      static_cast<void>(fw::ui::TakeOwned<fw::Point>(click));
    });
}

std::intptr_t kWndFormEntry::OnAddRowForItem(std::intptr_t itemId) {
  const int index = EditorOfItem(static_cast<std::uint32_t>(itemId));
  if (index < 0) return 0;
  // The command handlers read their target from menuTarget_, so it has to be set before the call.
  menuTarget_ = index;
  OnRowCommand(kCmdBandInsertAtBottomKeepFocus);
  return 0;
}

std::intptr_t kWndFormEntry::OnInsertRowForRow(std::uintptr_t rowKind, std::intptr_t rowId) {
  for (std::size_t i = 0; i < editors_.size(); ++i) {
    if (editors_[i]->GetTargetRowId() != static_cast<std::uint32_t>(rowId)) continue;
    menuTarget_ = static_cast<int>(i);
    // OnRowKeyCommand begins with FlushActivation, so waiting activations are dropped before it
    // can carry them out.
    DropQueuedActivations();
    // Row kind 10 inserts at the target row's place; other kinds append at the bottom and leave
    // the focus with the target row.
    OnRowKeyCommand(rowKind == kRowKindFocusNew ? kRowInsert : kCmdRowInsertAtBottomKeepFocus);
    // The command may have rebuilt editors_, so the loop must not go on with its old index.
    break;
  }
  return 0;
}

std::intptr_t kWndFormEntry::OnRowInsertAtBottom(std::uintptr_t index) {
  if (EditorAt(static_cast<int>(index)) == nullptr) return 0;
  menuTarget_ = static_cast<int>(index);
  OnRowKeyCommand(kRowInsertAtBottom);
  return 0;
}

std::intptr_t kWndFormEntry::OnRowClone(std::uintptr_t index) {
  if (EditorAt(static_cast<int>(index)) == nullptr) return 0;
  menuTarget_ = static_cast<int>(index);
  OnRowKeyCommand(kRowClone);
  return 0;
}

std::intptr_t kWndFormEntry::OnRowDelete(std::uintptr_t index) {
  if (EditorAt(static_cast<int>(index)) == nullptr) return 0;
  menuTarget_ = static_cast<int>(index);
  OnRowKeyCommand(kRowDelete);
  return 0;
}

// ---- Shared steps ----

int kWndFormEntry::EditorOfItem(std::uint32_t itemId) const {
  for (std::size_t i = 0; i < editors_.size(); ++i)
    if (ItemIdOf(*editors_[i]) == itemId) return static_cast<int>(i);
  return -1;
}

int kWndFormEntry::CountWindowedEditors() const {
  return static_cast<int>(std::count_if(editors_.begin(), editors_.end(),
                                        [](const auto& editor) { return editor->OwnsWindow(); }));
}

void kWndFormEntry::SendRowCommand(const std::vector<std::uint32_t>& path, unsigned commandId) {
  if (m_pDrawing == nullptr) return;
  // The command travels as a FORMROW event along an id path. Ids are used because the sending
  // editor is usually deleted by then.
  event_shapeAttrib event(&Context(), L"FORMROW", L"", L"", L"",
                          static_cast<std::int32_t>(commandId), 0, nullptr);
  static_cast<void>(m_pDrawing->ExecShapeCommand(event, ShapeIdPath(path.begin(), path.end())));
}

// Runs a change to the drawing while no editor exists, so none can refer to a shape that the
// change removes. Callers must copy what they need from an editor first, since its pointer is dead
// after this call. The change runs before the function returns, which lets lambdas capture locals
// by reference.
void kWndFormEntry::RebuildAround(const std::function<void()>& change, bool refit) {
  const LRect before = page_;
  CloseActiveEditor();
  DeleteEditors();
  change();
  Invalidate();
  // The page bounds are read again before the refit and the scroll bars use them, and the editors
  // come last so they are created for the final view.
  if (m_pDrawing != nullptr) page_ = m_pDrawing->Qry_BoundRect();
  if (refit) ShrinkRefit(before);
  UpdateScrollBars();
  CreateEditors();
}

void kWndFormEntry::ShrinkRefit(const LRect& before) {
  // Logical y grows upwards, so top minus bottom is the height. Only a page that became shorter
  // can need a refit.
  if (!HasDc() || page_.top - page_.bottom >= before.top - before.bottom) return;
  const LRect visible = VisibleLogicalRect();
  // Nothing is done while the view ends at or above the page's lower edge.
  if (visible.bottom >= page_.bottom) return;
  // With a page now from 0 to -700, a view from 0 to -900 is taller than the page and gets mode 1.
  // A view from -300 to -900 is 600 high, less than 700, and gets mode 2.
  const int mode = visible.top - visible.bottom < page_.top - page_.bottom ? 2 : 1;
  fw::Rect client = ClientRect();
  Dc().SetZoomMode(mode, client, page_);
  NotifyViewChanged();
}

void kWndFormEntry::InvalidateRow(const kShape& row) {
  // The pixel margin is turned into logical units and rounded up: at 1.3 units per pixel, 28
  // pixels give 36.4 and so 37. A negative scale counts as 0.
  const auto grow =
      static_cast<std::int32_t>(std::ceil(kRowHighlightMargin * std::max(Dc().luPerPixel, 0.0)));
  const LRect bounds = row.Qry_BoundRect();
  Context().InvalidateLogicalRect(
      LRect{bounds.left - grow, bounds.top + grow, bounds.right + grow, bounds.bottom - grow});
}

// Highlights the row for as long as the question is open. The caller's function shows the question
// with the flags passed to it, and any answer but Yes counts as a refusal.
bool kWndFormEntry::AskAboutRow(fiFormRow& row, const std::function<int(unsigned flags)>& ask) {
  row.SetStateFlags(row.GetStateFlags() | fiFormRow::kStateQuestionHighlight);
  InvalidateRow(row);
  // Invalidating only marks the area, so the window is painted now to show the highlight before
  // the question opens.
  fw::ui::Window::UpdateWindow();
  const int answer = ask(kAskFlags);
  // Only the highlight bit is cleared, and for either answer; the row's other state flags are
  // kept.
  row.SetStateFlags(row.GetStateFlags() & ~fiFormRow::kStateQuestionHighlight);
  InvalidateRow(row);
  return answer == fw::kIdYes;
}

int kWndFormEntry::MessageText(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  return fw::MessageBox::Show(text, flags);
}

int kWndFormEntry::PromptId(unsigned id, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->PromptMessageId(id, flags);
  return fw::MessageBox::Show(fw::StringTable::Load(id), flags);
}

// ---- Band rows ----

void kWndFormEntry::OnRowCommand(unsigned commandId) {
  FlushActivation();
  const feItem* target = EditorAt(menuTarget_);
  if (target == nullptr || m_pDrawing == nullptr) return;
  // The path and id are copied because RebuildAround deletes the target editor.
  const std::vector<std::uint32_t> path = target->ItemPath();
  const std::uint32_t targetId = ItemIdOf(*target);
  // The keep-focus variant is sent as the plain insert. commandId keeps the difference for the
  // choice of focus below.
  const unsigned command =
      commandId == kCmdBandInsertAtBottomKeepFocus ? kCmdBandInsertAtBottom : commandId;
  // The item ids from before the change are what tells a new band's editors from the old ones
  // afterwards.
  std::vector<std::uint32_t> before;
  for (const auto& editor : editors_) before.push_back(ItemIdOf(*editor));
  const feItem* focused = EditorAt(focused_);
  const std::vector<std::uint32_t> focusedPath =
      focused != nullptr ? focused->ItemPath() : std::vector<std::uint32_t>{};
  const int focusedIndex = focused_;

  RebuildAround([&] { SendRowCommand(path, command); }, false);

  // The focus is chosen in steps, with -1 meaning none yet: the moved or new band, then the item
  // that had the focus, then whichever editor now has the old index.
  int h = -1;
  if (command == kBandMoveUp || command == kBandMoveDown || command == kBandMoveToTop ||
      command == kBandMoveToBottom) {
    std::vector<kFormRowHelper*> bands;
    m_pDrawing->GetFormHelper().AppendRowHelpers(bands);
    kLayer* entry = m_pDrawing->FindLayerByName(kFormEntryLayer);
    for (const kFormRowHelper* band : bands) {
      // The moved band is recognised by its row button, which is the item the command was started
      // from.
      if (entry == nullptr || band->Qry_RowButtonId(*m_pDrawing) != targetId) continue;
      for (const std::uint32_t id : band->entryIds) {
        kShape* shape = nullptr;
        // Ids missing from the layer and buttons are skipped, so the focus goes to the first other
        // item of the band.
        if (!entry->Manager().Lookup(static_cast<std::int32_t>(id), shape) || shape == nullptr ||
            dynamic_cast<fiBtn*>(shape) != nullptr)
          continue;
        h = EditorOfItem(id);
        break;
      }
      break;
    }
  } else if (commandId == kCmdBandInsertAtBottom) {
    // If the ids were 11 and 12 and are now 11, 12, 15 and 16, the editor of 15 is taken, provided
    // it is editable; otherwise 16 is tried.
    for (std::size_t i = 0; i < editors_.size() && h == -1; ++i) {
      if (editors_[i]->IsEditable() &&
          std::find(before.begin(), before.end(), ItemIdOf(*editors_[i])) == before.end())
        h = static_cast<int>(i);
    }
  }
  if (h == -1 && !focusedPath.empty()) {
    // The old item is matched by its last id and by the depth of its path, searching from the end
    // of the list.
    for (std::size_t i = editors_.size(); i-- > 0;) {
      const std::vector<std::uint32_t>& p = editors_[i]->ItemPath();
      if (p.size() == focusedPath.size() && p.back() == focusedPath.back()) {
        h = static_cast<int>(i);
        break;
      }
    }
  }
  // This catches a focused item that is gone, for example with a deleted band. The old index is
  // used only if an editor exists there.
  if (h == -1 && EditorAt(focusedIndex) != nullptr) h = focusedIndex;
  if (h != -1) PostActivate(h, nullptr);
}

// ---- Keyed rows ----

CRowKey kWndFormEntry::RowKeyAfterCommand(const CRowKey& key, std::int32_t first, int siblings,
                                          unsigned commandId) {
  // Works out which key should have the focus after the command, from the key before it. first is
  // the lowest index in the sibling group. An empty result means the focus is not moved.
  if (key.IsEmpty()) return {};
  CRowKey next = key;
  const int level = static_cast<int>(key.Indexes().size()) - 1;
  const std::int32_t i = key.Indexes().back();
  // With first 1 and three siblings the indexes run from 1 to 3, so last is 3.
  const std::int32_t last = first + siblings - 1;
  switch (commandId) {
    case kRowMoveUp:
      // The first occurrence does not move; the index before it may be another row's.
      if (i <= first) return {};
      next.SetAt(level, i - 1);
      break;
    case kRowMoveDown:
      // The last row cannot move down, so no new focus is asked for.
      if (i >= last) return {};
      next.SetAt(level, i + 1);
      break;
    // The clone is expected directly after its source, so cloning index 1 looks for index 2.
    case kRowClone:
      next.SetAt(level, i + 1);
      break;
    case kRowDelete:
      // With indexes 0 to 2, deleting 1 keeps key 1, where the following row moves up, and
      // deleting 2 falls back to 1. When the only row is deleted the focus goes to the parent's
      // key.
      if (i == last) {
        if (siblings < 2) return key.Parent();
        next.SetAt(level, i - 1);
      }
      break;
    case kRowInsertAtBottom:
      // This is one past the present last row: first 1 with three siblings gives 4.
      next.SetAt(level, first + siblings);
      break;
    case kRowMoveToTop:
      next.SetAt(level, first);
      break;
    case kRowMoveToBottom:
      next.SetAt(level, last);
      break;
    // A plain insert keeps the key, which the new row then occupies. The keep-focus append also
    // ends here, and there the key still belongs to the target row.
    default:
      break;
  }
  return next;
}

// Collects the sibling group from the layer and passes its bounds to the overload above. It has to
// run before the command is sent, because it needs the numbering from before the change.
CRowKey kWndFormEntry::RowKeyAfterCommand(const kShape& row, const kLayer& layer,
                                          unsigned commandId) {
  const CRowKey key = RowKeyOf(row);
  if (key.IsEmpty()) return {};
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  layer.Qry_FormRowsAndItems(rows, items);
  std::vector<kShape*> siblings;
  FilterFormRowsByKey(key.Parent(), CRowKey(row.Qry_Property(kShape::kPropRowKeyShadow)), rows,
                      siblings);
  // Occurrences are numbered on from their first one, which static rows before them under the
  // same parent may place after index 0.
  std::int32_t first = key.Indexes().back();
  // For siblings with final indexes 3, 4 and 5 the lowest is 3, so moving to the top aims at 3 and
  // not at 0.
  for (const kShape* sibling : siblings) {
    const CRowKey siblingKey = RowKeyOf(*sibling);
    if (!siblingKey.IsEmpty()) first = std::min(first, siblingKey.Indexes().back());
  }
  return RowKeyAfterCommand(key, first, static_cast<int>(siblings.size()), commandId);
}

void kWndFormEntry::OnRowKeyCommand(unsigned commandId) {
  FlushActivation();
  const feItem* target = EditorAt(menuTarget_);
  if (target == nullptr || m_pDrawing == nullptr) return;
  kLayer* entry = m_pDrawing->FindLayerByName(kFormEntryLayer);
  if (entry == nullptr) return;
  std::vector<std::uint32_t> path = target->ItemPath();
  // The command is meant for the row, so the item's id at the end of the path is replaced by the
  // row's id when there is one.
  if (!path.empty() && target->GetTargetRowId() != 0) path.back() = target->GetTargetRowId();

  CRowKey focusKey;
  // Without a target row the command is still sent, but focusKey stays empty and the focus is not
  // moved.
  if (fiFormRow* row = target->GetTargetRow()) {
    if (commandId == kRowDelete) {
      const auto ask = [](unsigned flags) {
        return PromptId(ids::strings::kFormRowNotEmptyDelete, flags);
      };
      // Only a row that holds values, for which the query gives 0, needs the question; an empty
      // row is deleted at once.
      if (m_pDrawing->Form_QryRowIsEmpty(*row) == 0 && !AskAboutRow(*row, ask)) return;
      // A view body row is deleted without a rebuild here and without a choice of focus.
      if (row->Qry_IsViewBodyRow()) {
        SendRowCommand(path, kRowDelete);
        return;
      }
    }
    focusKey = RowKeyAfterCommand(*row, *entry, commandId);
  }
  // The limit is checked before the rebuild, so a refused command leaves the rows and editors
  // untouched. Commands that add no row pass regardless of the count.
  if (AddsRows(commandId) && CountWindowedEditors() > kMaxWindowedEditors) {
    if (CAppCommon* app = CAppCommon::Current()) {
      app->DisplayMessageId(ids::strings::kFormRowsNoMoreWindows, kStopFlags);
    } else {
      fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kFormRowsNoMoreWindows), kStopFlags);
    }
    return;
  }

  const unsigned sent =
      commandId == kCmdRowInsertAtBottomKeepFocus ? kRowInsertAtBottom : commandId;
  // Only a delete asks for a refit, as it is the command that can leave the view reaching below a
  // shorter page.
  RebuildAround([&] { SendRowCommand(path, sent); }, commandId == kRowDelete);

  if (!focusKey.IsEmpty()) {
    // The key is looked up after the change, so it finds the row that holds that position now.
    const auto* row = dynamic_cast<const fiFormRow*>(entry->FindFormRow(focusKey));
    // A result of 0 means that the row has no item to activate, and the focus is then left alone.
    const std::int32_t first = row != nullptr ? row->Qry_FirstShownItemId(*m_pDrawing) : 0;
    if (first != 0) {
      // Activations still waiting are dropped so that they cannot take the focus away from the
      // chosen row.
      DropQueuedActivations();
      const int index = EditorOfItem(static_cast<std::uint32_t>(first));
      if (index != -1) PostActivate(index, nullptr);
    }
  }
  // This comes last because the new row's items exist only after the command has run.
  if (AddsRows(commandId)) ApplyFormsetLocalization(document_);
}

// ---- The row button ----

std::intptr_t kWndFormEntry::OnFormRowButton(std::uintptr_t index) {
  // Decides whether the command goes to the button itself or to the row above its own.
  FlushActivation();
  const feItem* editor = EditorAt(static_cast<int>(index));
  if (m_pDrawing == nullptr || editor == nullptr || editor->ItemPath().empty()) return 0;
  std::vector<std::uint32_t> path = editor->ItemPath();
  const kShape* button = m_pDrawing->FindFormEntryItemById(static_cast<std::int32_t>(path.back()));
  kLayer* entry = m_pDrawing->FindLayerByName(kFormEntryLayer);
  if (dynamic_cast<const fiBtn*>(button) != nullptr && entry != nullptr) {
    const CRowKey key(button->Qry_Property(kShape::kPropRowKey));
    // The path is changed only if the button's key belongs to an existing row; otherwise the
    // command goes to the button's own path.
    if (!key.IsEmpty() && entry->FindFormRow(key) != nullptr) {
      // For a button in row 2.1 this looks for row 2.1.0. If that is an expansion row, the path
      // keeps the button's id. If not, the id is replaced by that of row 2, as long as that row
      // exists.
      const kShape* child = entry->FindFormRow(CRowKey(key.ToString() + L".0"));
      const bool expansion =
          child != nullptr &&
          child->Qry_PropertyInt(formItem::kPropFormRowType) == kRowTypeExpansion;
      const kShape* parent = entry->FindFormRow(key.Parent());
      if (!expansion && parent != nullptr)
        path.back() = static_cast<std::uint32_t>(parent->Qry_Id());
    }
  }
  // The refit is requested because the command may leave the page shorter; ShrinkRefit does
  // nothing if it did not.
  RebuildAround([&] { SendRowCommand(path, kCmdRowButton); }, true);
  return 0;
}
