// The model's hooks into the libraries below it.
#include "model/ModelHooks.h"

#include "model/ModelClasses.h"
#include "model/shape/BM.h"
#include "settings/Globals.h"

void InstallModelHooks() {
  RegisterModelClasses();
  kGlobals::SetBitmapShapeReader(&kBM::ReadUnselectable);
}
