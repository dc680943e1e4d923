// The scene entries of a localisation XML: what forms and diagrams write, which scenes are left
// out, and how an entry is read back (by name or formset name, empty texts, translations).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace document_scene_texts_test {
namespace {

constexpr std::uint16_t kFormGroupLabel = 75;
constexpr std::uint16_t kLabel = 18;
// Forms write this text as a third one; diagrams have no entry for it.
constexpr std::uint16_t kFormNavLabel = 1015;
// The scene's name in its formset. In a case it leads to the localisation entry even if the scene
// itself has another name.
constexpr std::uint16_t kNameInFormset = 1003;

// The scenes write into one shared XML document that starts with an empty scene list. The list has
// to exist beforehand, because storing a scene adds to it but does not create it.
class SceneTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDravelinDoc::InstallModelHooks();
    ASSERT_TRUE(xml_.SetDoc(L"<formset><sceneList/></formset>"));
  }
  std::string Text() const { return fw::WideToUtf8(xml_.GetDoc()); }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  fw::XmlDocument xml_;
};

TEST_F(SceneTextsTest, FormsWriteThreeTextsDiagramsTwoInSceneOrder) {
  auto form = test::MakeScene(L"Incident", kDrawing::kKindForm);
  form->SetProperty(kFormGroupLabel, L"Reports");
  form->SetProperty(kLabel, L"Incident <report>");
  form->SetProperty(kFormNavLabel, L"Nav");
  auto diagram = test::MakeScene(L"Scene 1", 3);
  diagram->SetProperty(kLabel, L"Overview");
  // Each call appends one entry, so the order of these calls is the order of the scenes in the
  // XML.
  form->StoreLocalizationXml(nullptr, nullptr, xml_);
  diagram->StoreLocalizationXml(nullptr, nullptr, xml_);

  ASSERT_TRUE(xml_.FindElem(L"/formset/sceneList/form[@name='Incident']/propertyList"));
  xml_.IntoElem();
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"FormGroupLabel", L"Reports"}, {L"Label", L"Incident <report>"}, {L"FormNavLabel", L"Nav"}};
  for (const auto& [name, text] : expected) {
    // Without a path the search moves to the next element on the same level, so the loop also
    // checks the order of the three texts.
    ASSERT_TRUE(xml_.FindElem()) << fw::WideToUtf8(name);
    EXPECT_EQ(xml_.GetTagName(), name);
    // On writing, the formset's text and the text to be translated start out equal. The label's
    // angle brackets must survive escaping and reading.
    EXPECT_EQ(xml_.GetAttrib(L"FsetText"), text);
    ASSERT_TRUE(xml_.FindChildElem(L"LocText"));
    EXPECT_EQ(xml_.GetChildData(), text);
  }
  // No fourth element follows, so the list of texts is complete.
  EXPECT_FALSE(xml_.FindElem());
  xml_.ResetPos();
  // The second entry of any tag is taken, which shows both the position of the diagram and its own
  // element name.
  ASSERT_TRUE(xml_.FindElem(L"/formset/sceneList/*[2]"));
  EXPECT_EQ(xml_.GetTagName(), L"drawing");
  EXPECT_EQ(xml_.GetAttrib(L"name"), L"Scene 1");
  xml_.ResetPos();
  // An empty text is written too; diagrams have no FormNavLabel.
  EXPECT_TRUE(xml_.FindElem(L"/formset/sceneList/drawing/propertyList/FormGroupLabel/LocText"));
  xml_.ResetPos();
  EXPECT_FALSE(xml_.FindElem(L"/formset/sceneList/drawing/propertyList/FormNavLabel"));
}

TEST_F(SceneTextsTest, FormsetTablesAndEditRulesInAnyCaseAreNotWritten) {
  for (const wchar_t* name : {L"Edit Rules", L"EDIT rules", L"formset tables"}) {
    test::MakeScene(name, kDrawing::kKindForm)->StoreLocalizationXml(nullptr, nullptr, xml_);
  }
  // The space after "form" matters: it matches the start of a form entry but not the "formset"
  // root element.
  EXPECT_EQ(Text().find("form "), std::string::npos) << Text();
  // Without a scene list nothing is added.
  fw::XmlDocument bare;
  ASSERT_TRUE(bare.SetDoc(L"<formset/>"));
  test::MakeScene(L"Incident", 1)->StoreLocalizationXml(nullptr, nullptr, bare);
  // The root must still be without children, so the missing scene list was not created.
  EXPECT_FALSE(bare.FindElem(L"/formset/*"));
}

// Loading: the entry's LocText, translated by the map when the map holds it.
struct LoadCase {
  const char* name;
  const wchar_t* locText;
  // Translations by source text. It is consulted with the entry's LocText, not with the label the
  // scene already has.
  std::map<std::wstring, std::wstring> map;
  const wchar_t* expected;
};

TEST_F(SceneTextsTest, LoadedTextsAreTheLocTextOrItsTranslation) {
  // The second row has an empty key in its map, yet an empty text is not looked up and simply
  // empties the label. In the last row the map lacks "Report", so the text is taken untranslated.
  const LoadCase cases[] = {
      {"plain text", L"Rapport", {}, L"Rapport"},
      {"empty text leaves the property empty", L"", {{L"", L"never"}}, L""},
      {"translation from the map", L"Report", {{L"Report", L"Rapport"}}, L"Rapport"},
      {"text absent from the map", L"Report", {{L"Other", L"Autre"}}, L"Report"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    fw::XmlDocument xml;
    ASSERT_TRUE(
        xml.SetDoc(L"<x><sceneList><form name=\"Incident\"><propertyList>"
                   L"<label FsetText=\"Report\"><LocText>" +
                   std::wstring(c.locText) +
                   L"</LocText></label><FormGroupLabel/></propertyList></form>"
                   L"</sceneList></x>"));
    auto doc = std::make_unique<CDravelinDoc>();
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    // This name matches no entry in the XML. The entry is found through the name in the formset,
    // which is set next.
    auto form = test::MakeScene(L"Incident (2)", kDrawing::kKindForm);
    form->SetProperty(kNameInFormset, L"Incident");
    form->SetProperty(kLabel, L"Report");
    // Its entry has no LocText, so this value must still be there after loading.
    form->SetProperty(kFormGroupLabel, L"Group");
    form->LoadLocalizationXml(doc.get(), nullptr, xml, c.map);
    // The element name is matched without case; one without LocText changes nothing.
    EXPECT_EQ(form->Qry_Property(kLabel), c.expected);
    EXPECT_EQ(form->Qry_Property(kFormGroupLabel), L"Group");
  }
}

TEST_F(SceneTextsTest, EntriesAreFoundByFormsetNameInCasesAndByNameInFormsets) {
  fw::XmlDocument xml;
  // The diagram entry comes first and shares its name with a form entry, so a search that ignored
  // the tag would pick the wrong text. The apostrophe in the other name would end a single-quoted
  // value in a path early.
  ASSERT_TRUE(xml.SetDoc(
      L"<x><sceneList>"
      L"<drawing name=\"Incident\"><propertyList><Label><LocText>diagram</LocText></Label>"
      L"</propertyList></drawing>"
      L"<form name=\"O'Brien\"><propertyList><Label><LocText>by 1003</LocText></Label>"
      L"</propertyList></form>"
      L"<form name=\"Incident\"><propertyList><Label><LocText>by name</LocText></Label>"
      L"</propertyList></form></sceneList></x>"));
  const std::map<std::wstring, std::wstring> none;
  {
    auto formset = std::make_unique<CDravelinDoc>();
    formset->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    auto form = test::MakeScene(L"Incident", kDrawing::kKindForm);
    // This property points to the other form entry. A formset must ignore it and go by the scene's
    // own name.
    form->SetProperty(kNameInFormset, L"O'Brien");
    form->LoadLocalizationXml(formset.get(), nullptr, xml, none);
    EXPECT_EQ(form->Qry_Property(kLabel), L"by name");
  }
  {
    auto doc = std::make_unique<CDravelinDoc>();
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    auto form = test::MakeScene(L"Incident", kDrawing::kKindForm);
    form->SetProperty(kNameInFormset, L"O'Brien");
    form->LoadLocalizationXml(doc.get(), nullptr, xml, none);
    // The scene is the same as above, but in a case the name in the formset decides, so the other
    // entry is read.
    EXPECT_EQ(form->Qry_Property(kLabel), L"by 1003");
    // A form takes no "drawing" entry of its name.
    auto unnamed = test::MakeScene(L"Incident", kDrawing::kKindForm);
    unnamed->SetProperty(kLabel, L"kept");
    unnamed->LoadLocalizationXml(doc.get(), nullptr, xml, none);
    // The XML also has a form entry called "Incident", but this scene has no name in the formset,
    // and in a case its own name does not stand in for it. The label therefore stays.
    EXPECT_EQ(unnamed->Qry_Property(kLabel), L"kept");
  }
}

}  // namespace
}  // namespace document_scene_texts_test
