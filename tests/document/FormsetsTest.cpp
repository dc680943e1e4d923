// The globals' formsets over fixture formsets in a temporary Forms folder, and the document
// loaders with every file kind they tell apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocLoaders.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "foundation/Log.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/KVSettings.h"
#include "support/LogFile.h"

namespace document_formsets_test {
namespace {

// Builds small formset and case documents in memory, stores them as compound files in a temporary
// tree, and checks what the globals' formset services and the free loader functions return for
// them. MakeFormset and CaseOf make the documents, WriteCompound puts them on disk, and a query
// then reads them back through the kFormsets object that SetUp installs. The globals' formsFolder
// decides where formsets are looked for, so a test that moves it has to set it before the query or
// store that depends on it. The lists of installed and embedded formsets live in the same
// kFormsets object for the length of a test, so the order of queries matters.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

// A formset document: a "Formset Master" scene and the forms, property 1 its file name.
std::unique_ptr<CDravelinDoc> MakeFormset(const std::wstring& fileName,
                                          const std::vector<std::wstring>& forms,
                                          const std::wstring& customSettings = L"") {
  auto doc = std::make_unique<CDravelinDoc>();
  // The master scene goes in first, ahead of the forms, so a formset made from three forms holds
  // four scenes. Tests that compare scene names or counts rely on this.
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
  for (const std::wstring& form : forms) {
    doc->GetWorkbook()->AppendScene(test::MakeScene(form, kDrawing::kKindForm));
  }
  doc->SetProperty(docprop::kFsMasterFile, fileName);
  doc->SetProperty(docprop::kFsCustSettings, customSettings);
  return doc;
}

// Writes the document as a compound file with its "Contents".
void WriteCompound(CDravelinDoc& doc, const std::wstring& path) {
  // The ASSERT macros need a function that returns void, and a failure ends this helper alone; the
  // calling test runs on. The document is passed as non-const because storing can change its
  // properties, as the lasso views test shows.
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << fw::WideToUtf8(error);
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

class FormsetsTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormsetServices(environment_.Globals()); }
  // Runs before the fixture's members are destroyed, so the globals are still there when the
  // services are taken out of them.
  void TearDown() override { environment_.Globals().SetFormsetServices(nullptr); }

  // Gives the tests the concrete class behind the globals' interface. The cast is to a reference,
  // so another implementation in the globals would throw std::bad_cast rather than give null.
  kFormsets& Formsets() { return dynamic_cast<kFormsets&>(environment_.Globals().Formsets()); }
  void Install(const std::wstring& fileName, const std::vector<std::wstring>& forms,
               const std::wstring& customSettings = L"") {
    // The same string becomes the name on disk and the master file property, so a lookup by either
    // one leads to the same formset.
    auto formset = MakeFormset(fileName, forms, customSettings);
    WriteCompound(*formset, tree_.Path("Forms/") + fileName);
  }
  // A case whose formset master is the named file.
  static std::unique_ptr<CDravelinDoc> CaseOf(const std::wstring& master) {
    // Unlike the result of MakeFormset, this document has no "Formset Master" scene. It just names
    // its master by file, and an empty name stands for a case without a formset.
    auto doc = std::make_unique<CDravelinDoc>();
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", kDrawing::kKindForm));
    doc->SetProperty(docprop::kFsMasterFile, master);
    return doc;
  }

  test::TempTree tree_;
  // Built from tree_, so it must be declared after it; members are destroyed in reverse order,
  // which keeps the folder in place until the environment is gone.
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(FormsetsTest, InstalledFormsetsAreCountedFromTheFormsFolder) {
  Install(L"Arson.tvfs", {L"Origin"});
  Install(L"Crash.TVFS", {L"Vehicles"});
  tree_.WriteFile("Forms/notes.txt", "not a formset");
  // Has the right extension but does not read as a document, so it must be left out of the count
  // without spoiling it. With notes.txt left out too, 2 of the 4 files remain, and Crash.TVFS
  // shows that the extension's case does not matter.
  tree_.WriteFile("Forms/Broken.tvfs", "not a document");
  EXPECT_EQ(Formsets().Qry_FormsetCount(), 2);
  ASSERT_EQ(Formsets().Installed().size(), 2u);
  EXPECT_EQ(Formsets().Installed()[0]->GetProperty(docprop::kFsMasterFile), L"Arson.tvfs");
}

TEST_F(FormsetsTest, AMissingFormsFolderCountsNoneAndIsLookedForAgain) {
  environment_.Globals().formsFolder = tree_.Path("NoForms");
  EXPECT_EQ(Formsets().Qry_FormsetCount(), 0);
  std::filesystem::create_directories(tree_.Root() / "NoForms");
  auto formset = MakeFormset(L"Late.tvfs", {L"Page"});
  WriteCompound(*formset, tree_.Path("NoForms/Late.tvfs"));
  // The same object is asked again with no ClearFormsets in between, so the earlier 0 must not
  // have been remembered as the final answer.
  EXPECT_EQ(Formsets().Qry_FormsetCount(), 1);
}

TEST_F(FormsetsTest, MastersAreFoundIgnoringCaseInstalledBeforeKeptOnes) {
  Install(L"Arson.tvfs", {L"Installed form"});
  // The case keeps its own, older copy of the formset.
  const std::wstring casePath = tree_.Path("case.qtv");
  {
    auto doc = CaseOf(L"ARSON.tvfs");
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(casePath, kCreate, root), fw::kStgOk);
    std::wstring error;
    // The contents are stored while the property still says ARSON.tvfs. The change to kept.tvfs
    // further down serves the storing of the master and does not reach the contents already
    // written.
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(*doc, *root, error));
    auto kept = MakeFormset(L"Arson.tvfs", {L"Kept form"});
    WriteCompound(*kept, tree_.Path("kept.tvfs"));
    // Points the lookup at the tree's root, where kept.tvfs lies, so that the copy put into the
    // case is the one with "Kept form" and not the installed Arson.tvfs.
    environment_.Globals().formsFolder = tree_.Path("");
    doc->SetProperty(docprop::kFsMasterFile, L"kept.tvfs");
    ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(*doc, *root, error)) << fw::WideToUtf8(error);
    environment_.Globals().formsFolder = tree_.Path("Forms");
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  auto doc = CaseOf(L"ARSON.tvfs");
  std::wstring error;
  // Ties the document to its saved file, from which the reloads below read the kept master.
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(*doc, casePath, error));

  // With false, an installed formset wins over the copy in the case, and ARSON.tvfs matches
  // Arson.tvfs.
  const std::shared_ptr<CDravelinDoc> installed = Formsets().Qry_FormsetMaster(*doc, false);
  ASSERT_NE(installed, nullptr);
  EXPECT_TRUE(Formsets().IsInstalledFormset(*installed));
  EXPECT_NE(installed->Workbook()->FindSceneByName(L"Installed form"), nullptr);

  // Read from the case: each reload adds a copy; the name is the case's.
  const auto first = Formsets().Qry_FormsetMaster(*doc, true);
  const auto second = Formsets().Qry_FormsetMaster(*doc, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Two reloads give two entries, the newest last; the query that found the installed formset
  // added none.
  EXPECT_EQ(Formsets().Embedded().size(), 2u);
  EXPECT_EQ(Formsets().Embedded().back(), second);
  EXPECT_FALSE(Formsets().IsInstalledFormset(*second));
  EXPECT_NE(second->Workbook()->FindSceneByName(L"Kept form"), nullptr);
  EXPECT_EQ(second->GetProperty(docprop::kFsMasterFile), L"ARSON.tvfs");

  // A holder keeps its master when the lists are cleared.
  Formsets().ClearFormsets();
  EXPECT_NE(installed->Workbook()->FindSceneByName(L"Installed form"), nullptr);
}

TEST_F(FormsetsTest, AMasterKeptInACaseIsReadOnceAndAppliesNoSettings) {
  // A case made from a formset that is not installed: its master comes from the case.
  environment_.Globals().formsFolder = tree_.Path("");
  auto kept = MakeFormset(L"Other.tvfs", {L"Page"},
                          L"<custom><section name=\"Visual\"><setting name=\"StrokeWidth\">"
                          L"9 in</setting></section></custom>");
  // A number set here comes back as the text "4" when it is asked for through Qry_FormsetString
  // below.
  kept->SetPropertyInt(docprop::kFsVersion, 4);
  WriteCompound(*kept, tree_.Path("Other.tvfs"));
  const std::wstring casePath = tree_.Path("case.qtv");
  {
    auto doc = CaseOf(L"Other.tvfs");
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(casePath, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(*doc, *root, error));
    ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(*doc, *root, error)) << fw::WideToUtf8(error);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  // Takes away the file, so the copy inside the case is the one source left. The folder is then
  // set back and the lists cleared, so nothing read while storing can answer the query.
  std::filesystem::remove(tree_.Root() / "Other.tvfs");
  environment_.Globals().formsFolder = tree_.Path("Forms");
  Formsets().ClearFormsets();
  auto doc = CaseOf(L"Other.tvfs");
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(*doc, casePath, error));
  const auto first = Formsets().Qry_FormsetMaster(*doc, false);
  ASSERT_NE(first, nullptr);
  // With false, a copy read earlier is handed out again, so both pointers are equal and Embedded()
  // stays at one entry. Passing true would read a new copy each time.
  EXPECT_EQ(Formsets().Qry_FormsetMaster(*doc, false), first) << "found in the kept list";
  EXPECT_EQ(Formsets().Embedded().size(), 1u);
  EXPECT_EQ(Formsets().Qry_FormsetString(*doc, docprop::kFsVersion), L"4");

  // A formset that travelled in a case writes nothing into the profile.
  CKVSettings settings;
  // The master does hold a StrokeWidth of "9 in" in its Visual section; getting the fallback
  // "unset" back shows that it was not applied.
  settings.ApplyFormsetSettings(*doc, false);
  EXPECT_EQ(settings.GetString(L"Visual", L"StrokeWidth", L"unset"), L"unset");
}

TEST_F(FormsetsTest, AFormsetIsItsOwnMasterAndCasesWithoutOneHaveNone) {
  auto formset = MakeFormset(L"Own.tvfs", {L"Page"});
  // The document is owned by a unique_ptr here, so the returned shared_ptr must point at it
  // without owning it; a second owner would delete it twice. It therefore does not keep the
  // formset alive either.
  EXPECT_EQ(Formsets().Qry_FormsetMaster(*formset, false).get(), formset.get());
  auto orphan = CaseOf(L"");
  EXPECT_EQ(Formsets().Qry_FormsetMaster(*orphan, false), nullptr);
  auto unknown = CaseOf(L"Unknown.tvfs");
  EXPECT_EQ(Formsets().Qry_FormsetMaster(*unknown, false), nullptr);
  // The case itself carries Unknown.tvfs in this property. The empty answer shows that the string
  // is read from the master and not from the case.
  EXPECT_EQ(Formsets().Qry_FormsetString(*unknown, docprop::kFsMasterFile), L"");
}

TEST_F(FormsetsTest, SettingsFormsAndGroupsOfTheMaster) {
  Install(L"Arson.tvfs", {L"Origin", L"Witness", L"Victim"},
          L"<custom><setting name=\"Units\">metric</setting>"
          L"<group><setting name=\"Deep\">no</setting></group></custom>");
  {
    // Group names and the show-in-manager flag, written into the installed file.
    auto formset = MakeFormset(L"Arson.tvfs", {L"Origin", L"Witness", L"Victim"},
                               L"<custom><setting name=\"Units\">metric</setting>"
                               L"<group><setting name=\"Deep\">no</setting></group></custom>");
    kDrawing* witness = formset->Workbook()->FindSceneByName(L"Witness");
    witness->SetProperty(kDrawing::kPropFormGroupName, L"People");
    witness->SetFlag(kDrawing::kFlagWordDrawing, 0x2, true);
    formset->Workbook()->FindSceneByName(L"Victim")->SetProperty(kDrawing::kPropFormGroupName,
                                                                 L"PEOPLE");
    // Replaces the file that Install wrote above. No query has run yet, so the first read already
    // sees the groups and the flag.
    WriteCompound(*formset, tree_.Path("Forms/Arson.tvfs"));
  }
  auto doc = CaseOf(L"arson.tvfs");
  EXPECT_EQ(Formsets().Qry_FormsetSetting(*doc, L"Units"), L"metric");
  // Setting names are matched by exact case, unlike the master's file name, which is found here as
  // arson.tvfs.
  EXPECT_EQ(Formsets().Qry_FormsetSetting(*doc, L"units"), L"");
  EXPECT_EQ(Formsets().Qry_FormsetSetting(*doc, L"Deep"), L"") << "only directly under the root";

  const std::shared_ptr<kDrawing> form = Formsets().Qry_FormsetForm(*doc, L"Witness");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Qry_Property(kWrkBk::kPropNameInFormset), L"Witness");
  EXPECT_EQ(form->Qry_Property(kDrawing::kPropFormGroupName), L"People");
  const auto master = Formsets().Qry_FormsetMaster(*doc, false);
  // The caller gets a scene of its own, not the one inside the shared master, so changing it
  // leaves the master alone.
  EXPECT_NE(form.get(), master->Workbook()->FindSceneByName(L"Witness"));
  EXPECT_EQ(Formsets().Qry_FormsetForm(*doc, L"Nothing"), nullptr);

  const std::shared_ptr<kWrkBk> group = Formsets().Qry_FormGroupWorkbook(*doc, L"people");
  ASSERT_NE(group, nullptr);
  // "people" matches both "People" and "PEOPLE", and the scenes keep the order they have in the
  // master.
  EXPECT_EQ(group->Qry_SceneNames(), (std::vector<std::wstring>{L"Witness", L"Victim"}));
  EXPECT_EQ(Formsets().Qry_FormGroupWorkbook(*doc, L"Nobody"), nullptr);
  // The master scene and three forms are still there: gathering a group copies scenes and does not
  // move them out.
  EXPECT_EQ(master->Workbook()->Qry_SceneNames().size(), 4u);
}

TEST_F(FormsetsTest, SavedCasesTakeTheLassoViewsOfTheirMaster) {
  auto formset = MakeFormset(L"Arson.tvfs", {L"Origin"});
  formset->SetPropertyInt(docprop::kFsLassoViews, 3);
  WriteCompound(*formset, tree_.Path("Forms/Arson.tvfs"));
  for (const auto& [master, lasso] : std::vector<std::pair<std::wstring, std::wstring>>{
           {L"Arson.tvfs", L"3"}, {L"None.tvfs", L"0"}}) {
    auto doc = CaseOf(master);
    // A value that neither round expects, so the 3 or the 0 must come from the store. Storing
    // writes it into the document in memory, and a master that cannot be found gives 0.
    doc->SetPropertyInt(docprop::kFsLassoViews, 9);
    // The second round writes over the case.qtv of the first, so creating must accept a file that
    // already exists.
    WriteCompound(*doc, tree_.Path("case.qtv"));
    EXPECT_EQ(doc->GetProperty(docprop::kFsLassoViews), lasso) << fw::WideToUtf8(master);
  }
}

TEST_F(FormsetsTest, TheImportFormsetNeedsItsTransform) {
  Install(L"Basic Diagram.tvfs", {L"Page"});
  test::LogCapture log;
  // Name and path start out filled to show that a failed query empties them.
  std::wstring name = L"x";
  std::wstring path = L"y";
  std::wstring message;
  EXPECT_FALSE(Formsets().Qry_FormsetForDiagramWorkbookImport(name, path, message));
  EXPECT_EQ(name, L"");
  EXPECT_EQ(path, L"");
  // The transform's name is "WorkbookTo", the formset's name without its extension, and ".xsl",
  // looked for in the Forms folder.
  EXPECT_EQ(message, L"Transform file " + tree_.Path("Forms/WorkbookToBasic Diagram.xsl") +
                         L" does not exist for formset Basic Diagram.tvfs");
  EXPECT_EQ(log.Count(Log::kErr, "kGlobals::Qry_FormsetForDiagramWorkbookImport",
                      "Failed to locate formset for workbook conversion"),
            1);

  // A stub with no real stylesheet in it is enough, so the query goes by the file being there and
  // not by its content.
  tree_.WriteFile("Forms/WorkbookToBasic Diagram.xsl", "<xsl/>");
  // Emptied by the test itself, so the last check shows that success adds no text, not that the
  // call clears the message.
  message.clear();
  EXPECT_TRUE(Formsets().Qry_FormsetForDiagramWorkbookImport(name, path, message));
  EXPECT_EQ(name, L"Basic Diagram.tvfs");
  EXPECT_EQ(path, tree_.Path("Forms/WorkbookToBasic Diagram.xsl"));
  EXPECT_EQ(message, L"");
}

TEST_F(FormsetsTest, LoadersFindFormsetsAndWorkbooks) {
  Install(L"Arson.tvfs", {L"Origin"});
  EXPECT_NE(FindFormsetByMasterFile(L"Arson.tvfs"), nullptr);
  // This lookup compares case, while Qry_FormsetMaster does not.
  EXPECT_EQ(FindFormsetByMasterFile(L"arson.tvfs"), nullptr) << "exact name";

  std::wstring error;
  std::unique_ptr<kWrkBk> workbook = LoadWorkbookFromFile(tree_.Path("Forms/Arson.tvfs"), error);
  ASSERT_NE(workbook, nullptr) << fw::WideToUtf8(error);
  EXPECT_EQ(workbook->Qry_SceneNames(), (std::vector<std::wstring>{L"Formset Master", L"Origin"}));

  test::LogCapture log;
  EXPECT_EQ(LoadDrawingDocFromFile(tree_.Path("none.qtv"), false), nullptr);
  EXPECT_EQ(LoadFormsetFromFile(tree_.Path("none.tvfs"), error, 0), nullptr);
  EXPECT_FALSE(error.empty());
  // A failed load logs two entries: one with the path and one with the same text the caller gets
  // in error.
  EXPECT_EQ(log.Count(Log::kErr, "LoadFormsetFromFile",
                      "Error loading " + fw::WideToUtf8(tree_.Path("none.tvfs"))),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "LoadFormsetFromFile", fw::WideToUtf8(error)), 1);
}

TEST_F(FormsetsTest, DocumentsInStreamsOfACompoundFile) {
  auto formset = MakeFormset(L"Lib.tvfs", {L"Sym"});
  const std::vector<std::uint8_t> archive = test::ArchiveBytes(*formset);
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(tree_.Path("pack.dat"), kCreate, root), fw::kStgOk);
  test::WriteStreamBytes(*root, L"Good", archive);
  test::WriteStreamBytes(*root, L"Bad", {1, 2, 3});
  ASSERT_EQ(root->Commit(), fw::kStgOk);
  // The storage was opened for exclusive use, so it is let go before the loader opens the same
  // file.
  root.reset();

  std::wstring error;
  // The folder and the extension are dropped to get the stream's name, so this path leads to the
  // stream "Good".
  auto good = LoadDocFromCompoundFile(tree_.Path("pack.dat"), L"/any/Good.kvds", error);
  ASSERT_NE(good, nullptr) << fw::WideToUtf8(error);
  EXPECT_NE(good->Workbook()->FindSceneByName(L"Sym"), nullptr);
  // A stream whose document does not read gives none, and says so.
  EXPECT_EQ(LoadDocFromCompoundFile(tree_.Path("pack.dat"), L"Bad.kvds", error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_EQ(LoadDocFromCompoundFile(tree_.Path("pack.dat"), L"Missing", error), nullptr);
  EXPECT_EQ(error, L"Failed to open the OLE object Contents stream. (2)");
}

TEST_F(FormsetsTest, FileKindsOfTheLoader) {
  auto source = MakeFormset(L"K.tvfs", {L"Form A"});
  const std::vector<std::uint8_t> archive = test::ArchiveBytes(*source);
  // Letter pairs: low nibble first.
  std::vector<std::uint8_t> letters;
  // Each byte becomes two letters from A to P. For example 0x4B gives 'A' + 11 = 'L' for the low
  // nibble, then 'A' + 4 = 'E' for the high one, so "LE".
  for (const std::uint8_t byte : archive) {
    letters.push_back(static_cast<std::uint8_t>('A' + (byte & 0x0F)));
    letters.push_back(static_cast<std::uint8_t>('A' + (byte >> 4)));
  }
  // The upper-case extension must still be taken as a letter-pair file, while the same letters
  // under .bak are read as they stand and refused.
  test::WriteFileBytes(tree_.Root() / "DRAWING.TXT", letters);
  test::WriteFileBytes(tree_.Root() / "drawing.txt.bak", letters);
  test::WriteFileBytes(tree_.Root() / "plain.kvd", archive);
  // A single letter is half a pair and yields no byte, which is reported as an empty file. The
  // file with no bytes at all fails too, but with no message.
  test::WriteFileBytes(tree_.Root() / "one.txt", {'A'});
  test::WriteFileBytes(tree_.Root() / "empty.txt", {});
  // A compound file behind foreign bytes: its "Contents" holds the plain archive.
  WriteCompound(*source, tree_.Path("inner.qtv"));
  {
    std::unique_ptr<fw::Storage> wrapped;
    ASSERT_EQ(fw::Storage::Create(tree_.Path("wrapped.cfb"), kCreate, wrapped), fw::kStgOk);
    test::WriteStreamBytes(*wrapped, kContentsStream, archive);
    ASSERT_EQ(wrapped->Commit(), fw::kStgOk);
  }
  std::ifstream in(tree_.Root() / "wrapped.cfb", std::ios::binary);
  const std::vector<std::uint8_t> compound{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
  // The compound file signature is 8 bytes long. Behind 1015 foreign bytes it ends within the
  // first 1023 bytes of the file and is found; behind 1016 it needs the first 1024 and is not.
  // Offset 0 is the plain case with nothing in front.
  for (const std::size_t offset : {std::size_t{0}, std::size_t{1015}, std::size_t{1016}}) {
    std::vector<std::uint8_t> wrapped(offset, 0x20);
    wrapped.insert(wrapped.end(), compound.begin(), compound.end());
    test::WriteFileBytes(tree_.Root() / ("wrapped" + std::to_string(offset) + ".OLE"), wrapped);
  }
  std::unique_ptr<fw::Storage> noContents;
  ASSERT_EQ(fw::Storage::Create(tree_.Path("bare.qtv"), kCreate, noContents), fw::kStgOk);
  ASSERT_EQ(noContents->Commit(), fw::kStgOk);
  // Releases the exclusive hold on bare.qtv, which the loop below opens.
  noContents.reset();

  struct Case {
    const char* file;
    bool loads;
    // A part of the expected message, since the full text can go on with a path or a version.
    // Empty means that the message must be empty after the call, whether the file loads or not.
    std::wstring error;
  } const cases[] = {
      {"DRAWING.TXT", true, L""},
      // Not a letter-pair file: its letters are no archive. A file that does not read says why.
      {"drawing.txt.bak", false, L"This file is not compatible with Pyrelta version"},
      {"plain.kvd", true, L""},
      {"one.txt", false, L"The file is empty."},
      {"empty.txt", false, L""},
      {"wrapped0.OLE", true, L""},
      {"wrapped1015.OLE", true, L""},
      {"wrapped1016.OLE", false, L"Failed to locate the OLE signature in "},
      {"inner.qtv", true, L""},
      {"bare.qtv", false,
       L"Unable to open the workbook contents stream (" + tree_.Path("bare.qtv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CDravelinDoc doc;
    // Starts with old text, so the rows that expect no message also show that the loader clears
    // what an earlier call left.
    std::wstring error = L"earlier";
    EXPECT_EQ(doc.LoadFromFile(tree_.Path(c.file), error), c.loads);
    if (c.error.empty()) {
      EXPECT_EQ(error, L"") << fw::WideToUtf8(error);
    } else {
      EXPECT_NE(error.find(c.error), std::wstring::npos) << fw::WideToUtf8(error);
    }
    if (c.loads) {
      EXPECT_NE(doc.Workbook()->FindSceneByName(L"Form A"), nullptr);
    }
  }
}

TEST_F(FormsetsTest, IconWorkbooks) {
  std::wstring error;
  EXPECT_EQ(LoadIconWorkbook(tree_.Path("none.kvds"), error), nullptr);

  // One that has its icons already is left as it is.
  CDravelinDoc doc;
  doc.GetWorkbook()->AppendScene(test::MakeScene(L"Sym", 9));
  // A scene with this name marks the workbook as having its icons, which keeps the loader from
  // filling in the file and path checked below.
  doc.GetWorkbook()->AppendScene(test::MakeScene(L"*Icons*", 9));
  test::WriteFileBytes(tree_.Root() / "lib.kvds", test::ArchiveBytes(doc));
  std::unique_ptr<kWrkBk> icons = LoadIconWorkbook(tree_.Path("lib.kvds"), error);
  ASSERT_NE(icons, nullptr) << fw::WideToUtf8(error);
  EXPECT_EQ(icons->Qry_Property(kWrkBk::kPropFile), L"");
  EXPECT_EQ(icons->FindSceneByName(L"Sym")->Qry_Property(7), L"");

  // One without: the file's name and path on the drawings.
  CDravelinDoc plain;
  plain.GetWorkbook()->AppendScene(test::MakeScene(L"Sym", 9));
  test::WriteFileBytes(tree_.Root() / "plain.kvds", test::ArchiveBytes(plain));
  icons = LoadIconWorkbook(tree_.Path("plain.kvds"), error);
  ASSERT_NE(icons, nullptr);
  // The workbook gets the bare file name, while property 7 of its drawings gets the full path.
  EXPECT_EQ(icons->Qry_Property(kWrkBk::kPropFile), L"plain.kvds");
  EXPECT_EQ(icons->FindSceneByName(L"Sym")->Qry_Property(7), tree_.Path("plain.kvds"));
}

}  // namespace
}  // namespace document_formsets_test
