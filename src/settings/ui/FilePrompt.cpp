// Open and save prompts over QFileDialog.
#include "settings/ui/FilePrompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "fw/core/PosixPath.h"
#include "fw/core/Guarded.h"

namespace {

fw::Guarded<FilePrompt::Shower>& CurrentShower() {
  static fw::Guarded<FilePrompt::Shower> shower;
  return shower;
}

QString Posix(const std::wstring& stored) {
  return QString::fromStdString(fw::ToPosixPath(stored).string());
}

bool ShowDialog(FilePromptRequest& request) {
  if (QApplication::instance() == nullptr) return false;  // a run without a user interface
  const std::unique_ptr<QFileDialog> dialog = FilePrompt::MakeDialog(request);
  if (dialog->exec() != QDialog::Accepted) return false;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return false;
  request.fileName = files.front().toStdWString();
  return true;
}

}  // namespace

QString FilePrompt::NameFilter(const FilePromptRequest::Filter& filter) {
  QStringList patterns;
  for (const QString& pattern : QString::fromStdWString(filter.pattern).split(u';', Qt::SkipEmptyParts))
    patterns.append(pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed());
  return QString::fromStdWString(filter.display) + QStringLiteral(" (") + patterns.join(u' ') +
         QStringLiteral(")");
}

std::unique_ptr<QFileDialog> FilePrompt::MakeDialog(const FilePromptRequest& request) {
  auto dialog = std::make_unique<QFileDialog>();
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::HideNameFilterDetails, true);
  dialog->setWindowTitle(QString::fromStdWString(request.title));
  dialog->setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog->setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters;
  for (const auto& filter : request.filters) filters.append(NameFilter(filter));
  dialog->setNameFilters(filters);
  if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
    dialog->selectNameFilter(filters[request.selectedFilter]);
  if (!request.defaultExtension.empty())
    dialog->setDefaultSuffix(QString::fromStdWString(request.defaultExtension));
  if (!request.initialFolder.empty()) dialog->setDirectory(Posix(request.initialFolder));
  if (!request.fileName.empty()) dialog->selectFile(Posix(request.fileName));
  if ((request.flags & FilePromptRequest::kFlagNoDereferenceLinks) != 0)
    dialog->setOption(QFileDialog::DontResolveSymlinks, true);
  if ((request.flags & FilePromptRequest::kFlagForceShowHidden) != 0)
    dialog->setFilter(dialog->filter() | QDir::Hidden);
  return dialog;
}

bool FilePrompt::Show(FilePromptRequest& request) {
  const Shower shower = CurrentShower().Get();
  return shower ? shower(request) : ShowDialog(request);
}

void FilePrompt::SetShower(Shower shower) { CurrentShower().Set(std::move(shower)); }
