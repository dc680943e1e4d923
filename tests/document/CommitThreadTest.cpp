// Committing an open case's root storage on the worker thread: plain commits and commits after
// elements were destroyed, failures of one or both kinds with their texts and the flag, and a
// document without root storage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace fs = std::filesystem;

namespace document_commit_thread_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kRead = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr fw::HResult kFail = 0x80004005;
constexpr fw::HResult kPointer = 0x80004003;
constexpr char kConsolidationWarning[] =
    "DravelinDoc storage commit (STGC_CONSILIDATE) failed.  Trying STGC_DEFAULT...";

void WriteContents(fw::Storage& root, const std::string& text) {
  test::WriteStreamBytes(root, kContentsStream, {text.begin(), text.end()});
}

// The "Contents" text of the case file on disk.
std::string ContentsOnDisk(const std::wstring& path) {
  std::unique_ptr<fw::Storage> root;
  EXPECT_EQ(fw::Storage::Open(path, kRead, root), fw::kStgOk);
  if (!root) return {};
  const std::vector<std::uint8_t> bytes = test::ReadStreamBytes(*root, kContentsStream);
  return {bytes.begin(), bytes.end()};
}

class CommitThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::InstallDocumentStrings();
    path_ = tree_.Path("case.qtv");
    Prepare();
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // A case file holding "old", open in the document with "new" written but not committed.
  void Prepare() {
    doc_.ReleaseRootStorage();
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(path_, kCreate, root), fw::kStgOk);
    WriteContents(*root, "old");
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    root.reset();
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc_, path_, error)) << fw::WideToUtf8(error);
    WriteContents(*doc_.RootStorage(), "new");
  }

  // Lets the file go so that it can be read from disk.
  std::string Committed() {
    doc_.ReleaseRootStorage();
    return ContentsOnDisk(path_);
  }

  test::TempTree tree_;
  kGlobals globals_;
  std::wstring path_;
  CDravelinDoc doc_;
};

TEST_F(CommitThreadTest, CommitWritesTheChangesAndClearsTheFlagOnlyWhenItWasTried) {
  const struct {
    const char* name;
    bool destroyed;
    bool failOnce;
    bool flagAfter;
    int warnings;
  } cases[] = {
      {"plain", false, false, false, 0},
      {"after destroyed elements", true, false, false, 0},
      // The plain commit after a failed consolidation succeeds; the next commit consolidates.
      {"consolidation failed", true, true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    doc_.m_bStorageElementsDestroyed = c.destroyed;
    doc_.m_strLastError = L"earlier";
    if (c.failOnce) fw::Storage::FailNextCommitForTesting();
    test::LogCapture log;
    EXPECT_EQ(CDravelinDoc::CommitDocRootStg(doc_), fw::kStgOk);
    EXPECT_TRUE(doc_.m_strLastError.empty());
    EXPECT_EQ(doc_.m_bStorageElementsDestroyed, c.flagAfter);
    EXPECT_EQ(log.Count(11, "CommitDocThreadProc", kConsolidationWarning), c.warnings);
    EXPECT_EQ(Committed(), "new");
  }
}

TEST_F(CommitThreadTest, FailedPlainCommitGivesTheSaveTextAndKeepsTheOldFile) {
  fw::Storage::FailNextCommitForTesting();
  test::LogCapture log;
  const fw::HResult hr = CDravelinDoc::CommitDocRootStg(doc_);
  EXPECT_TRUE(fw::StgFailed(hr));
  EXPECT_EQ(doc_.m_strLastError, L"Storage file save failed: " + path_);
  EXPECT_FALSE(doc_.m_bStorageElementsDestroyed);
  EXPECT_EQ(log.Count(11, "CommitDocThreadProc", kConsolidationWarning), 0);
  EXPECT_EQ(log.Count(13, "kResult::Log", "DravelinDoc storage commit(STGC_DEFAULT) failed"), 1);
  EXPECT_EQ(Committed(), "old");
}

TEST_F(CommitThreadTest, CommitFailingInBothKindsKeepsTheFlag) {
  // Another program put a file in the case's place: no commit may overwrite it.
  const std::wstring other = tree_.Path("other.qtv");
  {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(other, kCreate, root), fw::kStgOk);
    WriteContents(*root, "other");
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  fs::rename(fw::ToPosixPath(other), fw::ToPosixPath(path_));
  doc_.m_bStorageElementsDestroyed = true;
  test::LogCapture log;
  const fw::HResult hr = CDravelinDoc::CommitDocRootStg(doc_);
  EXPECT_TRUE(fw::StgFailed(hr));
  EXPECT_EQ(doc_.m_strLastError, L"Storage file save failed: " + path_);
  EXPECT_TRUE(doc_.m_bStorageElementsDestroyed);
  EXPECT_EQ(log.Count(11, "CommitDocThreadProc", kConsolidationWarning), 1);
  EXPECT_EQ(Committed(), "other");
}

TEST_F(CommitThreadTest, CommitWithoutRootStorageLeavesAVisibleError) {
  doc_.ReleaseRootStorage();
  EXPECT_EQ(CDravelinDoc::CommitDocRootStg(doc_), kFail);
  EXPECT_EQ(doc_.m_strLastError, L"Storage file save failed: " + path_);
  EXPECT_EQ(CDravelinDoc::CommitDocThreadProc(nullptr), kPointer);
}

TEST_F(CommitThreadTest, CommitsInARowEachWriteTheirChanges) {
  for (const char* text : {"first", "second", "third"}) {
    WriteContents(*doc_.RootStorage(), text);
    EXPECT_EQ(CDravelinDoc::CommitDocRootStg(doc_), fw::kStgOk);
  }
  EXPECT_EQ(Committed(), "third");
}

}  // namespace
}  // namespace document_commit_thread_test
