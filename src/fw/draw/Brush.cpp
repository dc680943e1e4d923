// Brushes: solid, null, hatched and pattern, and the stock brushes.
#include "fw/draw/Brush.h"

#include <utility>

#include "fw/draw/DrawConstants.h"

namespace fw {

// Brushes are built by factories that check the description and answer null for one they cannot
// represent, while this constructor stores what it is given unchecked. They are handed out as
// shared pointers to const, so many users can hold the same one.
Brush::Brush(const LogBrush& description, std::shared_ptr<const ImageBuffer> pattern)
    : description_(description), pattern_(std::move(pattern)) {}

std::shared_ptr<const Brush> Brush::Create(const LogBrush& description) {
  switch (static_cast<int>(description.style)) {
    case kBsSolid:
    case kBsNull:
      return std::make_shared<const Brush>(description, nullptr);
    case kBsHatched:
      // Hatch kinds run from 0 to kHsDiagCross; the value is unsigned, so one upper bound is
      // enough.
      if (description.hatch > static_cast<std::uintptr_t>(kHsDiagCross)) return nullptr;
      return std::make_shared<const Brush>(description, nullptr);
    default:
      return nullptr;
  }
}

std::shared_ptr<const Brush> Brush::CreatePattern(std::shared_ptr<const ImageBuffer> image,
                                                  std::uintptr_t patternId) {
  if (!image || image->IsEmpty()) return nullptr;
  LogBrush description{static_cast<std::uint32_t>(kBsPattern), 0, patternId};
  return std::make_shared<const Brush>(description, std::move(image));
}

// A solid or hatched brush also counts as null when its colour is kNoColor.
bool Brush::IsNull() const {
  const int style = Style();
  if (style == kBsNull) return true;
  if (style == kBsPattern) return !pattern_;
  return description_.color == kNoColor;
}

std::shared_ptr<const Brush> Brush::Solid(ColorRef color) {
  return Create({static_cast<std::uint32_t>(kBsSolid), color, 0});
}

std::shared_ptr<const Brush> Brush::StockNull() {
  // Created on the first call and shared by all later ones.
  static const auto brush = Create({static_cast<std::uint32_t>(kBsNull), 0, 0});
  return brush;
}

std::shared_ptr<const Brush> Brush::StockWhite() {
  static const auto brush = Solid(MakeColor(255, 255, 255));
  return brush;
}

std::shared_ptr<const Brush> Brush::StockBlack() {
  static const auto brush = Solid(MakeColor(0, 0, 0));
  return brush;
}

}  // namespace fw
