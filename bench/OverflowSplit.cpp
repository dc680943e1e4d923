// Splitting a 2,000-line text in a 20-line box over copies of its slide (FixOverFlow on a deck
// in memory) against one Pango layout of the whole text at the box's line width, same face and
// size, alternating in one run. Two texts: 2,000 short paragraphs, and one long paragraph that
// wraps into about 2,000 lines.
//   bench_overflow_split [repetitions] [lines]
// Prints the medians in seconds, the pieces made and the ratio of ours to Pango's for each.
#include <pango/pangocairo.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/draw/FontFaces.h"
#include "vexslide/builder/Overflow.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/BlankPackage.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/Slides.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/RunLog.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const wchar_t* kFace = L"Arial";
constexpr float kSize = 18;
constexpr float kBoxWidth = 648;
constexpr int kBoxLines = 20;

struct QuietLog : vex::RunLog {
  void LogProcessError(std::wstring_view text) override {
    std::fprintf(stderr, "log: %s\n", fw::WideToUtf8(text).c_str());
  }
  const std::wstring& CurrentTemplate() const override { return name; }
  void SetCurrentTemplate(std::wstring_view value) override { name = value; }
  std::wstring name = L"bench.pptx";
};

struct NoCaption : vex::ProgressCaption {
  void SetCaption(std::wstring_view) override {}
};

// The texts carry the repetition's number, so that no repetition finds the layouts of an
// earlier one kept.
std::wstring ShortParagraphs(int count, int run) {
  std::wstring text;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) text += L'\r';
    text += L"Paragraph " + std::to_wstring(i) + L" of form text " + std::to_wstring(run);
  }
  return text;
}

std::wstring LongParagraph(int words, int run) {
  static const wchar_t* const kWords[] = {L"survey", L"of",     L"the",   L"scene", L"shows",
                                          L"a",      L"broken", L"fence", L"near",  L"road"};
  std::wstring text;
  for (int i = 0; i < words; ++i) {
    if (i > 0) text += L' ';
    text += i % 10 == 9 ? std::to_wstring(run) : kWords[i % std::size(kWords)];
  }
  return text;
}

// One deck holding the text in a box of kBoxLines lines.
class Deck {
 public:
  Deck(vex::Application& app, const fs::path& minimal, const std::wstring& text)
      : deck_(app.GetPresentations().Open(fw::FromPosixPath(minimal), false, true, false)) {
    vex::Slide& slide = deck_.GetSlides().Item(1);
    box_ = &slide.Shapes().AddTextbox(1, 36, 36, kBoxWidth, 400);
    vex::Shape& marker = slide.Shapes().AddTextbox(1, 600, 500, 80, 20);
    marker.SetName(L"ContTo");
    marker.TextFrame().TextRange().SetText(L"continued");
    vex::TextRange range = box_->TextFrame().TextRange();
    range.SetText(ShortParagraphs(kBoxLines, 0));
    range.Font().SetName(kFace);
    range.Font().SetSize(kSize);
    box_->SetHeight(range.BoundHeight() + kSize / 3);
    range.SetText(text);
    lineWidth_ = kBoxWidth - box_->TextFrame().MarginLeft() - box_->TextFrame().MarginRight();
  }
  ~Deck() { deck_.Close(); }

  // The split; the slides it ends with.
  int Split() {
    vex::FormItemInfoCls store;
    QuietLog log;
    NoCaption caption;
    vex::Shape* shape = box_;
    vex::FixOverFlow(store, log, deck_, deck_.GetSlides().Item(1), shape, caption, 0, 0, true, 1);
    return deck_.GetSlides().Count();
  }
  double LineWidth() const { return lineWidth_; }

 private:
  vex::Presentation& deck_;
  vex::Shape* box_ = nullptr;
  double lineWidth_ = 0;
};

// Pango's layout of the whole text at that width (points at 72 dpi); its line count.
int PangoLines(PangoContext* context, const std::string& text, double width) {
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, fw::FontFaces::FamilyFor(kFace).c_str());
  pango_font_description_set_absolute_size(font, kSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  int w = 0;
  int h = 0;
  pango_layout_get_size(layout, &w, &h);
  const int lines = pango_layout_get_line_count(layout);
  pango_font_description_free(font);
  g_object_unref(layout);
  return lines;
}

void Compare(const char* name, vex::Application& app, const fs::path& minimal,
             const std::function<std::wstring(int)>& textOf, int repetitions) {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  pango_cairo_context_set_resolution(context, 72);
  std::vector<double> ours;
  std::vector<double> pango;
  int slides = 0;
  int lines = 0;
  for (int r = 1; r <= repetitions; ++r) {
    const std::wstring text = textOf(r);
    std::string utf8 = fw::WideToUtf8(text);
    std::replace(utf8.begin(), utf8.end(), '\r', '\n');
    Deck deck(app, minimal, text);
    auto start = Clock::now();
    slides = deck.Split();
    ours.push_back(bench::SecondsSince(start));
    start = Clock::now();
    lines = PangoLines(context, utf8, deck.LineWidth());
    pango.push_back(bench::SecondsSince(start));
  }
  std::printf("%s: %d lines by Pango, %d slides\n", name, lines, slides);
  std::printf("  median: split %.4f s, Pango layout %.4f s, split / Pango %.2f\n",
              bench::Median(ours), bench::Median(pango),
              bench::Median(ours) / bench::Median(pango));
  g_object_unref(context);
  g_object_unref(map);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 7;
  const int lines = argc > 2 ? std::atoi(argv[2]) : 2000;
  const fs::path work = bench::MakeScratchFolder("bench-overflow-split-");
  const fs::path minimal = work / "minimal.pptx";
  vex::ooxml::WriteBlankPackage(fw::FromPosixPath(minimal), 1);
  auto app = vex::Application::Create();
  Compare(
      "short paragraphs", *app, minimal, [&](int run) { return ShortParagraphs(lines, run); },
      repetitions);
  Compare(
      "one long paragraph", *app, minimal, [&](int run) { return LongParagraph(lines * 15, run); },
      repetitions);
  app.reset();
  fs::remove_all(work);
  return 0;
}
