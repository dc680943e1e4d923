// A symbol region: the user decides which regions are in use; symbols list the regions they
// belong to.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

class CSymbolRegion {
 public:
  struct RegionTextElement {
    std::wstring Lang;
    std::wstring Label;
  };
  using TextPtr = std::shared_ptr<RegionTextElement>;

  explicit CSymbolRegion(std::wstring id);
  virtual ~CSymbolRegion();

  // The label of the locale, else (not for "en-US") the "en-US" one, else the id; each
  // fallback logs a warning. For "en-US" a missing label stays empty.
  [[nodiscard]] std::wstring GetLabel(const std::wstring& locale) const;

  // Orders by Id, case-sensitive ordinal.
  struct compare {
    bool operator()(const std::shared_ptr<CSymbolRegion>& a,
                    const std::shared_ptr<CSymbolRegion>& b) const {
      return a->Id < b->Id;
    }
  };

  std::wstring Id;
  bool Active = false;
  std::vector<TextPtr> Texts;
};

using SymbolRegionPtr = std::shared_ptr<CSymbolRegion>;
// A region with an id already present is dropped.
using SymbolRegionSet = std::set<SymbolRegionPtr, CSymbolRegion::compare>;
