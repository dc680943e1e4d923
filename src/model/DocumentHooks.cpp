// The table of what the model asks of the case document above it.
#include "model/DocumentHooks.h"

DocumentHooks& DocumentHooks::Get() {
  static DocumentHooks hooks;
  return hooks;
}
