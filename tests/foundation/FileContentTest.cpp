// File-content routines: copies (chunking, exact blocks for memory files, short reads, the
// progress pulse), text reads, line appends, write-error texts, Base64 layout, the letter code
// and text blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "foundation/CopyProgress.h"
#include "foundation/DiskFile.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Exception.h"
#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace foundation_file_content_test {
namespace {

using Clock = std::chrono::steady_clock;

// A plain literal converted to string_view ends at its first zero byte, so content with zeros has
// to come in as a std::string of set length, as std::string("ab\0cd", 5) does.
GlobalBlock Bytes(std::string_view text) { return GlobalBlock(text.begin(), text.end()); }

// The term i * 7 alone repeats every 256 bytes, which would make all 256 KB chunks equal. Adding i
// / 251 shifts the sequence: byte 0 is 0, while byte 262144 is 0 + 1044, cut to 20. A chunk that
// is repeated or written in the wrong order therefore shows up in the comparison.
GlobalBlock Pattern(std::size_t size) {
  GlobalBlock bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

// Reads through a plain stream rather than the file classes under test. Binary mode keeps the
// bytes as they are; a file that can't be opened gives an empty string.
std::string ReadAll(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A destination that is no memory file: it records the size of every write.
class RecordingFile : public ContentFile {
 public:
  std::size_t Read(void* buffer, std::size_t size) override { return inner.Read(buffer, size); }
  void Write(const void* data, std::size_t size) override {
    // The size is noted before the write is passed on, so a write that throws in inner would still
    // be listed.
    writes.push_back(size);
    inner.Write(data, size);
  }
  void Seek(std::uint64_t position) override { inner.Seek(position); }
  std::uint64_t GetLength() const override { return inner.GetLength(); }
  std::uint64_t GetPosition() const override { return inner.GetPosition(); }
  std::wstring GetFilePath() const override { return L"recording"; }

  // Holds the bytes written, so a test can check the content as well as the sizes. It is a member
  // and not a base class: deriving from SharedMemFile would make this a memory file and lose the
  // chunked path.
  SharedMemFile inner;
  std::vector<std::size_t> writes;
};

// A source that claims more bytes than it delivers.
class ShortSource : public SharedMemFile {
 public:
  ShortSource(GlobalBlock bytes, std::uint64_t missing)
      : SharedMemFile(std::move(bytes)), missing_(missing) {}
  // Only the length is raised. Read is inherited and runs out at the real end, missing_ bytes
  // before the length that a caller has been told.
  std::uint64_t GetLength() const override { return SharedMemFile::GetLength() + missing_; }

 private:
  std::uint64_t missing_;
};

// A source whose reads fail as a disk error does.
class FailingSource : public SharedMemFile {
 public:
  using SharedMemFile::SharedMemFile;
  // Throws on the first call and leaves the buffer untouched. GetLength still comes from the base,
  // so a caller sees a normal, non-empty file until it reads.
  std::size_t Read(void*, std::size_t) override {
    throw fw::FileException(fw::File::kHardIO, 5, L"/media/card/photo.jpg", L"device gone");
  }
};

// A source that takes its time for every read, as a slow network share does.
class SlowSource : public SharedMemFile {
 public:
  SlowSource(GlobalBlock bytes, std::chrono::milliseconds delay)
      : SharedMemFile(std::move(bytes)), delay_(delay) {}
  std::size_t Read(void* buffer, std::size_t size) override {
    std::this_thread::sleep_for(delay_);
    return SharedMemFile::Read(buffer, size);
  }

 private:
  std::chrono::milliseconds delay_;
};

// ---- CopyFileContents ----

TEST(CopyFileContents, CopiesInChunksOfAtMost256KB) {
  struct Case {
    std::size_t size;
    // Expected sizes in order. For 600000 bytes: two full chunks make 524288, which leaves 75712
    // for the last one. Zero bytes must cause no write at all, not a write of size 0.
    std::vector<std::size_t> writes;
  };
  const Case cases[] = {
      {0, {}},
      {1, {1}},
      {262144, {262144}},
      {307200, {262144, 45056}},  // 300 KB: 256 KB and 44 KB
      {600000, {262144, 262144, 75712}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const GlobalBlock bytes = Pattern(c.size);
    SharedMemFile source(bytes);
    // Starts the source in the middle: the copy has to rewind it, or only the second half would
    // arrive.
    source.Seek(c.size / 2);
    RecordingFile destination;
    ASSERT_TRUE(FileContent::CopyFileContents(source, destination));
    EXPECT_EQ(destination.writes, c.writes);
    EXPECT_EQ(destination.inner.Data(), bytes);
    EXPECT_EQ(source.GetPosition(), 0u);
    EXPECT_EQ(destination.GetPosition(), 0u);
  }
}

TEST(CopyFileContents, MemoryDestinationGetsOneBlockOfTheExactSize) {
  struct Case {
    const char* name;
    GlobalBlock source;
    GlobalBlock expected;
  };
  const Case cases[] = {
      // An empty source takes the chunked path and writes nothing: the old bytes stay.
      {"empty source", {}, Bytes("xyz0123456789")},
      {"shorter source replaces the longer block", Bytes("abcde"), Bytes("abcde")},
      {"300 KB source", Pattern(307200), Pattern(307200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedMemFile source(c.source);
    // The old block has 13 bytes, more than the 5 of "abcde". If the copy only wrote over the
    // start, the tail "123456789" or a length of 13 would remain; the length check below catches
    // that.
    SharedMemFile destination(Bytes("xyz0123456789"));
    destination.Seek(2);
    ASSERT_TRUE(FileContent::CopyFileContents(source, destination));
    EXPECT_EQ(destination.Data(), c.expected);
    EXPECT_EQ(destination.GetLength(), c.expected.size());
    EXPECT_EQ(destination.GetPosition(), 0u);
    EXPECT_EQ(source.GetPosition(), 0u);
  }
}

TEST(CopyFileContents, CopiesBetweenDiskFiles) {
  test::TempTree tree;
  // 300000 bytes exceed one chunk of 262144, so the disk copy has to loop: a second round carries
  // the remaining 37856.
  const std::string content(300000, 'q');
  const std::wstring from = tree.WriteFile("from.bin", content);
  const std::wstring to = tree.Path("to.bin");
  DiskFile source;
  DiskFile destination;
  ASSERT_TRUE(source.Open(from, fw::File::Access::Read, fw::File::Share::DenyWrite));
  ASSERT_TRUE(destination.Open(to, fw::File::Access::Write, fw::File::Share::DenyAll,
                               fw::File::Disposition::CreateAlways));
  ASSERT_TRUE(FileContent::CopyFileContents(source, destination));
  EXPECT_EQ(source.GetPosition(), 0u);
  EXPECT_EQ(destination.GetPosition(), 0u);
  // The positions are checked first because they need the open file; the content is read back only
  // after closing, when the destination is finished.
  destination.Close();
  EXPECT_EQ(ReadAll(to), content);
}

// Both paths must notice that the source ended early. On the chunked path the first 262144 bytes
// arrive in full and the gap appears in the second chunk, so the message has to count the total,
// 300000 of 300010, and not the bytes of the last chunk.
TEST(CopyFileContents, ShortReadFailsAndIsLogged) {
  struct Case {
    const char* name;
    bool memoryDestination;
    std::size_t delivered;
  };
  for (const Case c :
       {Case{"chunked path", false, 300000}, Case{"memory block path", true, 1000}}) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    ShortSource source(Pattern(c.delivered), 10);
    SharedMemFile memory(Bytes("old"));
    RecordingFile recording;
    // The two operands have unrelated class types, so one is cast to the common base; the other
    // then converts to it and the reference binds to the chosen object without a copy.
    ContentFile& destination = c.memoryDestination ? static_cast<ContentFile&>(memory) : recording;
    std::wstring error = L"stale";
    EXPECT_FALSE(FileContent::CopyFileContents(source, destination, &error));
    EXPECT_EQ(log.Count(Log::kExc, "kResult::Log", "CopyFileContents"), 1);
    const std::string detail = "ended after " + std::to_string(c.delivered) + " of " +
                               std::to_string(c.delivered + 10) + " bytes";
    EXPECT_EQ(test::LogLinesContaining(detail).size(), 1u);
    // The caller gets the result's visible text; an exception entry is not visible.
    EXPECT_EQ(error, L"");
    if (c.memoryDestination) {
      // A failed copy must not have touched the old block: the 1000 bytes that did arrive are not
      // put in its place.
      EXPECT_EQ(memory.Data(), Bytes("old"));
    }
  }
}

TEST(CopyFileContents, ReadErrorIsCaughtAndLogged) {
  test::LogCapture log;
  FailingSource source(Pattern(10));
  RecordingFile destination;
  EXPECT_FALSE(FileContent::CopyFileContents(source, destination));
  EXPECT_EQ(log.Count(Log::kExc, "kResult::Log", "CopyFileContents"), 1);
  EXPECT_EQ(test::LogLinesContaining("device gone").size(), 1u);
  // The very first read throws, so nothing may have reached the destination.
  EXPECT_TRUE(destination.writes.empty());
}

// 2621440 is exactly 2.5 MB, or ten chunks, and must stay silent: the limit itself doesn't count
// as above. At one read per chunk the delay of 45 ms makes that copy last about 450 ms, so the
// missing pulse is due to the size and not to a fast copy. The 3 MB case has twelve chunks and
// runs about 540 ms, long enough for several pulses.
TEST(CopyFileContents, ProgressPulsesOnlyAbove2Point5MBAndAtMostEvery100ms) {
  struct Case {
    std::size_t size;
    bool pulses;
  };
  for (const Case c : {Case{2621440, false}, Case{3 * 1024 * 1024, true}}) {
    SCOPED_TRACE(c.size);
    std::vector<Clock::time_point> pulses;
    CopyProgress::Set([&pulses] { pulses.push_back(Clock::now()); });
    SlowSource source(Pattern(c.size), std::chrono::milliseconds(45));
    RecordingFile destination;
    const auto start = Clock::now();
    ASSERT_TRUE(FileContent::CopyFileContents(source, destination));
    // The callback holds a reference to the local vector, so it is taken out before the vector
    // goes out of scope; a later copy would otherwise write into a dead object.
    CopyProgress::Set(nullptr);
    EXPECT_EQ(!pulses.empty(), c.pulses);
    // Starting from the time before the copy means the first pulse, too, must wait at least 100
    // ms.
    auto previous = start;
    for (const auto& pulse : pulses) {
      EXPECT_GE(pulse - previous, std::chrono::milliseconds(100));
      previous = pulse;
    }
  }
}

// ---- CopyFileContentsToString ----

TEST(CopyFileContentsToString, ReadsFromThePositionUpToTheFirstZero) {
  struct Case {
    const char* name;
    std::string content;
    std::uint64_t position;
    std::wstring expected;
  };
  const Case cases[] = {
      {"whole file", "abc", 0, L"abc"},
      {"positioned at the end", "abc", 3, L""},
      {"from the middle", "abc", 1, L"bc"},
      {"stops at a zero byte", std::string("ab\0cd", 5), 0, L"ab"},
      {"Windows-1252 text", "caf\xE9 \x80", 0, L"caf\u00E9 \u20AC"},
      {"empty file", "", 0, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedMemFile file(Bytes(c.content));
    file.Seek(c.position);
    std::wstring out = L"old";
    EXPECT_TRUE(FileContent::CopyFileContentsToString(file, out));
    EXPECT_EQ(out, c.expected);
  }
}

// The exception from Read must end inside the routine: the caller sees false, and the log gets one
// entry under the routine's own name.
TEST(CopyFileContentsToString, ReadErrorIsCaughtAndLogged) {
  test::LogCapture log;
  FailingSource file(Bytes("abc"));
  std::wstring out;
  std::wstring error;
  EXPECT_FALSE(FileContent::CopyFileContentsToString(file, out, &error));
  EXPECT_EQ(log.Count(Log::kExc, "kResult::Log", "CopyFileContentsToString"), 1);
}

// ---- AppendTextFileContents ----

TEST(AppendTextFileContents, AppendsTheLinesWithoutBreaks) {
  struct Case {
    const char* name;
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"three lines", "<html>\r\n<body>\n<h1>Report</h1>\n", "head:<html><body><h1>Report</h1>"},
      {"last line without break", "one\ntwo", "head:onetwo"},
      {"empty lines add nothing", "\n\r\n\n", "head:"},
      {"empty file", "", "head:"},
      {"UTF-8 stays UTF-8", "caf\xC3\xA9\n", "head:caf\xC3\xA9"},
      {"Windows-1252 becomes UTF-8", "caf\xE9\n", "head:caf\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempTree tree;
    const std::wstring path = tree.WriteFile("header.htm", c.source);
    SharedMemFile destination(Bytes("head:"));
    // Moves the position behind "head:", where the lines are expected to land.
    destination.Seek(destination.GetLength());
    std::wstring error = L"stale";
    EXPECT_TRUE(FileContent::AppendTextFileContents(destination, path, error));
    EXPECT_EQ(error, L"");
    const GlobalBlock& data = destination.Data();
    EXPECT_EQ(std::string(data.begin(), data.end()), c.expected);
  }
}

// Unlike the short read in CopyFileContents, this failure hands the caller a visible text with the
// path, and it is logged as well.
TEST(AppendTextFileContents, MissingSourceLeavesTheDestinationAndReports) {
  test::TempTree tree;
  test::LogCapture log;
  const std::wstring path = tree.Path("missing.htm");
  SharedMemFile destination(Bytes("head:"));
  destination.Seek(5);
  std::wstring error;
  EXPECT_FALSE(FileContent::AppendTextFileContents(destination, path, error));
  EXPECT_EQ(error, L"File open error: " + path);
  EXPECT_EQ(destination.Data(), Bytes("head:"));
  EXPECT_EQ(log.Count(Log::kExc, "kResult::Log", "AppendTextFileContents"), 1);
}

// ---- GetFileWriteErrorText ----

TEST(GetFileWriteErrorText, ChoosesTheTextByTheCause) {
  test::TempTree tree;
  const std::wstring writable = tree.WriteFile("open.txt", "x");
  const std::wstring held = tree.WriteFile("held.txt", "x");
  const std::wstring folder = tree.MakeDir("folder");
  fw::File holder;
  // The holder stays open for the whole loop; its DenyAll is what makes the "held" case report
  // another application. Closing it earlier would turn that case into the plain write error.
  ASSERT_TRUE(holder.Open(held, fw::File::Access::ReadWrite, fw::File::Share::DenyAll));
  struct Case {
    const char* name;
    std::wstring path;
    std::wstring expected;
  };
  const Case cases[] = {
      {"writable file", writable, L"An error occurred writing to file " + writable},
      {"missing file", tree.Path("none.txt"),
       L"An error occurred writing to file " + tree.Path("none.txt")},
      {"held without sharing", held,
       L"Unable to open file " + held + L". The file is currently opened in another application."},
      {"folder", folder, L"Unable to open file " + folder + L" due to permission settings."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring out;
    EXPECT_TRUE(FileContent::GetFileWriteErrorText(c.path, out));
    EXPECT_EQ(out, c.expected);
  }
  // Finding the cause must not change the file: a trial open that truncated it would leave an
  // empty content here.
  EXPECT_EQ(ReadAll(writable), "x");
}

TEST(GetFileWriteErrorText, ReadOnlyFileGivesThePermissionText) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  test::TempTree tree;
  const std::wstring path = tree.WriteFile("locked.txt", "x");
  // Mode 0444 lets everyone read and nobody write, so the refusal comes from the permission bits
  // alone; no other handle holds the file.
  ASSERT_EQ(chmod(fw::ToPosixPath(path).c_str(), 0444), 0);
  std::wstring out;
  EXPECT_TRUE(FileContent::GetFileWriteErrorText(path, out));
  EXPECT_EQ(out, L"Unable to open file " + path + L" due to permission settings.");
}

// ---- ReadFileAsBase64 ----

std::wstring Repeat(std::wstring_view piece, int times) {
  std::wstring out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Three bytes make four characters, so 48 bytes fill a line of 64. The text starts with a break,
// and another follows a full line or a padded group. At 47 bytes both happen at once (15 groups
// and "YWE=") and still give one break. At 51 bytes the last group is neither, so the text ends
// without one. FB EF FF splits into 62, 62, 63, 63, which covers "+" and "/".
TEST(ReadFileAsBase64, LineLayout) {
  struct Case {
    const char* name;
    std::string content;
    std::wstring expected;
  };
  const std::wstring line = Repeat(L"YWFh", 16);  // 48 bytes "a"
  const Case cases[] = {
      {"abc: no break after a full group", "abc", L"\r\nYWJj"},
      {"ab: break after the padded group", "ab", L"\r\nYWI=\r\n"},
      {"one byte", "a", L"\r\nYQ==\r\n"},
      {"48 bytes: one full line", std::string(48, 'a'), L"\r\n" + line + L"\r\n"},
      {"47 bytes: padded group ends the line", std::string(47, 'a'),
       L"\r\n" + Repeat(L"YWFh", 15) + L"YWE=\r\n"},
      {"49 bytes", std::string(49, 'a'), L"\r\n" + line + L"\r\nYQ==\r\n"},
      {"51 bytes", std::string(51, 'a'), L"\r\n" + line + L"\r\nYWFh"},
      {"96 bytes: two lines", std::string(96, 'a'), L"\r\n" + line + L"\r\n" + line + L"\r\n"},
      {"all bit patterns", "\xFB\xEF\xFF", L"\r\n++//"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedMemFile file(Bytes(c.content));
    // Starts off the beginning to prove that the routine rewinds: from position 1, "abc" would
    // encode only "bc".
    file.Seek(1);
    std::wstring out;
    EXPECT_TRUE(FileContent::ReadFileAsBase64(file, out));
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(file.GetPosition(), 0u);
  }
}

// coreutils' base64 wraps at 64 and always ends with a break; our layout agrees whenever the
// text ends with a padded group or a full line.
TEST(ReadFileAsBase64, MatchesCoreutilsWhereTheLayoutAgrees) {
  test::TempTree tree;
  // Each size is either no multiple of 3, which gives a padded end, or a multiple of 48, which
  // gives a full last line. Sizes such as 3 or 51 don't belong here, since the tool adds a final
  // break that the routine leaves out.
  for (const std::size_t size : {1, 2, 4, 47, 48, 50, 96, 97, 98, 144, 1000, 4800}) {
    SCOPED_TRACE(size);
    const GlobalBlock bytes = Pattern(size);
    const std::wstring path = tree.WriteFile("data.bin", std::string(bytes.begin(), bytes.end()));
    const std::string command = "base64 -w 64 '" + fw::ToPosixPath(path).string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::wstring expected = L"\r\n";
    for (int ch; (ch = std::fgetc(pipe)) != EOF;) {
      // The tool ends its lines with "\n" alone; a "\r" is put in front to match the expected
      // "\r\n".
      if (ch == '\n') expected += L'\r';
      expected += static_cast<wchar_t>(ch);
    }
    ASSERT_EQ(pclose(pipe), 0);
    SharedMemFile file(bytes);
    std::wstring out;
    EXPECT_TRUE(FileContent::ReadFileAsBase64(file, out));
    EXPECT_EQ(out, expected);
  }
}

// An empty file is reported as false, and the old text is cleared, without even the leading break.
// EncodeFileAsLetters differs: it returns true for empty content.
TEST(ReadFileAsBase64, EmptyFileGivesFalseAndAnEmptyText) {
  SharedMemFile file;
  std::wstring out = L"old";
  EXPECT_FALSE(FileContent::ReadFileAsBase64(file, out));
  EXPECT_EQ(out, L"");
}

// ---- EncodeFileAsLetters ----

TEST(EncodeFileAsLetters, TwoLettersPerByteLowBitsFirst) {
  struct Case {
    std::string content;
    std::wstring expected;
  };
  const Case cases[] = {
      {std::string("\x00\xFF", 2), L"AAPP"},
      {"\x4F", L"PE"},
      {"\x12\xA0", L"CBAK"},
      {"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.expected));
    SharedMemFile file(Bytes(c.content));
    file.Seek(1);
    std::wstring out = L"old";
    EXPECT_TRUE(FileContent::EncodeFileAsLetters(file, out));
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(file.GetPosition(), 0u);
  }
}

TEST(EncodeFileAsLetters, ShortReadGivesFalse) {
  ShortSource file(Bytes("\x4F"), 1);
  std::wstring out;
  EXPECT_FALSE(FileContent::EncodeFileAsLetters(file, out));
  // The byte that did arrive is encoded and stays in the output, so the text alone doesn't show
  // the failure; a caller has to check the return value.
  EXPECT_EQ(out, L"PE");
}

// ---- StringToGlobalMemory ----

TEST(StringToGlobalMemory, HoldsUtf16WithTerminator) {
  struct Case {
    const char* name;
    std::wstring text;
    std::optional<GlobalBlock> expected;
  };
  const Case cases[] = {
      {"empty text", L"", std::nullopt},
      {"Latin", L"Hi", GlobalBlock{'H', 0, 'i', 0, 0, 0}},
      {"outside the basic plane", L"\U0001F600", GlobalBlock{0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileContent::StringToGlobalMemory(c.text), c.expected);
  }
}

}  // namespace
}  // namespace foundation_file_content_test
