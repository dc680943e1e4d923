// One undoable action over a whole layer: select all 10,000 shapes, nudge them with the right
// arrow key as the editor does (the key goes to each selected shape, whose moves join into one
// command of the action, which runs and goes to the history) and undo it, against moving the
// same shapes there and back with kShape::Offset directly. The editor's context has a window
// (which counts its repaints) and a drawing context over a small image. The _x2 and _x10 pairs
// repeat both sides at 2 and 10 times the shapes, to show how the cost grows.
//
// The floor: with the moves of the selection in one command, about 135 ns a shape against 7 ns
// for the two offsets, some 20 times where this was measured. The profile splits it into the
// key's way to each shape and its move joining the command (a quarter), Do and Undo (a fifth
// each: the shape found by id, its extent before and after the move for the repaint, gathered
// into one rect), selecting and deselecting it (a fifth) and the drawing's extents the machine
// hands the views after the run and the undo (a tenth).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "RatioReporter.h"
#include "foundation/HeapTuning.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

namespace {

constexpr int kShapes = 10000;
constexpr int kKeyRight = 0x27;

class BoxShape : public kShape {
 public:
  explicit BoxShape(const LRect& rect) : rect_(rect) {}
  void Offset(std::int32_t dx, std::int32_t dy) override {
    rect_.left += dx;
    rect_.right += dx;
    rect_.top += dy;
    rect_.bottom += dy;
  }
  [[nodiscard]] LRect Qry_BoundRect() const override { return rect_; }

 private:
  LRect rect_;
};

struct Scene {
  explicit Scene(int shapes) : drawing(L"Diagram 1", kScale(2, 2, 20.0, 100)) {
    drawing.SetPropertyInt(kDrawing::kPropSceneKind, 2);
    layer = drawing.AddLayer(std::make_unique<kLayer>(L"Symbols"));
    drawing.ActivateLayer(L"Symbols", nullptr);
    for (int i = 0; i < shapes; ++i) {
      const std::int32_t x = (i % 100) * 200;
      const std::int32_t y = (i / 100) * 200;
      layer->AddShape(std::make_unique<BoxShape>(LRect{x, y + 100, x + 100, y}), 0);
    }
    // The window's drawing context: one logical unit per pixel, y up.
    device = fw::DeviceContext::ForImage(image, 96);
    dc = std::make_unique<SDC>(*device, drawing.Qry_Scale(), 1);
    dc->Dc()->SetMapMode(fw::kMmAnisotropic);
    dc->Dc()->SetWindowExt(1, 1);
    dc->Dc()->SetViewportExt(1, -1);
    dc->SaveMapping();
    context.window = &window;
    context.dc = dc.get();
    context.drawing = &drawing;
  }

  kDrawing drawing;
  kLayer* layer = nullptr;
  fw::ImageBuffer image{64, 64};
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> dc;
  BenchWindow window{800, 600};
  kEventContext context;
};

void UndoableMoveOfAll(benchmark::State& state, int shapes) {
  Scene scene(shapes);
  for (auto _ : state) {
    kShapeManager& manager = scene.layer->Manager();
    manager.SelectAll(scene.context);
    const std::int32_t left = manager.Members().front()->Qry_BoundRect().left;
    event_keyboard key(&scene.context, event_keyboard::kKeyDown, kKeyRight, 1, 0);
    if (scene.drawing.DispatchKeyboard(key) == 0 ||
        manager.Members().front()->Qry_BoundRect().left == left) {
      state.SkipWithError("the move did not run");
      break;
    }
    scene.drawing.History().Undo(scene.context);
    scene.drawing.History().Clear();
    manager.DeselectAll(scene.context);
  }
  benchmark::DoNotOptimize(scene.window.rects);
}

void DirectOffsetOfAll(benchmark::State& state, int shapes) {
  Scene scene(shapes);
  for (auto _ : state) {
    for (const auto& member : scene.layer->Manager().Members()) member->Offset(10, 0);
    for (const auto& member : scene.layer->Manager().Members()) member->Offset(-10, 0);
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // As the program starts.
  KeepFreedHeap();
  const struct {
    const char* suffix;
    int shapes;
  } sizes[] = {{"", kShapes}, {"_x2", 2 * kShapes}, {"_x10", 10 * kShapes}};
  for (const auto& size : sizes) {
    const int shapes = size.shapes;
    benchmark::RegisterBenchmark(
        (std::string("BM_UndoableMoveOfAll") + size.suffix).c_str(),
        [shapes](benchmark::State& state) { UndoableMoveOfAll(state, shapes); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1);
    benchmark::RegisterBenchmark(
        (std::string("BM_DirectOffsetOfAll") + size.suffix).c_str(),
        [shapes](benchmark::State& state) { DirectOffsetOfAll(state, shapes); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_UndoableMoveOfAll", "BM_DirectOffsetOfAll",
                                "undoable move and undo / direct offset time ratio");
  reporter.Add("BM_UndoableMoveOfAll_x2", "BM_UndoableMoveOfAll",
               "undoable move at 2x the shapes / at 1x time ratio");
  reporter.Add("BM_UndoableMoveOfAll_x10", "BM_UndoableMoveOfAll",
               "undoable move at 10x the shapes / at 1x time ratio");
  reporter.Add("BM_DirectOffsetOfAll_x10", "BM_DirectOffsetOfAll",
               "direct offset at 10x the shapes / at 1x time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
