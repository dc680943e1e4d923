// New cases: the empty case of the case wizard, a case assembled from fixture formsets in a
// temporary Forms folder, the request's entries and the printer set-up a case takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "foundation/GlobalUtil.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SettingKeysFormsets.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/ShapeClasses.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"
#include "support/SceneByCaption.h"
#include "support/NewFileOnDisk.h"

namespace document_new_case_test {
namespace {

// Groups.tvfs and other fixture files are written more than once under the same path, so creation
// has to succeed over an existing file.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// The document property that holds the printer set-up string; fixtures store it in a formset and
// the tests read it back from the case.
constexpr std::uint16_t kPropPrintSettings = 27;

// A scene of a fixture file: its name, type, form group and the group's counts.
struct SceneDef {
  // Only the name is required, so a braced list can stop early: {L"Sketch", 2} is a type 2 scene
  // without group, counts or layer, and {L"Driver", kKindForm, L"Driver", 0, 1} has minimum 0 and
  // default 1.
  SceneDef(std::wstring sceneName, int sceneType = kDrawing::kKindForm,
           std::wstring groupName = L"", int min = 0, int byDefault = 0, bool shown = false,
           std::wstring layerName = L"")
      : name(std::move(sceneName)),
        type(sceneType),
        group(std::move(groupName)),
        occursMin(min),
        occursDefault(byDefault),
        showInManager(shown),
        layer(std::move(layerName)) {}

  std::wstring name;
  // Besides kKindForm the tests pass 2 and 3; both count as diagram scenes when a diagram workbook
  // is merged in.
  int type;
  std::wstring group;
  int occursMin;
  int occursDefault;
  bool showInManager;
  std::wstring layer;  // a layer to recognise the scene's content by
};

// The group's name and counts are written onto the scene itself, because a formset has no separate
// record of its groups here. The caller owns the scene until a workbook takes it.
std::unique_ptr<kDrawing> MakeScene(const SceneDef& def) {
  auto scene = test::MakeScene(def.name, def.type);
  scene->SetProperty(kDrawing::kPropFormGroupName, def.group);
  // A zero count is left unset, so those fixtures cover a scene without the property rather than
  // one with a stored 0.
  if (def.occursMin != 0) scene->SetPropertyInt(kWrkBk::kPropFormOccursMin, def.occursMin);
  if (def.occursDefault != 0) {
    scene->SetPropertyInt(kWrkBk::kPropFormOccursDef, def.occursDefault);
  }
  if (def.showInManager) {
    scene->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager, true);
  }
  // The layer is only a marker: when one scene's content replaces another's under the same name,
  // the layer shows which content is there.
  if (!def.layer.empty()) scene->AddLayer(def.layer);
  return scene;
}

// Writes a compound file holding the document.
void WriteDocument(const std::wstring& path, CDravelinDoc& doc) {
  // ASSERT macros return from the enclosing function and so need it to be void. A failure here
  // ends this helper, not the test that called it.
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << fw::WideToUtf8(error);
  // The storage is released when the function returns, so the exclusive handle is closed before
  // the code under test opens the file.
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

// Writes a compound file holding a document of the scenes.
void WriteDocument(const std::wstring& path, const std::vector<SceneDef>& scenes,
                   const std::wstring& masterFile, const std::wstring& printSettings = L"") {
  // The document lives just long enough to be written; tests meet its content again only through
  // the file.
  CDravelinDoc doc;
  for (const SceneDef& def : scenes) doc.GetWorkbook()->AppendScene(MakeScene(def));
  doc.SetProperty(docprop::kFsMasterFile, masterFile);
  doc.SetProperty(kPropPrintSettings, printSettings);
  WriteDocument(path, doc);
}

// The scenes' captions in workbook order: once the model hooks are installed a case names its
// scenes by GUIDs and keeps the names the user knows as captions.
std::vector<std::wstring> SceneNames(const kWrkBk* workbook) {
  // A missing workbook gives an empty list, so a comparison with expected names fails instead of
  // crashing the test program.
  std::vector<std::wstring> captions;
  if (workbook == nullptr) return captions;
  // Ids that lead to no scene are passed over, so the result can be shorter than the id list.
  for (const std::int32_t id : workbook->Qry_SceneIds())
    if (const kDrawing* scene = workbook->FindSceneById(id))
      captions.push_back(scene->Qry_Caption());
  return captions;
}

// Both halves are needed: the document must hold a pending storage and that storage must have its
// file on disk. Without a storage the answer comes before the pointer is dereferenced.
bool PendingFileExists(const CDravelinDoc& doc) {
  if (doc.PendingStorage() == nullptr) return false;
  return test::NewFileOnDisk(fw::ToPosixPath(CDravelinDoc::StorageName(*doc.PendingStorage())));
}

// GoogleTest builds a new fixture object for each test, so the folder tree and the environment
// members start fresh. The formset services are attached after construction and detached before
// the members are destroyed.
class NewCaseTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormsetServices(environment_.Globals()); }
  void TearDown() override { environment_.Globals().SetFormsetServices(nullptr); }

  // Puts a formset into the temporary Forms folder, with its own file name as the master file
  // property. The returned full path lets a test build request entries of the form path|group.
  std::wstring Install(const std::wstring& fileName, const std::vector<SceneDef>& scenes,
                       const std::wstring& printSettings = L"") {
    const std::wstring path = tree_.Path("Forms/") + fileName;
    WriteDocument(path, scenes, fileName, printSettings);
    // The next query lists the Forms folder again.
    environment_.Globals().Formsets().ClearFormsets();
    return path;
  }

  // Must be declared before environment_, which is initialised from it; destruction runs in
  // reverse, so the tree outlives the environment.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

// Vehicle qualifies by its minimum of 1 and Driver by its default of 1. Witness has both counts 0
// and is only shown in the manager, which does not count while other groups must occur.
TEST_F(NewCaseTest, ACaseFromAFormsetIsTypedNamedRecordedAndPendingButNotModified) {
  Install(L"Crash.tvfs", {{L"Vehicle", kDrawing::kKindForm, L"Vehicle", 1, 0},
                          {L"Witness", kDrawing::kKindForm, L"Witness", 0, 0, true},
                          {L"Driver", kDrawing::kKindForm, L"Driver", 0, 1}});
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(L"Crash.tvfs"));

  EXPECT_EQ(doc.GetPropertyInt(docprop::kDocType), CDravelinDoc::kTypeCase);
  EXPECT_EQ(doc.GetProperty(docprop::kFsMasterFile), L"Crash.tvfs");
  // The size is asserted first because the entry is then taken by index.
  ASSERT_EQ(doc.History().size(), 1u);
  const CEditHistoryEntry& created = doc.History()[0];
  EXPECT_EQ(created.action, CEditHistoryEntry::kCreated);
  EXPECT_EQ(created.first, L"");
  EXPECT_EQ(created.second, GlobalUtil::GetUserNameStr());
  EXPECT_EQ(created.third, GlobalUtil::GetComputerNameStr());
  EXPECT_TRUE(doc.m_bEditHistoryDirty);
  EXPECT_TRUE(PendingFileExists(doc));
  EXPECT_FALSE(doc.IsModified());
  // Groups that must or by default occur; the optional one waits for the user.
  EXPECT_EQ(SceneNames(doc.Workbook()), (std::vector<std::wstring>{L"Vehicle", L"Driver"}));
}

// The form pages of the new case are refreshed: the page whose "Form Rows" layer holds shapes
// counts its row helpers (none yet).
TEST_F(NewCaseTest, TheFormPagesOfANewCaseAreRefreshed) {
  // With the hooks in place scenes are named by GUIDs, which is why the page is looked up by its
  // caption further down.
  CDravelinDoc::InstallModelHooks();
  CDravelinDoc formset;
  std::unique_ptr<kDrawing> page = MakeScene({L"Vehicle", kDrawing::kKindForm, L"Vehicle", 1, 0});
  // The page is built by hand because a SceneDef can name a layer but not put a shape on it, and
  // an empty layer would not trigger the count.
  page->AddLayer(L"Form Rows")->AddShape(std::make_unique<kCfWrap>(SPoint{0, 0}, 100, 40), 0);
  formset.GetWorkbook()->AppendScene(std::move(page));
  formset.SetProperty(docprop::kFsMasterFile, L"Rows.tvfs");
  WriteDocument(tree_.Path("Forms/") + L"Rows.tvfs", formset);
  // This formset bypasses Install, so the cached formset list has to be cleared here for the new
  // file to be found.
  environment_.Globals().Formsets().ClearFormsets();

  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(L"Rows.tvfs"));
  const kDrawing* vehicle = test::SceneByCaption(*doc.Workbook(), L"Vehicle");
  ASSERT_NE(vehicle, nullptr);
  // The count must have been written as the text 0; an empty string would fail.
  EXPECT_EQ(vehicle->Qry_Property(1017), L"0");
}

// Which groups of the formset start the case: those that must or by default occur, else those
// the form manager shows, else none, and the case fails.
TEST_F(NewCaseTest, TheFormsetsGroupsChooseTheFirstForms) {
  struct Case {
    const char* label;
    std::vector<SceneDef> scenes;
    bool made;
    std::vector<std::wstring> names;
  };
  // In the first case Alpha qualifies by minimum 2 and Gamma by default 3, yet each gives one
  // scene: the counts select a group here and do not multiply it. Beta is shown in the manager but
  // is left out. In the second case no group has a count, so the shown Beta is used. In the third
  // nothing qualifies and the call returns false.
  const std::vector<Case> cases = {
      {"minimum and default counts",
       {{L"A", kDrawing::kKindForm, L"Alpha", 2, 0, true},
        {L"B", kDrawing::kKindForm, L"Beta", 0, 0, true},
        {L"C", kDrawing::kKindForm, L"Gamma", 0, 3}},
       true,
       {L"A", L"C"}},
      {"shown in the manager when no group must occur",
       {{L"A", kDrawing::kKindForm, L"Alpha"}, {L"B", kDrawing::kKindForm, L"Beta", 0, 0, true}},
       true,
       {L"B"}},
      {"no group to start with",
       {{L"A", kDrawing::kKindForm, L"Alpha"}, {L"B", kDrawing::kKindForm, L"Beta"}},
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The same file is rewritten in each round; Install drops the cached list, so the groups of
    // the round before cannot be picked up.
    Install(L"Groups.tvfs", c.scenes);
    CDravelinDoc doc;
    EXPECT_EQ(doc.InitDravelinDocWithFormset(L"Groups.tvfs"), c.made);
    // A case that could not be made must leave neither a pending storage nor a history entry
    // behind. Its workbook is not looked at.
    if (!c.made) {
      EXPECT_EQ(doc.PendingStorage(), nullptr);
      EXPECT_TRUE(doc.History().empty());
      continue;
    }
    EXPECT_EQ(SceneNames(doc.Workbook()), c.names);
  }
}

// The default formset named so in any letter case starts an empty diagram from the workbook
// formset; a formset of another name starts from its own forms.
TEST_F(NewCaseTest, TheBasicDiagramFormsetInAnyCaseStartsTheWorkbookFormset) {
  // The setting names the file that stands in for the basic diagram, so a file of exactly this
  // name is installed next.
  ASSERT_TRUE(setting::kWorkbookFormset.Set(L"Workbook.tvfs"));
  Install(L"Workbook.tvfs", {{L"Sketch", 2}});
  struct Case {
    std::wstring name;
    std::vector<std::wstring> names;
  };
  // The last name is one letter longer than the default formset's, which shows that the whole name
  // is compared and not just its beginning.
  const std::vector<Case> cases = {
      {L"Basic Diagram.tvfs", {L"Sketch"}},
      {L"BASIC DIAGRAM.tvfs", {L"Sketch"}},
      {L"basic Diagram.tvfs", {L"Sketch"}},
      {L"Basic Diagrams.tvfs", {L"Own form"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.name));
    // A file with a form that must occur exists under each name, so getting Sketch proves that the
    // workbook formset was preferred over a usable file.
    const std::wstring path = Install(c.name, {{L"Own form", kDrawing::kKindForm, L"Own", 1}});
    CDravelinDoc doc;
    ASSERT_TRUE(doc.InitDravelinDocWithFormset(c.name));
    EXPECT_EQ(SceneNames(doc.Workbook()), c.names);
    // Where file names are case sensitive the spellings would pile up as separate files, so each
    // round removes its own before the next.
    std::filesystem::remove(fw::ToPosixPath(path));
  }
}

// The request differs from A.tvfs only in letter case and still finds no match, so the last file
// listed is used. The case records B.tvfs, the formset really taken, not the name asked for.
TEST_F(NewCaseTest, ANameNoFormsetHasTakesTheLastFormsetListed) {
  Install(L"A.tvfs", {{L"First", kDrawing::kKindForm, L"First", 1}});
  Install(L"B.tvfs", {{L"Last", kDrawing::kKindForm, L"Last", 1}});
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(L"a.tvfs"));
  EXPECT_EQ(SceneNames(doc.Workbook()), (std::vector<std::wstring>{L"Last"}));
  EXPECT_EQ(doc.GetProperty(docprop::kFsMasterFile), L"B.tvfs");
}

// Nothing is installed, so the fallback to the last formset listed has nothing to take either.
TEST_F(NewCaseTest, WithoutAnyFormsetTheCaseFails) {
  CDravelinDoc doc;
  EXPECT_FALSE(doc.InitDravelinDocWithFormset(L"Crash.tvfs"));
  EXPECT_EQ(doc.PendingStorage(), nullptr);
}

// An entry's form name picks the scenes of its group; without one the group of the first form
// that has one; a file without groups gives all its scenes.
TEST_F(NewCaseTest, AnEntrysFormNameChoosesTheScenesOfTheFile) {
  // The fixture mixes a type 2 scene, a form without a group and two spellings of one group, with
  // B1 between A1 and A2 so that the selection is not one unbroken run.
  const std::wstring grouped = Install(L"Grouped.tvfs", {{L"Overview", 2},
                                                         {L"Loose", kDrawing::kKindForm},
                                                         {L"A1", kDrawing::kKindForm, L"Alpha"},
                                                         {L"B1", kDrawing::kKindForm, L"Beta"},
                                                         {L"A2", kDrawing::kKindForm, L"alpha"}});
  const std::wstring plain =
      Install(L"Plain.tvfs", {{L"Page", kDrawing::kKindForm}, {L"Sketch", 2}});
  struct Case {
    std::wstring entry;
    std::vector<std::wstring> names;
  };
  // ALPHA matches both Alpha and alpha, in file order. Without a form name Overview and Loose are
  // passed over, and A1 is the first form with a group, so its group Alpha is taken. Plain.tvfs
  // has no groups and gives its type 2 scene as well.
  const std::vector<Case> cases = {
      {grouped + L"|Beta", {L"B1"}},
      {grouped + L"|ALPHA", {L"A1", L"A2"}},
      {grouped, {L"A1", L"A2"}},
      {plain, {L"Page", L"Sketch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.entry));
    CDravelinDoc doc;
    std::wstring fileName;
    std::wstring printSettings;
    // The workbook is returned to the caller, while the file name and printer settings come back
    // through the two string arguments.
    std::unique_ptr<kWrkBk> workbook =
        doc.BuildWorkbookFromRequest({L"NewCase", {c.entry}}, fileName, printSettings);
    ASSERT_NE(workbook, nullptr);
    EXPECT_EQ(SceneNames(workbook.get()), c.names);
  }
}

TEST_F(NewCaseTest, EachEntryNumbersItsScenesAndTheFirstNamesTheFormset) {
  const std::wstring path = Install(L"Crash.tvfs",
                                    {{L"A1", kDrawing::kKindForm, L"Alpha"},
                                     {L"A2", kDrawing::kKindForm, L"Alpha"},
                                     {L"D1", kDrawing::kKindForm, L"Diagram Page"}},
                                    L"P|2|9|7|a|b|c|d");
  CDravelinDoc doc;
  std::wstring fileName;
  std::wstring printSettings;
  // Alpha has two scenes and is requested twice, and the diagram page adds one: 2 + 2 + 1 = 5
  // scenes, at positions 0 and 1, 2 and 3, and 4.
  std::unique_ptr<kWrkBk> workbook = doc.BuildWorkbookFromRequest(
      {L"NewCase", {path + L"|Alpha", path + L"|Alpha", path + L"|diagram page"}}, fileName,
      printSettings);
  ASSERT_NE(workbook, nullptr);
  EXPECT_EQ(fileName, L"Crash.tvfs");
  EXPECT_EQ(printSettings, L"P|2|9|7|a|b|c|d");
  const std::vector<kDrawing*> scenes = {workbook->Qry_SceneAt(0), workbook->Qry_SceneAt(1),
                                         workbook->Qry_SceneAt(2), workbook->Qry_SceneAt(3),
                                         workbook->Qry_SceneAt(4)};
  // The pointers are checked before the comparisons below dereference them.
  for (const kDrawing* scene : scenes) ASSERT_NE(scene, nullptr);
  const auto number = [](const kDrawing* scene) {
    return scene->Qry_Property(kDrawing::kPropFormGroupId);
  };
  // One number per entry, shared by the scenes of the entry.
  EXPECT_EQ(number(scenes[0]), number(scenes[1]));
  // Scenes 0, 2 and 4 stand for the three entries; comparing each pair shows that even the two
  // entries for the same group get different numbers.
  EXPECT_EQ(number(scenes[2]), number(scenes[3]));
  EXPECT_NE(number(scenes[0]), number(scenes[2]));
  EXPECT_NE(number(scenes[2]), number(scenes[4]));
  EXPECT_NE(number(scenes[0]), number(scenes[4]));
  EXPECT_EQ(scenes[2]->Qry_Property(kDrawing::kPropFormGroupName), L"Alpha");
  // The second entry's copies were renamed; they keep the name they have in the formset.
  EXPECT_NE(scenes[2]->GetName(), L"A1");
  // Expecting exactly A1 ties the renamed copy to its source scene, since the new name itself is
  // only known to differ.
  EXPECT_EQ(scenes[2]->Qry_Property(kWrkBk::kPropNameInFormset), L"A1");
  // A diagram page sorts last.
  EXPECT_EQ(scenes[4]->Qry_Property(kWrkBk::kPropFormOrderPrio), L"9999");
  // The group name takes the spelling of the entry, not the Diagram Page of the file.
  EXPECT_EQ(scenes[4]->Qry_Property(kDrawing::kPropFormGroupName), L"diagram page");
  EXPECT_EQ(scenes[0]->Qry_Property(kWrkBk::kPropFormOrderPrio), L"");
}

TEST_F(NewCaseTest, EntriesThatDoNotParseOrLoadAreSkipped) {
  const std::wstring path = Install(L"Crash.tvfs", {{L"A1", kDrawing::kKindForm, L"Alpha"}});
  // Plain text instead of a compound file, so the file exists but cannot be loaded.
  tree_.WriteFile("Forms/Broken.tvfs", "not a document");
  // One document serves all the requests; each workbook built belongs to its own round and is
  // destroyed at the end of it.
  CDravelinDoc doc;
  struct Case {
    const char* label;
    std::vector<std::wstring> entries;
    bool made;
    std::wstring fileName;
  };
  // Only the first entry can set the file name, and it does so before the file is loaded. A
  // missing first file therefore still reports Missing.tvfs although the scenes come from the
  // second entry. A first entry without a folder is dropped before that point, and the name stays
  // empty even though the second entry succeeds.
  const std::vector<Case> cases = {
      {"no folder in the path", {L"Crash.tvfs|Alpha", path + L"|Alpha"}, true, L""},
      {"a missing file", {tree_.Path("Forms/Missing.tvfs"), path}, true, L"Missing.tvfs"},
      {"a damaged file", {tree_.Path("Forms/Broken.tvfs")}, false, L"Broken.tvfs"},
      {"a group the file lacks", {path + L"|Beta"}, false, L"Crash.tvfs"},
      {"no entries", {}, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::wstring fileName;
    std::wstring printSettings;
    std::unique_ptr<kWrkBk> workbook =
        doc.BuildWorkbookFromRequest({L"NewCase", c.entries}, fileName, printSettings);
    EXPECT_EQ(workbook != nullptr, c.made);
    if (workbook) {
      EXPECT_EQ(SceneNames(workbook.get()), (std::vector<std::wstring>{L"A1"}));
    }
    EXPECT_EQ(fileName, c.fileName);
  }
}

// A diagram workbook's first diagram takes the place of the case's last diagram scene, which
// keeps its name and form group.
TEST_F(NewCaseTest, ADiagramWorkbookReplacesTheLastDiagramScene) {
  // Notes follows Detail, so the last diagram scene is not the last scene of the workbook. Site
  // and Detail carry the same layer, so a replacement of the wrong one would show.
  const std::wstring formset =
      Install(L"Crash.tvfs", {{L"Page", kDrawing::kKindForm, L"Scene"},
                              {L"Site", 2, L"Scene", 0, 0, false, L"Formset layer"},
                              {L"Detail", 3, L"Scene", 0, 0, false, L"Formset layer"},
                              {L"Notes", kDrawing::kKindForm, L"Scene"}});
  const std::wstring legacy = tree_.Path("old.kvd");
  // The old drawing has no form group of its own, so a group found on the replaced scene must come
  // from the formset.
  WriteDocument(legacy, {{L"Old drawing", 2, L"", 0, 0, false, L"Legacy layer"}}, L"");
  CDravelinDoc doc;
  std::wstring fileName;
  std::wstring printSettings;
  std::unique_ptr<kWrkBk> workbook = doc.BuildWorkbookFromRequest(
      {L"NewCase", {formset + L"|Scene", legacy}}, fileName, printSettings);
  ASSERT_NE(workbook, nullptr);
  // Names and order are unchanged by the replacement, so only the layers checked below can reveal
  // it.
  EXPECT_EQ(SceneNames(workbook.get()),
            (std::vector<std::wstring>{L"Page", L"Site", L"Detail", L"Notes"}));
  kDrawing* detail = workbook->FindSceneByName(L"Detail");
  kDrawing* site = workbook->FindSceneByName(L"Site");
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(site, nullptr);
  EXPECT_TRUE(detail->HasLayer(L"Legacy layer"));
  EXPECT_FALSE(detail->HasLayer(L"Formset layer"));
  EXPECT_EQ(detail->Qry_Property(kDrawing::kPropFormGroupName), L"Scene");
  EXPECT_EQ(detail->Qry_Property(kDrawing::kPropFormGroupId),
            site->Qry_Property(kDrawing::kPropFormGroupId));
  // Needed beside the comparison with Site, since two empty numbers would also be equal.
  EXPECT_FALSE(detail->Qry_Property(kDrawing::kPropFormGroupId).empty());
  EXPECT_TRUE(site->HasLayer(L"Formset layer"));
}

// A diagram workbook's street layer comes into the case with its corners joined.
TEST_F(NewCaseTest, AReplacedDiagramsStreetLayerHasItsCurbReturns) {
  RegisterShapeClasses();
  const std::wstring formset =
      Install(L"Crash.tvfs", {{L"Page", kDrawing::kKindForm, L"Scene"},
                              {L"Site", 2, L"Scene", 0, 0, false, L"Formset layer"}});
  CDravelinDoc legacy;
  auto scene = MakeScene({L"Old drawing", 2});
  const kScale& scale = scene->Qry_Scale();
  kLayer* layer = scene->AddLayer(std::wstring(L"Streets"));
  // A layer added under the name Streets must be a street layer; with any other class the checks
  // on streets and curb returns could not be made.
  ASSERT_NE(dynamic_cast<kStrtLayer*>(layer), nullptr);
  // This street runs along y = 3000 and the next along x = 3000, so they cross once at (3000,
  // 3000), halfway along both.
  layer->AddShape(
      std::make_unique<kStrt>(SPoint(0, 3000), SPoint(6000, 3000), scale, 2, 1000, false, 0), 0);
  layer->AddShape(
      std::make_unique<kStrt>(SPoint(3000, 0), SPoint(3000, 6000), scale, 2, 1000, false, 0), 0);
  legacy.GetWorkbook()->AppendScene(std::move(scene));
  const std::wstring path = tree_.Path("old.kvd");
  WriteDocument(path, legacy);
  CDravelinDoc doc;
  std::wstring fileName;
  std::wstring printSettings;
  std::unique_ptr<kWrkBk> workbook = doc.BuildWorkbookFromRequest(
      {L"NewCase", {formset + L"|Scene", path}}, fileName, printSettings);
  ASSERT_NE(workbook, nullptr);
  kDrawing* site = workbook->FindSceneByName(L"Site");
  ASSERT_NE(site, nullptr);
  // Site is the only diagram scene of the formset, so it is the one replaced. The cast gives null
  // both for a missing layer and for one of another class, and the assertion below catches either.
  const auto* streets = dynamic_cast<const kStrtLayer*>(site->FindLayerByName(L"Streets"));
  ASSERT_NE(streets, nullptr);
  EXPECT_EQ(streets->Qry_Streets().size(), 2u);
  // The test adds no curb returns itself: one crossing of two streets has four corners, hence
  // four.
  EXPECT_EQ(streets->Qry_CurbReturns().size(), 4u);
}

TEST_F(NewCaseTest, TheEmptyCaseHasOneDefaultDiagramAndAPendingFileWhenCompound) {
  {
    // The block destroys the first document before compound saving is switched off for the second.
    CDravelinDoc doc;
    ASSERT_TRUE(doc.NewEmptyCase());
    ASSERT_NE(doc.Workbook(), nullptr);
    EXPECT_EQ(doc.Workbook()->Scenes().GetCount(), 1u);
    EXPECT_EQ(doc.Workbook()->Qry_DiagramSceneCount(), 1);
    // Unlike a case made from a formset, the empty case does not get kTypeCase.
    EXPECT_EQ(doc.GetPropertyInt(docprop::kDocType), 0);
    EXPECT_TRUE(PendingFileExists(doc));
    ASSERT_EQ(doc.History().size(), 1u);
    EXPECT_EQ(doc.History()[0].action, CEditHistoryEntry::kCreated);
    EXPECT_TRUE(doc.m_bEditHistoryDirty);
    EXPECT_FALSE(doc.IsModified());
  }
  // With compound saving off the single diagram is still made, but the pending file and the
  // created entry both go.
  ASSERT_TRUE(setting::kSaveCompound.Set(0));
  CDravelinDoc doc;
  ASSERT_TRUE(doc.NewEmptyCase());
  EXPECT_EQ(doc.Workbook()->Scenes().GetCount(), 1u);
  EXPECT_EQ(doc.PendingStorage(), nullptr);
  EXPECT_TRUE(doc.History().empty());
}

TEST_F(NewCaseTest, CompoundSavingOffMakesACaseWithoutPendingFileOrHistory) {
  // Must be set before the case is made, since the pending file and the history entry are decided
  // during that call. The document type does not depend on it.
  ASSERT_TRUE(setting::kSaveCompound.Set(0));
  Install(L"Crash.tvfs", {{L"Vehicle", kDrawing::kKindForm, L"Vehicle", 1}});
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(L"Crash.tvfs"));
  EXPECT_EQ(doc.PendingStorage(), nullptr);
  EXPECT_TRUE(doc.History().empty());
  EXPECT_EQ(doc.GetPropertyInt(docprop::kDocType), CDravelinDoc::kTypeCase);
}

TEST_F(NewCaseTest, TheNewDocumentIsTheEmptyCaseUnlessEmbedded) {
  // The workbook formset is made available to both documents, so the absence of Sketch in the
  // first shows that it was not used, rather than not found.
  ASSERT_TRUE(setting::kWorkbookFormset.Set(L"Workbook.tvfs"));
  Install(L"Workbook.tvfs", {{L"Sketch", 2}});
  {
    CDravelinDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.Workbook()->Qry_DiagramSceneCount(), 1);
    EXPECT_EQ(test::SceneByCaption(*doc.Workbook(), L"Sketch"), nullptr);
    EXPECT_TRUE(PendingFileExists(doc));
  }
  // Embedded: the workbook formset, and nothing that needs a pending file.
  CDravelinDoc doc;
  // Must come before OnNewDocument, which chooses the starting content by it. Compound saving is
  // left as it was for the first document, so the lack of a pending file here comes from embedding
  // alone.
  doc.SetEmbedded(true);
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(SceneNames(doc.Workbook()), (std::vector<std::wstring>{L"Sketch"}));
  EXPECT_EQ(doc.GetPropertyInt(docprop::kDocType), CDravelinDoc::kTypeCase);
  EXPECT_EQ(doc.PendingStorage(), nullptr);
  EXPECT_TRUE(doc.History().empty());
  EXPECT_FALSE(doc.IsModified());
}

// Property 27 from the application's default set-up, the user's set-up for the formset and the
// formset's own: orientation and paper size come from the formset.
TEST_F(NewCaseTest, PrinterSettingsCombineTheUsersTheDefaultAndTheFormsets) {
  struct Case {
    const char* label;
    std::wstring fileName;
    std::wstring user;
    std::wstring standard;
    std::wstring formset;
    std::wstring expected;
  };
  // In the first case Q|1|1|1|e|f|g|h takes fields two and three from P|2|9|7|a|b|c|d and becomes
  // Q|2|9|1|e|f|g|h. Without formset settings those two fields are set to 1, so Q|2|5|3 turns into
  // Q|1|1|3. A user setting of three fields is ignored. Without a formset file the default is kept
  // whole, its 2|5 included.
  const std::vector<Case> cases = {
      {"user and formset", L"Crash.tvfs", L"Q|1|1|1|e|f|g|h", L"", L"P|2|9|7|a|b|c|d",
       L"Q|2|9|1|e|f|g|h"},
      {"formset alone loses its printer", L"Crash.tvfs", L"", L"", L"P|2|9|7|a|b|c|d", L""},
      {"default and formset", L"Crash.tvfs", L"", L"D|1|1|4|w|x|y|z", L"P|2|9|7|a|b|c|d",
       L"D|2|9|4|w|x|y|z"},
      {"user without formset settings", L"Crash.tvfs", L"Q|2|5|3|e|f|g|h", L"", L"",
       L"Q|1|1|3|e|f|g|h"},
      {"default without formset settings", L"Crash.tvfs", L"", L"D|2|5|4|w|x|y|z", L"",
       L"D|1|1|4|w|x|y|z"},
      {"an incomplete user setting counts as none", L"Crash.tvfs", L"Q|1|1", L"",
       L"P|2|9|7|a|b|c|d", L""},
      {"nothing at all", L"Crash.tvfs", L"", L"", L"", L""},
      {"no formset file: the default", L"", L"Q|1|1|1|e|f|g|h", L"D|2|5|4|w|x|y|z",
       L"P|2|9|7|a|b|c|d", L"D|2|5|4|w|x|y|z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The key is lower case while the cases pass Crash.tvfs, so the lookup must not depend on
    // letter case. An empty value is set too, which clears the setting of the round before.
    ASSERT_TRUE(setting::kFormsetPrintSetup.Set(L"crash.tvfs", c.user));
    environment_.Globals().standardPrintSetup = c.standard;
    CDravelinDoc doc;
    // No expected result contains this old value, so it must be replaced or removed in each case.
    doc.SetProperty(kPropPrintSettings, L"old|1|1|1|||||");
    doc.ApplyFormsetPrintSettings(c.fileName, c.formset);
    EXPECT_EQ(doc.GetProperty(kPropPrintSettings), c.expected);
    // An empty result means that the property is gone, not that it is stored as an empty string.
    EXPECT_EQ(doc.Properties().Find(kPropPrintSettings) != nullptr, !c.expected.empty());
  }
}

// Repeats the user and formset case of the table above through a whole case creation, with the
// formset's settings read from its file instead of passed in.
TEST_F(NewCaseTest, ACaseFromAFormsetTakesItsPrinterSettings) {
  ASSERT_TRUE(setting::kFormsetPrintSetup.Set(L"crash.tvfs", L"Q|1|1|1|e|f|g|h"));
  Install(L"Crash.tvfs", {{L"Vehicle", kDrawing::kKindForm, L"Vehicle", 1}}, L"P|2|9|7|a|b|c|d");
  CDravelinDoc doc;
  ASSERT_TRUE(doc.InitDravelinDocWithFormset(L"Crash.tvfs"));
  EXPECT_EQ(doc.GetProperty(kPropPrintSettings), L"Q|2|9|1|e|f|g|h");
}

}  // namespace
}  // namespace document_new_case_test
