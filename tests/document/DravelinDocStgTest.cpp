// Storage operations of a case file: "Contents" loaded and stored with their errors, the probe
// that opens only readable case files, the formset master, copying, testing, listing, opening
// and creating sub-storages.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace document_dravelin_doc_stg_test {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Used both for new files and for the sub-storages made inside them. Sharing is exclusive, so the
// tests let go of one handle before they open the same storage again.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Without the create flag a missing sub-storage is an error instead of a new empty one, so the
// opens that use it also prove that the storage exists.
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;

// Each test gets its own temporary folder tree, with the document environment built on top of it.
// The environment is initialised from tree_, so tree_ has to stay declared first; it is then also
// the last of the two to be destroyed.
class DravelinDocStgTest : public ::testing::Test {
 protected:
  // A new compound file at the relative path.
  std::unique_ptr<fw::Storage> NewFile(const char* relative) {
    std::unique_ptr<fw::Storage> root;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand in
    // a function that returns one. A failed create marks the test as failed, but the test runs on
    // with whatever root holds.
    EXPECT_EQ(fw::Storage::Create(tree_.Path(relative), kCreate, root), fw::kStgOk);
    return root;
  }
  static void WriteStream(fw::Storage& storage, const std::wstring& name, const Bytes& bytes) {
    test::WriteStreamBytes(storage, name, bytes);
  }
  static Bytes ReadStream(fw::Storage& storage, const std::wstring& name) {
    return test::ReadStreamBytes(storage, name);
  }
  static std::unique_ptr<kDrawing> Page(const wchar_t* name) { return test::MakeScene(name, 1); }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

TEST_F(DravelinDocStgTest, ContentsStoredAndLoaded) {
  auto root = NewFile("case.qtv");
  CDravelinDoc doc;
  doc.GetWorkbook()->AppendScene(Page(L"Incident"));
  doc.SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  // A longer stream in the way: the new archive replaces all of it.
  WriteStream(*root, L"Contents", Bytes(10000, 0xAB));
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << error;
  const Bytes stored = ReadStream(*root, L"Contents");
  // Had the archive only been written over the front of the old stream, the size would still be
  // 10000 and the last byte still 0xAB. The two checks together show that the old tail is gone.
  EXPECT_LT(stored.size(), 10000u);
  EXPECT_NE(stored.back(), 0xAB);

  CDravelinDoc loaded;
  // Loaded through the same open root with no commit in between, so the load has to see what was
  // just stored in the open storage.
  ASSERT_TRUE(CDravelinDoc::LoadWorkbookFromContents(loaded, *root, error)) << error;
  EXPECT_EQ(loaded.Workbook()->Qry_SceneNames(), std::vector<std::wstring>{L"Incident"});
  EXPECT_EQ(loaded.GetProperty(docprop::kFsMasterFile), L"Arson.tvfs");
  EXPECT_EQ(loaded.Header()->Version(), 163);
}

TEST_F(DravelinDocStgTest, ContentsThatCannotBeRead) {
  const std::wstring path = tree_.Path("bad.qtv");
  // One unreadable file for each row. The error column holds the text only up to the opening
  // bracket, as the path of the file and the closing bracket are added in the comparison.
  struct Case {
    const char* what;
    bool stream;
    Bytes bytes;
    const wchar_t* error;
  } const cases[] = {
      {"no stream", false, {}, L"Unable to open the workbook contents stream ("},
      {"cut short", true, {163, 'K', 'V'}, L"Failed to read from the workbook contents stream ("},
      {"not of the family", true, Bytes(200, 0x41),
       L"Failed to read from the workbook contents stream ("},
  };
  for (const Case& c : cases) {
    // The same file is created anew in each round. The root of the round before has left its scope
    // by then, which ends its exclusive hold on the file.
    auto root = NewFile("bad.qtv");
    if (c.stream) WriteStream(*root, L"Contents", c.bytes);
    CDravelinDoc doc;
    std::wstring error;
    EXPECT_FALSE(CDravelinDoc::LoadWorkbookFromContents(doc, *root, error)) << c.what;
    EXPECT_EQ(error, std::wstring(c.error) + path + L")") << c.what;
  }
}

TEST_F(DravelinDocStgTest, ProbeOpensOnlyReadableCaseFiles) {
  // The capture has to exist before the first probe. It gathers over the whole test, so a count of
  // 1 also says that the other probes did not log the same text.
  test::LogCapture log;
  EXPECT_EQ(CDravelinDoc::GetStgRoot(tree_.Path("none.qtv")), nullptr);
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinDoc::GetStgRoot", "File does not exist: "), 1);

  // The file exists but is no compound file, and this is the one refusal here that is logged as a
  // warning and not as an error.
  tree_.WriteFile("text.qtv", "just text");
  EXPECT_EQ(CDravelinDoc::GetStgRoot(tree_.Path("text.qtv")), nullptr);
  EXPECT_EQ(log.Count(Log::kWrn, "CDravelinDoc::GetStgRoot", "File is not a storage file: "), 1);

  // Closed at once with no stream written. The file passes the test for being a storage and is
  // refused only for the missing "Contents".
  NewFile("empty.qtv").reset();
  EXPECT_EQ(CDravelinDoc::GetStgRoot(tree_.Path("empty.qtv")), nullptr);
  EXPECT_EQ(
      log.Count(Log::kErr, "CDravelinDoc::GetStgRoot", "Storage file is missing stream: Contents"),
      1);

  // Written by this edition: readable; with the version raised to 164: a later version.
  CDravelinDoc doc;
  // The returned workbook is not used; the call is made for what it does to the document before it
  // is stored.
  doc.GetWorkbook();
  {
    // Both files live only in this block, so their exclusive handles are closed when the probes
    // below open the files by path.
    auto root = NewFile("good.qtv");
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    auto later = NewFile("later.qtv");
    Bytes bytes = ReadStream(*root, L"Contents");
    // The first byte of the archive is its version, 163 as stored. With this one byte changed to
    // 164 and the rest taken from the good file, the version alone is the reason for the refusal.
    bytes[0] = 164;
    WriteStream(*later, L"Contents", bytes);
    ASSERT_EQ(later->Commit(), fw::kStgOk);
  }
  EXPECT_NE(CDravelinDoc::GetStgRoot(tree_.Path("good.qtv")), nullptr);
  EXPECT_EQ(CDravelinDoc::GetStgRoot(tree_.Path("later.qtv")), nullptr);
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinDoc::GetStgRoot",
                      "Storage file is not a readable DravelinDoc: "),
            1);
  EXPECT_EQ(log.Count(Log::kErr, "CDravelinDoc::GetStgRoot", "Error Message: Pyrelta is unable"),
            1);
}

TEST_F(DravelinDocStgTest, FormsetMasterCopiedFromTheFormsetsFolder) {
  auto root = NewFile("case.qtv");
  CDravelinDoc doc;
  std::wstring error;
  // With no master file set the name is empty, which is why the error shows empty brackets.
  EXPECT_FALSE(CDravelinDoc::StoreFormsetMaster(doc, *root, error));
  EXPECT_EQ(error, L"Failure occurred loading the formset file ()");

  // Only a plain name inside the formsets folder is read.
  tree_.WriteFile("secret.tvfs", "outside");
  for (const wchar_t* name : {L"../secret.tvfs", L"/etc/passwd", L"sub/../../secret.tvfs"}) {
    doc.SetProperty(docprop::kFsMasterFile, name);
    // Emptied in each round, so that the text compared below can only come from this call.
    error.clear();
    EXPECT_FALSE(CDravelinDoc::StoreFormsetMaster(doc, *root, error)) << name;
    EXPECT_EQ(error, std::wstring(L"Failure occurred loading the formset file (") + name + L")");
  }
  // The refused names must not leave an empty sub-storage behind.
  EXPECT_FALSE(CDravelinDoc::HasStg(*root, L"FormsetMaster"));

  tree_.WriteFile("Forms/Arson.tvfs", "formset bytes, the longer version");
  doc.SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(doc, *root, error)) << error;
  // The second text has 6 bytes and the first had 33. If the stored stream were overwritten
  // without being cut, the rest of the first text would follow "second" in the final comparison.
  tree_.WriteFile("Forms/Arson.tvfs", "second");
  ASSERT_TRUE(CDravelinDoc::StoreFormsetMaster(doc, *root, error)) << error;
  std::unique_ptr<fw::Storage> master;
  ASSERT_EQ(root->OpenStorage(L"FormsetMaster", kOpen, master), fw::kStgOk);
  const Bytes bytes = ReadStream(*master, L"Contents");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
}

TEST_F(DravelinDocStgTest, CopyMergesIntoAnExistingStorage) {
  auto source = NewFile("a.qtv");
  auto destination = NewFile("b.qtv");
  {
    // Both sub-storages are closed at the end of the block; they are held exclusively, and CopyStg
    // has to open the same name on both sides.
    std::unique_ptr<fw::Storage> sub;
    ASSERT_EQ(source->CreateStorage(L"FormsetMaster", kCreate, sub), fw::kStgOk);
    WriteStream(*sub, L"Contents", {1, 2, 3});
    std::unique_ptr<fw::Storage> other;
    ASSERT_EQ(destination->CreateStorage(L"FormsetMaster", kCreate, other), fw::kStgOk);
    WriteStream(*other, L"Contents", {9});
    WriteStream(*other, L"Only", {7});
  }
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::CopyStg(*source, *destination, L"FormsetMaster", error)) << error;
  std::unique_ptr<fw::Storage> merged;
  ASSERT_EQ(destination->OpenStorage(L"FormsetMaster", kOpen, merged), fw::kStgOk);
  // The stream present on both sides takes the bytes of the source, {9} becoming {1, 2, 3}, while
  // the stream that only the destination has is kept.
  EXPECT_EQ(ReadStream(*merged, L"Contents"), (Bytes{1, 2, 3}));
  EXPECT_EQ(ReadStream(*merged, L"Only"), (Bytes{7}));

  // A source opened read-only is copied from as well.
  ASSERT_EQ(source->Commit(), fw::kStgOk);
  // The handle is exclusive, so it goes before the file is opened a second time; the commit before
  // it puts the sub-storage into the file.
  source.reset();
  ASSERT_EQ(
      fw::Storage::Open(tree_.Path("a.qtv"),
                        fw::kStgmTransacted | fw::kStgmShareExclusive | fw::kStgmRead, source),
      fw::kStgOk);
  // This destination has no "FormsetMaster" yet, so here the copy has to make the sub-storage,
  // where the first copy merged into one.
  auto third = NewFile("c.qtv");
  EXPECT_TRUE(CDravelinDoc::CopyStg(*source, *third, L"FormsetMaster", error)) << error;

  EXPECT_FALSE(CDravelinDoc::CopyStg(*source, *destination, L"Missing", error));
  // The path in the error is that of the source, since the missing name was looked for there.
  EXPECT_EQ(error, L"Activity (StgOpenStorage) failed in storage object: Missing in " +
                       tree_.Path("a.qtv"));
}

TEST_F(DravelinDocStgTest, SubStoragesTestedListedOpenedAndCreated) {
  auto root = NewFile("case.qtv");
  // Kept open through the first checks, because HasStg has to find the name without needing the
  // storage for itself.
  std::unique_ptr<fw::Storage> held;
  ASSERT_EQ(root->CreateStorage(L"Attachments", kCreate, held), fw::kStgOk);
  WriteStream(*root, L"Contents", {1});

  // Found even while open elsewhere; a stream of the name is no storage.
  EXPECT_TRUE(CDravelinDoc::HasStg(*root, L"Attachments"));
  EXPECT_FALSE(CDravelinDoc::HasStg(*root, L"Contents"));
  EXPECT_FALSE(CDravelinDoc::HasStg(*root, L"Nothing"));
  // The entry put in beforehand shows that names are appended to the list, not written over it.
  // "Contents" does not appear, as it is a stream.
  std::vector<std::wstring> names{L"first"};
  CDravelinDoc::EnumSubStorageNames(*root, names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"first", L"Attachments"}));

  // A root storage is named by its full file path, a nested one by its own short name; the error
  // texts below are built from these names.
  EXPECT_EQ(CDravelinDoc::StorageName(*root), tree_.Path("case.qtv"));
  EXPECT_EQ(CDravelinDoc::StorageName(*held), L"Attachments");

  std::wstring error;
  // Released before the exclusive open further down. It also shows that CreateStg fails because
  // the name is taken, not because somebody holds the storage.
  held.reset();
  EXPECT_EQ(CDravelinDoc::CreateStg(root.get(), L"Attachments", error), nullptr);
  EXPECT_EQ(error, L"Activity (CreateStorage) failed in storage object: Attachments in " +
                       tree_.Path("case.qtv"));
  error.clear();
  // A null parent gives a null result and leaves the error empty, so a caller cannot rely on the
  // error text alone to notice the failure.
  EXPECT_EQ(CDravelinDoc::CreateStg(nullptr, L"X", error), nullptr);
  EXPECT_EQ(CDravelinDoc::OpenStorage(nullptr, L"X", error, kOpen), nullptr);
  EXPECT_EQ(error, L"");
  std::unique_ptr<fw::Storage> attachments =
      CDravelinDoc::OpenStorage(root.get(), L"Attachments", error, kOpen);
  ASSERT_NE(attachments, nullptr);
  // Inside a storage of the file, the failure names the file too.
  EXPECT_EQ(CDravelinDoc::OpenStorage(attachments.get(), L"Missing", error, kOpen), nullptr);
  EXPECT_EQ(error,
            L"Activity (StgOpenStorage) failed in storage object: Missing in Attachments of " +
                tree_.Path("case.qtv"));
}

}  // namespace
}  // namespace document_dravelin_doc_stg_test
