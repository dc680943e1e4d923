// A windowless page of our browser runtime from its creation until the page's script sent its
// ready query: BrowserRuntime::CreateWindowlessPage of "embrix-web://localhost/cef_editor.html"
// served by svg::LocalSchemeServer over a resource database packed from a generated web folder
// (ListWebResources + WriteResourceDatabase), the ready query through the injected
// window.cefQuery reaching PageObserver::OnQuery; against a bare QWebEnginePage in an 800 x 600
// QWebEngineView never shown on screen (what the runtime makes a windowless page of) on an
// off-the-record profile of its own, loading "bench-web://localhost/cef_editor.html" from an
// in-memory QWebEngineUrlSchemeHandler over a std::map of the same files, the ready sent as one
// console message caught by javaScriptConsoleMessage. Alternating in one run, the side that goes
// first swapped every repetition, one untimed page of each side first.
//   bench_browser_page [repetitions] [assets]
// The page loads the assets (default 30: a third scripts, a third style sheets, a third images,
// SVG and PNG by turns) and, on window "load", sends "ready <scripts run> <style sheets>
// <images decoded>" through window.cefQuery where the runtime injected it and console.log
// elsewhere: the same files and the same script on both sides, one message from the page to the
// process at the same moment. Both sides check the counts and the number of requests served.
// The page's close and the clean-up after it are not timed.
// One browser for both sides: Qt's offscreen platform, Chromium flag --disable-gpu (given to
// BrowserRuntime::Start, so it holds for the bare profile made after it), and, as root, Chromium's
// sandbox off through QTWEBENGINE_DISABLE_SANDBOX=1 set in this process only. "bench-web" is
// registered before the Qt application with the flags the runtime gives "embrix-web".
// Prints the medians in milliseconds and the ratio of ours to the bare page's.
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Text.h"
#include "fw/ui/Application.h"
#include "fw/ui/browser/BrowserPage.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "fw/ui/browser/PageObserver.h"
#include "svgeditor/EditorResourcePacker.h"
#include "svgeditor/LocalSchemeServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace fw::ui::browser;

constexpr const char* kBareScheme = "bench-web";
constexpr int kTimeoutMs = 30000;

// The page's last script: one message once everything has loaded.
constexpr const char* kReadyScript = R"JS(
window.addEventListener("load", function () {
  var images = 0;
  document.querySelectorAll("img").forEach(function (img) {
    if (img.complete && img.naturalWidth > 0) ++images;
  });
  var text = "ready " + (window.__benchScripts || 0) + " " + document.styleSheets.length + " " +
      images;
  if (typeof window.cefQuery === "function")
    window.cefQuery({request: text, onSuccess: function () {}, onFailure: function () {}});
  else
    console.log(text);
});
)JS";

struct Bundle {
  fs::path folder;
  int scripts = 0;
  int styles = 0;
  int images = 0;

  [[nodiscard]] std::string Expected() const {
    return "ready " + std::to_string(scripts) + " " + std::to_string(styles) + " " +
           std::to_string(images);
  }
};

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Two digits at least.
std::string Number(int i) {
  std::string text = std::to_string(i);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

// About 20 KB of script: functions the page defines and one that runs.
std::string Script(int n) {
  std::string text = "(function () {\n  var table = [];\n";
  for (int i = 0; i < 200; ++i) {
    text += "  function shape" + std::to_string(i) + "(x, y) { return {kind: \"s" +
            std::to_string(n * 1000 + i) + "\", x: x * " + std::to_string(i + 1) + ", y: y + " +
            std::to_string(i) + "}; }\n  table.push(shape" + std::to_string(i) + ");\n";
  }
  text +=
      "  var sum = 0;\n  for (var i = 0; i < table.length; ++i) sum += table[i](i, i).x;\n"
      "  window.__benchScripts = (window.__benchScripts || 0) + (sum > 0 ? 1 : 0);\n})();\n";
  return text;
}

// About 8 KB of style rules.
std::string Style(int n) {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += ".tool-" + std::to_string(n) + "-" + std::to_string(i) +
            " { margin: " + std::to_string(i % 7) + "px; color: #" + Number(i % 100) +
            "40a0; border: 1px solid "
            "#ccc; }\n";
  return text;
}

std::string Svg(int n) {
  std::string text =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">";
  for (int i = 0; i < 20; ++i)
    text += "<circle cx=\"" + std::to_string((i * 7 + n) % 64) + "\" cy=\"" +
            std::to_string((i * 13) % 64) + "\" r=\"" + std::to_string(3 + i % 5) + "\" fill=\"#" +
            Number((i * 17 + n) % 100) + "60c0\"/>";
  return text + "</svg>";
}

// A 256 x 256 PNG of bands and a circle.
std::string Png(int n) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(QColor::fromHsv((n * 37) % 360, 120, 220));
  QPainter painter(&image);
  for (int i = 0; i < 16; ++i)
    painter.fillRect(0, i * 16, 256, 8, QColor::fromHsv((n * 37 + i * 11) % 360, 200, 160));
  painter.setBrush(Qt::white);
  painter.drawEllipse(64, 64, 128, 128);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The web folder: cef_editor.html and the assets, by turns a script, a style sheet, an image.
Bundle MakeBundle(const fs::path& folder, int assets) {
  Bundle bundle;
  bundle.folder = folder;
  std::string head, body, tail;
  for (int i = 0; i < assets; ++i) {
    const std::string n = Number(i);
    switch (i % 3) {
      case 0:
        Write(folder / "editor" / ("module-" + n + ".js"), Script(i));
        tail += "<script src=\"editor/module-" + n + ".js\"></script>\n";
        ++bundle.scripts;
        break;
      case 1:
        Write(folder / "styles" / ("theme-" + n + ".css"), Style(i));
        head += "<link rel=\"stylesheet\" href=\"styles/theme-" + n + ".css\">\n";
        ++bundle.styles;
        break;
      default: {
        const bool svg = bundle.images % 2 == 0;
        const std::string name = "img/icon-" + n + (svg ? ".svg" : ".png");
        Write(folder / name, svg ? Svg(i) : Png(i));
        body += "<img src=\"" + name + "\" width=\"64\" height=\"64\">\n";
        ++bundle.images;
        break;
      }
    }
  }
  Write(folder / "cef_editor.html",
        "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>editor</title>\n" + head +
            "</head><body>\n<div id=\"tools\">\n" + body + "</div>\n" + tail + "<script>" +
            kReadyScript + "</script>\n</body></html>\n");
  return bundle;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs the event loop until done() holds or the time is up; false on time-out.
bool WaitUntil(const std::function<bool()>& done, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// Lets closed pages go: their deferred deletes and their render processes' ends.
void Settle() {
  const auto end = Clock::now() + std::chrono::milliseconds(150);
  while (Clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- ours ----

class ReadyObserver : public PageObserver {
 public:
  void OnQuery(BrowserPage&, const QuerySource&, const std::wstring& request,
               QueryReply reply) override {
    if (!ready) {
      readyAt = Clock::now();
      ready = fw::WideToUtf8(request);
    }
    reply.Success(L"");
  }
  void OnLoadFailed(BrowserPage&, const std::wstring& address, int code,
                    const std::wstring& text) override {
    failed = fw::WideToUtf8(address + L": " + text);
  }
  void OnClosed(BrowserPage&) override { closed = true; }

  std::optional<std::string> ready;
  std::string failed;
  Clock::time_point readyAt;
  bool closed = false;
};

// ---- bare ----

class MapSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    ++served;
    const auto it = files.find(job->requestUrl().path().mid(1).toStdString());
    if (it == files.end()) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(it->second.second);
    buffer->open(QIODevice::ReadOnly);
    job->reply(it->second.first, buffer);
  }

  std::map<std::string, std::pair<QByteArray, QByteArray>> files;
  int served = 0;
};

class ConsolePage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

  std::optional<std::string> ready;
  Clock::time_point readyAt;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                const QString&) override {
    if (ready || !message.startsWith(QLatin1String("ready "))) return;
    readyAt = Clock::now();
    ready = message.toStdString();
  }
};

struct Sides {
  BrowserRuntime& runtime;
  int& ourServed;
  QWebEngineProfile& bareProfile;
  MapSchemeHandler& bareHandler;
  std::string expected;
  int page = 0;

  // Seconds from creation to ready, or a negative number with the reason on stderr.
  double Ours() {
    ReadyObserver observer;
    const std::wstring address =
        L"embrix-web://localhost/cef_editor.html?c=" + std::to_wstring(++page);
    ourServed = 0;
    const auto start = Clock::now();
    std::shared_ptr<BrowserPage> created = runtime.CreateWindowlessPage(address, observer);
    const bool done =
        created != nullptr &&
        WaitUntil([&] { return observer.ready || !observer.failed.empty(); }, kTimeoutMs);
    const double seconds = std::chrono::duration<double>(observer.readyAt - start).count();
    if (created) {
      created->Close(true);
      WaitUntil([&] { return observer.closed; }, kTimeoutMs);
    }
    Settle();
    return Check("ours", done, observer.ready, observer.failed, ourServed) ? seconds : -1;
  }

  double Bare() {
    const QUrl address(QStringLiteral("bench-web://localhost/cef_editor.html?c=%1").arg(++page));
    bareHandler.served = 0;
    std::string failed;
    const auto start = Clock::now();
    auto* view = new QWebEngineView();
    auto* bare = new ConsolePage(&bareProfile);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->resize(800, 600);
    view->setPage(bare);
    QObject::connect(bare, &QWebEnginePage::loadFinished, bare, [&](bool ok) {
      if (!ok && failed.empty()) failed = address.toString().toStdString() + ": load failed";
    });
    view->show();
    bare->load(address);
    const bool done = WaitUntil([&] { return bare->ready || !failed.empty(); }, kTimeoutMs);
    const double seconds = std::chrono::duration<double>(bare->readyAt - start).count();
    const std::optional<std::string> ready = bare->ready;
    view->hide();
    view->setPage(nullptr);
    delete view;
    delete bare;
    Settle();
    return Check("bare", done, ready, failed, bareHandler.served) ? seconds : -1;
  }

  [[nodiscard]] bool Check(const char* side, bool done, const std::optional<std::string>& ready,
                           const std::string& failed, int served) const {
    if (!failed.empty()) {
      std::fprintf(stderr, "%s: %s\n", side, failed.c_str());
      return false;
    }
    if (!done || !ready) {
      std::fprintf(stderr, "%s: no ready message within %d ms\n", side, kTimeoutMs);
      return false;
    }
    if (*ready != expected) {
      std::fprintf(stderr, "%s: \"%s\" where \"%s\" was expected\n", side, ready->c_str(),
                   expected.c_str());
      return false;
    }
    if (served != requests) {
      std::fprintf(stderr, "%s: %d requests served where %d were expected\n", side, served,
                   requests);
      return false;
    }
    return true;
  }

  int requests = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int assets = argc > 2 ? std::max(3, std::atoi(argv[2])) : 30;

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Chromium's sandbox refuses to run as root; only this process turns it off.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  if (!BrowserRuntime::PrepareProcess()) {
    std::fprintf(stderr, "the process could not be prepared\n");
    return 1;
  }
  QWebEngineUrlScheme scheme(kBareScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
  fw::ui::Application app(argc, argv, true);

  const fs::path work = fs::temp_directory_path() / ("browser-page-" + std::to_string(getpid()));
  const Bundle bundle = MakeBundle(work / "web", assets);
  const fs::path database = work / "editor_resource.db";
  std::vector<svg::WebResource> resources;
  svg::LocalSchemeServer server;
  try {
    resources = svg::ListWebResources(bundle.folder);
    svg::WriteResourceDatabase(resources, database);
    server.database().open(database.string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the resource database could not be made: %s\n", e.what());
    fs::remove_all(work);
    return 1;
  }

  BrowserRuntime runtime;
  int ourServed = 0;
  BrowserRuntime::Options options;
  options.chromiumFlags = {"--disable-gpu"};
  // As the program's start-up hands the server's answers to the runtime.
  options.resources = [&server, &ourServed](const std::string& url) {
    ++ourServed;
    return server.ServeWebResource(url);
  };
  std::wstring error;
  if (!runtime.Start(std::move(options), &error)) {
    std::fprintf(stderr, "the runtime did not start: %s\n", fw::WideToUtf8(error).c_str());
    fs::remove_all(work);
    return 1;
  }

  // No storage name: off the record, as the runtime's profile.
  auto* bareProfile = new QWebEngineProfile();
  auto* bareHandler = new MapSchemeHandler();
  bareHandler->setParent(bareProfile);
  std::size_t bytes = 0;
  for (const svg::WebResource& resource : resources) {
    std::ifstream in(resource.file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    bytes += content.size();
    bareHandler->files[resource.key] = {QByteArray::fromStdString(resource.mimeType),
                                        QByteArray::fromStdString(content)};
  }
  bareProfile->installUrlSchemeHandler(kBareScheme, bareHandler);

  Sides sides{runtime, ourServed, *bareProfile, *bareHandler, bundle.Expected()};
  sides.requests = static_cast<int>(resources.size());
  std::vector<double> ours, bare;
  int status = 0;
  for (int i = -1; i < repetitions && status == 0; ++i) {
    const bool oursFirst = i % 2 == 0;
    const double first = oursFirst ? sides.Ours() : sides.Bare();
    const double second = first < 0 ? -1 : oursFirst ? sides.Bare() : sides.Ours();
    if (first < 0 || second < 0) {
      status = 1;
      break;
    }
    if (i < 0) continue;  // the warm-up
    ours.push_back(oursFirst ? first : second);
    bare.push_back(oursFirst ? second : first);
  }

  runtime.Shutdown();
  delete bareProfile;
  fs::remove_all(work);
  if (status != 0) return status;
  const double oursMs = Median(ours) * 1000, bareMs = Median(bare) * 1000;
  std::printf(
      "page cef_editor.html with %d assets (%d scripts, %d style sheets, %d images), "
      "%zu requests, %zu bytes, %d repetitions\n",
      assets, bundle.scripts, bundle.styles, bundle.images, resources.size(), bytes, repetitions);
  std::printf("BrowserRuntime windowless page over LocalSchemeServer: %.1f ms (median)\n", oursMs);
  std::printf("bare QWebEnginePage over an in-memory scheme handler: %.1f ms (median)\n", bareMs);
  std::printf("ours / bare: %.2f\n", oursMs / bareMs);
  return 0;
}
