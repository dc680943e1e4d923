// The percentage of a range shown in the progress bar and its text.
#include "settings/ui/PercentCompleteBarDlg.h"

#include <QProgressBar>
#include <algorithm>
#include <cmath>

#include "settings/ui/ProgressClock.h"

kPercentCompleteBarDlg::kPercentCompleteBarDlg(fw::ui::Window* parent, unsigned title,
                                               unsigned delayMs, bool showCancel, double upper)
    : kProgressBarDlg(parent, title, delayMs, showCancel), upper_(upper) {
  Start();
}

bool kPercentCompleteBarDlg::OnInitDialog() {
  kProgressBarDlg::OnInitDialog();
  if (auto* bar = qobject_cast<QProgressBar*>(Item(progress::kProgressBar))) {
    bar->setRange(0, 100);
    bar->setValue(0);
  }
  return true;
}

void kPercentCompleteBarDlg::SetPos(double position) {
  ShowIfDue();
  position_ = position;
  const double width = upper_ - lower_;
  if (HasWindow() && width > 0) {
    // Held within 0 to 100 before the cut, so that no position can overflow the integer.
    const double share = std::clamp((position - lower_) * 100.0 / width, 0.0, 100.0);
    const int percent = static_cast<int>(std::trunc(share));
    if (auto* bar = qobject_cast<QProgressBar*>(Item(progress::kProgressBar)))
      bar->setValue(percent);
    const std::wstring text = std::to_wstring(percent) + L"%";
    if (GetItemText(progress::kPercentText) != text) SetItemText(progress::kPercentText, text);
  }
  PumpMessages(this);
}
