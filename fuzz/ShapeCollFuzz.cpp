// Fuzz target of the shape collection records: the first byte chooses the compressed collection
// record (even) or the members record (odd) over the rest. A loaded collection is copied and
// deleted while it may still hold its block, inflated, stored and read back; what was stored
// must load again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "ShapeCollRecord.h"
#include "model/coll/ShapeColl.h"

namespace {

bool LoadRecord(kShapeColl& coll, std::span<const std::uint8_t> bytes, bool members) {
  return LoadShapeCollRecord(coll, bytes, members, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool members = (data[0] & 1) != 0;
  kShapeColl coll;
  if (!LoadRecord(coll, std::span(data + 1, size - 1), members)) return 0;
  try {
    kShapeColl copy;
    copy.Assign(coll);
  } catch (const fw::ArchiveException&) {
    // The block's members cannot be read; the source is unchanged.
  }
  kShapeColl dropped;
  if (LoadRecord(dropped, std::span(data + 1, size - 1), members)) dropped.DeleteAll();
  try {
    coll.EnsureInflated();
  } catch (const fw::ArchiveException&) {
    // The block stays held and is stored unchanged.
  }
  const std::vector<std::uint8_t> stored = fuzz::StoreRecord(coll);
  kShapeColl again;
  if (!LoadRecord(again, stored, false)) __builtin_trap();
  return 0;
}
