// Showing a 24-megapixel JPEG photo attached to a case in the main frame's attachment view, from
// the frame's switch to the attachment (ShowAttachment) until the image pane has painted it at
// fit zoom (the bytes read from the attachment's storage and decoded, the display image made and
// drawn), against GraphicsMagick's command scaling the same file into 1920 x 1080 as a BMP in
// the same run. Each round starts from the form view, which lets the photo's image data go, and
// checks that the show decoded the photo once. The ratio compares the medians of the repetitions
// (run with --benchmark_repetitions=15 or more). Runs on the display in DISPLAY, else on Qt's
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "FormsProgram.h"
#include "RatioReporter.h"
#include "RunProgram.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FormsInstall.h"
#include "formviews/FormEditors.h"
#include "formviews/ViewEvidence.h"
#include "formviews/ViewFormEntry.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "frame/FrameParts.h"
#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/BorrowedPayload.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "shapes/picture/Image.h"
#include "support/FramePrograms.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_attachment_view: %s\n", what);
  std::exit(1);
}

void RunQueue() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    fw::ui::Application::Instance()->PumpMessages();
  }
}

bench::BenchPhoto& Photo() {
  static bench::BenchPhoto photo("pyrelta-attachment-view-");
  return photo;
}

struct Showing {
  Showing() {
    FrameParts::RegisterView(editor_kind::kFormEntry, [](CFrameCommon& frame, unsigned paneId) {
      return std::make_unique<CViewFormEntry>(frame, &frame, paneId);
    });
    FrameParts::RegisterView(editor_kind::kAttachment, [](CFrameCommon& frame, unsigned paneId) {
      return std::make_unique<CViewEvidence>(frame, &frame, paneId);
    });
    document =
        &test::MakeInMemoryCase(docTemplate, {{L"Form A", 1}}, CDravelinDoc::kTypeCase, L"Case 1");
    kDrawing* form = document->GetWorkbook()->Qry_SceneAt(0);
    if (form == nullptr) Die("no form page");
    formId = std::to_wstring(form->Qry_Id());
    formName = form->GetName();
    if (!frame.LoadFrame(document)) Die("the frame was not created");
    frame.Move(0, 0, kWidth, kHeight);
    frame.Show();
    RunQueue();
    ToForm();
    // The photo handed to the frame as a dropped file is.
    const std::wstring path = fw::Utf8ToWide(Photo().Photo());
    frame.SendMessage(frame_msg::kAddAttachmentFile, fw::ui::PassBorrowedWParam(&guid),
                      fw::ui::PassBorrowed(&path));
    if (guid.empty()) Die("the photo was not attached");
    RunQueue();
  }
  ~Showing() {
    frame.OnDestroy();
    while (docTemplate.GetDocumentCount() > 0)
      docTemplate.RemoveDocument(docTemplate.Documents().back().get());
    FrameParts::Reset();
  }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

  void ToForm() {
    frame.SetActiveEditor(editor_kind::kFormEntry, formId, formName, 0, L"", L"", 0);
    frame.OnIdleRefresh();
    RunQueue();
  }

  CViewEvidence* View() {
    return dynamic_cast<CViewEvidence*>(frame.View(editor_kind::kAttachment));
  }

  // The photo's picture shape on its page's layer "Image".
  kImage* Picture() {
    kWrkBk* workbook = document->Attachments().IsEmpty() ? nullptr : document->Attachments().At(0);
    kDrawing* page = workbook != nullptr ? workbook->Qry_SceneAt(0) : nullptr;
    kLayer* layer = page != nullptr ? page->FindLayerByName(L"Image") : nullptr;
    if (layer == nullptr || layer->Manager().Members().empty()) return nullptr;
    return dynamic_cast<kImage*>(layer->Manager().Members().front().get());
  }

  CDravelinDocTemplate docTemplate;
  CDravelinDoc* document = nullptr;
  std::wstring formId;
  std::wstring formName;
  std::wstring guid;
  kMainFrm frame;
};

Showing* g_showing = nullptr;

void BM_ShowPhoto(benchmark::State& state) {
  Showing& s = *g_showing;
  kImage* picture = s.Picture();
  if (picture == nullptr) {
    state.SkipWithError("no picture of the photo");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    s.ToForm();
    const std::uint64_t decodes = picture->Decodes();
    const bool released = !picture->IsDecoded();
    const std::uint64_t builds = picture->DisplayBuilds();
    state.ResumeTiming();
    s.frame.ActivateAttachmentView(s.guid);
    RunQueue();
    CViewEvidence* view = s.View();
    if (view == nullptr || view->ShownAttachment() != s.guid || view->PictureDrawing() == nullptr) {
      state.SkipWithError("the photo was not shown");
      return;
    }
    // Painted now when the queue did not paint it yet.
    if (picture->Decodes() == decodes) view->ImagePane().Widget()->repaint();
    if (!released || picture->Decodes() != decodes + 1 || picture->DisplayBuilds() <= builds) {
      state.SkipWithError("the show did not decode and draw the photo once");
      return;
    }
  }
}

void BM_GmConvert(benchmark::State& state) {
  const std::vector<std::string> args = {"gm",      "convert",   Photo().Photo(),
                                         "-resize", "1920x1080", "bmp:-"};
  for (auto _ : state) {
    if (bench::RunProgram(args) != 0) {
      state.SkipWithError("gm convert failed");
      return;
    }
  }
}

BENCHMARK(BM_ShowPhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_GmConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::FormsProgram forms(argc, argv);
  Photo();
  {
    Showing showing;
    g_showing = &showing;
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter("BM_ShowPhoto", "BM_GmConvert",
                                  "photo shown in the attachment view / gm convert time ratio");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_showing = nullptr;
  }
  return 0;
}
