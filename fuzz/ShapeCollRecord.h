// Reads fuzz bytes into a shape collection: a members record (the memory form) or a whole
// collection record, inflated at once when asked. False when the archive refuses the bytes.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/GlobalBlock.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/coll/ShapeColl.h"

inline bool LoadShapeCollRecord(kShapeColl& coll, std::span<const std::uint8_t> bytes, bool members,
                                bool inflate) {
  try {
    if (members) {
      const GlobalBlock block(bytes.begin(), bytes.end());
      coll.LoadFromMemory(&block);
    } else {
      fw::SpanArchiveStream stream(bytes);
      fw::Archive archive(stream, fw::Archive::Mode::kLoad);
      coll.Serialize(archive);
      if (inflate) coll.EnsureInflated();
    }
    return true;
  } catch (const fw::ArchiveException&) {
    return false;
  }
}
