/*
 * Drives a symbol bar whose parent window plays the frame, and checks the messages the bar sends
 * and the tabs it builds. main_ answers the request for the active drawing and records the two tab
 * messages in forwards_ and tabs_. The test of the mirrored tabs fills drawing_ through Layers
 * before PopulateLayerTab reads it; the search test puts a window of its own in the panel's place.
 */
#include "symbols/ui/SymbolBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../document/DocTestSupport.h"
#include "../../settings/ui/UiFixture.h"
#include "model/drawing/Drawing.h"
#include "symbols/ui/SearchEdit.h"

namespace {

class SymbolBarTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    main_ = std::make_unique<fw::ui::Window>();
    main_->Move(0, 0, 400, 600);
    // drawing_ is read at each request, so a drawing made later by Layers is found, and a test
    // that makes none answers 0.
    main_->SetMessageHandler(CSymbolBar::kMsgActiveDrawing, [this](std::uintptr_t, std::intptr_t) {
      return reinterpret_cast<std::intptr_t>(drawing_.get());
    });
    main_->SetMessageHandler(CSymbolBar::kMsgForwardLayerTab,
                             [this](std::uintptr_t, std::intptr_t lParam) {
                               forwards_.push_back(lParam);
                               return std::intptr_t{0};
                             });
    main_->SetMessageHandler(CSymbolBar::kMsgLayerTab,
                             [this](std::uintptr_t, std::intptr_t lParam) {
                               tabs_.push_back(lParam);
                               return std::intptr_t{0};
                             });
    bar_ = std::make_unique<CSymbolBar>(main_.get(), main_.get());
    bar_->Move(0, 0, 200, 500);
    main_->Show();
  }
  void Layers(const std::vector<std::wstring>& names) {
    drawing_ = test::MakeScene(L"Site", 3);
    for (const auto& name : names) drawing_->AddLayer(name);
  }

  // Members are destroyed in reverse order, so bar_ goes before main_, whose raw pointer it was
  // built with.
  std::unique_ptr<fw::ui::Window> main_;
  std::unique_ptr<CSymbolBar> bar_;
  std::unique_ptr<kDrawing> drawing_;
  std::vector<std::intptr_t> forwards_;
  std::vector<std::intptr_t> tabs_;
};

TEST_F(SymbolBarTest, TabImagesByLayerName) {
  const std::vector<std::pair<std::wstring, int>> cases = {
      {L"Streets", 1}, {L"Symbols", 2},    {L"Field Measurements", 3},
      {L"map", 8},     {L"Structures", 0}, {L"", 0}};
  for (const auto& [name, image] : cases) {
    EXPECT_EQ(CSymbolBarTab::ImageOfLayer(name), image) << fw::WideToUtf8(name);
  }
}

TEST_F(SymbolBarTest, TabsMirrorTheLayersAndTheSearchBoxShowsOnSymbols) {
  Layers({L"Streets", L"Symbols", L"Field Measurements"});
  bar_->SetSymbolPanel(nullptr, L"Symbols");
  bar_->PopulateLayerTab();
  const auto& tabs = bar_->LayerTab().Tabs();
  ASSERT_EQ(tabs.size(), 3u);
  std::vector<int> images;
  for (const auto& tab : tabs) images.push_back(tab.image);
  EXPECT_EQ(images, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(bar_->LayerTab().ActiveTab(), 1);
  // One rebuild forwards 0 and then 1; three layers give the same single pair as no drawing at
  // all.
  EXPECT_EQ(forwards_, (std::vector<std::intptr_t>{0, 1}));
  bar_->RecalcLayout();
  EXPECT_TRUE(bar_->SearchBox().IsVisible());

  // Choosing the Streets tab: the frame hears the index, the search box goes.
  bar_->LayerTab().SetActiveTab(0);
  // The handler is called by hand after the switch, and the single 0 in tabs_ shows that the two
  // calls together report the change once.
  bar_->OnChangeActiveTab();
  EXPECT_EQ(tabs_, (std::vector<std::intptr_t>{0}));
  EXPECT_EQ(bar_->CurrentLayerName, L"Streets");
  EXPECT_FALSE(bar_->SearchBox().IsVisible());
}

TEST_F(SymbolBarTest, RebuildWithoutDrawingOnlyBrackets) {
  bar_->PopulateLayerTab();
  EXPECT_EQ(forwards_, (std::vector<std::intptr_t>{0, 1}));
  EXPECT_TRUE(bar_->LayerTab().Tabs().empty());
}

TEST_F(SymbolBarTest, TabChangeDuringARebuildIsIgnored) {
  Layers({L"Streets", L"Symbols"});
  // Set by hand, the flag puts the bar in the state of a running rebuild. OnChangeActiveTab must
  // then send main_ no kMsgLayerTab, or tab changes made by the rebuild could pass for the user's
  // choice.
  bar_->Populating = true;
  bar_->OnChangeActiveTab();
  EXPECT_TRUE(tabs_.empty());
}

TEST_F(SymbolBarTest, SearchTextReachesThePanel) {
  fw::ui::Window panel(bar_.get());
  int heard = 0;
  panel.SetMessageHandler(CSymbolBar::kMsgSearchChanged, [&](std::uintptr_t, std::intptr_t) {
    ++heard;
    return std::intptr_t{0};
  });
  bar_->SetSymbolPanel(&panel, L"Symbols");
  bar_->OnSearchBoxChanged(L"cone");
  app_->WaitStep(0, std::vector<unsigned>{CSymbolBar::kMsgSearchChanged});
  // The panel's handler counts messages and ignores their parameters; the text itself is read from
  // the bar's SearchText.
  EXPECT_EQ(bar_->SearchText, L"cone");
  EXPECT_EQ(heard, 1);
}

}  // namespace
