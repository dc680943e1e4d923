// The backstage's Save As page: the targets "Computer", the default case folder and
// "&Browse...", and a folder list of recent folders and the Documents folder. Every way of
// saving ends in the case document's own Save As (DoSave with an empty path), whose prompt
// starts in the folder the page hinted at.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <string>

#include "frame/backstage/BackstagePage.h"

namespace fw::ui {
class RibbonImageManager;
}

// The folder list of the Save As page: recent folders, a separator, the Documents folder. A
// click records the folder as the prompt's one-shot start folder and hands it to the callback.
class CBackstagePageSaveAsFolderDlg : public CBackstagePageSubDialog {
 public:
  static constexpr unsigned kListId = 5120;
  // Row images: the Documents folder and a recent folder.
  static constexpr unsigned kDocumentsImage = 41052;
  static constexpr unsigned kRecentImage = 41053;
  // Row values.
  static constexpr std::int64_t kValueRecent = 0;
  static constexpr std::int64_t kValueDocuments = 1;

  using FolderCallback = std::function<void(const std::wstring& folder)>;
  // The recent folders, newest first; the application's list unless replaced.
  using FolderSource = std::function<std::vector<std::wstring>()>;
  // The user's Documents folder (created when missing); empty when it cannot be had.
  using DocumentsSource = std::function<std::wstring()>;

  CBackstagePageSaveAsFolderDlg();
  ~CBackstagePageSaveAsFolderDlg() override;

  void SetFolderCallback(FolderCallback callback) { callback_ = std::move(callback); }
  static void SetFolderSource(FolderSource source);
  static void SetDocumentsSource(DocumentsSource source);

  // Rebuilds the rows.
  void RefreshFolderList();
  // A click on the row (what the list's selection change does).
  void OnFolderClicked(int row);
  // The list's height for the dialog's client height.
  [[nodiscard]] static int ListHeight(int clientHeight);

  CBackstageListBox& List() { return list_; }

  // The folder's own name: the last element of the path, trailing separators ignored.
  [[nodiscard]] static std::wstring FolderName(const std::wstring& path);
  // The path ending in one separator.
  [[nodiscard]] static std::wstring WithTrailingSeparator(const std::wstring& path);

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  CBackstageListBox list_;
  FolderCallback callback_;
  std::unique_ptr<fw::ui::RibbonImageManager> images_;
};

class CBackstagePageSaveAs : public CBackstagePageHasTargetsBase {
 public:
  static constexpr unsigned kTemplateId = 805;
  // Target values.
  static constexpr std::int64_t kValueSeparator = 0;
  static constexpr std::int64_t kValueDefaultFolder = 1;
  static constexpr std::int64_t kValueComputer = 2;
  static constexpr std::int64_t kValueBrowse = 3;
  // Target icons (command ids).
  static constexpr std::uint16_t kComputerIcon = 41050;
  static constexpr std::uint16_t kBrowseIcon = 41051;
  static constexpr std::uint16_t kDefaultFolderIcon = 41053;

  CBackstagePageSaveAs();
  explicit CBackstagePageSaveAs(std::optional<fw::ui::DialogTemplate> dialogTemplate);
  ~CBackstagePageSaveAs() override;

  bool OnSetActive() override;
  bool PopulateTargets() override;
  void OnTargetChanged(CBackstageListBoxItem* item) override;

  // Saves the frame's case document under a name the user chooses; the folder is not used
  // (the prompt takes its start folder from the hints). True when the document was saved.
  bool _DoSaveDocument(const std::wstring& folder);

  CBackstagePageSaveAsFolderDlg& ComputerDialog() { return computer_; }

 protected:
  bool OnInitDialog() override;

 private:
  [[nodiscard]] std::shared_ptr<const fw::ImageBuffer> Image(unsigned commandId) const;
  void ShowComputer();

  CBackstagePageSaveAsFolderDlg computer_;
  std::unique_ptr<fw::ui::RibbonImageManager> images_;
};
