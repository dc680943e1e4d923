// A delayed progress dialog that shows how much of a range is done, as a bar and a percentage.
#pragma once

#include "settings/ui/ProgressBarDlg.h"

class kPercentCompleteBarDlg : public kProgressBarDlg {
 public:
  // The range runs from 0 to upper; delayMs 0 shows the dialog at once.
  kPercentCompleteBarDlg(fw::ui::Window* parent, unsigned title, unsigned delayMs, bool showCancel,
                         double upper);

  // Shows the dialog when due, moves the bar and the percentage to the position (held within
  // 0 to 100 percent), then pumps messages.
  void SetPos(double position);
  [[nodiscard]] double GetPos() const { return position_; }

 protected:
  bool OnInitDialog() override;

 private:
  double lower_ = 0;
  double upper_ = 0;
  double position_ = 0;
};
