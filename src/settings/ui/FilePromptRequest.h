// What an open or save prompt shows: title, filters with their patterns, the preselected
// filter, default extension, initial folder and proposed name; after the prompt, the chosen path.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct FilePromptRequest {
  struct Filter {
    std::wstring display;  // "Template (*.dvdt, *.svg)"
    std::wstring pattern;  // "*.dvdt;*.svg"
    bool operator==(const Filter&) const = default;
  };

  bool open = true;
  std::wstring title;
  std::vector<Filter> filters;
  int selectedFilter = -1;        // none: the first; after the prompt, the filter chosen
  std::wstring defaultExtension;  // without its dot
  std::wstring initialFolder;     // empty: the dialog's own choice
  std::wstring fileName;          // in: proposed; out: chosen path
  // The caller's extra dialog flags, in the platform's numbering. The two with a counterpart in
  // the file dialog take effect; the dialog always asks before overwriting and hides read-only.
  static constexpr unsigned kFlagNoDereferenceLinks = 0x00100000;
  static constexpr unsigned kFlagForceShowHidden = 0x10000000;
  unsigned flags = 0;
  // Asked with the chosen path and filter (counted from 0) when the user confirms, after any
  // overwrite question; false keeps the dialog open. None: every choice closes it.
  std::function<bool(const std::wstring& path, int filter)> confirm;
};
