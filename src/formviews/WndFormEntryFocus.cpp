// The form entry window's focus and input: mouse clicks, Tab and arrow keys, the focus messages
// of the editors and their controls, the focus frame, editor commands and the test-data fill.
#include "formviews/WndFormEntry.h"

int kWndFormEntry::FindFocusableEditor(int /*start*/, bool /*forward*/) const { return -1; }
void kWndFormEntry::RiraFocusFrame(fw::DeviceContext& /*dc*/) {}
void kWndFormEntry::InvalidateFocusFrame() {}
std::intptr_t kWndFormEntry::OnActivateEditor(std::uintptr_t /*index*/, std::intptr_t /*click*/) {
  return 0;
}
std::intptr_t kWndFormEntry::OnDeactivateEditor(std::uintptr_t /*index*/) { return 0; }
std::intptr_t kWndFormEntry::OnNextEditor(std::uintptr_t /*index*/) { return 0; }
std::intptr_t kWndFormEntry::OnPrevEditor(std::uintptr_t /*index*/) { return 0; }
std::intptr_t kWndFormEntry::OnNextRowItem(std::uintptr_t /*index*/) { return 0; }
std::intptr_t kWndFormEntry::OnPrevRowItem(std::uintptr_t /*index*/) { return 0; }
std::intptr_t kWndFormEntry::OnRedrawFocusFrame() { return 0; }
std::intptr_t kWndFormEntry::OnTestData(std::intptr_t /*number*/) { return 0; }
void kWndFormEntry::InstallFocusHandlers() {}
std::intptr_t kWndFormEntry::OnMouse(unsigned /*message*/, std::uintptr_t /*keyState*/,
                                     std::intptr_t /*point*/) {
  return 0;
}
std::intptr_t kWndFormEntry::OnKeyDown(std::uintptr_t /*key*/) { return 0; }
void kWndFormEntry::LeaveForm(bool /*forward*/, std::intptr_t /*lParam*/) {}
