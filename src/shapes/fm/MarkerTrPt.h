// The triangulation marker: a measured point fixed by its distances (in metres) from two
// reference points of its network, placed on one of the two crossings of the circles around
// them. It lives only inside a network, which draws, hit-tests and places it.
//
// Stored form (class schema 1): schema byte 1, the flag word 9 (a presence byte, then 32 bits
// when not 0), the shape record, the two reference ids (32-bit), the two distances (64-bit
// floats), the name and the description as texts. The caches are not stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class kTriangNet;

class kMarkerTrPt : public kShape {
  FW_DECLARE_SERIAL(kMarkerTrPt)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr int kSchema = 1;
  static constexpr int kFlagWord = 9;
  // Flag word 9: the crossing on the left of the first reference point toward the second.
  static constexpr std::uint32_t kFlagLeftSide = 1;

  kMarkerTrPt() = default;
  kMarkerTrPt(std::int32_t refPt1, std::int32_t refPt2, double distance1, double distance2,
              std::wstring name, std::wstring description = {});

  [[nodiscard]] std::int32_t RefPt1() const { return refPt1_; }
  [[nodiscard]] std::int32_t RefPt2() const { return refPt2_; }
  [[nodiscard]] double Distance1() const { return distance1_; }
  [[nodiscard]] double Distance2() const { return distance2_; }
  [[nodiscard]] std::uint32_t MarkerFlags() const { return markerFlags_; }
  void SetMarkerFlags(std::uint32_t flags) { markerFlags_ = flags; }
  [[nodiscard]] const std::wstring& Name() const { return name_; }
  [[nodiscard]] const std::wstring& Description() const { return description_; }
  [[nodiscard]] const LRect& MarkRect() const { return markRect_; }
  [[nodiscard]] const LRect& LabelRect() const { return labelRect_; }

  // The marker's position: the crossing of the circles of radius distance x units per metre
  // (truncated) around the two reference points; false when a point is missing, the network
  // has no scale or the circles do not cross (touching counts as not crossing).
  bool Locate(const kTriangNet& network, SPoint& point) const;
  void CalcRects(SDC& dc, const kTriangNet& network, std::int32_t d);
  void RiraIn(SDC& dc, const kTriangNet& network, std::int32_t d, bool withLabel);
  void AddOutputExtent(SDC& dc, const kTriangNet& network, std::int32_t d, LRect& rect);
  void AddBound(const kTriangNet& network, LRect& rect) const;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // Moves the present caches only: the position follows the reference points.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Ntfy_changed() override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

 private:
  std::int32_t refPt1_ = 0;
  std::int32_t refPt2_ = 0;
  double distance1_ = 0.0;
  double distance2_ = 0.0;
  std::uint32_t markerFlags_ = 0;
  std::wstring name_;
  std::wstring description_;
  LRect markRect_;
  LRect labelRect_;
};
