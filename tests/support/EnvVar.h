// Sets or unsets an environment variable for the lifetime of the object.
#pragma once

#include <optional>
#include <string>

namespace test {

class EnvVar {
 public:
  // A null value unsets the variable.
  EnvVar(const char* name, const char* value);
  EnvVar(const char* name, const std::string& value) : EnvVar(name, value.c_str()) {}
  ~EnvVar();
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace test
