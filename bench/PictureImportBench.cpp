// Importing a 6000 x 4000 JPEG into the diagram editor: the host's picture preparation (load,
// resample to 2500 x 1667, JPEG data URL) and the page call's statement, against ImageMagick's
// `convert -resize 2500x1667` of the same file followed by `base64` of its output, alternating
// in one run.
//   bench_picture_import [repetitions]
// The reference runs as the two programs through /bin/sh, their start counted (the work the
// host does in process). Prints the medians in milliseconds and the ratio of ours to theirs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "foundation/ISImageEx.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorProxy.h"

namespace {

namespace fs = std::filesystem;
using bench::MakeScratchFolder;
using bench::Median;
using bench::SecondsSince;

// A photo-like picture: smooth gradients with some noise, so the JPEG is of a camera's size.
bool WritePhoto(const fs::path& path) {
  CISImageEx image;
  if (image.Allocate(6000, 4000, 24) != 0) return false;
  std::mt19937 random(7);
  std::uint8_t* bits = image.GetBits();
  const std::uint32_t stride = image.GetRowStride();
  for (std::uint32_t y = 0; y < 4000; ++y) {
    std::uint8_t* row = bits + static_cast<std::size_t>(y) * stride;
    for (std::uint32_t x = 0; x < 6000; ++x) {
      const int noise = static_cast<int>(random() % 24);
      row[3 * x] = static_cast<std::uint8_t>((x / 24 + noise) & 0xFF);
      row[3 * x + 1] = static_cast<std::uint8_t>((y / 16 + noise) & 0xFF);
      row[3 * x + 2] = static_cast<std::uint8_t>(((x + y) / 40) & 0xFF);
    }
  }
  return image.SaveToFile(path.wstring(), CISImageEx::kKindJpeg) == 0;
}

// What the host does: the picture as the page takes it and the statement the page runs.
double Ours(const fs::path& photo, std::size_t& urlBytes) {
  const auto start = std::chrono::steady_clock::now();
  std::wstring url;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  unsigned code = 0;
  if (svg::CSvgEditorHostView::PreparePicture(photo.wstring(), url, width, height, code) !=
      svg::CSvgEditorHostView::PictureResult::kOk) {
    std::fprintf(stderr, "the picture was not prepared (%u)\n", code);
    std::exit(1);
  }
  const std::wstring statement = L"window.tarvon.cef.executeCommand(" +
                                 svg::CSvgEditorProxy::quote(L"imageImport") + L"," +
                                 svg::CSvgEditorProxy::quote(url) + L"," + std::to_wstring(width) +
                                 L"," + std::to_wstring(height) + L");";
  urlBytes = statement.size();
  return SecondsSince(start);
}

double Theirs(const fs::path& photo, const fs::path& resized) {
  const std::string command = "convert '" + photo.string() + "' -resize 2500x1667 '" +
                              resized.string() + "' && base64 '" + resized.string() +
                              "' > /dev/null";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "convert or base64 failed\n");
    std::exit(1);
  }
  return SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const fs::path folder = MakeScratchFolder("bench-picture-import-");
  const fs::path photo = folder / "photo.jpg";
  if (!WritePhoto(photo)) {
    std::fprintf(stderr, "the photo was not written\n");
    return 1;
  }
  std::vector<double> ours;
  std::vector<double> theirs;
  std::size_t urlBytes = 0;
  for (int i = 0; i < repetitions; ++i) {
    ours.push_back(Ours(photo, urlBytes));
    theirs.push_back(Theirs(photo, folder / "resized.jpg"));
  }
  const double a = Median(ours) * 1000.0;
  const double b = Median(theirs) * 1000.0;
  std::printf("photo 6000 x 4000, %zu bytes; statement %zu characters\n",
              static_cast<std::size_t>(fs::file_size(photo)), urlBytes);
  std::printf("ours (load, resample, data URL, page call): %.1f ms\n", a);
  std::printf("convert -resize 2500x1667 + base64: %.1f ms\n", b);
  std::printf("ratio ours / theirs: %.2f\n", a / b);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
