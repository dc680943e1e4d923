// The formsets the program folder ships, as make_formsets writes them: how they describe
// themselves, their scenes and storages, the Scene Report's form with its formulas and checks,
// and a case made from each; and that files without an "Attachments" storage open quietly.
#include "app/ProgramFormsets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/FormsInstall.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "settings/SystemRoutines.h"
#include "support/FixtureFormset.h"
#include "support/HeadlessDocuments.h"
#include "support/LogFile.h"
#include "support/TempTree.h"
#include "support/SceneByCaption.h"

namespace app_program_formsets_test {
namespace {

// Exclusive sharing means RootElements needs the file to itself, so a case has to be closed before
// its elements are listed.
constexpr std::uint32_t kRead = fw::kStgmShareExclusive | fw::kStgmRead;

// The names of the file's top-level elements.
std::vector<std::wstring> RootElements(const std::wstring& path) {
  std::unique_ptr<fw::Storage> root;
  std::vector<std::wstring> names;
  if (fw::Storage::Open(path, kRead, root) != fw::kStgOk) return names;
  std::vector<fw::StorageStat> elements;
  if (root->EnumElements(elements) != fw::kStgOk) return names;
  for (const fw::StorageStat& element : elements) names.push_back(element.name);
  return names;
}

bool Holds(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The scenes by caption (a case names its scenes by GUIDs) and kind.
std::vector<std::pair<std::wstring, int>> Scenes(const kWrkBk& workbook) {
  std::vector<std::pair<std::wstring, int>> scenes;
  for (const std::int32_t id : workbook.Qry_SceneIds()) {
    const kDrawing* scene = workbook.FindSceneById(id);
    scenes.emplace_back(scene->Qry_Caption(), scene->Qry_SceneKind());
  }
  return scenes;
}

// The layer is inflated before its members are read. The pointers returned are borrowed from the
// layer's members, so they are usable only while the workbook that holds the page lives. A missing
// layer gives an empty list, which then differs from the expected one.
std::vector<kShape*> LayerShapes(kDrawing& page, const std::wstring& layerName) {
  std::vector<kShape*> shapes;
  kLayer* layer = page.FindLayerByName(layerName);
  if (layer == nullptr) return shapes;
  layer->Manager().EnsureInflated();
  for (const auto& shape : layer->Manager().Members()) shapes.push_back(shape.get());
  return shapes;
}

// Each test gets freshly written formsets in a temporary program folder, and headless documents
// that read them from there.
class ProgramFormsetsTest : public ::testing::Test {
 protected:
  // The order matters: the form items are installed before any form is written, and the files
  // exist before InstallFormsets runs. A constructor can't use gtest's fatal assertions, so the
  // outcome is kept in written_ and error_ for SetUp to check.
  ProgramFormsetsTest() {
    InstallFormItems();
    std::wstring error;
    written_ = app::WriteProgramFormsets(tree_.MakeDir("program/Forms"), error);
    error_ = error;
    documents_.InstallFormsets();
    CDravelinDocTemplate::SetCurrent(&template_);
    CDravelinDoc::InstallModelHooks();
  }
  // The current template points at a member of this fixture, so it is reset here, before the
  // members are destroyed, and no dangling pointer reaches the next test.
  ~ProgramFormsetsTest() override { CDravelinDocTemplate::SetCurrent(nullptr); }

  // A failure here stops the test before its body runs, with the writer's own error text, so the
  // bodies can take the formset files for granted.
  void SetUp() override {
    ASSERT_TRUE(written_) << fw::WideToUtf8(error_);
    ASSERT_TRUE(documents_.ResourcesLoaded());
  }

  std::wstring FormsetPath(const std::wstring& file) {
    return documents_.Globals().formsFolder + L"/" + file;
  }

  // tree_ has to stay declared before documents_: its root is used in the initialiser of
  // documents_, and the reverse order of destruction keeps the folder until the documents are
  // gone.
  test::TempTree tree_;
  test::HeadlessDocuments documents_{tree_.Root() / "program", tree_.Root() / "data"};
  CDravelinDocTemplate template_;
  bool written_ = false;
  std::wstring error_;
};

// The scene lists are compared whole, so a scene added, dropped, moved or given another kind in a
// shipped formset fails here and needs its row changed.
TEST_F(ProgramFormsetsTest, FormsetsDescribeThemselvesAndKeepTheirScenes) {
  struct Case {
    std::wstring file;
    std::wstring description;
    std::wstring group;
    std::vector<std::pair<std::wstring, int>> scenes;
  };
  const Case cases[] = {
      {app::kBasicDiagramFormsetName,
       L"Basic Diagram",
       L"Diagrams",
       {{L"Diagram", 4},
        {L"Diagram Page", 1},
        {L"FM Print", 1},
        {L"Photo Page", 1},
        {L"Other Attachments", 1},
        {L"Evidence Log", 1},
        {L"Formset Master", 3}}},
      {app::kSceneReportFormsetName,
       L"Scene Report",
       L"Incident Reports",
       {{L"Incident", 1},
        {L"Sketch", 9},
        {L"Scene Diagram", 3},
        {L"Image Metadata", 1},
        {L"Attachment Metadata", 1},
        {L"FM Print", 1},
        {L"Photo Page", 1},
        {L"Other Attachments", 1},
        {L"Evidence Log", 1},
        {L"Formset Master", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.file));
    const std::wstring path = FormsetPath(c.file);
    // The listing closes the file again when the function returns, before the loader opens it.
    EXPECT_TRUE(Holds(RootElements(path), L"Attachments"));
    // The capture starts before the load and is made anew for each formset, so an error logged
    // while opening is counted against the right file.
    test::LogCapture log;
    std::wstring error;
    std::unique_ptr<CDravelinDoc> formset = LoadFormsetFromFile(path, error, 0);
    ASSERT_NE(formset, nullptr) << fw::WideToUtf8(error);
    EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
    EXPECT_EQ(formset->GetProperty(docprop::kFsDescription), c.description);
    EXPECT_EQ(formset->GetProperty(docprop::kFsGroupName), c.group);
    EXPECT_EQ(formset->GetProperty(docprop::kFsVersion), L"1.0");
    EXPECT_EQ(formset->GetDocType(), CDravelinDoc::kTypeFormset);
    EXPECT_EQ(Scenes(*formset->Workbook()), c.scenes);
  }
}

TEST_F(ProgramFormsetsTest, TheSupplementalPrintFormsBelongToNoGroupAndComeAfterTheForms) {
  std::wstring error;
  for (const std::wstring& file : {app::kBasicDiagramFormsetName, app::kSceneReportFormsetName}) {
    std::unique_ptr<CDravelinDoc> formset = LoadFormsetFromFile(FormsetPath(file), error, 0);
    ASSERT_NE(formset, nullptr) << fw::WideToUtf8(error);
    for (const wchar_t* name :
         {L"FM Print", L"Photo Page", L"Other Attachments", L"Evidence Log"}) {
      SCOPED_TRACE(fw::WideToUtf8(file + L" " + name));
      const kDrawing* form = formset->Workbook()->FindSceneByName(name);
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->Qry_Property(kDrawing::kPropFormGroupName), L"");
      // Zero means the show-in-manager bit is clear in the form's drawing flags.
      EXPECT_EQ(form->Qry_Flag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager), 0u);
      // The order is checked through the stored priority alone; the priorities of the ordinary
      // forms are not read here.
      EXPECT_EQ(form->Qry_PropertyInt(kWrkBk::kPropFormOrderPrio), 100);
    }
  }
}

TEST_F(ProgramFormsetsTest, BasicDiagramSlideDecksUseTheProgramsTemplates) {
  std::wstring error;
  std::unique_ptr<CDravelinDoc> formset =
      LoadFormsetFromFile(FormsetPath(app::kBasicDiagramFormsetName), error, 0);
  ASSERT_NE(formset, nullptr) << fw::WideToUtf8(error);
  // The setting is stored as XML, so the ampersand that starts the alias is escaped:
  // "&amp;PgmFldr" in the text is the alias "&PgmFldr" that is expanded below.
  EXPECT_EQ(formset->GetProperty(docprop::kFsCustSettings),
            L"<settings><setting name=\"PptTemplateFolder\">&amp;PgmFldr\\PptTemplates</setting>"
            L"</settings>");
  // The alias names the program folder, which ships the templates.
  EXPECT_TRUE(std::filesystem::exists(
      fw::ToPosixPath(ExpandFolderAliases(L"&PgmFldr\\PptTemplates")) / "Cover.pptx"));
}

TEST_F(ProgramFormsetsTest, SceneReportFormHoldsLabelledItems) {
  std::wstring error;
  std::unique_ptr<CDravelinDoc> formset =
      LoadFormsetFromFile(FormsetPath(app::kSceneReportFormsetName), error, 0);
  ASSERT_NE(formset, nullptr) << fw::WideToUtf8(error);
  kDrawing* page = formset->Workbook()->FindSceneByName(L"Incident");
  ASSERT_NE(page, nullptr);
  // Item names are full paths with colons between the levels, and a group comes just before its
  // members. A repeated row carries its index, as in "Vehicles:Vehicle[0]:Plate".
  std::vector<std::wstring> names;
  for (kShape* shape : LayerShapes(*page, L"Form Entry"))
    names.push_back(shape->Qry_Property(kShape::kPropName));
  EXPECT_EQ(names,
            (std::vector<std::wstring>{
                L"Details", L"Details:IncidentNumber", L"Details:Date", L"Details:DatePick",
                L"Details:Officer", L"Details:Badge", L"Details:Location", L"Details:Weather",
                L"Details:Injuries", L"Details:CaseTitle", L"Vehicles", L"Vehicles:Vehicle[0]",
                L"Vehicles:Vehicle[0]:Plate", L"Vehicles:Vehicle[0]:Body",
                L"Vehicles:Vehicle[0]:Towed", L"Vehicles:Vehicle[0]:AddVehicle",
                L"Vehicles:Vehicle[0]:DropVehicle", L"Closing", L"Closing:Narrative"}));
  std::vector<std::wstring> labels;
  // Shapes without a text style, such as plain lines, are passed over, so only the labels are
  // compared.
  for (kShape* shape : LayerShapes(*page, L"Form Lines")) {
    if (const ksText* text = shape->GetStyle().Qry_Text()) labels.push_back(text->TheText);
  }
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"Scene Report", L"Incident Number", L"Date",
                                               L"Officer", L"Badge", L"Location", L"Weather",
                                               L"Injuries", L"Case Title", L"Vehicles", L"Plate",
                                               L"Body", L"Towed", L"Vehicle", L"Narrative"}));
  // The formula refers to an item as form name, "!", then the item's full name. Renaming the form
  // or the item therefore means changing the formula too. The trim removes the blank left after
  // "Incident " while the number is empty.
  EXPECT_EQ(formset->GetProperty(docprop::kFsCaseNameFormat),
            L"=trim(concat(\"Incident \",Incident!Details:IncidentNumber))");
}

// A case as the wizard's default entries make it: the form with the drawings of its group; its
// formulas compute, its required fields are checked, and it names itself by its number.
TEST_F(ProgramFormsetsTest, CaseFromSceneReportHasItsFormsDrawingsAndStorages) {
  // The case takes three of the formset's ten scenes. The metadata pages, the four supplemental
  // print forms and the formset master stay behind in the formset.
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(app::kSceneReportFormsetName));
  EXPECT_EQ(Scenes(*doc.Workbook()), (std::vector<std::pair<std::wstring, int>>{
                                         {L"Incident", 1}, {L"Sketch", 9}, {L"Scene Diagram", 3}}));
  kDrawing* page = test::SceneByCaption(*doc.Workbook(), L"Incident");
  ASSERT_NE(page, nullptr);
  // These pointers tell the items which document, workbook and page they work in. They refer to
  // the open case, so they are used only before it is closed.
  kParentResources resources;
  resources.document = &doc;
  resources.workbook = doc.Workbook();
  resources.drawing = page;
  // The cast gives null both for a name that isn't found and for a shape that isn't a form item,
  // so one null check covers both.
  const auto item = [&](const std::wstring& name) {
    return dynamic_cast<formItem*>(page->FindFormEntryItemByName(name, &resources, false));
  };
  formItem* number = item(L"Details:IncidentNumber");
  formItem* officer = item(L"Details:Officer");
  formItem* location = item(L"Details:Location");
  formItem* title = item(L"Details:CaseTitle");
  ASSERT_TRUE(number != nullptr && officer != nullptr && location != nullptr && title != nullptr);
  // The date button's target is an item of the form, by its full name.
  formItem* pick = item(L"Details:DatePick");
  ASSERT_NE(pick, nullptr);
  // The button stores its target as text, so only this lookup would notice that the date item had
  // been renamed.
  EXPECT_NE(item(pick->Qry_Property(fiBtn::kPropBtnDestDateFull)), nullptr);

  // A new case saves before its number is known: the name formula falls back to "Incident".
  std::wstring message;
  // Validate answers 1 for an accepted item and 0 for a refused one, with the reason in the
  // message.
  EXPECT_EQ(number->Validate(&resources, message), 1);
  EXPECT_EQ(officer->Validate(&resources, message), 0);
  EXPECT_EQ(message, L"The reporting officer is required.");
  // The case's name as its formula gives it; empty when the formula fails.
  const auto caseName = [&doc] {
    // The document is captured by reference, so each call evaluates the formula against the values
    // the items hold at that moment.
    std::wstring name;
    std::wstring referenceErrors;
    std::wstring formulaError;
    EXPECT_TRUE(doc.EvaluateNameFormula(L"", name, referenceErrors, formulaError))
        << fw::WideToUtf8(referenceErrors + formulaError);
    return name;
  };
  // With no number the formula joins "Incident " and an empty text, and the trim leaves
  // "Incident".
  EXPECT_EQ(caseName(), L"Incident");
  number->SetItemText(L"24-0117");
  officer->SetItemText(L"Hale");
  location->SetItemText(L"Main St and 5th Ave");
  EXPECT_EQ(officer->Validate(&resources, message), 1);
  std::wstring error;
  // The title's formula is prepared before it is recalculated; its text is read only after both
  // steps, once the number and location are set.
  ASSERT_TRUE(title->PrepareFormula(&resources, error)) << fw::WideToUtf8(error);
  title->Recalc(&resources);
  EXPECT_EQ(title->GetDisplayText(&resources), L"Incident 24-0117 at Main St and 5th Ave");
  // The case name has a hyphen where the formula has a blank: "Incident 24-0117" becomes
  // "Incident-24-0117". The title item above keeps its blanks.
  EXPECT_EQ(caseName(), L"Incident-24-0117");

  const std::wstring path = tree_.Path("cases/report.qtv");
  tree_.MakeDir("cases");
  ASSERT_TRUE(doc.OnSaveDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  // Closing comes first because the listing below opens the file for exclusive use.
  doc.OnCloseDocument();
  const std::vector<std::wstring> elements = RootElements(path);
  EXPECT_TRUE(Holds(elements, L"Attachments"));
  EXPECT_TRUE(Holds(elements, L"Contents"));

  test::LogCapture log;
  // A second document object is used, so what is checked next can only come from the saved file.
  CDravelinDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(path)) << fw::WideToUtf8(opened.m_strLastError);
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
  EXPECT_EQ(Scenes(*opened.Workbook()),
            (std::vector<std::pair<std::wstring, int>>{
                {L"Incident", 1}, {L"Sketch", 9}, {L"Scene Diagram", 3}}));
  opened.OnCloseDocument();
}

// A Basic Diagram case as the wizard's default entries make it: its diagram and the letter form
// "Diagram Page", whose view shows that diagram, also once saved and opened again.
TEST_F(ProgramFormsetsTest, CaseFromBasicDiagramShowsItsDiagramOnItsForm) {
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(app::kBasicDiagramFormsetName));
  const std::vector<std::pair<std::wstring, int>> scenes = {{L"Diagram", 4}, {L"Diagram Page", 1}};
  EXPECT_EQ(Scenes(*doc.Workbook()), scenes);
  // Gives the caption of the first scene the forms are linked to. No link and a link to a scene
  // that isn't there both give "(none)", so a broken link shows up as a readable mismatch instead
  // of a crash.
  const auto shownScene = [](CDravelinDoc& d) {
    std::vector<std::int32_t> shown;
    d.Workbook()->Qry_LinkedSceneIds(&d, shown);
    const kDrawing* scene = shown.empty() ? nullptr : d.Workbook()->FindSceneById(shown.front());
    return scene != nullptr ? scene->Qry_Caption() : std::wstring(L"(none)");
  };
  EXPECT_EQ(shownScene(doc), L"Diagram");

  const std::wstring path = tree_.Path("cases/diagram.qtv");
  tree_.MakeDir("cases");
  ASSERT_TRUE(doc.OnSaveDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  doc.OnCloseDocument();
  CDravelinDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(path)) << fw::WideToUtf8(opened.m_strLastError);
  EXPECT_EQ(Scenes(*opened.Workbook()), scenes);
  // The link has to lead to the diagram in the reopened workbook too, not just to some scene that
  // exists.
  EXPECT_EQ(shownScene(opened), L"Diagram");
  opened.OnCloseDocument();
}

// The attachments of a Scene Report case get the formset's metadata pages, their text items
// filled from the description and the file type (the program's system tables).
TEST_F(ProgramFormsetsTest, SceneReportAttachmentsGetTheMetadataPages) {
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(app::kSceneReportFormsetName));
  struct Case {
    const char* what;
    int kind;
    std::wstring file;
    std::wstring page;
    std::vector<std::pair<std::wstring, std::wstring>> values;  // item, display text
  };
  // The paths are only text, and no such files are created. They cover both Windows and POSIX
  // separators, and upper-case extensions that are expected in lower case: "IMG_7.JPG" gives "jpg"
  // and "image/jpeg".
  const Case cases[] = {
      {"a photo",
       10,
       L"C:\\Photos\\IMG_7.JPG",
       L"Image Metadata",
       {{L"Description", L"North wall"},
        {L"Image_Latitude", L""},
        {L"Attachment_MimeType", L"image/jpeg"},
        {L"Attachment_FileExt", L"jpg"}}},
      {"a document",
       11,
       L"/home/ann/Minutes.PDF",
       L"Attachment Metadata",
       {{L"Description", L""},
        {L"Attachment_MimeType", L"application/pdf"},
        {L"Attachment_FileExt", L"pdf"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk attachment;
    attachment.SetPropertyInt(kWrkBk::kPropSceneType, c.kind);
    attachment.SetProperty(kWrkBk::kPropFile, c.file);
    // Both cases get this description, but only the photo's page is expected to show it; the
    // document's Description item is expected to be empty.
    attachment.SetProperty(kWrkBk::kPropDescription, L"North wall");
    auto first = std::make_unique<kDrawing>(L"Image", kScale{});
    // The first scene is given the same kind as the attachment workbook before it is handed over
    // to it.
    first->SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    attachment.AppendScene(std::move(first));
    kDrawing* page = attachment.BuildAttachmentMetadata(&doc);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), c.page);
    kParentResources resources;
    resources.document = &doc;
    // The workbook is the attachment's own, while the document is the case it belongs to.
    resources.workbook = &attachment;
    resources.drawing = page;
    for (const auto& [name, text] : c.values) {
      auto* item = dynamic_cast<formItem*>(page->FindFormEntryItemByName(name, &resources, false));
      // Checked apart from the text, so an item missing from the page isn't mistaken for one that
      // is there but empty, such as Image_Latitude.
      ASSERT_NE(item, nullptr) << fw::WideToUtf8(name);
      EXPECT_EQ(item->GetDisplayText(&resources), text) << fw::WideToUtf8(name);
    }
  }
}

// Formsets written without an attachment storage, and cases made from them, keep the log clean
// of storage errors, also when the case's own copy of its formset is read.
TEST_F(ProgramFormsetsTest, FilesWithoutAttachmentsOpenWithoutErrors) {
  std::wstring error;
  ASSERT_TRUE(test::WriteFixtureFormset({L"Plain.tvfs", L"Plain", L"", {{L"Report", 1}}},
                                        documents_.Globals().formsFolder, error))
      << fw::WideToUtf8(error);
  // This formset was written after the fixture installed the formsets, so what was gathered before
  // is dropped before the new file is used by name.
  documents_.Globals().Formsets().ClearFormsets();
  const std::wstring formsetPath = FormsetPath(L"Plain.tvfs");
  // Guards the premise of the test: if the fixture writer began to add the storage, the checks
  // below would prove nothing.
  ASSERT_FALSE(Holds(RootElements(formsetPath), L"Attachments"));

  // One capture spans the whole round: loading the formset, making, saving and reopening the case,
  // and reading its formset copy.
  test::LogCapture log;
  EXPECT_NE(LoadFormsetFromFile(formsetPath, error, 0), nullptr) << fw::WideToUtf8(error);
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(L"Plain.tvfs"));
  const std::wstring path = tree_.Path("cases/plain.qtv");
  tree_.MakeDir("cases");
  ASSERT_TRUE(doc.OnSaveDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  doc.OnCloseDocument();
  CDravelinDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(path)) << fw::WideToUtf8(opened.m_strLastError);
  // The case's own copy is read while the case is still open, and before the errors are counted.
  EXPECT_NE(documents_.Globals().Formsets().Qry_FormsetMaster(opened, true), nullptr);
  opened.OnCloseDocument();
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
}

}  // namespace
}  // namespace app_program_formsets_test
