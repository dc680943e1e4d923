#include "fw/ui/browser/BrowserPage.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <utility>

#include "fw/core/Diagnostics.h"
#include "fw/core/Text.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "fw/ui/browser/ErrorPage.h"
#include "fw/ui/browser/PageControl.h"
#include "fw/ui/browser/PageObserver.h"
#include "fw/ui/browser/PageScript.h"
#include "fw/ui/browser/WebOrigin.h"

namespace fw::ui::browser {

namespace {

constexpr int kWindowlessWidth = 800;
constexpr int kWindowlessHeight = 600;
// Chromium's code of a load cut short by another one (net::ERR_ABORTED).
constexpr int kLoadAborted = -3;

int g_lastPageId = 0;

std::string Utf8(const QUrl& url) { return url.toString(QUrl::FullyEncoded).toStdString(); }

std::wstring AddressText(const QUrl& url) {
  return url.toString(QUrl::FullyEncoded).toStdWString();
}

void Log(const std::wstring& text) {
  fw::Diagnostics::Write(fw::Diagnostics::kWarning, "browser", __FILE__, __LINE__, text);
}

// The page's view: no context menu outside editable fields.
class PageView : public QWebEngineView {
 public:
  using QWebEngineView::QWebEngineView;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    QWebEngineContextMenuRequest* request = lastContextMenuRequest();
    if (request == nullptr || !request->isContentEditable()) return;
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }
};

}  // namespace

class QueryPort;

struct BrowserPage::Impl {
  int id = 0;
  BrowserPage* self = nullptr;
  std::weak_ptr<BrowserPage> weakSelf;
  PageObserver* observer = nullptr;
  fw::ui::Window* host = nullptr;
  QPointer<QWidget> hostWidget;
  std::function<void(QObject*)> discard;
  std::function<void(int)> closedHook;

  QPointer<QWebEnginePage> page;
  QPointer<PageView> view;
  QPointer<QWebChannel> channel;
  QPointer<QueryPort> port;
  QPointer<QObject> events;

  bool windowless = false;
  bool closed = false;
  bool createdSent = false;
  bool closedSent = false;
  bool renderAlive = true;
  // The next main-frame data: document is our load-error page.
  bool errorPagePending = false;
  // Counts the main frame's documents; a reply for an earlier one is dropped.
  int generation = 0;

  void EnsureCreated() {
    if (createdSent) return;
    createdSent = true;
    observer->OnCreated(*self);
  }
  // The observer, once OnCreated has been given; null once closed.
  PageObserver* Live() {
    if (closed) return nullptr;
    EnsureCreated();
    return closed ? nullptr : observer;
  }
  void OnLoading(const QWebEngineLoadingInfo& info);
  void Shut();
  void NotifyClosed();
};

// The channel object the injected script talks to (PageScript::kChannelObject).
class QueryPort : public QObject {
  Q_OBJECT

 public:
  explicit QueryPort(BrowserPage::Impl& impl) : impl_(impl) {}

  Q_INVOKABLE void query(int id, const QString& request, const QString& frameAddress,
                         bool mainFrame) {
    PageObserver* observer = impl_.Live();
    if (observer == nullptr) return;
    QPointer<QueryPort> port(this);
    const int generation = impl_.generation;
    QueryReply reply([port, id, generation](bool ok, int code, const std::wstring& text) {
      if (port.isNull() || port->impl_.closed || port->impl_.generation != generation) return;
      emit port->replied(id, ok, code, QString::fromStdWString(text));
    });
    QuerySource from;
    from.frameAddress = frameAddress.toStdWString();
    from.mainFrame = mainFrame;
    observer->OnQuery(*impl_.self, from, request.toStdWString(), std::move(reply));
  }

  Q_INVOKABLE void focused(const QString& tag, bool editable) {
    if (PageObserver* observer = impl_.Live())
      observer->OnFocusedNodeChanged(*impl_.self, tag.toStdWString(), editable);
  }

 signals:
  void replied(int id, bool ok, int code, const QString& text);

 private:
  BrowserPage::Impl& impl_;
};

namespace {

// Our origin only; new windows refused.
class Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, BrowserPage::Impl& impl)
      : QWebEnginePage(profile, nullptr), impl_(impl) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    const std::string text = Utf8(url);
    if (isMainFrame) {
      if (WebOrigin::IsOurs(text)) return true;
      if (url.scheme() == QLatin1String("data") && impl_.errorPagePending) return true;
    } else if (WebOrigin::MayRequest(text)) {
      return true;
    }
    Log(L"Browser navigation refused: " + fw::Utf8ToWide(WebOrigin::ForLog(text)));
    return false;
  }

  QWebEnginePage* createWindow(WebWindowType) override {
    Log(L"Browser window refused");
    return nullptr;
  }

 private:
  BrowserPage::Impl& impl_;
};

PageKey MakeKey(const QKeyEvent& event) {
  PageKey key;
  const bool press = event.type() == QEvent::KeyPress;
  key.alt = event.modifiers().testFlag(Qt::AltModifier);
  key.control = event.modifiers().testFlag(Qt::ControlModifier);
  key.shift = event.modifiers().testFlag(Qt::ShiftModifier);
  key.wParam = VirtualKeys::FromQtKey(event.key());
  key.message = press ? (key.alt ? msg::kSysKeyDown : msg::kKeyDown)
                      : (key.alt ? msg::kSysKeyUp : msg::kKeyUp);
  // As the window layer gives its own windows: repeat count 1, bit 30 for a repeat or a
  // release, bit 31 for a release.
  key.lParam = 1;
  if (event.isAutoRepeat() || !press) key.lParam |= 1 << 30;
  if (!press) key.lParam |= static_cast<std::intptr_t>(1u << 31);
  if (press) key.text = event.text().toStdWString();
  return key;
}

// Input of the page's view, seen before the view's own widgets get it, and the host's size.
class PageEvents : public QObject {
 public:
  explicit PageEvents(BrowserPage::Impl& impl) : impl_(impl) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    PageView* view = impl_.view;
    if (view == nullptr || impl_.closed) return false;
    if (watched == impl_.hostWidget && event->type() == QEvent::Resize) {
      view->setGeometry(impl_.hostWidget->rect());
      return false;
    }
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return OnKey(watched, static_cast<QKeyEvent&>(*event), *view);
      case QEvent::ShortcutOverride:
        return OnShortcutOverride(watched, static_cast<QKeyEvent&>(*event), *view);
      case QEvent::MouseButtonPress:
        OnMouse(watched, static_cast<QMouseEvent&>(*event), *view);
        return false;
      case QEvent::DragEnter:
        OnDrag(watched, static_cast<QDragEnterEvent&>(*event), *view);
        return false;
      default:
        return false;
    }
  }

 private:
  // Inside the view (its render widget): the key has not reached the page yet.
  static bool Inside(QObject* watched, const QWidget& view) {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget != &view && view.isAncestorOf(widget);
  }

  bool OnKey(QObject* watched, QKeyEvent& event, PageView& view) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) return false;
    if (Inside(watched, view)) {
      passed_ = false;
      const PageKey key = MakeKey(event);
      if (key.wParam == 0) return false;
      PageObserver* observer = impl_.Live();
      if (observer != nullptr && observer->OnKeyBeforePage(*impl_.self, key)) return true;
      if (event.type() == QEvent::KeyPress) {
        passed_ = true;
        passedKey_ = event.key();
        passedModifiers_ = event.modifiers();
      }
      return false;
    }
    // The page hands the keys it did not use back to its view's widget chain.
    QWidget* focus = QApplication::focusWidget();
    const bool pageFocused = focus != nullptr && (focus == &view || view.isAncestorOf(focus));
    if (!pageFocused || (widget != &view && widget != view.parentWidget())) return false;
    const PageKey key = MakeKey(event);
    if (key.wParam == 0) return false;
    if (PageObserver* observer = impl_.Live()) observer->OnKeyAfterPage(*impl_.self, key);
    // The observer has had it; the host window does not get it a second time.
    return true;
  }

  // A key the observer left to the page stays with it: the shortcuts and accelerator tables of
  // the windows around, which ask the focus widget first, leave it alone.
  bool OnShortcutOverride(QObject* watched, QKeyEvent& event, const PageView& view) const {
    if (!passed_ || !Inside(watched, view) || event.key() != passedKey_ ||
        event.modifiers() != passedModifiers_)
      return false;
    event.accept();
    return true;
  }

  void OnMouse(QObject* watched, const QMouseEvent& event, PageView& view) {
    if (!Inside(watched, view)) return;
    PageMouse mouse;
    switch (event.button()) {
      case Qt::LeftButton:
        mouse.message = msg::kLButtonDown;
        break;
      case Qt::RightButton:
        mouse.message = msg::kRButtonDown;
        break;
      case Qt::MiddleButton:
        mouse.message = msg::kMButtonDown;
        break;
      default:
        return;
    }
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(&view, event.position().toPoint());
    mouse.x = at.x();
    mouse.y = at.y();
    if (PageObserver* observer = impl_.Live()) observer->OnMousePress(*impl_.self, mouse);
  }

  void OnDrag(QObject* watched, const QDragEnterEvent& event, PageView& view) {
    if (!Inside(watched, view)) return;
    std::vector<std::wstring> paths;
    if (const QMimeData* data = event.mimeData(); data != nullptr && data->hasUrls()) {
      for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdWString());
    }
    if (PageObserver* observer = impl_.Live()) observer->OnDragEntered(*impl_.self, paths);
  }

  BrowserPage::Impl& impl_;
  // The key press being delivered, which the observer left to the page.
  bool passed_ = false;
  int passedKey_ = 0;
  Qt::KeyboardModifiers passedModifiers_;
};

}  // namespace

void BrowserPage::Impl::OnLoading(const QWebEngineLoadingInfo& info) {
  const bool data = info.url().scheme() == QLatin1String("data");
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      ++generation;
      renderAlive = true;
      return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      if (data && errorPagePending) {
        errorPagePending = false;
        return;
      }
      if (PageObserver* o = Live()) o->OnLoadFinished(*self, AddressText(info.url()));
      return;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
      if (info.errorCode() == kLoadAborted) return;
      if (data && errorPagePending) {
        // The error page itself failed: nothing more to show.
        errorPagePending = false;
        return;
      }
      const std::wstring text = info.errorString().toStdWString();
      if (PageObserver* o = Live())
        o->OnLoadFailed(*self, AddressText(info.url()), info.errorCode(), text);
      if (closed || page.isNull()) return;
      // The address as a reader knows it, percent escapes decoded; the page escapes it.
      const std::wstring shown = QUrl::fromPercentEncoding(info.url().toEncoded()).toStdWString();
      errorPagePending = true;
      page->setHtml(QString::fromStdString(ErrorPage::Html(shown, text, info.errorCode())));
      return;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      return;
  }
}

void BrowserPage::Impl::Shut() {
  if (closed) return;
  closed = true;
  if (!events.isNull()) {
    qApp->removeEventFilter(events);
    if (!hostWidget.isNull()) hostWidget->removeEventFilter(events);
  }
  // The view lets go of the page first; everything goes at the next turn of the loop (a page
  // may close from inside one of its own signals), or at the runtime's shut-down.
  if (!view.isNull()) {
    view->hide();
    view->setPage(nullptr);
  }
  if (!page.isNull()) page->setWebChannel(nullptr);
  for (QObject* object : std::initializer_list<QObject*>{view, page, channel, port, events})
    if (object != nullptr) discard(object);
  host = nullptr;
  hostWidget.clear();
}

void BrowserPage::Impl::NotifyClosed() {
  if (closedSent) return;
  closedSent = true;
  if (!createdSent) {
    createdSent = true;
    observer->OnCreated(*self);
  }
  if (closedHook) closedHook(id);
  observer->OnClosed(*self);
}

// ---- PageControl ----

std::shared_ptr<BrowserPage> PageControl::Make(PageSetup setup) {
  auto impl = std::make_unique<BrowserPage::Impl>();
  BrowserPage::Impl& p = *impl;
  p.id = ++g_lastPageId;
  p.observer = setup.observer;
  p.host = setup.host;
  p.windowless = setup.host == nullptr;
  p.discard = std::move(setup.discard);
  p.closedHook = std::move(setup.closed);
  std::shared_ptr<BrowserPage> page(new BrowserPage(std::move(impl)));
  p.self = page.get();
  p.weakSelf = page;

  p.page = new Page(setup.profile, p);
  p.port = new QueryPort(p);
  p.channel = new QWebChannel();
  p.channel->registerObject(QString::fromLatin1(PageScript::kChannelObject), p.port);
  p.page->setWebChannel(p.channel, 0);
  p.events = new PageEvents(p);

  if (p.windowless) {
    p.view = new PageView();
    p.view->setAttribute(Qt::WA_DontShowOnScreen);
    // The page's content widget composes as a texture and comes after show(); a top level shown
    // without such a child is made again for it, and the remade native window is mapped on the
    // screen in spite of WA_DontShowOnScreen. A hidden texture child from the start keeps the
    // first native window.
    new QOpenGLWidget(p.view);
    p.view->resize(kWindowlessWidth, kWindowlessHeight);
  } else {
    p.hostWidget = setup.host->Widget();
    p.view = new PageView(p.hostWidget);
    p.view->setGeometry(p.hostWidget->rect());
    p.hostWidget->installEventFilter(p.events);
  }
  p.view->setPage(p.page);
  qApp->installEventFilter(p.events);

  BrowserPage::Impl* raw = &p;
  QObject::connect(p.page, &QWebEnginePage::loadingChanged, p.page,
                   [raw](const QWebEngineLoadingInfo& info) { raw->OnLoading(info); });
  QObject::connect(p.page, &QWebEnginePage::printRequested, p.page, [raw] {
    if (PageObserver* o = raw->Live()) o->OnPrintRequested(*raw->self);
  });
  QObject::connect(p.page, &QWebEnginePage::renderProcessTerminated, p.page,
                   [raw] { raw->renderAlive = false; });
  std::weak_ptr<BrowserPage> weak = page;
  QObject::connect(p.page, &QWebEnginePage::windowCloseRequested, p.page, [weak] {
    if (auto self = weak.lock()) self->Close(true);
  });
  // The host window took the view with it. The widget's destructor signals while its view part
  // is already gone (the pointer to it is not cleared yet), so nothing may be asked of it.
  QObject::connect(p.view, &QObject::destroyed, qApp, [weak] {
    if (auto self = weak.lock(); self && !self->impl_->closed) {
      self->impl_->view.clear();
      self->Close(true);
    }
  });

  p.view->show();
  p.page->load(QUrl(QString::fromStdWString(setup.address)));
  QTimer::singleShot(0, qApp, [weak] {
    if (auto self = weak.lock(); self && !self->impl_->closed) self->impl_->EnsureCreated();
  });
  return page;
}

bool PageControl::IsClosed(const BrowserPage& page) { return page.impl_->closed; }

void PageControl::CloseNow(BrowserPage& page) {
  page.impl_->Shut();
  page.impl_->NotifyClosed();
}

// ---- BrowserPage ----

BrowserPage::BrowserPage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BrowserPage::~BrowserPage() {
  // What the loop has not deleted yet goes now: its Qt objects refer to this page.
  delete impl_->view.data();
  delete impl_->page.data();
  delete impl_->channel.data();
  delete impl_->port.data();
  delete impl_->events.data();
}

int BrowserPage::Id() const { return impl_->id; }

bool BrowserPage::IsWindowless() const { return impl_->windowless; }

fw::ui::Window* BrowserPage::HostWindow() const {
  return impl_->closed || impl_->hostWidget.isNull() ? nullptr : impl_->host;
}

bool BrowserPage::HasMainFrame() const { return !impl_->closed && impl_->renderAlive; }

void BrowserPage::RunInMainFrame(const std::wstring& statement) {
  if (!HasMainFrame() || impl_->page.isNull()) return;
  impl_->page->runJavaScript(QString::fromStdWString(statement), 0);
}

std::wstring BrowserPage::Address() const {
  if (impl_->closed || impl_->page.isNull()) return {};
  return AddressText(impl_->page->url());
}

void BrowserPage::Place(int width, int height) {
  if (impl_->closed || impl_->windowless || impl_->view.isNull()) return;
  impl_->view->setGeometry(0, 0, std::max(width, 0), std::max(height, 0));
}

bool BrowserPage::IsVisible() const {
  return !impl_->closed && !impl_->windowless && !impl_->view.isNull() && impl_->view->isVisible();
}

void BrowserPage::PrintToPdf(const std::wstring& path, std::function<void(bool written)> done) {
  if (impl_->closed || impl_->page.isNull()) {
    if (done) done(false);
    return;
  }
  QWebEnginePage* page = impl_->page.data();
  const QString file = QString::fromStdWString(path);
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(
      page, &QWebEnginePage::pdfPrintingFinished, page,
      [connection, file, page, done = std::move(done)](const QString& written, bool ok) {
        if (written != file) return;
        QObject::disconnect(*connection);
        // The page may let go of what it laid out for the print.
        page->runJavaScript(QStringLiteral("window.dispatchEvent(new Event('embrixprinted'));"));
        if (done) done(ok);
      });
  page->printToPdf(file, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
}

void BrowserPage::SetFocus(bool focus) {
  if (impl_->closed || impl_->view.isNull()) return;
  if (focus) {
    impl_->view->setFocus(Qt::OtherFocusReason);
  } else if (impl_->view->hasFocus() || impl_->view->isAncestorOf(QApplication::focusWidget())) {
    if (!impl_->hostWidget.isNull())
      impl_->hostWidget->setFocus(Qt::OtherFocusReason);
    else
      impl_->view->clearFocus();
  }
}

void BrowserPage::SendDocumentState(bool modified, const std::wstring& title,
                                    const std::wstring& prompt) {
  QJsonObject state;
  state[QStringLiteral("modified")] = modified;
  state[QStringLiteral("title")] = QString::fromStdWString(title);
  state[QStringLiteral("prompt")] = QString::fromStdWString(prompt);
  const QString json = QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
  RunInMainFrame(
      (L"if (typeof window.__embrixDocumentState === \"function\") "
       L"window.__embrixDocumentState(" +
       json.toStdWString() + L");"));
}

void BrowserPage::Close(bool force) {
  if (impl_->closed) return;
  if (!force && !impl_->page.isNull() && impl_->renderAlive) {
    // The page's unload handlers run; windowCloseRequested closes it when they agree.
    impl_->page->triggerAction(QWebEnginePage::RequestClose);
    return;
  }
  impl_->Shut();
  // Keeps the page alive until its observer has heard it closed.
  QTimer::singleShot(0, qApp, [self = impl_->weakSelf.lock()] {
    if (self) self->impl_->NotifyClosed();
  });
}

}  // namespace fw::ui::browser

#include "BrowserPage.moc"
