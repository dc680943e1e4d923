// Marquee dialogs as the entries of the globals' marquee slot.
#include "settings/ui/ProgressDialogSink.h"

#include <QApplication>

#include "settings/ui/MarqueeBarDlg.h"
#include "settings/ui/ProgressDlg.h"

namespace {

// Adapts the two kinds of progress dialog to the entry interfaces of ProgressSink, so that its
// users can drive them without knowing window classes. An entry holds its dialog by value, so
// deleting the entry also takes down the dialog and its window. The factories hand the entry to
// the caller, or null when no application object exists, and DialogOf leads from an entry back to
// its dialog.
class MarqueeEntry final : public ProgressSink::MarqueeDialog {
 public:
  // With a delay of 0 the window is already made within this constructor, through the dialog's
  // Start.
  MarqueeEntry(unsigned title, unsigned delayMs, bool showCancel)
      : dialog(nullptr, title, delayMs, showCancel) {}
  void ShowIfDue() override { dialog.ShowIfDue(); }
  bool HasWindow() const override { return dialog.HasWindow(); }
  void PumpMessages() override { kProgressBarDlg::PumpMessages(&dialog); }
  void DestroyWindow() override { dialog.DestroyWindow(); }

  kMarqueeBarDlg dialog;
};

class PercentEntry final : public ProgressSink::PercentDialog {
 public:
  PercentEntry(unsigned title, std::uint64_t startTick, unsigned delayMs)
      : dialog(startTick, delayMs, title) {}
  void ShowIfDue(int position, int range) override {
    // The answer is dropped; callers learn the outcome from HasWindow.
    static_cast<void>(dialog.ShowIfLong(position, range));
  }
  bool HasWindow() const override { return dialog.HasWindow(); }
  void PumpMessages() override { dialog.PumpMessages(); }
  void SetPosition(int position) override { dialog.SetPos(position); }
  void DestroyWindow() override {
    // Work that ended before the delay ran out has no window to remove.
    if (dialog.HasWindow()) dialog.DestroyWindow();
  }

  CProgressDlg dialog;
};

}  // namespace

std::unique_ptr<ProgressSink::MarqueeDialog> ProgressDialogSink::CreateMarqueeBar(unsigned title,
                                                                                  unsigned delayMs,
                                                                                  bool showCancel) {
  if (QApplication::instance() == nullptr) return nullptr;  // no windows in this run
  return std::make_unique<MarqueeEntry>(title, delayMs, showCancel);
}

std::unique_ptr<ProgressSink::PercentDialog> ProgressDialogSink::CreatePercentDialog(
    unsigned title, std::uint64_t startTick, unsigned delayMs) {
  if (QApplication::instance() == nullptr) return nullptr;  // no windows in this run
  return std::make_unique<PercentEntry>(title, startTick, delayMs);
}

kMarqueeBarDlg* ProgressDialogSink::DialogOf(MarqueeDialog* entry) {
  // The cast gives null for a null entry as well as for an entry of another class.
  auto* marquee = dynamic_cast<MarqueeEntry*>(entry);
  return marquee != nullptr ? &marquee->dialog : nullptr;
}
