// A whole case file written by the document's storage operations, read by outside tools
// (Python's olefile for the compound file, xmllint for the attachment directory) and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/Guid.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "support/OlefileListing.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace document_case_file_test {
namespace {

// The root file, the nested storages and the streams below are created with this one mode:
// writable and not shared while open.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

// The order counts. WriteCase gives the first GUID to photo1.jpg and the second to photo2.jpg, the
// listing test spells both out again as literals, and ReadsBackWhole expects the second at index
// 1.
const wchar_t* const kGuids[] = {L"0A1B2C3D-0000-4000-8000-000000000001",
                                 L"0A1B2C3D-0000-4000-8000-000000000002"};

// Both tests start from the same file: WriteCase builds and commits it under the path given, then
// one test looks at it from outside and the other loads it into an empty document. tree_ is
// declared before environment_ because environment_ is constructed from it, and so it also
// outlives it.
class CaseFileTest : public ::testing::Test {
 protected:
  // Writes a case with a form page, the formset master, two attachments and three history
  // records, and commits it.
  void WriteCase(const std::wstring& path) {
    // The file name has to equal the kFsMasterFile property set below. The text is 21 bytes long,
    // which is the size the listing test expects for FormsetMaster/Contents, so changing it means
    // changing that number too.
    tree_.WriteFile("Forms/Arson.tvfs", "the installed formset");
    CDravelinDoc doc;
    doc.GetWorkbook()->AppendScene(test::MakeScene(L"Incident", 1));
    doc.SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");

    std::unique_ptr<fw::Storage> root;
    // ASSERT_* leaves the function with a plain return, so it can be used here only because
    // WriteCase returns void.
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    std::unique_ptr<fw::Storage> attachments;
    ASSERT_EQ(root->CreateStorage(L"Attachments", kCreate, attachments), fw::kStgOk);
    int n = 0;
    for (const wchar_t* guid : kGuids) {
      std::unique_ptr<fw::Storage> one;
      const std::wstring name = L"photo" + std::to_wstring(++n) + L".jpg";
      ASSERT_EQ(attachments->CreateStorage(name, kCreate, one), fw::kStgOk);
      const std::optional<fw::Guid> clsid = fw::Guid::Parse(guid);
      ASSERT_TRUE(clsid.has_value());
      // The storage's class id and the workbook's kPropGuid below are set from the same GUID
      // string. That shared value ties the in-memory attachment to its storage on disk.
      ASSERT_EQ(one->SetClass(*clsid), fw::kStgOk);
      std::unique_ptr<fw::Stream> contents;
      ASSERT_EQ(one->CreateStream(L"Contents", kCreate, contents), fw::kStgOk);
      // n has already been raised, so photo1.jpg is filled with 'b' and photo2.jpg with 'c'. At
      // 5000 bytes the stream is above the compound file's 4096-byte limit for small streams and
      // takes regular sectors, while the 21-byte formset stays below it.
      const std::string bytes(5000, static_cast<char>('a' + n));
      ASSERT_EQ(contents->WriteBytes(bytes.data(), bytes.size()), fw::kStgOk);
      auto workbook = std::make_unique<kWrkBk>();
      workbook->SetProperty(kWrkBk::kPropGuid, guid);
      workbook->SetProperty(kWrkBk::kPropFile, L"/photos/" + name);
      workbook->SetPropertyInt(kWrkBk::kPropSceneType, 10);
      // Inserting at the current count appends, so the attachments keep the order of kGuids. The
      // workbook pointer is empty after the move.
      doc.Attachments().InsertAt(std::move(workbook), doc.Attachments().Count());
    }
    // The handle was opened share-exclusive. It is dropped here so that AttachmentWorkbooksStore,
    // which is handed just the root, can reach the same storage.
    attachments.reset();

    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << error;
    ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(doc, *root, error)) << error;
    ASSERT_TRUE(CDravelinDoc::AttachmentWorkbooksStore(doc, *root, error)) << error;
    // The records are collected in the fixture's history_ rather than in a local, so
    // ReadsBackWhole can compare what it loads with the very list that was stored.
    CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kCreated, L"", L"ann", L"desk", history_);
    CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kSaved, L"", L"ann", L"desk", history_);
    CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kUploaded, L"7", L"srv", L"x", history_);
    ASSERT_TRUE(CDravelinDoc::StoreEditHistory(*root, history_, error)) << error;
    // The commit comes last so that it covers the storages and streams written above. The root
    // handle is then closed on return, which frees the file for the readers in the tests.
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  EditHistory history_;
};

TEST_F(CaseFileTest, OutsideReadersSeeTheLayout) {
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path);

  const std::vector<std::string> listing = test::OlefileListing(tree_, path);
  // Stops here on an empty listing, since the next check reads element 0.
  ASSERT_FALSE(listing.empty());
  EXPECT_EQ(listing[0], "sector 4096 mini 64");
  // rfind with position 0 can match only at the start of the line, so this is a prefix test.
  const auto has = [&](const std::string& start) {
    return std::any_of(listing.begin(), listing.end(),
                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
  };
  // The space at the end of a stream entry closes the name or size before it: "5000 " does not
  // accept a stream of 50001 bytes, and "stream Contents " does not accept a longer name. A
  // missing entry doesn't stop the loop, and it prints the whole listing.
  for (const char* line :
       {"stream Contents ", "stream EditHistory ", "storage FormsetMaster ",
        "stream FormsetMaster/Contents 21 ", "stream Attachments/.Directory ",
        "storage Attachments/photo1.jpg 0A1B2C3D-0000-4000-8000-000000000001",
        "storage Attachments/photo2.jpg 0A1B2C3D-0000-4000-8000-000000000002",
        "stream Attachments/photo1.jpg/Contents 5000 ", "stream Attachments/photo1.jpg/WorkBk "})
    EXPECT_TRUE(has(line)) << line << "\n" << ::testing::PrintToString(listing);

  // The directory is well-formed XML naming both attachments.
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Open(path, fw::kStgmShareExclusive | fw::kStgmRead, root), fw::kStgOk);
  std::unique_ptr<fw::Storage> attachments;
  ASSERT_EQ(root->OpenStorage(L"Attachments", fw::kStgmShareExclusive | fw::kStgmRead, attachments),
            fw::kStgOk);
  std::wstring directory;
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::ReadStringStream(*attachments, L".Directory", directory, error));
  // This is the second GUID of kGuids, so a directory that stopped after the first attachment
  // would fail here.
  EXPECT_NE(directory.find(L"ID=\"0A1B2C3D-0000-4000-8000-000000000002\""), std::wstring::npos);
  const std::string xml = fw::WideToUtf8(directory);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint opens it on the next line.
  std::ofstream(tree_.Root() / "directory.xml") << xml;
  EXPECT_TRUE(test::XmlLintAccepts((tree_.Root() / "directory.xml").string()));
}

TEST_F(CaseFileTest, ReadsBackWhole) {
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path);
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Open(path, fw::kStgmShareExclusive | fw::kStgmReadWrite, root),
            fw::kStgOk);
  // The document starts empty, so the scene, attachments and history checked below can come only
  // from the file.
  CDravelinDoc doc;
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::LoadWorkbookFromContents(doc, *root, error)) << error;
  EXPECT_EQ(doc.Workbook()->Qry_SceneNames(), std::vector<std::wstring>{L"Incident"});
  EXPECT_TRUE(CDravelinDoc::AttachmentWorkbooksLoad(doc, *root, true, error));
  ASSERT_EQ(doc.Attachments().Count(), 2);
  EXPECT_EQ(doc.Attachments().At(1)->Qry_Property(kWrkBk::kPropGuid), kGuids[1]);
  EditHistory history;
  ASSERT_TRUE(CDravelinDoc::LoadEditHistory(*root, history, error)) << error;
  EXPECT_EQ(history, history_);
}

}  // namespace
}  // namespace document_case_file_test
