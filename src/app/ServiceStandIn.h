// Stand-ins for services whose subsystems are not built yet: each call answers "not available"
// and writes one warning record naming the service; the caller goes on.
#pragma once

#include <string_view>

namespace app {

// Writes "<service>: not available" at severity 11 under the caller's scope.
void ServiceNotAvailable(std::string_view scope, std::string_view service);

}  // namespace app
