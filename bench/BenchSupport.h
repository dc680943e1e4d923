// What the benchmarks that make their own files share: the folder they make them in, the
// seconds a manually timed round took, the median of the rounds, a large photo, a file read
// whole and copies of a JPEG told apart by a comment.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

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

// The middle value, or the mean of the two middle ones; values must not be empty.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The file's bytes.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The JPEG with a comment segment "copy <n>" right after its start marker.
inline std::string WithComment(const std::string& jpeg, int n) {
  const std::string text = "copy " + std::to_string(n);
  const std::size_t length = text.size() + 2;
  std::string segment = "\xFF\xFE";
  segment += static_cast<char>(length >> 8);
  segment += static_cast<char>(length & 0xFF);
  segment += text;
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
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
  // GraphicsMagick's command scaling the photo by the resize geometry (decoded with a 1600 x 1067
  // size hint) into gm.jpg beside it.
  std::vector<std::string> GmResizeArgs(const std::string& geometry) const {
    return {"gm", "convert", "-size", "1600x1067", photo_, "-resize", geometry, Out("gm.jpg")};
  }

 private:
  std::filesystem::path folder_;
  std::string photo_;
};

}  // namespace bench
