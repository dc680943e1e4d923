// Tests of fw::IniFile on real files: the profile reading rules, encodings, edits that keep the
// rest of the file, re-reading after outside edits, writes that fail without harm, writers in
// several processes, processes killed while writing, large and oversized files, names that
// would forge lines, permissions and symbolic links.
#include "fw/core/IniFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/Diagnostics.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"
#include "support/SaveTargets.h"
#include "support/TempTree.h"

namespace fw_core_ini_file_test {
namespace {

using fw::IniFile;

// Binary mode keeps CR LF pairs and byte order marks as they are on disk, which the byte
// comparisons below rely on. A missing file gives an empty string.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(fw::WideToUtf8(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Lists one level, without going into subfolders. The order of directory entries is unspecified,
// so a caller that expects more than one name has to sort the result first.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// Runs the function in a child process, which exits with its result.
pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  // _Exit() skips destructors and exit handlers. An ordinary return or exit() could let the child
  // go on with the test run or clean up the folder that the parent still uses.
  if (pid == 0) std::_Exit(body());
  return pid;
}

// The exit code of a child, or -1 when it did not exit by itself.
int ExitCodeOf(pid_t pid) {
  int status = 0;
  // A child ended by a signal also gives -1, so a crash in a writer cannot pass for exit code 0.
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class IniFileTest : public ::testing::Test {
 protected:
  // The hook and the sink are static and outlive the fixture. The lambdas installed by tests refer
  // to locals and to this object, so they have to be removed before those are gone.
  void TearDown() override {
    IniFile::SetTestHookBeforeRename({});
    fw::Diagnostics::SetSink({});
  }
  // Collects what the writer logs.
  void CatchLog() {
    fw::Diagnostics::SetSink(
        [this](int, std::string_view, const char*, int, std::wstring_view text) {
          log_.push_back(fw::WideToUtf8(text));
        });
  }
  test::TempTree tree_;
  std::vector<std::string> log_;
};

// Names and values are chosen so that the rules collide: PPI stands twice in [Export] and once
// more in [export], which counts as the same section, and one key comes before any section header.
const char kSample[] =
    "; profile written by hand\n"
    "orphan=before any section\n"
    "[Export]\n"
    "PPI = 300 \n"
    "Title=\"  quoted  \"\n"
    "Single='x'\n"
    "Double=\"\"twice\"\"\n"
    "Lone=\"\n"
    "Formula=a=b\n"
    "Empty=\n"
    ";Commented=1\n"
    "no equals sign here\n"
    "PPI=999\n"
    "\n"
    "[  Spaced Name  ]\n"
    "  Indented  =  yes\n"
    "[Ärger]\n"
    "ΣΙΓΜΑ=greek\n"
    "[export]\n"
    "Later=from a second block\n"
    "PPI=111\n";

// An absent key and a key with an empty value are different results, hence the null pointer beside
// the empty string.
struct FindCase {
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* expected;  // null: absent
};

TEST_F(IniFileTest, FindFollowsProfileRules) {
  const auto path = tree_.WriteFile("app.ini", kSample);
  // Blocks whose names differ only in letter case are searched as one section, in file order. PPI
  // therefore gives 300, not 999 or 111, while Later is found although it stands only in the
  // second block.
  const FindCase cases[] = {
      {L"Export", L"PPI", L"300"},           // trimmed; the first of two lines wins
      {L"EXPORT", L"ppi", L"300"},           // names ignore letter case
      {L"Export", L"Title", L"  quoted  "},  // one pair of quotes removed, inside kept
      {L"Export", L"Single", L"x"},          // single quotes too
      {L"Export", L"Double", L"\"twice\""},  // only one pair
      {L"Export", L"Lone", L"\""},           // a lone quote stays
      {L"Export", L"Formula", L"a=b"},       // the first '=' splits
      {L"Export", L"Empty", L""},            // present, empty
      {L"Export", L"Commented", nullptr},    // comment line
      {L"Export", L"no equals sign here", nullptr},
      {L"", L"orphan", nullptr},              // keys before any section belong to none
      {L"Spaced Name", L"Indented", L"yes"},  // names trimmed
      {L"ärger", L"σιγμα", L"greek"},         // non-Latin letter case
      {L"ÄRGER", L"Σιγμα", L"greek"},
      {L"Export", L"Later", L"from a second block"},
      {L"Missing", L"PPI", nullptr},
      {L"Export", L"Missing", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.section) + L"/" + c.key));
    const auto value = IniFile::Find(path, c.section, c.key);
    if (c.expected == nullptr) {
      EXPECT_FALSE(value.has_value());
    } else {
      ASSERT_TRUE(value.has_value());
      EXPECT_EQ(*value, c.expected);
    }
  }
}

TEST_F(IniFileTest, MissingFileOrEmptyPathGivesDefaults) {
  // The last path is the tree's root folder. Reading a folder as a profile has to give the
  // defaults, as a missing file does.
  for (const std::wstring& path : {tree_.Path("none.ini"), std::wstring(), tree_.Path()}) {
    EXPECT_FALSE(IniFile::Find(path, L"A", L"B").has_value());
    EXPECT_EQ(IniFile::ReadInt(path, L"A", L"B", 42), 42);
    EXPECT_EQ(IniFile::ReadString(path, L"A", L"B", L"dflt", 100), L"dflt");
  }
}

TEST_F(IniFileTest, ReadIntTakesTheLeadingInteger) {
  struct Case {
    const char* value;
    int expected;
  };
  // Quotes are removed before the number is read, so "8" in quotes gives 8. Reading stops at the
  // first character that does not fit: 0x10 gives 0 and 3.9 gives 3. A value without leading
  // digits is 0, but an empty one gives the default of 150. Large numbers wrap to 32 bits:
  // 4294967297 is 2^32 + 1 and gives 1.
  const Case cases[] = {
      {"12 ft", 12}, {"  -7", -7}, {"+5", 5},    {"abc", 0}, {"0x10", 0},
      {"3.9", 3},    {"- 4", 0},   {"\"8\"", 8}, {"", 150},  {"4294967297", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto path = tree_.WriteFile("int.ini", std::string("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(IniFile::ReadInt(path, L"S", L"K", 150), c.expected);
  }
  EXPECT_EQ(IniFile::ReadInt(tree_.Path("int.ini"), L"S", L"Absent", 150), 150);
}

// The size counts a terminating null, as a C buffer would: 4096 leaves room for 4095 characters, 3
// for "ab" and 1 for none. Size 0 must not wrap round to a huge length. The default is cut in the
// same way, so "default" with size 4 gives "def".
TEST_F(IniFileTest, ReadStringCutsToTheBuffer) {
  const std::string longValue(5000, 'v');
  const auto path = tree_.WriteFile("long.ini", "[S]\nK=" + longValue + "\nShort=abc\n");
  EXPECT_EQ(IniFile::ReadString(path, L"S", L"K", L"", 4096), std::wstring(4095, L'v'));
  EXPECT_EQ(IniFile::ReadString(path, L"S", L"Short", L"", 3), L"ab");
  EXPECT_EQ(IniFile::ReadString(path, L"S", L"Short", L"", 1), L"");
  EXPECT_EQ(IniFile::ReadString(path, L"S", L"Absent", L"default", 4), L"def");
  EXPECT_EQ(IniFile::ReadString(path, L"S", L"Short", L"", 0), L"");
}

// One content in each encoding the program has written.
const char kUtf8Body[] = "[Größe]\r\nBreite=12 ft\r\nName=Café ☕\r\n";

// Puts the little-endian byte order mark in front by hand, since the marks are part of what these
// tests compare.
std::string Utf16Le(const std::string& utf8) {
  return "\xFF\xFE" + fw::WideToUtf16LeBytes(fw::Utf8ToWide(utf8));
}

struct EncodingCase {
  const char* name;
  std::string bytes;
};

// The same text in three forms, so that one set of expected values serves them all. The order
// matters: the write test pairs the entries with its expected bytes by index.
std::vector<EncodingCase> EncodingCases() {
  return {{"utf8", kUtf8Body},
          {"utf8 bom", std::string("\xEF\xBB\xBF") + kUtf8Body},
          {"utf16le bom", Utf16Le(kUtf8Body)}};
}

TEST_F(IniFileTest, EveryEncodingReadsTheSameValues) {
  for (const auto& c : EncodingCases()) {
    SCOPED_TRACE(c.name);
    const auto path = tree_.WriteFile(std::string(c.name) + ".ini", c.bytes);
    // The lookup differs from the file in letter case, also outside ASCII, so it works only if the
    // bytes were decoded properly before the names were compared.
    EXPECT_EQ(IniFile::ReadInt(path, L"größe", L"BREITE", 0), 12);
    EXPECT_EQ(IniFile::Find(path, L"GRÖßE", L"name"), L"Café ☕");
  }
}

TEST_F(IniFileTest, WritesKeepTheEncodingBomAndLineEnds) {
  const std::string expectedUtf8 = "[Größe]\r\nBreite=3 m\r\nName=Café ☕\r\nNeu=ü\r\n";
  // Same order as EncodingCases(). The three differ in mark and encoding but hold the same text,
  // with CR LF also after the added line.
  const std::string expectedBytes[] = {expectedUtf8, "\xEF\xBB\xBF" + expectedUtf8,
                                       Utf16Le(expectedUtf8)};
  const auto cases = EncodingCases();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto path = tree_.WriteFile(std::string(cases[i].name) + ".ini", cases[i].bytes);
    // One write replaces a value and the next adds a key, so both kinds of edit have to encode
    // their text as the file does.
    ASSERT_TRUE(IniFile::WriteString(path, L"GRÖßE", L"breite", L"3 m"));
    ASSERT_TRUE(IniFile::WriteString(path, L"Größe", L"Neu", L"ü"));
    EXPECT_EQ(ReadBytes(path), expectedBytes[i]);
    EXPECT_EQ(IniFile::Find(path, L"Größe", L"Neu"), L"ü");
  }
}

// Files of older versions without a mark that are not UTF-8 are Windows-1252.
TEST_F(IniFileTest, AnsiFilesReadAndWriteAsWindows1252) {
  // In Windows-1252 the o with umlaut is the byte F6, which cannot occur in UTF-8. That byte is
  // enough to make the reader fall back to Windows-1252 for the whole file.
  const std::string body = fw::WideToCp1252(L"[Gr\u00f6\u00dfe]\r\nName=Caf\u00e9 \u20ac\r\n");
  const auto path = tree_.WriteFile("ansi.ini", body);
  EXPECT_EQ(IniFile::Find(path, L"GR\u00d6\u00dfE", L"name"), L"Caf\u00e9 \u20ac");
  ASSERT_TRUE(IniFile::WriteString(path, L"Gr\u00f6\u00dfe", L"Neu", L"\u00fc"));
  // The old bytes stay as they were and the new line is appended in the same code page, so the
  // added letter takes one byte, not the two of UTF-8.
  EXPECT_EQ(ReadBytes(path), body + fw::WideToCp1252(L"Neu=\u00fc\r\n"));
}

// Windows-1252 bytes that happen to be UTF-8 ("\xc3\xa9") read as Windows-1252 only beside
// bytes that are not: a write that takes out the last of those must not change the others.
TEST_F(IniFileTest, AWriteThatLeavesOnlyUtf8BytesKeepsEveryOtherValue) {
  // The byte E9 followed by CR is broken UTF-8, so the whole file reads as Windows-1252 and the
  // pair C3 A9 stands for two characters. Once Old becomes "plain", the bytes that are left would
  // be valid UTF-8, and the same pair would read as a single accented e.
  const std::string body = "[A]\r\nOld=Caf\xe9\r\nKept=\xc3\xa9t\xc3\xa9\r\n";
  const struct {
    const char* name;
    std::function<std::string()> write;
  } cases[] = {
      {"written to the file",
       [&] {
         const auto path = tree_.WriteFile("write.ini", body);
         EXPECT_TRUE(IniFile::WriteString(path, L"A", L"Old", L"plain"));
         return ReadBytes(path);
       }},
      {"edited in memory",
       [&] {
         std::string bytes = body;
         // EditText() changes the given bytes in memory. It has to keep the other values readable
         // just as a write to a file does.
         EXPECT_TRUE(IniFile::EditText(bytes, L"A", L"Old", L"plain"));
         return bytes;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Read by a reader that never saw the file before.
    const auto fresh = tree_.WriteFile(std::string("fresh-") + c.name + ".ini", c.write());
    EXPECT_EQ(IniFile::Find(fresh, L"A", L"Old"), L"plain");
    // Two characters for each C3 A9 pair, as the file read before the write.
    EXPECT_EQ(IniFile::Find(fresh, L"A", L"Kept"), L"\u00c3\u00a9t\u00c3\u00a9");
  }
}

// Builds one file step by step: a key is added after the last line of its section, a new section
// follows a blank line, and writing [export] ppi changes the existing PPI line without touching
// its spelling. Backslashes in a value are stored as they are.
TEST_F(IniFileTest, WriteCreatesFileSectionAndKey) {
  const auto path = tree_.Path("new.ini");
  ASSERT_TRUE(IniFile::WriteString(path, L"Export", L"PPI", L"300"));
  EXPECT_EQ(ReadBytes(path), "[Export]\nPPI=300\n");  // UTF-8, no mark, LF
  ASSERT_TRUE(IniFile::WriteString(path, L"Export", L"Width", L"8"));
  ASSERT_TRUE(IniFile::WriteString(path, L"Paths", L"Last", L"C:\\Cases\\2024"));
  ASSERT_TRUE(IniFile::WriteString(path, L"export", L"ppi", L"600"));
  EXPECT_EQ(ReadBytes(path), "[Export]\nPPI=600\nWidth=8\n\n[Paths]\nLast=C:\\Cases\\2024\n");
}

TEST_F(IniFileTest, WriteKeepsEveryOtherLine) {
  struct Case {
    const char* name;
    const char* before;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    const char* after;
  };
  // Replacing a value keeps the indentation and the blanks round '=', but not the blanks after the
  // old value. An added key goes before the blank lines that end a section, so these still
  // separate it from the next one. An added line takes the line end of the file, and a last line
  // without an end gets one only when something follows it. A value is cut at its first line
  // break, so it cannot bring in a section of its own.
  const Case cases[] = {
      {"replace keeps name spelling and blanks", "; top\n[A]\n  Key = old  \n; c\nz=1\n", L"a",
       L"KEY", L"new", "; top\n[A]\n  Key = new\n; c\nz=1\n"},
      {"new key goes after the section's last line", "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", L"A", L"k",
       L"v", "[A]\nx=1\n; note\nk=v\n\n\n[B]\ny=2\n"},
      {"new key in the first of two blocks", "[A]\nx=1\n[B]\n[a]\nw=0\n", L"A", L"k", L"v",
       "[A]\nx=1\nk=v\n[B]\n[a]\nw=0\n"},
      {"new section at the end", "; only a comment", L"S", L"k", L"v",
       "; only a comment\n\n[S]\nk=v\n"},
      {"last line without an end", "[A]\nx=1", L"A", L"k", L"v", "[A]\nx=1\nk=v\n"},
      {"key in an unended last line", "[A]\nx=1", L"A", L"x", L"2", "[A]\nx=2"},
      {"CRLF file", "[A]\r\nx=1\r\n", L"B", L"k", L"v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"mixed ends keep their own", "[A]\nx=1\r\ny=2\n", L"A", L"x", L"3", "[A]\nx=3\r\ny=2\n"},
      {"line break in a value ends it", "[A]\n", L"A", L"k", L"one\n[B]\nk=two", "[A]\nk=one\n"},
      {"empty value", "[A]\nx=1\n", L"A", L"x", L"", "[A]\nx=\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one file name, so the writer also has to notice each time that the content
    // changed since its last edit.
    const auto path = tree_.WriteFile("edit.ini", c.before);
    ASSERT_TRUE(IniFile::WriteString(path, c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

TEST_F(IniFileTest, WriteKeepsThePermissionBits) {
  const auto path = tree_.WriteFile("mode.ini", "[A]\nx=1\n");
  const auto native = std::filesystem::path(fw::WideToUtf8(path));
  // A new file would get 0644 under the common umask 022, so 0640 shows that the bits were taken
  // over from the old file.
  ASSERT_EQ(::chmod(native.c_str(), 0640), 0);
  ASSERT_TRUE(IniFile::WriteString(path, L"A", L"x", L"2"));
  struct stat st {};
  ASSERT_EQ(::stat(native.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A write that changes no byte leaves the file alone: no replacement, same inode and
// modification time; a write that changes one replaces the file, and one to a missing file
// creates it.
TEST_F(IniFileTest, OnlyWritesThatChangeBytesReplaceTheFile) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::optional<std::string> before;  // none: no file
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    bool replaced;
    std::string after;
  };
  // The s suffix is needed because the text holds zero bytes, at which a plain literal would end.
  // The digit 1 is written as \x31 because a 1 directly after \0 would be read as part of an octal
  // escape.
  const std::string utf16 = "\xFF\xFE[\0A\0]\0\n\0x\0=\0\x31\0\n\0"s;
  const Case cases[] = {
      {"same value", "[A]\nx=1\n", L"A", L"x", L"1", false, "[A]\nx=1\n"},
      {"same value, other spelling of the names", "[Sec]\r\n  Key = v\r\n", L"sec", L"KEY", L"v",
       false, "[Sec]\r\n  Key = v\r\n"},
      {"same value in a UTF-16 file", utf16, L"A", L"x", L"1", false, utf16},
      {"other value", "[A]\nx=1\n", L"A", L"x", L"2", true, "[A]\nx=2\n"},
      {"new key", "[A]\nx=1\n", L"A", L"y", L"1", true, "[A]\nx=1\ny=1\n"},
      {"empty value for a missing key", "[A]\n", L"A", L"x", L"", true, "[A]\nx=\n"},
      {"missing file", std::nullopt, L"A", L"x", L"1", true, "[A]\nx=1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = tree_.Path("same.ini");
    const auto native = std::filesystem::path(fw::WideToUtf8(path));
    // Clears the file of the previous case, so the "missing file" case really starts without one.
    std::filesystem::remove(native);
    struct stat before {};
    if (c.before) {
      tree_.WriteFile("same.ini", *c.before);
      // A time no replacement gives by chance.
      const struct timespec times[2] = {{1000000000, 5}, {1000000000, 5}};
      ASSERT_EQ(::utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
      ASSERT_EQ(::stat(native.c_str(), &before), 0);
    }
    int renames = 0;
    // The hook runs once for each attempt to put a temporary file in place. Returning true lets
    // the rename go on, so the count is the number of replacements.
    IniFile::SetTestHookBeforeRename([&](const std::wstring&) {
      ++renames;
      return true;
    });
    ASSERT_TRUE(IniFile::WriteString(path, c.section, c.key, c.value));
    // Removed at once, because the lambda refers to a counter that ends with this pass of the
    // loop.
    IniFile::SetTestHookBeforeRename({});
    EXPECT_EQ(renames, c.replaced ? 1 : 0);
    EXPECT_EQ(ReadBytes(path), c.after);
    struct stat after {};
    ASSERT_EQ(::stat(native.c_str(), &after), 0);
    // An unchanged inode and an unchanged time to the nanosecond show that the file was neither
    // replaced nor rewritten with the same bytes.
    if (c.before && !c.replaced) {
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    } else if (c.before) {
      // The new file is complete while the old one still exists, so the two cannot share an inode
      // number.
      EXPECT_NE(after.st_ino, before.st_ino);
    }
    // The cache still answers what the file holds.
    EXPECT_EQ(IniFile::Find(path, c.section, c.key), std::wstring(c.value));
  }
}

TEST_F(IniFileTest, FileEditedOnDiskIsReadAgain) {
  const auto path = tree_.WriteFile("app.ini", "[A]\nx=1\n");
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 1);
  // The content grows from 8 to 9 bytes, so this change shows in the size even if both writes fall
  // within one tick of the file's clock.
  tree_.WriteFile("app.ini", "[A]\nx=22\n");
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 22);
  // Replaced by another file of the same size: a new inode.
  const auto other = tree_.WriteFile("other.ini", "[A]\nx=33\n");
  std::filesystem::rename(fw::WideToUtf8(other), fw::WideToUtf8(path));
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 33);
  std::filesystem::remove(fw::WideToUtf8(path));
  // Once the file is gone, the kept content must not be used any more, and the default comes back.
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 0);
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string before = "; keep me\n[A]\nx=1\n";
  const auto path = tree_.WriteFile("app.ini", before);
  // Fills the cache with the old value, so the read after the failed write would show a new value
  // that was kept too early.
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 1);
  std::string seen;
  // Returning false stops the write just before the rename, and the caller sees that as ECANCELED.
  // The bytes are read here because the temporary file no longer exists once WriteString returns.
  IniFile::SetTestHookBeforeRename([&](const std::wstring& temp) {
    seen = ReadBytes(temp);
    return false;
  });
  EXPECT_FALSE(IniFile::WriteString(path, L"A", L"x", L"2"));
  EXPECT_EQ(IniFile::LastError(), ECANCELED);
  EXPECT_EQ(seen, "; keep me\n[A]\nx=2\n");  // the temporary file was complete
  EXPECT_EQ(ReadBytes(path), before);
  // Neither the temporary file nor a lock file may be left in the folder.
  EXPECT_EQ(FolderNames(tree_.Root()), std::vector<std::string>{"app.ini"});
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 1);

  IniFile::SetTestHookBeforeRename({});
  // A failed write must not block later ones: the same key can be written as soon as the hook is
  // gone.
  EXPECT_TRUE(IniFile::WriteString(path, L"A", L"x", L"3"));
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 3);
}

TEST_F(IniFileTest, ProcessKilledInTheMiddleOfAWriteLeavesTheOldFileWhole) {
  const std::string before = "[A]\nx=1\n";
  const auto path = tree_.WriteFile("app.ini", before);
  // The statement runs in a child process, whose hook ends it after the temporary file was written
  // and before the rename, with no chance to clean up. Exit code 9 also proves that the hook was
  // reached; a child that finished the write would fail the test. The parent then checks the
  // content alone, not what else the child left in the folder.
  EXPECT_EXIT(
      {
        IniFile::SetTestHookBeforeRename([](const std::wstring&) -> bool { std::_Exit(9); });
        (void)IniFile::WriteString(path, L"A", L"x", L"2");
      },
      ::testing::ExitedWithCode(9), "");
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 1);
}

TEST_F(IniFileTest, WriteFailsWhereNoFileCanBeCreated) {
  tree_.WriteFile("plain.txt", "not a folder");
  struct Case {
    std::wstring path;
    int error;
  };
  // LastError() passes on the reason as an errno value: a file where a folder is needed, a missing
  // folder, a folder as the target, and an empty path.
  const Case cases[] = {
      {tree_.Path("plain.txt/app.ini"), ENOTDIR},
      {tree_.Path("missing/app.ini"), ENOENT},
      {tree_.Path(), EISDIR},
      {L"", EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.path));
    EXPECT_FALSE(IniFile::WriteString(c.path, L"A", L"x", L"1"));
    EXPECT_EQ(IniFile::LastError(), c.error);
  }
  // The writer does not create missing parent folders.
  EXPECT_FALSE(std::filesystem::exists(tree_.Root() / "missing"));
}

// A profile write never replaces a device, FIFO, socket or folder, and never waits on a FIFO;
// through a link it writes the file the link leads to, or makes it.
TEST_F(IniFileTest, WriteRefusesTargetsThatAreNotRegularFiles) {
  int n = 0;
  for (const test::SaveTarget& kind : test::SaveTargets()) {
    SCOPED_TRACE(kind.kind);
    // A numbered name gives every kind of target its own path, since the nodes made earlier stay
    // in the tree.
    const std::filesystem::path target = tree_.Root() / ("target" + std::to_string(++n) + ".ini");
    if (!kind.make(target)) continue;  // no device node without root
    const std::string before = test::NodeKind(target);
    // Held open for writing, so that a read of the FIFO could not wait for ever.
    const int held = before == "fifo" ? ::open(target.c_str(), O_RDWR | O_CLOEXEC) : -1;
    const bool written = IniFile::WriteString(fw::FromPosixPath(target), L"A", L"x", L"1");
    const int error = IniFile::LastError();
    if (held >= 0) ::close(held);
    // Holds for refused and accepted targets alike: whatever sort of node stood there must still
    // be there after the write.
    EXPECT_EQ(test::NodeKind(target), before);
    if (kind.refused) {
      EXPECT_FALSE(written);
      // A folder has the system's own error; the other refused kinds share the code that
      // ReplacingFile defines for them.
      EXPECT_EQ(error, before == "folder" ? EISDIR : fw::ReplacingFile::kNotRegularFile);
    } else {
      EXPECT_TRUE(written);
      EXPECT_EQ(IniFile::ReadInt(fw::FromPosixPath(target), L"A", L"x", 0), 1);
    }
  }
}

TEST_F(IniFileTest, WriteFailsInAReadOnlyFolder) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  const std::string before = "[A]\nx=1\n";
  const auto path = tree_.WriteFile("ro/app.ini", before);
  // Takes the write permission from the folder, not from the file. The file could still be written
  // in place, but a replacement needs to create a new file beside it, and that is what fails with
  // EACCES.
  ASSERT_EQ(::chmod((tree_.Root() / "ro").c_str(), 0555), 0);
  EXPECT_FALSE(IniFile::WriteString(path, L"A", L"x", L"2"));
  EXPECT_EQ(IniFile::LastError(), EACCES);
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(IniFileTest, ReadersOnOtherThreadsSeeWholeValues) {
  const auto path = tree_.WriteFile("app.ini", "[A]\nx=1000\n");
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!stop) {
        const int v = IniFile::ReadInt(path, L"A", L"x", -1);
        // The values written lie between 1000 and 1100, and the default of -1 does not. A reader
        // that finds the file missing, empty or cut off in the middle is therefore counted, just
        // like one that sees only part of a number.
        if (v < 1000 || v > 1100) ++bad;
      }
    });
  }
  for (int i = 1; i <= 100; ++i)
    EXPECT_TRUE(IniFile::WriteString(path, L"A", L"x", std::to_wstring(1000 + i)));
  // Set after the last write, so the readers run against the whole series. They count into an
  // atomic and the result is checked after the joins.
  stop = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", -1), 1100);
}

// The keys of every case are read through the index kept after the edits and through a fresh
// parse of a copy of the file; the two must agree on every key, present or not.
TEST_F(IniFileTest, IndexKeptAcrossWritesMatchesAFreshRead) {
  struct Write {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  };
  struct Case {
    const char* name;
    std::string before;
    std::vector<Write> writes;
  };
  // The writes of a case build on each other, so their order matters. Several make a value longer
  // or shorter, which moves everything behind it in the file, and the index has to follow. The
  // Windows-1252 case writes Greek names, for which that code page has no characters, and then a
  // section and key both named "?".
  const std::vector<Case> cases = {
      {"longer and shorter values move the keys after them",
       "[A]\nx=1\ny = 2 \n[B]\nz=3\n",
       {{L"A", L"x", L"a much longer value"},
        {L"A", L"y", L""},
        {L"B", L"z", L"4"},
        {L"A", L"x", L"5"}}},
      {"keys added to the first block of a section",
       "[A]\nx=1\n; note\n\n[B]\nz=3\n[a]\nw=9\n",
       {{L"A", L"k1", L"v"},
        {L"B", L"k2", L"v"},
        {L"a", L"k3", L"v"},
        {L"A", L"w", L"first block wins"}}},
      {"unended last line, then a new section",
       "[A]\nx=1",
       {{L"A", L"x", L"22"}, {L"New", L"n", L"1"}, {L"A", L"later", L"2"}, {L"New", L"n", L"3"}}},
      {"unended last line of a section that gets a key",
       "[A]\nx=1",
       {{L"A", L"k", L"v"}, {L"A", L"x", L"2"}, {L"B", L"k", L"v"}}},
      {"CRLF and quotes",
       "[A]\r\nq=\"quoted\"\r\n",
       {{L"A", L"q", L"'x'"}, {L"A", L"r", L"  padded  "}, {L"C", L"c", L"1"}}},
      {"UTF-16",
       Utf16Le("[Größe]\r\nBreite=1\r\n"),
       {{L"größe", L"Breite", L"22 ft"}, {L"Größe", L"Höhe", L"3"}, {L"Neu", L"ä", L"ö"}}},
      {"windows-1252 loses what it cannot hold",
       fw::WideToCp1252(L"[Caf\u00e9]\nx=\u20ac\n"),
       {{L"caf\u00c9", L"x", L"\u00fc"}, {L"\u03a3", L"\u03c3", L"greek"}, {L"?", L"?", L"again"}}},
      {"empty file", "", {{L"A", L"x", L"1"}, {L"A", L"y", L"2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = tree_.WriteFile("index.ini", c.before);
    // Starts with two keys that are never written and grows by one with each write. Keys from
    // earlier writes are thus looked up again after later ones have moved them.
    std::vector<std::pair<std::wstring, std::wstring>> probes = {{L"A", L"absent"},
                                                                 {L"Absent", L"x"}};
    for (const auto& w : c.writes) {
      ASSERT_TRUE(IniFile::WriteString(path, w.section, w.key, w.value));
      probes.emplace_back(w.section, w.key);
      // The copy has a path of its own, so looking it up cannot use the index kept for the edited
      // file.
      std::filesystem::copy_file(fw::WideToUtf8(path), tree_.Root() / "fresh.ini",
                                 std::filesystem::copy_options::overwrite_existing);
      for (const auto& [section, key] : probes) {
        SCOPED_TRACE(fw::WideToUtf8(section + L"/" + key));
        EXPECT_EQ(IniFile::Find(path, section, key),
                  IniFile::Find(tree_.Path("fresh.ini"), section, key));
      }
      // Removed after each round, so the next copy is a newly created file and not an overwritten
      // one.
      std::filesystem::remove(tree_.Root() / "fresh.ini");
    }
  }
}

// A generated profile of a hundred thousand sections: every read after the first comes from one
// parse, and a write reads the file once and parses it only when it changed on disk.
TEST_F(IniFileTest, LargeProfileIsParsedOnceAndEditedInPlace) {
  constexpr int kSections = 100000;
  std::string content = "; generated\n";
  for (int i = 0; i < kSections; ++i) {
    content += "[Section" + std::to_string(i) + "]\nkey=" + std::to_string(i) + "\n";
    // Every thousandth section gets a second key with non-ASCII letters, 100 in all, so
    // Section5000 holds "5000 m".
    if (i % 1000 == 0) content += "Größe=" + std::to_string(i) + " m\n";
  }
  const auto path = tree_.WriteFile("large.ini", content);
  const auto parses = [] { return IniFile::ParseCountForTesting(); };

  // The counter covers the whole process, including tests that ran before, so only the difference
  // from this value says anything.
  const auto before = parses();
  EXPECT_EQ(IniFile::ReadInt(path, L"Section99999", L"key", -1), 99999);
  EXPECT_EQ(parses(), before + 1);
  EXPECT_EQ(IniFile::ReadInt(path, L"section0", L"KEY", -1), 0);
  EXPECT_EQ(IniFile::Find(path, L"Section5000", L"größe"), L"5000 m");
  // One past the last section, which is Section99999. A miss must not cause another parse either.
  EXPECT_FALSE(IniFile::Find(path, L"Section100000", L"key").has_value());

  // Both edits fall in the middle of the file, one adding a line and one turning a five-character
  // value into seven, so the sections after them all move. Reading Section99999 again further down
  // shows that the index moved with them.
  ASSERT_TRUE(IniFile::WriteString(path, L"Section50001", L"added", L"new"));
  ASSERT_TRUE(IniFile::WriteString(path, L"Section70000", L"key", L"seventy"));
  EXPECT_EQ(parses(), before + 1) << "the file on disk was the one parsed";
  // The expected text is made by plain string edits on the original, independently of the writer.
  // The anchors hold the full header and the key line, so they match in one place only.
  std::string expected = content;
  const std::string anchor = "[Section50001]\nkey=50001\n";
  expected.insert(expected.find(anchor) + anchor.size(), "added=new\n");
  const std::string old70 = "[Section70000]\nkey=70000\n";
  expected.replace(expected.find(old70), old70.size(), "[Section70000]\nkey=seventy\n");
  const std::string written = ReadBytes(path);
  EXPECT_EQ(written.size(), expected.size());
  // Finds the first byte that differs, so a failure prints an offset and not two texts of several
  // megabytes. The size check before it covers text that is merely cut short or has something
  // added.
  const auto differ =
      std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
  EXPECT_TRUE(differ.first == written.end())
      << "differs at byte " << differ.first - written.begin();
  EXPECT_EQ(IniFile::Find(path, L"Section50001", L"added"), L"new");
  EXPECT_EQ(IniFile::ReadInt(path, L"Section99999", L"key", -1), 99999);
  EXPECT_EQ(IniFile::Find(path, L"Section70000", L"key"), L"seventy");
  EXPECT_EQ(parses(), before + 1) << "reads after the write use what the write kept";

  // Changed behind the program's back: the next write parses what is on disk, once.
  { std::ofstream(fw::WideToUtf8(path), std::ios::app) << "[Outside]\nx=1\n"; }
  // The file on disk is no longer the one that was parsed. Without parsing it again, the write
  // would drop the outside section or put the key in the wrong place.
  ASSERT_TRUE(IniFile::WriteString(path, L"Outside", L"y", L"2"));
  EXPECT_EQ(parses(), before + 2);
  EXPECT_EQ(IniFile::Find(path, L"Outside", L"x"), L"1");
  EXPECT_EQ(IniFile::Find(path, L"Section0", L"key"), L"0");
  // The write kept the result of its own parse, so the two reads after it need none.
  EXPECT_EQ(parses(), before + 2);
}

TEST_F(IniFileTest, OversizedFileIsRefusedAndLeftAlone) {
  CatchLog();
  const auto path = tree_.WriteFile("huge.ini", "[A]\nx=1\n");
  const auto native = std::filesystem::path(fw::WideToUtf8(path));
  // One byte over the limit: 64 << 20 is 67108864. The file grows without data being written, so
  // the test costs little disk space.
  std::filesystem::resize_file(native, (64u << 20) + 1);  // sparse
  struct stat before {};
  ASSERT_EQ(::stat(native.c_str(), &before), 0);

  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 7), 7);
  // The second read is there for the log: it must not report the same file again.
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 7), 7);
  EXPECT_FALSE(IniFile::WriteString(path, L"A", L"x", L"2"));
  EXPECT_EQ(IniFile::LastError(), EFBIG);

  struct stat after {};
  ASSERT_EQ(::stat(native.c_str(), &after), 0);
  // The same inode, size and time show that the refused write did not touch the file.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  ASSERT_EQ(log_.size(), 2u) << "one report for the reads, one for the write";
  for (const auto& line : log_)
    EXPECT_NE(line.find("larger than 64 MB"), std::string::npos) << line;
  // The write's report comes second and names the section and key that were lost, where the report
  // for the reads cannot stand in for it.
  EXPECT_NE(log_[1].find("[A] x not written"), std::string::npos) << log_[1];
}

TEST_F(IniFileTest, NamesThatWouldForgeLinesAreRefused) {
  CatchLog();
  const std::string before = "[A]\nx=1\n";
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const char* logged;  // null: the write goes through
  };
  // The refused names would come back as something else: a line break starts a new line, "x=2"
  // splits at its first '=' into key x, a leading '[' looks like a section header and a leading
  // ';' makes the line a comment. Blanks before the name do not help, as names are trimmed on
  // reading. The same characters further inside a key do no harm, so those names go through.
  const Case cases[] = {
      {L"A\n[B]", L"k", "[A\\n[B]] k: the section name holds a line break"},
      {L"A\r", L"k", "the section name holds a line break"},
      {L"A", L"k\nz", "[A] k\\nz: the key name holds a line break"},
      {L"A", L"k\r", "the key name holds a line break"},
      {L"A", L"x=2", "the key name holds '='"},
      {L"A", L"=", "the key name holds '='"},
      {L"A", L"[B]", "the key name starts with '['"},
      {L"A", L"  [B", "the key name starts with '['"},
      {L"A", L";hidden", "the key name starts with ';'"},
      // Names the format reads back as written.
      {L"a]b", L"k", nullptr},
      {L"[x", L"k", nullptr},
      {L"A", L"a;b", nullptr},
      {L"A", L"list[2]", nullptr},
      {L"A", L"semi;", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(std::wstring(c.section) + L" / " + c.key));
    const auto path = tree_.WriteFile("names.ini", before);
    // The log collects over the whole test, so it is emptied to count the reports of this case
    // alone.
    log_.clear();
    const bool written = IniFile::WriteString(path, c.section, c.key, L"v");
    if (c.logged) {
      EXPECT_FALSE(written);
      EXPECT_EQ(IniFile::LastError(), EINVAL);
      EXPECT_EQ(ReadBytes(path), before);
      ASSERT_EQ(log_.size(), 1u);
      EXPECT_NE(log_[0].find(c.logged), std::string::npos) << log_[0];
      // The name is logged with its line break escaped, so it cannot forge a line in the log
      // either.
      EXPECT_EQ(log_[0].find('\n'), std::string::npos);
    } else {
      EXPECT_TRUE(written);
      EXPECT_EQ(IniFile::Find(path, c.section, c.key), L"v");
      EXPECT_EQ(IniFile::Find(path, L"A", L"x"), L"1");
      EXPECT_TRUE(log_.empty());
    }
  }
}

TEST_F(IniFileTest, NewFilesFollowTheUmask) {
  // The mask can only be read by setting it, so this call puts in 0 for a moment to learn the old
  // value.
  const mode_t saved = ::umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}, mode_t{027}}) {
    SCOPED_TRACE(mask);
    ::umask(mask);
    // The mask is part of the name so that the file is new each time; an existing file would keep
    // its old bits instead.
    const auto path = tree_.Path("umask" + std::to_string(mask) + ".ini");
    EXPECT_TRUE(IniFile::WriteString(path, L"A", L"x", L"1"));
    struct stat st {};
    ASSERT_EQ(::stat(fw::WideToUtf8(path).c_str(), &st), 0);
    // For example mask 027 gives 0666 & ~027 = 0640.
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
  }
  ::umask(saved);
}

TEST_F(IniFileTest, WriteThroughALinkReplacesTheFileItLeadsTo) {
  tree_.WriteFile("real/app.ini", "[A]\nx=1\n");
  const auto root = tree_.Root();
  // A relative link target counts from the folder the link is in, not from the current folder, so
  // the writer has to resolve it that way.
  std::filesystem::create_symlink("real/app.ini", root / "first.ini");
  std::filesystem::create_symlink(root / "first.ini", root / "second.ini");  // a chain
  std::filesystem::create_symlink("real/missing.ini", root / "dangling.ini");

  ASSERT_TRUE(IniFile::WriteString(tree_.Path("second.ini"), L"A", L"x", L"2"));
  // The link leads to a file that does not exist in a folder that does, so the write creates the
  // file there.
  ASSERT_TRUE(IniFile::WriteString(tree_.Path("dangling.ini"), L"A", L"y", L"3"));
  EXPECT_EQ(ReadBytes(tree_.Path("real/app.ini")), "[A]\nx=2\n");
  EXPECT_EQ(ReadBytes(tree_.Path("real/missing.ini")), "[A]\ny=3\n");
  for (const char* link : {"first.ini", "second.ini", "dangling.ini"}) {
    SCOPED_TRACE(link);
    // Renaming the new file onto the link's own name would have turned the link into a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(root / link));
  }
  EXPECT_EQ(std::filesystem::read_symlink(root / "first.ini"), "real/app.ini");
  auto names = FolderNames(root);
  std::sort(names.begin(), names.end());
  // No temporary or lock file may stay beside the links. The names are sorted first, as the folder
  // lists them in no fixed order.
  EXPECT_EQ(names, (std::vector<std::string>{"dangling.ini", "first.ini", "real", "second.ini"}));
}

// Several processes write distinct keys into one profile at once; every write that reported
// success is in the file afterwards.
TEST_F(IniFileTest, WritersInOtherProcessesLoseNothing) {
  constexpr int kWriters = 3;
  constexpr int kKeys = 300;
  const auto path = tree_.WriteFile("shared.ini", "; shared\n[Own]\nx=1\n");
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    children.push_back(Spawn([&path, w] {
      int failed = 0;
      // The child counts its failures and reports them through its exit code, because a failed
      // expectation recorded in the child would not reach the parent.
      for (int k = 0; k < kKeys; ++k) {
        const std::wstring key = L"w" + std::to_wstring(w) + L"k" + std::to_wstring(k);
        // Half of them into one section that all writers extend, half into the writer's own.
        const std::wstring section = k % 2 ? L"Shared" : L"Writer" + std::to_wstring(w);
        if (!IniFile::WriteString(path, section, key, std::to_wstring(k))) ++failed;
      }
      return failed == 0 ? 0 : 1;
    }));
  }
  // Waits for every child before the file is read, so the checks below see the final state.
  for (const pid_t child : children) EXPECT_EQ(ExitCodeOf(child), 0);

  int missing = 0;
  for (int w = 0; w < kWriters; ++w) {
    for (int k = 0; k < kKeys; ++k) {
      const std::wstring key = L"w" + std::to_wstring(w) + L"k" + std::to_wstring(k);
      const std::wstring section = k % 2 ? L"Shared" : L"Writer" + std::to_wstring(w);
      // An absent key also differs from the expected text, so lost keys and wrong values are
      // counted alike.
      if (IniFile::Find(path, section, key) != std::to_wstring(k)) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
  // Counting lines also catches keys written twice, which the lookups above cannot see. With 3
  // writers and 300 keys there are 3 + 900 lines, and 2 more for each of the 4 new sections
  // (Shared and one for each writer), so 911 in all.
  const std::string bytes = ReadBytes(path);
  // The three first lines, every key once, and a blank line and a header for each new section.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3 + kWriters * kKeys + 2 * (kWriters + 1))
      << bytes.substr(0, 400);
  // The profile must be alone in its folder again, with no temporary files left over from 900
  // writes.
  EXPECT_EQ(FolderNames(tree_.Root()), std::vector<std::string>{"shared.ini"})
      << "lock file removed";
}

// A process killed at random points of a series of writes leaves the profile as it was before
// some write of the series and after the ones before it: never partial, never empty.
TEST_F(IniFileTest, KillsAtRandomPointsLeaveOldOrNewContent) {
  const std::string initial = "; profile\n[A]\na=old\nb=old\n";
  struct Write {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  };
  const Write series[] = {
      {L"A", L"a", L"new value"}, {L"A", L"c", L"added"}, {L"B", L"d", L"section"}};
  // The file after each number of completed writes.
  std::vector<std::string> states = {initial};
  // The series runs here once without disturbance, in a subfolder, to record what the file holds
  // after 0, 1, 2 and 3 writes. These four texts are the only contents a killed run may leave.
  const auto scratch = tree_.WriteFile("scratch/app.ini", initial);
  for (const auto& w : series) {
    ASSERT_TRUE(IniFile::WriteString(scratch, w.section, w.key, w.value));
    states.push_back(ReadBytes(scratch));
  }

  const auto path = tree_.Path("app.ini");
  // Stops at the first failed write, so the exit code of the undisturbed run shows whether the
  // whole series went through.
  const auto writeAll = [&] {
    for (const auto& w : series) {
      if (!IniFile::WriteString(path, w.section, w.key, w.value)) return 1;
    }
    return 0;
  };
  // Kill delays spread over the time an unhindered series takes.
  tree_.WriteFile("app.ini", initial);
  // The measured time includes starting the child, because the delays below are counted from the
  // same point.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(ExitCodeOf(Spawn(writeAll)), 0);
  // The extra fifth lets some kills come after the last write, so the finished state can turn up
  // as well.
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      (std::chrono::steady_clock::now() - start) * 1.2);
  ASSERT_EQ(ReadBytes(path), states.back());

  // The fixed seed repeats the sequence of random numbers, but the points where the kills land
  // still vary with the speed of the machine.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> delay(0, span.count());
  std::map<std::size_t, int> seen;
  for (int round = 0; round < 300; ++round) {
    // Puts the first content back, whatever the round before left, so the states always count from
    // zero writes.
    tree_.WriteFile("app.ini", initial);
    const pid_t child = Spawn(writeAll);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string bytes = ReadBytes(path);
    const auto state = std::find(states.begin(), states.end(), bytes);
    // The whole content has to match. A file that is empty, cut short or mixed from two states
    // equals none of the four texts and ends the test with the round and the content.
    ASSERT_NE(state, states.end()) << "round " << round << " left:\n" << bytes;
    // The position in the list is the number of writes that were completed before the kill.
    ++seen[static_cast<std::size_t>(state - states.begin())];
  }
  // Printed for the reader and not checked, since the spread depends on timing. If nearly all
  // rounds fall on one state, the kills hardly tested anything.
  for (const auto& [state, count] : seen)
    std::cout << "after " << state << " writes: " << count << "\n";
  // Whatever a killed writer left, the next write goes through.
  ASSERT_TRUE(IniFile::WriteString(path, L"A", L"b", L"final"));
  EXPECT_EQ(IniFile::Find(path, L"A", L"b"), L"final");
}

}  // namespace
}  // namespace fw_core_ini_file_test
