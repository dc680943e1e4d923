// The delayed progress dialog: show time, owner disabling, wait cursor and message pumping.
#include "settings/ui/ProgressBarDlg.h"

#include "fw/core/StringTable.h"
#include "fw/ui/Application.h"
#include "fw/ui/Cursor.h"
#include "fw/ui/WindowMessages.h"
#include "resources/DialogIds.h"
#include "settings/ui/ProgressClock.h"

// Delays a modeless progress dialog and keeps its side effects, a disabled owner and a wait
// cursor, paired with their undoing. Start either shows the dialog or begins the wait cursor; the
// operation's later calls to ShowIfDue create the window once the time has come. Derived
// constructors call Start themselves, since OnInitDialog would not reach their override from this
// constructor.
kProgressBarDlg::kProgressBarDlg(fw::ui::Window* parent, unsigned title, unsigned delayMs,
                                 bool showCancel)
    : fw::ui::Dialog(ids::dialogs::kProgress),
      owner_(parent),
      showTime_(progress::NowMs() + delayMs),
      delayMs_(delayMs),
      title_(title),
      showCancel_(showCancel) {}

kProgressBarDlg::~kProgressBarDlg() {
  // Virtual calls no longer reach a derived class here, so the call names its version outright.
  if (HasWindow()) kProgressBarDlg::DestroyWindow();
  EndWaitCursor();
}

void kProgressBarDlg::Start() {
  if (delayMs_ == 0) {
    ShowIfDue();
    return;
  }
  fw::ui::Cursor::BeginWait();
  waitCursor_ = true;
}

void kProgressBarDlg::EndWaitCursor() {
  if (!waitCursor_) return;
  waitCursor_ = false;
  fw::ui::Cursor::EndWait();
}

void kProgressBarDlg::ShowIfDue() {
  if (HasWindow() || showTime_ == 0 || progress::NowMs() < showTime_) return;
  // Zero marks the single attempt as spent, so neither a failed creation nor a later DestroyWindow
  // leads to another window.
  showTime_ = 0;
  owner_.Disable();
  if (Create(nullptr)) {
    owner_.PlaceOver(*this);
    EndWaitCursor();
  } else {
    owner_.Enable();
  }
}

void kProgressBarDlg::PumpMessages(kProgressBarDlg* dialog) {
  fw::ui::Application* app = fw::ui::Application::Instance();
  if (dialog == nullptr || !dialog->HasWindow() || app == nullptr) return;
  app->PumpMessagesBelow(fw::ui::msg::kUser);
}

bool kProgressBarDlg::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  ShowItem(progress::kCancelButton, showCancel_);
  if (title_ != 0) {
    const std::wstring caption = fw::StringTable::Load(title_);
    if (!caption.empty()) SetText(caption);
  }
  return true;
}

void kProgressBarDlg::OnCancel() { cancelled_ = true; }

void kProgressBarDlg::DestroyWindow() {
  owner_.Enable();
  fw::ui::Dialog::DestroyWindow();
}
