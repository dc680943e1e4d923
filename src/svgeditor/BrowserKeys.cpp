#include "svgeditor/BrowserKeys.h"

#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/WindowMessages.h"

namespace svg {
namespace {

constexpr unsigned kVkMenu = 0x12;
constexpr unsigned kVkSpace = 0x20;

bool IsSystemKey(unsigned message) {
  return message == fw::ui::msg::kSysKeyDown || message == fw::ui::msg::kSysKeyUp;
}

}  // namespace

bool ForwardKeyToHost(const BrowserKey& key, bool hasHost,
                      const fw::ui::AcceleratorTable* accelerators,
                      const std::function<bool()>& hostClaims,
                      std::optional<bool> textFieldFocused) {
  if (key.message == 0 || !hasHost || accelerators == nullptr) return false;
  if (IsSystemKey(key.message) && key.virtualKey == kVkMenu) return true;
  if (hostClaims && hostClaims()) return true;
  if (IsSystemKey(key.message) &&
      (key.virtualKey == kVkSpace || (key.virtualKey >= '0' && key.virtualKey <= '9') ||
       key.virtualKey == 'F' || key.virtualKey == 'R'))
    return true;
  const bool keyDown =
      key.message == fw::ui::msg::kKeyDown || key.message == fw::ui::msg::kSysKeyDown;
  // An accelerator stays the page's while one of its text fields has the focus, and for a page
  // without a focus state.
  return keyDown && accelerators->Find(key.virtualKey, key.modifiers).has_value() &&
         textFieldFocused.has_value() && !*textFieldFocused;
}

}  // namespace svg
