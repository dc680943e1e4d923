// One object's record (any class with Serialize) read from fuzz bytes and written back to bytes,
// for the targets that check that a record reads back and stores the same. False when the archive
// refuses the bytes. The same for a shape's state snapshot (SerializeState), which the targets
// only read back from bytes they stored themselves. StoresBack and StateStoresBack stop the run
// (a trap) when what the object stores does not load into `again` and store the same.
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

// The object's record, loaded into `again`, which stores the same bytes; answers the bytes.
template <typename T>
std::vector<std::uint8_t> StoresBack(T& object, T& again) {
  std::vector<std::uint8_t> stored = StoreRecord(object);
  if (!LoadRecord(again, stored)) __builtin_trap();
  if (StoreRecord(again) != stored) __builtin_trap();
  return stored;
}

// The object's state snapshot, loaded into `again`, which stores the same snapshot; answers it.
template <typename T>
std::vector<std::uint8_t> StateStoresBack(T& object, T& again) {
  std::vector<std::uint8_t> state = StoreState(object);
  LoadState(again, state);
  if (StoreState(again) != state) __builtin_trap();
  return state;
}

}  // namespace fuzz
