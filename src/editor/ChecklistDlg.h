// A list of texts with check boxes (template 2435 "Make Selections") under a prompt, with
// "Select All" and "Select None". After OK the caller's list holds the ticked texts in list
// order; Cancel leaves it as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"

class kChecklistDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kPromptId = ids::controls::kPrompt;
  static constexpr unsigned kListId = ids::controls::kTargetList2;
  static constexpr unsigned kSelectAllId = ids::controls::kSelectAll;
  static constexpr unsigned kSelectNoneId = ids::controls::kSelectNone;

  // The caller's list: every text is offered unticked; it must outlive the dialog's run.
  explicit kChecklistDlg(std::vector<std::wstring>& texts, fw::ui::Window* parent = nullptr);
  ~kChecklistDlg() override;

  std::wstring m_strPrompt;

  // Ticks (or unticks) every line.
  void CheckAll(bool checked);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  std::vector<std::wstring>& texts_;
};
