/*
 * Runs the case manager dialog on two lists, the forms the formset offers and the groups the case
 * holds. FillLists builds records from the formset master and ties each line to one by pointer,
 * while a separate number on each contents line tells kept groups from added ones. The button
 * handlers change only the contents list and then refresh counts and button states. The caller's
 * groups are read when the lists are filled and rewritten only in OnOK, so leaving the dialog
 * otherwise changes nothing.
 */
#include "frame/CaseManageDlg.h"

#include <QListWidget>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/StringTable.h"
#include "editor/DrawingWnd.h"
#include "fw/ui/ListBox.h"
#include "model/drawing/Drawing.h"
#include "resources/IconIds.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

constexpr int kNoOrderPriority = 9999;

using formlist::LineData;
using formlist::List;

// The number after the line's tab, 0 without one.
int LineNumber(const QListWidget* list, int row) {
  if (list == nullptr || row < 0 || row >= list->count()) return 0;
  // The number is read from the item's own data, not parsed from its text; an item without that
  // data gives 0, the mark of an added form.
  return list->item(row)->data(kCaseManageDlg::kNumberData).toInt();
}

}  // namespace

kCaseManageDlg::kCaseManageDlg(std::vector<kActiveFormGroup>& groups, CDravelinDoc& document,
                               fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent), active_(groups), document_(document) {
  Commands().On(kIdAdd, [this](unsigned) { OnAddForm(); });
  Commands().On(kIdMoveUp, [this](unsigned) { OnMoveUp(); });
  Commands().On(kIdMoveDown, [this](unsigned) { OnMoveDown(); });
  Commands().On(kIdDelete, [this](unsigned) { OnDeleteForm(); });
}

kCaseManageDlg::~kCaseManageDlg() = default;

bool kCaseManageDlg::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  // The master must be there before FillLists, which takes the offered forms from it. Without
  // globals it stays null and the forms list has no records.
  if (kGlobals* globals = kGlobals::Current())
    master_ = CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(document_, false));
  if (QListWidget* forms = List(*this, kIdFormList)) {
    // The stop sits at 85 percent of the inner width: 200 pixels give 170.
    fw::ui::SetListTabStop(forms, forms->contentsRect().width() * 85 / 100);
    // Connected before the lists are filled, so the handler can run while the preview window does
    // not exist yet; OnFormSelChange tests for that.
    QObject::connect(forms, &QListWidget::currentRowChanged, [this](int) { OnFormSelChange(); });
    QObject::connect(forms, &QListWidget::itemDoubleClicked,
                     [this](QListWidgetItem*) { OnAddForm(); });
  }
  if (QListWidget* contents = List(*this, kIdContentsList)) {
    // The hidden number travels with the line beyond the visible width.
    fw::ui::SetListTabStop(contents, contents->contentsRect().width() * 5 / 4);
    QObject::connect(contents, &QListWidget::currentRowChanged, [this](int) { UpdateButtons(); });
  }
  FillLists();
  // Counting compares both lists, so it comes after both are filled.
  formlist::RefreshFormCounts(List(*this, kIdFormList), List(*this, kIdContentsList));
  if (master_) {
    SetItemText(kIdActiveFormset,
                fw::StringTable::LoadFormat(ids::strings::kCaseNewActiveFormset,
                                            {master_->GetProperty(docprop::kFsDescription),
                                             master_->GetProperty(docprop::kFsVersion)}));
  }
  if (!previewWnd_) previewWnd_ = std::make_unique<kDrawingWnd>(this);
  const Rect place = ItemRect(kIdPreview);
  previewWnd_->Move(place.x, place.y, place.width, place.height);
  // The window stays hidden until OnFormSelChange has a selected form to show.
  previewWnd_->Hide();
  formlist::SetButtonIcons(Item(kIdMoveUp), ids::icons::kMoveUp, ids::icons::kMoveUpDisabled);
  formlist::SetButtonIcons(Item(kIdMoveDown), ids::icons::kMoveDown, ids::icons::kMoveDownDisabled);
  UpdateButtons();
  return true;
}

void kCaseManageDlg::FillLists() {
  groups_.clear();
  unknown_.clear();
  if (master_ && master_->Workbook() != nullptr) {
    const kGlobals* globals = kGlobals::Current();
    const std::wstring path = (globals ? globals->formsFolder : std::wstring()) + L"/" +
                              master_->GetProperty(docprop::kFsMasterFile);
    // Each record lives in its own heap block, so the pointers held by the list lines stay valid
    // while the vector grows. The path is the same for all, as they come from one master file.
    for (kFormGroup& group : master_->Workbook()->Qry_FormGroups())
      groups_.push_back(std::make_unique<kCaseFormGroup>(kCaseFormGroup{std::move(group), path}));
  }
  formlist::FillFormList(List(*this, kIdFormList), groups_);
  QListWidget* contents = List(*this, kIdContentsList);
  if (contents == nullptr) return;
  contents->clear();
  for (const kActiveFormGroup& active : active_) {
    const kCaseFormGroup* record = nullptr;
    for (const auto& group : groups_) {
      // Groups are matched by exact name and the first match wins. Several contents lines may
      // share one record, as when a case holds the same form twice.
      if (group->group.groupName == active.groupName) {
        record = group.get();
        break;
      }
    }
    if (record == nullptr) {
      // Not offered by the formset: shown by its own name so that OK keeps it.
      auto own = std::make_unique<kCaseFormGroup>();
      own->group.groupName = active.groupName;
      own->group.groupLabel = active.groupName;
      // No order priority of its own: what a form without one reads.
      own->group.orderPriority = kNoOrderPriority;
      // The record moves into a member vector because the line's pointer must outlive this
      // function.
      record = unknown_.emplace_back(std::move(own)).get();
    }
    QListWidgetItem* line =
        formlist::MakeLine(record->group.groupLabel + L"\t" + std::to_wstring(active.id), record);
    // The number is stored apart from the visible text, since LineNumber reads it from here when
    // OK rebuilds the groups.
    line->setData(kNumberData, active.id);
    contents->addItem(line);
  }
}

void kCaseManageDlg::OnFormSelChange() {
  const QListWidget* forms = List(*this, kIdFormList);
  const auto* record = forms ? LineData<kCaseFormGroup>(forms, forms->currentRow()) : nullptr;
  // With no form selected the last preview stays as it is; only the buttons are updated.
  if (record != nullptr) {
    // A copy of the page, so the master's stays as it is.
    kWrkBk* workbook = master_ ? master_->Workbook() : nullptr;
    kDrawing* page = workbook ? workbook->FindSceneByName(record->group.pageName) : nullptr;
    std::unique_ptr<kDrawing> copy;
    if (page != nullptr) {
      std::unique_ptr<kShape> cloned = page->Clone(nullptr);
      copy.reset(dynamic_cast<kDrawing*>(cloned.release()));
      // Rows are recalculated on the copy before the caption and the window use it.
      if (copy) copy->Form_RecalcRows();
    }
    SetItemText(kIdPreviewGroup, formlist::PreviewCaption(*record, copy.get()));
    if (previewWnd_) {
      formlist::SetPreviewDrawing(*previewWnd_, copy.get(),
                                  copy ? MapDialogRect(0, 0, 4, 0).width : 10);
      previewWnd_->Show();
      previewWnd_->Invalidate();
    }
    // The old page is released only now, after the window has been given the new one, so the
    // window is not left with a page already destroyed. For the same reason the header declares
    // the window after the page: members are destroyed in reverse order, the window first.
    preview_ = std::move(copy);
  }
  UpdateButtons();
}

void kCaseManageDlg::OnAddForm() {
  const QWidget* add = Item(kIdAdd);
  // A double-click in the forms list lands here without passing through the button, so the
  // button's state is tested to apply the same limits.
  if (add == nullptr || !add->isEnabled()) return;
  // A negative result means that no line was added, so counts and buttons are still right.
  if (formlist::AddFormToContents(List(*this, kIdFormList), List(*this, kIdContentsList)) < 0)
    return;
  formlist::RefreshFormCounts(List(*this, kIdFormList), List(*this, kIdContentsList));
  UpdateButtons();
}

void kCaseManageDlg::UpdateButtons() {
  const QListWidget* contents = List(*this, kIdContentsList);
  formlist::UpdateFormButtons(*this, kIdAdd, kIdMoveUp, kIdMoveDown, kIdDelete,
                              List(*this, kIdFormList), contents);
  // OK needs at least one line, so the dialog cannot hand back an empty list through the button.
  EnableItem(kIdOk, contents != nullptr && contents->count() > 0);
}

void kCaseManageDlg::OnMoveUp() {
  // Moving a line changes no form's count, so only the buttons are refreshed, as the line may now
  // be at an end of the list.
  if (formlist::MoveLine(List(*this, kIdContentsList), -1)) UpdateButtons();
}

void kCaseManageDlg::OnMoveDown() {
  if (formlist::MoveLine(List(*this, kIdContentsList), +1)) UpdateButtons();
}

void kCaseManageDlg::OnDeleteForm() {
  const QWidget* remove = Item(kIdDelete);
  // The button's state carries the rule on what may be deleted, so a call that comes some other
  // way is held to it too.
  if (remove == nullptr || !remove->isEnabled()) return;
  if (!formlist::DeleteLine(List(*this, kIdContentsList))) return;
  // The counts come first, because the button update may depend on how often a form is now used.
  formlist::RefreshFormCounts(List(*this, kIdFormList), List(*this, kIdContentsList));
  UpdateButtons();
}

const kCaseFormGroup* kCaseManageDlg::ContentsRecord(int line) const {
  return LineData<kCaseFormGroup>(List(*this, kIdContentsList), line);
}

void kCaseManageDlg::OnOK() {
  const QListWidget* contents = List(*this, kIdContentsList);
  // This is the caller's own vector. Clearing it is harmless to the lines, which point to records
  // in the dialog's own vectors and carry their numbers themselves.
  active_.clear();
  for (int row = 0; contents != nullptr && row < contents->count(); ++row) {
    const auto* record = LineData<kCaseFormGroup>(contents, row);
    const int number = LineNumber(contents, row);
    kActiveFormGroup group;
    group.id = number;
    group.groupName = record ? record->group.groupName : std::wstring();
    // An added form needs its formset path, which only the record has, so a line without one is
    // dropped. A kept line goes through by its number alone: lines numbered 3, 0, 1 give groups 3,
    // 0, 1, and only the middle one has its path filled in.
    if (number == 0) {
      if (record == nullptr) continue;
      group.extra = record->formsetPath;
    }
    active_.push_back(std::move(group));
  }
  // The base class handles OK last, when the groups are complete for the caller.
  fw::ui::Dialog::OnOK();
}
