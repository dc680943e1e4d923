// The template text search on a catalogue of 10,000 templates: findAllTemplates of ten typical
// texts (an English locale, so over the stemming index) against the same union statement
// prepared once and stepped through SQLite's C interface, with the same parameters and the same
// columns read; and that statement with the full-text table forced to the outer loop of its
// join, for the share of the time the join order costs. Runs with 15 repetitions and the sides
// interleaved at random unless the command line says otherwise; the ratio compares their medians.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "templates/TemplateDatabaseSqlite.h"
#include "templates/TemplateStatements.h"
#include "templates/TemplateText.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTemplates = 10000;
// Both sides get this cap, the class as an argument and the reference as $rowLimit, so each search
// returns at most 100 rows on either side.
constexpr int kRowLimit = 100;
// The database is opened with this locale and the reference binds it as $locale. UnionSql names
// the _en statement outright, so a change of locale here has to be matched there.
const char* const kLocale = "en-US";
const std::vector<std::string> kTexts = {
    "fire truck",  "intersection",   "car",        "house",   "trucks",
    "parking lot", "T intersection", "roundabout", "hydrant", "two lane road"};

const char* const kWords[] = {
    "fire",    "truck",   "car",     "house",   "road",      "lane",   "intersection",
    "parking", "lot",     "hydrant", "ladder",  "engine",    "street", "roundabout",
    "bridge",  "tunnel",  "school",  "office",  "warehouse", "garage", "crossing",
    "signal",  "two",     "four",    "way",     "stop",      "yield",  "curve",
    "ramp",    "highway", "alley",   "kitchen", "bedroom",   "stair",  "hall",
    "shed",    "barn",    "field",   "river",   "pond"};
constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

// Owns the database and its scratch folder. The destructor closes the database before it removes
// the files, and the error_code form of remove_all keeps a failed removal from throwing out of a
// destructor.
struct Catalogue {
  fs::path folder;
  std::unique_ptr<tdb::CTemplateDatabaseSqlite> db;
  ~Catalogue() {
    db.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void Fill(Catalogue& c) {
  c.folder = fs::temp_directory_path() / ("template-search-bench-" + std::to_string(::getpid()));
  c.db = std::make_unique<tdb::CTemplateDatabaseSqlite>();
  c.db->open((c.folder / "DB").string(), kLocale);
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps at 2^32, and the shift drops the low bits, which repeat with short
    // periods under such a modulus. From seed 12345 the first state is 87628868, the value
    // returned is 342300, and 342300 % 25 puts the first template in "Group 0".
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  auto word = [&] { return std::string(kWords[next() % kWordCount]); };
  for (int i = 0; i < kTemplates; ++i) {
    tdb::TemplateRecord record;
    record.groupName = "Group " + std::to_string(next() % 25);
    // The trailing number keeps every name distinct although the words repeat. Names have three
    // words except where i is divisible by 3: i = 0 gives two words and "0", i = 1 three words and
    // "1".
    record.name = word() + " " + word() + (i % 3 ? " " + word() : "") + " " + std::to_string(i);
    record.description = "a " + word() + " with " + word() + " and " + word();
    record.keywords = i % 2 ? word() + " " + word() : "";
    record.source = "C:\\Templates\\" + record.groupName + "\\t" + std::to_string(i) + ".svg";
    record.templateSvg = "<svg diagramVersion=\"1\"/>";
    record.timeCreated = 1700000000 + i;
    record.timeModified = 1700000000 + i;
    (void)c.db->insertTemplate(record);
  }
}

Catalogue& TheCatalogue() {
  // Built on the first call and destroyed after main returns. The test on db makes the filling
  // happen once; main calls this before the benchmarks run, so no timed loop pays for the inserts.
  static Catalogue catalogue;
  if (!catalogue.db) Fill(catalogue);
  return catalogue;
}

void BM_FindAllTemplates(benchmark::State& state) {
  auto& db = *TheCatalogue().db;
  std::size_t rows = 0;
  for (auto _ : state) {
    // One iteration is all ten searches, so the reported time is for the whole set of texts and
    // not for one search.
    for (const std::string& text : kTexts) rows += db.findAllTemplates(text, kRowLimit).size();
  }
  benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_FindAllTemplates)->Unit(benchmark::kMillisecond);

// The reference's copy of one row: the columns the class reads, by index.
struct Row {
  std::int64_t id;
  std::string groupName, name, description, keywords, source, locationDescription;
  double latitude, longitude;
  std::int64_t timeModified, timeCreated;
  bool hasLocation;
};

std::string ColumnText(sqlite3_stmt* st, int column) {
  // The text is fetched before its length: sqlite3_column_bytes then counts the bytes of that same
  // UTF-8 form. A null column becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column)))
              : std::string();
}

void BindText(sqlite3_stmt* st, const char* name, const std::string& value) {
  // The name includes its leading $, as SQLite stores it. SQLITE_TRANSIENT makes SQLite copy the
  // bytes during the call, which is needed because a caller may pass a temporary string, as
  // happens with kLocale.
  sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name), value.data(),
                    static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

// The union statement as the class prepares it, or with a plain join, whose order SQLite's
// planner picks (without statistics it runs the full-text query once per template of the locale).
std::string UnionSql(bool plainJoin) {
  std::string sql = tdb::templateStatements.at("searchAllTemplates_en");
  if (plainJoin) {
    const std::string join = "templateFTS_en CROSS JOIN template";
    // SQLite never reorders a CROSS JOIN, so taking the word out is what frees the planner. The
    // searched text must occur in the statement exactly as written: otherwise find returns npos
    // and replace throws std::out_of_range.
    sql.replace(sql.find(join), join.size(), "template JOIN templateFTS_en");
  }
  return sql;
}

void RunSqliteUnion(benchmark::State& state, bool plainJoin) {
  const fs::path file = TheCatalogue().folder / "DB" / tdb::templateDbFileName;
  sqlite3* db = nullptr;
  // A second connection to the file the class holds open; read-only is enough, as the reference
  // only selects.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the catalogue");
    return;
  }
  const std::string sql = UnionSql(plainJoin);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) !=
      SQLITE_OK) {
    // The message belongs to the connection, so it is passed on before the close.
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  struct Params {
    std::string query, startsWith, contains;
  };
  // The match query and the two LIKE patterns are built once per text ahead of the loop, so the
  // reference's time covers binding, stepping and copying rows but not the preparation of the
  // texts.
  std::vector<Params> params;
  for (const std::string& text : kTexts) {
    params.push_back(
        {tdb::buildMatchQuery(text), tdb::likeStartsWith(text), tdb::likeContains(text)});
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    for (const Params& p : params) {
      // A statement that has been stepped refuses new bindings until it is reset. Clearing then
      // sets every parameter to null, so no value of the previous text can carry over.
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
      BindText(st, "$query", p.query);
      BindText(st, "$startsWith", p.startsWith);
      BindText(st, "$contains", p.contains);
      BindText(st, "$likeEscapeChar", tdb::likeEscapeChar);
      BindText(st, "$locale", kLocale);
      sqlite3_bind_int(st, sqlite3_bind_parameter_index(st, "$rowLimit"), kRowLimit);
      // A new vector for each text, so the reference also pays for collecting its rows and does
      // not reuse earlier storage.
      std::vector<Row> found;
      while (sqlite3_step(st) == SQLITE_ROW) {
        Row row;
        row.id = sqlite3_column_int64(st, 0);
        row.groupName = ColumnText(st, 2);
        row.name = ColumnText(st, 3);
        row.description = ColumnText(st, 4);
        row.keywords = ColumnText(st, 5);
        row.source = ColumnText(st, 6);
        // Column 8 decides for the whole location: when it is null, columns 7 to 9 are not read.
        row.hasLocation = sqlite3_column_type(st, 8) != SQLITE_NULL;
        if (row.hasLocation) {
          row.locationDescription = ColumnText(st, 7);
          row.latitude = sqlite3_column_double(st, 8);
          row.longitude = sqlite3_column_double(st, 9);
        }
        row.timeModified = sqlite3_column_int64(st, 10);
        row.timeCreated = sqlite3_column_int64(st, 11);
        found.push_back(std::move(row));
      }
      rows += found.size();
    }
  }
  benchmark::DoNotOptimize(rows);
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one.
  sqlite3_finalize(st);
  sqlite3_close(db);
}
void BM_SqliteUnion(benchmark::State& state) { RunSqliteUnion(state, false); }
BENCHMARK(BM_SqliteUnion)->Unit(benchmark::kMillisecond);

void BM_SqliteUnionPlainJoin(benchmark::State& state) { RunSqliteUnion(state, true); }
BENCHMARK(BM_SqliteUnionPlainJoin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  (void)TheCatalogue();
  bench::RatioReporter reporter("BM_FindAllTemplates", "BM_SqliteUnion",
                                "findAllTemplates / SQLite C interface time ratio");
  // Both ratios share BM_SqliteUnion as the divisor, so a second ratio above 1 means the planner's
  // own order is the slower one.
  reporter.Add("BM_SqliteUnionPlainJoin", "BM_SqliteUnion",
               "planner's join order / full-text table first, both through the C interface");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
