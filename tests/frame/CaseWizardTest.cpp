// The case wizard's sheet: its title, the New Case page from its factory, the OK button the
// page controls, the page it opens on, the pages it leaves out and the result the page leaves
// for the frame.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"
#include "foundation/Log.h"
#include "document/Formsets.h"
#include "frame/CaseWizard.h"
#include "frame/CaseWizardNewPage.h"
#include "fw/ui/DialogTemplate.h"
#include "settings/SettingKeysFormsets.h"
#include "support/LogFile.h"

namespace frame_case_wizard_test {
namespace {

using fw::ui::Dialog;

constexpr char kPageXml[] = R"(<dialog width="300" height="200" caption="New Case" style="child">
  <control class="listbox" id="5038" x="7" y="7" width="120" height="100" style="tabstop"/>
</dialog>)";

// A stand-in for the New Case page: OK enabled when it has entries, which it writes on OK.
CaseWizardPageFactory FakeNewCasePage(std::vector<std::wstring> entries) {
  return [entries](CaseWizardResult& result, fw::ui::PropertySheet& sheet) {
    CaseWizardPage page;
    const std::vector<std::uint8_t> bytes(kPageXml, kPageXml + sizeof(kPageXml) - 1);
    page.dialog = std::make_unique<Dialog>(fw::ui::DialogTemplate::FromXml(bytes));
    page.hooks.onSetActive = [&result, &sheet, entries] {
      result.activePageId = CaseWizardPropSheet::kNewCasePageId;
      sheet.EnableItem(Dialog::kIdOk, !entries.empty());
      return true;
    };
    page.hooks.onOK = [&result, entries] {
      if (result.activePageId != CaseWizardPropSheet::kNewCasePageId || entries.empty()) return;
      result.action = L"NewCase";
      result.entries = entries;
    };
    return page;
  };
}

class CaseWizardTest : public test::EnglishLibraryTest {};

TEST_F(CaseWizardTest, TheSheetHoldsTheNewCasePageAndItsResult) {
  struct Case {
    const char* what;
    std::vector<std::wstring> entries;
    unsigned button;
    int answer;
    std::wstring action;
  };
  const std::vector<std::wstring> two = {L"/forms/Crash.tvfs|Vehicle", L"/forms/Crash.tvfs|Scene"};
  const Case cases[] = {
      {"OK with contents", two, Dialog::kIdOk, Dialog::kIdOk, L"NewCase"},
      {"Cancel", two, Dialog::kIdCancel, Dialog::kIdCancel, L""},
      {"OK disabled without contents", {}, Dialog::kIdOk, -2, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CaseWizardResult result;
    CaseWizardPropSheet sheet(result, FakeNewCasePage(c.entries));
    ASSERT_EQ(sheet.GetPageCount(), 1);
    std::wstring title;
    QString tab;
    bool apply = true;
    QTimer::singleShot(0, [&] {
      title = sheet.Widget()->windowTitle().toStdWString();
      auto* tabs = sheet.Widget()->findChild<QTabWidget*>();
      if (tabs != nullptr) tab = tabs->tabText(0);
      apply = sheet.IsItemVisible(fw::ui::PropertySheet::kIdApply);
      static_cast<QPushButton*>(sheet.Item(c.button))->click();
      if (sheet.Widget()->isVisible()) sheet.EndDialog(-2);
    });
    EXPECT_EQ(sheet.DoModal(), c.answer);
    EXPECT_EQ(title, L"Case Wizard");
    EXPECT_EQ(tab, QStringLiteral("New Case"));
    EXPECT_FALSE(apply);
    EXPECT_EQ(result.activePageId, CaseWizardPropSheet::kNewCasePageId);
    EXPECT_EQ(result.action, c.action);
    EXPECT_EQ(result.entries, c.action.empty() ? std::vector<std::wstring>{} : c.entries);
  }
}

TEST_F(CaseWizardTest, WithoutANewCasePageTheSheetIsEmpty) {
  CaseWizardResult result;
  CaseWizardPropSheet sheet(result, {});
  EXPECT_EQ(sheet.GetPageCount(), 0);
  QTimer::singleShot(0, [&] { static_cast<QPushButton*>(sheet.Item(Dialog::kIdOk))->click(); });
  EXPECT_EQ(sheet.DoModal(), Dialog::kIdOk);
  EXPECT_EQ(result.action, L"");
}

// The program's New Case page in the sheet: without an offered formset it stays on the formset
// step and keeps the sheet's OK disabled.
TEST_F(CaseWizardTest, TheNewCasePageWithoutFormsetsKeepsOkDisabled) {
  globals_.formsetExtension = L".tvfs";
  globals_.formsFolder = tree_.MakeDir("Forms");
  InstallFormsetServices(globals_);
  CaseWizardResult result;
  result.diagramOption = 7;
  bool ok = true;
  bool next = true;
  {
    CaseWizardPropSheet sheet(result, NewCasePageFactory());
    ASSERT_EQ(sheet.GetPageCount(), 1);
    QTimer::singleShot(0, [&] {
      ok = sheet.Item(Dialog::kIdOk)->isEnabled();
      next = sheet.GetPage(0)->Item(CPgCaseNew::kIdNext)->isEnabled();
      static_cast<QPushButton*>(sheet.Item(Dialog::kIdCancel))->click();
    });
    EXPECT_EQ(sheet.DoModal(), Dialog::kIdCancel);
  }
  globals_.SetFormsetServices(nullptr);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(next);
  EXPECT_EQ(result.activePageId, CaseWizardPropSheet::kNewCasePageId);
  EXPECT_EQ(result.diagramOption, 0);
  EXPECT_EQ(result.action, L"");
}

// The sheet opens on the New Case page unless the formsets selection is switched off; then it
// keeps the page its owner chose.
TEST_F(CaseWizardTest, TheSheetOpensOnTheNewCasePageUnlessTheSelectionIsHidden) {
  const struct {
    int hide;
    int opened;
  } cases[] = {{0, 0}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hide);
    ASSERT_TRUE(setting::kHideFormsetsSelection.Set(c.hide));
    CaseWizardResult result;
    const std::vector<std::uint8_t> bytes(kPageXml, kPageXml + sizeof(kPageXml) - 1);
    Dialog other(fw::ui::DialogTemplate::FromXml(bytes));  // a page the sheet does not make
    CaseWizardPropSheet sheet(result, FakeNewCasePage({L"/forms/Crash.tvfs|Vehicle"}));
    sheet.AddPage(other);
    ASSERT_TRUE(sheet.SetActivePage(1));
    int opened = -1;
    QTimer::singleShot(0, [&] {
      opened = sheet.GetActiveIndex();
      static_cast<QPushButton*>(sheet.Item(Dialog::kIdCancel))->click();
    });
    EXPECT_EQ(sheet.DoModal(), Dialog::kIdCancel);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(CaseWizardTest, ThePagesNotBuiltAreLoggedAsNotAvailable) {
  test::LogCapture log;
  CaseWizardResult result;
  CaseWizardPropSheet sheet(result, {});
  for (const char* page : {"CPgCaseOnFile", "CCaseSelectExplorerPg", "CPgCaseSearch"}) {
    EXPECT_EQ(log.Count(Log::kWrn, "CaseWizardPropSheet::CaseWizardPropSheet",
                        std::string(page) + " not available"),
              1)
        << page;
  }
}

}  // namespace
}  // namespace frame_case_wizard_test
