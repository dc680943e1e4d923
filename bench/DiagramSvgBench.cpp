// A legacy drawing of many shapes (test::LargeDiagram: closed shapes, text boxes and labels on
// "Symbols"; 10,000 unless $PYRELTA_BENCH_SHAPES says otherwise) archived in memory and converted
// to SVG through libplotvane.so (its UTF-8 entry point; also the UTF-16 one with the caller's
// conversion to UTF-8), the UTF-8 text in the caller's hands, against a minimal writer
// of the same text: a replay of the converted document's elements, attributes and character
// data, appended to one string with the framework's escaping and the document's line breaks.
// The replay's text is checked to equal the conversion's byte for byte before any timing, so
// the reference writes exactly what the export writes and nothing else. Pango laying out the
// texts the writers measure, one by one, gives the floor those measurements set. Run with
// --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "../tests/plotvane/support/SceneDrawings.h"
#include "BenchSupport.h"
#include "PangoFloor.h"
#include "RatioReporter.h"
#include "foundation/GlobalBlock.h"
#include "fw/core/Text.h"
#include "fw/core/XmlEscape.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"
#include "plotvane/include/plotvane/plotvane.h"

namespace {

int ShapeCount() {
  const char* text = std::getenv("PYRELTA_BENCH_SHAPES");
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : 10000;
}

// The export's text as UTF-8, through the UTF-16 entry point and the caller's conversion.
bool ConvertUtf16(const std::string& block, std::string& svg) {
  const PlotvaneBlock handle{block.data(), block.size()};
  char16_t* result = nullptr;
  const RIRA_SERVICE_ERROR_CODE code = convertSingleDiagram(&handle, &result, 0);
  const bool ok = code == RIRA_SERVICE_OK && result != nullptr;
  if (ok) svg = fw::WideToUtf8(fw::Utf16ToWide(result));
  plotvaneFreeString(result);
  return ok;
}

// Through the UTF-8 entry point, as the program calls it.
bool Convert(const std::string& block, std::string& svg) {
  const PlotvaneBlock handle{block.data(), block.size()};
  char* result = nullptr;
  const RIRA_SERVICE_ERROR_CODE code = convertSingleDiagramUtf8(&handle, &result, 0);
  const bool ok = code == RIRA_SERVICE_OK && result != nullptr;
  if (ok) svg.assign(result);
  plotvaneFreeUtf8String(result);
  return ok;
}

// The converted document as steps for the minimal writer.
struct Step {
  enum Kind { kOpen, kAttribute, kText, kClose } kind;
  std::string name;
  std::string value;
  bool breaks = false;  // kOpen: element-only content, one child per line
  bool empty = false;   // kOpen: no children
};

void Flatten(const pugi::xml_node& element, std::vector<Step>& steps) {
  bool hasText = false;
  for (const pugi::xml_node& child : element.children()) {
    hasText = hasText || child.type() == pugi::node_pcdata;
  }
  steps.push_back({Step::kOpen, element.name(), {}, !hasText, !element.first_child()});
  for (const pugi::xml_attribute& a : element.attributes()) {
    steps.push_back({Step::kAttribute, a.name(), a.value()});
  }
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() == pugi::node_pcdata) steps.push_back({Step::kText, {}, child.value()});
    if (child.type() == pugi::node_element) Flatten(child, steps);
  }
  steps.push_back({Step::kClose, element.name(), {}});
}

// Writes the steps as fw::XmlDocument lays a document out.
void Replay(const std::vector<Step>& steps, std::string& out) {
  struct Open {
    bool breaks;
    bool empty;
  };
  std::vector<Open> stack;
  bool tagOpen = false;
  const auto closeTag = [&] {
    if (!tagOpen) return;
    tagOpen = false;
    if (stack.back().empty) return;
    out += '>';
    if (stack.back().breaks) out += "\r\n";
  };
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::kOpen:
        closeTag();
        out += '<';
        out += step.name;
        stack.push_back({step.breaks, step.empty});
        tagOpen = true;
        break;
      case Step::kAttribute:
        fw::xml::AppendAttrib(out, step.name, step.value);
        break;
      case Step::kText:
        closeTag();
        fw::xml::AppendText(out, step.value);
        break;
      case Step::kClose:
        closeTag();
        if (stack.back().empty) {
          out += "/>";
        } else {
          out += "</";
          out += step.name;
          out += '>';
        }
        stack.pop_back();
        if (stack.empty() || stack.back().breaks) out += "\r\n";
        break;
    }
  }
}

// The same steps as a pugixml tree (the line breaks as text between the elements) saved raw:
// a writer that builds a document and serialises it.
void PugixmlReplay(const std::vector<Step>& steps, std::string& out) {
  pugi::xml_document document;
  pugi::xml_node current = document;
  std::vector<bool> breaks;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::kOpen:
        current = current.append_child(step.name.c_str());
        breaks.push_back(step.breaks && !step.empty);
        if (breaks.back()) current.append_child(pugi::node_pcdata).set_value("\r\n");
        break;
      case Step::kAttribute:
        current.append_attribute(step.name.c_str()).set_value(step.value.c_str());
        break;
      case Step::kText:
        current.append_child(pugi::node_pcdata).set_value(step.value.c_str());
        break;
      case Step::kClose:
        current = current.parent();
        breaks.pop_back();
        if (!breaks.empty() && breaks.back()) {
          current.append_child(pugi::node_pcdata).set_value("\r\n");
        }
        break;
    }
  }
  struct Writer : pugi::xml_writer {
    std::string& text;
    explicit Writer(std::string& into) : text(into) {}
    void write(const void* data, std::size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } writer(out);
  document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  out += "\r\n";
}

// The texts the writers lay out for this drawing, as UTF-8, each once (the writers keep what
// they measured): each written line's text with a space after it (its pen positions) and
// without (its extent), the line itself when its spaces are written as no-break spaces, and
// the margin probe "Ay".
std::vector<std::string> LaidOutTexts(const std::vector<Step>& steps) {
  std::vector<std::string> texts{"Ay"};
  std::unordered_set<std::string> seen{"Ay"};
  const auto add = [&](std::string text) {
    if (seen.insert(text).second) texts.push_back(std::move(text));
  };
  for (const Step& step : steps) {
    if (step.kind != Step::kText) continue;
    std::string plain = step.value;
    for (std::size_t at = plain.find("\xC2\xA0"); at != std::string::npos;
         at = plain.find("\xC2\xA0", at + 1)) {
      plain.replace(at, 2, " ");
    }
    add(plain + " ");
    add(plain);
    add(step.value);
  }
  return texts;
}

struct Input {
  std::string block;
  std::vector<Step> steps;
  std::vector<std::string> texts;
  std::size_t svgSize = 0;
  bool same = false;
  bool pugixmlSame = false;
};

const Input& TheInput() {
  static const Input input = [] {
    Input made;
    RegisterModelClasses();
    const auto drawing = test::LargeDiagram(ShapeCount());
    const auto block = kShape::ObjectToMemory(*drawing);
    if (!block) return made;
    made.block.assign(block->begin(), block->end());
    std::string svg;
    pugi::xml_document document;
    if (!Convert(made.block, svg) || !document.load_buffer(svg.data(), svg.size())) return made;
    Flatten(document.document_element(), made.steps);
    made.texts = LaidOutTexts(made.steps);
    std::string replayed;
    Replay(made.steps, replayed);
    made.svgSize = svg.size();
    made.same = replayed == svg;
    std::string saved;
    PugixmlReplay(made.steps, saved);
    made.pugixmlSame = saved == svg;
    return made;
  }();
  return input;
}

void BM_ConvertDiagram(benchmark::State& state) {
  const Input& input = TheInput();
  for (auto _ : state) {
    std::string svg;
    if (!Convert(input.block, svg) || svg.size() != input.svgSize) {
      state.SkipWithError("the conversion failed or changed its text");
      return;
    }
    benchmark::DoNotOptimize(svg.data());
  }
}

void BM_ConvertDiagramUtf16(benchmark::State& state) {
  const Input& input = TheInput();
  for (auto _ : state) {
    std::string svg;
    if (!ConvertUtf16(input.block, svg) || svg.size() != input.svgSize) {
      state.SkipWithError("the conversion failed or changed its text");
      return;
    }
    benchmark::DoNotOptimize(svg.data());
  }
}

// One writer replaying the conversion's steps, once the replay is known to write its text.
template <typename Writer>
void RunReplay(benchmark::State& state, Writer write) {
  const Input& input = TheInput();
  if (!input.same) {
    state.SkipWithError("the replay does not write the conversion's text");
    return;
  }
  for (auto _ : state) {
    std::string svg;
    write(input.steps, svg);
    benchmark::DoNotOptimize(svg.data());
  }
}

void BM_MinimalWriter(benchmark::State& state) {
  RunReplay(state, [](const auto& steps, std::string& svg) { Replay(steps, svg); });
}

void BM_PugixmlWriter(benchmark::State& state) {
  RunReplay(state, [](const auto& steps, std::string& svg) { PugixmlReplay(steps, svg); });
}

// The floor the texts set (bench::LayOutWithPango).
void BM_PangoOfTheTexts(benchmark::State& state) {
  bench::LayOutWithPango(state, TheInput().texts);
}

BENCHMARK(BM_ConvertDiagram)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertDiagramUtf16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MinimalWriter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PugixmlWriter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PangoOfTheTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const Input& input = TheInput();
  std::printf("%d shapes, SVG %.2f MB, %zu texts laid out, replay %s, pugixml %s\n", ShapeCount(),
              static_cast<double>(input.svgSize) / 1e6, input.texts.size(),
              input.same ? "writes the same text" : "DIFFERS",
              input.pugixmlSame ? "writes the same text" : "differs");
  bench::RatioReporter reporter("BM_ConvertDiagram", "BM_MinimalWriter",
                                "drawing to SVG (UTF-8) / a minimal writer of the same text");
  reporter.Add("BM_ConvertDiagram", "BM_PugixmlWriter",
               "drawing to SVG (UTF-8) / the same text built and saved by pugixml");
  // The floor: no writer of this text does less than pugixml's work plus Pango's layouts of the
  // same texts; that sum over the minimal writer is the least ratio the aim can come to.
  reporter.Add("BM_PangoOfTheTexts", "BM_PugixmlWriter",
               "floor: Pango laying out the same texts / pugixml writing the text");
  reporter.Add("BM_ConvertDiagramUtf16", "BM_MinimalWriter",
               "the same through the UTF-16 entry and the caller's conversion / the writer");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
