// Fuzz target of the icon layers' records: the first byte chooses the class read (even
// kIconLayer, odd kIconLayerEx), the rest is an object record with its class tag. A record of
// another class is an archive error. What loads must store a record that loads again and stores
// the same; a loaded layer is cloned, and its icons answer their drag and double-click texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/IconLayer.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterModelClasses();
  return 0;
}

namespace {

template <typename T>
std::unique_ptr<T> Read(std::span<const std::uint8_t> bytes) {
  fw::SpanArchiveStream stream{bytes};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    return archive.ReadObjectAs<T>();
  } catch (const fw::ArchiveException&) {
    return nullptr;
  }
}

std::vector<std::uint8_t> Write(const kIconLayer& layer) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  archive.WriteObject(&layer);
  archive.Close();
  return stream.TakeData();
}

template <typename T>
void Check(std::span<const std::uint8_t> bytes) {
  std::unique_ptr<T> layer = Read<T>(bytes);
  if (!layer) return;
  const std::vector<std::uint8_t> stored = Write(*layer);
  std::unique_ptr<T> again = Read<T>(stored);
  if (!again || Write(*again) != stored) __builtin_trap();
  if (!layer->Clone(nullptr)) __builtin_trap();
  kEventContext context;
  for (const auto& member : layer->Manager().Members()) {
    (void)kIconLayer::PatternCommand(*member);
    (void)kIconLayerEx::PaintCommand(*member);
    // File icons are not read: a fuzzed path names no file of the run's choosing.
    if (member->Qry_Property(kIconLayer::kPropFile).empty()) layer->BeginIconDrag(context, *member);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  if ((data[0] & 1) == 0) {
    Check<kIconLayer>(record);
  } else {
    Check<kIconLayerEx>(record);
  }
  return 0;
}
