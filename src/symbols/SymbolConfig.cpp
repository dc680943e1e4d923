// The symbol library's options and their file.
#include "symbols/SymbolConfig.h"

#include <string_view>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlDocument.h"
#include "symbols/SymbolXml.h"

namespace {

std::wstring_view Flag(bool on) { return on ? L"1" : L"0"; }

void AddSection(fw::XmlDocument& doc, std::wstring_view name,
                std::initializer_list<std::pair<std::wstring_view, std::wstring>> children) {
  doc.AddElem(name);
  for (const auto& [child, value] : children) doc.AddChildElem(child, value);
}

// Finds the section after the one found before; a missing one is logged and leaves the starting
// point where it was.
template <typename Read>
void ReadSection(fw::XmlDocument& doc, std::wstring_view name, Read read) {
  doc.SavePos(L"CSymbolConfig::Section");
  if (!doc.FindElem(name)) {
    (void)doc.RestorePos(L"CSymbolConfig::Section");
    KLOG(Log::kErr, "CSymbolConfig::ParseConfig", L"XML Node not found: <" << name << L">");
    return;
  }
  doc.IntoElem();
  read();
  doc.OutOfElem();
}

}  // namespace

CSymbolConfig::CSymbolConfig() = default;

CSymbolConfig::CSymbolConfig(std::wstring path) : filePath(std::move(path)) {}

CSymbolConfig::~CSymbolConfig() {
  if (modified) Save();
}

int CSymbolConfig::Load() {
  KLOG(Log::kInf, "CSymbolConfig::Load", L"Loading SymbolConfig from: " << fw::ShownPath(filePath));
  if (modified) Save();
  fw::XmlDocument doc = symbolxml::NewDocument();
  if (doc.Load(filePath)) {
    ParseConfig(doc);
    return kLoaded;
  }
  KLOG(Log::kWrn, "CSymbolConfig::Load",
       L"XML parser load error: " << doc.GetError() << L" loading: " << fw::ShownPath(filePath));
  Save();
  return kLoadFailed;
}

void CSymbolConfig::ParseConfig(fw::XmlDocument& doc) {
  doc.ResetPos();
  if (!doc.FindElem(L"Config")) {
    KLOG(Log::kErr, "CSymbolConfig::ParseConfig", "XML Node not found: <Config>");
    return;
  }
  doc.IntoElem();
  ReadSection(doc, L"AggregateViewOptions", [&] { ParseAggregateView(doc); });
  ReadSection(doc, L"SearchOptions", [&] { ParseSearch(doc); });
  ReadSection(doc, L"DictionaryOptions", [&] { ParseDictionary(doc); });
  ReadSection(doc, L"MiscellaneousOptions", [&] { ParseMiscellaneous(doc); });
  doc.OutOfElem();
}

namespace {

void SetBit(std::uint32_t& word, std::uint32_t bit, bool on) {
  word = on ? word | bit : word & ~bit;
}

}  // namespace

void CSymbolConfig::ParseAggregateView(fw::XmlDocument& doc) {
  SetBit(aggregateViewFlags, kViewAll, symbolxml::ChildBool(doc, L"All", true));
  // Written and read as "Search", so that a saved file reads back what it holds.
  SetBit(aggregateViewFlags, kViewMatching, symbolxml::ChildBool(doc, L"Search", true));
  SetBit(aggregateViewFlags, kViewFavorite, symbolxml::ChildBool(doc, L"Favorite", true));
}

void CSymbolConfig::ParseSearch(fw::XmlDocument& doc) {
  SetBit(searchFlags, kSearchMatchCase, symbolxml::ChildBool(doc, L"MatchCase", false));
  SetBit(searchFlags, kSearchIncludeDomain, symbolxml::ChildBool(doc, L"IncludeDomain", true));
  SetBit(searchFlags, kSearchMatchWord, symbolxml::ChildBool(doc, L"MatchWord", false));
}

void CSymbolConfig::ParseDictionary(fw::XmlDocument& doc) {
  SymbolFolderIn = symbolxml::ChildText(doc, L"SymbolFolderIn");
  SymbolFolderOut = symbolxml::ChildText(doc, L"SymbolFolderOut");
  DictInConvertMode = symbolxml::ChildBool(doc, L"DictInConvertMode", false);
  DictReadsCanonical = symbolxml::ChildBool(doc, L"DictReadsCanonical", false);
  DictWritesCanonical = symbolxml::ChildBool(doc, L"DictWritesCanonical", false);
  DictFiltersBeforePrimary = symbolxml::ChildBool(doc, L"DictFiltersBeforePrimary", true);
  DictReadsRuntime = symbolxml::ChildBool(doc, L"DictReadsRuntime", true);
  DictWritesRuntime = symbolxml::ChildBool(doc, L"DictWritesRuntime", false);
  DictCompressesRuntime = symbolxml::ChildBool(doc, L"DictCompressesRuntime", true);
  DictLogsVerbose = symbolxml::ChildBool(doc, L"DictLogsVerbose", false);
}

void CSymbolConfig::ParseMiscellaneous(fw::XmlDocument& doc) {
  TreeViewType = symbolxml::ChildInt(doc, L"TreeViewType", 0);
  DeveloperMode = symbolxml::ChildBool(doc, L"DeveloperMode", false);
}

bool CSymbolConfig::Save() {
  fw::XmlDocument doc = symbolxml::NewDocument();
  doc.AddElem(L"Config");
  doc.IntoElem();
  const auto bit = [](std::uint32_t word, std::uint32_t mask) {
    return std::wstring(Flag((word & mask) != 0));
  };
  AddSection(doc, L"AggregateViewOptions",
             {{L"All", bit(aggregateViewFlags, kViewAll)},
              {L"Search", bit(aggregateViewFlags, kViewMatching)},
              {L"Favorite", bit(aggregateViewFlags, kViewFavorite)}});
  AddSection(doc, L"SearchOptions",
             {{L"MatchCase", bit(searchFlags, kSearchMatchCase)},
              {L"IncludeDomain", bit(searchFlags, kSearchIncludeDomain)},
              {L"MatchWord", bit(searchFlags, kSearchMatchWord)}});
  if (DeveloperMode) {
    AddSection(doc, L"DictionaryOptions",
               {{L"DictInConvertMode", std::wstring(Flag(DictInConvertMode))},
                {L"DictReadsCanonical", std::wstring(Flag(DictReadsCanonical))},
                {L"DictWritesCanonical", std::wstring(Flag(DictWritesCanonical))},
                {L"DictFiltersBeforePrimary", std::wstring(Flag(DictFiltersBeforePrimary))},
                {L"DictReadsRuntime", std::wstring(Flag(DictReadsRuntime))},
                {L"DictWritesRuntime", std::wstring(Flag(DictWritesRuntime))},
                {L"DictCompressesRuntime", std::wstring(Flag(DictCompressesRuntime))}});
  } else {
    AddSection(doc, L"DictionaryOptions", {});
  }
  AddSection(doc, L"MiscellaneousOptions",
             {{L"TreeViewType", std::to_wstring(TreeViewType)},
              {L"DeveloperMode", std::wstring(Flag(DeveloperMode))}});
  doc.OutOfElem();
  if (filePath.empty() || !doc.Save(filePath)) {
    const std::wstring reason = filePath.empty() ? L"No file path" : doc.GetError();
    KLOG(Log::kErr, "CSymbolConfig::Save",
         L"XML parser save error: " << reason << L" saving: " << fw::ShownPath(filePath));
    return false;
  }
  modified = false;
  return true;
}
