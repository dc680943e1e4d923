// Tests of the property sheet: pages made on first show inside the sheet, their hooks, the
// sheet's buttons and keys, refused page changes and removed pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "UiTestApp.h"
#include "fw/ui/DialogTemplate.h"
#include "fw/ui/PropertySheet.h"

namespace fw_ui_property_sheet_test {
namespace {

using fw::ui::Dialog;
using fw::ui::DialogTemplate;
using fw::ui::PropertySheet;

// Each page made from this template has the same two controls, so a test can reach the edit of
// whichever page it likes as item 11. The caption goes into the XML text as it stands, so it must
// hold no character that XML reserves, such as a quote or an ampersand.
std::optional<DialogTemplate> PageTemplate(const std::string& caption, int width) {
  const std::string xml = R"(<dialog width=")" + std::to_string(width) +
                          R"(" height="90" caption=")" + caption + R"(" style="child">
  <control class="edit" id="11" x="7" y="7" width="100" height="12" style="tabstop"/>
  <control class="button" id="12" x="7" y="30" width="50" height="14" text="Next" style="push tabstop"/>
</dialog>)";
  return DialogTemplate::FromXml(std::vector<std::uint8_t>(xml.begin(), xml.end()));
}

// A page that records what the sheet asked of it.
struct Page {
  // The pages of one test write to one log, so a single comparison checks the order of hooks
  // across pages.
  Page(const std::string& caption, std::vector<std::string>& log, int width = 180)
      : dialog(PageTemplate(caption, width)), name(caption), calls(log) {}

  // The hooks are given by position: activation, leaving, OK. They capture this page, so it must
  // stay at its address and live as long as the sheet may call them.
  PropertySheet::PageHooks Hooks() {
    return {[this] {
              // The call is logged before the answer is given, so refused calls appear in the log
              // too.
              calls.push_back(name + " active");
              return acceptActive;
            },
            [this] {
              calls.push_back(name + " leave");
              return allowLeave;
            },
            [this] { calls.push_back(name + " ok"); }};
  }

  Dialog dialog;
  std::string name;
  // Refers to the fixture's vector and doesn't own it.
  std::vector<std::string>& calls;
  bool acceptActive = true;
  bool allowLeave = true;
};

// Finds the tab widget by its object name. The result is null once the sheet's window is gone,
// which the first test uses as its proof.
QTabWidget* Tabs(PropertySheet& sheet) {
  return sheet.Widget()->findChild<QTabWidget*>(QStringLiteral("12320"));
}

// The cast is unchecked, so the id must name a push button that exists. QPushButton::click does
// nothing on a disabled button, and the disabled OK case below depends on that.
void Click(Dialog& dialog, unsigned id) { static_cast<QPushButton*>(dialog.Item(id))->click(); }

// The event is delivered before sendEvent returns and needs no keyboard focus, so its effect can
// be checked on the next line.
void Key(QWidget* target, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

class PropertySheetTest : public ::testing::Test {
 protected:
  // Made before the test body runs and destroyed after the body's locals, so every sheet and page
  // has an application around it.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  std::vector<std::string> calls_;
};

TEST_F(PropertySheetTest, PagesAreMadeInsideTheSheetOnFirstShow) {
  Page first("First", calls_, 180);
  Page second("Second", calls_, 240);
  PropertySheet sheet(L"Wizard");
  sheet.AddPage(first.dialog, first.Hooks());
  sheet.AddPage(second.dialog, second.Hooks());
  // DoModal blocks, so the checks are queued beforehand and run inside its event loop. The lambda
  // has to end the sheet itself, or DoModal would not return.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(sheet.Widget()->windowTitle(), QStringLiteral("Wizard"));
    QTabWidget* tabs = Tabs(sheet);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("First"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Second"));
    EXPECT_TRUE(sheet.IsItemVisible(Dialog::kIdOk));
    EXPECT_TRUE(sheet.IsItemVisible(Dialog::kIdCancel));
    EXPECT_FALSE(sheet.IsItemVisible(PropertySheet::kIdApply));
    EXPECT_FALSE(sheet.IsItemVisible(PropertySheet::kIdHelp));
    EXPECT_TRUE(first.dialog.HasWindow());
    // The second page has no window yet, but the width check below already counts the 240 units of
    // its template against the first page's 180.
    EXPECT_FALSE(second.dialog.HasWindow());
    EXPECT_TRUE(sheet.Widget()->isAncestorOf(first.dialog.Widget()));
    // The widest page fits.
    EXPECT_GE(tabs->width(), second.dialog.MapDialogRect(0, 0, 240, 90).width);
    tabs->setCurrentIndex(1);  // as a click on the tab does
    EXPECT_TRUE(second.dialog.HasWindow());
    EXPECT_TRUE(sheet.Widget()->isAncestorOf(second.dialog.Widget()));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(sheet.DoModal(), Dialog::kIdOk);
  // Changing the tab asks First to leave before Second becomes active. OK then asks just the
  // active page to leave, and afterwards tells both pages, as both have been made.
  EXPECT_EQ(calls_, (std::vector<std::string>{"First active", "First leave", "Second active",
                                              "Second leave", "First ok", "Second ok"}));
  // The page windows went with the sheet's; the dialogs stay usable on their own.
  EXPECT_FALSE(first.dialog.HasWindow());
  EXPECT_FALSE(second.dialog.HasWindow());
  // The page's widget is detached from the sheet, so it can still be used after the sheet's window
  // has gone.
  EXPECT_EQ(first.dialog.Widget()->parentWidget(), nullptr);
  EXPECT_EQ(Tabs(sheet), nullptr);
  // Creating the dialog again without a parent must bring its controls back as well.
  ASSERT_TRUE(first.dialog.Create(nullptr));
  EXPECT_NE(first.dialog.Item(11), nullptr);
}

// Runs each way of ending the sheet against a new page and a new sheet, and compares the result of
// DoModal and whether the page's OK hook ran.
TEST_F(PropertySheetTest, ButtonsAndKeysEndTheSheetNotThePage) {
  struct Case {
    const char* what;
    bool okEnabled;
    // Runs inside the modal loop and has to end the sheet in each case.
    std::function<void(PropertySheet&, Page&)> act;
    int result;
    bool pageOk;
  };
  const auto edit = [](Page& page) { return page.dialog.Item(11); };
  const Case cases[] = {
      {"OK", true, [](PropertySheet& s, Page&) { Click(s, Dialog::kIdOk); }, Dialog::kIdOk, true},
      {"Cancel", true, [](PropertySheet& s, Page&) { Click(s, Dialog::kIdCancel); },
       Dialog::kIdCancel, false},
      {"Escape in the page cancels the sheet", true,
       [&](PropertySheet&, Page& p) { Key(edit(p), Qt::Key_Escape); }, Dialog::kIdCancel, false},
      {"Enter in the page is the sheet's OK", true,
       [&](PropertySheet&, Page& p) { Key(edit(p), Qt::Key_Return); }, Dialog::kIdOk, true},
      {"a disabled OK ignores Enter and its click", false,
       [&](PropertySheet& s, Page& p) {
         // Neither Enter nor the click may close anything, hence the visibility check between them
         // and Cancel, which is what ends the loop here.
         Key(edit(p), Qt::Key_Return);
         Click(s, Dialog::kIdOk);
         EXPECT_TRUE(p.dialog.Widget()->isVisible());
         Click(s, Dialog::kIdCancel);
       },
       Dialog::kIdCancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log outlives each round. Without this, "Only ok" from the first case would still be
    // found in the Cancel case.
    calls_.clear();
    // Declared before the sheet, so it is destroyed after the sheet that refers to it.
    Page page("Only", calls_);
    PropertySheet sheet(L"Sheet");
    // A copy whose activation hook is replaced below. Leaving and OK still go to the page's log,
    // and "Only active" is not logged in this test.
    auto hooks = page.Hooks();
    // The page decides whether OK may be pressed when it comes up.
    hooks.onSetActive = [&sheet, &c] {
      sheet.EnableItem(Dialog::kIdOk, c.okEnabled);
      return true;
    };
    sheet.AddPage(page.dialog, hooks);
    QTimer::singleShot(0, [&] { c.act(sheet, page); });
    EXPECT_EQ(sheet.DoModal(), c.result);
    const bool pageOk = std::find(calls_.begin(), calls_.end(), "Only ok") != calls_.end();
    EXPECT_EQ(pageOk, c.pageOk);
  }
}

// The expected log has "First leave" twice, once for the tab change and once for OK. Cancel adds
// no third entry, so it does not ask the page.
TEST_F(PropertySheetTest, APageThatRefusesToBeLeftStays) {
  Page first("First", calls_);
  Page second("Second", calls_);
  first.allowLeave = false;
  PropertySheet sheet(L"Sheet");
  sheet.AddPage(first.dialog, first.Hooks());
  sheet.AddPage(second.dialog, second.Hooks());
  QTimer::singleShot(0, [&] {
    Tabs(sheet)->setCurrentIndex(1);
    // The tab widget and the sheet each report a current page, and after a refusal both have to be
    // back at 0.
    EXPECT_EQ(Tabs(sheet)->currentIndex(), 0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The refusal comes before the target page is made, so Second gets no window and no activation
    // call.
    EXPECT_FALSE(second.dialog.HasWindow());
    Click(sheet, Dialog::kIdOk);  // refused as well
    EXPECT_TRUE(sheet.Widget()->isVisible());
    Click(sheet, Dialog::kIdCancel);
  });
  EXPECT_EQ(sheet.DoModal(), Dialog::kIdCancel);
  EXPECT_EQ(calls_, (std::vector<std::string>{"First active", "First leave", "First leave"}));
}

// Here First lets itself be left and the refusal comes from the page being entered. The log is not
// compared, so the test leaves open how often First is activated again.
TEST_F(PropertySheetTest, APageRefusingActivationSendsTheSheetBack) {
  Page first("First", calls_);
  Page second("Second", calls_);
  second.acceptActive = false;
  PropertySheet sheet(L"Sheet");
  sheet.AddPage(first.dialog, first.Hooks());
  sheet.AddPage(second.dialog, second.Hooks());
  QTimer::singleShot(0, [&] {
    Tabs(sheet)->setCurrentIndex(1);
    EXPECT_EQ(Tabs(sheet)->currentIndex(), 0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    Click(sheet, Dialog::kIdCancel);
  });
  EXPECT_EQ(sheet.DoModal(), Dialog::kIdCancel);
}

TEST_F(PropertySheetTest, TheStartPageIsChosenBeforeTheSheetOpens) {
  Page first("First", calls_);
  Page second("Second", calls_);
  PropertySheet sheet(L"Sheet");
  sheet.AddPage(first.dialog, first.Hooks());
  sheet.AddPage(second.dialog, second.Hooks());
  // With two pages the valid indexes are 0 and 1, so 2 is refused and changes nothing.
  EXPECT_FALSE(sheet.SetActivePage(2));
  EXPECT_TRUE(sheet.SetActivePage(1));
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(Tabs(sheet)->currentIndex(), 1);
    // The sheet goes straight to the start page. First is not made on the way, and its hooks do
    // not run.
    EXPECT_FALSE(first.dialog.HasWindow());
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(sheet.DoModal(), Dialog::kIdOk);
  // Only the page that was made is asked at OK.
  EXPECT_EQ(calls_, (std::vector<std::string>{"Second active", "Second leave", "Second ok"}));
}

TEST_F(PropertySheetTest, RemovedPagesLeaveTheSheetAndLoseTheirWindows) {
  Page first("First", calls_);
  Page second("Second", calls_);
  Page third("Third", calls_);
  // Never added to the sheet, so removing it must report false.
  Dialog stranger(PageTemplate("Stranger", 100));
  PropertySheet sheet(L"Sheet");
  sheet.AddPage(first.dialog, first.Hooks());
  sheet.AddPage(second.dialog, second.Hooks());
  sheet.AddPage(third.dialog, third.Hooks());
  EXPECT_FALSE(sheet.RemovePage(stranger));
  EXPECT_TRUE(sheet.RemovePage(third.dialog));  // before the sheet opens
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(Tabs(sheet)->count(), 2);
    ASSERT_TRUE(first.dialog.HasWindow());
    // Removing the active page makes Second and activates it. The log below has no "First leave",
    // so removal does not ask the page for permission.
    EXPECT_TRUE(sheet.RemovePage(first.dialog));  // the active one
    EXPECT_FALSE(first.dialog.HasWindow());
    EXPECT_EQ(first.dialog.Widget()->parentWidget(), nullptr);
    ASSERT_EQ(Tabs(sheet)->count(), 1);
    EXPECT_EQ(Tabs(sheet)->tabText(0), QStringLiteral("Second"));
    EXPECT_EQ(sheet.GetPageCount(), 1);
    // The sheet hands back the very dialog it was given, so the pages must outlive it. Second has
    // moved from index 1 to 0.
    EXPECT_EQ(sheet.GetPage(0), &second.dialog);
    EXPECT_TRUE(second.dialog.HasWindow());
    Click(sheet, Dialog::kIdOk);
  });
  EXPECT_EQ(sheet.DoModal(), Dialog::kIdOk);
  EXPECT_EQ(calls_, (std::vector<std::string>{"First active", "Second active", "Second leave",
                                              "Second ok"}));
  // Third was removed before the sheet opened, so no window was made for it at any time.
  EXPECT_FALSE(third.dialog.HasWindow());
}

}  // namespace
}  // namespace fw_ui_property_sheet_test
