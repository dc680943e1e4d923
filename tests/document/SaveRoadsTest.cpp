// The roads of a case save: the first save and the in-place save after it, the rewrite after
// many new attachments, read-only case files, what counts as the same file, a case file deleted
// meanwhile, attachments removed only with a successful commit, the new identity of a case
// saved under a new name, and the mail copy that leaves the document alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DocProperties.h"
#include "document/DocfileMoveProgress.h"
#include "document/DravelinDoc.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "fw/core/Guid.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/Shape.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace document_save_roads_test {
namespace {

// Saves case documents to real files in a temporary folder and checks both the document and what
// ends up on disk. A case works with two storages: the case file the document holds open, and a
// pending file in which new attachments wait for the next save. The tests put attachments into the
// pending storage, save, and read the case file back through a second document, for which the
// first has to let go of the file. Log lines tell which road a save took. The retry wait, the
// document host and the commit failure are set globally, so a test's settings must not outlast it.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Has no create flag: AddAttachmentStorages counts on this open failing where there is no
// attachments storage yet, and creates one then.
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint16_t kDocStatus = 36;

// Takes the place of the wait between retries on a case file, so that saves meant to fail do not
// sleep.
void NoWait(std::chrono::milliseconds) {}

// Pads n with zeros to twelve digits, which gives the 36 characters of a GUID: 9 ends in
// 000000000009. The buffer of 40 leaves room for the terminator.
std::wstring GuidText(int n) {
  wchar_t text[40];
  std::swprintf(text, 40, L"5a1b2c3d-0000-4000-8000-%012d", n);
  return text;
}

// Gives the raw bytes for comparing a file before and after a save. A file that cannot be opened
// reads as an empty string.
std::string ReadAll(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a case file holds, read with the document letting go of it for a moment.
struct CaseOnDisk {
  // An id missing here was not in the file, so at() throws for it; ask contains() first where a
  // property may be absent.
  std::map<std::uint16_t, std::wstring> properties;
  // The action codes in the order in which the file's history lists them.
  std::vector<std::int32_t> history;
  std::vector<std::wstring> attachments;
  bool hasMaster = false;
};

class SaveRoadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A short text of its own for a case saved under a new name that keeps its old identity.
    test::InstallDocumentStrings({{6800, L"Saved as %1, old identity kept (%2)"}});
    SetDocfileRetryWaitForTesting(&NoWait);
    tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
  }
  void TearDown() override {
    // The hosts are locals of the tests. A test left early by a failed ASSERT skips its own reset,
    // so the pointer to the dead host is dropped here.
    CDravelinDocHost::Set(nullptr);
    SetDocfileRetryWaitForTesting(nullptr);
    std::error_code ec;
    // Gives back the write permission that the read-only test takes away. With the error code
    // passed in, a test that leaves no case file does not make this throw.
    fs::permissions(fw::ToPosixPath(Case()), fs::perms::owner_write, fs::perm_options::add, ec);
  }

  std::wstring Case() const { return tree_.Path("cases/case.qtv"); }

  // A new case with its history's creation record and a pending file.
  std::unique_ptr<CDravelinDoc> NewCase() {
    // A save does not make missing folders, as AMoveThatFailsKeepsThePendingFile shows, so the
    // folder has to exist first.
    tree_.MakeDir("cases");
    auto doc = test::NewCaseWithPendingFile();
    return doc;
  }
  // A new case saved once at Case().
  std::unique_ptr<CDravelinDoc> SavedCase() {
    auto doc = NewCase();
    std::wstring error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns the document.
    EXPECT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
    return doc;
  }

  // Attachment storages "a<first>".."a<first+count-1>" classed by their GUIDs.
  static void AddAttachmentStorages(fw::Storage& root, int first, int count) {
    // Extends a storage that is already there and creates it otherwise, so it works on a fresh
    // pending file as well as on a case that has attachments. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    std::unique_ptr<fw::Storage> attachments;
    if (root.OpenStorage(kAttachmentsStorage, kOpen, attachments) != fw::kStgOk) {
      ASSERT_EQ(root.CreateStorage(kAttachmentsStorage, kCreate, attachments), fw::kStgOk);
    }
    for (int n = first; n < first + count; ++n) {
      std::unique_ptr<fw::Storage> storage;
      ASSERT_EQ(attachments->CreateStorage(L"a" + std::to_wstring(n), kCreate, storage),
                fw::kStgOk);
      // Attachments to be removed are listed by this class GUID and not by storage name:
      // GuidText(1) in the delete list stands for "a1".
      ASSERT_EQ(storage->SetClass(*fw::Guid::Parse(GuidText(n))), fw::kStgOk);
      test::WriteStreamBytes(*storage, kContentsStream, {'j', 'p', 'g'});
    }
  }
  // A root without an attachments storage gives the same empty list as one whose storage is empty,
  // so a fresh pending file passes the checks for emptiness either way.
  static std::vector<std::wstring> AttachmentNames(fw::Storage& root) {
    std::vector<std::wstring> names;
    std::unique_ptr<fw::Storage> attachments;
    if (root.OpenStorage(kAttachmentsStorage, fw::kStgmShareExclusive, attachments) == fw::kStgOk) {
      CDravelinDoc::EnumSubStorageNames(*attachments, names);
    }
    return names;
  }

  // The file read by itself; the document holds it again afterwards when it held it before.
  static CaseOnDisk Read(CDravelinDoc* doc, const std::wstring& path) {
    // Only a document that has a storage open on this very file needs to let go of it. A null
    // document, or one that holds another file, is left alone.
    const bool held = doc != nullptr && doc->RootStorage() != nullptr &&
                      CDravelinDoc::IsSameFile(doc->GetPathName(), path);
    // The file is opened with exclusive sharing below, so the document's own hold has to end
    // first.
    if (held) doc->SavedDocfileRelease();
    CaseOnDisk out;
    {
      // The inner block closes this storage before the document takes the file back.
      std::unique_ptr<fw::Storage> root;
      // A failure here must not end the function, or the document would be left without its case
      // file.
      EXPECT_EQ(fw::Storage::Open(path, fw::kStgmShareExclusive, root), fw::kStgOk);
      if (root) {
        // A second, empty document does the loading, so that the checks see what the file holds
        // and not what the first document has in memory.
        CDravelinDoc reread;
        std::wstring error;
        EXPECT_TRUE(CDravelinDoc::LoadWorkbookFromContents(reread, *root, error));
        for (const auto& [id, text] : reread.Properties().Entries()) out.properties[id] = text;
        EditHistory history;
        EXPECT_TRUE(CDravelinDoc::LoadEditHistory(*root, history, error));
        for (const CEditHistoryEntry& entry : history) out.history.push_back(entry.action);
        out.attachments = AttachmentNames(*root);
        out.hasMaster = CDravelinDoc::HasStg(*root, kFormsetMasterStorage);
      }
    }
    if (held) {
      std::wstring error;
      // This opens the storage anew, so a RootStorage() pointer taken before Read may no longer
      // match afterwards.
      EXPECT_TRUE(CDravelinDoc::SavedDocfileOpen(*doc, path, error));
    }
    return out;
  }

  // Declared before environment_, which is built from it: members are constructed in this order
  // and destroyed in reverse.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
};

// Both saves go to the same path. The first has no case file yet and turns the pending file into
// one; the second finds the file open and writes into it.
TEST_F(SaveRoadsTest, AFirstSaveMovesThePendingFileAndTheNextSaveGoesInPlace) {
  auto doc = NewCase();
  // Taken before the save, because afterwards PendingStorage() is another file.
  const std::wstring firstPending = CDravelinDoc::StorageName(*doc->PendingStorage());
  AddAttachmentStorages(*doc->PendingStorage(), 1, 2);
  // No storage has this GUID, as only 1 and 2 were added. The save has to succeed all the same and
  // empty the list.
  doc->PendingAttachmentDeletes().push_back(GuidText(9));

  test::LogCapture log;
  std::wstring error;
  ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
  EXPECT_EQ(log.Count(Log::kInf, "CDravelinDoc::DocfileMove", "case.qtv"), 1);
  // The pending file became the case file; a fresh one waits for the next save.
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(firstPending)));
  EXPECT_EQ(doc->GetPathName(), Case());
  ASSERT_NE(doc->RootStorage(), nullptr);
  ASSERT_NE(doc->PendingStorage(), nullptr);
  EXPECT_TRUE(AttachmentNames(*doc->PendingStorage()).empty());
  EXPECT_TRUE(doc->PendingAttachmentDeletes().empty());
  CaseOnDisk saved = Read(doc.get(), Case());
  EXPECT_EQ(saved.attachments, (std::vector<std::wstring>{L"a1", L"a2"}));
  EXPECT_EQ(saved.history, std::vector<std::int32_t>{CEditHistoryEntry::kCreated});
  EXPECT_TRUE(saved.hasMaster);

  // The same file again: written into the open storage and committed, no move or replace.
  doc->SetProperty(docprop::kFsDescription, L"second");
  AddAttachmentStorages(*doc->PendingStorage(), 3, 1);
  // Counts from here on, so the move logged by the first save does not spoil the expected zero.
  test::LogCapture again;
  ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
  EXPECT_EQ(again.Count(Log::kInf, "CDravelinDoc::OnSaveDocToStg_SameName", "Saving document"), 1);
  EXPECT_EQ(again.Count(Log::kInf, "CDravelinDoc::DocfileMove", ""), 0);
  EXPECT_EQ(again.Count(Log::kInf, "CDravelinDoc::DocfileReplace", ""), 0);
  saved = Read(doc.get(), Case());
  EXPECT_EQ(saved.properties[docprop::kFsDescription], L"second");
  // The attachments of the first save stay in the file, and a3 from the new pending file joins
  // them.
  EXPECT_EQ(saved.attachments, (std::vector<std::wstring>{L"a1", L"a2", L"a3"}));
  EXPECT_TRUE(AttachmentNames(*doc->PendingStorage()).empty());
}

TEST_F(SaveRoadsTest, ManyNewAttachmentsRewriteTheCaseFile) {
  // A rewrite needs both more than 20 new attachments and more than a third as many as the case
  // holds. The rows sit right at these bounds: with 60 in the case the third is 20 and 21 passes,
  // with 63 it is 21 and fails, and 20 against none fails only the first bound.
  const struct {
    int pending;
    int inCase;
    bool rewrite;
  } cases[] = {
      {21, 60, true},   // 21 > 60 / 3
      {21, 63, false},  // 21 is not more than 63 / 3
      {20, 0, false},   // 20 is not more than 20
      {21, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pending) + " new against " + std::to_string(c.inCase));
    auto doc = SavedCase();
    // The case's own attachments go straight into the file.
    doc->SavedDocfileRelease();
    {
      std::unique_ptr<fw::Storage> root;
      // Opened transacted, so the added storages reach the file only with the Commit below. The
      // block then closes the storage before the document opens the file again.
      ASSERT_EQ(fw::Storage::Open(Case(), kOpen | fw::kStgmTransacted, root), fw::kStgOk);
      // Numbering from 1000 keeps these names and GUIDs apart from the pending ones, which start
      // at 1. The sizes then simply add up: 21 new and 60 old make 81.
      AddAttachmentStorages(*root, 1000, c.inCase);
      ASSERT_EQ(root->Commit(), fw::kStgOk);
    }
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(*doc, Case(), error));
    AddAttachmentStorages(*doc->PendingStorage(), 1, c.pending);
    doc->SetProperty(docprop::kFsDescription, L"changed");

    test::LogCapture log;
    ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
    // A row without a rewrite must log no replace at all, while the checks after this hold for
    // both roads.
    EXPECT_EQ(log.Count(Log::kInf, "CDravelinDoc::DocfileReplace", "case.qtv"), c.rewrite ? 1 : 0);
    const CaseOnDisk saved = Read(doc.get(), Case());
    EXPECT_EQ(saved.attachments.size(), static_cast<std::size_t>(c.pending + c.inCase));
    EXPECT_EQ(saved.properties.at(docprop::kFsDescription), L"changed");
    // The rewrite keeps the history too.
    EXPECT_EQ(saved.history, std::vector<std::int32_t>{CEditHistoryEntry::kCreated});
    EXPECT_TRUE(saved.hasMaster);
    ASSERT_NE(doc->PendingStorage(), nullptr);
    EXPECT_TRUE(AttachmentNames(*doc->PendingStorage()).empty());
  }
}

TEST_F(SaveRoadsTest, AReadOnlyCaseFileIsNotWritten) {
  auto doc = SavedCase();
  const std::string before = ReadAll(Case());
  fs::permissions(fw::ToPosixPath(Case()),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // A changed property and a new attachment give the save something to write, so unchanged bytes
  // show that it was refused and not that there was nothing to do.
  doc->SetProperty(docprop::kFsDescription, L"changed");
  AddAttachmentStorages(*doc->PendingStorage(), 1, 1);

  std::wstring error;
  EXPECT_FALSE(doc->OnSaveDocToStorage(Case(), error));
  EXPECT_EQ(error,
            L"This file is read-only.\n(" + Case() + L")\n\nPlease save the file to another name.");
  EXPECT_EQ(ReadAll(Case()), before);
  // The new attachment still waits in the pending file.
  ASSERT_NE(doc->PendingStorage(), nullptr);
  EXPECT_EQ(AttachmentNames(*doc->PendingStorage()), std::vector<std::wstring>{L"a1"});
}

TEST_F(SaveRoadsTest, OnlyTheSameFileIsTheSameName) {
  const struct {
    const char* what;
    std::string target;
    bool sameFile;
  } cases[] = {
      {"the path itself", "cases/case.qtv", true},
      {"with a dot segment", "cases/./case.qtv", true},
      {"through a symbolic link", "link.qtv", true},
      {"through a hard link", "cases/hard.qtv", true},
      // Names in other letter case are other files here.
      {"in other letter case", "cases/CASE.qtv", false},
      {"another file", "cases/other.qtv", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = SavedCase();
    std::error_code ec;
    // The links of the row before have to go first: creating a link under a name that exists
    // fails, and these overloads throw.
    fs::remove(tree_.Root() / "link.qtv", ec);
    fs::remove(tree_.Root() / "cases/hard.qtv", ec);
    fs::create_symlink(fw::ToPosixPath(Case()), tree_.Root() / "link.qtv");
    fs::create_hard_link(fw::ToPosixPath(Case()), tree_.Root() / "cases/hard.qtv");
    // Set in memory only. A save to the same file keeps this known id, and a save to another file
    // has to replace it.
    doc->SetProperty(docprop::kDocDravelinId, L"1d000000-0000-4000-8000-000000000001");

    const std::wstring target = tree_.Path(c.target);
    std::wstring error;
    ASSERT_TRUE(doc->OnSaveDocToStorage(target, error)) << fw::WideToUtf8(error);
    if (c.sameFile) {
      // Saved through a link, the document keeps the path it had and does not take over the name
      // of the link.
      EXPECT_EQ(doc->GetPathName(), Case());
      EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), L"1d000000-0000-4000-8000-000000000001");
    } else {
      // A new file with a new identity; the case file stays.
      EXPECT_EQ(doc->GetPathName(), target);
      EXPECT_NE(doc->GetProperty(docprop::kDocDravelinId), L"1d000000-0000-4000-8000-000000000001");
      EXPECT_TRUE(fs::exists(fw::ToPosixPath(Case())));
      fs::remove(fw::ToPosixPath(target), ec);
    }
  }
}

TEST_F(SaveRoadsTest, ACaseFileDeletedMeanwhileIsMadeAnew) {
  auto doc = SavedCase();
  AddAttachmentStorages(*doc->PendingStorage(), 1, 1);
  // POSIX lets a file be unlinked while it is open, so the document still has its storage although
  // the path is gone from the folder.
  ASSERT_TRUE(fs::remove(fw::ToPosixPath(Case())));

  std::wstring error;
  ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
  ASSERT_TRUE(fs::exists(fw::ToPosixPath(Case())));
  const CaseOnDisk saved = Read(doc.get(), Case());
  EXPECT_EQ(saved.attachments, std::vector<std::wstring>{L"a1"});
  EXPECT_EQ(saved.properties.at(docprop::kDocDravelinId),
            doc->GetProperty(docprop::kDocDravelinId));
}

TEST_F(SaveRoadsTest, RemovedAttachmentsGoOnlyWithASuccessfulCommit) {
  auto doc = NewCase();
  AddAttachmentStorages(*doc->PendingStorage(), 1, 2);
  std::wstring error;
  ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
  // The GUID is the class of "a1", which the save above has put into the case file.
  doc->PendingAttachmentDeletes() = {GuidText(1)};

  // Another program put a copy in the file's place: the commit refuses to write over it.
  const fs::path file = fw::ToPosixPath(Case());
  fs::copy_file(file, tree_.Root() / "copy.qtv");
  // The path now leads to another file with the same bytes, while the document's storage still
  // belongs to the one replaced.
  fs::rename(tree_.Root() / "copy.qtv", file);
  EXPECT_FALSE(doc->OnSaveDocToStorage(Case(), doc->m_strLastError));
  EXPECT_EQ(doc->m_strLastError, L"Storage file save failed: " + Case());
  // The list outlives the failed save, so the next one can still remove the attachment.
  EXPECT_EQ(doc->PendingAttachmentDeletes(), std::vector<std::wstring>{GuidText(1)});
  // Reading lets the document open the file again.
  EXPECT_EQ(Read(doc.get(), Case()).attachments, (std::vector<std::wstring>{L"a1", L"a2"}));

  // Read has opened the file now at the path, so this save commits to the copy. Only now does a1
  // go and the list empty.
  ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
  EXPECT_EQ(Read(doc.get(), Case()).attachments, std::vector<std::wstring>{L"a2"});
  EXPECT_TRUE(doc->PendingAttachmentDeletes().empty());
}

TEST_F(SaveRoadsTest, ANewNameGivesANewIdentityAndKeepsTheHistory) {
  // Of the statuses tried, only 1 changes with the new name, to 2; 3 and an empty one stay as they
  // are.
  const struct {
    const wchar_t* status;
    const wchar_t* after;
  } cases[] = {{L"1", L"2"}, {L"3", L"3"}, {L"", L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.status));
    test::RecordingDocHost host;
    host.firstViewFrame = true;
    CDravelinDocHost::Set(&host);
    auto doc = SavedCase();
    doc->SetProperty(kDocStatus, c.status);
    // Adds the save record that is expected in the new file. OnSaveDocToStorage writes none
    // itself: in the tests that skip this call the history holds only the creation.
    doc->RecordSaveInEditHistory();
    // The new name has to clear both script flags and leave the unrelated lowest bit, which is why
    // 1 is expected afterwards.
    doc->m_dwFlags = CDravelinDoc::kFlagScriptPrepared | CDravelinDoc::kFlagScriptStale | 1;
    const std::wstring oldId = doc->GetProperty(docprop::kDocDravelinId);
    const std::string oldBytes = ReadAll(Case());

    const std::wstring renamed = tree_.Path("cases/renamed.qtv");
    std::wstring error;
    ASSERT_TRUE(doc->OnSaveDocToStorage(renamed, error)) << fw::WideToUtf8(error);
    EXPECT_EQ(doc->GetPathName(), renamed);
    const std::wstring newId = doc->GetProperty(docprop::kDocDravelinId);
    EXPECT_NE(newId, oldId);
    // The GUID text without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(newId.size(), 36u);
    EXPECT_EQ(doc->GetProperty(kDocStatus), c.after);
    EXPECT_EQ(doc->m_dwFlags, 1u);
    // The file holds the new identity and status, and the history with one save record.
    const CaseOnDisk saved = Read(doc.get(), renamed);
    EXPECT_EQ(saved.properties.at(docprop::kDocDravelinId), newId);
    // An empty status may be missing from the file, and at() would throw then, so missing and
    // empty count as the same.
    EXPECT_EQ(saved.properties.contains(kDocStatus) ? saved.properties.at(kDocStatus) : L"",
              c.after);
    EXPECT_EQ(saved.history,
              (std::vector<std::int32_t>{CEditHistoryEntry::kCreated, CEditHistoryEntry::kSaved}));
    // The old file is as it was.
    EXPECT_EQ(ReadAll(Case()), oldBytes);
    EXPECT_EQ(host.replacedGuids.size(), 1u);
    EXPECT_TRUE(host.messages.empty());
    // Frees the name for the next row, which saves its own case there.
    fs::remove(fw::ToPosixPath(renamed));
    // The host dies at the end of this pass, so the global pointer has to be cleared before.
    CDravelinDocHost::Set(nullptr);
  }
}

// A shape that makes the commit of the new identity fail.
class CommitBreaker : public kShape {
 public:
  // This broadcast goes out once the file stands under its new name and before the identity
  // changes. A failure armed here therefore hits the commit of the new identity and not the save
  // before it. Other broadcasts pass without effect.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring&, kBroadcastResources*) override {
    if (name == L"GUIDS_PRE_REPLACE") fw::Storage::FailNextCommitForTesting();
    return 0;
  }
};

TEST_F(SaveRoadsTest, ANewNameSaveStandsWhenTheNewIdentityFails) {
  test::RecordingDocHost host;
  host.firstViewFrame = true;
  CDravelinDocHost::Set(&host);
  auto doc = SavedCase();
  const std::wstring oldId = L"1d000000-0000-4000-8000-000000000001";
  doc->SetProperty(docprop::kDocDravelinId, oldId);
  const std::wstring renamed = tree_.Path("cases/renamed.qtv");
  // The shape has to sit on a layer of a scene in the workbook for the broadcast to reach it.
  doc->Workbook()
      ->Qry_SceneAt(0)
      ->AddLayer(L"Layer 1")
      ->AddShape(std::make_unique<CommitBreaker>(), 0);

  std::wstring error;
  ASSERT_TRUE(doc->OnSaveDocToStorage(renamed, error)) << fw::WideToUtf8(error);
  EXPECT_EQ(doc->GetPathName(), renamed);
  // The old id is back in memory as well as in the file, so the two still agree after the failed
  // commit.
  EXPECT_EQ(doc->GetProperty(docprop::kDocDravelinId), oldId);
  EXPECT_EQ(Read(doc.get(), renamed).properties.at(docprop::kDocDravelinId), oldId);
  // The save itself returns true, so the user learns of the kept identity only through this
  // message, built from string 6800 with the path and the commit error.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(
      host.messages[0].text,
      L"Saved as " + renamed + L", old identity kept (Storage file save failed: " + renamed + L")");
  EXPECT_EQ(host.messages[0].flags, 0x30u);
  EXPECT_TRUE(host.replacedGuids.empty());
}

TEST_F(SaveRoadsTest, AMoveThatFailsKeepsThePendingFile) {
  const struct {
    const char* what;
    bool saved;
  } cases[] = {{"never saved", false}, {"saved before", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = c.saved ? SavedCase() : NewCase();
    AddAttachmentStorages(*doc->PendingStorage(), 1, 1);
    // Null for the case never saved. Either way the failed move must leave the document with the
    // same storage and the same path as before.
    fw::Storage* root = doc->RootStorage();
    std::wstring error;
    EXPECT_FALSE(doc->OnSaveDocToStorage(tree_.Path("missing/folder/x.qtv"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(doc->RootStorage(), root);
    EXPECT_EQ(doc->GetPathName(), c.saved ? Case() : L"");
    ASSERT_NE(doc->PendingStorage(), nullptr);
    EXPECT_EQ(AttachmentNames(*doc->PendingStorage()), std::vector<std::wstring>{L"a1"});
  }
}

TEST_F(SaveRoadsTest, APendingFileThatIsNotWrittenOutIsNotMoved) {
  auto doc = NewCase();
  const std::wstring pending = CDravelinDoc::StorageName(*doc->PendingStorage());
  // Armed after NewCase, so the next commit is the one that writes the pending file out before the
  // move. It strikes once, which lets the second attempt through.
  fw::Storage::FailNextCommitForTesting();
  std::wstring error;
  EXPECT_FALSE(doc->OnSaveDocToStorage(Case(), error));
  // The error names the pending file and not the target, because the target was never reached.
  EXPECT_EQ(error, L"Storage file save failed: " + pending);
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(Case())));
  EXPECT_EQ(doc->RootStorage(), nullptr);
  ASSERT_NE(doc->PendingStorage(), nullptr);
  // The next attempt goes through.
  ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
  EXPECT_EQ(Read(doc.get(), Case()).history,
            std::vector<std::int32_t>{CEditHistoryEntry::kCreated});
}

TEST_F(SaveRoadsTest, ACaseWithoutAPendingFileGetsOneBeforeItSaves) {
  auto doc = SavedCase();
  std::wstring error;
  // Leaves the document with its case file but no pending file; the save has to make a new one.
  doc->PendingDocfileDiscard(error);
  ASSERT_EQ(doc->PendingStorage(), nullptr);
  doc->SetProperty(docprop::kFsDescription, L"changed");
  ASSERT_TRUE(doc->OnSaveDocToStorage(Case(), error)) << fw::WideToUtf8(error);
  EXPECT_NE(doc->PendingStorage(), nullptr);
  EXPECT_EQ(Read(doc.get(), Case()).properties.at(docprop::kFsDescription), L"changed");
}

TEST_F(SaveRoadsTest, DetachingAndDiscardingThePendingFile) {
  auto doc = NewCase();
  const std::wstring pending = CDravelinDoc::StorageName(*doc->PendingStorage());
  std::wstring path = L"untouched";
  std::wstring error;
  // Detaching closes the storage, leaves the file on disk and hands its path to the caller.
  // Discarding, further down, deletes the file as well.
  ASSERT_TRUE(doc->PendingDocfileDetach(path, error));
  EXPECT_EQ(path, pending);
  EXPECT_EQ(doc->PendingStorage(), nullptr);
  EXPECT_TRUE(fs::exists(fw::ToPosixPath(pending)));
  // Nothing held: nothing changes.
  path = L"untouched";
  // False with an empty error means that there was nothing to detach; the caller's path is not
  // overwritten.
  EXPECT_FALSE(doc->PendingDocfileDetach(path, error));
  EXPECT_EQ(path, L"untouched");
  EXPECT_EQ(error, L"");

  // Takes the detached file back, so that the discard has a pending file to delete.
  ASSERT_TRUE(CDravelinDoc::PendingDocfileReopen(*doc, pending, error));
  doc->PendingDocfileDiscard(error);
  EXPECT_EQ(doc->PendingStorage(), nullptr);
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(pending)));
}

TEST_F(SaveRoadsTest, TheMailCopyHoldsNewAttachmentsAndLeavesTheDocumentAlone) {
  test::RecordingDocHost host;
  host.firstViewFrame = true;
  CDravelinDocHost::Set(&host);
  auto doc = SavedCase();
  AddAttachmentStorages(*doc->PendingStorage(), 1, 1);
  doc->SetModifiedFlag(true);
  doc->SetProperty(docprop::kFsDescription, L"unsaved");
  const std::string caseBytes = ReadAll(Case());
  // The raw pointers are compared after the copy: equal ones show that neither storage was swapped
  // for another on the way.
  fw::Storage* root = doc->RootStorage();
  fw::Storage* pending = doc->PendingStorage();
  const std::wstring pendingPath = CDravelinDoc::StorageName(*pending);
  const DocPropertyMap properties = doc->Properties();
  // Lists the folder of the pending file, so a temporary file left behind by the copy shows up as
  // an extra path. Only names are compared, not contents.
  const auto tempFiles = [&] {
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fw::ToPosixPath(pendingPath).parent_path()))
      files.insert(entry.path());
    return files;
  };
  const std::set<fs::path> before = tempFiles();

  const std::wstring mail = tree_.Path("mail.qtv");
  ASSERT_TRUE(doc->OnSaveDocForMailSend(mail)) << fw::WideToUtf8(doc->m_strLastError);
  // No document holds the mail copy open, so there is none to release and reopen.
  const CaseOnDisk copy = Read(nullptr, mail);
  EXPECT_EQ(copy.attachments, std::vector<std::wstring>{L"a1"});
  EXPECT_EQ(copy.properties.at(docprop::kFsDescription), L"unsaved");
  EXPECT_EQ(copy.history, std::vector<std::int32_t>{CEditHistoryEntry::kCreated});

  EXPECT_EQ(ReadAll(Case()), caseBytes);
  EXPECT_EQ(doc->GetPathName(), Case());
  EXPECT_EQ(doc->RootStorage(), root);
  EXPECT_EQ(doc->PendingStorage(), pending);
  EXPECT_EQ(AttachmentNames(*pending), std::vector<std::wstring>{L"a1"});
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->Properties().Entries(), properties.Entries());
  EXPECT_EQ(tempFiles(), before);
  EXPECT_TRUE(host.messages.empty());

  // A copy that cannot be put in place is shown and leaves nothing behind.
  EXPECT_FALSE(doc->OnSaveDocForMailSend(tree_.Path("missing/mail.qtv")));
  // Here the mail call shows its failure itself and also keeps the text in m_strLastError, whereas
  // OnSaveDocToStorage hands the error back to its caller.
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].flags, 0x10u);
  EXPECT_EQ(host.messages[0].text, doc->m_strLastError);
  EXPECT_EQ(tempFiles(), before);
  EXPECT_EQ(doc->PendingStorage(), pending);
}

}  // namespace
}  // namespace document_save_roads_test
