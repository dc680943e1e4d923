// Fuzz target of the shapes clipboard format: the bytes are a pasted block. What reads is stored
// again in the same form and must read back into as many shapes; then every shape gets the
// paste's new id and its scaling from the block's scale to a fixed one, and answers the bound
// and extent rects the placement unites.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/coll/ShapePaste.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"

namespace {

constexpr std::size_t kScaleRecordSize = 24;

// The block's own scale record, then the shapes as an object array.
GlobalBlock StoreBlock(const GlobalBlock& source,
                       const std::vector<std::unique_ptr<kShape>>& shapes) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.WriteCount(shapes.size());
    for (const auto& shape : shapes) archive.WriteObject(shape.get());
    archive.Close();
  }
  GlobalBlock block(source.begin(), source.begin() + kScaleRecordSize);
  block.insert(block.end(), stream.Data().begin(), stream.Data().end());
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GlobalBlock block(data, data + size);
  kScale scale;
  std::vector<std::unique_ptr<kShape>> shapes;
  try {
    ReadShapesClipboardData(block, scale, shapes);
  } catch (const fw::ArchiveException&) {
    if (!shapes.empty()) __builtin_trap();
    return 0;
  }
  // A block that read holds a whole scale record.
  if (block.size() < kScaleRecordSize) __builtin_trap();

  const GlobalBlock stored = StoreBlock(block, shapes);
  kScale again;
  std::vector<std::unique_ptr<kShape>> reread;
  try {
    ReadShapesClipboardData(stored, again, reread);
  } catch (const fw::ArchiveException&) {
    __builtin_trap();
  }
  if (reread.size() != shapes.size()) __builtin_trap();

  const kScale target{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  const double ratio = scale.RatioTo(target);
  for (const auto& shape : shapes) {
    shape->SetId(0);
    if (ratio != 1.0) shape->Scale(ratio);
    static_cast<void>(shape->Qry_BoundRect());
    static_cast<void>(shape->Qry_ExtentRect(nullptr, 0));
  }
  return 0;
}
