// One check pass of the spell-checking edit control showing 40 lines of a five-page English
// text (about 2,500 words with some misspellings), with a warm known-word cache, against
// painting the same control with spell checking off (its printed picture). The ratio compares
// the medians of the repetitions (run with --benchmark_repetitions=15 or more).
//   bench_spell_edit [hunspell folder] [benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "fw/core/MessageQueue.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowHandles.h"
#include "spelling/SpellMgr.h"
#include "spelling/ui/SpellEditCtrl.h"
#include "spelling/ui/SpellUi.h"

namespace fs = std::filesystem;

namespace {

// One page's worth of a plain report, misspellings included; five pages are the text.
constexpr wchar_t kPage[] =
    L"The officer arrived at the intersection shortly after the call and found two vehicles "
    L"stopped in the northbound lanes. The driver of the first vehicle said that the traffic "
    L"light had turned green when she entered the intersection, and that the second vehicle "
    L"came from the left without slowing down. Witnesses on the corner agreed with her "
    L"statement, although one of them was not sure about the colour of the light.\n"
    L"The road surface was dry and the weather was clear. Skid marks of about twelve metres "
    L"were measured behind the second vehicle, which suggests that its driver braked hard "
    L"just before the impact. Both drivers were wearing seat belts and neither was injured, "
    L"but the passanger of the second vehicle complained of pain in his neck and was taken "
    L"to the hospital for an examination.\n"
    L"Photographs were taken of both vehicles, of the marks on the road and of the position "
    L"of the debris. The scene was measured from two reference points on the curb, and a "
    L"diagram was drawn to scale. The vehicles were towed from the scene at the request of "
    L"their owners, and the intersection was opened again to traffic about one hour later.\n"
    L"In the following days the officer spoke with the driver of the second vehicle again. "
    L"He said that he had been tired after a long shift and that he did not remember the "
    L"colour of the light. The camera at the nearby store recorded the collision, and the "
    L"recording shows the light for the second vehicle turning red several seconds before it "
    L"entered the intersection. Based on the statements, the measurements and the recordng, "
    L"the report concludes that the second driver failed to stop at a red light.\n"
    L"The report was reviewed by the supervisor, who asked for two corrections to the "
    L"diagram and for a second set of measurements of the skid marks. The corrections were "
    L"made and the final report was filed with the court together with the photographs, the "
    L"diagram and the statements of the drivers and the witneses.\n";

// In pixels. The width decides where the text wraps, and so how many words the 40 lines show;
// changing it changes the work on both sides of the ratio.
constexpr int kWidth = 620;
constexpr int kLines = 40;

// The benchmark functions receive only a State, so they reach the control through this pointer. It
// refers to a local of main and is set only while that control lives; both functions dereference
// it unchecked.
CSpellEditCtrl* g_edit = nullptr;

// Each benchmark sets the spelling mode it needs before its timed loop, because both share one
// control and the other may have run last. The marks counter is read after the loop, from the last
// pass.
void BM_SpellCheckPass(benchmark::State& state) {
  g_edit->SetSpellCheckEnabled(1);
  for (auto _ : state) g_edit->RunCheckPass();
  state.counters["marks"] = static_cast<double>(g_edit->Errors().size());
}
BENCHMARK(BM_SpellCheckPass)->Unit(benchmark::kMicrosecond);

void BM_PaintWithoutSpelling(benchmark::State& state) {
  g_edit->SetSpellCheckEnabled(0);
  const fw::Rect client = g_edit->EditClientRect();
  // The picture and its device context are made once, outside the timed loop, so only painting and
  // flushing are measured.
  fw::ImageBuffer picture(client.Width(), client.Height(), 0);
  auto dc = fw::DeviceContext::ForImage(picture);
  for (auto _ : state) {
    g_edit->PrintClient(*dc);
    dc->Flush();
  }
}
BENCHMARK(BM_PaintWithoutSpelling)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // A first argument starting with '-' is a benchmark option, not the folder: with only
  // --benchmark_repetitions=15 the default folder is used.
  const fs::path source = argc > 1 && argv[1][0] != '-' ? argv[1] : "/usr/share/hunspell";
  if (!fs::is_regular_file(source / "en_US.dic") || !fs::is_regular_file(source / "en_US.aff")) {
    std::fprintf(stderr, "bench_spell_edit: no en_US.dic/.aff in %s\n", source.c_str());
    return 1;
  }
  // The process id in the name keeps the folders of two simultaneous runs apart.
  const fs::path work =
      fs::temp_directory_path() / ("bench-spell-edit-" + std::to_string(getpid()));
  fs::create_directories(work / "prog" / "dic");
  for (const char* ext : {".aff", ".dic"}) {
    fs::copy_file(source / (std::string("en_US") + ext),
                  work / "prog" / "dic" / (std::string("en_US") + ext));
  }
  // Has to come before the application object is built, since Qt picks its platform plugin then.
  if (std::getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A count of 1 shows the application only the program name; the real argc stays untouched for
  // benchmark::Initialize below.
  int qtArgc = 1;
  fw::ui::Application app(qtArgc, argv, true);
  fw::MessageQueue::SetDiscarder([](fw::WindowHandle handle, unsigned message) {
    fw::ui::Application::Instance()->DiscardPosted(fw::ui::WindowHandles::WindowOf(handle),
                                                   message);
  });
  {
    // Declared first in this block, so it is destroyed last, after the control and its parent, and
    // before the work folder is removed.
    CSpellMgr mgr;
    mgr.InitEngine(fw::Utf8ToWide((work / "prog").string()),
                   fw::Utf8ToWide((work / "shared").string()),
                   fw::Utf8ToWide((work / "user").string()), L"en-US");
    if (!mgr.IsReady()) {
      std::fprintf(stderr, "bench_spell_edit: the manager did not load en_US\n");
      return 1;
    }
    // Hands out a pointer to the local manager, so it is withdrawn again before this block ends.
    spellui::Install({&mgr, {}, 0});
    std::wstring text;
    // The page ends in a line break, so each copy starts a new paragraph: five pages of five
    // paragraphs give 25.
    for (int page = 0; page < 5; ++page) text += kPage;

    fw::ui::Window parent;
    parent.Move(0, 0, kWidth + 40, 900);
    parent.Show();
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels, unlike one in points, does not vary with the screen's resolution.
    font.setPixelSize(14);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    // The height follows the font: a line spacing of 17 gives 40 * 17 + 12 = 692 pixels. The
    // 900-pixel parent holds the control up to a spacing of 22 (892).
    CSpellEditCtrl edit(&parent, fw::ui::EditControl::kMultiline,
                        fw::Rect{0, 0, kWidth, kLines * lineHeight + 12}, 1);
    // Must be the font measured above, or the height would no longer match 40 lines.
    edit.Widget()->setFont(font);
    edit.SetEditText(text);
    edit.Show();
    // Handling one event can post others, so several rounds let the effects of showing the windows
    // settle before anything is measured.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    edit.RunCheckPass();  // the known-word cache is warm from here on
    std::fprintf(stderr, "words shown in %d lines; %zu marked\n", kLines, edit.Errors().size());
    g_edit = &edit;

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter("BM_SpellCheckPass", "BM_PaintWithoutSpelling",
                                  "check pass of 40 lines / painting the control ratio");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_edit = nullptr;
    // Replaces the installed manager pointer with an empty one while the manager still exists.
    spellui::Install({});
  }
  fs::remove_all(work);
  return 0;
}
