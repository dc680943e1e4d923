// The spell options file: first start, stored languages, short and damaged files, paths.
#include "spelling/SpellOptions.h"

#include <gtest/gtest.h>

#include "SpellTestFiles.h"
#include "support/TempTree.h"

namespace spelling_spell_options_test {
namespace {

using spelltest::B;
using spelltest::Bytes;
using spelltest::Cat;

// Six switches set to 1, as a first start writes them.
const Bytes kAllOn =
    B("\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
      "\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00");
// "EN_US" as an archived UTF-16 text.
const Bytes kEnUsText =
    B("\xFF\xFE\xFF\x05"
      "E\0N\0_\0U\0S\0");

// Sets up the options by hand, without a manager. The language passed in plays the part of the one
// already known when the file is read. The same file is reached in two ways: the options use a
// path joined with a backslash, and the tests use the native path in file.
struct OptionsFixture {
  test::TempTree tree;
  CSpellOptions options;
  std::filesystem::path file;

  explicit OptionsFixture(const std::wstring& language) {
    tree.MakeDir("user");
    options.programFolder = tree.Path("program");
    options.userFolder = tree.Path("user");
    options.optionsFilePath = options.userFolder + L"\\" + CSpellOptions::kOptionsFileName;
    options.SetLanguage(language);
    file = tree.Root() / "user" / "SpellCheckOptions.cfg";
  }
  // The switches in the order the file stores them, four bytes each, so a vector here can be
  // compared directly with the bytes on disk.
  std::vector<std::int32_t> Switches() const {
    return {options.GetAutoReplace(),         options.GetIgnoreUppercase(),
            options.GetIgnoreNumbers(),       options.GetIgnoreInternetAddresses(),
            options.GetIgnoredWordsPersist(), options.GetCheckAfterWordCompletion()};
  }
};

// No file exists yet, so the result is kCannotOpen, but the switches are on and the file is
// written all the same. Its 38 bytes are six switches of 4, then a tag and length of 4 and five
// letters of 2.
TEST(SpellOptions, FirstStartWritesTheWholeFile) {
  OptionsFixture f(L"EN_US");
  EXPECT_EQ(f.options.LoadOptions(L""), CSpellOptions::kCannotOpen);
  EXPECT_EQ(f.Switches(), std::vector<std::int32_t>(6, 1));
  const Bytes written = spelltest::ReadBytes(f.file);
  EXPECT_EQ(written.size(), 38u);
  EXPECT_EQ(written, Cat({kAllOn, kEnUsText}));
}

// What a file on disk gives: the result, the switches and the language afterwards, and the
// bytes the file holds once the paths were derived (always the whole file).
TEST(SpellOptions, ReadsStoredFiles) {
  // The six values are 0, 1, 0, 7, 0, 1. The 7 shows that a switch is kept as the number it was
  // and not turned into 1.
  const Bytes mixed =
      B("\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00"
        "\x07\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00");
  struct Case {
    const char* name;
    std::wstring memoryLanguage;
    Bytes file;
    int result;
    std::vector<std::int32_t> switches;
    std::wstring language;
    Bytes rewritten;
  };
  // The row with ten bytes shows how a short file is taken: the first two switches are whole and
  // become 0, the third has just two of its four bytes and keeps its 1, and so do the rest.
  const Case cases[] = {
      // The user-interface language wins over the stored one.
      {"stored language differs",
       L"EN_US",
       Cat({mixed, B("\xFF\xFE\xFF\x05"
                     "D\0E\0_\0D\0E\0")}),
       CSpellOptions::kRead,
       {0, 1, 0, 7, 0, 1},
       L"EN_US",
       Cat({mixed, kEnUsText})},
      {"stored language taken when none is set",
       L"",
       Cat({mixed, B("\xFF\xFE\xFF\x05"
                     "D\0E\0_\0D\0E\0")}),
       CSpellOptions::kRead,
       {0, 1, 0, 7, 0, 1},
       L"DE_DE",
       Cat({mixed, B("\xFF\xFE\xFF\x05"
                     "D\0E\0_\0D\0E\0")})},
      // The 8-bit text form is read as Windows-1252 and written back as UTF-16.
      {"8-bit language",
       L"",
       Cat({mixed, B("\x05"
                     "d\xE9_DE")}),
       CSpellOptions::kRead,
       {0, 1, 0, 7, 0, 1},
       L"d\u00E9_DE",
       Cat({mixed, B("\xFF\xFE\xFF\x05"
                     "d\0\xE9\0_\0D\0E\0")})},
      {"ten bytes",
       L"EN_US",
       B("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"),
       CSpellOptions::kFileError,
       {0, 0, 1, 1, 1, 1},
       L"EN_US",
       Cat({B("\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00"
              "\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"),
            kEnUsText})},
      // Cut inside the language: the switches stay, the empty language becomes en_US.
      {"cut inside the language",
       L"",
       Cat({mixed, B("\xFF\xFE\xFF\x05"
                     "D\0E\0")}),
       CSpellOptions::kFileError,
       {0, 1, 0, 7, 0, 1},
       L"en_US",
       Cat({mixed, B("\xFF\xFE\xFF\x05"
                     "e\0n\0_\0U\0S\0")})},
      {"empty file",
       L"EN_US",
       {},
       CSpellOptions::kFileError,
       {1, 1, 1, 1, 1, 1},
       L"EN_US",
       Cat({kAllOn, kEnUsText})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsFixture f(c.memoryLanguage);
    spelltest::WriteBytes(f.file, c.file);
    EXPECT_EQ(f.options.LoadOptions(L""), c.result);
    EXPECT_EQ(f.Switches(), c.switches);
    EXPECT_EQ(f.options.GetLanguage(), c.language);
    // LoadOptions alone brings the file to this state, even after kFileError: there is no call to
    // SaveOptions in this test.
    EXPECT_EQ(spelltest::ReadBytes(f.file), c.rewritten);
  }
}

TEST(SpellOptions, ExplicitPathIsReadAndWritten) {
  OptionsFixture f(L"EN_US");
  // 24 zero bytes are exactly the six switches with no language text behind them.
  const std::wstring other = f.tree.WriteFile("elsewhere.cfg", std::string(24, '\0'));
  // The language is set, so the file's end (where its text would be) is not read.
  EXPECT_EQ(f.options.LoadOptions(other), CSpellOptions::kRead);
  EXPECT_EQ(f.Switches(), std::vector<std::int32_t>(6, 0));
  f.options.SetIgnoreNumbers(1);
  EXPECT_EQ(f.options.SaveOptions(other), CSpellOptions::kRead);
  const Bytes saved = spelltest::ReadBytes(f.tree.Root() / "elsewhere.cfg");
  ASSERT_EQ(saved.size(), 38u);
  // Offset 8 is the low byte of the third switch, the one for numbers, and offset 12 that of the
  // fourth, which was not touched. The file has grown from 24 to 38 bytes because saving adds the
  // language.
  EXPECT_EQ(saved[8], 1);
  EXPECT_EQ(saved[12], 0);
}

TEST(SpellOptions, PathsFollowTheLanguageAndFolders) {
  struct Case {
    std::wstring language;
    std::wstring dictionary;
    std::wstring stem;
  };
  // An empty language falls back to en_US, spelled in that case, for the dictionary and for the
  // three user lists alike.
  const Case cases[] = {{L"EN_US", L"EN_US.dic", L"EN_US"}, {L"", L"en_US.dic", L"en_US"}};
  for (const Case& c : cases) {
    OptionsFixture f(c.language);
    f.options.UpdatePaths();
    const std::wstring user = f.options.userFolder + L"\\" + c.stem;
    EXPECT_EQ(f.options.GetHunspellDictionaryPath(),
              f.options.programFolder + L"\\dic\\" + c.dictionary);
    EXPECT_EQ(f.options.GetUserDictionaryPath(), user + L"_User.dic");
    EXPECT_EQ(f.options.GetCustomDictionaryPath(), user + L"_Custom.dic");
    EXPECT_EQ(f.options.GetReplaceDictionaryPath(), user + L"_Replace.dic");
    // Nothing was saved or loaded here, so it was UpdatePaths that wrote the options file.
    EXPECT_TRUE(std::filesystem::is_regular_file(f.file));
  }
}

// When the file cannot be opened, the switches in memory stay as they were: the 0 set beforehand
// is not put back to 1. Neither the load nor the save removes the folder.
TEST(SpellOptions, AFolderInPlaceOfTheFileIsNotOpened) {
  OptionsFixture f(L"EN_US");
  std::filesystem::create_directory(f.file);
  f.options.SetAutoReplace(0);
  EXPECT_EQ(f.options.LoadOptions(L""), CSpellOptions::kCannotOpen);
  EXPECT_EQ(f.options.GetAutoReplace(), 0);
  EXPECT_EQ(f.options.SaveOptions(L""), CSpellOptions::kCannotOpen);
  EXPECT_TRUE(std::filesystem::is_directory(f.file));
}

}  // namespace
}  // namespace spelling_spell_options_test
