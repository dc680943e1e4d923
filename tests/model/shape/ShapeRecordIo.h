// A shape's record written to and read from memory through the archive, for record tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "fw/core/Archive.h"
#include "model/shape/Shape.h"
#include "support/Bytes.h"

namespace test {

inline Bytes StoreRecord(kShape& shape) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    shape.Serialize(archive);
    archive.Close();
  }
  return stream.TakeData();
}

// Reads the record into the shape and expects every byte to be used.
inline void LoadRecord(kShape& shape, const Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  shape.Serialize(archive);
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
}

}  // namespace test
