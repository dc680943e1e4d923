// Whether a case's kept formset master needs the installed one, and a case's new identity
// stored and committed, or put back when that fails.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "support/LogFile.h"

namespace document_case_identity_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

// The rows fix how odd version strings are read. 4.2 is not newer than 4.10, since 2 is less than
// 10 as a number. A missing component equals 0, so 4.0 and 4 tie. Empty components are passed
// over: ".4." counts as 4 and beats 3. Letters and a negative number don't make a version newer,
// and a leading space is ignored. 1.5 is expected to be newer than 2.0, where just the second
// component is higher.
TEST(FormsetVersionNewer, ComparesComponentByComponent) {
  const struct {
    const wchar_t* installed;
    const wchar_t* embedded;
    bool newer;
  } cases[] = {
      {L"4.1b", L"4.1B", false}, {L"4.2", L"4.10", false}, {L"1.5", L"2.0", true},
      {L"4.2.1", L"4.2", true},  {L"5", L"", true},        {L"", L"5", false},
      {L"4.0", L"4", false},     {L"3..1", L"3.0", true},  {L".4.", L"3", true},
      {L"4.x", L"4", false},     {L" 7", L"6", true},      {L"4.-1", L"4", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDravelinDoc::Qry_FormsetVersionNewer(c.installed, c.embedded), c.newer)
        << fw::WideToUtf8(c.installed) << " against " << fw::WideToUtf8(c.embedded);
  }
}

// Sets up a case that holds one formset master inside its own file while another, or none, is
// installed in the forms folder. Formset builds a master in memory, Write puts it on disk, and
// CaseKeeping uses both to leave an open document whose embedded and installed masters the test
// has chosen separately.
class CaseIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFormsetServices(environment_.Globals()); }
  void TearDown() override { environment_.Globals().SetFormsetServices(nullptr); }

  // A formset of the version, with or without lasso views.
  static std::unique_ptr<CDravelinDoc> Formset(const wchar_t* version, bool lasso) {
    auto doc = std::make_unique<CDravelinDoc>();
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
    // The cases name the same file, so this name links a case to its master in both folders that
    // CaseKeeping uses.
    doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    doc->SetProperty(docprop::kFsVersion, version);
    doc->SetPropertyInt(docprop::kFsLassoViews, lasso ? 1 : 0);
    return doc;
  }
  // The storage is local, so the file is closed on return and can be opened again by name.
  static void Write(CDravelinDoc& doc, const std::wstring& path) {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  // A case keeping the given formset, open in a document; the installed one when given.
  std::unique_ptr<CDravelinDoc> CaseKeeping(CDravelinDoc* kept, CDravelinDoc* installed) {
    // The formset to be embedded is put in a folder of its own, and the forms folder points there
    // while the case is stored. This lets the embedded and the installed master share the name
    // Arson.tvfs and still differ in version.
    environment_.Globals().formsFolder = tree_.MakeDir("kept");
    if (kept) Write(*kept, tree_.Path("kept/Arson.tvfs"));
    const std::wstring path = tree_.Path("case.qtv");
    {
      // The inner block ends the life of this document and its exclusive handle before
      // SavedDocfileOpen opens the same path below.
      auto doc = std::make_unique<CDravelinDoc>();
      doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", 1));
      doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
      std::unique_ptr<fw::Storage> root;
      // The checks here are EXPECT_* because ASSERT_* can't be used in a function that returns a
      // value.
      EXPECT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
      std::wstring error;
      EXPECT_TRUE(CDravelinDoc::StoreWorkbookToContents(*doc, *root, error));
      // With no kept formset the case is stored without an embedded master, which is the state
      // MissingMastersAreLoggedAndNeedNoUpgrade needs.
      if (kept) {
        EXPECT_TRUE(CDravelinDoc::StoreFormsetMaster(*doc, *root, error));
      }
      EXPECT_EQ(root->Commit(), fw::kStgOk);
    }
    // From here the forms folder is the installed one. When no installed formset is given, no
    // Arson.tvfs is written to it.
    environment_.Globals().formsFolder = tree_.MakeDir("Forms");
    if (installed) Write(*installed, tree_.Path("Forms/Arson.tvfs"));
    // Arson.tvfs now stands for a different file, so formsets held from before are dropped ahead
    // of opening the case. Otherwise a formset from the kept folder or an earlier table row could
    // answer for the installed one.
    environment_.Globals().Formsets().ClearFormsets();
    auto doc = std::make_unique<CDravelinDoc>();
    doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", 1));
    doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    std::wstring error;
    EXPECT_TRUE(CDravelinDoc::SavedDocfileOpen(*doc, path, error));
    return doc;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

// Lasso views found only in the installed formset call for an upgrade whatever the versions say:
// kept 9.0 against installed 4.0 still gives true. Lasso views found only in the kept one count
// for nothing, so 4.0 against 4.0 gives false.
TEST_F(CaseIdentityTest, UpgradeWhenTheInstalledFormsetIsNewerOrHasLassoViews) {
  const struct {
    const char* what;
    const wchar_t* keptVersion;
    bool keptLasso;
    const wchar_t* installedVersion;
    bool installedLasso;
    bool upgrade;
  } cases[] = {
      {"same version", L"4.1", false, L"4.1", false, false},
      {"installed newer", L"4.1", false, L"4.2", false, true},
      {"lasso views only installed, kept higher", L"9.0", false, L"4.0", true, true},
      {"lasso views only kept: versions decide", L"4.0", true, L"4.0", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto kept = Formset(c.keptVersion, c.keptLasso);
    auto installed = Formset(c.installedVersion, c.installedLasso);
    // Each row writes the same paths again. That works because doc is local to the loop body and
    // lets go of case.qtv before the next row creates it anew.
    auto doc = CaseKeeping(kept.get(), installed.get());
    EXPECT_EQ(doc->DravelinUpgradeRequired(), c.upgrade);
  }
}

TEST_F(CaseIdentityTest, MissingMastersAreLoggedAndNeedNoUpgrade) {
  // The capture starts before the case is opened, so a message logged during opening would count
  // towards the totals below as well.
  test::LogCapture log;
  auto doc = CaseKeeping(nullptr, nullptr);
  EXPECT_FALSE(doc->DravelinUpgradeRequired());
  // Both messages are expected, once each: failing to find the embedded master doesn't keep the
  // installed one from being looked up.
  EXPECT_EQ(
      log.Count(Log::kErr, "kResult::Log", "Qry_FormsetMaster - Unable to load Embedded Formset"),
      1);
  EXPECT_EQ(
      log.Count(Log::kErr, "kResult::Log", "Qry_FormsetMaster - Unable to load Installed Formset"),
      1);
  // A formset is its own master both ways.
  auto formset = Formset(L"1.0", false);
  EXPECT_FALSE(formset->DravelinUpgradeRequired());
}

// A shape that notes what each GUID broadcast asks it to replace.
class GuidHolder : public kShape {
 public:
  // The list belongs to the test. The shape just keeps the pointer, so the list has to outlive the
  // document that owns the shape.
  explicit GuidHolder(
      std::vector<std::pair<std::wstring, std::map<std::wstring, std::wstring>>>* heard)
      : heard_(heard) {}
  int Ntfy_broadcast(const std::wstring& name, const std::wstring&,
                     kBroadcastResources* payload) override {
    // Other broadcasts, and those without a map, are left out, so the test can compare the whole
    // list. The map is copied into the list, which keeps each entry as it was at that moment.
    if (name.starts_with(L"GUIDS_") && payload && payload->map1)
      heard_->push_back({name, *payload->map1});
    return 0;
  }

 private:
  std::vector<std::pair<std::wstring, std::map<std::wstring, std::wstring>>>* heard_;
};

TEST_F(CaseIdentityTest, ANewIdentityIsStoredAndCommittedOrPutBack) {
  // Declared before doc so that it is destroyed after it, since a shape inside doc points to this
  // list.
  std::vector<std::pair<std::wstring, std::map<std::wstring, std::wstring>>> heard;
  auto doc = CaseKeeping(nullptr, nullptr);
  doc->SetProperty(docprop::kDocDravelinId, L"OLD-ID");
  doc->Workbook()
      ->Qry_SceneAt(0)
      ->AddLayer(L"Layer 1")
      ->AddShape(std::make_unique<GuidHolder>(&heard), 0);

  // An empty map still gives a new case GUID, on disk too.
  CDravelinDoc::GuidMap none;
  // The text put in beforehand shows that a successful call clears the error rather than leaving
  // it alone.
  std::wstring error = L"earlier";
  ASSERT_TRUE(doc->GuidsReplace(none, error)) << fw::WideToUtf8(error);
  EXPECT_EQ(error, L"");
  const std::wstring newId = doc->GetProperty(docprop::kDocDravelinId);
  EXPECT_NE(newId, L"OLD-ID");
  // 36 characters are 32 hex digits and 4 hyphens, so the identity is a GUID without braces.
  EXPECT_EQ(newId.size(), 36u);
  {
    // Read from the file itself, which the document lets go for a moment.
    doc->ReleaseRootStorage().reset();
    CDravelinDoc reread;
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(
        fw::Storage::Open(tree_.Path("case.qtv"), fw::kStgmShareDenyNone | fw::kStgmRead, root),
        fw::kStgOk);
    ASSERT_TRUE(CDravelinDoc::LoadWorkbookFromContents(reread, *root, error));
    EXPECT_EQ(reread.GetProperty(docprop::kDocDravelinId), newId);
  }
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(*doc, tree_.Path("case.qtv"), error));

  // A failing commit puts the case GUID and every mapped GUID back.
  heard.clear();
  // Clearing the list first leaves out the broadcasts of the successful call above, so the
  // expected list holds those of the failing call alone.
  CDravelinDoc::GuidMap map{{L"A", L"B"}, {L"C", L"D"}};
  // Armed directly before the call, so that the commit inside GuidsReplace is the one that fails.
  fw::Storage::FailNextCommitForTesting();
  EXPECT_FALSE(doc->GuidsReplace(map, error));
  EXPECT_EQ(error, L"Storage file save failed: " + tree_.Path("case.qtv"));
  EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), newId);
  using Map = std::map<std::wstring, std::wstring>;
  // The undo is a second GUIDS_NOW_REPLACE with keys and values swapped: A to B is taken back by B
  // to A, and C to D by D to C. No GUIDS_PRE_REPLACE goes before it. The case's own GUID is in
  // none of these maps; its return to newId is checked separately above.
  const std::vector<std::pair<std::wstring, Map>> expected = {
      {L"GUIDS_PRE_REPLACE", map},
      {L"GUIDS_NOW_REPLACE", map},
      {L"GUIDS_NOW_REPLACE", Map{{L"B", L"A"}, {L"D", L"C"}}},
  };
  EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace document_case_identity_test
