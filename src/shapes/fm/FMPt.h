// The measured point: a mark (a pixel, an upright or a diagonal cross) with an optional circle
// or square, of one size on the output whatever the drawing's geometry.
//
// Stored form (class schema 1): schema byte 2, the shape record, markKind and outlineKind as
// bytes (only from schema 2), the point. A schema-1 record reads as an upright cross without an
// outline. The undo snapshot is the point alone.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class kFMPt : public kShape {
  FW_DECLARE_SERIAL(kFMPt)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr int kSchema = 2;
  // Where the layer tool places a new point.
  static constexpr std::int32_t kSeedPosition = 500;

  // An empty point for the archive to fill.
  kFMPt() = default;
  // An upright cross in a circle at the point.
  explicit kFMPt(const SPoint& position);

  // The layer tool's point at (500, 500) inheriting the layer's style.
  [[nodiscard]] static std::unique_ptr<kFMPt> NewForTool(const kStyle* layerStyle);

  [[nodiscard]] const SPoint& Position() const { return position_; }
  void SetPosition(const SPoint& position) { position_ = position; }
  [[nodiscard]] int MarkKind() const { return markKind_; }
  [[nodiscard]] int OutlineKind() const { return outlineKind_; }
  void SetKinds(int markKind, int outlineKind) {
    markKind_ = markKind;
    outlineKind_ = outlineKind;
  }

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  [[nodiscard]] LRect Qry_RiraRect(SDC* dc, int flag) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] SPoint Qry_Center() const override { return position_; }
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // Position, kinds and the shape's attributes (style, flags, properties).
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  void RiraMarkOnly(SDC& dc);

  SPoint position_;
  int markKind_ = 2;
  int outlineKind_ = 1;
};
