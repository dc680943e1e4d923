// The ribbon's visibility filter over the whole loaded definition for a cycle of six context
// masks, against showing, hiding, enabling and disabling the same number of plain Qt tool
// buttons directly with the states the filter gave for the same masks. Both on a shown window of
// Qt's offscreen platform; after each mask the event loop runs once (layout and painting).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonSettings.h"
#include "fw/core/Profile.h"
#include "fw/ui/Application.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Resources.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace {

constexpr RibbonContextMask Mask(std::initializer_list<int> bits) {
  RibbonContextMask mask = 0;
  for (const int bit : bits) mask |= 1u << bit;
  return mask;
}

// No view; legacy editor on a case; form entry on a formset; SVG editor on a read-only case;
// image attachment; SVG editor on a diagram template.
const RibbonContextMask kMasks[] = {
    Mask({2}),         Mask({3, 15, 19}), Mask({4, 13, 19}),
    Mask({6, 15, 17}), Mask({8, 15, 22}), Mask({6, 14}),
};
constexpr int kMaskCount = static_cast<int>(std::size(kMasks));

// Every toolkit object of the definition with its state after each mask.
struct ItemStates {
  std::vector<fw::ui::RibbonItem*> items;
  // [mask][item]
  std::vector<std::vector<bool>> visible;
  std::vector<std::vector<bool>> enabled;
};

struct Ribbon {
  Ribbon() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "bench_ribbon";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<fw::ui::Application>(argc, argv, true);
    fw::Profile::SetPath(L"");
    settings = std::make_unique<CKVSettings>();
    globals.uiLocaleName = L"en-US";
    if (!globals.LoadResourceLibrary()) std::abort();
    fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view id) {
      return kGlobalLocale::FindResource(kind, id);
    });
    window = std::make_unique<fw::ui::MainWindow>(L"Bench");
    window->Move(0, 0, 1600, 400);
    window->Show();
    bar = std::make_unique<kRibbonBar>(*window);
    definition = std::make_unique<CRibbonSettings>();
    definition->CreateDefinition(&bar->ImageManager(),
                                 {.kolEdition = true, .evidenceEnabled = true, .dpi = 96});
    if (!definition->LoadRibbon(*bar)) std::abort();
    bar->Show();
    QApplication::processEvents();

    for (const auto& tab : definition->Tabs()) {
      states.items.push_back(tab->toolkitTab);
      for (const auto& group : tab->groups) {
        states.items.push_back(group->toolkitGroup);
        for (const auto& control : group->controls) states.items.push_back(control->toolkitControl);
      }
    }
    for (const RibbonContextMask mask : kMasks) {
      definition->UpdateContext(mask);
      std::vector<bool> visible;
      std::vector<bool> enabled;
      for (fw::ui::RibbonItem* item : states.items) {
        visible.push_back(item->IsVisible());
        const auto* control = dynamic_cast<const fw::ui::RibbonControl*>(item);
        enabled.push_back(control == nullptr || control->IsEnabled());
      }
      states.visible.push_back(std::move(visible));
      states.enabled.push_back(std::move(enabled));
    }

    // The reference: as many plain tool buttons in one shown widget.
    plain = std::make_unique<QWidget>();
    plain->resize(1600, 400);
    for (std::size_t i = 0; i < states.items.size(); ++i) {
      auto* button = new QToolButton(plain.get());
      button->setText(QStringLiteral("Button"));
      button->move(static_cast<int>(i % 40) * 40, static_cast<int>(i / 40) * 24);
      buttons.push_back(button);
    }
    plain->show();
    QApplication::processEvents();
  }

  std::unique_ptr<fw::ui::Application> app;
  std::unique_ptr<CKVSettings> settings;
  kGlobals globals;
  std::unique_ptr<fw::ui::MainWindow> window;
  std::unique_ptr<kRibbonBar> bar;
  std::unique_ptr<CRibbonSettings> definition;
  ItemStates states;
  std::unique_ptr<QWidget> plain;
  std::vector<QToolButton*> buttons;
};

Ribbon& Shared() {
  static Ribbon ribbon;
  return ribbon;
}

void BM_UpdateContextCycle(benchmark::State& state) {
  Ribbon& ribbon = Shared();
  for (auto _ : state) {
    for (const RibbonContextMask mask : kMasks) {
      ribbon.definition->UpdateContext(mask);
      // What the bar defers (its layout) runs before the next change, as in the program.
      QApplication::processEvents();
    }
  }
  state.counters["items"] = static_cast<double>(ribbon.states.items.size());
}
BENCHMARK(BM_UpdateContextCycle)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);

void BM_PlainWidgetsCycle(benchmark::State& state) {
  Ribbon& ribbon = Shared();
  const std::size_t count = ribbon.buttons.size();
  for (auto _ : state) {
    for (int m = 0; m < kMaskCount; ++m) {
      const auto& visible = ribbon.states.visible[static_cast<std::size_t>(m)];
      const auto& enabled = ribbon.states.enabled[static_cast<std::size_t>(m)];
      for (std::size_t i = 0; i < count; ++i) {
        ribbon.buttons[i]->setVisible(visible[i]);
        ribbon.buttons[i]->setEnabled(enabled[i]);
      }
      QApplication::processEvents();
    }
  }
  state.counters["items"] = static_cast<double>(count);
}
BENCHMARK(BM_PlainWidgetsCycle)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_UpdateContextCycle", "BM_PlainWidgetsCycle",
                                "ribbon filter over six masks / plain widgets time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
