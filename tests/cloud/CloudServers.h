// Loopback servers for the case-server client's tests: the TLS files, the HTTPS case server,
// the FTPS store, and the check for the outside tools they need.
#pragma once

#include <string>

#include "CaseServer.h"
#include "FtpsServer.h"
#include "TlsFiles.h"

namespace test {

// True when openssl, the test Python or its pyftpdlib/pyOpenSSL modules are missing; `why`
// names what. Tests end with PYR_REQUIRE(!CloudToolsMissing(why), why).
[[nodiscard]] bool CloudToolsMissing(std::string& why);

}  // namespace test
