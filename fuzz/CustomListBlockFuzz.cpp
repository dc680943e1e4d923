// Fuzz target of the stored custom list collection block: a block that reads is stored again,
// and what was stored must read back and store to the same bytes. Damaged blocks raise the
// archive's exception and nothing else.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/ModelClasses.h"
#include "model/coll/CustomLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterModelClasses();
    return true;
  }();
  static_cast<void>(registered);
  kCustomListColl coll;
  if (!fuzz::LoadRecord(coll, std::span(data, size))) return 0;
  const std::vector<std::uint8_t> stored = fuzz::StoreRecord(coll);
  kCustomListColl again;
  if (!fuzz::LoadRecord(again, stored)) __builtin_trap();
  if (again.Count() != coll.Count() || fuzz::StoreRecord(again) != stored) __builtin_trap();
  return 0;
}
