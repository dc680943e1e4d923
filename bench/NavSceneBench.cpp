// The navigator's attachments list of a case of photos whose icons are current, against cloning
// the same icons (kDrawing::Qry_IconCopy, what each card needs at the least) in the same run. The
// case holds 300 photos, and 3,000 for the larger run; each photo's drawing keeps a 56 by 32
// pixel icon made at its current change count, so no icon is rendered again. Each benchmark
// repeats 15 times; the ratios compare medians.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "fw/core/LogFont.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/Rect.h"
#include "model/scale/Scale.h"
#include "model/shape/BM.h"
#include "shapes/ShapeClasses.h"

namespace {

constexpr int kRepetitions = 15;
constexpr int kPhotoKind = 10;

// A 56 by 32 24-bit bitmap of stripes.
GlobalBlock IconDib() {
  constexpr std::uint32_t kWidth = 56;
  constexpr std::uint32_t kHeight = 32;
  constexpr std::uint32_t kRow = kWidth * 3;
  GlobalBlock dib(40 + kRow * kHeight, 0);
  const auto put32 = [&dib](std::size_t at, std::uint32_t value) {
    for (int b = 0; b < 4; ++b) dib[at + b] = static_cast<std::uint8_t>(value >> (8 * b));
  };
  put32(0, 40);
  put32(4, kWidth);
  put32(8, kHeight);
  dib[12] = 1;
  dib[14] = 24;
  put32(20, kRow * kHeight);
  for (std::size_t i = 40; i < dib.size(); ++i) dib[i] = static_cast<std::uint8_t>(i * 7);
  return dib;
}

std::unique_ptr<CDravelinDoc> MakeCase(int photos) {
  RegisterShapeClasses();
  auto doc = std::make_unique<CDravelinDoc>();
  doc->GetWorkbook();
  const GlobalBlock dib = IconDib();
  for (int i = 0; i < photos; ++i) {
    auto attachment = std::make_unique<kWrkBk>();
    const std::wstring guid = L"0000" + std::to_wstring(100000 + i) + L"-PHOTO";
    attachment->SetProperty(kWrkBk::kPropGuid, guid);
    attachment->SetPropertyInt(kWrkBk::kPropSceneType, kPhotoKind);
    attachment->SetPropertyInt(kWrkBk::kPropOrder, i + 1);
    attachment->SetProperty(8, L"c:\\photos\\IMG_" + std::to_wstring(i) + L".jpg");
    auto drawing =
        std::make_unique<kDrawing>(L"IMG_" + std::to_wstring(i) + L".jpg", kScale(1, 1, 1.0, 1));
    drawing->SetPropertyInt(kDrawing::kPropSceneKind, kPhotoKind);
    drawing->SetIcon(std::make_unique<kBM>(kRect(SPoint(28, 16), 56, 32, 0.0), &dib));
    attachment->AppendScene(std::move(drawing));
    doc->Attachments().InsertAt(std::move(attachment), doc->Attachments().Count());
  }
  return doc;
}

fw::LogFont Font() {
  fw::LogFont font;
  font.height = -11;
  font.weight = 400;
  return font;
}

void BM_AttachmentsScene(benchmark::State& state, int photos) {
  std::unique_ptr<CDravelinDoc> doc = MakeCase(photos);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<kDrawing> scene = doc->Qry_NavigationScene(10, Font());
    state.SetIterationTime(bench::SecondsSince(start));
    const auto* layer = scene ? scene->Layers().Members().front()->Qry_AsLayer() : nullptr;
    if (layer == nullptr || static_cast<int>(layer->Manager().GetCount()) != photos) {
      state.SkipWithError("the scene does not list every photo");
      return;
    }
  }
}

void BM_CloneIcons(benchmark::State& state, int photos) {
  std::unique_ptr<CDravelinDoc> doc = MakeCase(photos);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<kBM>> icons;
    icons.reserve(static_cast<std::size_t>(photos));
    for (int i = 0; i < doc->Attachments().Count(); ++i)
      icons.push_back(doc->Attachments().At(i)->Qry_SceneAt(0)->Qry_IconCopy());
    state.SetIterationTime(bench::SecondsSince(start));
    if (static_cast<int>(icons.size()) != photos || !icons.back()) {
      state.SkipWithError("an icon did not clone");
      return;
    }
  }
}

// Named by their photo count: the ratio reporter tells benchmarks apart by name.
void Register(const char* name, void (*run)(benchmark::State&, int), int photos) {
  benchmark::RegisterBenchmark(name, run, photos)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(kRepetitions);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register("BM_AttachmentsScene300", BM_AttachmentsScene, 300);
  Register("BM_CloneIcons300", BM_CloneIcons, 300);
  Register("BM_AttachmentsScene3000", BM_AttachmentsScene, 3000);
  Register("BM_CloneIcons3000", BM_CloneIcons, 3000);
  bench::RatioReporter reporter("BM_AttachmentsScene300", "BM_CloneIcons300",
                                "attachments scene / icon clones, 300 photos");
  reporter.Add("BM_AttachmentsScene3000", "BM_CloneIcons3000",
               "attachments scene / icon clones, 3000 photos");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
