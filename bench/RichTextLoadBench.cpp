// Loading a 200-page narrative into the rich-text edit control (our RTF reader and the mapping of
// its document onto Qt's text document) against reading the same text, with the same runs, into
// a QTextDocument as HTML. The ratio compares the medians of the repetitions (run with
// --benchmark_repetitions=15 or more). Runs on Qt's offscreen platform without a display.
#include <benchmark/benchmark.h>

#include <QString>
#include <QTextDocument>

#include <string>

#include "FormsProgram.h"
#include "RatioReporter.h"
#include "formviews/FormRichEditCtrl.h"

namespace {

// About 200 pages: 40 paragraphs a page, each a plain, a bold and an italic run.
constexpr int kParagraphs = 200 * 40;

std::wstring Rtf() {
  std::wstring rtf =
      L"{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}{\\f1 Liberation Sans;}}\\f0\\fs24 ";
  for (int i = 0; i < kParagraphs; ++i) {
    rtf += L"The driver of vehicle " + std::to_wstring(i) +
           L" said {\\b\\f1 stop} and then {\\i turned} "
           L"left at the junction caf\\'e9 \\u945?.\\par ";
  }
  return rtf + L"}";
}

QString Html() {
  QString html =
      QStringLiteral("<html><body style=\"font-family:'Liberation Serif'; font-size:12pt\">");
  for (int i = 0; i < kParagraphs; ++i) {
    html += QStringLiteral(
                "<p>The driver of vehicle %1 said <b style=\"font-family:'Liberation Sans'\">"
                "stop</b> and then <i>turned</i> left at the junction caf&eacute; "
                "&alpha;.</p>")
                .arg(i);
  }
  return html + QStringLiteral("</body></html>");
}

void BM_RichEditLoad(benchmark::State& state) {
  const std::wstring rtf = Rtf();
  CFormRichEditCtrl ctrl(nullptr, fw::Rect{0, 0, 800, 600}, 1);
  for (auto _ : state) {
    ctrl.SetText(rtf);
    benchmark::DoNotOptimize(ctrl.Document()->characterCount());
  }
}
BENCHMARK(BM_RichEditLoad)->Unit(benchmark::kMillisecond);

void BM_QtHtmlLoad(benchmark::State& state) {
  const QString html = Html();
  QTextDocument document;
  for (auto _ : state) {
    document.setHtml(html);
    benchmark::DoNotOptimize(document.characterCount());
  }
}
BENCHMARK(BM_QtHtmlLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::FormsProgram forms(argc, argv);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_RichEditLoad", "BM_QtHtmlLoad",
                                "200-page RTF into the rich-text control / same text as HTML into "
                                "a QTextDocument ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
