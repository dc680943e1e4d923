// Base of the framework's polymorphic objects.
#pragma once

namespace fw {

class Object {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;
};

}  // namespace fw
