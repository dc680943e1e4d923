// The XML content of 2,000 form items spread over 500 instances of a repeated element (four
// values an instance, paths /Case/Person[n]/FieldK) written through StoreToXmlPath, against
// building the same document with pugixml directly; the same at twice and ten times the
// instances, for the growth.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/XmlInstance.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"

namespace {

// 500 instances of 4 fields make the 2,000 items; the larger runs scale only the instance count.
constexpr int kInstances = 500;
constexpr int kFieldsPerInstance = 4;

std::wstring Value(int instance, int field) {
  return L"value " + std::to_wstring(instance) + L"." + std::to_wstring(field);
}

// Items are stored instance by instance with their fields in order. BM_Pugixml derives the field
// from the position in this list, so changing the loop order would break its document.
struct Page {
  explicit Page(int instances) {
    auto owned = std::make_unique<kDrawing>(
        L"Page", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
    layer = owned->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    drawing = owned.get();
    workbook.AppendScene(std::move(owned));
    for (int instance = 0; instance < instances; ++instance) {
      for (int field = 0; field < kFieldsPerInstance; ++field) {
        // The name uses the list size before the item is appended, so names run I0, I1 and so on
        // without repeats. All items share one rectangle, as nothing is painted here.
        auto item = std::make_unique<formItem>(kRect(SPoint{0, 0}, 100, 40, 0.0),
                                               L"I" + std::to_wstring(items.size()));
        // Instance numbers in the path start at 0: the first item gets /Case/Person[0]/Field0, and
        // item 5 gets /Case/Person[1]/Field1.
        item->SetProperty(formItem::kPropXmlPath, L"/Case/Person[" + std::to_wstring(instance) +
                                                      L"]/Field" + std::to_wstring(field));
        item->SetItemText(Value(instance, field));
        // The plain pointer must be stored before the move on the next line empties the unique
        // pointer.
        items.push_back(item.get());
        layer->AddShape(std::move(item), 0);
      }
    }
  }
  kWrkBk workbook;
  kDrawing* drawing = nullptr;
  kLayer* layer = nullptr;
  // Non-owning pointers to the items handed to the layer, usable only while this page and its
  // workbook live.
  std::vector<formItem*> items;
};

void BM_StoreToXmlPath(benchmark::State& state) {
  Log::GetLogger().SetSeverityMask(0);
  InstallFormItems();
  Page page(static_cast<int>(state.range(0)));
  std::string bytes;
  for (auto _ : state) {
    // Document, instance list and error map are new in each round, so every round builds the
    // document from nothing. Within a round all items share them.
    fw::XmlDocument xml;
    kXmlInstanceList instances;
    std::map<std::wstring, std::wstring> errors;
    for (formItem* item : page.items) {
      item->StoreToXmlPath(xml, nullptr, page.drawing, L"", &instances, L"1", nullptr, &errors);
    }
    // Turning the document into bytes is part of the timed work, as it is in the pugixml
    // reference. The string lives outside the loop so that the counter can report the last round's
    // size.
    bytes = xml.GetDocBytes();
    benchmark::DoNotOptimize(bytes);
    // Any recorded error marks the run as failed, so a fast time from an incomplete document is
    // not reported as a result.
    if (!errors.empty()) state.SkipWithError("a write failed");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_StoreToXmlPath)->Arg(kInstances)->Unit(benchmark::kMillisecond)->UseRealTime();
// A forwarding function gives the larger run a name of its own, which the reporter needs to tell
// it from the base run. Its argument of 1,000 instances means 4,000 items.
void BM_StoreToXmlPath2x(benchmark::State& state) { BM_StoreToXmlPath(state); }
BENCHMARK(BM_StoreToXmlPath2x)->Arg(2 * kInstances)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_StoreToXmlPath10x(benchmark::State& state) { BM_StoreToXmlPath(state); }
BENCHMARK(BM_StoreToXmlPath10x)->Arg(10 * kInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference reads its text from the same items through GetValue and converts it to UTF-8, but
// it builds the elements straight from the loop position without handling any paths.
void BM_Pugixml(benchmark::State& state) {
  Page page(static_cast<int>(state.range(0)));
  std::string bytes;
  for (auto _ : state) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Case");
    pugi::xml_node person;
    for (std::size_t at = 0; at < page.items.size(); ++at) {
      const int field = static_cast<int>(at % kFieldsPerInstance);
      // Field 0 opens a new Person, and the next three fields go into it: position 4 starts the
      // second Person and position 5 adds its Field1.
      if (field == 0) person = root.append_child("Person");
      const std::string name = "Field" + std::to_string(field);
      person.append_child(name.c_str())
          .append_child(pugi::node_pcdata)
          .set_value(fw::WideToUtf8(page.items[at]->GetValue(nullptr)).c_str());
    }
    std::ostringstream out;
    // The empty indent string keeps the line breaks of the default format but writes no leading
    // spaces.
    doc.save(out, "", pugi::format_default, pugi::encoding_utf8);
    bytes = out.str();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_Pugixml)->Arg(kInstances)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_Pugixml10x(benchmark::State& state) { BM_Pugixml(state); }
BENCHMARK(BM_Pugixml10x)->Arg(10 * kInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_StoreToXmlPath", "BM_Pugixml",
                                "StoreToXmlPath / pugixml document time ratio");
  reporter.Add("BM_StoreToXmlPath10x", "BM_Pugixml10x",
               "StoreToXmlPath / pugixml document time ratio at 10x the instances");
  // The last two ratios compare the store with itself at different sizes; time growing in step
  // with the input would give about 2 and 10.
  reporter.Add("BM_StoreToXmlPath2x", "BM_StoreToXmlPath", "2x / 1x instances time ratio");
  reporter.Add("BM_StoreToXmlPath10x", "BM_StoreToXmlPath", "10x / 1x instances time ratio");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
