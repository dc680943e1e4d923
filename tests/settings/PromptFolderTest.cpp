// The starting folder of file prompts, as a table: the case's folder, the prompt's own folder,
// the default case folder, the home folder, each passed over when it does not exist.
#include "settings/PromptFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/ConfigMgr.h"
#include "settings/SettingKeysFiles.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace settings_prompt_folder_test {
namespace {

// The path with backslashes, as documents store it.
std::wstring Stored(std::wstring path) {
  // The parameter is a copy, so the swap leaves the caller's string as it was.
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

class PromptFolderTest : public ::testing::Test {
 protected:
  // The three folders are really made on disk, since the lookup passes over folders that do not
  // exist.
  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini"));
    home_ = tree_.MakeDir("home");
    cases_ = tree_.MakeDir("cases");
    pdf_ = tree_.MakeDir("pdf");
    tree_.WriteFile("cases/Main Street.qtv", "case");
  }
  // Runs before tree_ is destroyed, so the profile stops pointing into the tree while the tree
  // still exists.
  void TearDown() override { fw::Profile::SetPath(L""); }

  // Must stay declared before homeVar_, whose initializer calls tree_.Path; members are built in
  // declaration order.
  test::TempTree tree_;
  CConfigMgr config_;
  std::wstring home_;
  std::wstring cases_;
  std::wstring pdf_;
  test::EnvVar homeVar_{"HOME", fw::WideToUtf8(tree_.Path("home"))};
};

TEST_F(PromptFolderTest, CaseFolderElseOwnFolderElseDefaultFolderElseHome) {
  struct Case {
    const char* what;
    std::wstring casePath;
    std::wstring kindFolder;
    std::wstring defaultFolder;
    std::wstring expected;
  };
  // Nothing creates this folder, so it stands for any candidate that has vanished.
  const std::wstring missing = tree_.Path("gone");
  // Inputs may carry forward slashes, backslashes or a trailing slash, yet the result is the plain
  // folder: cases_ + "/" as default folder gives cases_.
  const Case cases[] = {
      {"a case with a path: its folder", cases_ + L"/Main Street.qtv", pdf_, home_, cases_},
      {"a case path in stored form", Stored(cases_ + L"/Main Street.qtv"), L"", L"", cases_},
      {"a new case: the prompt's own folder", L"", pdf_, cases_, pdf_},
      {"a new case without one: the default case folder", L"", L"", cases_ + L"/", cases_},
      {"the case's folder gone: the default case folder", missing + L"/case.qtv", L"", cases_,
       cases_},
      {"own folder missing: the default case folder", L"", missing, cases_, cases_},
      {"default folder missing: home", L"", L"", missing, home_},
      {"no default folder: home", L"", L"", L"", home_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each row, even to an empty string, so that no row inherits the default folder of the
    // one before.
    ASSERT_TRUE(setting::kSaveDefaultFolder.Set(c.defaultFolder));
    EXPECT_EQ(InitialPromptFolder(c.casePath, c.kindFolder), c.expected);
  }
}

}  // namespace
}  // namespace settings_prompt_folder_test
