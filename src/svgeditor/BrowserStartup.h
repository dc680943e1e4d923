// The embedded browser of the program as the application starts and ends it: the process
// handler's switches, the runtime over Qt WebEngine with the local scheme's server as its only
// source of pages, the browser client handler and the pages' resource database. The program
// installs it (app::SetBrowserServicesFactory) before the application starts.
#pragma once

#include <memory>

#include "app/BrowserServices.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "svgeditor/CefProcessHandler.h"
#include "svgeditor/LocalSchemeServer.h"

namespace svg {

class CCefBrowserHandler;

class BrowserStartup final : public app::BrowserServices {
 public:
  BrowserStartup();
  ~BrowserStartup() override;

  void CreateProcessHandler(const std::wstring& proxyServer) override;
  [[nodiscard]] bool StartRuntime(const app::BrowserSettings& settings) override;
  void CreateBrowserHandler() override;
  void OpenResourceDatabase(const std::filesystem::path& path, bool nonDefault) override;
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
  std::unique_ptr<CCefBrowserHandler> handler_;
};

}  // namespace svg
