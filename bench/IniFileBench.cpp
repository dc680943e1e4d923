// Reading and writing generated INI profiles of 10 thousand to a million sections (one key
// each, about 32 bytes a section) through fw::IniFile: a first read after the file changed, a
// write to a file as last read, and a write after an outside change to its bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"

namespace {

// Owns a temporary folder holding one generated INI file; the destructor removes both. Touch and
// Alter are const because they change the file on disk and not the members, so the benchmarks can
// hold a const profile.
class BenchProfile {
 public:
  explicit BenchProfile(int sections) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pyrelta-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs the string's own buffer; pattern then names
    // the created folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    const std::filesystem::path file = folder_ / "big.ini";
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < sections; ++i) out << "[Section" << i << "]\nkey=value" << i << "\n";
    // Closed before file_size is asked, so that the bytes still buffered in the stream are
    // counted.
    out.close();
    path_ = fw::FromPosixPath(file);
    bytes_ = std::filesystem::file_size(file);
  }
  ~BenchProfile() {
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  BenchProfile(const BenchProfile&) = delete;
  BenchProfile& operator=(const BenchProfile&) = delete;

  const std::wstring& Path() const { return path_; }
  std::uint64_t Bytes() const { return bytes_; }
  // A new modification time: the next read parses the file again.
  void Touch() const {
    // Static, so the time moves on by a whole second per call across the profiles of one process.
    // UTIME_OMIT leaves the access time alone.
    static long tick = 0;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000 + ++tick, 0}};
    ::utimensat(AT_FDCWD, fw::ToPosixPath(path_).c_str(), times, 0);
  }
  // The first value's last digit changed in place: the next write parses the file again.
  void Alter() const {
    static char digit = '0';
    digit = digit == '0' ? '1' : '0';
    const int fd = ::open(fw::ToPosixPath(path_).c_str(), O_WRONLY | O_CLOEXEC);
    // The text before the digit is 10 + 1 + 9 = 20 bytes, so offset 20 is the 0 of value0. One
    // byte is overwritten and the file keeps its length.
    if (fd < 0 || ::pwrite(fd, &digit, 1, std::string_view("[Section0]\nkey=value").size()) != 1) {
      throw std::runtime_error("cannot change the profile");
    }
    ::close(fd);
    Touch();
  }

 private:
  std::filesystem::path folder_;
  std::wstring path_;
  std::uint64_t bytes_ = 0;
};

void BM_FirstRead(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  const BenchProfile profile(sections);
  // The last section in the file: Section9999 for 10,000 sections.
  const std::wstring last = L"Section" + std::to_wstring(sections - 1);
  for (auto _ : state) {
    state.PauseTiming();
    profile.Touch();
    state.ResumeTiming();
    benchmark::DoNotOptimize(fw::IniFile::ReadString(profile.Path(), last, L"key", L"", 4096));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * profile.Bytes()));
}

void BM_WriteAsRead(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  const BenchProfile profile(sections);
  const std::wstring middle = L"Section" + std::to_wstring(sections / 2);
  // Read once outside the timing, so that the first timed write already meets a file as last read.
  benchmark::DoNotOptimize(fw::IniFile::ReadString(profile.Path(), middle, L"key", L"", 4096));
  int n = 0;
  for (auto _ : state) {
    if (!fw::IniFile::WriteString(profile.Path(), middle, L"key", std::to_wstring(++n))) {
      state.SkipWithError("write failed");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * profile.Bytes()));
}

void BM_WriteAfterOutsideChange(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  const BenchProfile profile(sections);
  const std::wstring middle = L"Section" + std::to_wstring(sections / 2);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    profile.Alter();
    state.ResumeTiming();
    // The generated file has no such key, so the first write adds it and later ones replace it.
    // The remainder keeps the value at one digit, so the file does not grow with the iterations.
    if (!fw::IniFile::WriteString(profile.Path(), middle, L"added", std::to_wstring(++n % 10))) {
      state.SkipWithError("write failed");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * profile.Bytes()));
}

BENCHMARK(BM_FirstRead)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WriteAsRead)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WriteAfterOutsideChange)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
