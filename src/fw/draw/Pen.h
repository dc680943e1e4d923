// An immutable pen: colour, width in logical units (0 draws one device pixel), style,
// end cap and join of wide pens, and an optional dash array in logical units.
#pragma once

#include <memory>
#include <vector>

#include "fw/draw/LogPen.h"

namespace fw {

class Pen {
 public:
  // Most entries a dash array keeps; longer arrays are cut to this length.
  static constexpr std::size_t kMaxDashes = 16;

  // A pen from its description; the style's low bits pick solid, dashed, dotted, null or
  // inside-frame, the higher bits the end cap and join.
  [[nodiscard]] static std::shared_ptr<const Pen> Create(const LogPen& description);
  // A pen with its own dash array (dash, gap, dash, ... in logical units, repeated; an odd
  // count alternates on the repeat); the style gets the user-style kind. Lengths that are
  // all zero, or add up to less than a device pixel, draw solid.
  [[nodiscard]] static std::shared_ptr<const Pen> CreateDashed(int style, int width, ColorRef color,
                                                               std::vector<double> dashes);
  // Shared stock pens.
  [[nodiscard]] static std::shared_ptr<const Pen> StockBlack();
  [[nodiscard]] static std::shared_ptr<const Pen> StockWhite();
  [[nodiscard]] static std::shared_ptr<const Pen> StockNull();

  [[nodiscard]] const LogPen& Description() const { return description_; }
  [[nodiscard]] int Style() const { return static_cast<int>(description_.style) & 0x0F; }
  [[nodiscard]] int EndCap() const { return static_cast<int>(description_.style) & 0xF00; }
  [[nodiscard]] int Join() const { return static_cast<int>(description_.style) & 0xF000; }
  [[nodiscard]] int Width() const { return description_.width.x; }
  [[nodiscard]] ColorRef Color() const { return description_.color; }
  [[nodiscard]] bool IsNull() const;
  [[nodiscard]] const std::vector<double>& Dashes() const { return dashes_; }

  Pen(const LogPen& description, std::vector<double> dashes);

 private:
  LogPen description_;
  std::vector<double> dashes_;
};

}  // namespace fw
