// Carrying settings, form titles, favourites, dictionaries and symbol configurations over from
// earlier builds and versions, on fixture trees of older versions' data folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "settings/GlobalPreservation.h"
#include "settings/Globals.h"
#include "settings/ProfileText.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_preservation_test {
namespace {

namespace fs = std::filesystem;
using Preservation::Version;

// Lays out data folders in a temporary tree, points the program at them through environment
// variables, runs a start and reads the resulting files back. A test writes its older folders and
// profiles first, then calls the fixture's Start, which writes the defaults and calls
// PreserveSettings, and then inspects the 8.0 folder. Two tests share the older data that
// BuildOlderVersions makes. The tests at the end need no start and call the Preservation helpers
// directly.
constexpr const char* kBuild = "8.0.2.11512";

// A missing file reads as an empty string, so an expected text that is not empty also proves that
// the file exists.
std::string ReadFile(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// An absent key gives nullopt, which the tests tell apart from a key that is there with an empty
// value.
std::optional<std::wstring> Ini(const std::wstring& path, const wchar_t* section,
                                const wchar_t* key) {
  return fw::IniFile::Find(path, section, key);
}

// The "active" and "hidden" attributes of the element with the id, "-" when it is missing.
std::wstring ChoicesOf(const std::wstring& path, const std::wstring& id) {
  fw::XmlDocument doc;
  if (!doc.Load(path)) return L"no file";
  // Steps onto the root element so that IntoElem below enters its children; the root's own id is
  // not compared.
  doc.FindElem();
  std::wstring found = L"-";
  // A std::function, because the lambda has to call itself by name. Each IntoElem needs its
  // OutOfElem, or the loop would not go on with the next sibling after a subtree.
  std::function<void()> walk = [&] {
    while (doc.FindElem()) {
      // A match does not end the walk, so of several elements with the same id the last in
      // document order counts. A missing attribute reads as empty text: active 0 without hidden
      // gives "0/".
      if (doc.GetAttrib(L"id") == id)
        found = doc.GetAttrib(L"active") + L"/" + doc.GetAttrib(L"hidden");
      doc.IntoElem();
      walk();
      doc.OutOfElem();
    }
  };
  doc.IntoElem();
  walk();
  return found;
}

std::wstring RootBuild(const std::wstring& path) {
  fw::XmlDocument doc;
  // A file that loads but has no root element counts as no file too.
  if (!doc.Load(path) || !doc.FindElem()) return L"no file";
  return doc.GetAttrib(L"buildver");
}

// The all-users and per-user folders are both "config" (as on this platform); the program
// folder holds the list of kept settings and the installed symbol configurations.
class PreservationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two fields keep a setting in place, further fields move it: Old,Grid,Grid2 goes to key Grid2
    // in section Grid2. Solo alone stands for key Solo in section Solo. The blank line and
    // Missing,Key, which no old profile holds, must do no harm.
    tree_.WriteFile("program/options.dat",
                    "Export,DefaultFormat\r\n"
                    "Folders,EvidencePath\r\n"
                    "Folders,EvidenceQuick\r\n"
                    "General,Units\r\n"
                    "General,Empty\r\n"
                    "Old,Grid,Grid2\r\n"
                    "View,Zoom,Display,ZoomPercent\r\n"
                    "Solo\r\n"
                    "\r\n"
                    "Missing,Key\r\n");
    // Each id stands for one case: roads is nested in a group in the old file, o'hare has an
    // apostrophe, legacy is named there by element text instead of an id, and newOnly has no old
    // counterpart.
    tree_.WriteFile("program/System/Symbols/Config/SymbolCollectionConfig.xml",
                    "<SymbolCollectionList buildver=\"1.0\">"
                    "<SymbolCollection id=\"roads\" active=\"1\" hidden=\"0\"/>"
                    "<SymbolCollection id=\"o'hare\" active=\"1\" hidden=\"0\"/>"
                    "<SymbolCollection id=\"legacy\" active=\"0\" hidden=\"0\"/>"
                    "<SymbolCollection id=\"newOnly\" active=\"1\" hidden=\"1\"/>"
                    "</SymbolCollectionList>");
    // The regions sit inside an Area here but directly under the root in the old file, so they
    // have to be matched by id and not by position.
    tree_.WriteFile("program/System/Symbols/Config/SymbolRegionConfig.xml",
                    "<Regions buildver=\"1.0\"><Area>"
                    "<SymbolRegion id=\"eu\" active=\"1\"/><SymbolRegion id=\"us\" active=\"1\"/>"
                    "</Area></Regions>");
  }

  // A start of this build: folders as the globals make them, then the preservation.
  std::unique_ptr<kGlobals> Start(const wchar_t* product = L"Pyrelta") {
    auto g = std::make_unique<kGlobals>();
    g->productName = product;
    g->productAcronym = L"QTV";
    g->majorVersion = L"8";
    g->minorVersion = L"0";
    g->buildVersion = fw::Utf8ToWide(kBuild);
    // Product name and version are set before this call because the data folder's name, such as
    // "Pyrelta 8.0", is made of them.
    static_cast<void>(g->InitProgramResourcePaths());
    // The defaults differ from the old values on purpose: DefaultFormatExt starts as .bmp, so a
    // .jpg found later can only have been carried over.
    tree_.WriteFile(
        std::string("config/") + fw::WideToUtf8(product) + " 8.0/app.install.ini",
        "[General]\r\nUnits=imperial\r\nEmpty=default\r\n[Export]\r\nDefaultFormatExt=.bmp\r\n");
    g->PreserveSettings();
    return g;
  }

  // Tied to the product Pyrelta; a test that starts another product has to spell out its path.
  std::wstring Data(const std::string& relative = {}) const {
    return tree_.Path("config/Pyrelta 8.0" + (relative.empty() ? "" : "/" + relative));
  }

  // Must stay declared before the two variables below: their initialisers call tree_.Root(), and
  // members are built in order of declaration.
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", (tree_.Root() / "config").string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", (tree_.Root() / "program").string()};
};

// Two older versions, 7.9 and 7.10 (the newer), an app.ini without a version, a legacy INI name
// that is never a candidate, form titles, favourites, dictionaries and configurations of 7.10.
void BuildOlderVersions(const test::TempTree& tree) {
  // Read as a decimal number or as text, 7.9 would beat 7.10. Compared part by part, 10 is above
  // 9, so Units has to end as metric.
  tree.WriteFile("config/Pyrelta 7.9/app.ini",
                 "[General]\r\nUnits=from 7.9\r\n[Export]\r\nDefaultFormat=png\r\n");
  tree.WriteFile("config/Pyrelta 7.10/app.ini",
                 "[General]\r\nUnits=metric\r\nEmpty=\r\n"
                 "[Export]\r\nDefaultFormat=image/jpeg\r\n"
                 "[Folders]\r\nEvidencePath=/cases\r\nEvidenceQuick=/quick\r\n"
                 "[Old]\r\nGrid=5\r\n[View]\r\nZoom=150\r\n[Solo]\r\nSolo=alone\r\n");
  tree.WriteFile("config/Pyrelta/app.ini", "[General]\r\nUnits=no version\r\n");
  tree.WriteFile("config/ActiveX/QTV5de.ini", "[General]\r\nUnits=activex\r\n");
  // Versions 9.9 here and 12.0 below both outrank 7.10, so the test fails if the file name is
  // matched without regard to letter case or if profiles under ActiveX are taken.
  tree.WriteFile("config/Pyrelta 9.9/app.INI", "[General]\r\nUnits=upper case\r\n");
  tree.WriteFile("config/ActiveX/Pyrelta 12.0/app.ini", "[General]\r\nUnits=activex\r\n");
  tree.WriteFile("config/Pyrelta 7.10/Titles.xml", "<Titles/>");
  tree.WriteFile("config/Pyrelta 7.10/SymbolFavorites.xml", "<Favorites/>");
  tree.WriteFile("config/Pyrelta 7.10/English(United States)custom.dic", "words");
  tree.WriteFile("config/Pyrelta 7.10/ReplaceList.dic", "a=b");
  // The entry without an id carries its name as upper-case text and "yes" instead of 1, the older
  // notation that has to be understood as well.
  tree.WriteFile("config/Pyrelta 7.10/SymbolCollectionConfig.xml",
                 "<SymbolCollectionList buildver=\"7.10.0.1\">"
                 "<Group><SymbolCollection id=\"roads\" active=\"0\" hidden=\"1\"/></Group>"
                 "<SymbolCollection id=\"o'hare\" active=\"0\" hidden=\"1\"/>"
                 "<SymbolCollection active=\"yes\">LEGACY</SymbolCollection>"
                 "<SymbolCollection id=\"oldOnly\" active=\"0\" hidden=\"0\"/>"
                 "</SymbolCollectionList>");
  tree.WriteFile("config/Pyrelta 7.10/SymbolRegionConfig.xml",
                 "<Regions><SymbolRegion id=\"eu\" active=\"0\" hidden=\"1\"/></Regions>");
}

TEST_F(PreservationTest, FirstStartCarriesTheNewestOlderVersionOver) {
  BuildOlderVersions(tree_);
  auto g = Start();
  const std::wstring profile = Data("app.ini");

  struct Row {
    const wchar_t* section;
    const wchar_t* key;
    std::optional<std::wstring> value;
  };
  // The nullopt rows demand that a renamed or moved setting is gone from its old place.
  // EvidencePath is the exception: it stays beside its new name CasesOnFileFolder, while
  // EvidenceQuick is replaced.
  const Row rows[] = {
      {L"General", L"Units", L"metric"},
      {L"General", L"Empty", L"default"},  // empty in the old file: the default stays
      {L"Export", L"DefaultFormatExt", L".jpg"},
      {L"Export", L"DefaultFormatImg", L"image/jpeg"},
      {L"Export", L"DefaultFormat", std::nullopt},
      {L"Folders", L"CasesOnFileFolder", L"/cases"},
      {L"Folders", L"EvidencePath", L"/cases"},
      {L"Folders", L"CasesOnFileQuick", L"/quick"},
      {L"Folders", L"EvidenceQuick", std::nullopt},
      {L"Grid2", L"Grid2", L"5"},
      {L"Old", L"Grid", std::nullopt},
      {L"Display", L"ZoomPercent", L"150"},
      {L"View", L"Zoom", std::nullopt},
      {L"Solo", L"Solo", L"alone"},
      {L"PreserveSettings", L"BuildVer", fw::Utf8ToWide(kBuild)},
      {L"PreserveSettings", L"Source", tree_.Path("config/Pyrelta 7.10/app.ini")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Ini(profile, row.section, row.key), row.value)
        << fw::WideToUtf8(row.section) << "/" << fw::WideToUtf8(row.key);
  }
  // A first start has no profile of this version to back up, so app.old.ini holds the bytes of the
  // 7.10 source.
  EXPECT_EQ(ReadFile(Data("app.old.ini")), ReadFile(tree_.Path("config/Pyrelta 7.10/app.ini")));
  EXPECT_EQ(ReadFile(Data("Titles.xml")), "<Titles/>");

  // Per-user files come from the 7.10 folder, found with its letter case kept.
  EXPECT_EQ(ReadFile(Data("SymbolFavorites.xml")), "<Favorites/>");
  // The old file name, English(United States)custom.dic, becomes one with the language code;
  // ReplaceList.dic keeps its name.
  EXPECT_EQ(ReadFile(Data("en_US_custom.dic")), "words");
  EXPECT_EQ(ReadFile(Data("ReplaceList.dic")), "a=b");

  const std::wstring collections = Data("SymbolCollectionConfig.xml");
  EXPECT_EQ(RootBuild(collections), fw::Utf8ToWide(kBuild));
  EXPECT_EQ(ChoicesOf(collections, L"roads"), L"0/1");
  EXPECT_EQ(ChoicesOf(collections, L"o'hare"), L"0/1");
  // LEGACY matched the id legacy despite its letter case, and "yes" became 1; hidden keeps the
  // installed 0.
  EXPECT_EQ(ChoicesOf(collections, L"legacy"), L"1/0");
  EXPECT_EQ(ChoicesOf(collections, L"newOnly"), L"1/1");
  // An entry the installed list no longer has is dropped, not added.
  EXPECT_EQ(ChoicesOf(collections, L"oldOnly"), L"-");
  const std::wstring regions = Data("SymbolRegionConfig.xml");
  EXPECT_EQ(RootBuild(regions), fw::Utf8ToWide(kBuild));
  // Only active is carried over for regions: the old file has hidden="1", yet no hidden attribute
  // may appear.
  EXPECT_EQ(ChoicesOf(regions, L"eu"), L"0/");
  EXPECT_EQ(ChoicesOf(regions, L"us"), L"1/");
  EXPECT_FALSE(g->IsSymbolConfigOutdated());
}

TEST_F(PreservationTest, SecondStartChangesNothing) {
  BuildOlderVersions(tree_);
  // The first globals are dropped at once, so nothing but the files on disk links the two starts.
  static_cast<void>(Start());
  const std::string profile = ReadFile(Data("app.ini"));
  const std::string previous = ReadFile(Data("app.old.ini"));
  const std::string collections = ReadFile(Data("SymbolCollectionConfig.xml"));
  // The user changes a choice and a setting; the next start keeps both.
  ASSERT_TRUE(fw::IniFile::WriteString(Data("app.ini"), L"General", L"Units", L"changed"));
  const std::string changed = ReadFile(Data("app.ini"));
  auto g = Start();
  EXPECT_EQ(ReadFile(Data("app.ini")), changed);
  // Guards the check above: had the edit changed nothing, equal files would not show that the
  // user's change survived.
  EXPECT_NE(changed, profile);
  EXPECT_EQ(ReadFile(Data("app.old.ini")), previous);
  EXPECT_EQ(ReadFile(Data("SymbolCollectionConfig.xml")), collections);
}

TEST_F(PreservationTest, AnotherBuildOfThisVersionIsRebuiltFromTheDefaults) {
  // The marker names another build, so this profile itself is the source of the values, and the
  // 7.10 one below must be ignored although it has Units too.
  tree_.WriteFile("config/Pyrelta 8.0/app.ini",
                  "[PreserveSettings]\r\nBuildVer=8.0.1.1\r\n[General]\r\nUnits=metric\r\n"
                  "[Export]\r\nDefaultFormat=png\r\n");
  tree_.WriteFile("config/Pyrelta 7.10/app.ini", "[General]\r\nUnits=older version\r\n");
  auto g = Start();
  EXPECT_EQ(Ini(Data("app.ini"), L"General", L"Units"), L"metric");
  EXPECT_EQ(Ini(Data("app.ini"), L"Export", L"DefaultFormatExt"), L".png");
  EXPECT_EQ(Ini(Data("app.ini"), L"Export", L"DefaultFormatImg"), L"image/png");
  // Source names the backup, since app.ini has been rebuilt by then. Both sides are converted so
  // that a mere difference in separators does not count, and a missing key fails as an empty path.
  EXPECT_EQ(fw::ToPosixPath(Ini(Data("app.ini"), L"PreserveSettings", L"Source").value_or(L"")),
            fw::ToPosixPath(Data("app.old.ini")));
  EXPECT_EQ(Ini(Data("app.old.ini"), L"PreserveSettings", L"BuildVer"), L"8.0.1.1");
}

TEST_F(PreservationTest, CurrentBuildMarkerLeavesTheProfileAlone) {
  // The marker repeats kBuild as text; change both together, or this becomes the case of another
  // build.
  const std::string ini = "[PreserveSettings]\r\nBuildVer=8.0.2.11512\r\n[General]\r\nUnits=x\r\n";
  tree_.WriteFile("config/Pyrelta 8.0/app.ini", ini);
  tree_.WriteFile("config/Pyrelta 7.10/app.ini", "[General]\r\nUnits=old\r\n");
  static_cast<void>(Start());
  EXPECT_EQ(ReadFile(Data("app.ini")), ini);
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(Data("app.old.ini"))));
}

TEST_F(PreservationTest, WithoutTheListOfKeptSettingsNothingChanges) {
  fs::remove(tree_.Root() / "program" / "options.dat");
  const std::string ini = "[General]\r\nUnits=mine\r\n";
  tree_.WriteFile("config/Pyrelta 8.0/app.ini", ini);
  // Has to exist before Start, or the message would be logged without being captured.
  test::LogCapture log;
  static_cast<void>(Start());
  EXPECT_EQ(ReadFile(Data("app.ini")), ini);
  // A marker here would make later starts leave the profile alone, even once the list is back.
  EXPECT_FALSE(Ini(Data("app.ini"), L"PreserveSettings", L"BuildVer"));
  EXPECT_EQ(log.Count(Log::kInf, "kGlobals::PreserveSettings",
                      "Could not find a previous setting ini file or the options.dat file."),
            1);
}

TEST_F(PreservationTest, OnlyLegacyProfilesGiveTheOneWrittenLast) {
  tree_.WriteFile("config/QTV5/Pyrelta/QTV5de.ini", "[General]\r\nUnits=newer\r\n");
  tree_.WriteFile("config/QTV5/Older/QTV5de.ini", "[General]\r\nUnits=older\r\n");
  tree_.WriteFile("config/Pyrelta 7.5/QTV5de.INI", "[General]\r\nUnits=upper case\r\n");
  // Write times are set by hand because files made in quick succession may share one. The
  // upper-case .INI is the newest of the three and must still lose, so the one from an hour ago
  // wins over the one from two hours ago.
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(tree_.Root() / "config/QTV5/Older/QTV5de.ini", now - std::chrono::hours(2));
  fs::last_write_time(tree_.Root() / "config/QTV5/Pyrelta/QTV5de.ini", now - std::chrono::hours(1));
  fs::last_write_time(tree_.Root() / "config/Pyrelta 7.5/QTV5de.INI", now);
  static_cast<void>(Start());
  EXPECT_EQ(Ini(Data("app.ini"), L"General", L"Units"), L"newer");
  EXPECT_EQ(Ini(Data("app.ini"), L"PreserveSettings", L"Source"),
            tree_.Path("config/QTV5/Pyrelta/QTV5de.ini"));
}

TEST_F(PreservationTest, ProductNameIsMatchedLiterally) {
  tree_.WriteFile("config/Pyr+lta 7.2/app.ini", "[General]\r\nUnits=literal\r\n");
  // Read as a regular expression, Pyr+lta matches Pyrrlta and not its own plus sign. With the
  // higher version 7.3, this folder would then win.
  tree_.WriteFile("config/Pyrrlta 7.3/app.ini", "[General]\r\nUnits=pattern\r\n");
  static_cast<void>(Start(L"Pyr+lta"));
  EXPECT_EQ(Ini(tree_.Path("config/Pyr+lta 8.0/app.ini"), L"General", L"Units"), L"literal");
}

TEST_F(PreservationTest, FavoritesAndReplacementDictionariesOfOldFormatsAreRefused) {
  struct Case {
    const char* folder;
    bool favoritesCopied;
    bool replaceCopied;
  };
  // Favourites are refused from 6.4 and taken from 6.5 on; replacement dictionaries are refused
  // from 6.5 and 6.6 but taken from 6.4. 6.10 catches a decimal comparison, in which 6.1 would
  // fall below 6.5.
  const Case cases[] = {
      {"Pyrelta 6.4", false, true}, {"Pyrelta 6.5", true, false}, {"Pyrelta 6.6", true, false},
      {"Pyrelta 6.10", true, true}, {"Pyrelta 7.0", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    tree_.WriteFile(std::string("config/") + c.folder + "/SymbolFavorites.xml", c.folder);
    tree_.WriteFile(std::string("config/") + c.folder + "/MyReplace.dic", c.folder);
    kGlobals g;
    g.productName = L"Pyrelta";
    // Each case copies into a user folder of its own, so a file left by an earlier case cannot
    // pass for a copy.
    g.userDataFolder = tree_.Path("user") + L"\\" + fw::Utf8ToWide(c.folder);
    fs::create_directories(fw::ToPosixPath(g.userDataFolder));
    // The cases differ in nothing but the folder name, so the version has to be read from this
    // path.
    g.PreserveAppDataSettings(fw::FromPosixPath(tree_.Root() / "config") + L"\\" +
                              fw::Utf8ToWide(c.folder));
    EXPECT_EQ(fs::exists(fw::ToPosixPath(g.userDataFolder + L"\\SymbolFavorites.xml")),
              c.favoritesCopied);
    EXPECT_EQ(fs::exists(fw::ToPosixPath(g.userDataFolder + L"\\MyReplace.dic")), c.replaceCopied);
  }
}

TEST_F(PreservationTest, OldUserFolderKeepsItsLetterCase) {
  kGlobals g;
  const std::wstring common = fw::FromPosixPath(tree_.Root() / "config");
  // Both data folders are "config", so the path must come back as it went in; a lower-cased one
  // would name a different folder where the file system tells case apart.
  EXPECT_EQ(g.OldUserDataFolder(common + L"\\Pyrelta 7.10"), common + L"\\Pyrelta 7.10");
}

TEST(PreservationVersion, ComesFromTheProductFolderElement) {
  struct Case {
    const wchar_t* path;
    std::optional<Version> version;
  };
  // Numbers in other elements, such as 5.5 and 9.9, are passed over. The element must be the whole
  // product name, in any letter case, then a blank and the version: 6 alone means 6.0, while 7.x
  // gives no version rather than 7.0.
  const Case cases[] = {
      {L"C:\\ProgramData\\Pyrelta 7.10", Version{7, 10}},
      {L"/home/u 5.5/cfg/Pyrelta 7.9/Desktop", Version{7, 9}},
      {L"/v9.9/pyrelta 7.0/SymbolFavorites.xml", Version{7, 0}},
      {L"/data/Pyrelta 6", Version{6, 0}},
      {L"/data/Pyrelta/app.ini", std::nullopt},
      {L"/data/Pyrelta 7.x", std::nullopt},
      {L"/data/NotPyrelta 7.1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Preservation::ReadPathVersion(c.path, L"Pyrelta"), c.version)
        << fw::WideToUtf8(c.path);
  }
  EXPECT_GT((Version{7, 10}), (Version{7, 9}));
  // The major number decides first, although 25 is above 0.
  EXPECT_LT((Version{6, 25}), (Version{7, 0}));
}

TEST(PreservationKeptSettings, SplitsTwoThreeAndFourFields) {
  struct Case {
    const wchar_t* line;
    Preservation::KeptSetting expected;
  };
  // With three fields the third serves as new section and new key. After the third comma
  // everything belongs to the new key, so "Zoom,Percent" keeps its comma. A fourth field that is
  // present but empty stays empty: "A,,B," gives no new key, not B.
  const Case cases[] = {
      {L"General,Units", {L"General", L"Units", L"", L""}},
      {L"Old,Grid,New", {L"Old", L"Grid", L"New", L"New"}},
      {L"View,Zoom,Display,Zoom,Percent", {L"View", L"Zoom", L"Display", L"Zoom,Percent"}},
      {L"Solo", {L"Solo", L"Solo", L"", L""}},
      {L"", {L"", L"", L"", L""}},
      {L"A,,B,", {L"A", L"", L"B", L""}},
  };
  for (const Case& c : cases) {
    const Preservation::KeptSetting s = Preservation::SplitKeptSetting(c.line);
    EXPECT_EQ(s.section, c.expected.section) << fw::WideToUtf8(c.line);
    EXPECT_EQ(s.key, c.expected.key) << fw::WideToUtf8(c.line);
    EXPECT_EQ(s.newSection, c.expected.newSection) << fw::WideToUtf8(c.line);
    EXPECT_EQ(s.newKey, c.expected.newKey) << fw::WideToUtf8(c.line);
  }
}

TEST(PreservationRenamed, DefaultFormatGivesExtensionAndImageType) {
  struct Case {
    const wchar_t* old;
    const wchar_t* ext;
    const wchar_t* img;
  };
  // A bare name keeps its letter case in the extension, so JPG gives .JPG, while the image type is
  // lower case and spells jpg as jpeg. An image type is turned back into the short extension.
  const Case cases[] = {
      {L"jpg", L".jpg", L"image/jpeg"},        {L"JPG", L".JPG", L"image/jpeg"},
      {L"image/jpeg", L".jpg", L"image/jpeg"}, {L"png", L".png", L"image/png"},
      {L"image/png", L".png", L"image/png"},
  };
  test::TempTree tree;
  for (const Case& c : cases) {
    ProfileText profile("");
    // The key is passed in lower case to show that its letter case does not matter.
    EXPECT_TRUE(Preservation::ConvertRenamedSetting(profile, L"Export", L"defaultformat", c.old));
    const std::wstring ini = tree.WriteFile("new.ini", profile.Bytes());
    EXPECT_EQ(fw::IniFile::Find(ini, L"Export", L"DefaultFormatExt"), c.ext)
        << fw::WideToUtf8(c.old);
    EXPECT_EQ(fw::IniFile::Find(ini, L"Export", L"DefaultFormatImg"), c.img)
        << fw::WideToUtf8(c.old);
  }
  ProfileText profile("");
  // False means nothing was converted, for an empty old value as for a setting that was never
  // renamed, and the profile must then stay untouched.
  EXPECT_FALSE(Preservation::ConvertRenamedSetting(profile, L"Export", L"DefaultFormat", L""));
  EXPECT_FALSE(Preservation::ConvertRenamedSetting(profile, L"General", L"Units", L"x"));
  EXPECT_EQ(profile.Bytes(), "");
}

}  // namespace
}  // namespace settings_preservation_test
