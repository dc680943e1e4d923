// The New Case page: the formset list, the forms and contents lists with their counts and order
// priorities, the preview of the selected form and the result entries.
#include "frame/CaseWizardNewPage.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <set>
#include <utility>

#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "editor/DrawingWnd.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/ListBox.h"
#include "fw/ui/Resources.h"
#include "model/drawing/Drawing.h"
#include "resources/IconIds.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFormsets.h"

namespace {

std::atomic<bool> g_formEntryLogged{false};
std::atomic<bool> g_formsetLibraryLogged{false};
std::atomic<bool> g_colourSchemeLogged{false};

using formlist::LineData;
using formlist::List;
using formlist::MakeLine;
using formlist::SetButtonIcons;

// Joins the globals' forms folder and the master file: "forms" and "a.fs" give "forms/a.fs". The
// preview loads from this path and the result entries begin with it, so a change here reaches
// both.
std::wstring FormsetPath(const CDravelinDoc& formset) {
  const kGlobals* globals = kGlobals::Current();
  const std::wstring folder = globals ? globals->formsFolder : std::wstring();
  return folder + L"/" + formset.GetProperty(docprop::kFsMasterFile);
}

}  // namespace

// The bars at both ends keep a substring search from matching part of a longer key: group "B" with
// "a.fs" gives "|Ba.fs|", which is not found inside "|ABa.fs|".
std::wstring FormsetHiddenKey(const std::wstring& group, const std::wstring& masterFile) {
  return L"|" + group + masterFile + L"|";
}

std::vector<std::wstring> FormsetGroupTokens(const std::wstring& groupText) {
  std::vector<std::wstring> tokens;
  std::size_t start = 0;
  // Running with start equal to the size lets an empty text or a closing bar yield a last empty
  // token, which is dropped. "A| B|" gives "A" and "B", with ends at 1, 4 and 5.
  while (start <= groupText.size()) {
    std::size_t end = groupText.find(L'|', start);
    if (end == std::wstring::npos) end = groupText.size();
    std::wstring token = fw::Trim(std::wstring_view(groupText).substr(start, end - start));
    if (!token.empty()) tokens.push_back(std::move(token));
    start = end + 1;
  }
  return tokens;
}

CPgCaseNew::CPgCaseNew(ResultFields result, fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent), result_(result) {
  Commands().On(kIdNext, [this](unsigned) { OnNext(); });
  Commands().On(kIdChangeFormset, [this](unsigned) { ShowFormsetStep(); });
  Commands().On(kIdFormsetLibrary, [this](unsigned) { OnFormsetLibrary(); });
  Commands().On(kIdAdd, [this](unsigned) { OnAddForm(); });
  Commands().On(kIdMoveUp, [this](unsigned) { OnMoveUp(); });
  Commands().On(kIdMoveDown, [this](unsigned) { OnMoveDown(); });
  Commands().On(kIdDelete, [this](unsigned) { OnDeleteForm(); });
}

CPgCaseNew::~CPgCaseNew() = default;

// The preview window and the list signals must be in place before the formset list is filled,
// because a single line takes the page straight through OnNext into the forms step.
bool CPgCaseNew::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  // Kept before a preview replaces the group's text, so that ShowFormsStep can put it back.
  previewCaption_ = GetItemText(kIdPreviewGroup);
  // The help text: plain, black on no background of its own, word-wrapped.
  if (auto* help = qobject_cast<QLabel*>(Item(kIdHelpText))) {
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    help->setAutoFillBackground(false);
    QPalette palette = help->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    help->setPalette(palette);
  }
  // WAITS(colour scheme): control colours and the control theme follow the application's
  // scheme once it exists.
  Log::NotAvailableOnce(g_colourSchemeLogged, "CPgCaseNew::OnCtlColor",
                        "application colour scheme");
  SetButtonIcons(Item(kIdMoveUp), ids::icons::kMoveUp, ids::icons::kMoveUpDisabled);
  SetButtonIcons(Item(kIdMoveDown), ids::icons::kMoveDown, ids::icons::kMoveDownDisabled);
  if (!previewWnd_) previewWnd_ = std::make_unique<kDrawingWnd>(this);
  const Rect place = ItemRect(kIdPreview);
  previewWnd_->Move(place.x, place.y, place.width, place.height);
  previewWnd_->Hide();
  if (QListWidget* formsets = List(*this, kIdFormsetList)) {
    // Sorting goes by the line text, so a row number is no index into formsets_; look-ups use the
    // pointer kept with the line.
    formsets->setSortingEnabled(true);
    QObject::connect(formsets, &QListWidget::currentRowChanged,
                     [this](int) { OnFormsetSelChange(); });
    QObject::connect(formsets, &QListWidget::itemDoubleClicked,
                     [this](QListWidgetItem*) { OnNext(); });
  }
  if (QListWidget* contents = List(*this, kIdFormsetContents))
    contents->setSelectionMode(QAbstractItemView::NoSelection);
  if (QListWidget* forms = List(*this, kIdFormList)) {
    // The counts ("label\t(n)") line up at 85 per cent of the list's width.
    fw::ui::SetListTabStop(forms, forms->contentsRect().width() * 85 / 100);
    QObject::connect(forms, &QListWidget::currentRowChanged, [this](int) { OnFormSelChange(); });
    QObject::connect(forms, &QListWidget::itemDoubleClicked,
                     [this](QListWidgetItem*) { OnAddForm(); });
  }
  if (QListWidget* contents = List(*this, kIdContentsList)) {
    QObject::connect(contents, &QListWidget::currentRowChanged, [this](int) { UpdateButtons(); });
  }

  PopulateFormsetList();
  QListWidget* formsets = List(*this, kIdFormsetList);
  const int lines = formsets ? formsets->count() : 0;
  ShowItem(kIdFormsetLibrary, lines >= 2);
  // A single line leaves nothing to choose, so the page selects it and goes on as if Next had been
  // pressed. No line, like two or more, stays at the formset step.
  if (lines == 1) {
    formsets->setCurrentRow(0);
    OnNext();
  } else {
    ShowFormsetStep();
  }
  return true;
}

// ---- Formset step ----

void CPgCaseNew::PopulateFormsetList() {
  QListWidget* list = List(*this, kIdFormsetList);
  if (list == nullptr) return;
  // The lines hold raw pointers to documents in formsets_, so they go before the documents can be
  // released.
  list->clear();
  formsets_.clear();
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return;
  const std::wstring hidden = setting::kHideFormsetFileNames.Get();
  kFormsetServices& services = globals->Formsets();
  (void)services.Qry_FormsetCount();  // loads the installed list on first use
  // The installed list is read through the concrete kFormsets type; with another implementation of
  // the services the page offers no formsets.
  const auto* formsets = dynamic_cast<const kFormsets*>(&services);
  if (formsets == nullptr) return;
  formsets_ = formsets->Installed();
  for (const std::shared_ptr<CDravelinDoc>& formset : formsets_) {
    // A formset without a description goes by its file name.
    const std::wstring name = FormsetListName(*formset);
    std::wstring groupText = formset->GetProperty(docprop::kFsGroupName);
    if (groupText.empty()) groupText = name;
    const std::wstring master = formset->GetProperty(docprop::kFsMasterFile);
    // A formset gets one line for each group that is not hidden: "A|B" gives two lines, or one
    // when the key of B is hidden. Both lines show the formset's name, not the group.
    for (const std::wstring& group : FormsetGroupTokens(groupText)) {
      if (hidden.find(FormsetHiddenKey(group, master)) != std::wstring::npos) continue;
      list->addItem(MakeLine(name, formset.get()));
    }
  }
}

CDravelinDoc* CPgCaseNew::SelectedFormsetLine() const {
  const QListWidget* list = List(*this, kIdFormsetList);
  return list ? LineData<CDravelinDoc>(list, list->currentRow()) : nullptr;
}

const CDravelinDoc* CPgCaseNew::FormsetOfLine(int line) const {
  return LineData<CDravelinDoc>(List(*this, kIdFormsetList), line);
}

void CPgCaseNew::OnFormsetSelChange() {
  const QListWidget* list = List(*this, kIdFormsetList);
  // The signal can also come with no current row, as when the list is cleared; Next and the
  // contents then stay as they are.
  if (list == nullptr || list->currentRow() < 0) return;
  EnableItem(kIdNext, true);
  // The line's own formset: several formsets may share one description.
  CDravelinDoc* formset = SelectedFormsetLine();
  if (formset == nullptr) return;
  QListWidget* contents = List(*this, kIdFormsetContents);
  if (contents != nullptr) {
    contents->clear();
    if (const kWrkBk* workbook = formset->Workbook()) {
      // Groups without showInManager are left out of this overview only; FillDefaultContents makes
      // records for them too.
      for (const kFormGroup& group : workbook->Qry_FormGroups()) {
        if (group.showInManager != 0) contents->addItem(QString::fromStdWString(group.groupLabel));
      }
    }
  }
  SetItemText(kIdFormsetContentsGroup, fw::StringTable::LoadFormat(ids::strings::kCaseNewContentsOf,
                                                                   {FormsetListName(*formset)}));
}

// With no current line selected_ becomes null and the step does not change, so ShowFormsStep can
// rely on selected_ being set.
void CPgCaseNew::OnNext() {
  selected_ = SelectedFormsetLine();
  if (selected_ != nullptr) ShowFormsStep();
}

void CPgCaseNew::ShowFormsetStep() {
  // The list lines point at records in groups_ and the preview window at preview_, so the lines
  // are cleared and the window emptied before either is released.
  if (QListWidget* forms = List(*this, kIdFormList)) forms->clear();
  if (QListWidget* contents = List(*this, kIdContentsList)) contents->clear();
  ShowPreview(nullptr);
  if (previewWnd_) previewWnd_->Hide();
  preview_.reset();
  groups_.clear();
  SetItemText(kIdStepLabel, fw::StringTable::Load(ids::strings::kCaseNewSelectFormset));
  for (unsigned id :
       {kIdFormsetGroup, kIdFormsetList, kIdNext, kIdFormsetContentsGroup, kIdFormsetContents})
    ShowItem(id, true);
  for (unsigned id :
       {kIdHelpText, kIdFormList, kIdContentsList, kIdAdd, kIdMoveUp, kIdMoveDown, kIdDelete,
        kIdFormsGroup, kIdContentsGroup, kIdPreviewGroup, kIdPreview, kIdChangeFormset})
    ShowItem(id, false);
  // The formset list reaches down to where the forms list ends.
  if (QWidget* formsets = Item(kIdFormsetList)) {
    const Rect forms = ItemRect(kIdFormList);
    const Rect own = ItemRect(kIdFormsetList);
    // With the forms list at y 60 and 200 high and the formset list at y 40, the height is 60 +
    // 200 - 40 = 220 and both end at 260.
    const int height = forms.y + forms.height - own.y;
    if (height > 0) formsets->resize(own.width, height);
  }
  // Stays last because clearing the lists can run UpdateButtons through their signals.
  EnableWizardOk(false);
}

void CPgCaseNew::OnFormsetLibrary() {
  if (!formsetLibrary_) {
    // WAITS(formset selection): the sheet gives the page the dialog to run.
    Log::NotAvailableOnce(g_formsetLibraryLogged, "CPgCaseNew::OnFormsetLibrary",
                          "formset selection");
    return;
  }
  // Cancelling changes nothing. After OK the formset step comes first, dropping records and
  // preview, and only then are the documents loaded again.
  if (!formsetLibrary_()) return;
  ShowFormsetStep();
  ReloadFormsets();
}

void CPgCaseNew::ReloadFormsets() {
  if (QListWidget* contents = List(*this, kIdFormsetContents)) contents->clear();
  SetItemText(kIdFormsetContentsGroup, fw::StringTable::Load(ids::strings::kCaseNewContents));
  // Must be null before PopulateFormsetList, which can release the document it points at.
  selected_ = nullptr;
  PopulateFormsetList();
  QListWidget* formsets = List(*this, kIdFormsetList);
  const int lines = formsets ? formsets->count() : 0;
  ShowItem(kIdFormsetLibrary, lines >= 2);
  if (lines == 1) {
    formsets->setCurrentRow(0);
    OnNext();
  } else {
    EnableItem(kIdNext, false);
  }
}

// ---- Forms step ----

void CPgCaseNew::ShowFormsStep() {
  for (unsigned id :
       {kIdFormsetGroup, kIdFormsetList, kIdNext, kIdFormsetContentsGroup, kIdFormsetContents})
    ShowItem(id, false);
  SetItemText(kIdStepLabel,
              fw::StringTable::LoadFormat(
                  ids::strings::kCaseNewActiveFormset,
                  {FormsetListName(*selected_), selected_->GetProperty(docprop::kFsVersion)}));
  std::wstring help = selected_->GetProperty(docprop::kFsCaseWizardHelp);
  if (help.empty()) help = fw::StringTable::Load(ids::strings::kCaseNewFormsHelp);
  SetItemText(kIdHelpText, help);
  for (unsigned id : {kIdHelpText, kIdFormList, kIdContentsList, kIdAdd, kIdMoveUp, kIdMoveDown,
                      kIdDelete, kIdFormsGroup, kIdContentsGroup, kIdPreviewGroup, kIdPreview})
    ShowItem(id, true);
  const QListWidget* formsets = List(*this, kIdFormsetList);
  ShowItem(kIdChangeFormset, formsets != nullptr && formsets->count() >= 2);
  // Comes before UpdateButtons, which decides on OK by the number of contents lines.
  FillDefaultContents();
  UpdateButtons();
  SetItemText(kIdPreviewGroup, previewCaption_);
}

// Rebuilds the records, then the forms list, then the starting contents. Without a workbook there
// are no records and so no starting lines.
void CPgCaseNew::FillDefaultContents() {
  if (QListWidget* contents = List(*this, kIdContentsList)) contents->clear();
  groups_.clear();
  if (selected_ != nullptr && selected_->Workbook() != nullptr) {
    const std::wstring path = FormsetPath(*selected_);
    // Every record is its own heap object, so the pointers kept in list lines stay valid while
    // groups_ grows.
    for (kFormGroup& group : selected_->Workbook()->Qry_FormGroups())
      groups_.push_back(std::make_unique<kCaseFormGroup>(kCaseFormGroup{std::move(group), path}));
  }
  FillFormList();
  QListWidget* contents = List(*this, kIdContentsList);
  if (contents == nullptr) return;
  // The set gives each priority once, in ascending order, and groups of equal priority keep their
  // workbook order: priorities 2, 1, 2 list the second group, then the first and the third.
  std::set<int> priorities;
  for (const auto& record : groups_) priorities.insert(record->group.orderPriority);
  // Every form's starting lines, forms not offered for adding included.
  for (int priority : priorities) {
    for (const auto& record : groups_) {
      if (record->group.orderPriority != priority) continue;
      // The larger number wins: a minimum of 1 and a default of 3 start with three lines, 2 and 0
      // with two, 0 and 0 with none. Lines of one form share its record.
      const int lines = std::max(record->group.occursMin, record->group.occursDefault);
      for (int n = 0; n < lines; ++n)
        contents->addItem(MakeLine(record->group.groupLabel, record.get()));
    }
  }
  RefreshFormCounts();
}

void CPgCaseNew::FillFormList() { formlist::FillFormList(List(*this, kIdFormList), groups_); }

// Needed after lines are added or deleted; moving a line keeps the counts, so the move handlers
// leave it out.
void CPgCaseNew::RefreshFormCounts() {
  formlist::RefreshFormCounts(List(*this, kIdFormList), List(*this, kIdContentsList));
}

void CPgCaseNew::AddFormToContents() {
  (void)formlist::AddFormToContents(List(*this, kIdFormList), List(*this, kIdContentsList));
}

void CPgCaseNew::OnAddForm() {
  const QWidget* add = Item(kIdAdd);
  // A double-click on the forms list arrives here without passing through the button, so the
  // button's state has to be checked again.
  if (add == nullptr || !add->isEnabled()) return;
  AddFormToContents();
  RefreshFormCounts();
  UpdateButtons();
}

void CPgCaseNew::UpdateFormButtons() {
  formlist::UpdateFormButtons(*this, kIdAdd, kIdMoveUp, kIdMoveDown, kIdDelete,
                              List(*this, kIdFormList), List(*this, kIdContentsList));
}

// Run after a change of the contents or of the selection in either list. OK follows the contents
// alone: one line is enough, none disables it.
void CPgCaseNew::UpdateButtons() {
  UpdateFormButtons();
  const QListWidget* contents = List(*this, kIdContentsList);
  EnableWizardOk(contents != nullptr && contents->count() > 0);
}

void CPgCaseNew::EnableWizardOk(bool enable) {
  // Remembered even without a callback, so IsWizardOkEnabled answers when no sheet is attached.
  wizardOk_ = enable;
  if (enableWizardOk_) enableWizardOk_(enable);
}

void CPgCaseNew::OnMoveUp() {
  if (formlist::MoveLine(List(*this, kIdContentsList), -1)) UpdateButtons();
}

void CPgCaseNew::OnMoveDown() {
  if (formlist::MoveLine(List(*this, kIdContentsList), +1)) UpdateButtons();
}

void CPgCaseNew::OnDeleteForm() {
  if (!formlist::DeleteLine(List(*this, kIdContentsList))) return;
  RefreshFormCounts();
  UpdateButtons();
}

const kCaseFormGroup* CPgCaseNew::ContentsRecord(int line) const {
  return LineData<kCaseFormGroup>(List(*this, kIdContentsList), line);
}

// ---- Preview ----

void CPgCaseNew::OnFormSelChange() {
  const QListWidget* forms = List(*this, kIdFormList);
  const auto* record = forms ? LineData<kCaseFormGroup>(forms, forms->currentRow()) : nullptr;
  if (record != nullptr) {
    // ShowFormPreview has already pointed the window at the new drawing when this assignment
    // destroys the old one. On null the window was emptied and preview_ keeps its earlier drawing.
    if (std::unique_ptr<kDrawing> drawing = ShowFormPreview(*record)) preview_ = std::move(drawing);
  }
  UpdateButtons();
}

// Takes no ownership: the drawing must live until the window is given another one or null.
void CPgCaseNew::ShowPreview(kDrawing* drawing) {
  if (!previewWnd_) return;
  formlist::SetPreviewDrawing(*previewWnd_, drawing,
                              drawing != nullptr ? MapDialogRect(0, 0, 4, 0).width : 10);
}

// Loads the formset from its file again for each form selected, takes the one page out and
// discards the rest. If the file, the workbook or the page is missing, the preview comes up empty
// and its caption is unchanged.
std::unique_ptr<kDrawing> CPgCaseNew::ShowFormPreview(const kCaseFormGroup& record) {
  std::unique_ptr<kDrawing> drawing;
  if (!record.formsetPath.empty()) {
    std::wstring error;
    // The loader puts the user's custom logo into the formset.
    std::unique_ptr<CDravelinDoc> formset =
        LoadFormsetFromFile(record.formsetPath, error, kFormsetCustomLogo);
    kWrkBk* workbook = formset ? formset->Workbook() : nullptr;
    if (kDrawing* page = workbook ? workbook->FindSceneByName(record.group.pageName) : nullptr) {
      // The formset is destroyed at the end of this block, so the page is first taken out of the
      // workbook and its ownership moved to drawing. Left inside, it would be gone before the
      // window could show it.
      std::unique_ptr<kShape> taken = workbook->Scenes().Remove(page->GetId());
      drawing.reset(dynamic_cast<kDrawing*>(taken.release()));
      if (drawing) drawing->Form_RecalcRows();
      // WAITS(form entry refresh): the "Form Entry" layer lays its items out against the
      // loaded formset.
      Log::NotAvailableOnce(g_formEntryLogged, "CPgCaseNew::ShowFormPreview",
                            "the form entry refresh");
    }
  }
  if (drawing) SetItemText(kIdPreviewGroup, formlist::PreviewCaption(record, drawing.get()));
  ShowPreview(drawing.get());
  ShowItem(kIdPreview, true);
  if (previewWnd_) {
    previewWnd_->Show();
    previewWnd_->Invalidate();
    previewWnd_->UpdateWindow();
  }
  return drawing;
}

// ---- Sheet ----

void CPgCaseNew::OnSetActive() {
  UpdateButtons();
  // ApplyResult writes only while this mark stands, so OnSetActive has to run before OK.
  if (result_.activePage != nullptr) *result_.activePage = static_cast<int>(kTemplateId);
  if (result_.diagramOption != nullptr) *result_.diagramOption = 0;
}

bool CPgCaseNew::ApplyResult() {
  const QListWidget* contents = List(*this, kIdContentsList);
  // A null activePage counts as not active. Both refusals leave the result fields untouched.
  if (result_.activePage == nullptr || *result_.activePage != static_cast<int>(kTemplateId))
    return false;
  if (contents == nullptr || contents->count() == 0) return false;
  if (result_.action != nullptr) *result_.action = L"NewCase";
  if (result_.entries != nullptr) {
    // Cleared first, so a repeated OK replaces the entries. A form listed twice gives its entry
    // twice, and the entry carries the group's name, not the label seen in the list:
    // "forms/a.fs|G1".
    result_.entries->clear();
    for (int row = 0; row < contents->count(); ++row) {
      const auto* record = LineData<kCaseFormGroup>(contents, row);
      if (record != nullptr)
        result_.entries->push_back(record->formsetPath + L"|" + record->group.groupName);
    }
  }
  return true;
}

// The result fields are written before the base class handles OK.
void CPgCaseNew::OnOK() {
  ApplyResult();
  fw::ui::Dialog::OnOK();
}
