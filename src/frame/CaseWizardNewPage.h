// The New Case page of the case wizard: the user picks a formset of the globals, then assembles
// the new case's forms from it while a preview shows the form under the cursor. A property sheet
// hosts the page: it wires the result fields, the OK button and the formset library at
// construction, calls OnSetActive when the page comes up and ApplyResult on OK.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/FormListOps.h"
#include "fw/ui/Dialog.h"
#include "model/drawing/WrkBk.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CDravelinDoc;
class kDrawing;
class kDrawingWnd;

// The hidden-formset key of a formset in a group: "|" + group + master file + "|".
std::wstring FormsetHiddenKey(const std::wstring& group, const std::wstring& masterFile);
// The groups a formset is offered in: its group-name text (else its description) split at "|",
// each trimmed, empty ones dropped.
std::vector<std::wstring> FormsetGroupTokens(const std::wstring& groupText);

class CPgCaseNew : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kNewCasePage;

  // Controls of the page.
  static constexpr unsigned kIdStepLabel = ids::controls::kPrompt;
  static constexpr unsigned kIdFormsetLibrary = ids::controls::kFormsetLibrary;
  static constexpr unsigned kIdChangeFormset = ids::controls::kChangeFormset;
  static constexpr unsigned kIdFormsetGroup = ids::controls::kFormsetGroup;
  static constexpr unsigned kIdFormsetList = ids::controls::kList;
  static constexpr unsigned kIdNext = ids::controls::kNext;
  static constexpr unsigned kIdFormsetContentsGroup = ids::controls::kFormsetContentsGroup;
  static constexpr unsigned kIdFormsetContents = ids::controls::kFormsetContents;
  static constexpr unsigned kIdHelpText = ids::controls::kHelpText;
  static constexpr unsigned kIdFormsGroup = ids::controls::kFormsGroup;
  static constexpr unsigned kIdFormList = ids::controls::kFormList;
  static constexpr unsigned kIdAdd = ids::controls::kAdd;
  static constexpr unsigned kIdContentsGroup = ids::controls::kContentsGroup;
  static constexpr unsigned kIdContentsList = ids::controls::kContentsList;
  static constexpr unsigned kIdMoveUp = ids::controls::kMoveUp;
  static constexpr unsigned kIdMoveDown = ids::controls::kMoveDown;
  static constexpr unsigned kIdDelete = ids::controls::kDelete;
  static constexpr unsigned kIdPreviewGroup = ids::controls::kPreviewGroup;
  static constexpr unsigned kIdPreview = ids::controls::kPreview;

  // Where the page writes the wizard's result; every field must outlive the page.
  struct ResultFields {
    int* activePage = nullptr;
    std::wstring* action = nullptr;
    std::vector<std::wstring>* entries = nullptr;
    int* diagramOption = nullptr;
  };

  explicit CPgCaseNew(ResultFields result, fw::ui::Window* parent = nullptr);
  ~CPgCaseNew() override;

  // The sheet's OK button; called whenever the page enables or disables it.
  void SetEnableWizardOk(std::function<void(bool)> enable) { enableWizardOk_ = std::move(enable); }
  // The formset selection run modally; true when it ended with OK.
  void SetFormsetLibrary(std::function<bool()> run) { formsetLibrary_ = std::move(run); }

  // The sheet brings the page up.
  void OnSetActive();
  // On the sheet's OK: writes "NewCase" and the entries "<formset path>|<group>" in contents
  // order when this page is active and the contents are not empty; false otherwise.
  bool ApplyResult();
  [[nodiscard]] bool IsWizardOkEnabled() const { return wizardOk_; }

  // ---- Actions of the controls ----
  void OnFormsetSelChange();
  void OnNext();
  void ShowFormsetStep();
  void OnFormsetLibrary();
  void OnFormSelChange();
  void OnAddForm();
  void UpdateButtons();
  void OnMoveUp();
  void OnMoveDown();
  void OnDeleteForm();

  // ---- State ----
  [[nodiscard]] const CDravelinDoc* SelectedFormset() const { return selected_; }
  [[nodiscard]] const std::vector<std::unique_ptr<kCaseFormGroup>>& FormGroups() const {
    return groups_;
  }
  [[nodiscard]] const kDrawing* PreviewDrawing() const { return preview_.get(); }
  // The preview window over control 4417; null before the page is made.
  [[nodiscard]] const kDrawingWnd* PreviewWindow() const { return previewWnd_.get(); }
  // The record of a contents line, or null.
  [[nodiscard]] const kCaseFormGroup* ContentsRecord(int line) const;
  // The formset document of a formset line, or null.
  [[nodiscard]] const CDravelinDoc* FormsetOfLine(int line) const;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void PopulateFormsetList();
  void ReloadFormsets();
  void ShowFormsStep();
  void FillDefaultContents();
  void FillFormList();
  void AddFormToContents();
  void RefreshFormCounts();
  void UpdateFormButtons();
  void EnableWizardOk(bool enable);
  // The page of the record loaded from its formset file, or null.
  std::unique_ptr<kDrawing> ShowFormPreview(const kCaseFormGroup& record);
  // The preview window's two presets: the drawing fitted to the window, or nothing.
  void ShowPreview(kDrawing* drawing);
  [[nodiscard]] CDravelinDoc* SelectedFormsetLine() const;

  ResultFields result_;
  std::function<void(bool)> enableWizardOk_;
  std::function<bool()> formsetLibrary_;
  bool wizardOk_ = false;
  // The offered formsets, kept alive while their lines point at them.
  std::vector<std::shared_ptr<CDravelinDoc>> formsets_;
  CDravelinDoc* selected_ = nullptr;
  std::vector<std::unique_ptr<kCaseFormGroup>> groups_;
  std::unique_ptr<kDrawing> preview_;
  // Goes before the drawing it shows.
  std::unique_ptr<kDrawingWnd> previewWnd_;
  std::wstring previewCaption_;
};
