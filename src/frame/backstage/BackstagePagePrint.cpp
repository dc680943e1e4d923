// The backstage's Print page.
#include "frame/backstage/BackstagePagePrint.h"

#include <QWidget>
#include <cerrno>

#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameContext.h"
#include "frame/backstage/DravelinPrintPreviewBar.h"
#include "frame/backstage/DravelinPrintPreviewView.h"
#include "fw/ui/WindowMessages.h"
#include "settings/SystemRoutines.h"

namespace {

namespace msg = fw::ui::msg;
// Runs a print preview inside the backstage for as long as the page is active. Activation tests
// for a printer, sets the sidebar to match, and creates a preview that becomes the frame's active
// view. Leaving the page, destroying it, or a preview that ends itself all lead to ClosePreview.
// Commands in the preview's range are forwarded to the preview, and RepositionBars places the
// sidebar at the left with the bar above the preview.
constexpr char kScope[] = "CBackstagePagePrint::_EmulateDoPrintPreview";

// The view that prints the frame's case: the active view when it prints, else the legacy
// editor view, whose print job is the whole case whichever editor shows.
CFrameView* CasePrintingView(const CFrameCommon& frame) {
  CFrameView* active = frame.GetActiveView();
  if (active != nullptr && active->PrintJobView() != nullptr) return active;
  CFrameView* legacy = frame.View(editor_kind::kLegacyDrawing);
  if (legacy != nullptr && legacy->PrintJobView() != nullptr &&
      frame.GetActiveCaseDocument() != nullptr)
    return legacy;
  // This may be null or a view that has no print job. SetPrintView gets to judge it, and a refusal
  // there ends the activation.
  return active;
}

}  // namespace

CBackstagePagePrint::CBackstagePagePrint() : CBackstagePageBase(kTemplateId) {}

// Covers a page destroyed while still active, when OnKillActive has not run.
CBackstagePagePrint::~CBackstagePagePrint() { ClosePreview(); }

bool CBackstagePagePrint::OnInitDialog() {
  const bool focus = CBackstagePageBase::OnInitDialog();
  if (!sidebar_.CreateSidebar(*this)) {
    KLOG(Log::kErr, "CBackstagePagePrint::OnCreate", "Failed to create sidebar! Error: " << EINVAL);
    return focus;
  }
  // The template's width is in dialog units and is converted to pixels; the height comes from the
  // page itself.
  const Dialog::Rect size = sidebar_.MapDialogRect(0, 0, sidebar_.Template()->width, 0);
  sidebar_.Move(0, 0, size.width, Widget()->height());
  return focus;
}

// ---- Activation ----

bool CBackstagePagePrint::OnSetActive() { return _EmulateDoPrintPreview(); }

void CBackstagePagePrint::OnKillActive() {
  ClosePreview();
  CBackstagePageBase::OnKillActive();
}

// Can be called repeatedly, since it does nothing without a preview. The preview is told to close
// while its window still exists, then the window goes, then the reference. The object may live a
// little longer if OnCommand is holding it.
void CBackstagePagePrint::ClosePreview() {
  if (!preview_) return;
  preview_->OnPreviewClose();
  preview_->DestroyWindow();
  preview_.reset();
}

bool CBackstagePagePrint::_EmulateDoPrintPreview() {
  // Without a printer the page offers a PDF file instead; the context is only a test.
  hasPrinter_ = std::unique_ptr<fw::Object>(CreateDefaultPrinterDC()) != nullptr;
  if (!hasPrinter_) KLOG(Log::kInf, kScope, "No printer installed; the page offers Create PDF");
  sidebar_.SetPrinterMode(hasPrinter_);
  auto* frame = dynamic_cast<CFrameCommon*>(Frame());
  if (frame == nullptr) return false;
  // A preview left from an earlier activation needs its full close sequence; merely overwriting
  // the pointer would skip it.
  ClosePreview();
  preview_ = std::make_shared<CDravelinPrintPreviewView>(*frame);

  const QWidget* widget = Widget();
  const fw::Rect client{0, 0, widget->width(), widget->height()};
  // The active view and the printing view are looked up before SetActiveView below, after which
  // the preview itself would be found as the active view.
  CFrameView* active = frame->GetActiveView();
  printingView_ = CasePrintingView(*frame);
  const PreviewCreateContext context{frame->GetActiveDocument(), active, frame};
  auto state = std::make_unique<CPrintPreviewState>();
  state->nIDMainPane = active != nullptr ? active->PaneId() : 0;
  state->pViewActiveOld = active;
  if (!preview_->Create(*this, client, context, state)) {
    KLOG(Log::kErr, kScope, "Failed to create print preview view! Error: " << EINVAL);
    preview_.reset();
    return false;
  }
  // From here the preview has a window, so a failure must close and destroy it, whereas a failed
  // Create above only drops the object.
  if (!preview_->SetPrintView(printingView_)) {
    preview_->OnPreviewClose();
    KLOG(Log::kErr, kScope,
         "Failed to associate print preview view with active view! Error: " << EINVAL);
    preview_->DestroyWindow();
    preview_.reset();
    return false;
  }
  // Posts a message instead of calling ClosePreview, which would destroy the preview while its own
  // code is still running.
  preview_->SetCloseHandler([this] { PostMessage(kMsgPreviewClosed); });
  sidebar_.SetPage(this);
  frame->SetActiveView(preview_.get());
  if (CDravelinPrintPreviewBar* bar = preview_->ToolBar())
    bar->SendMessage(CDravelinPrintPreviewBar::kIdleUpdateCmdUI, 1, 0);
  RepositionBars();
  return true;
}

void CBackstagePagePrint::SendPrintCommand(unsigned command) {
  auto* frame = dynamic_cast<CFrameCommon*>(Frame());
  const std::uintptr_t wParam = msg::MakeWParam(command, 0);
  // During a preview the frame's active view is the preview, so the command goes straight to the
  // view that prints. Otherwise the main window receives it.
  if (printingView_ != nullptr && frame != nullptr && frame->GetActiveView() != printingView_) {
    printingView_->SendMessage(msg::kCommand, wParam, 0);
    return;
  }
  if (fw::ui::Window* main = fw::ui::Window::FromWidget(fw::ui::Window::MainWidget()))
    main->SendMessage(msg::kCommand, wParam, 0);
}

// ---- Layout ----

void CBackstagePagePrint::RepositionBars() {
  const QWidget* widget = Widget();
  if (widget == nullptr) return;
  const int width = widget->width();
  const int height = widget->height();
  int left = 0;
  if (sidebar_.HasWindow()) {
    left = sidebar_.MapDialogRect(0, 0, sidebar_.Template()->width, 0).width;
    sidebar_.Move(0, 0, left, height);
  }
  if (!preview_ || !preview_->HasWindow()) return;
  // Stays 0 without a toolbar, and the preview then uses the full height.
  int top = 0;
  if (CDravelinPrintPreviewBar* bar = preview_->ToolBar()) {
    top = CDravelinPrintPreviewBar::kBarHeight;
    bar->Move(left, 0, std::max(0, width - left), top);
  }
  // In a page 1000 wide with a sidebar of 300 the preview gets 700. A page narrower than the
  // sidebar gives 0, not a negative width.
  preview_->Move(left, top, std::max(0, width - left), std::max(0, height - top));
}

// ---- Messages and commands ----

std::intptr_t CBackstagePagePrint::WindowProc(unsigned message, std::uintptr_t wParam,
                                              std::intptr_t lParam) {
  switch (message) {
    case msg::kSize:
      if (wParam == 0) RepositionBars();
      break;
    case msg::kCommand:
      return OnCommand(wParam, lParam) ? 1 : 0;
    // The message was posted, so the preview may be gone or replaced by the time it arrives; one
    // that still has a job view is left running.
    case kMsgPreviewClosed:
      // The preview ended itself (Escape): the backstage closes and lets go of it.
      if (preview_ && preview_->JobView() == nullptr) {
        CloseBackstage();
        ClosePreview();
      }
      return 0;
    default:
      break;
  }
  return CBackstagePageBase::WindowProc(message, wParam, lParam);
}

bool CBackstagePagePrint::OnCommand(std::uintptr_t wParam, std::intptr_t lParam) {
  // The cast to 16 unsigned bits lets one comparison check both ends: an id one below the first
  // command wraps to 65535 and is rejected as too large.
  const auto k = static_cast<std::uint16_t>(msg::LowWord(wParam) - kFirstPreviewCommand);
  if (k >= kPreviewCommandCount) return true;
  // Held here: closing the backstage ends the preview, and the command still reaches it.
  const std::shared_ptr<CDravelinPrintPreviewView> preview = preview_;
  // For these two commands the backstage closes before the command is sent, and preview_ may be
  // reset by that, so the local reference is used below.
  if (k == 0 || k == 4) CloseBackstage();
  if (preview) preview->SendMessage(msg::kCommand, wParam, lParam);
  return true;
}
