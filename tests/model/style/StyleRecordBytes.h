// Hand-written record bytes of style nodes and the archive round trip of one node.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"

namespace styletest {

using Bytes = std::vector<std::uint8_t>;

// Little-endian fields appended in order.
struct RecordBytes {
  Bytes bytes;

  RecordBytes& U8(std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  RecordBytes& U16(std::uint32_t value) { return U8(value & 0xFF).U8((value >> 8) & 0xFF); }
  RecordBytes& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
  RecordBytes& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
  RecordBytes& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
  // The UTF-16 string form of an ASCII text shorter than 255 characters.
  RecordBytes& Str(std::string_view text) {
    U8(0xFF).U16(0xFFFE).U8(static_cast<std::uint32_t>(text.size()));
    for (const char c : text) U16(static_cast<std::uint8_t>(c));
    return *this;
  }
  // A viColor record.
  RecordBytes& Color(std::int32_t color, std::int16_t brightness = 0, std::uint8_t flags = 0) {
    return U8(1).I32(color).I16(brightness).U8(flags);
  }
  // The base record with an empty Profile and no Next.
  RecordBytes& Base(std::uint8_t include, std::uint8_t flags) {
    return U8(2).U8(include).U8(flags).Str("").U16(0);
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
