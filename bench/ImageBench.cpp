// Loading a 24-megapixel JPEG and resampling it to 1600 pixels wide with the image object,
// against GraphicsMagick's own command doing the same work on the same file in the same run.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"

#include "RatioReporter.h"

extern char** environ;

namespace {

constexpr std::uint32_t kWidth = 1600;

int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A photo-like 6000 x 4000 JPEG at quality 90, made once in a temporary folder.
class BenchPhoto {
 public:
  BenchPhoto() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pyrelta-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    photo_ = (folder_ / "photo.jpg").string();
    if (RunProgram({"convert", "-seed", "1", "-size", "6000x4000", "plasma:", "-quality", "90",
                    photo_}) != 0) {
      throw std::runtime_error("convert could not make the photo");
    }
  }
  ~BenchPhoto() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::string& Photo() const { return photo_; }
  std::string Out(const char* name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  std::string photo_;
};

BenchPhoto& Photo() {
  static BenchPhoto photo;
  return photo;
}

void BM_ImageObject(benchmark::State& state) {
  const std::wstring in = fw::Utf8ToWide(Photo().Photo());
  const std::wstring out = fw::Utf8ToWide(Photo().Out("object.jpg"));
  for (auto _ : state) {
    CISImageEx image;
    // The decoder may scale down by eighths as long as the result stays at least this big.
    if (image.LoadFromFile(in, CISImageEx::kKindJpeg, kWidth, kWidth * 2 / 3) != 0 ||
        image.Resize(kWidth, (image.m_nHeight * kWidth + image.m_nWidth / 2) / image.m_nWidth) !=
            0 ||
        image.SaveToFile(out, CISImageEx::kKindJpeg) != 0) {
      state.SkipWithError("image object failed");
      return;
    }
  }
}

void BM_GmConvert(benchmark::State& state) {
  const std::vector<std::string> args = {"gm",
                                         "convert",
                                         "-size",
                                         "1600x1067",
                                         Photo().Photo(),
                                         "-resize",
                                         "1600x",
                                         Photo().Out("gm.jpg")};
  for (auto _ : state) {
    if (RunProgram(args) != 0) {
      state.SkipWithError("gm convert failed");
      return;
    }
  }
}

BENCHMARK(BM_ImageObject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GmConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Photo();
  bench::RatioReporter reporter("BM_ImageObject", "BM_GmConvert",
                                "image object / gm convert time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
