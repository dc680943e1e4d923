// Tests of the running program's case frames: what they install while they live, one frame per
// case, the main frame, the views' visibility and the frames going with their cases.
#include "frame/MainFrames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "FrameFixture.h"
#include "app/AppCommon.h"
#include "frame/FrameEditorServices.h"
#include "fw/ui/Resources.h"
#include "editor/TextEntryModal.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/TextEntry.h"

namespace frame_main_frames_test {
namespace {

class MainFramesTest : public test::FrameTest {
 protected:
  CAppCommon app_;
};

TEST_F(MainFramesTest, InstallGivesTheApplicationTheseFrames) {
  app::SetCaseFramesFactory(nullptr);
  MainFrames::Install();
  ASSERT_TRUE(static_cast<bool>(app::GetCaseFramesFactory()));
  const std::unique_ptr<app::CaseFrames> frames = app::GetCaseFramesFactory()(app_);
  EXPECT_NE(dynamic_cast<MainFrames*>(frames.get()), nullptr);
  app::SetCaseFramesFactory(nullptr);
}

TEST_F(MainFramesTest, EditorServicesAndResourcesLiveWithTheFrames) {
  fw::ui::Resources::SetProvider(nullptr);
  {
    MainFrames frames(app_);
    EXPECT_NE(dynamic_cast<FrameEditorServices*>(&EditorServices::Get()), nullptr);
    // The ribbon's menus come from the locale library.
    EXPECT_TRUE(fw::ui::Resources::Find(L"menus", 196).has_value());
  }
  EXPECT_EQ(dynamic_cast<FrameEditorServices*>(&EditorServices::Get()), nullptr);
  EXPECT_FALSE(fw::ui::Resources::Find(L"menus", 196).has_value());
}

TEST_F(MainFramesTest, TheStartedProgramsFramesInstallTheTextEntryPopup) {
  TextEntryPopup::Install(nullptr);
  // As the program's start makes them: through the factory it installs.
  MainFrames::Install();
  {
    const std::unique_ptr<app::CaseFrames> frames = app::GetCaseFramesFactory()(app_);
    EXPECT_NE(TextEntryPopup::Installed(), nullptr);
    EXPECT_TRUE(kTextEntryModal::IsPopupInstalled());
  }
  EXPECT_EQ(TextEntryPopup::Installed(), nullptr);
  app::SetCaseFramesFactory(nullptr);
}

TEST_F(MainFramesTest, OneFramePerCaseTheFirstIsTheMainFrame) {
  MainFrames frames(app_);
  CDravelinDoc& first = MakeCase({{L"Form 1", 1}});
  CDravelinDoc& second = MakeCase({{L"Scene", 3}});
  frames.CreateFrame(first, false);
  frames.CreateFrame(second, false);
  CFrameCommon* firstFrame = frames.FrameOf(first);
  CFrameCommon* secondFrame = frames.FrameOf(second);
  ASSERT_NE(firstFrame, nullptr);
  ASSERT_NE(secondFrame, nullptr);
  EXPECT_NE(firstFrame, secondFrame);
  EXPECT_EQ(frames.MainFrame(), firstFrame);
  // Made during start-up: shown when the splash screen goes.
  EXPECT_FALSE(firstFrame->IsVisible());
  frames.ShowFrames();
  EXPECT_TRUE(firstFrame->IsVisible() && secondFrame->IsVisible());
  frames.MakeMainFrame(second);
  EXPECT_EQ(frames.MainFrame(), secondFrame);

  // A form shows the form entry view; an empty frame shows none.
  EXPECT_TRUE(frames.HasVisibleView(first));
  CDravelinDoc& empty = MakeCase({}, CDravelinDoc::kTypeUnknown);
  frames.CreateFrame(empty, true);
  EXPECT_FALSE(frames.HasVisibleView(empty));
}

TEST_F(MainFramesTest, AFrameGoesWithItsCase) {
  MainFrames frames(app_);
  CDravelinDoc& first = MakeCase({{L"Form 1", 1}});
  CDravelinDoc& second = MakeCase({{L"Scene", 3}});
  frames.CreateFrame(first, false);
  frames.CreateFrame(second, false);
  CFrameCommon* closing = frames.FrameOf(first);
  frames.CloseFrames(first);
  EXPECT_EQ(frames.FrameOf(first), nullptr);
  EXPECT_FALSE(closing->IsVisible());
  // It leaves the list of frames at once and the process once the event is over.
  EXPECT_EQ(CFrameCommon::Frames(), std::vector<CFrameCommon*>{frames.FrameOf(second)});
  EXPECT_EQ(frames.MainFrame(), frames.FrameOf(second));
  QApplication::processEvents();
  // Messages for a case without a frame go nowhere.
  EXPECT_EQ(frames.SendToFirstViewFrame(first, 1725, 0, 0), 0);
  EXPECT_FALSE(frames.HasFirstViewFrame(first));
}

}  // namespace
}  // namespace frame_main_frames_test
