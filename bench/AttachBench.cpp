// Attaching 100 photos of about 5 MB to a saved case and saving it, against what the same work
// costs with outside tools: cp of the photos into a folder plus a 100 x 100 thumbnail of each
// by GraphicsMagick (`gm convert -thumbnail 100x100`). The photos carry what a camera writes
// (their pixel size and a preview in the EXIF block). Both start each round from the same
// files; the case starts each round from its first save, without attachments.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "../tests/support/HeadlessDocuments.h"
#include "BenchSupport.h"
#include "LargeCase.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "document/DravelinDoc.h"
#include "document/attach/FileBrowseItem.h"
#include "fw/core/PosixPath.h"
#include "model/drawing/WrkBkColl.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPhotos = 100;
constexpr int kRepetitions = 15;

// The photos (one photo-like JPEG of about 5 MB, told apart by a comment each), the program's
// set-up without windows, the formset and the empty case, made on first use.
class Files {
 public:
  Files() : folder_(bench::MakeScratchFolder("pyr-attach-bench-")) {
    const fs::path photo = folder_ / "photo.jpg";
    if (bench::RunProgram({"gm", "convert", "-size", "2300x1725", "plasma:fractal", "+noise",
                           "Gaussian", "-quality", "90", photo.string()}) != 0) {
      throw std::runtime_error("gm convert could not make the photo");
    }
    // What a camera writes: the pixel size and a small preview in the EXIF block.
    const fs::path preview = folder_ / "preview.jpg";
    if (bench::RunProgram(
            {"gm", "convert", "-thumbnail", "160x120", photo.string(), preview.string()}) != 0 ||
        bench::RunProgram({"exiftool", "-q", "-overwrite_original", "-ExifImageWidth=2300",
                           "-ExifImageHeight=1725", "-ThumbnailImage<=" + preview.string(),
                           photo.string()}) != 0) {
      throw std::runtime_error("exiftool could not tag the photo");
    }
    const std::string jpeg = bench::ReadWholeFile(photo);
    fs::create_directories(folder_ / "photos");
    for (int n = 0; n < kPhotos; ++n) {
      const fs::path path = folder_ / "photos" / ("IMG_" + std::to_string(1000 + n) + ".jpg");
      std::ofstream(path, std::ios::binary) << bench::WithComment(jpeg, n);
      photos_.push_back(path);
    }
    photoBytes_ = fs::file_size(photos_.front());
    std::ofstream(folder_ / "app.ini") << "";
    documents_.emplace(folder_, folder_ / "data");
    bench::WriteBenchFormset(folder_ / "Forms");
    documents_->InstallFormsets();
    emptyCase_ = folder_ / "empty.qtv";
    CDravelinDoc doc;
    if (!doc.InitDravelinDocWithFormset(bench::kBenchFormset)) bench::DieMaking("a case");
    if (!doc.OnSaveDocument(fw::FromPosixPath(emptyCase_))) bench::DieMaking("the first save");
    doc.m_bAutoDelete = false;
    doc.OnCloseDocument();
  }
  ~Files() {
    documents_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  const std::vector<fs::path>& Photos() const { return photos_; }
  std::uintmax_t PhotoBytes() const { return photoBytes_; }
  const fs::path& EmptyCase() const { return emptyCase_; }
  fs::path Out(const std::string& name) const { return folder_ / name; }

 private:
  fs::path folder_;
  std::vector<fs::path> photos_;
  std::uintmax_t photoBytes_ = 0;
  fs::path emptyCase_;
  std::optional<test::HeadlessDocuments> documents_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_AttachAndSave(benchmark::State& state) {
  Files& files = TheFiles();
  const fs::path casePath = files.Out("case.qtv");
  for (auto _ : state) {
    fs::copy_file(files.EmptyCase(), casePath, fs::copy_options::overwrite_existing);
    auto doc = std::make_unique<CDravelinDoc>();
    if (!doc->OnOpenDocument(fw::FromPosixPath(casePath))) {
      state.SkipWithError("the case did not open");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    CDravelinDoc::FileBrowseItems items;
    for (const fs::path& photo : files.Photos())
      items.push_back(kFileBrowseItem::FromPath(fw::FromPosixPath(photo)));
    const bool added = doc->Attachments_AddItems(items, false, true, true, -1, false);
    const bool saved = added && doc->OnSaveDocument(fw::FromPosixPath(casePath));
    state.SetIterationTime(bench::SecondsSince(start));
    if (!saved || doc->Attachments().Count() != kPhotos) {
      state.SkipWithError("the photos were not attached and saved");
      return;
    }
    state.counters["case_MiB"] = static_cast<double>(fs::file_size(casePath)) / (1 << 20);
    doc->m_bAutoDelete = false;
    doc->OnCloseDocument();
  }
}

void BM_CpAndGmThumbnails(benchmark::State& state) {
  Files& files = TheFiles();
  const fs::path target = files.Out("copies");
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(target, ec);
    fs::create_directories(target);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> cp = {"cp"};
    for (const fs::path& photo : files.Photos()) cp.push_back(photo.string());
    cp.push_back(target.string());
    bool ok = bench::RunProgram(cp) == 0;
    for (const fs::path& photo : files.Photos()) {
      const fs::path thumbnail = target / (photo.stem().string() + "-thumb.jpg");
      ok = ok && bench::RunProgram({"gm", "convert", "-thumbnail", "100x100", photo.string(),
                                    thumbnail.string()}) == 0;
    }
    state.SetIterationTime(bench::SecondsSince(start));
    if (!ok) {
      state.SkipWithError("cp or gm convert failed");
      return;
    }
  }
  state.counters["photo_MiB"] = static_cast<double>(files.PhotoBytes()) / (1 << 20);
}

#define PYR_ATTACH_BENCH(name)        \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->UseManualTime()               \
      ->Iterations(1)                 \
      ->Repetitions(kRepetitions)

PYR_ATTACH_BENCH(BM_AttachAndSave);
PYR_ATTACH_BENCH(BM_CpAndGmThumbnails);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_AttachAndSave", "BM_CpAndGmThumbnails",
                                "attach and save / cp and gm thumbnails time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
