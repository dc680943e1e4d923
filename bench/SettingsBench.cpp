// Reading settings through the settings store: a cached key and an absent key, on a real
// profile file in a temporary folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"

namespace {

// A profile of a realistic size in a temporary folder, installed as the current profile.
class BenchProfile {
 public:
  BenchProfile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pyrelta-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    std::ofstream out(folder_ / "app.ini", std::ios::binary);
    for (int s = 0; s < 20; ++s) {
      out << "[Section" << s << "]\n";
      for (int k = 0; k < 25; ++k) out << "Key" << k << "=" << s * 100 + k << "\n";
      out << "\n";
    }
    out << "[Export]\nPPI=300\n";
    out.close();
    fw::Profile::SetPath(fw::Utf8ToWide((folder_ / "app.ini").string()));
  }
  ~BenchProfile() {
    fw::Profile::SetPath(L"");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

void BM_CachedRead(benchmark::State& state) {
  BenchProfile profile;
  CKVSettings settings;
  int sum = settings.GetInt(L"Export", L"PPI", 150);
  for (auto _ : state) {
    sum += settings.GetInt(L"Export", L"PPI", 150);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_CachedRead)->Iterations(1000000)->Unit(benchmark::kNanosecond);

void BM_AbsentRead(benchmark::State& state) {
  BenchProfile profile;
  CKVSettings settings;
  int sum = settings.GetInt(L"Export", L"Missing", 150);
  for (auto _ : state) {
    sum += settings.GetInt(L"Export", L"Missing", 150);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_AbsentRead)->Iterations(1000000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
