// The Print page's sidebar: a white dialog bar with one large "Print..." button (its print icon
// above the text). The button ends the preview, closes the backstage and sends the frame's
// print command to the main window.
#pragma once

#include <cstdint>
#include <optional>

#include "fw/ui/Dialog.h"
#include "fw/ui/RibbonImageManager.h"

class CBackstagePagePrint;

class CBackstagePagePrintSidebarDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = 822;
  static constexpr unsigned kPrintButtonId = 40669;
  // The print icon: its image id and the vector icon pair it is made from.
  static constexpr unsigned kPrintImage = 41057;
  static constexpr std::uint32_t kPrintIconNormal = 104052;
  static constexpr std::uint32_t kPrintIconDisabled = 104053;
  static constexpr int kIconSize = 32;
  // The framework's print command (ID_FILE_PRINT).
  static constexpr unsigned kCmdFilePrint = 57607;

  CBackstagePagePrintSidebarDlg();
  explicit CBackstagePagePrintSidebarDlg(std::optional<fw::ui::DialogTemplate> dialogTemplate);

  // Makes the window as a child of the page; false when it cannot be made.
  bool CreateSidebar(fw::ui::Window& page);
  void SetPage(CBackstagePagePrint* page) { page_ = page; }
  [[nodiscard]] CBackstagePagePrint* Page() const { return page_; }
  [[nodiscard]] const fw::ui::RibbonImageManager& Images() const { return images_; }
  // The print button's command.
  void OnPrint();

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  CBackstagePagePrint* page_ = nullptr;
  fw::ui::RibbonImageManager images_;
};
