// Open and save prompts: the file dialog, or the shower put in its place.
#include "settings/ui/FilePrompt.h"

#include <QApplication>

#include "fw/core/Guarded.h"
#include "settings/ui/FilePromptDialog.h"

namespace {

// A function-local static is built on first use, so a shower can be set even during another file's
// static initialisation.
fw::Guarded<FilePrompt::Shower>& CurrentShower() {
  static fw::Guarded<FilePrompt::Shower> shower;
  return shower;
}

bool ShowDialog(FilePromptRequest& request) {
  if (QApplication::instance() == nullptr) return false;  // a run without a user interface
  FilePromptDialog dialog(request);
  return dialog.Run(request);
}

}  // namespace

bool FilePrompt::Show(FilePromptRequest& request) {
  // The call runs on a local copy, so a shower may replace itself while it is running.
  const Shower shower = CurrentShower().Get();
  return shower ? shower(request) : ShowDialog(request);
}

void FilePrompt::SetShower(Shower shower) { CurrentShower().Set(std::move(shower)); }

std::vector<FilePromptRequest::Filter> FilePrompt::ParseFilters(const std::wstring& text) {
  std::vector<FilePromptRequest::Filter> filters;
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (std::size_t bar = text.find(L'|'); bar != std::wstring::npos; bar = text.find(L'|', start)) {
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  parts.push_back(text.substr(start));
  // Steps by pairs and drops an unpaired last part. "A|*.a||" splits into "A", "*.a", "" and "",
  // giving one filter before the empty display text stops the loop.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    filters.push_back({parts[i], parts[i + 1]});
  }
  return filters;
}
