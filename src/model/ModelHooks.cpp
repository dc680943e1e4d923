// The model's hooks into the libraries below it.
#include "model/ModelHooks.h"

#include <memory>

#include "model/ModelClasses.h"
#include "model/shape/CheckBoxBitmaps.h"
#include "settings/Globals.h"

void InstallModelHooks() {
  RegisterModelClasses();
  kGlobals::SetCheckBoxImagesMaker(
      []() -> std::unique_ptr<kCheckBoxImages> { return std::make_unique<kCheckBoxBitmaps>(); });
}
