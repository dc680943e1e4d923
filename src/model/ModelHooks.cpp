// The model's hooks into the libraries below it.
#include "model/ModelHooks.h"

#include "model/ModelClasses.h"
#include "model/cmd/EditorServices.h"
#include "model/shape/BM.h"
#include "settings/Globals.h"

void InstallModelHooks() {
  RegisterModelClasses();
  kGlobals::SetBitmapShapeReader(&kBM::ReadUnselectable);
  // The editor core's services are the headless ones until a window layer installs its own.
  // WAITS(main frame): the frame's services (system clipboard, progress bar, message 1726).
  static_cast<void>(EditorServices::Get());
}
