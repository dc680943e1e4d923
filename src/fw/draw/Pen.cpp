// Pens: description, dash array, stock pens.
#include "fw/draw/Pen.h"

#include <utility>

#include "fw/draw/DrawConstants.h"

namespace fw {

// Builds immutable pens handed out as shared pointers to const. The factories fill in a LogPen and
// pass it here with a dash array, empty except for dashed pens; this constructor stores both as
// given, so length limits and style bits must be settled before it runs.
Pen::Pen(const LogPen& description, std::vector<double> dashes)
    : description_(description), dashes_(std::move(dashes)) {}

std::shared_ptr<const Pen> Pen::Create(const LogPen& description) {
  return std::make_shared<const Pen>(description, std::vector<double>{});
}

std::shared_ptr<const Pen> Pen::CreateDashed(int style, int width, ColorRef color,
                                             std::vector<double> dashes) {
  if (dashes.size() > kMaxDashes) dashes.resize(kMaxDashes);
  LogPen description;
  // Swaps just the bits under kPsStyleMask for the user style; the caller's remaining bits pass
  // through.
  description.style = static_cast<std::uint32_t>((style & ~kPsStyleMask) | kPsUserStyle);
  description.width = {width, 0};
  description.color = color;
  return std::make_shared<const Pen>(description, std::move(dashes));
}

bool Pen::IsNull() const { return Style() == kPsNull || description_.color == kNoColor; }

std::shared_ptr<const Pen> Pen::StockBlack() {
  // Built on the first call; later calls share this one pen.
  static const auto pen = Create({kPsSolid, {0, 0}, MakeColor(0, 0, 0)});
  return pen;
}

std::shared_ptr<const Pen> Pen::StockWhite() {
  static const auto pen = Create({kPsSolid, {0, 0}, MakeColor(255, 255, 255)});
  return pen;
}

std::shared_ptr<const Pen> Pen::StockNull() {
  static const auto pen = Create({kPsNull, {0, 0}, 0});
  return pen;
}

}  // namespace fw
