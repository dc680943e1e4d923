// The main window's ribbon bar: the window layer's ribbon that swallows every message but painting
// while it is disabled, previews no key tips then, leaves two items out of its context menu and
// closes its popups on the private message 1892.
#pragma once

#include <cstdint>

#include "fw/ui/Ribbon.h"

class kRibbonBar : public fw::ui::RibbonBar {
 public:
  // The private message that closes all popups of the main frame's command bars.
  static constexpr unsigned kMsgClosePopups = 1892;
  // Context-menu items left out.
  static constexpr std::uint32_t kHiddenMenuItems[] = {9608, 9610};
  // String of the bar's title.
  static constexpr unsigned kTitleString = 10053;

  explicit kRibbonBar(fw::ui::Window& mainWindow);

  bool PreTranslateMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  int PreviewAccel(unsigned key) override;
  void CreateContextMenu(fw::ui::RibbonContextMenu& menu) override;

 private:
  // 1892: closes the popups when the main window is the main frame; answers 0.
  std::intptr_t OnClosePopups();
};
