// The one set of template catalogue hooks.
#include "document/TemplateCatalogueHooks.h"

TemplateCatalogueHooks& TemplateCatalogueHooks::Get() {
  static TemplateCatalogueHooks hooks;
  return hooks;
}
