// The Save As prompt that model operations ask through when the user chooses the file they
// write. The application installs its file prompt with the user interface at start-up and
// removes it at exit; while none is installed nobody can be asked.
#pragma once

#include <functional>
#include <string>

struct SaveFileRequest {
  std::wstring filterName;        // "PDF File"
  std::wstring filterPattern;     // "*.pdf"
  std::wstring defaultExtension;  // without its dot
  std::wstring fileName;          // in: the proposed name; out: the chosen path
  std::wstring title;             // empty: the prompt's own
  std::wstring initialFolder;     // empty: the prompt's own
};

using SaveFilePrompt = std::function<bool(SaveFileRequest& request)>;

// Installs the prompt (null removes it).
void SetSaveFilePrompt(SaveFilePrompt prompt);
// True while a prompt is installed: the running program has a user to ask.
[[nodiscard]] bool HasSaveFilePrompt();
// Shows the prompt; true with the chosen path in fileName when the user confirmed one, false when
// cancelled or when no prompt is installed.
[[nodiscard]] bool AskSaveFileName(SaveFileRequest& request);
