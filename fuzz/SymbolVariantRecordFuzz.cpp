// Fuzz target of the records of the placed symbol's variants (icon, navigator item, link symbol),
// the first input byte choosing the class. What loads must store a record that loads again and
// stores the same; a loaded variant answers its bounds, tooltip and broadcasts and is copied.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ObjectRecord.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/NavItem.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

template <typename T>
void Run(std::span<const std::uint8_t> bytes) {
  T symbol;
  if (!fuzz::LoadRecord(symbol, bytes)) return;
  T again;
  fuzz::StoresBack(symbol, again);
  (void)symbol.Qry_BoundRect();
  (void)symbol.Qry_TooltipText(nullptr, 0);
  symbol.Ntfy_broadcast(L"SCNMCHANGE", L"a=b", nullptr);
  symbol.Ntfy_broadcast(L"NAVWIDTH", L"300", nullptr);
  const std::unique_ptr<kShape> copy = symbol.Clone(nullptr);
  if (!copy) __builtin_trap();
  (void)copy->Qry_BoundRect();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      Run<kIcon>(bytes);
      break;
    case 1:
      Run<kNavItem>(bytes);
      break;
    default:
      Run<kLinkSymb>(bytes);
      break;
  }
  return 0;
}
