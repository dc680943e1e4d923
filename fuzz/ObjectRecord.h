// One object's record (any class with Serialize) read from fuzz bytes and written back to bytes,
// for the targets that check that a record reads back and stores the same. False when the archive
// refuses the bytes. The same for a shape's state snapshot (SerializeState), which the targets
// only read back from bytes they stored themselves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"

namespace fuzz {

template <typename T>
bool LoadRecord(T& object, std::span<const std::uint8_t> bytes) {
  fw::SpanArchiveStream stream{bytes};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    object.Serialize(archive);
  } catch (const fw::ArchiveException&) {
    return false;
  }
  return true;
}

template <typename T>
std::vector<std::uint8_t> StoreRecord(T& object) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  object.Serialize(archive);
  archive.Close();
  return stream.TakeData();
}

template <typename T>
std::vector<std::uint8_t> StoreState(T& object) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  object.SerializeState(archive);
  archive.Close();
  return stream.TakeData();
}

template <typename T>
void LoadState(T& object, std::span<const std::uint8_t> bytes) {
  fw::SpanArchiveStream stream{bytes};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  object.SerializeState(archive);
}

}  // namespace fuzz
