// The loopback FTP store (tests/cloud/servers/ftps_server.py) for one test: explicit TLS
// required on control and data connections (unless plain), one user rooted at Root().
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ServerProcess.h"
#include "TlsFiles.h"
#include "support/TempTree.h"

namespace test {

struct FtpsServerOptions {
  ServerCert cert = ServerCert::kServer;
  bool plain = false;  // no TLS at all
};

class FtpsServer {
 public:
  FtpsServer(std::string user, std::string password, FtpsServerOptions options = {});
  ~FtpsServer();
  FtpsServer(const FtpsServer&) = delete;
  FtpsServer& operator=(const FtpsServer&) = delete;

  // 0 when the server did not start (Error() tells why).
  [[nodiscard]] int Port() const;
  [[nodiscard]] const std::string& Error() const;
  // "127.0.0.1:<port>"
  [[nodiscard]] std::string HostPort() const;
  // The user's root folder: uploads land here.
  [[nodiscard]] std::filesystem::path Root() const;
  [[nodiscard]] const std::string& User() const { return user_; }
  [[nodiscard]] const std::string& Password() const { return password_; }

 private:
  TempTree dir_;
  std::string user_;
  std::string password_;
  std::string error_;  // why the server could not be started
  std::unique_ptr<ServerProcess> process_;
};

}  // namespace test
