// embrix: the main program. For now it runs the common start-up steps (logging, globals) and
// the exit step that unloads the locale resource library.
#include <cstdio>
#include <cstring>

#include "app/AppCommon.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "embrix - Pyrelta 8.0\n"
          "Starts the program's logging and globals (folders, profile, locale) and exits.\n"
          "Cases, diagrams, forms and the user interface are not available yet.\n");
      return 0;
    }
  }
  CAppCommon app;
  CAppCommon::InitLogging();
  app.InitGlobals();
  const auto& logger = Log::GetLogger();
  if (logger.HasFileSink()) {
    std::printf("Log file: %s\n", fw::ToPosixPath(logger.Folder()).c_str());
  }
  app.ExitInstance();
  return 0;
}
