// Tests of fw::File: sharing modes between two opens, failure causes, dispositions and I/O.
#include "fw/core/File.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "support/TempTree.h"

namespace fw_core_file_test {
namespace {

using Access = fw::File::Access;
using Share = fw::File::Share;
using Disposition = fw::File::Disposition;

// Reads through a standard stream, so the check of the content does not depend on the class under
// test. A file that cannot be opened gives an empty string, as an empty file does.
std::string ReadAll(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Reads from the current position, not from the start, so callers use it on a file they have just
// opened or not yet read.
std::string ReadAll(fw::File& file) {
  // Size() gives -1 on a closed file. The clamp to 0 comes before the cast, because -1 as size_t
  // would ask for an impossibly large string.
  std::string text(static_cast<size_t>(std::max<std::int64_t>(file.Size(), 0)), '\0');
  const auto n = file.Read(text.data(), text.size());
  text.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return text;
}

class FileTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
};

// Two opens of the same existing file, made in this order while the first is still held.
struct SharingCase {
  const char* name;
  Access firstAccess;
  Share firstShare;
  Access secondAccess;
  Share secondShare;
  bool secondOpens;
};

// An open goes through only when each side's access is allowed by the other side's share mode, so
// both directions are covered. For example a plain reader holds the file and a writer asks for
// DenyRead: the holder permits the writer, but the writer would deny the reading already going on,
// so the second open fails.
const SharingCase kSharingCases[] = {
    {"deny-write holder refuses a writer", Access::Read, Share::DenyWrite, Access::Write,
     Share::DenyNone, false},
    {"deny-write holder refuses a reader-writer", Access::Read, Share::DenyWrite, Access::ReadWrite,
     Share::DenyNone, false},
    {"deny-write holder lets a reader in", Access::Read, Share::DenyWrite, Access::Read,
     Share::DenyNone, true},
    {"two deny-write readers", Access::Read, Share::DenyWrite, Access::Read, Share::DenyWrite,
     true},
    {"writer refuses a deny-write opener", Access::Write, Share::DenyNone, Access::Read,
     Share::DenyWrite, false},
    {"reader-writer refuses a deny-write opener", Access::ReadWrite, Share::DenyNone, Access::Read,
     Share::DenyWrite, false},
    {"reader lets a deny-write opener in", Access::Read, Share::DenyNone, Access::Read,
     Share::DenyWrite, true},
    {"deny-all refuses a reader", Access::Read, Share::DenyAll, Access::Read, Share::DenyNone,
     false},
    {"deny-all refuses a writer", Access::Read, Share::DenyAll, Access::Write, Share::DenyNone,
     false},
    {"deny-all writer refuses a reader", Access::Write, Share::DenyAll, Access::Read,
     Share::DenyNone, false},
    {"reader refuses a deny-all opener", Access::Read, Share::DenyNone, Access::Read,
     Share::DenyAll, false},
    {"writer refuses a deny-all opener", Access::Write, Share::DenyNone, Access::Write,
     Share::DenyAll, false},
    {"deny-none reader-writers", Access::ReadWrite, Share::DenyNone, Access::ReadWrite,
     Share::DenyNone, true},
    {"deny-none writers", Access::Write, Share::DenyNone, Access::Write, Share::DenyNone, true},
    {"deny-read holder refuses a reader", Access::Read, Share::DenyRead, Access::Read,
     Share::DenyNone, false},
    {"deny-read holder lets a writer in", Access::Read, Share::DenyRead, Access::Write,
     Share::DenyNone, true},
    {"reader refuses a deny-read opener", Access::Read, Share::DenyNone, Access::Write,
     Share::DenyRead, false},
    {"writer lets a deny-read writer in", Access::Write, Share::DenyNone, Access::Write,
     Share::DenyRead, true},
};

TEST_F(FileTest, SharingFollowsWindowsRules) {
  const std::wstring path = tree_.WriteFile("shared.dat", "data");
  for (const auto& c : kSharingCases) {
    SCOPED_TRACE(c.name);
    // Both objects are local to the pass. Their destructors give up the file, so no case sees
    // sharing left over from the one before.
    fw::File first;
    ASSERT_TRUE(first.Open(path, c.firstAccess, c.firstShare));
    fw::File second;
    EXPECT_EQ(second.Open(path, c.secondAccess, c.secondShare), c.secondOpens);
    EXPECT_EQ(second.IsOpen(), c.secondOpens);
    // The cause is checked on success too: it must be kNone then.
    EXPECT_EQ(second.LastCause(), c.secondOpens ? fw::File::kNone : fw::File::kSharingViolation);
  }
}

TEST_F(FileTest, ClosingReleasesSharing) {
  const std::wstring path = tree_.WriteFile("shared.dat", "data");
  fw::File first;
  ASSERT_TRUE(first.Open(path, Access::ReadWrite, Share::DenyAll));
  fw::File second;
  ASSERT_FALSE(second.Open(path, Access::Read, Share::DenyNone));
  // The refused open above and the accepted one below differ in nothing but this call, so it is
  // the close that frees the file.
  first.Close();
  EXPECT_TRUE(second.Open(path, Access::Read, Share::DenyNone));
  // Once the reader is gone too, nothing holds the file.
  second.Close();
  EXPECT_TRUE(first.Open(path, Access::ReadWrite, Share::DenyAll));
}

TEST_F(FileTest, ReopeningTheSameObjectDropsItsOwnSharing) {
  const std::wstring path = tree_.WriteFile("shared.dat", "data");
  fw::File file;
  ASSERT_TRUE(file.Open(path, Access::Read, Share::DenyAll));
  // The object still holds DenyAll on the file when it opens it again. It has to let go of its own
  // hold first, or it would refuse itself.
  ASSERT_TRUE(file.Open(path, Access::Read, Share::DenyNone));
  fw::File other;
  // A writer gets in only if the earlier DenyAll is gone and the DenyNone of the second open is
  // what counts.
  EXPECT_TRUE(other.Open(path, Access::Write, Share::DenyNone));
}

TEST_F(FileTest, RefusedCreateAlwaysKeepsTheContent) {
  const std::wstring path = tree_.WriteFile("keep.dat", "keep");
  fw::File holder;
  ASSERT_TRUE(holder.Open(path, Access::Read, Share::DenyWrite));
  fw::File writer;
  // CreateAlways empties an existing file, so the sharing check has to come before the truncation.
  // Truncating as part of the open itself would lose the content although the call then reports
  // failure.
  EXPECT_FALSE(writer.Open(path, Access::Write, Share::DenyNone, Disposition::CreateAlways));
  EXPECT_EQ(ReadAll(path), "keep");
}

TEST_F(FileTest, FailureCauses) {
  const std::wstring file = tree_.WriteFile("sub/file.txt", "x");
  const std::wstring folder = tree_.MakeDir("folder");
  struct Case {
    const char* name;
    std::wstring path;
    Access access;
    Disposition disposition;
    fw::File::Cause cause;
  };
  // kFileNotFound is for a missing name in an existing folder. When the folder part itself is
  // missing, or is a file, the cause is kBadPath, and creating does not change that because Open
  // makes no parent folders. A folder given as the file and CreateNew over an existing file both
  // count as kAccessDenied.
  const Case cases[] = {
      {"missing file", tree_.Path("sub/missing.txt"), Access::Read, Disposition::OpenExisting,
       fw::File::kFileNotFound},
      {"missing parent folder", tree_.Path("nowhere/file.txt"), Access::Read,
       Disposition::OpenExisting, fw::File::kBadPath},
      {"missing parent, creating", tree_.Path("nowhere/file.txt"), Access::Write,
       Disposition::CreateAlways, fw::File::kBadPath},
      {"parent is a file", file + L"/inner.txt", Access::Read, Disposition::OpenExisting,
       fw::File::kBadPath},
      {"empty path", L"", Access::Read, Disposition::OpenExisting, fw::File::kBadPath},
      {"folder for reading", folder, Access::Read, Disposition::OpenExisting,
       fw::File::kAccessDenied},
      {"folder for writing", folder, Access::ReadWrite, Disposition::OpenAlways,
       fw::File::kAccessDenied},
      {"create-new over a file", file, Access::Write, Disposition::CreateNew,
       fw::File::kAccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fw::File f;
    EXPECT_FALSE(f.Open(c.path, c.access, Share::DenyNone, c.disposition));
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.LastCause(), c.cause);
  }
  // The refused create-new case must not have emptied the file it ran into.
  EXPECT_EQ(ReadAll(file), "x");
}

TEST_F(FileTest, UnreadableFileIsAccessDenied) {
  // Root may open a file whatever its permission bits say, so the open below would succeed.
  if (test::RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
  const std::wstring path = tree_.WriteFile("locked.txt", "x");
  ASSERT_EQ(chmod(std::filesystem::path(path).c_str(), 0), 0);
  fw::File f;
  EXPECT_FALSE(f.Open(path, Access::Read, Share::DenyNone));
  EXPECT_EQ(f.LastCause(), fw::File::kAccessDenied);
  // The system's own error number stays available beside the broader cause.
  EXPECT_EQ(f.LastErrno(), EACCES);
}

TEST_F(FileTest, Dispositions) {
  struct Case {
    const char* name;
    bool exists;
    Disposition disposition;
    bool opens;
    std::string contentAfter;
  };
  // The opens column is false for CreateNew on an existing file alone, and that file must keep its
  // content. CreateAlways is the one disposition here that empties an existing file.
  const Case cases[] = {
      {"open existing", true, Disposition::OpenExisting, true, "old"},
      {"open always, existing", true, Disposition::OpenAlways, true, "old"},
      {"open always, missing", false, Disposition::OpenAlways, true, ""},
      {"create always truncates", true, Disposition::CreateAlways, true, ""},
      {"create always, missing", false, Disposition::CreateAlways, true, ""},
      {"create new, missing", false, Disposition::CreateNew, true, ""},
      {"create new, existing", true, Disposition::CreateNew, false, "old"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A name of its own for each case keeps the "missing" cases from finding a file that an
    // earlier case created.
    const std::string name = "d" + std::to_string(n++) + ".txt";
    const std::wstring path = c.exists ? tree_.WriteFile(name, "old") : tree_.Path(name);
    fw::File f;
    EXPECT_EQ(f.Open(path, Access::ReadWrite, Share::DenyNone, c.disposition), c.opens);
    // Closed before the content is read back. In the refused case this runs on a file that never
    // opened.
    f.Close();
    EXPECT_EQ(std::filesystem::exists(std::filesystem::path(path)), c.opens || c.exists);
    if (c.opens || c.exists) {
      EXPECT_EQ(ReadAll(path), c.contentAfter);
    }
  }
}

// One handle is taken through a whole round: 11 bytes written, a seek to 6, the last 5 read, then
// the end of the file, then the first byte overwritten in place.
TEST_F(FileTest, ReadWriteSizeSeek) {
  const std::wstring path = tree_.Path("io.dat");
  fw::File f;
  ASSERT_TRUE(f.Open(path, Access::ReadWrite, Share::DenyAll, Disposition::CreateAlways));
  ASSERT_TRUE(f.Write("hello world", 11));
  // The sharing marks live past the data and never show in the size.
  EXPECT_EQ(f.Size(), 11);
  ASSERT_TRUE(f.Seek(6));
  char buffer[16] = {};
  // The buffer has room for 16 bytes but 5 are left after offset 6, so a short count is normal and
  // not an error. The next read gives 0 for the end of the file, which differs from the -1 of a
  // failure.
  EXPECT_EQ(f.Read(buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "world");
  EXPECT_EQ(f.Read(buffer, sizeof buffer), 0);
  ASSERT_TRUE(f.Seek(0));
  ASSERT_TRUE(f.Write("J", 1));
  EXPECT_TRUE(f.Flush());
  EXPECT_FALSE(f.Seek(-1));
  EXPECT_EQ(f.LastCause(), fw::File::kBadSeek);
  f.Close();
  EXPECT_EQ(ReadAll(path), "Jello world");
  // Asks the file system rather than the object, so the sharing marks must not have lengthened the
  // file on disk either.
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(path)), 11u);
}

TEST_F(FileTest, ReadOnlyFileRefusesWrites) {
  const std::wstring path = tree_.WriteFile("ro.txt", "abc");
  fw::File f;
  ASSERT_TRUE(f.Open(path, Access::Read, Share::DenyNone));
  EXPECT_FALSE(f.Write("x", 1));
  // The refused write must leave the handle usable and the position at 0, or this read would miss
  // some of the text.
  EXPECT_EQ(ReadAll(f), "abc");
}

TEST_F(FileTest, ClosedFileRefusesEverything) {
  fw::File f;
  char c = 0;
  // Calls that return a count or a size answer -1 on a closed file, and those that return success
  // answer false.
  EXPECT_EQ(f.Read(&c, 1), -1);
  EXPECT_EQ(f.LastCause(), fw::File::kInvalidFile);
  EXPECT_FALSE(f.Write("x", 1));
  EXPECT_EQ(f.Size(), -1);
  EXPECT_FALSE(f.Seek(0));
  EXPECT_FALSE(f.Flush());
}

TEST_F(FileTest, StoredFormPathWithBackslashes) {
  const std::wstring path = tree_.WriteFile("dir/name.txt", "abc");
  std::wstring stored = path;
  // Turns every separator round, including the leading one, so Open has to map backslashes to
  // slashes before it can find the file.
  std::replace(stored.begin(), stored.end(), L'/', L'\\');
  fw::File f;
  ASSERT_TRUE(f.Open(stored, Access::Read, Share::DenyNone));
  EXPECT_EQ(ReadAll(f), "abc");
}

TEST_F(FileTest, MoveKeepsTheDescriptorAndSharing) {
  const std::wstring path = tree_.WriteFile("moved.txt", "abc");
  // Held by pointer so that the moved-from object can be destroyed in the middle of the test,
  // while the target is still in use.
  auto source = std::make_unique<fw::File>();
  ASSERT_TRUE(source->Open(path, Access::ReadWrite, Share::DenyAll));
  const int fd = source->Descriptor();
  fw::File target(std::move(*source));
  // Looking at the moved-from object is intended: a move must leave it closed.
  EXPECT_FALSE(source->IsOpen());
  EXPECT_EQ(target.Descriptor(), fd);
  source.reset();
  // The moved-from object's end closed nothing: the file still works and still denies.
  EXPECT_EQ(ReadAll(target), "abc");
  fw::File other;
  EXPECT_FALSE(other.Open(path, Access::Read, Share::DenyNone));

  // Assigning over an open file closes it and releases its sharing.
  const std::wstring second = tree_.WriteFile("second.txt", "xyz");
  fw::File replacement;
  ASSERT_TRUE(replacement.Open(second, Access::Read, Share::DenyNone));
  target = std::move(replacement);
  // DenyAll is refused as long as anyone else holds the file, so this success shows that the
  // assignment gave up the old hold completely.
  EXPECT_TRUE(other.Open(path, Access::Read, Share::DenyAll));
  EXPECT_EQ(ReadAll(target), "xyz");
}

}  // namespace
}  // namespace fw_core_file_test
