// Tests of the globals' folders: earlier versions' data folders, program and data folders, the
// protected-mode switch, the INI profile and its restoration, template folders, help documents
// and the file-dialog preparation.
#include "settings/GlobalFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/DiagramFolders.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_global_folders_test {
namespace {

namespace fs = std::filesystem;

// Scopes as they stand in the log records. The tests pass them to LogCapture::Count, so a renamed
// scope makes the expected counts come out as 0.
constexpr const char* kPathsScope = "kGlobals::InitProgramResourcePaths";
constexpr const char* kConfigScope = "kGlobals::LoadConfigFile";

std::string ReadFile(const std::wstring& path) {
  // Binary mode keeps the bytes as they are, so a test can tell "\r\n" from "\n". A missing file
  // reads as empty text.
  std::ifstream in(fw::ToPosixPath(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Texts of this run's records whose scope starts with "kGlobals::", in log order.
std::vector<std::string> GlobalsRecords() {
  std::vector<std::string> texts;
  for (const std::string& line : test::ReadLogLines()) {
    // A record is recognised by its scope and then cut after the source position: from "]
    // kGlobals::X (GlobalFolders:12) abc" the text "abc" remains. Lines without that position are
    // skipped, so records written from another source file do not count even if their scope
    // matches.
    if (line.find("] kGlobals::") == std::string::npos) continue;
    const std::size_t source = line.find(" (GlobalFolders:");
    // With no source position, end takes over npos, and the test below drops the line instead of
    // cutting it at a wrong place.
    const std::size_t end = source == std::string::npos ? source : line.find(") ", source);
    if (end != std::string::npos) texts.push_back(line.substr(end + 2));
  }
  return texts;
}

// A relative folder in stored form.
std::wstring Backslashed(const char* relative) {
  // Test tables write folders with "/" for the temporary tree, while the code under test returns
  // them with backslashes; this turns the first form into the second for comparison.
  std::wstring text = fw::Utf8ToWide(relative);
  for (wchar_t& c : text) {
    if (c == L'/') c = L'\\';
  }
  return text;
}

// Product name, major and minor version together form the versioned folder name, as in "8.0" at
// its end. The build version is the same for each caller and shows up again in the restored
// profile under BuildVer.
void SetVersion(kGlobals& globals, const wchar_t* major, const wchar_t* minor) {
  globals.productName = L"Pyrelta";
  globals.majorVersion = major;
  globals.minorVersion = minor;
  globals.buildVersion = L"8.0.2.11512";
}

// Program folder, roaming/all-users (config) and local (data) roots inside a temporary tree.
class GlobalFoldersTest : public ::testing::Test {
 protected:
  // The three variables point the program at folders inside the tree, so nothing is read from or
  // written to the user's real ones. They must be in place before a test calls
  // InitProgramResourcePaths, which is why the constructor sets them and not the test body.
  GlobalFoldersTest()
      : program_("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree_.MakeDir("pgm"))),
        config_("XDG_CONFIG_HOME", fw::WideToUtf8(tree_.MakeDir("config"))),
        local_("XDG_DATA_HOME", fw::WideToUtf8(tree_.MakeDir("local"))) {
    SetVersion(globals_, L"8", L"0");
  }
  // LoadConfigFile sets the profile path for the whole process; tests that expect it to be empty
  // after a failure rely on this reset.
  void TearDown() override { fw::Profile::SetPath(L""); }

  std::wstring ProgramFolder() const { return tree_.Path("pgm"); }
  // The same place in two spellings: DataFolder is the full path with a backslash before the
  // versioned name, as the globals hold it, and DataFile is relative to the tree with "/", as
  // TempTree takes it.
  std::wstring DataFolder() const { return tree_.Path("config") + L"\\Pyrelta 8.0"; }
  std::string DataFile(const std::string& name) const { return "config/Pyrelta 8.0/" + name; }

  test::LogCapture log_;
  // Members are initialised in the order of declaration, so the tree has to stand before the
  // variables whose values come from its MakeDir.
  test::TempTree tree_;
  test::EnvVar program_;
  test::EnvVar config_;
  test::EnvVar local_;
  kGlobals globals_;
};

// ---- Earlier versions' data folders ----

TEST(DiagramFoldersTest, ObjectCategoryNames) {
  // The names cover kinds 1 to 5; 6 and -1 stand for values just outside and fall back to the name
  // of kind 0.
  const std::pair<int, const wchar_t*> cases[] = {
      {0, L"Unspecified"}, {1, L"Form"},    {2, L"Person"},      {3, L"Incident"},
      {4, L"Circuit"},     {5, L"Vehicle"}, {6, L"Unspecified"}, {-1, L"Unspecified"}};
  for (const auto& [kind, name] : cases) {
    EXPECT_EQ(DiagramUtil::GetObjectCategoryName(kind), name) << kind;
  }
}

TEST(DiagramFoldersTest, StepBackVersion) {
  struct Case {
    int major, minor;
    int newMajor, newMinor;
    const wchar_t* text;
  };
  // Within 7.x the minor number goes down by one, and from 8.0 or 7.0 the step leads to minor 25
  // of the major below. 6.25 and 6.5 also lose one minor, but from 6.4 on down the major drops and
  // the minor is carried along: 6.4 gives 5.4, 5.9 gives 4.9. The text shows the minor for 7.x and
  // 6.25, and just the major for the other results.
  const Case cases[] = {
      {8, 0, 7, 25, L"7.25"}, {7, 3, 7, 2, L"7.2"}, {7, 1, 7, 0, L"7.0"},
      {7, 0, 6, 25, L"6.25"}, {6, 25, 6, 24, L"6"}, {6, 5, 6, 4, L"6"},
      {6, 4, 5, 4, L"5"},     {5, 9, 4, 9, L"4"},   {4, 0, 3, 0, L"3"},
  };
  for (const Case& c : cases) {
    // The function changes its arguments in place, so each case works on copies and checks them
    // next to the returned text.
    int major = c.major;
    int minor = c.minor;
    EXPECT_EQ(DiagramUtil::StepBackVersion(major, minor), c.text) << c.major << "." << c.minor;
    EXPECT_EQ(major, c.newMajor) << c.major << "." << c.minor;
    EXPECT_EQ(minor, c.newMinor) << c.major << "." << c.minor;
  }
}

TEST_F(GlobalFoldersTest, ProductDataFolders) {
  // The versioned name is the same below both roots: the application data folder lies under the
  // config root and the local one under the data root.
  EXPECT_EQ(DiagramUtil::GetProductFolderName(globals_), L"Pyrelta 8.0");
  EXPECT_EQ(DiagramUtil::GetProductAppDataFolder(globals_), DataFolder());
  EXPECT_EQ(DiagramUtil::GetProductLocalAppDataFolder(globals_),
            tree_.Path("local") + L"\\Pyrelta 8.0");
}

TEST_F(GlobalFoldersTest, FindPreviousVersionDataFolderAlone) {
  struct Case {
    const char* major;
    const char* folder;  // the only folder below the base
    bool found;
  };
  // The place of a folder depends on its version. From 7.1 up it lies directly below the base, 7.0
  // is expected under a vendor folder with "Desktop" at the end, and version 6 is accepted in
  // several layouts. The rows expecting no match put a known version in a place that belongs to
  // another one.
  const Case cases[] = {
      {"8", "Pyrelta 7.25", true},
      {"8", "Pyrelta 7.1", true},
      {"8", "Corvane/Pyrelta 7.0/Desktop", true},
      {"8", "Pyrelta 6.25/Desktop", true},
      {"8", "Pyrelta 6/Desktop", true},
      {"8", "Corvane/Pyrelta 6/Desktop", true},
      {"8", "Quorvix/Pyrelta 6/Desktop", true},
      {"8", "Quorvix/Pyrelta 5/Desktop", true},
      {"8", "Velmora/Pyrelta 4/Desktop", true},
      {"8", "Velmora/Pyrelta 3/Desktop", true},
      {"4", "Velmora/Pyrelta 3/Desktop", true},
      // Not candidates: the current version, layouts that version never used, too old.
      {"8", "Pyrelta 8.0", false},
      {"8", "Pyrelta 7.0", false},
      {"8", "Corvane/Pyrelta 7.1", false},
      {"8", "Pyrelta 5/Desktop", false},
      {"8", "Velmora/Pyrelta 2/Desktop", false},
      // A current version below 4 searches nothing.
      {"3", "Velmora/Pyrelta 2/Desktop", false},
      {"3", "Velmora/Pyrelta 3/Desktop", false},
  };
  for (const Case& c : cases) {
    // A new base for each row keeps the folder under test the only one there, so a hit cannot come
    // from an earlier row.
    test::TempTree base;
    base.MakeDir(c.folder);
    SetVersion(globals_, fw::Utf8ToWide(c.major).c_str(), L"0");
    // Nothing found is reported as an empty string, not as an error.
    const std::wstring expected = c.found ? base.Path() + L"\\" + Backslashed(c.folder) : L"";
    EXPECT_EQ(DiagramUtil::FindPreviousVersionDataFolder(globals_, base.Path()), expected)
        << c.major << " " << c.folder;
  }
}

TEST_F(GlobalFoldersTest, FindPreviousVersionDataFolderTakesNewest) {
  const std::wstring base = tree_.Path("config");
  // An existing base without older folders gives the same empty result as one with unsuitable
  // folders.
  EXPECT_EQ(DiagramUtil::FindPreviousVersionDataFolder(globals_, base), L"");
  tree_.MakeDir("config/Velmora/Pyrelta 4/Desktop");
  tree_.MakeDir("config/Quorvix/Pyrelta 5/Desktop");
  EXPECT_EQ(DiagramUtil::FindPreviousVersionDataFolder(globals_, base),
            base + L"\\Quorvix\\Pyrelta 5\\Desktop");
  tree_.MakeDir("config/Pyrelta 6/Desktop");
  tree_.MakeDir("config/Pyrelta 7.3");
  tree_.MakeDir("config/Pyrelta 7.24");
  // Minor versions count as numbers: 7.24 is newer than 7.3, although comparing the names as text
  // would put 7.3 last. The search steps down from 7.25 and so meets 7.24 first, ahead of the 6, 5
  // and 4 folders that exist by now.
  EXPECT_EQ(DiagramUtil::FindPreviousVersionDataFolder(globals_, base), base + L"\\Pyrelta 7.24");
}

TEST_F(GlobalFoldersTest, FindPreviousVersionDataFolderPassesConversionErrors) {
  // Version parts are texts that have to convert to int. A word throws invalid_argument and a
  // number beyond the int range throws out_of_range, and both reach the caller. The second case
  // has a valid major, so it shows that the minor is converted too.
  SetVersion(globals_, L"eight", L"0");
  EXPECT_THROW(DiagramUtil::FindPreviousVersionDataFolder(globals_, tree_.Path()),
               std::invalid_argument);
  SetVersion(globals_, L"8", L"99999999999");
  EXPECT_THROW(DiagramUtil::FindPreviousVersionDataFolder(globals_, tree_.Path()),
               std::out_of_range);
}

// ---- Program and data folders ----

TEST_F(GlobalFoldersTest, InstalledCaseFoldersAndFiles) {
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  const std::wstring pgm = ProgramFolder();
  const std::wstring data = DataFolder();
  // The first half of each pair is a reference to the field, the second its expected value.
  // Read-only material such as symbols, images and forms lies below the program folder, while
  // profiles, symbol configuration and the template database lie below the data folder. The
  // application data and protected-mode folders stay empty, which marks the normal mode.
  const std::pair<const std::wstring&, std::wstring> expected[] = {
      {globals_.programFolder, pgm},
      {globals_.userDataFolder, data},
      {globals_.dataFolder, data},
      {globals_.sharedDataFolder, data},
      {globals_.previousVersionDataFolder, L""},
      {globals_.userAppDataFolder, L""},
      {globals_.protectedModeDataFolder, L""},
      {globals_.localesFolder, pgm + L"\\locales"},
      {globals_.systemFolder, pgm + L"\\System"},
      {globals_.symbolsFolder, pgm + L"\\System\\Symbols"},
      {globals_.imagesFolder, pgm + L"\\Img"},
      {globals_.formsFolder, pgm + L"\\Forms"},
      {globals_.templateDbFolder, data + L"\\System\\Templates\\DB"},
      {globals_.keptSettingsFile, pgm + L"\\options.dat"},
      {globals_.profileFile, data + L"\\app.ini"},
      {globals_.installedDefaultsFile, data + L"\\app.install.ini"},
      {globals_.previousProfileFile, data + L"\\app.old.ini"},
      {globals_.symbolCollectionsFile, data + L"\\SymbolCollectionConfig.xml"},
      {globals_.symbolRegionsFile, data + L"\\SymbolRegionConfig.xml"},
      {globals_.symbolFavoritesFile, data + L"\\SymbolFavorites.xml"},
  };
  for (const auto& [actual, value] : expected) EXPECT_EQ(actual, value);
  // The fixture makes just the config root, so the versioned folder below it was created by the
  // call.
  EXPECT_TRUE(fs::is_directory(fw::ToPosixPath(data)));

  const std::string pgm8 = fw::WideToUtf8(pgm);
  // The records name the folders with "/" only.
  const std::string data8 = fw::WideToUtf8(tree_.Path("config/Pyrelta 8.0"));
  // The whole list is compared, so an extra record under these scopes fails the test as much as a
  // missing or reordered one.
  EXPECT_EQ(GlobalsRecords(), (std::vector<std::string>{
                                  "ProgramInstallFolder    : " + pgm8,
                                  "ProgramDataFolder       : " + data8,
                                  "ProgramDataFolderShared : " + data8,
                                  "UserDataFolder          : " + data8,
                              }));
}

TEST_F(GlobalFoldersTest, PreviousVersionSearchedBelowAllUsersFolder) {
  tree_.MakeDir("config/Pyrelta 7.2");
  // This 7.5 folder is newer than the 7.2 one but lies below the local root, which the installed
  // case does not search. Finding 7.2 proves that the root was chosen before the version.
  tree_.MakeDir("local/Pyrelta 7.5");
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  EXPECT_EQ(globals_.previousVersionDataFolder, tree_.Path("config") + L"\\Pyrelta 7.2");
}

// The program runs from the local application-data folder + versioned name, or from a
// folder that differs from it only in letter case.
TEST_F(GlobalFoldersTest, PrivateCase) {
  struct Case {
    const char* programDir;
    bool isPrivate;
  };
  // The comparison of the two paths is exact: "pyrelta" with a small first letter counts as
  // another folder, so the second row behaves like a normal installation.
  const Case cases[] = {{"local/Pyrelta 8.0", true}, {"local/pyrelta 8.0", false}};
  for (const Case& c : cases) {
    test::TempTree tree;
    // These replace the fixture's folders for the row, because the program folder has to lie below
    // the same local root it is compared with.
    test::EnvVar program("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree.MakeDir(c.programDir)));
    test::EnvVar config("XDG_CONFIG_HOME", fw::WideToUtf8(tree.MakeDir("config")));
    test::EnvVar local("XDG_DATA_HOME", fw::WideToUtf8(tree.MakeDir("local")));
    // The older folder exists below the local root alone. The private case finds it there; the
    // other case searches the config root and must come back empty.
    tree.MakeDir("local/Pyrelta 7.9");
    kGlobals globals;
    SetVersion(globals, L"8", L"0");
    ASSERT_TRUE(globals.InitProgramResourcePaths()) << c.programDir;
    const std::wstring localData = tree.Path("local") + L"\\Pyrelta 8.0";
    const std::wstring allUsersData = tree.Path("config") + L"\\Pyrelta 8.0";
    const std::wstring data = c.isPrivate ? localData : allUsersData;
    EXPECT_EQ(globals.dataFolder, data) << c.programDir;
    // A private copy has no shared data folder, so the field is empty, while the user data folder
    // below stays under the config root in both cases.
    EXPECT_EQ(globals.sharedDataFolder, c.isPrivate ? L"" : allUsersData) << c.programDir;
    EXPECT_EQ(globals.previousVersionDataFolder,
              c.isPrivate ? tree.Path("local") + L"\\Pyrelta 7.9" : L"")
        << c.programDir;
    EXPECT_EQ(globals.userDataFolder, allUsersData) << c.programDir;
    EXPECT_EQ(globals.profileFile, data + L"\\app.ini") << c.programDir;
  }
  const auto shared = test::LogLinesContaining("ProgramDataFolderShared : ");
  ASSERT_EQ(shared.size(), 2u);
  // The first record belongs to the private case. Ending right after the label means that the
  // empty folder is still logged, with no value.
  EXPECT_TRUE(shared[0].ends_with("ProgramDataFolderShared : ")) << shared[0];
}

TEST_F(GlobalFoldersTest, DataFolderThatCannotBeCreatedStopsAtOnce) {
  // A plain file stands where a parent folder is needed, so creating the data folder below it
  // fails whatever rights the test runs with.
  tree_.WriteFile("blocker", "a file, not a folder");
  test::EnvVar config("XDG_CONFIG_HOME", fw::WideToUtf8(tree_.Path("blocker/config")));
  EXPECT_FALSE(globals_.InitProgramResourcePaths());
  // The failure comes before the remaining paths are filled in and before the folders are logged:
  // the fields are still empty and no record was written.
  EXPECT_EQ(globals_.systemFolder, L"");
  EXPECT_EQ(globals_.profileFile, L"");
  EXPECT_EQ(log_.Count(Log::kInf, kPathsScope, "ProgramInstallFolder"), 0);
}

// ---- Protected-mode switch ----

class ProtectedModeSwitchTest : public GlobalFoldersTest {
 protected:
  // The profile is written after the folders are set up, which gives the switch a file to copy and
  // the tests a content to recognise in the copy.
  void SetUp() override {
    ASSERT_TRUE(globals_.InitProgramResourcePaths());
    tree_.WriteFile(DataFile("app.ini"), "[A]\nb=1\n");
  }
  // What InitProgramResourcePaths sets up in protected mode, with "low" as the local folder.
  void EnterProtectedMode(const std::string& low = "low") {
    // The fields are set by hand after InitProgramResourcePaths, which left them empty. The path
    // is just composed, so the folder does not exist until the switch creates it.
    globals_.userAppDataFolder = tree_.Path(low);
    globals_.protectedModeDataFolder = globals_.userAppDataFolder + L"\\Pyrelta 8.0";
    globals_.protectedModeSharedFolder = globals_.protectedModeDataFolder;
    globals_.protectedModeTempFolder = globals_.protectedModeDataFolder + L"\\Temp";
  }
};

TEST_F(ProtectedModeSwitchTest, DoesNothingOutsideProtectedMode) {
  // SetUp left the protected-mode folder empty, and that alone makes the switch a no-op: the three
  // folders keep the values they had.
  globals_.SwitchToProtectedModeFolders();
  EXPECT_EQ(globals_.dataFolder, DataFolder());
  EXPECT_EQ(globals_.sharedDataFolder, DataFolder());
  EXPECT_EQ(globals_.userDataFolder, DataFolder());
}

TEST_F(ProtectedModeSwitchTest, FirstSwitchCopiesDataFolder) {
  EnterProtectedMode();
  globals_.SwitchToProtectedModeFolders();
  const std::wstring low = tree_.Path("low") + L"\\Pyrelta 8.0";
  // Data and shared folder move to the copy itself, but the user data folder goes one level
  // deeper, to Temp, which the switch has to create.
  EXPECT_EQ(globals_.dataFolder, low);
  EXPECT_EQ(globals_.sharedDataFolder, low);
  EXPECT_EQ(globals_.userDataFolder, low + L"\\Temp");
  EXPECT_EQ(ReadFile(low + L"\\app.ini"), "[A]\nb=1\n");
  EXPECT_TRUE(fs::is_directory(fw::ToPosixPath(low + L"\\Temp")));
  // The profile stays in the normal data folder.
  EXPECT_EQ(globals_.profileFile, DataFolder() + L"\\app.ini");
}

TEST_F(ProtectedModeSwitchTest, LaterSwitchKeepsEarlierCopy) {
  EnterProtectedMode();
  globals_.SwitchToProtectedModeFolders();
  // Written to the normal data folder after the copy was made. Its absence from the low folder at
  // the end is the proof that the second switch did not copy again.
  tree_.WriteFile(DataFile("new.txt"), "added after the first switch");

  // A second object stands for another start of the program with the earlier copy still on disk.
  // The swaps hand it the four protected-mode fields, and globals_ is left with the empty ones.
  kGlobals again;
  SetVersion(again, L"8", L"0");
  ASSERT_TRUE(again.InitProgramResourcePaths());
  std::swap(again.userAppDataFolder, globals_.userAppDataFolder);
  std::swap(again.protectedModeDataFolder, globals_.protectedModeDataFolder);
  std::swap(again.protectedModeSharedFolder, globals_.protectedModeSharedFolder);
  std::swap(again.protectedModeTempFolder, globals_.protectedModeTempFolder);
  again.SwitchToProtectedModeFolders();
  EXPECT_EQ(again.dataFolder, tree_.Path("low") + L"\\Pyrelta 8.0");
  EXPECT_FALSE(fs::exists(tree_.Root() / "low/Pyrelta 8.0/new.txt"));
}

TEST_F(ProtectedModeSwitchTest, FailedCopyKeepsNormalFolders) {
  tree_.WriteFile("blocker", "a file, not a folder");
  // The target lies below a file and cannot be created. The three folders must then keep their
  // normal values together; a partial switch would mix folders of both modes.
  EnterProtectedMode("blocker/low");
  globals_.SwitchToProtectedModeFolders();
  EXPECT_EQ(globals_.dataFolder, DataFolder());
  EXPECT_EQ(globals_.sharedDataFolder, DataFolder());
  EXPECT_EQ(globals_.userDataFolder, DataFolder());
}

// ---- INI profile ----

TEST_F(GlobalFoldersTest, FirstStartRestoresProfileFromInstalledDefaults) {
  tree_.WriteFile(DataFile("app.install.ini"), "[Units]\nSystem=2\n");
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  ASSERT_TRUE(globals_.LoadConfigFile());

  const std::wstring profile = DataFolder() + L"\\app.ini";
  const std::wstring defaults = DataFolder() + L"\\app.install.ini";
  // The restored profile is a copy of the defaults plus a PreserveSettings section that records
  // where it came from and which build restored it. The path is handed to fw::Profile as well, so
  // later reads go to the new file.
  EXPECT_EQ(fw::IniFile::Find(profile, L"Units", L"System"), L"2");
  EXPECT_EQ(fw::IniFile::Find(profile, L"PreserveSettings", L"Source"), defaults);
  EXPECT_EQ(fw::IniFile::Find(profile, L"PreserveSettings", L"BuildVer"), L"8.0.2.11512");
  EXPECT_EQ(fw::Profile::Path(), profile);

  const std::string data8 = fw::WideToUtf8(tree_.Path("config/Pyrelta 8.0"));
  EXPECT_EQ(
      GlobalsRecords(),
      (std::vector<std::string>{
          "ProgramInstallFolder    : " + fw::WideToUtf8(ProgramFolder()),
          "ProgramDataFolder       : " + data8,
          "ProgramDataFolderShared : " + data8,
          "UserDataFolder          : " + data8,
          "Settings backup filename: " + fw::WideToUtf8(tree_.Path(DataFile("app.install.ini"))),
          "Setting WinAppIni file to: " + fw::WideToUtf8(tree_.Path(DataFile("app.ini"))),
      }));
}

TEST_F(GlobalFoldersTest, ExistingProfileIsUsedAsItIs) {
  tree_.WriteFile(DataFile("app.ini"), "[Units]\r\nSystem=3\r\n");
  tree_.WriteFile(DataFile("app.install.ini"), "[Units]\nSystem=2\n");
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  ASSERT_TRUE(globals_.LoadConfigFile());
  // The content is compared byte for byte with its "\r\n" line ends, so neither the defaults with
  // System=2 nor a PreserveSettings section may have been written into it.
  EXPECT_EQ(ReadFile(globals_.profileFile), "[Units]\r\nSystem=3\r\n");
  EXPECT_EQ(fw::Profile::Path(), globals_.profileFile);
  EXPECT_EQ(log_.Count(Log::kInf, kConfigScope, "Settings backup filename"), 0);
  EXPECT_EQ(log_.Count(Log::kInf, kConfigScope, "Setting WinAppIni file to: "), 1);
}

TEST_F(GlobalFoldersTest, NoProfileAndNoDefaultsFails) {
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  EXPECT_FALSE(globals_.LoadConfigFile());
  // Four records come from setting up the folders and two from the failed load: one informational,
  // one error. The empty text in the count below matches a record with whatever message.
  EXPECT_EQ(GlobalsRecords().size(), 4u + 2u);
  EXPECT_EQ(log_.Count(Log::kInf, kConfigScope, ""), 1);
  EXPECT_EQ(log_.Count(Log::kErr, kConfigScope,
                       "Error finding app.install.ini to be use as a backup app.ini."),
            1);
  // A failed load must neither select a profile nor leave an empty file behind, since the next
  // start would take such a file for an existing profile.
  EXPECT_EQ(fw::Profile::Path(), L"");
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(globals_.profileFile)));
}

// The program folder's read-only defaults stand in when the data folder has none.
TEST_F(GlobalFoldersTest, DefaultsShippedWithProgramFolder) {
  const std::wstring shipped = tree_.WriteFile("pgm/System/app.install.ini", "[Units]\nSystem=4\n");
  // Write permission is removed from the source to show that the restored profile does not take it
  // over: a copy with the same mode could not be changed by the WriteString below.
  fs::permissions(fw::ToPosixPath(shipped),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  ASSERT_TRUE(globals_.LoadConfigFile());
  const std::wstring profile = globals_.profileFile;
  EXPECT_EQ(fw::IniFile::Find(profile, L"Units", L"System"), L"4");
  EXPECT_EQ(fw::IniFile::Find(profile, L"PreserveSettings", L"Source"),
            ProgramFolder() + L"\\System\\app.install.ini");
  EXPECT_TRUE(fw::IniFile::WriteString(profile, L"Units", L"System", L"5"));
  // The change went into the copy, and the shipped defaults still hold 4 for the next restoration.
  EXPECT_EQ(ReadFile(shipped), "[Units]\nSystem=4\n");

  // The data folder's own copy comes first.
  fs::remove(fw::ToPosixPath(profile));
  tree_.WriteFile(DataFile("app.install.ini"), "[Units]\nSystem=2\n");
  ASSERT_TRUE(globals_.LoadConfigFile());
  EXPECT_EQ(fw::IniFile::Find(profile, L"PreserveSettings", L"Source"),
            globals_.installedDefaultsFile);
  EXPECT_EQ(fw::IniFile::Find(profile, L"Units", L"System"), L"2");
}

TEST_F(GlobalFoldersTest, FailedCopyFails) {
  tree_.WriteFile(DataFile("app.install.ini"), "[Units]\nSystem=2\n");
  // A folder of that name does not count as a profile, so the load tries to restore one, and the
  // copy then fails because the name is taken. Two errors follow, the failed copy and the
  // unreadable configuration file.
  tree_.MakeDir(DataFile("app.ini"));  // a folder where the profile should be
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  EXPECT_FALSE(globals_.LoadConfigFile());
  EXPECT_EQ(log_.Count(Log::kErr, kConfigScope, "Error copying app.ini backup file."), 1);
  EXPECT_EQ(log_.Count(Log::kErr, kConfigScope,
                       "Error reading program configuration file: " +
                           fw::WideToUtf8(tree_.Path(DataFile("app.ini")))),
            1);
  EXPECT_EQ(fw::Profile::Path(), L"");
}

// ---- Template folders ----

TEST_F(GlobalFoldersTest, TemplateFolders) {
  tree_.MakeDir("config/Pyrelta 7.4");
  tree_.WriteFile(DataFile("app.ini"), "[Units]\nSystem=3\n");
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  ASSERT_TRUE(globals_.LoadConfigFile());
  globals_.InitTemplateFolders();
  const std::wstring data = DataFolder();
  // The trailing backslash is part of the stored value for the examples and template folders, and
  // the custom folder has none. Code that appends a name has to know which kind it holds.
  EXPECT_EQ(globals_.examplesTemplateFolder, data + L"\\System\\Templates\\Data\\en-US\\");
  EXPECT_EQ(globals_.customTemplatesFolder, data + L"\\System\\Templates\\Data\\en-US\\Custom");
  EXPECT_EQ(globals_.templateFolder, data + L"\\System\\Template\\");
  EXPECT_EQ(globals_.previousVersionTemplateFolder,
            tree_.Path("config") + L"\\Pyrelta 7.4\\System\\Template\\");
  EXPECT_EQ(log_.Count(Log::kInf, "kGlobals::Create",
                       "ExamplesTemplateFolder  : " +
                           fw::WideToUtf8(tree_.Path(DataFile("System/Templates/Data/en-US/")))),
            1);
  // Outside protected mode, setting up the template folders leaves the profile unchanged.
  EXPECT_EQ(ReadFile(globals_.profileFile), "[Units]\nSystem=3\n");
}

TEST_F(GlobalFoldersTest, TemplateFoldersWithoutPreviousVersion) {
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  globals_.InitTemplateFolders();
  // With no earlier version the result is empty, not the bare "\\System\\Template\\" that joining
  // an empty folder with the suffix would give.
  EXPECT_EQ(globals_.previousVersionTemplateFolder, L"");
}

TEST_F(GlobalFoldersTest, ProtectedModeUserTemplateFolder) {
  tree_.WriteFile(DataFile("app.ini"), "[Symbolics]\n");
  ASSERT_TRUE(globals_.InitProgramResourcePaths());
  ASSERT_TRUE(globals_.LoadConfigFile());
  // Set after the load and before InitTemplateFolders, which reads them. In protected mode that
  // call also writes the user template folder into the profile, here without a trailing backslash.
  globals_.userAppDataFolder = tree_.Path("low");
  globals_.protectedModeDataFolder = tree_.Path("low") + L"\\Pyrelta 8.0";
  globals_.InitTemplateFolders();
  EXPECT_EQ(fw::IniFile::Find(globals_.profileFile, L"Symbolics", L"TemplUser"),
            globals_.protectedModeDataFolder + L"\\System\\Template");
}

// ---- Help documents and the file dialog ----

// Each document comes from the user-interface locale's folder when its launcher is there
// (whether the document is there does not matter), else launcher and document are English.
TEST_F(GlobalFoldersTest, HelpDocumentsFallBackToEnglish) {
  struct Case {
    const char* locale;
    std::vector<std::string> files;  // below pgm/Locale
    std::string helpFolder;
    std::vector<std::string> documentFolders;  // user guide, quick start, tip sheet, ...
  };
  // Round brackets give five copies of "en-US", one for each document; braces would mean something
  // else for a vector.
  const std::vector<std::string> allEnglish(5, "en-US");
  // In the fourth row the German user guide has its PDF but no launcher and falls back to English,
  // while the quick start has just its launcher and stays German. That row has no Help.chm at all,
  // and the English path is returned even so. The help file is thus chosen by its own presence and
  // each document by its launcher, independently of one another.
  const Case cases[] = {
      {"en-US", {"en-US/Help.chm"}, "en-US", allEnglish},
      {"de-DE", {"de-DE/Help.chm", "en-US/Help.chm"}, "de-DE", allEnglish},
      {"de-DE", {"en-US/Help.chm"}, "en-US", allEnglish},
      {"de-DE",
       {"de-DE/UserGuide/UserGuide.pdf", "de-DE/QuickStart/Leafrun.exe"},
       "en-US",
       {"en-US", "de-DE", "en-US", "en-US", "en-US"}},
      {"de-DE",
       {"de-DE/TipSheet/Leafrun.exe", "de-DE/ReleaseNotes/Leafrun.exe",
        "de-DE/Attribution/Leafrun.exe"},
       "en-US",
       {"en-US", "en-US", "de-DE", "de-DE", "de-DE"}},
  };
  // Folder and file name of each document. The order is shared with documentFolders above and the
  // pointer array below, which are read with the same index, so a new document has to take the
  // same position in all three.
  const std::pair<const char*, const char*> names[] = {
      {"UserGuide", "UserGuide.pdf"},      {"QuickStart", "QuickStart.pdf"},
      {"TipSheet", "TipSheet.pdf"},        {"ReleaseNotes", "ReleaseNotes.pdf"},
      {"Attribution", "Attributions.pdf"},
  };
  for (const Case& c : cases) {
    test::TempTree tree;
    test::EnvVar program("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree.MakeDir("pgm")));
    // The files get no particular content, since just their presence decides.
    for (const std::string& file : c.files) tree.WriteFile("pgm/Locale/" + file);
    kGlobals globals;
    SetVersion(globals, L"8", L"0");
    globals.uiLocaleName = fw::Utf8ToWide(c.locale);
    ASSERT_TRUE(globals.InitProgramResourcePaths());
    globals.InitHelpDocuments();

    const std::wstring locales = tree.Path("pgm") + L"\\Locale\\";
    EXPECT_EQ(globals.helpFile, locales + fw::Utf8ToWide(c.helpFolder) + L"\\Help.chm")
        << c.files[0];
    const kGlobalFolders::HelpDocument* documents[] = {&globals.userGuide, &globals.quickStart,
                                                       &globals.tipSheet, &globals.releaseNotes,
                                                       &globals.attributions};
    for (int i = 0; i < 5; ++i) {
      const std::wstring folder = locales + fw::Utf8ToWide(c.documentFolders[i]) + L"\\" +
                                  fw::Utf8ToWide(names[i].first) + L"\\";
      EXPECT_EQ(documents[i]->launcher, folder + L"Leafrun.exe") << c.files[0] << " " << i;
      EXPECT_EQ(documents[i]->document, folder + fw::Utf8ToWide(names[i].second))
          << c.files[0] << " " << i;
    }
  }
}

TEST_F(GlobalFoldersTest, FileDialogIsPrimedOutsideEnglishOnly) {
  struct Case {
    const wchar_t* locale;
    int records;
  };
  // The English locale is recognised in any letter case. The de-DE row has to be the one that
  // reports: the warning is written once per run, so an earlier call with another language would
  // use it up and leave a count of 0 here.
  const Case cases[] = {{L"en-US", 0}, {L"EN-us", 0}, {L"de-DE", 1}};
  for (const Case& c : cases) {
    test::LogCapture log;
    globals_.uiLocaleName = c.locale;
    globals_.PrimeFileDialog();
    EXPECT_EQ(log.Count(Log::kWrn, "PrimeFileDialog", "File dialog not available"), c.records);
  }
  // Reported once per run.
  test::LogCapture later;
  // The locale is still de-DE from the last row, so the silence comes from the earlier report and
  // not from the language check.
  globals_.PrimeFileDialog();
  EXPECT_TRUE(later.Empty());
}

}  // namespace
}  // namespace settings_global_folders_test
