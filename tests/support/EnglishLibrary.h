// Test helper of the frame tests: an application on Qt's offscreen platform, a settings store
// over an empty profile and the built English resource library as the source of strings, icons,
// menus and templates, through the window layer's resource provider. Icon resources named in
// hiddenIcons are not found.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "fw/core/Profile.h"
#include "fw/ui/Resources.h"
#include "fw/ui/UiTestApp.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace test {

class EnglishLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app_ == nullptr) app_ = MakeTestApp(true).release();
  }
  // Suites that make an application of their own may run after this one in the same process.
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }

  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    globals_.uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_.LoadResourceLibrary());
    fw::ui::Resources::SetProvider(
        [hidden = hiddenIcons_](std::wstring_view kind,
                                std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
          if (kind == L"icons" && hidden->count(std::stoul(std::wstring(name))) != 0) {
            return std::nullopt;
          }
          return kGlobalLocale::FindResource(kind, name);
        });
  }

  void TearDown() override {
    fw::ui::Resources::SetProvider(nullptr);
    kGlobalLocale::UnloadResourceLibrary();
    fw::Profile::SetPath(L"");
  }

  static inline fw::ui::Application* app_ = nullptr;
  std::shared_ptr<std::set<unsigned>> hiddenIcons_ = std::make_shared<std::set<unsigned>>();
  EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};  // the build tree is the program folder
  TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
};

}  // namespace test
