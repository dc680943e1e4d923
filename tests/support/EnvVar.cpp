// Scoped environment variables for tests.
#include "support/EnvVar.h"

#include <cstdlib>

namespace test {

EnvVar::EnvVar(const char* name, const char* value) : name_(name) {
  // The value is copied into old_ before the change below, which may invalidate the pointer from
  // getenv; a variable that was set but empty stays distinct from an unset one.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

EnvVar::~EnvVar() {
  if (old_) {
    ::setenv(name_, old_->c_str(), 1);
  } else {
    ::unsetenv(name_);
  }
}

}  // namespace test
