// An intersection area of a street: the quadrilateral between two boundaries across the street
// where another street crosses or joins it. It records the curb returns of its two sides and
// whether the street's inner stripes are hidden inside it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/Line.h"
#include "shapes/streets/StComp.h"

class kCrbRet;
class kStrt;

class kSCInt : public kStComp {
  FW_DECLARE_SERIAL(kSCInt)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kPropDlgId = 1153;
  // Flag word 16: the stripe suppression is decided automatically; the area was made by a
  // rebuild (carried over from the area it replaces).
  static constexpr int kFlagWord = kFlagWordComponent;
  static constexpr std::uint32_t kFlagAutoSuppress = 1;
  static constexpr std::uint32_t kFlagMade = 2;
  // endKind.
  static constexpr std::uint8_t kTouchesStart = 1;
  static constexpr std::uint8_t kTouchesEnd = 2;
  static constexpr std::uint8_t kInside = 3;

  using OptionsMap = std::map<std::wstring, std::wstring>;

  // Both boundaries (0, 0) -> (100, 0), endKind 0, stripes hidden.
  kSCInt();
  ~kSCInt() override;

  // Schema byte, the shape record, the four ids, endKind, suppressStripes, both boundaries.
  void Serialize(fw::Archive& archive) override;
  // Both boundaries.
  void SerializeState(fw::Archive& archive) override;

  [[nodiscard]] std::wstring Qry_KindName() const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropDlgId; }

  void Transform(const kMatrix& matrix) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // The style chain, then both boundaries.
  void Scale(double factor) override;

  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  // Areas are not dragged.
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;

  // The union of the boundaries' rectangles.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // Inside the quadrilateral first start, first end, second end, second start.
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  // The distance to the nearer boundary.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;

  // Takes the id and the suppression settings of the first previous area with the same four
  // ids; "legacyIsect" "true" (any case) in the options turns the automatic decision off.
  void TakeOver(std::span<kSCInt* const> previous, const OptionsMap& options);
  // The automatic stripe suppression of an area of the street among the group's streets, from
  // the curb returns named by its four ids: an inside area with four of them joining two
  // streets hides the stripes; otherwise an area hides them when one of its corners turns
  // between 60 and 120 degrees, except an area of two corners joining the street to a street of
  // the group whose profile does not cross the street's (a T junction's side street). An area
  // without curb returns keeps them.
  void DecideSuppression(const kStrt& street, std::span<kStrt* const> group,
                         std::span<kCrbRet* const> curbReturns);
  // With four points p0..p3 and |p0 p3| < |p0 p1|: p1 and p2 drawn in to that distance from p0
  // and p3, so that the side becomes square.
  static void TrimSideToSquare(std::vector<SPoint>& points);

  [[nodiscard]] bool SameIds(const kSCInt& other) const;

  std::int32_t firstIds[2] = {0, 0};
  std::int32_t secondIds[2] = {0, 0};
  olLn firstBoundary{SPoint(0, 0), SPoint(100, 0)};
  olLn secondBoundary{SPoint(0, 0), SPoint(100, 0)};
  std::uint8_t endKind = 0;
  std::uint8_t suppressStripes = 1;
  // Recorded by the crossing pass; not stored.
  std::vector<SPoint> firstSideEnds;
  std::vector<SPoint> secondSideEnds;
  std::uint16_t firstEndStyle = 1;
  std::uint16_t secondEndStyle = 1;
};
