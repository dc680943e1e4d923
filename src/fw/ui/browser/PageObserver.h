// What a browser page tells its host: one observer per page, called on the main thread. Every
// event but OnQuery has an empty default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fw/ui/browser/QueryReply.h"

namespace fw::ui::browser {

class BrowserPage;

// A key pressed or released while the page has the keyboard focus, in the numbers the window
// layer gives its own windows (fw/ui/WindowMessages.h): message is msg::kKeyDown, kKeyUp,
// kSysKeyDown or kSysKeyUp (the Sys... forms while Alt is held), wParam the virtual-key code
// (fw/ui/VirtualKeys.h), lParam repeat count 1, bit 30 for a repeated press or a release, bit 31
// for a release. Keys without a virtual-key code do not reach the observer.
struct PageKey {
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  bool shift = false;
  bool control = false;
  bool alt = false;
  // The characters the key types (empty for a release and for keys that type none).
  std::wstring text;
};

// A mouse button pressed in the page: message is msg::kLButtonDown, kRButtonDown or
// kMButtonDown; x and y in the page's own pixels from its top-left corner.
struct PageMouse {
  unsigned message = 0;
  int x = 0;
  int y = 0;
};

// Where a query came from, as the sending frame reports it through the injected script.
struct QuerySource {
  // The address of the frame that sent the query (its location).
  std::wstring frameAddress;
  // The sender was the page's top frame.
  bool mainFrame = false;
};

class PageObserver {
 public:
  virtual ~PageObserver();

  // The page exists: called once, after the creating call has returned, before any other event.
  virtual void OnCreated(BrowserPage& page);
  // The main frame finished loading the address (our own error page is not reported).
  virtual void OnLoadFinished(BrowserPage& page, const std::wstring& address);
  // The main frame failed to load the address; the page then shows the load-error page
  // (ErrorPage.h). A load cut short by another one is not reported.
  virtual void OnLoadFailed(BrowserPage& page, const std::wstring& address, int errorCode,
                            const std::wstring& errorText);
  // A key is about to reach the page: true claims it for the host and the page never sees it;
  // a key left to the page stays there (the accelerator tables and shortcuts of the windows
  // around it do not take it either).
  virtual bool OnKeyBeforePage(BrowserPage& page, const PageKey& key);
  // The page saw the key and did not use it (no handler prevented its default).
  virtual void OnKeyAfterPage(BrowserPage& page, const PageKey& key);
  virtual void OnMousePress(BrowserPage& page, const PageMouse& mouse);
  // A drag entered the page: the full local paths of its files, in the drag's order (empty
  // for a drag without local files).
  virtual void OnDragEntered(BrowserPage& page, const std::vector<std::wstring>& paths);
  // The focused element of the page's main document changed ("focusedNodeChanged"): its tag
  // name in upper case ("INPUT", "TEXTAREA", "DIV"; "BODY" when focus left every element), and
  // whether it takes text (INPUT, TEXTAREA or a content-editable element).
  virtual void OnFocusedNodeChanged(BrowserPage& page, const std::wstring& tagName, bool editable);
  // The page asked to be printed (window.print()).
  virtual void OnPrintRequested(BrowserPage& page);
  // The page has closed (its own Close, its host window destroyed, or the runtime's shut-down);
  // the last event of the page. The page object stays valid until the call returns and answers
  // HasMainFrame false.
  virtual void OnClosed(BrowserPage& page);
  // A query of the page: window.cefQuery({request, onSuccess, onFailure}). The reply must be
  // answered once, now or later.
  virtual void OnQuery(BrowserPage& page, const QuerySource& from, const std::wstring& request,
                       QueryReply reply) = 0;
};

}  // namespace fw::ui::browser
