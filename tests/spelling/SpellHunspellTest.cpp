// The Hunspell dictionary: its files found without letter case, words in the dictionary's own
// encoding, and failures that leave no engine behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DicFolder.h"
#include "foundation/Log.h"
#include "fw/core/Exception.h"
#include "spelling/SpellDictionary.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace spelling_spell_hunspell_test {
namespace {

// A small dictionary in ISO 8859-1: the words reach the engine in that encoding.
constexpr char kLatin1Aff[] = "SET ISO8859-1\nTRY aeiouc\xE9\xEFnrtlsf\n";
// The first line gives the number of words. The bytes E9 and EF are e-acute and i-diaeresis in ISO
// 8859-1, one byte each; in UTF-8 they would take two.
constexpr char kLatin1Dic[] = "3\ncaf\xE9\nna\xEFve\nfromage\n";

TEST(SpellHunspellTest, WordsTravelInTheDictionaryEncoding) {
  test::TempTree tree;
  tree.WriteFile("dic/fr.aff", kLatin1Aff);
  const std::wstring path = tree.WriteFile("dic/fr.dic", kLatin1Dic);
  CSpellDictionaryHunspell dictionary;
  dictionary.Initialize(path);
  ASSERT_TRUE(dictionary.IsLoaded());

  struct Case {
    const wchar_t* word;
    bool known;
  };
  const Case cases[] = {
      {L"caf\u00E9", true},
      {L"na\u00EFve", true},
      {L"fromage", true},
      {L"cafe", false},
      {L"caf\u00E9\u20AC", false},  // the euro sign has no place in ISO
                                    // 8859-1
      {L"\u4E2D", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dictionary.HasWord(c.word), c.known) << testing::PrintToString(c.word);
  }

  // The list starts with an entry in it, because Suggest must replace the caller's list and not
  // append to it. The second call below shows the same for a word that the encoding cannot
  // express: the list comes back empty.
  std::vector<std::wstring> suggestions{L"stale"};
  dictionary.Suggest(L"cafe", suggestions);
  EXPECT_EQ(suggestions, std::vector<std::wstring>{L"caf\u00E9"});
  dictionary.Suggest(L"\u20AC", suggestions);
  EXPECT_TRUE(suggestions.empty());
}

// Without a SET line Hunspell reads the files as ISO 8859-1, and so must the words be.
TEST(SpellHunspellTest, NoEncodingLineMeansLatin1) {
  // These files hold the byte E9 with no SET line to explain it. A word passed on as UTF-8 would
  // not match it, and the first lookup would fail.
  test::TempTree tree;
  tree.WriteFile("dic/xx.aff", "TRY aeiouc\xE9\n");
  const std::wstring path = tree.WriteFile("dic/xx.dic", "1\ncaf\xE9\n");
  CSpellDictionaryHunspell dictionary;
  dictionary.Initialize(path);
  ASSERT_TRUE(dictionary.IsLoaded());
  EXPECT_TRUE(dictionary.HasWord(L"caf\u00E9"));
  EXPECT_FALSE(dictionary.HasWord(L"cafe"));
}

TEST(SpellHunspellTest, FilesAreFoundWithoutLetterCase) {
  PYR_REQUIRE_EN_US();
  test::TempTree tree;
  test::CopyEnUs(tree, "en_US");
  CSpellDictionaryHunspell dictionary;
  // The files on disk are called en_US, so the .dic and the .aff that goes with it both have to be
  // found under a name in other letter case.
  dictionary.Initialize(tree.Path("prog/dic/EN_US.dic"));
  ASSERT_TRUE(dictionary.IsLoaded());
  EXPECT_TRUE(dictionary.HasWord(L"spelling"));
  EXPECT_FALSE(dictionary.HasWord(L"speling"));
  std::vector<std::wstring> suggestions;
  dictionary.Suggest(L"speling", suggestions);
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), L"spelling"), suggestions.end());
}

// Hunspell alone would print a note and load an empty dictionary that accepts nothing.
TEST(SpellHunspellTest, MissingOrUnusableFilesThrowAndLeaveNoEngine) {
  // Each case spoils one file of the pair in its own way. A case with needsNonRoot relies on file
  // permissions to make the load fail.
  struct Case {
    const char* name;
    void (*prepare)(const test::TempTree& tree);
    bool needsNonRoot;
  };
  const Case cases[] = {
      {"no dic file", [](const test::TempTree& t) { t.WriteFile("dic/xx.aff", kLatin1Aff); },
       false},
      {"no aff file", [](const test::TempTree& t) { t.WriteFile("dic/xx.dic", kLatin1Dic); },
       false},
      {"dic is a folder",
       [](const test::TempTree& t) {
         t.WriteFile("dic/xx.aff", kLatin1Aff);
         t.MakeDir("dic/xx.dic");
       },
       false},
      {"dic is a dangling link",
       [](const test::TempTree& t) {
         t.WriteFile("dic/xx.aff", kLatin1Aff);
         // The folder has an entry of the right name, so finding the name is not enough: the file
         // behind the link does not exist.
         std::filesystem::create_symlink(t.Root() / "gone.dic", t.Root() / "dic/xx.dic");
       },
       false},
      {"aff not readable",
       [](const test::TempTree& t) {
         t.WriteFile("dic/xx.dic", kLatin1Dic);
         t.WriteFile("dic/xx.aff", kLatin1Aff);
         std::filesystem::permissions(t.Root() / "dic/xx.aff", std::filesystem::perms::none);
       },
       true},
  };
  Log::GetLogger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root may read a file whatever its permission bits say, so this load would succeed and the
    // expected exception would not come.
    if (c.needsNonRoot && test::RunningAsRoot()) continue;
    test::TempTree tree;
    // A working dictionary first: a failed load must not leave it in place.
    tree.WriteFile("ok/fr.aff", kLatin1Aff);
    const std::wstring okPath = tree.WriteFile("ok/fr.dic", kLatin1Dic);
    c.prepare(tree);
    CSpellDictionaryHunspell dictionary;
    dictionary.Initialize(okPath);
    ASSERT_TRUE(dictionary.IsLoaded());
    // The capture starts after the good load and just before the failing one, so the single entry
    // counted below belongs to the failure.
    const test::LogCapture log;
    EXPECT_THROW(dictionary.Initialize(tree.Path("dic/xx.dic")), fw::Exception);
    EXPECT_FALSE(dictionary.IsLoaded());
    // Without an engine each word counts as known, so a dictionary that failed to load does not
    // mark the whole text as misspelt.
    EXPECT_TRUE(dictionary.HasWord(L"anything"));
    EXPECT_EQ(log.Count(Log::kExc, "CSpellDictionaryHunspell::Initialize",
                        "FAILURE loading Hunspell dictionary"),
              1);
  }
}

// An empty path is no failure: nothing is thrown, and both the engine and its path stay as they
// were, unlike a path that cannot be loaded, which drops the engine.
TEST(SpellHunspellTest, EmptyPathKeepsTheLoadedEngine) {
  test::TempTree tree;
  tree.WriteFile("dic/fr.aff", kLatin1Aff);
  const std::wstring path = tree.WriteFile("dic/fr.dic", kLatin1Dic);
  CSpellDictionaryHunspell dictionary;
  dictionary.Initialize(path);
  dictionary.Initialize(L"");
  EXPECT_TRUE(dictionary.IsLoaded());
  EXPECT_EQ(dictionary.Path(), path);
  // A dictionary without an engine would answer true here, so this false shows that the French
  // word list is still being asked.
  EXPECT_FALSE(dictionary.HasWord(L"cafe"));
}

}  // namespace
}  // namespace spelling_spell_hunspell_test
