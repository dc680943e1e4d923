// The services the spell-checking windows ask of the program: the manager answers null (and
// says so once) until installed; messages go through the installed box, else the program's.
#include "spelling/ui/SpellUi.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "spelling/SpellMgr.h"
#include "support/LogFile.h"

namespace spelling_ui_spell_ui_test {
namespace {

// Exercises the program-wide services that spellui::Install sets as one group: the manager, the
// message box and the control theme. Each test installs its own set, watches who answers, then
// installs an empty set, because what it installed refers to its own local variables.
TEST(SpellUiServices, ManagerIsNullUntilInstalledAndSaysSoOnce) {
  const test::LogCapture log;
  spellui::Install({});
  EXPECT_EQ(spellui::Manager(), nullptr);
  EXPECT_EQ(spellui::Manager(), nullptr);
  // Two calls without a manager leave a single warning in the log.
  EXPECT_EQ(log.Count(Log::kWrn, "spellui::Manager", "Spell checking not available"), 1);

  CSpellMgr manager;
  spellui::Install({&manager, {}, 3});
  EXPECT_EQ(spellui::Manager(), &manager);
  EXPECT_EQ(spellui::ControlTheme(), 3);
  spellui::Install({});
  EXPECT_EQ(spellui::Manager(), nullptr);
}

TEST(SpellUiServices, MessagesGoThroughTheInstalledBoxElseTheProgramsBox) {
  std::vector<std::pair<std::wstring, unsigned>> shown;
  // A box works without a manager. Its return value, 7 here, has to come back from ShowMessage
  // unchanged.
  spellui::Install({nullptr,
                    [&](const std::wstring& text, unsigned flags) {
                      shown.emplace_back(text, flags);
                      return 7;
                    },
                    0});
  EXPECT_EQ(spellui::ShowMessage(L"Error reading dictionary directory.", fw::kMbIconError), 7);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, L"Error reading dictionary directory.");
  EXPECT_EQ(shown[0].second, static_cast<unsigned>(fw::kMbIconError));

  // With no box installed, ShowMessage falls back to fw::MessageBox, whose handler stands in for a
  // real window.
  spellui::Install({});
  std::vector<std::wstring> boxed;
  fw::MessageBox::SetHandler([&](const std::wstring& text, unsigned) {
    boxed.push_back(text);
    return fw::kIdOk;
  });
  EXPECT_EQ(spellui::ShowMessage(L"No suggestions", fw::kMbIconInformation), fw::kIdOk);
  fw::MessageBox::SetHandler({});
  EXPECT_EQ(boxed, std::vector<std::wstring>{L"No suggestions"});
  // Still the one message from before: the removed box was not called again.
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace spelling_ui_spell_ui_test
