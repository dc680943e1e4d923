// Sets the time zone (TZ) for the lifetime of the object and restores the one before; the C
// library's zone state follows both changes.
#pragma once

#include <ctime>

#include "support/EnvVar.h"

namespace test {

class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) : zone_("TZ", zone) { tzset(); }

 private:
  // Destroyed after zone_ has put TZ back.
  struct Retune {
    Retune() = default;
    Retune(const Retune&) = delete;
    Retune& operator=(const Retune&) = delete;
    ~Retune() { tzset(); }
  } retune_;
  EnvVar zone_;
};

}  // namespace test
