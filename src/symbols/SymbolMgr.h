// The root of the symbol library: the catalogue, the context with folders, locale and view
// filters, and the options. The application owns the one manager; its start-up worker runs
// Initialize once, and after the start-up joins that worker only the user-interface thread uses
// it. Members are public: the views, the drawing code and the settings read them directly.
#pragma once

#include <memory>
#include <string>

#include "fw/core/XmlDocument.h"
#include "symbols/SymbolCollection.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolRegion.h"

class CSymbolConfig;
class CSymbolContext;

class CSymbolMgr {
 public:
  CSymbolMgr();
  virtual ~CSymbolMgr();
  CSymbolMgr(const CSymbolMgr&) = delete;
  CSymbolMgr& operator=(const CSymbolMgr&) = delete;

  // Once: the context with the four texts (each may be empty), then the catalogue, then (not in
  // convert mode) the collection and region configurations. 0, the catalogue load's code, 29
  // when the collections cannot be loaded or 30 when the regions cannot; nothing happens (and 0)
  // once the catalogue holds symbols. Ends with "SymbolMgr Initialization Complete - Result: "
  // and the result.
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

  // ---- Collections: the user file <user folder>\SymbolCollectionConfig.xml, made from the
  // canonical <library>\Config\SymbolCollectionsCanonical.xml when missing ----

  // Empties collections and reads the user file (creating it first when missing); true when it
  // was read to its end. A failure keeps the collections read before it.
  bool LoadSymbolCollectionConfig();
  // Adds the canonical file's collections to the target; false when the file does not load,
  // has no SymbolCollectionList or a collection breaks a rule (those before it stay).
  bool ParseSymbolCollectionsCanonical(const std::wstring& path,
                                       const std::shared_ptr<SymbolCollectionSet>& target);
  // Writes the collections enabled for the product of the path filter, with that product's
  // hidden and active flags; true when the file was written.
  bool CreateSymbolCollectionConfig(const std::wstring& path,
                                    const std::shared_ptr<SymbolCollectionSet>& source);
  // Writes collections to the user file, with "buildver" on the root when the text is not empty.
  bool SaveSymbolCollectionConfig(const std::wstring& buildText);
  // Deletes the user file; collections stay.
  void RemoveSymbolCollectionConfig();

  // ---- Regions: the user file <user folder>\SymbolRegionConfig.xml, a copy of the default
  // <library>\Config\SymbolRegionConfig.xml when missing or without its root ----

  // Empties regions and reads the user file; true when it was read to its end.
  bool LoadSymbolRegionConfig();
  bool SaveSymbolRegionConfig(const std::wstring& buildText);
  void RemoveSymbolRegionConfig();

  // The ids of the inactive collections (regions), in set order.
  [[nodiscard]] std::vector<std::wstring> GetExcludedCollectionIds() const;
  [[nodiscard]] std::vector<std::wstring> GetExcludedRegionIds() const;

  [[nodiscard]] std::wstring GetUserCollectionPath() const;
  [[nodiscard]] std::wstring GetCanonicalCollectionPath() const;
  [[nodiscard]] std::wstring GetUserRegionPath() const;
  [[nodiscard]] std::wstring GetDefaultRegionPath() const;

  CSymbolDictionary dictionary;
  bool filtersChanged = true;
  // Set by the start-up worker when it begins.
  bool started = false;
  std::shared_ptr<CSymbolConfig> config;
  std::shared_ptr<CSymbolContext> context;
  // The collection and region loaders' document; closed when each ends.
  fw::XmlDocument markup;
  std::shared_ptr<SymbolCollectionSet> collections;
  std::shared_ptr<SymbolRegionSet> regions;

 private:
  void SetFilter(std::size_t position, const std::wstring& text);
  bool ReadSymbolCollections();
  bool ReadSymbolRegions();
};
