// Saves and reads of a case-like compound file through fw::Storage against references on the
// same data: a 100 MiB file of 200 storages and 1,000 streams (600 small ones below 4096 bytes,
// the bytes in 400 streams of 50 to 500 KiB), made once in a temporary folder.
//   commit after a 16-byte change to one stream   against one 4 KiB pwrite + fsync to a file of
//   (the first save after opening, and a later     the same size, and cp --reflink=auto + fsync;
//   save of the same open case)                    the first save also against its floor, the
//                                                 file grown by 8 KiB and flushed twice
//   a new case of one 8 KiB stream                against the same size written beside, fsync,
//                                                 rename and folder fsync
//   writing the tree into a new file and commit   against libgsf's writer (512-byte sectors;
//                                                 also followed by an fsync) and dd conv=fsync
//   reading every stream                          against libgsf over stdio input
// Every measured case runs in a child process of its own: its wall time from fork to wait4 (the
// commit and the 4 KiB write are timed by the child itself, around the commit and around the
// write and fsync, so opening the case is not counted), and its peak RSS from wait4. The
// benchmarks run alternately, one repetition of each a round, 15 rounds
// (--benchmark_repetitions=<n> sets them); the ratios compare medians and minimums.
// PYRELTA_BENCH_SCALE=<n> makes the tree n times larger (storages and bytes) and the small case n
// times longer, for the growth of each cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "GsfReference.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"

namespace {

// PYRELTA_BENCH_SCALE=<n> multiplies the storages, the bytes and the small case by n (growth).
int Scale() {
  static const int scale = [] {
    const char* text = std::getenv("PYRELTA_BENCH_SCALE");
    const int n = text != nullptr ? std::atoi(text) : 1;
    return n > 0 ? n : 1;
  }();
  return scale;
}
const int kStorages = 200 * Scale();
constexpr int kStreamsPerStorage = 5;  // the first three small, the last two large
constexpr int kSmallPerStorage = 3;
const std::uint64_t kTotal = std::uint64_t{100u << 20} * static_cast<std::uint64_t>(Scale());
constexpr std::size_t kChunk = 64 << 10;
constexpr int kRepetitions = 15;
constexpr std::uint32_t kCreate =
    fw::kStgmReadWrite | fw::kStgmShareExclusive | fw::kStgmTransacted | fw::kStgmCreate;
constexpr std::uint32_t kUpdate =
    fw::kStgmReadWrite | fw::kStgmShareExclusive | fw::kStgmTransacted;
constexpr std::uint32_t kElementWrite = fw::kStgmReadWrite | fw::kStgmShareExclusive;
constexpr std::uint32_t kRead = fw::kStgmRead | fw::kStgmShareExclusive;
// The stream the commit benchmark changes: a large one in the middle of the file.
constexpr int kChangedStorage = 100;
constexpr int kChangedStream = 3;

// One stream of the benchmark's tree: its storage, its name, its size and the seed of its bytes.
struct TreeStream {
  std::string storage;
  std::string name;
  std::uint64_t size;
  std::uint64_t seed;
};

std::string StorageName(int s) {
  char name[16];
  std::snprintf(name, sizeof name, "Storage%03d", s);
  return name;
}

// The tree, the same in every run: small streams of 100 to 4000 bytes, large ones of 50 KiB and
// a share of the rest in proportion to a random weight, so the streams hold kTotal bytes.
const std::vector<TreeStream>& Tree() {
  static const std::vector<TreeStream> tree = [] {
    std::mt19937_64 random(20);
    std::vector<TreeStream> streams;
    std::vector<double> weights;
    std::uint64_t fixed = 0;
    for (int s = 0; s < kStorages; ++s) {
      for (int i = 0; i < kStreamsPerStorage; ++i) {
        TreeStream entry{StorageName(s), "Stream" + std::to_string(i), 0, random()};
        if (i < kSmallPerStorage) {
          entry.size = 100 + random() % 3901;
        } else {
          entry.size = 50 << 10;
          weights.push_back(std::uniform_real_distribution<double>(0.0, 1.0)(random));
        }
        fixed += entry.size;
        streams.push_back(entry);
      }
    }
    double weightSum = 0;
    for (double w : weights) weightSum += w;
    const double rest = static_cast<double>(kTotal - fixed);
    std::uint64_t given = 0;
    std::size_t w = 0;
    TreeStream* last = nullptr;
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (static_cast<int>(i % kStreamsPerStorage) < kSmallPerStorage) continue;
      TreeStream& entry = streams[i];
      const auto share = static_cast<std::uint64_t>(rest * weights[w++] / weightSum);
      entry.size += share;
      given += share;
      last = &entry;
    }
    last->size += static_cast<std::uint64_t>(rest) - given;
    return streams;
  }();
  return tree;
}

// The bytes of a stream from its offset on: a xorshift sequence of its seed, in 8-byte words.
void Fill(const TreeStream& entry, std::uint64_t offset, std::uint8_t* out, std::size_t size) {
  std::uint64_t x = entry.seed ^ (offset / 8 + 1) * 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 0; i < size; i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    for (std::size_t j = 0; j < 8 && i + j < size; ++j)
      out[i + j] = static_cast<std::uint8_t>(x >> (8 * j));
  }
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The streams' bytes as the writers take them: read from the byte file dd copies, in tree order,
// so every writer and dd start from the same bytes in the page cache.
class ByteSource {
 public:
  explicit ByteSource(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ByteSource() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Next(std::uint8_t* out, std::size_t size) {
    if (fd_ < 0 ||
        ::pread(fd_, out, size, static_cast<off_t>(offset_)) != static_cast<ssize_t>(size))
      return false;
    offset_ += size;
    return true;
  }

 private:
  int fd_;
  std::uint64_t offset_ = 0;
};

// Set once the byte file exists.
std::filesystem::path gBytesPath;
std::filesystem::path BytesPath() { return gBytesPath; }

// Writes the whole tree into a new file through fw::Storage and commits.
bool WriteThroughStorage(const std::filesystem::path& path) {
  ByteSource source(BytesPath());
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Create(fw::FromPosixPath(path), kCreate, root) != fw::kStgOk) return false;
  std::vector<std::uint8_t> buffer(kChunk);
  const auto& tree = Tree();
  for (std::size_t at = 0; at < tree.size(); at += kStreamsPerStorage) {
    std::unique_ptr<fw::Storage> storage;
    if (root->CreateStorage(Wide(tree[at].storage), kElementWrite, storage) != fw::kStgOk)
      return false;
    for (std::size_t i = at; i < at + kStreamsPerStorage; ++i) {
      std::unique_ptr<fw::Stream> stream;
      if (storage->CreateStream(Wide(tree[i].name), kElementWrite, stream) != fw::kStgOk)
        return false;
      for (std::uint64_t offset = 0; offset < tree[i].size; offset += kChunk) {
        const std::size_t n = std::min<std::uint64_t>(kChunk, tree[i].size - offset);
        if (!source.Next(buffer.data(), n) || stream->WriteBytes(buffer.data(), n) != fw::kStgOk)
          return false;
      }
    }
  }
  return root->Commit() == fw::kStgOk;
}

// The same tree through libgsf's compound-file writer (its default 512-byte sectors).
bool WriteThroughGsf(const std::filesystem::path& path, bool sync) {
  ByteSource source(BytesPath());
  GError* error = nullptr;
  GsfOutput* sink = gsf_output_stdio_new(path.c_str(), &error);
  if (!sink) return false;
  GsfOutfile* root = gsf_outfile_msole_new(sink);
  g_object_unref(sink);
  std::vector<std::uint8_t> buffer(kChunk);
  const auto& tree = Tree();
  bool ok = true;
  for (std::size_t at = 0; at < tree.size(); at += kStreamsPerStorage) {
    GsfOutput* storage = gsf_outfile_new_child(root, tree[at].storage.c_str(), TRUE);
    for (std::size_t i = at; i < at + kStreamsPerStorage; ++i) {
      GsfOutput* stream = gsf_outfile_new_child(GSF_OUTFILE(storage), tree[i].name.c_str(), FALSE);
      for (std::uint64_t offset = 0; offset < tree[i].size; offset += kChunk) {
        const std::size_t n = std::min<std::uint64_t>(kChunk, tree[i].size - offset);
        ok = source.Next(buffer.data(), n) && ok;
        ok = gsf_output_write(stream, n, buffer.data()) && ok;
      }
      ok = gsf_output_close(stream) && ok;
      g_object_unref(stream);
    }
    ok = gsf_output_close(storage) && ok;
    g_object_unref(storage);
  }
  ok = gsf_output_close(GSF_OUTPUT(root)) && ok;
  g_object_unref(root);
  if (ok && sync) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
  }
  return ok;
}

// Every stream's bytes through fw::Storage, storages walked depth first; returns the count.
bool ReadStorage(fw::Storage& storage, std::vector<std::uint8_t>& buffer, std::uint64_t& total) {
  std::vector<fw::StorageStat> elements;
  if (storage.EnumElements(elements) != fw::kStgOk) return false;
  for (const auto& element : elements) {
    if (element.type == fw::ElementType::kStorage) {
      std::unique_ptr<fw::Storage> child;
      if (storage.OpenStorage(element.name, kRead, child) != fw::kStgOk) return false;
      if (!ReadStorage(*child, buffer, total)) return false;
      continue;
    }
    std::unique_ptr<fw::Stream> stream;
    if (storage.OpenStream(element.name, kRead, stream) != fw::kStgOk) return false;
    std::size_t n = 0;
    do {
      if (stream->ReadBytes(buffer.data(), buffer.size(), &n) != fw::kStgOk) return false;
      total += n;
    } while (n > 0);
  }
  return true;
}

bool ReadThroughStorage(const std::filesystem::path& path) {
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Open(fw::FromPosixPath(path), kRead, root) != fw::kStgOk) return false;
  std::vector<std::uint8_t> buffer(kChunk);
  std::uint64_t total = 0;
  return ReadStorage(*root, buffer, total) && total == kTotal;
}

bool ReadThroughGsf(const std::filesystem::path& path) {
  const std::optional<std::uint64_t> total = bench::ReadThroughGsf(path, kChunk);
  return total && *total == kTotal;
}

// A child that times a part of its work itself reports it here (seconds; negative: not timed).
double gTimed = -1;

// Times call into gTimed.
template <typename Call>
bool Timed(Call call) {
  const auto start = std::chrono::steady_clock::now();
  const bool ok = call();
  gTimed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ok;
}

// Writes 16 bytes in the middle of the changed stream.
bool ChangeSixteenBytes(fw::Storage& root, std::uint64_t round) {
  std::unique_ptr<fw::Storage> storage;
  std::unique_ptr<fw::Stream> stream;
  if (root.OpenStorage(Wide(StorageName(kChangedStorage)), kElementWrite, storage) != fw::kStgOk ||
      storage->OpenStream(L"Stream" + std::to_wstring(kChangedStream), kElementWrite, stream) !=
          fw::kStgOk ||
      stream->Seek(static_cast<std::int64_t>(stream->Size() / 2), fw::Stream::Origin::kBegin) !=
          fw::kStgOk) {
    return false;
  }
  std::uint8_t bytes[16];
  for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<std::uint8_t>(round + i);
  return stream->WriteBytes(bytes, sizeof bytes) == fw::kStgOk;
}

// The first save after opening; with savedBefore, a later save of the same open case.
bool CommitSmallChange(const std::filesystem::path& path, std::uint64_t round, bool savedBefore) {
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Open(fw::FromPosixPath(path), kUpdate, root) != fw::kStgOk) return false;
  if (savedBefore && (!ChangeSixteenBytes(*root, round + 1000) || root->Commit() != fw::kStgOk)) {
    return false;
  }
  if (!ChangeSixteenBytes(*root, round)) return false;
  return Timed([&root] { return root->Commit() == fw::kStgOk; });
}

bool PwriteFsync(const std::filesystem::path& path, std::uint64_t round) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<std::uint8_t> page(4096, static_cast<std::uint8_t>(round));
  const bool ok = Timed([fd, &page] {
    return ::pwrite(fd, page.data(), page.size(), kTotal / 2) == 4096 && ::fsync(fd) == 0;
  });
  return ::close(fd) == 0 && ok;
}

// The writes and flushes of the first commit after opening, as strace shows them: a freshly
// written file has no free sectors for the copies of the tables a change moves, so the file
// grows. 8 KiB into the file and 8 KiB appended, flushed, then 512 bytes at the start (the
// header) and flushed.
bool GrowFsync(const std::filesystem::path& path, std::uint64_t round) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return false;
  std::vector<std::uint8_t> bytes(8192, static_cast<std::uint8_t>(round));
  const bool ok = Timed([fd, &bytes, end = st.st_size] {
    return ::pwrite(fd, bytes.data(), bytes.size(), 4096) == 8192 &&
           ::pwrite(fd, bytes.data(), bytes.size(), end) == 8192 && ::fdatasync(fd) == 0 &&
           ::pwrite(fd, bytes.data(), 512, 0) == 512 && ::fdatasync(fd) == 0;
  });
  return ::close(fd) == 0 && ok;
}

const std::size_t kSmallCaseStream = 8192 * static_cast<std::size_t>(Scale());

// A new case file of one 8 KiB stream: created, written and committed.
bool CreateSmallCase(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes(kSmallCaseStream, 7);
  return Timed([&path, &bytes] {
    std::unique_ptr<fw::Storage> root;
    std::unique_ptr<fw::Stream> stream;
    if (fw::Storage::Create(fw::FromPosixPath(path), kCreate, root) != fw::kStgOk ||
        root->CreateStream(L"Contents", kElementWrite, stream) != fw::kStgOk ||
        stream->WriteBytes(bytes.data(), bytes.size()) != fw::kStgOk) {
      return false;
    }
    stream.reset();
    return root->Commit() == fw::kStgOk;
  });
}

// The floor of a new file that a crash leaves whole or absent, with the size of the small case:
// written beside it, flushed, renamed over it, the folder flushed.
bool WriteRenameFsync(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes(kSmallCaseStream + 3 * 4096 + 4096, 7);
  return Timed([&path, &bytes] {
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = folder >= 0 && ::fsync(folder) == 0 && ok;
    if (folder >= 0) ::close(folder);
    return ok;
  });
}

bool CopyFsync(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (bench::RunProgram({"cp", "--reflink=auto", from.string(), to.string()}) != 0) return false;
  const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
  const bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  return ok;
}

struct ChildResult {
  bool ok = false;
  double seconds = 0;
  double peakRssMib = 0;
};

// Runs body in a child process: wall time from fork to its end (or the part the child timed
// itself), and its peak RSS (with that of any program it ran).
ChildResult InChild(const std::function<bool()>& body) {
  std::fflush(nullptr);
  int timing[2];
  if (::pipe(timing) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(timing[0]);
    const bool ok = body();
    const ssize_t sent = ::write(timing[1], &gTimed, sizeof gTimed);
    ::_exit(ok && sent == sizeof gTimed ? 0 : 1);
  }
  ::close(timing[1]);
  double timed = -1;
  const bool reported = ::read(timing[0], &timed, sizeof timed) == sizeof timed;
  ::close(timing[0]);
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return {};
  ChildResult result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (reported && timed >= 0) result.seconds = timed;
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.peakRssMib = static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
  return result;
}

class BenchFiles {
 public:
  BenchFiles() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pyrelta-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    // Made in children too, so this process stays small and its children's peak RSS is theirs.
    if (!InChild([this] { return WriteBytes(); }).ok)
      throw std::runtime_error("writing the byte file failed");
    gBytesPath = Bytes();
    if (!InChild([this] { return WriteThroughStorage(Case()); }).ok)
      throw std::runtime_error("writing the case file failed");
    std::filesystem::copy_file(Case(), Same());
  }
  ~BenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::filesystem::path Case() const { return folder_ / "case.qtv"; }
  // A plain file of the case file's size.
  std::filesystem::path Same() const { return folder_ / "same-size.bin"; }
  // The streams' bytes one after the other, for dd.
  std::filesystem::path Bytes() const { return folder_ / "bytes.bin"; }
  std::filesystem::path Out() const { return folder_ / "out.bin"; }
  std::uint64_t CaseSize() const { return std::filesystem::file_size(Case()); }

 private:
  bool WriteBytes() const {
    std::FILE* out = std::fopen(Bytes().c_str(), "wb");
    if (!out) return false;
    std::vector<std::uint8_t> buffer(kChunk);
    bool ok = true;
    for (const auto& entry : Tree()) {
      for (std::uint64_t offset = 0; offset < entry.size; offset += kChunk) {
        const std::size_t n = std::min<std::uint64_t>(kChunk, entry.size - offset);
        Fill(entry, offset, buffer.data(), n);
        ok = std::fwrite(buffer.data(), 1, n, out) == n && ok;
      }
    }
    return std::fclose(out) == 0 && ok;
  }

  std::filesystem::path folder_;
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

// One child per iteration; before() runs outside the measured time.
void Measure(
    benchmark::State& state, const std::function<bool(std::uint64_t)>& body, std::uint64_t bytes,
    const std::function<void()>& before = [] {}) {
  static std::uint64_t round = 0;
  double peak = 0;
  for (auto _ : state) {
    before();
    const std::uint64_t r = ++round;
    const ChildResult result = InChild([&body, r] { return body(r); });
    if (!result.ok) {
      state.SkipWithError("the measured child failed");
      return;
    }
    state.SetIterationTime(result.seconds);
    peak = std::max(peak, result.peakRssMib);
  }
  state.counters["peak_rss_MiB"] = peak;
  if (bytes > 0) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  }
}

void RemoveOut() {
  std::error_code ec;
  std::filesystem::remove(Files().Out(), ec);
}

void BM_CommitSmallChange(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t r) { return CommitSmallChange(Files().Case(), r, false); }, 0);
}

void BM_CommitSmallChangeAgain(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t r) { return CommitSmallChange(Files().Case(), r, true); }, 0);
}

void BM_PwriteFsync4k(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t r) { return PwriteFsync(Files().Same(), r); }, 0);
}

void BM_GrowFsync(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t r) { return GrowFsync(Files().Same(), r); }, 0);
}

void BM_CreateSmallCase(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return CreateSmallCase(Files().Out()); }, 0, RemoveOut);
}

void BM_WriteRenameFsync(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return WriteRenameFsync(Files().Out()); }, 0, RemoveOut);
}

void BM_CopyReflinkFsync(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return CopyFsync(Files().Case(), Files().Out()); },
      Files().CaseSize(), RemoveOut);
}

void BM_StorageWrite(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return WriteThroughStorage(Files().Out()); }, kTotal, RemoveOut);
}

void BM_GsfWrite(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return WriteThroughGsf(Files().Out(), false); }, kTotal,
      RemoveOut);
}

void BM_GsfWriteFsync(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return WriteThroughGsf(Files().Out(), true); }, kTotal, RemoveOut);
}

void BM_DdFsync(benchmark::State& state) {
  Measure(
      state,
      [](std::uint64_t) {
        return bench::RunProgram({"dd", "if=" + Files().Bytes().string(),
                                  "of=" + Files().Out().string(), "bs=1M", "status=none",
                                  "conv=fsync"}) == 0;
      },
      kTotal, RemoveOut);
}

void BM_StorageRead(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return ReadThroughStorage(Files().Case()); }, kTotal);
}

void BM_GsfRead(benchmark::State& state) {
  Measure(
      state, [](std::uint64_t) { return ReadThroughGsf(Files().Case()); }, kTotal);
}

#define PYR_STORAGE_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(1)

PYR_STORAGE_BENCH(BM_CommitSmallChange);
PYR_STORAGE_BENCH(BM_CommitSmallChangeAgain);
PYR_STORAGE_BENCH(BM_PwriteFsync4k);
PYR_STORAGE_BENCH(BM_GrowFsync);
PYR_STORAGE_BENCH(BM_CreateSmallCase);
PYR_STORAGE_BENCH(BM_WriteRenameFsync);
PYR_STORAGE_BENCH(BM_CopyReflinkFsync);
PYR_STORAGE_BENCH(BM_StorageWrite);
PYR_STORAGE_BENCH(BM_GsfWrite);
PYR_STORAGE_BENCH(BM_GsfWriteFsync);
PYR_STORAGE_BENCH(BM_DdFsync);
PYR_STORAGE_BENCH(BM_StorageRead);
PYR_STORAGE_BENCH(BM_GsfRead);

}  // namespace

int main(int argc, char** argv) {
  const int rounds = bench::AlternateRounds(argc, argv, kRepetitions);
  benchmark::Initialize(&argc, argv);
  gsf_init();
  std::printf("case file: %.1f MiB, %zu streams in %d storages\n",
              static_cast<double>(Files().CaseSize()) / (1 << 20), Tree().size(), kStorages);
  bench::RatioReporter reporter("BM_CommitSmallChange", "BM_PwriteFsync4k",
                                "commit after a 16-byte change / 4 KiB pwrite + fsync");
  reporter.Add("BM_CommitSmallChange", "BM_GrowFsync",
               "commit after a 16-byte change / its writes and flushes alone (8 KiB in, 8 KiB "
               "appended, fdatasync, 512 B, fdatasync)");
  reporter.Add("BM_CommitSmallChangeAgain", "BM_PwriteFsync4k",
               "a later commit of the same open case / 4 KiB pwrite + fsync");
  reporter.Add("BM_CreateSmallCase", "BM_WriteRenameFsync",
               "a new case of one 8 KiB stream / the same size written, fsync, rename, folder "
               "fsync");
  reporter.Add("BM_CommitSmallChange", "BM_CopyReflinkFsync",
               "commit after a 16-byte change / cp --reflink=auto + fsync");
  reporter.Add("BM_StorageWrite", "BM_GsfWrite", "storage write + commit / libgsf writer");
  reporter.Add("BM_StorageWrite", "BM_GsfWriteFsync",
               "storage write + commit / libgsf writer + fsync");
  reporter.Add("BM_StorageWrite", "BM_DdFsync", "storage write + commit / dd conv=fsync");
  reporter.Add("BM_StorageRead", "BM_GsfRead", "storage read / libgsf stdio read");
  bench::RunAlternately(
      reporter,
      {"BM_CommitSmallChange", "BM_CommitSmallChangeAgain", "BM_PwriteFsync4k", "BM_GrowFsync",
       "BM_CreateSmallCase", "BM_WriteRenameFsync", "BM_CopyReflinkFsync", "BM_StorageWrite",
       "BM_GsfWrite", "BM_GsfWriteFsync", "BM_DdFsync", "BM_StorageRead", "BM_GsfRead"},
      rounds);
  benchmark::Shutdown();
  gsf_shutdown();
  return 0;
}
