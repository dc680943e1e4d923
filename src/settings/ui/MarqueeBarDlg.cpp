// The marquee dialog: the percentage hidden, the bar running without end.
#include "settings/ui/MarqueeBarDlg.h"

#include <QProgressBar>

#include "settings/ui/ProgressClock.h"

kMarqueeBarDlg::kMarqueeBarDlg(fw::ui::Window* parent, unsigned title, unsigned delayMs,
                               bool showCancel)
    : kProgressBarDlg(parent, title, delayMs, showCancel) {
  Start();
}

bool kMarqueeBarDlg::OnInitDialog() {
  kProgressBarDlg::OnInitDialog();
  ShowItem(progress::kPercentText, false);
  // A bar without range is Qt's marquee.
  if (auto* bar = qobject_cast<QProgressBar*>(Item(progress::kProgressBar))) bar->setRange(0, 0);
  return true;
}

bool kMarqueeBarDlg::IsMarqueeRunning() const {
  const auto* bar = qobject_cast<const QProgressBar*>(Item(progress::kProgressBar));
  return HasWindow() && bar != nullptr && bar->isVisible() && bar->minimum() == 0 &&
         bar->maximum() == 0;
}
