// The main window's ribbon bar.
#include "frame/RibbonBar.h"

#include <QWidget>

#include "fw/core/StringTable.h"
#include "fw/ui/WindowMessages.h"

// The handler drops both message parameters, so OnClosePopups has to work out through Owner()
// whether the message concerns this bar.
kRibbonBar::kRibbonBar(fw::ui::Window& mainWindow) : fw::ui::RibbonBar(mainWindow) {
  SetText(fw::StringTable::Load(kTitleString));
  SetMessageHandler(kMsgClosePopups,
                    [this](std::uintptr_t, std::intptr_t) { return OnClosePopups(); });
}

// True means swallowed: on a disabled bar kPaint yields false and goes on, while a key or mouse
// message yields true and stops here.
bool kRibbonBar::PreTranslateMessage(unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
  if (!IsEnabled()) return message != fw::ui::msg::kPaint;
  return fw::ui::RibbonBar::PreTranslateMessage(message, wParam, lParam);
}

int kRibbonBar::PreviewAccel(unsigned key) {
  if (!IsEnabled()) return 0;
  return fw::ui::RibbonBar::PreviewAccel(key);
}

void kRibbonBar::CreateContextMenu(fw::ui::RibbonContextMenu& menu) {
  // The base call comes first so that the hiding applies to the menu it has filled.
  fw::ui::RibbonBar::CreateContextMenu(menu);
  for (const std::uint32_t id : kHiddenMenuItems) menu.Hide(id);
}

std::intptr_t kRibbonBar::OnClosePopups() {
  // The bar belongs to the main frame when its owner is the program's main window.
  const QWidget* owner = Owner().Widget();
  if (owner != nullptr && owner->window() == fw::ui::Window::MainWidget()) CloseAllPopups();
  return 0;
}
