// Tests of the folder service: environment overrides and the program's own folders.
#include "fw/core/Folders.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fw_core_folders_test {
namespace {

namespace fs = std::filesystem;

// A variable that a case sets has to be listed here, because setup clears and teardown restores no
// others.
constexpr const char* kVariables[] = {"PYRELTA_PROGRAM_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                      "XDG_DESKTOP_DIR",     "TMPDIR",          "HOME"};

// Clears the folder variables for the test and puts the old values back afterwards.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      // The optional keeps "unset" apart from "set to an empty string", which teardown has to
      // restore differently. The value is copied, since the pointer from getenv() may not outlive
      // later changes to the environment.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(FoldersTest, EnvironmentOverrides) {
  using Getter = fs::path (*)();
  struct Case {
    const char* name;
    Getter getter;
    const char* variable;
    const char* value;  // nullptr: unset
    const char* expected;
  };
  // For the config, data and desktop folders a value counts only when it is an absolute path.
  // Relative or unset values give the default below HOME, and the empty config value does the
  // same. With HOME=/home/tester, "rel/config" therefore gives /home/tester/.config. The temporary
  // folder falls back to /tmp instead.
  const Case cases[] = {
      {"program folder", &fw::Folders::ProgramFolder, "PYRELTA_PROGRAM_DIR", "/opt/pyrelta",
       "/opt/pyrelta"},
      {"config set", &fw::Folders::UserConfigRoot, "XDG_CONFIG_HOME", "/x/config", "/x/config"},
      {"config relative", &fw::Folders::UserConfigRoot, "XDG_CONFIG_HOME", "rel/config",
       "/home/tester/.config"},
      {"config empty", &fw::Folders::UserConfigRoot, "XDG_CONFIG_HOME", "", "/home/tester/.config"},
      {"config unset", &fw::Folders::UserConfigRoot, "XDG_CONFIG_HOME", nullptr,
       "/home/tester/.config"},
      {"data set", &fw::Folders::UserLocalDataRoot, "XDG_DATA_HOME", "/x/data", "/x/data"},
      {"data relative", &fw::Folders::UserLocalDataRoot, "XDG_DATA_HOME", "data",
       "/home/tester/.local/share"},
      {"data unset", &fw::Folders::UserLocalDataRoot, "XDG_DATA_HOME", nullptr,
       "/home/tester/.local/share"},
      {"desktop set", &fw::Folders::DesktopFolder, "XDG_DESKTOP_DIR", "/x/desk", "/x/desk"},
      {"desktop relative", &fw::Folders::DesktopFolder, "XDG_DESKTOP_DIR", "desk",
       "/home/tester/Desktop"},
      {"desktop unset", &fw::Folders::DesktopFolder, "XDG_DESKTOP_DIR", nullptr,
       "/home/tester/Desktop"},
      {"temp set", &fw::Folders::TempFolder, "TMPDIR", "/x/tmp", "/x/tmp"},
      {"temp empty", &fw::Folders::TempFolder, "TMPDIR", "", "/tmp"},
      {"temp unset", &fw::Folders::TempFolder, "TMPDIR", nullptr, "/tmp"},
      {"home set", &fw::Folders::HomeFolder, "HOME", "/x/home", "/x/home"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on every pass, because the line at the end of the loop may have removed it, and before
    // the case's own variable, so that the "home set" case can override it.
    setenv("HOME", "/home/tester", 1);
    if (c.value) {
      setenv(c.variable, c.value, 1);
    } else {
      unsetenv(c.variable);
    }
    EXPECT_EQ(c.getter(), fs::path(c.expected));
    unsetenv(c.variable);
  }
}

TEST_F(FoldersTest, HomeFallsBackToThePasswordDatabase) {
  // Setup has unset HOME, so the path has to come from somewhere other than the environment.
  const fs::path home = fw::Folders::HomeFolder();
  EXPECT_TRUE(home.is_absolute()) << home;
  EXPECT_EQ(fw::Folders::UserConfigRoot(), home / ".config");
}

TEST_F(FoldersTest, ExecutablePathIsAbsolute) {
  const fs::path exe = fw::Folders::ExecutablePath();
  EXPECT_TRUE(exe.is_absolute()) << exe;
  EXPECT_TRUE(fs::is_regular_file(exe)) << exe;
  // The name of the test program's build target; renaming the target means changing this line.
  EXPECT_EQ(exe.filename(), "test_fw_core");
  EXPECT_EQ(fw::Folders::ExecutableFolder(), exe.parent_path());
}

TEST_F(FoldersTest, ProgramFolderIsAboveBin) {
  // Test programs are built into <build>/bin.
  ASSERT_EQ(fw::Folders::ExecutableFolder().filename(), "bin");
  // With PYRELTA_PROGRAM_DIR cleared, the folder is worked out from the executable's place:
  // <build>/bin/test_fw_core gives <build>, where CMake keeps its cache file.
  const fs::path program = fw::Folders::ProgramFolder();
  EXPECT_TRUE(fs::exists(program / "CMakeCache.txt")) << program;
  // equivalent() compares the folders themselves, not their spelling, so a symbolic link in one of
  // the paths does no harm.
  EXPECT_TRUE(fs::equivalent(program / "bin", fw::Folders::ExecutableFolder()));
}

}  // namespace
}  // namespace fw_core_folders_test
