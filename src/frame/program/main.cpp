// embrix: the main program. Runs the start-up sequence, the event loop while a case frame is
// open, and the exit sequence; the exit code is the command exception code, else 0. It links
// libplotvane.so and hands its entry points to the start-up.
#include "app/CmdExceptionCodes.h"
#include "app/DravelinApp.h"
#include "frame/MainFrames.h"
#include "plotvane/plotvane.h"

int main(int argc, char** argv) {
  // The rendering library, linked at load time.
  CAppCommon::SetPlotvane({&initializePlotvane, &finalizePlotvane, &plotvaneFreeString});
  // Each open case shows in its own main frame.
  MainFrames::Install();
  CDravelinApp app;
  if (app.InitInstance(argc, argv)) (void)app.Run();
  return app::cmdcode::ExitStatus(app.ExitInstance());
}
