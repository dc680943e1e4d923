// The replacing file: each failure before the rename leaves the target byte for byte and no
// temporary; two saves of one target never share a temporary; the temporaries' names are
// recognised exactly; a killed save leaves only its own temporary, which the next save ignores.
#include "fw/core/ReplacingFile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/SaveTargets.h"
#include "support/TempTree.h"

namespace fw_core_replacing_file_test {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that byte for byte comparisons hold. A path that can't be opened gives an
// empty string, not an error, so a missing file shows up as a mismatch with the non-empty text a
// test expects.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// An existing file is cut to nothing first. The unnamed stream ends with the statement, so the
// bytes are flushed and the file is closed before the caller goes on.
void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted because a folder is listed in no set order. Names starting with a dot are included, which
// is what makes a leftover temporary visible to the tests.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The hook for one test: reset when the test ends.
class HookGuard {
 public:
  // The hook is set through the class, not through one object, so it acts on whichever save runs
  // while the guard lives. Declare the guard before the save it is meant for.
  explicit HookGuard(fw::ReplacingFile::TestHook hook) {
    fw::ReplacingFile::SetTestHookBeforeRename(hook);
  }
  // Runs on an early return from a failed ASSERT too, so no later test inherits the hook. It sets
  // null, not the hook that was there before, so guards can't be nested.
  ~HookGuard() { fw::ReplacingFile::SetTestHookBeforeRename(nullptr); }
  // A copy would clear the hook as soon as the first of the two guards ended.
  HookGuard(const HookGuard&) = delete;
  HookGuard& operator=(const HookGuard&) = delete;
};

// The texts differ in content and length (13 and 39 bytes), so neither a partly overwritten nor a
// wrongly cut file can pass for one of them.
const std::string kOld = "old contents\n";
const std::string kNew = "new contents, longer than the old ones\n";

// Open, write and commit; the first error number.
int Save(const fs::path& target, const std::string& bytes) {
  // The file is local, so its destructor has run by the time the caller sees the error number.
  // Checks made after Save therefore include the clean-up of a save that stopped half way.
  fw::ReplacingFile file;
  if (const int err = file.Open(target); err != 0) return err;
  if (const int err = file.Write(bytes); err != 0) return err;
  return file.Commit();
}

// Each case ends a save at a different point and gives the error number it must return. The
// lambdas own their file, guard and limit, so all of these are gone before the loop looks at the
// folder.
TEST(ReplacingFile, FailuresBeforeTheRenameLeaveTheTargetAndNoTemporary) {
  const struct {
    const char* name;
    std::function<int(const fs::path&)> save;
    int error;
  } cases[] = {
      {"cancelled before the rename",
       [](const fs::path& target) {
         // A hook that returns false stops the commit, which is reported as ECANCELED.
         const HookGuard hook([](const fs::path&) { return false; });
         return Save(target, kNew);
       },
       ECANCELED},
      {"cancelled by the caller",
       [](const fs::path& target) {
         fw::ReplacingFile file;
         fw::ReplacingFile::Options options;
         // Returns false just when the temporary is there. ECANCELED thus also proves that the
         // callback was given the path of an existing file; with a wrong path it would return true
         // and the rename would go ahead.
         options.beforeRename = [](const fs::path& temp) { return !fs::exists(temp); };
         if (const int err = file.Open(target, options); err != 0) return err;
         if (const int err = file.Write(kNew); err != 0) return err;
         return file.Commit();
       },
       ECANCELED},
      {"write fails",
       [](const fs::path& target) {
         // The 39 bytes of kNew can't fit in 8. The limit is set after the loop has written the
         // old target and ends with the lambda, so it touches neither that write nor the checks.
         const test::FileSizeLimit limit(8);
         return Save(target, kNew);
       },
       EFBIG},
      {"never committed",
       [](const fs::path& target) {
         fw::ReplacingFile file;
         if (const int err = file.Open(target); err != 0) return err;
         if (const int err = file.Write(kNew); err != 0) return err;
         // A number of the test's own: reaching it shows that Open and Write both succeeded, as
         // their errors would have been returned above.
         return ENODATA;  // the destructor cleans up
       },
       ENODATA},
      {"abandoned",
       [](const fs::path& target) {
         fw::ReplacingFile file;
         if (const int err = file.Open(target); err != 0) return err;
         if (const int err = file.Write(kNew); err != 0) return err;
         file.Abandon();
         // After Abandon there is no open file left to commit, hence EBADF and not a success that
         // did nothing.
         return file.Commit();
       },
       EBADF},
      {"temporary gone before the rename",
       [](const fs::path& target) {
         // Returning true lets the commit go on to a rename whose source is gone, which gives
         // ENOENT. If the unlink itself failed, the hook would return false and the case would
         // show ECANCELED instead.
         const HookGuard hook([](const fs::path& temp) { return ::unlink(temp.c_str()) == 0; });
         return Save(target, kNew);
       },
       ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for every case, so a temporary left by one can't be counted against the next.
    const test::TempTree tree;
    const fs::path target = tree.Root() / "doc.txt";
    Write(target, kOld);
    EXPECT_EQ(c.save(target), c.error);
    EXPECT_EQ(Read(target), kOld);
    // The whole listing is compared, so a leftover under any name fails the case.
    EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"doc.txt"});
  }
}

TEST(ReplacingFile, ARefusedRenameLeavesWhatIsThereAndNoTemporary) {
  const test::TempTree tree;
  const fs::path target = tree.Root() / "doc.txt";
  Write(target, kOld);
  // The target turns into a folder while the new file is written.
  static fs::path swapped;
  // Assigned here and not in the declaration, because a static is initialised once and a repeated
  // run has a new folder. Being static, it needs no capture, and the lambda can still convert to a
  // plain function pointer.
  swapped = target;
  // The swap must wait for the hook: Open refuses a target that is already a folder, as the next
  // test shows, and the rename would never be reached.
  const HookGuard hook([](const fs::path&) {
    fs::remove(swapped);
    fs::create_directory(swapped);
    // The file inside shows afterwards that the folder kept its contents and was not removed and
    // made again.
    Write(swapped / "inside", kOld);
    return true;
  });
  EXPECT_EQ(Save(target, kNew), EISDIR);
  EXPECT_EQ(Read(target / "inside"), kOld);
  EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"doc.txt"});
}

TEST(ReplacingFile, OpenRefusesWithoutCreatingAnything) {
  const test::TempTree tree;
  fs::create_directory(tree.Root() / "folder");
  // The link names itself, so following it never ends and the system reports ELOOP.
  fs::create_symlink("loop", tree.Root() / "loop");
  const struct {
    const char* target;
    int error;
  } cases[] = {
      {"folder", EISDIR},
      {"missing/doc.txt", ENOENT},
      {"loop", ELOOP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    fw::ReplacingFile file;
    EXPECT_EQ(file.Open(tree.Root() / c.target), c.error);
    EXPECT_FALSE(file.IsOpen());
    // The listing must be just what the test set up: no temporary, and no "missing" folder made on
    // the way to the second target.
    EXPECT_EQ(Names(tree.Root()), (std::vector<std::string>{"folder", "loop"}));
  }
}

// A save never puts a regular file in the place of a device, FIFO, socket or folder; a link is
// followed, to a file that is there or one that is to be made.
TEST(ReplacingFile, TargetsThatAreNotRegularFilesAreRefused) {
  for (const test::SaveTarget& kind : test::SaveTargets()) {
    SCOPED_TRACE(kind.kind);
    const test::TempTree tree;
    const fs::path target = tree.Root() / "target";
    if (!kind.make(target)) {
      // make may fail for this one kind. For any other kind the failed ASSERT ends the test, so a
      // target that could not be made isn't skipped unnoticed.
      ASSERT_STREQ(kind.kind, "character device");
      continue;  // no device node without root
    }
    const std::string before = test::NodeKind(target);
    const std::vector<std::string> names = Names(tree.Root());
    const int err = Save(target, kNew);
    // Checked for accepted targets as well as for refused ones: a successful save must not change
    // what kind of node stands at the path either.
    EXPECT_EQ(test::NodeKind(target), before);
    if (kind.refused) {
      // A folder has an errno of its own; the other refused kinds share the class's own code.
      EXPECT_EQ(err, before == "folder" ? EISDIR : fw::ReplacingFile::kNotRegularFile);
      EXPECT_EQ(Names(tree.Root()), names);
    } else {
      EXPECT_EQ(err, 0);
      EXPECT_EQ(Read(target), kNew);
    }
  }
}

TEST(ReplacingFile, SavesOfOneTargetNeverShareATemporary) {
  const test::TempTree tree;
  const fs::path target = tree.Root() / "RecentFolders.ini";
  Write(target, kOld);
  fw::ReplacingFile first;
  fw::ReplacingFile second;
  ASSERT_EQ(first.Open(target), 0);
  ASSERT_EQ(second.Open(target), 0);
  // Both files are open at once in one process, so the process id in the names can't tell them
  // apart; the numbers after it have to.
  EXPECT_NE(first.Temporary(), second.Temporary());
  ASSERT_EQ(first.Write("first"), 0);
  ASSERT_EQ(second.Write("second"), 0);
  ASSERT_EQ(first.Commit(), 0);
  // Read between the two commits: the first save must be complete although the second is still
  // open. The second then replaces it whole, so the last commit wins.
  EXPECT_EQ(Read(target), "first");
  ASSERT_EQ(second.Commit(), 0);
  EXPECT_EQ(Read(target), "second");
  EXPECT_EQ(Names(tree.Root()), std::vector<std::string>{"RecentFolders.ini"});
}

TEST(ReplacingFile, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  const test::TempTree tree;
  fs::create_directory(tree.Root() / "real");
  Write(tree.Root() / "real" / "doc.txt", kOld);
  // The link is relative and is resolved from the folder that holds it, not from the current
  // folder.
  fs::create_symlink("real/doc.txt", tree.Root() / "link.txt");
  ASSERT_EQ(Save(tree.Root() / "link.txt", kNew), 0);
  // A rename onto the link's own path would have put a regular file here and left real/doc.txt
  // with its old contents.
  EXPECT_TRUE(fs::is_symlink(tree.Root() / "link.txt"));
  EXPECT_EQ(Read(tree.Root() / "real" / "doc.txt"), kNew);
  EXPECT_EQ(Names(tree.Root() / "real"), std::vector<std::string>{"doc.txt"});
}

TEST(ReplacingFile, TemporariesAreRecognisedByName) {
  // The test doesn't create this path: the name alone decides.
  const fs::path target = "/data/case.qtv";
  // A recognised name is a dot, the target's name, ".tmp-" and three decimal numbers, the first
  // being the writer's process id: ".case.qtv.tmp-4242-1-123456" gives 4242. Refused are missing
  // or empty numbers, signs, an id of 0, an id too large for pid_t (99999999999) and anything
  // after the last number.
  const struct {
    std::string name;
    bool recognised;
    pid_t writer;
  } cases[] = {
      {".case.qtv.tmp-4242-1-123456", true, 4242},
      {".case.qtv.tmp-1-0-0", true, 1},
      {".case.qtv.tmp-4242-1", false, 0},
      {".case.qtv.tmp-4242-1-", false, 0},
      {".case.qtv.tmp--1-2", false, 0},
      {".case.qtv.tmp-0-1-2", false, 0},
      {".case.qtv.tmp-4242-1-2x", false, 0},
      {".case.qtv.tmp-+42-1-2", false, 0},
      {".case.qtv.tmp-99999999999-1-2", false, 0},
      {".case.qtv.tmp-4242-1-2.keep", false, 0},
      {"case.qtv.tmp-4242-1-2", false, 0},
      {".other.qtv.tmp-4242-1-2", false, 0},
      {".case.qtv.0123abcd.tmp", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set back for each row, so that the 0 expected for a refused name can't be hidden by an id
    // from the row before.
    pid_t writer = 0;
    EXPECT_EQ(fw::ReplacingFile::IsTemporaryName(target, c.name, &writer), c.recognised);
    EXPECT_EQ(writer, c.writer);
  }
}

TEST(ReplacingFile, ALongNameGetsAShortenedTemporaryItRecognises) {
  const test::TempTree tree;
  // 250 bytes, with a two-byte character across the cut.
  const std::string name = std::string(199, 'a') + "\xC3\xA9" + std::string(49, 'b');
  // With a dot and the ".tmp-" ending added, 250 bytes would pass the usual limit of 255 for one
  // name, so the temporary's name must shorten the target's.
  const fs::path target = tree.Root() / name;
  fw::ReplacingFile file;
  ASSERT_EQ(file.Open(target), 0);
  const std::string temp = file.Temporary().filename();
  // A cut after 200 bytes would split the two-byte character, so the whole character goes and 199
  // letters stay. rfind from position 0 tests for a prefix.
  EXPECT_EQ(temp.rfind("." + std::string(199, 'a') + ".tmp-", 0), 0u) << temp;
  // Recognition has to shorten the target's name in the same way, or leftovers of long names would
  // never be found.
  EXPECT_TRUE(fw::ReplacingFile::IsTemporaryName(target, temp));
  ASSERT_EQ(file.Write(kNew), 0);
  ASSERT_EQ(file.Commit(), 0);
  EXPECT_EQ(Read(target), kNew);
}

// A save killed just before its rename leaves the target and one temporary named for the killed
// process; the next save does not touch it and succeeds.
TEST(ReplacingFile, AKilledSaveLeavesTheTargetAndItsOwnTemporary) {
  const test::TempTree tree;
  const fs::path target = tree.Root() / "doc.txt";
  Write(target, kOld);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set after the fork, so it exists in the child's memory alone and the parent's later save
    // runs to its end. SIGKILL can't be caught: no destructor runs, and the temporary stays
    // behind.
    fw::ReplacingFile::SetTestHookBeforeRename([](const fs::path&) {
      ::raise(SIGKILL);
      return true;
    });
    static_cast<void>(Save(target, kNew));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Had the hook not run, the child would have ended with exit code 0 and failed here.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(Read(target), kOld);
  std::vector<std::string> names = Names(tree.Root());
  ASSERT_EQ(names.size(), 2u);
  const std::string leftover = names[0] == "doc.txt" ? names[1] : names[0];
  pid_t writer = 0;
  EXPECT_TRUE(fw::ReplacingFile::IsTemporaryName(target, leftover, &writer)) << leftover;
  EXPECT_EQ(writer, child);
  // The hook comes after the writing, so the leftover already holds the complete new contents.
  EXPECT_EQ(Read(tree.Root() / leftover), kNew);

  ASSERT_EQ(Save(target, "next"), 0);
  EXPECT_EQ(Read(target), "next");
  EXPECT_EQ(Read(tree.Root() / leftover), kNew);
  names = Names(tree.Root());
  EXPECT_EQ(names.size(), 2u);
}

// The sweep takes the temporaries of the target whose writers ended and nothing else: not those
// of running writers (a live child, this process), of another target, or what is not a plain
// file of ours with one link.
TEST(ReplacingFile, TheSweepRemovesOnlyTemporariesOfEndedWriters) {
  const test::TempTree tree;
  const fs::path target = tree.Root() / "case.qtv";
  Write(target, kOld);
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  // Reaps the child. Until then the ended process would still be in the process table under its
  // id.
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const pid_t running = ::fork();
  ASSERT_GE(running, 0);
  // This child sleeps until it is killed below, so its id belongs to a live process during the
  // sweep.
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::string of = std::to_string(ended);
  // The names are made by hand in the form that IsTemporaryName accepts. The last two numbers vary
  // so that one writer can have several.
  const std::string endedTemp = ".case.qtv.tmp-" + of + "-1-7";
  const std::string endedTemp2 = ".case.qtv.tmp-" + of + "-2-8";
  const std::string runningTemp = ".case.qtv.tmp-" + std::to_string(running) + "-1-7";
  const std::string ownTemp = ".case.qtv.tmp-" + std::to_string(::getpid()) + "-1-7";
  const std::string otherTarget = ".other.qtv.tmp-" + of + "-1-7";
  const std::string folder = ".case.qtv.tmp-" + of + "-3-9";
  const std::string link = ".case.qtv.tmp-" + of + "-4-9";
  const std::string hardLink = ".case.qtv.tmp-" + of + "-5-9";
  for (const std::string& name : {endedTemp, endedTemp2, runningTemp, ownTemp, otherTarget}) {
    Write(tree.Root() / name, kNew);
  }
  // The next three bear the ended writer's id, so the name alone would condemn them. What must
  // save them is being a folder, a symbolic link, and a file with a second link (kept.bin).
  fs::create_directory(tree.Root() / folder);
  fs::create_symlink(tree.Root() / "case.qtv", tree.Root() / link);
  Write(tree.Root() / "kept.bin", kNew);
  fs::create_hard_link(tree.Root() / "kept.bin", tree.Root() / hardLink);

  // Runs while the second child is still alive; it is killed and reaped afterwards.
  fw::ReplacingFile::RemoveAbandoned(target);
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);

  // Everything but endedTemp and endedTemp2.
  std::vector<std::string> expected = {"case.qtv",  "kept.bin", runningTemp, ownTemp,
                                       otherTarget, folder,     link,        hardLink};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(tree.Root()), expected);
  EXPECT_EQ(Read(target), kOld);
}

TEST(ReplacingFile, ModesAndStatusOfTheNewFile) {
  const test::TempTree tree;
  const fs::path target = tree.Root() / "doc.txt";
  Write(target, kOld);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  fw::ReplacingFile file;
  fw::ReplacingFile::Options options;
  // Differs from the old file's 0640, so the check below shows that the requested mode wins over
  // the old one.
  options.mode = 0600;
  ASSERT_EQ(file.Open(target, options), 0);
  ASSERT_EQ(file.Write(kNew), 0);
  struct stat written {};
  ASSERT_EQ(file.Commit(&written), 0);
  struct stat now {};
  ASSERT_EQ(::stat(target.c_str(), &now), 0);
  // The mask drops the file type bits and keeps the permission bits.
  EXPECT_EQ(now.st_mode & 07777, 0600u);
  // The same inode proves that the status handed out by Commit describes the file now at the
  // target, not the one it replaced.
  EXPECT_EQ(written.st_ino, now.st_ino);
  EXPECT_EQ(static_cast<std::size_t>(written.st_size), kNew.size());
}

}  // namespace
}  // namespace fw_core_replacing_file_test
