// Tests of fw::IniFile on real files: the profile reading rules, encodings, edits that keep the
// rest of the file, re-reading after outside edits, and writes that fail without harm.
#include "fw/core/IniFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/Text.h"
#include "support/TempTree.h"

namespace {

using fw::IniFile;

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(fw::WideToUtf8(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

class IniFileTest : public ::testing::Test {
 protected:
  void TearDown() override { IniFile::SetTestHookBeforeRename({}); }
  test::TempTree tree_;
};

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

struct FindCase {
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* expected;  // null: absent
};

TEST_F(IniFileTest, FindFollowsProfileRules) {
  const auto path = tree_.WriteFile("app.ini", kSample);
  const FindCase cases[] = {
      {L"Export", L"PPI", L"300"},               // trimmed; the first of two lines wins
      {L"EXPORT", L"ppi", L"300"},               // names ignore letter case
      {L"Export", L"Title", L"  quoted  "},      // one pair of quotes removed, inside kept
      {L"Export", L"Single", L"x"},              // single quotes too
      {L"Export", L"Double", L"\"twice\""},      // only one pair
      {L"Export", L"Lone", L"\""},               // a lone quote stays
      {L"Export", L"Formula", L"a=b"},           // the first '=' splits
      {L"Export", L"Empty", L""},                // present, empty
      {L"Export", L"Commented", nullptr},        // comment line
      {L"Export", L"no equals sign here", nullptr},
      {L"", L"orphan", nullptr},                 // keys before any section belong to none
      {L"Spaced Name", L"Indented", L"yes"},     // names trimmed
      {L"ärger", L"σιγμα", L"greek"},            // non-Latin letter case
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
  const Case cases[] = {
      {"12 ft", 12}, {"  -7", -7},   {"+5", 5},       {"abc", 0},     {"0x10", 0},
      {"3.9", 3},    {"- 4", 0},     {"\"8\"", 8},    {"", 150},      {"4294967297", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const auto path = tree_.WriteFile("int.ini", std::string("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(IniFile::ReadInt(path, L"S", L"K", 150), c.expected);
  }
  EXPECT_EQ(IniFile::ReadInt(tree_.Path("int.ini"), L"S", L"Absent", 150), 150);
}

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

std::string Utf16Le(const std::string& utf8) {
  return "\xFF\xFE" + fw::WideToUtf16LeBytes(fw::Utf8ToWide(utf8));
}

struct EncodingCase {
  const char* name;
  std::string bytes;
};

std::vector<EncodingCase> EncodingCases() {
  return {{"utf8", kUtf8Body},
          {"utf8 bom", std::string("\xEF\xBB\xBF") + kUtf8Body},
          {"utf16le bom", Utf16Le(kUtf8Body)}};
}

TEST_F(IniFileTest, EveryEncodingReadsTheSameValues) {
  for (const auto& c : EncodingCases()) {
    SCOPED_TRACE(c.name);
    const auto path = tree_.WriteFile(std::string(c.name) + ".ini", c.bytes);
    EXPECT_EQ(IniFile::ReadInt(path, L"größe", L"BREITE", 0), 12);
    EXPECT_EQ(IniFile::Find(path, L"GRÖßE", L"name"), L"Café ☕");
  }
}

TEST_F(IniFileTest, WritesKeepTheEncodingBomAndLineEnds) {
  const std::string expectedUtf8 = "[Größe]\r\nBreite=3 m\r\nName=Café ☕\r\nNeu=ü\r\n";
  const std::string expectedBytes[] = {expectedUtf8, "\xEF\xBB\xBF" + expectedUtf8,
                                       Utf16Le(expectedUtf8)};
  const auto cases = EncodingCases();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto path = tree_.WriteFile(std::string(cases[i].name) + ".ini", cases[i].bytes);
    ASSERT_TRUE(IniFile::WriteString(path, L"GRÖßE", L"breite", L"3 m"));
    ASSERT_TRUE(IniFile::WriteString(path, L"Größe", L"Neu", L"ü"));
    EXPECT_EQ(ReadBytes(path), expectedBytes[i]);
    EXPECT_EQ(IniFile::Find(path, L"Größe", L"Neu"), L"ü");
  }
}

// Files of older versions without a mark that are not UTF-8 are Windows-1252.
TEST_F(IniFileTest, AnsiFilesReadAndWriteAsWindows1252) {
  const std::string body = fw::WideToCp1252(L"[Gr\u00f6\u00dfe]\r\nName=Caf\u00e9 \u20ac\r\n");
  const auto path = tree_.WriteFile("ansi.ini", body);
  EXPECT_EQ(IniFile::Find(path, L"GR\u00d6\u00dfE", L"name"), L"Caf\u00e9 \u20ac");
  ASSERT_TRUE(IniFile::WriteString(path, L"Gr\u00f6\u00dfe", L"Neu", L"\u00fc"));
  EXPECT_EQ(ReadBytes(path), body + fw::WideToCp1252(L"Neu=\u00fc\r\n"));
}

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
  const Case cases[] = {
      {"replace keeps name spelling and blanks", "; top\n[A]\n  Key = old  \n; c\nz=1\n",
       L"a", L"KEY", L"new", "; top\n[A]\n  Key = new\n; c\nz=1\n"},
      {"new key goes after the section's last line",
       "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", L"A", L"k", L"v",
       "[A]\nx=1\n; note\nk=v\n\n\n[B]\ny=2\n"},
      {"new key in the first of two blocks", "[A]\nx=1\n[B]\n[a]\nw=0\n", L"A", L"k", L"v",
       "[A]\nx=1\nk=v\n[B]\n[a]\nw=0\n"},
      {"new section at the end", "; only a comment", L"S", L"k", L"v",
       "; only a comment\n\n[S]\nk=v\n"},
      {"last line without an end", "[A]\nx=1", L"A", L"k", L"v", "[A]\nx=1\nk=v\n"},
      {"key in an unended last line", "[A]\nx=1", L"A", L"x", L"2", "[A]\nx=2"},
      {"CRLF file", "[A]\r\nx=1\r\n", L"B", L"k", L"v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"mixed ends keep their own", "[A]\nx=1\r\ny=2\n", L"A", L"x", L"3",
       "[A]\nx=3\r\ny=2\n"},
      {"line break in a value ends it", "[A]\n", L"A", L"k", L"one\n[B]\nk=two",
       "[A]\nk=one\n"},
      {"empty value", "[A]\nx=1\n", L"A", L"x", L"", "[A]\nx=\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = tree_.WriteFile("edit.ini", c.before);
    ASSERT_TRUE(IniFile::WriteString(path, c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

TEST_F(IniFileTest, WriteKeepsThePermissionBits) {
  const auto path = tree_.WriteFile("mode.ini", "[A]\nx=1\n");
  const auto native = std::filesystem::path(fw::WideToUtf8(path));
  ASSERT_EQ(::chmod(native.c_str(), 0640), 0);
  ASSERT_TRUE(IniFile::WriteString(path, L"A", L"x", L"2"));
  struct stat st {};
  ASSERT_EQ(::stat(native.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(IniFileTest, FileEditedOnDiskIsReadAgain) {
  const auto path = tree_.WriteFile("app.ini", "[A]\nx=1\n");
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 1);
  tree_.WriteFile("app.ini", "[A]\nx=22\n");
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 22);
  // Replaced by another file of the same size: a new inode.
  const auto other = tree_.WriteFile("other.ini", "[A]\nx=33\n");
  std::filesystem::rename(fw::WideToUtf8(other), fw::WideToUtf8(path));
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 33);
  std::filesystem::remove(fw::WideToUtf8(path));
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 0);
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  const std::string before = "; keep me\n[A]\nx=1\n";
  const auto path = tree_.WriteFile("app.ini", before);
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 1);
  std::string seen;
  IniFile::SetTestHookBeforeRename([&](const std::wstring& temp) {
    seen = ReadBytes(temp);
    return false;
  });
  EXPECT_FALSE(IniFile::WriteString(path, L"A", L"x", L"2"));
  EXPECT_EQ(IniFile::LastError(), ECANCELED);
  EXPECT_EQ(seen, "; keep me\n[A]\nx=2\n");  // the temporary file was complete
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(FolderNames(tree_.Root()), std::vector<std::string>{"app.ini"});
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 1);

  IniFile::SetTestHookBeforeRename({});
  EXPECT_TRUE(IniFile::WriteString(path, L"A", L"x", L"3"));
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", 0), 3);
}

TEST_F(IniFileTest, ProcessKilledInTheMiddleOfAWriteLeavesTheOldFileWhole) {
  const std::string before = "[A]\nx=1\n";
  const auto path = tree_.WriteFile("app.ini", before);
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
  EXPECT_FALSE(std::filesystem::exists(tree_.Root() / "missing"));
}

TEST_F(IniFileTest, WriteFailsInAReadOnlyFolder) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  const std::string before = "[A]\nx=1\n";
  const auto path = tree_.WriteFile("ro/app.ini", before);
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
        if (v < 1000 || v > 1100) ++bad;
      }
    });
  }
  for (int i = 1; i <= 100; ++i)
    EXPECT_TRUE(IniFile::WriteString(path, L"A", L"x", std::to_wstring(1000 + i)));
  stop = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(IniFile::ReadInt(path, L"A", L"x", -1), 1100);
}

}  // namespace
