// The base of the delayed progress dialogs: a modeless dialog that appears only once its show
// time has come (a wait cursor shows meanwhile), disables its owner while it is up, and keeps
// the screen alive by pumping messages. Cancel only sets a flag that the operation reads.
#pragma once

#include <cstdint>

#include "fw/ui/Dialog.h"
#include "settings/ui/ProgressOwner.h"

class kProgressBarDlg : public fw::ui::Dialog {
 public:
  ~kProgressBarDlg() override;

  // Creates the window when its time has come; a window that could not be made is not tried
  // again.
  void ShowIfDue();
  // Runs the waiting input, paint and timer events (none of the program's own messages) when
  // the dialog's window exists.
  static void PumpMessages(kProgressBarDlg* dialog);
  // Enables the owner again and removes the window.
  void DestroyWindow() override;
  [[nodiscard]] bool Cancelled() const { return cancelled_; }

 protected:
  // parent: the owner's window (none: the main window); title: string id of the caption, 0 for
  // none; delayMs: 0 shows the dialog when the most derived constructor calls Start.
  kProgressBarDlg(fw::ui::Window* parent, unsigned title, unsigned delayMs, bool showCancel);
  // Shows the dialog at once without a delay, else holds the wait cursor until it shows.
  void Start();
  bool OnInitDialog() override;
  void OnCancel() override;

 private:
  void EndWaitCursor();

  progress::ProgressOwner owner_;
  std::uint64_t showTime_ = 0;
  unsigned delayMs_ = 0;
  unsigned title_ = 0;
  bool showCancel_ = false;
  bool cancelled_ = false;
  bool waitCursor_ = false;
};
