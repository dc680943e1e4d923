// Stand-ins for services of subsystems that are not built yet.
#include "app/ServiceStandIn.h"

#include "foundation/Log.h"

namespace app {

void ServiceNotAvailable(std::string_view scope, std::string_view service) {
  KLOG(Log::kWrn, scope, service << ": not available");
}

}  // namespace app
