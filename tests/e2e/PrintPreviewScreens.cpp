// Shows the backstage's Print page of a frame over a case held in memory, three form pages
// with texts and figure shapes, on the display given by DISPLAY, and saves pictures of the
// frame window into the folder named on the command line: print-preview-one-page.png, then
// print-preview-two-pages.png after the two-page button. The frame's active view prints the
// case's print book page by page (PaintBookPage), as a case view does. A printer must be
// installed (the script starts a scheduler of its own). Exit code 0 when both pictures were
// saved and the preview showed what was asked.
#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "e2e/ScreenRun.h"
#include "foundation/Result.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiText.h"
#include "frame/FrameCommon.h"
#include "frame/FrameRibbon.h"
#include "frame/backstage/BackstagePagePrint.h"
#include "frame/backstage/BackstageView.h"
#include "frame/backstage/DravelinPrintPreviewBar.h"
#include "frame/backstage/DravelinPrintPreviewView.h"
#include "fw/draw/Font.h"
#include "fw/ui/Application.h"
#include "fw/ui/WindowMessages.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleText.h"
#include "print/PrintBookPages.h"
#include "print/PrintContext.h"
#include "print/PrintJob.h"
#include "support/FormsetServicesStub.h"
#include "support/FormText.h"
#include "support/FramePrograms.h"
#include "print/WrkBkPrint.h"

namespace {

using namespace screens;

// A thousandth of an inch on paper and in the world.
const kScale kPageScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000);

void AddBox(kDrawing& page, const std::wstring& layer, const SPoint& centre, std::int32_t width,
            std::int32_t height) {
  kLayer* target = page.FindLayerByName(layer);
  if (target == nullptr) target = page.AddLayer(layer);
  target->AddShape(std::make_unique<kCfWrap>(centre, width, height), 0);
}

void AddText(kDrawing& page, const std::wstring& name, const kRect& rect,
             const std::wstring& text) {
  test::AddFormText(*page.FindLayerByName(L"Form Entry"), name, rect, text);
}

// A letter form page: its frame, a title, two texts and figures of its own number.
std::unique_ptr<kDrawing> MakeFormPage(int number) {
  const std::wstring name = L"Form " + std::to_wstring(number);
  auto page = std::make_unique<kDrawing>(name, kPageScale);
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  AddBox(*page, L"Form Lines", SPoint(4250, -5500), 8500, 11000);
  AddBox(*page, L"Form Lines", SPoint(4250, -900), 7500, 800);
  for (int i = 0; i < number + 1; ++i)
    AddBox(*page, L"Form Lines", SPoint(1500 + i * 1800, -5000), 1400, 1400 + i * 300);
  page->AddLayer(L"Form Entry");
  AddText(*page, L"Title", kRect(SPoint(4250, -900), 6700, 400, 0.0),
          L"Incident report, page " + std::to_wstring(number));
  AddText(*page, L"Officer", kRect(SPoint(4250, -2200), 6700, 400, 0.0), L"Officer: J. Smith");
  AddText(*page, L"Location", kRect(SPoint(4250, -2800), 6700, 400, 0.0),
          L"Location: Main St and 5th Ave");
  return page;
}

// The frame's active view as a case view prints: the case's print book, one book page a page.
class BookView : public CFrameView, public print::PrintJobView {
 public:
  BookView(fw::ui::Window& frame, CDravelinDoc& doc)
      : CFrameView(frame, 0xE900, L"BookView"), doc_(doc) {}

  print::PrintJobView* PrintJobView() override { return this; }

  bool OnPreparePrinting(print::PrintInfo& info) override {
    context_ = std::make_unique<kPrintContext>();
    context_->document = &doc_;
    context_->workbook = doc_.GetWorkbook();
    kResult result = KRESULT(0, "BookView::OnPreparePrinting");
    print::Qry_PrintBook(*doc_.GetWorkbook(), result, *context_, [] {});
    if (!context_->printBook) return false;
    print::Qry_PrintPageIds(*context_->printBook, pages_);
    info.minPage = 1;
    info.maxPage = static_cast<int>(pages_.size());
    return !pages_.empty();
  }
  void OnPrepareDC(fw::DeviceContext&, print::PrintInfo* info) override {
    if (info != nullptr && info->currentPage > static_cast<int>(pages_.size()))
      info->continuePrinting = false;
  }
  void OnPrint(fw::DeviceContext& dc, print::PrintInfo& info) override {
    const auto index = static_cast<std::size_t>(info.currentPage - 1);
    if (index < pages_.size()) print::PaintBookPage(*context_->printBook, pages_[index], dc, &doc_);
  }
  void OnEndPrinting(fw::DeviceContext*, print::PrintInfo&) override { context_.reset(); }

 private:
  CDravelinDoc& doc_;
  std::unique_ptr<kPrintContext> context_;
  std::vector<std::int32_t> pages_;
};

void Shoot(CFrameCommon& frame, const QString& name) {
  Settle(400);
  SavePicture(frame.Widget()->grab(), name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: print_preview_screens <folder>\n");
    return 2;
  }
  fw::ui::Application app(argc, argv, true);
  g_folder = QString::fromLocal8Bit(argv[1]);
  test::EnglishProgram program;
  if (!program.Loaded()) return 1;
  InstallModelHooks();
  InstallFormItems();
  CDravelinDoc::InstallModelHooks();
  program.globals.SetFormsetServices(std::make_shared<test::FormsetServicesStub>());

  CDravelinDocTemplate docTemplate;
  CDravelinDocTemplate::SetCurrent(&docTemplate);
  CDravelinDoc& doc = test::MakeInMemoryCase(docTemplate, {}, CDravelinDoc::kTypeCase, L"Case 1");
  for (int number = 1; number <= 3; ++number) doc.GetWorkbook()->AppendScene(MakeFormPage(number));
  {
    kMainFrm frame;
    const bool loaded = frame.LoadFrame(&doc);
    Expect(loaded, "the frame was created");
    if (loaded) {
      frame.ActivateFrame(1);
      frame.Widget()->resize(1024, 740);
      BookView view(frame, doc);
      frame.SetActiveView(&view);
      CBackstageView* backstage = frame.Ribbon() != nullptr ? frame.Ribbon()->Backstage() : nullptr;
      auto* page = dynamic_cast<CBackstagePagePrint*>(frame.Pages().print);
      Expect(backstage != nullptr && page != nullptr, "the frame has the Print page");
      if (backstage != nullptr && page != nullptr) {
        backstage->Open();
        backstage->SetActiveTab(backstage->FindEntry(CBackstageView::kPagePrint));
        CDravelinPrintPreviewView* preview = page->PreviewView().get();
        Expect(preview != nullptr, "the Print page shows a preview");
        Expect(preview != nullptr && preview->LastPage() == 3, "the preview has three pages");
        Shoot(frame, QStringLiteral("print-preview-one-page.png"));
        page->SendMessage(fw::ui::msg::kCommand,
                          fw::ui::msg::MakeWParam(CDravelinPrintPreviewBar::kCmdNumPage, 0), 0);
        Expect(preview != nullptr && preview->NumPages() == 2, "two pages are shown");
        Shoot(frame, QStringLiteral("print-preview-two-pages.png"));
        backstage->Close();
      }
      frame.SetActiveView(nullptr);
    }
  }
  CDravelinDocTemplate::SetCurrent(nullptr);
  return g_failures == 0 ? 0 : 1;
}
