// embrix: the main program. Runs the start-up sequence, the event loop while the main window is
// open, and the exit sequence; the exit code is the command exception code, else 0.
#include "app/DravelinApp.h"

int main(int argc, char** argv) {
  CDravelinApp app;
  if (app.InitInstance(argc, argv)) (void)app.Run();
  const int code = app.ExitInstance();
  // The process status keeps 8 bits (1701 arrives as 165); a code that would read 0 becomes 1.
  return code != 0 && (code & 0xFF) == 0 ? 1 : code;
}
