// The formset selection: the installed formsets by group in a tree with check boxes; OK stores
// the unchecked ones as the hidden formset list that the new case page leaves out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/CheckTree.h"
#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CDlgStartupFormsetSelection : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kStartupFormsetSelection;
  static constexpr unsigned kIdLabel = ids::controls::kFormsetSelectionLabel;
  static constexpr unsigned kIdTree = ids::controls::kFormsetTree;
  static constexpr unsigned kIdSelectAll = ids::controls::kSelectAll;
  static constexpr unsigned kIdSelectNone = ids::controls::kSelectNone;

  // One formset in one group.
  struct Entry {
    std::wstring description;
    std::wstring group;
    std::wstring masterFile;
    // "|" + group + master file + "|": the formset's key in the hidden list.
    [[nodiscard]] std::wstring HiddenKey() const;
  };

  explicit CDlgStartupFormsetSelection(fw::ui::Window* parent = nullptr);
  ~CDlgStartupFormsetSelection() override;

  void OnSelectAll();
  void OnSelectNone();
  // After the user toggled the item's check box: a group passes its state to its formsets, a
  // formset checks its group exactly when one of the group's formsets is checked.
  void SyncChecks(fw::ui::CheckTree::Item item);
  [[nodiscard]] fw::ui::CheckTree* Tree() { return tree_.get(); }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DestroyWindow() override;

 private:
  void FillTree();

  // Group name -> its formsets in the globals' order.
  std::map<std::wstring, std::vector<Entry>> groups_;
  std::wstring hidden_;
  std::unique_ptr<fw::ui::CheckTree> tree_;
};
