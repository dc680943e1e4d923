// The rounded rectangle: a rectangle with a corner radius, outlined by four quarter arcs and
// four sides, with a cached tight box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Object.h"
#include "model/figure/CfRect.h"

class olArc;
class cfRndRect;

// The tight box of a rounded rectangle, recomputed when its geometry or radius changes.
class cacheBoxRndRect : public fw::Object {
 public:
  cacheBoxRndRect() = default;

  [[nodiscard]] LRect Qry_BoundRect(const cfRndRect& figure);
  // Outline builds so far.
  [[nodiscard]] int Qry_Computations() const { return computations_; }

 private:
  LRect box_{0, 0, 0, 0};
  kRect geometry_;
  std::int32_t radius_ = -1;
  int computations_ = 0;
};

class cfRndRect : public cfRect {
  FW_DECLARE_SERIAL(cfRndRect)

 public:
  using Outline = std::vector<std::unique_ptr<olArc>>;

  cfRndRect() = default;
  cfRndRect(const SPoint& centre, std::int32_t width, std::int32_t height, std::int32_t radius,
            double rotation);
  cfRndRect(const cfRndRect& other);
  cfRndRect& operator=(const cfRndRect&) = delete;
  ~cfRndRect() override = default;

  [[nodiscard]] std::int32_t Qry_CornerRadius() const { return radius_; }
  [[nodiscard]] const cacheBoxRndRect& BoxCache() const { return cache_; }

  // The list replaced by eight arcs, clockwise from the top-left corner arc, the radius clamped
  // to half the shorter side.
  void BuildOutline(Outline& outline) const;
  // The outline's points at the step.
  void TraceOutline(SPointArray& points, double step) const;

  // Schema byte 1, the rectangle's record, the radius.
  void Serialize(fw::Archive& archive) override;
  // SVG: "rect" with corner radii.
  void SvgWrite(SvgWriter& writer) override;
  // The tight box of the outline.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // The corner box.
  [[nodiscard]] LRect Qry_BoundRect2() const override { return cfRect::Qry_BoundRect(); }
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  // The rectangle's transform with the radius scaled.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Rira(SDC& dc) override;
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_AsPolygon() const override;
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_TransformedCopy(
      const kMatrix& matrix) const override;
  // "_height_=%d;_width_=%d;_rotation_=%f;_rcorner_=%d"; C locale.
  [[nodiscard]] std::wstring Qry_DimensionText(int unused, std::uint16_t addition) const override;

 private:
  // The box (cx - w/2, cy + h/2, cx + w/2, cy - h/2), halves truncated.
  [[nodiscard]] LRect HalfBox() const;

  std::int32_t radius_ = 0;
  mutable cacheBoxRndRect cache_;
};
