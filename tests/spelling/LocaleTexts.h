// The spell tests read their messages from the build tree's en-US locale library, as the
// program does: loaded once, before the first test, by a global test environment.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "fw/core/Profile.h"
#include "settings/Globals.h"

namespace spelltest {

class LocaleTexts : public testing::Environment {
 public:
  void SetUp() override {
    fw::Profile::SetPath(L"");
    globals_ = std::make_unique<kGlobals>();
    globals_->uiLocaleName = L"en-US";
    globals_->productName = L"Pyrelta";
    globals_->majorVersion = L"8";
    globals_->minorVersion = L"0";
    ASSERT_TRUE(globals_->LoadResourceLibrary()) << "no en-US locale library in the build tree";
  }
  void TearDown() override { globals_.reset(); }

 private:
  std::unique_ptr<kGlobals> globals_;
};

inline testing::Environment* const kLocaleTexts =
    testing::AddGlobalTestEnvironment(new LocaleTexts);

}  // namespace spelltest
