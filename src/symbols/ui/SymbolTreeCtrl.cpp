/*
 * Builds the symbol tree from the manager's catalogue, either whole, for favourites or for a
 * search text. BuildTree collects the matching instances, then walks each one's path and lets
 * InsertPathNode find or create an item per component. FolderItems maps a node path to its item so
 * that instances share their groups, while the caller's map links items to symbol paths. A search
 * polls the owner through PollCancelled and can stop part way. Changes of selection made by the
 * code are bracketed by kMsgSelecting 1 and 0 sent to the owner.
 */
#include "symbols/ui/SymbolTreeCtrl.h"

#include <algorithm>
#include <set>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"

namespace {

std::vector<std::wstring> SplitPath(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find(L'\\', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

CSymbolTreeCtrl::CSymbolTreeCtrl(fw::ui::Window* parent, CSymbolMgr& mgr, unsigned controlId)
    : fw::ui::TreeCtrl(parent, controlId), Context(mgr.context), mgr_(mgr) {
  // The emphasis box: white with black text.
  SetHighlightColours(0x00FFFFFF, 0x00000000);
  onPress = [this](Item item, bool right) {
    if (!right) {
      if (onClick) onClick();
      return false;
    }
    if (item == 0) return true;
    // Must be compared before Select, which makes the pressed item the selected one.
    const bool changed = item != Selected();
    auto* owner = Parent();
    if (owner) owner->SendMessage(kMsgSelecting, 1);
    Select(item);
    if (owner) owner->SendMessage(kMsgSelecting, 0);
    if (owner) owner->SendMessage(kMsgRightClick, changed ? 1 : 0);
    return true;
  };
}

CSymbolTreeCtrl::~CSymbolTreeCtrl() = default;

bool CSymbolTreeCtrl::PollCancelled() {
  if (auto* owner = Parent()) {
    // SendMessage returns only after the owner has handled the message, so an answer written
    // through the pointer is already in Cancelled when it is read below. Without a parent the flag
    // keeps its value.
    owner->SendMessage(kMsgSearchProgress, 0, reinterpret_cast<std::intptr_t>(&Cancelled));
  }
  return Cancelled;
}

void CSymbolTreeCtrl::RemoveAllItems() {
  auto* owner = Parent();
  if (owner) owner->SendMessage(kMsgSelecting, 1);
  DeleteAllItems();
  // Both would otherwise still name an item that has just been deleted.
  EmphasisItem = 0;
  SetHighlightedItem(0);
  if (owner) owner->SendMessage(kMsgSelecting, 0);
}

std::wstring CSymbolTreeCtrl::GetItemTextTrimmed(Item item) const { return fw::Trim(Text(item)); }

void CSymbolTreeCtrl::ExpandSubtree(Item item) {
  if (item == 0) return;
  const auto children = Children(item);
  if (children.empty()) return;
  Expand(item);
  for (Item child : children) ExpandSubtree(child);
}

// On kCancelled the tree and the map may be partly filled, so the caller must not use them as a
// finished pair. With clear false the known node paths are kept, and a further call can add
// instances under groups made by an earlier one.
int CSymbolTreeCtrl::BuildTree(const std::wstring& searchText, int startLevel,
                               const std::wstring& rootPath, std::uint32_t filterFlags,
                               ItemSymbolMap& map, bool clear) {
  Cancelled = false;
  RootPath = rootPath;
  const auto rootParts = SplitPath(rootPath);
  RootLabel = rootParts.empty() ? std::wstring() : rootParts.back();
  const bool search = !searchText.empty();
  if (clear) FolderItems.clear();

  // The match against the view filter is stored on the instances and worked out again only after
  // the filters changed; CollectInstances relies on it.
  if (mgr_.filtersChanged) {
    const auto& filter = mgr_.context->PathFilter;
    for (auto& [key, instance] : mgr_.dictionary.catalogue) {
      instance->MatchesViewFilter =
          instance->Legacy && mgr_.context->MatchSymbolPath(instance->PathComponents, filter);
    }
    mgr_.filtersChanged = false;
  }

  if (search && PollCancelled()) return kCancelled;
  auto collection = CollectInstances(searchText, search, filterFlags);
  // A cancelled collection comes back shortened, not empty, so the flag has to be checked here.
  if (search && Cancelled) return kCancelled;

  if (!RootLabel.empty()) {
    if (search) {
      RootLabel += L" (" + std::to_wstring(collection.size()) + L")";
    } else {
      // Outside a search the placeholder keeps the collection from being empty, so the root item
      // appears even when no symbol matched. A search without hits gets its root from the branch
      // below, with (0) in the label.
      AddPlaceholderInstance(collection);
    }
  }
  if (collection.empty()) {
    if (!RootLabel.empty()) {
      const Item item = InsertItem(L" " + RootLabel + L" ");
      map.emplace(item, std::make_pair(RootLabel, RootLabel));
    }
    return kBuilt;
  }
  if (!search) std::stable_sort(collection.begin(), collection.end(), CompareByTreeOrder);

  std::size_t count = 0;
  for (const auto& instance : collection) {
    ++count;
    if (search && count % 100 == 0 && PollCancelled()) return kCancelled;
    const int size = static_cast<int>(instance->PathComponents.size());
    // The last component never becomes a node. For path A, B, C, D a start level of 1 gives nodes
    // B and C, while kNameLevel gives only C.
    const int first = startLevel == kNameLevel ? size - 2 : startLevel;
    const int last = size - 2;
    std::vector<std::wstring> components = rootParts;
    // The root's last part is swapped for RootLabel, which in a search includes the hit count.
    if (!components.empty()) components.back() = RootLabel;
    for (int i = std::max(first, 0); i <= last; ++i)
      components.push_back(instance->PathComponents[i]);
    std::wstring nodePath;
    Item parent = 0;
    for (const auto& component : components) {
      InsertPathNode(nodePath, component, instance, parent, startLevel, map);
    }
  }
  return kBuilt;
}

void CSymbolTreeCtrl::InsertPathNode(std::wstring& nodePath, const std::wstring& component,
                                     const SymbolInstancePtr& instance, Item& parent,
                                     int startLevel, ItemSymbolMap& map) {
  nodePath += component;
  const std::wstring text = L" " + component + L" ";
  // In this flat form each instance gets its own top-level item, even when texts are equal, so
  // FolderItems is not consulted.
  if (startLevel == kNameLevel && RootLabel.empty()) {
    const Item item = InsertItem(text);
    map.emplace(item, std::make_pair(nodePath, instance->SymbolPath));
    return;
  }
  Item item = 0;
  // The lookup uses the whole path, not the text, so X under A and X under B remain two items.
  if (auto found = FolderItems.find(nodePath); found != FolderItems.end()) {
    item = found->second;
  } else {
    item = InsertItem(text, parent);
    FolderItems.emplace(nodePath, item);
  }
  // Done at each level of the path, so a group's item is offered the symbol paths of instances
  // further down, not only those directly in it.
  map.emplace(item, std::make_pair(nodePath, instance->SymbolPath));
  parent = item;
  nodePath += L'\\';
}

std::vector<SymbolInstancePtr> CSymbolTreeCtrl::CollectInstances(const std::wstring& searchText,
                                                                 bool withProgress,
                                                                 std::uint32_t filterFlags) {
  std::vector<SymbolInstancePtr> out;
  std::wstring text = searchText;
  bool matchCase = false;
  bool includeDomain = false;
  if (!text.empty()) {
    if (mgr_.config) {
      matchCase = mgr_.config->MatchCase();
      includeDomain = mgr_.config->IncludeDomain();
    }
    text = fw::Trim(text);
    if (!matchCase) text = fw::ToUpper(text);
  }
  // A search text of nothing but blanks finds nothing, rather than the whole catalogue.
  if (withProgress && text.empty()) return out;

  const bool anyInstance = (filterFlags & (kFilterAll | kFilterCatalogue | kFilterSearch)) != 0;
  const bool favourites = (filterFlags & kFilterFavorites) != 0;
  std::set<std::wstring> files;
  std::size_t walked = 0;
  for (const auto& entry : mgr_.dictionary.catalogue) {
    if (withProgress && ++walked % 100 == 0 && PollCancelled()) return out;
    const auto& instance = entry.second;
    if (!instance || !instance->Symbol) continue;
    if (!anyInstance && !(favourites && instance->Favorite)) continue;
    if (instance->Symbol->RingOnly || !instance->MatchesViewFilter) continue;
    if (!text.empty()) {
      if (!CSymbolDictionary::MatchSearchText(text, entry, includeDomain, matchCase)) continue;
      // A search lists one instance per file name, the first in catalogue order; without a search
      // text all matching instances are kept.
      if (!files.insert(instance->Symbol->Filename).second) continue;
    }
    out.push_back(instance);
  }
  return out;
}

// The placeholder goes only into the given collection, not the catalogue. For a root label X its
// path is ALL\ALL\ALL\ALL\ALL\X\DUMMY, with the favourites group put before X when X is the
// favourites label.
void CSymbolTreeCtrl::AddPlaceholderInstance(std::vector<SymbolInstancePtr>& collection) const {
  auto symbol = std::make_shared<CSymbol>();
  symbol->Description = L"DUMMY";
  symbol->RingOnly = true;
  std::wstring path = L"ALL\\ALL\\ALL\\ALL\\ALL\\";
  if (RootLabel == fw::StringTable::Load(ids::strings::kSymbolMyFavorites)) {
    path += fw::StringTable::Load(ids::strings::kSymbolFavorites) + L"\\";
  }
  path += RootLabel + L"\\DUMMY";
  collection.push_back(std::make_shared<CSymbolInstance>(std::move(symbol), std::move(path)));
}
