// The case wizard's sheet: the New Case page from its factory; the Cases on File, case-server
// inbox and Search pages are not built yet and are left out.
#include "frame/CaseWizard.h"

#include <atomic>

#include "foundation/Log.h"
#include "frame/CaseWizardNewPage.h"
#include "frame/StartupFormsetSelection.h"
#include "fw/core/StringTable.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysFormsets.h"

namespace {

std::atomic<bool> g_casesOnFileLogged{false};
std::atomic<bool> g_explorerLogged{false};
std::atomic<bool> g_searchLogged{false};

}  // namespace

CaseWizardPageFactory NewCasePageFactory() {
  return [](CaseWizardResult& result, fw::ui::PropertySheet& sheet) {
    auto page = std::make_unique<CPgCaseNew>(CPgCaseNew::ResultFields{
        &result.activePageId, &result.action, &result.entries, &result.diagramOption});
    page->SetEnableWizardOk(
        [&sheet](bool enable) { sheet.EnableItem(fw::ui::Dialog::kIdOk, enable); });
    page->SetFormsetLibrary([&sheet] {
      CDlgStartupFormsetSelection selection(&sheet);
      return selection.DoModal() == fw::ui::Dialog::kIdOk;
    });
    CPgCaseNew* raw = page.get();
    CaseWizardPage made;
    made.hooks.onSetActive = [raw] {
      raw->OnSetActive();
      return true;
    };
    made.hooks.onOK = [raw] { raw->ApplyResult(); };
    made.dialog = std::move(page);
    return made;
  };
}

CaseWizardPropSheet::CaseWizardPropSheet(CaseWizardResult& result,
                                         const CaseWizardPageFactory& newCasePage,
                                         fw::ui::Window* parent)
    : fw::ui::PropertySheet(fw::StringTable::Load(ids::strings::kCaseWizardTitle), parent),
      result_(result) {
  if (newCasePage) {
    CaseWizardPage page = newCasePage(result_, *this);
    if (page.dialog) {
      AddPage(*page.dialog, std::move(page.hooks));
      pages_.push_back(std::move(page.dialog));
    }
  }
  // WAITS(cases-on-file page)
  Log::NotAvailableOnce(g_casesOnFileLogged, "CaseWizardPropSheet::CaseWizardPropSheet",
                        "CPgCaseOnFile");
  // WAITS(case-server inbox page)
  Log::NotAvailableOnce(g_explorerLogged, "CaseWizardPropSheet::CaseWizardPropSheet",
                        "CCaseSelectExplorerPg");
  // WAITS(case search page)
  Log::NotAvailableOnce(g_searchLogged, "CaseWizardPropSheet::CaseWizardPropSheet",
                        "CPgCaseSearch");
}

CaseWizardPropSheet::~CaseWizardPropSheet() {
  // WAITS(case-server inbox page): its path of the case offered for adding is emptied here.
  for (const std::unique_ptr<fw::ui::Dialog>& page : pages_) RemovePage(*page);
}

bool CaseWizardPropSheet::OnInitDialog() {
  // The New Case page comes first unless the formsets selection is switched off; the
  // case-server page, which a case offered for adding would bring up, is not built.
  if (setting::kHideFormsetsSelection.Get() == 0) SetActivePage(0);
  return fw::ui::PropertySheet::OnInitDialog();
}
