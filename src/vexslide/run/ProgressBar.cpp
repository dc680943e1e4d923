// The progress window's model with the window half's view hook.
#include "vexslide/run/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "vexslide/ooxml/VexError.h"
#include "vexslide/run/ErrorClass.h"
#include "vexslide/run/MsgBoxUnicode.h"
#include "vexslide/store/FailureText.h"

namespace vex {

namespace {

frmProgressBar::ViewFactory& Factory() {
  static frmProgressBar::ViewFactory factory;
  return factory;
}

}  // namespace

void frmProgressBar::SetViewFactory(ViewFactory factory) { Factory() = std::move(factory); }

frmProgressBar::frmProgressBar(ErrorClass& log) : log_(log) {}

frmProgressBar::~frmProgressBar() = default;

// The window is made on first use, and never again once closed.
ProgressView* frmProgressBar::View() {
  if (closed_) return nullptr;
  if (!view_ && Factory()) view_ = Factory()();
  return view_.get();
}

void frmProgressBar::Changed() {
  if (ProgressView* view = View()) view->Refresh(*this);
}

void frmProgressBar::UpdatePB(std::int16_t position, std::int16_t minimum, std::int16_t maximum,
                              std::int16_t /*pauseMs*/) {
  // Step 1: let the window repaint.
  if (ProgressView* view = View()) view->Pump();
  // Step 2: show the fill.
  fillVisible_ = true;
  // Step 3: move it; a range of nothing (or past 16 bits) is a failure that keeps the fill.
  const int range = int{maximum} - int{minimum};
  if (range == 0 || range > INT16_MAX || range < INT16_MIN) {
    const VexError error(kErrOverflow, range == 0 ? L"Division by zero" : L"Overflow");
    log_.LogProcessError(FailureTextAtStep(L"FormItemInfoCls::UpdatePB - ", error, 3));
  } else {
    const float width = kBarWidth;
    const float left = std::floor(-width) + width / static_cast<float>(range) * position;
    fillLeft_ = std::clamp(static_cast<double>(left), -double{kBarWidth}, 0.0);
  }
  Changed();
}

void frmProgressBar::ClosePB() {
  if (closed_) return;
  closed_ = true;
  if (view_) view_->Close();
  view_.reset();
}

void frmProgressBar::SetCaption(std::wstring_view text) {
  caption_ = text;
  if (shown_ && !closed_ && View() == nullptr) WriteStderrLine(caption_);
  Changed();
}

void frmProgressBar::SetAutomationCaption(std::wstring_view text) {
  title_ = text;
  Changed();
}

void frmProgressBar::SetRTLLayout(std::wstring_view value) {
  if (value != L"1") return;  // a digit: no letter case to fold
  rtl_ = true;
  Changed();
}

void frmProgressBar::Show() {
  shown_ = true;
  if (!closed_ && View() == nullptr) {
    WriteStderrLine(title_);
    if (!caption_.empty()) WriteStderrLine(caption_);
  }
  Changed();
}

void frmProgressBar::StepFill() {
  if (fillLeft_ >= kBarWidth) fillLeft_ = 0;
  fillLeft_ += kFillStep;
  Changed();
}

}  // namespace vex
