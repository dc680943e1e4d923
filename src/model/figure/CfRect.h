// The rectangle figure: a closed figure whose geometry is a rotated rectangle (centre, width,
// height, rotation and the corners derived from them).
#pragma once

#include <cstdint>

#include "model/figure/ClosedFigure.h"
#include "model/geom/Rect.h"

class cfRect : public closedFigure {
  FW_DECLARE_DYNAMIC(cfRect)

 public:
  cfRect() = default;
  cfRect(const SPoint& centre, std::int32_t width, std::int32_t height, double rotation);
  explicit cfRect(const kRect& rect);
  ~cfRect() override = default;

  [[nodiscard]] const kRect& Rect() const { return rect_; }
  // Recomputes the corners from centre, size and rotation.
  void RecalcCorners() { rect_.BuildCorners(); }

  // The centre field answers both centre queries.
  [[nodiscard]] SPoint Qry_Center() const override { return rect_.centre; }
  [[nodiscard]] SPoint Qry_CenterPoint() const override { return rect_.centre; }
  [[nodiscard]] std::int32_t Qry_Width() const override { return rect_.width; }
  [[nodiscard]] std::int32_t Qry_Height() const override { return rect_.height; }
  [[nodiscard]] double Qry_Rotation() const override { return rect_.rotation; }
  // The box of the corners.
  [[nodiscard]] LRect Qry_BoundRect() const override;

 private:
  kRect rect_;
};
