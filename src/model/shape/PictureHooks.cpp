#include "model/shape/PictureHooks.h"

PictureHooks& PictureHooks::Get() {
  static PictureHooks hooks;
  return hooks;
}
