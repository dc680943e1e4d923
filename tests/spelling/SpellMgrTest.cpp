// The spell manager over Debian's en_US files copied into a temporary program folder: the
// language picked from the locale, the word test's order, start-up failures, a language change,
// the deferred messages, and agreement with the hunspell program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DicFolder.h"
#include "LocaleTexts.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "spelling/SpellChars.h"
#include "spelling/SpellFiles.h"
#include "spelling/SpellMgr.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace spelling_spell_mgr_test {
namespace {

namespace fs = std::filesystem;

// The two message texts below end in the space before the language name, so a test can append a
// name to look for one language. Used alone, such a text counts the messages for whatever language
// they name.
constexpr const char* kInitScope = "CSpellMgr::InitEngine";
constexpr const char* kNotEnabled = "SpellCheck not enabled for language: ";
constexpr const char* kEnabled = "SpellCheck enabled for language: ";

// A user or custom list file holding the one word "Zorblat": count, then an archived text.
std::string OneWordList() {
  // The length 8 is passed because the bytes hold zeros, where a plain literal would end early.
  // They are the count 1 in four little-endian bytes, the tag FF FE FF and the length 7 for
  // "Zorblat".
  std::string bytes("\x01\x00\x00\x00\xFF\xFE\xFF\x07", 8);
  for (const char c : std::string("Zorblat")) {
    // Each letter goes out as its own byte and a zero, which is UTF-16 little-endian for ASCII
    // letters only. The seven letters take 14 bytes, so the whole file has 22. The damaged-list
    // test below relies on these offsets.
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// Reads the file through a list of its own, so the answer comes from the disk and not from what a
// running manager still holds in memory.
std::set<std::wstring> ListFileWords(const std::wstring& path) {
  CSpellDictionaryUser list;
  list.SetPath(path);
  list.Read();
  return list.Words();
}

// Gives each test a fresh folder tree with en_US installed under prog/dic. The shared and user
// folders are named by Init but not made here, so tests can see whether the start-up creates them.
class SpellMgrTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::GetLogger();
    PYR_REQUIRE_EN_US();
    test::CopyEnUs(tree_, "en_US");
  }

  // The folders go in the order program, shared data, user. Swapping two of them would still
  // compile, since they have the same type.
  void Init(CSpellMgr& mgr, const std::wstring& locale = L"en-US") {
    mgr.InitEngine(tree_.Path("prog"), tree_.Path("shared"), tree_.Path("user"), locale);
  }

  // The Hunspell dictionary's own suggestions, for comparison.
  std::vector<std::wstring> HunspellSuggestions(const std::wstring& word) {
    // A separate dictionary object loads the same .dic file, so the manager's switches, word lists
    // and cache have no part in the expected suggestions. It is loaded anew on each call.
    CSpellDictionaryHunspell dictionary;
    dictionary.Initialize(tree_.Path("prog/dic/en_US.dic"));
    std::vector<std::wstring> list;
    dictionary.Suggest(word, list);
    return list;
  }

  // The tree belongs to the fixture and so outlives a manager local to a test body. That matters
  // because changed lists are still written to the user folder when the manager is destroyed.
  test::TempTree tree_;
};

// Case does not matter in the locale, and en-US finds the files named en_US. If the full name is
// not installed, the part before the hyphen is tried: de-DE warns once and then enables de. With
// neither installed there are two warnings and the engine stays not ready. The extra dictionaries
// are only copies of en_US, because the names decide here.
TEST_F(SpellMgrTest, LanguageComesFromTheLocaleWithAFallback) {
  struct Case {
    const char* name;
    const wchar_t* locale;
    std::vector<std::string> extraDictionaries;  // copies of en_US under these names
    const char* enabled;                         // nullptr: the engine stays not ready
    // Languages that must appear in a warning. An empty text matches any such warning, so it adds
    // only to the expected number.
    std::vector<std::string> warned;
  };
  const Case cases[] = {
      {"en-us lower case", L"en-us", {}, "en_US", {}},
      {"EN-US upper case", L"EN-US", {}, "en_US", {}},
      {"en-US", L"en-US", {}, "en_US", {}},
      {"de-DE installed", L"de-DE", {"de-DE", "de"}, "de-DE", {}},
      {"de-DE falls back to de", L"de-DE", {"de"}, "de", {"de-DE"}},
      {"de-DE with neither", L"de-DE", {}, nullptr, {"de-DE", ""}},
      {"no primary language", L"fr", {}, nullptr, {"fr", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempTree tree;
    test::CopyEnUs(tree, "en_US");
    for (const std::string& name : c.extraDictionaries) test::CopyEnUs(tree, name);
    // Capturing starts before InitEngine, which writes the lines counted below.
    const test::LogCapture log;
    CSpellMgr mgr;
    mgr.InitEngine(tree.Path("prog"), tree.Path("shared"), tree.Path("user"), c.locale);

    // The bare prefix matches the warnings for all languages, so this fixes their exact number.
    // For de-DE with neither dictionary that is 2.
    EXPECT_EQ(log.Count(Log::kWrn, kInitScope, kNotEnabled), static_cast<int>(c.warned.size()));
    for (const std::string& language : c.warned) {
      // At least one, not exactly one: the empty entry matches every warning, so for de-DE with
      // neither dictionary it counts 2.
      EXPECT_GE(log.Count(Log::kWrn, kInitScope, kNotEnabled + language), 1) << language;
    }
    if (c.enabled == nullptr) {
      EXPECT_FALSE(mgr.IsReady());
      EXPECT_EQ(log.Count(Log::kInf, kInitScope, kEnabled), 0);
      // The folders are made only for a language that can be checked.
      EXPECT_FALSE(fs::exists(tree.Root() / "user"));
      EXPECT_FALSE(fs::exists(tree.Root() / "shared"));
      std::vector<std::wstring> suggestions;
      bool replaced = false;
      // An engine that is not ready accepts even nonsense, so a missing dictionary does not turn a
      // whole text into misspellings.
      EXPECT_TRUE(mgr.CheckWord(L"xyzzyq", suggestions, true, replaced));
      continue;
    }
    // The log names the dictionary as its files are named, not as the locale was written: en-us is
    // reported as en_US.
    EXPECT_EQ(log.Count(Log::kInf, kInitScope, std::string(kEnabled) + c.enabled), 1);
    EXPECT_TRUE(mgr.IsReady());
    EXPECT_TRUE(mgr.hunspell.IsLoaded());
    // The options hold the name in upper case with its separator kept: en_US becomes EN_US, and
    // de-DE becomes DE-DE. The names of the user's list files are built from this form.
    EXPECT_EQ(mgr.options.GetLanguage(), fw::ToUpper(fw::Utf8ToWide(c.enabled)));
    EXPECT_TRUE(fs::is_regular_file(tree.Root() / "user" / "SpellCheckOptions.cfg"));
    EXPECT_TRUE(fs::is_directory(tree.Root() / "shared"));
    // This is the program folder itself, without the dic folder below it.
    EXPECT_EQ(mgr.DictionaryFolder(), tree.Path("prog"));
  }
}

// Each row shows which step settles a word. The skipping switches accept a word without asking a
// dictionary, a replacement pair rejects even a word Hunspell knows, and the user list accepts a
// word Hunspell does not know, but only in its exact case.
TEST_F(SpellMgrTest, WordTestTable) {
  struct Switches {
    // 1 is on, so a row names just the switch it turns off and the others keep their default.
    int upper = 1;
    int numbers = 1;
    int addresses = 1;
    int autoReplace = 1;
  };
  struct Case {
    const char* name;
    const wchar_t* word;
    Switches switches;
    bool correct;
    std::vector<std::wstring> suggestions;  // when the replacement decides
    bool fromHunspell = false;              // suggestions as the Hunspell dictionary gives them
  };
  const Switches on;
  const Switches upperOff{.upper = 0};
  const Switches numbersOff{.numbers = 0};
  const Switches addressesOff{.addresses = 0};
  const Switches replaceOff{.autoReplace = 0};
  // The order of the rows matters, since one manager runs them all. QWXZV is first accepted
  // because capitals are skipped and is then checked with that switch off. An acceptance given by
  // a switch must therefore not be answered from the cache after the switch has changed. The same
  // goes for a1b and xyzzyq/qqq.
  const Case cases[] = {
      {"empty word", L"", on, true, {}},
      {"capitals", L"NASA", on, true, {}},
      {"unknown capitals skipped", L"QWXZV", on, true, {}},
      {"unknown capitals checked", L"QWXZV", upperOff, false, {}, true},
      {"apostrophe is not a capital", L"QWXZV's", on, false, {}, true},
      {"NASA's goes to Hunspell", L"NASA's", on, true, {}},
      {"digit skipped", L"a1b", on, true, {}},
      {"digit checked", L"a1b", numbersOff, false, {}, true},
      {"slash skipped", L"xyzzyq/qqq", on, true, {}},
      {"colon skipped", L"xyzzyq:qqq", on, true, {}},
      {"slash checked", L"xyzzyq/qqq", addressesOff, false, {}, true},
      {"replacement beats Hunspell", L"color", on, false, {L"colour"}},
      {"replacement takes the capital", L"Color", on, false, {L"Colour"}},
      {"replacement switched off", L"color", replaceOff, true, {}},
      {"user word", L"Zorblat", on, true, {}},
      {"user word in another case", L"zorblat", on, false, {}, true},
      {"surrounding blanks", L"  spelling \r", on, true, {}},
      {"misspelling", L"speling", on, false, {}, true},
  };
  CSpellMgr mgr;
  Init(mgr);
  ASSERT_TRUE(mgr.IsReady());
  // Added after Init, because loading the lists comes with the start-up. The capital Z matters:
  // the row with zorblat expects the user list not to match it.
  mgr.userList.AddWord(L"Zorblat");
  // Hunspell's en_US accepts "color", as the row with the replacement switched off shows. A
  // rejection of it can therefore only come from this pair.
  mgr.replaceList.AddPair(CSpellWordPair(L"color", L"colour"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four switches are set for each row, so nothing is left over from the row before.
    mgr.options.SetIgnoreUppercase(c.switches.upper);
    mgr.options.SetIgnoreNumbers(c.switches.numbers);
    mgr.options.SetIgnoreInternetAddresses(c.switches.addresses);
    mgr.options.SetAutoReplace(c.switches.autoReplace);
    // The manager ignores blanks around a word, as the row with surrounding blanks shows, so the
    // word is trimmed before the comparison dictionary sees it.
    const std::vector<std::wstring> expected =
        c.fromHunspell ? HunspellSuggestions(spell::TrimSpace(c.word)) : c.suggestions;
    // The second round answers from the known-word cache where the first accepted.
    for (int round = 0; round < 2; ++round) {
      // A new list for each round, so suggestions from the first round cannot pass for those of
      // the second.
      std::vector<std::wstring> suggestions;
      bool replaced = false;
      EXPECT_EQ(mgr.CheckWord(c.word, suggestions, true, replaced), c.correct) << round;
      EXPECT_EQ(suggestions, expected) << round;
      // Rows whose suggestions come from Hunspell leave c.suggestions empty, so the flag must be
      // true only where a replacement pair decided. A caller can tell the two kinds of rejection
      // apart by it.
      EXPECT_EQ(replaced, !c.suggestions.empty()) << round;
    }
  }
  // Without the wish for suggestions the list is left alone.
  std::vector<std::wstring> suggestions{L"kept"};
  bool replaced = false;
  EXPECT_FALSE(mgr.CheckWord(L"speling", suggestions, false, replaced));
  EXPECT_EQ(suggestions, std::vector<std::wstring>{L"kept"});
  EXPECT_FALSE(replaced);
}

// The second set of folders is a valid one, with its own en_US, so a second start-up would succeed
// if it were carried out. That the first folders stay shows that the call is ignored, not that it
// failed.
TEST_F(SpellMgrTest, SecondInitEngineChangesNothing) {
  test::CopyEnUs(tree_, "en_US", "prog2");
  CSpellMgr mgr;
  Init(mgr);
  ASSERT_TRUE(mgr.hunspell.IsLoaded());
  // Kept as a copy before the second call, to compare with afterwards.
  const std::wstring hunspellPath = mgr.hunspell.Path();
  mgr.InitEngine(tree_.Path("prog2"), tree_.Path("shared2"), tree_.Path("user2"), L"en-US");
  EXPECT_EQ(mgr.DictionaryFolder(), tree_.Path("prog"));
  EXPECT_EQ(mgr.SharedDataFolder(), tree_.Path("shared"));
  EXPECT_EQ(mgr.UserFolder(), tree_.Path("user"));
  EXPECT_EQ(mgr.hunspell.Path(), hunspellPath);
  EXPECT_EQ(mgr.options.GetOptionsFilePath(),
            FileUtil::Combine(tree_.Path("user"), L"SpellCheckOptions.cfg"));
  // The ignored call must not leave folders behind either.
  EXPECT_FALSE(fs::exists(tree_.Root() / "user2"));
  EXPECT_FALSE(fs::exists(tree_.Root() / "shared2"));
  EXPECT_TRUE(mgr.IsReady());
}

// The language is installed, but its Hunspell files cannot be loaded: the start-up logs, no
// exception leaves InitEngine, and a custom list alone keeps the engine ready.
TEST_F(SpellMgrTest, HunspellFailureAtStartUp) {
  struct Case {
    const char* name;
    bool unreadable;  // else the .dic is a link to nothing
    bool customList;
  };
  const Case cases[] = {
      {"dangling dic link", false, false},
      {"dangling dic link, custom list", false, true},
      {"unreadable dic", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root reads a file whatever its permissions, so the failure this row needs would not happen.
    if (c.unreadable && test::RunningAsRoot()) continue;
    // Each row damages its dictionary, so it gets a tree of its own.
    test::TempTree tree;
    test::CopyEnUs(tree, "en_US");
    const fs::path dic = tree.Root() / "prog" / "dic" / "en_US.dic";
    if (c.unreadable) {
      // The name is still listed in the folder, so the language counts as installed and the
      // failure comes only when the file is opened.
      fs::permissions(dic, fs::perms::none);
    } else {
      // The real file has to go first, since a link cannot be created under a name that is taken.
      // The .aff file stays, so just the .dic fails.
      fs::remove(dic);
      fs::create_symlink(tree.Root() / "gone" / "en_US.dic", dic);
    }
    // Placed with the program's dictionaries, not in the user folder: a default custom list is
    // copied to the user folder when the user has none. The name carries the upper-case language
    // that the options hold.
    if (c.customList) tree.WriteFile("prog/dic/EN_US_Custom.dic", OneWordList());
    const test::LogCapture log;
    CSpellMgr mgr;
    EXPECT_NO_THROW(
        mgr.InitEngine(tree.Path("prog"), tree.Path("shared"), tree.Path("user"), L"en-US"));
    // Exactly one entry: the failure is logged and the load is not tried again during the
    // start-up.
    EXPECT_EQ(log.Count(Log::kExc, "CSpellDictionaryHunspell::Initialize",
                        "FAILURE loading Hunspell dictionary"),
              1);
    EXPECT_FALSE(mgr.hunspell.IsLoaded());
    EXPECT_EQ(mgr.IsReady(), c.customList);
    std::vector<std::wstring> suggestions;
    bool replaced = false;
    // True in each row, for two different reasons: without the custom list the engine is not ready
    // and accepts everything, and with it Zorblat is a listed word.
    EXPECT_TRUE(mgr.CheckWord(L"Zorblat", suggestions, true, replaced));
    // Not ready: everything passes; a custom list alone: words outside it are wrong.
    EXPECT_EQ(mgr.CheckWord(L"spelling", suggestions, true, replaced), !c.customList);
    // The rejected word gets no suggestions either, since the Hunspell dictionary that supplies
    // them is not loaded.
    EXPECT_TRUE(suggestions.empty());
  }
}

// A language change takes three calls in this order: set the language, derive the paths from it,
// then load. EN_GB is a copy of en_US here, so the file names and the user words are what tell the
// two languages apart.
TEST_F(SpellMgrTest, LanguageChangeKeepsEachLanguageInItsOwnFiles) {
  test::CopyEnUs(tree_, "en_GB");
  {
    CSpellMgr mgr;
    Init(mgr);
    mgr.userList.AddWord(L"Zorblat");
    mgr.options.SetLanguage(L"EN_GB");
    mgr.options.UpdatePaths();
    mgr.LoadDictionaries();

    // Read while the manager is still alive, so it is the language change that saved the old list
    // and not the manager's end.
    EXPECT_EQ(ListFileWords(tree_.Path("user/EN_US_User.dic")), std::set<std::wstring>{L"Zorblat"});
    EXPECT_TRUE(mgr.userList.Words().empty());
    EXPECT_EQ(FileUtil::GetFileName(mgr.userList.Path()), L"EN_GB_User.dic");
    // The path has the upper-case name although the file on disk is en_GB.dic. The load still
    // succeeds, because the lookup ignores case.
    EXPECT_EQ(FileUtil::GetFileName(mgr.hunspell.Path()), L"EN_GB.dic");
    EXPECT_TRUE(mgr.hunspell.IsLoaded());
    std::vector<std::wstring> suggestions;
    bool replaced = false;
    // Zorblat went to the en_US list only, and Hunspell does not know it, so it is wrong after the
    // change.
    EXPECT_FALSE(mgr.CheckWord(L"Zorblat", suggestions, false, replaced));
    // Not saved by a call here. The word reaches EN_GB_User.dic when the manager is destroyed at
    // the end of this block.
    mgr.userList.AddWord(L"Quibblex");
  }
  EXPECT_EQ(ListFileWords(tree_.Path("user/EN_GB_User.dic")), std::set<std::wstring>{L"Quibblex"});
  EXPECT_EQ(ListFileWords(tree_.Path("user/EN_US_User.dic")), std::set<std::wstring>{L"Zorblat"});
}

// Damaged list files survive a whole start, edits and exit byte for byte, and the engine still
// answers from Hunspell and the edits made in memory. A replacement list whose count cannot fit
// or whose first tag is missing reads as an old text list, so its damage comes later in the file.
TEST_F(SpellMgrTest, DamagedListsAreLeftAsTheyAreThroughAWholeRun) {
  struct Case {
    const char* what;
    std::string words;  // the user and custom lists
    std::string pairs;  // the replacement list
  };
  // The text "t=u" in stored form: tag, length 3 and three UTF-16 letters, 10 bytes in all. The
  // length is given because of the zeros inside.
  const std::string pair("\xFF\xFE\xFF\x03t\0=\0u\0", 10);
  // 12 bytes are the count, the tag, the length 7 and just two of the seven letters.
  const std::string cut = OneWordList().substr(0, 12);
  std::string badTag = OneWordList();
  // Index 5 is the middle byte of the tag FF FE FF. With 01 there, the bytes FF 01 FF read as an
  // 8-bit text of length 0xFF01, or 65281, far beyond the 22 bytes of the file.
  badTag[5] = '\x01';
  // In the first row the word lists claim 2147483647 entries, while the replacement list claims
  // two pairs and holds one. In the last row the first pair is whole and the second has the broken
  // tag, so the file is still recognised as the stored form.
  const std::vector<Case> cases = {
      {"huge count", std::string("\xFF\xFF\xFF\x7F\xFF\xFE\xFF\x01\x41\x00", 10),
       std::string("\x02\x00\x00\x00", 4) + pair},
      {"cut inside a text", cut, std::string("\x01\x00\x00\x00", 4) + pair.substr(0, 8)},
      {"bad tag", badTag, std::string("\x02\x00\x00\x00", 4) + pair + "\xFF\x01\xFF\x01x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring user = tree_.WriteFile("user/EN_US_User.dic", c.words);
    const std::wstring custom = tree_.WriteFile("user/EN_US_Custom.dic", c.words);
    const std::wstring replace = tree_.WriteFile("user/EN_US_Replace.dic", c.pairs);
    {
      // The manager lives in a block of its own because changed lists are written when they are
      // destroyed. Comparing the files before that would miss the last chance to overwrite them.
      CSpellMgr mgr;
      Init(mgr);
      ASSERT_TRUE(mgr.IsReady());
      // One edit for each list, so that each has something it would normally save.
      mgr.userList.AddWord(L"Quibblex");
      mgr.customList.AddWord(L"Frobnitz");
      mgr.replaceList.AddPair(CSpellWordPair(L"teh", L"the"));
      std::vector<std::wstring> suggestions;
      bool replaced = false;
      EXPECT_TRUE(mgr.CheckWord(L"house", suggestions, false, replaced));
      EXPECT_TRUE(mgr.CheckWord(L"Quibblex", suggestions, false, replaced));
      EXPECT_TRUE(mgr.CheckWord(L"Frobnitz", suggestions, false, replaced));
      EXPECT_FALSE(mgr.CheckWord(L"teh", suggestions, false, replaced));
      EXPECT_TRUE(replaced);
      // Zorblat stands only in the damaged file, whole or in part, and must not have been taken
      // from it.
      EXPECT_FALSE(mgr.CheckWord(L"Zorblat", suggestions, false, replaced));
    }
    for (const auto& [path, bytes] :
         {std::pair{user, c.words}, std::pair{custom, c.words}, std::pair{replace, c.pairs}}) {
      std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
      // The extra parentheses around the first argument keep the line from being read as the
      // declaration of a function.
      const std::string kept((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      EXPECT_EQ(kept, bytes) << fw::WideToUtf8(path);
    }
  }
}

TEST_F(SpellMgrTest, MessagesDuringStartUpWaitForTheUserInterface) {
  struct Shown {
    std::wstring text;
    unsigned flags;
  };
  std::vector<Shown> shown;
  // The handler records the box instead of showing it and answers OK, so the test runs without a
  // user.
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned flags) {
    shown.push_back({text, flags});
    return static_cast<int>(fw::kIdOk);
  });
  // A folder where the user list belongs cannot be opened.
  tree_.MakeDir("user/EN_US_User.dic");
  CSpellMgr mgr;
  Init(mgr);
  // The user list could not be opened, but Hunspell is loaded, and that is enough.
  EXPECT_TRUE(mgr.IsReady());
  EXPECT_TRUE(shown.empty());
  mgr.ShowDeferredMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(L"Could not open/create user dictionary file"), std::wstring::npos);
  EXPECT_EQ(shown[0].flags, static_cast<unsigned>(fw::kMbIconError));
  // Showing the messages also empties the queue, so a second call adds nothing.
  mgr.ShowDeferredMessages();
  EXPECT_EQ(shown.size(), 1u);
  // After start-up the lists report straight to the user again.
  mgr.userList.Read();
  EXPECT_EQ(shown.size(), 2u);
  // The handler refers to the local vector shown, which ends with this test.
  fw::MessageBox::SetHandler({});
}

TEST_F(SpellMgrTest, InstalledDictionaries) {
  // A dictionary counts when a .dic and an .aff file share a name, whatever the case: EN_GB.DIC
  // goes with en_GB.aff. The others drop out: hidden files, a .dic that is a folder, a .dic
  // without its .aff, and an .aff without its .dic.
  for (const char* name : {"EN_GB.DIC", "en_GB.aff", ".hidden.dic", ".hidden.aff", "folder.aff",
                           "EN_US_User.dic", "lonely.dic", "readme.txt", "zz.dic.aff"}) {
    tree_.WriteFile(std::string("prog/dic/") + name, "x");
  }
  tree_.MakeDir("prog/dic/folder.dic");
  std::vector<std::wstring> list;
  // 0 is the result of success and not a number of dictionaries, since two are found here.
  EXPECT_EQ(EnumerateSpellDictionaries(tree_.Path("prog"), list), 0);
  std::vector<std::wstring> names;
  for (const std::wstring& path : list) {
    EXPECT_TRUE(fs::is_regular_file(spell::FileSystemPath(path))) << fw::WideToUtf8(path);
    names.push_back(FileUtil::GetFileName(path));
  }
  // The names keep the case they have on disk, and their order is part of what is expected.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"EN_GB.DIC", L"en_US.dic"}));

  struct Empty {
    const char* name;
    std::wstring folder;
  };
  const Empty empties[] = {{"empty folder text", L""}, {"no dic folder", tree_.Path("none")}};
  for (const Empty& e : empties) {
    std::vector<std::wstring> none;
    // Finding nothing is no error: the result is 0 here too, so a caller has to look at the list.
    EXPECT_EQ(EnumerateSpellDictionaries(e.folder, none), 0) << e.name;
    EXPECT_TRUE(none.empty()) << e.name;
  }

  CSpellMgr mgr;
  EXPECT_FALSE(mgr.IsLanguageAvailable(L"en_US"));  // no dictionary folder yet
  Init(mgr);
  struct Language {
    const wchar_t* language;
    bool available;
  };
  // The name is matched without its extension and without regard to case, so en_gb finds
  // EN_GB.DIC. Those files hold just an "x": availability goes by the files being there, not by
  // whether they can be loaded.
  const Language languages[] = {{L"en_US", true},    {L"EN_us", true},      {L"en_gb", true},
                                {L"", false},        {L"lonely", false},    {L"folder", false},
                                {L".hidden", false}, {L"EN_US_User", false}};
  for (const Language& l : languages) {
    EXPECT_EQ(mgr.IsLanguageAvailable(l.language), l.available) << fw::WideToUtf8(l.language);
  }
}

// Characters are cut from both ends up to the first letter or digit, and what lies between stays:
// "--x--y--" gives "x--y", and "don't" keeps its apostrophe. Letters beyond ASCII count as
// letters, and a text without letters or digits becomes empty.
TEST(SpellTrimTest, TrimToAlphanumericTable) {
  struct Case {
    const wchar_t* text;
    const wchar_t* trimmed;
  };
  const Case cases[] = {
      {L"", L""},
      {L"...", L""},
      {L"\"Hello,\"", L"Hello"},
      {L"(don't)", L"don't"},
      {L"\u00ABcaf\u00E9\u00BB", L"caf\u00E9"},
      {L"--x--y--", L"x--y"},
      {L"7", L"7"},
      {L"\u00A0\u3000", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimToAlphanumeric(c.text), c.trimmed) << testing::PrintToString(c.text);
  }
}

// Correct words, misspellings, capitals and apostrophes, one per line for the hunspell program.
const char* const kFixtureWords[] = {
    "the",
    "quick",
    "brown",
    "fox",
    "jumps",
    "over",
    "lazy",
    "dog",
    "house",
    "window",
    "garden",
    "kitchen",
    "table",
    "chair",
    "computer",
    "keyboard",
    "language",
    "dictionary",
    "spelling",
    "grammar",
    "receive",
    "believe",
    "separate",
    "necessary",
    "accommodate",
    "occurrence",
    "definitely",
    "government",
    "environment",
    "restaurant",
    "beginning",
    "business",
    "calendar",
    "cemetery",
    "conscience",
    "embarrass",
    "existence",
    "foreign",
    "harass",
    "immediately",
    "independent",
    "knowledge",
    "library",
    "maintenance",
    "millennium",
    "noticeable",
    "occasionally",
    "parliament",
    "possession",
    "privilege",
    "recommend",
    "rhythm",
    "schedule",
    "sergeant",
    "successful",
    "surprise",
    "tomorrow",
    "truly",
    "unfortunately",
    "weird",
    "yacht",
    "acquire",
    "apparent",
    "argument",
    "committee",
    "conscious",
    "discipline",
    "exhilarate",
    "fluorescent",
    "gauge",
    "recieve",
    "beleive",
    "seperate",
    "neccessary",
    "accomodate",
    "occurence",
    "definately",
    "goverment",
    "enviroment",
    "restaraunt",
    "begining",
    "buisness",
    "calender",
    "cemetary",
    "concience",
    "embarass",
    "existance",
    "foriegn",
    "harrass",
    "immediatly",
    "independant",
    "knowlege",
    "libary",
    "maintainance",
    "millenium",
    "noticable",
    "occasionaly",
    "parliment",
    "posession",
    "priviledge",
    "reccomend",
    "rythm",
    "schedual",
    "sargent",
    "succesful",
    "suprise",
    "tommorow",
    "truely",
    "unfortunatly",
    "wierd",
    "yaht",
    "aquire",
    "apparant",
    "arguement",
    "commitee",
    "concious",
    "disipline",
    "exilerate",
    "florescent",
    "guage",
    "teh",
    "adn",
    "thier",
    "wich",
    "becuase",
    "freind",
    "untill",
    "alot",
    "London",
    "Paris",
    "Monday",
    "January",
    "English",
    "America",
    "Shakespeare",
    "Einstein",
    "Mississippi",
    "Christmas",
    "london",
    "paris",
    "monday",
    "january",
    "english",
    "america",
    "shakespeare",
    "House",
    "Window",
    "Garden",
    "Kitchen",
    "Recieve",
    "Seperate",
    "Teh",
    "Thier",
    "HOUSE",
    "WINDOW",
    "RECIEVE",
    "SEPERATE",
    "NASA",
    "UNESCO",
    "don't",
    "can't",
    "won't",
    "isn't",
    "it's",
    "we're",
    "they've",
    "you'll",
    "I'm",
    "she'd",
    "dont",
    "cant",
    "wont",
    "isnt",
    "o'clock",
    "rock'n'roll",
    "John's",
    "James's",
    "children's",
    "women's",
    "dog's",
    "cat's",
    "doesn't",
    "shouldn't",
    "wouldn't've",
    "does'nt",
    "should'nt",
    "hav'nt",
    "recieve's",
    "caf\xC3\xA9",
    "na\xC3\xAFve",
    "r\xC3\xA9sum\xC3\xA9",
    "fianc\xC3\xA9",
    "cr\xC3\xA8me",
    "xyzzyq",
    "qwertyuiop",
    "asdfgh",
    "zzzz",
    "colour",
    "favourite",
    "theatre",
};

// The defaults stand for an accepted word, so the parser fills in something only for "&" and "#"
// lines.
struct HunspellAnswer {
  bool correct = true;
  std::vector<std::string> suggestions;
};

// Parses the pipe interface's answers: "&" with suggestions, "#" without, anything else correct.
std::vector<HunspellAnswer> ParsePipeAnswers(const std::string& out) {
  std::vector<HunspellAnswer> answers;
  std::istringstream in(out);
  std::string line;
  std::getline(in, line);  // the version line
  for (; std::getline(in, line);) {
    // The program ends its answers to each input line with an empty line. Dropping these leaves
    // one answer per word, as long as each input line holds one word.
    if (line.empty()) continue;
    HunspellAnswer answer;
    if (line[0] == '&') {
      answer.correct = false;
      // A line looks like "& teh 2 1: the, tea". The suggestions start two characters after the
      // colon, here at "the".
      const std::size_t colon = line.find(": ");
      std::string rest = line.substr(colon + 2);
      for (std::size_t start = 0;;) {
        const std::size_t comma = rest.find(", ", start);
        // For the last suggestion comma is npos, and substr cuts the oversized length at the end
        // of the text, so this one line serves both cases.
        answer.suggestions.push_back(rest.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 2;
      }
    } else if (line[0] == '#') {
      answer.correct = false;
    }
    answers.push_back(answer);
  }
  return answers;
}

TEST_F(SpellMgrTest, AgreesWithTheHunspellProgram) {
  // The macro also provides the variable hunspell that the two RunTool calls use.
  PYR_REQUIRE_TOOL(hunspell, "hunspell");
  std::string input;
  // In the pipe mode some characters at the start of a line are commands. A leading "^" makes the
  // program check the rest as text.
  for (const char* word : kFixtureWords) input += std::string("^") + word + "\n";
  const std::wstring inputPath = tree_.WriteFile("words.txt", input);
  const std::string dicBase = fw::WideToUtf8(tree_.Path("prog/dic/en_US"));
  const std::string inputFile = fw::WideToUtf8(inputPath);

  // -l prints only the misspelled words and -d takes the dictionary path without an extension. A
  // word of the fixture that is missing from this output was accepted.
  const test::ToolResult listed =
      test::RunTool({hunspell, "-i", "UTF-8", "-d", dicBase, "-l", inputFile});
  ASSERT_EQ(listed.status, 0);
  std::set<std::string> rejected;
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);) rejected.insert(line);
  const test::ToolResult piped =
      test::RunTool({hunspell, "-i", "UTF-8", "-d", dicBase, "-a", inputFile});
  ASSERT_EQ(piped.status, 0);
  const std::vector<HunspellAnswer> answers = ParsePipeAnswers(piped.out);
  // Answers are matched to words by position, so a single extra or missing answer would shift the
  // rest. The test stops here, since the loop below indexes answers without a check.
  ASSERT_EQ(answers.size(), std::size(kFixtureWords));

  CSpellMgr mgr;
  Init(mgr);
  ASSERT_TRUE(mgr.IsReady());
  // Only the Hunspell dictionary decides.
  mgr.options.SetIgnoreUppercase(0);
  mgr.options.SetIgnoreNumbers(0);
  mgr.options.SetIgnoreInternetAddresses(0);
  std::size_t misspelled = 0;
  for (std::size_t i = 0; i < std::size(kFixtureWords); ++i) {
    const std::string word = kFixtureWords[i];
    SCOPED_TRACE(word);
    const bool correct = rejected.count(word) == 0;
    // Checked before the manager's own answer, so a failure that lies in the program's output can
    // be told from one in the engine.
    EXPECT_EQ(answers[i].correct, correct) << "the two hunspell modes disagree";
    std::vector<std::wstring> suggestions;
    bool replaced = false;
    EXPECT_EQ(mgr.CheckWord(fw::Utf8ToWide(word), suggestions, true, replaced), correct);
    std::vector<std::string> ours;
    for (const std::wstring& s : suggestions) ours.push_back(fw::WideToUtf8(s));
    // The order of the suggestions counts as well, and an accepted word must come with none.
    EXPECT_EQ(ours, answers[i].suggestions);
    if (!correct) ++misspelled;
  }
  // The fixture holds both kinds of word.
  EXPECT_GT(misspelled, 50u);
  EXPECT_LT(misspelled, std::size(kFixtureWords) - 50u);
}

}  // namespace
}  // namespace spelling_spell_mgr_test
