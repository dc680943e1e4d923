// A full repaint of the legacy drawing editor window (Invalidate and UpdateWindow: Qt's repaint
// through the window's paint handler, background and drawing) showing a diagram scene of an
// in-memory case with one layer of 5,000 filled and outlined rectangles, ellipses and circles
// spread over the drawing, some overlapping, zoomed to fit a 1000 x 700 client. The reference
// paints the same into an image of the client's size without the window: white background, then
// the drawing through a context with the window context's state, the drawing's scale and the
// window's clip of the whole client. The ratio compares the medians of the repetitions (run with
// --benchmark_repetitions=15 or more; --benchmark_enable_random_interleaving=true spreads the
// machine's load over both). Runs on the display in DISPLAY, else on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "editor/DrawingEditWnd.h"
#include "foundation/SPoint.h"
#include "fw/draw/Brush.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "support/FramePrograms.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kShapes = 5000;
constexpr unsigned kEditorId = 1001;
// The drawing's extent in logical units (y up) and the shapes' sizes.
constexpr int kExtentX = 60000;
constexpr int kExtentY = 42000;
constexpr int kSmallest = 200;
constexpr int kLargest = 2400;

const std::int32_t kPalette[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF,
                                 0xFFFF00, 0x3366CC, 0xCC9933, 0x808080, 0x206040};

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_editor_repaint: %s\n", what);
  std::exit(1);
}

// The editor window counting the drawing paints its paint handler runs.
class CountingEditWnd : public kDrawingEditWnd {
 public:
  using kDrawingEditWnd::kDrawingEditWnd;
  void PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) override {
    ++paints;
    kDrawingEditWnd::PaintDrawing(dc, part);
  }
  long paints = 0;
};

// Rectangles (some turned), ellipses and circles with solid fills and line colours of the
// palette, at random places over the extent.
void AddShapes(kLayer& layer) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> x(kLargest / 2, kExtentX - kLargest / 2);
  std::uniform_int_distribution<int> y(kLargest / 2, kExtentY - kLargest / 2);
  std::uniform_int_distribution<int> extent(kSmallest, kLargest);
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<int> colour(0, 9);
  std::uniform_real_distribution<double> turn(0.0, 3.0);
  for (int i = 0; i < kShapes; ++i) {
    const SPoint centre(x(random), y(random));
    const int w = extent(random);
    const int h = extent(random);
    std::unique_ptr<closedFigure> figure;
    switch (kind(random)) {
      case 0:
        figure = std::make_unique<cfRect>(centre, w, h, i % 4 == 0 ? turn(random) : 0.0);
        break;
      case 1:
        figure = std::make_unique<cfEllip>(kRect(centre, w, h, i % 3 == 0 ? turn(random) : 0.0));
        break;
      default:
        figure = std::make_unique<cfCirc>(centre, w / 2);
        break;
    }
    auto shape = std::make_unique<kCfWrap>(std::move(figure));
    kStyle& style = shape->GetStyle();
    style.SetLineColorRgb(kPalette[colour(random)], 0);
    style.SetLineWeight(i % 5 == 0 ? 20 : 0);
    style.SetFillRgb(kPalette[colour(random)], ksFill::kSolid, 0);
    layer.AddShape(std::move(shape), 0);
  }
}

// The case with its scene, the shown top-level window and the editor bound to the scene.
struct Scene {
  Scene() {
    fw::Profile::SetPath(L"");
    settings = std::make_unique<CKVSettings>();
    document =
        &test::MakeInMemoryCase(docTemplate, {{L"Scene", 3}}, CDravelinDoc::kTypeCase, L"Case 1");
    drawing = document->GetWorkbook()->Qry_SceneAt(0);
    if (drawing == nullptr || drawing->Qry_SceneKind() != 3) Die("no diagram scene");
    kLayer* layer = drawing->AddLayer(L"Main");
    drawing->ActivateLayer(L"Main", nullptr);
    AddShapes(*layer);

    parent.Move(0, 0, kWidth, kHeight);
    parent.Show();
    if (!editor.Create(fw::Rect{0, 0, kWidth, kHeight}, kEditorId)) Die("no editor window");
    editor.Show();
    editor.SetDrawing(document, L"", drawing->GetId(), nullptr);
    if (editor.Drawing() != drawing) Die("the scene was not bound");
    QApplication::processEvents();
    if (!editor.IsVisible() || editor.ClientRect().Width() != kWidth ||
        editor.ClientRect().Height() != kHeight) {
      Die("the editor window is not shown at 1000 x 700");
    }
  }

  ~Scene() {
    editor.ClearDrawing();
    while (docTemplate.GetDocumentCount() > 0)
      docTemplate.RemoveDocument(docTemplate.Documents().back().get());
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // What the window's paint handler paints for the whole client, into the image.
  void PaintReference(fw::ImageBuffer& image) {
    const auto device = fw::DeviceContext::ForImage(image, kDrawingIntWnd::kScreenDpi);
    const fw::Rect client = editor.ClientRect();
    device->FillRect(client, *fw::Brush::StockWhite());
    const LRect clip = editor.WidenedPaintRect(client);
    {
      const SDC& state = editor.Dc();
      SDC dc(*device, drawing->Qry_Scale(), 0);
      dc.CopyStateFrom(state);
      dc.document = state.document;
      dc.documentPart = state.documentPart;
      dc.workbook = state.workbook;
      dc.sceneId = state.sceneId;
      drawing->RiraClipped(dc, clip);
      drawing->RiraActiveClipped(dc, clip);
    }
    device->Flush();
  }

  std::unique_ptr<CKVSettings> settings;
  CDravelinDocTemplate docTemplate;
  CDravelinDoc* document = nullptr;
  kDrawing* drawing = nullptr;
  fw::ui::Window parent;
  CountingEditWnd editor{&parent};
};

Scene* g_scene = nullptr;

// The window's picture (a paint of its own) is the reference's, pixel for pixel.
void CheckSamePicture(Scene& scene) {
  fw::ImageBuffer reference(kWidth, kHeight);
  scene.PaintReference(reference);
  const QImage shown =
      scene.editor.Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (shown.width() != kWidth || shown.height() != kHeight) Die("the window's picture size");
  for (int y = 0; y < kHeight; ++y) {
    if (std::memcmp(shown.constScanLine(y), reference.Row(y),
                    static_cast<std::size_t>(kWidth) * 4) != 0) {
      Die("the reference does not paint the window's picture");
    }
  }
}

void BM_EditorRepaint(benchmark::State& state) {
  CountingEditWnd& editor = g_scene->editor;
  const long before = editor.paints;
  std::int64_t rounds = 0;
  for (auto _ : state) {
    editor.Invalidate();
    editor.UpdateWindow();
    ++rounds;
  }
  if (editor.paints - before != rounds) state.SkipWithError("a repaint did not paint once");
}
BENCHMARK(BM_EditorRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void BM_ReferenceIntoImage(benchmark::State& state) {
  fw::ImageBuffer image(kWidth, kHeight);
  for (auto _ : state) {
    g_scene->PaintReference(image);
    benchmark::DoNotOptimize(image.Data());
  }
}
BENCHMARK(BM_ReferenceIntoImage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  fw::ui::Application app(argc, argv, true);
  RegisterModelClasses();
  {
    Scene scene;
    g_scene = &scene;
    CheckSamePicture(scene);

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter("BM_EditorRepaint", "BM_ReferenceIntoImage",
                                  "editor window repaint / drawing into an image time ratio");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_scene = nullptr;
  }
  return 0;
}
