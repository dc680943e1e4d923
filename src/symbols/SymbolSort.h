// The sort weights of the symbol tree's groups, read from the locale's "SymbolSort_<locale>.xml":
// nested Domain elements, each with a Name and a Weight, give a map from a group path (the
// application's name first, names joined by backslashes) to its weight. Read only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fw {
class XmlDocument;
}
class CSymbolContext;

class CSymbolSort {
 public:
  // The weight of a group path that has no entry.
  static constexpr std::uint32_t kNoWeight = 0x3FFFFFFF;
  static constexpr int kLoaded = 0;
  static constexpr int kLoadFailed = 3;

  // Derives the file path from the context's configuration folder and locale, then loads it.
  explicit CSymbolSort(const CSymbolContext& context);
  virtual ~CSymbolSort();
  CSymbolSort(const CSymbolSort&) = delete;
  CSymbolSort& operator=(const CSymbolSort&) = delete;

  // kLoaded, or kLoadFailed (logged) for a file that cannot be read or parsed: the map is then
  // left as it was.
  int Load();
  // The weights of a loaded document; 0.
  int ParseSort(fw::XmlDocument& doc);
  // One Domain (the document's main position) under the key of its enclosing domain; 0.
  int ParseDomain(fw::XmlDocument& doc, const std::wstring& prefix);

  // The weight as the tree compares it (unsigned, so a negative weight sorts after all others),
  // kNoWeight for a key without an entry.
  [[nodiscard]] std::uint32_t WeightOf(std::wstring_view key) const;
  [[nodiscard]] const std::wstring& FilePath() const { return filePath_; }

  // Group path to weight; the first occurrence of a key wins, weights of 0 add nothing.
  std::map<std::wstring, std::int32_t, std::less<>> weights;

 private:
  void Insert(fw::XmlDocument& doc, const std::wstring& key);

  const CSymbolContext& context_;
  std::wstring filePath_;
};
