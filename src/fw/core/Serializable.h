// Base of the objects that archives write and read as object records.
#pragma once

#include <string_view>

#include "fw/core/Object.h"
#include "fw/core/RuntimeClass.h"

namespace fw {

class Archive;

class Serializable : public Object {
 public:
  // The root of every class chain; named "CObject" as in the stored files' framework.
  static const RuntimeClass classSerializable;
  static constexpr const RuntimeClass& StaticClass() { return classSerializable; }

  virtual const RuntimeClass* GetRuntimeClass() const;
  // Writes or reads the object's own record (the archive tells the direction).
  virtual void Serialize(Archive& archive);

  [[nodiscard]] bool IsKindOf(const RuntimeClass& cls) const;
  // IsKindOf the registered class of that name; false while no library has registered it.
  [[nodiscard]] bool IsKindOf(std::string_view className) const;
};

}  // namespace fw
