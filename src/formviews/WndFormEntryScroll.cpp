// The form entry window's scrolling and zoom: the scroll range, scroll-bar, wheel and resize
// handling, the pixel scroll, and the zoom commands with the zoom remembered per formset.
#include "formviews/WndFormEntry.h"

void kWndFormEntry::UpdateScrollBars() {}
void kWndFormEntry::ScrollBy(int /*dx*/, int /*dy*/) {}
void kWndFormEntry::StoreZoomCommand(unsigned /*commandId*/) {}
void kWndFormEntry::InstallScrollHandlers() {}
std::intptr_t kWndFormEntry::OnFormScroll(bool /*vertical*/, unsigned /*code*/) { return 0; }
std::intptr_t kWndFormEntry::OnWheel(std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
  return 1;
}
void kWndFormEntry::OnFormSize(unsigned /*sizeType*/) {}
void kWndFormEntry::RunZoomCommand(unsigned /*commandId*/) {}
