#include "symbols/ui/SymbolTreeCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../settings/ui/UiFixture.h"
#include "fw/ui/Window.h"
#include "symbols/SymbolMgr.h"

namespace {

struct TreeEntry {
  const wchar_t* path;
  const wchar_t* file;
  const wchar_t* name;
  bool legacy = true;
  bool ringOnly = false;
  bool favorite = false;
};

// Paths: application, diagram, layer, groups, name, file. A catalogue of legacy symbols on two
// layers, with one non-legacy, one ring-only and one file
// placed twice.
const std::vector<TreeEntry> kTreeCatalogue = {
    {L"QTV\\Site\\Symbols\\Vehicles\\Car\\car.dra", L"car.dra", L"Car", true, false, true},
    {L"QTV\\Site\\Symbols\\Vehicles\\Truck\\truck.dra", L"truck.dra", L"Truck"},
    {L"QTV\\Site\\Symbols\\Signs\\Cone\\cone.dra", L"cone.dra", L"Cone"},
    {L"QTV\\Site\\Symbols\\Signs\\Barrel\\barrel.dra", L"barrel.dra", L"Barrel", false},
    {L"QTV\\Site\\Symbols\\Signs\\Ring\\ring.dra", L"ring.dra", L"Ring", true, true},
    {L"QTV\\Site\\Streets\\Marks\\Cone\\cone.dra", L"cone.dra", L"Cone"},
};

class SymbolTreeCtrlTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    for (const auto& e : kTreeCatalogue) {
      auto symbol = std::make_shared<CSymbol>();
      symbol->Filename = e.file;
      symbol->SetName(e.name);
      symbol->RingOnly = e.ringOnly;
      auto instance = std::make_shared<CSymbolInstance>(symbol, e.path);
      instance->Legacy = e.legacy;
      instance->Favorite = e.favorite;
      mgr_.dictionary.catalogue.emplace(e.path, instance);
    }
    owner_ = std::make_unique<fw::ui::Window>();
    tree_ = std::make_unique<CSymbolTreeCtrl>(owner_.get(), mgr_);
  }

  // Every item as its depth in blanks and its text, in tree order.
  std::vector<std::wstring> Dump() const {
    std::vector<std::wstring> out;
    Walk(0, 0, out);
    return out;
  }
  void Walk(fw::ui::TreeCtrl::Item parent, int depth, std::vector<std::wstring>& out) const {
    for (auto item : tree_->Children(parent)) {
      out.push_back(std::wstring(depth, L'.') + tree_->GetItemTextTrimmed(item));
      Walk(item, depth + 1, out);
    }
  }

  CSymbolMgr mgr_;
  std::unique_ptr<fw::ui::Window> owner_;
  std::unique_ptr<CSymbolTreeCtrl> tree_;
  ItemSymbolMap map_;
};

struct ViewCase {
  const char* name;
  std::wstring search;
  int level;
  std::wstring root;
  std::uint32_t flags;
  std::vector<std::wstring> tree;
};

TEST_F(SymbolTreeCtrlTest, FourViews) {
  const std::vector<ViewCase> cases = {
      // Layers as primary groups; only legacy symbols, ring-only ones hidden.
      {"catalogue",
       L"",
       3,
       L"",
       2,
       {L"Marks", L".Cone", L"Signs", L".Cone", L"Vehicles", L".Car", L".Truck"}},
      {"search twice-placed file listed once",
       L"cone",
       3,
       L"Search Results",
       4,
       {L"Search Results (1)", L".Marks", L"..Cone"}},
      {"search of blanks", L"   ", 3, L"Search Results", 4, {L"Search Results (0)"}},
      {"favourites",
       L"",
       5,
       L"Favorites\\My Favorites",
       8,
       {L"Favorites", L".My Favorites", L"..My Favorites", L"..Car"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree_->RemoveAllItems();
    map_.clear();
    EXPECT_EQ(tree_->BuildTree(c.search, c.level, c.root, c.flags, map_, true),
              CSymbolTreeCtrl::kBuilt);
    EXPECT_EQ(Dump(), c.tree);
  }
}

TEST_F(SymbolTreeCtrlTest, FavouritesBranchWhenEmpty) {
  for (auto& [key, instance] : mgr_.dictionary.catalogue) instance->Favorite = false;
  tree_->BuildTree(L"", 5, L"Favorites\\My Favorites", 8, map_, true);
  EXPECT_EQ(Dump(), (std::vector<std::wstring>{L"Favorites", L".My Favorites", L"..My Favorites"}));
}

TEST_F(SymbolTreeCtrlTest, FavouritesBeforeCatalogueInOneTree) {
  tree_->BuildTree(L"", 5, L"Favorites\\My Favorites", 8, map_, true);
  tree_->BuildTree(L"", 3, L"", 2, map_, false);
  std::vector<std::wstring> top;
  for (auto item : tree_->Children(0)) top.push_back(tree_->GetItemTextTrimmed(item));
  EXPECT_EQ(top, (std::vector<std::wstring>{L"Favorites", L"Marks", L"Signs", L"Vehicles"}));
}

TEST_F(SymbolTreeCtrlTest, ItemMapRecordsEveryInstanceBelowAFolder) {
  tree_->BuildTree(L"", 3, L"", 2, map_, true);
  const auto vehicles = tree_->Children(0)[2];
  ASSERT_EQ(tree_->GetItemTextTrimmed(vehicles), L"Vehicles");
  std::vector<std::wstring> paths;
  for (auto [it, end] = map_.equal_range(vehicles); it != end; ++it) {
    EXPECT_EQ(it->second.first, L"Vehicles");
    paths.push_back(it->second.second);
  }
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::wstring>{L"QTV\\Site\\Symbols\\Vehicles\\Car\\car.dra",
                                              L"QTV\\Site\\Symbols\\Vehicles\\Truck\\truck.dra"}));
  const auto signs = tree_->Children(0)[1];
  const auto cone = tree_->Children(signs)[0];
  EXPECT_EQ(GetTreeItemNodePath(cone, map_), L"Signs\\Cone");
  EXPECT_EQ(GetTreeItemSymbolPath(cone, map_), L"QTV\\Site\\Symbols\\Signs\\Cone\\cone.dra");
}

TEST_F(SymbolTreeCtrlTest, LayerFilterLimitsTheTree) {
  mgr_.SetLayerFilter(L"Streets");
  tree_->BuildTree(L"", 3, L"", 2, map_, true);
  EXPECT_EQ(Dump(), (std::vector<std::wstring>{L"Marks", L".Cone"}));
  EXPECT_FALSE(mgr_.filtersChanged);
}

TEST_F(SymbolTreeCtrlTest, OwnerCancelsASearch) {
  std::vector<std::uintptr_t> selecting;
  owner_->SetMessageHandler(CSymbolTreeCtrl::kMsgSearchProgress,
                            [](std::uintptr_t, std::intptr_t lParam) {
                              *reinterpret_cast<bool*>(lParam) = true;
                              return std::intptr_t{0};
                            });
  owner_->SetMessageHandler(CSymbolTreeCtrl::kMsgSelecting,
                            [&](std::uintptr_t wParam, std::intptr_t) {
                              selecting.push_back(wParam);
                              return std::intptr_t{0};
                            });
  EXPECT_EQ(tree_->BuildTree(L"cone", 3, L"Search Results", 4, map_, true),
            CSymbolTreeCtrl::kCancelled);
  EXPECT_TRUE(tree_->Children(0).empty());
  // A view without a search never polls.
  EXPECT_EQ(tree_->BuildTree(L"", 3, L"", 2, map_, true), CSymbolTreeCtrl::kBuilt);
  tree_->RemoveAllItems();
  EXPECT_EQ(selecting, (std::vector<std::uintptr_t>{1, 0}));
  EXPECT_TRUE(tree_->Children(0).empty());
}

}  // namespace
