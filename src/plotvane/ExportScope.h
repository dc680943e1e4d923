// The scope every service export but initialisation and finalisation opens first: the
// library's classes are known to the archive readers (registered once), the model reads the
// library's conversion record on this thread, and the library's logger is kept silent, so that
// a call writes no log file and touches nothing of the user's; the thread's kept text
// measurements are forgotten, so a call keeps nothing of the one before. The destructor restores
// the conversion record that was current before, on every way out of the export.
#pragma once

#include "model/ConversionContext.h"

namespace plotvane {

class ExportScope {
 public:
  ExportScope();
  ~ExportScope() = default;
  ExportScope(const ExportScope&) = delete;
  ExportScope& operator=(const ExportScope&) = delete;

 private:
  kConversionContext::Scope conversion_;
};

// The one-time part of the scope: the model's, the form items' and the library's classes, the
// form-item services and the silent logger. Idempotent and safe from any thread.
void PrepareLibraryOnce();

}  // namespace plotvane
