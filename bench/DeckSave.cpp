// Saving a 300-slide deck, each slide holding a distinct ~1 MB JPEG, with Presentation::SaveAs
// against Info-ZIP packing the same parts, alternating in one run.
//   bench_deck_save [repetitions] [slides] [side]
// The JPEG (side x side pixels, 640 unless given) is made once with GraphicsMagick (`gm convert`
// of noise); the copies differ in a
// comment segment after the start marker. The deck is opened from a blank one-slide package,
// the slide duplicated and a picture added to each. Each repetition runs:
// - ours: SaveAs into a fresh file (the archive beside it, flushed, renamed into place);
// - zip: `zip -q -r -n .jpg:.jpeg out.zip .` in the folder the saved deck was unpacked into
//   (pictures stored, as the deck stores them; the media parts are named .jpeg);
// - zip and flush: the same, then fdatasync of out.zip, timed together.
// Prints the medians in seconds, the ratios of ours to both, and the peak resident size of the
// whole run (the deck built and saved; the pictures' bytes stay in their files until a save).
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RunProgram.h"
#include "fw/core/PosixPath.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/BlankPackage.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 7;
  const int slides = argc > 2 ? std::atoi(argv[2]) : 300;
  const std::string side = argc > 3 ? argv[3] : "640";
  const fs::path work = bench::MakeScratchFolder("bench-deck-save-");
  const fs::path pictures = work / "pictures";
  fs::create_directories(pictures);

  const fs::path base = work / "noise.jpg";
  if (bench::RunProgram({"gm", "convert", "-size", side + "x" + side, "xc:gray", "+noise", "Random",
                         "-quality", "97", base.string()}) != 0) {
    std::fprintf(stderr, "gm convert failed\n");
    return 1;
  }
  const std::string jpeg = bench::ReadWholeFile(base);
  std::printf("picture: %zu bytes, %d slides\n", jpeg.size(), slides);

  const fs::path minimal = work / "minimal.pptx";
  vex::ooxml::WriteBlankPackage(fw::FromPosixPath(minimal), 1);
  auto app = vex::Application::Create();
  vex::Presentation& deck =
      app->GetPresentations().Open(fw::FromPosixPath(minimal), false, true, false);
  vex::Slides& list = deck.GetSlides();
  for (int i = 1; i < slides; ++i) list.Item(1).Duplicate();
  for (int i = 1; i <= slides; ++i) {
    const fs::path file = pictures / ("p" + std::to_string(i) + ".jpg");
    std::ofstream(file, std::ios::binary) << bench::WithComment(jpeg, i);
    list.Item(i).Shapes().AddPicture(fw::FromPosixPath(file), false, true, 0, 0, 720, 540);
  }

  const fs::path unpacked = work / "unpacked";
  std::vector<double> ours, zip, zipFlush;
  for (int r = 0; r < repetitions; ++r) {
    const fs::path saved = work / ("deck" + std::to_string(r) + ".pptx");
    auto start = Clock::now();
    deck.SaveAs(fw::FromPosixPath(saved));
    ours.push_back(bench::SecondsSince(start));

    if (r == 0) {
      fs::create_directories(unpacked);
      if (bench::RunProgram({"unzip", "-q", saved.string(), "-d", unpacked.string()}) != 0) {
        std::fprintf(stderr, "unzip failed\n");
        return 1;
      }
    }
    fs::remove(saved);
    for (bool flush : {false, true}) {
      const fs::path out = unpacked / "out.zip";
      fs::remove(out);
      start = Clock::now();
      if (bench::RunProgram({"zip", "-q", "-r", "-n", ".jpg:.jpeg", "out.zip", "."}, unpacked) !=
          0) {
        std::fprintf(stderr, "zip failed\n");
        return 1;
      }
      if (flush) {
        const int fd = open(out.c_str(), O_RDONLY);
        if (fd >= 0) {
          fdatasync(fd);
          close(fd);
        }
      }
      (flush ? zipFlush : zip).push_back(bench::SecondsSince(start));
      fs::remove(out);
    }
    std::printf("repetition %d: ours %.3f s, zip %.3f s, zip and flush %.3f s\n", r + 1,
                ours.back(), zip.back(), zipFlush.back());
  }
  std::printf("median: ours %.3f s, zip %.3f s, zip and flush %.3f s\n", bench::Median(ours),
              bench::Median(zip), bench::Median(zipFlush));
  std::printf("ours / zip: %.3f\nours / zip and flush: %.3f\n",
              bench::Median(ours) / bench::Median(zip),
              bench::Median(ours) / bench::Median(zipFlush));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak RSS: %.1f MiB (pictures %.1f MiB in all)\n", usage.ru_maxrss / 1024.0,
              static_cast<double>(jpeg.size()) * slides / (1 << 20));
  app.reset();
  fs::remove_all(work);
  return 0;
}
