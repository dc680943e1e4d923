// The word-list files: golden bytes read and written back, edits, seeding, the old text form of
// the replacement list, damaged files, folders and unreadable files where a list belongs.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "LocaleTexts.h"
#include "SpellTestFiles.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "spelling/SpellDictionary.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace spelling_spell_word_lists_test {
namespace {

using spelltest::B;
using spelltest::Bytes;
using spelltest::Cat;

// User list: Alpha, alpha, beta (ordinal order: capitals first).
const Bytes kUserFile =
    B("\x03\x00\x00\x00"
      "\xFF\xFE\xFF\x05"
      "A\0l\0p\0h\0a\0"
      "\xFF\xFE\xFF\x05"
      "a\0l\0p\0h\0a\0"
      "\xFF\xFE\xFF\x04"
      "b\0e\0t\0a\0");
// Custom list: NASA, caf\u00E9.
const Bytes kCustomFile =
    B("\x02\x00\x00\x00"
      "\xFF\xFE\xFF\x04"
      "N\0A\0S\0A\0"
      "\xFF\xFE\xFF\x04"
      "c\0a\0f\0\xE9\0");
// Replacement list: recieve=receive, teh=the (keys RECIEVE, TEH).
const Bytes kReplaceFile =
    B("\x02\x00\x00\x00"
      "\xFF\xFE\xFF\x0F"
      "r\0e\0c\0i\0e\0v\0e\0=\0r\0e\0c\0e\0i\0v\0e\0"
      "\xFF\xFE\xFF\x07"
      "t\0e\0h\0=\0t\0h\0e\0");

// Copies the words in the list's own order, so comparisons also check the sorting. Both calls to
// Words() must refer to the same set, since the iterators are used as a pair.
std::vector<std::wstring> Words(const CSpellDictionaryWords& list) {
  return {list.Words().begin(), list.Words().end()};
}

// The folders and collected messages shared by the lists of one test. It has to be declared before
// the lists: their reporters write into messages, and changed lists are saved into the tree when
// they are destroyed.
struct Lists {
  test::TempTree tree;
  std::vector<std::wstring> messages;

  Lists() {
    Log::GetLogger();
    tree.MakeDir("user");
    tree.MakeDir("program/dic");
  }
  // Joins with a backslash, the form the lists are given, and widens byte by byte, which is right
  // for ASCII names. UserFile gives the native path of the same file.
  std::wstring UserPath(std::string_view name) const {
    return tree.Path("user") + L"\\" + std::wstring(name.begin(), name.end());
  }
  std::filesystem::path UserFile(std::string_view name) const {
    return tree.Root() / "user" / name;
  }
  // Prepares a list in the way its type allows, without reading anything; the caller reads
  // afterwards. It needs the list's concrete type, because the two conditions below are settled at
  // compile time.
  template <typename List>
  void Attach(List& list, std::string_view name) {
    list.SetPath(UserPath(name));
    // The user list has no program folder, as there is no default list to copy for it.
    if constexpr (!std::is_same_v<List, CSpellDictionaryUser>) {
      list.SetProgramFolder(tree.Path("program"));
    }
    // The replacement list is not a CSpellDictionaryWords and has no reporter. Its failures to
    // open are found in the log instead.
    if constexpr (std::is_base_of_v<CSpellDictionaryWords, List>) {
      list.SetErrorReporter([this](const std::wstring& text) { messages.push_back(text); });
    }
  }
};

TEST(SpellWordLists, FilesReadAndWrittenBackByteForByte) {
  Lists f;
  spelltest::WriteBytes(f.UserFile("EN_US_User.dic"), kUserFile);
  spelltest::WriteBytes(f.UserFile("EN_US_Custom.dic"), kCustomFile);
  spelltest::WriteBytes(f.UserFile("EN_US_Replace.dic"), kReplaceFile);
  {
    CSpellDictionaryUser user;
    f.Attach(user, "EN_US_User.dic");
    user.Read();
    EXPECT_EQ(Words(user), (std::vector<std::wstring>{L"Alpha", L"alpha", L"beta"}));
    EXPECT_TRUE(user.HasWord(L"alpha"));
    // The match is exact: Alpha and alpha are two entries, and ALPHA is neither.
    EXPECT_FALSE(user.HasWord(L"ALPHA"));
    CSpellDictionaryCustom custom;
    f.Attach(custom, "EN_US_Custom.dic");
    custom.LoadDictionary();
    EXPECT_EQ(Words(custom), (std::vector<std::wstring>{L"NASA", L"caf\u00E9"}));
    CSpellDictionaryReplace replace;
    f.Attach(replace, "EN_US_Replace.dic");
    replace.LoadDictionary();
    EXPECT_EQ(replace.GetReplacement(L"recieve"), L"receive");
    // With the files gone, the bytes compared at the end must have been written anew from what the
    // lists hold in memory.
    std::filesystem::remove(f.UserFile("EN_US_User.dic"));
    std::filesystem::remove(f.UserFile("EN_US_Custom.dic"));
    std::filesystem::remove(f.UserFile("EN_US_Replace.dic"));
    EXPECT_TRUE(user.Save());
    EXPECT_TRUE(custom.Save());
    EXPECT_TRUE(replace.Save());
  }
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("EN_US_User.dic")), kUserFile);
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("EN_US_Custom.dic")), kCustomFile);
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("EN_US_Replace.dic")), kReplaceFile);
  EXPECT_TRUE(f.messages.empty());
}

TEST(SpellWordLists, EightBitTextsAreReadAsWindows1252) {
  Lists f;
  // A text without the UTF-16 tag starts with its length in one byte, here 4 and 3. Byte 80 is the
  // euro sign in Windows-1252 but a control character in Latin-1, so it tells the two apart. The
  // literal is split because a hex escape would swallow the letters c, a and f as further digits.
  spelltest::WriteBytes(f.UserFile("u.dic"), B("\x02\x00\x00\x00\x04"
                                               "caf\xE9"
                                               "\x03"
                                               "\x80ok"));
  CSpellDictionaryUser user;
  f.Attach(user, "u.dic");
  user.Read();
  EXPECT_EQ(Words(user), (std::vector<std::wstring>{L"caf\u00E9", L"\u20ACok"}));
}

TEST(SpellWordLists, UpperCasedNameFindsTheExistingFile) {
  Lists f;
  spelltest::WriteBytes(f.UserFile("en_US_User.dic"), kUserFile);
  {
    CSpellDictionaryUser user;
    f.Attach(user, "EN_US_User.dic");
    user.Read();
    EXPECT_EQ(user.Words().size(), 3u);
    // The blanks around the word are dropped, and the word is written at the end of this block.
    user.AddWord(L"  gamma\t");
  }
  // The save went to the existing file with the other case, so no second file appeared beside it.
  EXPECT_FALSE(std::filesystem::exists(f.UserFile("EN_US_User.dic")));
  CSpellDictionaryUser again;
  f.Attach(again, "en_US_User.dic");
  again.Read();
  EXPECT_EQ(Words(again), (std::vector<std::wstring>{L"Alpha", L"alpha", L"beta", L"gamma"}));
}

// SetWords replaces the whole list, so "old" is gone, and writes the file at once. That is why the
// list counts as unchanged and a second list can read the words while the first is still alive.
TEST(SpellWordLists, SetWordsTakesTrimmedNonEmptyLines) {
  Lists f;
  CSpellDictionaryCustom custom;
  f.Attach(custom, "c.dic");
  custom.AddWord(L"old");
  custom.SetWords(L"one\r\n\r\ntwo \r\n");
  EXPECT_EQ(Words(custom), (std::vector<std::wstring>{L"one", L"two"}));
  EXPECT_FALSE(custom.IsChanged());
  CSpellDictionaryCustom read;
  f.Attach(read, "c.dic");
  read.LoadDictionary();
  EXPECT_EQ(Words(read), Words(custom));
}

TEST(SpellWordLists, FiveWordsWrittenAndReadBack) {
  Lists f;
  // Already in the list's ordinal order, with capitals before small letters and the umlaut last,
  // so the words read back can be compared directly.
  const std::vector<std::wstring> words{L"Colour", L"NASA", L"NASA's", L"a1b", L"\u00FCber"};
  {
    CSpellDictionaryCustom custom;
    f.Attach(custom, "c.dic");
    // No call to Save: the list writes its changes when it is destroyed at the end of the block.
    for (const auto& word : words) custom.AddWord(word);
  }
  CSpellDictionaryCustom read;
  f.Attach(read, "c.dic");
  read.LoadDictionary();
  EXPECT_EQ(Words(read), words);
}

// The user list keeps its changed mark after a save, so it is written once more when destroyed.
TEST(SpellWordLists, UserListKeepsItsChangedMark) {
  Lists f;
  CSpellDictionaryUser user;
  f.Attach(user, "u.dic");
  user.AddWord(L"word");
  EXPECT_TRUE(user.Save());
  EXPECT_TRUE(user.IsChanged());
}

TEST(SpellWordLists, ReplacementLookups) {
  CSpellDictionaryReplace replace;
  replace.SetFileBacked(false);
  EXPECT_EQ(replace.GetReplacement(L"teh"), L"");
  // An empty replacement list answers true for a word it does not hold. Once it has pairs, HasWord
  // is true only for words with a replacement.
  EXPECT_TRUE(replace.HasWord(L"anything"));
  replace.AddPair(CSpellWordPair(L"teh", L"the"));
  // Pairs are kept under the upper-case word, so Teh meets the entry of teh. AddPair leaves that
  // entry as it is, and "Tea" never appears.
  replace.AddPair(CSpellWordPair(L"Teh", L"Tea"));
  replace.AddPair(CSpellWordPair(L"adn", L"And"));
  struct Case {
    const wchar_t* word;
    const wchar_t* replacement;
  };
  // The first letter decides the case of the result: TEH and Teh give "The", while tEH gives
  // "the". A capital is added but not taken away, so adn still gives "And". The whole word has to
  // match, so "te" finds nothing.
  const Case cases[] = {{L"TEH", L"The"}, {L"teh", L"the"}, {L"Teh", L"The"}, {L"tEH", L"the"},
                        {L"adn", L"And"}, {L"ADN", L"And"}, {L"xyz", L""},    {L"te", L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.word);
    EXPECT_EQ(replace.GetReplacement(c.word), c.replacement);
    EXPECT_EQ(replace.HasWord(c.word), *c.replacement != 0);
  }
  // Removal ignores blanks and case as well: " TeH " takes out the pair added as teh.
  replace.RemoveWord(L" TeH ");
  EXPECT_EQ(replace.GetReplacement(L"teh"), L"");
  EXPECT_EQ(replace.Pairs().size(), 1u);
}

// AddPair never overwrites; SetPair does and hands back the pair it replaced, which AddPair
// puts back after a removal.
TEST(SpellWordLists, SetPairReplacesAndAnswersTheOldPair) {
  CSpellDictionaryReplace replace;
  replace.SetFileBacked(false);
  replace.AddPair(CSpellWordPair(L"teh", L"ten"));
  // Same key TEH as the pair before, so this call changes nothing.
  replace.AddPair(CSpellWordPair(L"TEH", L"the"));
  EXPECT_EQ(replace.GetReplacement(L"teh"), L"ten");

  // There was no pair for adn, so the answer is empty although the pair was added.
  EXPECT_FALSE(replace.SetPair(CSpellWordPair(L"adn", L"and")));
  EXPECT_EQ(replace.GetReplacement(L"adn"), L"and");
  const std::optional<CSpellWordPair> old = replace.SetPair(CSpellWordPair(L"Teh", L"the"));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->word, L"teh");
  EXPECT_EQ(old->replacement, L"ten");
  EXPECT_EQ(replace.GetReplacement(L"teh"), L"the");
  // The key is in upper case, while the pair keeps its word as it was typed last.
  EXPECT_EQ(replace.Pairs().at(L"TEH").word, L"Teh");
  EXPECT_EQ(replace.Pairs().size(), 2u);

  // An invalid pair changes nothing, not even the changed mark.
  replace.Save();
  EXPECT_FALSE(replace.SetPair(CSpellWordPair(L"same", L"same")));
  EXPECT_FALSE(replace.IsChanged());
  EXPECT_EQ(replace.Pairs().size(), 2u);

  // AddPair does not overwrite, so the newer pair has to go before the old one can be put back.
  replace.RemoveWord(L"teh");
  replace.AddPair(*old);
  EXPECT_EQ(replace.GetReplacement(L"teh"), L"ten");
}

TEST(SpellWordLists, RemoveWordKeepsTheChangedMark) {
  Lists f;
  CSpellDictionaryUser user;
  f.Attach(user, "u.dic");
  user.AddWord(L"alpha");
  user.AddWord(L"beta");
  user.RemoveWord(L" beta\r");
  EXPECT_EQ(Words(user), std::vector<std::wstring>{L"alpha"});
  EXPECT_TRUE(user.IsChanged());
  // Removing a word that is not there leaves the list as it was.
  user.RemoveWord(L"absent");
  EXPECT_EQ(Words(user), std::vector<std::wstring>{L"alpha"});
}

TEST(SpellWordLists, SetFromTextStoresInvalidLinesAsEmptyTexts) {
  Lists f;
  {
    CSpellDictionaryReplace replace;
    f.Attach(replace, "r.dic");
    // Blanks around the "=" are dropped, so "teh = the" becomes "teh=the", and "a=b=c" is kept
    // whole. The line "bad" has no "=" and ends up as an empty text.
    replace.SetFromText(L"teh = the\r\nbad\n\na=b=c\n");
    // The list starts with an entry to show that GetPairLines appends to it. The empty text is not
    // among the lines it adds.
    std::vector<std::wstring> lines{L"first"};
    replace.GetPairLines(lines);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"first", L"a=b=c", L"teh=the"}));
    EXPECT_FALSE(replace.IsChanged());
  }
  // The count is 3 because the empty text is stored too. It comes first, since the texts are
  // written in the order of their keys.
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("r.dic")), B("\x03\x00\x00\x00"
                                                         "\xFF\xFE\xFF\x00"
                                                         "\xFF\xFE\xFF\x05"
                                                         "a\0=\0b\0=\0c\0"
                                                         "\xFF\xFE\xFF\x07"
                                                         "t\0e\0h\0=\0t\0h\0e\0"));
}

// A default is copied only while the user has no file of that name. In the second half the user's
// files exist, so the changed defaults are not looked at and the user's lists keep their bytes.
TEST(SpellWordLists, DefaultListsAreCopiedOnce) {
  const Bytes changedDefault =
      B("\x01\x00\x00\x00\xFF\xFE\xFF\x01"
        "x\0");
  Lists f;
  spelltest::WriteBytes(f.tree.Root() / "program" / "dic" / "EN_US_Custom.dic", kCustomFile);
  spelltest::WriteBytes(f.tree.Root() / "program" / "dic" / "EN_US_Replace.dic", kReplaceFile);
  {
    CSpellDictionaryCustom custom;
    f.Attach(custom, "EN_US_Custom.dic");
    custom.LoadDictionary();
    EXPECT_TRUE(custom.HasWord(L"NASA"));
    CSpellDictionaryReplace replace;
    f.Attach(replace, "EN_US_Replace.dic");
    replace.LoadDictionary();
    EXPECT_EQ(replace.GetReplacement(L"Teh"), L"The");
  }
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("EN_US_Custom.dic")), kCustomFile);
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("EN_US_Replace.dic")), kReplaceFile);
  spelltest::WriteBytes(f.tree.Root() / "program" / "dic" / "EN_US_Custom.dic", changedDefault);
  spelltest::WriteBytes(f.tree.Root() / "program" / "dic" / "EN_US_Replace.dic", changedDefault);
  {
    CSpellDictionaryCustom custom;
    f.Attach(custom, "EN_US_Custom.dic");
    custom.LoadDictionary();
    EXPECT_FALSE(custom.HasWord(L"x"));
    CSpellDictionaryReplace replace;
    f.Attach(replace, "EN_US_Replace.dic");
    replace.LoadDictionary();
  }
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("EN_US_Custom.dic")), kCustomFile);
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("EN_US_Replace.dic")), kReplaceFile);
}

// A default that cannot be read (here a folder) is not copied: the empty list is written instead.
TEST(SpellWordLists, DefaultThatCannotBeCopiedGivesAnEmptyList) {
  Lists f;
  // A folder under the default's name is there but cannot be copied as a file.
  std::filesystem::create_directories(f.tree.Root() / "program" / "dic" / "c.dic");
  std::filesystem::create_directories(f.tree.Root() / "program" / "dic" / "r.dic");
  test::LogCapture log;
  CSpellDictionaryCustom custom;
  f.Attach(custom, "c.dic");
  custom.LoadDictionary();
  CSpellDictionaryReplace replace;
  f.Attach(replace, "r.dic");
  replace.LoadDictionary();
  for (const char* scope :
       {"CSpellDictionaryCustom::LoadDictionary", "CSpellDictionaryReplace::LoadDictionary"}) {
    EXPECT_EQ(log.Count(Log::kWrn, scope,
                        "Unable to copy default dictionary  - creating an empty dictionary at: "),
              1);
  }
  // Four zero bytes are a count of 0, a complete list with no entries. The failure shows up as a
  // warning in the log and not as a message to the user.
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("c.dic")), B("\x00\x00\x00\x00"));
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("r.dic")), B("\x00\x00\x00\x00"));
  EXPECT_TRUE(f.messages.empty());
}

TEST(SpellWordLists, MemoryOnlyReplacementListTouchesNoFile) {
  Lists f;
  spelltest::WriteBytes(f.tree.Root() / "program" / "dic" / "r.dic", kReplaceFile);
  CSpellDictionaryReplace replace;
  f.Attach(replace, "r.dic");
  // Set before the load, which would otherwise copy the default list into the user folder.
  replace.SetFileBacked(false);
  replace.LoadDictionary();
  replace.AddPair(CSpellWordPair(L"a", L"b"));
  // Save answers true and clears the changed mark although nothing is written, so callers need no
  // special case for a list in memory.
  EXPECT_TRUE(replace.Save());
  EXPECT_FALSE(replace.IsChanged());
  EXPECT_FALSE(std::filesystem::exists(f.UserFile("r.dic")));
}

TEST(SpellWordLists, OldTextListsAreConverted) {
  struct Case {
    const char* name;
    Bytes file;
    std::vector<std::wstring> lines;
  };
  // The row "one short line" has three bytes, fewer than the count needs. In "small count" the
  // first four bytes would be a valid count of 1, but no tag follows, so the file is read as text
  // and those bytes become part of the first word. The expected text is given its length of 7
  // because it holds zeros.
  const Case cases[] = {
      {"lines", B("recieve=receive\r\nteh = the\r\n\r\n"), {L"recieve=receive", L"teh=the"}},
      {"one short line", B("a=b"), {L"a=b"}},
      {"8-bit characters", B("caf=caf\xE9\n"), {L"caf=caf\u00E9"}},
      // A count that fits, but no UTF-16 tag where the first pair begins.
      {"small count", B("\x01\x00\x00\x00x=y\n"), {std::wstring(L"\x01\0\0\0x=y", 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lists f;
    spelltest::WriteBytes(f.UserFile("r.dic"), c.file);
    test::LogCapture log;
    CSpellDictionaryReplace replace;
    f.Attach(replace, "r.dic");
    replace.LoadDictionary();
    std::vector<std::wstring> lines;
    replace.GetPairLines(lines);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(log.Count(Log::kExc, "CSpellDictionaryReplace::HandleFile", "attempting conversion"),
              1);
    EXPECT_FALSE(replace.IsDamaged());
    // Now in the stored form: a second list reads it without conversion.
    test::LogCapture second;
    // The first list still exists at this point, so the conversion itself wrote the file and not
    // the list's end.
    CSpellDictionaryReplace again;
    f.Attach(again, "r.dic");
    again.LoadDictionary();
    EXPECT_EQ(again.Pairs().size(), replace.Pairs().size());
    EXPECT_TRUE(second.Empty());
  }
}

TEST(SpellWordLists, ConvertedListIsInTheStoredForm) {
  Lists f;
  // The lines are given in the reverse of their stored order. The result still equals the golden
  // file, as pairs are written by key, RECIEVE before TEH.
  spelltest::WriteBytes(f.UserFile("r.dic"), B("teh=the\r\nrecieve=receive\r\n"));
  {
    CSpellDictionaryReplace replace;
    f.Attach(replace, "r.dic");
    replace.LoadDictionary();
  }
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("r.dic")), kReplaceFile);
}

// A damaged file stays byte for byte as it was through the read, changes and the list's end;
// the list works in memory and the damage is logged once.
TEST(SpellWordLists, DamagedFilesAreLeftAlone) {
  enum Kind { kUser, kCustom, kReplace };
  struct Case {
    const char* name;
    Kind kind;
    Bytes file;
  };
  // Three bytes less cut the last text in the middle of a letter. The texts before it are whole,
  // and yet the list has to come up empty.
  const Bytes cutWords = Bytes(kUserFile.begin(), kUserFile.end() - 3);
  const Bytes cutPairs = Bytes(kReplaceFile.begin(), kReplaceFile.end() - 3);
  // The second text's tag is FF 00 FF: an 8-bit length of 0xFF00 that cannot fit.
  const Bytes badTagWords =
      B("\x02\x00\x00\x00\xFF\xFE\xFF\x01"
        "a\0"
        "\xFF\x00\xFF\x01"
        "b\0");
  const Bytes badTagPairs =
      B("\x02\x00\x00\x00\xFF\xFE\xFF\x03"
        "a\0=\0b\0"
        "\xFF\x00\xFF\x03"
        "c\0=\0d\0");
  // The counts are 2147483647, -2, half a count and 268435456. In the last row a length byte of FF
  // is followed by a two-byte length, FF 00 or 255 letters, with one letter present. There is no
  // row with a huge count for the replacement list, since such a file is taken for an old text
  // list.
  const Case cases[] = {
      {"user: huge count", kUser,
       B("\xFF\xFF\xFF\x7F\xFF\xFE\xFF\x01"
         "a\0")},
      {"user: negative count", kUser,
       B("\xFE\xFF\xFF\xFF\xFF\xFE\xFF\x01"
         "a\0")},
      {"user: short of the count", kUser, B("\x01\x00")},
      {"user: cut inside a text", kUser, cutWords},
      {"user: bad tag", kUser, badTagWords},
      {"custom: huge count", kCustom,
       B("\x00\x00\x00\x10\xFF\xFE\xFF\x01"
         "a\0")},
      {"custom: cut inside a text", kCustom, cutWords},
      {"custom: bad tag", kCustom, badTagWords},
      {"replacement: cut inside a text", kReplace, cutPairs},
      {"replacement: bad tag", kReplace, badTagPairs},
      {"replacement: text longer than the file", kReplace,
       B("\x01\x00\x00\x00\xFF\xFE\xFF\xFF\xFF\x00"
         "a\0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lists f;
    spelltest::WriteBytes(f.UserFile("list.dic"), c.file);
    test::LogCapture log;
    if (c.kind == kReplace) {
      CSpellDictionaryReplace replace;
      f.Attach(replace, "list.dic");
      replace.LoadDictionary();
      EXPECT_TRUE(replace.IsDamaged());
      // Reading is all or nothing: in the bad-tag row the first pair, a=b, is intact but not kept
      // either.
      EXPECT_TRUE(replace.Pairs().empty());
      replace.AddPair(CSpellWordPair(L"teh", L"the"));
      EXPECT_EQ(replace.GetReplacement(L"teh"), L"the");
      replace.SetFromText(L"x=y\n");
      EXPECT_EQ(replace.GetReplacement(L"x"), L"y");
      // Added after SetFromText, so there is an unsaved change when the list is destroyed.
      replace.AddPair(CSpellWordPair(L"p", L"q"));
    } else {
      // Held by the base type, so the checks serve both kinds of list. Attaching and loading come
      // before the move because they need the concrete type. The list ends with this branch,
      // before the file is compared.
      std::unique_ptr<CSpellDictionaryWords> list;
      if (c.kind == kUser) {
        auto user = std::make_unique<CSpellDictionaryUser>();
        f.Attach(*user, "list.dic");
        user->Read();
        list = std::move(user);
      } else {
        auto custom = std::make_unique<CSpellDictionaryCustom>();
        f.Attach(*custom, "list.dic");
        custom->LoadDictionary();
        list = std::move(custom);
      }
      EXPECT_TRUE(list->IsMemoryOnly());
      EXPECT_TRUE(list->Words().empty());
      list->AddWord(L"word");
      EXPECT_TRUE(list->HasWord(L"word"));
      EXPECT_FALSE(list->HasWord(L"other"));
      // The save reports success without writing, since the list is in memory only.
      EXPECT_TRUE(list->Save());
      list->SetWords(L"one\ntwo");
      EXPECT_TRUE(list->HasWord(L"two"));
      list->AddWord(L"three");
    }
    EXPECT_EQ(spelltest::ReadBytes(f.UserFile("list.dic")), c.file);
    // One error for the read and no more for the changes, the save and the list's end that
    // followed.
    EXPECT_EQ(log.CountSeverity(Log::kErr), 1);
    EXPECT_EQ(log.Count(Log::kExc, "CSpellDictionaryReplace::HandleFile", "conversion"), 0);
    EXPECT_TRUE(f.messages.empty());
  }
}

// A language change: the changed list is saved under its old name, then the list is empty and
// forgets that a file was damaged.
TEST(SpellWordLists, ResetSavesThenEmpties) {
  Lists f;
  spelltest::WriteBytes(f.UserFile("damaged.dic"), B("\x09\x00\x00\x00"));
  CSpellDictionaryUser user;
  f.Attach(user, "old.dic");
  user.AddWord(L"colour");
  // Reset saves to the path the list still has. The new path is therefore attached afterwards; the
  // other way round, the old language's words would go into the new language's file.
  user.Reset();
  EXPECT_TRUE(user.Words().empty());
  EXPECT_FALSE(user.IsChanged());
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("old.dic")), B("\x01\x00\x00\x00\xFF\xFE\xFF\x06"
                                                           "c\0o\0l\0o\0u\0r\0"));
  f.Attach(user, "damaged.dic");
  user.Read();
  EXPECT_TRUE(user.IsMemoryOnly());
  // Without this the list would stay in memory only, and the words of the next language would not
  // be written.
  user.Reset();
  EXPECT_FALSE(user.IsMemoryOnly());
  f.Attach(user, "new.dic");
  user.Read();
  user.AddWord(L"Farbe");
  EXPECT_TRUE(user.Save());
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("new.dic")), B("\x01\x00\x00\x00\xFF\xFE\xFF\x05"
                                                           "F\0a\0r\0b\0e\0"));

  CSpellDictionaryReplace replace;
  f.Attach(replace, "old_r.dic");
  replace.AddPair(CSpellWordPair(L"teh", L"the"));
  spelltest::WriteBytes(f.UserFile("damaged_r.dic"), B("\x01\x00\x00\x00\xFF\xFE\xFF\x09"
                                                       "a\0"));
  // The replacement list follows the same order: Reset while old_r.dic is still attached, and only
  // then the next path.
  replace.Reset();
  EXPECT_TRUE(replace.Pairs().empty());
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("old_r.dic")), B("\x01\x00\x00\x00\xFF\xFE\xFF\x07"
                                                             "t\0e\0h\0=\0t\0h\0e\0"));
  f.Attach(replace, "damaged_r.dic");
  replace.LoadDictionary();
  EXPECT_TRUE(replace.IsDamaged());
  replace.Reset();
  EXPECT_FALSE(replace.IsDamaged());
}

TEST(SpellWordLists, AFolderWhereAListBelongs) {
  Lists f;
  for (const char* name : {"EN_US_User.dic", "EN_US_Custom.dic", "EN_US_Replace.dic"}) {
    std::filesystem::create_directory(f.UserFile(name));
  }
  test::LogCapture log;
  {
    CSpellDictionaryUser user;
    f.Attach(user, "EN_US_User.dic");
    user.Read();
    CSpellDictionaryCustom custom;
    f.Attach(custom, "EN_US_Custom.dic");
    custom.LoadDictionary();
    CSpellDictionaryReplace replace;
    f.Attach(replace, "EN_US_Replace.dic");
    replace.LoadDictionary();
    // Two messages for three failures: the replacement list puts its own into the log. They come
    // in the order in which the lists were read.
    ASSERT_EQ(f.messages.size(), 2u);
    // The messages name the files with "/" only.
    EXPECT_EQ(f.messages[0], L"Could not open/create user dictionary file " +
                                 f.tree.Path("user/EN_US_User.dic") + L".\nReason: Access denied");
    EXPECT_EQ(f.messages[1], L"Could not open/create Custom dictionary file " +
                                 f.tree.Path("user/EN_US_Custom.dic") +
                                 L".\nReason: Access denied");
    EXPECT_EQ(log.Count(Log::kErr, "CSpellDictionaryReplace::HandleFile",
                        "Could not open Replace dictionary file"),
              1);
    EXPECT_EQ(log.Count(Log::kErr, "CSpellDictionaryReplace::HandleFile", "Access denied"), 1);
    // The lists run without their files.
    custom.AddWord(L"word");
    EXPECT_TRUE(custom.HasWord(L"word"));
    replace.AddPair(CSpellWordPair(L"a", L"b"));
    EXPECT_EQ(replace.GetReplacement(L"a"), L"b");
  }
  // Checked after the lists have ended with unsaved changes, so their last save has left the
  // folders alone too.
  for (const char* name : {"EN_US_User.dic", "EN_US_Custom.dic", "EN_US_Replace.dic"}) {
    EXPECT_TRUE(std::filesystem::is_directory(f.UserFile(name)));
  }
}

// Without a reporter of its own the list shows an error message box.
TEST(SpellWordLists, OpenMessageShowsAnErrorBoxByDefault) {
  test::TempTree tree;
  tree.MakeDir("EN_US_User.dic");
  std::vector<std::pair<std::wstring, unsigned>> shown;
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned flags) {
    shown.emplace_back(text, flags);
    return static_cast<int>(fw::kIdOk);
  });
  {
    CSpellDictionaryUser user;
    user.SetPath(tree.Path("EN_US_User.dic"));
    user.Read();
  }
  // Taken away once the list is gone, because the handler refers to the local vector.
  fw::MessageBox::SetHandler(nullptr);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, L"Could not open/create user dictionary file " +
                                tree.Path("EN_US_User.dic") + L".\nReason: Access denied");
  EXPECT_EQ(shown[0].second, static_cast<unsigned>(fw::kMbIconError));
}

TEST(SpellWordLists, UnreadableFileReportsAccessDenied) {
  // Root could read the file in spite of its permissions, and no message would appear.
  if (test::RunningAsRoot()) GTEST_SKIP() << "root ignores file permissions";
  Lists f;
  spelltest::WriteBytes(f.UserFile("u.dic"), kUserFile);
  ::chmod(f.UserFile("u.dic").c_str(), 0);
  CSpellDictionaryUser user;
  f.Attach(user, "u.dic");
  user.Read();
  ::chmod(f.UserFile("u.dic").c_str(), 0600);
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_NE(f.messages[0].find(L"Reason: Access denied"), std::wstring::npos);
  EXPECT_TRUE(user.Words().empty());
}

// A missing file is the normal state of a first start, unlike one that exists but cannot be
// opened. It gives no message and no error in the log.
TEST(SpellWordLists, MissingFilesAreSilent) {
  Lists f;
  test::LogCapture log;
  CSpellDictionaryUser user;
  f.Attach(user, "u.dic");
  user.Read();
  CSpellDictionaryReplace replace;
  f.Attach(replace, "r.dic");
  replace.ImportTextFile();
  EXPECT_TRUE(f.messages.empty());
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
  // Importing a missing old list writes the empty stored list.
  EXPECT_EQ(spelltest::ReadBytes(f.UserFile("r.dic")), B("\x00\x00\x00\x00"));
}

TEST(SpellWordLists, TransientSetsTrimWords) {
  CSpellDictionaryTransient set;
  // An empty set answers true for a word it does not hold. Once it has an entry, only exact
  // matches count, so Word is not found beside word.
  EXPECT_TRUE(set.HasWord(L"any"));
  set.AddWord(L" word\r\n");
  EXPECT_TRUE(set.HasWord(L"word"));
  EXPECT_FALSE(set.HasWord(L"Word"));
  set.RemoveWord(L"\tword ");
  // Removing the last word makes the set count as not loaded.
  EXPECT_FALSE(set.IsLoaded());
}

}  // namespace
}  // namespace spelling_spell_word_lists_test
