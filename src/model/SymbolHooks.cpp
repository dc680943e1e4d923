// The table of what the model asks of the symbol library and the symbol shapes above it.
#include "model/SymbolHooks.h"

#include <atomic>
#include <string_view>

#include "foundation/Log.h"
#include "model/drawing/Drawing.h"
#include "model/shape/Shape.h"

namespace {

// Null hooks: the shape library is not there (a run of the model alone).
std::unique_ptr<kShape> Missing(std::atomic<bool>& logged, std::string_view what) {
  Log::NotAvailableOnce(logged, "SymbolHooks", what);
  return nullptr;
}

}  // namespace

SymbolHooks& SymbolHooks::Get() {
  static SymbolHooks hooks;
  return hooks;
}

std::unique_ptr<kShape> SymbolHooks::NewPlacedSymbol(std::vector<std::unique_ptr<kShape>>& shapes) {
  static std::atomic<bool> logged{false};
  const auto make = Get().placedSymbol;
  return make != nullptr ? make(shapes) : Missing(logged, "placed symbols");
}

std::unique_ptr<kShape> SymbolHooks::NewPlacedSymbol(const kShapeColl& members,
                                                     std::uint8_t textPosition) {
  static std::atomic<bool> logged{false};
  const auto make = Get().placedSymbolOf;
  return make != nullptr ? make(members, textPosition) : Missing(logged, "placed symbols");
}

std::unique_ptr<kShape> SymbolHooks::NewArticulatedSymbol(
    std::vector<std::unique_ptr<kShape>>& shapes) {
  static std::atomic<bool> logged{false};
  const auto make = Get().articulatedSymbol;
  return make != nullptr ? make(shapes) : Missing(logged, "articulated symbols");
}

std::unique_ptr<kShape> SymbolHooks::NewIcon(std::vector<std::unique_ptr<kShape>>& shapes) {
  static std::atomic<bool> logged{false};
  const auto make = Get().icon;
  return make != nullptr ? make(shapes) : Missing(logged, "icons");
}

bool SymbolHooks::SetFillWhite(kShape& shape) {
  const auto whiten = Get().setFillWhite;
  return whiten != nullptr && whiten(shape);
}

bool SymbolHooks::SetUpScale(kShape& shape, const kScale& scale) {
  const auto setUp = Get().setUpScale;
  return setUp != nullptr && setUp(shape, scale);
}

// Form layout tags: the symbol document of a library instance.
std::unique_ptr<kDrawing> SymbolHooks::SymbolDrawing(const std::wstring& symbolPath) {
  // Without the library no path has an instance.
  const auto& read = Get().symbolDrawing;
  return read ? read(symbolPath) : nullptr;
}
