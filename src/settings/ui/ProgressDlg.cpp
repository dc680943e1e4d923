// The range-and-step progress dialog.
#include "settings/ui/ProgressDlg.h"

#include <QProgressBar>
#include <algorithm>

#include "fw/core/StringTable.h"
#include "fw/ui/Application.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"
#include "settings/ui/ProgressClock.h"
#include "settings/ui/ProgressOwner.h"

namespace {

// Runs a progress dialog over the range lower_ to upper_, while the bar widget itself holds the
// current position. ShowIfLong is asked repeatedly by the operation and sets range, step and
// position once it has made the window; after a plain Create the caller does so. SetPos and StepIt
// pump events before they move the bar, so that a click on Cancel gets through to the flag. The
// bar is looked up at each use and may be absent.
QProgressBar* Bar(const fw::ui::Dialog& dialog) {
  return qobject_cast<QProgressBar*>(dialog.Item(progress::kProgressBar));
}

}  // namespace

CProgressDlg::CProgressDlg(unsigned title) : CProgressDlg(progress::NowMs(), 0, title) {}

CProgressDlg::CProgressDlg(std::uint64_t startTick, unsigned delayMs, unsigned title)
    : fw::ui::Dialog(ids::dialogs::kProgress),
      startTick_(startTick),
      delayMs_(delayMs),
      title_(title == 0 ? ids::strings::kProcessing : title) {}

CProgressDlg::~CProgressDlg() {
  if (HasWindow()) CProgressDlg::DestroyWindow();
}

bool CProgressDlg::Create() {
  // Replacing an owner from an earlier Create enables that one again through its destructor.
  owner_ = std::make_unique<progress::ProgressOwner>(nullptr);
  owner_->Disable();
  if (!fw::ui::Dialog::Create(nullptr)) {
    owner_->Enable();
    return false;
  }
  owner_->PlaceOver(*this);
  return true;
}

bool CProgressDlg::ShowIfLong(int position, int total) {
  if (HasWindow()) return true;
  const std::uint64_t now = progress::NowMs();
  // A start tick ahead of the clock counts as no time passed; the unsigned difference would
  // otherwise wrap to a huge value.
  const std::uint64_t elapsed = now > startTick_ ? now - startTick_ : 0;
  // With a delay of 2000 and a total of 10, a call after 2001 ms shows the dialog at position 4
  // but not at 5. Create stands last, so that it runs only when both tests have passed.
  if (delayMs_ >= elapsed || position >= total / 2 || !Create()) return false;
  SetRange(0, total);
  SetStep(1);
  SetPos(position);
  ShowItem(progress::kCancelButton, showCancel_);
  return true;
}

bool CProgressDlg::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  if (QProgressBar* bar = Bar(*this)) {
    bar->setRange(lower_, upper_);
    bar->setValue(lower_);
  }
  ShowItem(progress::kCancelButton, showCancel_);
  SetText(fw::StringTable::Load(title_));
  return true;
}

int CProgressDlg::SetPos(int position) {
  PumpMessages();
  QProgressBar* bar = Bar(*this);
  const int previous = bar != nullptr ? bar->value() : lower_;
  // std::clamp needs its lower bound not above the upper one, which the max ensures for an
  // inverted range.
  if (bar != nullptr) bar->setValue(std::clamp(position, lower_, std::max(lower_, upper_)));
  UpdatePercent(position);
  return previous;
}

void CProgressDlg::UpdatePercent(int position) {
  if (position == 0 || upper_ <= lower_) return;
  // Computed in 64 bits, because position times 100 can exceed an int. Position 100 in 0 to 300
  // gives 10000 / 300, cut to 33.
  const long long share =
      (static_cast<long long>(position) - lower_) * 100 / (static_cast<long long>(upper_) - lower_);
  const int percent = static_cast<int>(std::clamp<long long>(share, 0, 100));
  const std::wstring text = std::to_wstring(percent) + L"%";
  if (GetItemText(progress::kPercentText) != text) SetItemText(progress::kPercentText, text);
}

void CProgressDlg::PumpMessages() {
  if (fw::ui::Application* app = fw::ui::Application::Instance(); app != nullptr && HasWindow())
    app->PumpMessages();
}

void CProgressDlg::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  if (QProgressBar* bar = Bar(*this)) bar->setRange(lower, std::max(lower, upper));
}

void CProgressDlg::SetStep(int step) { step_ = step; }

int CProgressDlg::StepIt() {
  PumpMessages();
  QProgressBar* bar = Bar(*this);
  const int previous = bar != nullptr ? bar->value() : lower_;
  int next = previous + step_;
  // In 0 to 100 with step 10, a bar at 95 goes to 105 and so to 5, while one at 90 stops at 100.
  if (next > upper_) next = lower_ + (next - upper_);  // starts over past the end
  if (bar != nullptr) bar->setValue(std::clamp(next, lower_, std::max(lower_, upper_)));
  UpdatePercent(previous + step_);
  return previous;
}

void CProgressDlg::OnCancel() { cancelled_ = true; }

void CProgressDlg::DestroyWindow() {
  // No owner exists when Create was never called.
  if (owner_) owner_->Enable();
  fw::ui::Dialog::DestroyWindow();
}
