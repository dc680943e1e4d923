// Switching the main frame between two forms of 300 text items each, as a click in the navigator
// does (the frame's editor switch to the other form in the form entry view, then the next idle
// refresh and what it leaves queued: the first editor opened, the paints), against attaching the
// same form to a form entry window with its two scroll bars in a bare top-level window, of the
// size the form window has in the frame, and running the queue. The ratio
// compares the medians of the repetitions (run with --benchmark_repetitions=15 or more). Runs on
// the display in DISPLAY, else on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FormsProgram.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiText.h"
#include "formviews/FormEditors.h"
#include "formviews/ViewFormEntry.h"
#include "formviews/WndFormEntry.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameContext.h"
#include "frame/FrameParts.h"
#include "fw/ui/Application.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "support/FramePrograms.h"

namespace {

constexpr int kItems = 300;
constexpr int kColumns = 3;
constexpr int kWidth = 1280;
constexpr int kHeight = 900;

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_form_view_switch: %s\n", what);
  std::exit(1);
}

void RunQueue() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    fw::ui::Application::Instance()->PumpMessages();
  }
}

// The page's "Form Entry" layer with 300 text items in three columns down a long sheet.
void FillForm(kDrawing& page) {
  kLayer* layer = page.AddLayer(L"Form Entry");
  const std::int32_t cell = 1800;
  const std::int32_t height = 600;
  for (int i = 0; i < kItems; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    const kRect rect(SPoint(2000 + column * (cell + 200), -1000 - row * (height + 100)), cell,
                     height, 0.0);
    auto item = std::make_unique<fiText>(rect, L"Field" + std::to_wstring(i));
    item->SetItemText(L"");
    layer->AddShape(std::move(item), 0);
  }
}

struct Switching {
  Switching() {
    FrameParts::RegisterView(editor_kind::kFormEntry, [](CFrameCommon& frame, unsigned paneId) {
      return std::make_unique<CViewFormEntry>(frame, &frame, paneId);
    });
    document = &test::MakeInMemoryCase(docTemplate, {{L"Form A", 1}, {L"Form B", 1}},
                                       CDravelinDoc::kTypeCase, L"Case 1");
    kWrkBk* workbook = document->GetWorkbook();
    for (int i = 0; i < 2; ++i) {
      kDrawing* page = workbook->Qry_SceneAt(i);
      if (page == nullptr) Die("no form page");
      FillForm(*page);
      ids[i] = page->Qry_Id();
      names[i] = page->GetName();
    }
    workbook->RefreshFormRows(document);
    if (!frame.LoadFrame(document)) Die("the frame was not created");
    frame.Move(0, 0, kWidth, kHeight);
    frame.Show();
    RunQueue();
    Select(0);
    auto* view = dynamic_cast<CViewFormEntry*>(frame.View(editor_kind::kFormEntry));
    if (view == nullptr) Die("the frame has no form entry view");
    formView = view;
    if (view->Form().Editors().size() != static_cast<std::size_t>(kItems))
      Die("the form's editors are missing");
  }
  ~Switching() {
    frame.OnDestroy();
    while (docTemplate.GetDocumentCount() > 0)
      docTemplate.RemoveDocument(docTemplate.Documents().back().get());
    FrameParts::Reset();
  }
  Switching(const Switching&) = delete;
  Switching& operator=(const Switching&) = delete;

  // The navigator's click on the form: the switch, the idle refresh, the queue.
  void Select(int index) {
    frame.SetActiveEditor(editor_kind::kFormEntry, std::to_wstring(ids[index]), names[index], 0,
                          L"", L"", 0);
    frame.OnIdleRefresh();
    RunQueue();
  }

  CDravelinDocTemplate docTemplate;
  CDravelinDoc* document = nullptr;
  std::int32_t ids[2] = {0, 0};
  std::wstring names[2];
  kMainFrm frame;
  CViewFormEntry* formView = nullptr;
};

Switching* g_switching = nullptr;

void BM_FrameSwitch(benchmark::State& state) {
  Switching& s = *g_switching;
  int next = 1;
  for (auto _ : state) {
    s.Select(next);
    next = 1 - next;
  }
  if (s.formView->Form().FormId() != s.ids[1 - next]) state.SkipWithError("no switch happened");
  if (s.formView->Form().FocusedIndex() != 0) state.SkipWithError("the first editor is closed");
}
BENCHMARK(BM_FrameSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void BM_BareAttach(benchmark::State& state) {
  Switching& s = *g_switching;
  fw::ui::Window parent;
  parent.Move(0, 0, kWidth, kHeight);
  parent.Show();
  // The form entry window with its two scroll bars, as the view holds it.
  kWndFormEntry window(&parent);
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  const int width = kWidth - 200;
  const int height = kHeight - 200;
  fw::ui::ScrollBar hBar(&parent, false, CViewFormEntry::kHScrollId);
  fw::ui::ScrollBar vBar(&parent, true, CViewFormEntry::kVScrollId);
  hBar.Move(0, height, width, bar);
  vBar.Move(width, 0, bar, height);
  hBar.SetNotifyTarget(&window);
  vBar.SetNotifyTarget(&window);
  window.SetScrollBars(&hBar, &vBar);
  if (!window.Create(fw::Rect{0, 0, width, height}, CViewFormEntry::kFormWindowId)) {
    state.SkipWithError("no form entry window");
    return;
  }
  window.Show();
  hBar.Show();
  vBar.Show();
  int next = 1;
  for (auto _ : state) {
    window.AttachForm(s.document, L"", s.ids[next], true, nullptr);
    RunQueue();
    next = 1 - next;
  }
  if (window.Editors().size() != static_cast<std::size_t>(kItems))
    state.SkipWithError("the bare attach made no editors");
  window.DetachForm();
}
BENCHMARK(BM_BareAttach)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::FormsProgram forms(argc, argv);
  {
    Switching switching;
    g_switching = &switching;
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter("BM_FrameSwitch", "BM_BareAttach",
                                  "form switch in the frame / bare attach time ratio");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_switching = nullptr;
  }
  return 0;
}
