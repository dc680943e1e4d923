// Versionable classes: a class record of any schema up to the class's own loads and the object
// reads which one it was; a newer one is refused, as every schema but its own is for other
// classes; a back-reference to the class keeps its schema; a nested object's schema does not
// leak into its owner's; archives over shared memory answer the class's own schema.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Serializable.h"

namespace fw_core_archive_versionable_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Records the schema its load saw, before and after reading an optional child.
class Versioned : public fw::Serializable {
  FW_DECLARE_SERIAL(Versioned)
 public:
  void Serialize(fw::Archive& ar) override {
    if (ar.IsStoring()) {
      ar.WriteObject(child.get());
      return;
    }
    schemaBefore = ar.ObjectSchema(classVersioned);
    child = ar.ReadObjectAs<Versioned>();
    schemaAfter = ar.ObjectSchema(classVersioned);
  }
  std::unique_ptr<Versioned> child;
  int schemaBefore = -1;
  int schemaAfter = -1;
};
FW_IMPLEMENT_SERIAL_VERSIONABLE(Versioned, fw::Serializable, 3)

class Fixed : public fw::Serializable {
  FW_DECLARE_SERIAL(Fixed)
 public:
  void Serialize(fw::Archive& /*ar*/) override {}
};
FW_IMPLEMENT_SERIAL(Fixed, fw::Serializable, 2)

void Register() {
  fw::RegisterRuntimeClass(Versioned::classVersioned);
  fw::RegisterRuntimeClass(Fixed::classFixed);
}

void NewClass(Bytes& b, std::string_view name, std::uint16_t schema) {
  for (std::uint16_t word :
       {std::uint16_t{0xFFFF}, schema, static_cast<std::uint16_t>(name.size())}) {
    b.push_back(static_cast<std::uint8_t>(word & 0xFF));
    b.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  b.insert(b.end(), name.begin(), name.end());
}
void Word(Bytes& b, std::uint16_t word) {
  b.push_back(static_cast<std::uint8_t>(word & 0xFF));
  b.push_back(static_cast<std::uint8_t>(word >> 8));
}

template <typename T>
std::unique_ptr<T> Read(const Bytes& bytes, bool sharedMemory = false) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetSharedMemory(sharedMemory);
  return archive.ReadObjectAs<T>();
}

TEST(ArchiveVersionable, EverySchemaUpToTheClassesOwnLoadsAndIsAnswered) {
  Register();
  for (std::uint16_t schema : {0, 1, 2, 3}) {
    SCOPED_TRACE(schema);
    Bytes b;
    NewClass(b, "Versioned", schema);
    Word(b, 0);  // no child
    const auto object = Read<Versioned>(b);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->schemaBefore, schema);
    // Over shared memory the class's own schema whatever the record says.
    EXPECT_EQ(Read<Versioned>(b, true)->schemaBefore, 3);
  }
  Bytes newer;
  NewClass(newer, "Versioned", 4);
  Word(newer, 0);
  EXPECT_THROW((void)Read<Versioned>(newer), fw::ArchiveException);
}

TEST(ArchiveVersionable, OtherClassesReadTheirOwnSchemaOnly) {
  Register();
  for (std::uint16_t schema : {1, 3}) {
    Bytes b;
    NewClass(b, "Fixed", schema);
    EXPECT_THROW((void)Read<Fixed>(b), fw::ArchiveException);
  }
  Bytes own;
  NewClass(own, "Fixed", 2);
  EXPECT_NE(Read<Fixed>(own), nullptr);
}

TEST(ArchiveVersionable, ANestedObjectKeepsItsOwnSchemaAndAClassReferenceKeepsIt) {
  Register();
  // An owner of schema 1 holding a child of the same class by class reference (index 1).
  Bytes b;
  NewClass(b, "Versioned", 1);
  Word(b, 0x8001);
  Word(b, 0);
  const auto owner = Read<Versioned>(b);
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(owner->child, nullptr);
  EXPECT_EQ(owner->child->schemaBefore, 1);
  EXPECT_EQ(owner->schemaAfter, 1);

  // A child whose class entry of its own says 2, under an owner of schema 1.
  Bytes mixed;
  NewClass(mixed, "Versioned", 1);
  NewClass(mixed, "Versioned", 2);
  Word(mixed, 0);
  const auto outer = Read<Versioned>(mixed);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(outer->child, nullptr);
  EXPECT_EQ(outer->child->schemaBefore, 2);
  EXPECT_EQ(outer->schemaBefore, 1);
  EXPECT_EQ(outer->schemaAfter, 1);
}

TEST(ArchiveVersionable, StoringWritesTheClassesOwnSchema) {
  Register();
  Versioned object;
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&object);
    archive.Close();
  }
  Bytes want;
  NewClass(want, "Versioned", 3);
  Word(want, 0);
  EXPECT_EQ(stream.Data(), want);
}

}  // namespace
}  // namespace fw_core_archive_versionable_test
