// Formset localisation files of a case: their names (also from hostile masters), the XML a
// formset author exports (checked by xmllint), the custom string list, applying a file and
// the decisions of LoadFormsetLocalization when a case is opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../DocTestSupport.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "settings/SettingKeys.h"
#include "support/OutsideTool.h"

namespace document_formset_localization_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// This property holds the guid of the custom strings file applied last. It is compared when a case
// is opened again, to tell whether that file is new.
constexpr std::uint16_t kCustomGuid = 30;
// This property holds the name, without folder, of the localisation file applied last. It stays
// empty as long as none has been applied.
constexpr std::uint16_t kAppliedFile = 31;
constexpr std::uint16_t kLabel = 18;

// Builds a formset in memory with a scene the export must leave out, a form with a label and a
// diagram without one. The version is stored as given; reducing it to digits happens when file
// names are made.
std::unique_ptr<CDravelinDoc> MakeFormset(const std::wstring& fileName,
                                          const std::wstring& version) {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Edit Rules", kDrawing::kKindForm));
  auto form = test::MakeScene(L"Incident", kDrawing::kKindForm);
  form->SetProperty(kLabel, L"Incident report");
  doc->GetWorkbook()->AppendScene(std::move(form));
  // This diagram gets no label, so the export test can show that an empty text is still written as
  // an element.
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Scene 1", 3));
  doc->SetProperty(docprop::kFsMasterFile, fileName);
  doc->SetProperty(docprop::kFsVersion, version);
  // The ampersand must be escaped on export and come back as a plain character when the XML is
  // read.
  doc->SetProperty(docprop::kFsDescription, L"Basic & plain");
  doc->SetProperty(docprop::kFsCaseNameFormat, L"[Case]");
  doc->SetProperty(docprop::kFsCaseWizardHelp, L"Help");
  return doc;
}

// Stores the document as a compound file that the formset lookup can open. It returns void because
// the fatal ASSERT macros need that.
void WriteCompound(CDravelinDoc& doc, const std::wstring& path) {
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << fw::WideToUtf8(error);
  // The commit comes after the workbook has been stored, so the file receives the complete
  // contents.
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

// A localisation file of the "Basic Diagram" formset translating the description and the form.
std::string LocalisationXml(const std::string& description = "Diagramme simple") {
  // There is no dravelinNameFormat, so applying the file must leave that property alone. The
  // label's LocText equals the formset's own text, so a different label can only come from custom
  // strings. The description is inserted unescaped and must hold no markup characters.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<formset Name=\"Basic Diagram.tvfs\">"
         "<propertyList><description FsetText=\"Basic\"><LocText>" +
         description +
         "</LocText></description><caseWizardHelpText><LocText>Aide</LocText>"
         "</caseWizardHelpText></propertyList><sceneList><form name=\"Incident\"><propertyList>"
         "<Label FsetText=\"Incident report\"><LocText>Incident report</LocText></Label>"
         "</propertyList></form></sceneList></formset>";
}

// The tests work with two folders: formsets and their localisation files lie in "Forms", while
// custom strings files and generated navigation files lie in "data". The fixture points the
// globals at the data folder, and each test installs the formset files it needs.
class FormsetLocalizationTest : public ::testing::Test {
 protected:
  // The model hooks and formset services are in place before a test creates its first document,
  // since name lookup and scene texts go through them.
  void SetUp() override {
    CDravelinDoc::InstallModelHooks();
    InstallFormsetServices(Globals());
    Globals().dataFolder = tree_.MakeDir("data");
    // The locale becomes part of the file names, which is why the expected names end in "en-US".
    Globals().uiLocaleName = L"en-US";
  }
  // Runs even after a fatal failure in a test, and before the members are destroyed, so the
  // services are detached while the environment still exists.
  void TearDown() override { Globals().SetFormsetServices(nullptr); }

  kGlobals& Globals() { return environment_.Globals(); }
  // Writes the formset as a file in "Forms". The default version "7.3 beta" appears as "v73" in
  // the localisation file names.
  void Install(const std::wstring& fileName, const std::wstring& version = L"7.3 beta") {
    auto formset = MakeFormset(fileName, version);
    WriteCompound(*formset, tree_.Path("Forms/") + fileName);
  }
  // Builds a case that names its master but carries no version of its own; the version in the file
  // names has to come from the installed formset. Property 1003 links the form to its entry in the
  // localisation file.
  static std::unique_ptr<CDravelinDoc> CaseOf(const std::wstring& master) {
    auto doc = std::make_unique<CDravelinDoc>();
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    auto form = test::MakeScene(L"Incident", kDrawing::kKindForm);
    form->SetProperty(kWrkBk::kPropNameInFormset, L"Incident");
    form->SetProperty(kLabel, L"Incident report");
    doc->GetWorkbook()->AppendScene(std::move(form));
    doc->SetProperty(docprop::kFsMasterFile, master);
    return doc;
  }
  // The scene is used without a null check, so this suits only documents holding a scene named
  // "Incident", such as those from CaseOf.
  static std::wstring LabelOf(CDravelinDoc& doc) {
    return doc.GetWorkbook()->FindSceneByName(L"Incident")->Qry_Property(kLabel);
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(FormsetLocalizationTest, FileNamesComeFromTheMasterVersionDigitsAndLocale) {
  struct Case {
    const wchar_t* master;
    const wchar_t* version;
    const wchar_t* localisation;
    const wchar_t* custom;
  };
  // Only the digits of the version are kept: "7.3 beta" gives "v73" and an empty version a bare
  // "v". The extension is removed without regard to case, while an inner dot as in "Arson.v2"
  // stays.
  const Case cases[] = {
      {L"Basic Diagram.tvfs", L"7.3 beta", L"Basic Diagram_v73_en-US.xml",
       L"Basic Diagram_v73_custom_en-US.xml"},
      {L"Arson.v2.TVFS", L"", L"Arson.v2_v_en-US.xml", L"Arson.v2_v_custom_en-US.xml"},
      {L"Crash.tvfs", L"10", L"Crash_v10_en-US.xml", L"Crash_v10_custom_en-US.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.master));
    Install(c.master, c.version);
    // Clearing comes between writing the file and asking for the names, so a list filled in an
    // earlier round cannot answer for the formset just installed.
    Globals().Formsets().ClearFormsets();
    auto doc = CaseOf(c.master);
    EXPECT_EQ(doc->Qry_LocalizationFileName(), c.localisation);
    EXPECT_EQ(doc->Qry_CustomStringsFileName(), c.custom);
  }
  // No master: no names.
  auto orphan = CaseOf(L"Missing.tvfs");
  // No installed formset has this name, so there is no version to build a name from and the answer
  // is empty.
  EXPECT_EQ(orphan->Qry_LocalizationFileName(), L"");
}

TEST_F(FormsetLocalizationTest, AHostileMasterNameNamesNoFileAndNothingIsReadOrWritten) {
  // The formset itself names the file: a formset document answers its own master.
  auto formset = MakeFormset(L"../x.tvfs", L"1");
  // The parent step in the master name would carry the file names out of their folder, so both
  // names come back empty.
  EXPECT_EQ(formset->Qry_LocalizationFileName(), L"");
  EXPECT_EQ(formset->Qry_CustomStringsFileName(), L"");
  // These files lie in the tree's root, where the parent step would lead from either "Forms" or
  // "data". If the name were used after all, the description checked below would change.
  tree_.WriteFile("x_v1_en-US.xml", LocalisationXml());
  tree_.WriteFile("x_v1_custom_en-US.xml", "<formset guid=\"g\"/>");
  // Both modes are requested, so neither reading a localisation file nor generating a navigation
  // file may happen.
  formset->LoadFormsetLocalization(CDravelinDoc::kLocalizeFile |
                                   CDravelinDoc::kLocalizeEnsureTexts);
  EXPECT_EQ(formset->GetProperty(kAppliedFile), L"");
  EXPECT_EQ(formset->GetProperty(docprop::kFsDescription), L"Basic & plain");
  // The whole tree is searched, not just the data folder, because a navigation file written under
  // such a name could land elsewhere.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree_.Root())) {
    EXPECT_EQ(entry.path().filename().string().rfind("nav_", 0), std::string::npos) << entry.path();
  }
}

TEST_F(FormsetLocalizationTest, TheExportedXmlHasTheFormsetTextsAndScenesAndPassesXmllint) {
  Globals().formsFolder = tree_.Path("Forms");
  auto formset = MakeFormset(L"Basic Diagram.tvfs", L"7.3");
  fw::XmlDocument xml;
  CDravelinDoc::WriteFormsetLocalizationXml(*formset, xml);
  const std::string text = fw::WideToUtf8(xml.GetDoc());
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<formset", 0), 0u) << text;
  // No schema host has been set in this test, so the location begins directly with the path. The
  // attributes are compared as one string, so their order counts too.
  EXPECT_NE(text.find("Name=\"Basic Diagram.tvfs\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:noNamespaceSchemaLocation=\"/downloads/Schema/"
                      "FormsetLocalization.xsd\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<propertyList>\r\n<!--formset properties-->"), std::string::npos) << text;
  const std::size_t comment = text.find("<!--forms and diagrams-->");
  ASSERT_NE(comment, std::string::npos) << text;
  // The comment has 25 characters and a line break adds two, so the form must begin 27 after it.
  // "Edit Rules" is the first scene of the workbook and would stand in between if it were written.
  EXPECT_EQ(text.find("<form name=\"Incident\""), comment + 27) << text;
  EXPECT_EQ(text.find("Edit Rules"), std::string::npos);
  struct Row {
    const wchar_t* path;
    const wchar_t* text;
  };
  const Row rows[] = {
      {L"/formset/propertyList/description/LocText", L"Basic & plain"},
      {L"/formset/propertyList/dravelinNameFormat/LocText", L"[Case]"},
      {L"/formset/propertyList/caseWizardHelpText/LocText", L"Help"},
      {L"/formset/sceneList/form[@name='Incident']/propertyList/Label/LocText", L"Incident report"},
      {L"/formset/sceneList/drawing[@name='Scene 1']/propertyList/Label/LocText", L""},
  };
  for (const Row& row : rows) {
    // Each search moves the document's position, so it is reset before the next absolute path.
    xml.ResetPos();
    ASSERT_TRUE(xml.FindElem(row.path)) << fw::WideToUtf8(row.path);
    EXPECT_EQ(xml.GetData(), row.text);
  }
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"/formset/propertyList/dravelinNameFormat/LocText"));
  // This mark keeps the name format out of the custom string list, since its bracketed part is a
  // field name and not a text to translate.
  EXPECT_EQ(xml.GetAttrib(L"ExcludeCust"), L"true");

  PYR_REQUIRE(!test::FindTool("xmllint").empty(), test::NotInstalled("xmllint"));
  const std::wstring path = tree_.Path("export.xml");
  ASSERT_TRUE(xml.Save(path));
  fw::XmlDocument list;
  // The list is derived from the exported XML itself, so both files checked below come from the
  // same formset.
  formset->WriteCustomStringList(xml, list);
  const std::wstring listPath = tree_.Path("list.xml");
  ASSERT_TRUE(list.Save(listPath));
  for (const std::wstring& file : {path, listPath}) {
    // Without a schema option xmllint checks only that the file is well-formed; status 0 means
    // that it parsed.
    EXPECT_EQ(test::RunTool({"xmllint", "--noout", fw::WideToUtf8(file)}).status, 0);
  }
}

TEST_F(FormsetLocalizationTest, TheSchemaHostIsASetting) {
  setting::kLocalizationSchemaHost.Set(L"downloads.example.org");
  auto formset = MakeFormset(L"Basic Diagram.tvfs", L"7.3");
  fw::XmlDocument xml;
  CDravelinDoc::WriteFormsetLocalizationXml(*formset, xml);
  ASSERT_TRUE(xml.FindElem());
  // With a host set, the location becomes a full https address in front of the same path that
  // otherwise stands alone.
  EXPECT_EQ(xml.GetAttrib(L"xsi:noNamespaceSchemaLocation"),
            L"https://downloads.example.org/downloads/Schema/FormsetLocalization.xsd");
}

TEST_F(FormsetLocalizationTest, TheCustomStringListSortsDropsDuplicatesAndLeavesOutExclusions) {
  fw::XmlDocument source;
  // Of these texts "[Case]" is dropped for its attribute, "nav" and "group" for their elements,
  // and the empty one for being empty. The element names are matched without case. What remains is
  // b, B, a and a second b.
  ASSERT_TRUE(source.SetDoc(
      L"<formset><propertyList>"
      L"<dravelinNameFormat><LocText ExcludeCust=\"true\">[Case]</LocText></dravelinNameFormat>"
      L"<description><LocText>b</LocText></description></propertyList><sceneList>"
      L"<form name=\"A\"><propertyList><Label><LocText>B</LocText></Label>"
      L"<formnavlabel><LocText>nav</LocText></formnavlabel>"
      L"<FormGroupLabel><LocText></LocText></FormGroupLabel></propertyList>"
      L"<x><formGroup><LocText>group</LocText></formGroup><LocText>a</LocText></x>"
      L"<Label><LocText>b</LocText></Label></form></sceneList></formset>"));
  // The document supplies only the Name attribute here; the texts come from the source XML.
  auto doc = std::make_unique<CDravelinDoc>();
  doc->SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
  fw::XmlDocument list;
  doc->WriteCustomStringList(source, list);
  // The list is written without an XML declaration, unlike the exported localisation file.
  EXPECT_EQ(fw::WideToUtf8(list.GetDoc()).find("<?xml"), std::string::npos);
  ASSERT_TRUE(list.FindElem(L"/formset"));
  EXPECT_EQ(list.GetAttrib(L"Name"), L"Basic Diagram.tvfs");
  list.ResetPos();
  ASSERT_TRUE(list.FindElem(L"/formset/stringList"));
  list.IntoElem();
  std::vector<std::wstring> texts;
  while (list.FindElem(L"CustText")) {
    // The attribute is the text to look up and the content its replacement. Both are equal in a
    // new list, so an unedited list changes no text.
    EXPECT_EQ(list.GetAttrib(L"LocText"), list.GetData());
    texts.push_back(list.GetData());
  }
  // Duplicates are dropped with regard to case, so "B" and "b" both stay. The order ignores case
  // first: by plain character codes "B" would come before "a".
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"a", L"B", L"b"}));
}

TEST_F(FormsetLocalizationTest, ApplyingSetsTheTextsTheFileNameAndTheCustomTexts) {
  struct Case {
    const char* name;
    std::string localisation;
    std::string custom;  // empty: no custom path
    const wchar_t* nameFormat;
    const wchar_t* guid;
    const wchar_t* label;
  };
  // In the first row nothing but the localisation file applies. In the second, "Incident report"
  // is found twice in the custom strings and becomes "two", and G1 is stored. In the third, the
  // custom file cannot be parsed, so the old guid stays while the localisation file still takes
  // effect.
  const Case cases[] = {
      {"no dravelinNameFormat keeps property 8", LocalisationXml(), "", L"[Case]", L"old",
       L"Incident report"},
      {"the second of two equal keys wins", LocalisationXml(),
       "<formset guid=\"G1\"><stringList><CustText LocText=\"Incident report\">one</CustText>"
       "<CustText LocText=\"Incident report\">two</CustText></stringList></formset>",
       L"[Case]", L"G1", L"two"},
      {"a custom file that does not load is ignored", LocalisationXml(), "<formset", L"[Case]",
       L"old", L"Incident report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring loc = tree_.WriteFile("loc.xml", c.localisation);
    const std::wstring custom = c.custom.empty() ? L"" : tree_.WriteFile("cust.xml", c.custom);
    auto doc = CaseOf(L"Basic Diagram.tvfs");
    doc->SetProperty(docprop::kFsCaseNameFormat, L"[Case]");
    // The old values are set so that a row can show whether a property was kept or overwritten.
    doc->SetProperty(kCustomGuid, L"old");
    doc->ApplyLocalizationXml(loc, custom);
    // The name is stored without its folder.
    EXPECT_EQ(doc->GetProperty(kAppliedFile), L"loc.xml");
    EXPECT_EQ(doc->GetProperty(docprop::kFsDescription), L"Diagramme simple");
    EXPECT_EQ(doc->GetProperty(docprop::kFsCaseWizardHelp), L"Aide");
    EXPECT_EQ(doc->GetProperty(docprop::kFsCaseNameFormat), c.nameFormat);
    EXPECT_EQ(doc->GetProperty(kCustomGuid), c.guid);
    EXPECT_EQ(LabelOf(*doc), c.label);
  }
  // A localisation file that does not load leaves the document untouched.
  auto doc = CaseOf(L"Basic Diagram.tvfs");
  doc->ApplyLocalizationXml(tree_.WriteFile("bad.xml", "<formset>"), L"");
  EXPECT_EQ(doc->GetProperty(kAppliedFile), L"");
  // The setters used in CaseOf do not mark the document as modified, so a set flag could come only
  // from the failed application.
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(FormsetLocalizationTest, OpeningAgainAppliesOnlyForModeEightOrANewCustomGuid) {
  Install(L"Basic Diagram.tvfs");
  tree_.WriteFile("Forms/Basic Diagram_v73_en-US.xml", LocalisationXml());
  auto doc = CaseOf(L"Basic Diagram.tvfs");
  // The case has no applied file yet, so mode 3 applies the one it finds and records its name.
  doc->LoadFormsetLocalization(3);
  EXPECT_EQ(doc->GetProperty(kAppliedFile), L"Basic Diagram_v73_en-US.xml");
  EXPECT_EQ(doc->GetProperty(docprop::kFsDescription), L"Diagramme simple");

  // The file changes; a second opening does not apply it again.
  tree_.WriteFile("Forms/Basic Diagram_v73_en-US.xml", LocalisationXml("Second"));
  // The recorded file name is unchanged and there is no custom strings file, so the new content is
  // not read into the case.
  doc->LoadFormsetLocalization(3);
  EXPECT_EQ(doc->GetProperty(docprop::kFsDescription), L"Diagramme simple");
  // A custom strings file without a guid is never applied on its own account.
  tree_.WriteFile("data/Basic Diagram_v73_custom_en-US.xml",
                  "<formset><stringList><CustText LocText=\"Incident report\">Rapport</CustText>"
                  "</stringList></formset>");
  doc->LoadFormsetLocalization(3);
  EXPECT_EQ(doc->GetProperty(docprop::kFsDescription), L"Diagramme simple");
  // A new guid applies the file with it.
  tree_.WriteFile("data/Basic Diagram_v73_custom_en-US.xml",
                  "<formset guid=\"G2\"><stringList><CustText LocText=\"Incident report\">"
                  "Rapport</CustText></stringList></formset>");
  // G2 differs from the empty guid stored so far. That applies the custom strings together with
  // the current localisation file, which is why the description also moves on to "Second".
  doc->LoadFormsetLocalization(3);
  EXPECT_EQ(doc->GetProperty(docprop::kFsDescription), L"Second");
  EXPECT_EQ(doc->GetProperty(kCustomGuid), L"G2");
  EXPECT_EQ(LabelOf(*doc), L"Rapport");
  // The same guid again: nothing.
  tree_.WriteFile("Forms/Basic Diagram_v73_en-US.xml", LocalisationXml("Third"));
  doc->LoadFormsetLocalization(3);
  EXPECT_EQ(doc->GetProperty(docprop::kFsDescription), L"Second");
  // Mode 8 makes sure of the texts.
  doc->LoadFormsetLocalization(CDravelinDoc::kLocalizeEnsureTexts);
  // Neither the file name nor the guid has changed, so it is the mode alone that brings in the new
  // content.
  EXPECT_EQ(doc->GetProperty(docprop::kFsDescription), L"Third");
}

TEST_F(FormsetLocalizationTest, WithoutALocalisationFileModeEightWritesAndUsesTheNavigationFile) {
  Install(L"Basic Diagram.tvfs");
  auto doc = CaseOf(L"Basic Diagram.tvfs");
  // The label is changed so that its return to the formset's text can be seen at the end.
  doc->GetWorkbook()->FindSceneByName(L"Incident")->SetProperty(kLabel, L"changed");
  doc->LoadFormsetLocalization(3);
  // Mode 3 finds no localisation file and does not create one, so nothing is recorded.
  EXPECT_EQ(doc->GetProperty(kAppliedFile), L"");
  doc->LoadFormsetLocalization(CDravelinDoc::kLocalizeEnsureTexts);
  // The generated file goes to the data folder, not next to the formset, and its name is the usual
  // one with "nav_" in front.
  const std::wstring nav = tree_.Path("data/nav_Basic Diagram_v73_en-US.xml");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(fw::WideToUtf8(nav))));
  EXPECT_EQ(doc->GetProperty(kAppliedFile), L"nav_Basic Diagram_v73_en-US.xml");
  // The formset's own label comes back from the navigation file.
  EXPECT_EQ(LabelOf(*doc), L"Incident report");
}

TEST_F(FormsetLocalizationTest, ANewCaseTakesTheLocalisedScenesOfItsFormset) {
  Install(L"Basic Diagram.tvfs");
  // Both files must exist before the case is created, because their texts are taken in during that
  // step.
  tree_.WriteFile("Forms/Basic Diagram_v73_en-US.xml", LocalisationXml());
  tree_.WriteFile("data/Basic Diagram_v73_custom_en-US.xml",
                  "<formset guid=\"G\"><stringList><CustText LocText=\"Incident report\">"
                  "Rapport</CustText></stringList></formset>");
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(L"Basic Diagram.tvfs"));
  // The case's pages are named by GUIDs; 1003 keeps the formset's name.
  const kDrawing* form = nullptr;
  for (const kDrawing* page : doc.GetWorkbook()->Qry_FormScenes()) {
    if (page->Qry_Property(kWrkBk::kPropNameInFormset) == L"Incident") form = page;
  }
  ASSERT_NE(form, nullptr);
  // The label passes through both files: the localisation gives "Incident report", which the
  // custom strings then turn into "Rapport".
  EXPECT_EQ(form->Qry_Property(kLabel), L"Rapport");
}

}  // namespace
}  // namespace document_formset_localization_test
