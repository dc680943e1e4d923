// The base of the area figures (rectangles, ellipses, polygons): their oriented box, the centre,
// size and rotation that conversions between closed figures read.
#pragma once

#include <cstdint>
#include <string>

#include "model/figure/Figure.h"

class closedFigure : public kFigure {
  FW_DECLARE_DYNAMIC(closedFigure)

 public:
  closedFigure() = default;
  ~closedFigure() override = default;

  // The oriented box: centre, width, height and rotation (radians, counter-clockwise).
  [[nodiscard]] virtual SPoint Qry_CenterPoint() const = 0;
  [[nodiscard]] virtual std::int32_t Qry_Width() const = 0;
  [[nodiscard]] virtual std::int32_t Qry_Height() const = 0;
  [[nodiscard]] virtual double Qry_Rotation() const = 0;
  // Empty by default.
  [[nodiscard]] virtual std::wstring Qry_TypeTag() const;
};
