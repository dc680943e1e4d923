// The formset selection: the installed formsets by group in a tree with check boxes; OK stores
// the unchecked ones as the hidden formset list that the new case page leaves out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/CheckTree.h"
#include "fw/ui/Dialog.h"

class CDlgStartupFormsetSelection : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = 40522;
  static constexpr unsigned kIdLabel = 2770;
  static constexpr unsigned kIdTree = 2771;
  static constexpr unsigned kIdSelectAll = 5000;
  static constexpr unsigned kIdSelectNone = 5001;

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
