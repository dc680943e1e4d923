// The root of the symbol library: the catalogue, the context with folders, locale and view
// filters, and the options. The application owns the one manager; its start-up worker runs
// Initialize once, and after the start-up joins that worker only the user-interface thread uses
// it. Members are public: the views, the drawing code and the settings read them directly.
#pragma once

#include <memory>
#include <string>

#include "symbols/SymbolDictionary.h"

class CSymbolConfig;
class CSymbolContext;

class CSymbolMgr {
 public:
  CSymbolMgr();
  virtual ~CSymbolMgr();
  CSymbolMgr(const CSymbolMgr&) = delete;
  CSymbolMgr& operator=(const CSymbolMgr&) = delete;

  // Once: the context with the four texts (each may be empty), then the catalogue. 0, or the
  // catalogue load's code; nothing happens (and 0) once the catalogue holds symbols. Ends with
  // "SymbolMgr Initialization Complete - Result: " and the result.
  int Initialize(const std::wstring& locale, const std::wstring& programFolder,
                 const std::wstring& sharedDataFolder, const std::wstring& userDataFolder);
  // Hands the context and options to the catalogue and loads it (not in convert mode).
  int InitializeCache();

  // The diagram and layer components of the path filter; an empty text stands for "ALL".
  // filtersChanged is raised only when the stored component changes.
  void SetDiagramFilter(const std::wstring& diagram);
  void SetLayerFilter(const std::wstring& layer);
  // The application component, as the start-up worker sets it; the same rule.
  void SetApplicationFilter(const std::wstring& application);

  // The symbol's drawing in the canonical data folder; empty without a file name or a path.
  [[nodiscard]] std::wstring GetCanonicalSymbolDataPath(const SymbolInstancePtr& instance) const;
  // The symbols of the tree item's entries that are valid catalogue instances, appended.
  void GetTreeItemSymbols(std::uint64_t item, const ItemSymbolMap& map,
                          std::vector<SymbolInstancePtr>& out) const;

  [[nodiscard]] bool IsLoaded() const { return !dictionary.catalogue.empty(); }

  CSymbolDictionary dictionary;
  bool filtersChanged = true;
  // Set by the start-up worker when it begins.
  bool started = false;
  std::shared_ptr<CSymbolConfig> config;
  std::shared_ptr<CSymbolContext> context;

 private:
  void SetFilter(std::size_t position, const std::wstring& text);
};
