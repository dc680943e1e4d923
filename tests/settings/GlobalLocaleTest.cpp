// Tests of the locale part of the globals: choosing the user-interface locale, loading its
// resource library with the English fallback, the installed locales, localised-text lookups,
// unit words, spinner images, and the generator that builds the resource libraries.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Folders.h"
#include "fw/core/IniFile.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/RunProgram.h"
#include "support/TempTree.h"

namespace settings_global_locale_test {
namespace {

namespace fs = std::filesystem;

// Scope under which the load records are counted; it must match the scope the program logs with,
// or counts expected to be 0 would pass for the wrong reason.
constexpr char kLoadScope[] = "kGlobals::LoadResourceLibrary";
constexpr char kLocalesScope[] = "kGlobals::LoadInstalledLocales";

// The build tree is the program folder of the test programs (they live in <build>/bin).
fs::path BuildFolder() { return fw::Folders::ExecutableFolder().parent_path(); }
// The real library, not a mock: tests copy it, cut it or read it, so it has to be built before
// they run.
fs::path BuiltEnglishLibrary() { return BuildFolder() / "Locale" / "en-US" / "Lexivar_en-US.so"; }

// Binary mode keeps CR, LF and NUL bytes as they are, which the library cuts and the
// before-and-after profile comparison rely on. A file that can't be opened gives an empty string,
// not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string Utf8(const std::wstring& text) { return fw::WideToUtf8(text); }

// A program folder, a data folder and a profile inside a temporary tree.
class GlobalLocaleTest : public ::testing::Test {
 protected:
  // The profile path is set before the store is created, so the store starts on this test's
  // profile. No file is written here; a test that needs settings calls WriteIni.
  void SetUp() override {
    fw::Profile::SetPath(iniPath_);
    settings_ = std::make_unique<CKVSettings>();
    globals_.productName = L"Pyrelta";
  }
  // The loaded library, the message handler and the profile path belong to the process, not to the
  // fixture. Left in place, the strings of one test would still answer in the next, and a handler
  // could refer to local variables of a test that has ended.
  void TearDown() override {
    kGlobalLocale::UnloadResourceLibrary();
    fw::MessageBox::SetHandler({});
    fw::Profile::SetPath(L"");
  }

  // Each profile goes to a new file, so that no cached parse of an earlier one can answer.
  void WriteIni(std::string_view content) {
    iniPath_ = tree_.WriteFile("app-" + std::to_string(++profiles_) + ".ini", content);
    fw::Profile::SetPath(iniPath_);
    settings_ = std::make_unique<CKVSettings>();  // a fresh store forgets cached values
  }
  // Reads the profile file itself, not the settings store, so a test can tell a value written to
  // disk from one that is merely cached.
  std::optional<std::wstring> ProfileValue(std::wstring_view section, std::wstring_view key) {
    return fw::IniFile::Find(iniPath_, section, key);
  }

  // A locale folder with a copy of the built English library under the locale's name and a
  // localised-text file with the content.
  void InstallLocale(const std::string& name, bool library = true,
                     std::optional<std::string_view> texts = "") {
    const std::string folder = "pgm/Locale/" + name;
    tree_.MakeDir(folder);
    if (library) {
      // copy_file throws if the target exists, so a test that installs the same locale again has
      // to remove its folder first.
      fs::copy_file(BuiltEnglishLibrary(), tree_.Root() / folder / ("Lexivar_" + name + ".so"));
    }
    // An empty string still creates an empty text file, while nullopt creates none; a locale
    // counts as installed in the first case but not in the second.
    if (texts) tree_.WriteFile(folder + "/RazString_" + name + ".ini", *texts);
  }
  // Joined with backslashes, because the folder and text file fields of the globals are compared
  // in that form. Log and message texts need ShownLibrary instead.
  std::wstring LocaleFolder(const std::string& name) const {
    return tree_.Path("pgm") + L"\\Locale\\" + fw::Utf8ToWide(name);
  }
  std::wstring LibraryPath(const std::string& name) const {
    return LocaleFolder(name) + L"\\Lexivar_" + fw::Utf8ToWide(name) + L".so";
  }
  // The library's path as the log and the messages name it: "/" only.
  std::string ShownLibrary(const std::string& name) const {
    return Utf8(tree_.Path("pgm/Locale/" + name + "/Lexivar_" + name + ".so"));
  }
  std::wstring TextFilePath(const std::string& name) const {
    return LocaleFolder(name) + L"\\RazString_" + fw::Utf8ToWide(name) + L".ini";
  }

  // Must stay the first member: the initialisers of program_, config_ and iniPath_ use it, and
  // members are initialised in order of declaration. It is also destroyed last, after the
  // variables that point into it.
  test::TempTree tree_;
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", Utf8(tree_.MakeDir("pgm"))};
  test::EnvVar config_{"XDG_CONFIG_HOME", Utf8(tree_.MakeDir("config"))};
  std::wstring iniPath_ = tree_.Path("app.ini");
  // Collects over the whole test. Tests that count records once per round create a capture of
  // their own inside the loop, so that each count starts from zero.
  test::LogCapture log_;
  // Held for its effect on the globals; no test calls it directly. Replacing it is what drops the
  // cached values.
  std::unique_ptr<CKVSettings> settings_;
  int profiles_ = 0;
  kGlobals globals_;
};

// ---- Choosing the locale ----

TEST_F(GlobalLocaleTest, UILocaleNameFromSettingAndUserLocale) {
  struct Case {
    const char* profile;
    const char* userLocale;  // LC_ALL
    std::vector<std::wstring> installed;
    const wchar_t* expected;
  };
  // The table fixes the order of choice. An explicit setting wins and keeps its own spelling, even
  // for a locale that isn't installed (fr-FR). "default" in either letter case, or no setting,
  // takes the user's locale: es_ES matches the full name before the bare language, so {es, ES-es,
  // en-US} gives ES-es as spelled in the list. With no match, or an empty list, the answer is
  // en-US.
  const Case cases[] = {
      {"", "es_ES.UTF-8", {L"en-US", L"es-ES"}, L"es-ES"},
      {"[User]\nLocale=default\n", "es_ES.UTF-8", {L"en-US", L"es-ES"}, L"es-ES"},
      {"[User]\nLocale=DEFAULT\n", "es_ES.UTF-8", {L"en-US"}, L"en-US"},
      {"", "es_ES.UTF-8", {L"en-US", L"es"}, L"es"},
      {"", "es_ES.UTF-8", {L"es", L"ES-es", L"en-US"}, L"ES-es"},
      {"", "es", {L"en-US", L"es", L"es-ES"}, L"es"},
      {"", "C", {L"en-US", L"es-ES"}, L"en-US"},
      {"", "de_DE.UTF-8", {}, L"en-US"},
      {"[User]\nLocale=ES-ES\n", "en_US.UTF-8", {L"en-US", L"es-ES"}, L"ES-ES"},
      {"[User]\nLocale=fr-FR\n", "es_ES.UTF-8", {L"en-US"}, L"fr-FR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " / " + c.userLocale);
    WriteIni(c.profile);
    // LC_ALL overrides LANG and the other LC_ variables, so the result doesn't depend on the
    // machine's own settings.
    test::EnvVar userLocale("LC_ALL", c.userLocale);
    // The list is filled by hand, so these cases need no locale folders on disk.
    globals_.installedLocales = c.installed;
    EXPECT_EQ(globals_.GetUILocaleName(), c.expected);
  }
}

// ---- Loading the resource library ----

TEST_F(GlobalLocaleTest, StoredLocaleWithItsLibraryIsLoaded) {
  WriteIni("[User]\nLocale=de-DE\n");
  InstallLocale("en-US");
  InstallLocale("de-DE");
  // Kept to show that a load without fallback leaves the profile unchanged byte for byte.
  const std::string profileBefore = ReadFile(fw::ToPosixPath(iniPath_));

  // InitLocaleTexts has to come first: it sets uiLocaleName, from which LoadResourceLibrary takes
  // the library to load. Tests that skip it set uiLocaleName by hand.
  globals_.InitLocaleTexts();
  ASSERT_TRUE(globals_.LoadResourceLibrary());

  EXPECT_EQ(globals_.uiLocaleName, L"de-DE");
  EXPECT_EQ(globals_.localeFolder, LocaleFolder("de-DE"));
  EXPECT_EQ(globals_.englishLocaleFolder, LocaleFolder("en-US"));
  EXPECT_NE(globals_.resourceLibrary, nullptr);
  EXPECT_EQ(ReadFile(fw::ToPosixPath(iniPath_)), profileBefore);
  EXPECT_EQ(log_.Count(Log::kInf, kLoadScope, "Resource DLL not found:"), 0);
  EXPECT_EQ(log_.Count(Log::kInf, kLoadScope, "Loaded resource DLL: " + ShownLibrary("de-DE")), 1);
  EXPECT_EQ(log_.Count(Log::kInf, kLoadScope, "App Locale: de-DE"), 1);
}

TEST_F(GlobalLocaleTest, MissingLocaleLibraryFallsBackToEnglish) {
  WriteIni("[User]\nLocale=fr-FR\n");
  InstallLocale("en-US");
  // Proves that no library is loaded yet, so the "Drawing" found at the end must come from the
  // fallback.
  EXPECT_TRUE(fw::StringTable::Load(ids::strings::kDefaultDrawingName).empty());

  globals_.InitLocaleTexts();
  // The missing locale is kept up to this point; the switch to English happens in
  // LoadResourceLibrary.
  EXPECT_EQ(globals_.uiLocaleName, L"fr-FR");
  ASSERT_TRUE(globals_.LoadResourceLibrary());

  EXPECT_EQ(log_.Count(Log::kInf, kLoadScope, "Resource DLL not found:" + ShownLibrary("fr-FR")),
            1);
  EXPECT_EQ(
      log_.Count(Log::kInf, kLoadScope, "English resource will be use:" + ShownLibrary("en-US")),
      1);
  EXPECT_EQ(log_.Count(Log::kInf, kLoadScope, "App Locale: en-US"), 1);
  // The fallback is also stored, so a later read of the setting gives en-US and not the locale
  // that couldn't be loaded.
  EXPECT_EQ(ProfileValue(L"User", L"Locale"), L"en-US");
  EXPECT_EQ(globals_.GetUILocaleName(), L"en-US");  // the store's cache follows the write
  EXPECT_EQ(globals_.uiLocaleName, L"en-US");
  EXPECT_EQ(globals_.localeFolder, LocaleFolder("en-US"));
  EXPECT_EQ(fw::StringTable::Load(ids::strings::kDefaultDrawingName), L"Drawing");
}

// Offsets at which to cut the built library: inside the ELF header, inside the program
// headers, inside each loadable segment with file content, and one byte short of the end.
std::vector<std::pair<std::string, std::uintmax_t>> CutPoints(const fs::path& library) {
  const std::string bytes = ReadFile(library);
  // Each number is the length the file is cut to. ElfW picks the header type of the platform's
  // word size; with the 64-byte header of 64-bit ELF the third cut leaves 63 bytes.
  std::vector<std::pair<std::string, std::uintmax_t>> points = {
      {"empty", 0}, {"in the ELF magic", 3}, {"in the ELF header", sizeof(ElfW(Ehdr)) - 1}};
  // Too short to hold a header, so there is nothing more to work out. The caller's check for six
  // points then fails the test.
  if (bytes.size() < sizeof(ElfW(Ehdr))) return points;
  ElfW(Ehdr) header{};
  std::memcpy(&header, bytes.data(), sizeof header);
  // Half the table plus 3 bytes ends inside an entry, not between two. With the table at 64 and 8
  // entries of 56 bytes the cut is at 64 + 224 + 3 = 291, three bytes into the fifth entry.
  points.emplace_back("in the program headers",
                      header.e_phoff + header.e_phentsize * header.e_phnum / 2 + 3);
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    // Steps by the entry size given in the file. The widening to size_t makes the multiplication
    // run in that type.
    const std::size_t at = header.e_phoff + std::size_t{header.e_phentsize} * i;
    if (at + sizeof segment > bytes.size()) break;
    std::memcpy(&segment, bytes.data() + at, sizeof segment);
    // A segment without file content has no bytes to cut. Requiring more than one byte makes the
    // half at least 1, so the cut falls strictly inside: offset 4096 with 1536 bytes gives 4096 +
    // 768 = 4864.
    if (segment.p_type == PT_LOAD && segment.p_filesz > 1) {
      points.emplace_back("in loadable segment " + std::to_string(i),
                          segment.p_offset + segment.p_filesz / 2);
    }
  }
  // The hardest cut to notice, since the headers and the loadable segments may all still be
  // complete.
  points.emplace_back("one byte short", bytes.size() - 1);
  return points;
}

TEST_F(GlobalLocaleTest, DamagedLocaleLibraryFallsBackToEnglish) {
  InstallLocale("en-US");
  const auto points = CutPoints(BuiltEnglishLibrary());
  // Five points don't depend on the segments: three fixed ones, the program headers and the last
  // byte. A sixth therefore proves that a loadable segment was found.
  ASSERT_GE(points.size(), 6u);  // a header, program headers and at least one segment
  for (const auto& [where, size] : points) {
    SCOPED_TRACE(where);
    InstallLocale("de-DE");
    // On Linux, touching a mapped page beyond the end of its file raises SIGBUS. A cut segment can
    // thus end the process instead of making the load fail, so reaching the checks below is part
    // of the test.
    fs::resize_file(tree_.Root() / "pgm/Locale/de-DE/Lexivar_de-DE.so", size);
    // Needed in each round, because the fallback of the round before stored en-US in the profile.
    WriteIni("[User]\nLocale=de-DE\n");
    const test::LogCapture log;
    globals_.InitLocaleTexts();
    ASSERT_EQ(globals_.uiLocaleName, L"de-DE");

    ASSERT_TRUE(globals_.LoadResourceLibrary());

    // This count and the next match the two ends of one record. The reason between the parentheses
    // differs from cut to cut and is left open.
    EXPECT_EQ(log.Count(Log::kErr, kLoadScope, "Resource DLL damaged ("), 1);
    EXPECT_EQ(log.Count(Log::kErr, kLoadScope, "):" + ShownLibrary("de-DE")), 1);
    EXPECT_EQ(
        log.Count(Log::kInf, kLoadScope, "English resource will be use:" + ShownLibrary("en-US")),
        1);
    EXPECT_EQ(log.Count(Log::kInf, kLoadScope, "App Locale: en-US"), 1);
    EXPECT_EQ(globals_.uiLocaleName, L"en-US");
    EXPECT_EQ(globals_.localeFolder, LocaleFolder("en-US"));
    EXPECT_EQ(ProfileValue(L"User", L"Locale"), L"en-US");
    EXPECT_EQ(fw::StringTable::Load(ids::strings::kDefaultDrawingName), L"Drawing");
    // Without this, the strings of this round's library could answer in the next round and hide a
    // failed fallback.
    kGlobalLocale::UnloadResourceLibrary();
    fs::remove_all(tree_.Root() / "pgm/Locale/de-DE");
  }
}

TEST_F(GlobalLocaleTest, NoLoadableLibraryFailsWithMessageAndCriticalRecord) {
  struct Case {
    const char* name;
    std::optional<std::string> englishLibrary;  // content of the en-US library file
  };
  const std::string built = ReadFile(BuiltEnglishLibrary());
  const Case cases[] = {{"missing", std::nullopt},
                        {"not a library", "not an ELF file"},
                        {"cut in its segments", built.substr(0, built.size() / 2)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round has its own program folder, in place of the fixture's "pgm", so Locale lies
    // directly under the root. The variable is declared after the tree and so is destroyed before
    // it.
    test::TempTree tree;
    test::EnvVar program("PYRELTA_PROGRAM_DIR", tree.Root().string());
    if (c.englishLibrary) tree.WriteFile("Locale/en-US/Lexivar_en-US.so", *c.englishLibrary);
    std::vector<std::pair<std::wstring, unsigned>> boxes;
    // Records the box instead of showing it and answers OK at once, so the test doesn't wait for a
    // user. It refers to this round's boxes; the next round or TearDown replaces it.
    fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned flags) {
      boxes.emplace_back(text, flags);
      return fw::kIdOk;
    });
    const test::LogCapture log;
    kGlobals globals;
    // English is itself the fallback, so when its library fails there is nothing further to try.
    globals.uiLocaleName = L"en-US";

    EXPECT_FALSE(globals.LoadResourceLibrary());

    const std::wstring path = tree.Path("Locale/en-US/Lexivar_en-US.so");
    EXPECT_EQ(globals.resourceLibrary, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    // This text has to be available without a resource library, since the library is just what
    // couldn't be loaded.
    EXPECT_EQ(boxes[0].first, L"Resource library load failure: " + path);
    // Tests the icon bits alone, because the flags may hold others as well.
    EXPECT_TRUE(boxes[0].second & fw::kMbIconError);
    EXPECT_EQ(log.Count(Log::kFtl, kLoadScope, "Resource library load failure: " + Utf8(path)), 1);
    EXPECT_TRUE(fw::StringTable::Load(ids::strings::kDefaultDrawingName).empty());
  }
}

TEST_F(GlobalLocaleTest, LibraryAnswersStringsAndResourcesUntilUnloaded) {
  InstallLocale("en-US");
  globals_.uiLocaleName = L"en-US";
  EXPECT_FALSE(kGlobalLocale::FindResource(L"bitmaps", L"248"));
  ASSERT_TRUE(globals_.LoadResourceLibrary());

  const std::pair<unsigned, const wchar_t*> strings[] = {
      {ids::strings::kDefaultDrawingName, L"Drawing"},
      {ids::strings::kDeleteConfigQuestion, L"Delete configuration file?"},
      {ids::strings::kLocaleLoadFailure, L"Resource library load failure: %1"},
      {ids::strings::kUnitWordsInch, L"IN|INCH|\""},
      {ids::strings::kException, L"Exception"},
      {ids::strings::kStorageActivityFailed, L"Activity (%1) failed in storage object: %2"},
      {ids::strings::kUnknownMessage,
       L"Unknown Error: The message that was supposed to be displayed was unknown.  Please "
       L"contact Product Support."},
  };
  for (const auto& [id, text] : strings) EXPECT_EQ(fw::StringTable::Load(id), text) << id;
  EXPECT_NE(fw::StringTable::Load(ids::strings::kTechSupport).find(L"Pyrelta"), std::wstring::npos);
  // An id without a string gives an empty text, not an error.
  EXPECT_TRUE(fw::StringTable::Load(1).empty());

  const auto spinner = kGlobalLocale::FindResource(L"bitmaps", L"248");
  ASSERT_TRUE(spinner);
  // "BM" is the signature that opens a BMP file, so the resource holds the file's bytes from its
  // very start, header included.
  EXPECT_EQ(std::string(spinner->begin(), spinner->begin() + 2), "BM");
  // Both parts of the key must match: here the name is unknown, in the next check the folder.
  EXPECT_FALSE(kGlobalLocale::FindResource(L"bitmaps", L"9999"));
  EXPECT_FALSE(kGlobalLocale::FindResource(L"icons", L"248"));

  kGlobalLocale::UnloadResourceLibrary();
  // This string comes from the library alone, whereas kException is also in the built-in table.
  // The pair shows that unloading removes the first and keeps the second.
  EXPECT_TRUE(fw::StringTable::Load(ids::strings::kDefaultDrawingName).empty());
  // The built-in table answers again.
  EXPECT_EQ(fw::StringTable::Load(ids::strings::kException), L"Exception");
  EXPECT_FALSE(kGlobalLocale::FindResource(L"bitmaps", L"248"));
}

TEST_F(GlobalLocaleTest, BuildTreeServesAsProgramFolder) {
  // Overrides the fixture's value for this test, so the program folder is found without the
  // variable. The fixture's variable outlives this one.
  test::EnvVar program("PYRELTA_PROGRAM_DIR", nullptr);
  WriteIni("[User]\nLocale=en-US\n");
  globals_.InitLocaleTexts();
  EXPECT_NE(std::find(globals_.installedLocales.begin(), globals_.installedLocales.end(), L"en-US"),
            globals_.installedLocales.end());
  EXPECT_FALSE(globals_.englishTextFile.empty());
  // The default "?" differs from the expected text, so the answer must have come from the built
  // text file.
  EXPECT_EQ(globals_.GetRazString(L"SystemForm_Text", L"CREATED_USING", L"?"), L"Created using");
  EXPECT_TRUE(fs::is_regular_file(BuildFolder() / "opt.ini"));
  EXPECT_TRUE(globals_.LoadResourceLibrary());
}

// ---- Installed locales and text files ----

TEST_F(GlobalLocaleTest, InstalledLocalesNeedLibraryAndTextFile) {
  InstallLocale("es-ES");
  InstallLocale("en-US");
  // One half of a locale is missing in each of the next two: de-DE has no text file, fr-FR has no
  // library. Neither may be listed, and the missing half decides which error is logged.
  InstallLocale("de-DE", true, std::nullopt);
  InstallLocale("fr-FR", false);
  tree_.WriteFile("pgm/Locale/notes.txt", "not a locale");

  // A leftover entry shows that the list is replaced, not extended.
  globals_.installedLocales = {L"stale"};
  globals_.LoadInstalledLocales();

  // In name order, although es-ES was installed first.
  EXPECT_EQ(globals_.installedLocales, (std::vector<std::wstring>{L"en-US", L"es-ES"}));
  EXPECT_EQ(log_.Count(Log::kErr, kLocalesScope,
                       "Failed to load localized resource strings: " +
                           Utf8(tree_.Path("pgm/Locale/de-DE/RazString_de-DE.ini"))),
            1);
  EXPECT_EQ(
      log_.Count(Log::kErr, kLocalesScope, "Failed to load resource dll: " + ShownLibrary("fr-FR")),
      1);
}

TEST_F(GlobalLocaleTest, LocaleTextsOfTheUserInterfaceLocale) {
  struct Case {
    const char* name;
    const char* locale;
    std::vector<std::pair<std::string, std::string>> installed;  // name, text file content
    bool uiFile;
    bool englishFile;
    int layoutRTL;
  };
  // The layout direction comes from the text file of the chosen locale alone. In the second case
  // English has LayoutRTL=1 but fr-FR has no file, so the result is 0; in the third the key is in
  // another section and doesn't count.
  const Case cases[] = {
      {"right to left",
       "he-IL",
       {{"en-US", ""}, {"he-IL", "[Locale]\nLayoutRTL=1\n"}},
       true,
       true,
       1},
      {"locale not installed", "fr-FR", {{"en-US", "[Locale]\nLayoutRTL=1\n"}}, false, true, 0},
      {"no English", "de-DE", {{"de-DE", "[Other]\nLayoutRTL=1\n"}}, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the locales of the case before; besides, InstallLocale couldn't copy en-US over an
    // existing library.
    fs::remove_all(tree_.Root() / "pgm" / "Locale");
    for (const auto& [name, texts] : c.installed) InstallLocale(name, true, texts);
    WriteIni(std::string("[User]\nLocale=") + c.locale + "\n");

    globals_.InitLocaleTexts();

    EXPECT_EQ(globals_.uiLocaleName, fw::Utf8ToWide(c.locale));
    EXPECT_EQ(globals_.uiTextFile, c.uiFile ? TextFilePath(c.locale) : L"");
    EXPECT_EQ(globals_.englishTextFile, c.englishFile ? TextFilePath("en-US") : L"");
    EXPECT_EQ(globals_.layoutRTL, c.layoutRTL);
  }
}

TEST_F(GlobalLocaleTest, RazStringLookupWithEnglishFallback) {
  struct Case {
    const char* name;
    std::optional<std::string> ui;  // none: no user-interface text file
    std::string english;
    std::wstring key;
    std::wstring expected;
  };
  const std::string longValue(3000, 'x');
  // A key present in the user-interface file ends the search, even when its value equals the
  // default or is empty; an empty value then gives the default, not the English text. English is
  // asked when the key or the file is missing. The two characters \n in a value become CR LF, and
  // a value of 3000 characters is cut to its first 2047.
  const Case cases[] = {
      {"from the UI file", "[S]\nK=Hallo\n", "[S]\nK=Hello\n", L"K", L"Hallo"},
      {"missing in UI file", "[S]\nOther=1\n", "[S]\nK=Hello\n", L"K", L"Hello"},
      {"UI value equals the default", "[S]\nK=Dflt\n", "[S]\nK=Hello\n", L"K", L"Dflt"},
      {"empty UI value", "[S]\nK=\n", "[S]\nK=Hello\n", L"K", L"Dflt"},
      {"missing everywhere", "[S]\n", "[S]\n", L"K", L"Dflt"},
      {"line break", "[S]\nK=two\\nwords\n", "", L"K", L"two\r\nwords"},
      {"no UI file", std::nullopt, "[S]\nK=Hello\n", L"K", L"Hello"},
      {"empty key", "[S]\nK=Hallo\n", "", L"", L"Dflt"},
      {"long value", "[S]\nK=" + longValue + "\n", "", L"K", std::wstring(2047, L'x')},
  };
  // Gives each case new file names, so that no text read for an earlier case can answer.
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string suffix = std::to_string(++index) + ".ini";
    globals_.englishTextFile = tree_.WriteFile("en" + suffix, c.english);
    globals_.uiTextFile = c.ui ? tree_.WriteFile("ui" + suffix, *c.ui) : L"";
    EXPECT_EQ(globals_.GetRazString(L"S", c.key, L"Dflt"), c.expected);
  }
}

TEST_F(GlobalLocaleTest, RazStringWithEnglishAsUserInterfaceFile) {
  globals_.englishTextFile = tree_.WriteFile("en.ini", "[S]\nK=Dflt\n");
  // With English as the user-interface language both paths name the same file. A missing key must
  // still end in the default, as it must below when both paths are empty.
  globals_.uiTextFile = globals_.englishTextFile;
  EXPECT_EQ(globals_.GetRazString(L"S", L"Missing", L"Dflt"), L"Dflt");
  EXPECT_EQ(globals_.GetRazString(L"S", L"K", L"Dflt"), L"Dflt");
  globals_.uiTextFile.clear();
  globals_.englishTextFile.clear();
  EXPECT_EQ(globals_.GetRazString(L"S", L"K", L"Dflt"), L"Dflt");
}

TEST_F(GlobalLocaleTest, OptionTexts) {
  tree_.WriteFile("pgm/opt.ini", "[UIText]\nTechSupport=Call~us\n");
  // In the option file "~" stands for a line break and comes back as CR LF. A missing key gives an
  // empty text.
  EXPECT_EQ(GetUIText(L"TechSupport"), L"Call\r\nus");
  EXPECT_EQ(GetUIText(L"Missing"), L"");
}

TEST_F(GlobalLocaleTest, CreatedUsingLine) {
  globals_.englishTextFile = tree_.WriteFile("en.ini", "[Other]\n");
  // The key is in neither file, so the default wording is used, followed by a space and the
  // product name from SetUp.
  EXPECT_EQ(globals_.GetCreatedUsingText(), L"Created using Pyrelta");
  // The quotes are dropped and the trailing blanks and tab trimmed before the product name is
  // added, so exactly one space separates the two.
  globals_.uiTextFile =
      tree_.WriteFile("de.ini", "[SystemForm_Text]\nCREATED_USING=\"Erstellt mit \t \"\n");
  EXPECT_EQ(globals_.GetCreatedUsingText(), L"Erstellt mit Pyrelta");
}

// ---- Unit words and spinner images ----

TEST_F(GlobalLocaleTest, WorldUnitsFromTheStringTable) {
  // Without a library the unit strings are empty, which must give empty lists and not units with
  // empty names.
  globals_.LoadWorldUnits();
  EXPECT_TRUE(globals_.worldUnits.empty());
  EXPECT_TRUE(globals_.pointUnitNames.empty());

  InstallLocale("en-US");
  globals_.uiLocaleName = L"en-US";
  ASSERT_TRUE(globals_.LoadResourceLibrary());
  globals_.LoadWorldUnits();
  globals_.LoadWorldUnits();  // refills, never appends

  // Each string of unit words is split at "|" in its own order: IN|INCH|" gives three entries, all
  // of kind 4.
  const std::vector<std::pair<std::wstring, int>> expected = {
      {L"IN", 4},    {L"INCH", 4}, {L"\"", 4},  {L"FT", 2},         {L"FOOT", 2},
      {L"FEET", 2},  {L"'", 2},    {L"CM", 5},  {L"CENTIMETER", 5}, {L"M", 3},
      {L"METER", 3}, {L"PT", 6},   {L"PTS", 6}, {L"POINT", 6}};
  std::vector<std::pair<std::wstring, int>> actual;
  for (const auto& unit : globals_.worldUnits) actual.emplace_back(unit->name, unit->kind);
  EXPECT_EQ(actual, expected);
  // The names of the units of kind 6, in the order of the list above.
  EXPECT_EQ(globals_.pointUnitNames, (std::vector<std::wstring>{L"PT", L"PTS", L"POINT"}));
}

TEST_F(GlobalLocaleTest, SpinnerImagesFromBitmap248) {
  // Without a library the bitmap can't be found: the list stays empty and one error is logged.
  globals_.LoadSpinnerImageList();
  EXPECT_EQ(globals_.spinnerImageList.imageCount, 0);
  EXPECT_EQ(log_.Count(Log::kErr, "kGlobals::LoadSpinnerImageList",
                       "Failed to load bitmap for spinner images"),
            1);

  InstallLocale("en-US");
  globals_.uiLocaleName = L"en-US";
  ASSERT_TRUE(globals_.LoadResourceLibrary());
  globals_.LoadSpinnerImageList();
  EXPECT_EQ(globals_.spinnerImageList.imageCount, 19);
  EXPECT_EQ(globals_.spinnerImageList.bitmap, kGlobalLocale::FindResource(L"bitmaps", L"248"));
}

// ---- The library generator ----

// Runs the generator on the folder; its exit code and what it wrote to standard error.
std::pair<int, std::string> RunGenerator(const test::TempTree& tree, const fs::path& folder,
                                         const fs::path& output) {
  const std::string program = (fw::Folders::ExecutableFolder() / "lexivar_gen").string();
  const std::string errors = (tree.Root() / "errors.txt").string();
  std::vector<std::string> args = {program,    "--locale",      "xx-XX",
                                   "--output", output.string(), folder.string()};
  const int code = test::RunProgram(args, errors, 2);
  // The errors file exists once the program has been started, even if nothing was written to it.
  // Its absence is reported as -1, which no exit status can be, so a failed start isn't taken for
  // a rejected source.
  if (!fs::exists(errors)) return {-1, "cannot start " + program};
  return {code, ReadFile(errors)};
}

TEST(LexivarGeneratorTest, RejectsFaultySources) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    const char* error;  // null: the run succeeds
  };
  // The valid case also holds what has to be skipped: a comment, an empty line, a CR before the
  // line end, a README among the bitmaps and a text file whose name isn't that of a string table.
  // In "no tab" the first field is "7 kA", hence the error about the id. Resources are named
  // without their extension, so 1.svg and 1.png collide.
  const Case cases[] = {
      {"valid",
       {{"strings.txt", "# comment\n\n2\tkB\tB \\\"q\\\" \\\\ \\t \\n\r\n"},
        {"strings-more.txt", "1\tkA\tA\n"},
        {"bitmaps/1.bmp", "BM"},
        {"bitmaps/README", "Bitmaps."},
        {"unrelated.txt", "1\tnot a string table\n"}},
       nullptr},
      {"duplicate id across files",
       {{"strings.txt", "7\tkA\tA\n"}, {"strings-area.txt", "7\tkB\tB\n"}},
       "duplicate string id 7"},
      {"no tab", {{"strings.txt", "7 kA\tA\n"}}, "expected a decimal id"},
      {"id not decimal", {{"strings.txt", "0x7\tkA\tA\n"}}, "expected a decimal id"},
      {"unknown escape", {{"strings.txt", "7\tkA\tA\\q\n"}}, "unknown escape"},
      {"unknown resource folder",
       {{"strings.txt", "7\tkA\tA\n"}, {"bitmap/1.bmp", "BM"}},
       "not a resource folder"},
      {"duplicate resource name",
       {{"strings.txt", "7\tkA\tA\n"}, {"icons/1.svg", "<svg/>"}, {"icons/1.png", "png"}},
       "duplicate icons resource 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempTree tree;
    for (const auto& [path, content] : c.files) tree.WriteFile("src/" + path, content);
    const fs::path output = tree.Root() / "Lexivar_xx-XX.cpp";

    const auto [code, errors] = RunGenerator(tree, tree.Root() / "src", output);

    if (c.error) {
      EXPECT_EQ(code, 1);
      EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
      // A failed run leaves no output, so a build can't pick up a partial source.
      EXPECT_FALSE(fs::exists(output));
    } else {
      EXPECT_EQ(code, 0) << errors;
      const std::string source = ReadFile(output);
      EXPECT_NE(source.find("{1u, \"A\", 1u}"), std::string::npos) << source;
      // The last number is the length after unescaping: B, space, quote, q, quote, space,
      // backslash, space, tab, space and line feed make 11, so the CR isn't counted. Control
      // characters are written as three-digit octal escapes, which can't absorb a digit that
      // follows.
      EXPECT_NE(source.find("{2u, \"B \\\"q\\\" \\\\ \\011 \\012\", 11u}"), std::string::npos)
          << source;
      // Strings are sorted by id across the files: id 1 comes from the second file but precedes id
      // 2. The two checks above have shown that both entries exist.
      EXPECT_LT(source.find("{1u,"), source.find("{2u,"));
      EXPECT_NE(source.find("{\"bitmaps\", \"1\", kData0, 2u}"), std::string::npos) << source;
      EXPECT_EQ(source.find("README"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace settings_global_locale_test
