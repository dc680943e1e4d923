/*
 * Runs the process's one Qt WebEngine profile and keeps the list of pages made on it.
 * PrepareProcess registers the scheme, Start then checks everything that can refuse, passes the
 * Chromium flags through the environment and builds the profile, and only after that do the Create
 * calls give pages. A request of a page meets the interceptor, which blocks by origin, and one for
 * our scheme is answered by the handler from the caller's provider. Closing pages report back
 * through two callbacks into Impl, which drop them from the list and collect their Qt objects for
 * Shutdown.
 */
#include "fw/ui/browser/BrowserRuntime.h"

#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "fw/core/Diagnostics.h"
#include "fw/core/Text.h"
#include "fw/ui/Window.h"
#include "fw/ui/browser/BrowserPage.h"
#include "fw/ui/browser/PageControl.h"
#include "fw/ui/browser/PageScript.h"
#include "fw/ui/browser/WebOrigin.h"

namespace fw::ui::browser {

namespace {

bool g_prepared = false;
// Set by Start and never cleared, so neither this runtime nor a second BrowserRuntime object can
// start the browser again after Shutdown.
bool g_started = false;

// Used both to register the scheme and to install its handler; the two names must match or
// requests would not reach the handler.
QByteArray SchemeName() {
  return QByteArray(kScheme.data(), static_cast<qsizetype>(kScheme.size()));
}

// Our scheme's requests, answered by the caller's provider.
class SchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const std::string url = job->requestUrl().toString(QUrl::FullyEncoded).toStdString();
    if (!WebOrigin::IsOurs(url)) {
      job->fail(QWebEngineUrlRequestJob::RequestDenied);
      return;
    }
    WebResource resource;
    if (provider) {
      // An exception from the provider must not unwind into Qt; it leaves a default WebResource,
      // which goes through the same found test as any other answer.
      try {
        resource = provider(url);
      } catch (...) {
        resource = {};
      }
    }
    if (!resource.found) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    // Qt reads the buffer after this method has returned, so it is a child of the job and lives as
    // long as it does. setData copies the bytes, since the local resource is gone by then.
    auto* buffer = new QBuffer(job);
    buffer->setData(reinterpret_cast<const char*>(resource.bytes.data()),
                    static_cast<qsizetype>(resource.bytes.size()));
    buffer->open(QIODevice::ReadOnly);
    const QByteArray mime = resource.mime.empty() ? QByteArray("application/octet-stream")
                                                  : QByteArray::fromStdString(resource.mime);
    job->reply(mime, buffer);
  }

  ResourceProvider provider;
};

// Every request of every page: nothing leaves our origin.
class Interceptor : public QWebEngineUrlRequestInterceptor {
 public:
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const std::string url = info.requestUrl().toString(QUrl::FullyEncoded).toStdString();
    // Leaving info untouched lets the request proceed.
    if (WebOrigin::MayRequest(url)) return;
    info.block(true);
    fw::Diagnostics::Write(fw::Diagnostics::kWarning, "browser", __FILE__, __LINE__,
                           L"Browser request refused: " + fw::Utf8ToWide(WebOrigin::ForLog(url)));
  }
};

// Why the flag may not be passed, or empty.
std::wstring RefusedFlag(const std::string& flag) {
  if (flag.size() < 3 || flag.compare(0, 2, "--") != 0)
    return L"a Chromium flag must begin with \"--\": " + fw::Utf8ToWide(flag);
  // The flags travel in one space-separated variable, so a blank inside a flag would split it into
  // two.
  if (std::any_of(flag.begin(), flag.end(), [](unsigned char c) { return std::isspace(c); }))
    return L"a Chromium flag may not hold white space: " + fw::Utf8ToWide(flag);
  // Cuts out the name between "--" and "=": for "--lang=de" find gives 6, so 4 characters, "lang".
  // Without "=" the count is npos - 2, which substr clips to the rest of the flag.
  const std::string_view name = std::string_view(flag).substr(2, flag.find('=') - 2);
  if (name == "no-sandbox" || name == "disable-web-security")
    return L"the Chromium flag is not allowed: --" + fw::Utf8ToWide(name);
  return {};
}

}  // namespace

struct BrowserRuntime::Impl {
  QPointer<QWebEngineProfile> profile;
  SchemeHandler* scheme = nullptr;
  Interceptor* interceptor = nullptr;
  // Open pages, and closed ones whose observers have not heard it yet, in creation order.
  std::vector<std::shared_ptr<BrowserPage>> pages;
  // Qt objects of closed pages, deleted later.
  std::vector<QPointer<QObject>> discarded;
  // True from a successful Start until Shutdown begins; unlike g_started it goes back to false.
  bool started = false;

  std::shared_ptr<BrowserPage> Make(fw::ui::Window* host, const std::wstring& address,
                                    PageObserver& observer) {
    if (!started || profile.isNull()) return nullptr;
    if (!WebOrigin::IsOurs(fw::WideToUtf8(address))) {
      fw::Diagnostics::Write(
          fw::Diagnostics::kWarning, "browser", __FILE__, __LINE__,
          L"Browser page refused: " + fw::Utf8ToWide(WebOrigin::ForLog(fw::WideToUtf8(address))));
      return nullptr;
    }
    PageSetup setup;
    setup.profile = profile;
    setup.host = host;
    setup.address = address;
    setup.observer = &observer;
    // Deletion waits for the event loop. The QPointer turns null once the object is gone, so
    // Shutdown can tell what is still left to delete.
    setup.discard = [this](QObject* object) {
      object->deleteLater();
      discarded.emplace_back(object);
    };
    // Drops the list's reference to the page; a caller that still holds the shared pointer keeps
    // the object itself alive.
    setup.closed = [this](int id) {
      std::erase_if(pages, [id](const auto& page) { return page->Id() == id; });
    };
    auto page = PageControl::Make(std::move(setup));
    pages.push_back(page);
    return page;
  }
};

bool BrowserRuntime::PrepareProcess() {
  if (g_prepared) return true;
  // Qt WebEngine takes custom schemes, and Qt the shared-context attribute, only before the
  // application object is constructed.
  if (QCoreApplication::instance() != nullptr) return false;
  QWebEngineUrlScheme scheme(SchemeName());
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  g_prepared = true;
  return true;
}

BrowserRuntime::BrowserRuntime() : impl_(std::make_unique<Impl>()) {}

BrowserRuntime::~BrowserRuntime() { Shutdown(); }

bool BrowserRuntime::Start(Options options, std::wstring* error) {
  auto fail = [error](std::wstring why) {
    fw::Diagnostics::Write(fw::Diagnostics::kError, "browser", __FILE__, __LINE__,
                           L"Browser runtime not started: " + why);
    if (error != nullptr) *error = std::move(why);
    return false;
  };
  // Every check that can fail comes before the environment, g_started or the profile is touched,
  // so a refused Start changes nothing and may be tried again.
  if (!g_prepared) return fail(L"the process was not prepared before the Qt application");
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return fail(L"there is no Qt application");
  if (g_started) return fail(L"the browser was started before in this process");
  // Chromium ends the whole process when it runs as root with its sandbox; only an environment
  // that switched the sandbox off itself (a test run as root) may start it then.
  const char* noSandbox = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
  // A variable that is set but empty counts as not set.
  if (geteuid() == 0 && (noSandbox == nullptr || *noSandbox == '\0'))
    return fail(L"Chromium's sandbox does not run for root");
  for (const std::string& flag : options.chromiumFlags)
    if (std::wstring why = RefusedFlag(flag); !why.empty()) return fail(why);
  const std::string script = PageScript::Source();
  if (script.empty()) return fail(L"Qt's qwebchannel.js cannot be read");

  std::string flags;
  if (const char* before = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) flags = before;
  // Appends to what the variable already holds: "--a" there plus the options "--b=1" and "--c"
  // give "--a --b=1 --c".
  for (const std::string& flag : options.chromiumFlags) {
    if (!flags.empty()) flags += ' ';
    flags += flag;
  }
  if (!flags.empty()) setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
  g_started = true;

  // No storage name: off the record, nothing written to disk.
  auto* profile = new QWebEngineProfile();
  // The profile has no parent; Shutdown deletes it, and with it the handler and the interceptor,
  // which are made its children below.
  impl_->profile = profile;
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  QWebEngineSettings* settings = profile->settings();
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);

  impl_->scheme = new SchemeHandler();
  impl_->scheme->setParent(profile);
  impl_->scheme->provider = std::move(options.resources);
  profile->installUrlSchemeHandler(SchemeName(), impl_->scheme);
  impl_->interceptor = new Interceptor();
  impl_->interceptor->setParent(profile);
  profile->setUrlRequestInterceptor(impl_->interceptor);

  QWebEngineScript page;
  page.setName(QStringLiteral("embrix-page"));
  page.setSourceCode(QString::fromStdString(script));
  // Runs before the page's own scripts, and in their world, so that they find the injected
  // functions on window from their first line.
  page.setInjectionPoint(QWebEngineScript::DocumentCreation);
  page.setWorldId(QWebEngineScript::MainWorld);
  page.setRunsOnSubFrames(false);
  profile->scripts()->insert(page);

  // Set last, because Make hands out pages as soon as it is true.
  impl_->started = true;
  return true;
}

bool BrowserRuntime::IsStarted() const { return impl_->started; }

// Queued even when called on the main thread, so the task never runs inside this call. An empty
// task is dropped.
void BrowserRuntime::PostTask(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || !task) return;
  QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

// Has no effect before Start or after Shutdown, when there is no handler; the first provider comes
// with the options of Start.
void BrowserRuntime::SetResourceProvider(ResourceProvider resources) {
  if (impl_->scheme != nullptr) impl_->scheme->provider = std::move(resources);
}

std::shared_ptr<BrowserPage> BrowserRuntime::CreateWindowedPage(fw::ui::Window& host,
                                                                const std::wstring& address,
                                                                PageObserver& observer) {
  if (host.Widget() == nullptr) return nullptr;
  return impl_->Make(&host, address, observer);
}

std::shared_ptr<BrowserPage> BrowserRuntime::CreateWindowlessPage(const std::wstring& address,
                                                                  PageObserver& observer) {
  return impl_->Make(nullptr, address, observer);
}

// Closed pages may stay listed until their observers have been told, hence the test here and in
// PageIds.
std::shared_ptr<BrowserPage> BrowserRuntime::FindPage(int id) const {
  for (const auto& page : impl_->pages)
    if (page->Id() == id && !PageControl::IsClosed(*page)) return page;
  return nullptr;
}

std::vector<int> BrowserRuntime::PageIds() const {
  std::vector<int> ids;
  for (const auto& page : impl_->pages)
    if (!PageControl::IsClosed(*page)) ids.push_back(page->Id());
  return ids;
}

void BrowserRuntime::Shutdown() {
  if (!impl_->started) return;
  // Cleared before the pages close, so an observer that asks for a new page meanwhile gets null
  // and the loop below comes to an end; a nested Shutdown returns at once.
  impl_->started = false;
  // Each close takes its page off the list.
  while (!impl_->pages.empty()) {
    // This copy keeps the page alive while CloseNow runs, even when the closed callback takes it
    // off the list.
    std::shared_ptr<BrowserPage> page = impl_->pages.front();
    PageControl::CloseNow(*page);
    // Finds nothing if the callback already removed the page; otherwise it ensures that the loop
    // moves on.
    std::erase(impl_->pages, page);
  }
  // Views before pages before the profile.
  for (auto& object : impl_->discarded) delete object.data();
  impl_->discarded.clear();
  // Both objects belong to the profile and go with it; clearing the pointers first keeps
  // SetResourceProvider from touching a deleted handler.
  impl_->scheme = nullptr;
  impl_->interceptor = nullptr;
  delete impl_->profile.data();
}

}  // namespace fw::ui::browser
