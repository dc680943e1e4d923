// A legacy drawing of 500 shapes written as a 24-bit PNG of 8 x 6 inches at 150 pixels per inch
// (kDrawing::ExportToFile) against rsvg-convert drawing the same drawing's SVG picture into a PNG
// of the same pixel size. Prints the ratio of the medians.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfEllip.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "settings/KVSettings.h"

// POSIX leaves this declaration to the program; BM_RsvgConvert hands it on so that the child gets
// this process's environment.
extern char** environ;

namespace {

constexpr int kShapes = 500;
constexpr int kPixelsPerInch = 150;
// In hundredths of a millimetre: 8 inches are 203.2 mm, hence 20320.
constexpr int kWidth = 20320;   // 8 in
constexpr int kHeight = 15240;  // 6 in
constexpr int kMargin = 140;

struct Input {
  std::filesystem::path folder;
  std::unique_ptr<CKVSettings> settings;
  std::unique_ptr<kDrawing> drawing;
  std::filesystem::path svg;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// Everything is prepared on the first call, which main makes before any timing. Setup failures end
// the process, since there would be nothing to compare.
Input& TheInput() {
  static Input input = [] {
    Input made;
    made.folder = bench::MakeScratchFolder("drawing-export-bench");
    RegisterModelClasses();
    fw::Profile::SetPath(fw::Utf8ToWide((made.folder / "app.ini").string()));
    made.settings = std::make_unique<CKVSettings>();
    made.drawing = std::make_unique<kDrawing>(
        L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
    kLayer* layer = made.drawing->AddLayer(std::wstring(L"Main"));
    // A grid of filled boxes and rings of several colours, outlined.
    for (int i = 0; i < kShapes; ++i) {
      // Rows of 25, so 500 shapes fill 20 rows: shape 26 lands in column 1, row 1, at (400, 400).
      const SPoint centre((i % 25) * 400, (i / 25) * 400);
      auto shape = std::make_unique<kCfWrap>(centre, 300 + (i % 7) * 10, 200 + (i % 5) * 20);
      // Every third shape swaps its box for an ellipse figure about the same centre.
      if (i % 3 == 0) shape->SetFigureCopy(cfEllip(kRect(centre, 300, 220, 0.0)));
      shape->GetStyle().SetLineColorRgb(0x202020, 0);
      shape->GetStyle().SetLineWeight(10 + (i % 4) * 5);
      // The factor runs from 1 to 14 and gives greys from 0x101010 to 0xE0E0E0, never overflowing
      // a byte; shape 14 starts again at the darkest.
      shape->GetStyle().SetFillRgb(0x101010 * (1 + i % 14), ksFill::kSolid, 0);
      layer->AddShape(std::move(shape), 0);
    }
    std::string svg;
    int w = kWidth;
    int h = kHeight;
    if (made.drawing->RenderEnhMetafile(svg, w, h, kMargin, true) == 0) {
      std::fprintf(stderr, "no SVG picture\n");
      std::exit(1);
    }
    made.svg = made.folder / "drawing.svg";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // rsvg-convert opens it.
    std::ofstream(made.svg, std::ios::binary) << svg;
    // The PNG's own size, which rsvg-convert is asked for.
    std::wstring message;
    if (made.drawing->ExportToFile(fw::Utf8ToWide((made.folder / "probe.png").string()), 24,
                                   kPixelsPerInch, L"", kWidth, kHeight, kMargin, message) != 1) {
      std::fprintf(stderr, "export failed: %s\n", fw::WideToUtf8(message).c_str());
      std::exit(1);
    }
    std::ifstream png(made.folder / "probe.png", std::ios::binary);
    // A PNG starts with an 8-byte signature and the IHDR chunk's length and type, 4 bytes each.
    // Width follows at offset 16 and height at 20, high byte first: 00 00 04 B0 is 4 * 256 + 176 =
    // 1200.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    made.pixelWidth = header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
    made.pixelHeight = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
    return made;
  }();
  return input;
}

// Each iteration overwrites the same file, so writing it is part of the time.
void BM_ExportToFile(benchmark::State& state) {
  Input& input = TheInput();
  const std::wstring path = fw::Utf8ToWide((input.folder / "export.png").string());
  std::wstring message;
  for (auto _ : state) {
    if (input.drawing->ExportToFile(path, 24, kPixelsPerInch, L"", kWidth, kHeight, kMargin,
                                    message) != 1) {
      state.SkipWithError("export failed");
      break;
    }
  }
}

// The time covers a whole process each iteration: starting it, reading the SVG, drawing and
// writing the PNG.
void BM_RsvgConvert(benchmark::State& state) {
  Input& input = TheInput();
  const std::string out = (input.folder / "rsvg.png").string();
  const std::string w = std::to_string(input.pixelWidth);
  const std::string h = std::to_string(input.pixelHeight);
  const std::string svg = input.svg.string();
  std::vector<std::string> args = {"rsvg-convert", "-w", w, "-h", h, "-o", out, svg};
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must therefore stay unchanged while argv is
  // in use. The list has to end with a null pointer.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    // The checks run in order, so waitpid is reached only with a started child. A program that
    // cannot be found is caught either by the spawn's result or by a non-zero exit status.
    if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("rsvg-convert failed");
      break;
    }
  }
}

BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RsvgConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  const Input& input = TheInput();
  std::printf("%d shapes, PNG %d x %d at %d ppi\n", kShapes, input.pixelWidth, input.pixelHeight,
              kPixelsPerInch);
  bench::RatioReporter reporter("BM_ExportToFile", "BM_RsvgConvert",
                                "ExportToFile to a 24-bit PNG / rsvg-convert of its SVG");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // With an error_code, a folder that cannot be removed does not throw and the finished run still
  // returns 0.
  std::error_code ignored;
  std::filesystem::remove_all(input.folder, ignored);
  return 0;
}
