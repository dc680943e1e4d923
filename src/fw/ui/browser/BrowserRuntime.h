// The embedded browser runtime of the process (Qt WebEngine): one per process, on the main
// thread. It prepares the process before the Qt application exists, starts the browser with the
// caller's Chromium flags and an off-the-record profile whose only source of pages is the
// caller's resource provider for our scheme (WebOrigin.h), makes the pages, and shuts down last.
//
// Contract:
//  - PrepareProcess runs before the Qt application object exists (before fw::ui::Application
//    makes it): it registers the scheme "embrix-web" (standard syntax with host, no port,
//    secure, CORS-enabled so that pages may use XMLHttpRequest on it; no access to local
//    files) and sets
//    Qt::AA_ShareOpenGLContexts. Later calls do nothing; a call once the Qt application exists
//    registers nothing and answers false.
//  - Start runs once the Qt application exists, once per process (the browser cannot be started
//    again after a shut-down). The Chromium flags ("--name" or "--name=value") reach Chromium
//    through QTWEBENGINE_CHROMIUM_FLAGS, which Start sets for this process after any value
//    already there; Chromium reads it when the first profile is made, inside Start. A flag that
//    does not begin with "--" or holds white space is refused, as are "--no-sandbox" and
//    "--disable-web-security" (the sandbox is switched off only by QTWEBENGINE_DISABLE_SANDBOX in
//    a test's own process); Start then fails and starts nothing.
//  - Pages made before Start or after Shutdown are not made (null).
//  - Shutdown closes every page (force; each observer's OnClosed is called before Shutdown
//    returns), frees the pages and then the profile. It is meant to run after the program's
//    windows are gone and before the Qt application object is destroyed; the destructor calls it.
//  - PostTask may be called from any thread: the task runs on the main thread from Qt's own event
//    queue, so also inside a wait step that holds the program's numbered messages. Tasks still
//    queued when the Qt application goes are dropped.
//  - Every request of a page goes through one interceptor: outside our origin it is refused and
//    logged (WebOrigin::MayRequest, one line of fw::Diagnostics at warning severity per refusal,
//    scope "browser", the URL as WebOrigin::ForLog gives it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/ui/browser/WebResource.h"

namespace fw::ui {
class Window;
}

namespace fw::ui::browser {

class BrowserPage;
class PageObserver;

class BrowserRuntime {
 public:
  struct Options {
    std::vector<std::string> chromiumFlags;
    // Answers our scheme's requests; none answers every one "not found".
    ResourceProvider resources;
  };

  static bool PrepareProcess();

  BrowserRuntime();
  ~BrowserRuntime();
  BrowserRuntime(const BrowserRuntime&) = delete;
  BrowserRuntime& operator=(const BrowserRuntime&) = delete;

  // False with the reason in error (when given) if the process was not prepared, there is no Qt
  // application, a flag is refused, the browser was started before in this process, or the
  // process runs as root without QTWEBENGINE_DISABLE_SANDBOX (Chromium would end it).
  bool Start(Options options, std::wstring* error = nullptr);
  [[nodiscard]] bool IsStarted() const;
  // Replaces the resource provider (requests already answered stay answered).
  void SetResourceProvider(ResourceProvider resources);

  // A page at the address as a child of the host window, filling its client area and following
  // its size; shown when the host is. The observer must outlive the page (until its OnClosed).
  std::shared_ptr<BrowserPage> CreateWindowedPage(fw::ui::Window& host, const std::wstring& address,
                                                  PageObserver& observer);
  // A page at the address of 800 x 600 pixels, never shown on screen.
  std::shared_ptr<BrowserPage> CreateWindowlessPage(const std::wstring& address,
                                                    PageObserver& observer);
  // The open page with the id, or null.
  [[nodiscard]] std::shared_ptr<BrowserPage> FindPage(int id) const;
  // The ids of the open pages, in creation order.
  [[nodiscard]] std::vector<int> PageIds() const;

  static void PostTask(std::function<void()> task);

  void Shutdown();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui::browser
