// The symbol library on a generated library of 5,000 symbols with three instances each (15,000
// paths): the catalogue's load against pugixml parsing the same metadata file (and against the
// document class's own load of it, the share of the parse under its bounds and checks), and a
// search for "car" over the catalogue against a plain upper-cased substring scan of the same
// texts. Run with --benchmark_repetitions=15 for the ratios.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/SymbolXml.h"
#include "fw/core/XmlDocument.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSymbols = 5000;
constexpr const char* kDiagrams[] = {"Incident", "Vehicle", "Unspecified"};
constexpr const char* kGroups[] = {
    "Vehicles", "Traffic Control", "Arrows", "Fire", "Evidence", "Site", "Cars", "Signs"};
constexpr const char* kWords[] = {"Car",   "Red",  "Cargo",  "Van",    "Sidecar", "Truck", "Cone",
                                  "Arrow", "Tree", "Person", "Marker", "Hydrant", "Barrel"};

// A library root under the temporary folder with the runtime metadata file.
struct Library {
  Library() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/symbol-bench-XXXXXX";
    root = mkdtemp(pattern.data());
    const fs::path folder = root / "System" / "Symbols" / "Metadata" / "Runtime" / "en-US";
    fs::create_directories(folder);
    file = folder / "SymbolMetadataRuntime_en-US.xml";
    std::ofstream out(file, std::ios::binary);
    out << "<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?>\r\n<SymbolMetadataRuntime>\r\n<SymbolList>\r\n";
    for (int i = 0; i < kSymbols; ++i) {
      const std::string name =
          std::string(kWords[i % 13]) + " " + kWords[(i / 13) % 13] + " " + std::to_string(i);
      out << "<Symbol>\r\n<Filename>s" << i << ".qtv</Filename>\r\n<Type>symbol</Type>\r\n"
          << "<Legacy>1</Legacy>\r\n<SortWeight>" << i % 7 << "</SortWeight>\r\n"
          << "<TextList>\r\n<Text lang=\"en-US\" loc_name=\"" << name << "\" loc_text=\"" << name
          << "\" loc_desc=\"The symbol " << name << "\"/>\r\n</TextList>\r\n<KeywordList>\r\n"
          << "<Keyword lang=\"en-US\" loc_keyword=\"" << kWords[(i / 3) % 13] << "\"/>\r\n"
          << "<Keyword lang=\"en-US\" loc_keyword=\"" << kWords[(i / 7) % 13] << "\"/>\r\n"
          << "</KeywordList>\r\n<CollectionList>\r\n<Collection>Crash</Collection>\r\n"
          << "</CollectionList>\r\n<RegionList>\r\n<Region>All</Region>\r\n</RegionList>\r\n"
          << "<InstanceList>\r\n";
      for (const char* diagram : kDiagrams) {
        out << "<Instance app=\"QTV\" diagram=\"" << diagram << "\" layer=\"Symbols\" tree=\""
            << kGroups[i % 8] << "\\" << kGroups[(i / 8) % 8] << "\"/>\r\n";
      }
      out << "</InstanceList>\r\n</Symbol>\r\n";
    }
    out << "</SymbolList>\r\n</SymbolMetadataRuntime>\r\n";
  }
  ~Library() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  fs::path file;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

std::shared_ptr<CSymbolContext> TheContext(const std::shared_ptr<CSymbolConfig>& options) {
  auto context = std::make_shared<CSymbolContext>(options);
  const fs::path user = TheLibrary().root / "user";
  context->Initialize(L"en-US", fw::FromPosixPath(TheLibrary().root), {}, fw::FromPosixPath(user));
  return context;
}

// The records of the load (its statistics block) are left out, as they are without a log file.
void QuietLog() { Log::GetLogger().SetSeverityMask(1u << Log::kFtl); }

void BM_LoadLibrary(benchmark::State& state) {
  QuietLog();
  auto options = std::make_shared<CSymbolConfig>();
  auto context = TheContext(options);
  std::size_t loaded = 0;
  for (auto _ : state) {
    auto dictionary = std::make_unique<CSymbolDictionary>();
    dictionary->config = options;
    dictionary->context = context;
    if (dictionary->Load() != 0) state.SkipWithError("the library did not load");
    loaded = dictionary->catalogue.size();
    benchmark::DoNotOptimize(loaded);
    // The catalogue lives as long as the program: its release is no part of the load.
    state.PauseTiming();
    dictionary.reset();
    state.ResumeTiming();
  }
  if (loaded != 3 * kSymbols) {
    state.SkipWithError(("only " + std::to_string(loaded) + " paths were loaded").c_str());
  }
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

void BM_Pugixml(benchmark::State& state) {
  const std::string path = TheLibrary().file.string();
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) state.SkipWithError("pugixml did not parse the file");
    benchmark::DoNotOptimize(doc.first_child());
  }
}
BENCHMARK(BM_Pugixml)->Unit(benchmark::kMillisecond);

// The document class's load of the same file: the parse under the library's bounds and checks.
void BM_XmlDocumentLoad(benchmark::State& state) {
  const std::wstring path = fw::FromPosixPath(TheLibrary().file);
  for (auto _ : state) {
    fw::XmlDocument doc = symbolxml::NewDocument();
    if (!doc.Load(path)) state.SkipWithError("the document did not load");
    benchmark::DoNotOptimize(doc.HasRoot());
  }
}
BENCHMARK(BM_XmlDocumentLoad)->Unit(benchmark::kMillisecond);

struct Catalogue {
  Catalogue() {
    QuietLog();
    dictionary.config = std::make_shared<CSymbolConfig>();
    dictionary.context = TheContext(dictionary.config);
    (void)dictionary.Load();
  }
  CSymbolDictionary dictionary;
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

void BM_SearchCar(benchmark::State& state) {
  CSymbolDictionary& dictionary = TheCatalogue().dictionary;
  int matches = 0;
  for (auto _ : state) {
    matches = 0;
    for (const auto& entry : dictionary.catalogue) {
      matches += CSymbolDictionary::MatchSearchText(L"CAR", entry, true, false) ? 1 : 0;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
}
BENCHMARK(BM_SearchCar)->Unit(benchmark::kMillisecond);

// The same texts (name, keywords, the path's groups and name) upper-cased and searched for the
// word as a plain substring.
void BM_SubstringScan(benchmark::State& state) {
  CSymbolDictionary& dictionary = TheCatalogue().dictionary;
  int matches = 0;
  const auto has = [](const std::wstring& text) {
    return fw::ToUpper(text).find(L"CAR") != std::wstring::npos;
  };
  for (auto _ : state) {
    matches = 0;
    for (const auto& [path, instance] : dictionary.catalogue) {
      const CSymbol& symbol = *instance->Symbol;
      bool found = has(symbol.SymbolName());
      for (const std::wstring& keyword : symbol.Keywords) found = has(keyword) || found;
      const auto& parts = instance->PathComponents;
      for (std::size_t i = 3; i + 1 < parts.size(); ++i) found = has(parts[i]) || found;
      matches += found ? 1 : 0;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = matches;
}
BENCHMARK(BM_SubstringScan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_LoadLibrary", "BM_Pugixml",
                                "symbol library load / pugixml parse time ratio");
  reporter.Add("BM_LoadLibrary", "BM_XmlDocumentLoad",
               "symbol library load / document class load time ratio");
  reporter.Add("BM_SearchCar", "BM_SubstringScan", "search / substring scan time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
