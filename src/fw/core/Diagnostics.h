// The framework's own records reach the program's logger through this sink; the framework
// sits below the logger, so the logger installs itself here when it is created.
#pragma once

#include <functional>
#include <string_view>

namespace fw {

class Diagnostics {
 public:
  // Severities of the framework's records, numbered as the program's logger numbers them.
  enum Severity : int { kMessageBox = 7, kInfo = 10, kWarning = 11, kError = 13 };

  using Sink = std::function<void(int severity, std::string_view scope, const char* sourceFile,
                                  int line, std::wstring_view text)>;

  static void SetSink(Sink sink);
  // Writes through the sink; without one the record is dropped.
  static void Write(int severity, std::string_view scope, const char* sourceFile, int line,
                    std::wstring_view text);
};

}  // namespace fw
