// What the application needs of the embedded browser: the runtime's start with its settings, the
// process and browser handlers, the pages' resource database, the document state the pages ask
// before they close, and the shut-down. The library that holds the browser supplies them
// (SetBrowserServicesFactory); a program without them runs without a browser.
//
// Contract:
//  - The start-up calls, in this order and each at most once: CreateProcessHandler,
//    StartRuntime, CreateRasterizerClient, CreateBrowserHandler, OpenResourceDatabase,
//    CreateRasterizer; it stops after any step that fails. Shutdown comes last, after every window
//    is gone (in the exit sequence, or when the application object goes without one), whatever the
//    start-up reached (also when it stopped before StartRuntime); nothing is called after it.
//  - SendDocumentState may come at any time after CreateProcessHandler and before Shutdown;
//    before a browser handler exists it does nothing.
//  - Every call runs on the user-interface thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/RasterizerClient.h"

namespace app {

// The settings the runtime starts with.
struct BrowserSettings {
  // The only address the remote debugging port is served on.
  static constexpr std::string_view kDebugHost = "127.0.0.1";

  // The runtime's cache: the user data folder.
  std::filesystem::path cachePath;
  // The user-interface locale name ("en-US").
  std::wstring locale;
  // The runtime's log: beside the program's log file, "<its name>_cef.log"; empty when the
  // program logs to no file.
  std::filesystem::path logFile;
  // The runtime's log level: 1 verbose, 2 information, 3 warning, 4 error, 5 fatal, 99 none.
  int logSeverity = 2;
  // Remote debugging on kDebugHost at this port; 0 off. Never set outside a developer build.
  int debugPort = 0;

  bool operator==(const BrowserSettings&) const = default;
};

class BrowserServices {
 public:
  virtual ~BrowserServices() = default;

  // The process handler, with the proxy setting its processes' switches follow.
  virtual void CreateProcessHandler(const std::wstring& proxyServer) = 0;
  // Starts the runtime with the settings and the process handler's switches; false when it did
  // not start (the implementation logged why).
  [[nodiscard]] virtual bool StartRuntime(const BrowserSettings& settings) = 0;
  // The messaging context and the rasterizer client on it; null when there is none. The
  // client stays usable (its calls fail) when the pool never starts.
  [[nodiscard]] virtual std::shared_ptr<RasterizerClient> CreateRasterizerClient() {
    return nullptr;
  }
  // The handler of the program's browsers.
  virtual void CreateBrowserHandler() = 0;
  // Opens the pages' resource database read-only; nonDefault: the file is not the shipped
  // one's name. Throws a std::exception whose what() says why when it does not open.
  virtual void OpenResourceDatabase(const std::filesystem::path& path, bool nonDefault) = 0;
  // Starts the rasterizer pool with that many pages and connects the client to it; failures
  // are logged (the client's requests then fail). Nothing without a client.
  virtual void CreateRasterizer(int browserCount) { (void)browserCount; }
  // Hands every page the unsaved state of the program's documents, the program's title and the
  // prompt shown when a page's window is to close while something is unsaved.
  virtual void SendDocumentState(bool modified, const std::wstring& title,
                                 const std::wstring& prompt) = 0;
  // Releases the handlers, then shuts the runtime down when it was started.
  virtual void Shutdown() = 0;
};

using BrowserServicesFactory = std::function<std::unique_ptr<BrowserServices>()>;

// Installed by the program before the application starts; empty for none.
void SetBrowserServicesFactory(BrowserServicesFactory factory);
[[nodiscard]] const BrowserServicesFactory& GetBrowserServicesFactory();

// A build for the program's developers (the PYRELTA_DEVELOPER_BUILD option): remote debugging
// of the pages is allowed.
[[nodiscard]] bool IsDeveloperBuild();

}  // namespace app
