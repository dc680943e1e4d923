// The application's printer set-up over a CUPS scheduler of the test's own: a case's stored
// set-up selects the printer when the case is activated (a changed printer is announced to the
// main window), the printer's set-up is stored back into the case and for its formset, and the
// standard set-up is applied at start; without printers nothing changes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/AppDocument.h"
#include "app/AppPrinter.h"
#include "app/DravelinApp.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/WindowMessages.h"
#include "print/PrintJob.h"
#include "settings/KVSettings.h"
#include "support/EnvVar.h"
#include "support/PrivateCups.h"
#include "support/TempTree.h"

namespace app_print_setup_test {
namespace {

using print::DevMode;

class Doc : public app::AppDocument {
 public:
  std::wstring GetProperty(int id) const override {
    const auto it = properties.find(id);
    return it == properties.end() ? std::wstring() : it->second;
  }
  void SetProperty(int id, const std::wstring& value) override {
    properties[id] = value;
    ++writes;
  }
  bool IsModified() const override { return modified; }
  void SetModified() override { modified = true; }
  std::map<int, std::wstring> properties;
  int writes = 0;
  bool modified = false;
};

class View : public app::AppView {
 public:
  fw::ui::MessageTarget* ParentFrame() const override { return frame; }
  fw::ui::MessageTarget* frame = nullptr;
};

class Frame : public fw::ui::MessageTarget {
 public:
  std::intptr_t OnMessage(unsigned message, std::uintptr_t, std::intptr_t) override {
    if (message == fw::ui::msg::kPrinterChanged) ++printerChanges;
    return 0;
  }
  int printerChanges = 0;
};

class PrintSetupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    print::AppPrinter() = {};
  }
  void TearDown() override {
    settings_.reset();
    fw::Profile::SetPath(L"");
    print::AppPrinter() = {};
  }

  // The application's printer: its name and device mode.
  static std::wstring PrinterName() {
    const print::PrinterHandles& printer = print::AppPrinter();
    return printer.devNames ? printer.devNames->device : L"(none)";
  }
  static DevMode Mode() { return print::AppPrinter().devMode.value_or(DevMode{}); }

  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar platform_{"QT_QPA_PLATFORM", nullptr};
  char name_[7] = "embrix";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::unique_ptr<CKVSettings> settings_;
};

TEST_F(PrintSetupFixture, ActivationSelectsTheCasesPrinter) {
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Std", "Plotter"});
  ASSERT_TRUE(cups.Admin("Plotter", {"-o", "media-default=iso_a4_210x297mm"}));
  test::ResetCupsClient();
  CDravelinApp app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
  // At start (no saved standard set-up) the default destination's own set-up is the standard
  // one.
  std::wstring& standard = app.GetGlobals().Globals().standardPrintSetup;
  ASSERT_EQ(app.ApplyPrinterSetup(standard), 1);
  EXPECT_EQ(PrinterName(), L"Std");
  EXPECT_EQ(standard, L"Std|1|1|7||||");
  Frame frame;
  View view;
  view.frame = &frame;
  Doc stored;
  stored.properties[app::AppDocument::kPropPrintSetup] = L"Plotter|2|8|7||||";
  Doc plain;

  app.SetActiveDocView(true, &view, &stored);
  EXPECT_EQ(app.GetMainWindow(), &frame);
  EXPECT_EQ(app.ActiveDocument(), &stored);
  EXPECT_EQ(app.CurrentPrintSetup(), L"Plotter|2|8|7||||");
  EXPECT_EQ(PrinterName(), L"Plotter");
  EXPECT_EQ(Mode().orientation, 2);
  EXPECT_EQ(Mode().paperSize, 8);
  EXPECT_EQ(frame.printerChanges, 1);

  // The same set-up again changes nothing at the printer.
  print::AppPrinter().devMode->orientation = 1;
  Doc same = stored;
  app.SetActiveDocView(true, &view, &same);
  EXPECT_EQ(app.ActiveDocument(), &same);
  EXPECT_EQ(Mode().orientation, 1);
  EXPECT_EQ(frame.printerChanges, 1);

  // A case without a stored set-up gets the standard one.
  app.SetActiveDocView(true, &view, &plain);
  EXPECT_EQ(app.CurrentPrintSetup(), L"Std|1|1|7||||");
  EXPECT_EQ(PrinterName(), L"Std");
  EXPECT_EQ(frame.printerChanges, 2);

  // Same printer, other values: written into the device mode where its mask has them; the
  // raw queue has no paper list, so its paper stays.
  Doc turned;
  turned.properties[app::AppDocument::kPropPrintSetup] = L"Std|2|9|7||||";
  app.SetActiveDocView(true, &view, &turned);
  EXPECT_EQ(PrinterName(), L"Std");
  EXPECT_EQ(Mode().orientation, 2);
  EXPECT_EQ(Mode().paperSize, 1);
  EXPECT_EQ(frame.printerChanges, 2);

  // A printer that is not there leaves the printer as it was; so does a name differing in case.
  for (const wchar_t* missing : {L"Gone|1|9|7||||", L"plotter|1|9|7||||"}) {
    Doc gone;
    gone.properties[app::AppDocument::kPropPrintSetup] = missing;
    app.SetActiveDocView(true, &view, &gone);
    EXPECT_EQ(PrinterName(), L"Std") << fw::WideToUtf8(missing);
    EXPECT_EQ(Mode().orientation, 2) << fw::WideToUtf8(missing);
  }
  EXPECT_EQ(frame.printerChanges, 2);

  // A text that does not parse is ignored: the built-in defaults go into the device mode.
  Doc broken;
  broken.properties[app::AppDocument::kPropPrintSetup] = L"Plotter|2";
  app.SetActiveDocView(true, &view, &broken);
  EXPECT_EQ(PrinterName(), L"Std");
  EXPECT_EQ(Mode().orientation, 1);

  // Printing from the command line uses the standard set-up's printer.
  app.shellCommand = CDravelinApp::kFilePrint;
  Doc other;
  other.properties[app::AppDocument::kPropPrintSetup] = L"Plotter|2|9|7||||";
  app.SetActiveDocView(true, &view, &other);
  EXPECT_EQ(PrinterName(), L"Std");
  EXPECT_EQ(Mode().orientation, 2);
}

TEST_F(PrintSetupFixture, ThePrintersSetUpIsStoredOnceIntoTheCaseAndForItsFormset) {
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Desk"});
  CDravelinApp app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
  ASSERT_TRUE(app::HavePrinterHandles());
  print::AppPrinter().devMode = DevMode{DevMode::kOrientation | DevMode::kPaperSize, 2, 9, 4};
  Doc doc;
  doc.properties[app::AppDocument::kPropFormsetFile] = L"Traffic.XFS";
  doc.properties[app::AppDocument::kPropPrintSetup] = L"Old|1|1|7||||";
  doc.writes = 0;
  app.StoreDocPrintSetup(doc);
  app.StoreFormsetPrintSetup(doc);
  // The source is outside the mask: the profile's standard source.
  EXPECT_EQ(doc.properties[app::AppDocument::kPropPrintSetup], L"Desk|2|9|7||||");
  EXPECT_TRUE(doc.modified);
  EXPECT_EQ(SettingsGetString(L"PrintSetup", L"traffic.xfs", L"none"), L"Desk|2|9|7||||");
  // Storing the same set-up again writes nothing and leaves the flag alone.
  doc.modified = false;
  app.StoreDocPrintSetup(doc);
  EXPECT_EQ(doc.writes, 1);
  EXPECT_FALSE(doc.modified);
}

TEST_F(PrintSetupFixture, TheStandardSetUpSelectsItsPrinter) {
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Front", "Desk"});
  CDravelinApp app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
  struct Case {
    const wchar_t* saved;
    const wchar_t* output;
    const wchar_t* printer;
  };
  const Case cases[] = {
      {L"", L"Front|1|1|7||||", L"Front"},
      {L"Desk|2|9|7|a|||", L"Desk|2|9|7|a|||", L"Desk"},
      // Not selectable or not parsing: the text stays, and so does the printer.
      {L"Nowhere|2|9|7||||", L"kept", L"Front"},
      {L"Desk|2", L"kept", L"Front"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.saved));
    print::AppPrinter() = {};
    ASSERT_TRUE(SettingsWriteString(L"PrintStd", L"PrtSetup", c.saved));
    std::wstring output = L"kept";
    EXPECT_EQ(app.ApplyPrinterSetup(output), 1);
    EXPECT_EQ(output, c.output);
    EXPECT_EQ(PrinterName(), c.printer);
  }
}

TEST_F(PrintSetupFixture, WithoutAPrinterNothingIsStoredAndTheStandardSetUpStays) {
  test::NoPrinters none(tree_.Root());
  CDravelinApp app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
  Frame frame;
  View view;
  view.frame = &frame;
  Doc doc;
  doc.properties[app::AppDocument::kPropFormsetFile] = L"Traffic.XFS";
  doc.properties[app::AppDocument::kPropPrintSetup] = L"Old|1|1|7||||";
  app.StoreDocPrintSetup(doc);
  app.StoreFormsetPrintSetup(doc);
  EXPECT_EQ(doc.properties[app::AppDocument::kPropPrintSetup], L"Old|1|1|7||||");
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(SettingsGetString(L"PrintSetup", L"traffic.xfs", L"none"), L"none");
  app.SetActiveDocView(true, &view, &doc);
  EXPECT_EQ(app.CurrentPrintSetup(), L"Old|1|1|7||||");
  EXPECT_EQ(frame.printerChanges, 0);
  EXPECT_EQ(PrinterName(), L"(none)");

  ASSERT_TRUE(SettingsWriteString(L"PrintStd", L"PrtSetup", L"Std|1|1|7||||"));
  std::wstring standard = L"Kept|1|1|7||||";
  EXPECT_EQ(app.ApplyPrinterSetup(standard), 0);
  EXPECT_EQ(standard, L"Kept|1|1|7||||");
}

}  // namespace
}  // namespace app_print_setup_test
