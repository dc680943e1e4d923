#include "symbols/ui/SymbolListCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../document/DocTestSupport.h"
#include "../../settings/ui/UiFixture.h"
#include "foundation/Log.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Window.h"
#include "model/dc/PackedDib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/BM.h"
#include "support/LogFile.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolMgr.h"
#include "symbols/ui/SymbolTreeCtrl.h"

namespace {

struct ListEntry {
  const wchar_t* path;
  const wchar_t* name;
  std::uint32_t weight;
  std::uint32_t rank;
  const wchar_t* description;
  const wchar_t* type;
};

// Paths: application, diagram, layer, group, name, file.
const std::vector<ListEntry> kListCatalogue = {
    {L"QTV\\Site\\Symbols\\Signs\\Cone\\cone.dra", L"Cone", 3, 1, L"Traffic cone", L"symbol"},
    {L"QTV\\Site\\Symbols\\Signs\\Barrier\\barrier.dra", L"Barrier", 1, 9, L"", L"symbol"},
    {L"QTV\\Site\\Symbols\\Signs\\Sign\\sign.dra", L"Stop sign on a tall post beside the road", 2,
     4, L"12", L"increment"},
};

class SymbolListCtrlTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    globals_.englishTextFile = globals_.GetLocaleTextFilePath(L"en-US");
    for (const auto& e : kListCatalogue) {
      auto symbol = std::make_shared<CSymbol>();
      symbol->Filename = std::wstring(e.path).substr(std::wstring(e.path).rfind(L'\\') + 1);
      symbol->SetName(e.name);
      symbol->SortWeight = e.weight;
      symbol->Description = e.description;
      symbol->Type = e.type;
      auto instance = std::make_shared<CSymbolInstance>(symbol, e.path);
      instance->Legacy = true;
      instance->SearchRank = e.rank;
      mgr_.dictionary.catalogue.emplace(e.path, instance);
    }
    // No symbol files: every icon source fails.
    mgr_.config->DictReadsRuntime = false;
    owner_ = std::make_unique<fw::ui::Window>();
    owner_->SetMessageHandler(CSymbolListCtrl::kMsgIncrementListed,
                              [this](std::uintptr_t wParam, std::intptr_t) {
                                increments_.push_back(wParam);
                                return std::intptr_t{0};
                              });
    tree_ = std::make_unique<CSymbolTreeCtrl>(owner_.get(), mgr_);
    list_ = std::make_unique<CSymbolListCtrl>(owner_.get(), mgr_);
  }

  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> out;
    for (const auto& item : list_->ListItems()) out.push_back(item.text);
    return out;
  }
  // Fills the list for the first root item of a build.
  void Fill(const std::wstring& search, const std::wstring& root) {
    tree_->RemoveAllItems();
    map_.clear();
    tree_->BuildTree(search, 3, root, search.empty() ? 2 : 4, map_, true);
    tree_->Select(tree_->Children(0).at(0));
    list_->Populate(*tree_, map_);
  }

  CSymbolMgr mgr_;
  std::unique_ptr<fw::ui::Window> owner_;
  std::unique_ptr<CSymbolTreeCtrl> tree_;
  std::unique_ptr<CSymbolListCtrl> list_;
  ItemSymbolMap map_;
  std::vector<std::uintptr_t> increments_;
};

TEST_F(SymbolListCtrlTest, OrderBySortWeightAndBySearchRank) {
  Fill(L"", L"");
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Barrier",
                                                L"Stop sign on a tall post beside "
                                                L"the road",
                                                L"Cone"}));
  mgr_.config->searchFlags = CSymbolConfig::kSearchIncludeDomain;
  Fill(L"signs", L"Search Results");
  ASSERT_EQ(list_->ListItems().size(), 3u);
  // The search ranks its own matches: the order follows SearchRank, whatever it set.
  std::vector<std::uint32_t> ranks;
  for (int i = 0; i < 3; ++i) ranks.push_back(list_->SymbolOfItem(i)->SearchRank);
  EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));
}

TEST_F(SymbolListCtrlTest, ItemsActOnTheSymbolTheyShow) {
  // A symbol without a name is left out; the items after it keep their own symbols.
  mgr_.dictionary.catalogue.begin()->second->Symbol->SetName(L"");
  Fill(L"", L"");
  ASSERT_EQ(list_->ListItems().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list_->SymbolOfItem(i)->Symbol->SymbolName(), list_->ListItems()[i].text);
  }
  EXPECT_FALSE(list_->SymbolOfItem(2));
  list_->SetSelection(1);
  EXPECT_EQ(list_->GetSelectedSymbol(), list_->SymbolOfItem(1));
  list_->SetSelection(7);
  EXPECT_FALSE(list_->GetSelectedSymbol());
}

TEST_F(SymbolListCtrlTest, IncrementSymbolIsReported) {
  Fill(L"", L"");
  mgr_.dictionary.catalogue.rbegin()->second->Symbol->Type = L"symbol";
  list_->Populate(*tree_, map_);
  EXPECT_EQ(increments_, (std::vector<std::uintptr_t>{1, 0}));
}

TEST_F(SymbolListCtrlTest, MissingIconIsLoggedAtEveryFill) {
  test::LogCapture log;
  Fill(L"", L"");
  list_->Populate(*tree_, map_);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolListCtrl::GetSymbolBitmapFromFile",
                      "Unable to load bitmap for symbol: QTV\\Site\\Symbols\\Signs\\Cone"),
            2);
  for (const auto& item : list_->ListItems()) EXPECT_EQ(item.image, 0);
  for (const auto& [key, instance] : mgr_.dictionary.catalogue) {
    EXPECT_EQ(instance->Symbol->ImageIndex, -1);
  }
}

TEST_F(SymbolListCtrlTest, WorkbookIconJoinsTheImageList) {
  fw::ImageBuffer picture(56, 32, 0xFF20C040u);
  const GlobalBlock dib = PackDib(picture, 24);
  kWrkBk workbook;
  auto drawing = test::MakeScene(L"Symbol", 1);
  drawing->SetIcon(std::make_unique<kBM>(&dib));
  workbook.AppendScene(std::move(drawing));
  const auto instance = mgr_.dictionary.catalogue.begin()->second;
  const int before = mgr_.dictionary.imageList.Count();
  const int index = list_->AddWorkbookIcon(workbook, instance);
  ASSERT_EQ(index, before);
  EXPECT_EQ(instance->Symbol->ImageIndex, index);
  const fw::ImageBuffer* image = mgr_.dictionary.imageList.Image(index);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Pixel(0, 0) & 0xFFFFFFu, 0x808080u);
  EXPECT_EQ(image->Pixel(55, 31) & 0xFFFFFFu, 0x808080u);
  EXPECT_EQ(image->Pixel(20, 10) & 0xFFFFFFu, 0x20C040u);

  test::LogCapture log;
  kWrkBk empty;
  EXPECT_EQ(list_->AddWorkbookIcon(empty, instance), -1);
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolListCtrl::AddWorkbookIcon",
                      "Unable to obtain symbol drawing from symbol workbook"),
            1);
}

TEST_F(SymbolListCtrlTest, ToolTips) {
  Fill(L"", L"");
  struct Case {
    const char* name;
    const wchar_t* symbol;
    std::wstring tip;
  };
  const std::vector<Case> cases = {
      {"name fits, description only", L"Cone", L"Traffic cone"},
      {"neither cut nor described", L"Barrier", L""},
      {"cut name with the common tip", L"Stop sign on a tall post beside the road",
       L"Stop sign on a tall post beside the road: Drag the symbol onto the drawing to place "
       L"it.\r\nIts size follows the drawing's scale."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int item = -1;
    for (int i = 0; i < static_cast<int>(list_->ListItems().size()); ++i) {
      if (list_->ListItems()[i].text == c.symbol) item = i;
    }
    ASSERT_GE(item, 0);
    EXPECT_EQ(list_->BuildToolTipText(item), c.tip);
  }
  EXPECT_EQ(list_->BuildToolTipText(9), L"");
  mgr_.config->DeveloperMode = true;
  EXPECT_NE(list_->BuildToolTipText(0).find(L"Barrier"), std::wstring::npos);
}

}  // namespace
