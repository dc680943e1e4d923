// The template manager's listing of one group of 10,000 templates (GetTemplatesInGroup: the
// group's rows read and written as the editor page's JSON text) against the sqlite3 shell's
// -json output of the same statement with the same parameters on the same file, started as a
// program for every listing. Runs with 15 repetitions and the sides interleaved at random unless
// the command line says otherwise; the ratios compare the medians and the minimums.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "RunProgram.h"
#include "foundation/GlobalUtil.h"
#include "fw/core/Text.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateStatements.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTemplates = 10000;
const char* const kGroup = "Roads";

const char* const kWords[] = {"fire",   "truck",  "car",      "house",  "road",   "lane",
                              "bridge", "tunnel", "school",   "office", "ramp",   "highway",
                              "alley",  "barn",   "crossing", "signal", "street", "parking"};
constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

struct Catalogue {
  fs::path folder;
  std::string locale;
  std::unique_ptr<CTemplateDatabaseManager> manager;
  ~Catalogue() {
    if (manager) manager->CloseTemplateDatabase();
    manager.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// 10,000 templates of one group, written through the storage under the locale the manager
// opens the database with.
void Fill(Catalogue& c) {
  c.folder = fs::temp_directory_path() / ("template-listing-bench-" + std::to_string(::getpid()));
  c.locale = fw::WideToUtf8(GlobalUtil::GetSystemLocaleName());
  {
    tdb::CTemplateDatabaseSqlite db;
    db.open((c.folder / "DB").string(), c.locale);
    std::uint32_t seed = 2024;
    auto word = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return std::string(kWords[(seed >> 8) % kWordCount]);
    };
    for (int i = 0; i < kTemplates; ++i) {
      tdb::TemplateRecord record;
      record.groupName = kGroup;
      record.name = word() + " " + word() + " " + std::to_string(i);
      record.description = i % 2 ? "a " + word() + " with a " + word() : "";
      record.keywords = i % 3 ? word() + " " + word() : "";
      record.source = "C:\\Templates\\Roads\\t" + std::to_string(i) + ".svg";
      record.templateSvg = "<svg diagramVersion=\"1\"/>";
      record.timeCreated = 1700000000 + i;
      record.timeModified = 1700000000 + i;
      (void)db.insertTemplate(record);
    }
  }
  c.manager = std::make_unique<CTemplateDatabaseManager>(fw::Utf8ToWide((c.folder / "DB").string()),
                                                         L"", L"");
  if (!c.manager->CreateTemplateDatabase()) std::fprintf(stderr, "the catalogue did not open\n");
}

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  if (!catalogue.manager) Fill(catalogue);
  return catalogue;
}

void BM_GetTemplatesInGroup(benchmark::State& state) {
  CTemplateDatabaseManager& manager = *TheCatalogue().manager;
  std::size_t bytes = 0;
  for (auto _ : state) bytes += manager.GetTemplatesInGroup(kGroup).size();
  if (bytes == 0) state.SkipWithError("empty listing");
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_GetTemplatesInGroup)->Unit(benchmark::kMillisecond);

// The statement the group listing runs, its parameters set in the shell.
std::vector<std::string> ShellCommand(const Catalogue& c) {
  return {"sqlite3",
          "-readonly",
          "-json",
          "-cmd",
          std::string(".parameter set $locale '") + c.locale + "'",
          "-cmd",
          std::string(".parameter set $groupName '") + kGroup + "'",
          "-cmd",
          ".parameter set $rowLimit 10000",
          (c.folder / "DB" / tdb::templateDbFileName).string(),
          tdb::templateStatements.at("getGroupTemplates")};
}

// The rows of the shell's answer, its output written to a file once: the reference must list the
// whole group, as the manager does.
std::size_t ShellRows(std::vector<std::string> command, const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (status != 0) return 0;
  std::ifstream in(output);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t rows = 0;
  for (std::size_t at = text.find("{\"rowid\":"); at != std::string::npos;
       at = text.find("{\"rowid\":", at + 1)) {
    ++rows;
  }
  return rows;
}

void BM_Sqlite3ShellJson(benchmark::State& state) {
  const std::vector<std::string> command = ShellCommand(TheCatalogue());
  if (ShellRows(command, TheCatalogue().folder / "shell.json") != kTemplates) {
    state.SkipWithError("sqlite3 does not list the whole group");
    return;
  }
  for (auto _ : state) {
    if (bench::RunProgram(command) != 0) {
      state.SkipWithError("sqlite3 failed");
      break;
    }
  }
}
BENCHMARK(BM_Sqlite3ShellJson)->Unit(benchmark::kMillisecond);

// The ratio of the medians, and of the fastest repetitions of both sides.

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  (void)TheCatalogue();
  bench::RatioReporter reporter("BM_GetTemplatesInGroup", "BM_Sqlite3ShellJson",
                                "GetTemplatesInGroup / sqlite3 -json time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
