// The implicit case XML of a whole case: a case written and read back into a new case file
// against its formset (forms, rows, row regions, latent data, identity, attachments under new
// GUIDs), the roots and child orders the reader takes or refuses, the attachment filter, the
// external side folder, and the unsafe or damaged inputs it must refuse without touching
// anything outside its temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../document/DocTestSupport.h"
#include "CaseXmlSetUp.h"
#include "RowPageBuilder.h"
#include "forms/items/fiEvidLink.h"
#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/xml/ImplicitXmlAttachments.h"
#include "foundation/FileContent.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/Globals.h"
#include "support/HeadlessDocuments.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace implicit_case_xml_test {
namespace {

namespace fs = std::filesystem;
using document::ImplicitXmlAttachments;

// Serves both as the file name in program/Forms and as the kFsMasterFile value of the formset and
// the case, so the two cannot drift apart.
constexpr wchar_t kFormset[] = L"Incident.tvfs";
constexpr wchar_t kCaseGuid[] = L"6F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0";

// Binary mode keeps CR LF pairs as they are stored. A file that cannot be opened gives an empty
// string, so the caller's text checks fail rather than this function.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& text) {
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next statement reads it. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

// The image of the two attachments MakeCase() adds; the other is a text file, so an unfiltered
// export has one image and one nonimage element.
const fs::path kPhoto = fs::path(PYR_SOURCE_TREE) / "tests/fixtures/shapes/gps-photo.jpg";

// Makes a page of kind form; the group name decides which pages MakeCase() numbers as one form
// group.
std::unique_ptr<kDrawing> Page(const std::wstring& name, const std::wstring& group) {
  auto page =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page->SetProperty(kDrawing::kPropFormGroupName, group);
  return page;
}

void AddText(kDrawing& page, const std::wstring& name, const std::wstring& value) {
  kLayer* entry = page.FindLayerByName(L"Form Entry");
  // The layer is made on first use, so several items on one page share it.
  if (entry == nullptr) entry = page.AddLayer(L"Form Entry");
  auto item = std::make_unique<fiText>(kRect(SPoint(500, -500), 1000, 300, 0.0), name);
  item->SetItemText(value);
  entry->AddShape(std::move(item), 0);
}

// The formset's pages, empty, or the case's, filled: "Statement" (group "Witness [1] Report"),
// "Vehicles" (two levels of rows), "Crew" (row regions), "SceneA" and "SceneB" (group "Scene").
std::vector<std::unique_ptr<kDrawing>> Pages(bool filled) {
  // Both variants have the same page and item names, which lets the reader match a case to its
  // formset; only the values and the number of rows differ.
  std::vector<std::unique_ptr<kDrawing>> pages;
  pages.push_back(Page(L"Statement", L"Witness [1] Report"));
  AddText(*pages.back(), L"Text", filled ? L"Statement of J. Smith" : L"");
  // The link is left without a GUID here, because attachments exist only once MakeCase() has added
  // them.
  pages.back()
      ->FindLayerByName(L"Form Entry")
      ->AddShape(std::make_unique<fiEvidLink>(kRect(SPoint(500, -1500), 1000, 800, 0.0), L"Photo"),
                 0);
  pages.push_back(Page(L"Vehicles", L"Vehicles"));
  {
    test::RowPageBuilder b(*pages.back());
    b.Row(L"Header", L"1", L"1", 0, 5000, 100);
    b.Add<fiText>(L"Count", filled ? L"2" : L"")
        ->SetProperty(formItem::kPropSavedXmlPath, L"Count");
    if (filled) {
      // Two vehicles: the first with Ann, Bob and AB-1, the second with Cy and CD-2. Counted over
      // the whole page, Name 1 is therefore Bob and Number 1 is CD-2.
      test::AddVehicleRows(b, {{{L"Ann", L"Bob"}, L"AB-1"}, {{L"Cy"}, L"CD-2"}}, 4900, false);
    } else {
      // The blank formset has one empty vehicle with one empty name, so the import has to make the
      // further rows itself.
      test::AddVehicleRows(b, {{{L""}, L""}}, 4900, false);
    }
  }
  pages.push_back(Page(L"Crew", L"Crew"));
  test::BuildBandedPage(
      *pages.back(),
      filled ? std::vector<std::wstring>{L"Smith", L"Jones"} : std::vector<std::wstring>{L""}, true,
      L"Name", false);
  pages.push_back(Page(L"SceneA", L"Scene"));
  AddText(*pages.back(), L"Weather", filled ? L"Rain" : L"");
  // SceneB must follow SceneA directly: MakeCase() compares a page's group only with that of the
  // page before it.
  pages.push_back(Page(L"SceneB", L"Scene"));
  AddText(*pages.back(), L"Light", filled ? L"Dusk" : L"");
  return pages;
}

// The first value of the page's item of that saved name; "(none)" without it.
std::wstring ValueOf(kWrkBk& workbook, const std::wstring& formName, const std::wstring& item,
                     std::size_t index = 0) {
  for (kDrawing* page : workbook.Qry_FormScenes()) {
    // Compares the name in the formset rather than the page's own name, so pages cloned by the
    // import are found as well.
    if (page->Qry_Property(kWrkBk::kPropNameInFormset) != formName) continue;
    std::vector<formItem*> items = test::ItemsNamed(*page, item);
    // Only if ItemsNamed() finds nothing are the direct members of the entry layer searched by
    // their plain name.
    if (items.empty()) {
      for (const auto& member : page->FindLayerByName(L"Form Entry")->Manager().Members()) {
        if (member->Qry_Property(kShape::kPropName) == item)
          items.push_back(AsFormItem(member.get()));
      }
    }
    // With an index past the end, the search goes on to the next page of that formset name, and
    // the index is not reduced by the items already passed.
    if (index < items.size()) return items[index]->GetValue(nullptr);
  }
  return L"(none)";
}

// Lets a test choose the attachment filter through a plain field; the empty default lets both
// attachments of the case through.
class FilterHost : public test::RecordingDocHost {
 public:
  std::wstring Qry_AttachmentFilterType() override { return filter; }
  std::wstring filter;
};

// The constructor prepares messages, folders and the host, and SetUp() stores the blank formset.
// Tests then go from MakeCase() or Export() to an XML file and through Import() to a new case
// file, which they load again to look at its contents.
class ImplicitCaseXmlTest : public ::testing::Test {
 protected:
  ImplicitCaseXmlTest() {
    // The tests look for parts of these texts in the error string. %1 takes the detail, as in
    // "Could not find node: AllForm".
    test::InstallCaseXmlSaving(
        {{138, L"Invalid Dravelin XML format.\n Could not find node: %1"},
         {8505, L"Error loading the specified xml file: %1"},
         {40996,
          L"An error occurred while importing attachments.  Not all attachments were "
          L"imported."},
         {41032,
          L"An error occurred trying to find the parent directory of attachments to import "
          L"from legacy dravelin."}});
    fs::create_directories(tree_.Root() / "program" / "Forms");
    // The host is registered by address and is a member of the fixture, so the destructor has to
    // clear the pointer before host_ goes.
    CDravelinDocHost::Set(&host_);
  }
  ~ImplicitCaseXmlTest() override { CDravelinDocHost::Set(nullptr); }

  // Stands in SetUp() because the ASSERT macros cannot be used in a constructor; a failure here
  // also keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(WriteFormset(L"")); }

  fs::path Forms() const { return tree_.Root() / "program" / "Forms"; }
  std::wstring FormsetPath() const { return fw::FromPosixPath(Forms() / fs::path(kFormset)); }
  std::wstring PathOf(const std::string& name) { return fw::FromPosixPath(tree_.Root() / name); }

  // Stores the blank pages as the formset file and returns whether each storage step succeeded. A
  // non-empty root gives the formset its own XML root name. Tests may call it again to replace the
  // file SetUp() wrote.
  bool WriteFormset(const std::wstring& root) {
    CDravelinDoc doc;
    for (auto& page : Pages(false)) doc.GetWorkbook()->AppendScene(std::move(page));
    doc.SetProperty(docprop::kFsMasterFile, kFormset);
    doc.SetProperty(docprop::kFsVersion, L"1");
    if (!root.empty()) doc.SetProperty(docprop::kFsXmlRoot, root);
    std::unique_ptr<fw::Storage> storage;
    constexpr std::uint32_t kCreate =
        fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
    std::wstring error;
    // The chain stops at the first failure, so a storage whose contents were not fully written is
    // not committed.
    const bool written = fw::Storage::Create(FormsetPath(), kCreate, storage) == fw::kStgOk &&
                         CDravelinDoc::StoreWorkbookToContents(doc, *storage, error) &&
                         storage->Commit() == fw::kStgOk;
    // The storage was opened for exclusive use, so it is released before the formsets are
    // installed anew from the folder.
    storage.reset();
    documents_.Globals().Formsets().ClearFormsets();
    documents_.InstallFormsets();
    return written;
  }

  // The case: the formset's pages filled (scene numbers 1 to 4, "Scene" pages sharing 4), a photo
  // and a text file attached.
  void MakeCase(CDravelinDoc& doc) {
    int scene = 0;
    std::wstring group;
    for (auto& page : Pages(true)) {
      // Only a change of group raises the number: Statement gets 1, Vehicles 2, Crew 3, SceneA 4,
      // and SceneB keeps 4 because its group is the same.
      if (page->Qry_Property(kDrawing::kPropFormGroupName) != group) ++scene;
      group = page->Qry_Property(kDrawing::kPropFormGroupName);
      // This property ties a case page to its formset page. It has to be set before the page is
      // moved into the workbook.
      page->SetProperty(kWrkBk::kPropNameInFormset, page->GetName());
      page->SetProperty(kDrawing::kPropFormGroupId, std::to_wstring(scene));
      doc.GetWorkbook()->AppendScene(std::move(page));
    }
    doc.SetProperty(docprop::kFsMasterFile, kFormset);
    doc.SetProperty(docprop::kDocType, L"7");
    doc.SetProperty(docprop::kDocDravelinId, kCaseGuid);
    doc.SetProperty(docprop::kDocTextLatentDataXml,
                    L"<LatentData><Location>Elm</Location></LatentData>");
    std::wstring error;
    // A failed ASSERT leaves only this helper, not the test that called it, which is also why the
    // helper returns void.
    ASSERT_TRUE(doc.PreparePendingFile(error)) << fw::WideToUtf8(error);
    const fs::path photo = kPhoto;
    Write(tree_.Root() / "notes.txt", "field notes\n");
    for (const fs::path& file : {photo, tree_.Root() / "notes.txt"}) {
      std::wstring guid;
      ASSERT_TRUE(doc.Attachments_AddSingleItem(fw::FromPosixPath(file), guid, -1, false));
      // Index 0 is the photo and index 1 the notes. The list grows with each call of MakeCase() on
      // the same fixture.
      guids_.push_back(guid);
    }
    // The statement's evidence link names the photo.
    for (kDrawing* page : doc.GetWorkbook()->Qry_FormScenes()) {
      if (page->GetName() != L"Statement") continue;
      for (const auto& member : page->FindLayerByName(L"Form Entry")->Manager().Members()) {
        // Done after the attachment loop, because guids_[0] does not exist before it.
        if (member->Qry_Property(kShape::kPropName) == L"Photo")
          member->SetProperty(formItem::kPropLinkEvidGuid, guids_[0]);
      }
    }
  }

  // The GUID the statement's evidence link names.
  static std::wstring LinkedGuid(kWrkBk& workbook) {
    // Returns "(none)" if the page or the item is absent, which keeps that case apart from a link
    // that is there but empty.
    for (kDrawing* page : workbook.Qry_FormScenes()) {
      if (page->Qry_Property(kWrkBk::kPropNameInFormset) != L"Statement") continue;
      for (const auto& member : page->FindLayerByName(L"Form Entry")->Manager().Members()) {
        if (member->Qry_Property(kShape::kPropName) == L"Photo")
          return member->Qry_Property(formItem::kPropLinkEvidGuid);
      }
    }
    return L"(none)";
  }

  std::wstring Export(const std::string& name, bool external = false) {
    CDravelinDoc doc;
    // The document lives on the stack, so OnCloseDocument() must not delete it.
    doc.m_bAutoDelete = false;
    MakeCase(doc);
    const std::wstring path = PathOf(name);
    // EXPECT instead of ASSERT, since this function returns a value; a failed export is recorded
    // and the path is returned all the same.
    EXPECT_TRUE(doc.DravelinStoreToImplicitXml(path, L"", external));
    doc.OnCloseDocument();
    return path;
  }

  // Returns the loader's result: 1 for a case that was read, 0 for a refused one. The error text
  // can be filled with a result of 1 too, when attachments were skipped. The last argument is the
  // mobile flag, here off.
  int Import(const std::wstring& xml, const std::wstring& target, std::wstring& error) {
    std::wstring unused;
    return CDravelinDoc::DravelinLoadFromImplicitXml(xml, target, FormsetPath(), error, unused,
                                                     false);
  }

  // documents_ takes its folders from tree_, so tree_ comes first and is removed after it.
  test::TempTree tree_;
  test::HeadlessDocuments documents_{tree_.Root() / "program", tree_.Root() / "data"};
  FilterHost host_;
  std::vector<std::wstring> guids_;
};

TEST_F(ImplicitCaseXmlTest, ACaseGoesToXmlAndBackIntoANewCaseFile) {
  const std::wstring xml = Export("case.xml");
  const std::string text = Read(fw::ToPosixPath(xml));
  // The formset names no root of its own, so the default CASE is written; without a schema
  // location only the xsi namespace is declared.
  EXPECT_NE(text.find("<CASE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"),
            std::string::npos);
  // The element name comes from the group "Witness [1] Report": the bracketed part and the blanks
  // are dropped, which leaves a valid XML name.
  EXPECT_NE(text.find("<WitnessReport guid="), std::string::npos);
  EXPECT_NE(text.find("<DYNROWCONTENT>"), std::string::npos);
  EXPECT_NE(text.find("<image>"), std::string::npos);
  EXPECT_NE(text.find("<nonimage>"), std::string::npos);
  // An outside check that the XML is well formed. It is left out where the tool is not installed,
  // so the test does not depend on it.
  if (!test::FindTool("xmllint").empty()) {
    EXPECT_EQ(test::RunTool({"xmllint", "--noout", fw::WideToUtf8(xml)}).status, 0);
  }

  const std::wstring target = PathOf("new.qtv");
  std::wstring error;
  ASSERT_EQ(Import(xml, target, error), 1) << fw::WideToUtf8(error);
  EXPECT_EQ(error, L"");
  std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(target, false);
  ASSERT_TRUE(doc);
  kWrkBk& workbook = *doc->GetWorkbook();
  EXPECT_EQ(workbook.Qry_FormSceneCount(), 5);
  EXPECT_EQ(ValueOf(workbook, L"Statement", L"Text"), L"Statement of J. Smith");
  EXPECT_EQ(ValueOf(workbook, L"Vehicles", L"Name", 0), L"Ann");
  // The index runs across all rows of the page, so 1 is still in the first vehicle, while Number 1
  // below belongs to the second.
  EXPECT_EQ(ValueOf(workbook, L"Vehicles", L"Name", 1), L"Bob");
  EXPECT_EQ(ValueOf(workbook, L"Vehicles", L"Number", 1), L"CD-2");
  EXPECT_EQ(ValueOf(workbook, L"Crew", L"Title"), L"Engine 4");
  // Each row of the region has its own item, named with a zero-based index: Smith in Val[0], Jones
  // in Val[1].
  EXPECT_EQ(ValueOf(workbook, L"Crew", L"Val[0]"), L"Smith");
  EXPECT_EQ(ValueOf(workbook, L"Crew", L"Val[1]"), L"Jones");
  EXPECT_EQ(ValueOf(workbook, L"Crew", L"Sign"), L"Chief");
  EXPECT_EQ(ValueOf(workbook, L"SceneA", L"Weather"), L"Rain");
  EXPECT_EQ(ValueOf(workbook, L"SceneB", L"Light"), L"Dusk");
  EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), kCaseGuid);
  std::wstring latent = doc->GetProperty(docprop::kDocTextLatentDataXml);
  // Line breaks inside the latent data may change on the way through XML; anything else has to
  // match exactly.
  std::erase(latent, L'\n');
  EXPECT_EQ(latent, L"<LatentData><Location>Elm</Location></LatentData>");
  EXPECT_EQ(doc->GetProperty(docprop::kDocType), L"7");
  EXPECT_TRUE(std::any_of(doc->History().begin(), doc->History().end(),
                          [](const CEditHistoryEntry& entry) { return entry.action == 5; }));
  // Each attachment anew, under a new GUID, which the evidence link follows.
  ASSERT_EQ(doc->Attachments().Count(), 2);
  // The photo was attached first, so it is expected at position 0 again, and the link must have
  // moved from its old GUID to the new one.
  EXPECT_EQ(LinkedGuid(workbook), doc->Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid));
  for (int n = 0; n < 2; ++n) {
    const std::wstring guid = doc->Attachments().At(n)->Qry_Property(kWrkBk::kPropGuid);
    EXPECT_FALSE(guid.empty());
    EXPECT_TRUE(std::find(guids_.begin(), guids_.end(), guid) == guids_.end());
  }
  // The side folder of the reader is gone.
  const fs::path temp = fw::ToPosixPath(documents_.Globals().GetTempFilesFolder());
  // Only directories count here; plain files may remain in the temporary folder.
  for (const auto& entry : fs::directory_iterator(temp)) {
    EXPECT_FALSE(entry.is_directory()) << entry.path();
  }
}

TEST_F(ImplicitCaseXmlTest, PagesInAnotherOrderAndTheFormsetsOwnRootReadBack) {
  // Has to come before the export, because the writer takes the root name from the formset.
  ASSERT_TRUE(WriteFormset(L"INCIDENT"));
  const std::wstring xml = Export("own.xml");
  std::string text = Read(fw::ToPosixPath(xml));
  ASSERT_NE(text.find("<INCIDENT "), std::string::npos);
  // SceneB before SceneA.
  const std::size_t a = text.find("<SceneA>");
  // 9 is the length of the closing tag, so each end position lies just behind its tag.
  const std::size_t aEnd = text.find("</SceneA>") + 9;
  const std::size_t bEnd = text.find("</SceneB>") + 9;
  ASSERT_NE(a, std::string::npos);
  const std::string sceneA = text.substr(a, aEnd - a);
  text.erase(a, aEnd - a);
  // Erasing SceneA moves all later text forward by its length, so bEnd has to shrink by as much.
  // With a block of 40 characters and bEnd at 200, the insertion goes to 160, right behind SceneB.
  text.insert(bEnd - sceneA.size(), sceneA + "\r\n");
  Write(fw::ToPosixPath(xml), text);
  std::wstring error;
  ASSERT_EQ(Import(xml, PathOf("own.qtv"), error), 1) << fw::WideToUtf8(error);
  std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(PathOf("own.qtv"), false);
  ASSERT_TRUE(doc);
  EXPECT_EQ(ValueOf(*doc->GetWorkbook(), L"SceneA", L"Weather"), L"Rain");
  EXPECT_EQ(ValueOf(*doc->GetWorkbook(), L"SceneB", L"Light"), L"Dusk");
  // Clones keep the formset's order.
  std::vector<std::wstring> order;
  // Gathers the formset names in workbook order, to show that the swapped XML order has no effect
  // on the pages.
  for (kDrawing* page : doc->GetWorkbook()->Qry_FormScenes())
    order.push_back(page->Qry_Property(kWrkBk::kPropNameInFormset));
  EXPECT_EQ(order,
            (std::vector<std::wstring>{L"Statement", L"Vehicles", L"Crew", L"SceneA", L"SceneB"}));
}

// One input with its expected outcome. errorPart must not be null, because the test reads its
// first character.
struct ReadCase {
  const char* name;
  std::string xml;
  int result;
  const wchar_t* errorPart;  // in the error text; empty: no error
};

TEST_F(ImplicitCaseXmlTest, TheReaderTakesItsRootsAndRefusesWhatIsNoCase) {
  // This GUID differs from kCaseGuid, so finding it in the loaded case proves that it came from
  // the XML.
  const std::string metadata =
      "<Metadata><DravelinGuid>ABCDEF01-2345-4678-9ABC-DEF012345678</DravelinGuid>"
      "<CreatedTimestampGmt>2026-05-01T10:00:00Z</CreatedTimestampGmt></Metadata>";
  const std::string forms =
      "<FormGroupList><Scene><FormList><SceneA><AllForm><Weather datatype=\"fiText\"><value>Fog"
      "</value></Weather></AllForm></SceneA></FormList></Scene></FormGroupList>";
  // Nested entities: a has 10 characters, b ten times a and so 100, c ten times b and so 1000. The
  // expected error names the document type, so the declaration itself is refused, whatever the
  // size.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE CASE [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
      "<CASE>" +
      metadata + "<LatentData>&c;</LatentData>" + forms + "</CASE>";
  // The truncated input keeps 60 characters of the forms, which ends it inside the Weather start
  // tag, after "da" of datatype; the parser is expected to report a line.
  const std::vector<ReadCase> cases = {
      {"CASE", "<CASE>" + metadata + forms + "</CASE>", 1, L""},
      {"DRAVELIN", "<DRAVELIN>" + metadata + forms + "</DRAVELIN>", 1, L""},
      {"other root", "<REPORT>" + metadata + forms + "</REPORT>", 0, L"does not appear"},
      {"truncated", "<CASE>" + metadata + forms.substr(0, 60), 0, L"line"},
      {"billion laughs", laughs, 0, L"Document type"},
      {"a page with neither AllForm nor regions",
       "<CASE><FormGroupList><Scene><FormList><SceneA><Other/></SceneA></FormList></Scene>"
       "</FormGroupList></CASE>",
       0, L"Could not find node: AllForm"},
      {"unknown children", "<CASE><Whatever/>" + metadata + forms + "</CASE>", 1, L""},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path xml = tree_.Root() / "in.xml";
    Write(xml, c.xml);
    const std::wstring target = PathOf("read.qtv");
    // All cases share one target, so a file left by an accepted case would spoil the existence
    // check of the next refused one.
    fs::remove(fw::ToPosixPath(target));
    std::wstring error;
    EXPECT_EQ(Import(fw::FromPosixPath(xml), target, error), c.result);
    // A refused input must not leave a target file behind.
    EXPECT_EQ(fs::exists(fw::ToPosixPath(target)), c.result == 1);
    // Handled apart because searching for an empty string succeeds in any text; here the error has
    // to be really empty.
    if (*c.errorPart == 0) {
      EXPECT_EQ(error, L"");
    } else {
      EXPECT_NE(error.find(c.errorPart), std::wstring::npos) << fw::WideToUtf8(error);
    }
    if (c.result == 1) {
      std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(target, false);
      ASSERT_TRUE(doc);
      EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), L"ABCDEF01-2345-4678-9ABC-DEF012345678");
      EXPECT_EQ(ValueOf(*doc->GetWorkbook(), L"SceneA", L"Weather"), L"Fog");
    }
  }
}

TEST_F(ImplicitCaseXmlTest, MetadataLatentDataAndTheMobileFlag) {
  const std::string forms = "<FormGroupList/>";
  const fs::path xml = tree_.Root() / "m.xml";
  // No DravelinGuid: a fresh upper-case GUID. LatentData after FormGroupList: not stored.
  Write(xml, "<CASE><Metadata/>" + forms + "<LatentData><X>1</X></LatentData></CASE>");
  std::wstring error;
  std::wstring unused;
  // Calls the loader directly, because Import() passes false for the mobile flag and this part
  // needs true.
  ASSERT_EQ(CDravelinDoc::DravelinLoadFromImplicitXml(fw::FromPosixPath(xml), PathOf("m.qtv"),
                                                      FormsetPath(), error, unused, true),
            1);
  std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(PathOf("m.qtv"), false);
  ASSERT_TRUE(doc);
  const std::wstring guid = doc->GetProperty(docprop::kDocDravelinId);
  // 32 hexadecimal digits and four hyphens, without braces.
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid, fw::ToUpper(guid));
  EXPECT_EQ(doc->GetProperty(docprop::kDocTextLatentDataXml), L"");
  // Set by the mobile flag: the second import below runs without it and leaves the status empty.
  EXPECT_EQ(doc->GetProperty(docprop::kDocStatus), L"1");
  // Before FormGroupList it is stored.
  Write(xml, "<CASE><LatentData><X>1</X></LatentData>" + forms + "</CASE>");
  // This input has no Metadata element at all and is still accepted.
  ASSERT_EQ(Import(fw::FromPosixPath(xml), PathOf("m2.qtv"), error), 1);
  doc = LoadDrawingDocFromFile(PathOf("m2.qtv"), false);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetProperty(docprop::kDocTextLatentDataXml), L"<LatentData><X>1</X></LatentData>");
  EXPECT_EQ(doc->GetProperty(docprop::kDocStatus), L"");
}

TEST_F(ImplicitCaseXmlTest, OnlyACaseIsWrittenAndASchemaLocationIsNamed) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  MakeCase(doc);
  const std::wstring path = PathOf("schema.xml");
  EXPECT_TRUE(doc.DravelinStoreToImplicitXml(path, L"case.xsd", false));
  EXPECT_NE(Read(fw::ToPosixPath(path)).find("xsi:noNamespaceSchemaLocation=\"case.xsd\""),
            std::string::npos);
  // A formset document writes nothing.
  doc.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  // Same document, with only its type changed, so the refusal can come from nothing else. No empty
  // file may be created either.
  EXPECT_FALSE(doc.DravelinStoreToImplicitXml(PathOf("formset.xml"), L"", false));
  EXPECT_FALSE(fs::exists(tree_.Root() / "formset.xml"));
  doc.OnCloseDocument();
}

TEST_F(ImplicitCaseXmlTest, TheFilterTypeSelectsTheAttachmentsWritten) {
  // list tells whether the attachmentList element itself is expected, which can be so even when it
  // has no entries.
  struct Filter {
    const wchar_t* type;
    bool list;
    int images;
    int files;
  };
  // formOnly drops the whole list. customImagesOnly and an unknown type keep the list but write
  // neither of the two attachments.
  const std::vector<Filter> filters = {
      {L"", true, 1, 1},           {L"formOnly", false, 0, 0},
      {L"imagesOnly", true, 1, 0}, {L"customImagesOnly", true, 0, 0},
      {L"anything", true, 0, 0},
  };
  for (const Filter& f : filters) {
    SCOPED_TRACE(fw::WideToUtf8(f.type));
    host_.filter = f.type;
    // Each export adds two GUIDs. Without clearing, guids_[0] would stay the photo of the first
    // pass, and later evidence links would name an attachment their own document does not have.
    guids_.clear();
    const std::string text = Read(fw::ToPosixPath(Export("filter.xml")));
    EXPECT_EQ(text.find("<attachmentList") != std::string::npos, f.list);
    const auto count = [&text](const std::string& tag) {
      int n = 0;
      // The search restarts one character after each hit. "<image>" matches neither its closing
      // tag nor "<nonimage>", because the bracket is part of the text sought.
      for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        ++n;
      return n;
    };
    EXPECT_EQ(count("<image>"), f.images);
    EXPECT_EQ(count("<nonimage>"), f.files);
  }
  host_.filter.clear();
}

TEST_F(ImplicitCaseXmlTest, ExternalFilesWithOneNameGetTheirOwnSideFiles) {
  CDravelinDoc doc;
  doc.m_bAutoDelete = false;
  MakeCase(doc);
  // A second file named notes.txt, from another folder.
  fs::create_directories(tree_.Root() / "other");
  Write(tree_.Root() / "other" / "notes.txt", "other notes\n");
  std::wstring guid;
  // The third attachment, after the photo and the first notes.txt; the checks on names rely on
  // this order.
  ASSERT_TRUE(doc.Attachments_AddSingleItem(fw::FromPosixPath(tree_.Root() / "other" / "notes.txt"),
                                            guid, -1, false));
  const std::wstring xml = PathOf("external.xml");
  ASSERT_TRUE(doc.DravelinStoreToImplicitXml(xml, L"", true));
  doc.OnCloseDocument();
  fw::XmlDocument written;
  ASSERT_TRUE(written.Load(xml));
  ASSERT_TRUE(written.FindElem(L"/CASE/attachmentList"));
  EXPECT_EQ(written.GetAttrib(L"storage"), L"external");
  // Read while the position is still on the list element, before IntoElem() goes down to its
  // children.
  const std::wstring side = written.GetAttrib(L"parentDir");
  ASSERT_TRUE(fs::is_directory(fw::ToPosixPath(side)));
  std::vector<std::wstring> names;
  written.IntoElem();
  while (written.FindElem(L"Attachment")) names.push_back(written.GetAttrib(L"filename"));
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], L"notes.txt");
  // The second notes.txt needs another name in the shared folder, or it would overwrite the first;
  // its contents are compared next to make sure.
  EXPECT_NE(names[2], L"notes.txt");
  EXPECT_EQ(Read(fw::ToPosixPath(side + L"/" + names[2])), "other notes\n");

  std::wstring error;
  ASSERT_EQ(Import(xml, PathOf("external.qtv"), error), 1) << fw::WideToUtf8(error);
  EXPECT_EQ(error, L"");
  std::unique_ptr<CDravelinDoc> read = LoadDrawingDocFromFile(PathOf("external.qtv"), false);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Attachments().Count(), 3);
  // The import has removed the side folder that the export made.
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(side)));
}

TEST_F(ImplicitCaseXmlTest, UnsafeAndDamagedAttachmentsAreSkippedAndReported) {
  // A sound attachment placed behind the bad one in four of the lists, to show that reading goes
  // on after a skipped entry.
  const std::string good =
      "<Attachment guid=\"G1\" filename=\"good.txt\"><nonimage><bits format=\"txt\">"
      "Z29vZA==</bits></nonimage></Attachment>";
  const fs::path home = tree_.Root() / "home";
  fs::create_directories(home);
  // Stands for a file outside the import's own folders; one case points parentDir at the folder
  // that holds it.
  Write(home / "secret.txt", "secret");
  // attachments is the number still expected in the case after the bad entries have been skipped.
  struct Unsafe {
    const char* name;
    std::string list;
    const wchar_t* report;  // the report text's part
    int attachments;
  };
  // The complete photo, so that in its case the annotations are the only damaged part.
  const std::string photoBits = fw::WideToUtf8(FileContent::EncodeBase64([] {
    const std::string bytes = Read(kPhoto);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }()));
  // The last case expects 2: the photo is kept despite its unreadable annotations, which are
  // reported nevertheless. The parentDir case expects 0, since its list has no good entry.
  const std::vector<Unsafe> cases = {
      {"../../x",
       std::string("<attachmentList><Attachment guid=\"G0\" filename=\"../../x\"><nonimage><bits>"
                   "eA==</bits></nonimage></Attachment>") +
           good + "</attachmentList>",
       L"Not all attachments", 1},
      {"/etc/passwd",
       std::string("<attachmentList><Attachment guid=\"G0\" filename=\"/etc/passwd\"><nonimage>"
                   "<bits/></nonimage></Attachment>") +
           good + "</attachmentList>",
       L"Not all attachments", 1},
      {"bad characters",
       std::string("<attachmentList><Attachment guid=\"G0\" filename=\"b.txt\"><nonimage>"
                   "<bits>!!$$</bits></nonimage></Attachment>") +
           good + "</attachmentList>",
       L"Not all attachments", 1},
      {"parentDir in the home folder",
       std::string("<attachmentList storage=\"external\" parentDir=\"") + home.string() +
           "\"><Attachment guid=\"G0\" filename=\"secret.txt\"><nonimage><bits/></nonimage>"
           "</Attachment></attachmentList>",
       L"parent directory", 0},
      {"garbage annotations",
       std::string("<attachmentList><Attachment guid=\"G0\" filename=\"p.jpg\"><image><bits>") +
           photoBits +
           "</bits><annotations>QUFBQUFBQUFBQUFBQUFB</annotations></image></Attachment>" + good +
           "</attachmentList>",
       L"Not all attachments", 2},
  };
  for (const Unsafe& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(tree_.Root() / "in");
    const fs::path xml = tree_.Root() / "in" / "a.xml";
    Write(xml, "<CASE><FormGroupList/>" + c.list + "</CASE>");
    std::wstring error;
    const std::wstring target = PathOf("a.qtv");
    fs::remove(fw::ToPosixPath(target));
    // Bad attachments do not refuse the case: the result is still 1, and the problem shows only in
    // the error text.
    ASSERT_EQ(Import(fw::FromPosixPath(xml), target, error), 1);
    EXPECT_NE(error.find(c.report), std::wstring::npos) << fw::WideToUtf8(error);
    std::unique_ptr<CDravelinDoc> doc = LoadDrawingDocFromFile(target, false);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Attachments().Count(), c.attachments);
    // Checked after each case. A normal external import deletes its side folder, so a parentDir
    // outside the permitted place must lead to neither reading nor deleting there.
    EXPECT_EQ(Read(home / "secret.txt"), "secret");
    EXPECT_FALSE(fs::exists(tree_.Root() / "x"));
  }
}

TEST(ImplicitXmlBits, TheSizeLimitIsJudgedOnTheBase64LengthOfTheFile) {
  // Compares the computed length with real encodings for 0 to 199 bytes, which covers the empty
  // file and each remainder of a division by three. The byte value does not affect the length.
  for (std::size_t n = 0; n < 200; ++n) {
    const std::vector<std::uint8_t> bytes(n, 0x5a);
    EXPECT_EQ(ImplicitXmlAttachments::Base64TextLength(n), FileContent::EncodeBase64(bytes).size())
        << n;
  }
  // The largest file whose text stays under the limit, and the next that reaches it.
  std::uint64_t n = 72000000;
  while (ImplicitXmlAttachments::Base64TextLength(n + 1) < ImplicitXmlAttachments::kMaxBitsText)
    ++n;
  // The limit is written out here, while the loop uses kMaxBitsText, so a changed constant makes
  // the test fail.
  EXPECT_LT(ImplicitXmlAttachments::Base64TextLength(n), 100000000u);
  EXPECT_GE(ImplicitXmlAttachments::Base64TextLength(n + 1), 100000000u);
  // The text grows by a few characters at a time, so the largest file that fits has to end within
  // ten characters of the limit.
  EXPECT_GE(ImplicitXmlAttachments::Base64TextLength(n), 99999990u);
}

TEST(ImplicitXmlNames, BareNamesAndFoldersInsideTheirBase) {
  struct Name {
    const wchar_t* name;
    bool bare;
  };
  // Only a whole name of one or two dots is refused, so "..a" passes. A backslash counts as a
  // separator too, though POSIX allows it in names.
  for (const Name& c : std::vector<Name>{{L"a.jpg", true},
                                         {L"..", false},
                                         {L".", false},
                                         {L"../x", false},
                                         {L"a\\b", false},
                                         {L"/etc/passwd", false},
                                         {L"", false},
                                         {L"..a", true}}) {
    EXPECT_EQ(ImplicitXmlAttachments::IsBareFileName(c.name), c.bare) << fw::WideToUtf8(c.name);
  }
  EXPECT_TRUE(ImplicitXmlAttachments::LiesIn(L"/tmp/base/tmp!x", L"/tmp/base"));
  // A folder counts as lying in itself.
  EXPECT_TRUE(ImplicitXmlAttachments::LiesIn(L"/tmp/base", L"/tmp/base"));
  // The ".." is resolved before comparing: the path becomes /tmp/other, which is outside, although
  // its text starts with the base.
  EXPECT_FALSE(ImplicitXmlAttachments::LiesIn(L"/tmp/base/../other", L"/tmp/base"));
  // Whole path components are compared, so a longer folder name that merely starts with the same
  // letters does not match.
  EXPECT_FALSE(ImplicitXmlAttachments::LiesIn(L"/tmp/basement", L"/tmp/base"));
}

}  // namespace
}  // namespace implicit_case_xml_test
