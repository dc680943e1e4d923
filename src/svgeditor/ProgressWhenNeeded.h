// The delayed progress dialog of the host view's long page calls and renders.
#pragma once

#include <memory>

#include "settings/ui/MarqueeBarDlg.h"
#include "resources/StringIds.h"
#include "svgeditor/SvgEditorProxy.h"

namespace svg {

// The delayed progress dialog of a long page call, ticking when the caller gave no callback.
class ProgressWhenNeeded {
 public:
  static constexpr unsigned kDelayMs = 1000;
  ProgressWhenNeeded(fw::ui::Window* parent, CSvgEditorProxy::IdleCallback& idle) {
    if (idle) return;
    dialog_ =
        std::make_unique<kMarqueeBarDlg>(parent, ids::strings::kProcessingDiagram, kDelayMs, false);
    kMarqueeBarDlg* dialog = dialog_.get();
    idle = [dialog] {
      dialog->ShowIfDue();
      kProgressBarDlg::PumpMessages(dialog);
    };
  }
  ~ProgressWhenNeeded() { Close(); }
  // Takes the dialog down now (before a message box).
  void Close() {
    if (dialog_) dialog_->DestroyWindow();
    dialog_.reset();
  }
  ProgressWhenNeeded(const ProgressWhenNeeded&) = delete;
  ProgressWhenNeeded& operator=(const ProgressWhenNeeded&) = delete;

 private:
  std::unique_ptr<kMarqueeBarDlg> dialog_;
};

}  // namespace svg
