// The template manager's full load of one template folder of 2,000 SVG templates of 20 KB each
// (every file checked, read as a diagram, its metadata and text stored in a new database)
// against the sqlite3 shell storing the same files with readfile() into a table of a new
// database, started as a program for every load. The storage's own writes of the same rows (the
// lookup by source, the insert with its full-text entries and savepoint, the batches of 100) with
// no file read are the floor the load cannot go under, reported as a ratio to the shell as well.
// Runs with 15 repetitions and the sides interleaved at random unless the command line says
// otherwise; the ratios compare the medians and the minimums.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "RunProgram.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFiles.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateRecord.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTemplates = 2000;
constexpr std::size_t kTemplateBytes = 20 * 1024;

const char* const kWords[] = {"fire", "truck", "car",    "house",  "road",     "lane",
                              "ramp", "alley", "bridge", "school", "crossing", "signal"};
constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// A diagram of the editor with its template element, padded with path data to the size.
std::string TemplateText(int index, std::uint32_t& seed) {
  auto word = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return std::string(kWords[(seed >> 8) % kWordCount]);
  };
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"1\" width=\"800\" "
      "height=\"600\"><metadata><template sgroup=\"Roads\" sname=\"" +
      word() + " " + word() + " " + std::to_string(index) + "\" sdescription=\"a " + word() +
      " with a " + word() + "\" skeywords=\"" + word() + " " + word() +
      "\"/></metadata><g><g data-dojo-attach-point=\"viewport\">";
  int x = 0;
  while (svg.size() + 100 < kTemplateBytes) {
    std::string path = "<path d=\"M " + std::to_string(x % 800) + " 10";
    for (int i = 0; i < 12; ++i) {
      path += " L " + std::to_string((x * 7 + i * 13) % 800) + " " +
              std::to_string((x * 3 + i * 29) % 600);
    }
    svg += path + "\" stroke=\"black\" fill=\"none\"/>";
    ++x;
  }
  return svg + "</g></g></svg>";
}

struct Folder {
  fs::path root;
  std::unique_ptr<CKVSettings> settings;
  std::unique_ptr<CTemplateDatabaseManager> manager;
  ~Folder() {
    if (manager) manager->CloseTemplateDatabase();
    manager.reset();
    settings.reset();
    fw::Profile::SetPath(L"");
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  [[nodiscard]] fs::path Templates() const { return root / "Templates" / "Roads"; }
};

void Fill(Folder& f) {
  f.root = fs::temp_directory_path() / ("template-folders-bench-" + std::to_string(::getpid()));
  fs::create_directories(f.Templates());
  std::uint32_t seed = 2024;
  for (int i = 0; i < kTemplates; ++i) {
    std::ofstream(f.Templates() / ("t" + std::to_string(i) + ".svg"), std::ios::binary)
        << TemplateText(i, seed);
  }
  const fs::path profile = f.root / "app.ini";
  std::ofstream(profile) << "[PrivTemplates]\nFolder1=" << f.Templates().string()
                         << "\nFolder1Name=Roads\n";
  fw::Profile::SetPath(fw::Utf8ToWide(profile.string()));
  f.settings = std::make_unique<CKVSettings>();
  f.manager = std::make_unique<CTemplateDatabaseManager>(fw::Utf8ToWide((f.root / "DB").string()),
                                                         L"", L"");
  if (!f.manager->CreateTemplateDatabase()) std::fprintf(stderr, "the catalogue did not open\n");
}

// Made at the first use, let go in main before the program's own statics go.
std::unique_ptr<Folder>& FolderHolder() {
  static std::unique_ptr<Folder> folder;
  return folder;
}

Folder& TheFolder() {
  std::unique_ptr<Folder>& folder = FolderHolder();
  if (!folder) {
    folder = std::make_unique<Folder>();
    Fill(*folder);
  }
  return *folder;
}

void BM_FullLoad(benchmark::State& state) {
  CTemplateDatabaseManager& manager = *TheFolder().manager;
  for (auto _ : state) {
    state.PauseTiming();
    manager.RefreshTemplateDatabase(false);
    state.ResumeTiming();
    manager.ProcessTemplateFolders();
  }
  const std::string listing = manager.GetTemplatesInGroup("Roads");
  std::size_t rows = 0;
  for (std::size_t at = listing.find("\"templateId\""); at != std::string::npos;
       at = listing.find("\"templateId\"", at + 1)) {
    ++rows;
  }
  if (rows != kTemplates) state.SkipWithError("the load did not store every template");
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows a full load writes, stored into a new database with the load's batches, without the
// files: the texts are the stored ones, read back from the load's database once.
void BM_StorageFloor(benchmark::State& state) {
  Folder& folder = TheFolder();
  static const std::vector<tdb::TemplateRecord> rows = [&folder] {
    CTemplateDatabaseManager& manager = *folder.manager;
    manager.RefreshTemplateDatabase(false);
    manager.ProcessTemplateFolders();
    tdb::CTemplateDatabaseSqlite source;
    source.open((folder.root / "DB").string(), "");
    std::vector<tdb::TemplateRecord> all;
    for (int i = 0; i < kTemplates; ++i) {
      tdb::TemplateRecord record;
      record.id = i + 1;
      record = source.getTemplate(record);
      record.templateSvg = source.getTemplateSvg(record);
      all.push_back(record);
    }
    return all;
  }();
  const std::string directory = (folder.root / "floor").string();
  for (auto _ : state) {
    // As the load's, the new database's making and its closing are left out.
    state.PauseTiming();
    tdb::CTemplateDatabaseSqlite::removeDatabaseDirectory(directory);
    auto db = std::make_unique<tdb::CTemplateDatabaseSqlite>();
    db->open(directory, "");
    std::vector<tdb::TemplateRecord> records = rows;
    state.ResumeTiming();
    db->beginBatch();
    for (std::size_t i = 0; i < records.size(); ++i) {
      (void)db->getTemplateBySource(records[i].source);
      (void)db->insertTemplate(records[i]);
      if ((i + 1) % 100 == 0) {
        db->commitBatch();
        db->beginBatch();
      }
    }
    db->commitBatch();
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StorageFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same files into one table of a new database by the shell's readfile().
void BM_Sqlite3ShellReadfile(benchmark::State& state) {
  const Folder& folder = TheFolder();
  const fs::path database = folder.root / "shell.db";
  const std::string statement =
      "CREATE TABLE template(name TEXT, svg BLOB); INSERT INTO template SELECT name, "
      "readfile(name) FROM fsdir('" +
      folder.Templates().string() + "') WHERE name LIKE '%.svg';";
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove(database, ec);
    state.ResumeTiming();
    if (bench::RunProgram({"sqlite3", database.string(), statement}) != 0) {
      state.SkipWithError("sqlite3 failed");
      break;
    }
  }
}
BENCHMARK(BM_Sqlite3ShellReadfile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  (void)TheFolder();
  bench::RatioReporter reporter("BM_FullLoad", "BM_Sqlite3ShellReadfile",
                                "full load / sqlite3 readfile time ratio");
  reporter.Add("BM_StorageFloor", "BM_Sqlite3ShellReadfile",
               "storage floor (rows only, no files) / sqlite3 readfile time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  FolderHolder().reset();
  return 0;
}
