// The installed browser services and the build's developer flag.
#include "app/BrowserServices.h"

namespace app {
namespace {

BrowserServicesFactory& Factory() {
  static BrowserServicesFactory factory;
  return factory;
}

}  // namespace

void SetBrowserServicesFactory(BrowserServicesFactory factory) { Factory() = std::move(factory); }

const BrowserServicesFactory& GetBrowserServicesFactory() { return Factory(); }

bool IsDeveloperBuild() { return PYRELTA_DEVELOPER_BUILD != 0; }

}  // namespace app
