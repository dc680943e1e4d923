// What the editor bridge needs of a browser, without naming one: a page it runs statements in,
// and the client that makes pages, knows their host windows and the files of the last drag, and
// takes the rasterizer pages' messages. The embedded browser fills it in; tests fill it with
// scripted pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fw::ui {
class Window;
}

namespace svg {

class EditorMessage;

// One browser page (a browser with its main frame).
class EditorPage {
 public:
  virtual ~EditorPage();
  [[nodiscard]] virtual int Id() const = 0;
  // False while the page has no main frame (not loaded yet, closed, crashed).
  [[nodiscard]] virtual bool HasMainFrame() const = 0;
  // Runs the statement in the main frame, with the frame's address as the script's address and
  // start line 0. Nothing happens without a main frame.
  virtual void RunInMainFrame(const std::wstring& statement) = 0;
  // The main frame's current address; empty without one.
  [[nodiscard]] virtual std::wstring Address() const = 0;
  // The window that parents the page's window (the host view); null when there is none.
  [[nodiscard]] virtual fw::ui::Window* HostWindow() const = 0;
  // Moves the page's window to (0, 0) of its parent with this size, keeping its z-order.
  virtual void Place(int width, int height) = 0;
  [[nodiscard]] virtual bool IsVisible() const = 0;
  virtual void SetFocus(bool focus) = 0;
  // Closes the page; with force its unload handlers are not asked.
  virtual void Close(bool force) = 0;
};

// Where a page query came from.
struct QueryFrom {
  int browserId = 0;
  // The address of the frame that sent the query.
  std::wstring frameAddress;
  bool mainFrame = false;
};

// The browser client of the program: one per process, on the loop's thread.
class BrowserClient {
 public:
  virtual ~BrowserClient();
  // Requests a page at the address as a child of the host window, filling its client area. The
  // page reaches the host later through an "onBrowserCreated" message; false when it cannot be
  // requested.
  virtual bool CreatePage(fw::ui::Window* host, const std::wstring& address) = 0;
  // The page with the id, or null.
  [[nodiscard]] virtual std::shared_ptr<EditorPage> FindPage(int id) const = 0;
  // The host window of the page with the id; null when there is none.
  [[nodiscard]] virtual fw::ui::Window* HostWindowOf(int browserId) const = 0;
  // The full paths of the files of the last drag that entered a page, in the drag's order.
  [[nodiscard]] virtual std::vector<std::wstring> DraggedFilePaths() const = 0;
  // Hands a rasterizer page's message to the rasterizer pool, which owns it from now on.
  virtual void PostRasterizerMessage(std::unique_ptr<EditorMessage> message) = 0;
};

}  // namespace svg
