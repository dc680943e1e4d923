// Tests of the system routines: folder aliases, the profile file and its deletion, opening
// configuration files with xdg-open, the folder browser's callback, the display depth, the
// default printer and the TrueType font list.
#include "settings/SystemRoutines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "foundation/Log.h"
#include "fw/core/Display.h"
#include "fw/core/FolderBrowser.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "settings/PrinterDevice.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/PrivateCups.h"
#include "support/TempTree.h"

namespace settings_system_routines_test {
namespace {

namespace fs = std::filesystem;

// One log file for the whole test program, so that records can be read back in every test.
void EnsureLogFile() {
  // The tree is declared before the flag, so its folder exists when Initialize asks for the path.
  // Both are function-local statics: the first call sets up the log, later calls do nothing, and
  // the folder lasts until the process ends.
  static test::TempTree tree;
  static const bool initialized = Log::Initialize(Log::GetLogger(), tree.Path("logs"), L"");
  (void)initialized;
}

// A file that cannot be opened reads as an empty string, not as an error. WaitForLines relies on
// this while the output file does not exist yet, and ZombieChildren for processes that end during
// the walk.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Program folder, data folder and profile inside a temporary tree.
class SystemRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureLogFile();
    setenv("PYRELTA_PROGRAM_DIR", fw::WideToUtf8(tree_.MakeDir("pgm")).c_str(), 1);
    setenv("XDG_CONFIG_HOME", fw::WideToUtf8(tree_.MakeDir("config")).c_str(), 1);
    // This is a path and not yet a file. Tests that need content call WriteIni, which writes to
    // this same path.
    iniPath_ = tree_.Path("app.ini");
    fw::Profile::SetPath(iniPath_);
  }
  // The box handler captures the fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::Profile::SetPath(L"");
  }

  void WriteIni(std::string_view content) { tree_.WriteFile("app.ini", content); }
  std::wstring ProgramFolder() const { return tree_.Path("pgm"); }
  std::wstring DataFolder() const { return tree_.Path("config") + L"\\Pyrelta 8.0"; }

  // Answers every box with the answer and records what was asked.
  void AnswerBoxes(int answer) {
    // A second call replaces the answer but keeps asked_, so one test can change the answer midway
    // and still see every question in order.
    fw::MessageBox::SetHandler([this, answer](const std::wstring& text, unsigned flags) {
      asked_.push_back({text, flags});
      return answer;
    });
  }

  test::TempTree tree_;
  std::wstring iniPath_;
  std::vector<std::pair<std::wstring, unsigned>> asked_;
};

TEST_F(SystemRoutinesTest, DataAndProgramFolders) {
  EXPECT_EQ(GetProgramFolder(), ProgramFolder());
  EXPECT_EQ(GetDataFolder(), DataFolder());
  // A trailing slash on the variable must not survive, or paths built as folder plus "\\System"
  // would get two separators.
  setenv("PYRELTA_PROGRAM_DIR", (fw::WideToUtf8(ProgramFolder()) + "/").c_str(), 1);
  EXPECT_EQ(GetProgramFolder(), ProgramFolder());
}

TEST_F(SystemRoutinesTest, ExpandFolderAliases) {
  WriteIni(
      "[Symbolics]\r\n"
      "Tools=T:\\tools\r\n"
      "Nested=&Tools\\sub\r\n");
  const std::wstring pgm = ProgramFolder();
  // A name runs up to a backslash, colon, semicolon, line break or the end of the text, and is
  // matched without letter case. A line break that ends a name is swallowed while the other
  // terminators stay: in "&Tools\r\nnext" the \r goes and the \n remains. An unknown name expands
  // to nothing. Values are expanded again: &Nested gives &Tools\sub, which gives T:\tools\sub.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"&SysFldr\\tvptables.txt", pgm + L"\\System\\tvptables.txt"},
      {L"&sysfldr\\a", pgm + L"\\System\\a"},
      {L"&SysDataFldr\\b", DataFolder() + L"\\System\\b"},
      {L"&PgmFldr\\x", pgm + L"\\x"},
      {L"&pgmfldr\\x", pgm + L"\\x"},
      {L"&Nothing\\y", L"\\y"},
      // Only the character that ends the name is dropped.
      {L"&Tools\r\nnext", L"T:\\tools\nnext"},
      {L"&Tools\nnext", L"T:\\toolsnext"},
      {L"&Tools:rest", L"T:\\tools:rest"},
      {L"&TOOLS;x", L"T:\\tools;x"},
      {L"a&Tools", L"aT:\\tools"},
      {L"&Nested\\f", L"T:\\tools\\sub\\f"},
      {L"&Tools;&SysFldr", L"T:\\tools;" + pgm + L"\\System"},
      {L"&", L""},
      {L"no alias", L"no alias"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ExpandFolderAliases(text), expected) << text;
}

TEST_F(SystemRoutinesTest, ExpandFolderAliasesPrefersTheProfilesProgramFolder) {
  // PgmFldr is also a built-in alias for the program folder. An entry of that name in [Symbolics]
  // wins over it.
  WriteIni("[Symbolics]\nPgmFldr=D:\\Pyrelta\n");
  EXPECT_EQ(ExpandFolderAliases(L"&PgmFldr\\x"), L"D:\\Pyrelta\\x");
}

TEST_F(SystemRoutinesTest, ExpandFolderAliasesHandlesManyAliases) {
  WriteIni("[Symbolics]\nTools=T\n");
  std::wstring text, expected;
  // Whatever stops a self-referring alias must not stop a long text: a hundred ordinary aliases in
  // one string are all expanded.
  for (int i = 0; i < 100; ++i) {
    text += L"&Tools;";
    expected += L"T;";
  }
  EXPECT_EQ(ExpandFolderAliases(text), expected);
}

TEST_F(SystemRoutinesTest, ExpandFolderAliasesStopsOnSelfReference) {
  // Loop grows by one \x per round: &Loop\f, &Loop\x\f, &Loop\x\x\f and so on. Ping and Pong
  // replace each other without growing, so a limit on length alone would not end them.
  WriteIni(
      "[Symbolics]\n"
      "Loop=&Loop\\x\n"
      "Ping=&Pong\n"
      "Pong=&Ping\n");
  const std::wstring loop = ExpandFolderAliases(L"&Loop\\f");
  // At least two rounds must have run. The exact number is left open, and the text after the alias
  // must still stand at the end.
  EXPECT_EQ(loop.rfind(L"&Loop\\x\\x", 0), 0u) << loop;
  EXPECT_EQ(loop.substr(loop.size() - 4), L"\\x\\f");
  // The warning quotes the text as it was passed in. The expanded result has \x after the name and
  // would not match this search.
  const auto records = test::LogLinesContaining("&Loop\\f");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].find("[WRN ]"), std::string::npos) << records[0];
  EXPECT_NE(records[0].find("ExpandFolderAliases"), std::string::npos) << records[0];

  const std::wstring pingPong = ExpandFolderAliases(L"&Ping;end");
  // Whether &Ping or &Pong is left depends on the number of rounds, so the test looks just for an
  // unexpanded alias.
  EXPECT_NE(pingPong.find(L'&'), std::wstring::npos);
  EXPECT_EQ(pingPong.substr(pingPong.size() - 4), L";end");
  EXPECT_EQ(test::LogLinesContaining("&Ping;end").size(), 1u);
}

TEST_F(SystemRoutinesTest, SetProfileFileKeepsPathsAndPlacesBareNames) {
  // A name without any separator is placed in the data folder. One with a backslash or a slash,
  // even a relative one such as sub\app.ini, is kept exactly as given.
  const std::vector<std::pair<std::wstring, std::wstring>> cases = {
      {L"app.ini", DataFolder() + L"\\app.ini"}, {L"sub\\app.ini", L"sub\\app.ini"},
      {L"sub/app.ini", L"sub/app.ini"},          {L"C:\\Windows\\app.ini", L"C:\\Windows\\app.ini"},
      {L"/etc/app.ini", L"/etc/app.ini"},
  };
  for (const auto& [name, expected] : cases) {
    SetProfileFile(name);
    EXPECT_EQ(fw::Profile::Path(), expected) << name;
  }
}

TEST_F(SystemRoutinesTest, DeleteConfigFileAnsweredNoKeepsTheFile) {
  WriteIni("[A]\nk=v\n");
  AnswerBoxes(fw::kIdNo);
  EXPECT_FALSE(DeleteConfigFile());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].first, L"Delete configuration file?");
  EXPECT_EQ(asked_[0].second, 36u);
  EXPECT_TRUE(fs::exists(fw::ToPosixPath(iniPath_)));
  EXPECT_EQ(fw::Profile::Path(), iniPath_);
}

TEST_F(SystemRoutinesTest, DeleteConfigFileRunsOnDefaultsAfterwards) {
  WriteIni("[A]\nk=v\n");
  // Reading the value first proves that it comes from the file, so the default returned after the
  // deletion means something.
  ASSERT_EQ(IniReadString(L"A", L"k", L"dflt"), L"v");
  AnswerBoxes(fw::kIdYes);
  EXPECT_TRUE(DeleteConfigFile());
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(iniPath_)));
  // With the path cleared, reads fall back to the caller's default and writes report failure.
  EXPECT_EQ(fw::Profile::Path(), L"");
  EXPECT_EQ(IniReadString(L"A", L"k", L"dflt"), L"dflt");
  EXPECT_FALSE(IniWriteString(L"A", L"k", L"w"));
  // The walk comes after the refused write and covers the program and configuration folders too,
  // since both lie under this tree.
  for (const auto& entry : fs::recursive_directory_iterator(tree_.Root())) {
    EXPECT_EQ(entry.path().filename().string().find("quorvix"), std::string::npos) << entry.path();
  }
}

TEST_F(SystemRoutinesTest, DeleteConfigFileFindsABareNameInTheDataFolder) {
  const std::wstring placed = tree_.WriteFile("config/Pyrelta 8.0/bare.ini", "[A]\n");
  // The bare name is set directly, bypassing SetProfileFile, which would have put the data folder
  // in front. DeleteConfigFile therefore has to find the folder itself.
  fw::Profile::SetPath(L"bare.ini");
  AnswerBoxes(fw::kIdYes);
  EXPECT_TRUE(DeleteConfigFile());
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(placed)));
}

TEST_F(SystemRoutinesTest, DeleteConfigFileThatFailsKeepsTheProfile) {
  // Three ways to fail after a Yes: the path is a folder, the file is missing, or no profile is
  // set. In each case the profile path must stay as it was.
  const std::vector<std::wstring> undeletable = {tree_.MakeDir("folder.ini"),
                                                 tree_.Path("missing.ini"), L""};
  AnswerBoxes(fw::kIdYes);
  for (const auto& path : undeletable) {
    fw::Profile::SetPath(path);
    EXPECT_FALSE(DeleteConfigFile()) << path;
    EXPECT_EQ(fw::Profile::Path(), path);
  }
  // The standard remove functions also delete an empty directory, so the refusal has to be checked
  // on disk as well as in the return value.
  EXPECT_TRUE(fs::is_directory(tree_.Root() / "folder.ini"));
}

// A fake xdg-open first in PATH that appends "<argument count>:<first argument>" to a file.
class OpenConfiguredFileTest : public SystemRoutinesTest {
 protected:
  // The base set-up must run first, because WriteIni and the aliases depend on its folders and
  // profile path.
  void SetUp() override {
    SystemRoutinesTest::SetUp();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? std::optional<std::string>(path) : std::nullopt;
    const std::wstring script =
        tree_.WriteFile("fakebin/xdg-open",
                        "#!/bin/sh\nprintf '%d:%s\\n' \"$#\" \"$1\" >> \"$PYR_FAKE_OPEN_OUT\"\n");
    // Without the execute permission the search through PATH would not run the script.
    fs::permissions(fw::ToPosixPath(script), fs::perms::owner_all);
    out_ = tree_.Root() / "opened.txt";
    // The script learns where to write through the environment it inherits from this process.
    setenv("PYR_FAKE_OPEN_OUT", out_.c_str(), 1);
    setenv("PATH", ((tree_.Root() / "fakebin").string() + ":" + oldPath_.value_or("")).c_str(), 1);
    // The space in "symbol dir.xml" exposes a path split into words: the script would record a
    // count of 2 and a path cut at the space, instead of 1 and the whole path.
    WriteIni(
        "[ToolXml]\n"
        "Symbols=&SysFldr\\symbol dir.xml\n"
        "PropBar=&PgmFldr\\props.xml\n");
  }
  void TearDown() override {
    // MissingProgramIsOnlyLogged replaces PATH altogether, so the old value has to come back for
    // whatever runs next in this process.
    if (oldPath_) setenv("PATH", oldPath_->c_str(), 1);
    SystemRoutinesTest::TearDown();
  }

  // The lines of the output file once it holds the count; empty after five seconds.
  std::vector<std::string> WaitForLines(std::size_t count) const {
    // The program is started without waiting for it to finish, so the file is polled: 500 rounds
    // of 10 ms make the five seconds.
    for (int i = 0; i < 500; ++i) {
      std::vector<std::string> lines;
      std::istringstream in(ReadFile(out_));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      // Extra lines are returned too, so a caller comparing the size exactly also notices an
      // unexpected start that has already been recorded.
      if (lines.size() >= count) return lines;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  // The expected path has forward slashes, while the profile value has an alias and a backslash.
  // It matches only if the alias is expanded and the result converted to a POSIX path.
  std::string SymbolsPath() const { return (tree_.Root() / "pgm/System/symbol dir.xml").string(); }
  std::string PropsPath() const { return (tree_.Root() / "pgm/props.xml").string(); }

  std::optional<std::string> oldPath_;
  fs::path out_;
};

// Child processes of this process that have ended but were not reaped.
int ZombieChildren() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::istringstream stat(ReadFile(entry.path() / "stat"));
    std::string pid, comm, state;
    long parent = 0;
    // Entries of /proc that are not processes, and processes that have just ended, give no text
    // here and are skipped.
    if (!(stat >> pid)) continue;
    std::string rest((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The line reads "pid (name) state parent ...", and the name may itself contain spaces or
    // parentheses. Searching for the last parenthesis handles "12 (a) b) Z 7", leaving " Z 7" to
    // parse.
    const auto close = rest.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream tail(rest.substr(close + 1));
    if (tail >> state >> parent && state == "Z" && parent == getpid()) ++count;
  }
  return count;
}

TEST_F(OpenConfiguredFileTest, StartsXdgOpenWithThePathAsItsOnlyArgument) {
  CKVSettings settings;
  OpenSymbolDirectoryFile(false);
  // Waiting here before the second start fixes the order of the lines; two independent processes
  // could append in either order.
  auto lines = WaitForLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1:" + SymbolsPath());

  OpenShapePropertiesFile(false);
  lines = WaitForLines(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1:" + PropsPath());
  EXPECT_TRUE(asked_.empty());

  // The script may have written its line and still be about to exit, so the children get up to
  // five more seconds to be reaped.
  int zombies = ZombieChildren();
  for (int i = 0; i < 500 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = ZombieChildren();
  }
  EXPECT_EQ(zombies, 0);
}

TEST_F(OpenConfiguredFileTest, AsksFirstWhenAskedTo) {
  CKVSettings settings;
  AnswerBoxes(fw::kIdNo);
  OpenSymbolDirectoryFile(true);
  // The first answer was No, so the symbol directory file must not open, but its question stays in
  // asked_ as the first of two.
  AnswerBoxes(fw::kIdYes);
  OpenShapePropertiesFile(true);
  const auto lines = WaitForLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1:" + PropsPath());
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1].first, L"Open shape properties file?");
  EXPECT_EQ(asked_[1].second, 36u);
}

TEST_F(OpenConfiguredFileTest, QuestionForTheSymbolDirectory) {
  CKVSettings settings;
  AnswerBoxes(fw::kIdYes);
  OpenSymbolDirectoryFile(true);
  const auto lines = WaitForLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1:" + SymbolsPath());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].first, L"Open symbol directory file?");
}

TEST_F(OpenConfiguredFileTest, NothingWithoutSettingsStore) {
  ASSERT_EQ(CKVSettings::Instance(), nullptr);
  // The handler would say Yes, so an empty asked_ shows that the missing store is noticed before
  // the question is put.
  AnswerBoxes(fw::kIdYes);
  OpenSymbolDirectoryFile(true);
  OpenShapePropertiesFile(false);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(test::LogLinesContaining("Settings store not available").size(), 2u);
  {
    // The refused calls leave nothing behind: once a store exists the same call works, and its
    // line is the only one in the file.
    CKVSettings settings;
    OpenShapePropertiesFile(false);
  }
  const auto lines = WaitForLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "1:" + PropsPath());
}

TEST_F(OpenConfiguredFileTest, MissingProgramIsOnlyLogged) {
  // PATH is replaced, not extended, so that an xdg-open installed on the machine cannot be found
  // either.
  setenv("PATH", fw::WideToUtf8(tree_.MakeDir("emptybin")).c_str(), 1);
  CKVSettings settings;
  OpenSymbolDirectoryFile(false);
  // The record is looked up without polling, so the failed start must be logged before the call
  // returns.
  const auto records = test::LogLinesContaining("Could not start xdg-open");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].find("[WRN ]"), std::string::npos);
  EXPECT_TRUE(asked_.empty());
}

TEST(BrowseFolderCallback, SelectsTheInitialFolderOnInitialisation) {
  std::vector<std::pair<fw::WindowHandle, std::wstring>> selected;
  fw::FolderBrowser::SetSelector([&selected](fw::WindowHandle window, std::wstring path) {
    selected.emplace_back(window, std::move(path));
  });
  int dummy = 0;
  fw::WindowHandle window = &dummy;
  // Of these five calls two reach the selector. Message 1 with a folder selects it, with 300
  // characters cut to 259; an empty folder and the messages 2 and 0 are ignored. The result is 0
  // every time.
  EXPECT_EQ(BrowseFolderCallback(window, 1, 0, L"C:\\Cases"), 0);
  EXPECT_EQ(BrowseFolderCallback(window, 1, 0, std::wstring(300, L'a')), 0);
  EXPECT_EQ(BrowseFolderCallback(window, 1, 0, L""), 0);
  EXPECT_EQ(BrowseFolderCallback(window, 2, 0, L"C:\\Other"), 0);
  EXPECT_EQ(BrowseFolderCallback(window, 0, 0, L"C:\\Other"), 0);
  // The selector refers to the local vector and must not outlive it.
  fw::FolderBrowser::SetSelector({});

  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0].first, window);
  EXPECT_EQ(selected[0].second, L"C:\\Cases");
  EXPECT_EQ(selected[1].second, std::wstring(259, L'a'));
}

TEST(BrowseFolderCallback, WithoutSelectorLogs) {
  EnsureLogFile();
  fw::FolderBrowser::SetSelector({});
  EXPECT_EQ(BrowseFolderCallback(nullptr, 1, 0, L"C:\\Cases"), 0);
  const auto records = test::LogLinesContaining("Folder browser selection not available");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].find("[WRN ]"), std::string::npos);
}

TEST(IsTrueColorDisplay, TwentyFourBitsOrMore) {
  fw::Display::SetBitsPerPixelProvider({});
  EXPECT_FALSE(IsTrueColorDisplay());
  // The values 23 and 24 pin down the limit; above, a display without a provider counts as not
  // true color.
  const std::vector<std::pair<int, bool>> cases = {
      {8, false}, {16, false}, {23, false}, {24, true}, {32, true}};
  for (const auto& [bits, trueColor] : cases) {
    fw::Display::SetBitsPerPixelProvider([bits = bits] { return bits; });
    EXPECT_EQ(IsTrueColorDisplay(), trueColor) << bits;
  }
  fw::Display::SetBitsPerPixelProvider({});
}

TEST(GetDefaultPrinterName, PrinterVariableComesFirst) {
  // The variable is read as UTF-8: the two bytes C3 BC become the one character U+00FC.
  setenv("PRINTER", "Drucker-B\xC3\xBCro", 1);
  std::wstring name = L"old";
  EXPECT_TRUE(GetDefaultPrinterName(name));
  EXPECT_EQ(name, L"Drucker-B\u00FCro");
}

TEST(GetDefaultPrinterName, NoDefaultLeavesTheNameUnchanged) {
  test::TempTree tree;
  // Each source of a default is closed off: an empty PRINTER counts as none, LPDEST is removed,
  // HOME has no CUPS options of the user, and CUPS_SERVER names a socket that does not exist.
  setenv("PRINTER", "", 1);
  unsetenv("LPDEST");
  setenv("HOME", tree.Root().c_str(), 1);
  setenv("CUPS_SERVER", (tree.Root() / "no-cupsd.sock").c_str(), 1);
  std::wstring name = L"unchanged";
  EXPECT_FALSE(GetDefaultPrinterName(name));
  EXPECT_EQ(name, L"unchanged");
}

TEST(CreateDefaultPrinterDC, TheDefaultDestinationsPaperAtItsResolution) {
  test::TempTree tree;
  {
    test::NoPrinters none(tree.Root());
    EXPECT_EQ(std::unique_ptr<fw::Object>(CreateDefaultPrinterDC()), nullptr);
  }
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree.Root() / "cups", {"Front", "Back"});
  struct Case {
    const char* media;  // the default queue's default media; null: none
    int width, height;  // pixels at 600 dpi
  };
  // Pixels are the paper size times 600 dpi, rounded. Letter is 8.5 x 11 inches, so 5100 x 6600;
  // A4 is 210 / 25.4 * 600 = 4960.6, so 4961. The case without media has to come first, because a
  // media default set on the queue stays for the cases after it.
  const Case cases[] = {
      {nullptr, 5100, 6600},  // Letter when the destination names none
      {"iso_a4_210x297mm", 4961, 7016},
      {"na_legal_8.5x14in", 5100, 8400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.media ? c.media : "none");
    if (c.media) {
      ASSERT_TRUE(cups.Admin("Front", {"-o", std::string("media-default=") + c.media}));
    }
    test::ResetCupsClient();
    // The caller owns the returned object. The printer pointer and its context are borrowed from
    // it and are valid only while it lives.
    const std::unique_ptr<fw::Object> object(CreateDefaultPrinterDC());
    auto* const printer = dynamic_cast<PrinterDevice*>(object.get());
    ASSERT_NE(printer, nullptr);
    fw::DeviceContext& dc = printer->Context();
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.DpiX(), 600);
    EXPECT_EQ(dc.DeviceWidth(), c.width);
    EXPECT_EQ(dc.DeviceHeight(), c.height);
  }
}

// A private fontconfig set-up over one font folder. The font list is process-wide, so each of
// these tests needs a process of its own (as ctest runs them).
class TrueTypeFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PYR_REQUIRE(fs::exists(kLiberation), "fonts-liberation is not installed");
    fonts_ = tree_.Root() / "fonts";
    fs::create_directories(fonts_);
    std::ofstream conf(tree_.Root() / "fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" << fonts_.string() << "</dir>\n"
         << "<cachedir>" << (tree_.Root() / "cache").string() << "</cachedir>\n</fontconfig>\n";
    // Closing writes out the buffered text, so the configuration is complete before fontconfig can
    // read it. It names one font folder, which keeps the system's fonts out of the list.
    conf.close();
    setenv("FONTCONFIG_FILE", (tree_.Root() / "fonts.conf").c_str(), 1);
  }

  void Install(const std::string& file) {
    fs::copy_file(fs::path(kLiberation) / file, fonts_ / file);
  }
  // A bitmap font, which must not be listed.
  void InstallBitmapFont() {
    // The stream is a temporary that closes at the end of the statement, so the font is complete
    // on disk when the function returns.
    std::ofstream(fonts_ / "tiny.bdf")
        << "STARTFONT 2.1\nFONT -misc-Pyrelta Bitmap-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
           "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 3\n"
           "FAMILY_NAME \"Pyrelta Bitmap\"\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\n"
           "CHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
           "18\n24\n42\n42\n7E\n42\n42\n00\nENDCHAR\nENDFONT\n";
  }

  static constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation";
  test::TempTree tree_;
  fs::path fonts_;
};

TEST_F(TrueTypeFontsTest, EnumeratesOnceWithoutDuplicatesOrOtherFormats) {
  Install("LiberationSans-Regular.ttf");
  Install("LiberationSans-Bold.ttf");
  InstallBitmapFont();
  // Regular and Bold are two files of one family, and the family name appears once.
  const std::vector<std::wstring> expected = {L"Liberation Sans"};
  EXPECT_EQ(GetTrueTypeFontNames(), expected);

  // A list that is not empty is kept, so a font installed later does not show up.
  Install("LiberationMono-Regular.ttf");
  EXPECT_EQ(GetTrueTypeFontNames(), expected);
}

TEST_F(TrueTypeFontsTest, EmptyResultIsTriedAgain) {
  InstallBitmapFont();
  // An empty list is not kept. If it were, the font installed next would never be found.
  EXPECT_TRUE(GetTrueTypeFontNames().empty());
  Install("LiberationSerif-Regular.ttf");
  EXPECT_EQ(GetTrueTypeFontNames(), std::vector<std::wstring>{L"Liberation Serif"});
}

}  // namespace
}  // namespace settings_system_routines_test
