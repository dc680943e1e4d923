// Saving a case whose form shows ten SVG diagrams, one of them changed in its editor, from the
// Save command (CDravelinDoc::DoFileSave) to the file in place: the editor manager stores the
// changed diagram through its page first (a page in the process that answers the store at once,
// through the real query handler and the views' posted messages), against the save of the same
// case without editors in the same run. Qt's offscreen platform; 15 repetitions each, the ratio
// of the medians. The folder is $PYRELTA_BENCH_DIR when set, else the system's temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RatioReporter.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocHost.h"
#include "forms/FormClasses.h"
#include "forms/items/fiDrView.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "support/HeadlessDocuments.h"
#include "svgeditor/BrowserSeam.h"
#include "svgeditor/QueryHandler.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorManager.h"

namespace fs = std::filesystem;

namespace {

// Scene names, views and the readiness check all run over 0 to kDiagrams - 1. ChangeOne and
// BM_SaveWithoutEditors change the diagram with index 3, so this must stay at 4 or more.
constexpr int kDiagrams = 10;
constexpr int kRepetitions = 15;
// Figures per diagram: about 40 KB of SVG text each.
constexpr int kFigures = 150;

// The round reaches the text only as each rectangle's y, taken modulo 97, so neighbouring rounds
// differ but round 98 repeats round 1. For diagram 3 and round 98 the first rectangle gets x="3px"
// and y="1px", the next x="4px" and the same y. MakeCase stores round 0.
std::wstring DiagramText(int diagram, int round) {
  std::wstring text =
      LR"(<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" viewBox="0 -300 400 300">)"
      LR"(<g><g data-dojo-attach-point="viewport"><g trv-agent="layer">)";
  for (int f = 0; f < kFigures; ++f) {
    text +=
        LR"(<g trv-agent="cluster" stroke-width="0.5" stroke="#000000" fill="#8888CC">)"
        LR"(<rect trv-role="core" x=")" +
        std::to_wstring(diagram + f) + L"px\" y=\"" + std::to_wstring(round % 97) +
        LR"(px" width="12px" height="8px" rx="0.1px" ry="0.1px"/></g>)";
  }
  return text + L"</g></g></g></svg>";
}

// Page keeps a reference to Client and Client's inline methods use Page, so the two Page methods
// that need the client or send through it are defined after both classes.
class Client;

// A page in the process: it answers a load at once and a store at once with its diagram,
// through the query handler, as a page's queries would come.
class Page final : public svg::EditorPage {
 public:
  Page(Client& client, int id, fw::ui::Window* host) : client_(client), id_(id), host_(host) {}
  int Id() const override { return id_; }
  bool HasMainFrame() const override { return true; }
  void RunInMainFrame(const std::wstring& statement) override;
  std::wstring Address() const override { return L"embrix-web://localhost/cef_editor.html"; }
  fw::ui::Window* HostWindow() const override { return host_; }
  void Place(int, int) override {}
  bool IsVisible() const override { return false; }
  void SetFocus(bool) override {}
  void Close(bool) override {}
  void Send(const std::wstring& request);

  // What a store request gets back. A load does not fill it, so it stays empty until ChangeOne
  // sets it, and a page stored before that would answer with an empty value.
  std::wstring diagram;

 private:
  Client& client_;
  int id_;
  fw::ui::Window* host_;
};

class Client final : public svg::BrowserClient {
 public:
  // The page goes into the map before it sends anything, so a lookup by id made while its queries
  // are handled finds it. Ids run from 1 by the map's size and stay unique because no page is ever
  // erased.
  bool CreatePage(fw::ui::Window* host, const std::wstring&) override {
    const int id = static_cast<int>(pages_.size()) + 1;
    pages_[id] = std::make_shared<Page>(*this, id, host);
    pages_[id]->Send(LR"({"action":"onBrowserCreated","value":)" + std::to_wstring(id) + L"}");
    pages_[id]->Send(LR"({"action":"onEditorReady"})");
    return true;
  }
  std::shared_ptr<svg::EditorPage> FindPage(int id) const override {
    const auto found = pages_.find(id);
    return found != pages_.end() ? found->second : nullptr;
  }
  fw::ui::Window* HostWindowOf(int id) const override {
    const auto found = pages_.find(id);
    return found != pages_.end() ? found->second->HostWindow() : nullptr;
  }
  std::vector<std::wstring> DraggedFilePaths() const override { return {}; }
  void PostRasterizerMessage(std::unique_ptr<svg::EditorMessage>) override {}
  // Runs the handler within the caller's stack, and the empty callback drops whatever the handler
  // replies.
  void Deliver(const Page& page, std::wstring request) {
    queries_.OnQuery({page.Id(), page.Address(), true}, std::move(request),
                     [](const std::wstring&) {});
  }
  // Pages are matched by the window they were created on. A missing page ends the process, since
  // the benchmark could not make its change; the reference returned stays valid because the map
  // keeps its pages.
  Page& PageOf(const fw::ui::Window* host) {
    for (auto& [id, page] : pages_)
      if (page->HostWindow() == host) return *page;
    std::fprintf(stderr, "no page\n");
    std::exit(1);
  }

 private:
  std::map<int, std::shared_ptr<Page>> pages_;
  svg::QueryHandler queries_{*this};
};

void Page::Send(const std::wstring& request) { client_.Deliver(*this, request); }

// Load and store are answered before the call returns, so the caller must cope with the reply
// arriving while it is still running its statement. Other statements are ignored.
void Page::RunInMainFrame(const std::wstring& statement) {
  if (statement.rfind(L"window.tarvon.cef.loadDiagram(", 0) == 0) {
    Send(LR"({"action":"loadComplete"})");
    return;
  }
  const std::wstring call = L"window.tarvon.cef.storeDiagram(";
  if (statement.rfind(call, 0) != 0) return;
  const std::size_t id = statement.rfind(L"'req-");
  // Takes the request id without its quotes, relying on exactly three characters after it. For a
  // statement ending in 'req-7'); nine characters remain from the opening quote, so the count is 9
  // - 4 = 5 and the result is req-7.
  const std::wstring requestId = statement.substr(id + 1, statement.size() - id - 4);
  std::wstring value;
  for (const wchar_t c : diagram) {
    // Quotes and backslashes are the only characters escaped for the JSON string. That is enough
    // for DiagramText, which has no line breaks or other control characters.
    if (c == L'"' || c == L'\\') value += L'\\';
    value += c;
  }
  Send(LR"({"action":"store","requestId":")" + requestId + LR"(","value":")" + value + L"\"}");
}

// The program's host for the document: the case frame's editors, or none.
class Host final : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& text, unsigned) override {
    std::fprintf(stderr, "%s\n", fw::WideToUtf8(text).c_str());
  }
  void AddToRecentFiles(const std::wstring&) override {}
  void Busy() override {}
  bool HasFirstViewFrame(CDravelinDoc&) override { return true; }
  // With no editors set this reports success at once, so the save goes on without a store. The two
  // benchmarks switch between their cases through this pointer alone.
  bool StoreAllDiagrams(CDravelinDoc&, std::wstring& failed) override {
    return editors == nullptr || editors->StoreAllDiagrams(failed);
  }
  svg::CSvgEditorManager* editors = nullptr;
};

struct Setup {
  Setup() {
    folder = bench::MakeScratchFolder("pyr-diagram-save-");
    fs::create_directories(folder / "Forms");
    fs::copy_file(fs::path(PYR_PROGRAM_FORMS) / "Basic Diagram.tvfs",
                  folder / "Forms" / "Basic Diagram.tvfs");
    documents = std::make_unique<test::HeadlessDocuments>(folder, folder / "data");
    RegisterFormClasses();
    documents->InstallFormsets();
    CDravelinDoc::InstallModelHooks();
    // Must come before the application object is made, because Qt picks its platform plugin at
    // that point.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because Qt requires argc and argv to stay valid as long as the application object
    // lives.
    static int argc = 1;
    static char name[] = "bench_diagram_save";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<fw::ui::Application>(argc, argv, true);
    frame = std::make_unique<fw::ui::Window>();
    CDravelinDocHost::Set(&host);
    doc = MakeCase();
    manager = std::make_unique<svg::CSvgEditorManager>(*frame, [this] { return &client; });
    manager->Refresh(doc.get());
    // The views work through posted messages, so the queue is pumped a bounded 40 times instead of
    // waiting without limit. The check below then ends the run if an editor is still not ready.
    for (int i = 0; i < 4 * kDiagrams; ++i) app->PumpMessages();
    for (int d = 0; d < kDiagrams; ++d) {
      if (!manager->IsEditorReady(IdOf(d))) {
        std::fprintf(stderr, "the editor of diagram %d is not ready\n", d);
        std::exit(1);
      }
    }
  }
  // The host is unset first and the manager goes before the document and the frame it was given.
  // The folder is removed last, once the document is closed.
  ~Setup() {
    CDravelinDocHost::Set(nullptr);
    manager.reset();
    doc->OnCloseDocument();
    doc.reset();
    frame.reset();
    fs::remove_all(folder);
  }

  std::unique_ptr<CDravelinDoc> MakeCase() {
    auto workbook = std::make_unique<kWrkBk>();
    auto form = std::make_unique<kDrawing>(
        L"Incident", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    form->SetPropertyInt(kWrkBk::kPropSceneType, kDrawing::kKindForm);
    kLayer* entry = form->AddLayer(L"Form Entry");
    for (int d = 0; d < kDiagrams; ++d) {
      auto view = std::make_unique<fiDrView>();
      // The view finds its diagram by scene name, so this must match the names given to the scenes
      // below and looked up by IdOf.
      view->SetProperty(kWrkBk::kPropLinkScene, L"D" + std::to_wstring(d));
      entry->AddShape(std::move(view), 0);
    }
    workbook->AppendScene(std::move(form));
    for (int d = 0; d < kDiagrams; ++d) {
      auto scene = std::make_unique<kDrawing>(
          L"D" + std::to_wstring(d), kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
      scene->SetPropertyInt(kWrkBk::kPropSceneType, 3);
      workbook->AppendScene(std::move(scene));
    }
    auto made = std::make_unique<CDravelinDoc>(std::move(workbook));
    // The unique_ptr owns the document, so closing it in the destructor must not delete it as
    // well.
    made->m_bAutoDelete = false;
    made->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    made->SetProperty(docprop::kFsMasterFile, L"Basic Diagram.tvfs");
    made->SetTitle(L"Ten diagrams");
    for (int d = 0; d < kDiagrams; ++d) {
      kParentResources resources;
      resources.document = made.get();
      // Asked of the document, because the local workbook pointer was moved into it and is now
      // null.
      resources.workbook = made->GetWorkbook();
      resources.drawing = made->GetWorkbook()->FindSceneByName(L"D" + std::to_wstring(d));
      resources.drawing->SetSvgText(resources, DiagramText(d, 0));
    }
    std::wstring error;
    const std::wstring path = fw::FromPosixPath(folder / "ten.qtv");
    if (!made->PreparePendingFile(error) || !made->OnSaveDocument(path)) {
      std::fprintf(stderr, "cannot make the case\n");
      std::exit(1);
    }
    // DoFileSave is given no path, so the timed saves rely on the one set here.
    made->SetPathName(path);
    return made;
  }
  std::int32_t IdOf(int d) const {
    return doc->GetWorkbook()->FindSceneByName(L"D" + std::to_wstring(d))->Qry_Id();
  }
  // The page of the fourth diagram reports a change; its diagram is new.
  void ChangeOne(int round) {
    Page& page = client.PageOf(manager->View(IdOf(3)));
    // Set before the page reports its change, so that whichever store follows picks up the new
    // text.
    page.diagram = DiagramText(3, round);
    page.Send(LR"({"action":"onDiagramStateChange","value":true})");
    app->PumpMessages();
    doc->SetModifiedFlag(true);
  }

  fs::path folder;
  std::unique_ptr<test::HeadlessDocuments> documents;
  std::unique_ptr<fw::ui::Application> app;
  std::unique_ptr<fw::ui::Window> frame;
  Client client;
  Host host;
  std::unique_ptr<CDravelinDoc> doc;
  std::unique_ptr<svg::CSvgEditorManager> manager;
  // Shared by both benchmarks and never reset, so the second continues with new text instead of
  // repeating the first one's rounds.
  int round = 0;
};

// Built on the first call, which each benchmark makes ahead of its timed loop, and destroyed at
// program exit.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_SaveWithEditors(benchmark::State& state) {
  Setup& s = TheSetup();
  s.host.editors = s.manager.get();
  for (auto _ : state) {
    state.PauseTiming();
    // Only the change and its messages fall in the pause; the store through the page happens
    // inside DoFileSave and is timed.
    s.ChangeOne(++s.round);
    state.ResumeTiming();
    if (!s.doc->DoFileSave()) state.SkipWithError("the save failed");
  }
}

void BM_SaveWithoutEditors(benchmark::State& state) {
  Setup& s = TheSetup();
  // The manager and its pages stay alive here. Only the store step is left out, so both cases save
  // the same document in the same process.
  s.host.editors = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    // The same change, made in the drawing as the store would have made it.
    kParentResources resources;
    resources.document = s.doc.get();
    resources.workbook = s.doc->GetWorkbook();
    resources.drawing = s.doc->GetWorkbook()->FindSceneById(s.IdOf(3));
    resources.drawing->SetSvgText(resources, DiagramText(3, ++s.round));
    s.doc->SetModifiedFlag(true);
    state.ResumeTiming();
    if (!s.doc->DoFileSave()) state.SkipWithError("the save failed");
  }
}

// Wall time is used because a save also waits for the disk, which CPU time would leave out.
BENCHMARK(BM_SaveWithEditors)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->UseRealTime();
BENCHMARK(BM_SaveWithoutEditors)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_SaveWithEditors", "BM_SaveWithoutEditors",
                                "save with ten editors, one changed / save without editors");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
