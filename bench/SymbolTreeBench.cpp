// The symbol dialog's tree on a catalogue of 5,000 symbols with three instances each (15,000
// paths, the shape of the symbol library benchmark's): the "all" tree against inserting as many
// items into a plain QTreeWidget, a search built into the tree and a search through the symbol
// panel (a new tree, list and map swapped in, the list filled for the results' root) against the
// catalogue's own search of every entry. Run with --benchmark_repetitions=15 for the ratios.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolMgr.h"
#include "resources/StringIds.h"
#include "symbols/ui/SymbolBar.h"
#include "symbols/ui/SymbolDialog.h"
#include "symbols/ui/SymbolTreeCtrl.h"

namespace {

constexpr int kSymbols = 5000;
constexpr const wchar_t* kDiagrams[] = {L"Incident", L"Vehicle", L"Unspecified"};
constexpr const wchar_t* kGroups[] = {
    L"Vehicles", L"Traffic Control", L"Arrows", L"Fire", L"Evidence", L"Site", L"Cars", L"Signs"};
constexpr const wchar_t* kWords[] = {L"Car",    L"Red",     L"Cargo", L"Van",  L"Sidecar",
                                     L"Truck",  L"Cone",    L"Arrow", L"Tree", L"Person",
                                     L"Marker", L"Hydrant", L"Barrel"};

CSymbolMgr& TheManager() {
  static CSymbolMgr mgr;
  static bool filled = false;
  if (!filled) {
    filled = true;
    for (int i = 0; i < kSymbols; ++i) {
      auto symbol = std::make_shared<CSymbol>();
      symbol->Filename = L"s" + std::to_wstring(i) + L".qtv";
      const std::wstring name =
          std::wstring(kWords[i % 13]) + L" " + kWords[(i / 13) % 13] + L" " + std::to_wstring(i);
      symbol->SetName(name);
      symbol->SortWeight = static_cast<std::uint32_t>(i % 7);
      symbol->Keywords = {fw::ToUpper(kWords[(i / 3) % 13]), fw::ToUpper(kWords[(i / 7) % 13])};
      for (const wchar_t* diagram : kDiagrams) {
        const std::wstring path = std::wstring(L"QTV\\") + diagram + L"\\Symbols\\" +
                                  kGroups[i % 8] + L"\\" + kGroups[(i / 8) % 8] + L"\\" + name +
                                  L"\\" + symbol->Filename;
        auto instance = std::make_shared<CSymbolInstance>(symbol, path);
        instance->Legacy = true;
        mgr.dictionary.catalogue.emplace(path, instance);
      }
    }
  }
  return mgr;
}

struct Trees {
  Trees() : owner(std::make_unique<fw::ui::Window>()), tree(owner.get(), TheManager()) {}
  std::unique_ptr<fw::ui::Window> owner;
  CSymbolTreeCtrl tree;
};

int CountItems(const CSymbolTreeCtrl& tree, fw::ui::TreeCtrl::Item parent) {
  int count = 0;
  for (auto item : tree.Children(parent)) count += 1 + CountItems(tree, item);
  return count;
}

void BM_AllTree(benchmark::State& state) {
  Trees trees;
  ItemSymbolMap map;
  for (auto _ : state) {
    trees.tree.RemoveAllItems();
    map.clear();
    trees.tree.BuildTree(L"", 3, L"", CSymbolTreeCtrl::kFilterAll, map, true);
  }
  state.counters["items"] = CountItems(trees.tree, 0);
}
BENCHMARK(BM_AllTree)->Unit(benchmark::kMillisecond);

void BM_QTreeWidget(benchmark::State& state) {
  Trees trees;
  ItemSymbolMap map;
  trees.tree.BuildTree(L"", 3, L"", CSymbolTreeCtrl::kFilterAll, map, true);
  const int items = CountItems(trees.tree, 0);
  for (auto _ : state) {
    QTreeWidget widget;
    QTreeWidgetItem* parent = nullptr;
    for (int i = 0; i < items; ++i) {
      // Folders of twenty items under top-level items, near the tree's own shape.
      if (i % 20 == 0) {
        parent = new QTreeWidgetItem(&widget, QStringList(QString::number(i)));
      } else {
        new QTreeWidgetItem(parent, QStringList(QString::number(i)));
      }
    }
    benchmark::DoNotOptimize(widget.topLevelItemCount());
  }
  state.counters["items"] = items;
}
BENCHMARK(BM_QTreeWidget)->Unit(benchmark::kMillisecond);

void BM_TreeSearch(benchmark::State& state) {
  Trees trees;
  ItemSymbolMap map;
  for (auto _ : state) {
    trees.tree.RemoveAllItems();
    map.clear();
    trees.tree.BuildTree(L"car", 3, L"Search Results", CSymbolTreeCtrl::kFilterSearch, map, true);
  }
}
BENCHMARK(BM_TreeSearch)->Unit(benchmark::kMillisecond);

void BM_DialogSearch(benchmark::State& state) {
  CSymbolBar bar(nullptr, nullptr);
  CSymbolDialog dialog(&bar, nullptr, TheManager(), 9, L"Symbols");
  dialog.Move(0, 0, 200, 600);
  dialog.OnLayerActivate(false);
  bar.SearchText = L"car";
  for (auto _ : state) {
    dialog.OnSearchTextChanged();
    // The root's selection, posted, lists the results.
    fw::ui::Application::Instance()->PumpMessages();
    benchmark::DoNotOptimize(dialog.List().ListItems().size());
  }
}
BENCHMARK(BM_DialogSearch)->Unit(benchmark::kMillisecond);

void BM_CatalogueSearch(benchmark::State& state) {
  CSymbolMgr& mgr = TheManager();
  const bool includeDomain = mgr.config->IncludeDomain();
  for (auto _ : state) {
    int matches = 0;
    for (const auto& entry : mgr.dictionary.catalogue) {
      if (CSymbolDictionary::MatchSearchText(L"CAR", entry, includeDomain, false)) ++matches;
    }
    benchmark::DoNotOptimize(matches);
  }
}
BENCHMARK(BM_CatalogueSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Log::GetLogger().SetSeverityMask(1u << Log::kFtl);
  static int qtArgc = 1;
  static char name[] = "bench_symbol_tree";
  static char* qtArgv[] = {name, nullptr};
  fw::ui::Application app(qtArgc, qtArgv, true);
  // The texts of the panel's roots, without the resource library.
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    switch (id) {
      case ids::strings::kSymbolFavorites:
        return L"Favorites";
      case ids::strings::kSymbolMyFavorites:
        return L"My Favorites";
      case ids::strings::kSymbolSearchResults:
        return L"Search Results";
      default:
        return std::nullopt;
    }
  });
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_AllTree", "BM_QTreeWidget",
                                "all tree / QTreeWidget insertion time ratio");
  reporter.Add("BM_TreeSearch", "BM_CatalogueSearch", "tree search / catalogue search time ratio");
  reporter.Add("BM_DialogSearch", "BM_CatalogueSearch",
               "panel search / catalogue search time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
