#include "model/DocumentHooks.h"

DocumentHooks& DocumentHooks::Get() {
  static DocumentHooks hooks;
  return hooks;
}
