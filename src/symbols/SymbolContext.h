// Where the symbol library lives and in which locale it is read: the folders and file paths
// derived from four start-up texts, the path filter that symbol paths are matched against, the
// favourites and the sort weights. One per process, owned by the symbol manager; initialised
// on its start-up worker, then used on the user-interface thread. Texts keep their stored form
// (backslashes); only files opened through the one path helper see slashes.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "symbols/SymbolFilterDictionary.h"

class CSymbolConfig;
class CSymbolSort;

class CSymbolContext {
 public:
  // The wildcard of a path filter component.
  static constexpr wchar_t kAll[] = L"ALL";
  static constexpr wchar_t kDefaultLocale[] = L"en-US";
  // Positions of PathFilter.
  static constexpr std::size_t kApplication = 0;
  static constexpr std::size_t kDiagram = 1;
  static constexpr std::size_t kLayer = 2;
  static constexpr std::size_t kPrimaryGroup = 3;

  // Without options, GetSymbolConfig makes and loads a file-backed set from the user folder.
  explicit CSymbolContext(std::shared_ptr<CSymbolConfig> options);
  virtual ~CSymbolContext();
  CSymbolContext(const CSymbolContext&) = delete;
  CSymbolContext& operator=(const CSymbolContext&) = delete;

  // Fills each empty text from its argument or its fallback (en-US with a warning; the
  // program's folder; the all-users and user data folders), derives the folders and file paths,
  // creates and loads the sort weights and, unless in convert mode, loads the favourites.
  void Initialize(const std::wstring& locale, const std::wstring& programFolder,
                  const std::wstring& sharedDataFolder, const std::wstring& userDataFolder);
  // The options; every call applies their library-root overrides again.
  std::shared_ptr<CSymbolConfig> GetSymbolConfig();

  [[nodiscard]] std::wstring GetSymbolDataCompoundFolderIn() const;
  [[nodiscard]] std::wstring GetSymbolDataCompoundFilepathIn() const;
  [[nodiscard]] std::wstring GetSymbolMetadataCanonicalFolderIn() const;
  [[nodiscard]] std::wstring GetSymbolMetadataRuntimeFolderIn() const;

  void DetermineSymbolConfigFolderIn();
  void DetermineSymbolConfigFolderOut();
  void DetermineUserSymbolConfigFilepath();
  void DetermineSymbolFolders();

  // Whether two component lists agree on their common part: positions 0 to 3 match when equal
  // or when either is "ALL" (position 0 only compared with DictFiltersBeforePrimary), later
  // positions when equal. An empty list matches nothing.
  [[nodiscard]] bool MatchSymbolPath(std::span<const std::wstring> a,
                                     std::span<const std::wstring> b) const;

  [[nodiscard]] CSymbolSort* Sort() const { return sort_.get(); }

  std::wstring Locale;
  std::wstring ExecutableFolder;  // ends with a backslash
  std::wstring CommonAppDataFolder;
  std::wstring UserAppDataFolder;
  std::wstring SymbolFolderIn;
  std::wstring SymbolFolderOut;
  std::wstring SymbolConfigFolderIn;
  std::wstring SymbolConfigFolderOut;
  std::wstring UserSymbolFavoritesFilepath;
  std::wstring m_strUserSymbolConfigFilepath;
  // Application, diagram, layer, primary group.
  std::array<std::wstring, 4> PathFilter{kAll, kAll, kAll, kAll};
  CSymbolFilterDictionary Favorites{CSymbolFilterDictionary::kFavorites};

 private:
  static std::shared_ptr<CSymbolConfig> CreateSymbolConfig(const std::wstring& folder);

  std::shared_ptr<CSymbolConfig> options_;
  std::shared_ptr<CSymbolSort> sort_;
};
