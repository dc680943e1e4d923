// One keystroke in the text box of a form on which 300 formula items depend, shown in the form
// entry window with its editor open (the key through the edit control, the live "SETTEXT" to the
// item, the recalculation of the 300 formulas and the repaint of what changed), against one full
// repaint of the same form in the same window. Keystrokes alternate between typing a letter and
// deleting it, so the text stays short. The ratio compares the medians of the repetitions (run
// with --benchmark_repetitions=15 or more). Runs on the display in DISPLAY, else on Qt's
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DependentsForm.h"
#include "FormsProgram.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "formviews/FormControls.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "foundation/Log.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "support/FramePrograms.h"

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 1000;
constexpr unsigned kWindowId = 4117;

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_form_entry: %s\n", what);
  std::exit(1);
}

// The form entry window counting the drawing paints its paint handler runs.
class CountingFormEntry : public kWndFormEntry {
 public:
  using kWndFormEntry::kWndFormEntry;
  void PaintDrawing(fw::DeviceContext& dc, const fw::Rect& part) override {
    ++paints;
    kWndFormEntry::PaintDrawing(dc, part);
  }
  long paints = 0;
};

formItem* ItemNamed(kDrawing& page, const std::wstring& name) {
  return AsFormItem(page.FindFormEntryItemByName(name, nullptr, false));
}

// The case with the form page, the shown top-level window and the form entry window on the
// page with the source's editor open.
struct Form {
  Form() {
    document =
        &test::MakeInMemoryCase(docTemplate, {{L"Form 1", 1}}, CDravelinDoc::kTypeCase, L"Case 1");
    page = document->GetWorkbook()->Qry_SceneAt(0);
    if (page == nullptr) Die("no form page");
    bench_entry::FillDependentsForm(*page);
    document->GetWorkbook()->RefreshFormRows(document);
    source = ItemNamed(*page, bench_entry::kSourceName);
    last = ItemNamed(*page, bench_entry::DependentName(bench_entry::kDependents - 1));
    if (source == nullptr || last == nullptr) Die("the form lacks its items");
    if (source->Dependents().size() != static_cast<std::size_t>(bench_entry::kDependents)) {
      Die("the formulas are not registered on the source");
    }

    parent.Move(0, 0, kWidth, kHeight);
    parent.Show();
    if (!window.Create(fw::Rect{0, 0, kWidth, kHeight}, kWindowId)) Die("no form entry window");
    window.Show();
    if (window.AttachForm(document, L"", page->Qry_Id(), true, nullptr) == 0) {
      Die("the form was not attached");
    }
    QApplication::processEvents();
    for (std::size_t i = 0; i < window.Editors().size(); ++i) {
      if (window.Editors()[i]->Name() == bench_entry::kSourceName)
        sourceIndex = static_cast<int>(i);
    }
    if (sourceIndex < 0) Die("the source has no editor");
    window.OnActivateEditor(static_cast<std::uintptr_t>(sourceIndex), 0);
    QApplication::processEvents();
    edit = window.EditControl();
    if (edit == nullptr || !edit->IsActive() || edit->Widget() == nullptr) {
      Die("the source's editor did not open");
    }
  }

  ~Form() {
    window.CloseActiveEditor();
    window.DetachForm();
    while (docTemplate.GetDocumentCount() > 0)
      docTemplate.RemoveDocument(docTemplate.Documents().back().get());
  }
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // One key into the open edit control, what it posts handled, the changed part painted.
  void Keystroke(bool type) {
    if (type) {
      QTest::keyClick(edit->Widget(), Qt::Key_A);
    } else {
      QTest::keyClick(edit->Widget(), Qt::Key_Backspace);
    }
    QCoreApplication::sendPostedEvents();
    window.UpdateWindow();
  }

  CDravelinDocTemplate docTemplate;
  CDravelinDoc* document = nullptr;
  kDrawing* page = nullptr;
  formItem* source = nullptr;
  formItem* last = nullptr;
  int sourceIndex = -1;
  fw::ui::Window parent;
  CountingFormEntry window{&parent};
  kFormCtrlEdit* edit = nullptr;
};

Form* g_form = nullptr;

void BM_Keystroke(benchmark::State& state) {
  Form& form = *g_form;
  const long before = form.window.paints;
  bool type = true;
  for (auto _ : state) {
    form.Keystroke(type);
    type = !type;
  }
  if (!type) form.Keystroke(false);
  const std::wstring shown = form.source->Qry_Text();
  if (form.last->Qry_Text() != bench_entry::DependentValue(bench_entry::kDependents - 1, shown)) {
    state.SkipWithError("the formulas did not follow the typing");
  }
  if (form.window.paints == before) state.SkipWithError("the keystrokes painted nothing");
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void BM_FormRepaint(benchmark::State& state) {
  Form& form = *g_form;
  const long before = form.window.paints;
  for (auto _ : state) {
    form.window.Invalidate();
    form.window.UpdateWindow();
  }
  if (form.window.paints == before) state.SkipWithError("the repaints painted nothing");
}
BENCHMARK(BM_FormRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::FormsProgram forms(argc, argv);
  {
    Form form;
    g_form = &form;
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(
        "BM_Keystroke", "BM_FormRepaint",
        "keystroke with 300 dependent formulas / form repaint time ratio");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_form = nullptr;
  }
  return 0;
}
