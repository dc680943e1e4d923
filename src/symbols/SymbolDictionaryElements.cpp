// The parts of one Symbol element after its single-value children: the ring children, the four
// lists and the InstanceList that gives the symbol's paths. The lists are found in their order,
// each after the one found before; every reader leaves the cursor at the Symbol's children.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/XmlDocument.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolXml.h"

namespace {

// Turns the parts of a Symbol element into the fields of a CSymbol and then into its catalogue
// paths. The ring and list readers return a code to reject the symbol or put in a default, and the
// instance reader joins each Instance's attributes with the symbol's name and file name. The name
// therefore has to be set by ParseTextList, and the file name by the caller, before
// ParseSymbolAttributes runs. Paths are gathered first and reach AddSymbols only when no Instance
// failed, so a faulty entry keeps the whole symbol out.
constexpr wchar_t kEnglish[] = L"en-US";

bool HasSeparator(const std::wstring& text) { return text.find(L'\\') != std::wstring::npos; }

struct Texts {
  std::wstring name;
  std::wstring text;
  std::wstring description;
};

Texts EntryTexts(const fw::XmlDocument& doc) {
  return {doc.GetAttrib(L"loc_name"), doc.GetAttrib(L"loc_text"), doc.GetAttrib(L"loc_desc")};
}

// Works on one field at a time, so a translation that lacks only its description keeps its own
// name and text.
void Fallback(std::wstring& text, const std::wstring& english) {
  if (text.empty()) text = english;
}

}  // namespace

// Validates everything before it writes, so a rejected symbol keeps its ring fields as they were.
// The two neighbours come as a pair or not at all, and a RingOrder above 0 needs them: order 2
// without neighbours gives kRingMismatch, while neighbours with order 0 pass.
int CSymbolDictionary::ParseRingInfo(fw::XmlDocument& doc, CSymbol& symbol) {
  constexpr const char* kScope = "CSymbolDictionary::ParseRingInfo";
  const int order = symbolxml::ChildInt(doc, L"RingOrder", 0);
  if (order < 0) {
    KLOG(Log::kErr, kScope, "RingOrder should be > 0 but found: " << order);
    return kRingMismatch;
  }
  std::wstring prev = symbolxml::ChildText(doc, L"RingFilenamePrev");
  std::wstring next = symbolxml::ChildText(doc, L"RingFilenameNext");
  const int ringOnly = symbolxml::ChildInt(doc, L"RingOnly", 0);
  if (prev.empty() != next.empty()) {
    KLOG(Log::kErr, kScope, "Symbol has mismatched RingFilenamePrev/Next");
    return kRingMismatch;
  }
  if (prev.empty() && order != 0) {
    KLOG(Log::kErr, kScope, "Symbol has RingOrder set but no RingFilenamePrev/Next specified");
    return kRingMismatch;
  }
  symbol.RingOnly = ringOnly != 0;
  symbol.RingOrder = order;
  symbol.RingFilePrev = std::move(prev);
  symbol.RingFileNext = std::move(next);
  return kOk;
}

// Keeps two candidates, the locale's texts and the English ones, and fills the gaps only after the
// loop, so it does not matter which language comes first. With loc_name "Ventil" and no loc_text
// for the locale, the result is "Ventil" with the English text. Only the name is required; text
// and description may stay empty.
int CSymbolDictionary::ParseTextList(fw::XmlDocument& doc, CSymbol& symbol) {
  constexpr const char* kScope = "CSymbolDictionary::ParseTextList";
  if (!doc.FindElem(L"TextList")) {
    KLOG(Log::kErr, kScope, "TextList is missing or invalid and is required");
    return kListMissing;
  }
  const std::wstring& locale = context->Locale;
  Texts local;
  Texts english;
  int result = kOk;
  doc.IntoElem();
  while (doc.FindElem(L"Text")) {
    const std::wstring lang = doc.GetAttrib(L"lang");
    if (lang.empty()) {
      KLOG(Log::kErr, kScope,
           "XML SymbolMetadata parse error - Attribute: [lang] not found or empty");
      result = kAttributeMissing;
      // Leaves the loop but not the function, because the cursor still has to step out of the
      // list.
      break;
    }
    // When the locale is itself en-US, this branch takes the entry and english stays empty. A
    // second entry of the same language replaces the first as a whole.
    if (lang == locale) {
      local = EntryTexts(doc);
    } else if (lang == kEnglish) {
      english = EntryTexts(doc);
    }
  }
  doc.OutOfElem();
  Fallback(local.name, english.name);
  Fallback(local.text, english.text);
  Fallback(local.description, english.description);
  if (local.name.empty()) {
    KLOG(Log::kErr, kScope,
         "XML SymbolMetadata parse error - Attribute: [loc_name] not found or empty for specified "
         "locale and default locale");
    return kAttributeMissing;
  }
  symbol.Description = std::move(local.description);
  symbol.SymbolText = std::move(local.text);
  symbol.SetName(local.name);
  return result;
}

// The list is optional and has no English fallback: a symbol without a keyword for the locale gets
// none.
void CSymbolDictionary::ParseKeywordList(fw::XmlDocument& doc, CSymbol& symbol) {
  if (!doc.FindElem(L"KeywordList")) return;
  doc.IntoElem();
  while (doc.FindElem(L"Keyword")) {
    if (doc.GetAttrib(L"lang") == context->Locale) {
      symbol.Keywords.insert(doc.GetAttrib(L"loc_keyword"));
    }
  }
  doc.OutOfElem();
}

// The list itself is required but may hold no entry; that gives kOk with no collection added.
int CSymbolDictionary::ParseCollectionList(fw::XmlDocument& doc, CSymbol& symbol) {
  if (!doc.FindElem(L"CollectionList")) {
    KLOG(Log::kErr, "CSymbolDictionary::ParseCollectionList",
         "CollectionList is missing or invalid and is required");
    return kListMissing;
  }
  doc.IntoElem();
  while (doc.FindElem(L"Collection")) {
    std::wstring id = doc.GetData();
    if (id.empty()) {
      id = L"Unknown";
      KLOG(Log::kWrn, "CSymbolDictionary::ParseCollectionList",
           "Collection is missing - Substituting default");
    }
    symbol.Collections.insert(std::move(id));
  }
  doc.OutOfElem();
  return kOk;
}

// A missing list adds no region, whereas an empty Region entry is taken as "All".
void CSymbolDictionary::ParseRegionList(fw::XmlDocument& doc, CSymbol& symbol) {
  if (!doc.FindElem(L"RegionList")) return;
  doc.IntoElem();
  while (doc.FindElem(L"Region")) {
    std::wstring id = doc.GetData();
    if (id.empty()) {
      id = L"All";
      KLOG(Log::kWrn, "CSymbolDictionary::ParseRegionList",
           "Region is missing - Substituting default");
    }
    symbol.Regions.insert(std::move(id));
  }
  doc.OutOfElem();
}

int CSymbolDictionary::ParseSymbolAttributes(fw::XmlDocument& doc,
                                             const std::shared_ptr<CSymbol>& symbol, bool runtime) {
  std::vector<std::wstring> paths;
  const int code = ParseInstanceList(doc, paths, *symbol, runtime);
  if (code != kOk) {
    KLOG(Log::kErr, "CSymbolDictionary::ParseSymbolAttributes",
         L"Error parsing symbol file: " << symbol->Filename);
    return code;
  }
  // What AddSymbols answers becomes the symbol's code, so the walks count a nonzero result as a
  // rejection too.
  return AddSymbols(symbol, std::move(paths));
}

namespace {

// Calls visit for each non-empty component of the tree between backslashes.
template <typename Visit>
void ForEachTreeGroup(std::wstring_view tree, Visit visit) {
  std::size_t start = 0;
  while (start < tree.size()) {
    std::size_t end = tree.find(L'\\', start);
    if (end == std::wstring_view::npos) end = tree.size();
    if (end > start) visit(tree.substr(start, end - start));
    start = end + 1;
  }
}

// One Instance entry's path, or the code that stops the list (logged).
int InstancePath(fw::XmlDocument& doc, CSymbolDictionary& dictionary, CSymbol& symbol, bool runtime,
                 std::wstring& path) {
  constexpr const char* kScope = "CSymbolDictionary::ParseInstanceList";
  // The result is app, diagram, layer, the groups, the name and the file name: P, D and L with
  // tree Valves\Ball, name Gate and file g1 give P\D\L\Valves\Ball\Gate\g1. The primary group is
  // taken as the fourth component, so the three fields before it must all be present.
  std::array<std::wstring, 3> fields;
  fields[0] = doc.GetAttrib(L"app");
  if (fields[0].empty()) {
    KLOG(Log::kErr, kScope, "XML SymbolMetadata parse error - Attribute: [app] not found or empty");
    return CSymbolDictionary::kAttributeMissing;
  }
  // Depends on the option and not on the runtime argument. The product is added before the later
  // checks, so an entry that fails them has already left it in the symbol, which is then rejected.
  if (dictionary.config->DictReadsCanonical) symbol.Products.insert(fields[0]);
  fields[1] = doc.GetAttrib(L"diagram");
  fields[2] = doc.GetAttrib(L"layer");
  constexpr std::array<const wchar_t*, 3> kNames{L"app", L"diagram", L"layer"};
  for (std::size_t i = 1; i < fields.size(); ++i) {
    if (fields[i].empty()) {
      KLOG(
          Log::kErr, kScope,
          L"XML SymbolMetadata parse error - Attribute: [" << kNames[i] << L"] not found or empty");
      return CSymbolDictionary::kAttributeMissing;
    }
  }
  // A separator in these would shift every later component of the path.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (HasSeparator(fields[i])) {
      KLOG(Log::kErr, kScope,
           L"XML SymbolMetadata parse error - Attribute: [" << kNames[i] << L"] holds a backslash: "
                                                            << fields[i]);
      return CSymbolDictionary::kAttributeMissing;
    }
  }
  const std::wstring tree = doc.GetAttrib(L"tree");
  // The groups: the tree's own components (runtime) or the canonical map's for the tree.
  std::vector<std::wstring> components;
  bool hasGroups = false;
  // The runtime file carries the labels themselves, so here it is enough to see that one group
  // exists; a tree of backslashes alone has none and is refused like an empty one. The canonical
  // file carries a key, and kNoTree tells an unknown key from a missing attribute.
  if (runtime) {
    ForEachTreeGroup(tree, [&hasGroups](std::wstring_view) { hasGroups = true; });
  } else if (!tree.empty()) {
    dictionary.GetSymbolTreeFromMap(tree, components);
    if (components.empty()) {
      KLOG(
          Log::kErr, kScope,
          L"XML SymbolTree error - Unable to obtain SymbolTree from SymbolTrees for key: " << tree);
      return CSymbolDictionary::kNoTree;
    }
    hasGroups = true;
  }
  if (!hasGroups) {
    KLOG(Log::kErr, kScope,
         "XML SymbolMetadata parse error - Attribute: [tree] not found or empty");
    return CSymbolDictionary::kAttributeMissing;
  }
  const std::wstring& name = symbol.SymbolName();
  if (name.empty()) {
    KLOG(Log::kErr, kScope, "XML SymbolMetadata parse error - SymbolName is empty");
    return CSymbolDictionary::kNoSymbolPath;
  }
  if (HasSeparator(name)) {
    KLOG(Log::kErr, kScope,
         L"XML SymbolMetadata parse error - SymbolName holds a backslash: " << name);
    return CSymbolDictionary::kNoSymbolPath;
  }
  // The runtime tree's length bounds its groups with their separators.
  std::size_t size = name.size() + symbol.Filename.size() + tree.size() + 2;
  // For P\D\L\Valves\Ball\Gate\g1 the sum is 4 + 2 + 11 + 2 = 19, plus 2 for each field, 25 in all
  // and its exact length. For a canonical tree the key's length is counted on top, so the reserve
  // is only larger than needed.
  for (const std::wstring& field : fields) size += field.size() + 1;
  for (const std::wstring& group : components) size += group.size() + 1;
  path.clear();
  path.reserve(size);
  path += fields[0];
  path += L'\\';
  path += fields[1];
  path += L'\\';
  path += fields[2];
  const auto addGroup = [&path](std::wstring_view group) {
    path += L'\\';
    path += group;
  };
  if (runtime) {
    ForEachTreeGroup(tree, addGroup);
  } else {
    for (const std::wstring& group : components) addGroup(group);
  }
  path += L'\\';
  path += name;
  path += L'\\';
  path += symbol.Filename;
  return CSymbolDictionary::kOk;
}

}  // namespace

// An empty result replaces the entry's own code: if the first Instance lacks its layer the answer
// is kNoSymbolPath, if the second does it is kAttributeMissing with one path left in paths. The
// caller must therefore go by the code and not by whether paths holds something.
int CSymbolDictionary::ParseInstanceList(fw::XmlDocument& doc, std::vector<std::wstring>& paths,
                                         CSymbol& symbol, bool runtime) {
  int code = kOk;
  if (!doc.FindElem(L"InstanceList")) {
    KLOG(Log::kErr, "CSymbolDictionary::ParseInstanceList",
         "XML SymbolMetadata parse error - <InstanceList> not found");
  } else {
    doc.IntoElem();
    paths.reserve(4);
    while (doc.FindElem(L"Instance")) {
      std::wstring path;
      code = InstancePath(doc, *this, symbol, runtime, path);
      if (code != kOk) break;
      paths.push_back(std::move(path));
    }
    doc.OutOfElem();
  }
  return paths.empty() ? kNoSymbolPath : code;
}

// Clears components first, since the caller reads an empty vector as a failed lookup. The key must
// match in full: pipe/valve finds Piping\Valves and gives Piping and Valves.
void CSymbolDictionary::GetSymbolTreeFromMap(const std::wstring& key,
                                             std::vector<std::wstring>& components) {
  components.clear();
  const auto it = SymbolTreeMap.find(key);
  if (it == SymbolTreeMap.end()) {
    KLOG(Log::kErr, "CSymbolDictionary::GetSymbolTreeFromMap",
         L"Error: SymbolTreeMap lookup not found for: " << key);
    return;
  }
  GlobalUtil::Tokenize(it->second, L"\\", components);
  if (components.empty()) {
    KLOG(Log::kErr, "CSymbolDictionary::GetSymbolTreeFromMap",
         L"Error: SymbolTreeMap lookup empty for: " << key);
  }
}
