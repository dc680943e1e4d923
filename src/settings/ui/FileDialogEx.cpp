// The file dialog that closes itself at initialisation.
#include "settings/ui/FileDialogEx.h"

#include <QFileDialog>

int CFileDialogEx::DoModal() {
  constexpr int kCancel = 2;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // The dialog's widgets and file model exist now; it is closed before it is ever shown.
  dialog.reject();
  return kCancel;
}
