// The formset's forms at work in a case: forms inserted after the form on screen in one group
// (through a frame that inserts as the main frame's 1818 does), and the formset's script folder,
// workbook stylesheet and script scenes, also for masters whose file name is hostile.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/Globals.h"
#include "support/LogFile.h"

namespace document_formset_work_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr unsigned kMsgInsertDrawing = 1818;
constexpr std::uint32_t kHidden = kWrkBk::kFlagNoNavigation;
constexpr std::uint32_t kGroupHead = kWrkBk::kFlagShowInManager;

// A frame that inserts the drawing of 1818 after the one with the id, as the main frame does.
class InsertingHost : public test::RecordingDocHost {
 public:
  // The base class records the message first, so a refused drawing still counts in frameMessages.
  // The drawing in lParam is owned from here on: it moves into the workbook or is destroyed on
  // return. The result is 0 either way, so the sender cannot tell a refusal from the return value.
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override {
    test::RecordingDocHost::SendToFirstViewFrame(doc, message, wParam, lParam);
    std::unique_ptr<kDrawing> drawing(reinterpret_cast<kDrawing*>(lParam));
    if (message == kMsgInsertDrawing && drawing && refuse == false)
      doc.GetWorkbook()->Scenes().AddAfter(std::move(drawing), static_cast<std::int32_t>(wParam));
    return 0;
  }
  bool refuse = false;
};

// Zero flags and an empty group name leave the properties unset, which the tests rely on: a group
// head without a name differs from one with an empty name written to it. The first word holds the
// general shape flags, the second the drawing's own.
std::unique_ptr<kDrawing> Form(const std::wstring& name, std::uint32_t word1 = 0,
                               std::uint32_t word2 = 0, const std::wstring& group = L"") {
  auto form = test::MakeScene(name, kDrawing::kKindForm);
  if (word1 != 0) form->SetFlag(kShape::kFlagWordMain, word1, true);
  if (word2 != 0) form->SetFlag(kDrawing::kFlagWordDrawing, word2, true);
  if (!group.empty()) form->SetProperty(kDrawing::kPropFormGroupName, group);
  return form;
}

class FormsetWorkTest : public ::testing::Test {
 protected:
  // The order matters: hooks, strings and services are in place before WriteFormset stores a
  // document, and the formset file exists before a test adds forms from it.
  void SetUp() override {
    CDravelinDoc::InstallModelHooks();
    test::InstallDocumentStrings({{6796, L"Form %1 could not be loaded from formset %2"}});
    InstallFormsetServices(Globals());
    CDravelinDocHost::Set(&host_);
    host_.firstViewFrame = true;
    WriteFormset(L"Basic Diagram.tvfs");
    doc_ = CaseOf(L"Basic Diagram.tvfs");
  }
  // Both were set as shared state. The host is a member of the fixture, so its address must be
  // withdrawn before the fixture is destroyed.
  void TearDown() override {
    CDravelinDocHost::Set(nullptr);
    Globals().SetFormsetServices(nullptr);
  }
  kGlobals& Globals() { return environment_.Globals(); }

  // One form for each situation the tests need: two plain forms, a group head with a group name, a
  // head without one, and a form that is hidden in the formset. The ASSERT macros leave just this
  // function, so a failed write shows later as forms that cannot be loaded.
  void WriteFormset(const std::wstring& fileName) {
    CDravelinDoc formset;
    formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    formset.SetProperty(docprop::kFsMasterFile, fileName);
    kWrkBk* workbook = formset.GetWorkbook();
    workbook->AppendScene(Form(L"A"));
    workbook->AppendScene(Form(L"B"));
    workbook->AppendScene(Form(L"Witness", 0, kGroupHead, L"Witnesses"));
    workbook->AppendScene(Form(L"Lone Head", 0, kGroupHead));
    workbook->AppendScene(Form(L"Hidden", kHidden));
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(tree_.Path("Forms/") + fileName, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(formset, *root, error));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  // The first form is in group "Incident" with number 4, the second in none, and the next free
  // group number is 9. In the expected lists a 4 therefore means the form joined the group on
  // screen, and a 9 means a new group was opened.
  static std::unique_ptr<CDravelinDoc> CaseOf(const std::wstring& master) {
    auto doc = std::make_unique<CDravelinDoc>();
    doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    doc->SetProperty(docprop::kFsMasterFile, master);
    auto first = Form(L"Incident");
    first->SetProperty(kDrawing::kPropFormGroupName, L"Incident");
    first->SetPropertyInt(kDrawing::kPropFormGroupId, 4);
    doc->GetWorkbook()->AppendScene(std::move(first));
    doc->GetWorkbook()->AppendScene(Form(L"Closing"));
    doc->GetWorkbook()->SetPropertyInt(kWrkBk::kPropNextFormGroup, 9);
    return doc;
  }
  // The name must exist in the workbook, as the result of the search is used without a check.
  std::int32_t IdOf(const std::wstring& name) {
    return doc_->GetWorkbook()->FindSceneByName(name)->Qry_Id();
  }
  // Each form in workbook order as "name in formset/group name/group number".
  std::vector<std::wstring> Forms() {
    std::vector<std::wstring> forms;
    for (kDrawing* form : doc_->GetWorkbook()->Qry_FormScenes()) {
      // Added forms carry the name they had in the formset. The case's own two forms have none, so
      // their own name is used.
      std::wstring name = form->Qry_Property(kWrkBk::kPropNameInFormset);
      if (name.empty()) name = form->GetName();
      // Unset properties leave empty parts: "Closing//" is a form without a group, and
      // "A/Incident/4" is one in group 4.
      forms.push_back(name + L"/" + form->Qry_Property(kDrawing::kPropFormGroupName) + L"/" +
                      form->Qry_Property(kDrawing::kPropFormGroupId));
    }
    return forms;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  InsertingHost host_;
  std::unique_ptr<CDravelinDoc> doc_;
};

// The list is split at commas and each name is trimmed. The first form that loads decides the
// group: a head opens a new one, any other form joins the group of the form on screen, and the
// forms after it follow. In "Witness,A" the head takes number 9 and A gets 9 too, although A alone
// would get 4. An empty name ends the list, so ",A" inserts nothing.
TEST_F(FormsetWorkTest, ListedFormsGoAfterTheFormOnScreenInOneGroup) {
  struct Case {
    const char* what;
    const wchar_t* list;
    std::vector<std::wstring> forms;
  };
  const std::vector<std::wstring> none = {L"Incident/Incident/4", L"Closing//"};
  const Case cases[] = {
      {"one name", L"A", {L"Incident/Incident/4", L"A/Incident/4", L"Closing//"}},
      {"a name twice",
       L"A,A",
       {L"Incident/Incident/4", L"A/Incident/4", L"A/Incident/4", L"Closing//"}},
      {"trimmed names in list order",
       L"  B , A\t",
       {L"Incident/Incident/4", L"B/Incident/4", L"A/Incident/4", L"Closing//"}},
      {"a doubled comma ends the list",
       L"A,,B",
       {L"Incident/Incident/4", L"A/Incident/4", L"Closing//"}},
      {"a leading comma inserts nothing", L",A", none},
      {"an empty list", L"", none},
      {"a group head opens a new group",
       L"Witness,A",
       {L"Incident/Incident/4", L"Witness/Witnesses/9", L"A/Witnesses/9", L"Closing//"}},
      {"a head without a group name gives its own",
       L"Lone Head",
       {L"Incident/Incident/4", L"Lone Head/Lone Head/9", L"Closing//"}},
      {"the group of the first form that loads",
       L"Nope,Witness",
       {L"Incident/Incident/4", L"Witness/Witnesses/9", L"Closing//"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from a new case, so the group counter is back at 9 and no forms of the row
    // before are left. The id is read afterwards from this new case.
    doc_ = CaseOf(L"Basic Diagram.tvfs");
    doc_->DravelinAddForms(c.list, IdOf(L"Incident"));
    EXPECT_EQ(Forms(), c.forms);
  }
}

TEST_F(FormsetWorkTest, AHiddenFormIsVisibleOnceAdded) {
  doc_->DravelinAddForms(L"Hidden", IdOf(L"Incident"));
  // Index 1 is the place directly after Incident, where the added form has to be.
  kDrawing* added = doc_->GetWorkbook()->Qry_FormScenes()[1];
  EXPECT_EQ(added->Qry_Property(kWrkBk::kPropNameInFormset), L"Hidden");
  EXPECT_EQ(added->Qry_Flag(kShape::kFlagWordMain, kHidden), 0u);
}

// A form that cannot be loaded is reported and skipped. The walk goes on, and B is still placed
// after A and before Closing.
TEST_F(FormsetWorkTest, AnUnknownNameShowsMessage6796AndTheOthersGoIn) {
  doc_->DravelinAddForms(L"A,Arrest,B", IdOf(L"Incident"));
  EXPECT_EQ(Forms(), (std::vector<std::wstring>{L"Incident/Incident/4", L"A/Incident/4",
                                                L"B/Incident/4", L"Closing//"}));
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].text,
            L"Form Arrest could not be loaded from formset Basic Diagram.tvfs");
  EXPECT_EQ(host_.messages[0].flags, 0x10u);
}

// Two separate reasons to stop: no scene has the id 999, and then no frame is there to insert the
// form. Neither sends a message to a frame nor shows one to the user.
TEST_F(FormsetWorkTest, NothingHappensWithoutReferenceDrawingOrFrame) {
  doc_->DravelinAddForms(L"A", 999);
  host_.firstViewFrame = false;
  doc_->DravelinAddForms(L"A", IdOf(L"Incident"));
  EXPECT_EQ(Forms(), (std::vector<std::wstring>{L"Incident/Incident/4", L"Closing//"}));
  EXPECT_TRUE(host_.frameMessages.empty());
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(FormsetWorkTest, AFormTheFrameRefusesEndsTheWalk) {
  host_.refuse = true;
  doc_->DravelinAddForms(L"A,B", IdOf(L"Incident"));
  // One message for two names: after A was not inserted there is no new form to place B behind,
  // and B is not sent.
  EXPECT_EQ(host_.frameMessages.size(), 1u);
  EXPECT_EQ(Forms(), (std::vector<std::wstring>{L"Incident/Incident/4", L"Closing//"}));
}

// ---- Script folder, stylesheet and script scenes ----

TEST_F(FormsetWorkTest, TheStylesheetAndScriptFolderAreNamedFromAPlainMasterFileName) {
  // The ending is cut for both names. The script folder also uses the name in lower case, while
  // the stylesheet keeps its capitals.
  EXPECT_EQ(doc_->Qry_WorkbookXslName(), L"WorkbookToBasic Diagram.xsl");
  EXPECT_EQ(doc_->Qry_ScriptFolder(), tree_.Path("Forms") + L"/basic diagram/Script");
  // A master whose FsMasterFile climbs out of the folder names neither.
  for (const wchar_t* hostile : {L"../../etc/x.tvfs", L"sub/dir.tvfs", L"..\\up.tvfs"}) {
    SCOPED_TRACE(fw::WideToUtf8(hostile));
    auto master = std::make_unique<CDravelinDoc>();
    // As a formset the document supplies the master name from its own property. A name with a
    // slash of either kind gives two empty strings, so no path is built from it.
    master->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    master->SetProperty(docprop::kFsMasterFile, hostile);
    EXPECT_EQ(master->Qry_WorkbookXslName(), L"");
    EXPECT_EQ(master->Qry_ScriptFolder(), L"");
  }
}

// Asking marks the case as prepared even when no script folder is found, and gives it an identity
// if it has none.
TEST_F(FormsetWorkTest, ACaseLooksForItsScriptFolderOnceAndGetsAnIdentity) {
  EXPECT_EQ(doc_->GetProperty(docprop::kDocDravelinId), L"");
  EXPECT_FALSE(doc_->EnsureScriptReady());
  EXPECT_NE(doc_->m_dwFlags & CDravelinDoc::kFlagScriptPrepared, 0u);
  const std::wstring identity = doc_->GetProperty(docprop::kDocDravelinId);
  // The length of a GUID written with hyphens and without braces.
  EXPECT_EQ(identity.size(), 36u);
  // A folder made later is not looked at: the case asked once.
  std::filesystem::create_directories(fw::ToPosixPath(doc_->Qry_ScriptFolder()));
  // Starts after the first call, so the empty log speaks for the second one alone: it returns
  // early and reports nothing.
  const test::LogCapture log;
  EXPECT_FALSE(doc_->EnsureScriptReady());
  EXPECT_TRUE(log.Empty());
  // The second call keeps the identity and does not generate another.
  EXPECT_EQ(doc_->GetProperty(docprop::kDocDravelinId), identity);
}

TEST_F(FormsetWorkTest, AFormsetNeverPreparesAScript) {
  CDravelinDoc formset;
  formset.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  formset.SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
  // The folder is there, so the refusal below comes from the document type and not from a missing
  // folder. The flag and the identity stay untouched as well.
  std::filesystem::create_directories(fw::ToPosixPath(formset.Qry_ScriptFolder()));
  EXPECT_FALSE(formset.EnsureScriptReady());
  EXPECT_EQ(formset.m_dwFlags & CDravelinDoc::kFlagScriptPrepared, 0u);
  EXPECT_EQ(formset.GetProperty(docprop::kDocDravelinId), L"");
}

// The case's own forms count as "entry" and the form scenes of attachments as "meta", with the
// kind compared without case. An empty kind gives both, entries first, and an unknown one gives
// nothing. The Image and File scenes are not forms and appear in no list.
TEST_F(FormsetWorkTest, ScriptScenesByKind) {
  auto image = std::make_unique<kWrkBk>();
  image->SetProperty(kWrkBk::kPropGuid, L"IMG-1");
  image->SetProperty(kWrkBk::kPropName, L"Front door");
  image->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindImage);
  image->AppendScene(test::MakeScene(L"Image", 10));
  image->AppendScene(test::MakeScene(L"Image Metadata", kDrawing::kKindForm));
  ASSERT_TRUE(doc_->Attachments().InsertAt(std::move(image), 0));
  auto file = std::make_unique<kWrkBk>();
  // This attachment has no form scene, so it must add nothing to the "meta" list.
  file->SetProperty(kWrkBk::kPropGuid, L"FILE-1");
  file->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindFile);
  file->AppendScene(test::MakeScene(L"File", 11));
  ASSERT_TRUE(doc_->Attachments().InsertAt(std::move(file), 1));

  struct Case {
    const wchar_t* kind;
    std::vector<std::wstring> scenes;
  };
  const Case cases[] = {
      {L"ENTRY", {L"Incident", L"Closing"}},
      {L"meta", {L"Image Metadata"}},
      {L"", {L"Incident", L"Closing", L"Image Metadata"}},
      {L"forms", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.kind));
    std::vector<std::shared_ptr<kParentResources>> records;
    doc_->Qry_ScriptScenes(c.kind, records);
    std::vector<std::wstring> scenes;
    for (const auto& record : records) {
      // The cast brings both pointers to the same base type before their addresses are compared.
      EXPECT_EQ(static_cast<kCaseDocument*>(record->document), doc_.get());
      scenes.push_back(record->drawing->GetName());
    }
    EXPECT_EQ(scenes, c.scenes);
  }
  const kDrawing* metadata = doc_->Attachments().At(0)->FindSceneByName(L"Image Metadata");
  // The metadata form was created without these properties. After the queries it carries the GUID
  // and the name of its attachment, so a script can tell which one it belongs to.
  EXPECT_EQ(metadata->Qry_Property(kWrkBk::kPropGuid), L"IMG-1");
  EXPECT_EQ(metadata->Qry_Property(kWrkBk::kPropNameInFormset), L"Image Metadata");
  EXPECT_EQ(metadata->Qry_Property(9), L"Front door");
}

}  // namespace
}  // namespace document_formset_work_test
