// Fuzz target of the DXF import: the input as a DXF file for a drawing in metres, with a small
// shape bound so that nested block inserts end with their error rather than filling memory.
// A result is a symbol and an empty error text, no result an error text; the symbol's bounds
// and a copy of it are taken.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/dxf/DxfImporter.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "model/scale/Scale.h"
#include "shapes/symbols/RSymb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::GetLogger().SetSeverityMask(0);  // refusals are expected here; keep the output quiet
  // Error texts by their ids: every failure has one.
  fw::StringTable::SetProvider(
      [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  CDxfImporter::Options options;
  options.maxShapes = 20000;
  options.worldUnits = 2;
  options.importText = 1;
  const kScale scale(kScale::kPaperInch, kScale::kRealMetre, 100.0, 1000);
  CDxfImporter importer(options);
  std::wstring error;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<kRSymb> symbol = importer.ImportBytes(bytes, scale, error);
  if ((symbol != nullptr) != error.empty()) __builtin_trap();
  if (symbol) {
    static_cast<void>(symbol->Qry_BoundRect());
    std::unique_ptr<kShape> copy = symbol->Clone(nullptr);
    if (!copy) __builtin_trap();
  }
  return 0;
}
