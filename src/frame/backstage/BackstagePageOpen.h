// The File backstage's Open page: recent documents, the default case folder, recently used
// folders and the standard file prompt; with its two click lists, the recent documents and the
// folders (recent folders, then the user's Documents folder).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/backstage/BackstagePage.h"
#include "fw/ui/RibbonImageManager.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

// The recent-document list: one row per recent file that still exists.
class CBackstagePageOpenRecentDlg : public CBackstagePageSubDialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kBackstageOpenRecent;
  static constexpr unsigned kListId = ids::controls::kTargetList2;
  static constexpr unsigned kDocumentImage = 41054;

  // The kind of a row, in the upper 16 bits of its value; the position is in the lower 16.
  enum ItemType : int { kDocument = 0 };
  using ItemCallback = std::function<void(int position, ItemType kind)>;
  // The application's recent-file entries in list order; none when there is no list.
  using RecentFiles = std::function<std::optional<std::vector<std::wstring>>()>;

  CBackstagePageOpenRecentDlg();
  explicit CBackstagePageOpenRecentDlg(std::optional<fw::ui::DialogTemplate> dialogTemplate);

  void SetItemCallback(ItemCallback callback) { callback_ = std::move(callback); }
  // Replaces where the entries come from (the application's list by default).
  void SetRecentFiles(RecentFiles source) { source_ = std::move(source); }
  [[nodiscard]] std::optional<std::vector<std::wstring>> ReadRecentFiles() const;

  // Rebuilds the rows; nothing while the dialog has no window.
  void RefreshRecentList();
  CBackstageListBox& List() { return list_; }
  const fw::ui::RibbonImageManager& Images() const { return images_; }

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void OnListSelChange();

  ItemCallback callback_;
  RecentFiles source_;
  CBackstageListBox list_;
  fw::ui::RibbonImageManager images_;
};

// The folder list of the Open and the Save As pages: the recent folders, a separator after them,
// and the Documents folder. A click on a folder records it as the next prompt's start folder
// unless it is the default folder (letter case and trailing separators aside), then hands it to
// the callback; a click on the separator does nothing.
class CBackstagePageComputerDlg : public CBackstagePageSubDialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kBackstageComputer;
  static constexpr unsigned kListId = ids::controls::kTargetList2;
  static constexpr unsigned kDocumentsImage = 41052;
  static constexpr unsigned kFolderImage = 41053;

  using FolderCallback = std::function<void(const std::wstring& folder)>;
  // The application's recent folders, newest first.
  using RecentFolders = std::function<std::vector<std::wstring>()>;

  CBackstagePageComputerDlg();
  explicit CBackstagePageComputerDlg(std::optional<fw::ui::DialogTemplate> dialogTemplate);

  void SetFolderCallback(FolderCallback callback) { callback_ = std::move(callback); }
  // Replaces where the recent folders come from (the application's list by default).
  void SetRecentFolders(RecentFolders source) { source_ = std::move(source); }

  void RefreshFolderList();
  CBackstageListBox& List() { return list_; }
  const fw::ui::RibbonImageManager& Images() const { return images_; }

  // The user's Documents folder ($XDG_DOCUMENTS_DIR, else the user's folder settings, else
  // "Documents" in the home folder), created when missing; none when it cannot be made.
  [[nodiscard]] static std::optional<std::wstring> DocumentsFolder();

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  void OnListSelChange();

  FolderCallback callback_;
  RecentFolders source_;
  CBackstageListBox list_;
  // The stored folder of each row of list_ (empty for the separator); rows show it as shown paths.
  std::vector<std::wstring> rowFolders_;
  fw::ui::RibbonImageManager images_;
};

class CBackstagePageOpen : public CBackstagePageHasTargetsBase {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kBackstageOpen;
  // Icons of the targets.
  static constexpr unsigned kRecentIcon = 41049;
  static constexpr unsigned kComputerIcon = 41050;
  static constexpr unsigned kBrowseIcon = 41051;
  // Values of the targets.
  enum Target : int { kRecentDocuments = 0, kDefaultFolder = 1, kComputer = 2, kBrowse = 3 };

  CBackstagePageOpen();
  // Page and sub-dialogs from templates in hand.
  CBackstagePageOpen(std::optional<fw::ui::DialogTemplate> page,
                     std::optional<fw::ui::DialogTemplate> recent,
                     std::optional<fw::ui::DialogTemplate> computer);

  bool OnSetActive() override;
  bool PopulateTargets() override;
  void OnTargetChanged(CBackstageListBoxItem* item) override;

  void OnRecentItemSelected(int position, CBackstagePageOpenRecentDlg::ItemType kind);
  void OnComputerFolderSelected(const std::wstring& folder);

  // Opens the path through the application's case template.
  virtual bool OpenDocumentFile(const std::wstring& path, bool addToRecentFiles);

  CBackstagePageOpenRecentDlg& RecentDialog() { return recent_; }
  CBackstagePageComputerDlg& ComputerDialog() { return computer_; }
  const fw::ui::RibbonImageManager& Images() const { return images_; }

 protected:
  bool OnInitDialog() override;

 private:
  // Back on "Recent Documents" with its list shown.
  void SelectRecentDocuments();
  // Prompts for a file with the text proposed; a chosen one closes the backstage and opens.
  void PromptAndOpen(std::wstring text);

  CBackstagePageOpenRecentDlg recent_;
  CBackstagePageComputerDlg computer_;
  fw::ui::RibbonImageManager images_;
};
