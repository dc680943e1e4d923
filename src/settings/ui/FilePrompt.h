// Shows open and save prompts in the file dialog (FilePromptDialog). Tests put a shower of their
// own in its place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/ui/FilePromptRequest.h"

class FilePrompt {
 public:
  using Shower = std::function<bool(FilePromptRequest& request)>;

  // Shows the prompt modally; true with the chosen path in fileName when the user confirmed.
  // False at once in a run without a user interface.
  static bool Show(FilePromptRequest& request);
  // Replaces the file dialog (null restores it).
  static void SetShower(Shower shower);
  // A resource string's filters, "Display|*.a;*.b|Display|*.c||": the pairs up to the first
  // empty display text or the last whole pair.
  static std::vector<FilePromptRequest::Filter> ParseFilters(const std::wstring& text);
};
