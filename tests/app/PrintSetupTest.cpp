// The print set-up text and its tracking: parsing and formatting, the set-up a case brings along
// when it is activated, and the operations that need the printer answering that it is missing.
#include "app/PrintSetupText.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/AppDocument.h"
#include "app/DravelinApp.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace {

TEST(PrintSetupText, ParsesEightFieldsAndFormatsThemBack) {
  struct Case {
    const wchar_t* text;
    bool parses;
  };
  const Case cases[] = {
      {L"Office Laser|2|9|15|a|b|c|d", true},
      {L"|1|1|7||||", true},
      {L"P|-1|-1|-1|||x|", true},
      {L"P|2|9|15|a|b|c", false},      // seven fields
      {L"P|2|9|15|a|b|c|d|e", false},  // nine fields
      {L"P|two|9|15|a|b|c|d", false},
      {L"P|2|9x|15|a|b|c|d", false},
      {L"P||9|15|a|b|c|d", false},
      {L"P|2|9|99999999999|a|b|c|d", false},
      {L"", false},
  };
  for (const auto& c : cases) {
    const auto setup = app::PrintSetupText::Parse(c.text);
    ASSERT_EQ(setup.has_value(), c.parses) << fw::WideToUtf8(c.text);
    if (setup) {
      EXPECT_EQ(setup->Format(), c.text);
    }
  }
  const auto setup = app::PrintSetupText::Parse(L"Office Laser|2|9|15|a|b|c|d");
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->printerName, L"Office Laser");
  EXPECT_EQ(setup->orientation, 2);
  EXPECT_EQ(setup->paperSize, 9);
  EXPECT_EQ(setup->paperSource, 15);
  EXPECT_EQ(setup->extra[3], L"d");
}

TEST(PrintSetupText, DefaultsArePortraitLetterAutomaticBin) {
  EXPECT_EQ(app::PrintSetupText{}.Format(), L"|1|1|7||||");
}

class Doc : public app::AppDocument {
 public:
  std::wstring GetProperty(int id) const override {
    const auto it = properties.find(id);
    return it == properties.end() ? std::wstring() : it->second;
  }
  void SetProperty(int id, const std::wstring& value) override { properties[id] = value; }
  bool IsModified() const override { return modified; }
  void SetModified() override { modified = true; }
  std::map<int, std::wstring> properties;
  bool modified = false;
};

class View : public app::AppView {
 public:
  fw::ui::MessageTarget* ParentFrame() const override { return frame; }
  fw::ui::MessageTarget* frame = nullptr;
};

class Frame : public fw::ui::MessageTarget {
 public:
  std::intptr_t OnMessage(unsigned, std::uintptr_t, std::intptr_t) override { return 0; }
};

class PrintSetupFixture : public ::testing::Test {
 protected:
  std::size_t PrinterRecords() const {
    return test::LogLinesContaining("CDravelinApp::ApplyDocPrintSetup").size();
  }

  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", tree_.Root().string()};
  test::EnvVar platform_{"QT_QPA_PLATFORM", nullptr};
  char name_[7] = "embrix";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
};

TEST_F(PrintSetupFixture, ActivationTracksTheCaseAndItsSetUp) {
  CDravelinApp app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
  app.GetGlobals().Globals().standardPrintSetup = L"Std|1|1|7||||";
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
  EXPECT_EQ(PrinterRecords(), 1u);

  // The same set-up again changes nothing at the printer.
  Doc same = stored;
  app.SetActiveDocView(true, &view, &same);
  EXPECT_EQ(app.ActiveDocument(), &same);
  EXPECT_EQ(PrinterRecords(), 1u);

  // A case without a stored set-up gets the standard one.
  app.SetActiveDocView(true, &view, &plain);
  EXPECT_EQ(app.CurrentPrintSetup(), L"Std|1|1|7||||");
  EXPECT_EQ(PrinterRecords(), 2u);

  // Deactivating another case leaves the active one; deactivating the active one clears it.
  app.SetActiveDocView(false, nullptr, &stored);
  EXPECT_EQ(app.ActiveDocument(), &plain);
  app.SetActiveDocView(false, &view, &plain);
  EXPECT_EQ(app.ActiveDocument(), nullptr);
  EXPECT_EQ(app.CurrentPrintSetup(), L"Std|1|1|7||||");
}

TEST_F(PrintSetupFixture, WithoutAPrinterNothingIsStoredAndTheStandardSetUpStays) {
  CDravelinApp app;
  ASSERT_TRUE(app.CAppCommon::InitInstance(argc_, argv_, false));
  Doc doc;
  doc.properties[app::AppDocument::kPropFormsetFile] = L"Traffic.XFS";
  doc.properties[app::AppDocument::kPropPrintSetup] = L"Old|1|1|7||||";
  app.StoreDocPrintSetup(doc);
  app.StoreFormsetPrintSetup(doc);
  EXPECT_EQ(doc.properties[app::AppDocument::kPropPrintSetup], L"Old|1|1|7||||");
  EXPECT_FALSE(doc.modified);
  EXPECT_EQ(SettingsGetString(L"PrintSetup", L"traffic.xfs", L"none"), L"none");

  std::wstring standard = L"Kept|1|1|7||||";
  EXPECT_EQ(app.ApplyPrinterSetup(standard), 0);
  EXPECT_EQ(standard, L"Kept|1|1|7||||");
  for (const char* scope :
       {"CDravelinApp::StoreDocPrintSetup", "CDravelinApp::StoreFormsetPrintSetup",
        "CAppCommon::ApplyPrinterSetup"}) {
    const auto lines = test::LogLinesContaining(std::string(scope) + " (");
    ASSERT_EQ(lines.size(), 1u) << scope;
    EXPECT_NE(lines[0].find("Printer: not available"), std::string::npos) << lines[0];
  }
}

}  // namespace
