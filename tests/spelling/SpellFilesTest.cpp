// Paths matched without letter case, whole-file reads and writes, file error texts and pairs.
#include "spelling/SpellFiles.h"

#include <gtest/gtest.h>

#include "LocaleTexts.h"
#include "SpellTestFiles.h"
#include "fw/core/Archive.h"
#include "spelling/SpellDictionary.h"
#include "support/TempTree.h"

namespace spelling_spell_files_test {
namespace {

using spelltest::B;
using spelltest::Bytes;

TEST(SpellFiles, PathsMatchTheFolderWithoutLetterCase) {
  test::TempTree tree;
  tree.WriteFile("dic/en_US.dic", "x");
  tree.WriteFile("dic/Both.aff", "x");
  // This name differs from the one before only in letter case, so the test needs a file system
  // that keeps the two apart. Capital O sorts before small o, which makes BOTH.aff the first match
  // for "both.aff".
  tree.WriteFile("dic/BOTH.aff", "x");
  // The stored paths end in a backslash and a file name, so FileSystemPath has to translate the
  // separator as well as find the name.
  const std::wstring dic = tree.Path("dic") + L"\\";
  struct Case {
    std::wstring stored;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {dic + L"EN_US.dic", tree.Root() / "dic" / "en_US.dic"},
      {dic + L"en_us.DIC", tree.Root() / "dic" / "en_US.dic"},
      // An exact name wins; otherwise the first match in name order.
      {dic + L"Both.aff", tree.Root() / "dic" / "Both.aff"},
      {dic + L"both.aff", tree.Root() / "dic" / "BOTH.aff"},
      // Nothing matches: the name as given, which a new file takes.
      {dic + L"EN_US_User.dic", tree.Root() / "dic" / "EN_US_User.dic"},
      {tree.Path("missing") + L"\\EN_US.dic", tree.Root() / "missing" / "EN_US.dic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.expected);
    EXPECT_EQ(spell::FileSystemPath(c.stored), c.expected);
  }
}

TEST(SpellFiles, WholeFileReadsAndReplaces) {
  test::TempTree tree;
  const std::wstring path = tree.Path("a.bin");
  // The buffer starts with a byte in it, so the check below shows that a failed read empties it
  // and leaves no old content to be taken for the file's.
  std::vector<std::uint8_t> bytes{9};
  EXPECT_EQ(spell::ReadWholeFile(path, fw::File::Share::DenyNone, bytes), fw::File::kFileNotFound);
  EXPECT_TRUE(bytes.empty());
  const Bytes content(20000, 0xA5);
  EXPECT_EQ(spell::ReplaceWholeFile(path, content), fw::File::kNone);
  EXPECT_EQ(spell::ReadWholeFile(path, fw::File::Share::DenyWrite, bytes), fw::File::kNone);
  EXPECT_EQ(bytes, content);
  // Two bytes over 20000: the old content must go entirely, with no tail left behind the new.
  EXPECT_EQ(spell::ReplaceWholeFile(path, B("ab")), fw::File::kNone);
  EXPECT_EQ(spelltest::ReadBytes(tree.Root() / "a.bin"), B("ab"));

  tree.MakeDir("folder");
  EXPECT_EQ(spell::ReadWholeFile(tree.Path("folder"), fw::File::Share::DenyNone, bytes),
            fw::File::kAccessDenied);
  // A folder in the file's place is refused and must survive the attempt.
  EXPECT_EQ(spell::ReplaceWholeFile(tree.Path("folder"), B("ab")), fw::File::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_directory(tree.Root() / "folder"));
  // A missing parent folder is not created. It gives kBadPath, whereas a missing file in an
  // existing folder gave kFileNotFound above.
  EXPECT_EQ(spell::ReplaceWholeFile(tree.Path("no/such/file"), B("ab")), fw::File::kBadPath);
}

TEST(SpellFiles, FileErrorTexts) {
  struct Case {
    int cause;
    const wchar_t* text;
  };
  // Causes outside 0 to 14, such as 15 and -1, fall back to the text of cause 2. The backslashes
  // in the first text keep two question marks and the bracket from being read as a trigraph.
  const Case cases[] = {
      {0, L"No error (?\?\?)"},    {1, L"Unknown error"},
      {2, L"Unspecified error"},   {3, L"Bad path"},
      {4, L"Too many open files"}, {5, L"Access denied"},
      {6, L"Invalid file handle"}, {7, L"Cannot remove current directory"},
      {8, L"Directory full"},      {9, L"Can't set location in current file"},
      {10, L"Hardware error"},     {11, L"Sharing violation"},
      {12, L"Lock violation"},     {13, L"Disk full"},
      {14, L"End of file"},        {15, L"Unspecified error"},
      {-1, L"Unspecified error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    EXPECT_EQ(GetFileExceptionText(c.cause), c.text);
  }
}

// The line is split at its first equals sign, so "a=b=c" gives "a" and "b=c", and both sides are
// trimmed. If a side is then empty, or both are the same as in "a= a", the pair is emptied as a
// whole.
TEST(SpellWordPair, ParsesLines) {
  struct Case {
    const wchar_t* line;
    const wchar_t* word;
    const wchar_t* replacement;
  };
  const Case cases[] = {
      {L"teh = the", L"teh", L"the"},
      {L"=the", L"", L""},
      {L"teh=", L"", L""},
      {L"teh", L"", L""},
      {L"same=same", L"", L""},
      {L"a=b=c", L"a", L"b=c"},
      {L" =the", L"", L""},
      {L"teh= ", L"", L""},
      {L"\tx\r=\ry\r", L"x", L"y"},
      {L"", L"", L""},
      {L"=", L"", L""},
      {L"a= a", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << testing::PrintToString(std::wstring(c.line)));
    // The pair starts out filled, so a line that does not parse has to clear both texts and not
    // merely leave them alone.
    CSpellWordPair pair(L"old", L"value");
    pair.Parse(c.line);
    EXPECT_EQ(pair.word, c.word);
    EXPECT_EQ(pair.replacement, c.replacement);
    EXPECT_EQ(pair.IsValid(), *c.word != 0);
    EXPECT_EQ(pair.ToString(), *c.word ? std::wstring(c.word) + L"=" + c.replacement : L"");
  }
}

// A pair is stored as the single text "word=replacement". The 07 after the three marker bytes is
// its length in characters, each then stored as two bytes. A pair of equal words is not valid and
// is stored as a text of length 0.
TEST(SpellWordPair, ArchivedAsOneText) {
  fw::MemoryArchiveStream out;
  {
    fw::Archive archive(out, fw::Archive::Mode::kStore);
    CSpellWordPair(L"teh", L"the").Serialize(archive);
    CSpellWordPair(L"same", L"same").Serialize(archive);
    archive.Close();
  }
  const Bytes stored =
      B("\xFF\xFE\xFF\x07"
        "t\0e\0h\0=\0t\0h\0e\0"
        "\xFF\xFE\xFF\x00");
  EXPECT_EQ(out.Data(), stored);
  fw::SpanArchiveStream in(stored);
  fw::Archive archive(in, fw::Archive::Mode::kLoad);
  CSpellWordPair pair;
  pair.Serialize(archive);
  EXPECT_EQ(pair.word, L"teh");
  EXPECT_EQ(pair.replacement, L"the");
  // Loads into the pair that already holds "teh" and "the": the empty text must clear it.
  pair.Serialize(archive);
  EXPECT_FALSE(pair.IsValid());
}

}  // namespace
}  // namespace spelling_spell_files_test
