// Tests of temporary files: the lifetime field of their names, which names count as temporary,
// making paths, the clean-up at the end of the program, and the program's sub-folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <string>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/GlobalTempFiles.h"
#include "settings/Globals.h"
#include "settings/ResourcePath.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_global_temp_files_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr const wchar_t* kGuid = L"0123ABCD-4567-89EF-0123-456789ABCDEF";

// The per-user data folder and the program folder inside a temporary tree; no profile.
class GlobalTempFilesTest : public ::testing::Test {
 protected:
  GlobalTempFilesTest() {
    globals_.userDataFolder = tree_.Path("config") + L"\\Pyrelta 8.0";
    globals_.programFolder = tree_.Path("pgm");
    fw::Profile::SetPath(L"");
  }
  ~GlobalTempFilesTest() override { fw::Profile::SetPath(L""); }

  std::wstring TempFolder() const { return globals_.userDataFolder + L"\\Temp"; }

  // A file in the temporary-file folder, last written the given time ago.
  std::wstring PlaceTempEntry(const std::wstring& name, seconds age, bool folder = false) {
    const std::wstring path = TempFolder() + L"\\" + name;
    const fs::path native = fw::ToPosixPath(path);
    fs::create_directories(native.parent_path());
    if (folder) {
      fs::create_directories(native / "inner");
      std::ofstream(native / "inner" / "data.bin") << "x";
    } else {
      std::ofstream(native) << "x";
    }
    fs::last_write_time(native, fs::file_time_type::clock::now() - age);
    return path;
  }

  // Points the profile at a file whose [Folders] AppData names the folder.
  void SetAppDataSetting(const std::wstring& folder) {
    const std::wstring ini =
        tree_.WriteFile("app.ini", "[Folders]\nAppData=" + fw::WideToUtf8(folder) + "\n");
    fw::Profile::SetPath(ini);
  }

  static bool Exists(const std::wstring& path) { return fs::exists(fw::ToPosixPath(path)); }

  test::LogCapture log_;
  test::TempTree tree_;
  kGlobals globals_;
};

// ---- The lifetime field ----

TEST(TempLifetimeTest, FormatsDaysHoursMinutes) {
  struct Case {
    seconds lifetime;
    const wchar_t* field;
  };
  const Case cases[] = {
      {seconds(0), L"000000"},
      {seconds(300), L"000005"},
      {seconds(14400), L"000400"},
      {seconds(172800), L"020000"},
      {days(1) + hours(2) + minutes(3), L"010203"},
      {days(1) + hours(2) + minutes(3) + seconds(59), L"010203"},  // seconds are dropped
      {days(99) + hours(23) + minutes(59), L"992359"},
      {days(100), L"1000000"},  // three digits of days from 100 on
      {days(150) + hours(4) + minutes(5), L"1500405"},
      {seconds(-300), L"000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kGlobalTempFiles::FormatTempLifetime(c.lifetime), c.field) << c.lifetime.count();
  }
}

TEST(TempLifetimeTest, ParsesEveryWidthOfDays) {
  struct Case {
    const wchar_t* field;
    std::optional<seconds> lifetime;
  };
  const Case cases[] = {
      {L"000000", seconds(0)},
      {L"000005", seconds(300)},
      {L"010203", days(1) + hours(2) + minutes(3)},
      {L"1500000", days(150)},  // not mistaken for 15 days and 0 hours
      {L"1500405", days(150) + hours(4) + minutes(5)},
      {L"0001000000", days(100)},
      {L"", std::nullopt},
      {L"01020", std::nullopt},
      {L"01a203", std::nullopt},
      {L"-10203", std::nullopt},
      {L"012403", std::nullopt},                      // hours past 23
      {L"010260", std::nullopt},                      // minutes past 59
      {L"99999999999999999999990000", std::nullopt},  // beyond any time span
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kGlobalTempFiles::ParseTempLifetime(c.field), c.lifetime) << fw::WideToUtf8(c.field);
  }
}

TEST(TempLifetimeTest, RoundTripsWithoutOverflow) {
  const seconds largest(std::numeric_limits<std::int64_t>::max());
  const seconds lifetimes[] = {seconds(0), days(2), days(100),
                               days(36500) + hours(23) + minutes(59), largest};
  for (seconds lifetime : lifetimes) {
    const auto parsed =
        kGlobalTempFiles::ParseTempLifetime(kGlobalTempFiles::FormatTempLifetime(lifetime));
    ASSERT_TRUE(parsed.has_value()) << lifetime.count();
    EXPECT_EQ(*parsed, std::chrono::floor<minutes>(lifetime)) << lifetime.count();
  }
}

TEST(TempLifetimeTest, RecognisesOnlyTheTwoTemporaryForms) {
  const std::wstring guid = kGuid;
  struct Case {
    std::wstring name;
    bool temporary;
  };
  const Case cases[] = {
      {L"tmp!000005!" + guid + L".xml", true},
      {L"tmp!1500000!" + guid + L".xml", true},
      {L"tmp!000005!" + guid + L"._reader.xml", true},
      {L"tmp!000005!" + guid + L".", true},
      {L"tmp_attachment.pdf", true},
      {L"tmp_.pdf", true},
      {L"tmpnotes.txt", false},
      {L"tmp.txt", false},
      {L"tmp_notes", false},
      {L"Tmp!000005!" + guid + L".xml", false},
      {L"tmp!0005!" + guid + L".xml", false},
      {L"tmp!000005!" + fw::ToLower(guid) + L".xml", false},
      {L"tmp!000005!" + guid, false},
      {L"tmp!000005!" + guid + L"x.xml", false},
      {L"tmp!000005" + guid + L".xml", false},
      {L"tmp!000005!notaguid.xml", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kGlobalTempFiles::IsTempFileName(c.name), c.temporary) << fw::WideToUtf8(c.name);
  }
}

// ---- Making temporary paths ----

TEST_F(GlobalTempFilesTest, MakeTempFilePathNamesANewFileInTheTempFolder) {
  std::wstring first, second, error = L"old";
  ASSERT_TRUE(
      globals_.MakeTempFilePath(first, L"_reader.xml", days(1) + hours(2) + minutes(3), error));
  EXPECT_TRUE(error.empty());
  ASSERT_TRUE(globals_.MakeTempFilePath(second, L"xml", seconds(300), error));
  EXPECT_NE(first, second);

  const std::wregex pattern(
      L"tmp!010203![0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
      L"[0-9A-F]{12}\\._reader\\.xml");
  ASSERT_TRUE(first.starts_with(TempFolder() + L"\\"));
  const std::wstring name = first.substr(TempFolder().size() + 1);
  EXPECT_TRUE(std::regex_match(name, pattern)) << fw::WideToUtf8(name);
  EXPECT_TRUE(kGlobalTempFiles::IsTempFileName(name));
  EXPECT_TRUE(second.find(L"\\tmp!000005!") != std::wstring::npos);

  EXPECT_TRUE(fs::is_directory(fw::ToPosixPath(TempFolder())));  // the folder is made
  EXPECT_FALSE(Exists(first));                                   // the file is not
}

TEST_F(GlobalTempFilesTest, TempPathFailsWhenItsFolderCannotBeMade) {
  const std::wstring blocker = tree_.WriteFile("blocker", "a file, not a folder");
  globals_.userDataFolder = blocker;
  std::wstring path = L"old", error;
  EXPECT_FALSE(globals_.MakeTempFilePath(path, L"xml", seconds(300), error));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(error.starts_with(L"Unable to create user AppData folder")) << fw::WideToUtf8(error);
  EXPECT_GT(error.size(), std::wstring(L"Unable to create user AppData folder").size());
  EXPECT_EQ(log_.Count(Log::kErr, "kGlobals::MakeTempFilePath", "Unable to create user AppData"),
            1);

  EXPECT_FALSE(globals_.MakeNamedTempFilePath(L"page", L"xml", path, error));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(error.starts_with(L"Unable to create user AppData folder"));
}

TEST_F(GlobalTempFilesTest, TempPathFailsWithoutAnyFolder) {
  globals_.userDataFolder.clear();
  std::wstring path, error;
  EXPECT_FALSE(globals_.MakeTempFilePath(path, L"xml", seconds(300), error));
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(error, L"Unable to create user AppData folder");
  EXPECT_EQ(log_.Count(Log::kErr, "kGlobals::MakeTempFilePath", "Unable to create user AppData"),
            1);
}

TEST_F(GlobalTempFilesTest, NamedTempPathIsFreedOfAnOldFile) {
  std::wstring path, error;
  ASSERT_TRUE(globals_.MakeNamedTempFilePath(L"photo", L"jpg", path, error));
  EXPECT_EQ(path, TempFolder() + L"\\tmp_photo.jpg");
  EXPECT_TRUE(error.empty());

  std::ofstream(fw::ToPosixPath(path)) << "old content";
  std::wstring again;
  ASSERT_TRUE(globals_.MakeNamedTempFilePath(L"photo", L"jpg", again, error));
  EXPECT_EQ(again, path);
  EXPECT_FALSE(Exists(path));
}

TEST_F(GlobalTempFilesTest, NamedTempPathFailsWhenTheOldEntryStays) {
  const std::wstring taken = TempFolder() + L"\\tmp_busy.dat";
  fs::create_directories(fw::ToPosixPath(taken) / "content");  // a folder that is not empty
  std::wstring path = L"old", error;
  EXPECT_FALSE(globals_.MakeNamedTempFilePath(L"busy", L"dat", path, error));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(Exists(taken));
}

// ---- The clean-up at the end of the program ----

TEST_F(GlobalTempFilesTest, RemovesExpiredEntriesAndNothingElse) {
  const std::wstring guid = kGuid;
  struct Case {
    std::wstring name;
    seconds age;
    bool removed;
    bool folder = false;
  };
  const Case cases[] = {
      {L"tmp!000000!" + guid + L".a", hours(1), true},
      {L"tmp!010000!" + guid + L".b", hours(1), false},
      {L"tmp!010000!" + guid + L".c", days(3), true},
      {L"tmp!000005!" + guid + L".d", minutes(4), false},
      {L"tmp!000005!" + guid + L".e", minutes(6), true},
      {L"tmp!1500000!" + guid + L".f", days(1), false},  // 150 days, read as such
      {L"tmp!1500000!" + guid + L".g", days(3), true},   // but never past two days
      {L"tmp!020000!" + guid + L".h", days(2) + minutes(1), true},
      {L"tmp_named.i", days(1), false},
      {L"tmp_named.j", days(3), true},
      {L"tmp!000000!" + guid + L".dir", hours(1), true, true},
      {L"tmpnotes.txt", days(3), false},
      {L"tmp.txt", days(30), false},
      {L"tmp!000000!" + fw::ToLower(guid) + L".k", days(3), false},
      {L"notes.txt", days(3), false},
  };
  for (const auto& c : cases) PlaceTempEntry(c.name, c.age, c.folder);

  globals_.RemoveExpiredTempFiles();

  for (const auto& c : cases) {
    EXPECT_EQ(Exists(TempFolder() + L"\\" + c.name), !c.removed) << fw::WideToUtf8(c.name);
  }
}

TEST_F(GlobalTempFilesTest, MadeFilesExpireAndUserFilesSurvive) {
  std::wstring shortLived, error;
  ASSERT_TRUE(
      globals_.MakeTempFilePath(shortLived, L"xml", seconds(globals_.tempLifetimeShort), error));
  std::wstring longLived;
  ASSERT_TRUE(
      globals_.MakeTempFilePath(longLived, L"xml", seconds(globals_.tempLifetimeLong), error));
  const std::wstring notes = PlaceTempEntry(L"tmpnotes.txt", days(5));
  for (const auto& path : {shortLived, longLived}) {
    std::ofstream(fw::ToPosixPath(path)) << "x";
    fs::last_write_time(fw::ToPosixPath(path), fs::file_time_type::clock::now() - hours(1));
  }

  globals_.RemoveExpiredTempFiles();

  EXPECT_FALSE(Exists(shortLived));
  EXPECT_TRUE(Exists(longLived));
  EXPECT_TRUE(Exists(notes));
}

TEST_F(GlobalTempFilesTest, AppDataSettingMovesTempAndSampleFilesOutOfTheCleanUp) {
  const std::wstring other = tree_.MakeDir("elsewhere");
  SetAppDataSetting(other);
  EXPECT_EQ(globals_.GetAppDataFolder(), other);

  std::wstring path, error;
  ASSERT_TRUE(globals_.MakeTempFilePath(path, L"xml", seconds(0), error));
  EXPECT_TRUE(path.starts_with(other + L"\\tmp!000000!")) << fw::WideToUtf8(path);
  std::ofstream(fw::ToPosixPath(path)) << "x";
  fs::last_write_time(fw::ToPosixPath(path), fs::file_time_type::clock::now() - days(3));

  kResourcePath resource;
  ASSERT_TRUE(resource.SetPath(L"C:\\cases\\report.pdf"));
  std::wstring sample;
  ASSERT_TRUE(resource.GetSampleFile(globals_, sample));
  EXPECT_EQ(sample, other + L"\\Samples\\sample.pdf");

  globals_.RemoveExpiredTempFiles();
  EXPECT_TRUE(Exists(path));
}

TEST_F(GlobalTempFilesTest, CleanUpWithoutUserDataFolderDoesNothing) {
  const std::wstring expired = PlaceTempEntry(L"tmp_old.xml", days(3));
  globals_.userDataFolder.clear();
  globals_.RemoveExpiredTempFiles();
  EXPECT_TRUE(Exists(expired));
}

// ---- Folders ----

TEST_F(GlobalTempFilesTest, AppDataFolderDefaultsToTheUserDataFolderAndMakesIt) {
  EXPECT_EQ(globals_.GetAppDataFolder(), globals_.userDataFolder);
  EXPECT_TRUE(fs::is_directory(fw::ToPosixPath(globals_.userDataFolder)));
}

TEST_F(GlobalTempFilesTest, ProgramSubfolders) {
  const std::wstring program = globals_.programFolder;
  struct Case {
    int kind;
    std::wstring folder;
  };
  const Case cases[] = {
      {0, program},
      {1, program + L"\\System"},
      {2, program},
      {3, program + L"\\Forms"},
      {4, program + L"\\System\\FormTools"},
      {5, program + L"\\System\\Symbols"},
      {6, program + L"\\System\\SymbDev"},
      {7, program},
      {8, program},
      {9, program + L"\\System\\Ppt"},
      {10, program + L"\\Img"},
      {11, program + L"\\System\\Script"},
      {12, program},
      {-1, program},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(globals_.GetProgramSubfolder(c.kind), c.folder) << c.kind;
  }
}

}  // namespace
}  // namespace settings_global_temp_files_test
