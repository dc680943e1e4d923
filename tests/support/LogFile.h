// Reading back the lines of this run's log file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// Lines of the logger's current file (empty when the logger has no file).
std::vector<std::string> ReadLogLines();
// Lines that contain the text.
std::vector<std::string> LogLinesContaining(const std::string& text);

// Records written from construction on. The logger is set up once per process, in a temporary
// folder, when it has no file yet.
class LogCapture {
 public:
  LogCapture();
  // Records of the severity and scope whose text holds the given text.
  int Count(int severity, const std::string& scope, const std::string& text) const;
  // Records of the severity, whatever their scope and text.
  int CountSeverity(int severity) const;
  bool Empty() const;

 private:
  std::uintmax_t start_;
};

}  // namespace test
