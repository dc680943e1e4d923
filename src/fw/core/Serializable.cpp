// The root of the serialisable classes.
#include "fw/core/Serializable.h"

namespace fw {

// Answers kind queries by fetching the object's class record through the virtual GetRuntimeClass
// and testing its ancestry, so IsKindOf works unchanged for derived classes that override that
// method.
const RuntimeClass Serializable::classSerializable{"CObject", RuntimeClass::kNotSerializable,
                                                   nullptr, nullptr};

const RuntimeClass* Serializable::GetRuntimeClass() const { return &classSerializable; }

void Serializable::Serialize(Archive& /*archive*/) {}

bool Serializable::IsKindOf(const RuntimeClass& cls) const {
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

bool Serializable::IsKindOf(std::string_view className) const {
  // The lookup runs on each call, so an answer can change once the class is registered.
  const RuntimeClass* cls = FindRuntimeClass(className);
  return cls != nullptr && IsKindOf(*cls);
}

}  // namespace fw
