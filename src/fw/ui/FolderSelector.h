// Selects a path in a folder-browser dialog: the Qt file dialog whose window the handle names
// (the dialog's own widget or any widget inside it). The folder selector of fw::FolderBrowser
// in a run with a user interface.
#pragma once

#include <string>

#include "fw/core/MessageQueue.h"

namespace fw::ui {

class FolderSelector {
 public:
  // False when the handle names no live file dialog; the dialog is left as it was then.
  static bool Select(fw::WindowHandle window, const std::wstring& path);
};

}  // namespace fw::ui
