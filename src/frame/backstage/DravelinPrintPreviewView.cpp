// The Print page's preview view.
#include "frame/backstage/DravelinPrintPreviewView.h"

#include <QWidget>
#include <algorithm>
#include <cerrno>

#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/Font.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/WindowMessages.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"

namespace {

namespace msg = fw::ui::msg;
using Bar = CDravelinPrintPreviewBar;

// Shows a print job's pages on screen by letting the job print into images, which are cached by
// page number for one resolution. SetPrintView takes the job from another view; after that, page,
// zoom and scroll requests change currentPage_, zoom_ or scrollY_ and end in Refresh, which
// updates the scroll bar, asks for a repaint and has the toolbar query the command states.
// Painting fetches its pages through PageImage, so a page is printed when first needed. At zoom_ 0
// one or two pages are fitted to the window; higher levels show a single page that scrolls.
// OnPreviewClose ends the job and gives the frame its former active view back.
constexpr fw::ColorRef kWhite = fw::MakeColor(255, 255, 255);
constexpr fw::ColorRef kShadowColor = fw::MakeColor(160, 160, 160);
constexpr fw::ColorRef kPageEdge = fw::MakeColor(128, 128, 128);
constexpr fw::ColorRef kNumberColor = fw::MakeColor(80, 80, 80);
// The framework's print command, sent by the hidden print button's command.
constexpr unsigned kCmdFilePrint = ids::commands::kFilePrint;
// The smallest resolution a fitted page is printed at.
constexpr int kMinPixelsPerInch = 8;

}  // namespace

CDravelinPrintPreviewView::CDravelinPrintPreviewView(fw::ui::Window& frame)
    : CFrameView(frame, kViewId, L"CDravelinPrintPreviewView") {
  SetPaintHandler([this](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    Paint(dc, buffer.width, buffer.height);
  });
  InstallCommands();
}

CDravelinPrintPreviewView::~CDravelinPrintPreviewView() {
  // The frame never keeps a view that is gone as its active view.
  if (job_ != nullptr || (frame_ != nullptr && frame_->GetActiveView() == this)) OnPreviewClose();
}

// ---- Creation ----

bool CDravelinPrintPreviewView::Create(fw::ui::Window& parent, const fw::Rect& rect,
                                       const PreviewCreateContext& context,
                                       std::unique_ptr<CPrintPreviewState>& state) {
  QWidget* widget = Widget();
  if (parent.Widget() == nullptr || widget == nullptr) {
    KLOG(Log::kErr, "CDravelinPrintPreviewView::Create",
         "Failed to create print preview view! Error: " << EINVAL);
    return false;
  }
  frame_ = context.currentFrame;
  widget->setParent(parent.Widget());
  widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  if (OnCreate() != 0) {
    widget->hide();
    return false;
  }
  // Always left to right, whatever the page inherits.
  if (widget->layoutDirection() == Qt::RightToLeft) widget->setLayoutDirection(Qt::LeftToRight);
  Show();
  // Taken over only once creation has succeeded; after a failure the caller still owns the state.
  state_ = std::move(state);
  created_ = true;
  return true;
}

int CDravelinPrintPreviewView::OnCreate() {
  scrollBar_ = std::make_unique<fw::ui::ScrollBar>(this, true, kScrollBarId);
  // The toolbar is a child of the page that holds this view, not of the view, so Create must have
  // set the widget's parent before this runs.
  Window* page = Widget()->parentWidget() != nullptr
                     ? fw::ui::Window::FromWidget(Widget()->parentWidget())
                     : nullptr;
  // Held locally until its Create succeeds, so toolBar_ is never a half-made bar. Clicks go to the
  // page, while command states are asked of this view.
  auto bar = std::make_unique<Bar>(page);
  if (page == nullptr || !bar->Create(page, this)) {
    KLOG(Log::kErr, "CDravelinPrintPreviewView::OnCreate",
         "Failed to create print preview toolbar! Error: " << EINVAL);
    return -1;
  }
  toolBar_ = std::move(bar);
  OnActivateView(false, this, this);
  return 0;
}

void CDravelinPrintPreviewView::OnActivateView(bool activate, CFrameView*, CFrameView*) {
  if (activate) SetFocus();
}

bool CDravelinPrintPreviewView::SetPrintView(CFrameView* view) {
  print::PrintJobView* job = view != nullptr ? view->PrintJobView() : nullptr;
  if (job == nullptr) return false;
  auto info = std::make_unique<print::PrintInfo>();
  info->preview = true;
  // The members are replaced only after the job has agreed to print, so a refusal leaves the
  // present preview in place.
  if (!job->OnPreparePrinting(*info)) return false;
  job_ = job;
  info_ = std::move(info);
  paper_ = {};
  if (const auto& mode = info_->printer.devMode)
    paper_ = print::PaperOf(mode->paperSize, mode->orientation);
  // An empty range still counts as one page: minPage 1 with maxPage 0 gives 1. PageImage may lower
  // this later, when the job turns out to be shorter.
  lastPage_ = std::max(info_->minPage, info_->maxPage);
  currentPage_ = info_->minPage;
  // The cache knows pages by number only, so images of an earlier job would pass for those of this
  // one.
  images_.clear();
  Refresh();
  return true;
}

// ---- Closing ----

void CDravelinPrintPreviewView::EndJob() {
  if (job_ == nullptr) return;
  print::PrintJobView* job = job_;
  // Cleared before the job is told, so that a call coming back into the view finds no job and
  // cannot end it twice.
  job_ = nullptr;
  job->OnEndPrinting(nullptr, *info_);
}

// May be called repeatedly: without a job EndJob does nothing, and the active view is changed only
// while it is still this one.
void CDravelinPrintPreviewView::OnPreviewClose() {
  EndJob();
  images_.clear();
  if (frame_ != nullptr && frame_->GetActiveView() == this)
    frame_->SetActiveView(state_ ? state_->pViewActiveOld : nullptr);
  Hide();
}

void CDravelinPrintPreviewView::DestroyWindow() {
  // Closing comes first, while the toolbar and scroll bar still exist.
  OnPreviewClose();
  toolBar_.reset();
  scrollBar_.reset();
  created_ = false;
}

// ---- Commands ----

void CDravelinPrintPreviewView::InstallCommands() {
  fw::ui::CommandRouter& commands = Commands();
  const auto always = [](unsigned, fw::ui::CommandState& state) { state.enabled = true; };
  commands.On(Bar::kCmdClose, [this](unsigned) {
    // Noted beforehand because OnPreviewClose clears job_. The close handler is thus called only
    // when a running preview was closed.
    const bool running = job_ != nullptr;
    OnPreviewClose();
    if (running && closeHandler_) closeHandler_();
  });
  commands.OnUpdate(Bar::kCmdClose, always);
  commands.On(Bar::kCmdPrint, [this](unsigned) {
    const bool running = job_ != nullptr;
    // The preview's job is ended before the main window receives the print command, so the two
    // jobs do not overlap.
    OnPreviewClose();
    if (running && closeHandler_) closeHandler_();
    if (fw::ui::Window* main = fw::ui::Window::FromWidget(fw::ui::Window::MainWidget()))
      main->SendMessage(msg::kCommand, msg::MakeWParam(kCmdFilePrint, 0), 0);
  });
  commands.OnUpdate(Bar::kCmdPrint, always);
  commands.On(Bar::kCmdNumPage, [this](unsigned) {
    numPages_ = numPages_ == 1 ? 2 : 1;
    images_.clear();
    Refresh();
  });
  commands.OnUpdate(Bar::kCmdNumPage, [this](unsigned, fw::ui::CommandState& state) {
    // Going back to one page is possible whenever the page is fitted; going to two needs a job of
    // more than one page. When zoomed only one page is shown, so the switch is disabled.
    state.enabled = job_ != nullptr && zoom_ == 0 && (numPages_ == 2 || lastPage_ > info_->minPage);
    // The caption names what the next click will do, not the present state.
    state.text = numPages_ == 1 ? L"&Two Page" : L"&One Page";
  });
  commands.On(Bar::kCmdNext, [this](unsigned) { GoToPage(currentPage_ + 1); });
  commands.OnUpdate(Bar::kCmdNext, [this](unsigned, fw::ui::CommandState& state) {
    // Compares the last page on screen with the last of the job: with pages 3 and 4 shown of 4, 3
    // + 2 - 1 is 4 and Next is disabled.
    state.enabled = job_ != nullptr && currentPage_ + ShownPages() - 1 < lastPage_;
  });
  commands.On(Bar::kCmdPrev, [this](unsigned) { GoToPage(currentPage_ - 1); });
  commands.OnUpdate(Bar::kCmdPrev, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = job_ != nullptr && currentPage_ > info_->minPage;
  });
  commands.On(Bar::kCmdZoomIn, [this](unsigned) { SetZoom(zoom_ + 1); });
  commands.OnUpdate(Bar::kCmdZoomIn, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = job_ != nullptr && zoom_ < ZoomLevelCount();
  });
  commands.On(Bar::kCmdZoomOut, [this](unsigned) { SetZoom(zoom_ - 1); });
  commands.OnUpdate(Bar::kCmdZoomOut, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = job_ != nullptr && zoom_ > 0;
  });
  // The sidebar's print button stays enabled while the preview is the active view.
  commands.OnUpdate(kCmdSidebarPrint, always);
  commands.OnUpdate(kCmdSidebarPrintOther, always);
}

std::intptr_t CDravelinPrintPreviewView::WindowProc(unsigned message, std::uintptr_t wParam,
                                                    std::intptr_t lParam) {
  switch (message) {
    case msg::kVScroll: {
      const unsigned code = msg::LowWord(wParam);
      // Repeats of one request (a held arrow, a dragged thumb) move the preview once.
      if (lastScrollCode_ == code) return 0;
      lastScrollCode_ = code;
      OnVScroll(code, static_cast<int>(msg::HighWord(wParam)));
      return 0;
    }
    case msg::kSize:
      // A size message can arrive before OnCreate has made the scroll bar.
      if (scrollBar_) {
        const int width = fw::ui::ScrollBar::SystemScrollBarWidth();
        scrollBar_->Move(msg::LowWord(static_cast<std::uintptr_t>(lParam)) - width, 0, width,
                         msg::HighWord(static_cast<std::uintptr_t>(lParam)));
      }
      // The fitted resolution follows the window size, so the number of zoom levels may have
      // changed. Setting the same level again clamps it and refreshes.
      SetZoom(zoom_);
      return 0;
    case msg::kKeyDown:
      if (wParam == fw::ui::vk::kEscape) {
        ExecuteOwnCommand(Bar::kCmdClose);
        return 0;
      }
      break;
    default:
      break;
  }
  return CFrameView::WindowProc(message, wParam, lParam);
}

// ---- Pages and zoom ----

int CDravelinPrintPreviewView::ShownPages() const { return zoom_ == 0 ? numPages_ : 1; }

// The margins, page gap, shadows, number line and scroll bar are taken off first, then the tighter
// direction decides. If 850 by 770 pixels remain for a page of 8.5 by 11 inches, the width allows
// 100 and the height 70, so the result is 70.
int CDravelinPrintPreviewView::FitPixelsPerInch() const {
  const QWidget* widget = Widget();
  const int shown = ShownPages();
  const int width = widget->width() - fw::ui::ScrollBar::SystemScrollBarWidth() - 2 * kMargin -
                    (shown - 1) * kPageGap - kShadow * shown;
  const int height = widget->height() - 2 * kMargin - kNumberHeight - kShadow;
  const double byWidth = width / (shown * paper_.widthInches);
  const double byHeight = height / paper_.heightInches;
  // Dropping the fraction keeps the page within the space. The minimum also catches a window so
  // small that the remaining space is zero or negative.
  return std::max(kMinPixelsPerInch, static_cast<int>(std::min(byWidth, byHeight)));
}

// Only resolutions above the fitted one count as zoom levels: with 50, 75 and 100 in the table and
// a fit of 70 there are two.
int CDravelinPrintPreviewView::ZoomLevelCount() const {
  const int fit = FitPixelsPerInch();
  return static_cast<int>(std::count_if(kZoomPixelsPerInch.begin(), kZoomPixelsPerInch.end(),
                                        [fit](int ppi) { return ppi > fit; }));
}

// Level n is the nth table entry above the fit, in table order. With entries 50, 75 and 100 and a
// fit of 70, level 1 gives 75 and level 2 gives 100.
int CDravelinPrintPreviewView::PixelsPerInch() const {
  const int fit = FitPixelsPerInch();
  if (zoom_ == 0) return fit;
  int level = 0;
  for (const int ppi : kZoomPixelsPerInch)
    if (ppi > fit && ++level == zoom_) return ppi;
  // Reached when the window has grown so that fewer levels remain than zoom_ asks for.
  return fit;
}

fw::Size CDravelinPrintPreviewView::PagePixels() const {
  const int ppi = PixelsPerInch();
  return {static_cast<std::int32_t>(paper_.widthInches * ppi),
          static_cast<std::int32_t>(paper_.heightInches * ppi)};
}

void CDravelinPrintPreviewView::SetZoom(int level) {
  const int zoom = std::clamp(level, 0, ZoomLevelCount());
  // A scroll offset is in pixels of the old page size and means nothing at another zoom.
  if (zoom != zoom_) scrollY_ = 0;
  zoom_ = zoom;
  // Refreshed even at an unchanged level, since the size handler relies on it.
  Refresh();
}

void CDravelinPrintPreviewView::GoToPage(int page) {
  const int minPage = info_ ? info_->minPage : 1;
  // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
  // requires. The loop below then prints the page to see whether it exists: if page 5 is asked for
  // and the job stops there, lastPage_ becomes 4 and the target 4.
  int target = std::clamp(page, minPage, std::max(minPage, lastPage_));
  // A page past the end of the job (found only by printing it) is not shown.
  while (target > minPage && PageImage(target) == nullptr) target = std::min(target - 1, lastPage_);
  currentPage_ = target;
  scrollY_ = 0;
  Refresh();
}

// The pointer returned leads into the cache and must not be kept past the next clearing of
// images_. Null means no job, a page out of range, no device context or a job that ended before
// this page.
const fw::ImageBuffer* CDravelinPrintPreviewView::PageImage(int page) {
  if (job_ == nullptr || page < info_->minPage || page > lastPage_) return nullptr;
  const int ppi = PixelsPerInch();
  // All cached images share one resolution; a resize or zoom that changes it discards them
  // together.
  if (imagesPpi_ != ppi) {
    images_.clear();
    imagesPpi_ = ppi;
  }
  if (const auto found = images_.find(page); found != images_.end()) return &found->second;
  const fw::Size size = PagePixels();
  fw::ImageBuffer image(size.cx, size.cy);
  {
    // The inner scope destroys the context before the image it draws on is moved into the cache.
    std::unique_ptr<fw::DeviceContext> dc = fw::DeviceContext::ForImage(image, ppi);
    if (!dc) return nullptr;
    dc->SetPrinting(true);
    info_->currentPage = page;
    // Set anew for each page because the job clears it in OnPrepareDC to say that there are no
    // more pages.
    info_->continuePrinting = true;
    job_->OnPrepareDC(*dc, info_.get());
    if (!info_->continuePrinting) {
      // The job's real length is learnt here, and later range checks, the Next button and the
      // scroll bar go by it. It never falls below the first page.
      lastPage_ = std::max(info_->minPage, page - 1);
      return nullptr;
    }
    job_->OnPrint(*dc, *info_);
  }
  return &images_.emplace(page, std::move(image)).first->second;
}

fw::Rect CDravelinPrintPreviewView::PageRect(int page) const {
  const int index = page - currentPage_;
  // An empty rectangle tells the caller that the page is not on screen.
  if (job_ == nullptr || index < 0 || index >= ShownPages() || page > lastPage_) return {};
  const QWidget* widget = Widget();
  const fw::Size size = PagePixels();
  const int shown = ShownPages();
  const int area = widget->width() - fw::ui::ScrollBar::SystemScrollBarWidth();
  const int total = shown * size.cx + (shown - 1) * kPageGap;
  // The shown pages are centred as a group, but never start left of the margin: in an area of 1000
  // a single page of 600 starts at 200. The index then shifts the second page by one page and a
  // gap.
  const int left = std::max(kMargin, (area - total) / 2) + index * (size.cx + kPageGap);
  const int top = kMargin - scrollY_;
  return {left, top, left + size.cx, top + size.cy};
}

void CDravelinPrintPreviewView::Paint(fw::DeviceContext& dc, int width, int height) {
  dc.FillSolidRect({0, 0, width, height}, kWhite);
  if (job_ == nullptr) return;
  dc.SelectFont(fw::Font::StockSystem());
  dc.SetTextColor(kNumberColor);
  dc.SetBkColor(kWhite);
  for (int page = currentPage_; page < currentPage_ + ShownPages(); ++page) {
    // Fetched before PageRect is asked, since printing the page may lower lastPage_, which
    // PageRect checks.
    fw::ImageBuffer* image = const_cast<fw::ImageBuffer*>(PageImage(page));
    const fw::Rect rect = PageRect(page);
    if (image == nullptr || rect.IsEmpty()) break;
    // Drawn before the page, which then covers all of it but the strips at the right and bottom.
    dc.FillSolidRect(
        {rect.left + kShadow, rect.top + kShadow, rect.right + kShadow, rect.bottom + kShadow},
        kShadowColor);
    if (std::unique_ptr<fw::DeviceContext> source = fw::DeviceContext::ForImage(*image))
      dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), source.get(), 0, 0, fw::kSrcCopy);
    // The four edge lines lie one pixel outside the page, so they hide nothing of its image.
    dc.FillSolidRect({rect.left - 1, rect.top - 1, rect.right + 1, rect.top}, kPageEdge);
    dc.FillSolidRect({rect.left - 1, rect.bottom, rect.right + 1, rect.bottom + 1}, kPageEdge);
    dc.FillSolidRect({rect.left - 1, rect.top, rect.left, rect.bottom}, kPageEdge);
    dc.FillSolidRect({rect.right, rect.top, rect.right + 1, rect.bottom}, kPageEdge);
    const std::wstring number =
        fw::StringTable::LoadFormat(ids::strings::kPreviewPageNumber, {std::to_wstring(page)});
    fw::Size extent{};
    if (dc.GetTextExtent(number, extent))
      dc.TextOut(rect.left + (rect.Width() - extent.cx) / 2, rect.bottom + kShadow + 4, number);
  }
}

// ---- Scrolling ----

void CDravelinPrintPreviewView::OnVScroll(unsigned code, int position) {
  if (job_ == nullptr) return;
  // When pages are fitted the scroll bar counts pages, so a thumb position is a page number.
  // GoToPage keeps each request within the job, so no bounds are checked here.
  if (zoom_ == 0) {
    switch (code) {
      case msg::kSbLineUp:
        GoToPage(currentPage_ - 1);
        break;
      case msg::kSbLineDown:
        GoToPage(currentPage_ + 1);
        break;
      case msg::kSbPageUp:
        // A page step moves by as many pages as are shown, a line step by one even when two are
        // side by side.
        GoToPage(currentPage_ - numPages_);
        break;
      case msg::kSbPageDown:
        GoToPage(currentPage_ + numPages_);
        break;
      case msg::kSbThumbPosition:
      case msg::kSbThumbTrack:
        GoToPage(position);
        break;
      case msg::kSbTop:
        GoToPage(info_->minPage);
        break;
      case msg::kSbBottom:
        GoToPage(lastPage_);
        break;
      default:
        break;
    }
    return;
  }
  const int view = Widget()->height();
  // The full height of the zoomed page with its margins, shadow and number line; UpdateScrollBar
  // must use the same sum for the thumb to match.
  const int content = PagePixels().cy + 2 * kMargin + kNumberHeight + kShadow;
  // A tenth of the window, but at least one pixel so that a tiny window still scrolls.
  const int line = std::max(1, view / 10);
  int y = scrollY_;
  switch (code) {
    case msg::kSbLineUp:
      y -= line;
      break;
    case msg::kSbLineDown:
      y += line;
      break;
    case msg::kSbPageUp:
      y -= view;
      break;
    case msg::kSbPageDown:
      y += view;
      break;
    case msg::kSbThumbPosition:
    case msg::kSbThumbTrack:
      y = position;
      break;
    case msg::kSbTop:
      y = 0;
      break;
    case msg::kSbBottom:
      // Deliberately too far; the clamp below brings it to the last position. With a content of
      // 1400 and a window of 600 that is 800.
      y = content;
      break;
    default:
      return;
  }
  // Content that fits the window gives an upper bound of 0, so it cannot be scrolled.
  scrollY_ = std::clamp(y, 0, std::max(0, content - view));
  Refresh();
}

void CDravelinPrintPreviewView::UpdateScrollBar() {
  if (!scrollBar_ || job_ == nullptr) return;
  fw::ui::ScrollInfo info;
  info.mask = fw::ui::ScrollInfo::kAll & ~fw::ui::ScrollInfo::kTrackPos;
  if (zoom_ == 0) {
    info.min = info_->minPage;
    info.max = lastPage_;
    info.page = static_cast<unsigned>(numPages_);
    info.pos = currentPage_;
  } else {
    info.min = 0;
    // The range includes its maximum, hence the - 1: with a content of 1400 and a window of 600,
    // 1399 - 600 + 1 gives 800 as the last position, the same limit as in OnVScroll.
    info.max = PagePixels().cy + 2 * kMargin + kNumberHeight + kShadow - 1;
    info.page = static_cast<unsigned>(std::max(0, Widget()->height()));
    info.pos = scrollY_;
  }
  scrollBar_->SetScrollInfo(info);
}

void CDravelinPrintPreviewView::Refresh() {
  UpdateScrollBar();
  Invalidate();
  // The bar answers by asking this view for the state of each command, so page, zoom and job must
  // be up to date before Refresh is called.
  if (toolBar_) toolBar_->SendMessage(Bar::kIdleUpdateCmdUI, 1, 0);
}
