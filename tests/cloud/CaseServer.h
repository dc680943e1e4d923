// The loopback case server (tests/cloud/servers/case_server.py) for one test: HTTPS (or HTTP)
// on 127.0.0.1 in a temporary folder of its own; replies set per path, requests recorded.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "TlsFiles.h"
#include "support/TempTree.h"

namespace test {

struct CaseServerOptions {
  ServerCert cert = ServerCert::kServer;
  bool plain = false;  // plain HTTP instead of HTTPS
};

class CaseServer {
 public:
  explicit CaseServer(CaseServerOptions options = {});
  ~CaseServer();
  CaseServer(const CaseServer&) = delete;
  CaseServer& operator=(const CaseServer&) = delete;

  // 0 when the server did not start (Error() tells why).
  [[nodiscard]] int Port() const;
  [[nodiscard]] const std::string& Error() const;
  // "127.0.0.1:<port>"
  [[nodiscard]] std::string HostPort() const;
  [[nodiscard]] const std::filesystem::path& Dir() const { return dir_.Root(); }

  // The reply to requests of the path (without query): a JSON object's text, e.g.
  // {"status": 200, "body": "<return/>", "mode": "normal"}. Every reply set so far stays; the
  // reply file is replaced atomically. A text that is not a JSON object fails the test.
  void SetReply(const std::string& path, const std::string& jsonObjectText);

  // The requests so far, one JSON text each (method, path, query, params, headers).
  [[nodiscard]] std::vector<std::string> Requests() const;
  // The decoded query parameters of request `index` (the first value of each name); empty
  // when there is no such request.
  [[nodiscard]] std::map<std::string, std::string> Params(std::size_t index) const;

 private:
  TempTree dir_;
  std::map<std::string, std::string> replies_;
  std::string error_;  // why the server could not be started
  std::unique_ptr<ServerProcess> process_;
};

}  // namespace test
