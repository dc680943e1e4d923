// Loading the catalogue from the canonical metadata: the symbol trees of the locale, then the
// Symbol elements, whose instances name their groups by a tree key.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlDocument.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolXml.h"

// Fills the catalogue from two files of the canonical folder, the locale's group labels first and
// the symbols second. The tree walk flattens nested nodes into SymbolTreeMap, from a slash-joined
// key to a backslash-joined label path. The symbol walk then builds one CSymbol per Symbol
// element, and ParseSymbolAttributes has the instances' tree keys looked up in that map, so the
// map must be complete before the symbols are read. A tree file that fails ends the load, while a
// rejected symbol is counted and the walk goes on.
int CSymbolDictionary::ProcessSymbolMetadataCanonical() {
  constexpr const char* kScope = "CSymbolDictionary::ProcessSymbolMetadataCanonical";
  fw::XmlDocument trees = symbolxml::NewDocument();
  fw::XmlDocument metadata = symbolxml::NewDocument();
  const std::wstring folder = context->GetSymbolMetadataCanonicalFolderIn();
  const std::wstring treePath = folder + L"\\SymbolTrees.xml";
  KLOG(Log::kInf, kScope, L"SymbolTreeFilepathIn: " << fw::ShownPath(treePath));
  if (!trees.Load(treePath)) {
    KLOG(Log::kErr, kScope,
         L"Unable to load symbol tree metadata file: " << fw::ShownPath(treePath));
    KLOG(Log::kErr, kScope, L"Error from Xml parser: " << trees.GetError());
    return kFileNotLoaded;
  }
  if (const int code = ParseSymbolTreeFile(trees); code != kOk) {
    KLOG(Log::kFtl, kScope, L"Error parsing SymbolTreeCanonical: " << fw::ShownPath(treePath));
    return code;
  }
  const std::wstring metadataPath = folder + L"\\SymbolMetadataCanonical.xml";
  KLOG(Log::kInf, kScope, L"SymbolMetadataCanonicalFilepathIn: " << fw::ShownPath(metadataPath));
  if (!metadata.Load(metadataPath)) {
    KLOG(Log::kErr, kScope,
         L"Unable to load canonical symbol metadata file: " << fw::ShownPath(metadataPath));
    KLOG(Log::kErr, kScope, L"Error from Xml parser: " << metadata.GetError());
    return kFileNotLoaded;
  }
  const int code = ParseSymbolMetadataCanonical(metadata);
  if (code != kOk) {
    KLOG(Log::kFtl, kScope,
         L"Error parsing SymbolMetadataCanonical: " << fw::ShownPath(metadataPath));
  }
  return code;
}

// Counts accepted sets, not trees, in treesParsed: a tree with two sets of the locale adds 2. A
// tree without a name raises treesRejected. A document without a root element gives kOk and leaves
// the map as it was.
int CSymbolDictionary::ParseSymbolTreeFile(fw::XmlDocument& doc) {
  constexpr const char* kScope = "CSymbolDictionary::ParseSymbolTreeFile";
  doc.ResetPos();
  if (!doc.FindElem() || !doc.IntoElem()) return kOk;
  bool badSet = false;
  while (doc.FindElem(L"tree")) {
    doc.IntoElem();
    if (symbolxml::ChildText(doc, L"name").empty()) {
      KLOG(Log::kErr, kScope, "XML SymbolTree parse error - Node: [name] is missing");
      ++counters.treesRejected;
      // The cursor is inside the tree here; without this step the next search for a tree would
      // look among this one's children.
      doc.OutOfElem();
      continue;
    }
    while (doc.FindElem(L"set")) {
      // A bad set is skipped alone: the other sets and trees still give their groups.
      const auto missing = [&](const char* attribute) {
        KLOG(Log::kErr, kScope,
             "XML SymbolTree parse error - Attribute: [" << attribute << "] not found or empty");
        badSet = true;
      };
      const std::wstring lang = doc.GetAttrib(L"lang");
      if (lang.empty()) {
        missing("lang");
        continue;
      }
      // The locale is compared before the id and the label are read, so a set of another language
      // that lacks them is passed over without a message and does not set badSet.
      if (lang != context->Locale) continue;
      const std::wstring id = doc.GetAttrib(L"id");
      if (id.empty()) {
        missing("id");
        continue;
      }
      const std::wstring label = doc.GetAttrib(L"loc_label");
      if (label.empty()) {
        missing("loc_label");
        continue;
      }
      SymbolTreeMap.try_emplace(id, label);
      ParseSymbolTreeNodes(doc, id, label);
      ++counters.treesParsed;
    }
    doc.OutOfElem();
  }
  doc.OutOfElem();
  // Without a bad set an empty result still answers kOk, as when the file has no set of this
  // locale; the tree keys of the instances then fail in GetSymbolTreeFromMap.
  if (counters.treesParsed == 0) {
    KLOG(Log::kErr, kScope, "Error - No symbol trees were loaded");
    if (badSet) return kAttributeMissing;
  }
  return kOk;
}

// Walks depth first and adds a node before its children. With key "pipe" and labels "Piping", a
// child with id "valve" and loc_label "Valves" is stored as pipe/valve with Piping\Valves, and a
// node "ball" labelled "Ball" below it as pipe/valve/ball with Piping\Valves\Ball. The backslash
// is the separator at which GetSymbolTreeFromMap later splits the labels into groups.
void CSymbolDictionary::ParseSymbolTreeNodes(fw::XmlDocument& doc, const std::wstring& key,
                                             const std::wstring& labels) {
  doc.IntoElem();
  while (doc.FindElem()) {
    const std::wstring childKey = key + L"/" + doc.GetAttrib(L"id");
    const std::wstring childLabels = labels + L"\\" + doc.GetAttrib(L"loc_label");
    SymbolTreeMap.try_emplace(childKey, childLabels);
    ParseSymbolTreeNodes(doc, childKey, childLabels);
  }
  doc.OutOfElem();
}

int CSymbolDictionary::ParseSymbolMetadataCanonical(fw::XmlDocument& doc) {
  constexpr const char* kScope = "CSymbolDictionary::ParseSymbolMetadataCanonical";
  doc.ResetPos();
  if (!doc.FindElem() || !doc.IntoElem() || !doc.FindElem(L"SymbolList")) {
    KLOG(Log::kErr, kScope, "XML parse error in SymbolMetadataCanonical");
    KLOG(Log::kErr, kScope, L"Unable to find <SymbolList>: " << doc.GetError());
    return kNoSymbolList;
  }
  doc.IntoElem();
  int code = kOk;
  while (doc.FindElem(L"Symbol")) {
    doc.IntoElem();
    auto symbol = std::make_shared<CSymbol>();
    // Each Symbol overwrites code: with the first of three rejected and the last one sound, the
    // answer is kOk and symbolsRejected is 1.
    code = ParseSymbolMetadataCanonicalNode(doc, symbol);
    if (code == kOk) code = ParseSymbolAttributes(doc, symbol, false);
    if (code != kOk) ++counters.symbolsRejected;
    doc.OutOfElem();
  }
  doc.OutOfElem();
  doc.OutOfElem();
  return code;
}

// Reads Filename first so that later messages can name the symbol. A failure returns at once and
// leaves the symbol partly filled; the caller then drops it, as only kOk leads on to
// ParseSymbolAttributes.
int CSymbolDictionary::ParseSymbolMetadataCanonicalNode(fw::XmlDocument& doc,
                                                        const std::shared_ptr<CSymbol>& symbol) {
  constexpr const char* kScope = "CSymbolDictionary::ParseSymbolMetadataCanonicalNode";
  const std::wstring filename = symbolxml::ChildText(doc, L"Filename");
  if (filename.empty()) {
    KLOG(Log::kErr, kScope, "XML parse error metadata main - <Filename> empty");
    return kNoFilename;
  }
  // The file name names a stream and a file of the canonical folder: a plain name only.
  if (filename.find_first_of(L"\\/") != std::wstring::npos || filename == L"." ||
      filename == L"..") {
    KLOG(Log::kErr, kScope,
         L"XML parse error metadata main - <Filename> is not a plain name: " << filename);
    return kNoFilename;
  }
  KLOG(Log::kDbg2, kScope, L"Symbol filename: " << filename);
  symbol->Filename = filename;
  const std::wstring type = symbolxml::ChildText(doc, L"Type");
  // A missing Type means an ordinary symbol, while a value outside the three names rejects the
  // element. The comparison is exact, so "Symbol" is refused.
  if (type.empty()) {
    symbol->Type = L"symbol";
  } else if (type != L"symbol" && type != L"increment" && type != L"command") {
    KLOG(Log::kErr, kScope, L"Symbol type is invalid: " << type << L" for: " << filename);
    return kInvalidType;
  } else {
    symbol->Type = type;
  }
  symbol->Legacy = symbolxml::ChildInt(doc, L"Legacy", 0) != 0;
  // The command fields are read for command symbols only; the other types keep what a new CSymbol
  // holds there.
  if (symbol->Type == L"command") {
    symbol->Command = symbolxml::ChildText(doc, L"Command");
    symbol->SubCommand = symbolxml::ChildText(doc, L"SubCommand");
    symbol->CommandType = symbolxml::ChildText(doc, L"CommandType");
  }
  const auto failed = [&](const char* step, int code) {
    KLOG(Log::kErr, kScope, L"Error ocurred during " << step << L" (" << filename << L")");
    return code;
  };
  if (const int code = ParseRingInfo(doc, *symbol); code != kOk) {
    return failed("ParseRingInfo", code);
  }
  symbol->SortWeight = static_cast<std::uint32_t>(symbolxml::ChildInt(doc, L"SortWeight", 1));
  symbol->ResizeDelta = static_cast<std::uint32_t>(symbolxml::ChildInt(doc, L"ResizeDelta", 0));
  symbol->UnitLabel = static_cast<std::uint32_t>(symbolxml::ChildInt(doc, L"UnitLabel", 0));
  // Sets the symbol's name, without which no instance path can be built later. The readers after
  // it search for their lists in this order, so the calls should not be swapped.
  if (const int code = ParseTextList(doc, *symbol); code != kOk) {
    return failed("ParseTextList", code);
  }
  ParseKeywordList(doc, *symbol);
  if (const int code = ParseCollectionList(doc, *symbol); code != kOk) {
    return failed("ParseCollectionList", code);
  }
  ParseRegionList(doc, *symbol);
  return kOk;
}
