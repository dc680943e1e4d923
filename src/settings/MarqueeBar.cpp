// The scope that puts a marquee dialog into the globals' slot and takes it out again.
#include "settings/MarqueeBar.h"

#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "settings/Globals.h"
#include "settings/ProgressSink.h"

// Keeps one marquee dialog in the globals for as long as the outermost scope lives. Show creates
// the dialog and a progress callback that shows and pumps it; a scope that finds a dialog already
// there does not become owner, and its destructor leaves everything alone.
ScopedMarqueeBar::ScopedMarqueeBar(unsigned title) : globals_(kGlobals::Current()) {
  if (globals_ != nullptr) Show(title);
}

ScopedMarqueeBar::ScopedMarqueeBar(kGlobals& globals, unsigned title) : globals_(&globals) {
  Show(title);
}

void ScopedMarqueeBar::Show(unsigned title) {
  if (globals_->marqueeDialog) return;  // an enclosing scope shows it already
  owner_ = true;
  if (!globals_->messageDisplay) return;
  ProgressSink* sink = ProgressSink::Get();
  if (sink == nullptr) {
    KLOG(Log::kInf, "ScopedMarqueeBar::ScopedMarqueeBar",
         "No window layer: marquee \"" << fw::StringTable::Load(title) << "\" not shown");
    return;
  }
  globals_->marqueeDialog = sink->CreateMarqueeBar(title, kShowDelayMs, false);
  ProgressSink::MarqueeDialog* dialog = globals_->marqueeDialog.get();
  if (dialog == nullptr) return;
  // The callback holds a bare pointer to the dialog and does not keep it alive.
  globals_->progressCallback = [dialog] {
    dialog->ShowIfDue();
    if (dialog->HasWindow()) dialog->PumpMessages();
  };
}

ScopedMarqueeBar::~ScopedMarqueeBar() {
  if (!owner_ || !globals_->marqueeDialog) return;
  globals_->marqueeDialog->DestroyWindow();
  // Cleared before the dialog is released, so that no callback is left pointing at a destroyed
  // object.
  globals_->progressCallback = nullptr;
  globals_->marqueeDialog.reset();
}
