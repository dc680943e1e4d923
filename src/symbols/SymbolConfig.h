// The symbol library's options: aggregate views, search flags, library roots and the catalogue
// loader's switches, with their file "SymbolConfig.xml". The manager's instance runs on the
// built-in defaults; a file-backed one reads its file once and writes it back when changed.
#pragma once

#include <cstdint>
#include <string>

namespace fw {
class XmlDocument;
}

class CSymbolConfig {
 public:
  // Bits of the aggregate-view word.
  static constexpr std::uint32_t kViewAll = 2;
  static constexpr std::uint32_t kViewMatching = 4;
  static constexpr std::uint32_t kViewFavorite = 8;
  // Bits of the search word.
  static constexpr std::uint32_t kSearchMatchCase = 1;
  static constexpr std::uint32_t kSearchIncludeDomain = 2;
  static constexpr std::uint32_t kSearchMatchWord = 4;
  // Results of Load.
  static constexpr int kLoaded = 0;
  static constexpr int kLoadFailed = 3;

  // The built-in defaults, without a file.
  CSymbolConfig();
  explicit CSymbolConfig(std::wstring filePath);
  // Saves first when the options changed since the last successful save.
  virtual ~CSymbolConfig();
  CSymbolConfig(const CSymbolConfig&) = delete;
  CSymbolConfig& operator=(const CSymbolConfig&) = delete;

  // Reads the file; a file that cannot be read or parsed is written with the current values and
  // gives kLoadFailed, the values kept.
  int Load();
  // Fills the options from a loaded document; missing sections are logged and keep their values.
  void ParseConfig(fw::XmlDocument& doc);
  // Writes the file (the dictionary switches only in developer mode). A failure is logged and
  // keeps the modified flag, so that the destructor tries again; true when written.
  bool Save();

  [[nodiscard]] bool MatchCase() const { return (searchFlags & kSearchMatchCase) != 0; }
  [[nodiscard]] bool IncludeDomain() const { return (searchFlags & kSearchIncludeDomain) != 0; }
  [[nodiscard]] bool MatchWord() const { return (searchFlags & kSearchMatchWord) != 0; }

  std::wstring filePath;
  bool modified = false;
  std::uint32_t aggregateViewFlags = kViewAll | kViewMatching | kViewFavorite;
  std::uint32_t searchFlags = kSearchIncludeDomain;
  std::wstring SymbolFolderIn;
  std::wstring SymbolFolderOut;
  bool DictInConvertMode = false;
  bool DictReadsCanonical = false;
  bool DictWritesCanonical = false;
  bool DictFiltersBeforePrimary = true;
  bool DictReadsRuntime = true;
  bool DictWritesRuntime = false;
  bool DictCompressesRuntime = true;
  bool DictLogsVerbose = false;
  std::int32_t TreeViewType = 0;
  bool DeveloperMode = false;

 private:
  void ParseAggregateView(fw::XmlDocument& doc);
  void ParseSearch(fw::XmlDocument& doc);
  void ParseDictionary(fw::XmlDocument& doc);
  void ParseMiscellaneous(fw::XmlDocument& doc);
};
