// The reference point: a named fixed point from which distances are measured. Inside a
// triangulation network the points are named "A", "B", "C" ... and markers are fixed by their
// distances from two of them. Its mark has the station size and its rectangles are cached
// between draws.
//
// Stored form (class schema 1): schema byte 1, the shape record, markKind and outlineKind as
// bytes, the name and the description as texts, the point. The caches are dropped after
// loading; the undo snapshot is the point alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class kRefPt : public kShape {
  FW_DECLARE_SERIAL(kRefPt)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr int kSchema = 1;

  kRefPt() = default;
  explicit kRefPt(const SPoint& position) : position_(position) {}

  [[nodiscard]] const SPoint& Position() const { return position_; }
  void SetPosition(const SPoint& position) {
    position_ = position;
    Ntfy_changed();
  }
  [[nodiscard]] const std::wstring& Name() const { return name_; }
  void SetName(const std::wstring& name) { name_ = name; }
  [[nodiscard]] const std::wstring& Description() const { return description_; }
  void SetDescription(const std::wstring& text) { description_ = text; }
  [[nodiscard]] int MarkKind() const { return markKind_; }
  [[nodiscard]] int OutlineKind() const { return outlineKind_; }
  void SetKinds(int markKind, int outlineKind) {
    markKind_ = markKind;
    outlineKind_ = outlineKind;
  }
  // The caches of the last draw (absent: all zero).
  [[nodiscard]] const LRect& MarkRect() const { return markRect_; }
  [[nodiscard]] const LRect& LabelRect() const { return labelRect_; }

  // The mark square of half-size d and the label box of the name.
  void CalcRects(SDC& dc, std::int32_t d);
  // The mark and, with a name, the name in its box (no leader); the network's drawing.
  void RiraWithLabel(SDC& dc, std::int32_t d);
  // The mark in the rectangle: in an editor window a circled upright cross keeps a 4-point
  // circle and a five-pixel cross drawn in device pixels.
  void RiraMark(SDC& dc, const LRect& rect);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  // Moves the point and the present caches with it.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void Ntfy_changed() override;
  void RiraSelected(SDC& dc, int mode) override;
  [[nodiscard]] LRect Qry_RiraRect(SDC* dc, int flag) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] SPoint Qry_Center() const override { return position_; }
  // Inside the cached mark square or label box (the tolerance is not used).
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // Position, kinds, texts and the shape's attributes; the caches absent.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  void RiraPlain(SDC& dc);

  SPoint position_;
  std::wstring name_;
  std::wstring description_;
  int markKind_ = 2;
  int outlineKind_ = 1;
  LRect markRect_;
  LRect labelRect_;
};
