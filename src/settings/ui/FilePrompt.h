// Shows open and save prompts over Qt's file dialog (its own widgets, the same on every
// desktop). Tests put a shower of their own in its place.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "settings/ui/FilePromptRequest.h"

class QFileDialog;

class FilePrompt {
 public:
  using Shower = std::function<bool(FilePromptRequest& request)>;

  // Shows the prompt modally; true with the chosen path in fileName when the user confirmed.
  static bool Show(FilePromptRequest& request);
  // Replaces the file dialog (null restores it).
  static void SetShower(Shower shower);
  // The file dialog of the request, not yet shown.
  [[nodiscard]] static std::unique_ptr<QFileDialog> MakeDialog(const FilePromptRequest& request);
  // The Qt name filter of an entry: its display text, then its patterns in parentheses (which
  // the dialog does not show); "*.*" matches every name.
  [[nodiscard]] static QString NameFilter(const FilePromptRequest::Filter& filter);
};
