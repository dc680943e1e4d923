// The symbol catalogue's construction and its operations: adding symbols, favourites, look-ups,
// ring neighbours, search ranks and the catalogue dump.
#include "symbols/SymbolDictionary.h"

#include <algorithm>

#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"

CSymbolDictionary::CSymbolDictionary() = default;

CSymbolDictionary::~CSymbolDictionary() = default;

int CSymbolDictionary::AddSymbols(const std::shared_ptr<CSymbol>& symbol,
                                  std::vector<std::wstring> paths) {
  ++counters.symbolsParsed;
  const bool filter = config && config->DictFiltersBeforePrimary;
  for (std::wstring& path : paths) {
    // The instance takes the path; the catalogue's key is the one copy of it.
    auto instance = std::make_shared<CSymbolInstance>(symbol, std::move(path));
    if (filter && context &&
        !context->MatchSymbolPath(instance->PathComponents, context->PathFilter))
      continue;
    const std::wstring& key = instance->SymbolPath;
    instance->Legacy = symbol->Legacy;
    instance->Inactive = false;
    if (context) {
      instance->Favorite = context->Favorites.Contains(key);
      instance->ComputePathWeights(*context);
    }
    // try_emplace leaves the instance alone when the path is there already.
    auto [it, inserted] = catalogue.try_emplace(key, std::move(instance));
    if (!inserted) {
      KLOG(Log::kWrn, "CSymbolDictionary::AddSymbols",
           L"Duplicate symbol found: " << key << L" from: " << symbol->Filename);
      it->second = std::move(instance);
    }
  }
  return kOk;
}

namespace {

int SetFavorite(CSymbolDictionary& dictionary, const std::wstring& path, bool favorite,
                const char* scope, const wchar_t* what) {
  const auto it = dictionary.catalogue.find(path);
  if (it == dictionary.catalogue.end()) {
    KLOG(Log::kErr, scope, what << L" failed because symbol was not found: " << path);
    return CSymbolDictionary::kNotInCatalogue;
  }
  it->second->Favorite = favorite;
  return CSymbolDictionary::kOk;
}

}  // namespace

int CSymbolDictionary::AddFavorite(const std::wstring& path) {
  return SetFavorite(*this, path, true, "CSymbolDictionary::AddFavorite", L"AddFavorite");
}

int CSymbolDictionary::RemoveFavorite(const std::wstring& path) {
  return SetFavorite(*this, path, false, "CSymbolDictionary::RemoveFavorite", L"RemoveFavorite");
}

SymbolInstancePtr CSymbolDictionary::GetSymbolInstance(const std::wstring& path) const {
  const auto it = catalogue.find(path);
  return it == catalogue.end() ? CSymbolInstance::Create() : it->second;
}

SymbolInstancePtr CSymbolDictionary::GetRingNext(const SymbolInstancePtr& instance) const {
  SymbolInstancePtr result = CSymbolInstance::Create();
  const CSymbol& from = *instance->Symbol;
  for (const auto& [path, entry] : catalogue) {
    const CSymbol& to = *entry->Symbol;
    if (to.Filename == from.RingFileNext && to.RingFilePrev == from.Filename) result = entry;
  }
  return result;
}

SymbolInstancePtr CSymbolDictionary::GetRingPrev(const SymbolInstancePtr& instance) const {
  SymbolInstancePtr result = CSymbolInstance::Create();
  const CSymbol& from = *instance->Symbol;
  for (const auto& [path, entry] : catalogue) {
    const CSymbol& to = *entry->Symbol;
    if (to.Filename == from.RingFilePrev && to.RingFileNext == from.Filename) result = entry;
  }
  return result;
}

namespace {

// Place of a match: the name, a keyword, a group or name component of the path.
enum Place : std::uint32_t { kName = 0, kKeyword = 1, kDomain = 2 };

std::uint32_t Rank(int matchClass, Place place) {
  const auto c = static_cast<std::uint32_t>(matchClass);
  return 9 * (c / 3) + 3 * place + c % 3;
}

int Rate(const std::wstring& text, const std::wstring& search, bool matchCase) {
  return matchCase ? GlobalUtil::MatchRank(text, search)
                   : GlobalUtil::MatchRank(fw::ToUpper(text), search);
}

constexpr int kNoClass = 0x7FFFFFFF;

}  // namespace

bool CSymbolDictionary::MatchSearchText(
    const std::wstring& search, const std::pair<const std::wstring, SymbolInstancePtr>& entry,
    bool includeDomain, bool matchCase) {
  CSymbolInstance& instance = *entry.second;
  const CSymbol& symbol = *instance.Symbol;
  std::uint32_t rank = kNoRank;
  const int nameClass = Rate(symbol.SymbolName(), search, matchCase);
  if (nameClass != kNoClass) rank = Rank(nameClass, kName);
  int keywordClass = kNoClass;
  for (const std::wstring& keyword : symbol.Keywords) {
    keywordClass = std::min(keywordClass, Rate(keyword, search, matchCase));
  }
  if (keywordClass != kNoClass) rank = std::min(rank, Rank(keywordClass, kKeyword));
  if (includeDomain) {
    const auto& parts = instance.PathComponents;
    for (std::size_t i = 3; i + 1 < parts.size(); ++i) {
      const int domainClass = Rate(parts[i], search, matchCase);
      if (domainClass == kNoClass) continue;
      rank = std::min(rank, Rank(domainClass, kDomain));
      break;
    }
  }
  if (rank == kNoRank) return false;
  instance.SearchRank = rank;
  return true;
}

void CSymbolDictionary::LogCatalogBrief() const {
  if (!Log::GetLogger().IsEnabled(Log::kInf, std::string_view(__FILE__))) return;
  Log::WritePlain(Log::kInf, "****** Start Printing Symbol Catalog ******");
  Log::WritePlain(Log::kInf,
                  "|Application|Diagram|Layer|PrimaryGroup|Filename|Description|SymbolText|Type|"
                  "SortWeight|RingOrder|RingOnly|Dynamic|RingFilePrev|RingFileNext|Keywords|"
                  "SubPath");
  for (const auto& [path, instance] : catalogue) {
    std::wstring row = L"|";
    const auto& parts = instance->PathComponents;
    for (std::size_t i = 0; i + 2 < parts.size(); ++i) row += parts[i] + L"|";
    row += instance->Symbol->Filename;
    Log::WritePlain(Log::kInf, fw::WideToUtf8(row));
  }
  Log::WritePlain(Log::kInf, "****** End Printing Symbol Catalog ******");
}

std::wstring GetSymbolPathPrimaryGroup(const std::wstring& path) {
  const std::vector<std::wstring> parts = GlobalUtil::Tokenize(path, L"\\");
  return parts.size() < 4 ? std::wstring() : parts[3];
}

namespace {

const std::pair<std::wstring, std::wstring>* FirstOfItem(std::uint64_t item,
                                                         const ItemSymbolMap& map) {
  const auto it = map.lower_bound(item);
  return it == map.end() || it->first != item ? nullptr : &it->second;
}

}  // namespace

std::wstring GetTreeItemNodePath(std::uint64_t item, const ItemSymbolMap& map) {
  const auto* entry = FirstOfItem(item, map);
  return entry == nullptr ? std::wstring() : entry->first;
}

std::wstring GetTreeItemSymbolPath(std::uint64_t item, const ItemSymbolMap& map) {
  const auto* entry = FirstOfItem(item, map);
  return entry == nullptr ? std::wstring() : entry->second;
}
