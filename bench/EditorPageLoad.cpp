// The editor page in the program's browser (Qt WebEngine, Chromium 102): its load to
// "loadComplete" plus store to "store" of a converted diagram of 5,000 top-level shapes, against
// DOMParser plus XMLSerializer of the same text in the same page.
//   bench_editor_page_load [repetitions] [shapes]
// The page: a windowless page of BrowserRuntime at the editor's address, served by
// svg::LocalSchemeServer from the resource database the build packed of web/
// (System/editor_resource_prod.db). The diagram: the shapes of
// tests/plotvane/golden/convert_scene.svg repeated in their layers, each copy moved by a leading
// translate (the form a moved shape takes), the root's viewBox widened over all of them (as
// bench/editor_page_load.mjs makes it).
// Ours, timed in the page by performance.now: window.tarvon.cef.loadDiagram until the page handed
// "loadComplete" with its request id to window.cefQuery, plus storeDiagram (the host's store
// options) until it handed "store". The reference, in the same page: DOMParser.parseFromString
// ("image/svg+xml") plus XMLSerializer.serializeToString of the same text. The sides alternate,
// the side that goes first swapped every repetition, one untimed round first; each round's
// figures come back as one query. The host's own view is printed too: from running the
// statements the host runs (the diagram in the statement's text) to the page's query answering
// each, on this process's clock. Prints the medians in milliseconds and the ratio ours /
// reference.
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "foundation/JsonUtil.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/browser/BrowserPage.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "fw/ui/browser/PageObserver.h"
#include "svgeditor/EditorCreateOptions.h"
#include "svgeditor/LocalSchemeServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace fw::ui::browser;

constexpr int kTimeoutMs = 60000;
constexpr int kStepX = 400;
constexpr int kStepY = 260;
constexpr const wchar_t* kStoreOptions = LR"({"ignoreMapError":true,"includeViews":true})";

// In the page: window.__benchRun(side) times one round of "ours" or "reference" and sends
// "bench:" + its figures as JSON through window.cefQuery.
constexpr const char* kPageScript = R"JS((() => {
  const timeUntil = (action, requestId, call) => new Promise((resolve, reject) => {
    const send = window.cefQuery;
    const id = '"requestId":' + JSON.stringify(requestId);
    let start = 0;
    window.cefQuery = (query) => {
      const result = send(query);
      const request = String(query.request);
      if (request.includes(id)) {
        const took = performance.now() - start;
        window.cefQuery = send;
        if (request.includes('"action":' + JSON.stringify(action))) resolve(took);
        else reject(new Error(request.slice(0, 2000)));
      }
      return result;
    };
    start = performance.now();
    call();
  });
  let number = 0;
  const ours = async (store) => {
    const loadId = 'bench-' + ++number;
    const storeId = 'bench-' + ++number;
    const load = await timeUntil('loadComplete', loadId,
        () => window.tarvon.cef.loadDiagram({diagram: window.__benchText}, loadId));
    const stored = await timeUntil('store', storeId,
        () => window.tarvon.cef.storeDiagram(store, storeId));
    return {load, store: stored};
  };
  const reference = () => {
    const start = performance.now();
    const doc = new DOMParser().parseFromString(window.__benchText, 'image/svg+xml');
    const text = new XMLSerializer().serializeToString(doc);
    const took = performance.now() - start;
    if (doc.documentElement.localName !== 'svg' || text.length === 0) throw new Error('no SVG');
    return {reference: took};
  };
  const report = (figures) => window.cefQuery({request: 'bench:' + JSON.stringify(figures),
                                               onSuccess() {}, onFailure() {}});
  window.__benchRun = async (side, store) => {
    // What the last round changed is drawn before this one is timed.
    await new Promise((resolve) => setTimeout(resolve, 50));
    try {
      report(side === 'ours' ? await ours(store) : reference());
    } catch (error) {
      report({error: String(error && error.message || error)});
    }
  };
  window.__benchShapes = () => new DOMParser()
      .parseFromString(window.__benchText, 'image/svg+xml')
      .querySelectorAll('g[trv-agent$="ayer"] > g').length;
})();)JS";

// "<g" elements a line opens (not closed in the same tag) and "</g>" it closes.
int Opens(const std::string& line) {
  int opens = 0;
  for (std::size_t at = line.find("<g"); at != std::string::npos; at = line.find("<g", at + 2)) {
    const char next = at + 2 < line.size() ? line[at + 2] : '\0';
    if (next != ' ' && next != '>' && next != '\r') continue;
    const std::size_t end = line.find('>', at);
    if (end == std::string::npos || line[end - 1] != '/') ++opens;
  }
  return opens;
}

int Closes(const std::string& line) {
  int closes = 0;
  for (std::size_t at = line.find("</g>"); at != std::string::npos; at = line.find("</g>", at + 4))
    ++closes;
  return closes;
}

struct Layer {
  std::vector<std::string> shapes;
  std::size_t close = std::string::npos;
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The scene's top-level shapes repeated to count in their layers, copy n of the scene moved by n
// steps along a square grid of scenes; the viewBox widened over the grid.
std::string LargeDiagram(const std::string& scene, int count) {
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = scene.find('\n', start);
    lines.push_back(scene.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<Layer> layers;
  const std::regex layerAgent("trv-agent=\"(layer|mapLayer|measurementLayer)\"");
  int depth = 0;
  Layer* layer = nullptr;
  std::optional<std::string> shape;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    const int opens = Opens(line);
    const int closes = Closes(line);
    if (depth == 2 && opens > 0 && std::regex_search(line, layerAgent)) {
      layer = &layers.emplace_back();
    } else if (depth == 3 && layer != nullptr && opens > 0) {
      shape.emplace();
    }
    if (shape) *shape += (shape->empty() ? "" : "\n") + line;
    depth += opens - closes;
    if (shape && depth == 3) {
      layer->shapes.push_back(std::move(*shape));
      shape.reset();
    }
    if (layer != nullptr && depth == 2 && closes > 0) {
      layer->close = index;
      layer = nullptr;
    }
  }
  int perScene = 0;
  for (const Layer& each : layers) perScene += static_cast<int>(each.shapes.size());
  if (perScene == 0) return {};
  const int scenes = (count + perScene - 1) / perScene;
  int columns = 1;
  while (columns * columns < scenes) ++columns;
  const int rows = (scenes + columns - 1) / columns;

  std::vector<std::vector<std::string>> added(layers.size());
  int made = perScene;
  for (int copy = 1; made < count; ++copy) {
    const std::string translate = "<g transform=\"translate(" +
                                  std::to_string((copy % columns) * kStepX) + "," +
                                  std::to_string(-(copy / columns) * kStepY) + ")\" ";
    for (std::size_t i = 0; i < layers.size() && made < count; ++i)
      for (const std::string& each : layers[i].shapes) {
        if (made >= count) break;
        added[i].push_back(translate + each.substr(3));
        ++made;
      }
  }
  std::string out;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (layers[i].close == index)
        for (const std::string& each : added[i]) out += each + "\n";
    out += lines[index];
    if (index + 1 < lines.size()) out += "\n";
  }
  std::smatch box;
  if (!std::regex_search(out, box, std::regex("viewBox=\"([^\"]*)\""))) return out;
  double x = 0, y = 0, width = 0, height = 0;
  if (std::sscanf(box[1].str().c_str(), "%lf %lf %lf %lf", &x, &y, &width, &height) != 4) return {};
  const std::string widened = "viewBox=\"" + Number(x) + " " + Number(y - (rows - 1) * kStepY) +
                              " " + Number(width + (columns - 1) * kStepX) + " " +
                              Number(height + (rows - 1) * kStepY) + "\"";
  return out.replace(box.position(0), box.length(0), widened);
}

class Queries : public PageObserver {
 public:
  void OnQuery(BrowserPage&, const QuerySource&, const std::wstring& request,
               QueryReply reply) override {
    requests.push_back(request);
    reply.Success(L"");
  }
  void OnLoadFailed(BrowserPage&, const std::wstring& address, int,
                    const std::wstring& text) override {
    failed = fw::WideToUtf8(address + L": " + text);
  }
  void OnClosed(BrowserPage&) override { closed = true; }

  // The first request, received already or still to come, for which found holds, with the time
  // it arrived (requests before it are dropped); nothing on a time-out or a failed load.
  std::optional<std::pair<std::wstring, Clock::time_point>> Take(
      const std::function<bool(const std::wstring&)>& found) {
    const auto end = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (std::size_t seen = 0;;) {
      for (; seen < requests.size(); ++seen) {
        if (!found(requests[seen])) continue;
        auto taken = std::make_pair(std::move(requests[seen]), Clock::now());
        requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(seen) + 1);
        return taken;
      }
      if (!failed.empty() || Clock::now() > end) return std::nullopt;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
  }

  std::vector<std::wstring> requests;
  std::string failed;
  bool closed = false;
};

// The page message answering requestId with action.
std::function<bool(const std::wstring&)> Answer(const std::wstring& action,
                                                const std::wstring& requestId) {
  return [head = L"\"action\":\"" + action + L"\",\"requestId\":\"" + requestId + L"\""](
             const std::wstring& request) { return request.find(head) != std::wstring::npos; };
}

bool IsBench(const std::wstring& request) { return request.rfind(L"bench:", 0) == 0; }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "bench_editor_page_load: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int shapes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5000;

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Chromium's sandbox refuses to run as root; only this process turns it off.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  if (!BrowserRuntime::PrepareProcess()) return Fail("the process could not be prepared");
  fw::ui::Application app(argc, argv, true);

  std::ifstream in(PYR_BENCH_SCENE, std::ios::binary);
  const std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text = LargeDiagram(scene, shapes);
  if (text.empty()) return Fail(std::string("no shapes in ") + PYR_BENCH_SCENE);
  const std::wstring diagram = fw::Utf8ToWide(text);

  svg::LocalSchemeServer server;
  try {
    server.database().open(PYR_BENCH_RESOURCES);
  } catch (const std::exception& e) {
    return Fail(std::string(PYR_BENCH_RESOURCES) + ": " + e.what());
  }
  BrowserRuntime runtime;
  BrowserRuntime::Options options;
  options.chromiumFlags = {"--disable-gpu"};
  options.resources = [&server](const std::string& url) { return server.ServeWebResource(url); };
  std::wstring error;
  if (!runtime.Start(std::move(options), &error))
    return Fail("the runtime did not start: " + fw::WideToUtf8(error));

  Queries queries;
  std::shared_ptr<BrowserPage> page = runtime.CreateWindowlessPage(svg::kEditorAddress, queries);
  int status = 0;
  std::vector<double> load, store, ours, reference, hostLoad, hostStore;
  int counted = 0;
  const auto finish = [&](int code) {
    if (page) {
      page->Close(true);
      const auto end = Clock::now() + std::chrono::seconds(10);
      while (!queries.closed && Clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    runtime.Shutdown();
    return code;
  };
  if (!page || !queries.Take([](const std::wstring& r) {
        return r.find(L"\"action\":\"onEditorReady\"") != std::wstring::npos;
      }))
    return finish(Fail("the editor page did not get ready " + queries.failed));

  page->RunInMainFrame(L"window.__benchText = " +
                       JsonUtil::EntriesToString({{L"diagram", diagram}}) + L".diagram;");
  page->RunInMainFrame(fw::Utf8ToWide(kPageScript));
  page->RunInMainFrame(
      L"window.cefQuery({request: 'bench:' + window.__benchShapes(),"
      L" onSuccess() {}, onFailure() {}});");
  if (const auto shown = queries.Take(IsBench))
    counted = std::stoi(shown->first.substr(6));
  else
    return finish(Fail("the page script did not run"));

  int host = 0;
  for (int round = -1; round < repetitions && status == 0; ++round) {
    const bool oursFirst = round % 2 == 0;
    for (const char* side : {oursFirst ? "ours" : "reference", oursFirst ? "reference" : "ours"}) {
      page->RunInMainFrame(L"window.__benchRun('" + fw::Utf8ToWide(side) + L"', " + kStoreOptions +
                           L");");
      const auto figures = queries.Take(IsBench);
      JsonDocument json;
      if (!figures || !JsonUtil::Parse(figures->first.substr(6), json) || !json.IsObject() ||
          json.HasMember(L"error")) {
        status = Fail(figures ? fw::WideToUtf8(figures->first) : "no figures from the page");
        break;
      }
      if (round < 0) continue;
      if (std::string(side) == "ours") {
        load.push_back(JsonUtil::GetDouble(json, L"load", 0));
        store.push_back(JsonUtil::GetDouble(json, L"store", 0));
        ours.push_back(load.back() + store.back());
      } else {
        reference.push_back(JsonUtil::GetDouble(json, L"reference", 0));
      }
    }
    if (status != 0) break;

    // The host's statements, the diagram in the load's text.
    const std::wstring loadId = L"host-" + std::to_wstring(++host);
    const std::wstring storeId = L"host-" + std::to_wstring(++host);
    const auto start = Clock::now();
    page->RunInMainFrame(L"window.tarvon.cef.loadDiagram(" +
                         JsonUtil::EntriesToString({{L"diagram", diagram}}) + L", '" + loadId +
                         L"');");
    const auto loaded = queries.Take(Answer(L"loadComplete", loadId));
    if (!loaded) {
      status = Fail("no loadComplete");
      break;
    }
    page->RunInMainFrame(L"window.tarvon.cef.storeDiagram(" + std::wstring(kStoreOptions) + L", '" +
                         storeId + L"');");
    const auto stored = queries.Take(Answer(L"store", storeId));
    if (!stored) {
      status = Fail("no store");
      break;
    }
    if (round < 0) {
      JsonDocument json;
      if (!JsonUtil::Parse(stored->first, json) ||
          JsonUtil::GetString(json, L"value", L"") != diagram) {
        status = Fail("the unchanged diagram did not store back whole");
        break;
      }
      continue;
    }
    hostLoad.push_back(std::chrono::duration<double, std::milli>(loaded->second - start).count());
    hostStore.push_back(
        std::chrono::duration<double, std::milli>(stored->second - loaded->second).count());
  }
  if (status != 0) return finish(status);

  const double oursMs = Median(ours), referenceMs = Median(reference);
  std::printf("diagram: %d top-level shapes, %.2f MB, %d repetitions\n", counted,
              static_cast<double>(text.size()) / 1e6, repetitions);
  std::printf(
      "page load to \"loadComplete\" plus store to \"store\": %.1f ms (median; load %.1f ms, "
      "store %.1f ms)\n",
      oursMs, Median(load), Median(store));
  std::printf("DOMParser plus XMLSerializer: %.1f ms (median)\n", referenceMs);
  std::printf("host side: load %.1f ms, store %.1f ms (medians)\n", Median(hostLoad),
              Median(hostStore));
  std::printf("ours / reference: %.2f\n", oursMs / referenceMs);
  return finish(0);
}
