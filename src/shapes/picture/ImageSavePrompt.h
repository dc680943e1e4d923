// The save prompt of picture exports: what it shows and the chosen file, with a confirm step that
// may keep it open. The user interface's start-up installs the dialog; tests put their own shower
// in its place. The shapes library has no windows of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ImageSaveRequest {
  struct Filter {
    std::wstring display;  // "JPEG Image (*.jpg)"
    std::wstring pattern;  // "*.jpg"
    bool operator==(const Filter&) const = default;
  };

  std::vector<Filter> filters;
  // Counted from 1; in: the preselected filter, out: the one chosen.
  unsigned filterIndex = 1;
  std::wstring defaultExtension;  // without its dot; empty: none appended by the prompt
  std::wstring initialFolder;     // empty: the prompt's own choice
  std::wstring fileName;          // in: proposed name; out: the chosen path
  // Asked with the chosen path and filter at every confirm; false keeps the prompt open for
  // another choice. None: every choice is taken.
  std::function<bool(const std::wstring& path, unsigned filterIndex)> confirm;
};

class ImageSavePrompt {
 public:
  using Shower = std::function<bool(ImageSaveRequest& request)>;

  // Shows the prompt; true with the chosen path in fileName when a choice was confirmed. Without
  // a shower (a run without a user interface) false at once, logged.
  [[nodiscard]] static bool Show(ImageSaveRequest& request);
  // Replaces the shower (null: none).
  static void SetShower(Shower shower);
};
