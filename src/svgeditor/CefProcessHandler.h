// The browser process handler: the Chromium switches every process of the embedded browser
// runtime starts with, from the proxy setting.
//
// Contract:
//  - The flags are "--name" or "--name=value" texts. Every command line gets, after what it
//    held, "--enable-print-preview", "--disable-gpu", "--disable-gpu-shader-disk-cache", then
//    the proxy switch and "--touch-events=enabled". Proxy setting empty or "Disabled" (any case):
//    "--no-proxy-server"; "System" (any case): none (the system's proxy settings apply); any
//    other text: "--proxy-server=" followed by exactly that text.
//  - "--disable-web-security" and the switches that turn Chromium's sandbox off are never
//    passed: the handler drops them from the command line it is given (one warning each) and
//    adds none of its own.
//  - The command line is logged before and after ("Initial Command Line: ", "Modified Command
//    Line: "), with the user information of every proxy address masked: "user:pass@host"
//    shows as "***@host". The flags handed back keep it.
//  - The runtime's own helper process renders the pages; this process never serves as one, so
//    there is no sub-process step and no render-process notification reaches this handler.
//  - Not thread-safe; the start-up uses it on the user-interface thread before the runtime runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace svg {

class CCefProcessHandler {
 public:
  CCefProcessHandler() = default;

  // The setting of "MapSettings"/"ProxyServer"; empty until set.
  void SetProxyServer(std::wstring proxy) { proxy_ = std::move(proxy); }
  [[nodiscard]] const std::wstring& ProxyServer() const { return proxy_; }

  // The command line (program first, then flags) as the runtime starts a process with it.
  void OnBeforeCommandLineProcessing(std::vector<std::string>& commandLine) const;

  // The command line as logged: blank-separated, proxy credentials masked.
  [[nodiscard]] static std::string LoggedCommandLine(const std::vector<std::string>& commandLine);
  // One flag as logged: "--proxy-server=" values lose their user information.
  [[nodiscard]] static std::string MaskedFlag(std::string_view flag);

 private:
  std::wstring proxy_;
};

}  // namespace svg
