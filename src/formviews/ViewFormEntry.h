// The form entry view: the case view that shows one form of the open case for data entry. It
// draws nothing itself; it holds the form entry window (with its two scroll bars) on the left,
// the signal icon strip along the right edge while the form holds light-sequence items, and the
// validation bar along the bottom for cases. It attaches the form the frame selected, keeps the
// children laid out, repaints drawing-view thumbnails while they render in the background and
// relays the frame's and the bar's private messages. The frame registers it as its editor
// kind 2.
//
// Layout: with R the client's right edge less the strip's width when the strip is shown, the
// form window (its bars included) spans the client's left edge to R; the bar, when it takes
// part, runs along the bottom to R and the form window ends one pixel above it; the strip spans
// R to the right edge at full height.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/DravelinViewCommon.h"
#include "formviews/DlgValidate.h"
#include "formviews/WndFormEntry.h"
#include "fw/ui/ScrollBar.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

class kDrawing;
struct kValidationItem;
class kWndIcons;
class kWrkBk;

class CViewFormEntry : public CDravelinViewCommon, private CDlgValidate::Host {
 public:
  // Child ids.
  static constexpr unsigned kFormWindowId = ids::controls::kFormWindow;
  static constexpr unsigned kIconStripId = ids::controls::kIconStrip;
  static constexpr unsigned kHScrollId = ids::controls::kHScroll;
  static constexpr unsigned kVScrollId = ids::controls::kVScroll;
  // The editor kind the frame shows this view for.
  static constexpr int kEditorKind = 2;
  // Private messages.
  static constexpr unsigned kMsgRefresh = 1725;
  static constexpr unsigned kMsgResetStartLayer = 1733;
  static constexpr unsigned kMsgShowValidationItem = 1770;
  static constexpr unsigned kMsgUpdateImageCache = 1894;
  static constexpr unsigned kMsgFormRebuild = 1898;
  // The render timer.
  static constexpr unsigned kRenderTimer = 1893;
  static constexpr unsigned kRenderPeriodMs = 100;
  // The document's update hint after its name changed on save.
  static constexpr int kHintNameChanged = 1834;
  // Commands.
  static constexpr unsigned kCmdOptions = ids::commands::kOptions;
  static constexpr unsigned kCmdNextFinding = ids::commands::kNextPane;
  static constexpr unsigned kCmdIgnoredFirst = ids::commands::kIgnoredFirst;
  static constexpr unsigned kCmdIgnoredSecond = ids::commands::kIgnoredSecond;
  // The workbook whose "*Icons*" drawing the strip offers.
  static constexpr wchar_t kFormToolsPath[] = L"&sysfldr\\FormTools\\ltseq";

  CViewFormEntry(fw::ui::Window& frame, CaseViewFrame* caseFrame, unsigned paneId);
  ~CViewFormEntry() override;

  // ---- The frame's view ----
  void OnUpdate(int hint) override;
  void ReleaseContent() override { OnDetach(); }
  void OnShown() override;
  void OnHidden() override;
  fw::ui::Window* EditorWindow() override;
  fw::ui::Window* FormWindow() override;
  bool FocusedItemToolTip(std::wstring& tip) override;
  kEventContext* FormContext() override;

  // ---- Its own ----
  // Attaches the form the frame selected (kind 2, its active id and name); while the view is
  // not on screen the attach waits (AttachPending) for the next layout or idle refresh.
  void AttachActiveForm();
  [[nodiscard]] bool AttachPending() const { return attachPending_; }
  void RecalcLayout();
  // 1770: switches to the finding's form when it is another and focuses its item.
  void OnShowValidationItem(const kValidationItem* item);
  // 1894: starts the render timer unless it runs.
  std::intptr_t OnUpdateImageCache();
  // One tick of the render timer.
  void OnRenderTimer();
  // 1746: lets the form go.
  void OnDetach();
  // 1898: wParam 1 after a form was rebuilt, else before.
  void OnFormRebuild(std::uintptr_t after);

  // The width of the strip: the scroll-bar width, the icon cell and two thirds of the bar width.
  [[nodiscard]] static int StripWidth();
  // Whether the bar takes part in the layout for the view's document.
  [[nodiscard]] bool BarTakesPart() const;

  [[nodiscard]] kWndFormEntry& Form() { return form_; }
  [[nodiscard]] bool FormCreated() const { return formCreated_; }
  // The form window's rectangle with its bars (view client pixels).
  [[nodiscard]] const fw::Rect& FormWindowRect() const { return formRect_; }
  [[nodiscard]] kWndIcons* IconStrip() const { return strip_.get(); }
  [[nodiscard]] const fw::Rect& IconStripRect() const { return stripRect_; }
  [[nodiscard]] bool StripShown() const { return stripShown_ != 0; }
  [[nodiscard]] CDlgValidate* ValidationBar() const { return bar_.get(); }
  [[nodiscard]] kWrkBk* FormTools() const { return formTools_.get(); }
  [[nodiscard]] bool RenderTimerRunning() const { return renderTimer_ != 0; }
  // How often the render timer was started.
  [[nodiscard]] int RenderTimerStarts() const { return timerStarts_; }

 private:
  void OnCreate();
  [[nodiscard]] bool OnScreen() const;
  void RunPendingAttach();
  // The strip shows the "*Icons*" drawing of the form tools workbook (loaded on first need).
  void RefillStrip();
  void DetachStrip();
  // ---- The validation bar's host ----
  [[nodiscard]] CDravelinDoc* ValidationDocument() const override { return GetDravelinDoc(); }
  kWndFormEntry* ValidationFormWindow() override { return formCreated_ ? &form_ : nullptr; }

  kWndFormEntry form_;
  bool formCreated_ = false;
  std::unique_ptr<fw::ui::ScrollBar> hScroll_;
  std::unique_ptr<fw::ui::ScrollBar> vScroll_;
  std::unique_ptr<kWndIcons> strip_;
  std::unique_ptr<CDlgValidate> bar_;
  std::unique_ptr<kWrkBk> formTools_;
  bool attachPending_ = false;
  int stripShown_ = 0;
  unsigned renderTimer_ = 0;
  int timerStarts_ = 0;
  fw::Rect formRect_{};
  fw::Rect stripRect_{};
};
