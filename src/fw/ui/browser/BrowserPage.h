// One page of the embedded browser: a windowed page that fills the client area of a host window
// of the window layer, or a windowless page (800 x 600 pixels, never shown on screen) whose
// results come through queries. Made only by BrowserRuntime; main thread only.
//
// Contract:
//  - Every page has an id, unique in the process, never 0 and never reused.
//  - The page of our origin gets one injected script in its main frame at document creation:
//      window.cefQuery({request: text, onSuccess(reply), onFailure(code, text)}) sends a query
//        to the observer (PageObserver::OnQuery) and answers its id; exactly one of the two
//        callbacks is called later. Queries sent before the channel is up wait for it.
//      window.__embrixDocumentState(state) is what SendDocumentState calls: it dispatches a
//        "document_state" CustomEvent on window whose detail is {modified, title, prompt}.
//      Focus changes of the main document are reported (PageObserver::OnFocusedNodeChanged).
//    Pages of any other origin (the load-error page, data: frames) get none of these.
//  - The page loads only our origin: navigation elsewhere is refused, new windows are refused
//    (window.open answers null), and every request outside our origin (data: and blob: of our
//    origin excepted) is refused with one log line naming the URL without its query.
//  - No context menu appears outside editable fields; on an editable field the browser's own
//    edit menu does.
//  - After Close (or once the host window is gone) the page answers HasMainFrame false, every
//    call does nothing, and the observer's OnClosed follows.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fw::ui {
class Window;
}

namespace fw::ui::browser {

class PageObserver;

class BrowserPage {
 public:
  ~BrowserPage();
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  [[nodiscard]] int Id() const;
  [[nodiscard]] bool IsWindowless() const;
  // The window that the page's view is a child of; null for a windowless page and once closed.
  [[nodiscard]] fw::ui::Window* HostWindow() const;
  // True from creation until the page closes or its render process ends (and again once a
  // new load starts).
  [[nodiscard]] bool HasMainFrame() const;
  // Runs the statement in the main frame's page world; nothing happens without a main frame.
  // Any result is dropped.
  void RunInMainFrame(const std::wstring& statement);
  // The main frame's current address; empty once closed.
  [[nodiscard]] std::wstring Address() const;
  // Moves the page's view to (0, 0) of its host window with this size (a windowed page; a
  // windowless page keeps 800 x 600).
  void Place(int width, int height);
  [[nodiscard]] bool IsVisible() const;
  // Gives the page the keyboard focus, or takes it away (to the host window).
  void SetFocus(bool focus);
  // Sends "document_state" to the page (window.__embrixDocumentState, see above).
  void SendDocumentState(bool modified, const std::wstring& title, const std::wstring& prompt);
  // Lays the page out for printing (what its print style sheet shows) into a PDF file at the
  // path; done is called on the loop's thread with whether the file was written, after the page
  // got the event "embrixprinted" on its window. A closed page answers false at once.
  void PrintToPdf(const std::wstring& path, std::function<void(bool written)> done);
  // Closes the page. With force at once; without, the page's unload handlers run first, and one
  // that asks the user may keep it open.
  void Close(bool force);

  struct Impl;

 private:
  friend class PageControl;
  explicit BrowserPage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui::browser
