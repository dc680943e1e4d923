// Filling a photo report with 100 photo pages through LoadPhotosToWordDoc and saving it, against
// Info-ZIP packing the saved document's parts, alternating in one run.
//   bench_report_fill [repetitions] [photos]
// The photos are distinct ~0.5 MB JPEGs (one made with GraphicsMagick, the copies differing in
// a comment segment after the start marker); the page template is a photo page whose
// placeholder holds no framing text, so each photo is placed as it is. Each repetition runs:
// - ours: a blank document filled with one page per photo, then SaveAs into a fresh file;
// - zip: `zip -q -r out.zip .` in the folder the saved document was unpacked into;
// - zip stored: the same with `-n .jpeg:.jpg`, pictures stored as the document stores them.
// Prints the medians and minima in seconds (ours also split into filling and saving), the ratios
// of ours to both, and saving's ratio to the stored zip, its floor.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "RunProgram.h"
#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/report/PhotoReport.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/RunLog.h"
#include "vexslide/templates/ReportTemplates.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPhotoWidth = 1200;
constexpr int kPhotoHeight = 900;

class CountingLog : public vex::RunLog {
 public:
  void LogProcessError(std::wstring_view) override { ++lines; }
  const std::wstring& CurrentTemplate() const override { return template_; }
  void SetCurrentTemplate(std::wstring_view text) override { template_ = text; }
  int lines = 0;

 private:
  std::wstring template_;
};

// The shipped page layouts with an empty framing text on the photo's placeholder.
void MakeUnframedTemplates(const fs::path& folder) {
  vex::ShippedPlan plan;
  for (const auto& [file, shape] :
       {std::pair{vex::ReportTemplates::kPhotoSlide, vex::ReportTemplates::kPhotoSlideShape},
        std::pair{vex::ReportTemplates::kDrawingSlide, vex::ReportTemplates::kDrawingView}}) {
    vex::TemplatePlan slide;
    slide.fileName = file;
    vex::ShapePlan placeholder;
    placeholder.kind = vex::ShapePlan::Kind::kRectangle;
    placeholder.name = shape;
    placeholder.width = 648;
    placeholder.height = 420;
    slide.shapes.push_back(placeholder);
    plan.templates.push_back(slide);
  }
  vex::ReportTemplates::MakeAll(plan, fw::FromPosixPath(folder));
}

void SavePhoto(vex::FormItemInfoCls& store, int n, const fs::path& file) {
  store.SetPhotoItemID(L"P" + std::to_wstring(n));
  store.SetPhotoItemWidth(std::to_wstring(kPhotoWidth));
  store.SetPhotoItemHeight(std::to_wstring(kPhotoHeight));
  store.SetPhotoItemPath(fw::FromPosixPath(file));
  store.SetPhotoItemName(L"P" + std::to_wstring(n));
  store.SetPhotoItemGuid(L"guid-" + std::to_wstring(n));
  store.SetPhotoItemClass(L"UNCLASSIFIED");
  store.SetPhotoItemCount(2);
  store.SetPhotoMetaItems(1, L"PhotoSecurityClass");
  store.SetPhotoItemLabel(1, L"Class:");
  store.SetPhotoItemText(1, L"UNCLASSIFIED");
  store.SetPhotoItemType(1, L"fiText");
  store.SetPhotoMetaItems(2, L"PhotoNarrative");
  store.SetPhotoItemLabel(2, L"Narrative:");
  store.SetPhotoItemText(2, L"Photo " + std::to_wstring(n) + L" of the scene<br />taken on site");
  store.SetPhotoItemType(2, L"fiText");
  if (!store.SavePhotoItem()) throw std::runtime_error("the photo record was not saved");
}

bool Zip(const fs::path& folder, bool storePictures) {
  std::vector<std::string> args = {"zip", "-q", "-r"};
  if (storePictures) args.insert(args.end(), {"-n", ".jpeg:.jpg"});
  args.insert(args.end(), {"out.zip", "."});
  const bool ok = bench::RunProgram(args, folder) == 0;
  fs::remove(folder / "out.zip");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 7;
  const int photos = argc > 2 ? std::atoi(argv[2]) : 100;
  const fs::path work = bench::MakeScratchFolder("bench-report-fill-");
  const fs::path pictures = work / "pictures";
  const fs::path templates = work / "templates";
  fs::create_directories(pictures);
  fs::create_directories(templates);

  const fs::path base = work / "noise.jpg";
  if (bench::RunProgram({"gm", "convert", "-size",
                         std::to_string(kPhotoWidth) + "x" + std::to_string(kPhotoHeight),
                         "plasma:fractal", "+noise", "Gaussian", "-quality", "85",
                         base.string()}) != 0) {
    std::fprintf(stderr, "gm convert failed\n");
    return 1;
  }
  const std::string jpeg = bench::ReadWholeFile(base);
  std::printf("picture: %zu bytes, %d photos\n", jpeg.size(), photos);

  MakeUnframedTemplates(templates);
  vex::FormItemInfoCls store;
  store.SetDelimiter(L"\u00B6");
  store.SetTemplatePath(fw::FromPosixPath(templates));
  store.SetRegexStringToDisplayItems(L"unclass");
  for (int i = 1; i <= photos; ++i) {
    const fs::path file = pictures / ("p" + std::to_string(i) + ".jpg");
    std::ofstream(file, std::ios::binary) << bench::WithComment(jpeg, i);
    SavePhoto(store, i, file);
  }

  const auto app = vex::Application::Create();
  const fs::path unpacked = work / "unpacked";
  std::vector<double> ours, fill, save, zip, zipStored;
  for (int r = 0; r < repetitions; ++r) {
    const fs::path saved = work / ("report" + std::to_string(r) + ".docx");
    CountingLog log;
    const std::unique_ptr<vex::word::Document> document = vex::word::Document::CreateBlank(*app);
    auto start = Clock::now();
    vex::LoadPhotosToWordDoc(store, log, *document);
    fill.push_back(bench::SecondsSince(start));
    const auto saving = Clock::now();
    document->SaveAs(fw::FromPosixPath(saved));
    save.push_back(bench::SecondsSince(saving));
    ours.push_back(bench::SecondsSince(start));

    if (r == 0) {
      std::printf("saved: %ju bytes, %d log lines\n",
                  static_cast<std::uintmax_t>(fs::file_size(saved)), log.lines);
      fs::create_directories(unpacked);
      if (bench::RunProgram({"unzip", "-q", saved.string(), "-d", unpacked.string()}) != 0) {
        std::fprintf(stderr, "unzip failed\n");
        return 1;
      }
    }
    fs::remove(saved);
    for (bool stored : {false, true}) {
      start = Clock::now();
      if (!Zip(unpacked, stored)) {
        std::fprintf(stderr, "zip failed\n");
        return 1;
      }
      (stored ? zipStored : zip).push_back(bench::SecondsSince(start));
    }
    std::printf(
        "repetition %d: ours %.3f s (fill %.3f s, save %.3f s), zip %.3f s, zip stored %.3f s\n",
        r + 1, ours.back(), fill.back(), save.back(), zip.back(), zipStored.back());
  }
  std::printf("median: ours %.3f s (fill %.3f s, save %.3f s), zip %.3f s, zip stored %.3f s\n",
              bench::Median(ours), bench::Median(fill), bench::Median(save), bench::Median(zip),
              bench::Median(zipStored));
  const auto least = [](const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
  };
  std::printf("minimum: ours %.3f s (fill %.3f s, save %.3f s), zip %.3f s, zip stored %.3f s\n",
              least(ours), least(fill), least(save), least(zip), least(zipStored));
  std::printf("ours / zip: %.3f median, %.3f minimum\n", bench::Median(ours) / bench::Median(zip),
              least(ours) / least(zip));
  std::printf("ours / zip stored: %.3f median, %.3f minimum\n",
              bench::Median(ours) / bench::Median(zipStored), least(ours) / least(zipStored));
  // The floor: saving writes the same stored pictures as the zip and flushes the file before
  // renaming it into place, so it costs about the stored zip plus that flush; what the ratio
  // holds above it is the filling.
  std::printf("save / zip stored: %.3f median (the floor: the stored zip plus the flush)\n",
              bench::Median(save) / bench::Median(zipStored));
  fs::remove_all(work);
  return 0;
}
