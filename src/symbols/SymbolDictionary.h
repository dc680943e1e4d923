// The symbol catalogue: symbol paths to their instances, the icon list and the tree labels;
// loaded once from the runtime metadata on the library's start-up worker (the load, the
// Symbol element readers and the catalogue operations each have their own source file), then
// read on the user-interface thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbols/Symbol.h"
#include "symbols/SymbolImageList.h"

namespace fw {
class XmlDocument;
}
class CSymbolConfig;
class CSymbolContext;

// A symbol-tree item to its node path and one symbol path below it.
using ItemSymbolMap = std::multimap<std::uint64_t, std::pair<std::wstring, std::wstring>>;

class CSymbolDictionary {
 public:
  // Result codes of the load and the element readers.
  static constexpr int kOk = 0;
  static constexpr int kNoSymbolList = 1;
  static constexpr int kFileNotLoaded = 3;
  static constexpr int kRejectionsWhileConverting = 9;
  static constexpr int kListMissing = 12;
  static constexpr int kAttributeMissing = 13;
  static constexpr int kNoSymbolPath = 15;
  static constexpr int kNoFilename = 17;
  static constexpr int kRingMismatch = 19;
  static constexpr int kInvalidType = 20;
  static constexpr int kNoTree = 21;
  static constexpr int kNotInCatalogue = 25;
  // A search rank that stands for no match.
  static constexpr std::uint32_t kNoRank = 0x7FFFFFFF;

  // The counters the statistics block reports.
  struct Counters {
    int treesParsed = 0;
    int treesRejected = 0;
    int symbolsParsed = 0;
    int symbolsRejected = 0;
  };

  CSymbolDictionary();
  virtual ~CSymbolDictionary();
  CSymbolDictionary(const CSymbolDictionary&) = delete;
  CSymbolDictionary& operator=(const CSymbolDictionary&) = delete;

  // ---- Loading (context and config must be set) ----

  // Reads the source the options choose, logs the statistics block and answers a file-level
  // code: a missing runtime file is a warning and 0, a file that does not parse
  // kFileNotLoaded, one without a SymbolList kNoSymbolList. Rejected symbols are counted and
  // logged where found; they fail nothing else.
  int Load();
  // The Symbol elements of the runtime document in markup: kOk or kNoSymbolList.
  int ParseSymbolMetadataRuntime();
  // The single-value children of one runtime Symbol element (the cursor inside it) and its four
  // lists; kOk or the rejection's code.
  int ParseSymbolMetadataRuntimeNode(fw::XmlDocument& doc, const std::shared_ptr<CSymbol>& symbol);
  // The canonical tree file, then the canonical metadata's Symbol elements: kOk, kFileNotLoaded,
  // the tree file's code (the metadata is then not read) or the walk's.
  int ProcessSymbolMetadataCanonical();
  // The sets of the context's locale into SymbolTreeMap (the first entry of a key stays). A set
  // without "lang", "id" or "loc_label" is skipped with its message; kAttributeMissing only when
  // such a set was met and no set of the locale was accepted.
  int ParseSymbolTreeFile(fw::XmlDocument& doc);
  // The nodes below the element under the cursor, keyed key/id with the label path
  // labels\loc_label, at any depth.
  void ParseSymbolTreeNodes(fw::XmlDocument& doc, const std::wstring& key,
                            const std::wstring& labels);
  // The canonical document's Symbol elements: kNoSymbolList, or the code of the last one.
  int ParseSymbolMetadataCanonical(fw::XmlDocument& doc);
  // One canonical Symbol element (the cursor inside it); kOk or the rejection's code.
  int ParseSymbolMetadataCanonicalNode(fw::XmlDocument& doc,
                                       const std::shared_ptr<CSymbol>& symbol);
  // The statistics block, one text a line. The rates are 0 for a load under a millisecond.
  [[nodiscard]] static std::vector<std::string> StatisticsLines(const Counters& counters,
                                                                std::size_t loaded,
                                                                std::int64_t wholeMilliseconds,
                                                                bool withTrees);

  // ---- One Symbol element (the cursor inside it) ----

  int ParseRingInfo(fw::XmlDocument& doc, CSymbol& symbol);
  int ParseTextList(fw::XmlDocument& doc, CSymbol& symbol);
  void ParseKeywordList(fw::XmlDocument& doc, CSymbol& symbol);
  int ParseCollectionList(fw::XmlDocument& doc, CSymbol& symbol);
  void ParseRegionList(fw::XmlDocument& doc, CSymbol& symbol);
  // The InstanceList's paths, handed with the symbol to AddSymbols when all of them are sound.
  int ParseSymbolAttributes(fw::XmlDocument& doc, const std::shared_ptr<CSymbol>& symbol,
                            bool runtime);
  int ParseInstanceList(fw::XmlDocument& doc, std::vector<std::wstring>& paths, CSymbol& symbol,
                        bool runtime);
  // The group components of a canonical tree key (empty, logged, when it has none).
  void GetSymbolTreeFromMap(const std::wstring& key, std::vector<std::wstring>& components);

  // ---- The catalogue ----

  // One instance per path that passes the filter; a path already there is replaced (warning).
  int AddSymbols(const std::shared_ptr<CSymbol>& symbol, std::vector<std::wstring> paths);
  int AddFavorite(const std::wstring& path);
  int RemoveFavorite(const std::wstring& path);
  // The catalogue's instance of the path, or an empty instance; never null.
  [[nodiscard]] SymbolInstancePtr GetSymbolInstance(const std::wstring& path) const;
  // The ring neighbours whose links name each other both ways, or an empty instance.
  [[nodiscard]] SymbolInstancePtr GetRingNext(const SymbolInstancePtr& instance) const;
  [[nodiscard]] SymbolInstancePtr GetRingPrev(const SymbolInstancePtr& instance) const;
  // Ranks the entry against the search text (trimmed, upper case unless matchCase): the best of
  // name, keywords and, with includeDomain, the path's groups and name. Stores the rank and
  // answers true on a match; leaves SearchRank alone otherwise.
  static bool MatchSearchText(const std::wstring& search,
                              const std::pair<const std::wstring, SymbolInstancePtr>& entry,
                              bool includeDomain, bool matchCase);
  // The catalogue as plain records: start line, header, one row per path, end line.
  void LogCatalogBrief() const;

  std::map<std::wstring, SymbolInstancePtr, std::less<>> catalogue;
  CSymbolImageList imageList;
  std::shared_ptr<CSymbolContext> context;
  std::shared_ptr<CSymbolConfig> config;
  Counters counters;
  std::shared_ptr<fw::XmlDocument> markup;
  std::map<std::wstring, std::wstring, std::less<>> SymbolTreeMap;
};

// The fourth component (the primary group) of a symbol path; empty for fewer components.
[[nodiscard]] std::wstring GetSymbolPathPrimaryGroup(const std::wstring& path);
// The first entry of the tree item: its node path or symbol path; empty when not in the map.
[[nodiscard]] std::wstring GetTreeItemNodePath(std::uint64_t item, const ItemSymbolMap& map);
[[nodiscard]] std::wstring GetTreeItemSymbolPath(std::uint64_t item, const ItemSymbolMap& map);
