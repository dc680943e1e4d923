// Framing a 24-megapixel JPEG into an 800 x 533 target with a 4 % top band carrying a text and
// a PNG graphic with alpha, and 1 % bands on the other sides (the in-process framer), against
// GraphicsMagick's command scaling the same file to 800 pixels wide in the same run. Run with
// --benchmark_repetitions=15 or more.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "vexslide/framer/ProcessImages.h"

namespace {

bench::BenchPhoto& Photo() {
  static bench::BenchPhoto photo("pyrelta-frame-jpeg-");
  return photo;
}

// The top band's graphic: a 64 x 64 PNG with alpha (a white disc on transparency), made once.
const std::string& Graphic() {
  static const std::string graphic = [] {
    std::string path = Photo().Out("graphic.png");
    if (bench::RunProgram({"gm", "convert", "-size", "64x64", "xc:none", "-fill", "white", "-draw",
                           "circle 32,32 32,4", "PNG32:" + path}) != 0) {
      throw std::runtime_error("gm convert could not make the graphic");
    }
    return path;
  }();
  return graphic;
}

std::string Band(const char* side, const char* pct, const std::string& text,
                 const std::string& graphic = {}) {
  const std::string place = graphic.empty() ? "None" : "Right";
  return std::string("<Frame><Location>") + side + "</Location><GraphicFilepathIn>" + graphic +
         "</GraphicFilepathIn><GraphicPosition>" + place +
         "</GraphicPosition><BkgndColor>192,0,0</BkgndColor>"
         "<LineMax>1</LineMax><SizePct>" +
         pct + "</SizePct><TruncType>EllipseChar</TruncType><Text>" + text +
         "</Text><MarginPct>10</MarginPct><TextColor>255,255,255</TextColor></Frame>";
}

std::string FrameJob() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Pictrane><ImageList><Image>"
         "<ImageFilepathIn>" +
         Photo().Photo() + "</ImageFilepathIn><ImageFilepathOut>" + Photo().Out("framed.jpg") +
         "</ImageFilepathOut><TargetWidth>800</TargetWidth><TargetHeight>533</TargetHeight>"
         "<ScaleStrategy>Crop</ScaleStrategy><ScaleIncludesFrame>true</ScaleIncludesFrame>"
         "<DPI>72</DPI>" +
         Band("Top", "4", "SECRET", Graphic()) + Band("Bottom", "1", "") + Band("Left", "1", "") +
         Band("Right", "1", "") + "</Image></ImageList></Pictrane>";
}

void BM_Framer(benchmark::State& state) {
  const std::string job = FrameJob();
  for (auto _ : state) {
    std::string text = job;
    if (vex::PictraneInt_ProcessImages(text, Photo().Folder()) != 0) {
      state.SkipWithError("framer failed");
      return;
    }
  }
}

void BM_GmConvert(benchmark::State& state) {
  const std::vector<std::string> args = Photo().GmResizeArgs("800x");
  for (auto _ : state) {
    if (bench::RunProgram(args) != 0) {
      state.SkipWithError("gm convert failed");
      return;
    }
  }
}

BENCHMARK(BM_Framer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_GmConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Graphic();
  bench::RatioReporter reporter("BM_Framer", "BM_GmConvert", "framer / gm convert time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
