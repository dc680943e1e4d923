// The run's progress window, frmProgressBar: a title, a message text and a bar whose fill moves
// in from the left, all kept here in twips without any window code. The window half (vexslide/ui)
// installs a view factory at start-up; without one (no display) nothing is shown and the texts
// go to standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vexslide/run/ProgressView.h"
#include "vexslide/store/RunLog.h"

namespace vex {

class ErrorClass;

class frmProgressBar : public ProgressCaption {
 public:
  // Sizes in twips.
  static constexpr int kBarWidth = 3495;
  static constexpr int kFillStep = 1000;

  using ViewFactory = std::function<std::unique_ptr<ProgressView>()>;
  // Installed by the window half at start-up; empty means no display.
  static void SetViewFactory(ViewFactory factory);

  // The log receives UpdatePB's failures. The view is made on the first operation.
  explicit frmProgressBar(ErrorClass& log);
  ~frmProgressBar() override;
  frmProgressBar(const frmProgressBar&) = delete;
  frmProgressBar& operator=(const frmProgressBar&) = delete;

  // Pumps pending events, shows the fill and moves its left edge to
  // floor(-width) + width / (maximum - minimum) * position, kept within -width ... 0. With
  // maximum equal to minimum (or a range outside 16 bits) the failure is logged and the fill
  // stays where it was. It does not pause.
  void UpdatePB(std::int16_t position, std::int16_t minimum, std::int16_t maximum,
                std::int16_t pauseMs);
  void ClosePB();
  // The message text (Unicode as given).
  void SetCaption(std::wstring_view text) override;
  // The window title.
  void SetAutomationCaption(std::wstring_view text);
  // "1" (in any case) mirrors the window; any other value changes nothing.
  void SetRTLLayout(std::wstring_view value);
  // Shows the window, not modal.
  void Show();
  // Moves the fill one step right, starting over once it has passed the bar.
  void StepFill();

  const std::wstring& Title() const { return title_; }
  const std::wstring& Caption() const { return caption_; }
  bool RightToLeft() const { return rtl_; }
  bool Shown() const { return shown_; }
  bool Closed() const { return closed_; }
  bool FillVisible() const { return fillVisible_; }
  // The fill's left edge in twips: -kBarWidth is empty, 0 is full (StepFill moves it on past 0).
  double FillLeft() const { return fillLeft_; }
  // The share of the bar covered (above 1 once StepFill moved the fill past the bar).
  double FillFraction() const { return (fillLeft_ + kBarWidth) / kBarWidth; }

 private:
  ProgressView* View();
  void Changed();

  ErrorClass& log_;
  std::unique_ptr<ProgressView> view_;
  std::wstring title_ = L"Creating PowerPoint Presentation";
  std::wstring caption_;
  bool rtl_ = false;
  bool shown_ = false;
  bool closed_ = false;
  bool fillVisible_ = false;
  double fillLeft_ = -kBarWidth;
};

}  // namespace vex
