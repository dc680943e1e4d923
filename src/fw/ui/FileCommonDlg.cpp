// The file dialog wrapper over QFileDialog: Qt's signals and our accept step become the
// wrapper's operations.
#include "fw/ui/FileCommonDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "fw/core/MessageBox.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowHandles.h"

namespace fw::ui::IFileCommonDlg {

// Reaches the wrapper's private steps from the Qt classes below.
struct FileDialogEvents {
  static FileDialog::Step Confirm(FileDialog& owner) { return owner.Confirm(); }
  static void Entered(FileDialog& owner) { owner.FolderEntered(); }
  static void Attach(FileDialog& owner) { owner.AttachWindow(); }
  // The window is attached first, so that the handler already finds window_ set when it runs.
  static void ControlActivating(FileDialog& owner, unsigned id) {
    owner.AttachWindow();
    owner.OnControlActivating(id);
  }
};

namespace {

QString Text(const std::wstring& text) { return QString::fromStdWString(text); }

// Qt's name filter of a type: its name, then its patterns (hidden by HideNameFilterDetails).
QString NameFilter(const FileDialog::FileType& type) {
  // Patterns come separated by semicolons and leave separated by spaces: name "Text" with "*.txt;
  // *.*" gives "Text (*.txt *)". "*.*" becomes "*" because as a Qt wildcard it would ask for a dot
  // and miss names without one.
  QStringList patterns;
  for (const QString& pattern : Text(type.pattern).split(u';', Qt::SkipEmptyParts))
    patterns.append(pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*")
                                                              : pattern.trimmed());
  return Text(type.name) + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")");
}

class EventDialog final : public QFileDialog {
 public:
  explicit EventDialog(FileDialog& owner) : owner_(owner) {}
  // Returning without the base call keeps the dialog open. For a folder the base changes the
  // directory instead of closing, so the report must follow it: FolderEntered reads the folder the
  // dialog shows by then.
  void accept() override {
    const FileDialog::Step step = FileDialogEvents::Confirm(owner_);
    if (step == FileDialog::Step::kStay) return;
    QFileDialog::accept();
    if (step == FileDialog::Step::kEnterFolder) FileDialogEvents::Entered(owner_);
  }

 private:
  FileDialog& owner_;
};

class EventCombo final : public QComboBox {
 public:
  EventCombo(FileDialog& owner, unsigned id, QWidget* parent)
      : QComboBox(parent), owner_(owner), id_(id) {}
  // The owner hears before the list opens, so items it adds in the handler are already in the list
  // the user sees.
  void showPopup() override {
    FileDialogEvents::ControlActivating(owner_, id_);
    QComboBox::showPopup();
  }

 private:
  FileDialog& owner_;
  unsigned id_;
};

}  // namespace

struct FileDialog::Impl {
  // Ours, but a child of its owner while shown: the owner may take it along when it goes.
  QPointer<EventDialog> dialog;
  // Made by the first control added. The dialog owns it as a child, so this pointer must be
  // cleared whenever the dialog goes.
  QWidget* panel = nullptr;
  // The visual group the controls go into; null: the panel itself.
  QGroupBox* group = nullptr;
  // Finds a control by its id; the widgets belong to their Qt parents. An id used again leads to
  // the later widget.
  std::map<unsigned, QWidget*> controls;
  // filters, names and patterns run in parallel: one index means the same type in all three.
  // filters holds the full strings given to Qt, names the bare names.
  std::vector<QString> filters;
  std::vector<QString> names;
  std::vector<std::vector<QString>> patterns;
  // The last folder that was accepted or set by the program, which a refused change returns to.
  QString shownFolder;
  // The places before the first one added: Qt keeps a dialog's places for the next one.
  std::optional<QList<QUrl>> placesBefore;
  // Set while a refused folder is being left, so that the way back is not itself put to
  // OnFolderChanging.
  bool reverting = false;
  bool strict = false;

  QWidget* Panel() {
    if (panel != nullptr) return panel;
    panel = new QWidget(dialog.data());
    panel->setObjectName(QStringLiteral("customControls"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    // A grid with columns 0 to 2 answers 3 for columnCount, so the panel opens a new column at the
    // right edge and spans all existing rows.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
      grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    return panel;
  }
  // Relies on the group having its layout already, which StartVisualGroup sees to. Adding to a
  // layout also gives the widget its parent, and with it its owner.
  void AddControl(unsigned id, QWidget* control) {
    if (group != nullptr) {
      group->layout()->addWidget(control);
    } else {
      auto* column = static_cast<QVBoxLayout*>(Panel()->layout());
      // The stretch is the last item: with two controls in place count is 3, and the new one goes
      // in at 2, below them.
      column->insertWidget(column->count() - 1, control);  // above the stretch
    }
    controls[id] = control;
  }
  // Null for an unknown id as well as for a control of another class, which lets the callers treat
  // both as nothing to do. Asking for QComboBox also finds an EventCombo.
  template <class T>
  T* Control(unsigned id) const {
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : qobject_cast<T*>(found->second);
  }
  // The current type's position from 0 (the dialog answers the shown name alone); -1 for none.
  int CurrentType() const {
    // The full strings are searched before the bare names, since the answer may take either form.
    // When two types share a name and only the name is answered, the first of them is found.
    const QString selected = dialog->selectedNameFilter();
    for (const std::vector<QString>* list : {&filters, &names}) {
      const auto found = std::find(list->begin(), list->end(), selected);
      if (found != list->end()) return static_cast<int>(found - list->begin());
    }
    return -1;
  }
  // An empty list, when no type is current, makes Confirm leave the file name as typed.
  std::vector<QString> CurrentPatterns() const {
    const int index = CurrentType();
    return index >= 0 ? patterns[index] : std::vector<QString>{};
  }
};

FileDialog::FileDialog(Kind kind) : kind_(kind), impl_(std::make_unique<Impl>()) {}

// The dialog goes while impl_ is still alive, because its signal handlers and accept step refer
// back to this object.
FileDialog::~FileDialog() { ReleaseInterfaces(); }

// Calling again keeps the dialog already there. Widgets need a QApplication, so a missing
// application or a plain QCoreApplication ends in false.
bool FileDialog::CreateDialogObject() {
  if (impl_->dialog) return true;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  impl_->dialog = new EventDialog(*this);
  QFileDialog& dialog = *impl_->dialog;
  // Qt's own widget dialog is needed: the panel is placed in its grid layout, and its accept is
  // the step EventDialog overrides.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  // The overwrite question is ours (OnOverwrite).
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setAcceptMode(kind_ == Kind::kSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(kind_ == Kind::kSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Gives the very first refused folder change a place to return to.
  impl_->shownFolder = dialog.directory().absolutePath();
  // Folders entered by the list, the side bar or the history are reported once entered; a
  // refused one gives way to the folder shown before.
  QObject::connect(&dialog, &QFileDialog::directoryEntered, [this](const QString& folder) {
    if (impl_->reverting) return;
    AttachWindow();
    if (!OnFolderChanging(folder.toStdWString())) {
      impl_->reverting = true;
      impl_->dialog->setDirectory(impl_->shownFolder);
      impl_->reverting = false;
      return;
    }
    FolderEntered();
  });
  QObject::connect(&dialog, &QFileDialog::currentChanged, [this](const QString&) {
    AttachWindow();
    OnSelectionChange();
  });
  // The handler gets the position counted from 1, not Qt's filter string.
  QObject::connect(&dialog, &QFileDialog::filterSelected, [this](const QString&) {
    AttachWindow();
    OnTypeChange(GetFileTypeIndex());
  });
  return true;
}

// The accept and file modes are set only when the dialog is created, so one made for another kind
// is dropped rather than switched over. An open dialog already there stays with its settings.
bool FileDialog::CreateOpenDialog() {
  if (impl_->dialog && kind_ != Kind::kOpen) ReleaseInterfaces();
  kind_ = Kind::kOpen;
  return CreateDialogObject();
}

// Also used when the dialog has already gone with its owner; the QPointer is null then, and the
// delete does nothing. Clearing window_ lets AttachWindow look up the window of the next dialog.
void FileDialog::ReleaseInterfaces() {
  impl_->controls.clear();
  impl_->panel = nullptr;
  impl_->group = nullptr;
  // Has to come before the delete, as the places are put back through the dialog.
  if (impl_->dialog && impl_->placesBefore) impl_->dialog->setSidebarUrls(*impl_->placesBefore);
  impl_->placesBefore.reset();
  delete impl_->dialog.data();
  impl_->dialog = nullptr;
  window_ = nullptr;
}

bool FileDialog::HasDialogObject() const { return impl_->dialog != nullptr; }

// Looks the window up once per dialog; later calls cost nothing, so each event handler can start
// with it.
void FileDialog::AttachWindow() {
  if (window_ == nullptr && impl_->dialog) window_ = WindowHandles::Of(impl_->dialog.data());
}

// shownFolder is brought up to date before the handler runs, so a folder refused later returns to
// this one.
void FileDialog::FolderEntered() {
  impl_->shownFolder = impl_->dialog->directory().absolutePath();
  OnFolderChange(GetFolder());
}

void FileDialog::SetTitle(const std::wstring& title) {
  if (impl_->dialog) impl_->dialog->setWindowTitle(Text(title));
}

// Replaces all earlier types. The stored patterns keep "*.*" as written, unlike the strings for
// Qt; Confirm translates it when it matches.
void FileDialog::SetFileTypes(const std::vector<FileType>& types) {
  if (!impl_->dialog) return;
  impl_->filters.clear();
  impl_->names.clear();
  impl_->patterns.clear();
  QStringList filters;
  for (const FileType& type : types) {
    impl_->filters.push_back(NameFilter(type));
    impl_->names.push_back(Text(type.name));
    std::vector<QString> patterns;
    for (const QString& pattern : Text(type.pattern).split(u';', Qt::SkipEmptyParts))
      patterns.push_back(pattern.trimmed());
    impl_->patterns.push_back(std::move(patterns));
    filters.append(impl_->filters.back());
  }
  impl_->dialog->setNameFilters(filters);
}

// Types count from 1: with three types, 1 to 3 select entries 0 to 2, and 0 or 4 changes nothing.
void FileDialog::SetFileTypeIndex(unsigned index) {
  if (impl_->dialog && index >= 1 && index <= impl_->filters.size())
    impl_->dialog->selectNameFilter(impl_->filters[index - 1]);
}

// CurrentType's -1 for no match becomes 0, the same answer as without a dialog.
unsigned FileDialog::GetFileTypeIndex() const {
  if (!impl_->dialog) return 0;
  return static_cast<unsigned>(impl_->CurrentType() + 1);
}

void FileDialog::SetFileName(const std::wstring& name) {
  if (impl_->dialog) impl_->dialog->selectFile(Text(name));
}

void FileDialog::SetFolder(const std::wstring& folder) {
  if (!impl_->dialog) return;
  impl_->dialog->setDirectory(Text(folder));
  // Follows the program's change too; otherwise a refused folder would send the user back to an
  // older one.
  impl_->shownFolder = impl_->dialog->directory().absolutePath();
}

std::wstring FileDialog::GetFolder() const {
  return impl_->dialog ? impl_->dialog->directory().absolutePath().toStdWString() : std::wstring();
}

void FileDialog::SetDefaultExtension(const std::wstring& extension) {
  if (!impl_->dialog) return;
  QString suffix = Text(extension);
  // ".txt" and "txt" both end as "txt", since Confirm puts the dot in itself.
  if (suffix.startsWith(u'.')) suffix.remove(0, 1);
  impl_->dialog->setDefaultSuffix(suffix);
}

void FileDialog::SetStrictFileTypes(bool strict) { impl_->strict = strict; }

// A save dialog keeps its mode, because it must accept a name that does not exist yet.
void FileDialog::SetMultiSelect(bool multiple) {
  if (!impl_->dialog || kind_ != Kind::kOpen) return;
  impl_->dialog->setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
}

bool FileDialog::AddPlaceAtTop(const std::wstring& folder) {
  if (!impl_->dialog || folder.empty()) return false;
  const QFileInfo info(Text(folder));
  if (!info.isDir()) return false;
  const QUrl place = QUrl::fromLocalFile(info.absoluteFilePath());
  QList<QUrl> places = impl_->dialog->sidebarUrls();
  // Only the first call keeps the list; a later one would save places already added here, and
  // ReleaseInterfaces would put those back.
  if (!impl_->placesBefore) impl_->placesBefore = places;
  // A folder already among the places moves to the top instead of appearing twice.
  places.removeAll(place);
  places.prepend(place);
  impl_->dialog->setSidebarUrls(places);
  return true;
}

void FileDialog::AddPushButton(unsigned id, const std::wstring& label) {
  if (!impl_->dialog) return;
  auto* button = new QPushButton(Text(label));
  QObject::connect(button, &QPushButton::clicked, [this, id] {
    AttachWindow();
    OnButtonClicked(id);
  });
  impl_->AddControl(id, button);
}

void FileDialog::AddCheckButton(unsigned id, const std::wstring& label, bool checked) {
  if (!impl_->dialog) return;
  auto* box = new QCheckBox(Text(label));
  box->setChecked(checked);
  // clicked, not toggled: a state set from the program raises no event.
  QObject::connect(box, &QCheckBox::clicked, [this, id](bool state) {
    AttachWindow();
    OnCheckButtonToggled(id, state);
  });
  impl_->AddControl(id, box);
}

void FileDialog::AddComboBox(unsigned id) {
  if (!impl_->dialog) return;
  auto* combo = new EventCombo(*this, id, nullptr);
  // activated is raised by the user's choice alone, so SetSelectedControlItem causes no event. The
  // handler gets the item's number, not its row.
  QObject::connect(combo, &QComboBox::activated, [this, id, combo](int row) {
    AttachWindow();
    OnItemSelected(id, combo->itemData(row).toUInt());
  });
  impl_->AddControl(id, combo);
}

void FileDialog::AddEditBox(unsigned id, const std::wstring& text) {
  if (!impl_->dialog) return;
  auto* edit = new QLineEdit(Text(text));
  impl_->AddControl(id, edit);
}

void FileDialog::SetEditBoxText(unsigned id, const std::wstring& text) {
  if (auto* edit = impl_->Control<QLineEdit>(id)) edit->setText(Text(text));
}

std::wstring FileDialog::GetEditBoxText(unsigned id) const {
  const auto* edit = impl_->Control<QLineEdit>(id);
  return edit != nullptr ? edit->text().toStdWString() : std::wstring();
}

void FileDialog::StartVisualGroup(unsigned id, const std::wstring& label) {
  if (!impl_->dialog) return;
  // Ends a group still open, so a new group lands in the panel and not inside the old one.
  impl_->group = nullptr;
  auto* group = new QGroupBox(Text(label));
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(4, 4, 4, 4);
  impl_->AddControl(id, group);
  // Set only after AddControl, which would otherwise add the group to its own layout.
  impl_->group = group;
}

void FileDialog::EndVisualGroup() { impl_->group = nullptr; }

// The number travels as the row's data; selection and lookup go by it, so rows may stand in any
// order.
void FileDialog::AddControlItem(unsigned id, unsigned item, const std::wstring& label) {
  if (auto* combo = impl_->Control<QComboBox>(id)) combo->addItem(Text(label), item);
}

void FileDialog::SetCheckButtonState(unsigned id, bool checked) {
  if (auto* box = impl_->Control<QCheckBox>(id)) box->setChecked(checked);
}

bool FileDialog::GetCheckButtonState(unsigned id) const {
  const auto* box = impl_->Control<QCheckBox>(id);
  return box != nullptr && box->isChecked();
}

void FileDialog::SetSelectedControlItem(unsigned id, unsigned item) {
  auto* combo = impl_->Control<QComboBox>(id);
  if (combo == nullptr) return;
  const int row = combo->findData(item);
  // findData answers -1 for an item not in the list, and the present choice stays.
  if (row >= 0) combo->setCurrentIndex(row);
}

// No value for an unknown id, another kind of control, or a combo box with nothing selected.
std::optional<unsigned> FileDialog::GetSelectedControlItem(unsigned id) const {
  const auto* combo = impl_->Control<QComboBox>(id);
  if (combo == nullptr || combo->currentIndex() < 0) return std::nullopt;
  return combo->currentData().toUInt();
}

// False alone does not mean the user cancelled: cancelled_ is set only when the dialog was
// dismissed, not when there is none, when it went with its owner or when no file came back.
bool FileDialog::Show(Window* owner) {
  cancelled_ = false;
  results_.clear();
  if (!impl_->dialog) return false;
  QWidget* parent = owner != nullptr ? owner->Widget() : QApplication::activeWindow();
  EventDialog* dialog = impl_->dialog.data();
  // The flags are passed along because setParent without them would turn the dialog into an
  // embedded child widget. A dialog that is itself the active window must not become its own
  // parent.
  if (parent != nullptr && parent != dialog)
    dialog->setParent(parent->window(), dialog->windowFlags() | Qt::Dialog);
  result_.clear();
  const int answer = dialog->exec();
  // Must be tested before the local pointer is used again: it dangles if the owner was destroyed
  // during exec, while the QPointer turns null.
  if (!impl_->dialog) {  // went with its owner
    ReleaseInterfaces();
    return false;
  }
  if (answer != QDialog::Accepted) {
    cancelled_ = true;
    return false;
  }
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return false;
  for (const QString& file : files) results_.push_back(file.toStdWString());
  // With several files chosen, result_ is the first and results_ holds them all in Qt's order.
  result_ = results_.front();
  return true;
}

// The accept step: a typed folder is entered (when allowed) and a missing file to open is
// reported by Qt's own handling; a file to save first gets its extension, then the overwrite
// question, then OnFileOk.
FileDialog::Step FileDialog::Confirm() {
  QFileDialog& dialog = *impl_->dialog;
  AttachWindow();
  QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return Step::kQt;
  const QFileInfo first(files.front());
  // Only the first entry decides: if it is a folder, OnFolderChanging is asked and OnFileOk is
  // not.
  if (first.isDir())
    return OnFolderChanging(first.absoluteFilePath().toStdWString()) ? Step::kEnterFolder
                                                                     : Step::kStay;
  if (kind_ == Kind::kOpen) {
    // One entry that is not a file sends the whole selection to Qt, without asking OnFileOk.
    for (const QString& file : files)
      if (!QFileInfo(file).isFile()) return Step::kQt;
    // Set before OnFileOk so that the handler can tell which file is being confirmed; of several,
    // it is the first.
    confirming_ = files.front().toStdWString();
    return OnFileOk() ? Step::kQt : Step::kStay;
  }
  const std::vector<QString> patterns = impl_->CurrentPatterns();
  // Without a suffix or patterns there is nothing to enforce. With pattern "*.txt" and suffix
  // "txt", "notes.md" fits no pattern and becomes "notes.md.txt"; "notes.txt" stays as it is.
  if (impl_->strict && !patterns.empty() && !dialog.defaultSuffix().isEmpty()) {
    bool matches = false;
    for (const QString& pattern : patterns)
      matches =
          matches || QDir::match(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern,
                                 first.fileName());
    if (!matches) {
      dialog.selectFile(first.fileName() + u'.' + dialog.defaultSuffix());
      // Read again because the dialog turns the new name into a full path; the checks below must
      // see the final file.
      files = dialog.selectedFiles();
      if (files.isEmpty()) return Step::kStay;
    }
  }
  const QString path = files.front();
  if (QFileInfo::exists(path)) {
    // The handler may settle the question itself; only kResponseDefault brings up the message box.
    // Any answer but kResponseAccept keeps the dialog open.
    int response = OnOverwrite(path.toStdWString());
    if (response == kResponseDefault) {
      const std::wstring question = QFileInfo(path).fileName().toStdWString() +
                                    L" already exists.\nDo you want to replace it?";
      response = fw::MessageBox::Show(question, fw::kMbYesNo | fw::kMbIconWarning) == fw::kIdYes
                     ? kResponseAccept
                     : kResponseRefuse;
    }
    if (response != kResponseAccept) return Step::kStay;
  }
  confirming_ = path.toStdWString();
  return OnFileOk() ? Step::kQt : Step::kStay;
}

// The defaults of the two asking handlers let everything through, so a derived class overrides
// only what it wants to refuse.
bool FileDialog::OnFileOk() { return true; }

bool FileDialog::OnFolderChanging(const std::wstring&) { return true; }

void FileDialog::OnFolderChange(const std::wstring&) {}

void FileDialog::OnSelectionChange() {}

void FileDialog::OnTypeChange(unsigned) {}

// Leaves the decision to the standard replace question in Confirm.
int FileDialog::OnOverwrite(const std::wstring&) { return kResponseDefault; }

void FileDialog::OnItemSelected(unsigned, unsigned) {}

void FileDialog::OnButtonClicked(unsigned) {}

void FileDialog::OnCheckButtonToggled(unsigned, bool) {}

void FileDialog::OnControlActivating(unsigned) {}

}  // namespace fw::ui::IFileCommonDlg
