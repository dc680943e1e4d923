// Fuzz target of the stored custom list collection block: a block that reads is stored again,
// and what was stored must read back and store to the same bytes. Damaged blocks raise the
// archive's exception and nothing else.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "model/coll/CustomLists.h"

namespace {

bool Load(kCustomListColl& coll, std::span<const std::uint8_t> bytes) {
  fw::SpanArchiveStream stream{bytes};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  try {
    coll.Serialize(archive);
  } catch (const fw::ArchiveException&) {
    return false;
  }
  return true;
}

std::vector<std::uint8_t> Store(kCustomListColl& coll) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  coll.Serialize(archive);
  archive.Close();
  return stream.TakeData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterModelClasses();
    return true;
  }();
  static_cast<void>(registered);
  kCustomListColl coll;
  if (!Load(coll, std::span(data, size))) return 0;
  const std::vector<std::uint8_t> stored = Store(coll);
  kCustomListColl again;
  if (!Load(again, stored)) __builtin_trap();
  if (again.Count() != coll.Count() || Store(again) != stored) __builtin_trap();
  return 0;
}
