// Permission bits of the files the program writes: a new file follows the umask, a replaced one
// keeps its own bits, whichever writer (replacement, replacing file, XML document) made it.
#include "fw/core/FileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/XmlDocument.h"
#include "support/TempTree.h"

namespace fw_core_file_replace_test {
namespace {

// Sets the process's umask for the lifetime of the object.
class Umask {
 public:
  // umask() installs the new mask and returns the previous one, so a single call both sets and
  // saves. The mask belongs to the whole process, hence the restore in the destructor and the
  // deleted copies, which would restore it twice.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

// A failed stat() is reported but does not stop the test, and the zeroed struct then gives 0. The
// mask drops the file type bits: 0100644 becomes 0644.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

using Writer = std::function<bool(const std::filesystem::path&)>;

bool WriteReplacing(const std::filesystem::path& target) {
  fw::ReplacingFile file;
  return file.Open(target) == 0 && file.Write("x") == 0 && file.Commit() == 0;
}

bool SaveXml(const std::filesystem::path& target) {
  fw::XmlDocument doc;
  doc.AddElem(L"CmdException");
  return doc.Save(fw::FromPosixPath(target));
}

const struct {
  const char* name;
  Writer write;
} kWriters[] = {
    {"ReplaceFileContents",
     [](const std::filesystem::path& p) { return fw::ReplaceFileContents(p, "x") == 0; }},
    {"ReplacingFile", WriteReplacing},
    {"XmlDocument::Save", SaveXml},
};

TEST(FileModes, NewFilesFollowTheUmask) {
  for (const mode_t mask : {mode_t{077}, mode_t{022}, mode_t{002}, mode_t{027}}) {
    // Lives for one pass of the outer loop, so the old mask is back before the next one is set.
    const Umask umask(mask);
    for (const auto& writer : kWriters) {
      SCOPED_TRACE(std::string(writer.name) + " umask " + std::to_string(mask));
      // A new tree for each writer, so the target does not exist yet.
      const test::TempTree tree;
      const std::filesystem::path target = tree.Root() / "new.xml";
      ASSERT_TRUE(writer.write(target));
      // With mask 027 the result is 0666 & ~027 = 0640.
      EXPECT_EQ(ModeOf(target), 0666 & ~mask);
    }
  }
}

TEST(FileModes, ReplacedFilesKeepTheirBits) {
  // Under 022 a new file gets 0644, which is none of the modes below, so a writer that fell back
  // to the default bits would fail here.
  const Umask umask(022);
  for (const auto& writer : kWriters) {
    for (const mode_t old : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
      SCOPED_TRACE(std::string(writer.name) + " mode " + std::to_string(old));
      const test::TempTree tree;
      const std::filesystem::path target = tree.Root() / "old.xml";
      ASSERT_TRUE(writer.write(target));
      ASSERT_EQ(::chmod(target.c_str(), old), 0);
      ASSERT_TRUE(writer.write(target));
      EXPECT_EQ(ModeOf(target), old);
    }
  }
}

}  // namespace
}  // namespace fw_core_file_replace_test
