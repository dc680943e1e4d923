// A delayed progress dialog with an indeterminate marquee, for work of unknown length.
#pragma once

#include "settings/ui/ProgressBarDlg.h"

class kMarqueeBarDlg : public kProgressBarDlg {
 public:
  kMarqueeBarDlg(fw::ui::Window* parent, unsigned title, unsigned delayMs, bool showCancel);

  // Whether the marquee runs (the window exists and its bar is indeterminate).
  [[nodiscard]] bool IsMarqueeRunning() const;

 protected:
  bool OnInitDialog() override;
};
