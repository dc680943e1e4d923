// The folder-browser selection over QFileDialog.
#include "fw/ui/FolderSelector.h"

#include <QFileDialog>
#include <QString>
#include <QWidget>

#include "fw/core/Diagnostics.h"
#include "fw/core/PosixPath.h"
#include "fw/ui/WindowHandles.h"

namespace fw::ui {

bool FolderSelector::Select(fw::WindowHandle window, const std::wstring& path) {
  if (window == nullptr) return false;
  QWidget* widget = WindowHandles::Widget(window);
  auto* dialog = widget != nullptr ? qobject_cast<QFileDialog*>(widget->window()) : nullptr;
  if (dialog == nullptr) {
    Diagnostics::Write(Diagnostics::kWarning, "FolderSelector::Select", __FILE__, __LINE__,
                       L"No folder browser behind the window handle");
    return false;
  }
  // The folder is selected in its parent folder, so that accepting the dialog answers it.
  dialog->selectFile(QString::fromStdString(fw::ToPosixPath(path).string()));
  return true;
}

}  // namespace fw::ui
