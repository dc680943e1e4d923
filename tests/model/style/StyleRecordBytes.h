// Hand-written record bytes of style nodes and the archive round trip of one node.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "support/Bytes.h"

namespace styletest {

using test::Bytes;

// Style records on top of the archive's fields.
struct RecordBytes : test::ByteFields<RecordBytes> {
  // A viColor record.
  RecordBytes& Color(std::int32_t color, std::int16_t brightness = 0, std::uint8_t flags = 0) {
    return U8(1).I32(color).I16(brightness).U8(flags);
  }
  // The base record with an empty Profile and no Next.
  RecordBytes& Base(std::uint8_t include, std::uint8_t flags) {
    return U8(2).U8(include).U8(flags).Text16("").NoObject();
  }
};

template <typename T>
Bytes Store(T& node) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  node.Serialize(archive);
  archive.Close();
  return stream.TakeData();
}

template <typename T>
void Load(T& node, const Bytes& bytes) {
  fw::SpanArchiveStream stream(bytes);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  node.Serialize(archive);
}

// Loads the bytes into a new node; the cause of the archive error, kNone when there is none.
template <typename T>
fw::ArchiveException::Cause LoadError(const Bytes& bytes) {
  T node;
  try {
    Load(node, bytes);
  } catch (const fw::ArchiveException& e) {
    return e.GetCause();
  }
  return fw::ArchiveException::kNone;
}

}  // namespace styletest
