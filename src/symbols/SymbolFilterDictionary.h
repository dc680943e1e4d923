// A persistent set of symbol paths in a small XML file; kind 0 is the user's favourites, first
// copied from the shipped default of the all-users folder when the user has none.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace fw {
class XmlDocument;
}
class CSymbolContext;

class CSymbolFilterDictionary {
 public:
  static constexpr int kFavorites = 0;
  // Results of Load and ParseFilters.
  static constexpr int kLoaded = 0;
  static constexpr int kLoadFailed = 3;
  static constexpr int kParseFailed = 24;

  explicit CSymbolFilterDictionary(int kind);
  // Saves first when changed since the last save.
  virtual ~CSymbolFilterDictionary();
  CSymbolFilterDictionary(const CSymbolFilterDictionary&) = delete;
  CSymbolFilterDictionary& operator=(const CSymbolFilterDictionary&) = delete;

  // Names the file (the context's favourites path, made from the user data folder when empty),
  // copies the default file there when the user's cannot be read, and loads it. Any kind but
  // favourites is refused (logged) and reads nothing.
  void Initialize(CSymbolContext& context);
  // Saves pending changes first, then reads the file: kLoaded, kLoadFailed (a missing file is
  // logged as information, one that cannot be read or parsed as an error) or kParseFailed.
  int Load();
  // The Filter texts of the root's FilterList (none without one); kParseFailed without a root.
  int ParseFilters(fw::XmlDocument& doc);
  // Writes the entries in their order; the folder is created first. A failure is logged and
  // keeps the modified flag; true when written.
  bool Save();

  [[nodiscard]] bool Contains(std::wstring_view path) const { return entries_.contains(path); }
  // Adds the path (no effect when listed) and marks the dictionary changed in both cases.
  void Add(const std::wstring& path);
  // Removes a listed path and marks the dictionary changed; nothing for a path not listed.
  void Remove(const std::wstring& path);

  [[nodiscard]] const std::set<std::wstring, std::less<>>& Entries() const { return entries_; }
  [[nodiscard]] int FilterKind() const { return kind_; }
  [[nodiscard]] bool IsModified() const { return modified_; }
  [[nodiscard]] const std::wstring& FilePath() const { return filePath_; }

 private:
  void CopyDefaultFile();

  std::set<std::wstring, std::less<>> entries_;
  CSymbolContext* context_ = nullptr;
  int kind_;
  bool modified_ = false;
  std::wstring filePath_;
};
