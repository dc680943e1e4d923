// Opening documents by their kind: SVG diagrams and templates, case and formset compound files,
// single-file archives, embedded documents; the failures shown once; and the analysis that
// decides whether a case file opens as it is or read-only.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocfileMoveProgress.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "settings/SettingKeysFiles.h"
#include "support/TempTree.h"
#include "support/NewFileOnDisk.h"

namespace fs = std::filesystem;

namespace document_open_document_test {
namespace {

// Clearing the create bit from this mode, as kCreate & ~fw::kStgmCreate does below, leaves an
// exclusive read-write open. That open works only when no other storage holds the file, so the
// tests use it to show that a document has let its file go.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

// The stream is not checked, so a file that cannot be opened comes back as an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::wstring& path) {
  std::ifstream in(fs::path(fw::WideToUtf8(path)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A case: one form page, its formset named.
std::unique_ptr<CDravelinDoc> MakeCase() {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->GetWorkbook()->AppendScene(test::MakeScene(L"Incident", kDrawing::kKindForm));
  // The name ties the case to the Arson.tvfs formsets written by CaseKeeping, so the two must
  // change together.
  doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  return doc;
}

// A formset of the file name holding the scenes (name, kind).
std::unique_ptr<CDravelinDoc> MakeFormset(const std::wstring& fileName,
                                          const std::vector<std::pair<std::wstring, int>>& scenes,
                                          const std::wstring& version = L"1.0") {
  auto doc = std::make_unique<CDravelinDoc>();
  for (const auto& [name, kind] : scenes)
    doc->GetWorkbook()->AppendScene(test::MakeScene(name, kind));
  // In a formset this property holds its own file name; in a case, as MakeCase sets it, it holds
  // the name of the formset the case came from.
  doc->SetProperty(docprop::kFsMasterFile, fileName);
  // The upgrade tests let the versions differ, such as 4.1 kept in the case and 4.2 installed.
  // Callers that do not care take the default.
  doc->SetProperty(docprop::kFsVersion, version);
  return doc;
}

// The document as a compound file: "Contents", the kept formset master when asked, a history.
void WriteCompound(CDravelinDoc& doc, const std::wstring& path, bool keepMaster = false) {
  // A failed ASSERT returns from this helper alone, so the calling test goes on with the failure
  // recorded. The macro also requires the helper to return void.
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << fw::WideToUtf8(error);
  if (keepMaster) {
    // The case carries just the name of its formset, so the forms folder must already lead to the
    // version to store. CaseKeeping sets that folder before it calls here.
    ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(doc, *root, error)) << fw::WideToUtf8(error);
  }
  EditHistory history;
  // One entry exactly: ACaseIsHeldOpenWithAPendingFileAndNotModified counts on reading this one
  // back and no other.
  CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kCreated, L"", L"ann", L"desk", history);
  ASSERT_TRUE(CDravelinDoc::StoreEditHistory(*root, history, error));
  // The commit comes after all the parts are written. The root closes as the function returns, so
  // the caller can open the file exclusively straight away.
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

// The text mixes CRLF and LF line ends, indentation and a two-byte UTF-8 letter (C3 A9). A reader
// that normalised line ends, re-encoded or wrote the XML out anew would therefore fail the
// verbatim comparison.
constexpr const char* kSvgDiagram =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"3\" viewBox=\"0 0 100 50\">\n"
    "  <title>Kurve \xC3\xA9</title>\n"
    "  <g><g data-dojo-attach-point=\"viewport\"><rect width=\"3\" height=\"4\"/></g></g>\n"
    "</svg>\n";

// Kept apart from SvgTemplate so that the metadata read from the document can be compared with the
// very element that was put into the file.
constexpr const char* kTemplateElement =
    "<template sgroup=\"Roads\" sname=\"Bend\" sdescription=\"A bend\" skeywords=\"curve;\"/>";

// Has the same marks of a diagram as kSvgDiagram, a diagramVersion on the root and a viewport
// group, and adds the template element inside the metadata.
std::string SvgTemplate() {
  std::string svg = "<svg diagramVersion=\"3\"><metadata>";
  svg += kTemplateElement;
  svg += "</metadata><g><g data-dojo-attach-point=\"viewport\"/></g></svg>";
  return svg;
}

// Gives each test a folder tree, globals and a recording host of its own. The host and the retry
// wait are set through static calls and outlive a test, so whatever SetUp installs TearDown has to
// take back before the members are destroyed.
class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormsetServices(environment_.Globals());
    CDravelinDocHost::Set(&host_);
    // Attempts on a locked file follow each other without a pause, so no test here sleeps.
    SetDocfileRetryWaitForTesting([](std::chrono::milliseconds) {});
  }
  void TearDown() override {
    // A null function brings back the real wait.
    SetDocfileRetryWaitForTesting(nullptr);
    CDravelinDocHost::Set(nullptr);
    environment_.Globals().SetFormsetServices(nullptr);
  }

  // The workbook formset: a diagram scene, or a form page alone.
  void InstallWorkbookFormset(bool withDiagram) {
    // The diagram takes the place of the form page and is not added to it. Without the diagram the
    // workbook has a page but nowhere to put an SVG text, which is what the failure test needs.
    std::vector<std::pair<std::wstring, int>> scenes = {{L"Page", kDrawing::kKindForm}};
    if (withDiagram) scenes = {{L"Diagram 1", 2}};
    // This file name is the one the SVG open looks for in the forms folder, and it appears in the
    // message expected by SvgFailuresAreShownOnceAndLeaveNoWorkbook.
    auto formset = MakeFormset(L"Basic Diagram.tvfs", scenes);
    WriteCompound(*formset, tree_.Path("Forms/Basic Diagram.tvfs"));
  }
  std::wstring WriteCase(const char* name) {
    // The document that wrote the file is gone on return, so the test opens a file that nobody
    // holds.
    auto doc = MakeCase();
    const std::wstring path = tree_.Path(name);
    WriteCompound(*doc, path);
    return path;
  }

  test::TempTree tree_;
  // Built from tree_, so it must stay declared after it: members are made in this order and
  // destroyed in the reverse one.
  test::DocumentEnvironment environment_{tree_};
  // Gathers messages over the whole test, which is why tests with several rounds clear them at the
  // start of each.
  test::RecordingDocHost host_;
};

// The open takes the diagram scene of the installed workbook formset and puts the SVG text into
// it, so the formset has to be on disk before the document opens.
TEST_F(OpenDocumentTest, SvgDiagramBecomesACaseHoldingTheTextVerbatim) {
  InstallWorkbookFormset(true);
  const std::wstring path = tree_.WriteFile("plan.svg", kSvgDiagram);
  CDravelinDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  EXPECT_EQ(doc.GetPropertyInt(docprop::kDocType), CDravelinDoc::kTypeCase);
  const kDrawing* scene = doc.Workbook()->Qry_DiagramSceneAt(0);
  ASSERT_NE(scene, nullptr);
  // Compares the whole text, line ends and declaration included, and not just the drawing in it.
  EXPECT_EQ(fw::WideToUtf8(scene->Qry_SvgText()), kSvgDiagram);
  EXPECT_EQ(doc.GetProperty(docprop::kDocTemplateMetadata), L"");
  // A case made from an SVG gets a pending file as a case read from a compound file does.
  EXPECT_NE(doc.PendingStorage(), nullptr);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(OpenDocumentTest, SvgTemplatesOpenAsTemplatesUnlessAskedToOpenThemAsCases) {
  InstallWorkbookFormset(true);
  const std::wstring path = tree_.WriteFile("bend.svg", SvgTemplate());
  const struct {
    int asCases;
    int type;
    const char* metadata;
  } cases[] = {
      {0, CDravelinDoc::kTypeSvgTemplate, kTemplateElement},
      {1, CDravelinDoc::kTypeCase, ""},
  };
  // The same file is opened twice and the setting alone decides: 0 gives kTypeSvgTemplate with the
  // template element as metadata, 1 gives kTypeCase. The scene holds the full SVG text either way,
  // template element included.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asCases);
    ASSERT_TRUE(setting::kOpenTemplatesAsDravelin.Set(c.asCases));
    CDravelinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
    EXPECT_EQ(doc.GetPropertyInt(docprop::kDocType), c.type);
    EXPECT_EQ(fw::WideToUtf8(doc.GetProperty(docprop::kDocTemplateMetadata)), c.metadata);
    EXPECT_EQ(fw::WideToUtf8(doc.Workbook()->Qry_DiagramSceneAt(0)->Qry_SvgText()), SvgTemplate());
  }
}

// The content and not the extension chooses the reader: three files named .svg hold a plain SVG, a
// compound file and an archive, and none of them is taken for a diagram.
TEST_F(OpenDocumentTest, SvgNamedFilesThatAreNoDiagramTakeTheOtherRoads) {
  InstallWorkbookFormset(true);
  // Root "svg" without "diagramVersion": not a diagram, and no archive either.
  tree_.WriteFile("plain.svg", "<svg><g><g data-dojo-attach-point=\"viewport\"/></g></svg>");
  const std::wstring compound = WriteCase("case.svg");
  auto source = MakeCase();
  test::WriteFileBytes(tree_.Path("archive.svg"), test::ArchiveBytes(*source));

  const struct {
    const char* file;
    bool opens;
    // A compound file stays open as the root storage of the document, while an archive is read and
    // let go.
    bool holdsRoot;
  } cases[] = {
      {"plain.svg", false, false},
      {"case.svg", true, true},
      {"archive.svg", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CDravelinDoc doc;
    EXPECT_EQ(doc.OnOpenDocument(tree_.Path(c.file)), c.opens);
    EXPECT_EQ(doc.RootStorage() != nullptr, c.holdsRoot);
    if (c.opens) {
      EXPECT_NE(doc.Workbook()->FindSceneByName(L"Incident"), nullptr);
      // The source case has a form page alone. A count above zero would mean that the workbook
      // formset had been loaded as for a diagram.
      EXPECT_EQ(doc.Workbook()->Qry_DiagramSceneCount(), 0) << "no scene for an SVG text";
    } else {
      EXPECT_EQ(doc.Workbook(), nullptr);
    }
  }
}

TEST_F(OpenDocumentTest, SvgFailuresAreShownOnceAndLeaveNoWorkbook) {
  // Breaks off inside the rect tag, but after the root and its diagramVersion. The file thus still
  // counts as a diagram and fails in the parsing, not in the choice of reader.
  const std::string truncated =
      "<svg diagramVersion=\"3\"><g><g data-dojo-attach-point=\"viewport\"><rect";
  const struct {
    const char* what;
    bool diagramInFormset;
    std::string text;
    std::wstring shown;
  } cases[] = {
      {"text that does not parse", true, truncated, L""},
      {"no diagram scene for the text", false, kSvgDiagram,
       L"The workbook formset Basic Diagram.tvfs has no diagram to hold the SVG file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host_.messages.clear();
    // The formset file and the formsets already loaded must both go, or the second round could
    // still find the diagram scene installed by the first.
    fs::remove_all(tree_.Root() / "Forms");
    tree_.MakeDir("Forms");
    environment_.Globals().Formsets().ClearFormsets();
    InstallWorkbookFormset(c.diagramInFormset);
    const std::wstring path = tree_.WriteFile("bad.svg", c.text);
    CDravelinDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.Workbook(), nullptr);
    // An exact count, so a caller that showed the same failure again would be caught.
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_FALSE(host_.messages[0].text.empty());
    // The expected text is only a prefix: find must return 0, and more detail may follow it.
    EXPECT_EQ(host_.messages[0].text.find(c.shown), 0u) << fw::WideToUtf8(host_.messages[0].text);
    EXPECT_EQ(host_.messages[0].flags, 0x10u);
  }
}

TEST_F(OpenDocumentTest, ACaseIsHeldOpenWithAPendingFileAndNotModified) {
  const std::wstring path = WriteCase("case.qtv");
  host_.userInterface = true;
  // Counted from zero so that the 1 expected below belongs to this open alone.
  host_.busy = 0;
  CDravelinDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  EXPECT_EQ(host_.busy, 1);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(doc.GetDocType(), CDravelinDoc::kTypeCase);
  ASSERT_NE(doc.RootStorage(), nullptr);
  EXPECT_EQ(CDravelinDoc::StorageName(*doc.RootStorage()), path);
  EXPECT_EQ(doc.GetPathName(), path);
  ASSERT_NE(doc.PendingStorage(), nullptr);
  // The name is taken now because the storage goes with the next open, and the test must still ask
  // about the file afterwards.
  const std::wstring pending = CDravelinDoc::StorageName(*doc.PendingStorage());
  EXPECT_TRUE(test::NewFileOnDisk(fw::WideToUtf8(pending)));
  // Loading the workbook and making the pending file are not edits, so closing right after an open
  // has nothing to save.
  EXPECT_FALSE(doc.IsModified());
  // The entry written by WriteCompound comes back and the open adds none of its own.
  ASSERT_EQ(doc.History().size(), 1u);
  EXPECT_EQ(doc.History()[0].action, CEditHistoryEntry::kCreated);

  // Opening another file in the document lets go of the first one's pending file.
  ASSERT_TRUE(doc.OnOpenDocument(WriteCase("other.qtv")));
  EXPECT_FALSE(fs::exists(fw::WideToUtf8(pending)));
}

TEST_F(OpenDocumentTest, ACaseWithoutContentsFailsOnceAndLetsTheFileGo) {
  const std::wstring path = tree_.Path("bare.qtv");
  {
    // The inner scope closes the storage before the document opens the file. What remains is a
    // valid compound file without a "Contents" stream, so the failure comes after the file itself
    // was opened.
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  CDravelinDoc doc;
  EXPECT_FALSE(doc.OnOpenDocument(path));
  // Comparing the whole list checks the wording and that nothing else was shown.
  EXPECT_EQ(
      host_.Texts(),
      (std::vector<std::wstring>{L"Unable to open the workbook contents stream (" + path + L")"}));
  // The storage had been opened before the contents were missed, so the failure has to undo that
  // step as well.
  EXPECT_EQ(doc.RootStorage(), nullptr);
  EXPECT_EQ(doc.GetPathName(), L"");
  // Let go: the file opens again at once.
  std::unique_ptr<fw::Storage> again;
  EXPECT_EQ(fw::Storage::Open(path, kCreate & ~fw::kStgmCreate, again), fw::kStgOk);
}

TEST_F(OpenDocumentTest, AFormsetOpensOnTheCompoundRoadAndKeepsItsType) {
  auto formset = MakeFormset(L"Arson.tvfs", {{L"Formset Master", 3}, {L"Origin", 1}});
  const std::wstring path = tree_.Path("Arson.tvfs");
  WriteCompound(*formset, path);
  CDravelinDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  // Takes the same reader as a case and is likewise held open as the root, but the type must not
  // turn into kTypeCase.
  EXPECT_EQ(doc.GetDocType(), CDravelinDoc::kTypeFormset);
  EXPECT_NE(doc.RootStorage(), nullptr);
  EXPECT_NE(doc.Workbook()->FindSceneByName(L"Formset Master"), nullptr);
}

TEST_F(OpenDocumentTest, AnEmbeddedDocumentReadsTheWorkbookAlone) {
  const std::wstring path = WriteCase("case.qtv");
  CDravelinDoc doc;
  // Has to be set before the open, which then leaves out both the root storage and the pending
  // file.
  doc.SetEmbedded(true);
  ASSERT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  EXPECT_EQ(doc.GetPropertyInt(docprop::kDocType), CDravelinDoc::kTypeCase);
  EXPECT_NE(doc.Workbook()->FindSceneByName(L"Incident"), nullptr);
  EXPECT_EQ(doc.RootStorage(), nullptr);
  EXPECT_EQ(doc.PendingStorage(), nullptr);
  std::unique_ptr<fw::Storage> again;
  // The document is still alive here, so this open shows that the file was let go when the read
  // ended and not by the destructor.
  EXPECT_EQ(fw::Storage::Open(path, kCreate & ~fw::kStgmCreate, again), fw::kStgOk);
}

TEST_F(OpenDocumentTest, SingleFileArchives) {
  auto source = MakeCase();
  const std::vector<std::uint8_t> archive = test::ArchiveBytes(*source);
  std::vector<std::uint8_t> letters;
  // Each byte becomes two letters from A to P, the low half first: 0x1F gives 15 and 1, so "PB".
  // Swapping the two lines would produce a file that decodes to other bytes.
  for (const std::uint8_t byte : archive) {
    letters.push_back(static_cast<std::uint8_t>('A' + (byte & 0x0F)));
    letters.push_back(static_cast<std::uint8_t>('A' + (byte >> 4)));
  }
  test::WriteFileBytes(tree_.Path("case.txt"), letters);
  test::WriteFileBytes(tree_.Path("case.kvd"), archive);
  {
    // Puts the archive into the "Contents" stream of a compound file. It goes through the disk
    // because the raw bytes of the finished file are needed for the padding below.
    std::unique_ptr<fw::Storage> inner;
    ASSERT_EQ(fw::Storage::Create(tree_.Path("inner.cfb"), kCreate, inner), fw::kStgOk);
    test::WriteStreamBytes(*inner, kContentsStream, archive);
    ASSERT_EQ(inner->Commit(), fw::kStgOk);
  }
  const std::vector<std::uint8_t> compound = ReadBytes(tree_.Path("inner.cfb"));
  // The offsets sit on the limit of the signature search: a compound file starting at byte 1015 is
  // still found, one starting at 1016 is not. Offset 0 is the plain compound file without padding.
  for (const std::size_t offset : {std::size_t{0}, std::size_t{1015}, std::size_t{1016}}) {
    std::vector<std::uint8_t> wrapped(offset, 0x20);
    wrapped.insert(wrapped.end(), compound.begin(), compound.end());
    test::WriteFileBytes(tree_.Path("at" + std::to_string(offset) + ".ole"), wrapped);
  }
  // Holds a diagram scene and no form page, which sets it apart from the case in the other
  // archives.
  auto diagrams = std::make_unique<CDravelinDoc>();
  diagrams->GetWorkbook()->AppendScene(test::MakeScene(L"Diagram", 2));
  test::WriteFileBytes(tree_.Path("diagrams.kvd"), test::ArchiveBytes(*diagrams));

  const struct {
    const char* file;
    bool opens;
    std::wstring shown;
  } cases[] = {
      {"case.txt", true, L""},
      {"case.kvd", true, L""},
      {"at0.ole", true, L""},
      {"at1015.ole", true, L""},
      {"at1016.ole", false, L"Failed to locate the OLE signature in " + tree_.Path("at1016.ole")},
      // A diagram workbook becomes a case through the formset transforms, not there yet.
      {"diagrams.kvd", false, L"Opening a diagram workbook as a case is not available yet."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    host_.messages.clear();
    CDravelinDoc doc;
    EXPECT_EQ(doc.OnOpenDocument(tree_.Path(c.file)), c.opens);
    if (c.opens) {
      EXPECT_TRUE(host_.messages.empty());
      EXPECT_EQ(doc.GetDocType(), CDravelinDoc::kTypeCase);
      EXPECT_NE(doc.Workbook()->FindSceneByName(L"Incident"), nullptr);
      EXPECT_NE(doc.PendingStorage(), nullptr);
      // The file is not itself a compound file to be held open, so the document has a pending file
      // but no root.
      EXPECT_EQ(doc.RootStorage(), nullptr);
    } else {
      EXPECT_EQ(host_.Texts(), std::vector<std::wstring>{c.shown});
      EXPECT_EQ(doc.Workbook(), nullptr);
    }
  }
}

// Adds case files whose stored formset master can differ in version from the installed one; tree,
// globals and host come from the base fixture.
class UpgradeAnalysisTest : public OpenDocumentTest {
 protected:
  // A case keeping formset version kept, with version installed installed.
  std::wstring CaseKeeping(const wchar_t* kept, const wchar_t* installed) {
    // Points the forms folder at the version to keep. This must come before the case is written,
    // as that is when the master is stored into it.
    environment_.Globals().formsFolder = tree_.MakeDir("kept");
    // Later rounds write to the same paths; the create mode lets them replace the files of the
    // round before.
    WriteCompound(*MakeFormset(L"Arson.tvfs", {{L"Formset Master", 3}}, kept),
                  tree_.Path("kept/Arson.tvfs"));
    const std::wstring path = tree_.Path("case.qtv");
    WriteCompound(*MakeCase(), path, true);
    // From here on the folder holds the installed version, against which the analysis compares the
    // one inside the case.
    environment_.Globals().formsFolder = tree_.MakeDir("Forms");
    WriteCompound(*MakeFormset(L"Arson.tvfs", {{L"Formset Master", 3}}, installed),
                  tree_.Path("Forms/Arson.tvfs"));
    // Without this the version loaded for storing could still be served from memory in place of
    // the installed one.
    environment_.Globals().Formsets().ClearFormsets();
    return path;
  }
};

TEST_F(UpgradeAnalysisTest, UpToDateCasesOpenAsTheyAreOutdatedOnesReadOnly) {
  const struct {
    const char* what;
    const wchar_t* installed;
    bool userInterface;
    bool readOnly;
    std::vector<std::pair<std::wstring, unsigned>> shown;
  } cases[] = {
      {"up to date", L"4.1", true, false, {}},
      {"outdated",
       L"4.2",
       true,
       true,
       {{L"Unable to upgrade dravelin. We will attempt to open the dravelin in read only mode.",
         0x30}}},
      {"outdated, no user interface", L"4.2", false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host_.messages.clear();
    // Without a user interface the warning is not shown, but the case is still reported as
    // read-only.
    host_.userInterface = c.userInterface;
    const std::wstring path = CaseKeeping(L"4.1", c.installed);
    // Both results start with a value other than the expected one, so a call that left either of
    // them unwritten would fail.
    std::wstring upgraded = L"earlier";
    bool readOnly = !c.readOnly;
    // An outdated case is no failure: the call returns true and says through readOnly how to open
    // the file.
    EXPECT_TRUE(CDravelinDoc::Exec_AnalyzeDravelinUpgrade(path, upgraded, readOnly));
    EXPECT_EQ(upgraded, L"");
    EXPECT_EQ(readOnly, c.readOnly);
    std::vector<std::pair<std::wstring, unsigned>> shown;
    for (const auto& message : host_.messages) shown.emplace_back(message.text, message.flags);
    EXPECT_EQ(shown, c.shown);
    // The case file is let go for the open that follows.
    CDravelinDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  }
}

TEST_F(UpgradeAnalysisTest, ACaseThatDoesNotLoadFailsWithTheCorruptionMessage) {
  const std::wstring bare = tree_.Path("bare.qtv");
  {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(bare, kCreate, root), fw::kStgOk);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  // A file without contents and a file that does not exist end in the same message, which differs
  // only in the path.
  for (const std::wstring& path : {bare, tree_.Path("missing.qtv")}) {
    SCOPED_TRACE(fw::WideToUtf8(path));
    host_.messages.clear();
    std::wstring upgraded;
    bool readOnly = false;
    EXPECT_FALSE(CDravelinDoc::Exec_AnalyzeDravelinUpgrade(path, upgraded, readOnly));
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, L"Pyrelta is unable to load the contents of file\n" + path +
                                          L".\nThe file is corrupted or truncated.");
    EXPECT_EQ(host_.messages[0].flags, 0x10u);
  }
}

}  // namespace
}  // namespace document_open_document_test
