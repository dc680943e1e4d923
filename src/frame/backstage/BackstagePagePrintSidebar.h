// The Print page's sidebar: a white dialog bar with one large "Print..." button (its print icon
// above the text). The button ends the preview, closes the backstage and sends the print
// command to the view that printed the preview. Without a printer the button is "Create PDF"
// and sends the PDF command (the save prompt asks for the file), with a note below it on how
// to add a printer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fw/ui/Dialog.h"
#include "fw/ui/RibbonImageManager.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

class CBackstagePagePrint;

class CBackstagePagePrintSidebarDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kBackstagePrintSidebar;
  static constexpr unsigned kPrintButtonId = ids::controls::kPrintButton;
  // The note shown without a printer.
  static constexpr unsigned kNoPrinterNoteId = ids::controls::kNoPrinterNote;
  // The print icon: its image id and the vector icon pair it is made from.
  static constexpr unsigned kPrintImage = 41057;
  static constexpr std::uint32_t kPrintIconNormal = 104052;
  static constexpr std::uint32_t kPrintIconDisabled = 104053;
  static constexpr int kIconSize = 32;
  // The framework's print command (ID_FILE_PRINT).
  static constexpr unsigned kCmdFilePrint = ids::commands::kFilePrint;

  CBackstagePagePrintSidebarDlg();
  explicit CBackstagePagePrintSidebarDlg(std::optional<fw::ui::DialogTemplate> dialogTemplate);

  // Makes the window as a child of the page; false when it cannot be made.
  bool CreateSidebar(fw::ui::Window& page);
  void SetPage(CBackstagePagePrint* page) { page_ = page; }
  [[nodiscard]] CBackstagePagePrint* Page() const { return page_; }
  [[nodiscard]] const fw::ui::RibbonImageManager& Images() const { return images_; }
  // The print button's command.
  void OnPrint();
  // With a printer the button prints; without one it creates a PDF file and the note shows.
  void SetPrinterMode(bool hasPrinter);
  // The button's caption as shown.
  [[nodiscard]] std::wstring ButtonCaption() const;

 protected:
  bool OnInitDialog() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  CBackstagePagePrint* page_ = nullptr;
  std::wstring printCaption_;
  bool hasPrinter_ = true;
  fw::ui::RibbonImageManager images_;
};
