#include "svgeditor/BrowserStartup.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <string_view>

#include "app/AppCommon.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameEditorServices.h"
#include "frame/RibbonBar.h"
#include "fw/ui/AcceleratorTable.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/SvgRasterizerProxy.h"

namespace svg {
namespace {

constexpr const char* kScope = "BrowserStartup";
CCefBrowserHandler* gCurrent = nullptr;

// Chromium's log level of the runtime's severity (1 verbose, 2 information, 3 warning, 4 error,
// 5 fatal, 99 none).
std::vector<std::string> LogFlags(const app::BrowserSettings& settings) {
  if (settings.logFile.empty() || settings.logSeverity == 99) return {};
  // The flags reach Chromium as one text split at blanks: a path with a blank cannot pass.
  const std::string path = settings.logFile.string();
  if (path.find_first_of(" \t\n") != std::string::npos) {
    KLOG(Log::kInf, kScope, "The browser runtime keeps no log of its own: its path holds a blank");
    return {};
  }
  std::vector<std::string> flags = {"--enable-logging", "--log-file=" + path};
  switch (settings.logSeverity) {
    case 1:
      flags.push_back("--log-level=0");
      flags.push_back("--v=1");
      break;
    case 2:
      flags.push_back("--log-level=0");
      break;
    case 3:
      flags.push_back("--log-level=1");
      break;
    case 4:
      flags.push_back("--log-level=2");
      break;
    default:
      flags.push_back("--log-level=3");
      break;
  }
  return flags;
}

}  // namespace

BrowserStartup::BrowserStartup() = default;

BrowserStartup::~BrowserStartup() { Shutdown(); }

void BrowserStartup::CreateProcessHandler(const std::wstring& proxyServer) {
  processHandler_.SetProxyServer(proxyServer);
}

std::vector<std::string> BrowserStartup::ChromiumFlags(const app::BrowserSettings& settings) const {
  std::vector<std::string> commandLine = {"embrix"};
  processHandler_.OnBeforeCommandLineProcessing(commandLine);
  std::vector<std::string> flags(commandLine.begin() + 1, commandLine.end());
  if (!settings.locale.empty()) flags.push_back("--lang=" + fw::WideToUtf8(settings.locale));
  for (std::string& flag : LogFlags(settings)) flags.push_back(std::move(flag));
  return flags;
}

bool BrowserStartup::StartRuntime(const app::BrowserSettings& settings) {
  if (settings.debugPort > 0) {
    // Qt WebEngine's own switch; the start-up allows a port only in a developer build.
    const std::string address =
        std::string(app::BrowserSettings::kDebugHost) + ":" + std::to_string(settings.debugPort);
    setenv("QTWEBENGINE_REMOTE_DEBUGGING", address.c_str(), 1);
  }
  fw::ui::browser::BrowserRuntime::Options options;
  options.chromiumFlags = ChromiumFlags(settings);
  options.resources = [this](const std::string& url) { return server_.ServeWebResource(url); };
  // Requests are served on the thread that makes the handler and lets it go.
  server_.setTemplateRoute([this](const std::string& remainder, const std::string& query) {
    return handler_ ? handler_->getTemplateResourceHandler(remainder, query) : LocalResponse{};
  });
  // A refusal is logged by the runtime with its reason.
  return runtime_.Start(std::move(options));
}

std::shared_ptr<app::RasterizerClient> BrowserStartup::CreateRasterizerClient() {
  context_ = std::make_unique<zmq::context_t>();
  rasterizer_ = std::make_shared<CSvgRasterizerProxy>(0);
  rasterizer_->setErrorHandler([](const std::wstring& text) { app::OnRasterizerException(text); });
  rasterizer_->setStatusHandler([](const std::wstring& text) { app::OnRasterizerStatus(text); });
  // Printed and exported forms draw their diagrams through it.
  kDiagramRasterizer::Install(rasterizer_.get());
  return rasterizer_;
}

void BrowserStartup::CreateRasterizer(int browserCount) {
  if (!handler_ || !context_ || !rasterizer_) return;
  std::wstring options = makeRasterizerCreateOptions();
  // The create options with the visual user settings; the options as built when they do not
  // parse.
  rapidjson::Document document;
  const std::string utf8 = fw::WideToUtf8(options);
  document.Parse(utf8.c_str(), utf8.size());
  if (!document.HasParseError() && document.IsObject()) {
    if (CKVSettings* settings = CKVSettings::Instance()) settings->AddVisualUserSettings(document);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    options = fw::Utf8ToWide(std::string_view(buffer.GetString(), buffer.GetSize()));
  }
  handler_->createRasterizer(*context_, *rasterizer_, options, browserCount,
                             [](unsigned message, int wParam) {
                               if (CFrameCommon* frame = FrameEditorServices::MainFrame())
                                 frame->PostMessage(message, static_cast<std::uintptr_t>(wParam));
                             });
}

void BrowserStartup::CreateBrowserHandler() {
  handler_ = std::make_unique<CCefBrowserHandler>(runtime_);
  // A click into a page closes the ribbon's popups: the page takes the mouse from the ribbon.
  handler_->setPagePressHandler([] {
    CFrameCommon* frame = FrameEditorServices::MainFrame();
    kRibbonBar* bar = frame != nullptr ? frame->RibbonBar() : nullptr;
    if (bar != nullptr && (bar->IsMinimized() || bar->HasOpenPopup()))
      bar->PostMessage(kRibbonBar::kMsgClosePopups);
  });
  // The keys the main frame must see first are its accelerators.
  handler_->setAcceleratorSource([]() -> std::shared_ptr<const fw::ui::AcceleratorTable> {
    CFrameCommon* frame = FrameEditorServices::MainFrame();
    return frame != nullptr ? frame->Accelerators() : nullptr;
  });
  // The template routes answer from the running application's template catalogue.
  handler_->setTemplateManagerSource([]() -> std::shared_ptr<CTemplateDatabaseManager> {
    const CAppCommon* app = CAppCommon::Current();
    return app != nullptr ? app->TemplateDbMgr() : nullptr;
  });
  gCurrent = handler_.get();
}

void BrowserStartup::OpenResourceDatabase(const std::filesystem::path& path, bool nonDefault) {
  if (nonDefault) KLOG(Log::kWrn, kScope, "Using a non-default resource database");
  server_.database().open(path.string());
}

void BrowserStartup::SendDocumentState(bool modified, const std::wstring& title,
                                       const std::wstring& prompt) {
  if (handler_) handler_->broadcastDocumentState(modified, title, prompt);
}

void BrowserStartup::Shutdown() {
  if (gCurrent == handler_.get()) gCurrent = nullptr;
  // The pages close first: the handler hears of each.
  if (runtime_.IsStarted()) {
    runtime_.Shutdown();
    KLOG(Log::kInf, kScope, "Browser runtime shut down");
  }
  handler_.reset();
  // The program may still hold the client: its sockets close before their context.
  if (rasterizer_ && kDiagramRasterizer::Get() == rasterizer_.get())
    kDiagramRasterizer::Install(nullptr);
  if (rasterizer_) rasterizer_->close(0);
  rasterizer_.reset();
  context_.reset();
}

CCefBrowserHandler* BrowserStartup::CurrentHandler() { return gCurrent; }

}  // namespace svg
