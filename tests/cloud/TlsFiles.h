// The test TLS files of the loopback servers (tests/cloud/servers/make_tls.sh), made once per
// process in a temporary folder: the test CA and the server certificates.
#pragma once

#include <filesystem>
#include <string>

namespace test {

// Which certificate a server presents.
enum class ServerCert {
  kServer,     // signed by the test CA, for 127.0.0.1 and localhost
  kWrongHost,  // signed by the test CA, for wrong.example only
  kUntrusted,  // for 127.0.0.1, signed by a CA that is not in ca.pem
};

class TlsFiles {
 public:
  // The process's files, made on the first call.
  [[nodiscard]] static const TlsFiles& Get();
  ~TlsFiles();
  TlsFiles(const TlsFiles&) = delete;
  TlsFiles& operator=(const TlsFiles&) = delete;

  // False when make_tls.sh failed (Error() tells why).
  [[nodiscard]] bool Ok() const { return error_.empty(); }
  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] const std::filesystem::path& Dir() const { return dir_; }
  [[nodiscard]] std::filesystem::path Ca() const { return dir_ / "ca.pem"; }
  [[nodiscard]] std::filesystem::path Cert(ServerCert which) const;
  [[nodiscard]] std::filesystem::path Key(ServerCert which) const;

 private:
  TlsFiles();

  std::filesystem::path dir_;
  std::string error_;
};

}  // namespace test
