// The file dialog of an open or save prompt, made from a request and not yet shown: Qt's own
// dialog widgets (the same on every desktop) with the request's title, filters, starting folder,
// proposed name and flags.
#pragma once

#include <memory>

#include "fw/core/MessageQueue.h"
#include "settings/ui/FilePromptRequest.h"

class FilePromptDialog {
 public:
  // Each filter shows its display text and matches its patterns ("*.*" matches every name).
  explicit FilePromptDialog(const FilePromptRequest& request);
  ~FilePromptDialog();
  FilePromptDialog(const FilePromptDialog&) = delete;
  FilePromptDialog& operator=(const FilePromptDialog&) = delete;

  // Shows the dialog modally; true with the chosen path in the request's fileName when the user
  // confirmed.
  [[nodiscard]] bool Run(FilePromptRequest& request);
  // The dialog's window (fw::ui::WindowHandles turns it into its widget).
  [[nodiscard]] fw::WindowHandle Handle() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
