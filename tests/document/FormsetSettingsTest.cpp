// A formset's own settings copied into the profile: once per formset version, forced settings
// every time, image conversion sections per formset, nothing from a master read out of the case
// or into the sections of folders, programs and keys, and nothing from a text that is empty,
// unversioned or does not parse.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/drawing/FormsetForms.h"
#include "settings/FormsetServices.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDisplay.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace document_formset_settings_test {
namespace {

// Scope by which the captured warnings are counted, so log lines from elsewhere don't disturb the
// numbers.
constexpr const char* kScope = "CKVSettings::ApplyFormsetSettings";
// The bookkeeping key of the formset below.
constexpr const wchar_t* kVersionKey = L"VersionApplied_crash report.tvfs";

// One formset master, installed or read from the case.
class FakeFormsets : public kFormsetServices, public kFormsetForms {
 public:
  std::shared_ptr<CDravelinDoc> master = std::make_shared<CDravelinDoc>();
  // False makes the same master count as one read from the case; nothing else about it changes.
  bool installed = true;
  // Mixed case on purpose: the profile keys and sections built from it are expected in lower case.
  std::wstring masterFile = L"Crash Report.TVFS";

  void ClearFormsets() override {}
  void LoadFormsets() override {}
  int Qry_FormsetCount() override { return 1; }
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument&, bool) override { return master; }
  // Compares addresses, so only the very object handed out as master is installed. With no master
  // the answer is false.
  bool IsInstalledFormset(const kCaseDocument& handle) override {
    const CDravelinDoc& doc = CDravelinDoc::From(handle);
    return installed && &doc == master.get();
  }
  // Reads straight from the master, so whatever SetFormset stored last is what the next Apply
  // finds.
  std::wstring Qry_FormsetString(kCaseDocument&, std::uint16_t id) override {
    return master ? master->GetProperty(id) : std::wstring();
  }
  std::wstring Qry_FormsetSetting(kCaseDocument&, const std::wstring&) override { return {}; }
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument&, const std::wstring&) override {
    return nullptr;
  }
  std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(kCaseDocument&, const std::wstring&) override {
    return nullptr;
  }
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring&, std::wstring&, std::wstring&) override {
    return false;
  }
  std::wstring Qry_FsMasterFile(kCaseDocument&) override { return masterFile; }
};

class FormsetSettingsTest : public ::testing::Test {
 protected:
  // The globals and the fixture share one object, so a test can change the master or its file name
  // after this and the settings code sees it. The members below are already built when this body
  // runs.
  FormsetSettingsTest() { env_.Globals().SetFormsetServices(formsets_); }
  // The message box handler is static and would outlive the test, while one of the tests installs
  // a handler that refers to a local vector.
  ~FormsetSettingsTest() override { fw::MessageBox::SetHandler({}); }

  void SetFormset(int version, const std::string& xml) {
    // Without a master there is nowhere to put the values; the case without one relies on this
    // doing nothing.
    if (!formsets_->master) return;
    formsets_->master->SetProperty(docprop::kFsVersion, std::to_wstring(version));
    formsets_->master->SetProperty(docprop::kFsCustSettings, fw::Utf8ToWide(xml));
  }
  void Apply(bool reportErrors = false) { settings_.ApplyFormsetSettings(case_, reportErrors); }
  // Reads the profile file itself instead of the globals. A missing key gives nullopt, which
  // differs from a key with an empty value.
  std::optional<std::wstring> InProfile(const std::wstring& section, const std::wstring& key) {
    return fw::IniFile::Find(fw::Profile::Path(), section, key);
  }
  std::string ProfileText() {
    std::ifstream in(fw::ToPosixPath(fw::Profile::Path()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Written into the profile behind the globals' back: they see it only when refreshed.
  void SetLockGridBehindGlobals() {
    const setting::IntSetting& lockGrid = setting::kLockGrid;
    ASSERT_TRUE(
        fw::IniFile::WriteString(fw::Profile::Path(), lockGrid.section, lockGrid.key, L"1"));
    // Confirms the starting point: the file says 1 while the globals still hold 0. Otherwise
    // GlobalsRefreshed could be true without any refresh.
    ASSERT_EQ(env_.Globals().lockGrid, 0);
  }
  bool GlobalsRefreshed() { return env_.Globals().lockGrid == 1; }

  // Members are built in the order they are declared: env_ takes tree_ in its constructor, so
  // tree_ has to come first.
  test::TempTree tree_;
  test::DocumentEnvironment env_{tree_};
  std::shared_ptr<FakeFormsets> formsets_ = std::make_shared<FakeFormsets>();
  CKVSettings settings_;
  CDravelinDoc case_;
};

TEST_F(FormsetSettingsTest, VersionWritesOnceUntilItChanges) {
  SetLockGridBehindGlobals();
  const std::string xml =
      R"(<settings><section name="Visual"><setting name="StrokeWidth">2 in</setting>)"
      R"(</section></settings>)";
  SetFormset(4, xml);
  Apply();
  EXPECT_EQ(InProfile(L"Visual", L"StrokeWidth"), L"2 in");
  EXPECT_EQ(InProfile(L"FormsetCustomSettings", kVersionKey), L"4");
  EXPECT_TRUE(GlobalsRefreshed());

  ASSERT_TRUE(setting::kStrokeWidth.Set(L"3 in"));  // the user's own choice
  // The recorded version 4 equals the formset's, so nothing is written and the user's 3 in stays.
  Apply();
  EXPECT_EQ(InProfile(L"Visual", L"StrokeWidth"), L"3 in");

  // Same text, but 5 differs from the recorded 4: the formset's value is written again, over the
  // user's.
  SetFormset(5, xml);
  Apply();
  EXPECT_EQ(InProfile(L"Visual", L"StrokeWidth"), L"2 in");
  EXPECT_EQ(InProfile(L"FormsetCustomSettings", kVersionKey), L"5");
}

TEST_F(FormsetSettingsTest, ForcedSettingsWriteEveryTime) {
  struct Case {
    const char* force;  // null: no attribute
    bool forced;
  };
  // "true" counts in any of the tested letter cases and so does "1". Other numbers, other words,
  // an empty value and a missing attribute do not force.
  const Case cases[] = {{"TRUE", true}, {"true", true}, {"1", true}, {"yes", false},
                        {"0", false},   {"2", false},   {"", false}, {nullptr, false}};
  std::string xml = R"(<settings><section name="Custom">)";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    xml += "<setting name=\"Key" + std::to_string(i) + "\"";
    if (cases[i].force) xml += std::string(" force=\"") + cases[i].force + "\"";
    xml += ">formset</setting>";
  }
  xml += "</section></settings>";
  SetFormset(4, xml);
  // Version 4 is new here, so all eight keys are written whether forced or not. Only the second
  // Apply tells them apart.
  Apply();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(settings_.WriteString(L"Custom", L"Key" + std::to_wstring(i), L"user"));
  }
  // The version is unchanged now, so only Key0 to Key2 go back to "formset"; the other five keep
  // "user".
  Apply();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].force ? cases[i].force : "no force attribute");
    EXPECT_EQ(InProfile(L"Custom", L"Key" + std::to_wstring(i)),
              cases[i].forced ? L"formset" : L"user");
  }
}

TEST_F(FormsetSettingsTest, ImageConversionSectionsAreTheFormsetsOwn) {
  // The root element is called any here and settings or root elsewhere: its name plays no part.
  SetFormset(4, R"(<any><section name="ImageConversion_Xml">)"
                R"(<setting name="Width">640</setting><setting name="Height">480</setting>)"
                R"(</section></any>)");
  Apply();
  const std::wstring own = L"ImageConversion_Xml_crash report.tvfs";
  EXPECT_EQ(InProfile(own, L"Width"), L"640");
  EXPECT_EQ(InProfile(own, L"Height"), L"480");
  // The shared section stays untouched, so two formsets can't overwrite each other's conversion
  // values.
  EXPECT_EQ(InProfile(L"ImageConversion_Xml", L"Width"), std::nullopt);
  // Height is the second setting of its section. The file name must be added once per section, not
  // once more for each setting.
  EXPECT_EQ(InProfile(own + L"_crash report.tvfs", L"Height"), std::nullopt);
}

TEST_F(FormsetSettingsTest, MasterReadFromTheCaseWritesNothing) {
  const test::LogCapture log;
  SetLockGridBehindGlobals();
  const std::string before = ProfileText();
  formsets_->installed = false;
  // New version and forced at once: even the strongest request to write is refused for a master
  // that is not installed.
  SetFormset(4, R"(<s><section name="Visual"><setting name="StrokeWidth" force="1">2 in</setting>)"
                R"(</section></s>)");
  Apply();
  // The whole file is compared, so not even the applied version may have been recorded.
  EXPECT_EQ(ProfileText(), before);
  EXPECT_FALSE(GlobalsRefreshed());
  EXPECT_EQ(log.Count(Log::kWrn, kScope, "not an installed formset"), 1);
}

TEST_F(FormsetSettingsTest, SectionsOfFoldersProgramsAndKeysAreNeverWritten) {
  const test::LogCapture log;
  // Blanks around a name do not get past the list: the profile ignores them.
  const char* const sections[] = {"Folders",     "folders",      "SYMBOLICS", "ToolXml",
                                  "CEFSettings", "MapSettings",  "Explorer",  "logo",
                                  " Folders",    "MapSettings ", "Save"};
  std::string xml = "<settings>";
  for (const char* section : sections) {
    // Each setting is forced, which shows that force does not get past the list either.
    xml += std::string("<section name=\"") + section +
           R"("><setting name="Path" force="true">/tmp/elsewhere</setting></section>)";
  }
  // Here a single key is refused by its name, again with blanks around it.
  xml += R"(<section name="User"><setting name=" Locale ">../../tmp</setting></section>)";
  // Comes after all the refused ones, to show that they don't stop the permitted setting from
  // being written.
  xml += R"(<section name="Visual"><setting name="StrokeWidth">2 in</setting></section>)";
  xml += "</settings>";
  SetFormset(4, xml);
  Apply();
  for (const char* section : sections) {
    SCOPED_TRACE(section);
    EXPECT_EQ(InProfile(fw::Utf8ToWide(section), L"Path"), std::nullopt);
  }
  EXPECT_EQ(InProfile(L"User", L"Locale"), std::nullopt);
  EXPECT_EQ(InProfile(L"Visual", L"StrokeWidth"), L"2 in");
  // One warning for each of the 11 sections, which hold one setting each, and one for the locale:
  // 12.
  EXPECT_EQ(log.Count(Log::kWrn, kScope, "may not set"), static_cast<int>(std::size(sections)) + 1);
}

TEST_F(FormsetSettingsTest, NothingChangesWithoutTextVersionOrMaster) {
  struct Case {
    const char* name;
    int version;
    const char* xml;
    const wchar_t* masterFile;
    bool withMaster;
  };
  // Forced, so a missing version, file name or master has to stop even settings that are otherwise
  // written every time.
  const char* const xml =
      R"(<s><section name="Visual"><setting name="StrokeWidth" force="1">2 in</setting></section></s>)";
  const Case cases[] = {
      {"empty text", 4, "", L"a.tvfs", true},
      {"version 0", 0, xml, L"a.tvfs", true},
      {"no formset master file name", 4, xml, L"", true},
      {"no formset master", 4, xml, L"a.tvfs", false},
  };
  SetLockGridBehindGlobals();
  const std::string before = ProfileText();
  // Keeps the master alive while the last case takes it away from the services.
  const std::shared_ptr<CDravelinDoc> master = formsets_->master;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The master is swapped before SetFormset, which writes to whichever master is in place and
    // skips a missing one.
    formsets_->master = c.withMaster ? master : nullptr;
    formsets_->masterFile = c.masterFile;
    SetFormset(c.version, c.xml);
    Apply(true);
    EXPECT_EQ(ProfileText(), before);
    EXPECT_FALSE(GlobalsRefreshed());
  }
}

TEST_F(FormsetSettingsTest, UnparsableTextIsReportedOnlyWhenAsked) {
  // Only the parse error text exists. Its %1 becomes "Custom Settings" in the message expected
  // below.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    if (id == 5153) return L"An error occurred parsing %1 XML document.";
    return std::nullopt;
  });
  std::vector<std::pair<std::wstring, unsigned>> boxes;
  // Collects the message instead of showing it and answers OK.
  fw::MessageBox::SetHandler([&boxes](const std::wstring& text, unsigned flags) {
    boxes.emplace_back(text, flags);
    return static_cast<int>(fw::kIdOk);
  });
  SetLockGridBehindGlobals();
  const std::string before = ProfileText();
  // The setting element is never closed, so the text is not well-formed XML.
  SetFormset(4, R"(<s><section name="Visual"><setting name="StrokeWidth">2 in</section></s>)");
  // Both rounds use version 4. The failed first round must not record it, or the second would have
  // nothing to parse and nothing to report.
  for (const bool report : {false, true}) {
    SCOPED_TRACE(report ? "reported" : "not reported");
    boxes.clear();
    Apply(report);
    EXPECT_EQ(ProfileText(), before);
    EXPECT_FALSE(GlobalsRefreshed());
    if (report) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].first, L"An error occurred parsing Custom Settings XML document.");
      EXPECT_EQ(boxes[0].second, fw::kMbOk | fw::kMbIconError);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

TEST_F(FormsetSettingsTest, OnlyNamedSettingsDirectlyInNamedSectionsAreWritten) {
  // Each entry that should be skipped has a different reason: a section or setting with a missing
  // or empty name, an element that is not a setting, a setting one level too deep, and a section
  // that is not directly below the root.
  SetFormset(4, R"(<root>
    <section><setting name="NoSection">x</setting></section>
    <section name=""><setting name="EmptySection">x</setting></section>
    <section name="Custom">
      <setting>no name</setting>
      <setting name="">empty name</setting>
      <other name="Other">x</other>
      <group><setting name="Nested">x</setting></group>
      <setting name="First">one</setting>
      <setting name="Empty"></setting>
      <setting name="Twice">first</setting>
      <setting name="Twice">second</setting>
    </section>
    <wrapper><section name="Deep"><setting name="Deep">x</setting></section></wrapper>
  </root>)");
  Apply();
  EXPECT_EQ(InProfile(L"Custom", L"First"), L"one");
  // A setting without text is written as an empty value, not skipped.
  EXPECT_EQ(InProfile(L"Custom", L"Empty"), L"");
  // Both are written in document order, so the later one stays.
  EXPECT_EQ(InProfile(L"Custom", L"Twice"), L"second");
  for (const wchar_t* key : {L"NoSection", L"EmptySection", L"Other", L"Nested", L""}) {
    SCOPED_TRACE(fw::WideToUtf8(key));
    EXPECT_EQ(InProfile(L"Custom", key), std::nullopt);
  }
  // The section inside the wrapper has a proper name and setting; its depth alone keeps it out.
  EXPECT_EQ(InProfile(L"Deep", L"Deep"), std::nullopt);
}

}  // namespace
}  // namespace document_formset_settings_test
