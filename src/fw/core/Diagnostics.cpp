// Sink for the framework's records.
#include "fw/core/Diagnostics.h"

#include <mutex>
#include <utility>

namespace fw {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Diagnostics::Sink& CurrentSink() {
  static Diagnostics::Sink sink;
  return sink;
}

}  // namespace

void Diagnostics::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

void Diagnostics::Write(int severity, std::string_view scope, const char* sourceFile, int line,
                        std::wstring_view text) {
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) sink(severity, scope, sourceFile, line, text);
}

}  // namespace fw
