// One step of a drag of 1,000 selected rectangles on a layer (each one's XOR image erased and
// drawn again at the new place, through the layer's mouse handling with the button down and the
// drag already begun) in a 2000 x 2000 image, against painting the same shapes once as drag
// feedback.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BenchWindow.h"
#include "RatioReporter.h"
#include "fw/core/Profile.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/Style.h"
#include "settings/KVSettings.h"

namespace {

constexpr int kSize = 2000;
constexpr int kShapes = 1000;

// 1,000 rectangles of 40 x 30 pixels on a grid over the image, all selected; one logical unit
// per pixel, y up.
struct Scene {
  Scene() : drawing(L"Scene", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1)) {
    fw::Profile::SetPath(L"");
    settings.emplace();
    drawing.SetPropertyInt(kDrawing::kPropSceneKind, 3);
    layer = drawing.AddLayer(std::make_unique<kLayer>(L"Main"));
    drawing.ActivateLayer(L"Main", nullptr);
    for (int i = 0; i < kShapes; ++i) {
      const std::int32_t x = 20 + (i % 40) * 48;
      const std::int32_t y = 20 + (i / 40) * 76;
      auto shape = std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{x, y + 30, x + 40, y}));
      kCfWrap* raw = shape.get();
      layer->AddShape(std::move(shape), 0);
      raw->GetStyle().SetLineColorRgb(0, 0);
      raw->GetStyle().SetLineWeight(0);
      raw->GetStyle().SetFillRgb(0x3366CC, 1, 0);
      shapes.push_back(raw);
      layer->Manager().Select(*raw);
    }
    device = fw::DeviceContext::ForImage(image, 96);
    dc = std::make_unique<SDC>(*device, drawing.Qry_Scale(), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kSize);
    dc->SaveMapping();
    context.window = &window;
    context.dc = dc.get();
    context.drawing = &drawing;
  }

  // A move with the left button down pressed at the first shape's middle.
  int Move(const SPoint& to) {
    kCmdMachine machine(&drawing);
    machine.PushPath(layer->GetId());
    event_mouse event(&context, event_mouse::kMove, key_flags::kLeftButton, to, SPoint(40, 35));
    return layer->Ntfy_mouseClick(event, machine);
  }

  std::optional<CKVSettings> settings;
  kDrawing drawing;
  kLayer* layer = nullptr;
  std::vector<kCfWrap*> shapes;
  fw::ImageBuffer image{kSize, kSize};
  std::unique_ptr<fw::DeviceContext> device;
  std::unique_ptr<SDC> dc;
  BenchWindow window{kSize, kSize};
  kEventContext context;
};

void BM_DragMoveOfSelection(benchmark::State& state) {
  Scene scene;
  // The drag begins, then the first step shows the feedback.
  scene.Move(SPoint(41, 35));
  scene.Move(SPoint(42, 35));
  if (!scene.shapes.front()->Qry_IsTracking()) {
    state.SkipWithError("the drag did not begin");
    return;
  }
  bool there = false;
  for (auto _ : state) {
    scene.Move(SPoint(there ? 42 : 45, 35));
    there = !there;
    scene.device->Flush();
    benchmark::DoNotOptimize(scene.image.Data());
  }
}
BENCHMARK(BM_DragMoveOfSelection)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void BM_FeedbackPaintedOnce(benchmark::State& state) {
  Scene scene;
  kStyle feedback;
  feedback.SetLineColorRgb(0xFFFFFF, 0);
  feedback.SetLinePattern(0);
  feedback.SetLineWeight(0);
  feedback.SetNoFill();
  feedback.SetRop2(fw::kR2XorPen);
  feedback.SetBkMode(fw::kTransparent);
  for (auto _ : state) {
    {
      SDCStyleScope scope(*scene.dc, feedback);
      for (kCfWrap* shape : scene.shapes) shape->RiraSelected(*scene.dc, 0);
    }
    scene.device->Flush();
    benchmark::DoNotOptimize(scene.image.Data());
  }
}
BENCHMARK(BM_FeedbackPaintedOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_DragMoveOfSelection", "BM_FeedbackPaintedOnce",
                                "drag step of 1,000 shapes / one feedback painting time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
