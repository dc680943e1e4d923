// Creating the globals: the steps' results on a fresh per-user folder, and their failures.
#include "resources/BitmapIds.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "foundation/Log.h"
#include "foundation/TempPathMaker.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/ConfigMgr.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_globals_test {
namespace {

// A fresh per-user folder; the program folder is the build tree with its resources.
class GlobalsTest : public ::testing::Test {
 protected:
  // Both this path and the XDG_CONFIG_HOME value below start from the same tree root, so the tests
  // look at the very file that Create() reads or makes.
  std::string Profile() const {
    return (tree_.Root() / "config" / "Pyrelta 8.0" / "app.ini").string();
  }
  // Call this before Create(). The folder does not exist in a fresh tree, so it is made first;
  // without it the stream would fail to open and nothing would be written.
  void WriteProfile(const std::string& content) {
    std::filesystem::create_directories(tree_.Root() / "config" / "Pyrelta 8.0");
    std::ofstream(Profile()) << content;
  }

  // Declared before config_, whose initialiser calls tree_.Root(). Members are destroyed in
  // reverse order, so the tree also outlives both variables.
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", (tree_.Root() / "config").string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
};

// Without the shape model's reader the globals still come up, without check-box images.
TEST_F(GlobalsTest, CheckBoxImagesWaitForTheBitmapReader) {
  // The capture starts before Create() because the warning counted below is logged while Create()
  // runs.
  test::LogCapture log;
  CConfigMgr config;
  kGlobals& g = config.Globals();
  ASSERT_TRUE(g.Create());
  EXPECT_FALSE(g.checkBoxImages);
  EXPECT_EQ(log.Count(Log::kWrn, "kGlobals::LoadCheckBoxImages", "not available"), 1);
}

TEST_F(GlobalsTest, CreatesOnAFreshFolderFromTheShippedDefaults) {
  test::LogCapture log;
  CConfigMgr config;
  kGlobals& g = config.Globals();
  ASSERT_TRUE(g.Create());
  EXPECT_TRUE(g.IsCreated());
  EXPECT_TRUE(std::filesystem::exists(Profile()));
  // This key shows that the new file was filled from the shipped defaults. A profile written by
  // the test itself lacks it, as SettingsDecideLimitsColoursAndTypefaces checks.
  EXPECT_EQ(fw::IniFile::Find(fw::Utf8ToWide(Profile()), L"PreserveSettings", L"BuildVer"),
            L"8.0.2.11512");
  // Create() also makes the file the current profile of the process, which code calling
  // fw::Profile directly then uses.
  EXPECT_EQ(fw::ToPosixPath(fw::Profile::Path()), std::filesystem::path(Profile()));

  EXPECT_EQ(g.productName, L"Pyrelta");
  EXPECT_EQ(g.internalName, L"Embrix");
  EXPECT_EQ(g.versionDigits, L"80");
  EXPECT_EQ(g.recognisedExtensions, L".gth.kvd.qtv.tvp.vqe.vqp");
  EXPECT_EQ(g.secondExtension, L".qtvm");
  EXPECT_EQ(g.defaultDrawingName, L"Drawing");
  EXPECT_EQ(g.clipboardFormats[0], L"QTV163_Doc");
  EXPECT_EQ(g.clipboardFormats[3], L"Rich Text Format");
  EXPECT_EQ(g.coordinateMax, 16777216);
  EXPECT_EQ(g.coordinateHardLimit, 536870911);
  EXPECT_EQ(g.luPerFoot, 762);
  // The two scales agree on one unit length: a foot is 0.3048 m, and 2500 * 0.3048 = 762.
  EXPECT_EQ(g.luPerMeter, 2500);
  EXPECT_EQ(g.capabilityMask, 127u);
  EXPECT_EQ(g.techSupportText, fw::StringTable::Load(ids::strings::kTechSupport));
  // Without this check, the comparison above would also pass if the string were missing on both
  // sides.
  EXPECT_FALSE(g.techSupportText.empty());
  // The shipped resources have both background bitmaps.
  EXPECT_EQ(g.windowBackgroundBrush, BrushStyle::Pattern(ids::bitmaps::kWindowBackground));
  EXPECT_EQ(g.iconBackgroundBrush, BrushStyle::Pattern(ids::bitmaps::kIconBackground));
  EXPECT_EQ(g.commandSliderBrush, BrushStyle::Solid(16244446));
  // At 96 dots per inch the 8-point font is 11 pixels high, the 11-point one 15.
  EXPECT_EQ(g.uiFonts[0].height, -11);
  // 8 * 96 / 72 = 10.67 and 11 * 96 / 72 = 14.67, each rounded to the nearest pixel. The minus
  // sign is the Windows font convention for character height rather than cell height.
  EXPECT_EQ(g.uiFonts[4].height, -15);
  EXPECT_EQ(std::wstring(g.uiFonts[2].faceName), L"Segoe UI");
  EXPECT_TRUE(std::filesystem::is_directory(fw::ToPosixPath(g.userDataFolder)));

  EXPECT_EQ(
      log.Count(Log::kInf, "kGlobals::InitProgramResourcePaths", "ProgramInstallFolder    : "), 1);
  EXPECT_EQ(log.Count(Log::kInf, "kGlobals::LoadConfigFile", "Setting WinAppIni file to: "), 1);
}

TEST_F(GlobalsTest, FoundationTemporaryPathsComeFromTheGlobals) {
  CConfigMgr config;
  kGlobals& g = config.Globals();
  ASSERT_TRUE(g.Create());
  std::wstring path;
  std::wstring error;
  ASSERT_TRUE(TempPathMaker::Make(path, L"xml", TempPathMaker::kShortLifetime, error))
      << fw::WideToUtf8(error);
  const std::filesystem::path made = fw::ToPosixPath(path);
  // Make() is given no folder, so a match here means that Create() has connected the foundation
  // code to the globals' folder.
  EXPECT_EQ(made.parent_path(), fw::ToPosixPath(g.GetTempFilesFolder()));
  EXPECT_TRUE(kGlobalTempFiles::IsTempFileName(fw::Utf8ToWide(made.filename().string())));
}

TEST_F(GlobalsTest, SecondCreateDoesNothing) {
  CConfigMgr config;
  kGlobals& g = config.Globals();
  ASSERT_TRUE(g.Create());
  // Serves as a marker: if the second Create() ran its steps again, the name would return to
  // "Pyrelta".
  g.productName = L"changed";
  EXPECT_TRUE(g.Create());
  EXPECT_EQ(g.productName, L"changed");
}

TEST_F(GlobalsTest, SettingsDecideLimitsColoursAndTypefaces) {
  WriteProfile(
      "[GDI]\nCoordinateMaxNT=5000\nLuPerFoot=100\n"
      "[Colors]\nIconBackground=255\nBgCmdSlider=65280\n"
      "[Fonts]\nTypeFaceUI=Liberation Sans\n"
      "[Visual]\nOffscreenRira=1\n"
      "[PrintStd]\nPrtSetup=Office|1|2|3|a|b|c|d\n");
  CConfigMgr config;
  kGlobals& g = config.Globals();
  ASSERT_TRUE(g.Create());
  EXPECT_EQ(g.coordinateMax, 5000);
  // CoordinateMaxNT=5000 lowers the working limit only; the hard limit keeps the value it has on a
  // fresh folder.
  EXPECT_EQ(g.coordinateHardLimit, 536870911);
  EXPECT_EQ(g.luPerFoot, 100);
  // A colour in the profile takes the place of the bitmap pattern that the fresh folder gives for
  // this brush.
  EXPECT_EQ(g.iconBackgroundBrush, BrushStyle::Solid(255));
  EXPECT_EQ(g.commandSliderColour, 65280u);
  EXPECT_EQ(g.uiTypeface, L"Liberation Sans");
  // TypeFaceUI reaches the interface typeface alone; the one for shapes stays as it was.
  EXPECT_EQ(g.shapesTypeface, L"Arial");
  EXPECT_EQ(g.offscreenDrawing, 1);
  EXPECT_EQ(g.standardPrintSetup, L"Office|1|2|3|a|b|c|d");
  // An existing profile is used as it is: nothing is carried in from the defaults.
  EXPECT_FALSE(fw::IniFile::Find(fw::Utf8ToWide(Profile()), L"PreserveSettings", L"BuildVer"));
}

TEST_F(GlobalsTest, FailsWithoutAnyProfile) {
  // Replaces the fixture's setting for this test. The folder made below holds only an empty bin,
  // so there is neither a per-user profile nor a shipped one to start from.
  test::EnvVar program("PYRELTA_PROGRAM_DIR", (tree_.Root() / "empty-program").string());
  std::filesystem::create_directories(tree_.Root() / "empty-program" / "bin");
  CConfigMgr config;
  EXPECT_FALSE(config.Globals().Create());
  // A failed Create() must not leave the globals marked as created, since callers would then take
  // the unset fields for real settings.
  EXPECT_FALSE(config.Globals().IsCreated());
}

TEST(FormatInt, PlainDecimal) {
  EXPECT_EQ(FormatInt(0), L"0");
  // No digit grouping is added, so the text is 1234 and not 1,234.
  EXPECT_EQ(FormatInt(1234), L"1234");
  EXPECT_EQ(FormatInt(-7), L"-7");
}

}  // namespace
}  // namespace settings_globals_test
