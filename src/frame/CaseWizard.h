// The case wizard: a modal sheet of the pages through which the user starts work on a case, and
// the result its pages leave for the main frame. The pages that exist are made by their owners
// through factories; the others are left out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/PropertySheet.h"
#include "resources/DialogIds.h"

// Filled by the pages, read by the main frame after the sheet closed with OK.
struct CaseWizardResult {
  std::int32_t activePageId = 0;  // dialog id of the page active last
  std::wstring action;            // "NewCase", "open"
  std::vector<std::wstring> entries;
  int diagramOption = 0;
  std::wstring caseServerName;
  std::wstring caseServerCaseId;
};

// A page made for the sheet: its dialog and what the sheet asks of it.
struct CaseWizardPage {
  std::unique_ptr<fw::ui::Dialog> dialog;
  fw::ui::PropertySheet::PageHooks hooks;
};
using CaseWizardPageFactory =
    std::function<CaseWizardPage(CaseWizardResult& result, fw::ui::PropertySheet& sheet)>;

// The program's New Case page: its OK button is the sheet's, its formset library the formset
// selection.
CaseWizardPageFactory NewCasePageFactory();

class CaseWizardPropSheet : public fw::ui::PropertySheet {
 public:
  // Dialog ids of the pages, in sheet order.
  static constexpr std::int32_t kNewCasePageId = ids::dialogs::kNewCasePage;
  static constexpr std::int32_t kCasesOnFilePageId = ids::dialogs::kCasesOnFilePage;
  static constexpr std::int32_t kExplorerPageId = ids::dialogs::kExplorerPage;
  static constexpr std::int32_t kSearchPageId = ids::dialogs::kSearchPage;

  // The New Case page comes from its factory (none: left out); the pages stay the sheet's
  // until it is destroyed.
  CaseWizardPropSheet(CaseWizardResult& result, const CaseWizardPageFactory& newCasePage,
                      fw::ui::Window* parent = nullptr);
  ~CaseWizardPropSheet() override;

  [[nodiscard]] CaseWizardResult& Result() { return result_; }

 protected:
  bool OnInitDialog() override;

 private:
  CaseWizardResult& result_;
  std::vector<std::unique_ptr<fw::ui::Dialog>> pages_;
};
