// The form's text edit as a spell-checking edit: a field without the spell-check flag switches
// checking off (no marks), checking marks the misspelled words, and characters the field's own
// rules type (the lower-case style) still finish a word for the automatic replacement.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "FormControlsFixture.h"
#include "FormEntryHost.h"
#include "formviews/FormControls.h"
#include "formviews/WndFormEntry.h"
#include "spelling/DicFolder.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellUi.h"
#include "support/TempTree.h"

namespace formviews_form_controls_spell_test {
namespace {

using test::FormControlsFixture;

constexpr fw::Rect kPlace{20, 30, 260, 52};

class FormControlsSpell : public ::testing::Test {
 protected:
  void SetUp() override {
    PYR_REQUIRE_EN_US();
    ASSERT_TRUE(host_.Created());
    test::CopyEnUs(tree_, "en_US");
    mgr_.InitEngine(tree_.Path("prog"), tree_.Path("shared"), tree_.Path("user"), L"en-US");
    ASSERT_TRUE(mgr_.IsReady());
    spellui::Install({&mgr_, {}, 0});
    item_.Attach(&host_.Form(), 4);
    item_.fontHeightPx = 14;
  }
  void TearDown() override { spellui::Install({}); }

  kFormCtrlEdit& Open(std::uint32_t styleBits, const std::wstring& text) {
    edit_ = std::make_unique<kFormCtrlEdit>(host_.Form(), styleBits, fw::Rect{0, 0, 100, 25});
    item_.SetText(text);
    edit_->Start(item_, kPlace, nullptr);
    FormControlsFixture::Pump();
    return *edit_;
  }
  static std::vector<std::wstring> Marked(const CSpellEditCtrl& edit) {
    std::vector<std::wstring> words;
    for (const auto& error : edit.Errors()) words.push_back(error->word);
    return words;
  }

  test::TempTree tree_;
  CSpellMgr mgr_;
  FormControlsFixture host_;
  test::TestText item_;
  std::unique_ptr<kFormCtrlEdit> edit_;
};

TEST_F(FormControlsSpell, FieldWithoutTheFlagChecksNothingAndSwitchedOnMarks) {
  kFormCtrlEdit& edit = Open(0, L"wrld is here");
  EXPECT_FALSE(edit.IsSpellCheckEnabled());  // the item has no spell-check flag
  EXPECT_TRUE(edit.Errors().empty());
  edit.SetSpellCheckEnabled(1);
  edit.PostMessage(CSpellEditCtrl::WM_SPELLEDIT_RECHECK);
  FormControlsFixture::Pump();
  EXPECT_EQ(Marked(edit), std::vector<std::wstring>{L"wrld"});
  // The next field without the flag takes the marks away.
  edit.End();
  edit.Start(item_, kPlace, nullptr);
  FormControlsFixture::Pump();
  EXPECT_TRUE(edit.Errors().empty());
  EXPECT_TRUE(edit.MarkLayer().IsEmpty());
}

TEST_F(FormControlsSpell, CharactersTheLowerCaseStyleTypesFinishAWord) {
  mgr_.replaceList.AddPair(CSpellWordPair(L"teh", L"the"));
  mgr_.options.SetAutoReplace(1);
  mgr_.options.SetCheckAfterWordCompletion(1);
  kFormCtrlEdit& edit = Open(kWndFormEntry::kEditLowerCase, L"");
  edit.SetSpellCheckEnabled(1);
  FormControlsFixture::Type(edit.Widget(), QStringLiteral("TEH "));
  FormControlsFixture::Pump();
  EXPECT_EQ(edit.Text(), L"the ");
  EXPECT_EQ(item_.Qry_Text(), L"the ");
}

}  // namespace
}  // namespace formviews_form_controls_spell_test
