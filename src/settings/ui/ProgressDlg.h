// A progress dialog over an integer range with a step, shown at once (Create) or only when the
// operation turns out to be long (ShowIfLong). It disables the main window while it is up;
// Cancel only sets a flag that the operation reads.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/ui/Dialog.h"
#include "settings/ui/ProgressOwner.h"

class CProgressDlg : public fw::ui::Dialog {
 public:
  // Starts now without delay; title 0 means the default caption, "Processing".
  explicit CProgressDlg(unsigned title = 0);
  // startTick: a progress::NowMs() value; delayMs: how long the operation must have run before
  // ShowIfLong shows the dialog.
  CProgressDlg(std::uint64_t startTick, unsigned delayMs, unsigned title);
  ~CProgressDlg() override;

  // Disables the main window and shows the dialog; false when it cannot be made.
  [[nodiscard]] bool Create();
  // Shows the dialog when the operation has run longer than the delay and is not yet half done
  // (position below total / 2); true when the dialog is up.
  [[nodiscard]] bool ShowIfLong(int position, int total);
  // Moves the bar; answers its previous position.
  int SetPos(int position);
  // The percentage text of the position, held within 0 to 100; nothing for position 0 or an
  // empty range.
  void UpdatePercent(int position);
  // Runs every waiting event.
  void PumpMessages();
  void SetRange(int lower, int upper);
  void SetStep(int step);
  // Advances the bar by the step (past the upper bound it starts over); answers the previous
  // position.
  int StepIt();
  void SetShowCancel(bool show) { showCancel_ = show; }
  [[nodiscard]] bool Cancelled() const { return cancelled_; }
  void DestroyWindow() override;

 protected:
  bool OnInitDialog() override;
  void OnCancel() override;

 private:
  // The main window as it was at the last Create.
  std::unique_ptr<progress::ProgressOwner> owner_;
  std::uint64_t startTick_ = 0;
  unsigned delayMs_ = 0;
  unsigned title_ = 0;  // set by the constructors
  int lower_ = 0;
  int upper_ = 100;
  int step_ = 10;
  bool showCancel_ = false;
  bool cancelled_ = false;
};
