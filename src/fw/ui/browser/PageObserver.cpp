/*
 * Supplies the do-nothing bodies behind the observer's optional events, so a host overrides just
 * those it needs; OnQuery gets no body here and a concrete observer has to implement it.
 */
#include "fw/ui/browser/PageObserver.h"

namespace fw::ui::browser {

PageObserver::~PageObserver() = default;

void PageObserver::OnCreated(BrowserPage&) {}

void PageObserver::OnLoadFinished(BrowserPage&, const std::wstring&) {}

void PageObserver::OnLoadFailed(BrowserPage&, const std::wstring&, int, const std::wstring&) {}

// False means unclaimed: without an override, keys go on to the page.
bool PageObserver::OnKeyBeforePage(BrowserPage&, const PageKey&) { return false; }

void PageObserver::OnKeyAfterPage(BrowserPage&, const PageKey&) {}

void PageObserver::OnMousePress(BrowserPage&, const PageMouse&) {}

void PageObserver::OnDragEntered(BrowserPage&, const std::vector<std::wstring>&) {}

void PageObserver::OnFocusedNodeChanged(BrowserPage&, const std::wstring&, bool) {}

void PageObserver::OnPrintRequested(BrowserPage&) {}

void PageObserver::OnClosed(BrowserPage&) {}

}  // namespace fw::ui::browser
