// Fixture of the spell-checking window tests: an application on Qt's offscreen platform, the
// built English resource library (templates and strings), a spell manager over Debian's en_US
// files in the test's own program, shared and user folders, installed for the windows, and the
// message boxes shown, recorded with their flags and answered with answer_.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/ui/Resources.h"
#include "fw/ui/UiTestApp.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "spelling/DicFolder.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellUi.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace spelluitest {

struct ShownMessage {
  std::wstring text;
  unsigned flags = 0;
  bool operator==(const ShownMessage&) const = default;
};

class SpellUiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app_ == nullptr) app_ = test::MakeTestApp(true).release();
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }

  void SetUp() override {
    Log::GetLogger();
    PYR_REQUIRE_EN_US();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    globals_.uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_.LoadResourceLibrary());
    fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
      return kGlobalLocale::FindResource(kind, name);
    });
    test::CopyEnUs(tree_, "en_US");
    mgr_ = std::make_unique<CSpellMgr>();
    mgr_->InitEngine(tree_.Path("prog"), tree_.Path("shared"), tree_.Path("user"), L"en-US");
    ASSERT_TRUE(mgr_->IsReady());
    spellui::Install({mgr_.get(),
                      [this](const std::wstring& text, unsigned flags) {
                        messages_.push_back({text, flags});
                        return answer_;
                      },
                      0});
  }

  void TearDown() override {
    spellui::Install({});
    mgr_.reset();
    fw::ui::Resources::SetProvider(nullptr);
    kGlobalLocale::UnloadResourceLibrary();
    fw::Profile::SetPath(L"");
  }

  CSpellMgr& Mgr() { return *mgr_; }

  static inline fw::ui::Application* app_ = nullptr;
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};  // the build tree is the program folder
  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  std::unique_ptr<CSpellMgr> mgr_;
  std::vector<ShownMessage> messages_;
  int answer_ = 1;
};

}  // namespace spelluitest
