// A formset's custom export definitions: the built-in standard exports, the fields read from an
// "Export" element in any order, and the value tables of ShowCmd, Delivery/Format and OnError.
#include "document/CustomExportSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../DocTestSupport.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"

namespace document_custom_export_settings_test {
namespace {

using Settings = CCustomExportSettings;

// Parsing takes the menu texts of the standard exports from the document string table, so the
// fixture fills that table before a test runs. Apart from the formset test near the end, the tests
// need no document: they hand markup straight to the parser.
class CustomExportSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected menu texts of the standard exports are exactly these two strings. A change here
    // must be repeated in the tests that compare MenuText.
    test::InstallDocumentStrings(
        {{40011, L"Create PDF..."}, {40049, L"Create PowerPoint Presentation..."}});
  }

  // The one definition of a text with a single "Export".
  static Settings One(const std::wstring& inner) {
    // The inner markup is pasted in unescaped, so callers write entities such as &amp; themselves.
    const auto list =
        ParseCustomExportSettings(L"<Custom><Export>" + inner + L"</Export></Custom>");
    // A fatal ASSERT cannot be used in a function that returns a value, so a wrong count is
    // recorded here and the function goes on.
    EXPECT_EQ(list.size(), 1u);
    // An empty list gives default settings instead of calling front() on an empty vector. The
    // result is a copy and outlives the list.
    return list.empty() ? Settings() : *list.front();
  }

  // The environment is built from the tree, so the tree must be declared first. It is then also
  // destroyed last.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(CustomExportSettingsTest, TextsWithoutDefinitionsGiveTheTwoStandardExports) {
  // The four texts are an empty one, one with unclosed elements, a well-formed one without an
  // Export, and one that is no XML. All of them fall back to the built-in exports instead of
  // giving an empty list.
  for (const wchar_t* text :
       {L"", L"<Custom><Export>", L"<Custom><Other/></Custom>", L"not xml at all"}) {
    SCOPED_TRACE(fw::WideToUtf8(text));
    const auto list = ParseCustomExportSettings(text);
    // The count is fatal because the lines below index the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ExportKey, L"GenericPdf");
    EXPECT_EQ(list[0]->MenuText, L"Create PDF...");
    EXPECT_EQ(list[0]->PromptType, Settings::kPromptStandardPdf);
    EXPECT_EQ(list[1]->ExportKey, L"GenericPpt");
    EXPECT_EQ(list[1]->MenuText, L"Create PowerPoint Presentation...");
    EXPECT_EQ(list[1]->PromptType, Settings::kPromptStandardSlides);
    EXPECT_EQ(list[1]->ShowCmd, 1);
  }
}

TEST_F(CustomExportSettingsTest, AStandardExportReadsNothingElseAndOthersKeepTheirOrder) {
  // The value of Standard is matched without case: "genericPPT" selects the slide export. Its
  // MenuText child is then ignored in favour of the installed string, while the second Export,
  // having no Standard, reads its own fields.
  const auto list = ParseCustomExportSettings(
      L"<Root><Export Standard=\"genericPPT\"><MenuText>ignored</MenuText></Export>"
      L"<Export><MenuText>Send to records</MenuText></Export></Root>");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->MenuText, L"Create PowerPoint Presentation...");
  EXPECT_EQ(list[1]->MenuText, L"Send to records");
}

TEST_F(CustomExportSettingsTest, FieldsAreReadFromTheirPathsInAnyOrder) {
  // The groups and their children are deliberately shuffled: ShowCmd stands before File, and
  // MenuText and ExportKey come last. A reader that searched only forward from the previous field
  // would miss some of them.
  const Settings s = One(
      L"<ShellExecute><ShowCmd>hide</ShowCmd><File>&amp;PgmFldr/run</File>"
      L"<Operation>open</Operation><Parameters> &amp;Delivery </Parameters>"
      L"<Directory>d</Directory></ShellExecute>"
      L"<Delivery><XmlContent><Case a=\"1\"><Name/></Case></XmlContent><Format>Dravelin</Format>"
      L"<Transform>t.xsl</Transform><Formset>f.tvfs</Formset></Delivery>"
      L"<Prompt><Type><File><NamePrefix>Rec_</NamePrefix><NameFormula>[Case]</NameFormula>"
      L"<SaveAsType><Extension>xml</Extension><Description>Records</Description></SaveAsType>"
      L"</File></Type><Heading>Where</Heading><DefaultFolder>/tmp</DefaultFolder></Prompt>"
      L"<MenuText>Send to records</MenuText><ExportKey>Rec</ExportKey>");
  EXPECT_EQ(s.ExportKey, L"Rec");
  EXPECT_EQ(s.MenuText, L"Send to records");
  EXPECT_EQ(s.PromptHeading, L"Where");
  EXPECT_EQ(s.PromptDefaultFolder, L"/tmp");
  EXPECT_EQ(s.SaveAsDescription, L"Records");
  EXPECT_EQ(s.SaveAsExtension, L"xml");
  EXPECT_EQ(s.NamePrefix, L"Rec_");
  EXPECT_EQ(s.NameFormula, L"[Case]");
  EXPECT_EQ(s.DeliveryTransform, L"t.xsl");
  EXPECT_EQ(s.DeliveryFormset, L"f.tvfs");
  // The element's whole markup, laid out by the XML class (a line break between elements).
  std::wstring content = s.DeliveryXmlContent;
  // Only carriage returns and line feeds are dropped, so spaces added as indentation would still
  // make the comparison fail.
  std::erase(content, L'\r');
  std::erase(content, L'\n');
  EXPECT_EQ(content, L"<XmlContent><Case a=\"1\"><Name/></Case></XmlContent>");
  EXPECT_EQ(s.PromptType, Settings::kPromptFile);
  EXPECT_EQ(s.DeliveryFormat, Settings::kDeliveryDravelin);
  EXPECT_EQ(s.ShellOperation, L"open");
  // The XML entity is decoded to a plain ampersand, but the name after it stays unexpanded in the
  // settings.
  EXPECT_EQ(s.ShellFile, L"&PgmFldr/run");
  EXPECT_EQ(s.ShellParameters, L" &Delivery ");  // taken as it stands
  EXPECT_EQ(s.ShellDirectory, L"d");
  // The text "hide" maps to 0, which also differs from the default of 1, so this shows that the
  // element was really read.
  EXPECT_EQ(s.ShowCmd, 0);
  // The markup has no Validation element, which leaves the action at no validation.
  EXPECT_EQ(s.OnErrorAction, Settings::kNoValidation);
}

TEST_F(CustomExportSettingsTest, MissingElementsKeepTheDefaults) {
  // An Export without children still counts as a definition, so the list holds one entry with
  // defaults and the two standard exports do not step in.
  const Settings s = One(L"");
  // The key is derived from the menu text when it is missing. Here that text is empty too, so the
  // key stays empty.
  EXPECT_EQ(s.ExportKey, L"");
  EXPECT_EQ(s.MenuText, L"");
  EXPECT_EQ(s.PromptType, Settings::kPromptNone);
  EXPECT_EQ(s.DeliveryFormat, Settings::kDeliveryNone);
  EXPECT_EQ(s.ShowCmd, 1);
  EXPECT_EQ(s.DeliveryXmlContent, L"");
}

TEST_F(CustomExportSettingsTest, ExportKeyDefaultsToTheMenuTextWithoutSpaces) {
  EXPECT_EQ(One(L"<MenuText>Send to records</MenuText>").ExportKey, L"Sendtorecords");
  // An ExportKey element that is present but empty is treated like a missing one, so the key is
  // again built from the menu text.
  EXPECT_EQ(One(L"<MenuText>Send to records</MenuText><ExportKey></ExportKey>").ExportKey,
            L"Sendtorecords");
}

TEST_F(CustomExportSettingsTest, ShowCmdTexts) {
  // Names are matched without case. Otherwise leading digits are read as a number, so "3x" gives
  // 3, and values from 0 to 11 are kept. Those outside, such as 12 and -1, and texts without a
  // number fall back to 1.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"Maximize", 3}, {L"MINIMIZE", 2}, {L"normal", 1}, {L"Hide", 0}, {L"7", 7},  {L"0", 0},
      {L"11", 11},      {L"12", 1},       {L"-1", 1},     {L"", 1},     {L"3x", 3}, {L"big", 1},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(fw::WideToUtf8(text));
    EXPECT_EQ(
        One(L"<ShellExecute><ShowCmd>" + std::wstring(text) + L"</ShowCmd></ShellExecute>").ShowCmd,
        expected);
  }
}

TEST_F(CustomExportSettingsTest, DeliveryFormats) {
  // The format names are matched without case. An unknown name such as "csv" gives the same result
  // as an empty one: no delivery.
  const std::pair<const wchar_t*, int> cases[] = {
      {L"XML", Settings::kDeliveryXml},
      {L"ini", Settings::kDeliveryIni},
      {L"dravelin", Settings::kDeliveryDravelin},
      {L"csv", Settings::kDeliveryNone},
      {L"", Settings::kDeliveryNone},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(fw::WideToUtf8(text));
    EXPECT_EQ(
        One(L"<Delivery><Format>" + std::wstring(text) + L"</Format></Delivery>").DeliveryFormat,
        expected);
  }
}

TEST_F(CustomExportSettingsTest, PromptTypes) {
  // File wins over Folder when both are present, although Folder comes first in the markup.
  EXPECT_EQ(One(L"<Prompt><Type><Folder/><File/></Type></Prompt>").PromptType,
            Settings::kPromptFile);
  EXPECT_EQ(One(L"<Prompt><Type><Folder/></Type></Prompt>").PromptType, Settings::kPromptFolder);
  EXPECT_EQ(One(L"<Prompt><Type/></Prompt>").PromptType, Settings::kPromptNone);
}

TEST_F(CustomExportSettingsTest, OnErrorActionsAndMessages) {
  struct Case {
    const wchar_t* validation;
    int action;
    const wchar_t* message;
  };
  // The doubled backslash puts a backslash and the letter n into the attribute, and the parser
  // turns that pair into CR LF. An OnError without an Action means validate and go on; without any
  // OnError there is no validation.
  const Case cases[] = {
      {L"<OnError Action=\"STOP\" Message=\"Fix it:\\nnow\"/>", Settings::kValidateAndStop,
       L"Fix it:\r\nnow"},
      {L"<OnError Action=\"warn\"/>", Settings::kValidateAndGoOn, L""},
      {L"<OnError/>", Settings::kValidateAndGoOn, L""},
      {L"", Settings::kNoValidation, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.validation));
    const Settings s = One(L"<Validation>" + std::wstring(c.validation) + L"</Validation>");
    EXPECT_EQ(s.OnErrorAction, c.action);
    EXPECT_EQ(s.OnErrorMessage, c.message);
  }
}

TEST_F(CustomExportSettingsTest, TheFormsetsDefinitionsAreAppendedToTheList) {
  InstallFormsetServices(environment_.Globals());
  auto formset = std::make_unique<CDravelinDoc>();
  formset->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  std::vector<std::shared_ptr<CCustomExportSettings>> list;
  // Without property 9: the PDF and slide-deck exports, in that order.
  formset->LoadCustomExportSettings(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->ExportKey, L"GenericPdf");
  EXPECT_EQ(list[1]->ExportKey, L"GenericPpt");
  // Loading appends to the list, so the standard exports must be removed before the next part
  // counts its own entries.
  list.clear();
  formset->SetProperty(docprop::kFsCustSettings,
                       L"<Custom><Export><MenuText>One</MenuText></Export><Other/>"
                       L"<Export><MenuText>Two</MenuText></Export>"
                       L"<Export Standard=\"GenericPdf\"/></Custom>");
  // Loading twice without clearing shows the appending: three definitions per call give six keys,
  // the second three repeating the first. The Other element between the exports adds nothing.
  formset->LoadCustomExportSettings(list);
  formset->LoadCustomExportSettings(list);
  std::vector<std::wstring> keys;
  // The first two keys come from the menu texts, as no ExportKey is given. The third comes from
  // the Standard attribute.
  for (const auto& settings : list) keys.push_back(settings->ExportKey);
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"One", L"Two", L"GenericPdf", L"One", L"Two",
                                             L"GenericPdf"}));
  environment_.Globals().SetFormsetServices(nullptr);
}

TEST_F(CustomExportSettingsTest, TheBuiltInTextIsTheTwoStandardExports) {
  // The built-in text is pinned by its length, so an edit that changes the number of characters
  // must change this count too.
  EXPECT_EQ(kDefaultCustomExports.size(), 87u);
}

}  // namespace
}  // namespace document_custom_export_settings_test
