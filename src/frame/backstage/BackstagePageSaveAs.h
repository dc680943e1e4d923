// The backstage's Save As page: the targets "Computer", the default case folder and
// "&Browse...", and its own folder list of recent folders and the Documents folder. Every way of
// saving ends in the case document's own Save As (DoSave with an empty path), whose prompt
// starts in the folder the page hinted at.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frame/backstage/BackstagePage.h"
#include "frame/backstage/BackstagePageOpen.h"
#include "fw/ui/RibbonImageManager.h"
#include "resources/DialogIds.h"

class CBackstagePageSaveAs : public CBackstagePageHasTargetsBase {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kBackstageSaveAs;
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

  bool OnSetActive() override;
  bool PopulateTargets() override;
  void OnTargetChanged(CBackstageListBoxItem* item) override;

  // Saves the frame's case document under a name the user chooses; the folder is not used
  // (the prompt takes its start folder from the hints, which are cleared afterwards). True when
  // the document was saved.
  bool _DoSaveDocument(const std::wstring& folder);

  CBackstagePageComputerDlg& ComputerDialog() { return computer_; }
  const fw::ui::RibbonImageManager& Images() const { return images_; }

 protected:
  bool OnInitDialog() override;

 private:
  [[nodiscard]] std::shared_ptr<const fw::ImageBuffer> Image(unsigned commandId) const;
  void ShowComputer();
  // The save itself: true when the document was saved; failures are logged, and shown when the
  // user chose a file and the document did not report the failure.
  bool SaveCaseDocument();

  CBackstagePageComputerDlg computer_;
  fw::ui::RibbonImageManager images_;
};
