// Writing a layer of 20,000 ($PYRELTA_BENCH_SCALE times) wrapped closed shapes with texts
// (rectangles, squares, rounded rectangles, circles, ellipses and polygons, every fourth turned; a
// fixed seed) through the library's writers, against building the same element tree directly with
// pugixml: the reference replays the elements, attributes and character data the writers produced,
// so it measures what a writer that knew its output in advance would spend on the tree. The same
// shapes without texts give a second pair (the texts' layouts are most of the writers' time).
// Pango laying out the texts the writers measure, one by one, gives the floor those
// measurements set. The ratios compare medians of the repetitions.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/draw/TextEngine.h"
#include "model/coll/ShapeColl.h"
#include "model/figure/Arc.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfEllip.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/CfRect.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/SvgWriters.h"

#include "PangoFloor.h"
#include "RatioReporter.h"

namespace {

// 20,000 shapes, times $PYRELTA_BENCH_SCALE when set (the growth runs).
int ShapeCount() {
  const char* scale = std::getenv("PYRELTA_BENCH_SCALE");
  const int times = scale != nullptr ? std::atoi(scale) : 1;
  return 20000 * (times > 0 ? times : 1);
}

std::unique_ptr<closedFigure> Figure(int kind, const SPoint& centre, std::int32_t size,
                                     double turn) {
  switch (kind) {
    case 0:
      return std::make_unique<cfRect>(centre, size * 2, size, turn);
    case 1:
      return std::make_unique<cfSq>(centre, size, turn);
    case 2:
      return std::make_unique<cfRndRect>(centre, size * 2, size, size / 5, turn);
    case 3:
      return std::make_unique<cfCirc>(centre, size / 2);
    case 4:
      return std::make_unique<cfEllip>(kRect(centre, size * 2, size, turn));
    default: {
      cfPolyg::Segments edges;
      const SPoint a(centre.x - size, centre.y - size / 2);
      const SPoint b(centre.x + size, centre.y - size / 2);
      const SPoint c(centre.x, centre.y + size);
      edges.push_back(std::make_unique<olArc>(a, b, olArc::kStraight, SPoint()));
      edges.push_back(std::make_unique<olArc>(b, c, olArc::kStraight, SPoint()));
      edges.push_back(std::make_unique<olArc>(c, a, olArc::kStraight, SPoint()));
      return std::make_unique<cfPolyg>(std::move(edges));
    }
  }
}

// The same shapes with or without their texts (the second shows what the texts' layouts cost).
std::unique_ptr<kShapeColl> MakeLayer(bool withTexts) {
  {
    static const wchar_t* const kWords[] = {L"Vehicle", L"1",      L"north", L"curb", L"debris",
                                            L"Main",    L"Street", L"skid",  L"mark", L"witness"};
    std::mt19937 random(46);
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<std::int32_t> place(-200000, 200000);
    std::uniform_int_distribution<std::int32_t> size(300, 3000);
    std::uniform_int_distribution<int> words(1, 4);
    std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
    auto out = std::make_unique<kShapeColl>();
    const int count = ShapeCount();
    for (int i = 0; i < count; ++i) {
      const double turn = i % 4 == 0 ? 0.5 : 0.0;
      auto shape = std::make_unique<kCfWrap>(
          Figure(kind(random), SPoint(place(random), place(random)), size(random), turn));
      std::wstring text;
      for (int w = words(random); w > 0; --w) {
        if (!text.empty()) text += L' ';
        text += kWords[word(random)];
      }
      auto node = std::make_unique<ksText>();
      node->SetText(text);
      if (withTexts) shape->GetStyle().InsertNext(std::move(node));
      out->AddTail(std::move(shape));
    }
    return out;
  }
}

const kShapeColl& Layer(bool withTexts) {
  static const std::unique_ptr<kShapeColl> texts = MakeLayer(true);
  static const std::unique_ptr<kShapeColl> bare = MakeLayer(false);
  return withTexts ? *texts : *bare;
}

// The layer written into a new document; the document's text is not made.
void WriteLayerInto(fw::XmlDocument& markup, bool withTexts) {
  markup.AddElem(L"g");
  markup.SetAttrib(L"trv-agent", L"layer");
  markup.IntoElem();
  const plotvane::SvgOptions options;
  plotvane::SvgWriteContext context(markup, options);
  kParentResources parents;
  LRect extents;
  plotvane::RenderMembersSvg(Layer(withTexts), context, parents, extents);
  markup.OutOfElem();
}

// The writers' output as a list of steps to replay.
struct Step {
  enum Kind { kOpen, kAttribute, kText, kClose } kind;
  std::string name;
  std::string value;
};

void Flatten(const pugi::xml_node& node, std::vector<Step>& steps) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata) {
      steps.push_back({Step::kText, {}, child.value()});
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    steps.push_back({Step::kOpen, child.name(), {}});
    for (const pugi::xml_attribute& a : child.attributes()) {
      steps.push_back({Step::kAttribute, a.name(), a.value()});
    }
    Flatten(child, steps);
    steps.push_back({Step::kClose, {}, {}});
  }
}

std::vector<Step> MakeSteps(bool withTexts) {
  fw::XmlDocument markup;
  WriteLayerInto(markup, withTexts);
  const std::string written = fw::WideToUtf8(markup.GetDoc());
  pugi::xml_document document;
  std::vector<Step> out;
  if (document.load_buffer(written.data(), written.size())) Flatten(document, out);
  return out;
}

const std::vector<Step>& Steps(bool withTexts) {
  static const std::vector<Step> texts = MakeSteps(true);
  static const std::vector<Step> bare = MakeSteps(false);
  return withTexts ? texts : bare;
}

// The texts the writers lay out for the layer, as UTF-8, each once (the writers keep what they
// measured): each block's text (its "stext" metadata) with a space after it (its pen positions)
// and without (its extent), each written line with its no-break spaces, and the margin probe.
std::vector<std::string> LaidOutTexts(const std::vector<Step>& steps) {
  std::vector<std::string> texts{"Ay"};
  std::unordered_set<std::string> seen{"Ay"};
  const auto add = [&](std::string text) {
    if (seen.insert(text).second) texts.push_back(std::move(text));
  };
  for (const Step& step : steps) {
    if (step.kind == Step::kAttribute && step.name == "stext") {
      add(step.value + " ");
      add(step.value);
    }
    if (step.kind == Step::kText) add(step.value);
  }
  return texts;
}

// The floor the texts set (bench::LayOutWithPango).
void BM_PangoOfTheTexts(benchmark::State& state) {
  const std::vector<std::string> texts = LaidOutTexts(Steps(true));
  bench::LayOutWithPango(state, texts);
  state.counters["texts"] = static_cast<double>(texts.size());
}

void Writers(benchmark::State& state, bool withTexts) {
  Layer(withTexts);
  for (auto _ : state) {
    // Every round measures its texts anew, as one export does.
    fw::TextEngine::ForgetMeasurements();
    fw::XmlDocument markup;
    WriteLayerInto(markup, withTexts);
    benchmark::DoNotOptimize(markup.HasRoot());
  }
}

void PugixmlTree(benchmark::State& state, bool withTexts) {
  const std::vector<Step>& steps = Steps(withTexts);
  if (steps.empty()) {
    state.SkipWithError("the writers' output does not parse");
    return;
  }
  for (auto _ : state) {
    pugi::xml_document document;
    pugi::xml_node current = document;
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::kOpen:
          current = current.append_child(step.name.c_str());
          break;
        case Step::kAttribute:
          current.append_attribute(step.name.c_str()).set_value(step.value.c_str());
          break;
        case Step::kText:
          current.append_child(pugi::node_pcdata).set_value(step.value.c_str());
          break;
        case Step::kClose:
          current = current.parent();
          break;
      }
    }
    benchmark::DoNotOptimize(document.first_child());
  }
}

void BM_Writers(benchmark::State& state) { Writers(state, true); }
void BM_PugixmlTree(benchmark::State& state) { PugixmlTree(state, true); }
void BM_WritersWithoutTexts(benchmark::State& state) { Writers(state, false); }
void BM_PugixmlTreeWithoutTexts(benchmark::State& state) { PugixmlTree(state, false); }
BENCHMARK(BM_Writers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PugixmlTree)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritersWithoutTexts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PugixmlTreeWithoutTexts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PangoOfTheTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_Writers", "BM_PugixmlTree",
                                "20,000 wrapped shapes written / the same tree built with pugixml");
  reporter.Add("BM_WritersWithoutTexts", "BM_PugixmlTreeWithoutTexts",
               "the same shapes without texts / their tree built with pugixml");
  // The floor of the first ratio: the writers without texts plus Pango's layouts of the texts,
  // over the pugixml tree, is what these writers could come to with free string building.
  reporter.Add("BM_PangoOfTheTexts", "BM_PugixmlTree",
               "floor: Pango laying out the same texts / the tree built with pugixml");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
