// What the benchmarks that make their own files share: the folder they make them in, the
// seconds a manually timed round took, and a large photo.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "RunProgram.h"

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

// A photo-like 6000 x 4000 JPEG at quality 90 (gradients under fine noise, which costs the
// decoder what a photo does), made in a scratch folder that goes with the object.
class BenchPhoto {
 public:
  explicit BenchPhoto(const std::string& prefix) : folder_(MakeScratchFolder(prefix)) {
    photo_ = (folder_ / "photo.jpg").string();
    if (RunProgram({"gm", "convert", "-size", "6000x4000", "plasma:fractal", "+noise", "Gaussian",
                    "-blur", "0x0.7", "-quality", "90", photo_}) != 0) {
      throw std::runtime_error("gm convert could not make the photo");
    }
  }
  BenchPhoto(const BenchPhoto&) = delete;
  BenchPhoto& operator=(const BenchPhoto&) = delete;
  ~BenchPhoto() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::filesystem::path& Folder() const { return folder_; }
  const std::string& Photo() const { return photo_; }
  std::string Out(const char* name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  std::string photo_;
};

}  // namespace bench
