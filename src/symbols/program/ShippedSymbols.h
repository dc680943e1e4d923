// The program's own symbol set: about twenty symbols for fire, crash and site sketches, each one
// filled figure (so the drawing editor places it as it is), with its texts, group, keywords and
// collections.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kShape;

namespace shipped {

// The collections and the region every shipped symbol belongs to.
inline constexpr wchar_t kCrashCollection[] = L"Crash";
inline constexpr wchar_t kFireCollection[] = L"Fire";
inline constexpr wchar_t kRegion[] = L"All";
// The application, the diagram kinds and the layer of every instance.
inline constexpr wchar_t kApplication[] = L"QTV";
inline constexpr const wchar_t* kDiagrams[] = {L"Incident", L"Vehicle", L"Unspecified"};
inline constexpr wchar_t kLayer[] = L"Symbols";

struct Symbol {
  std::wstring stem;  // the file name without extension: the data file's stream name
  std::wstring name;
  std::wstring text;
  std::wstring description;
  std::wstring group;  // the primary group
  std::vector<std::wstring> keywords;
  std::vector<std::wstring> collections;
  std::uint32_t sortWeight = 1;
};

// The file name of a symbol's drawing.
[[nodiscard]] std::wstring FileName(const Symbol& symbol);
// Every shipped symbol, in the order of its group and then its sort weight.
[[nodiscard]] const std::vector<Symbol>& Symbols();
// The symbol's one figure, centred at the origin, in hundredths of a foot.
[[nodiscard]] std::unique_ptr<kShape> MakeShape(const Symbol& symbol);
// The groups in tree order with their sort weights.
struct Group {
  std::wstring name;
  int weight;
};
[[nodiscard]] const std::vector<Group>& Groups();

}  // namespace shipped
