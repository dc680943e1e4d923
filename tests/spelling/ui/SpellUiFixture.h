// Fixture of the spell-checking window tests: the frame tests' offscreen application with the
// built English resource library (templates and strings), and a spell manager over Debian's en_US
// files in the test's own program, shared and user folders, installed for the windows, and the
// message boxes shown, recorded with their flags and answered with answer_.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "support/EnglishLibrary.h"
#include "spelling/DicFolder.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellUi.h"

namespace spelluitest {

struct ShownMessage {
  std::wstring text;
  unsigned flags = 0;
  bool operator==(const ShownMessage&) const = default;
};

class SpellUiTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    Log::GetLogger();
    EnglishLibraryTest::SetUp();
    PYR_REQUIRE_EN_US();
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
    EnglishLibraryTest::TearDown();
  }

  CSpellMgr& Mgr() { return *mgr_; }

  std::unique_ptr<CSpellMgr> mgr_;
  std::vector<ShownMessage> messages_;
  int answer_ = 1;
};

}  // namespace spelluitest
