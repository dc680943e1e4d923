// Run-time class information of the framework's serialisable objects: the class name written into
// archives, the class schema, the base class and a factory, and the registry that finds a class by
// the name read from a file.
#pragma once

#include <cstdint>
#include <string_view>

namespace fw {

class Serializable;

struct RuntimeClass {
  // The schema of classes that never appear in an archive.
  static constexpr std::uint16_t kNotSerializable = 0xFFFF;

  const char* name;
  std::uint16_t schema;
  const RuntimeClass* base;
  // Makes a new object of the class; null for classes that cannot be created by name.
  Serializable* (*create)();
  // A versionable class reads class records of every schema up to its own and answers the one
  // read through Archive::ObjectSchema; any other class reads its own schema only.
  bool versionable = false;

  // True for the class itself and for every class derived from other.
  [[nodiscard]] bool IsDerivedFrom(const RuntimeClass& other) const;
};

// Makes the class known to archive readers; registering a class twice is harmless.
void RegisterRuntimeClass(const RuntimeClass& cls);
// The registered class of that name (exact spelling), or null.
[[nodiscard]] const RuntimeClass* FindRuntimeClass(std::string_view name);

}  // namespace fw

// Inside a class body: the class's run-time information, without dynamic creation.
#define FW_DECLARE_DYNAMIC(cls)                                                   \
 public:                                                                          \
  static const ::fw::RuntimeClass class##cls;                                     \
  static constexpr const ::fw::RuntimeClass& StaticClass() { return class##cls; } \
  const ::fw::RuntimeClass* GetRuntimeClass() const override;

// Inside a class body: run-time information and creation by the name read from an archive.
#define FW_DECLARE_SERIAL(cls) \
  FW_DECLARE_DYNAMIC(cls)      \
  static ::fw::Serializable* CreateObject();

#define FW_RUNTIME_CLASS(cls) (&cls::class##cls)

// In the class's source file.
#define FW_IMPLEMENT_DYNAMIC(cls, baseCls)                                              \
  const ::fw::RuntimeClass cls::class##cls {                                            \
#cls, ::fw::RuntimeClass::kNotSerializable, &baseCls::StaticClass(), nullptr, false \
  };                                                                                    \
  const ::fw::RuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }

#define FW_IMPLEMENT_SERIAL_AS(cls, baseCls, schemaNumber, isVersionable)          \
  ::fw::Serializable* cls::CreateObject() { return new cls; }                      \
  const ::fw::RuntimeClass cls::class##cls {                                       \
#cls, schemaNumber, &baseCls::StaticClass(), &cls::CreateObject, isVersionable \
  };                                                                               \
  const ::fw::RuntimeClass* cls::GetRuntimeClass() const { return &cls::class##cls; }

#define FW_IMPLEMENT_SERIAL(cls, baseCls, schemaNumber) \
  FW_IMPLEMENT_SERIAL_AS(cls, baseCls, schemaNumber, false)

// A class whose records of older schemas load too (the object's Serialize reads which one).
#define FW_IMPLEMENT_SERIAL_VERSIONABLE(cls, baseCls, schemaNumber) \
  FW_IMPLEMENT_SERIAL_AS(cls, baseCls, schemaNumber, true)
