// Commits into the case file's own free sectors: a model of every stream's bytes checked after
// each step through a fresh open and through olefile; changes made by other programs refused;
// the files and opens that are still written whole beside the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Stream.h"
#include "fw/core/Text.h"
#include "support/OlefileListing.h"
#include "support/Sha256.h"
#include "support/TempTree.h"

namespace fw_core_storage_in_place_test {
namespace {

using fw::Storage;
using fw::Stream;

// Without the transacted flag; a test that wants a transacted file adds it or opens with
// kTransacted.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kReadWrite = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kRead = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr std::uint32_t kTransacted = fw::kStgmTransacted | kReadWrite;

// The same seed always gives the same bytes, so a test can rebuild what it wrote without keeping
// it. A shorter pattern is the beginning of a longer one with that seed, so contents that must be
// told apart need different seeds.
std::vector<std::uint8_t> Pattern(std::uint32_t seed, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  // The shifts below would turn a state of 0 into 0 for ever; adding 1 makes seed 0 start at 1.
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  return bytes;
}

// The streams a file should hold, by path ("Sub/Name"), and its storages.
struct Model {
  std::map<std::string, std::vector<std::uint8_t>> streams;
  // Kept by hand: the helpers create missing storages without noting them here, so a step that
  // adds or destroys one must change this list itself.
  std::vector<std::string> storages;
};

// "Forms/Form1" gives {"Forms", "Form1"}; a path without a slash gives one part. There is at least
// one part even for an empty path, so callers may use back().
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t slash; (slash = path.find('/', at)) != std::string::npos; at = slash + 1)
    parts.push_back(path.substr(at, slash - at));
  parts.push_back(path.substr(at));
  return parts;
}

// The storage holding path's last element, opened for writing (created when missing).
std::unique_ptr<Storage> ParentOf(Storage& root, const std::string& path, std::wstring& name) {
  const auto parts = Split(path);
  // Stays null for a top-level name: the root belongs to the caller and can't be returned as an
  // owned pointer. Callers take null to mean the root.
  std::unique_ptr<Storage> current;
  // Stops before the last part, which is the element's own name and is handed back through name.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    Storage& from = current ? *current : root;
    std::unique_ptr<Storage> next;
    const std::wstring part = fw::Utf8ToWide(parts[i]);
    if (from.OpenStorage(part, kReadWrite, next) != fw::kStgOk) {
      EXPECT_EQ(from.CreateStorage(part, kCreate, next), fw::kStgOk) << path;
    }
    // The move closes the outer storage while the inner one stays open. from may refer to the
    // closed one, so it must not be used after this line.
    current = std::move(next);
  }
  name = fw::Utf8ToWide(parts.back());
  return current;
}

// Writes bytes at offset of the stream at path (created when missing).
void WriteAt(Storage& root, const std::string& path, std::uint64_t offset,
             const std::vector<std::uint8_t>& bytes) {
  std::wstring name;
  // Kept in a variable declared before the stream, so that the storage is closed after the stream
  // and not while it is written.
  auto parent = ParentOf(root, path, name);
  Storage& in = parent ? *parent : root;
  std::unique_ptr<Stream> stream;
  if (in.OpenStream(name, kReadWrite, stream) != fw::kStgOk) {
    ASSERT_EQ(in.CreateStream(name, kCreate, stream), fw::kStgOk) << path;
  }
  // The offset may lie past the end; the bytes between are then expected to read as zeros, as
  // Patch models it.
  ASSERT_EQ(stream->Seek(static_cast<std::int64_t>(offset), Stream::Origin::kBegin), fw::kStgOk);
  ASSERT_EQ(stream->WriteBytes(bytes.data(), bytes.size()), fw::kStgOk) << path;
}

void SetSize(Storage& root, const std::string& path, std::uint64_t size) {
  std::wstring name;
  auto parent = ParentOf(root, path, name);
  std::unique_ptr<Stream> stream;
  // The stream itself must exist already; unlike WriteAt, this makes no new one.
  ASSERT_EQ((parent ? *parent : root).OpenStream(name, kReadWrite, stream), fw::kStgOk) << path;
  ASSERT_EQ(stream->SetSize(size), fw::kStgOk);
}

// Applies a write to the model the way the stream does: a gap before offset reads as zeros.
void Patch(Model& model, const std::string& path, std::uint64_t offset,
           const std::vector<std::uint8_t>& bytes) {
  auto& data = model.streams[path];
  // Grows but never shrinks. A 10-byte stream patched with 100 bytes at 20000 becomes 20100 bytes
  // long, with zeros from 10 to 19999.
  if (data.size() < offset + bytes.size()) data.resize(offset + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Builds the lines that OlefileListing is expected to give for the same contents, so the two can
// be compared as a whole. The hash stands in for the bytes and keeps a failure message short.
std::vector<std::string> ModelListing(const Model& model) {
  std::vector<std::string> lines;
  for (const auto& storage : model.storages) lines.push_back("storage " + storage + " ");
  for (const auto& [path, bytes] : model.streams) {
    test::Sha256 sha;
    sha.Update(bytes.data(), bytes.size());
    lines.push_back("stream " + path + " " + std::to_string(bytes.size()) + " " + sha.Hex());
  }
  // Sorted before the two head lines go in, as these must stay on top. They are inserted at the
  // front in reverse, so the sector line ends up first.
  std::sort(lines.begin(), lines.end());
  lines.insert(lines.begin(), "root ");
  lines.insert(lines.begin(), "sector 4096 mini 64");
  return lines;
}

// Every stream read back through a fresh open.
void ExpectReadsBack(const std::wstring& path, const Model& model, const std::string& step) {
  std::unique_ptr<Storage> root;
  // The caller must have closed its own root: this open asks for exclusive use, and it should see
  // what is in the file, not what another object remembers.
  ASSERT_EQ(Storage::Open(path, kRead, root), fw::kStgOk) << step;
  for (const auto& [name, bytes] : model.streams) {
    std::wstring leaf;
    std::unique_ptr<Storage> parent;
    const auto parts = Split(name);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      std::unique_ptr<Storage> next;
      ASSERT_EQ((parent ? *parent : *root).OpenStorage(fw::Utf8ToWide(parts[i]), kRead, next),
                fw::kStgOk)
          << step << ": " << name;
      parent = std::move(next);
    }
    std::unique_ptr<Stream> stream;
    ASSERT_EQ((parent ? *parent : *root).OpenStream(fw::Utf8ToWide(parts.back()), kRead, stream),
              fw::kStgOk)
        << step << ": " << name;
    // One byte more than expected, so that a stream that is too long shows up as a longer read
    // instead of being cut to the right length.
    std::vector<std::uint8_t> read(bytes.size() + 1);
    std::size_t n = 0;
    ASSERT_EQ(stream->ReadBytes(read.data(), read.size(), &n), fw::kStgOk) << step << ": " << name;
    read.resize(n);
    // Compared as a bool so that a failure doesn't print hundreds of thousands of bytes.
    EXPECT_EQ(read == bytes, true) << step << ": " << name << " reads " << n << " bytes";
  }
}

// Tells a commit into the same file (number unchanged) from one that puts a new file in its place
// (number changed). 0 means the path can't be examined.
ino_t InodeOf(const std::wstring& path) {
  struct stat st {};
  return ::stat(fw::ToPosixPath(path).c_str(), &st) == 0 ? st.st_ino : 0;
}

class StorageInPlaceTest : public ::testing::Test {
 protected:
  test::TempTree tree_;
  // A folder apart from the case's, so that nothing made for the olefile listing counts as left
  // beside the case.
  test::TempTree scratch_;
};

TEST_F(StorageInPlaceTest, EveryCommittedStepReadsBackWhole) {
  struct Step {
    const char* what;
    // Must make the same change to the file and to the model, since the model is all the checks
    // have to go by.
    std::function<void(Storage&, Model&)> apply;
  };
  auto write = [](const std::string& path, std::uint64_t offset, std::vector<std::uint8_t> bytes) {
    // Captures by value because the returned function runs after write has returned, when its
    // parameters are gone.
    return [=](Storage& root, Model& model) {
      WriteAt(root, path, offset, bytes);
      Patch(model, path, offset, bytes);
    };
  };
  auto resize = [](const std::string& path, std::uint64_t size) {
    return [=](Storage& root, Model& model) {
      SetSize(root, path, size);
      model.streams[path].resize(size, 0);
    };
  };
  // The order matters: each step works on the file and the model left by those before it.
  const std::vector<Step> steps = {
      {"first streams",
       [&](Storage& root, Model& model) {
         // The sizes cover both ways of storing: streams under 4096 bytes go into 64-byte mini
         // sectors, larger ones into sectors of their own.
         write("Big", 0, Pattern(1, 300000))(root, model);
         write("Small", 0, Pattern(2, 3000))(root, model);
         write("Forms/Form1", 0, Pattern(3, 10))(root, model);
         write("Forms/Photo", 0, Pattern(4, 70000))(root, model);
         model.storages.push_back("Forms");
       }},
      {"16 bytes in the middle of a large stream", write("Big", 150000, Pattern(5, 16))},
      {"the first and the last byte of a large stream",
       [&](Storage& root, Model& model) {
         write("Big", 0, Pattern(6, 1))(root, model);
         // 299999 is the last offset of the 300000 bytes, so the stream must not grow.
         write("Big", 299999, Pattern(7, 1))(root, model);
       }},
      {"append to a partly filled last sector", write("Forms/Photo", 70000, Pattern(8, 5000))},
      {"a small stream grows past the cut-off", write("Small", 3000, Pattern(9, 6000))},
      {"a large stream shrinks below it", resize("Forms/Photo", 1000)},
      {"a gap past the end reads as zeros", write("Forms/Form1", 20000, Pattern(10, 100))},
      {"a stream emptied", resize("Small", 0)},
      {"enough small streams for a second mini FAT sector",
       [&](Storage& root, Model& model) {
         // Streams of 2000 to 2039 bytes take 32 mini sectors each, 1280 in all. A mini FAT sector
         // of 4096 bytes has room for 1024 four-byte entries, so a second one is needed.
         for (int i = 0; i < 40; ++i)
           write("Notes/N" + std::to_string(i), 0, Pattern(100 + i, 2000 + i))(root, model);
         model.storages.push_back("Notes");
       }},
      {"a storage destroyed",
       [&](Storage& root, Model& model) {
         ASSERT_EQ(root.DestroyElement(L"Forms"), fw::kStgOk);
         // erase returns the next entry, so the iterator stays valid. The slash in the prefix
         // keeps a name that merely begins with "Forms".
         for (auto it = model.streams.begin(); it != model.streams.end();)
           it = it->first.rfind("Forms/", 0) == 0 ? model.streams.erase(it) : std::next(it);
         std::erase(model.storages, "Forms");
       }},
      {"a storage copied inside the file, then one copy changed",
       [&](Storage& root, Model& model) {
         std::unique_ptr<Storage> from;
         std::unique_ptr<Storage> to;
         ASSERT_EQ(root.OpenStorage(L"Notes", kReadWrite, from), fw::kStgOk);
         // Gives the target storage a stream of its own before the copy, which must add to it and
         // not replace it: Copy/Big stays in the model.
         write("Copy/Big", 0, Pattern(11, 200000))(root, model);
         ASSERT_EQ(root.OpenStorage(L"Copy", kReadWrite, to), fw::kStgOk);
         ASSERT_EQ(from->CopyTo(*to), fw::kStgOk);
         for (int i = 0; i < 40; ++i) {
           const std::string n = "N" + std::to_string(i);
           model.streams["Copy/" + n] = model.streams["Notes/" + n];
         }
         model.storages.push_back("Copy");
         // The handles ask for exclusive use, so both are closed before the write opens Copy
         // again.
         from.reset();
         to.reset();
         // The model changes Copy/N3 and leaves Notes/N3 alone, so a copy that still shared its
         // bytes with the source would be found out.
         write("Copy/N3", 10, Pattern(12, 50))(root, model);
       }},
      {"a large stream rewritten whole",
       [&](Storage& root, Model& model) {
         // Emptied first, or the 250000 new bytes would just cover the start of the 300000 old
         // ones and leave the rest in place.
         resize("Big", 0)(root, model);
         write("Big", 0, Pattern(13, 250000))(root, model);
       }},
  };

  const std::wstring path = tree_.Path("case.qtv");
  Model model;
  {
    std::unique_ptr<Storage> root;
    // Closed without any commit; the first step then opens the file, so creating it must already
    // leave a readable empty case.
    ASSERT_EQ(Storage::Create(path, kCreate | fw::kStgmTransacted, root), fw::kStgOk);
  }
  // Taken once before the steps, so a file replaced at any step differs from here on.
  const ino_t inode = InodeOf(path);
  for (const Step& step : steps) {
    {
      // The block closes the root before the checks, which open the file anew.
      std::unique_ptr<Storage> root;
      ASSERT_EQ(Storage::Open(path, kTransacted, root), fw::kStgOk) << step.what;
      step.apply(*root, model);
      ASSERT_EQ(root->Commit(), fw::kStgOk) << step.what;
    }
    // An ASSERT in a helper leaves just the helper; this wrapper makes it end the test as well.
    ASSERT_NO_FATAL_FAILURE(ExpectReadsBack(path, model, step.what));
    // A second reader, independent of fw::Storage. It lists everything in the file, so it also
    // finds a stream that should be gone, which the read back by the model's names can't.
    EXPECT_EQ(test::OlefileListing(scratch_, path), ModelListing(model)) << step.what;
    EXPECT_EQ(InodeOf(path), inode) << step.what << ": committed in place";
  }
  std::uint64_t bytes = 0;
  for (const auto& [name, data] : model.streams) bytes += data.size();
  // The model ends with 611560 bytes, so the file may have 2096824. A file that took new space for
  // every change instead of using freed sectors would outgrow that in the long run of steps.
  EXPECT_LE(std::filesystem::file_size(fw::ToPosixPath(path)), 3 * bytes + 256 * 1024)
      << "free sectors are used again";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree_.Root()), {}), 1)
      << "nothing left beside the case";
}

TEST_F(StorageInPlaceTest, ChangesByAnotherProgramAreRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> change;
    // Whether the open handle is harmed: a change to the file's own bytes spoils reading, while a
    // rename leaves the handle on the old, intact file.
    bool readsFail;
  };
  const std::vector<Case> cases = {
      {"truncated", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 8192); },
       true},
      {"rewritten in place with another file's bytes",
       [this](const std::filesystem::path& p) {
         // A complete, valid case, so it is the exchange of contents that must be noticed and not
         // some damage to the format.
         const std::wstring other = tree_.Path("other.qtv");
         {
           std::unique_ptr<Storage> root;
           ASSERT_EQ(Storage::Create(other, kCreate, root), fw::kStgOk);
           WriteAt(*root, "Other", 0, Pattern(30, 50000));
           ASSERT_EQ(root->Commit(), fw::kStgOk);
         }
         std::filesystem::copy_file(fw::ToPosixPath(other), p,
                                    std::filesystem::copy_options::overwrite_existing);
       },
       true},
      {"replaced by a rename",
       [this](const std::filesystem::path& p) {
         const std::filesystem::path other = fw::ToPosixPath(tree_.Path("renamed.qtv"));
         // A copy has the same bytes in another inode, so once renamed over the path it differs
         // from the opened file in identity alone.
         std::filesystem::copy_file(p, other);
         std::filesystem::rename(other, p);
       },
       false},
  };
  for (const Case& c : cases) {
    const std::wstring path = tree_.Path("case.qtv");
    // The previous case left its changed file here; on the first round there is nothing to remove,
    // which is no error.
    std::filesystem::remove(fw::ToPosixPath(path));
    {
      std::unique_ptr<Storage> root;
      ASSERT_EQ(Storage::Create(path, kCreate, root), fw::kStgOk);
      WriteAt(*root, "Big", 0, Pattern(20, 400000));
      ASSERT_EQ(root->Commit(), fw::kStgOk);
    }
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(path, kTransacted, root), fw::kStgOk) << c.what;
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root->OpenStream(L"Big", kReadWrite, stream), fw::kStgOk);
    std::vector<std::uint8_t> buffer(400000);
    std::size_t n = 0;
    // A short read before the change: the opening and the first bytes are in order, and 399000
    // bytes are still to be read afterwards.
    ASSERT_EQ(stream->ReadBytes(buffer.data(), 1000, &n), fw::kStgOk);
    ASSERT_NO_FATAL_FAILURE(c.change(fw::ToPosixPath(path)));
    // Taken after the change and before any further use of the handles, as the state that the
    // refused commit must leave.
    const std::string after = [&] {
      std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    EXPECT_EQ(stream->ReadBytes(buffer.data(), buffer.size(), &n),
              c.readsFail ? fw::kStgReadFault : fw::kStgOk)
        << c.what;
    // After the rename the write is still accepted, and it is the commit that refuses. In the
    // other two cases the write already finds the file changed.
    EXPECT_EQ(stream->WriteBytes("x", 1), c.readsFail ? fw::kStgNotCurrent : fw::kStgOk) << c.what;
    // Refused in all three cases, also where reading and writing still worked: committing would
    // lose the other program's file or mix with it.
    EXPECT_EQ(root->Commit(), fw::kStgNotCurrent) << c.what;
    const std::string now = [&] {
      std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(now == after, true) << c.what << ": the other program's file is left as it is";
  }
}

TEST_F(StorageInPlaceTest, SharedOpensAreWrittenWhole) {
  // A shared open keeps readers of the old file reading it: the new file replaces it.
  const std::wstring path = tree_.Path("shared.qtv");
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(path, kCreate, root), fw::kStgOk);
    WriteAt(*root, "Big", 0, Pattern(40, 100000));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  const ino_t before = InodeOf(path);
  {
    std::unique_ptr<Storage> root;
    // Deny-write sharing lets others read the file meanwhile, so its sectors can't be changed
    // under them.
    ASSERT_EQ(Storage::Open(path, fw::kStgmShareDenyWrite | fw::kStgmReadWrite, root), fw::kStgOk);
    WriteAt(*root, "Big", 10, Pattern(41, 20));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  // The opposite of the in-place test: here a new inode is the proof that the old file was left to
  // its readers.
  EXPECT_NE(InodeOf(path), before);
  Model model;
  Patch(model, "Big", 0, Pattern(40, 100000));
  Patch(model, "Big", 10, Pattern(41, 20));
  ExpectReadsBack(path, model, "shared open");
}

TEST_F(StorageInPlaceTest, MostlyFreeFilesAreWrittenWholeAgain) {
  const std::wstring path = tree_.Path("case.qtv");
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(path, kCreate, root), fw::kStgOk);
    // 12 MiB, so that destroying it later leaves about 300000 bytes in use in a file over forty
    // times that size.
    WriteAt(*root, "Huge", 0, Pattern(50, 12 << 20));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    // Committed after Huge, so its sectors come behind. Once Huge is gone, cutting free space off
    // the end of the file would not make it small.
    WriteAt(*root, "Small", 0, Pattern(51, 300000));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    ASSERT_EQ(root->DestroyElement(L"Huge"), fw::kStgOk);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
    // The freed sectors lie before the small stream; the next commit writes the file anew.
    WriteAt(*root, "Small", 0, Pattern(52, 10));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  // Under 1 MiB, which the 300000 bytes left can meet only if the 12 MiB of freed sectors are gone
  // from the file.
  EXPECT_LT(std::filesystem::file_size(fw::ToPosixPath(path)), 1u << 20);
  Model model;
  Patch(model, "Small", 0, Pattern(51, 300000));
  Patch(model, "Small", 0, Pattern(52, 10));
  ExpectReadsBack(path, model, "after the whole write");
}

TEST_F(StorageInPlaceTest, CopiesToAnotherFileKeepTheirBytesWhenTheSourceChanges) {
  const std::wstring source = tree_.Path("source.qtv");
  const std::wstring target = tree_.Path("target.qtv");
  std::unique_ptr<Storage> from;
  ASSERT_EQ(Storage::Create(source, kCreate, from), fw::kStgOk);
  WriteAt(*from, "Photo", 0, Pattern(60, 300000));
  WriteAt(*from, "Note", 0, Pattern(61, 300));
  ASSERT_EQ(from->Commit(), fw::kStgOk);
  std::unique_ptr<Storage> to;
  ASSERT_EQ(Storage::Create(target, kCreate, to), fw::kStgOk);
  ASSERT_EQ(from->CopyTo(*to), fw::kStgOk);
  // The source's sectors are freed and used again before the target commits.
  for (std::uint32_t round = 0; round < 3; ++round) {
    // Emptied before each rewrite, so that the old sectors are given up and may be filled with the
    // new bytes. A target that merely remembered where its source bytes lay would then pick up
    // seeds 70 to 72.
    SetSize(*from, "Photo", 0);
    WriteAt(*from, "Photo", 0, Pattern(70 + round, 300000));
    ASSERT_EQ(from->Commit(), fw::kStgOk);
  }
  ASSERT_EQ(to->Commit(), fw::kStgOk);
  // Closes the target before it is opened for reading; the source is another file and may stay
  // open.
  to.reset();
  Model model;
  // The bytes as they were at CopyTo, not those of the later rounds.
  Patch(model, "Photo", 0, Pattern(60, 300000));
  Patch(model, "Note", 0, Pattern(61, 300));
  ExpectReadsBack(target, model, "target");
}

TEST_F(StorageInPlaceTest, RefusedWritesFailTheCommitAndLeaveTheSavedCase) {
  const std::wstring path = tree_.Path("case.qtv");
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Create(path, kCreate, root), fw::kStgOk);
    WriteAt(*root, "Big", 0, Pattern(80, 200000));
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  const auto before = test::OlefileListing(scratch_, path);
  // The file may not grow: writes past its end fail, gathered or not.
  const auto size = std::filesystem::file_size(fw::ToPosixPath(path));
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default this signal ends the process when a write passes the limit; ignored, the write
  // fails with an error that the storage can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  // Just the soft limit is lowered. The hard limit stays, so the old value can be set again below
  // without special rights.
  limit.rlim_cur = size;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // Kept outside the block and judged after the limit is lifted, so the storage has been closed
  // and the test's own output isn't held to the limit.
  fw::HResult written = fw::kStgOk;
  fw::HResult committed = fw::kStgOk;
  {
    std::unique_ptr<Storage> root;
    ASSERT_EQ(Storage::Open(path, kTransacted, root), fw::kStgOk);
    std::unique_ptr<Stream> stream;
    ASSERT_EQ(root->CreateStream(L"Photo", kCreate, stream), fw::kStgOk);
    // 3 MiB, far more than any free space in a file that holds about 200000 bytes, so it can't be
    // stored without growing the file.
    const auto bytes = Pattern(81, 3 << 20);
    // May succeed or fail, depending on whether the bytes are gathered or written at once; either
    // is allowed here.
    written = stream->WriteBytes(bytes.data(), bytes.size());
    stream.reset();
    committed = root->Commit();
  }
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
  std::signal(SIGXFSZ, handler);
  EXPECT_TRUE(written != fw::kStgOk || committed != fw::kStgOk);
  // The commit must fail even when the write has already reported the error, or a caller who looks
  // at the commit alone would take the case as saved.
  EXPECT_EQ(committed, fw::kStgWriteFault);
  // The same listing as before the attempt: Big is unchanged and there is no trace of Photo.
  EXPECT_EQ(test::OlefileListing(scratch_, path), before);
  Model model;
  Patch(model, "Big", 0, Pattern(80, 200000));
  ExpectReadsBack(path, model, "after the failed save");
}

}  // namespace
}  // namespace fw_core_storage_in_place_test
