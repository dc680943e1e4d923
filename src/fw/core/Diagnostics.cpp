// Sink for the framework's records.
#include "fw/core/Diagnostics.h"

#include "fw/core/Guarded.h"

namespace fw {
namespace {

// Keeps one process-wide sink, built on first use so that code running during static
// initialisation can already reach it; SetSink replaces it and Write hands each record to it.
Guarded<Diagnostics::Sink>& CurrentSink() {
  static Guarded<Diagnostics::Sink> sink;
  return sink;
}

}  // namespace

void Diagnostics::SetSink(Sink sink) { CurrentSink().Set(std::move(sink)); }

void Diagnostics::Write(int severity, std::string_view scope, const char* sourceFile, int line,
                        std::wstring_view text) {
  if (const Sink sink = CurrentSink().Get()) sink(severity, scope, sourceFile, line, text);
}

}  // namespace fw
