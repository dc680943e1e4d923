// Which keys a page's browser hands to the program before the page sees them: the Alt key
// itself, what the host view claims, the ribbon's Alt shortcuts, and the accelerators of the main
// frame unless a text field of the page has the focus.
#pragma once

#include <functional>
#include <optional>

namespace fw::ui {
class AcceleratorTable;
}

namespace svg {

// A key the browser saw, as the program's key message: the number (key-down 0x100, key-up
// 0x101, system key-down 0x104, system key-up 0x105), the virtual-key code and the accelerator
// table's modifier bits (fw::ui::AcceleratorTable::Modifier).
struct BrowserKey {
  unsigned message = 0;
  unsigned virtualKey = 0;
  unsigned modifiers = 0;
};

// True when the key goes to the host window instead of the page. No host (a windowless page), no
// message or no accelerator table: false. hostClaims asks the host view whether it takes the
// keyboard (kEditorKeyboardClaim); textFieldFocused is the page's focus state (absent for a page
// without one, which keeps the accelerators).
[[nodiscard]] bool ForwardKeyToHost(const BrowserKey& key, bool hasHost,
                                    const fw::ui::AcceleratorTable* accelerators,
                                    const std::function<bool()>& hostClaims,
                                    std::optional<bool> textFieldFocused);

}  // namespace svg
