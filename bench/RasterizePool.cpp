// A diagram of 5,000 shapes rasterized to a 2000 x 2000 PNG file through the program's
// rasterizer (CSvgRasterizerProxy::diagramRasterize: the request published to the pool, handed
// to one of its two rasterizer pages, drawn there, the image sent back, decoded and written),
// against rsvg-convert of the same SVG file to the same size, in one run.
//   bench_rasterize_pool [google benchmark flags]
// The diagram: test::LargeDiagram(5000) converted by convertSingleDiagram of libplotvane.so, as
// the program stores a diagram, its viewBox widened about its centre to a square. The pool runs
// in this process over the browser runtime (Qt WebEngine, Qt's offscreen platform, Chromium flag
// --disable-gpu; as root the sandbox off through QTWEBENGINE_DISABLE_SANDBOX=1 in this process
// only) with its pages from the resource database the build packed of web/. The pool is warm:
// both pages online and one request of each side answered before the timing. rsvg-convert runs
// as a whole process per round (start-up, parse, draw, PNG file), as a caller of it would. Both
// sides check that their file is a 2000 x 2000 PNG. Each benchmark repeats 15 times; the ratio
// compares medians.
#include <unistd.h>

#include <QImageReader>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <zmq.hpp>

#include "../tests/plotvane/support/SceneDrawings.h"
#include "BenchSupport.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "foundation/DiagramRect.h"
#include "foundation/RasterizerOptions.h"
#include "foundation/SvgViewBox.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"
#include "plotvane/include/plotvane/plotvane.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/LocalSchemeServer.h"
#include "svgeditor/SvgRasterizerProxy.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShapes = 5000;
constexpr int kSide = 2000;
constexpr int kRepetitions = 15;
constexpr int kTimeoutMs = 60000;

int Fail(const std::string& what) {
  std::fprintf(stderr, "bench_rasterize_pool: %s\n", what.c_str());
  return 1;
}

// The converted diagram with a square viewBox; empty on failure.
std::string SquareDiagram() {
  RegisterModelClasses();
  const auto drawing = test::LargeDiagram(kShapes);
  const auto block = kShape::ObjectToMemory(*drawing);
  if (!block) return {};
  const std::string bytes(block->begin(), block->end());
  const PlotvaneBlock input{bytes.data(), bytes.size()};
  char16_t* result = nullptr;
  if (convertSingleDiagram(&input, &result, 0) != RIRA_SERVICE_OK || result == nullptr) {
    if (result != nullptr) plotvaneFreeString(result);
    return {};
  }
  const std::wstring text = fw::Utf16ToWide(result);
  plotvaneFreeString(result);
  DiagramRect box;
  if (!GetSvgViewBox(box, text)) return {};
  box.FitToAspect(1, true);
  char square[160];
  std::snprintf(square, sizeof square, "viewBox=\"%.6g %.6g %.6g %.6g\"", box.left, box.top,
                box.width, box.height);
  return std::regex_replace(fw::WideToUtf8(text), std::regex("viewBox=\"[^\"]*\""), square,
                            std::regex_constants::format_first_only);
}

bool IsSquarePng(const fs::path& file) {
  QImageReader reader(QString::fromStdString(file.string()));
  return reader.format() == "png" && reader.size() == QSize(kSide, kSide);
}

struct Bench {
  fs::path folder;
  fs::path svgFile;
  std::wstring svg;
  std::wstring options;
  svg::CSvgRasterizerProxy* client = nullptr;
};

Bench& State() {
  static Bench bench;
  return bench;
}

// One request through the pool into the file; false when it failed or wrote no such PNG.
bool ThroughPool(const fs::path& file) {
  std::wstring extra, error;
  const int code = State().client->diagramRasterize(State().svg, file.wstring(), State().options,
                                                    extra, error, {}, kTimeoutMs);
  if (code != 0) std::fprintf(stderr, "rasterize: %d %s\n", code, fw::WideToUtf8(error).c_str());
  return code == 0 && IsSquarePng(file);
}

bool ThroughRsvg(const fs::path& file) {
  const std::string side = std::to_string(kSide);
  return bench::RunProgram({"rsvg-convert", "-w", side, "-h", side, "-o", file.string(),
                            State().svgFile.string()}) == 0 &&
         IsSquarePng(file);
}

void Timed(benchmark::State& state, bool (*side)(const fs::path&), const char* name) {
  const fs::path file = State().folder / (std::string(name) + ".png");
  for (auto _ : state) {
    std::error_code ec;
    fs::remove(file, ec);
    const auto start = std::chrono::steady_clock::now();
    const bool made = side(file);
    state.SetIterationTime(bench::SecondsSince(start));
    if (!made) {
      state.SkipWithError(name);
      return;
    }
  }
}

void BM_PoolPng(benchmark::State& state) { Timed(state, ThroughPool, "pool"); }
void BM_RsvgConvertPng(benchmark::State& state) { Timed(state, ThroughRsvg, "rsvg"); }

#define PYR_RASTERIZE_BENCH(name)     \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->UseManualTime()               \
      ->Iterations(1)                 \
      ->Repetitions(kRepetitions)

PYR_RASTERIZE_BENCH(BM_PoolPng);
PYR_RASTERIZE_BENCH(BM_RsvgConvertPng);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Chromium's sandbox refuses to run as root; only this process turns it off.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  if (!fw::ui::browser::BrowserRuntime::PrepareProcess())
    return Fail("the process could not be prepared");
  fw::ui::Application app(argc, argv, true);

  Bench& bench = State();
  const std::string text = SquareDiagram();
  if (text.empty()) return Fail("the diagram could not be made");
  bench.folder = bench::MakeScratchFolder("rasterize-pool-");
  bench.svgFile = bench.folder / "diagram.svg";
  std::ofstream(bench.svgFile, std::ios::binary) << text;
  bench.svg = fw::Utf8ToWide(text);
  JsonDocument document;
  makeImageRequestOptionsPixels(document, L"bench", false, false, kSide, kSide, 0, L"in", 96,
                                L"image/png", -1);
  bench.options = JsonUtil::ToString(document);

  svg::LocalSchemeServer server;
  try {
    server.database().open(PYR_BENCH_RESOURCES);
  } catch (const std::exception& e) {
    fs::remove_all(bench.folder);
    return Fail(std::string(PYR_BENCH_RESOURCES) + ": " + e.what());
  }
  fw::ui::browser::BrowserRuntime runtime;
  fw::ui::browser::BrowserRuntime::Options options;
  options.chromiumFlags = {"--disable-gpu"};
  options.resources = [&server](const std::string& url) {
    fw::ui::browser::WebResource resource;
    svg::LocalResponse response = server.ServeLocalRequest(url);
    resource.found = response.found();
    resource.mime = std::move(response.mimeType);
    resource.bytes.assign(response.body.begin(), response.body.end());
    return resource;
  };
  std::wstring error;
  if (!runtime.Start(std::move(options), &error)) {
    fs::remove_all(bench.folder);
    return Fail("the runtime did not start: " + fw::WideToUtf8(error));
  }
  zmq::context_t context;
  svg::CSvgRasterizerProxy client(0);
  bench.client = &client;
  int status = 0;
  {
    svg::CCefBrowserHandler handler(runtime);
    handler.createRasterizer(context, client, svg::makeRasterizerCreateOptions(), 2, {});
    if (client.waitUntilReady() != 0) {
      status = Fail("the rasterizer pages did not come online");
    } else if (!ThroughPool(bench.folder / "warm-pool.png") ||
               !ThroughRsvg(bench.folder / "warm-rsvg.png")) {
      status = Fail("the first request of a side failed");
    } else {
      std::printf("diagram: %d shapes, %.2f MB of SVG, %d x %d pixels\n", kShapes,
                  static_cast<double>(text.size()) / 1e6, kSide, kSide);
      bench::RatioReporter reporter("BM_PoolPng", "BM_RsvgConvertPng",
                                    "rasterizer pool PNG file / rsvg-convert PNG file");
      benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    client.close(1000);
    runtime.Shutdown();
  }
  benchmark::Shutdown();
  fs::remove_all(bench.folder);
  return status;
}
