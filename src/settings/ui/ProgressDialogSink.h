// The window half of the progress machinery: makes the marquee dialogs that scoped marquee bars
// put into the globals' slot, and the delayed percentage dialogs of long copies.
#pragma once

#include <cstdint>
#include <memory>

#include "settings/ProgressSink.h"

class kMarqueeBarDlg;

class ProgressDialogSink final : public ProgressSink {
 public:
  std::unique_ptr<MarqueeDialog> CreateMarqueeBar(unsigned title, unsigned delayMs,
                                                  bool showCancel) override;
  std::unique_ptr<PercentDialog> CreatePercentDialog(unsigned title, std::uint64_t startTick,
                                                     unsigned delayMs) override;
  // The marquee dialog behind an entry of the slot, for callers that show more of it.
  static kMarqueeBarDlg* DialogOf(MarqueeDialog* entry);
};
