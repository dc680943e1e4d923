// The editor services of a run without windows, in place until the window layer installs its own.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "model/cmd/EditorServices.h"

// The services of a run without windows: the clipboard is kept in the process (it never tells
// of changes); notices and progress have nobody to show them to.
class HeadlessEditorServices : public EditorServices {
 public:
  void ActionDone(kDrawing* drawing, const LRect* extents) override;
  void MarkModified(kCaseDocument* document) override;
  [[nodiscard]] std::unique_ptr<ProgressRun> BeginProgress(int count) override;
  bool SetClipboard(std::vector<ClipboardItem> items) override;
  [[nodiscard]] int Qry_ScreenBitsPerPixel() const override { return 24; }
  // No sound device without a screen.
  void MessageBeep() override {}

  [[nodiscard]] std::vector<ClipboardItem> Qry_Clipboard() const override;
  // No keyboard or mouse: nothing is held down.
  [[nodiscard]] bool Qry_KeyDown(int /*virtualKey*/) const override { return false; }
  void ShowWaitCursor(bool /*on*/) override {}

 private:
  mutable std::mutex mutex_;
  std::vector<ClipboardItem> clipboard_;
};
