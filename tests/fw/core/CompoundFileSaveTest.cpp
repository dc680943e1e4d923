// Tests of where compound-file saves and XML document saves land: files left beside a case by
// commits whose process died are removed at the next open (only those, and only while no other
// process holds the case), a save through a symbolic link replaces the file it leads to, and a
// new case follows the umask.
#include "fw/core/Storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlDocument.h"
#include "support/TempTree.h"

namespace fw_core_compound_file_save_test {
namespace {

using fw::Storage;
using fw::Stream;

// Serves both the storage and the stream inside it in MakeCase.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kTransacted =
    fw::kStgmTransacted | fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Read-only and denying nothing to others, so several processes can have the case open at once.
constexpr std::uint32_t kShared = fw::kStgmShareDenyNone | fw::kStgmRead;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened yields an empty string, not an error.
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // directory_iterator gives no fixed order, so the names are sorted to compare with a written
  // list. Links are listed under their own names, and hidden files are included, so a stray
  // temporary file would show.
  std::sort(names.begin(), names.end());
  return names;
}

// A case with one stream "Contents" holding the text.
void MakeCase(const std::filesystem::path& path, const std::string& text) {
  // The ASSERT macros need a void function and leave only this one on failure; the calling test
  // goes on. The stream is declared after the root, so it is destroyed first.
  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Create(fw::FromPosixPath(path), kCreate, root), fw::kStgOk);
  std::unique_ptr<Stream> stream;
  ASSERT_EQ(root->CreateStream(L"Contents", kCreate, stream), fw::kStgOk);
  ASSERT_EQ(stream->WriteBytes(text.data(), text.size()), fw::kStgOk);
  ASSERT_EQ(root->Commit(), fw::kStgOk);
}

std::string ContentsOf(const std::filesystem::path& path) {
  std::unique_ptr<Storage> root;
  // Each failure returns its own marker text, so the caller's comparison with the expected
  // contents shows which step failed.
  if (Storage::Open(fw::FromPosixPath(path), kShared, root) != fw::kStgOk) return "<cannot open>";
  std::unique_ptr<Stream> stream;
  if (root->OpenStream(L"Contents", fw::kStgmRead | fw::kStgmShareExclusive, stream) !=
      fw::kStgOk) {
    return "<no stream>";
  }
  std::string text(stream->Size(), '\0');
  std::size_t read = 0;
  if (stream->ReadBytes(text.data(), text.size(), &read) != fw::kStgOk) return "<read error>";
  text.resize(read);
  return text;
}

// Another process that holds something open until it is let go.
class Holder {
 public:
  // Runs hold in a child process; the child stays until the holder is destroyed.
  explicit Holder(const std::function<bool()>& hold) {
    // Two pipes link the processes: the child reports over ready, and the parent lets it go over
    // release. If a pipe or the fork fails, holding_ stays false, which callers must check through
    // Holding.
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      // Whatever hold opens must outlive its return, so the callers keep it in static variables of
      // the child.
      const char state = hold() ? '1' : '0';
      static_cast<void>(::write(ready[1], &state, 1));
      char byte;
      // Blocks here, keeping the child and its open files alive until the destructor writes its
      // byte.
      static_cast<void>(::read(release[0], &byte, 1));
      // Leaves without running static destructors or unwinding the stack, so the child's copies of
      // the test's objects clean nothing up; the system closes its files.
      std::_Exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char state = '0';
    // A child that dies before reporting closes the pipe, the read returns 0, and the holder
    // counts as not holding.
    holding_ = ::read(ready[0], &state, 1) == 1 && state == '1';
    ::close(ready[0]);
  }
  ~Holder() {
    // A byte, not the end of the pipe: children forked later hold copies of its write end.
    if (release_ >= 0) {
      static_cast<void>(::write(release_, "x", 1));
      ::close(release_);
    }
    // Waiting for the exit matters beyond reaping: when the destructor returns, the child's files
    // and locks are certainly gone.
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  // A copy would write to the same pipe and wait for the same child twice.
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool Holding() const { return holding_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

class CompoundFileSaveTest : public ::testing::Test {
 protected:
  std::filesystem::path Root() const { return tree_.Root(); }
  // The test framework builds a new fixture for each test, so each starts with its own tree.
  test::TempTree tree_;
};

TEST_F(CompoundFileSaveTest, LeftoversOfDeadCommitsAreRemovedAtTheNextOpen) {
  const std::filesystem::path path = Root() / "case.qtv";
  MakeCase(path, "case");
  const std::string bulk(20000, 'x');  // as big as a case would be
  struct Leftover {
    const char* name;
    enum Kind { kFile, kLink, kFolder, kForeign, kHardLink, kLocked } kind;
    // What the last open should do to the entry; kForeign also depends on the user running the
    // test.
    bool removed;
  };
  // The rows that go have the case's name after a dot, then eight lower-case hex digits and
  // ".tmp", or ".tmp-" and three numbers. The others miss that by one detail, or match it but are
  // a link, a folder, another user's file, a file with a second hard link or one that is locked.
  const Leftover leftovers[] = {
      {".case.qtv.0123abcd.tmp", Leftover::kFile, true},
      {".case.qtv.tmp-4242-17-99", Leftover::kFile, true},  // as fw::ReplacingFile names them
      {".case.qtv.tmp-4242-17", Leftover::kFile, false},
      {".case.qtv.ffffffff.tmp", Leftover::kFile, true},
      {".case.qtv.0123ABCD.tmp", Leftover::kFile, false},  // commits write lower-case digits
      {".case.qtv.0123abc.tmp", Leftover::kFile, false},
      {".case.qtv.0123abcd.tmp.keep", Leftover::kFile, false},
      {".case.qtv.0123abcd.tmpx", Leftover::kFile, false},
      {"case.qtv.0123abcd.tmp", Leftover::kFile, false},
      {".other.qtv.0123abcd.tmp", Leftover::kFile, false},
      {".case.qtv.1111aaaa.tmp", Leftover::kLink, false},
      {".case.qtv.2222bbbb.tmp", Leftover::kFolder, false},
      {".case.qtv.3333cccc.tmp", Leftover::kForeign, false},
      {".case.qtv.4444dddd.tmp", Leftover::kHardLink, false},
      {".case.qtv.5555eeee.tmp", Leftover::kLocked, false},  // a commit at work in another process
  };
  // Another process has the case open before the files are left beside it.
  auto reader = std::make_unique<Holder>([&path] {
    // Static, so the case stays open in the child after this function returns.
    static std::unique_ptr<Storage> root;
    return Storage::Open(fw::FromPosixPath(path), kShared, root) == fw::kStgOk;
  });
  ASSERT_TRUE(reader->Holding());
  std::filesystem::create_directory(Root() / "elsewhere");
  // The link and the hard link lead to these files outside the case's names; their contents are
  // compared at the end.
  std::ofstream(Root() / "elsewhere" / "linked") << bulk;
  std::ofstream(Root() / "elsewhere" / "hard") << bulk;
  std::unique_ptr<Holder> committing;
  for (const auto& l : leftovers) {
    const std::filesystem::path at = Root() / l.name;
    switch (l.kind) {
      case Leftover::kLink:
        std::filesystem::create_symlink(Root() / "elsewhere" / "linked", at);
        break;
      case Leftover::kFolder:
        std::filesystem::create_directory(at);
        break;
      case Leftover::kHardLink:
        std::filesystem::create_hard_link(Root() / "elsewhere" / "hard", at);
        break;
      // Covers kFile, kForeign and kLocked, which all start as ordinary files; the last two are
      // altered below.
      default:
        std::ofstream(at) << bulk;
        break;
    }
    // Only root may give a file away. For other users the file stays their own, so it is an
    // ordinary leftover and is expected to go.
    if (l.kind == Leftover::kForeign && ::geteuid() == 0) {
      ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
    }
    if (l.kind == Leftover::kLocked) {
      committing = std::make_unique<Holder>([at] {
        static fw::File file;  // held until the process ends
        return file.Open(fw::FromPosixPath(at), fw::File::Access::ReadWrite,
                         fw::File::Share::DenyWrite);
      });
      ASSERT_TRUE(committing->Holding());
    }
  }

  {
    // While another process has the case open, nothing is touched.
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(fw::FromPosixPath(path), kShared, root), fw::kStgOk);
    // symlink_status looks at the entry itself, where plain exists would follow the link to its
    // target.
    for (const auto& l : leftovers)
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Root() / l.name)))
          << l.name;
  }
  // Returns only after the reader process has exited, so the next open finds no one else holding
  // the case. The committing process stays alive, and its file must survive.
  reader.reset();

  std::unique_ptr<Storage> root;
  ASSERT_EQ(Storage::Open(fw::FromPosixPath(path), kTransacted, root), fw::kStgOk);
  for (const auto& l : leftovers) {
    SCOPED_TRACE(l.name);
    const bool removed = l.removed || (l.kind == Leftover::kForeign && ::geteuid() != 0);
    EXPECT_EQ(!std::filesystem::exists(std::filesystem::symlink_status(Root() / l.name)), removed);
  }
  EXPECT_EQ(ReadBytes(Root() / "elsewhere" / "linked"), bulk);
  EXPECT_EQ(ReadBytes(Root() / "elsewhere" / "hard"), bulk);
  // Drops the exclusive open before ContentsOf opens the case again.
  root.reset();
  EXPECT_EQ(ContentsOf(path), "case");
}

// A commit through a link, and a create over one: the link stays and the file it leads to
// (through a chain of links, or not yet there) takes the new contents; nothing is left beside.
TEST_F(CompoundFileSaveTest, SavesThroughALinkReplaceTheFileItLeadsTo) {
  std::filesystem::create_directory(Root() / "real");
  MakeCase(Root() / "real" / "case.qtv", "before");
  // A relative target is resolved from the link's own folder, not the working directory. The chain
  // link is absolute and leads through this one, and the dangling link names a file that does not
  // exist until MakeCase creates it.
  std::filesystem::create_symlink("real/case.qtv", Root() / "link.qtv");
  std::filesystem::create_symlink(Root() / "link.qtv", Root() / "chain.qtv");
  std::filesystem::create_symlink("real/new.qtv", Root() / "dangling.qtv");

  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(fw::FromPosixPath(Root() / "chain.qtv"), kTransacted, root),
              fw::kStgOk);
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root->OpenStream(L"Contents", fw::kStgmReadWrite | fw::kStgmShareExclusive, stream),
              fw::kStgOk);
    // As long as "before", so overwriting from the start leaves no old bytes behind.
    ASSERT_EQ(stream->WriteBytes("after!", 6), fw::kStgOk);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    ASSERT_EQ(root->Commit(), fw::kStgOk) << "a second commit goes the same way";
  }
  EXPECT_EQ(ContentsOf(Root() / "real" / "case.qtv"), "after!");
  MakeCase(Root() / "dangling.qtv", "created");
  EXPECT_EQ(ContentsOf(Root() / "real" / "new.qtv"), "created");
  MakeCase(Root() / "link.qtv", "replaced");
  EXPECT_EQ(ContentsOf(Root() / "real" / "case.qtv"), "replaced");

  // The targets must read exactly as they were set, relative or absolute; a save that replaced a
  // link with a file would make read_symlink fail.
  EXPECT_EQ(std::filesystem::read_symlink(Root() / "link.qtv"), "real/case.qtv");
  EXPECT_EQ(std::filesystem::read_symlink(Root() / "chain.qtv"), Root() / "link.qtv");
  EXPECT_EQ(std::filesystem::read_symlink(Root() / "dangling.qtv"), "real/new.qtv");
  EXPECT_EQ(Names(Root()),
            (std::vector<std::string>{"chain.qtv", "dangling.qtv", "link.qtv", "real"}));
  EXPECT_EQ(Names(Root() / "real"), (std::vector<std::string>{"case.qtv", "new.qtv"}));
}

TEST_F(CompoundFileSaveTest, XmlSaveThroughALinkReplacesTheFileItLeadsTo) {
  std::filesystem::create_directory(Root() / "real");
  std::ofstream(Root() / "real" / "doc.xml") << "<old/>";
  // A mode set by hand, so that the check below shows the save carries it over to the replaced
  // file.
  ASSERT_EQ(::chmod((Root() / "real" / "doc.xml").c_str(), 0640), 0);
  std::filesystem::create_symlink("real/doc.xml", Root() / "link.xml");
  std::filesystem::create_symlink(Root() / "link.xml", Root() / "chain.xml");
  std::filesystem::create_symlink("real/new.xml", Root() / "dangling.xml");
  // This link leads to itself, so no file is ever reached and Save must report failure, leaving
  // the link in place.
  std::filesystem::create_symlink("loop.xml", Root() / "loop.xml");

  fw::XmlDocument doc;
  ASSERT_TRUE(doc.AddElem(L"new"));
  ASSERT_TRUE(doc.Save(fw::FromPosixPath(Root() / "chain.xml")));
  ASSERT_TRUE(doc.Save(fw::FromPosixPath(Root() / "dangling.xml")));
  EXPECT_FALSE(doc.Save(fw::FromPosixPath(Root() / "loop.xml")));

  // Only the element is searched for, so the test does not fix the text around it.
  EXPECT_NE(ReadBytes(Root() / "real" / "doc.xml").find("<new/>"), std::string::npos);
  EXPECT_NE(ReadBytes(Root() / "real" / "new.xml").find("<new/>"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((Root() / "real" / "doc.xml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::filesystem::read_symlink(Root() / "link.xml"), "real/doc.xml");
  EXPECT_EQ(std::filesystem::read_symlink(Root() / "chain.xml"), Root() / "link.xml");
  EXPECT_EQ(std::filesystem::read_symlink(Root() / "dangling.xml"), "real/new.xml");
  EXPECT_EQ(Names(Root()), (std::vector<std::string>{"chain.xml", "dangling.xml", "link.xml",
                                                     "loop.xml", "real"}));
  EXPECT_EQ(Names(Root() / "real"), (std::vector<std::string>{"doc.xml", "new.xml"}));
}

TEST_F(CompoundFileSaveTest, NewCasesFollowTheUmask) {
  // umask can only be read by setting it, so the old value is taken here and put back after the
  // loop.
  const mode_t saved = ::umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    SCOPED_TRACE(mask);
    ::umask(mask);
    // The mask goes into the name in decimal, so 022 gives umask18.qtv, and each pass creates a
    // new file.
    const std::filesystem::path path = Root() / ("umask" + std::to_string(mask) + ".qtv");
    MakeCase(path, "x");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // 07777 drops the file type bits and keeps the permissions: mask 022 gives 0644, 077 gives
    // 0600 and 002 gives 0664.
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
  }
  ::umask(saved);
}

}  // namespace
}  // namespace fw_core_compound_file_save_test
