// What the benchmarks that make their own files share: the folder they make them in, and the
// seconds a manually timed round took.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// A new folder "<prefix><pid>" in $PYRELTA_BENCH_DIR when set, else in the system's temporary
// folder; the caller removes it.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
  const char* dir = std::getenv("PYRELTA_BENCH_DIR");
  const std::filesystem::path folder =
      (dir != nullptr && *dir != 0 ? std::filesystem::path(dir)
                                   : std::filesystem::temp_directory_path()) /
      (prefix + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
