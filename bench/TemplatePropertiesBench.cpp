// The template manager's property edit of a template of 1 MB (ShowEditTemplateProperties with
// the dialog answered at once by a hook that sets the group: the file read, the edit check, the
// file saved and the row updated) against xmllint --format of the same file, started as a
// program for every edit. Runs with 15 repetitions and the sides interleaved at random unless
// the command line says otherwise; the ratios compare the medians and the minimums.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "RatioReporter.h"
#include "RunProgram.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "templates/TemplateDatabaseManager.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTemplateBytes = 1 << 20;

struct Catalogue {
  fs::path folder;
  fs::path file;
  std::string id;
  std::unique_ptr<CTemplateDatabaseManager> manager;
  int edits = 0;
  ~Catalogue() {
    if (manager) manager->CloseTemplateDatabase();
    manager.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// A template of about 1 MB: paths of a street plan inside the viewport.
std::string BigTemplate() {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"1\" viewBox=\"0 0 1000 1000\">"
      "<metadata><template sgroup=\"Roads\" sname=\"Big plan\" sdescription=\"A large plan\" "
      "skeywords=\"big;plan\"/></metadata><g><g data-dojo-attach-point=\"viewport\">";
  for (int i = 0; svg.size() < kTemplateBytes; ++i) {
    svg += "<path id=\"p" + std::to_string(i) + "\" d=\"M " + std::to_string(i % 997) + " " +
           std::to_string(i % 991) + " C 30 0 70 80 90 10 L 400 " + std::to_string(i % 463) +
           "\" stroke=\"black\" stroke-width=\"2\" fill=\"none\"/>\n";
  }
  return svg + "</g></g></svg>";
}

Catalogue& TheCatalogue() {
  static Catalogue c;
  if (c.manager) return c;
  c.folder =
      fs::temp_directory_path() / ("template-properties-bench-" + std::to_string(::getpid()));
  fs::create_directories(c.folder / "T");
  c.file = c.folder / "T" / "big.svg";
  std::ofstream(c.file, std::ios::binary) << BigTemplate();
  c.manager = std::make_unique<CTemplateDatabaseManager>(fw::Utf8ToWide((c.folder / "DB").string()),
                                                         L"", L"");
  if (!c.manager->CreateTemplateDatabase()) std::fprintf(stderr, "the catalogue did not open\n");
  if (!c.manager->PutTemplate(c.file.string(), "")) std::fprintf(stderr, "no row\n");
  std::string error;
  c.id = c.manager->Access().FindTemplateId(c.file.string(), error);
  TemplateEditUi ui;
  ui.editProperties = [&c](fw::XmlDocument& document, const TemplatePropertiesFields&,
                           const std::set<std::string>&) {
    document.ResetPos();
    if (!document.FindElem(L"/svg/metadata/template")) return false;
    return document.SetAttrib(L"sgroup", L"Group " + std::to_wstring(++c.edits % 7));
  };
  c.manager->SetEditUi(std::move(ui));
  return c;
}

void BM_ShowEditTemplateProperties(benchmark::State& state) {
  Catalogue& c = TheCatalogue();
  for (auto _ : state) {
    if (!c.manager->ShowEditTemplateProperties(c.id)) {
      state.SkipWithError("the edit was not saved");
      break;
    }
  }
}
BENCHMARK(BM_ShowEditTemplateProperties)->Unit(benchmark::kMillisecond);

void BM_XmllintFormat(benchmark::State& state) {
  const Catalogue& c = TheCatalogue();
  const std::vector<std::string> command = {"xmllint", "--format", c.file.string()};
  for (auto _ : state) {
    if (bench::RunProgram(command) != 0) {
      state.SkipWithError("xmllint failed");
      break;
    }
  }
}
BENCHMARK(BM_XmllintFormat)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  (void)TheCatalogue();
  bench::RatioReporter reporter("BM_ShowEditTemplateProperties", "BM_XmllintFormat",
                                "ShowEditTemplateProperties / xmllint --format time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
