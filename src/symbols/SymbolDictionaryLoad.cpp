// Loading the catalogue: the choice of source, the runtime metadata file's walk over its Symbol
// elements with their single-value children, and the statistics block.
#include <chrono>
#include <iomanip>
#include <sstream>

#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/XmlDocument.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolXml.h"

namespace {

// Runs one load from the choice of source to the statistics, and holds the walk over the runtime
// file. Load and the walks share the counters: the walks add rejections as they go, and Load reads
// the sums for the log and for its answer. The runtime walk reads the document in markup, which
// Load has to fill first. For each Symbol it calls the node reader and then ParseSymbolAttributes,
// and a failure in one element leaves the following ones to be read.
constexpr const char* kLoadScope = "CSymbolDictionary::Load";
constexpr const char* kRuleLine = "++++++++++++++++++++++++++++++++++++++";

// Prints with the stream's default of six significant digits: 0.25 stays 0.25, while 1234567 comes
// out as 1.23457e+06.
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

int CSymbolDictionary::Load() {
  // The counters start anew with each call, but the catalogue is not cleared here, so the loaded
  // total in the statistics is the size of the whole catalogue.
  counters = Counters{};
  const auto start = std::chrono::steady_clock::now();
  int code = kOk;
  // The runtime source wins when both options are set; with neither set nothing is read and the
  // code stays kOk.
  if (config->DictReadsRuntime) {
    markup = std::make_shared<fw::XmlDocument>(symbolxml::Limits());
    const std::wstring path = context->GetSymbolMetadataRuntimeFolderIn() +
                              L"\\SymbolMetadataRuntime_" + context->Locale + L".xml";
    if (!FileUtil::FileExists(path)) {
      KLOG(Log::kWrn, kLoadScope,
           L"Symbol metadata file not found: " << fw::ShownPath(path) << L" - no symbols loaded");
    } else if (!markup->Load(path)) {
      KLOG(
          Log::kErr, kLoadScope,
          L"XML parser load error: " << markup->GetError() << L" loading: " << fw::ShownPath(path));
      code = kFileNotLoaded;
    } else {
      code = ParseSymbolMetadataRuntime();
      if (code != kOk) {
        KLOG(Log::kFtl, kLoadScope,
             L"Error parsing SymbolMetadataRuntime: " << fw::ShownPath(path));
      }
    }
  } else if (config->DictReadsCanonical) {
    code = ProcessSymbolMetadataCanonical();
  }
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  // The division cuts off the rest: 999 microseconds give 0 and 1999 give 1.
  const std::int64_t wholeMs = elapsed.count() / 1000;
  if (wholeMs == 0) {
    KLOG(Log::kInf, kLoadScope, "Load took under a millisecond - rates are given as 0");
  }
  for (const std::string& line :
       StatisticsLines(counters, catalogue.size(), wholeMs, config->DictReadsCanonical)) {
    KLOG(Log::kInf, kLoadScope, line);
  }
  if (config->DictLogsVerbose) LogCatalogBrief();
  // Replaces whatever code the walk gave. The canonical walk answers with its last Symbol's code,
  // so one rejection followed by a sound symbol would otherwise end a conversion with kOk.
  if (config->DictReadsCanonical && config->DictWritesRuntime &&
      (counters.symbolsRejected != 0 || counters.treesRejected != 0)) {
    return kRejectionsWhileConverting;
  }
  return code;
}

// Works from its arguments alone and reads no member. A rate is count / milliseconds * 1000, so
// 500 symbols in 250 ms give 2000 per second; the guard keeps a time of zero from being divided
// by.
std::vector<std::string> CSymbolDictionary::StatisticsLines(const Counters& counters,
                                                            std::size_t loaded,
                                                            std::int64_t wholeMilliseconds,
                                                            bool withTrees) {
  const auto rate = [wholeMilliseconds](double count) {
    return wholeMilliseconds <= 0 ? 0.0 : count / static_cast<double>(wholeMilliseconds) * 1000.0;
  };
  std::vector<std::string> lines;
  lines.emplace_back(kRuleLine);
  if (withTrees) {
    lines.push_back("Total trees parsed          : " + std::to_string(counters.treesParsed));
    lines.push_back("Total trees rejected        : " + std::to_string(counters.treesRejected));
  }
  lines.push_back("Total symbols parsed        : " + std::to_string(counters.symbolsParsed));
  lines.push_back("Total symbols rejected      : " + std::to_string(counters.symbolsRejected));
  lines.push_back("Total symbols loaded        : " + std::to_string(loaded));
  lines.push_back("Load time in seconds        : " +
                  Number(static_cast<double>(wholeMilliseconds) / 1000.0));
  lines.push_back("Symbols parsed/second       : " + Number(rate(counters.symbolsParsed)));
  lines.push_back("Symbols loaded/second       : " + Number(rate(static_cast<double>(loaded))));
  lines.emplace_back(kRuleLine);
  return lines;
}

// Needs markup to point to a loaded document. Unlike the canonical walk it answers kOk even when
// symbols were rejected, the last one included; symbolsRejected is then the sign.
int CSymbolDictionary::ParseSymbolMetadataRuntime() {
  fw::XmlDocument& doc = *markup;
  doc.ResetPos();
  if (!doc.FindElem() || !doc.IntoElem() || !doc.FindElem(L"SymbolList")) {
    constexpr const char* kScope = "CSymbolDictionary::ParseSymbolMetadataRuntime";
    KLOG(Log::kErr, kScope, "XML parse error in CollectionMetadataMain");
    KLOG(Log::kErr, kScope, L"Unable to find <SymbolList>: " << doc.GetError());
    return kNoSymbolList;
  }
  doc.IntoElem();
  while (doc.FindElem(L"Symbol")) {
    doc.IntoElem();
    // A new object for each element, so no field of a rejected symbol carries over to the next.
    auto symbol = std::make_shared<CSymbol>();
    int code = ParseSymbolMetadataRuntimeNode(doc, symbol);
    if (code == kOk) code = ParseSymbolAttributes(doc, symbol, true);
    if (code != kOk) ++counters.symbolsRejected;
    // Runs after a failure too; otherwise the next search would go on inside the rejected element.
    doc.OutOfElem();
  }
  doc.OutOfElem();
  doc.OutOfElem();
  return kOk;
}

// Takes much the same steps as the canonical reader, but stores a Type as it is read and reads no
// command fields. It returns at the first failure with the symbol partly filled, and the caller
// then skips ParseSymbolAttributes.
int CSymbolDictionary::ParseSymbolMetadataRuntimeNode(fw::XmlDocument& doc,
                                                      const std::shared_ptr<CSymbol>& symbol) {
  constexpr const char* kScope = "CSymbolDictionary::ParseSymbolMetadataRuntimeNode";
  symbol->Type = symbolxml::ChildText(doc, L"Type");
  if (symbol->Type.empty()) symbol->Type = L"symbol";
  symbol->Legacy = symbolxml::ChildInt(doc, L"Legacy", 0) != 0;
  const std::wstring filename = symbolxml::ChildText(doc, L"Filename");
  if (filename.empty()) {
    KLOG(Log::kErr, kScope, "XML parse error metadata main - <Filename> empty");
    return kNoFilename;
  }
  // The file name is a path's last component and a stream's name: it holds no separator.
  if (filename.find(L'\\') != std::wstring::npos) {
    KLOG(Log::kErr, kScope,
         L"XML parse error metadata main - <Filename> holds a backslash: " << filename);
    return kNoFilename;
  }
  symbol->Filename = filename;
  const auto failed = [&](const char* step, int code) {
    KLOG(Log::kErr, kScope, L"Error ocurred during " << step << L" (" << filename << L")");
    return code;
  };
  if (const int code = ParseRingInfo(doc, *symbol); code != kOk)
    return failed("ParseRingInfo", code);
  symbol->SortWeight = static_cast<std::uint32_t>(symbolxml::ChildInt(doc, L"SortWeight", 1));
  symbol->ResizeDelta = static_cast<std::uint32_t>(symbolxml::ChildInt(doc, L"ResizeDelta", 0));
  symbol->UnitLabel = static_cast<std::uint32_t>(symbolxml::ChildInt(doc, L"UnitLabel", 0));
  if (const int code = ParseTextList(doc, *symbol); code != kOk)
    return failed("ParseTextList", code);
  ParseKeywordList(doc, *symbol);
  // Of the four lists read here, this one and the TextList can reject the symbol; keywords and
  // regions are optional.
  if (const int code = ParseCollectionList(doc, *symbol); code != kOk) {
    return failed("ParseCollectionList", code);
  }
  ParseRegionList(doc, *symbol);
  return kOk;
}
