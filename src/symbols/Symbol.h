// The catalogue's two records: a drawing symbol as its metadata describes it (CSymbol) and one
// placement of it under an application, diagram, layer and group (CSymbolInstance, keyed by its
// symbol path), with the three orders the symbol views use.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CSymbolContext;

class CSymbol {
 public:
  CSymbol();
  virtual ~CSymbol();

  // Stores the name; an empty one is logged with the symbol's dump and stored all the same.
  void SetName(const std::wstring& name);
  // Twelve labelled lines and the keyword and product line, each ended by a line feed.
  [[nodiscard]] std::wstring Dump() const;

  std::wstring Filename;
  std::wstring Type = L"symbol";
  bool Legacy = false;
  std::wstring Command;
  std::wstring SubCommand;
  std::wstring CommandType;
  std::wstring Description;
  std::wstring SymbolText;
  std::uint32_t ResizeDelta = 0;
  std::uint32_t UnitLabel = 0;
  std::uint32_t SortWeight = 1;
  std::int32_t RingOrder = 0;
  bool RingOnly = false;
  bool Dynamic = false;
  std::wstring RingFilePrev;
  std::wstring RingFileNext;
  std::int32_t ImageIndex = -1;  // symbol views: -1 until the icon is in the image list
  std::set<std::wstring> Keywords;
  std::set<std::wstring> Collections;
  std::set<std::wstring> Regions;
  std::set<std::wstring> Products;

  [[nodiscard]] const std::wstring& SymbolName() const { return name_; }

 private:
  std::wstring name_;
};

class CSymbolInstance {
 public:
  // The path is split at backslashes into its non-empty components.
  CSymbolInstance(std::shared_ptr<CSymbol> symbol, std::wstring path);
  virtual ~CSymbolInstance();

  // An instance of a new default symbol with an empty path: what a failed look-up answers.
  [[nodiscard]] static std::shared_ptr<CSymbolInstance> Create();

  // The symbol's dump, a line feed, then the path, favourite and inactive lines.
  [[nodiscard]] std::wstring Dump() const;
  // A symbol with a file name and a path of at least four components.
  [[nodiscard]] bool IsValid() const;
  // One weight per group level: the keys application\primary group\... up to the symbol's name,
  // looked up in the context's sort weights (CSymbolSort::kNoWeight when missing).
  void ComputePathWeights(const CSymbolContext& context);

  std::shared_ptr<CSymbol> Symbol;
  std::wstring SymbolPath;
  std::vector<std::wstring> PathComponents;
  std::vector<std::uint32_t> PathWeights;
  bool Legacy = false;
  bool Favorite = false;
  bool Inactive = false;
  bool MatchesViewFilter = false;
  std::uint32_t SearchRank = 0;
};

using SymbolInstancePtr = std::shared_ptr<CSymbolInstance>;

// By search rank, then sort weight, then name.
[[nodiscard]] bool CompareBySearchRank(const SymbolInstancePtr& a, const SymbolInstancePtr& b);
// By sort weight, then name.
[[nodiscard]] bool CompareBySortWeight(const SymbolInstancePtr& a, const SymbolInstancePtr& b);
// By path weights, then path components, over the shorter list; then the shorter list first,
// then the whole path text, so that the order is strict and sorting with it is safe.
[[nodiscard]] bool CompareByTreeOrder(const SymbolInstancePtr& a, const SymbolInstancePtr& b);
