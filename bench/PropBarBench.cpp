// The property bar for 200 selected rectangles: the panel of several shapes built from the
// shipped description (items chosen, rows fitted, controls made) and refreshed from the
// selection, then deleted; against as many plain Qt widgets (labels, line edits, buttons and
// combo boxes, one for each control of the panel) made, laid out in rows, filled with texts and
// deleted. The ratio compares the medians of the repetitions (run with
// --benchmark_repetitions=15 or more). Runs on Qt's offscreen platform unless DISPLAY is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "attribedit/SAEngine.h"
#include "document/DravelinDoc.h"
#include "editor/DrawingEditWnd.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/Window.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace {

constexpr int kShapes = 200;
constexpr int kWidth = 1200;
constexpr int kHeight = 700;

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_propbar: %s\n", what);
  std::exit(1);
}

std::wstring ReadDescription() {
  std::ifstream in(PYR_PROPBAR_XML, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return fw::Utf8ToWide(bytes.str());
}

// A drawing of 200 rectangles, all selected, under a shown editor window.
struct Scene {
  Scene() {
    globals.propBarXml = ReadDescription();
    if (globals.propBarXml.empty()) Die("no description at " PYR_PROPBAR_XML);
    document = std::make_unique<CDravelinDoc>(std::make_unique<kWrkBk>());
    auto owned = std::make_unique<kDrawing>(
        L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    drawing = owned.get();
    kLayer* layer = drawing->AddLayer(L"Main");
    drawing->ActivateLayer(L"Main", nullptr);
    document->GetWorkbook()->AppendScene(std::move(owned));
    for (int i = 0; i < kShapes; ++i) {
      const std::int32_t id =
          layer->AddShape(std::make_unique<kCfWrap>(SPoint(i * 500, 0), 400, 300), 0);
      selection.Add({static_cast<std::uint32_t>(layer->GetId()), static_cast<std::uint32_t>(id)});
    }
    host.Move(0, 0, kWidth, kHeight);
    host.Show();
    if (!editor.Create(fw::Rect{0, 0, kWidth, kHeight - 100}, 4116)) Die("no editor window");
    editor.Show();
    editor.SetDrawing(document.get(), L"", drawing->Qry_Id(), nullptr);
    bar.Move(0, kHeight - 100, kWidth, 100);
    bar.Show();
    QApplication::processEvents();
  }
  ~Scene() { editor.SetDrawing(nullptr, L"", 0, nullptr); }

  kGlobals globals;
  std::unique_ptr<CDravelinDoc> document;
  kDrawing* drawing = nullptr;
  kMultShapePath selection;
  fw::ui::Window host;
  kDrawingEditWnd editor{&host};
  fw::ui::Window bar{&host};
};

Scene* g_scene = nullptr;
std::size_t g_controls = 0;

void BM_PropertyBarPanel(benchmark::State& state) {
  Scene& scene = *g_scene;
  for (auto _ : state) {
    auto engine = std::make_unique<kSAEngine>(scene.drawing, scene.selection,
                                              &scene.editor.Context(), &scene.bar);
    engine->OnInitDialog();
    engine->Show();
    engine->SendMessage(1726, 0, 0);
    QApplication::processEvents();
    g_controls = engine->ControlIds().size();
    if (engine->Shapes().size() != static_cast<std::size_t>(kShapes) || g_controls == 0) {
      state.SkipWithError("the panel of the selection was not built");
      return;
    }
    engine.reset();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PropertyBarPanel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// As many plain widgets as the panel has controls, in rows of ten, each filled with a text.
void BM_QtWidgets(benchmark::State& state) {
  Scene& scene = *g_scene;
  const std::size_t count = g_controls == 0 ? 20 : g_controls;
  for (auto _ : state) {
    auto panel = std::make_unique<QWidget>(scene.bar.Widget());
    panel->resize(kWidth, 100);
    for (std::size_t i = 0; i < count; ++i) {
      QWidget* widget = nullptr;
      switch (i % 4) {
        case 0:
          widget = new QLabel(QStringLiteral("Label %1").arg(i), panel.get());
          break;
        case 1: {
          auto* edit = new QLineEdit(panel.get());
          edit->setText(QStringLiteral("%1 in").arg(i));
          widget = edit;
          break;
        }
        case 2:
          widget = new QPushButton(QStringLiteral("Button"), panel.get());
          break;
        default: {
          auto* combo = new QComboBox(panel.get());
          for (int item = 0; item < 8; ++item) combo->addItem(QStringLiteral("Item %1").arg(item));
          combo->setCurrentIndex(1);
          widget = combo;
          break;
        }
      }
      widget->setGeometry(static_cast<int>(i % 10) * 110, static_cast<int>(i / 10) * 30, 100, 24);
    }
    panel->show();
    QApplication::processEvents();
    panel.reset();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_QtWidgets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::unique_ptr<fw::ui::Application> app = test::MakeTestApp(true);
  RegisterModelClasses();
  CKVSettings settings;
  {
    Scene scene;
    g_scene = &scene;
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter("BM_PropertyBarPanel", "BM_QtWidgets",
                                  "property bar for 200 selected shapes / plain Qt widgets ratio");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_scene = nullptr;
  }
  return 0;
}
