// A loopback test server run as a child process: started with an argument vector, its standard
// input a pipe (so it ends with the test process), the port read from its first output line.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class ServerProcess {
 public:
  // Starts args[0] with the arguments; waits up to 10 s for the port line.
  explicit ServerProcess(const std::vector<std::string>& args);
  // Closes the server's standard input, sends SIGTERM and waits for it.
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The port; 0 when the server did not start (then Error() tells why).
  [[nodiscard]] int Port() const { return port_; }
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  void Stop();

  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
  std::string error_;
};

}  // namespace test
