// The catalogue tree of the symbol dialog. A build cuts each admitted catalogue instance's path
// into components and inserts one folder item per distinct node path (found again through
// FolderItems), recording every (item, node path, symbol path) pair in the owner's item map.
// Builds only add items: the owner calls RemoveAllItems first for a fresh tree, and the first
// build after it passes the clear flag. Messages go to the parent window, synchronously:
// kMsgSelecting (1, then 0) around RemoveAllItems, kMsgSearchProgress with the address of
// Cancelled during a search build (the owner may set it to stop the build). A right press
// selects the item under it between kMsgSelecting 1 and 0, then sends kMsgRightClick (wParam 1
// when the selection changed).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/TreeCtrl.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolDictionary.h"

class CSymbolMgr;
class CSymbolContext;

class CSymbolTreeCtrl : public fw::ui::TreeCtrl {
 public:
  static constexpr unsigned kMsgSelecting = 1843;
  static constexpr unsigned kMsgSearchProgress = 1846;
  static constexpr unsigned kMsgRightClick = 1847;

  // Filter flags: 1, 2 and 4 admit every instance, 8 only favourites.
  static constexpr std::uint32_t kFilterAll = 1;
  static constexpr std::uint32_t kFilterCatalogue = 2;
  static constexpr std::uint32_t kFilterSearch = 4;
  static constexpr std::uint32_t kFilterFavorites = 8;

  // Start level 5: only the symbol-name component (the next-to-last one).
  static constexpr int kNameLevel = 5;

  static constexpr int kBuilt = 0;
  static constexpr int kCancelled = 2;

  CSymbolTreeCtrl(fw::ui::Window* parent, CSymbolMgr& mgr, unsigned controlId = 0);
  ~CSymbolTreeCtrl() override;
  CSymbolTreeCtrl(const CSymbolTreeCtrl&) = delete;
  CSymbolTreeCtrl& operator=(const CSymbolTreeCtrl&) = delete;

  // kBuilt, or kCancelled when the owner stopped a search build (the items so far stay).
  int BuildTree(const std::wstring& searchText, int startLevel, const std::wstring& rootPath,
                std::uint32_t filterFlags, ItemSymbolMap& map, bool clear);
  // Deletes every item between kMsgSelecting 1 and 0.
  virtual void RemoveAllItems();
  // Expands the item and every item below it.
  void ExpandSubtree(Item item);
  [[nodiscard]] std::wstring GetItemTextTrimmed(Item item) const;

  // A left press on the tree, before the control selects the item under it.
  std::function<void()> onClick;

  std::wstring RootPath;
  std::wstring RootLabel;
  std::shared_ptr<CSymbolContext> Context;
  std::map<std::wstring, Item> FolderItems;
  bool Cancelled = false;
  Item EmphasisItem = 0;

 private:
  // The admitted instances in catalogue key order, one per symbol file in a search.
  std::vector<SymbolInstancePtr> CollectInstances(const std::wstring& searchText, bool withProgress,
                                                  std::uint32_t filterFlags);
  void AddPlaceholderInstance(std::vector<SymbolInstancePtr>& collection) const;
  void InsertPathNode(std::wstring& nodePath, const std::wstring& component,
                      const SymbolInstancePtr& instance, Item& parent, int startLevel,
                      ItemSymbolMap& map);
  bool PollCancelled();

  CSymbolMgr& mgr_;
};
