// Test helper for the window half of the settings: an application on Qt's offscreen platform,
// a globals object showing messages, and the built English resource library as the source of
// strings, dialog templates and accelerators.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "fw/ui/Application.h"
#include "settings/Globals.h"
#include "settings/ui/SettingsWindowHalf.h"
#include "support/EnvVar.h"

namespace test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    static int argc = 1;
    static char name[] = "settings_ui_test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app_ = std::make_unique<fw::ui::Application>(argc, argv, true);
    globals_.uiLocaleName = L"en-US";
    globals_.messageDisplay = 1;
  }
  void SetUp() override {
    ASSERT_TRUE(globals_.LoadResourceLibrary());
    SettingsWindowHalf::Install();
  }
  void TearDown() override {
    SettingsWindowHalf::Uninstall();
    kGlobalLocale::UnloadResourceLibrary();
  }

  // The build tree is the program folder.
  EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
  std::unique_ptr<fw::ui::Application> app_;
  kGlobals globals_;
};

}  // namespace test
