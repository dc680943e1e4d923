// The memory forms of a shape: undo snapshots of its state, its record, and whole objects with
// their class reference, each in a block the caller owns.
#include <span>

#include "fw/core/Archive.h"
#include "model/ModelClasses.h"
#include "model/shape/Shape.h"

namespace {

// Each pair of methods runs one serialization through a memory archive, WriteToBlock storing into
// a new block and ReadFromBlock loading from one. The callback decides what is written, so a block
// must be read by the counterpart of the method that made it.
template <typename Writer>
std::unique_ptr<GlobalBlock> WriteToBlock(Writer write) {
  fw::MemoryArchiveStream stream;
  {
    // The inner scope closes and destroys the archive before TakeData, so the bytes are taken only
    // once writing is finished.
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    // ReadFromBlock sets the same flag; keep the two in step.
    archive.SetSharedMemory(true);
    write(archive);
    archive.Close();
  }
  return std::make_unique<GlobalBlock>(stream.TakeData());
}

template <typename Reader>
auto ReadFromBlock(std::span<const std::uint8_t> block, Reader read) {
  // The stream reads through a span, so the block must stay alive during the call.
  fw::SpanArchiveStream stream{block};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetSharedMemory(true);
  return read(archive);
}

}  // namespace

std::unique_ptr<GlobalBlock> kShape::CaptureState(kShape& shape) {
  return WriteToBlock([&shape](fw::Archive& archive) { shape.SerializeState(archive); });
}

void kShape::RestoreState(const GlobalBlock* block) {
  if (block == nullptr) return;
  // SerializeState serves both directions, the archive's mode choosing between storing and
  // loading.
  ReadFromBlock(*block, [this](fw::Archive& archive) { SerializeState(archive); });
}

std::unique_ptr<GlobalBlock> kShape::SerializeToMemory(kShape& shape) {
  return WriteToBlock([&shape](fw::Archive& archive) { shape.Serialize(archive); });
}

void kShape::SerializeFromMemory(const GlobalBlock* block) {
  if (block == nullptr) return;
  ReadFromBlock(*block, [this](fw::Archive& archive) { Serialize(archive); });
}

std::unique_ptr<GlobalBlock> kShape::ObjectToMemory(const kShape& shape) {
  return WriteToBlock([&shape](fw::Archive& archive) { archive.WriteObject(&shape); });
}

std::unique_ptr<kShape> kShape::ObjectFromMemory(const GlobalBlock* block) {
  if (block == nullptr) return nullptr;
  return ObjectFromMemory(std::span<const std::uint8_t>(*block));
}

std::unique_ptr<kShape> kShape::ObjectFromMemory(std::span<const std::uint8_t> bytes) {
  // Registration comes first because ReadObjectAs has to turn the stored class reference into a
  // concrete shape class.
  RegisterModelClasses();
  return ReadFromBlock(bytes, [](fw::Archive& archive) { return archive.ReadObjectAs<kShape>(); });
}
