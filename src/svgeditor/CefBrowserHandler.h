// The one browser client of the program: every page of the embedded browser, the windowed editor
// pages that the bridge asks for and the windowless rasterizer pages, reports to it. It keeps the
// list of live pages (editor pages have a host window, rasterizer pages none), the text-field
// focus of each editor page, the files of the last drag, hands each page query to the query
// handler, tells a new editor page's host view about it ("onBrowserCreated"), gives the main
// frame the keys it must see first, and sends "document_state" to every page. Main thread only,
// except the pool's calls (RasterizerPoolHandler), which it posts to the main thread.
//
// Contract:
//  - createRasterizer makes and starts the pool on the context and connects the client to it
//    (sockets, then the handshake); each failure is logged and the pool kept, so the client's
//    requests fail and the pool's thread, if it runs, ends at the client's "close".
//  - Page records of rasterizer pages go to the pool; without one they are logged and dropped.
//  - A posted call that runs after the handler went does nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <zmq.hpp>

#include "fw/ui/browser/PageObserver.h"
#include "svgeditor/BrowserSeam.h"
#include "svgeditor/LocalSchemeServer.h"
#include "svgeditor/QueryHandler.h"
#include "svgeditor/RasterizerPoolHandler.h"
#include "svgeditor/SvgRasterizerPool.h"

namespace fw::ui {
class AcceleratorTable;
}

namespace fw::ui::browser {
class BrowserRuntime;
}

class CTemplateDatabaseManager;

namespace svg {

class CSvgRasterizerProxy;

class CCefBrowserHandler final : public BrowserClient,
                                 public RasterizerPoolHandler,
                                 public fw::ui::browser::PageObserver {
 public:
  // The runtime must outlive the handler.
  explicit CCefBrowserHandler(fw::ui::browser::BrowserRuntime& runtime);
  ~CCefBrowserHandler() override;

  // ---- BrowserClient ----
  // A windowed page at the address (the bridge's kEditorAddress with its options).
  bool CreatePage(fw::ui::Window* host, const std::wstring& address) override;
  [[nodiscard]] std::shared_ptr<EditorPage> FindPage(int id) const override;
  [[nodiscard]] fw::ui::Window* HostWindowOf(int browserId) const override;
  [[nodiscard]] std::vector<std::wstring> DraggedFilePaths() const override;
  // The rasterizer pool takes the message; until it exists the message is dropped and logged.
  void PostRasterizerMessage(std::unique_ptr<EditorMessage> message) override;

  // ---- RasterizerPoolHandler (any thread; carried out on the main thread) ----
  // A rasterizer page at the pool's page address.
  void createRasterizerBrowser() override;
  // Closes the rasterizer page with the id, or every one for -1; other ids do nothing.
  void closeRasterizerBrowser(int id) override;
  // Runs "tarvon.cef." + name + "(" + argument + ");" in the rasterizer page with the id.
  void executeRasterizerScript(int id, const std::wstring& name,
                               const std::wstring& argument) override;

  // ---- Own operations ----
  // The pool of count pages on the context, with the client connected; the context and the
  // client must outlive the handler. postToMainWindow gets the pool's messages to the main
  // window, on the main thread.
  void createRasterizer(zmq::context_t& context, CSvgRasterizerProxy& client,
                        const std::wstring& createOptions, int count,
                        std::function<void(unsigned message, int wParam)> postToMainWindow);
  // A windowless page at the address (a rasterizer page); its id, or 0 when none was made.
  int createRasterizerBrowser(const std::wstring& address);
  // "document_state" to every page.
  void broadcastDocumentState(bool modified, const std::wstring& title, const std::wstring& prompt);
  // The main frame's accelerators; until they are set every key goes to the page. A source is
  // asked while none are set (the main frame's table once it has one).
  void setAccelerators(std::shared_ptr<const fw::ui::AcceleratorTable> table);
  void setAcceleratorSource(
      std::function<std::shared_ptr<const fw::ui::AcceleratorTable>()> source);
  // Called for a left or right button press in a page (the ribbon closes its popups).
  void setPagePressHandler(std::function<void()> handler);
  // The template database manager the template routes ask, looked up at each request.
  void setTemplateManagerSource(std::function<std::shared_ptr<CTemplateDatabaseManager>()> source);
  // The answer to a template request of the local scheme (svgeditor/TemplateRoutes.h): the path
  // behind its prefix and the decoded query. Not found without a manager. Called on the thread
  // that serves the scheme; the manager's exceptions go to the caller.
  [[nodiscard]] LocalResponse getTemplateResourceHandler(const std::string& remainder,
                                                         const std::string& query) const;
  // The ids of the live pages in creation order, and of the rasterizer pages among them.
  [[nodiscard]] std::vector<int> browserIds() const;
  [[nodiscard]] const std::vector<int>& rasterizerBrowserIds() const { return rasterizerIds_; }
  // The page's text-field focus; absent for a page without a focus state.
  [[nodiscard]] std::optional<bool> textFieldFocused(int id) const;

  // ---- PageObserver ----
  void OnCreated(fw::ui::browser::BrowserPage& page) override;
  void OnLoadFailed(fw::ui::browser::BrowserPage& page, const std::wstring& address, int errorCode,
                    const std::wstring& errorText) override;
  bool OnKeyBeforePage(fw::ui::browser::BrowserPage& page,
                       const fw::ui::browser::PageKey& key) override;
  void OnKeyAfterPage(fw::ui::browser::BrowserPage& page,
                      const fw::ui::browser::PageKey& key) override;
  void OnMousePress(fw::ui::browser::BrowserPage& page,
                    const fw::ui::browser::PageMouse& mouse) override;
  void OnDragEntered(fw::ui::browser::BrowserPage& page,
                     const std::vector<std::wstring>& paths) override;
  void OnFocusedNodeChanged(fw::ui::browser::BrowserPage& page, const std::wstring& tagName,
                            bool editable) override;
  void OnClosed(fw::ui::browser::BrowserPage& page) override;
  // The page's print becomes a PDF that goes through the print dialog to the chosen printer.
  void OnPrintRequested(fw::ui::browser::BrowserPage& page) override;
  void OnQuery(fw::ui::browser::BrowserPage& page, const fw::ui::browser::QuerySource& from,
               const std::wstring& request, fw::ui::browser::QueryReply reply) override;

 private:
  fw::ui::browser::BrowserRuntime& runtime_;
  QueryHandler queries_;
  // Live pages in creation order.
  std::vector<std::shared_ptr<fw::ui::browser::BrowserPage>> pages_;
  std::map<int, bool> focusStates_;
  std::vector<int> rasterizerIds_;
  std::vector<std::wstring> dragged_;
  std::shared_ptr<const fw::ui::AcceleratorTable> accelerators_;
  std::function<std::shared_ptr<const fw::ui::AcceleratorTable>()> acceleratorSource_;
  std::function<void()> pagePress_;
  std::function<std::shared_ptr<CTemplateDatabaseManager>()> templateManager_;
  std::unique_ptr<CSvgRasterizerPool> pool_;
  // Posted calls hold it weakly: once the handler is gone they do nothing.
  std::shared_ptr<CCefBrowserHandler*> self_;
};

}  // namespace svg
