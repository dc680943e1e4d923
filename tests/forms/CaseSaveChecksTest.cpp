// What a case does around its saves: the latent data of its marked items (with an MGRS reference
// converted as GeoConvert converts it), the validation findings (hidden forms, essential items,
// empty messages, photo findings last), the save as XML (UTF-16LE with its mark, the modified
// flag kept, a failed export keeping the old file) and the save of an SVG template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocTestSupport.h"
#include "document/DocProperties.h"
#include "forms/CaseXmlSetUp.h"
#include "document/DravelinDoc.h"
#include "document/ValidationItem.h"
#include "document/xml/DocLatentData.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiText.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "support/FormsetServicesStub.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace forms_case_save_checks_test {
namespace {

// Fills case documents in memory, runs their conversion, validation and save calls, and compares
// properties, findings and file bytes with fixed expectations. The fixture's master document
// answers the formset queries, so a test changes the export root by setting a property on master_
// and saving again. Forms and their items have to be in the workbook before the document call that
// reads them. Output goes to a temporary tree, and three of the tests also put a result before an
// outside tool.
constexpr std::uint16_t kPropXmlPath = 1101;
// The value ties an item to a latent field: in these tests 5 fills IncidentDate, 10 fills MGRS, 15
// fills Location and 20 fills Latitude.
constexpr std::uint16_t kPropLatentData = 1122;
// A failing item with rule 64 is reported under kValidateEssential as well as kValidateAll; with
// rule 32 or no rule it shows up under kValidateAll alone.
constexpr std::uint16_t kPropValidationRule = 1114;

// A text item whose check fails with its message while it is set.
class CheckedItem : public fiText {
 public:
  using fiText::fiText;
  // Returns 0 for a failed check and 1 for a passed one, and hands out the text in both cases. A
  // passing item thus still carries a message, which shows that the caller has to go by the result
  // and not by the text.
  int Qry_ValidationIssue(kLayer&, std::wstring& message) override {
    message = failure;
    return failing ? 0 : 1;
  }
  bool failing = true;
  std::wstring failure;
};

// The document text without its XML declaration.
std::wstring Markup(const fw::XmlDocument& xml) {
  std::wstring text = xml.GetDoc();
  // The search starts at index 1 to pass over the declaration's own bracket, so the cut runs up to
  // the next tag and takes the line break between them along.
  if (text.starts_with(L"<?xml")) text.erase(0, text.find(L'<', 1));
  return text;
}

// Binary mode keeps the bytes as they lie on disk, so two reads can be compared byte for byte. A
// file that cannot be opened reads as an empty string, hence the size check before the mark is
// taken.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CaseSaveChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    test::InstallCaseXmlSaving();
    master_->SetProperty(docprop::kFsXmlRoot, L"CASE");
    // The description fills the %1 of message 6799, so the failed save below speaks of the Fire
    // Report formset.
    master_->SetProperty(docprop::kFsDescription, L"Fire Report");
    // The stub shares master_ with the fixture, so a property changed later in a test is what the
    // next save sees.
    environment_.Globals().SetFormsetServices(
        std::make_shared<test::MasterStringFormsets>(master_));
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    doc_.SetTitle(L"Fire 12.qtv");
  }

  // The builder is made from the drawing before ownership passes to the workbook; the drawing
  // keeps its address, so the builder's target stays valid. The returned reference survives later
  // calls too, because builders_ holds pointers and its growth moves no builder.
  test::RowPageBuilder& AddForm(kWrkBk& workbook, const std::wstring& name) {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, 1);
    builders_.push_back(std::make_unique<test::RowPageBuilder>(*scene));
    workbook.AppendScene(std::move(scene));
    return *builders_.back();
  }

  fiText* Latent(test::RowPageBuilder& form, int code, const std::wstring& value) {
    auto* item = form.Add<fiText>(L"L" + std::to_wstring(code), value);
    item->SetPropertyInt(kPropLatentData, code);
    return item;
  }

  CheckedItem* Checked(test::RowPageBuilder& form, const std::wstring& name, int rule,
                       const std::wstring& failure) {
    auto* item = form.Add<CheckedItem>(name);
    // Rule 0 leaves the property unset instead of storing a zero, which is the case the Unruled
    // item needs.
    if (rule != 0) item->SetPropertyInt(kPropValidationRule, rule);
    item->failure = failure;
    return item;
  }

  std::vector<std::wstring> Messages(int mask) {
    CDravelinDoc::ValidationItems items;
    // The check is non-fatal because the ASSERT form cannot be used in a function that returns a
    // value. The messages keep the order of the findings, so callers test that order as well.
    EXPECT_TRUE(doc_.CollectValidationItems(mask, items));
    std::vector<std::wstring> messages;
    for (const auto& item : items) messages.push_back(item->message);
    return messages;
  }

  // environment_ is built from tree_ and must be declared after it. builders_ comes last and is
  // destroyed first, while the drawings in doc_ still exist.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  std::shared_ptr<CDravelinDoc> master_ = std::make_shared<CDravelinDoc>();
  CDravelinDoc doc_;
  // Builders stay until the test ends, also those of documents that live for one loop pass; such a
  // builder must not be used once its document is gone.
  std::vector<std::unique_ptr<test::RowPageBuilder>> builders_;
};

TEST_F(CaseSaveChecks, AnMgrsReferenceConvertsAsGeoConvertConvertsIt) {
  std::wstring latitude;
  std::wstring longitude;
  ASSERT_TRUE(document::DocLatentData::ConvertMgrs(L"18SUJ2337106519", latitude, longitude));
  EXPECT_EQ(latitude, L"38.889805");
  EXPECT_EQ(longitude, L"-77.036537");
  // latitude still holds 38.889805 from the first call, so finding it empty afterwards shows that
  // a failed conversion clears its output and leaves no old coordinate behind.
  EXPECT_FALSE(document::DocLatentData::ConvertMgrs(L"not a grid", latitude, longitude));
  EXPECT_TRUE(latitude.empty());
  // The padded reference has 15 + 49 = 64 characters, and its 59 digits cannot be halved into
  // easting and northing, so it must be refused.
  EXPECT_FALSE(document::DocLatentData::ConvertMgrs(L"18SUJ2337106519" + std::wstring(49, L'0'),
                                                    latitude, longitude));

  PYR_REQUIRE_TOOL(geoConvert, "GeoConvert");
  // The pipe needs a shell, and the tool's path comes in as a quoted argument so that a path with
  // spaces stays whole. With -g the tool prints decimal degrees, and -p 1 asks for the six
  // decimals the fixed values above have.
  const std::string script =
      fw::WideToUtf8(tree_.WriteFile("convert.sh", "echo 18SUJ2337106519 | \"$1\" -g -p 1\n"));
  const test::ToolResult run = test::RunTool({"/bin/sh", script, geoConvert});
  EXPECT_EQ(run.out, "38.889805 -77.036537\n");
}

struct LatentCase {
  const char* label;
  std::map<int, std::wstring> items;  // code -> value
  // Set ahead of the update to show what it replaces: an old location is cleared when no item is
  // marked, while a longitude of -70 stays.
  std::map<std::uint16_t, std::wstring> before;
  std::wstring xml;
  std::map<std::uint16_t, std::wstring> after;  // 34, 35, 40
};

// Without an item of code 15 the MGRS text doubles as the location, and the reference supplies the
// coordinates no item gives. XML and properties can differ: in the last case the item's 40.5 is
// used as latitude in both, but the longitude is -77.036537 in the XML and stays at the document's
// own -70 in the property.
TEST_F(CaseSaveChecks, LatentDataFillsTheCaseLocation) {
  const std::wstring mgrs = L"18SUJ2337106519";
  const std::vector<LatentCase> cases = {
      {"no marked item",
       {},
       {{docprop::kDocLocation, L"old"}},
       L"<LatentData><IncidentDate/><Location/><MGRS/><Latitude/><Longitude/><CompletionDate/>"
       L"</LatentData>",
       {{docprop::kDocLatitude, L""}, {docprop::kDocLongitude, L""}, {docprop::kDocLocation, L""}}},
      {"MGRS only",
       {{10, mgrs}, {5, L"2026-12-30"}},
       {},
       L"<LatentData><IncidentDate>2026-12-30</IncidentDate><Location>18SUJ2337106519</Location>"
       L"<MGRS>18SUJ2337106519</MGRS><Latitude>38.889805</Latitude><Longitude>-77.036537"
       L"</Longitude><CompletionDate/></LatentData>",
       {{docprop::kDocLatitude, L"38.889805"},
        {docprop::kDocLongitude, L"-77.036537"},
        {docprop::kDocLocation, mgrs}}},
      {"latitude given",
       {{10, mgrs}, {20, L"40.5"}, {15, L"Main St"}},
       {{docprop::kDocLongitude, L"-70"}},
       L"<LatentData><IncidentDate/><Location>Main St</Location><MGRS>18SUJ2337106519</MGRS>"
       L"<Latitude>40.5</Latitude><Longitude>-77.036537</Longitude><CompletionDate/>"
       L"</LatentData>",
       {{docprop::kDocLatitude, L"40.5"},
        {docprop::kDocLongitude, L"-70"},
        {docprop::kDocLocation, L"Main St"}}},
  };
  for (const LatentCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new document per case keeps the properties and items of one case out of the next.
    CDravelinDoc doc;
    doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    test::RowPageBuilder& form = AddForm(*doc.GetWorkbook(), L"Incident");
    for (const auto& [code, value] : c.items) Latent(form, code, value);
    for (const auto& [id, value] : c.before) doc.SetProperty(id, value);
    doc.UpdateLatentData();
    fw::XmlDocument xml;
    // The built and the expected text both pass through SetDoc and GetDoc, so neither is compared
    // in its raw form.
    ASSERT_TRUE(xml.SetDoc(doc.GetProperty(docprop::kDocTextLatentDataXml)));
    fw::XmlDocument expected;
    ASSERT_TRUE(expected.SetDoc(c.xml));
    EXPECT_EQ(xml.GetDoc(), expected.GetDoc());
    for (const auto& [id, value] : c.after) EXPECT_EQ(doc.GetProperty(id), value) << id;
  }
  // A later item of the same code wins; a formset is left alone.
  CDravelinDoc formset;
  formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  test::RowPageBuilder& form = AddForm(*formset.GetWorkbook(), L"Incident");
  Latent(form, 15, L"first");
  Latent(form, 15, L"second");
  formset.UpdateLatentData();
  EXPECT_TRUE(formset.GetProperty(docprop::kDocTextLatentDataXml).empty());
  EXPECT_TRUE(formset.BuildLatentDataXml().empty());
  // The type is all that changes here. The two items stay, so the empty results above came from
  // the document being a formset and not from its content.
  formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  EXPECT_NE(formset.BuildLatentDataXml().find(L"<Location>second</Location>"), std::wstring::npos);
}

TEST_F(CaseSaveChecks, ValidationTakesVisibleFormsAndPhotosLast) {
  kWrkBk& workbook = *doc_.GetWorkbook();
  // The photo comes first in the case, its finding last.
  auto photo = std::make_unique<kWrkBk>();
  photo->SetProperty(kWrkBk::kPropGuid, L"{11111111-2222-3333-4444-555555555555}");
  photo->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  test::RowPageBuilder& metadata = AddForm(*photo, L"Image Metadata");
  Checked(metadata, L"Caption", 64, L"The caption is missing");
  // The form has to be filled through the photo before this move, which leaves the local pointer
  // null; metadata still refers to the same drawing.
  ASSERT_TRUE(doc_.Attachments().InsertAt(std::move(photo), 0));

  test::RowPageBuilder& incident = AddForm(workbook, L"Incident");
  Checked(incident, L"Number", 64, L"The number is missing");
  Checked(incident, L"Street", 32, L"The street is odd");
  Checked(incident, L"Silent", 64, L"");
  Checked(incident, L"Unruled", 0, L"No rule");
  CheckedItem* passing = Checked(incident, L"Passing", 64, L"never");
  passing->failing = false;
  test::RowPageBuilder& hidden = AddForm(workbook, L"Hidden");
  Checked(hidden, L"Secret", 64, L"Hidden forms are not checked");
  // The flag is set after the item is added, so the form does hold a failing rule 64 item when the
  // findings are collected.
  workbook.FindSceneByName(L"Hidden")->SetFlag(1, kDrawing::kFlagHideInFormEditor, true);

  // Five items carry rule 64. Silent fails without a text, Passing passes and Secret sits on the
  // hidden form, which leaves Number and Caption.
  EXPECT_EQ(Messages(CDravelinDoc::kValidateEssential),
            (std::vector<std::wstring>{L"The number is missing", L"The caption is missing"}));
  EXPECT_EQ(Messages(CDravelinDoc::kValidateAll),
            (std::vector<std::wstring>{L"The number is missing", L"The street is odd", L"No rule",
                                       L"The caption is missing"}));
  CDravelinDoc::ValidationItems items;
  ASSERT_TRUE(doc_.CollectValidationItems(CDravelinDoc::kValidateEssential, items));
  ASSERT_EQ(items.size(), 2u);
  kDrawing* form = workbook.FindSceneByName(L"Incident");
  // A finding on a form can be traced back: the scene's id, then a path of two ids that begins
  // with the entry layer.
  EXPECT_EQ(items[0]->sceneId, static_cast<std::uint32_t>(form->Qry_Id()));
  ASSERT_EQ(items[0]->idPath.size(), 2u);
  EXPECT_EQ(items[0]->idPath[0],
            static_cast<std::uint32_t>(form->FindLayerByName(L"Form Entry")->Qry_Id()));
  // A photo's finding has scene id 0 and an empty path, so code that follows a finding to its item
  // must check the path before it reads from it.
  EXPECT_EQ(items[1]->sceneId, 0u);
  EXPECT_TRUE(items[1]->idPath.empty());

  // The save refuses while an essential value is missing.
  doc_.SetModifiedFlag(true);
  EXPECT_FALSE(doc_.CheckEssentialValues());
}

// The four items would all fail, so the list shows which rows were asked. Row 0 is checked
// although it is empty, row 2 because it holds Jones, and the empty rows 1 and 3 are passed over.
TEST_F(CaseSaveChecks, EmptyRowsAfterTheFirstOfARowRegionPageAreNotValidated) {
  auto owned = std::make_unique<kDrawing>(L"Crew", kScale{});
  kDrawing* page = owned.get();
  page->SetPropertyInt(kDrawing::kPropSceneKind, 1);
  doc_.GetWorkbook()->AppendScene(std::move(owned));
  kLayer* rows = page->AddLayer(L"Form Rows");
  page->AddLayer(L"Form Lines");
  kLayer* entry = page->AddLayer(L"Form Entry");
  const auto anchor = [](const std::wstring& name, std::int32_t top, std::int32_t height) {
    // The rectangle is given by its centre and y falls down the page: top 0 with height 200 is
    // centred at -100 and reaches down to -200.
    auto shape = std::make_unique<kCfWrap>(kRect(SPoint{500, top - height / 2}, 1000, height, 0.0));
    shape->SetProperty(kShape::kPropName, name);
    return shape;
  };
  const wchar_t* values[] = {L"", L"", L"Jones", L""};
  std::int32_t top = 0;
  for (std::size_t i = 0; i < std::size(values); ++i) {
    rows->AddShape(anchor(L"DYNROWCONTENT", top, 200), 0);
    auto item = std::make_unique<CheckedItem>(kRect(SPoint{200, top - 100}, 100, 40, 0.0),
                                              L"Member[" + std::to_wstring(i) + L"]");
    item->SetItemText(values[i]);
    item->failure = L"row " + std::to_wstring(i);
    entry->AddShape(std::move(item), 0);
    top -= 200;
  }
  EXPECT_EQ(Messages(CDravelinDoc::kValidateAll), (std::vector<std::wstring>{L"row 0", L"row 2"}));
}

TEST_F(CaseSaveChecks, SavingAsXmlWritesUtf16WithItsMarkAndKeepsTheModifiedFlag) {
  test::RowPageBuilder& incident = AddForm(*doc_.GetWorkbook(), L"Incident");
  incident.Add<fiText>(L"Number", L"F-12")->SetProperty(kPropXmlPath, L"/CASE/Number");
  doc_.SetProperty(docprop::kDocDravelinId, L"0A1B2C3D-0000-4000-8000-00000000000F");
  doc_.SetModifiedFlag(true);
  const std::wstring path = tree_.Path("x.xml");
  ASSERT_TRUE(doc_.OnSaveDocument(path));
  EXPECT_TRUE(doc_.IsModified());
  const std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // The two bytes of the mark are cut off first; left in, they would decode to a character ahead
  // of the root and the check for the text's start would fail.
  const std::wstring text = fw::Utf16LeBytesToWide(std::string_view(bytes).substr(2));
  EXPECT_NE(text.find(L"<Number>F-12</Number>"), std::wstring::npos);
  // Searching backwards from position 0 can match at the very start alone, so this also shows that
  // no XML declaration precedes the root.
  EXPECT_EQ(text.rfind(L"<CASE>", 0), 0u);
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  EXPECT_EQ(test::RunTool({xmllint, "--noout", fw::ToPosixPath(path).string()}).status, 0);

  // A formset without a root: the old file stays byte for byte and the save fails with why.
  master_->SetProperty(docprop::kFsXmlRoot, L"");
  // Cleared before the failing save, so that a save which set the flag on its way out would be
  // noticed.
  doc_.SetModifiedFlag(false);
  EXPECT_FALSE(doc_.OnSaveDocument(path));
  EXPECT_EQ(doc_.m_strLastError,
            L"The Fire Report formset does not currently support the Save as XML output option.");
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_FALSE(doc_.IsModified());
  // An export that fails inside the archive (a root that is no XML name) fails the same way.
  master_->SetProperty(docprop::kFsXmlRoot, L"Fire Case");
  EXPECT_FALSE(doc_.OnSaveDocument(path));
  // A part of the message is searched for because text 8502 ends in a colon that introduces a list
  // of items.
  EXPECT_NE(doc_.m_strLastError.find(L"Dravelin XML document creation failed"), std::wstring::npos);
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(CaseSaveChecks, AnSvgTemplateSavesItsDiagramWithItsMetadata) {
  constexpr const wchar_t* kSvg =
      L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\"><metadata>"
      L"<template name=\"old\"/></metadata><rect width=\"40\" height=\"30\"/></svg>";
  // Turns a document into an SVG template with one diagram scene; the text is set as it comes, so
  // the last case can pass in markup that does not parse.
  const auto make = [](CDravelinDoc& doc, const std::wstring& svg) {
    doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
    auto scene = std::make_unique<kDrawing>(L"Diagram", kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    kParentResources none;
    scene->SetSvgText(none, svg);
    doc.GetWorkbook()->AppendScene(std::move(scene));
  };
  CDravelinDoc doc;
  make(doc, kSvg);
  doc.SetProperty(docprop::kDocTemplateMetadata, L"<template name=\"Crossing\" group=\"Roads\"/>");
  doc.SetModifiedFlag(true);
  const std::wstring path = tree_.Path("crossing.svg");
  ASSERT_TRUE(doc.OnSaveSvgTemplate(path));
  EXPECT_TRUE(doc.IsModified());
  fw::XmlDocument written;
  ASSERT_TRUE(written.Load(path));
  // FindElem moves the document's position to the template element, and the attribute reads after
  // it depend on that.
  ASSERT_TRUE(written.FindElem(L"/svg/metadata/template"));
  EXPECT_EQ(written.GetAttrib(L"name"), L"Crossing");
  EXPECT_EQ(written.GetAttrib(L"group"), L"Roads");
  // The save brings the new metadata into the diagram in memory too, so scene and file hold the
  // same markup apart from the declaration.
  EXPECT_EQ(doc.Workbook()->Qry_DiagramSceneAt(0)->Qry_SvgText(), Markup(written));
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  EXPECT_EQ(test::RunTool({rsvg, "-o", fw::ToPosixPath(tree_.Path("crossing.png")).string(),
                           fw::ToPosixPath(path).string()})
                .status,
            0);

  // Without metadata, or without the element, the SVG is written unchanged.
  const std::wstring plainSvg =
      L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 3\"><rect width=\"4\"/></svg>";
  // The two passes take away one half each: the first SVG has a metadata element but the document
  // no metadata, the second document has metadata but its SVG no element to hold it.
  for (const std::wstring& svg : {std::wstring(kSvg), plainSvg}) {
    CDravelinDoc other;
    make(other, svg);
    if (svg == plainSvg) other.SetProperty(docprop::kDocTemplateMetadata, L"<template/>");
    const std::wstring target = tree_.Path("plain.svg");
    ASSERT_TRUE(other.OnSaveSvgTemplate(target));
    fw::XmlDocument expected;
    ASSERT_TRUE(expected.SetDoc(svg));
    fw::XmlDocument got;
    ASSERT_TRUE(got.Load(target));
    EXPECT_EQ(Markup(got), Markup(expected));
  }
  // No diagram, or SVG that does not parse: nothing is written.
  CDravelinDoc empty;
  empty.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeSvgTemplate);
  EXPECT_FALSE(empty.OnSaveSvgTemplate(tree_.Path("none.svg")));
  CDravelinDoc broken;
  // The rect element is still open when svg is closed, so the text is not well-formed and the save
  // must stop before it creates the file.
  make(broken, L"<svg><rect></svg>");
  EXPECT_FALSE(broken.OnSaveSvgTemplate(tree_.Path("broken.svg")));
  EXPECT_FALSE(std::filesystem::exists(fw::ToPosixPath(tree_.Path("broken.svg"))));
}

}  // namespace
}  // namespace forms_case_save_checks_test
