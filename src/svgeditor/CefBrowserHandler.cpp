/*
 * Connects the runtime's pages with the editor windows and the rasterizer pool. A page enters the
 * lists in OnCreated and leaves them in OnClosed; FindPage, HostWindowOf and the broadcast read
 * those lists, so they know a page only between the two calls. The pool's requests become closures
 * posted to the main thread, and each one locks a weak copy of self_ before it touches the
 * handler. Traffic the other way, page records for the pool, goes through PostRasterizerMessage
 * and needs createRasterizer to have run first.
 */
#include "svgeditor/CefBrowserHandler.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/OwnedPayload.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "fw/ui/browser/BrowserPage.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "print/PrintJob.h"
#include "svgeditor/BrowserKeys.h"
#include "svgeditor/EditorMessage.h"
#include "svgeditor/EditorWindowMessages.h"
#include "svgeditor/ManagerTemplateQueries.h"
#include "svgeditor/RasterizerWire.h"
#include "svgeditor/SvgRasterizerProxy.h"
#include "svgeditor/TemplateRoutes.h"

namespace svg {
namespace {

constexpr const char* kScope = "CCefBrowserHandler";

// A page of the runtime as the bridge sees it.
class RuntimePage final : public EditorPage {
 public:
  explicit RuntimePage(std::shared_ptr<fw::ui::browser::BrowserPage> page)
      : page_(std::move(page)) {}
  int Id() const override { return page_->Id(); }
  bool HasMainFrame() const override { return page_->HasMainFrame(); }
  void RunInMainFrame(const std::wstring& statement) override { page_->RunInMainFrame(statement); }
  std::wstring Address() const override { return page_->Address(); }
  fw::ui::Window* HostWindow() const override { return page_->HostWindow(); }
  void Place(int width, int height) override { page_->Place(width, height); }
  bool IsVisible() const override { return page_->IsVisible(); }
  void SetFocus(bool focus) override { page_->SetFocus(focus); }
  void Close(bool force) override { page_->Close(force); }

 private:
  std::shared_ptr<fw::ui::browser::BrowserPage> page_;
};

// Packs the three modifier flags into the bits AcceleratorTable uses, so Ctrl+Shift becomes kShift
// | kControl.
BrowserKey ToBrowserKey(const fw::ui::browser::PageKey& key) {
  unsigned modifiers = 0;
  if (key.shift) modifiers |= fw::ui::AcceleratorTable::kShift;
  if (key.control) modifiers |= fw::ui::AcceleratorTable::kControl;
  if (key.alt) modifiers |= fw::ui::AcceleratorTable::kAlt;
  return BrowserKey{key.message, static_cast<unsigned>(key.wParam), modifiers};
}

}  // namespace

CCefBrowserHandler::CCefBrowserHandler(fw::ui::browser::BrowserRuntime& runtime)
    : runtime_(runtime), queries_(*this), self_(std::make_shared<CCefBrowserHandler*>(this)) {}

CCefBrowserHandler::~CCefBrowserHandler() {
  // Goes before the pool: closures still queued hold self_ weakly, so from here on their lock
  // fails and they return without touching the handler.
  self_.reset();
  // The pool's thread may still call the handler until it ends.
  pool_.reset();
}

void CCefBrowserHandler::createRasterizer(
    zmq::context_t& context, CSvgRasterizerProxy& client, const std::wstring& createOptions,
    int count, std::function<void(unsigned message, int wParam)> postToMainWindow) {
  // The second argument picks the side: false gives the pool's ends, true further down gives the
  // client's.
  const RasterizerEndpoints pool = GetRasterizerEndpoints(true, false);
  // The pool's thread posts; the main window is asked for on the main thread.
  auto post = [post = std::move(postToMainWindow)](unsigned message, int wParam) {
    // An empty callback drops the message before anything is queued. The closure copies the
    // callback, so it does not depend on the pool still being there when it runs.
    if (post)
      fw::ui::browser::BrowserRuntime::PostTask([post, message, wParam] { post(message, wParam); });
  };
  // Without this the old pool would live on while the new one is built, because the assignment
  // destroys the old object last.
  pool_.reset();
  pool_ =
      std::make_unique<CSvgRasterizerPool>(*this, context, createOptions, count, pool.request,
                                           pool.reply, SystemRasterizerClock(), std::move(post));
  std::wstring error;
  RasterizerResult code = pool_->start(error);
  if (code != kRasterizerOk) {
    KLOG(Log::kErr, kScope,
         "Rasterizer pool create error: " << fw::WideToUtf8(RasterizerResultText(code)) << "; "
                                          << fw::WideToUtf8(error));
    // The client stays unbound after a failed start. pool_ still holds the object, so
    // PostRasterizerMessage goes on handing records to it instead of logging a drop.
    return;
  }
  const RasterizerEndpoints ends = GetRasterizerEndpoints(true, true);
  code = client.bindSockets(context, ends.request, ends.reply);
  // The handshake needs bound sockets, so it is skipped when binding failed; code then still holds
  // the binding error, and one log entry serves both steps.
  if (code == kRasterizerOk) code = client.handshake();
  if (code != kRasterizerOk) {
    KLOG(Log::kErr, kScope,
         "Rasterizer pool socket init error: " << fw::WideToUtf8(RasterizerResultText(code)));
  }
}

// True says only that the runtime made a page. Its id reaches the host separately, through the
// message OnCreated posts.
bool CCefBrowserHandler::CreatePage(fw::ui::Window* host, const std::wstring& address) {
  if (host == nullptr) return false;
  return runtime_.CreateWindowedPage(*host, address, *this) != nullptr;
}

// Each call makes a new wrapper, so compare pages by Id() and not by pointer. The wrapper shares
// ownership: a caller that keeps it keeps the BrowserPage object alive even after OnClosed took
// the page off the list.
std::shared_ptr<EditorPage> CCefBrowserHandler::FindPage(int id) const {
  for (const auto& page : pages_)
    if (page->Id() == id) return std::make_shared<RuntimePage>(page);
  return nullptr;
}

// Null has two meanings here: no live page has the id, or the page is windowless.
fw::ui::Window* CCefBrowserHandler::HostWindowOf(int browserId) const {
  for (const auto& page : pages_)
    if (page->Id() == browserId) return page->HostWindow();
  return nullptr;
}

// OnDragEntered replaces the whole list and nothing empties it when a drag ends, so these are the
// paths of the latest drag, current or past.
std::vector<std::wstring> CCefBrowserHandler::DraggedFilePaths() const { return dragged_; }

void CCefBrowserHandler::PostRasterizerMessage(std::unique_ptr<EditorMessage> message) {
  if (pool_) {
    pool_->pushPageRecord(std::move(message));
    return;
  }
  KLOG(Log::kWrn, kScope,
       "No rasterizer pool; a " << fw::WideToUtf8(message->action()) << " message was dropped");
}

// The page address is read when the closure runs, not when it is posted, hence the second test for
// a pool. The new id is not handed back to the caller; OnCreated records it in rasterizerIds_.
void CCefBrowserHandler::createRasterizerBrowser() {
  fw::ui::browser::BrowserRuntime::PostTask([weak = std::weak_ptr(self_)] {
    const auto self = weak.lock();
    if (self && (*self)->pool_)
      (void)(*self)->createRasterizerBrowser((*self)->pool_->pageAddress());
  });
}

// Does not list the page itself: OnCreated does that once it sees a page without a host window.
int CCefBrowserHandler::createRasterizerBrowser(const std::wstring& address) {
  const auto page = runtime_.CreateWindowlessPage(address, *this);
  if (!page) {
    KLOG(Log::kErr, kScope, "createRasterizerBrowser failed");
    return 0;
  }
  return page->Id();
}

void CCefBrowserHandler::closeRasterizerBrowser(int id) {
  fw::ui::browser::BrowserRuntime::PostTask([weak = std::weak_ptr(self_), id] {
    const auto self = weak.lock();
    if (!self) return;
    CCefBrowserHandler& handler = **self;
    // A snapshot: each close takes its id out of the list.
    const std::vector<int> ids = id == -1 ? handler.rasterizerIds_ : std::vector<int>{id};
    for (const int each : ids) {
      // Tested against the live list, not the snapshot. With rasterizer pages 3 and 5, an editor
      // page's id 2 is passed over, and so is 5 if it went while 3 was closing.
      if (std::find(handler.rasterizerIds_.begin(), handler.rasterizerIds_.end(), each) ==
          handler.rasterizerIds_.end())
        continue;
      if (const auto page = handler.runtime_.FindPage(each)) page->Close(true);
    }
  });
}

// The argument is pasted in as source text, so it must already be a JavaScript expression: name
// "draw" and argument "{}" run "tarvon.cef.draw({});".
void CCefBrowserHandler::executeRasterizerScript(int id, const std::wstring& name,
                                                 const std::wstring& argument) {
  fw::ui::browser::BrowserRuntime::PostTask(
      [weak = std::weak_ptr(self_), id,
       statement = L"tarvon.cef." + name + L"(" + argument + L");"] {
        const auto self = weak.lock();
        if (!self) return;
        const auto page = (*self)->runtime_.FindPage(id);
        // The page may have closed between the post and this point; the statement is then dropped
        // without a log entry.
        if (!page || !page->HasMainFrame()) return;
        page->RunInMainFrame(statement);
      });
}

void CCefBrowserHandler::broadcastDocumentState(bool modified, const std::wstring& title,
                                                const std::wstring& prompt) {
  for (const auto& page : pages_) page->SendDocumentState(modified, title, prompt);
}

void CCefBrowserHandler::setAccelerators(std::shared_ptr<const fw::ui::AcceleratorTable> table) {
  accelerators_ = std::move(table);
}

void CCefBrowserHandler::setAcceleratorSource(
    std::function<std::shared_ptr<const fw::ui::AcceleratorTable>()> source) {
  acceleratorSource_ = std::move(source);
}

void CCefBrowserHandler::setPagePressHandler(std::function<void()> handler) {
  pagePress_ = std::move(handler);
}

void CCefBrowserHandler::setTemplateManagerSource(
    std::function<std::shared_ptr<CTemplateDatabaseManager>()> source) {
  templateManager_ = std::move(source);
}

LocalResponse CCefBrowserHandler::getTemplateResourceHandler(const std::string& remainder,
                                                             const std::string& query) const {
  // Held for the request: the application may let its manager go meanwhile.
  const std::shared_ptr<CTemplateDatabaseManager> manager =
      templateManager_ ? templateManager_() : nullptr;
  if (!manager) return LocalResponse{};
  ManagerTemplateQueries queries(*manager);
  return AnswerTemplateRoute(queries, remainder, query);
}

std::vector<int> CCefBrowserHandler::browserIds() const {
  std::vector<int> ids;
  for (const auto& page : pages_) ids.push_back(page->Id());
  return ids;
}

// Absent and false differ: a windowless page has no entry, while an editor page starts at false.
// OnKeyBeforePage passes the difference on to ForwardKeyToHost.
std::optional<bool> CCefBrowserHandler::textFieldFocused(int id) const {
  const auto found = focusStates_.find(id);
  if (found == focusStates_.end()) return std::nullopt;
  return found->second;
}

void CCefBrowserHandler::OnCreated(fw::ui::browser::BrowserPage& page) {
  // The observer receives a plain reference, so the shared pointer that pages_ keeps has to come
  // from the runtime.
  std::shared_ptr<fw::ui::browser::BrowserPage> shared = runtime_.FindPage(page.Id());
  if (!shared) return;
  pages_.push_back(shared);
  const int id = page.Id();
  fw::ui::Window* host = page.HostWindow();
  if (host == nullptr) {
    rasterizerIds_.push_back(id);
    return;
  }
  focusStates_[id] = false;
  // For page 7 the text is {"action":"onBrowserCreated", "value":7}.
  auto message = EditorMessage::create(
      L"{\"action\":\"onBrowserCreated\", \"value\":" + std::to_wstring(id) + L"}", id);
  if (!message) return;
  const std::intptr_t payload = fw::ui::PassOwned(std::move(message));
  // A posted payload belongs to the window that receives it. When posting fails nobody will
  // receive it, so it is taken back here and freed; otherwise it would leak.
  if (!host->PostMessage(kEditorMessage, 0, payload))
    (void)fw::ui::TakeOwned<EditorMessage>(payload);
}

void CCefBrowserHandler::OnLoadFailed(fw::ui::browser::BrowserPage& page,
                                      const std::wstring& address, int errorCode,
                                      const std::wstring& errorText) {
  (void)address;
  KLOG(Log::kErr, kScope,
       "Page " << page.Id() << " failed to load: " << fw::WideToUtf8(errorText) << " (" << errorCode
               << ")");
}

bool CCefBrowserHandler::OnKeyBeforePage(fw::ui::browser::BrowserPage& page,
                                         const fw::ui::browser::PageKey& key) {
  fw::ui::Window* host = page.HostWindow();
  // The claim is sent, not posted, because its answer is needed at once. Both the claim and the
  // forwarding below use host without a test, so ForwardKeyToHost must neither ask the claim nor
  // return true when its second argument is false.
  const bool forward = ForwardKeyToHost(
      ToBrowserKey(key), host != nullptr, accelerators_.get(),
      [host] { return host->SendMessage(kEditorKeyboardClaim) != 0; }, textFieldFocused(page.Id()));
  if (forward) host->PostMessage(key.message, key.wParam, key.lParam);
  return forward;
}

void CCefBrowserHandler::OnKeyAfterPage(fw::ui::browser::BrowserPage& page,
                                        const fw::ui::browser::PageKey& key) {
  if (fw::ui::Window* host = page.HostWindow())
    host->PostMessage(key.message, key.wParam, key.lParam);
}

void CCefBrowserHandler::OnMousePress(fw::ui::browser::BrowserPage& page,
                                      const fw::ui::browser::PageMouse& mouse) {
  (void)page;
  if (mouse.message != fw::ui::msg::kLButtonDown && mouse.message != fw::ui::msg::kRButtonDown)
    return;
  if (pagePress_) pagePress_();
}

void CCefBrowserHandler::OnDragEntered(fw::ui::browser::BrowserPage& page,
                                       const std::vector<std::wstring>& paths) {
  (void)page;
  dragged_ = paths;
}

void CCefBrowserHandler::OnFocusedNodeChanged(fw::ui::browser::BrowserPage& page,
                                              const std::wstring& tagName, bool editable) {
  (void)editable;
  const auto found = focusStates_.find(page.Id());
  // Updates existing entries only; inserting one for a rasterizer page would turn its absent state
  // into false. The comparison is exact, so the tag name has to arrive in upper case.
  if (found != focusStates_.end()) found->second = tagName == L"TEXTAREA" || tagName == L"INPUT";
}

namespace {

// The pages of a PDF file: its "/Type /Page" objects.
int PdfPageCount(const std::filesystem::path& pdf) {
  // Reads the whole file into memory. A file that cannot be opened gives empty bytes and a count
  // of 0.
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  int pages = 0;
  for (std::size_t at = bytes.find("/Type"); at != std::string::npos;
       at = bytes.find("/Type", at + 5)) {
    // Skips the 5 characters of "/Type" and any blanks, so "/Type/Page" and "/Type /Page" both
    // match.
    std::size_t next = bytes.find_first_not_of(" \r\n\t", at + 5);
    // The test for 's' leaves out the "/Type /Pages" nodes of the page tree: one such node with
    // two "/Type /Page" objects counts as 2. The size test covers a file that ends right after
    // "/Page".
    if (next != std::string::npos && bytes.compare(next, 5, "/Page") == 0 &&
        (next + 5 >= bytes.size() || bytes[next + 5] != 's'))
      ++pages;
  }
  return pages;
}

}  // namespace

void CCefBrowserHandler::OnPrintRequested(fw::ui::browser::BrowserPage& page) {
  static int printCount = 0;
  std::error_code error;
  // Process id and counter keep prints of this and other running instances apart: the second print
  // of process 812 goes to "pyrelta-print-812-2.pdf".
  const std::filesystem::path pdf =
      std::filesystem::temp_directory_path(error) /
      ("pyrelta-print-" + std::to_string(::getpid()) + "-" + std::to_string(++printCount) + ".pdf");
  if (error) {
    KLOG(Log::kErr, kScope, "No temporary folder for the page's print");
    return;
  }
  // Captures only the path, by value, so the callback depends on neither the handler nor the page
  // when it is called.
  page.PrintToPdf(pdf.wstring(), [pdf](bool written) {
    if (!written) {
      KLOG(Log::kErr, kScope, "The page's print could not be written");
      return;
    }
    std::wstring failure;
    // A false result with an empty failure text is not treated as an error and leaves no log
    // entry.
    if (!print::PrintPdfFile(pdf, L"Diagram", PdfPageCount(pdf), failure) && !failure.empty())
      KLOG(Log::kErr, kScope, "The page's print failed: " << fw::WideToUtf8(failure));
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
  });
}

void CCefBrowserHandler::OnClosed(fw::ui::browser::BrowserPage& page) {
  // Copied first, because erasing the page from pages_ may release the last reference to it.
  const int id = page.Id();
  const auto found = std::find_if(pages_.begin(), pages_.end(),
                                  [&page](const auto& each) { return each.get() == &page; });
  if (found != pages_.end()) pages_.erase(found);
  focusStates_.erase(id);
  std::erase(rasterizerIds_, id);
}

void CCefBrowserHandler::OnQuery(fw::ui::browser::BrowserPage& page,
                                 const fw::ui::browser::QuerySource& from,
                                 const std::wstring& request, fw::ui::browser::QueryReply reply) {
  // The callback refers to the local reply, so the query handler must answer before its OnQuery
  // returns and must not store the callback.
  queries_.OnQuery(QueryFrom{page.Id(), from.frameAddress, from.mainFrame}, request,
                   [&reply](const std::wstring& text) { reply.Success(text); });
}

}  // namespace svg
