// The registry of run-time classes, keyed by the stored class name.
#include "fw/core/RuntimeClass.h"

#include <map>
#include <mutex>
#include <string>

namespace fw {
namespace {

// Maps class names to the addresses of their records under one mutex; registering fills the map,
// lookup reads it, and the ancestry test needs neither.
struct Registry {
  std::mutex mutex;
  std::map<std::string, const RuntimeClass*, std::less<>> byName;
};

Registry& TheRegistry() {
  // Built on first use, so registration during static initialisation finds it ready.
  static Registry registry;
  return registry;
}

}  // namespace

bool RuntimeClass::IsDerivedFrom(const RuntimeClass& other) const {
  for (const RuntimeClass* cls = this; cls != nullptr; cls = cls->base) {
    if (cls == &other) return true;
  }
  return false;
}

void RegisterRuntimeClass(const RuntimeClass& cls) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  // A name already present keeps its first record; only the address is stored.
  registry.byName.emplace(cls.name, &cls);
}

const RuntimeClass* FindRuntimeClass(std::string_view name) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  const auto it = registry.byName.find(name);
  return it == registry.byName.end() ? nullptr : it->second;
}

}  // namespace fw
