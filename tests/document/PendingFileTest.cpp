// The pending file beside a case, moving and replacing a saved file into the case's place (on
// one file system and across two, with progress), and opening the case and pending files with
// their retries on locked files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "document/DocfileMoveProgress.h"
#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "support/LogFile.h"
#include "support/SaveTargets.h"
#include "support/TempTree.h"
#include "support/NewFileOnDisk.h"

namespace fs = std::filesystem;

namespace document_pending_file_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Used in two ways: to hold a file so that the code under test finds it locked, and to show that a
// file has been let go.
constexpr std::uint32_t kExclusive = fw::kStgmShareExclusive | fw::kStgmReadWrite;

// Outlives the fixture, so SetUp sets it back to zero; a test with several parts does so in
// between as well.
std::atomic<int> gWaits{0};
// Stands in for the pause between attempts: it returns at once and leaves a count of how often the
// code would have waited.
void CountWait(std::chrono::milliseconds) { ++gWaits; }

// A file that cannot be opened reads as an empty string, so the tests compare with bytes read
// earlier from a real file.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists one level only, but with the names that start with a dot. A temporary left beside a case
// therefore shows up.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A compound file whose "Contents" stream holds the text.
void WriteCase(const std::wstring& path, const std::string& text) {
  // The storage closes on return, so the test can move, lock or open the file right after.
  std::unique_ptr<fw::Storage> root;
  ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
  test::WriteStreamBytes(*root, kContentsStream, {text.begin(), text.end()});
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

std::string ContentsOf(fw::Storage& root) {
  const std::vector<std::uint8_t> bytes = test::ReadStreamBytes(root, kContentsStream);
  return {bytes.begin(), bytes.end()};
}

// A percentage dialog that records what it is asked.
struct FakeDialog : ProgressSink::PercentDialog {
  // Plays the delay by position and not by time: the window appears with the first report at or
  // above showAt. With the default 0 that is the very first report.
  void ShowIfDue(int position, int range) override {
    calls->push_back("show " + std::to_string(position) + "/" + std::to_string(range));
    if (position >= showAt) window = true;
  }
  bool HasWindow() const override { return window; }
  void PumpMessages() override { calls->push_back("pump"); }
  void SetPosition(int position) override { calls->push_back("pos " + std::to_string(position)); }
  void DestroyWindow() override {
    calls->push_back("destroy");
    window = false;
  }
  int showAt = 0;
  bool window = false;
  // Shared, because the code under test owns the dialog and destroys it before the test reads the
  // record.
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

// A sink handing out one recording dialog.
struct FakeSink : ProgressSink {
  std::unique_ptr<MarqueeDialog> CreateMarqueeBar(unsigned, unsigned, bool) override {
    return nullptr;
  }
  std::unique_ptr<PercentDialog> CreatePercentDialog(unsigned title, std::uint64_t,
                                                     unsigned delay) override {
    // The parameter hides the member of the same name, hence this->.
    this->title = title;
    delayMs = delay;
    auto dialog = std::make_unique<FakeDialog>();
    // Taken before the dialog is handed over. It stays null when no dialog was asked for, which is
    // how the test sees that a replace shows none.
    calls = dialog->calls;
    return dialog;
  }
  unsigned title = 0;
  unsigned delayMs = 0;
  std::shared_ptr<std::vector<std::string>> calls;  // of the dialog made, kept past its end
};

// Sets up strings, a counting wait and a user data folder inside the test's own tree. Strings,
// wait and progress sink are process-wide, so TearDown puts them back even when a test ended early
// at an ASSERT.
class PendingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::InstallDocumentStrings();
    SetDocfileRetryWaitForTesting(&CountWait);
    gWaits = 0;
    globals_.mainExtension = L".qtv";
    // PreparePendingFile puts its files into the folder Temp below this one, so the tests look in
    // data/Temp.
    globals_.userDataFolder = tree_.Path("data");
  }
  void TearDown() override {
    SetDocfileRetryWaitForTesting(nullptr);
    fw::StringTable::SetProvider(nullptr);
    // A sink is a local of its test; clearing it here keeps later tests from calling into a
    // destroyed object.
    ProgressSink::Set(nullptr);
  }

  test::TempTree tree_;
  kGlobals globals_;
};

// An exact half goes down: 125 of 1000 is 12.5 and gives 12, while 1251 of 10000 is 12.51 and
// gives 13. Likewise 3 of 200 is 1.5 and gives 1. A total of zero gives 0 and must not divide. The
// cases near UINT64_MAX would overflow if the transferred count were simply multiplied by 100 in
// 64 bits.
TEST_F(PendingFileTest, PercentagesRoundToTheNearestWithHalvesDown) {
  const struct {
    std::uint64_t transferred;
    std::uint64_t total;
    int percent;
  } cases[] = {
      {0, 0, 0},
      {5, 0, 0},
      {125, 1000, 12},
      {1251, 10000, 13},
      {1, 200, 0},
      {3, 200, 1},
      {5, 200, 2},
      {7, 1000, 1},
      {1, 3, 33},
      {2, 3, 67},
      {0, 10, 0},
      {1000, 1000, 100},
      {UINT64_MAX / 8, UINT64_MAX, 12},
      {UINT64_MAX, UINT64_MAX, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DocfileMovePercent(c.transferred, c.total), c.percent)
        << c.transferred << " of " << c.total;
  }
}

TEST_F(PendingFileTest, ProgressShowsThePendingDialogWhenDueThenMovesItsBar) {
  DocfileMoveProgress(100, 50, nullptr);  // no dialog: nothing
  FakeDialog dialog;
  // The reports are 12, 25 and 100 percent. At 12 the window is not due yet; at 25 it is.
  dialog.showAt = 20;  // due from the second report on
  DocfileMoveProgress(1000, 125, &dialog);
  DocfileMoveProgress(1000, 250, &dialog);
  DocfileMoveProgress(1000, 1000, &dialog);
  // While there is no window a report asks whether it is due, and messages are pumped once when it
  // appears. With the window up, a report just moves the bar: the last one gives "pos 100" and no
  // further "show".
  const std::vector<std::string> expected = {"show 12/100", "show 25/100", "pump", "pos 100"};
  EXPECT_EQ(*dialog.calls, expected);
}

TEST_F(PendingFileTest, MoveOrReplaceOnOneFileSystemPutsTheFileInPlaceWithNothingLeftBeside) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "move");
    // A folder for each round, so that the listing at the end shows only what this round left.
    const fs::path folder = tree_.Root() / (replace ? "r" : "m");
    fs::create_directories(folder / "pending");
    const std::wstring pending = fw::FromPosixPath(folder / "pending" / "p.qtvm");
    const std::wstring target = fw::FromPosixPath(folder / "case.qtv");
    WriteCase(pending, "new case");
    WriteCase(target, "old case");
    // What a copy into the case's place left when its process was killed before the rename.
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    // Leaves the child without running the exit handlers or flushing the buffers it shares with
    // the test program.
    if (killed == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    // The name has the form of a copy's temporary: a dot, the target's name, then the id of the
    // process that made it. With the ended child's id in it, the next move or replace has to clear
    // it away.
    std::ofstream(folder / (".case.qtv.tmp-" + std::to_string(killed) + "-1-2")) << "half a copy";
    // Read before the call, as a successful move leaves no source to compare with.
    const std::string newBytes = ReadAll(fw::ToPosixPath(pending));
    // Success must not touch the error text, unlike SavedDocfileOpen, which clears it.
    std::wstring error = L"untouched";
    const bool moved = replace ? CDravelinDoc::DocfileReplace(pending, target, error)
                               : CDravelinDoc::DocfileMove(pending, target, error);
    ASSERT_TRUE(moved) << fw::WideToUtf8(error);
    EXPECT_EQ(error, L"untouched");
    EXPECT_EQ(ReadAll(fw::ToPosixPath(target)), newBytes);
    EXPECT_FALSE(fs::exists(fw::ToPosixPath(pending)));
    // No backup and no temporary beside the case, not even the killed copy's.
    EXPECT_EQ(Names(folder), (std::set<std::string>{"case.qtv", "pending"}));
  }
}

TEST_F(PendingFileTest, MoveOrReplaceAcrossFileSystemsCopiesWithProgressAndRemovesTheSource) {
  struct stat shm {};
  struct stat here {};
  // A rename works within one file system only, so the copying path runs only if the two folders
  // have different device numbers. Where they do not, the test is skipped.
  const bool separate = ::stat("/dev/shm", &shm) == 0 && ::stat(tree_.Root().c_str(), &here) == 0 &&
                        shm.st_dev != here.st_dev && ::access("/dev/shm", W_OK) == 0;
  if (!separate) GTEST_SKIP() << "no writable /dev/shm on a file system of its own";
  // Lies outside the test's tree; the process id keeps runs at the same time from sharing the
  // folder.
  const fs::path source = fs::path("/dev/shm") / ("pyr-pending-" + std::to_string(::getpid()));
  fs::create_directories(source);
  // A destructor removes the folder on every way out of the test, also when an ASSERT returns
  // early.
  struct Cleanup {
    fs::path path;
    ~Cleanup() { fs::remove_all(path); }
  } cleanup{source};

  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "move");
    const std::wstring pending = fw::FromPosixPath(source / "p.qtvm");
    const fs::path folder = tree_.Root() / (replace ? "r" : "m");
    fs::create_directories(folder);
    const std::wstring target = fw::FromPosixPath(folder / "case.qtv");
    // 3 << 20 is 3 MiB, enough for more than one progress report; a file copied in one piece would
    // not show the bar being moved.
    WriteCase(pending, std::string(3 << 20, 'x'));  // several copy chunks
    WriteCase(target, "old case");
    // The copy is a new file put in the place of the old one, so the mode of the old one has to be
    // carried over. 0640 makes a loss visible where the usual default mode would hide it.
    fs::permissions(fw::ToPosixPath(target), fs::perms(0640));
    const std::string newBytes = ReadAll(fw::ToPosixPath(pending));
    // A new sink each round, so the record of the move does not reach the round of the replace.
    FakeSink sink;
    ProgressSink::Set(&sink);
    std::wstring error;
    const bool moved = replace ? CDravelinDoc::DocfileReplace(pending, target, error)
                               : CDravelinDoc::DocfileMove(pending, target, error);
    // Cleared before the checks, because a failed ASSERT would leave the test while the sink is
    // about to be destroyed.
    ProgressSink::Set(nullptr);
    ASSERT_TRUE(moved) << fw::WideToUtf8(error);
    EXPECT_EQ(ReadAll(fw::ToPosixPath(target)), newBytes);
    EXPECT_FALSE(fs::exists(fw::ToPosixPath(pending)));
    EXPECT_EQ(Names(folder), (std::set<std::string>{"case.qtv"}));
    EXPECT_EQ(fs::status(fw::ToPosixPath(target)).permissions() & fs::perms::all, fs::perms(0640));
    if (replace) {
      EXPECT_EQ(sink.calls, nullptr);  // a replace shows no dialog
    } else {
      EXPECT_EQ(sink.title, 5458u);
      EXPECT_EQ(sink.delayMs, 500u);
      // Shown when due at the first report, then moved up to the whole, and gone at the end.
      const std::vector<std::string>& calls = *sink.calls;
      // With showAt at 0 the first report gives "show" and "pump", the last one "pos 100", and the
      // end "destroy": four at the least, with more positions in between for more chunks.
      ASSERT_GE(calls.size(), 4u);
      EXPECT_EQ(calls.front().rfind("show ", 0), 0u);
      EXPECT_EQ(calls[calls.size() - 2], "pos 100");
      EXPECT_EQ(calls.back(), "destroy");
    }
  }
}

TEST_F(PendingFileTest, FailedMoveOrReplaceGivesTheSystemTextAndLeavesThePendingFile) {
  const std::wstring pending = tree_.Path("p.qtvm");
  WriteCase(pending, "pending");
  const std::string pendingBytes = ReadAll(fw::ToPosixPath(pending));
  tree_.MakeDir("folder-target");
  const struct {
    const char* name;
    std::wstring from;
    std::wstring to;
    const wchar_t* error;
  } cases[] = {
      {"missing source", tree_.Path("none.qtvm"), tree_.Path("case.qtv"),
       L"No such file or directory"},
      {"missing folder", pending, tree_.Path("no/such/case.qtv"), L"No such file or directory"},
      {"folder in the way", pending, tree_.Path("folder-target"), L"Is a directory"},
  };
  // The same pending file serves all the rounds, which works only because a failure leaves it
  // untouched.
  for (const auto& c : cases) {
    for (const bool replace : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (replace ? " replace" : " move"));
      std::wstring error = L"before";
      const bool moved = replace ? CDravelinDoc::DocfileReplace(c.from, c.to, error)
                                 : CDravelinDoc::DocfileMove(c.from, c.to, error);
      EXPECT_FALSE(moved);
      // The text is the system's own, with no path added; the refusals in the next test name the
      // target instead.
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(ReadAll(fw::ToPosixPath(pending)), pendingBytes);
    }
  }
  // Neither call may remove the folder, even an empty one, to make room for the file.
  EXPECT_TRUE(fs::is_directory(fw::ToPosixPath(tree_.Path("folder-target"))));
}

// A saved case is never put in the place of a device, FIFO or socket: the move and the replace
// refuse it by name and the pending file stays; a link to a file is followed as for any case.
TEST_F(PendingFileTest, MoveOrReplaceRefusesTargetsThatAreNotRegularFiles) {
  const std::wstring pending = tree_.Path("p.qtvm");
  WriteCase(pending, "pending");
  const std::string pendingBytes = ReadAll(fw::ToPosixPath(pending));
  int n = 0;
  for (const test::SaveTarget& kind : test::SaveTargets()) {
    if (std::string(kind.kind) == "folder") continue;  // the system's text, above
    for (const bool replace : {false, true}) {
      SCOPED_TRACE(std::string(kind.kind) + (replace ? " replace" : " move"));
      // A fresh name each round, as a refused node stays where it is.
      const std::wstring target = tree_.Path("target" + std::to_string(++n) + ".qtv");
      const fs::path native = fw::ToPosixPath(target);
      if (!kind.make(native)) continue;  // no device node without root
      const std::string before = test::NodeKind(native);
      // An accepted move uses up its source, so each round works on a copy and the first file
      // stays for comparison. A refused round leaves its copy behind, hence overwrite_existing.
      const std::wstring from = tree_.Path("from.qtvm");
      fs::copy_file(fw::ToPosixPath(pending), fw::ToPosixPath(from),
                    fs::copy_options::overwrite_existing);
      std::wstring error;
      const bool moved = replace ? CDravelinDoc::DocfileReplace(from, target, error)
                                 : CDravelinDoc::DocfileMove(from, target, error);
      if (kind.refused) {
        // Checks the kind of node and not the content, since reading from a FIFO without a writer
        // would block.
        EXPECT_EQ(test::NodeKind(native), before);
        EXPECT_FALSE(moved);
        EXPECT_EQ(error, target + L" is not a regular file");
        EXPECT_EQ(ReadAll(fw::ToPosixPath(from)), pendingBytes);
      } else {
        EXPECT_TRUE(moved) << fw::WideToUtf8(error);
        // Reading follows links, so for a link this sees the file it leads to.
        EXPECT_EQ(ReadAll(native), pendingBytes);
      }
    }
  }
}

TEST_F(PendingFileTest, ReplaceThroughALinkReplacesTheFileItLeadsTo) {
  const std::wstring real = tree_.Path("cases/real.qtv");
  tree_.MakeDir("cases");
  WriteCase(real, "old");
  // The link's target is relative and so is resolved from the folder that holds the link, not from
  // the working directory.
  fs::create_symlink("cases/real.qtv", tree_.Root() / "link.qtv");
  const std::wstring pending = tree_.Path("p.qtvm");
  WriteCase(pending, "new");
  const std::string newBytes = ReadAll(fw::ToPosixPath(pending));
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::DocfileReplace(pending, tree_.Path("link.qtv"), error));
  // A rename onto the path as given would have replaced the link itself and left the real case
  // with the old bytes. The link has to be followed before the file is put in place.
  EXPECT_TRUE(fs::is_symlink(tree_.Root() / "link.qtv"));
  EXPECT_EQ(ReadAll(fw::ToPosixPath(real)), newBytes);
}

TEST_F(PendingFileTest, PendingFileIsMadeInTheTempFolderWithAnEmptyAttachmentsStorage) {
  CDravelinDoc doc;
  std::wstring error;
  ASSERT_TRUE(doc.PreparePendingFile(error)) << fw::WideToUtf8(error);
  ASSERT_NE(doc.PendingStorage(), nullptr);
  const std::wstring first = CDravelinDoc::StorageName(*doc.PendingStorage());
  const fs::path firstNative = fw::ToPosixPath(first);
  EXPECT_EQ(firstNative.parent_path(), fw::ToPosixPath(tree_.Path("data/Temp")));
  // Lives as long as an open case may: the long lifetime of two days.
  EXPECT_EQ(firstNative.filename().string().rfind("tmp!020000!", 0), 0u) << firstNative;
  EXPECT_EQ(firstNative.extension(), ".qtvm");
  std::vector<fw::StorageStat> elements;
  ASSERT_EQ(doc.PendingStorage()->EnumElements(elements), fw::kStgOk);
  // The attachments storage must be there and nothing else: the workbook contents are not yet in a
  // fresh pending file.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0].name, kAttachmentsStorage);
  std::unique_ptr<fw::Storage> attachments;
  ASSERT_EQ(doc.PendingStorage()->OpenStorage(kAttachmentsStorage, kExclusive, attachments),
            fw::kStgOk);
  ASSERT_EQ(attachments->EnumElements(elements), fw::kStgOk);
  EXPECT_TRUE(elements.empty());
  // The child goes before the next call drops the storage it belongs to.
  attachments.reset();

  // A second one replaces the first, whose file goes.
  ASSERT_TRUE(doc.PreparePendingFile(error));
  const std::wstring second = CDravelinDoc::StorageName(*doc.PendingStorage());
  // Both are made by one process, so the process id alone could not keep the names apart.
  EXPECT_NE(second, first);
  EXPECT_FALSE(fs::exists(firstNative));
  EXPECT_TRUE(test::NewFileOnDisk(fw::ToPosixPath(second)));
}

// A start-up removes the pending files of processes that ended (killed in a save or with a case
// open) and the temporaries their commits left; those of a running process, of an earlier
// version (no process id) and other files stay.
TEST_F(PendingFileTest, StartUpRemovesThePendingFilesOfEndedProcesses) {
  // An id that belonged to a real process and is free again after the waitpid, as for the killed
  // copy above.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child);
  // The parent of the test program: a process that is running but is not this one, so the sweep
  // has to ask the system and cannot just compare with its own id.
  const std::string running = std::to_string(::getppid());
  const std::string guid = "0123ABCD-0123-4567-89AB-0123456789AB";
  // The parts of the name are the lifetime prefix, a GUID, the process id and the extension. The
  // sweep reads the id from its place before ".qtvm".
  const std::string ended = "tmp!020000!" + guid + "." + gone + ".qtvm";
  const std::string live = "tmp!020000!" + guid + "." + running + ".qtvm";
  // For a temporary the id after ".tmp-" decides, not the one inside the file name: a temporary of
  // an ended process goes even if it belongs to a pending file that is still live, and one of a
  // running process stays.
  const struct {
    std::string name;
    bool removed;
  } files[] = {
      {ended, true},
      {"." + ended + ".tmp-" + gone + "-1-42", true},
      {"." + live + ".tmp-" + gone + "-2-42", true},
      {live, false},
      {"." + live + ".tmp-" + running + "-1-42", false},
      {"tmp!020000!" + guid + ".qtvm", false},
      {"tmp!020000!" + guid + "." + gone + ".png", false},
      {"notes.txt", false},
  };
  for (const auto& file : files) tree_.WriteFile("data/Temp/" + file.name, "bytes");
  // Three files go but the result is 1: pending files are counted, the temporaries of commits are
  // not.
  EXPECT_EQ(CDravelinDoc::RemoveAbandonedPendingFiles(), 1);
  for (const auto& file : files) {
    EXPECT_EQ(fs::exists(tree_.Root() / "data" / "Temp" / file.name), !file.removed) << file.name;
  }

  // The pending file of this process carries its id, and the sweep leaves it.
  CDravelinDoc doc;
  std::wstring error;
  ASSERT_TRUE(doc.PreparePendingFile(error)) << fw::WideToUtf8(error);
  const fs::path mine = fw::ToPosixPath(CDravelinDoc::StorageName(*doc.PendingStorage()));
  EXPECT_NE(mine.filename().native().find("." + std::to_string(::getpid()) + ".qtvm"),
            std::string::npos)
      << mine;
  // This process is running, so its own open pending file is passed over like that of any other
  // live one.
  EXPECT_EQ(CDravelinDoc::RemoveAbandonedPendingFiles(), 0);
  EXPECT_TRUE(test::NewFileOnDisk(mine));
}

TEST_F(PendingFileTest, PendingFileWithoutATempFolderFails) {
  // A regular file has the name the folder needs, so the folder can be neither found nor made.
  tree_.WriteFile("taken/Temp", "a file where the folder belongs");
  const struct {
    const char* name;
    std::wstring userData;
  } cases[] = {{"no user data folder", L""}, {"folder taken by a file", tree_.Path("taken")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    globals_.userDataFolder = c.userData;
    CDravelinDoc doc;
    std::wstring error;
    EXPECT_FALSE(doc.PreparePendingFile(error));
    EXPECT_EQ(doc.PendingStorage(), nullptr);
  }
}

TEST_F(PendingFileTest, PendingFileThatCannotBeCreatedReportsTheActivity) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
  const std::wstring temp = tree_.MakeDir("data/Temp");
  // The folder can be listed but takes no new files, so it is the creation that fails and not the
  // lookup of the folder.
  fs::permissions(fw::ToPosixPath(temp), fs::perms(0555));
  CDravelinDoc doc;
  std::wstring error;
  EXPECT_FALSE(doc.PreparePendingFile(error));
  // Restored before the checks, so that the tree can be removed whatever their outcome.
  fs::permissions(fw::ToPosixPath(temp), fs::perms(0755));
  EXPECT_EQ(doc.PendingStorage(), nullptr);
  const std::wstring expected = L"Activity (StgCreateDocfile) failed in storage object: " + temp;
  // Only the start is compared, as the rest of the message is not fixed by this test.
  EXPECT_EQ(error.substr(0, expected.size()), expected) << fw::WideToUtf8(error);
  EXPECT_TRUE(fs::is_empty(fw::ToPosixPath(temp)));
}

TEST_F(PendingFileTest, ReopeningAPendingFileRetriesOnlyWhileItIsLocked) {
  const std::wstring path = tree_.Path("p.qtvm");
  WriteCase(path, "pending");
  {
    SCOPED_TRACE("locked");
    // Holds the file for the length of this block; the "free" part below can open it because the
    // holder is gone by then.
    std::unique_ptr<fw::Storage> holder;
    ASSERT_EQ(fw::Storage::Open(path, kExclusive, holder), fw::kStgOk);
    test::LogCapture log;
    CDravelinDoc doc;
    std::wstring error;
    EXPECT_FALSE(CDravelinDoc::PendingDocfileReopen(doc, path, error));
    EXPECT_EQ(gWaits.load(), 5);  // after the fifth attempt too
    EXPECT_EQ(error, L"Storage file open failed: " + path);
    EXPECT_EQ(doc.PendingStorage(), nullptr);
    // Five attempts but a single log line: the retries are silent and the failure is logged at the
    // end. SavedDocfileOpen differs and logs each one.
    EXPECT_EQ(log.Count(13, "kResult::Log", "Storage file open failed: "), 1);
  }
  gWaits = 0;
  {
    SCOPED_TRACE("missing");
    test::LogCapture log;
    CDravelinDoc doc;
    std::wstring error;
    const std::wstring missing = tree_.Path("gone.qtvm");
    EXPECT_FALSE(CDravelinDoc::PendingDocfileReopen(doc, missing, error));
    // Waiting cannot bring back a missing file, so the first attempt is also the last.
    EXPECT_EQ(gWaits.load(), 0);
    EXPECT_EQ(error, L"Storage file open failed: " + missing);
    EXPECT_EQ(log.Count(13, "kResult::Log", "Storage file open failed: "), 1);
  }
  {
    SCOPED_TRACE("free");
    CDravelinDoc doc;
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::PendingDocfileReopen(doc, path, error));
    ASSERT_NE(doc.PendingStorage(), nullptr);
    EXPECT_EQ(ContentsOf(*doc.PendingStorage()), "pending");
    std::unique_ptr<fw::Storage> pending = doc.ReleasePendingStorage();  // the file stays
  }
}

TEST_F(PendingFileTest, OpeningALockedCaseTakesFiveAttemptsAndKeepsTheDocumentAsItWas) {
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path, "case");
  std::unique_ptr<fw::Storage> holder;
  ASSERT_EQ(fw::Storage::Open(path, kExclusive, holder), fw::kStgOk);
  test::LogCapture log;
  CDravelinDoc doc;
  std::wstring error;
  EXPECT_FALSE(CDravelinDoc::SavedDocfileOpen(doc, path, error));
  EXPECT_EQ(gWaits.load(), 5);
  // One line for each failed attempt. CaseFreedDuringTheWaitOpensOnTheNextAttempt relies on the
  // first of them to know when to let the file go.
  EXPECT_EQ(log.Count(13, "kResult::Log", "Storage file open failed: "), 5);
  EXPECT_EQ(error, L"Storage file open failed: " + path);
  // Root and path are set only after an open that worked, so a failure leaves no half-opened case.
  EXPECT_EQ(doc.RootStorage(), nullptr);
  EXPECT_TRUE(doc.GetPathName().empty());
}

TEST_F(PendingFileTest, OpeningACaseMakesItTheRootAndThePath) {
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path, "case");
  CDravelinDoc doc;
  // An old error must be cleared on success, so that a caller does not show a stale text.
  std::wstring error = L"earlier failure";
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc, path, error));
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(gWaits.load(), 0);
  EXPECT_EQ(doc.GetPathName(), path);
  ASSERT_NE(doc.RootStorage(), nullptr);
  EXPECT_EQ(ContentsOf(*doc.RootStorage()), "case");
  // Held exclusively and transacted: another open fails, changes reach the file on commit only.
  std::unique_ptr<fw::Storage> other;
  EXPECT_NE(fw::Storage::Open(path, kExclusive, other), fw::kStgOk);
  std::unique_ptr<fw::Stream> stream;
  // A stream is added and then reverted without a commit. Finding one element afterwards, the
  // "Contents" from WriteCase, shows that the addition stayed in the transaction.
  ASSERT_EQ(doc.RootStorage()->CreateStream(L"Extra", kCreate, stream), fw::kStgOk);
  stream.reset();
  ASSERT_EQ(doc.RootStorage()->Revert(), fw::kStgOk);
  std::vector<fw::StorageStat> elements;
  ASSERT_EQ(doc.RootStorage()->EnumElements(elements), fw::kStgOk);
  EXPECT_EQ(elements.size(), 1u);
}

TEST_F(PendingFileTest, EmptyingKeepsBothFilesAndTheDocumentTakesItsPendingFileAlong) {
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path, "case");
  fs::path pending;
  {
    CDravelinDoc doc;
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc, path, error));
    ASSERT_TRUE(doc.PreparePendingFile(error));
    // Noted while the storage exists, since the file is looked for again after the document has
    // gone.
    pending = fw::ToPosixPath(CDravelinDoc::StorageName(*doc.PendingStorage()));
    // Empties the document but leaves both storages open; the files are let go by the destructor.
    doc.DeleteContents();
    EXPECT_NE(doc.RootStorage(), nullptr);
    EXPECT_NE(doc.PendingStorage(), nullptr);
    EXPECT_TRUE(test::NewFileOnDisk(pending));
  }
  // The destructor deletes the pending file and merely closes the case, which must still be there.
  EXPECT_FALSE(fs::exists(pending));
  EXPECT_TRUE(fs::exists(fw::ToPosixPath(path)));
  // The case file was let go.
  std::unique_ptr<fw::Storage> again;
  EXPECT_EQ(fw::Storage::Open(path, kExclusive, again), fw::kStgOk);
}

TEST_F(PendingFileTest, ReadOnlyCaseOpensThroughTheReadOnlyModeAtOnce) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path, "read only");
  fs::permissions(fw::ToPosixPath(path), fs::perms(0444));
  CDravelinDoc doc;
  std::wstring error;
  ASSERT_TRUE(CDravelinDoc::SavedDocfileOpen(doc, path, error)) << fw::WideToUtf8(error);
  // A refusal for lack of permission is not taken for a lock: the open turns to read-only mode
  // without waiting.
  EXPECT_EQ(gWaits.load(), 0);
  ASSERT_NE(doc.RootStorage(), nullptr);
  EXPECT_EQ(ContentsOf(*doc.RootStorage()), "read only");
  EXPECT_NE(doc.RootStorage()->Commit(), fw::kStgOk);  // later saves fail
}

TEST_F(PendingFileTest, CaseFreedDuringTheWaitOpensOnTheNextAttempt) {
  // The counting wait returns at once, so all five attempts could be over before the other thread
  // lets go. The real pause gives it time.
  SetDocfileRetryWaitForTesting(nullptr);  // the real wait
  const std::wstring path = tree_.Path("case.qtv");
  WriteCase(path, "case");
  auto holder = std::make_unique<std::unique_ptr<fw::Storage>>();
  ASSERT_EQ(fw::Storage::Open(path, kExclusive, *holder), fw::kStgOk);
  test::LogCapture log;
  std::atomic<bool> freed{false};
  // Lets go once the first attempt has failed and logged.
  std::thread release([&] {
    // The log serves as the signal between the threads. The loop ends only after a failed attempt,
    // which is certain because the holder was opened before the thread started.
    while (log.Count(13, "kResult::Log", "Storage file open failed: ") == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    holder->reset();
    freed = true;
  });
  CDravelinDoc doc;
  std::wstring error;
  const bool opened = CDravelinDoc::SavedDocfileOpen(doc, path, error);
  // Joined before any check, so the thread no longer uses the locals it holds by reference and the
  // flag is final.
  release.join();
  EXPECT_TRUE(freed.load());
  EXPECT_TRUE(opened) << fw::WideToUtf8(error);
  EXPECT_TRUE(error.empty());
  // How many attempts fail before the release depends on timing, so only the first is certain.
  EXPECT_GE(log.Count(13, "kResult::Log", "Storage file open failed: "), 1);
}

}  // namespace
}  // namespace document_pending_file_test
