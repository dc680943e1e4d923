// A form entry window as it is made: no form, no editors, the first child id for editors'
// controls 1100, and the form entry flag on its event context.
#include <gtest/gtest.h>

#include <memory>

#include "formviews/WndFormEntry.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/Window.h"

namespace formviews_wnd_form_entry_build_test {
namespace {

TEST(WndFormEntryBuild, AFreshWindowHasNoFormAndHandsOut1100First) {
  static fw::ui::Application* app = test::MakeTestApp(true).release();
  static_cast<void>(app);
  fw::ui::Window parent;
  kWndFormEntry window(&parent);
  ASSERT_TRUE(window.Create(fw::Rect{0, 0, 300, 200}, 4117));
  EXPECT_EQ(window.Qry_FormDrawing(), nullptr);
  EXPECT_TRUE(window.Editors().empty());
  EXPECT_EQ(window.FocusedIndex(), -1);
  EXPECT_EQ(window.MenuTargetIndex(), -1);
  EXPECT_TRUE(window.AutoScroll());
  EXPECT_EQ(window.TakeControlId(), 1100);
  EXPECT_EQ(window.TakeControlId(), 1101);
  EXPECT_EQ(window.Context().formEntry, 1u);
  EXPECT_EQ(window.EditorAt(0), nullptr);
  EXPECT_EQ(window.EditorAt(-1), nullptr);
}

}  // namespace
}  // namespace formviews_wnd_form_entry_build_test
