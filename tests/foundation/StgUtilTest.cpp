// Tests of OpenCompoundFile and PackFilesIntoCompoundFile: the error texts a caller shows, the
// stream names the loaders open, and the report of every file that was left out.
#include "foundation/StgUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/EnvVar.h"
#include "support/RunProgram.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace foundation_stg_util_test {
namespace {

// Streams are opened share-exclusive whatever the mode of the root. Structured storage asks this
// of elements inside a storage, so StreamText can use the same mode on a root that was opened
// shared.
constexpr std::uint32_t kRead = fw::kStgmShareExclusive | fw::kStgmRead;
// Serves both for making a new file with its streams and, in the read-only test, as a write
// request that must be refused.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

// Binary mode keeps the bytes as they lie on disk. A file that cannot be opened gives an empty
// string and no error, so a caller comparing two files must know from elsewhere that they exist.
std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Failures come back as marker texts instead of asserts, so a failing EXPECT_EQ shows whether the
// stream was absent or could not be read. An empty stream gives "", which differs from both
// markers.
std::string StreamText(fw::Storage& storage, const std::wstring& name) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.OpenStream(name, kRead, stream) != fw::kStgOk) return "<missing>";
  std::string text(static_cast<std::size_t>(stream->Size()), '\0');
  std::size_t n = 0;
  if (stream->ReadBytes(text.data(), text.size(), &n) != fw::kStgOk) return "<unreadable>";
  return text;
}

// GoogleTest builds a new fixture for each test, so each one has its own tree_ and the same file
// names can be used again without clashing.
class StgUtilTest : public ::testing::Test {
 protected:
  // Makes a file with one stream, "Contents", holding the four bytes "data". The checks are EXPECT
  // because ASSERT can only be used in functions returning void.
  std::wstring MakeCompoundFile(const char* name) {
    const std::wstring path = tree_.Path(name);
    std::unique_ptr<fw::Storage> root;
    EXPECT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    std::unique_ptr<fw::Stream> stream;
    EXPECT_EQ(root->CreateStream(L"Contents", kCreate, stream), fw::kStgOk);
    EXPECT_EQ(stream->WriteBytes("data", 4), fw::kStgOk);
    // The stream is let go before the commit, and root goes when the function returns. That ends
    // the exclusive hold; without it, the tests could not open the returned path themselves.
    stream.reset();
    EXPECT_EQ(root->Commit(), fw::kStgOk);
    return path;
  }

  test::TempTree tree_;
};

TEST_F(StgUtilTest, OpensACompoundFileForReading) {
  const std::wstring path = MakeCompoundFile("case.qtv");
  // A preset text shows that a successful open leaves error alone. Callers therefore have to go by
  // the returned pointer, not by whether error is empty.
  std::wstring error = L"untouched";
  const auto root = OpenCompoundFile(path, error);
  ASSERT_TRUE(root);
  EXPECT_EQ(error, L"untouched");
  EXPECT_EQ(StreamText(*root, L"Contents"), "data");
  std::unique_ptr<fw::Stream> stream;
  // The root was opened for reading only, so a request to create a stream fails even though
  // kCreate asks for write access.
  EXPECT_EQ(root->CreateStream(L"New", kCreate, stream), fw::kStgAccessDenied);
}

TEST_F(StgUtilTest, FailuresGiveTheStorageTextAndLogNothing) {
  // The file exists but is no compound file. Structured storage reports that as "file already
  // exists", which is why the second case expects that odd-looking status.
  const std::wstring text = tree_.WriteFile("text.qtv", "just text");
  const struct {
    std::wstring path;
    std::wstring status;
  } cases[] = {
      {tree_.Path("missing.qtv"), fw::StorageErrorText(fw::kStgFileNotFound)},
      {text, fw::StorageErrorText(fw::kStgFileAlreadyExists)},
  };
  // Capturing starts before the first call and covers both cases. The failure goes to the caller
  // through error alone, and reporting it is up to the caller.
  test::LogCapture log;
  for (const auto& c : cases) {
    std::wstring error;
    EXPECT_FALSE(OpenCompoundFile(c.path, error));
    // The text has two lines: the activity with the full path as it was passed in, then the text
    // of the storage status.
    EXPECT_EQ(error, L"Activity (OpenCompoundFile) failed in storage object: " + c.path + L"\n" +
                         c.status);
  }
  EXPECT_TRUE(log.Empty());
}

// Run by the test below in a second process: writes the error text that OpenCompoundFile gave.
TEST(StgUtilChildProcess, TryOpen) {
  // In an ordinary run of the whole program the variable is not set and the test skips itself. The
  // parent tests set it before they start the second process, which inherits the environment.
  const char* file = std::getenv("PYR_STGUTIL_CHILD_FILE");
  if (!file)
    GTEST_SKIP() << "runs only as the second process of StgUtilTest.FileHeldByAnotherProgram";
  std::wstring error;
  // Only the presence of the variable counts, not its value: "0" would also choose the shared
  // open. A parent that wants the exclusive open has to leave it unset.
  const bool shared = std::getenv("PYR_STGUTIL_CHILD_SHARED") != nullptr;
  const auto root = shared ? OpenSharedCompoundFile(fw::Utf8ToWide(file), error)
                           : OpenCompoundFile(fw::Utf8ToWide(file), error);
  // The result goes through a file because the test passes whether or not the open worked, so the
  // exit code says nothing about it. The temporary stream replaces an earlier result and is closed
  // at the end of the statement, before the parent reads it.
  std::ofstream(std::getenv("PYR_STGUTIL_CHILD_OUT")) << (root ? "opened" : fw::WideToUtf8(error));
}

TEST_F(StgUtilTest, FileHeldByAnotherProgramFailsWithTheShareViolationText) {
  const std::wstring path = MakeCompoundFile("case.qtv");
  const std::string out = fw::WideToUtf8(tree_.Path("child.txt"));
  test::EnvVar file("PYR_STGUTIL_CHILD_FILE", fw::WideToUtf8(path));
  test::EnvVar result("PYR_STGUTIL_CHILD_OUT", out);
  std::wstring error;
  // The hold lasts until held.reset() below. The first child run falls inside it and the second
  // after it, so the release is the one difference between the two expected results.
  auto held = OpenCompoundFile(path, error);
  ASSERT_TRUE(held);
  // The filter limits the second process to TryOpen; otherwise it would run the whole suite, this
  // test included. Exit code 0 only shows that the child ran to its end.
  ASSERT_EQ(test::RunProgram({test::SelfPath(), "--gtest_filter=StgUtilChildProcess.TryOpen"},
                             fw::WideToUtf8(tree_.Path("child.log"))),
            0);
  EXPECT_EQ(fw::Utf8ToWide(ReadFileBytes(out)),
            L"Activity (OpenCompoundFile) failed in storage object: " + path + L"\n" +
                fw::StorageErrorText(fw::kStgShareViolation));
  held.reset();
  ASSERT_EQ(test::RunProgram({test::SelfPath(), "--gtest_filter=StgUtilChildProcess.TryOpen"},
                             fw::WideToUtf8(tree_.Path("child.log"))),
            0);
  EXPECT_EQ(ReadFileBytes(out), "opened");
}

// The shipped symbol library is read by several programs at once: shared readers open it
// together; an exclusive holder on either side keeps the other out.
TEST_F(StgUtilTest, SharedReadersOpenTogether) {
  const std::wstring path = MakeCompoundFile("SymbolData.cfa");
  const std::string out = fw::WideToUtf8(tree_.Path("child.txt"));
  test::EnvVar file("PYR_STGUTIL_CHILD_FILE", fw::WideToUtf8(path));
  test::EnvVar result("PYR_STGUTIL_CHILD_OUT", out);
  // Both open functions give the same text on failure: the shared one also names OpenCompoundFile,
  // as the row with an exclusive holder and a shared child shows.
  const std::wstring violation = L"Activity (OpenCompoundFile) failed in storage object: " + path +
                                 L"\n" + fw::StorageErrorText(fw::kStgShareViolation);
  // The fourth pairing, exclusive on both sides, is covered by the test above.
  const struct {
    bool heldShared;
    bool childShared;
    std::wstring expected;
  } cases[] = {
      {true, true, L"opened"},
      {true, false, violation},
      {false, true, violation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heldShared << c.childShared);
    std::wstring error;
    auto held = c.heldShared ? OpenSharedCompoundFile(path, error) : OpenCompoundFile(path, error);
    ASSERT_TRUE(held);
    // With nullptr the variable has to be absent in the child, since TryOpen tests for presence
    // only. The row {true, false} depends on this to get an exclusive open.
    test::EnvVar mode("PYR_STGUTIL_CHILD_SHARED", c.childShared ? "1" : nullptr);
    ASSERT_EQ(test::RunProgram({test::SelfPath(), "--gtest_filter=StgUtilChildProcess.TryOpen"},
                               fw::WideToUtf8(tree_.Path("child.log"))),
              0);
    EXPECT_EQ(fw::Utf8ToWide(ReadFileBytes(out)), c.expected);
    // The shared holder can still read its stream after the other process has tried to open the
    // file, whether that try worked or not.
    if (c.heldShared) EXPECT_EQ(StreamText(*held, L"Contents"), "data");
  }
}

TEST_F(StgUtilTest, PacksFilesAsStreamsNamedByTheirStems) {
  // The entries try the pattern from several sides: an extension in capitals still matches, an
  // empty file still gets a stream, and a folder is passed over although its name fits.
  tree_.WriteFile("SymbolData/Hydrant.kvds", "hydrant bytes");
  tree_.WriteFile("SymbolData/Valve.KVDS", "valve bytes");
  tree_.WriteFile("SymbolData/Empty.kvds", "");
  tree_.WriteFile("SymbolData/notes.txt", "not packed");
  tree_.MakeDir("SymbolData/Folder.kvds");
  const std::wstring target = tree_.Path("symbols.cfa");
  test::LogCapture log;

  // The pattern uses a backslash here and a slash in the other tests; both have to work as the
  // folder separator.
  const kResult result = PackFilesIntoCompoundFile(tree_.Path("SymbolData") + L"\\*.kvds", target);
  // Code 1 with an empty text means that nothing was left out. The folder and notes.txt do not
  // count as skipped files, so there is no warning for them either.
  EXPECT_EQ(result.Code(), 1);
  EXPECT_EQ(result.GetMessageText(), L"");
  EXPECT_EQ(log.Count(Log::kWrn, "PackFilesIntoCompoundFile", "Skipped"), 0);

  std::wstring error;
  const auto root = OpenCompoundFile(target, error);
  ASSERT_TRUE(root) << fw::WideToUtf8(error);
  std::vector<fw::StorageStat> elements;
  ASSERT_EQ(root->EnumElements(elements), fw::kStgOk);
  std::vector<std::wstring> names;
  for (const auto& e : elements) names.push_back(e.name);
  // Compound files order names by length first and then by letters, ignoring case. The five-letter
  // Empty and Valve therefore come before the seven-letter Hydrant, so this is neither
  // alphabetical nor packing order.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Empty", L"Valve", L"Hydrant"}));
  // The loaders open a stream by the stem of the name they are given.
  EXPECT_EQ(StreamText(*root, FileUtil::GetStem(L"Hydrant.kvds")), "hydrant bytes");
  EXPECT_EQ(StreamText(*root, FileUtil::GetStem(L"Valve.kvds")), "valve bytes");
  EXPECT_EQ(StreamText(*root, L"Empty"), "");
}

TEST_F(StgUtilTest, ReportsEveryFileLeftOut) {
  // The stem has 33 characters, and a stream name can have at most 31.
  const std::wstring tooLong = tree_.WriteFile("in/ThisSymbolNameIsLongerThan31Chars.kvds", "long");
  // The exclamation mark is one of the characters that storage element names may not contain.
  const std::wstring invalid = tree_.WriteFile("in/Bad!Name.kvds", "bang");
  tree_.WriteFile("in/Hydrant.kvds", "first");
  // The stem equals that of Hydrant.kvds when case is ignored. With "kvds" sorting before "kvdx",
  // this file comes second and is the one left out.
  const std::wstring sameStem = tree_.WriteFile("in/hydrant.kvdx", "second");
  const std::wstring target = tree_.Path("out.cfa");
  test::LogCapture log;

  const kResult result = PackFilesIntoCompoundFile(tree_.Path("in") + L"/*.kvd?", target);
  // Code 0 does not mean that no file was written: the compound file exists and holds what could
  // be packed, as the end of this test checks.
  EXPECT_EQ(result.Code(), 0);
  const std::wstring text = result.GetMessageText();
  // Three skipped files give two line breaks, so the breaks stand between the lines and none
  // follows the last.
  EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 2) << "one line per skipped file";
  for (const auto& skipped : {tooLong, invalid, sameStem}) {
    const std::wstring name = FileUtil::GetFileName(skipped);
    // The slash before the name and the colon after it show that each line gives the file's path
    // and then a reason. The log has exactly one warning for each file.
    EXPECT_NE(text.find(L"/" + name + L": "), std::wstring::npos) << fw::WideToUtf8(text);
    EXPECT_EQ(log.Count(Log::kWrn, "PackFilesIntoCompoundFile", fw::WideToUtf8(name)), 1);
  }
  std::wstring error;
  const auto root = OpenCompoundFile(target, error);
  ASSERT_TRUE(root);
  std::vector<fw::StorageStat> elements;
  ASSERT_EQ(root->EnumElements(elements), fw::kStgOk);
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(StreamText(*root, L"Hydrant"), "first");
}

// Stems that differ only in letter case name one stream, so the packing order decides which
// file is kept. Files are packed in name order (letter case ignored), not in the order the
// folder lists them, so the same files give the same compound file wherever they lie.
TEST_F(StgUtilTest, PacksInNameOrderWhateverOrderTheFilesWereMade) {
  // Each pair: the file that sorts first (and is kept), then the one left out.
  const std::pair<const char*, const char*> pairs[] = {
      {"a0.kvds", "A0.kvdx"}, {"B1.kvds", "b1.kvdx"}, {"c2.kvdS", "C2.kvdx"},
      {"D3.KVDS", "d3.kvdx"}, {"e4.kvds", "E4.KVDX"}, {"F5.kvds", "f5.kvdx"},
      {"g6.kvds", "G6.kvdx"}, {"H7.kvds", "h7.kvdx"},
  };
  // "made" writes the files of every pair kept-first; "reversed" writes them the other way round
  // and in the opposite pair order.
  for (const auto& [kept, left] : pairs) {
    // The content records the role of each file, so the stream text later tells which one was
    // packed. Capitals change sides from pair to pair: by plain character codes "A0.kvdx" would
    // sort before "a0.kvds", and the wrong file would be kept.
    tree_.WriteFile(std::string("made/") + kept, std::string("kept ") + kept);
    tree_.WriteFile(std::string("made/") + left, std::string("left ") + left);
  }
  for (auto it = std::rbegin(pairs); it != std::rend(pairs); ++it) {
    tree_.WriteFile(std::string("reversed/") + it->second, std::string("left ") + it->second);
    tree_.WriteFile(std::string("reversed/") + it->first, std::string("kept ") + it->first);
  }
  for (const char* folder : {"made", "reversed"}) {
    SCOPED_TRACE(folder);
    const std::wstring target = tree_.Path(std::string(folder) + ".cfa");
    const kResult result = PackFilesIntoCompoundFile(tree_.Path(folder) + L"/*.kvd?", target);
    // Each pair loses one file, so the result is 0 although the target is complete for the eight
    // stems.
    EXPECT_EQ(result.Code(), 0);
    std::wstring error;
    const auto root = OpenCompoundFile(target, error);
    ASSERT_TRUE(root) << fw::WideToUtf8(error);
    for (const auto& [kept, left] : pairs) {
      const std::wstring stem = FileUtil::GetStem(fw::Utf8ToWide(kept));
      // Opening by stem would succeed whichever file of the pair was packed, since stream names
      // ignore case. Only the content proves that the right one was kept.
      EXPECT_EQ(StreamText(*root, stem), std::string("kept ") + kept);
      EXPECT_NE(result.GetMessageText().find(fw::Utf8ToWide(left)), std::wstring::npos) << left;
    }
  }
  // Whole files are compared, so anything that varies between runs, such as a time stored in a
  // directory entry, would fail here. Both files were opened in the loop, so this cannot be two
  // missing files comparing equal.
  EXPECT_EQ(ReadFileBytes(tree_.Root() / "made.cfa"), ReadFileBytes(tree_.Root() / "reversed.cfa"));
}

// A pattern without matches counts as success with nothing to do: code 1, and no empty compound
// file is left behind.
TEST_F(StgUtilTest, NoMatchWritesNothingAndAMissingFolderFails) {
  tree_.WriteFile("in/a.txt", "a");
  const kResult none =
      PackFilesIntoCompoundFile(tree_.Path("in") + L"/*.kvds", tree_.Path("none.cfa"));
  EXPECT_EQ(none.Code(), 1);
  EXPECT_FALSE(std::filesystem::exists(tree_.Root() / "none.cfa"));

  const std::wstring target = tree_.Path("no/folder/out.cfa");
  // The pattern matches a.txt this time, so the call gets as far as creating the target. The error
  // text then names the creating function instead of OpenCompoundFile.
  const kResult failed = PackFilesIntoCompoundFile(tree_.Path("in") + L"/*.txt", target);
  EXPECT_EQ(failed.Code(), 0);
  EXPECT_EQ(failed.GetMessageText(), L"Activity (StgCreateStorageEx) failed in storage object: " +
                                         target + L"\n" +
                                         fw::StorageErrorText(fw::kStgPathNotFound));
}

}  // namespace
}  // namespace foundation_stg_util_test
