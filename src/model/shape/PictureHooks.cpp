// The table of what the model asks of the picture shape above it.
#include "model/shape/PictureHooks.h"

PictureHooks& PictureHooks::Get() {
  static PictureHooks hooks;
  return hooks;
}
