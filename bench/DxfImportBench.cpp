// Importing a DXF file of 500,000 LINE entities (CDxfImporter::Import into a drawing in
// metres) against ezdxf's readfile of the same file, in one run.
//   bench_dxf_import [repetitions] [lines]
// The file is written once into the temporary folder. Python (/usr/bin/python3 with ezdxf) runs
// as one child process that times each readfile itself, so its interpreter and module start are
// not counted; the two sides alternate, a repetition at a time. Both check the entity count.
// Prints the medians in seconds and the ratio of ours to ezdxf's.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/dxf/DxfImporter.h"
#include "fw/core/Text.h"
#include "model/scale/Scale.h"
#include "shapes/symbols/RSymb.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kScript =
    "import sys, time, ezdxf\n"
    "while sys.stdin.readline():\n"
    "    start = time.perf_counter()\n"
    "    doc = ezdxf.readfile(sys.argv[1])\n"
    "    elapsed = time.perf_counter() - start\n"
    "    print(elapsed, len(doc.modelspace()), flush=True)\n";

void WriteLines(const fs::path& path, int lines) {
  std::ofstream out(path, std::ios::binary);
  out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
      << "  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < lines; ++i) {
    const double x = (i % 1000) * 1.5;
    const double y = (i / 1000) * 2.25;
    out << "  0\nLINE\n  8\n0\n 10\n"
        << x << "\n 20\n"
        << y << "\n 30\n0.0\n 11\n"
        << x + 1.25 << "\n 21\n"
        << y + 0.75 << "\n 31\n0.0\n";
  }
  out << "  0\nENDSEC\n  0\nEOF\n";
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int lines = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500000;
  const fs::path file = fs::temp_directory_path() / ("dxf-import-" + std::to_string(getpid()));
  const fs::path script = file.string() + ".py";
  WriteLines(file.string() + ".dxf", lines);
  std::ofstream(script) << kScript;
  const std::string command = "/usr/bin/python3 " + script.string() + " " + file.string() + ".dxf";
  // Python reads one line per repetition on its standard input and answers on a pipe.
  int toPython[2];
  // Close-on-exec: only the child's standard input stays open in it, so it sees the end.
  if (pipe2(toPython, O_CLOEXEC) != 0) return 1;
  FILE* fromPython = nullptr;
  {
    const int saved = dup(STDIN_FILENO);
    dup2(toPython[0], STDIN_FILENO);
    fromPython = popen(command.c_str(), "r");
    dup2(saved, STDIN_FILENO);
    close(saved);
    close(toPython[0]);
  }
  if (fromPython == nullptr) return 1;

  const kScale scale(kScale::kPaperInch, kScale::kRealMetre, 100.0, 1000);
  CDxfImporter::Options options;
  options.maxShapes = static_cast<std::size_t>(lines) + 1;
  const std::wstring path = fw::Utf8ToWide(file.string() + ".dxf");
  std::vector<double> ours, reference;
  bool ok = true;
  for (int i = 0; i < repetitions && ok; ++i) {
    const auto start = Clock::now();
    CDxfImporter importer(options);
    std::wstring error;
    std::unique_ptr<kRSymb> symbol = importer.Import(path, scale, 1, error);
    const std::size_t count = symbol ? symbol->Members().GetCount() : 0;
    symbol.reset();
    ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (count != static_cast<std::size_t>(lines)) {
      std::fprintf(stderr, "our import gave %zu shapes: %s\n", count,
                   fw::WideToUtf8(error).c_str());
      ok = false;
      break;
    }
    if (write(toPython[1], "go\n", 3) != 3) ok = false;
    double seconds = 0;
    long entities = 0;
    if (!ok || std::fscanf(fromPython, "%lf %ld", &seconds, &entities) != 2 || entities != lines) {
      std::fprintf(stderr, "ezdxf did not read the file\n");
      ok = false;
      break;
    }
    reference.push_back(seconds);
  }
  close(toPython[1]);
  pclose(fromPython);
  fs::remove(file.string() + ".dxf");
  fs::remove(script);
  if (!ok) return 1;
  const double oursS = Median(ours), ezdxfS = Median(reference);
  std::printf("DXF of %d LINE entities, %d repetitions\n", lines, repetitions);
  std::printf("CDxfImporter::Import: %.3f s (median)\n", oursS);
  std::printf("ezdxf.readfile: %.3f s (median)\n", ezdxfS);
  std::printf("ours / ezdxf: %.2f\n", oursS / ezdxfS);
  return 0;
}
