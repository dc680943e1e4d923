// Writes numbered generations of a small case file through fw::Storage until it is killed: each
// generation rewrites, partly rewrites, grows, shrinks, adds and removes streams of a few storages
// (small ones and ones over 4096 bytes) with bytes that follow from the generation and the
// stream, then commits; after every commit its number is appended to the record file. The kill
// test (tests/e2e/storage_kill.py) replays the same schedule to check what a killed run left.
//
// Usage: storage_generations <case> <record> [--generations N] [--kill-after-us U]
//                            [--die-at-write W]
//   --generations N   stop after N generations (default: never)
//   --kill-after-us U the process kills itself U microseconds after it starts opening the case
//   --die-at-write W  the process kills itself at the W-th stream write of this run
//
// The schedule (storage_kill.py holds the same rules): storages Alpha, Beta, Gamma and
// Delta/Inner hold streams s0..s7 each, stream k = 8 * storage + index. In generation g, the
// root stream "Generation" holds g (8 bytes, little-endian) and is written last. First each of
// Alpha, Beta, Gamma is destroyed and made anew (empty) when Mix(1000 + storage, g, 7) % 10 == 0;
// then each stream, with r = Mix(k, g, 1):
//   r % 10 == 0      removed;
//   r % 10 in 1..2   written anew, Size(Mix(k, g, 2)) bytes (also when it was missing);
//   r % 10 in 3..5   a missing stream is written anew as above; otherwise its blocks b0 .. b0+n-1
//                    are rewritten, b0 = Mix(k, g, 3) % blocks, n = 1 + Mix(k, g, 4) %
//                    min(blocks - b0, 8), and then with e = Mix(k, g, 5) % 4: e == 0 grows it by
//                    Mix(k, g, 6) % 20000 bytes (its last block rewritten whole), e == 1 cuts it
//                    to size - Mix(k, g, 6) % (size / 2 + 1) bytes;
//   otherwise        left alone.
// Streams are blocks of 1024 bytes: block b last written in generation w holds k (4 bytes), b
// (4 bytes), w (8 bytes, all little-endian), then bytes (s + i) & 0xff at offsets i = 16..1023
// with s = Mix(k, b, w) & 0xff; the stream's last block ends at its size.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>

#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"

namespace {

constexpr std::uint32_t kReadWrite =
    fw::kStgmReadWrite | fw::kStgmShareExclusive | fw::kStgmTransacted;
constexpr std::uint64_t kBlock = 1024;
constexpr int kStreamsPerStorage = 8;
constexpr std::array<const wchar_t*, 3> kTopStorages = {L"Alpha", L"Beta", L"Gamma"};
constexpr int kStorages = 4;  // the three above and Delta/Inner

long long gDieAtWrite = 0;
long long gWrites = 0;

[[noreturn]] void Fail(const char* what, fw::HResult hr) {
  std::fprintf(stderr, "storage_generations: %s failed (0x%08x)\n", what,
               static_cast<unsigned>(hr));
  std::exit(1);
}

void Check(fw::HResult hr, const char* what) {
  if (hr != fw::kStgOk) Fail(what, hr);
}

std::uint64_t SplitMix(std::uint64_t x) {
  std::uint64_t z = x + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Mix(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  return SplitMix(SplitMix(SplitMix(a) ^ b) ^ c);
}

// Mostly 4 KiB .. 164 KiB, a third below 4096 bytes.
std::uint64_t Size(std::uint64_t r) {
  if (r % 3 == 0) return 1 + (r >> 8) % 4095;
  return 4096 + (r >> 8) % (160 * 1024);
}

void PutLe(std::uint8_t* at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void CountWrite() {
  if (gDieAtWrite > 0 && ++gWrites == gDieAtWrite) ::raise(SIGKILL);
}

// Writes blocks [first, last) of stream k as generation g, cut at size.
void WriteBlocks(fw::Stream& stream, std::uint64_t k, std::uint64_t g, std::uint64_t first,
                 std::uint64_t last, std::uint64_t size) {
  Check(stream.Seek(static_cast<std::int64_t>(first * kBlock), fw::Stream::Origin::kBegin), "seek");
  std::array<std::uint8_t, kBlock> block{};
  for (std::uint64_t b = first; b < last; ++b) {
    const std::uint64_t s = Mix(k, b, g) & 0xff;
    for (std::uint64_t i = 16; i < kBlock; ++i) block[i] = static_cast<std::uint8_t>(s + i);
    PutLe(block.data(), k, 4);
    PutLe(block.data() + 4, b, 4);
    PutLe(block.data() + 8, g, 8);
    CountWrite();
    Check(stream.WriteBytes(block.data(), std::min(kBlock, size - b * kBlock)), "write");
  }
}

std::uint64_t Blocks(std::uint64_t size) { return (size + kBlock - 1) / kBlock; }

void WriteNew(fw::Storage& storage, const std::wstring& name, std::uint64_t k, std::uint64_t g) {
  const std::uint64_t size = Size(Mix(k, g, 2));
  std::unique_ptr<fw::Stream> stream;
  Check(storage.CreateStream(name, kReadWrite | fw::kStgmCreate, stream), "create stream");
  WriteBlocks(*stream, k, g, 0, Blocks(size), size);
}

void ChangeStream(fw::Storage& storage, int index, std::uint64_t k, std::uint64_t g) {
  const std::wstring name = L"s" + std::to_wstring(index);
  const std::uint64_t r = Mix(k, g, 1);
  std::unique_ptr<fw::Stream> stream;
  const bool exists =
      storage.OpenStream(name, kReadWrite & ~fw::kStgmTransacted, stream) == fw::kStgOk;
  const std::uint64_t op = r % 10;
  if (op == 0) {
    stream.reset();
    if (exists) Check(storage.DestroyElement(name), "destroy stream");
  } else if (op <= 2 || (op <= 5 && !exists)) {
    stream.reset();
    WriteNew(storage, name, k, g);
  } else if (op <= 5) {
    std::uint64_t size = stream->Size();
    const std::uint64_t blocks = Blocks(size);
    const std::uint64_t b0 = Mix(k, g, 3) % blocks;
    const std::uint64_t n = 1 + Mix(k, g, 4) % std::min<std::uint64_t>(blocks - b0, 8);
    WriteBlocks(*stream, k, g, b0, b0 + n, size);
    const std::uint64_t e = Mix(k, g, 5) % 4;
    if (e == 0) {
      const std::uint64_t grown = size + Mix(k, g, 6) % 20000;
      WriteBlocks(*stream, k, g, blocks - 1, Blocks(grown), grown);
      size = grown;
    } else if (e == 1) {
      size -= Mix(k, g, 6) % (size / 2 + 1);
      Check(stream->SetSize(size), "set size");
    }
  }
}

void WriteGeneration(fw::Storage& root, std::uint64_t g) {
  constexpr std::uint32_t kElement = kReadWrite & ~fw::kStgmTransacted;
  std::vector<std::unique_ptr<fw::Storage>> storages;
  for (int s = 0; s < kStorages; ++s) {
    std::unique_ptr<fw::Storage> storage;
    if (s < 3) {
      const wchar_t* name = kTopStorages[static_cast<std::size_t>(s)];
      const bool anew = Mix(1000 + static_cast<std::uint64_t>(s), g, 7) % 10 == 0;
      if (root.OpenStorage(name, kElement, storage) == fw::kStgOk && anew) {
        storage.reset();
        Check(root.DestroyElement(name), "destroy storage");
      }
      if (!storage) Check(root.CreateStorage(name, kElement, storage), "create storage");
    } else {
      std::unique_ptr<fw::Storage> delta;
      if (root.OpenStorage(L"Delta", kElement, delta) != fw::kStgOk)
        Check(root.CreateStorage(L"Delta", kElement, delta), "create storage");
      if (delta->OpenStorage(L"Inner", kElement, storage) != fw::kStgOk)
        Check(delta->CreateStorage(L"Inner", kElement, storage), "create storage");
    }
    storages.push_back(std::move(storage));
  }
  for (int s = 0; s < kStorages; ++s) {
    for (int i = 0; i < kStreamsPerStorage; ++i) {
      const auto k = static_cast<std::uint64_t>(s * kStreamsPerStorage + i);
      ChangeStream(*storages[static_cast<std::size_t>(s)], i, k, g);
    }
  }
  std::unique_ptr<fw::Stream> stream;
  Check(root.CreateStream(L"Generation", kElement | fw::kStgmCreate, stream), "create stream");
  std::uint8_t bytes[8];
  PutLe(bytes, g, 8);
  CountWrite();
  Check(stream->WriteBytes(bytes, sizeof bytes), "write");
}

std::uint64_t CurrentGeneration(fw::Storage& root) {
  std::unique_ptr<fw::Stream> stream;
  if (root.OpenStream(L"Generation", fw::kStgmRead | fw::kStgmShareExclusive, stream) !=
      fw::kStgOk) {
    return 0;
  }
  std::uint8_t bytes[8] = {};
  std::size_t read = 0;
  Check(stream->ReadBytes(bytes, sizeof bytes, &read), "read");
  if (read != sizeof bytes) Fail("read generation", fw::kStgReadFault);
  std::uint64_t g = 0;
  for (int i = 7; i >= 0; --i) g = (g << 8) | bytes[i];
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: storage_generations <case> <record> [--generations N] "
                 "[--kill-after-us U] [--die-at-write W]\n");
    return 2;
  }
  long long generations = -1;
  long long killAfterUs = -1;
  for (int i = 3; i + 1 < argc; i += 2) {
    const long long value = std::atoll(argv[i + 1]);
    if (std::strcmp(argv[i], "--generations") == 0) {
      generations = value;
    } else if (std::strcmp(argv[i], "--kill-after-us") == 0) {
      killAfterUs = value;
    } else if (std::strcmp(argv[i], "--die-at-write") == 0) {
      gDieAtWrite = value;
    } else {
      std::fprintf(stderr, "storage_generations: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  const int record = ::open(argv[2], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (record < 0) {
    std::perror("storage_generations: record");
    return 1;
  }
  if (killAfterUs >= 0) {
    std::thread([killAfterUs] {
      std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
      ::raise(SIGKILL);
    }).detach();
  }
  const std::wstring path = fw::FromPosixPath(argv[1]);
  std::unique_ptr<fw::Storage> root;
  if (std::filesystem::exists(argv[1])) {
    Check(fw::Storage::Open(path, kReadWrite, root), "open");
  } else {
    Check(fw::Storage::Create(path, kReadWrite | fw::kStgmCreate, root), "create");
  }
  for (std::uint64_t g = CurrentGeneration(*root) + 1; generations != 0; ++g, --generations) {
    WriteGeneration(*root, g);
    Check(root->Commit(), "commit");
    const std::string line = std::to_string(g) + "\n";
    if (::write(record, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      std::perror("storage_generations: record");
      return 1;
    }
  }
  return 0;
}
