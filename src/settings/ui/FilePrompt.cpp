// Open and save prompts: the file dialog, or the shower put in its place.
#include "settings/ui/FilePrompt.h"

#include <QApplication>

#include "fw/core/Guarded.h"
#include "settings/ui/FilePromptDialog.h"

namespace {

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
  const Shower shower = CurrentShower().Get();
  return shower ? shower(request) : ShowDialog(request);
}

void FilePrompt::SetShower(Shower shower) { CurrentShower().Set(std::move(shower)); }
