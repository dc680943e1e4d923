// The print preview shown inside the backstage's Print page: a view over the page that paints
// the pages of the frame's active view as that view prints them. Each page shown is printed
// through the view's OnPrepareDC and OnPrint into an image at the zoom's resolution on the
// printer's paper, then drawn with a shadow and its number. The view's toolbar pages through
// the job (one or two pages at a time) and zooms (fit, then 96, 144 and 192 pixels per inch);
// a vertical scroll bar pages in the fitted view and scrolls the page when zoomed in. While the
// preview shows it is the frame's active view; closing it makes the view that was active before
// the active view again and ends the job (OnEndPrinting).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "editor/FrameView.h"
#include "frame/backstage/DravelinPrintPreviewBar.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"
#include "fw/draw/Size.h"
#include "print/PaperSizes.h"
#include "print/PrintJob.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

class CDravelinDoc;
class CFrameCommon;
namespace fw::ui {
class ScrollBar;
}

// What the framework keeps while a preview shows: the view that was active before it.
struct CPrintPreviewState {
  // The framework's first pane id and the id the frame's view of it takes while a preview
  // shows.
  static constexpr unsigned kFirstPaneId = ids::controls::kPaneFirst;
  static constexpr unsigned kSavedPaneId = ids::controls::kSavedPane;
  unsigned nIDMainPane = 0;
  CFrameView* pViewActiveOld = nullptr;
};

// The creation context of the view: document, last active view and frame.
struct PreviewCreateContext {
  CDravelinDoc* currentDoc = nullptr;
  CFrameView* lastView = nullptr;
  CFrameCommon* currentFrame = nullptr;
};

class CDravelinPrintPreviewView : public CFrameView {
 public:
  static constexpr unsigned kViewId = ids::controls::kPrintPreviewView;
  static constexpr unsigned kScrollBarId = 1;
  // The sidebar's print commands, enabled while the view is active.
  static constexpr unsigned kCmdSidebarPrint = ids::commands::kSidebarPrint;
  static constexpr unsigned kCmdSidebarPrintOther = ids::commands::kSidebarPrintOther;
  // Zoom levels after the fitted one, in pixels per inch; a level no larger than the fitted
  // resolution is left out.
  static constexpr std::array<int, 3> kZoomPixelsPerInch = {96, 144, 192};
  // Space around the pages, between two pages and for the page number below each.
  static constexpr int kMargin = 16;
  static constexpr int kPageGap = 24;
  static constexpr int kNumberHeight = 20;
  static constexpr int kShadow = 4;

  explicit CDravelinPrintPreviewView(fw::ui::Window& frame);
  ~CDravelinPrintPreviewView() override;

  // Makes the view a visible child of parent over rect, always laid out left to right, with
  // its toolbar beside it on parent. On success the view owns the state; otherwise (logged)
  // the state stays with the caller.
  bool Create(fw::ui::Window& parent, const fw::Rect& rect, const PreviewCreateContext& context,
              std::unique_ptr<CPrintPreviewState>& state);
  // Previews the job of the view (its PrintJobView): prepared with a preview PrintInfo; false
  // when the view does not print or refused the job.
  bool SetPrintView(CFrameView* view);
  // Ends the job once, gives the frame its old active view back and hides the view.
  void OnPreviewClose();
  // Ends the preview if it still runs, then takes away the view and its toolbar.
  void DestroyWindow();
  // Runs after the preview closed itself (Escape, the close command): the page lets go of it.
  void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

  [[nodiscard]] bool IsPrintPreview() const override { return true; }
  [[nodiscard]] bool HasWindow() const { return created_; }
  [[nodiscard]] CDravelinPrintPreviewBar* ToolBar() const { return toolBar_.get(); }
  [[nodiscard]] fw::ui::ScrollBar* VerticalBar() const { return scrollBar_.get(); }
  [[nodiscard]] const CPrintPreviewState* State() const { return state_.get(); }
  [[nodiscard]] const print::PrintInfo* Info() const { return info_.get(); }
  [[nodiscard]] print::PrintJobView* JobView() const { return job_; }
  [[nodiscard]] int CurrentPage() const { return currentPage_; }
  // The last page of the job (maxPage until a page stopped the job earlier).
  [[nodiscard]] int LastPage() const { return lastPage_; }
  // Pages side by side: 1 or 2.
  [[nodiscard]] int NumPages() const { return numPages_; }
  // 0: fitted; n: kZoomPixelsPerInch[n - 1].
  [[nodiscard]] int ZoomLevel() const { return zoom_; }
  [[nodiscard]] int PixelsPerInch() const;
  [[nodiscard]] print::PaperSize Paper() const { return paper_; }
  // The code of the last vertical scroll request passed on; none on a new view.
  [[nodiscard]] std::optional<unsigned> LastScrollCode() const { return lastScrollCode_; }
  // Where the page lies in the view; empty for a page not shown.
  [[nodiscard]] fw::Rect PageRect(int page) const;
  // The page's picture at the current resolution, printed on first use; null for a page past
  // the job's end.
  const fw::ImageBuffer* PageImage(int page);

 protected:
  // The framework's preview creation, then the toolbar; -1 fails the creation.
  int OnCreate();
  void OnActivateView(bool activate, CFrameView* activated, CFrameView* deactivated);
  void OnVScroll(unsigned code, int position);
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void InstallCommands();
  void Paint(fw::DeviceContext& dc, int width, int height);
  void GoToPage(int page);
  void SetZoom(int level);
  // The resolution that shows the pages whole in the view.
  [[nodiscard]] int FitPixelsPerInch() const;
  // The zoom levels larger than the fitted resolution.
  [[nodiscard]] int ZoomLevelCount() const;
  [[nodiscard]] int ShownPages() const;
  [[nodiscard]] fw::Size PagePixels() const;
  void UpdateScrollBar();
  void Refresh();
  void EndJob();

  std::unique_ptr<CPrintPreviewState> state_;
  std::unique_ptr<CDravelinPrintPreviewBar> toolBar_;
  std::unique_ptr<fw::ui::ScrollBar> scrollBar_;
  std::unique_ptr<print::PrintInfo> info_;
  print::PrintJobView* job_ = nullptr;
  CFrameCommon* frame_ = nullptr;
  std::function<void()> closeHandler_;
  print::PaperSize paper_;
  std::map<int, fw::ImageBuffer> images_;
  int imagesPpi_ = 0;
  std::optional<unsigned> lastScrollCode_;
  int currentPage_ = 1;
  int lastPage_ = 1;
  int numPages_ = 1;
  int zoom_ = 0;
  // Pixels scrolled down inside a zoomed page.
  int scrollY_ = 0;
  bool created_ = false;
};
