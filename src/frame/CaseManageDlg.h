// The case manager (command 40020): which forms an open case holds, in which order and how often,
// within the rules of the case's formset. The caller hands in the case's form groups; OK rewrites
// them in the dialog's order (a kept group by its number, an added one by number 0 with its
// formset file in `extra`), Cancel leaves them alone.
#pragma once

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

class kCaseManageDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kCaseManage;

  static constexpr unsigned kIdFormList = ids::controls::kFormList;
  static constexpr unsigned kIdAdd = ids::controls::kAdd;
  static constexpr unsigned kIdContentsList = ids::controls::kContentsList;
  static constexpr unsigned kIdMoveUp = ids::controls::kMoveUp;
  static constexpr unsigned kIdMoveDown = ids::controls::kMoveDown;
  static constexpr unsigned kIdDelete = ids::controls::kDelete;
  static constexpr unsigned kIdPreviewGroup = ids::controls::kPreviewGroup;
  static constexpr unsigned kIdPreview = ids::controls::kPreview;
  static constexpr unsigned kIdActiveFormset = ids::controls::kActiveFormsetLabel;
  static constexpr unsigned kIdOk = 1;
  static constexpr unsigned kIdCancel = 2;

  // The line's hidden group number (0 for a form added here).
  static constexpr int kNumberData = formlist::kItemData + 1;

  // Both must outlive the dialog.
  kCaseManageDlg(std::vector<kActiveFormGroup>& groups, CDravelinDoc& document,
                 fw::ui::Window* parent = nullptr);
  ~kCaseManageDlg() override;

  void OnFormSelChange();
  void OnAddForm();
  void UpdateButtons();
  void OnMoveUp();
  void OnMoveDown();
  void OnDeleteForm();

  // The record of a contents line, or null.
  [[nodiscard]] const kCaseFormGroup* ContentsRecord(int line) const;
  [[nodiscard]] const std::vector<std::unique_ptr<kCaseFormGroup>>& FormGroups() const {
    return groups_;
  }

  // The page the preview shows; null when none.
  [[nodiscard]] const kDrawing* PreviewDrawing() const { return preview_.get(); }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void FillLists();

  std::vector<kActiveFormGroup>& active_;
  CDravelinDoc& document_;
  std::shared_ptr<CDravelinDoc> master_;
  std::vector<std::unique_ptr<kCaseFormGroup>> groups_;
  // Forms of the case whose group the formset does not offer: listed under their own name and
  // kept unless their line is deleted.
  std::vector<std::unique_ptr<kCaseFormGroup>> unknown_;
  // The selected form's page, copied from the formset master, and the window that shows it.
  std::unique_ptr<kDrawing> preview_;
  std::unique_ptr<kDrawingWnd> previewWnd_;
};
