// The prompt's file dialog over QFileDialog.
#include "settings/ui/FilePromptDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include <functional>
#include <string>

#include "fw/core/PosixPath.h"
#include "fw/ui/WindowHandles.h"

namespace {

QString Posix(const std::wstring& stored) {
  return QString::fromStdString(fw::ToPosixPath(stored).string());
}

// The Qt name filter of an entry: its display text, then its patterns in parentheses (which the
// dialog does not show).
QString NameFilter(const FilePromptRequest::Filter& filter) {
  // "Text" with "*.a;*.b" becomes "Text (*.a *.b)". The pattern "*.*" turns into "*", because Qt
  // would match it only against names that contain a dot.
  QStringList patterns;
  for (const QString& pattern :
       QString::fromStdWString(filter.pattern).split(u';', Qt::SkipEmptyParts))
    patterns.append(pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                              : pattern.trimmed());
  return QString::fromStdWString(filter.display) + QStringLiteral(" (") + patterns.join(u' ') +
         QStringLiteral(")");
}

// The dialog that asks the request's confirm step before it closes with a choice.
class ConfirmingDialog final : public QFileDialog {
 public:
  // Display texts are kept in the order of the request's filters, so a position found here is also
  // an index into that list.
  explicit ConfirmingDialog(const FilePromptRequest& request) : confirm_(request.confirm) {
    for (const auto& filter : request.filters)
      displays_.append(QString::fromStdWString(filter.display));
  }
  // Returning without calling the base class keeps the dialog open, so a refused choice can be
  // changed. Cancelling is passed on without asking.
  void done(int result) override {
    if (result == QDialog::Accepted && confirm_) {
      const QStringList files = selectedFiles();
      if (files.isEmpty() || !confirm_(files.front().toStdWString(), FilterIndex())) return;
    }
    QFileDialog::done(result);
  }
  // The chosen filter's position; the dialog names it by its display text alone.
  int FilterIndex() const {
    const QString chosen = selectedNameFilter();
    // The first match wins if two filters share a display text. The full filter strings are tried
    // next, and -1 results when neither list holds the chosen one.
    const auto shown = displays_.indexOf(chosen);
    return static_cast<int>(shown >= 0 ? shown : nameFilters().indexOf(chosen));
  }

 private:
  std::function<bool(const std::wstring&, int)> confirm_;
  QStringList displays_;
};

}  // namespace

struct FilePromptDialog::Impl {
  explicit Impl(const FilePromptRequest& request) : dialog(request) {}
  ConfirmingDialog dialog;
};

FilePromptDialog::FilePromptDialog(const FilePromptRequest& request)
    : impl_(std::make_unique<Impl>(request)) {
  QFileDialog& dialog = impl_->dialog;
  // The options come before the other properties: Qt shortens the filter names when they are set,
  // so HideNameFilterDetails has to be on by then.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  dialog.setWindowTitle(QString::fromStdWString(request.title));
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters;
  for (const auto& filter : request.filters) filters.append(NameFilter(filter));
  dialog.setNameFilters(filters);
  // An index outside the list, such as -1 for no preference, leaves the selection to the dialog.
  if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
    dialog.selectNameFilter(filters[request.selectedFilter]);
  if (!request.defaultExtension.empty())
    dialog.setDefaultSuffix(QString::fromStdWString(request.defaultExtension));
  // The folder is set before the file because selectFile moves to the folder of an absolute path.
  // A full path in fileName therefore wins over initialFolder, while a bare name stays in it.
  if (!request.initialFolder.empty()) dialog.setDirectory(Posix(request.initialFolder));
  if (!request.fileName.empty()) dialog.selectFile(Posix(request.fileName));
  if ((request.flags & FilePromptRequest::kFlagNoDereferenceLinks) != 0)
    dialog.setOption(QFileDialog::DontResolveSymlinks, true);
  // Added to the current filter, since setting Hidden alone would drop the flags that list files
  // and folders.
  if ((request.flags & FilePromptRequest::kFlagForceShowHidden) != 0)
    dialog.setFilter(dialog.filter() | QDir::Hidden);
}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
FilePromptDialog::~FilePromptDialog() = default;

// The request is changed only on success; after a cancel or an empty selection it keeps its file
// name and filter index.
bool FilePromptDialog::Run(FilePromptRequest& request) {
  if (impl_->dialog.exec() != QDialog::Accepted) return false;
  const QStringList files = impl_->dialog.selectedFiles();
  if (files.isEmpty()) return false;
  request.fileName = files.front().toStdWString();
  request.selectedFilter = impl_->dialog.FilterIndex();
  return true;
}

fw::WindowHandle FilePromptDialog::Handle() const {
  return fw::ui::WindowHandles::Of(&impl_->dialog);
}
