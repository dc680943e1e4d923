// Start-up problems, logged and written on standard error.
#include "settings/StartupProblem.h"

#include <cstdio>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"

namespace StartupProblem {

void Report(int severity, const char* scope, const std::string& text) {
  KLOG(severity, scope, text);
  Say(text);
}

std::string Shown(const std::wstring& path) { return fw::ToPosixPath(path).string(); }

void Say(const std::string& text) {
  std::fprintf(stderr, "Pyrelta: %s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace StartupProblem
