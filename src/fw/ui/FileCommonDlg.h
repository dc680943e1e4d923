// The open and save file dialogs with their events as overridable operations: a folder about to
// be entered and entered, the selection and the file type changed, a file confirmed (a refusal
// keeps the dialog open), a file about to be overwritten, and the events of the custom controls
// of a side panel (push buttons, check buttons, combo boxes). Qt's own file dialog (not the
// desktop's) underneath; the wrapper lives for one dialog run, as a rule on its owner's stack.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/MessageQueue.h"

namespace fw::ui {

class Window;

namespace IFileCommonDlg {

class FileDialog {
 public:
  enum class Kind { kOpen, kSave };
  // Answers of OnOverwrite: the dialog's own handling (it asks the user), go on, stay open.
  static constexpr int kResponseDefault = 0;
  static constexpr int kResponseAccept = 1;
  static constexpr int kResponseRefuse = 2;

  struct FileType {
    std::wstring name;     // shown as it stands
    std::wstring pattern;  // "*.svg", several joined by ";"
  };

  explicit FileDialog(Kind kind);
  virtual ~FileDialog();
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  // Makes the dialog object and connects its events; false without an application that can
  // show windows.
  [[nodiscard]] bool CreateDialogObject();
  // Makes the dialog object for opening files, whatever the kind given at construction.
  [[nodiscard]] bool CreateOpenDialog();
  // Lets go of the dialog object; the wrapper's window handle goes with it.
  void ReleaseInterfaces();
  [[nodiscard]] bool HasDialogObject() const;
  // The dialog's window: empty until the first event reached the wrapper.
  [[nodiscard]] fw::WindowHandle Handle() const { return window_; }

  // ---- Set-up, once the dialog object exists (calls before do nothing) ----
  void SetTitle(const std::wstring& title);
  void SetFileTypes(const std::vector<FileType>& types);
  // The file type by its position, counted from 1; 0 when there are none.
  void SetFileTypeIndex(unsigned index);
  [[nodiscard]] unsigned GetFileTypeIndex() const;
  // The suggested name (a name without folder) and the folder shown at first.
  void SetFileName(const std::wstring& name);
  void SetFolder(const std::wstring& folder);
  [[nodiscard]] std::wstring GetFolder() const;
  // Appended to a name given without extension (".svg" or "svg").
  void SetDefaultExtension(const std::wstring& extension);
  // Save: a name that matches none of the current type's patterns gets the default extension.
  void SetStrictFileTypes(bool strict);
  // Open: several files may be chosen at once (Results).
  void SetMultiSelect(bool multiple);
  // Puts an existing folder at the top of the places beside the list (once); false, adding
  // nothing, when it is no folder.
  bool AddPlaceAtTop(const std::wstring& folder);

  // ---- Custom controls, in a panel beside the file list, in the order added ----
  void AddPushButton(unsigned id, const std::wstring& label);
  void AddCheckButton(unsigned id, const std::wstring& label, bool checked);
  void AddComboBox(unsigned id);
  // A one-line edit box with its text.
  void AddEditBox(unsigned id, const std::wstring& text);
  void SetEditBoxText(unsigned id, const std::wstring& text);
  [[nodiscard]] std::wstring GetEditBoxText(unsigned id) const;
  // A labelled frame: the controls added until EndVisualGroup go inside it.
  void StartVisualGroup(unsigned id, const std::wstring& label);
  void EndVisualGroup();
  void AddControlItem(unsigned id, unsigned item, const std::wstring& label);
  // Setting a state or an item from the program raises no event.
  void SetCheckButtonState(unsigned id, bool checked);
  [[nodiscard]] bool GetCheckButtonState(unsigned id) const;
  void SetSelectedControlItem(unsigned id, unsigned item);
  [[nodiscard]] std::optional<unsigned> GetSelectedControlItem(unsigned id) const;

  // Shows the dialog modally over the owner (none: the active window); true with a result.
  [[nodiscard]] bool Show(Window* owner = nullptr);
  // After Show answered false: true when the user closed the dialog without a choice, false when
  // it could not be shown or went with its owner.
  [[nodiscard]] bool Cancelled() const { return cancelled_; }
  // The chosen file's path in the file system after Show answered true.
  [[nodiscard]] const std::wstring& Result() const { return result_; }
  // Every chosen file's path, in the dialog's order, after Show answered true.
  [[nodiscard]] const std::vector<std::wstring>& Results() const { return results_; }

  // What the accept step leaves to Qt's own handling.
  enum class Step { kQt, kEnterFolder, kStay };

 protected:
  // The user confirms a file (path in the file system, ConfirmingPath); false keeps the dialog
  // open.
  virtual bool OnFileOk();
  // The file being confirmed while OnFileOk runs.
  [[nodiscard]] const std::wstring& ConfirmingPath() const { return confirming_; }
  // The folder is about to be entered (a folder name typed and confirmed); false keeps the folder
  // shown. A folder entered through the list, the side bar or the history is asked once it shows,
  // and false brings back the folder shown before.
  virtual bool OnFolderChanging(const std::wstring& folder);
  // The folder shown now.
  virtual void OnFolderChange(const std::wstring& folder);
  virtual void OnSelectionChange();
  // The new type's position, counted from 1.
  virtual void OnTypeChange(unsigned index);
  // The file exists; answers one of the responses above.
  virtual int OnOverwrite(const std::wstring& path);
  virtual void OnItemSelected(unsigned control, unsigned item);
  virtual void OnButtonClicked(unsigned control);
  virtual void OnCheckButtonToggled(unsigned control, bool checked);
  // A combo box is about to open its list.
  virtual void OnControlActivating(unsigned control);

 private:
  friend struct FileDialogEvents;
  void AttachWindow();
  void FolderEntered();
  [[nodiscard]] Step Confirm();

  struct Impl;
  Kind kind_;
  std::unique_ptr<Impl> impl_;
  fw::WindowHandle window_ = nullptr;
  std::wstring result_;
  std::wstring confirming_;
  std::vector<std::wstring> results_;
  bool cancelled_ = false;
};

}  // namespace IFileCommonDlg
}  // namespace fw::ui
