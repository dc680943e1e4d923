// Rebuilding and seeding the INI profile under faults: a backup that cannot be written, what an
// interrupted rebuild of an earlier program left, starts at once, kills at random moments, empty
// and unreadable profiles and temporary files left by a crash. The user's value Name=Alice must
// end in the new profile or stay in the old one, and nothing may claim a rebuild that did not
// happen. The in-memory profile text is checked against fw::IniFile's own writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "settings/Globals.h"
#include "settings/ProfileFiles.h"
#include "settings/ProfileText.h"
#include "support/EnvVar.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace settings_profile_upgrade_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScope = "kGlobals::PreserveSettings";
constexpr const char* kOldProfile =
    "[PreserveSettings]\r\nBuildVer=8.0.1.7\r\n[User]\r\nName=Alice\r\n[General]\r\nUnits="
    "metric\r\n";
constexpr const char* kDefaults = "[General]\r\nUnits=imperial\r\nGrid=1\r\n";

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Holds(const std::optional<std::string>& bytes, const std::string& text) {
  return bytes && bytes->find(text) != std::string::npos;
}

// Runs the function in a child process and waits for it; the child's exit status.
template <class F>
int InChild(F&& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// The per-user and all-users folders are both "config"; the program folder holds the list of
// kept settings, the data folder the installed defaults.
class ProfileUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.WriteFile("program/options.dat", "User,Name\r\nGeneral,Units\r\n");
    tree_.WriteFile("config/Pyrelta 8.0/app.install.ini", kDefaults);
  }

  std::unique_ptr<kGlobals> Globals() const {
    auto g = std::make_unique<kGlobals>();
    g->productName = L"Pyrelta";
    g->productAcronym = L"QTV";
    g->majorVersion = L"8";
    g->minorVersion = L"0";
    g->buildVersion = L"8.0.2.11512";
    static_cast<void>(g->InitProgramResourcePaths());
    return g;
  }

  fs::path Data(const std::string& name) const {
    return tree_.Root() / "config/Pyrelta 8.0" / name;
  }
  std::optional<std::string> Profile() const { return ReadFile(Data("app.ini")); }
  std::optional<std::string> Backup() const { return ReadFile(Data("app.old.ini")); }
  void WriteProfile(const std::string& bytes) const {
    tree_.WriteFile("config/Pyrelta 8.0/app.ini", bytes);
  }

  // The profile this build makes of kOldProfile.
  std::string Rebuilt() {
    WriteProfile(kOldProfile);
    Globals()->PreserveSettings();
    const std::string rebuilt = Profile().value_or("");
    fs::remove(Data("app.old.ini"));
    WriteProfile(kOldProfile);
    return rebuilt;
  }

  test::LogCapture log_;
  test::TempTree tree_;
  test::EnvVar config_{"XDG_CONFIG_HOME", (tree_.Root() / "config").string()};
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", (tree_.Root() / "program").string()};
};

TEST_F(ProfileUpgradeTest, RebuiltProfileHoldsDefaultsKeptValuesAndMarker) {
  const std::string rebuilt = Rebuilt();
  EXPECT_TRUE(Holds(rebuilt, "Name=Alice"));
  EXPECT_TRUE(Holds(rebuilt, "Units=metric"));
  EXPECT_TRUE(Holds(rebuilt, "Grid=1"));
  EXPECT_TRUE(Holds(rebuilt, "BuildVer=8.0.2.11512"));
  EXPECT_FALSE(Holds(rebuilt, "8.0.1.7"));
}

// A backup that cannot be written stops the rebuild: the profile stays byte for byte, stderr
// and the log say why, and nothing claims the settings were carried over.
TEST_F(ProfileUpgradeTest, FailedBackupLeavesTheProfileAlone) {
  WriteProfile(kOldProfile);
  tree_.WriteFile("config/Pyrelta 8.0/app.old.ini/in-the-way", "x");  // rename cannot replace it
  testing::internal::CaptureStderr();
  Globals()->PreserveSettings();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Profile(), kOldProfile);
  EXPECT_NE(err.find("Settings were not carried over: the backup"), std::string::npos) << err;
  EXPECT_EQ(log_.Count(Log::kErr, kScope, "Settings were not carried over"), 1);
  EXPECT_EQ(log_.Count(Log::kInf, kScope, "Finished preserving settings"), 0);
  // The next start tries again and succeeds once the way is clear.
  fs::remove_all(Data("app.old.ini"));
  Globals()->PreserveSettings();
  EXPECT_TRUE(Holds(Profile(), "Name=Alice"));
  EXPECT_EQ(Backup(), kOldProfile);
}

// What the earlier program left when killed right after copying the defaults over the profile:
// a profile without a marker beside the backup that holds the user's values.
TEST_F(ProfileUpgradeTest, DefaultsLeftByAnInterruptedRebuildAreRepairedFromTheBackup) {
  struct Case {
    const char* name;
    std::string profile;
    bool aliceFromBackup;
  };
  const Case cases[] = {
      {"defaults without marker", kDefaults, true},
      {"empty marker", std::string("[PreserveSettings]\r\nBuildVer=\r\n") + kDefaults, true},
      // A marked profile of an older build is the user's own: it is merged, the newer backup kept.
      {"older marked profile", "[PreserveSettings]\r\nBuildVer=8.0.0.1\r\n[User]\r\nName=Bob\r\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string backup = "[PreserveSettings]\r\nBuildVer=8.0.1.7\r\n[User]\r\nName=Alice\r\n";
    tree_.WriteFile("config/Pyrelta 8.0/app.old.ini", backup);
    WriteProfile(c.profile);
    Globals()->PreserveSettings();
    EXPECT_EQ(Backup(), backup);
    EXPECT_TRUE(Holds(Profile(), c.aliceFromBackup ? "Name=Alice" : "Name=Bob"));
    EXPECT_TRUE(Holds(Profile(), "BuildVer=8.0.2.11512"));
  }
}

// A backup of an older build than the profile's is replaced as before.
TEST_F(ProfileUpgradeTest, OlderBackupIsReplaced) {
  tree_.WriteFile("config/Pyrelta 8.0/app.old.ini",
                  "[PreserveSettings]\r\nBuildVer=7.9.0.1\r\n[User]\r\nName=Old\r\n");
  WriteProfile(kOldProfile);
  Globals()->PreserveSettings();
  EXPECT_EQ(Backup(), kOldProfile);
  EXPECT_TRUE(Holds(Profile(), "Name=Alice"));
}

TEST(ProfileBuildOrder, ComparesNumberByNumber) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    bool older;
  };
  const Case cases[] = {
      {L"8.0.2.9", L"8.0.2.10", true},
      {L"8.0.2.10", L"8.0.2.9", false},
      {L"", L"1.0", true},
      {L"1.0", L"", false},
      {L"", L"", false},
      {L"8.0", L"8.0.0.1", true},
      {L"8.0.2.11512", L"8.0.2.11512", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfileFiles::OlderBuild(c.a, c.b), c.older)
        << fw::WideToUtf8(c.a) << " < " << fw::WideToUtf8(c.b);
  }
}

// Three starts at once, twenty times: every trial ends with the rebuilt profile and the backup
// of the old one, never with defaults alone.
TEST_F(ProfileUpgradeTest, StartsAtOnceTakeTurns) {
  const std::string rebuilt = Rebuilt();
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    fs::remove(Data("app.old.ini"));
    WriteProfile(kOldProfile);
    std::vector<pid_t> children;
    for (int i = 0; i < 3; ++i) {
      auto g = Globals();
      const pid_t pid = ::fork();
      if (pid == 0) {
        g->PreserveSettings();
        ::_exit(0);
      }
      children.push_back(pid);
    }
    for (const pid_t pid : children) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Profile(), rebuilt);
    EXPECT_EQ(Backup(), kOldProfile);
  }
}

// Kills at random moments of a rebuild: the profile is always the old one or the rebuilt one,
// and the backup, when there is one, the old profile. The next start finishes the work and
// removes what the killed ones left.
TEST_F(ProfileUpgradeTest, KillsAtRandomMomentsNeverLeaveDefaultsAlone) {
  const std::string rebuilt = Rebuilt();
  // How long one rebuild takes here, so that the kills spread over it.
  auto first = Globals();
  const auto started = std::chrono::steady_clock::now();
  InChild([&] { first->PreserveSettings(); });
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
  std::mt19937 random(20261217);
  std::uniform_int_distribution<long> delay(0, span);
  int unfinished = 0;
  for (int round = 0; round < 300; ++round) {
    fs::remove(Data("app.old.ini"));
    WriteProfile(kOldProfile);
    auto g = Globals();
    const pid_t pid = ::fork();
    if (pid == 0) {
      g->PreserveSettings();
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const auto profile = Profile();
    const auto backup = Backup();
    const bool old = profile == kOldProfile && (!backup || backup == kOldProfile);
    const bool rebuiltWhole = profile == rebuilt && backup == kOldProfile;
    ASSERT_TRUE(old || rebuiltWhole) << "round " << round << ": profile\n"
                                     << profile.value_or("(none)") << "\nbackup\n"
                                     << backup.value_or("(none)");
    if (old) ++unfinished;
  }
  std::cout << unfinished << " of 300 rounds were killed before the new profile was in place; "
            << "one rebuild took " << span << " us\n";
  Globals()->PreserveSettings();
  EXPECT_EQ(Profile(), rebuilt);
  for (const auto& entry : fs::directory_iterator(Data(""))) {
    EXPECT_EQ(entry.path().filename().native().find(".tmp-"), std::string::npos) << entry.path();
  }
}

// A first start that failed on a full disk left a profile without a byte (the earlier program
// did): it is no profile, so an older version's values are carried over, or the defaults
// seeded, as on a first start.
TEST_F(ProfileUpgradeTest, EmptyProfileIsMadeAgain) {
  struct Case {
    const char* name;
    bool olderVersion;
    const char* expected;
  };
  const Case cases[] = {
      {"older version present", true, "Name=Alice"},
      {"nothing older", false, "Units=imperial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tree_.Root() / "config/Pyrelta 7.0");
    if (c.olderVersion) tree_.WriteFile("config/Pyrelta 7.0/app.ini", kOldProfile);
    WriteProfile("");
    auto g = Globals();
    g->PreserveSettings();
    ASSERT_TRUE(g->LoadConfigFile());
    EXPECT_TRUE(Holds(Profile(), c.expected));
    EXPECT_TRUE(Holds(Profile(), "BuildVer=8.0.2.11512"));
    fs::remove(Data("app.old.ini"));
  }
}

// A profile that cannot be read is set aside, never destroyed, and a new one made.
TEST_F(ProfileUpgradeTest, UnreadableProfileIsKeptAsideAndSeededAgain) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    bool needsUser;
  };
  const Case cases[] = {
      {"larger than any profile", [](const fs::path& p) { fs::resize_file(p, (64ull << 20) + 1); },
       false},
      {"no read permission", [](const fs::path& p) { fs::permissions(p, fs::perms::none); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsUser && test::RunningAsRoot()) continue;  // runs in the unprivileged copy
    for (const auto& entry : fs::directory_iterator(Data(""))) {
      if (entry.path().filename().native().find(".unreadable-") != std::string::npos)
        fs::remove(entry.path());
    }
    WriteProfile(kOldProfile);
    c.spoil(Data("app.ini"));
    const auto size = fs::file_size(Data("app.ini"));
    testing::internal::CaptureStderr();
    auto g = Globals();
    g->PreserveSettings();
    ASSERT_TRUE(g->LoadConfigFile());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_TRUE(Holds(Profile(), "BuildVer=8.0.2.11512"));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(Data(""))) {
      if (entry.path().filename().native().starts_with("app.ini.unreadable-")) {
        ++aside;
        EXPECT_EQ(fs::file_size(entry.path()), size);
      }
    }
    EXPECT_EQ(aside, 1);
  }
}

// Temporary files of profile writes whose process is gone are removed at the next start; any
// other name, a live writer's file, a link or another user's file stays.
TEST_F(ProfileUpgradeTest, LeftoverTemporaryFilesOfDeadWritersAreRemoved) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string gone = std::to_string(dead);
  const std::string live = std::to_string(::getppid());
  struct Case {
    std::string name;
    bool removed;
  };
  const std::vector<Case> cases = {
      {".app.ini.tmp-" + gone + "-1-424242", true},  {".app.old.ini.tmp-" + gone + "-3-7", true},
      {".app.ini.tmp-" + live + "-1-424242", false}, {".app.ini.tmp-" + gone + "-1", false},
      {"app.ini.tmp-" + gone + "-1-2", false},       {".other.ini.tmp-" + gone + "-1-2", false},
      {".app.ini.tmp-" + gone + "-1-2.keep", false},
  };
  for (const Case& c : cases) tree_.WriteFile("config/Pyrelta 8.0/" + c.name, "partial");
  const std::string link = ".app.ini.tmp-" + gone + "-9-9";
  fs::create_symlink(Data("app.install.ini"), Data(link));
  const std::string foreign = ".app.ini.tmp-" + gone + "-8-8";
  tree_.WriteFile("config/Pyrelta 8.0/" + foreign, "partial");
  const bool root = test::RunningAsRoot();
  if (root) {
    ASSERT_EQ(::chown(Data(foreign).c_str(), 65534, 65534), 0);
  }

  WriteProfile(kOldProfile);
  Globals()->PreserveSettings();
  for (const Case& c : cases) EXPECT_EQ(fs::exists(Data(c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(Data(link)));
  EXPECT_TRUE(fs::exists(Data("app.install.ini")));
  EXPECT_EQ(fs::exists(Data(foreign)), root) << "another user's file";
  EXPECT_TRUE(Holds(Profile(), "Name=Alice"));
}

// ---- The profile text in memory ----

// Every edit gives the bytes fw::IniFile's own write gives on the same file.
TEST(ProfileTextTest, SetsValuesAsTheIniFileWrites) {
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  };
  const std::string utf16 =
      std::string("\xFF\xFE", 2) + fw::WideToUtf16LeBytes(L"[A]\r\nk=1\r\n[B]\r\nx=\x00e9\r\n");
  const Case cases[] = {
      {"replace keeps blanks", "[A]\r\nk =  old\r\n", L"a", L"K", L"new"},
      {"first of a repeated key", "[A]\nk=1\nk=2\n", L"A", L"k", L"3"},
      {"key in a repeated section", "[A]\nx=1\n[B]\n[A]\nk=2\n", L"A", L"k", L"3"},
      {"new key after the section's last line", "[A]\nk=1\n; note\n\n[B]\nm=2\n", L"A", L"n", L"4"},
      {"new key in the first of repeated sections", "[A]\nk=1\n[B]\n[A]\nj=2\n", L"a", L"n", L"4"},
      {"new section after a blank line", "[A]\r\nk=1\r\n", L"New", L"n", L"v"},
      {"new section without an ended last line", "[A]\nk=1", L"B", L"n", L"v"},
      {"new key without an ended last line", "[A]\nk=1", L"A", L"n", L"v"},
      {"empty file", "", L"S", L"k", L"v"},
      {"value cut at a line break", "[A]\n", L"A", L"k", L"one\r\n[B]\r\nx=2"},
      {"keys before any section are not keys", "k=1\n[A]\n", L"A", L"k", L"2"},
      {"comment is no key", "[A]\n;k=1\n", L"A", L"k", L"2"},
      {"section name with blanks", "[ A ]\r\nk=1\r\n", L"A", L"k", L"2"},
      {"UTF-8 mark", "\xEF\xBB\xBF[A]\r\nk=\xC3\xA9\r\n", L"A", L"n", L"\x00fc"},
      {"Windows-1252", "[A]\r\nk=\xE9\r\n", L"A", L"n", L"\x00fc"},
      {"UTF-16 mark", utf16, L"B", L"y", L"\x00fc"},
  };
  test::TempTree tree;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = tree.WriteFile("profile.ini", c.bytes);
    ASSERT_TRUE(fw::IniFile::WriteString(path, c.section, c.key, c.value));
    ProfileText text(c.bytes);
    ASSERT_TRUE(text.Set(c.section, c.key, c.value));
    EXPECT_EQ(text.Bytes(), ReadFile(fw::ToPosixPath(path)).value_or("(none)"));
    fs::remove(fw::ToPosixPath(path));
  }
  ProfileText text("[A]\nk=1\n");
  EXPECT_FALSE(text.Set(L" ", L"k", L"v"));
  EXPECT_FALSE(text.Set(L"A", L"", L"v"));
  EXPECT_EQ(text.Bytes(), "[A]\nk=1\n");
}

}  // namespace
}  // namespace settings_profile_upgrade_test
