// A symbol collection: a named group of symbols with its localised texts. The canonical file
// says per product whether it exists, starts hidden and starts active; the user file holds the
// running product's collections with the user's hidden and active flags.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

class CSymbolCollection {
 public:
  struct CollectionTextElement {
    std::wstring Lang;
    std::wstring Label;
    std::wstring Desc;
  };
  using TextPtr = std::shared_ptr<CollectionTextElement>;

  explicit CSymbolCollection(std::wstring id);
  virtual ~CSymbolCollection();

  // The label of the locale, else the "en-US" one, else the id; each fallback logs a warning.
  [[nodiscard]] std::wstring GetLabel(const std::wstring& locale) const;

  [[nodiscard]] bool IsHiddenForProduct(const std::wstring& product) const;
  [[nodiscard]] bool IsEnabledForProduct(const std::wstring& product) const;
  [[nodiscard]] bool IsActiveForProduct(const std::wstring& product) const;
  // True adds the product (once), false removes it.
  void SetHiddenForProduct(const std::wstring& product, bool flag);
  void SetEnabledForProduct(const std::wstring& product, bool flag);
  void SetActiveForProduct(const std::wstring& product, bool flag);

  // Orders by Id, case-sensitive ordinal.
  struct compare {
    bool operator()(const std::shared_ptr<CSymbolCollection>& a,
                    const std::shared_ptr<CSymbolCollection>& b) const {
      return a->Id < b->Id;
    }
  };

  std::wstring Id;
  bool Hidden = false;
  bool Active = false;
  std::vector<TextPtr> Texts;
  std::set<std::wstring> HiddenProducts;
  std::set<std::wstring> EnabledProducts;
  std::set<std::wstring> ActiveProducts;
};

using SymbolCollectionPtr = std::shared_ptr<CSymbolCollection>;
// Equal ids are all kept, a new one after those present.
using SymbolCollectionSet = std::multiset<SymbolCollectionPtr, CSymbolCollection::compare>;
