// An object written as a whole archive record and read back through the class registry, or
// its own record written and read in place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/Serializable.h"

namespace test {

// The object of a record, which must use up every byte (a test failure otherwise).
template <typename T>
std::unique_ptr<T> ReadObjectRecord(const std::vector<std::uint8_t>& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  auto object = archive.ReadObjectAs<T>();
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  return object;
}

// The object as a record.
inline std::vector<std::uint8_t> WriteObjectRecord(const fw::Serializable& object) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteObject(&object);
    archive.Close();
  }
  return stream.TakeData();
}

// The object's own record (no class tag).
inline std::vector<std::uint8_t> StoreRecord(fw::Serializable& object) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    object.Serialize(archive);
    archive.Close();
  }
  return stream.TakeData();
}

// Reads the record into the object and expects every byte to be used.
inline void LoadRecord(fw::Serializable& object, const std::vector<std::uint8_t>& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  object.Serialize(archive);
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
}

}  // namespace test
