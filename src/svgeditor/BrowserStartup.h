// The embedded browser of the program as the application starts and ends it: the process
// handler's switches, the runtime over Qt WebEngine with the local scheme's server as its only
// source of pages, the browser client handler, the pages' resource database, and the messaging
// context with the rasterizer client and its pool of rasterizer pages. The shut-down closes the
// client's sockets before the context goes, so it never waits on a socket. The program
// installs it (app::SetBrowserServicesFactory) before the application starts.
#pragma once

#include <memory>

#include <zmq.hpp>

#include "app/BrowserServices.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "svgeditor/CefProcessHandler.h"
#include "svgeditor/LocalSchemeServer.h"

namespace svg {

class CCefBrowserHandler;
class CSvgRasterizerProxy;

class BrowserStartup final : public app::BrowserServices {
 public:
  BrowserStartup();
  ~BrowserStartup() override;

  void CreateProcessHandler(const std::wstring& proxyServer) override;
  [[nodiscard]] bool StartRuntime(const app::BrowserSettings& settings) override;
  [[nodiscard]] std::shared_ptr<app::RasterizerClient> CreateRasterizerClient() override;
  void CreateBrowserHandler() override;
  void OpenResourceDatabase(const std::filesystem::path& path, bool nonDefault) override;
  void CreateRasterizer(int browserCount) override;
  void SendDocumentState(bool modified, const std::wstring& title,
                         const std::wstring& prompt) override;
  void Shutdown() override;

  // The Chromium flags of the settings and the process handler's switches.
  [[nodiscard]] std::vector<std::string> ChromiumFlags(const app::BrowserSettings& settings) const;

  // The browser client of the running program; null before the start-up made it and after the
  // shut-down.
  [[nodiscard]] static CCefBrowserHandler* CurrentHandler();

 private:
  CCefProcessHandler processHandler_;
  LocalSchemeServer server_;
  fw::ui::browser::BrowserRuntime runtime_;
  std::unique_ptr<zmq::context_t> context_;
  std::shared_ptr<CSvgRasterizerProxy> rasterizer_;
  std::unique_ptr<CCefBrowserHandler> handler_;
};

}  // namespace svg
