// Marquee dialogs as the entries of the globals' marquee slot.
#include "settings/ui/ProgressDialogSink.h"

#include <QApplication>

#include "settings/ui/MarqueeBarDlg.h"

namespace {

class MarqueeEntry final : public ProgressSink::MarqueeDialog {
 public:
  MarqueeEntry(unsigned title, unsigned delayMs, bool showCancel)
      : dialog(nullptr, title, delayMs, showCancel) {}
  void ShowIfDue() override { dialog.ShowIfDue(); }
  bool HasWindow() const override { return dialog.HasWindow(); }
  void PumpMessages() override { kProgressBarDlg::PumpMessages(&dialog); }
  void DestroyWindow() override { dialog.DestroyWindow(); }

  kMarqueeBarDlg dialog;
};

}  // namespace

std::unique_ptr<ProgressSink::MarqueeDialog> ProgressDialogSink::CreateMarqueeBar(unsigned title,
                                                                                  unsigned delayMs,
                                                                                  bool showCancel) {
  if (QApplication::instance() == nullptr) return nullptr;  // no windows in this run
  return std::make_unique<MarqueeEntry>(title, delayMs, showCancel);
}

kMarqueeBarDlg* ProgressDialogSink::DialogOf(MarqueeDialog* entry) {
  auto* marquee = dynamic_cast<MarqueeEntry*>(entry);
  return marquee != nullptr ? &marquee->dialog : nullptr;
}
